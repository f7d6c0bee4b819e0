#pragma once

#include <QLabel>

namespace vantrelo {

// A dialog heading on the skin's header band. A text too wide for the band is set in a smaller
// font, down to a floor, and beyond that shown shortened with an ellipsis in the middle; text()
// and the tooltip keep the whole text.
class HeadingLabel : public QLabel
{
    Q_OBJECT

public:
    HeadingLabel(const QString& text, QWidget* parent);

    void setHeading(const QString& text);
    // What is drawn: the text, or its shortened form when even the smallest font is too wide.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_pointSize;
};

} // namespace vantrelo
