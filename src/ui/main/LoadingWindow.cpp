/*
 * Builds a fixed-size dialog titled "Loading" that shows one bold, centred "Loading" label; the
 * customised hints keep a title bar but drop the other title-bar buttons.
 */
#include "LoadingWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vantrelo {

LoadingWindow::LoadingWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmPopUp"));
    setWindowTitle(QStringLiteral("Loading"));
    auto* label = new QLabel(QStringLiteral("Loading"), this);
    label->setObjectName(QStringLiteral("lbMessage"));
    QFont font = label->font();
    font.setPointSizeF(13.5);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(label);
    // The window is fixed at the layout's preferred size: the label plus margins of 40 pixels at
    // the sides and 24 at the top and bottom.
    setFixedSize(sizeHint());
}

} // namespace vantrelo
