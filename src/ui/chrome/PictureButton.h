#pragma once

#include "CaptionLabel.h"

#include <optional>
#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

namespace vantrelo {

// A button drawn as a picture, unscaled, from its top-left corner; it takes its picture's size.
// Its pressed look comes either from its Tag (the looks table of ButtonLooks.h, for the main
// window) or from an own pair of pictures (the login dialog); a button with neither keeps one
// picture. Any mouse button pressed on it shows the pressed picture and the release, wherever
// the pointer then is, the released one; a left click (or Space) emits clicked() as usual.
// It takes focus from the keyboard only, so clicking it leaves the focus where the user typed,
// and shows a ring while focused. It may carry a caption label lying on top of it.
class PictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);

    // The look named by a tag. A tag with a look also shows its released picture at once.
    void setTag(const QString& tag);
    QString tag() const { return m_tag; }

    // An own pair of pictures, used instead of the tag's look; shows the released one.
    void setLook(const QPixmap& released, const QPixmap& pressed);

    // Shows a picture and sizes the button to it (the look, if any, stays).
    void setPicture(const QPixmap& picture);
    // The picture shown now.
    QPixmap picture() const { return m_picture; }

    // A caption lying on the whole button, with its own objectName ("lblButton_3", "Label4").
    // Pressing, releasing and clicking the caption act on the button. Replaces an earlier one.
    CaptionLabel* setCaption(const QString& text, const QString& objectName);
    CaptionLabel* caption() const { return m_caption; }

    // The looks: the pressed picture, and the released one, when the button has a look;
    // otherwise nothing changes.
    void ShowButtonDown();
    void ShowButtonUp();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct OwnLook
    {
        QPixmap released;
        QPixmap pressed;
    };
    void showPicture(const QPixmap& picture);

    QString m_tag;
    std::optional<OwnLook> m_ownLook;
    QPixmap m_picture;
    QPointer<CaptionLabel> m_caption;
};

} // namespace vantrelo
