// The credit balance and the check for a newer program version.
#include "AppContext.h"
#include "BusyGuard.h"
#include "GatewayAnswers.h"
#include "GatewayClient.h"
#include "MainWindow.h"
#include "MainWindowUi.h"
#include "MessageBox.h"
#include "ShellOpen.h"

#include <QLabel>

namespace vantrelo {

void MainWindow::RefreshCredits()
{
    // The busy state lasts for the whole exchange unless released earlier; it ends before the
    // shutdown call and before the failure message.
    BusyGuard busy(this);
    try {
        const HttpResponse response =
            gateway().credits(m_ctx.account.webUserName, m_ctx.account.webPassword);
        if (response.status != 200)
            failedExchange(QStringLiteral("RefreshCredits"), response.status);

        // A status page is read like any other answer.
        const QString answer = response.text;
        // A Balance answer is shown whole as the balance; NoticeAndClose, Notice and Other empty
        // the balance label, and Error leaves it as it was.
        switch (ReadCreditsAnswer(answer)) {
        case CreditsAnswer::Error:
            MessageBox::information(this,
                                    QStringLiteral("Unable to refresh credits. Please check "
                                                   "username & password combination."),
                                    m_ctx.title());
            break;
        case CreditsAnswer::Balance:
            setCarrier(m_creditTotal, answer, m_ui->lbCreditTotal);
            break;
        // The window is hidden and the notice shown before the context's shutDown runs, and the
        // method then returns without further work.
        case CreditsAnswer::NoticeAndClose:
            setCarrier(m_creditTotal, QString(), m_ui->lbCreditTotal);
            hide();
            MessageBox::information(this, CreditsNoticeText(answer), m_ctx.title());
            busy.release();
            if (m_ctx.shutDown)
                m_ctx.shutDown();
            return;
        case CreditsAnswer::Notice:
            setCarrier(m_creditTotal, QString(), m_ui->lbCreditTotal);
            MessageBox::information(this, CreditsNoticeText(answer), m_ctx.title());
            break;
        case CreditsAnswer::Other:
            setCarrier(m_creditTotal, QString(), m_ui->lbCreditTotal);
            break;
        }
    } catch (const Failure& failure) {
        // The failure is logged under this window's name with its description and number before
        // the user is told.
        m_ctx.log.write(objectName(), QStringLiteral("RefreshCredits"), failure.description(),
                        failure.number());
        busy.release();
        MessageBox::information(
            this,
            QStringLiteral("Vantrelo was unable to refresh your credits. Please "
                           "make sure you are connected to the Internet."),
            m_ctx.title());
    }
}

// The balance goes through setCarrier, so the label changes only when the new balance differs.
void MainWindow::UpdateCreditsFromResult()
{
    // An answer whose balance cannot be cut leaves the balance as it was: the message was
    // accepted and charged, and must still be recorded and reported as sent.
    if (const auto balance = SendBalance(m_result))
        setCarrier(m_creditTotal, *balance, m_ui->lbCreditTotal);
}

void MainWindow::CheckAppVersion()
{
    HttpResponse response;
    try {
        // The busy state covers only the request, so it has ended before any message box opens; a
        // failed request is only logged.
        BusyGuard busy(this, false);
        response = gateway().version(m_ctx.versionNumber);
    } catch (const Failure& failure) {
        m_ctx.log.write(objectName(), QStringLiteral("CheckAppVersion"), failure.description(),
                        failure.number());
        return;
    }
    if (response.status == 200) {
        // A newer version is offered only on a 200 answer marked outdated, only after the user
        // agrees, and only when a shell opener exists.
        if (IsOutdatedVersionAnswer(response.text) &&
            MessageBox::askYesNo(this,
                                 QStringLiteral("The program has detected there is a newer version "
                                                "of Vantrelo available. Do you wish to download it "
                                                "now?"),
                                 QMessageBox::Critical, m_ctx.title()) &&
            m_ctx.shell)
            m_ctx.shell->open(this, m_ctx.pageAddress(QStringLiteral("download.asp")));
    } else if (response.status == 404) {
        // A 404 has its own message; any other status, such as 500, is shown with its number.
        MessageBox::information(
            this, QStringLiteral("Gateway server could not be found (404 Error)"), m_ctx.title());
    } else {
        MessageBox::information(this,
                                QStringLiteral("An unexpected HTTP Status value was returned: ") +
                                    QString::number(response.status),
                                m_ctx.title());
    }
}

} // namespace vantrelo
