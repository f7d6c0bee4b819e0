// Sending the composed message to every recipient in one request, and saving it for later.
#include "AppContext.h"
#include "BusyGuard.h"
#include "GatewayAnswers.h"
#include "GatewayClient.h"
#include "GroupMembers.h"
#include "LoginDialog.h"
#include "MainSignatures.h"
#include "MainWindow.h"
#include "MainWindowUi.h"
#include "MessageBox.h"
#include "MessageDocument.h"
#include "MessageDocumentReader.h"
#include "StoreFailure.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace vantrelo {

namespace {
// Checked against `m_recipientCount`, which counts each group member separately, not against the
// number of list entries.
const qint64 kMaxRecipients = 100;
// After any of these answers the recipients are marked changed, so the next attempt is not held up
// by the "not changed" question.
const QStringList kRefusalCodes = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                   QStringLiteral("04"), QStringLiteral("05")};

QString resultMessage(const QString& code, const QString& answer)
{
    if (code == QLatin1String("00"))
        return QStringLiteral("Message/s Sent Successfully.");
    if (code == QLatin1String("01"))
        return QStringLiteral("Error Sending XML Please Contact Support.");
    if (code == QLatin1String("02"))
        return QStringLiteral("Wrong username password. Nothing sent. You are not authorised to "
                              "send messages or you have entered the wrong username and password "
                              "combination. Please contact support.");
    if (code == QLatin1String("03"))
        return QStringLiteral("Nothing sent.\r\nNot Enough Credits");
    if (code == QLatin1String("04"))
        return QStringLiteral("Nothing sent. Error at server!");
    return answer; // "05" and anything unrecognised: the gateway's own words
}
} // namespace

// A fresh client is built from the current settings on each call, so a changed address or timeout
// applies to the next exchange.
GatewayClient MainWindow::gateway() const
{
    return GatewayClient(m_ctx.settings.gatewayBaseAddress(), m_ctx.settings.httpTimeoutSeconds());
}

// Shows the generic connection message and logs the HTTP status with its failure text.
void MainWindow::failedExchange(const QString& procedure, int status)
{
    MessageBox::information(this, m_ctx.connectionFailureMessage, m_ctx.title());
    m_ctx.log.write(objectName(), procedure, StatusFailureLogText(status), status);
}

// The checks run in a fixed order and each one returns before anything is sent: the recipient
// limit, credentials, an empty list, empty text, and finally the unchanged-recipients question.
void MainWindow::SendSMSViaWebXML()
{
    const QString title = m_ctx.title();
    if (m_recipientCount > kMaxRecipients) {
        MessageBox::information(this,
                                QStringLiteral("You have exceeded the 100 maximum number of "
                                               "recipients. Please make sure it is under 100."),
                                title);
        return;
    }
    // The login dialog opens only when both the username and the password are empty; with just one
    // empty, sending goes ahead.
    if (m_ctx.account.webUserName.isEmpty() && m_ctx.account.webPassword.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Please enter your username and password"),
                                title);
        LoginDialog::showModeless(m_ctx, *this);
        return;
    }
    if (m_ui->lboxNumbers->count() == 0) {
        MessageBox::information(
            this, QStringLiteral("Please add a number to the Recipients List to send a message."),
            title);
        return;
    }
    const QString text = messageText();
    if (text.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Please complete your message!"), title);
        return;
    }
    // `m_recipientsChanged` is cleared only after a "00" answer. Sending again to the same list
    // therefore asks first, and answering No ends the method without sending.
    if (!m_recipientsChanged &&
        !MessageBox::askYesNo(this,
                              QStringLiteral("You have not changed the recipients. Do you wish to "
                                             "send this message?"),
                              QMessageBox::Critical, QString()))
        return;

    // Every path below releases the guard before it shows a message box.
    BusyGuard busy(this);
    try {
        MessageFields fields;
        fields.userName = m_ctx.account.webUserName;
        fields.password = m_ctx.account.webPassword;
        fields.messagesToSend = static_cast<int>(m_totalToSend);
        fields.recipients = recipientEntries();
        fields.signature = m_signatures->selectedSignature();
        fields.text = text;
        // `BuildSendDocuments` calls this with a group name to get that group's member numbers for
        // the document.
        const SendDocuments documents = BuildSendDocuments(fields, [this](const QString& group) {
            return GroupMemberNumbers(m_ctx.db, m_ctx.account.accountId, group);
        });

        // A document that fails the check is still posted (with an empty body, as the old
        // document object gave after a failed load); the gateway's answer says what happened.
        const PostedDocument posted = PreparePostedDocument(documents.posted);
        if (posted.check != kDocumentWellFormed)
            MessageBox::show(this, QStringLiteral("Error (code = %1)").arg(posted.check),
                             QMessageBox::NoIcon, QString());

        const HttpResponse response = gateway().send(posted.body);
        // The raw answer is stored before the status is checked, so the member holds the latest
        // answer even when the exchange failed.
        m_result = response.text;
        // A non-200 status arrives as an ordinary response rather than an exception; network
        // failures throw `Failure` and end up in the catch below.
        if (response.status != 200) {
            busy.release();
            failedExchange(QStringLiteral("SendMessage"), response.status);
            return;
        }

        const QString result = SendResultCode(m_result);
        QString unrecorded;
        // Only "00" clears the changed flag, updates credits and records history. Codes outside
        // "00" to "05" leave the flag as it was.
        if (result == QLatin1String("00")) {
            m_recipientsChanged = false;
            UpdateCreditsFromResult();
            unrecorded = recordSentCopy(documents.sentCopy);
        } else if (kRefusalCodes.contains(result)) {
            m_recipientsChanged = true;
        }
        busy.release();
        MessageBox::information(this, resultMessage(result, m_result), title);
        // The history warning comes after the result box, so the user first learns that the
        // message went out.
        if (!unrecorded.isEmpty())
            MessageBox::show(this, unrecorded, QMessageBox::Warning, title);
    } catch (const Failure& failure) {
        // Marks the recipients changed so that a retry is not questioned.
        m_recipientsChanged = true;
        m_ctx.log.write(objectName(), QStringLiteral("SendMessage"), failure.description(),
                        failure.number());
        busy.release();
        MessageBox::information(this, m_ctx.connectionFailureMessage, title);
    }
}

QString MainWindow::recordSentCopy(const QString& sentCopy)
{
    // The gateway has accepted and charged the message: a history row that cannot be written
    // must not turn that into a failure, or the user would send (and pay for) it again.
    try {
        m_ctx.db.execute(
            QStringLiteral("Insert Into tblSentMessages(fldAccId, fldXMLmsg) values(?, ?)"),
            {m_ctx.account.accountId, sentCopy});
        // An empty string means the copy was stored; otherwise the caller shows the returned text
        // as a warning.
        return {};
    } catch (const Failure& failure) {
        m_ctx.log.write(objectName(), QStringLiteral("SendMessage"), failure.description(),
                        failure.number());
        return QStringLiteral("The message was sent, but it could not be added to the sent "
                              "messages history.\r\n\r\n") +
               failure.description();
    }
}

void MainWindow::SaveToOutbox()
{
    const QString text = messageText();
    // Saving is refused only when both the message and the list are empty, so either one alone can
    // be saved.
    if (text.isEmpty() && m_ui->lboxNumbers->count() == 0) {
        MessageBox::information(
            this, QStringLiteral("There is no message or recipients to save to send later."),
            m_ctx.title());
        return;
    }
    BusyGuard busy(this);
    try {
        // Unlike sending, the outbox document gets no password or signature.
        MessageFields fields;
        fields.userName = m_ctx.account.webUserName;
        fields.messagesToSend = static_cast<int>(m_totalToSend);
        fields.recipients = recipientEntries();
        fields.text = text;
        const QString copy = BuildOutboxDocument(fields, [this](const QString& group) {
            return GroupMemberNumbers(m_ctx.db, m_ctx.account.accountId, group);
        });
        m_ctx.db.execute(QStringLiteral("Insert Into tblOutBox(fldAccId, fldXMLmsg) values(?, ?)"),
                         {m_ctx.account.accountId, copy});
    } catch (const Failure& failure) {
        // Nothing was stored, so the message and its recipients stay on screen.
        busy.release();
        MessageBox::information(this,
                                QStringLiteral("The message could not be saved to the outbox; it "
                                               "is still here to send or save again.\r\n\r\n") +
                                    failure.description(),
                                m_ctx.title());
        return;
    }
    // Reached only after the insert succeeded. `m_recipientsChanged` is left as it was.
    m_ui->lboxNumbers->clear();
    m_ui->txtMessage->clear();
    CountRecipients();
}

} // namespace vantrelo
