#pragma once

#include <QLabel>

namespace vantrelo {

class PictureButton;

// The caption lying on a picture button. It draws the text only, centred, in the ink colour and
// in the boldest, widest font that fits the button (captions are long for their small
// pictures); mouse presses, moves while pressed, releases and double-clicks on it are handed
// to the button, so pressing the caption shows the button's pressed look and clicking it clicks
// the button. Created by PictureButton::setCaption.
class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    CaptionLabel(const QString& text, PictureButton* button);

    PictureButton* button() const { return m_button; }

    // Chooses the font again for the current text and size; done on every resize, and to be
    // called after changing the text.
    void fitText();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void forward(QMouseEvent* event);

    PictureButton* m_button;
};

} // namespace vantrelo
