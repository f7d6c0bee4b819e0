#include "CreditsWindow.h"

#include "AppContext.h"
#include "CaptionLabel.h"
#include "PictureButton.h"
#include "ShellOpen.h"
#include "SkinLayout.h"
#include "SkinResources.h"

#include <QLabel>
#include <QPushButton>

namespace vantrelo {

CreditsWindow::CreditsWindow(AppContext& context, QWidget* owner)
    : SkinnedDialog(102, owner), m_ctx(context)
{
    setObjectName(QStringLiteral("frmAddCredits"));
    setWindowTitle(QStringLiteral("Credits"));

    auto* heading = new QLabel(QStringLiteral("Credits"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(16, 8, 228, 20);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    QPalette onHeader = heading->palette();
    onHeader.setColor(QPalette::WindowText, skin::headerText);
    heading->setPalette(onHeader);

    auto* text = new QLabel(QStringLiteral("Details of how to add credits can be found on our "
                                           "website.  Click the link below to go direct to "
                                           "purchasing options."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setGeometry(20, 50, 220, 80);

    auto* cmdAdd = new QPushButton(QStringLiteral("Add Credits"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->hide();
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        if (m_ctx.shell)
            m_ctx.shell->open(this, m_ctx.pageAddress(QStringLiteral("credits.asp")));
    });
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->hide();
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto* add = new PictureButton(this);
    add->setObjectName(QStringLiteral("imgButtonwhitelg"));
    add->setPicture(buttonPicture(QStringLiteral("imgButtonplainlg")));
    add->setCaption(QStringLiteral("Add Credits"), QStringLiteral("Label2"));
    add->move(60, 150);
    connect(add, &QAbstractButton::clicked, cmdAdd, &QPushButton::click);
    auto* close = new PictureButton(this);
    close->setObjectName(QStringLiteral("imgButtonwhitesm"));
    close->setPicture(buttonPicture(QStringLiteral("imgButtonplainsm")));
    close->setCaption(QStringLiteral("Close"), QStringLiteral("Label3"));
    close->move(60 + add->width() + 12, 150);
    connect(close, &QAbstractButton::clicked, cmdClose, &QPushButton::click);
}

CreditsWindow* CreditsWindow::showFor(AppContext& context, QWidget* owner)
{
    auto* window = new CreditsWindow(context, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->show();
    return window;
}

} // namespace vantrelo
