/*
 * Builds the non-modal Credits window: a heading, a wrapped explanatory label and two command
 * buttons at fixed positions. Add Credits hands the credits.asp page address from the context to
 * the shell opener, and Close closes the window. showFor creates, shows and returns a window that
 * Qt deletes when it is closed.
 */
#include "CreditsWindow.h"

#include "AppContext.h"
#include "DialogControls.h"
#include "ShellOpen.h"

#include <QLabel>
#include <QPushButton>

namespace vantrelo {

CreditsWindow::CreditsWindow(AppContext& context, QWidget* owner)
    : SkinnedDialog(102, owner), m_ctx(context)
{
    setObjectName(QStringLiteral("frmAddCredits"));
    setWindowTitle(QStringLiteral("Credits"));

    makeHeading(this, QStringLiteral("lblHeading"), QStringLiteral("Credits"));

    auto* text = new QLabel(QStringLiteral("Details of how to add credits can be found on our "
                                           "website.  Click the link below to go direct to "
                                           "purchasing options."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setGeometry(20, 50, 220, 80);

    const CommandButton add = makeCommandButton(
        this, {"cmdAdd", "Add Credits", "imgButtonwhitelg", "Label2", true}, {12, 160});
    connect(add.command, &QPushButton::clicked, this, [this] {
        // With no shell opener in the context, the button does nothing.
        if (m_ctx.shell)
            m_ctx.shell->open(this, m_ctx.pageAddress(QStringLiteral("credits.asp")));
    });
    const CommandButton close =
        makeCommandButton(this, {"cmdClose", "Close", "imgButtonwhitesm", "Label3"}, {181, 160});
    connect(close.command, &QPushButton::clicked, this, &QDialog::close);
}

CreditsWindow* CreditsWindow::showFor(AppContext& context, QWidget* owner)
{
    auto* window = new CreditsWindow(context, owner);
    // WA_DeleteOnClose makes each closed window free itself, so the returned pointer must not be
    // used after the user closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->show();
    return window;
}

} // namespace vantrelo
