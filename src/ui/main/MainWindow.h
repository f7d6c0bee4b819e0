#pragma once

#include "MainWindowOps.h"
#include "MessageCounters.h"

#include <functional>
#include <memory>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;

namespace vantrelo {

struct AppContext;
struct MainWindowUi;
class AddressBookCommands;
class MainSignatures;
class GatewayClient;

// frmMain: the window that stays open while the program runs. Its commands come from picture
// buttons with indexes (RunCommand); its public operations are also used by the other windows.
class MainWindow : public QWidget, public MainWindowOps
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    // The window's end is the program's end: it runs the context's shutDown.
    ~MainWindow() override;

    QWidget* mainWidget() override { return this; }

    // Public operations, also called by the other windows.
    Q_INVOKABLE void RunCommand(int index);
    Q_INVOKABLE void CheckAppVersion() override;
    Q_INVOKABLE void RefreshCredits() override;
    Q_INVOKABLE void LoadContacts() override;
    Q_INVOKABLE void LoadDistLists() override;
    Q_INVOKABLE void LoadSigs() override;
    Q_INVOKABLE void SendSMSViaWebXML();
    Q_INVOKABLE void SaveToOutbox();
    Q_INVOKABLE void CountRecipients();
    Q_INVOKABLE void ClearMessage();
    Q_INVOKABLE void OpenLogin();

    void setMessageText(const QString& text) override;
    void clearRecipientEntries() override;
    void appendRecipientEntry(const QString& entry) override;

    // Recipients.
    void AddSingleNumber();
    void AddContactRecipient();
    void AddGroupRecipient();
    void RemoveRecipient();
    void ClearRecipients();

    // Counters.
    void UpdateMsgCounters();
    void UpdateTotalToSend();
    void UpdateCreditsFromResult();

    // The message as the user sees it, line breaks as CR LF.
    QString messageText() const;
    QStringList recipientEntries() const;
    bool recipientsChanged() const { return m_recipientsChanged; }
    qint64 recipientCount() const { return m_recipientCount; }
    qint64 textsToSend() const { return m_totalToSend; }
    QString creditTotal() const { return m_creditTotal; }
    QString lastResult() const { return m_result; }

    // The main window's own activation work: recount, user label, the one outbox reminder.
    void onActivated();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    // Runs a command; a failed database statement is reported instead of escaping.
    void guarded(const std::function<void()>& work);
    void openHelp();
    void backgroundHovered();
    void setStatus(const QString& text);
    void setCarrier(QString& carrier, const QString& value, QLabel* label);
    void showFolderWindow(int index);
    void showOutboxReminder();
    qint64 signatureLength() const;
    GatewayClient gateway() const;
    void failedExchange(const QString& procedure, int status);
    // Stores the copy of an accepted message; returns what to tell the user when it cannot.
    QString recordSentCopy(const QString& sentCopy);

    AppContext& m_ctx;
    std::unique_ptr<MainWindowUi> m_ui;
    std::unique_ptr<AddressBookCommands> m_addressBook;
    std::unique_ptr<MainSignatures> m_signatures;

    // Recipients and counters (the hidden carriers of the old window).
    bool m_recipientsChanged = false;
    qint64 m_recipientCount = 0;
    MessageCounts m_counts;
    qint64 m_totalToSend = 0;
    QString m_totalToSendText = QStringLiteral("0");
    QString m_msgLen;
    QString m_creditTotal;
    QString m_result;
    bool m_reminderShown = false;
};

} // namespace vantrelo
