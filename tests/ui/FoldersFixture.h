#pragma once

// What the folder window tests share: a throw-away application folder with its real encrypted
// database, the run state opened on it, and a small main window with the real widgets the
// folder windows write into.

#include "AppContext.h"
#include "CaptionLabel.h"
#include "GroupMembers.h"
#include "MainSignatures.h"
#include "MainWindowOps.h"
#include "MessageBox.h"
#include "MessageDocument.h"
#include "PictureButton.h"
#include "TempAppFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace folders_test {

using namespace vantrelo;

// The parts of the main window that the folder windows reach.
class TestMain : public QWidget, public MainWindowOps
{
public:
    explicit TestMain(AppContext& context)
        : txtMessage(new QPlainTextEdit(this)), lboxNumbers(new QListWidget(this)),
          cboSignature(editableCombo(this)),
          signatures(context, cboSignature, [this] { ++recounts; })
    {
        setObjectName(QStringLiteral("frmMain"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtMessage);
        layout->addWidget(lboxNumbers);
        layout->addWidget(cboSignature);
        resize(500, 500);
    }

    // The main window's signature box is editable before its list is attached to it.
    static QComboBox* editableCombo(QWidget* parent)
    {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }

    QWidget* mainWidget() override { return this; }
    void CheckAppVersion() override {}
    void RefreshCredits() override {}
    void LoadContacts() override {}
    void LoadDistLists() override {}
    void LoadSigs() override
    {
        ++loadSigsCalls;
        signatures.LoadSigs();
    }

    // The editor keeps line feeds; the message itself has CR LF, as in the real main window.
    void setMessageText(const QString& text) override
    {
        QString plain = text;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        txtMessage->setPlainText(plain);
    }
    void clearRecipientEntries() override { lboxNumbers->clear(); }
    void appendRecipientEntry(const QString& entry) override { lboxNumbers->addItem(entry); }

    QString messageText() const
    {
        return txtMessage->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    QStringList recipients() const
    {
        QStringList entries;
        for (int i = 0; i < lboxNumbers->count(); ++i)
            entries << lboxNumbers->item(i)->text();
        return entries;
    }

    QPlainTextEdit* txtMessage;
    QListWidget* lboxNumbers;
    QComboBox* cboSignature;
    MainSignatures signatures;
    int recounts = 0;
    int loadSigsCalls = 0;
};

struct Fixture
{
    TempAppFolder folder;
    AppContext ctx;
    std::unique_ptr<TestMain> main;
    qint32 otherAccount = 0;

    Fixture()
    {
        ctx.folder = folder.path();
        ctx.settings = folder.settings();
        ctx.db.open(folder.databasePath(), folder.settings().databasePassword());
        ctx.account = {addAccount(QStringLiteral("Anna")), QStringLiteral("Anna"),
                       QStringLiteral("s3cret&Pw")};
        otherAccount = addAccount(QStringLiteral("Bert"));
        main = std::make_unique<TestMain>(ctx);
        main->move(300, 200);
        main->show();
        MessageBox::reset();
        MessageBox::setTestMode(true);
    }
    ~Fixture()
    {
        MessageBox::reset();
        MessageBox::setTestMode(false);
    }

    qint32 addAccount(const QString& name)
    {
        ctx.db.execute(QStringLiteral("INSERT INTO tblUserAccounts (fldWebUserName) VALUES (?)"),
                       {name});
        return static_cast<qint32>(ctx.db.lastInsertId());
    }
    qint32 addContact(qint32 account, const QString& name, const QString& number)
    {
        ctx.db.execute(QStringLiteral("INSERT INTO tblContacts (fldAccId, fldName, fldNumber) "
                                      "VALUES (?, ?, ?)"),
                       {account, name, number});
        return static_cast<qint32>(ctx.db.lastInsertId());
    }
    // A group of the given contacts.
    void addGroup(qint32 account, const QString& name, const QList<qint32>& members)
    {
        ctx.db.execute(
            QStringLiteral("INSERT INTO tblDistLists (fldAccId, fldDistName) VALUES (?, ?)"),
            {account, name});
        const qint64 group = ctx.db.lastInsertId();
        for (const qint32 contact : members)
            ctx.db.execute(QStringLiteral("INSERT INTO tblDistMembers (fldContactId, fldDistId) "
                                          "VALUES (?, ?)"),
                           {contact, group});
    }
    GroupLookup groups()
    {
        return [this](const QString& group) {
            return GroupMemberNumbers(ctx.db, ctx.account.accountId, group);
        };
    }

    MessageFields fields(const QStringList& recipients, const QString& text,
                         const std::optional<QString>& signature = std::nullopt) const
    {
        MessageFields f;
        f.userName = ctx.account.webUserName;
        f.password = ctx.account.webPassword;
        f.messagesToSend = recipients.size();
        f.recipients = recipients;
        f.signature = signature;
        f.text = text;
        return f;
    }

    // Stores a row in the outbox or the history; time is the stored UTC text (empty: now).
    qint32 store(const QString& table, qint32 account, const QString& document,
                 const QString& time = {})
    {
        const QString timeField = table == QLatin1String("tblOutBox")
                                      ? QStringLiteral("fldDateTime")
                                      : QStringLiteral("fldDateSent");
        if (time.isEmpty())
            ctx.db.execute(
                QStringLiteral("INSERT INTO %1 (fldAccId, fldXMLmsg) VALUES (?, ?)").arg(table),
                {account, document});
        else
            ctx.db.execute(
                QStringLiteral("INSERT INTO %1 (fldAccId, fldXMLmsg, %2) VALUES (?, ?, ?)")
                    .arg(table, timeField),
                {account, document, time});
        return static_cast<qint32>(ctx.db.lastInsertId());
    }
    qint32 saveToOutbox(const QStringList& recipients, const QString& text,
                        const QString& time = {})
    {
        return store(QStringLiteral("tblOutBox"), ctx.account.accountId,
                     BuildOutboxDocument(fields(recipients, text), groups()), time);
    }
    qint32 recordSent(qint32 account, const QStringList& recipients, const QString& text,
                      const std::optional<QString>& signature = std::nullopt,
                      const QString& time = {})
    {
        return store(QStringLiteral("tblSentMessages"), account,
                     BuildSendDocuments(fields(recipients, text, signature), groups()).sentCopy,
                     time);
    }

    // Counts rows as a second connection sees them in the file.
    int count(const QString& table, const QString& where = QStringLiteral("1"),
              const Params& params = {}) const
    {
        return folder
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params)
            .toInt();
    }
    // Runs a statement on a second connection (to plant a fault, for example).
    void executeElsewhere(const QString& sql) const { folder.openDatabase()->execute(sql); }
};

template <typename T> T* child(QWidget* window, const QString& name)
{
    return window->findChild<T*>(name);
}

inline QList<qint32> entryIds(const QListWidget* list)
{
    QList<qint32> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

inline QStringList entryTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A mouse click on an entry, as the user makes it.
inline void clickEntry(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Types a text key by key, as the user does; any character, not only ASCII.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const char32_t codePoint : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1),
                            Qt::NoModifier);
}

// A click on the caption label that lies on a picture button.
inline void clickCaption(QWidget* window, const QString& captionName)
{
    auto* caption = child<QLabel>(window, captionName);
    QVERIFY2(caption, qPrintable(captionName));
    QTest::mouseClick(caption, Qt::LeftButton);
}

} // namespace folders_test
