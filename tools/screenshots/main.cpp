// vantrelo-screenshots: renders every window of the program, filled with sample data, to PNG
// files (offscreen; no gateway is needed). Usage: vantrelo-screenshots <output folder>
#include "AppContext.h"
#include "ContactDialog.h"
#include "CreditsWindow.h"
#include "GroupDialog.h"
#include "LoadingWindow.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MembershipDialog.h"
#include "MessageBox.h"
#include "MessageDocument.h"
#include "OutboxWindow.h"
#include "Schema.h"
#include "SentMessagesWindow.h"
#include "SignaturesWindow.h"

#include <cstdio>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace vantrelo;

namespace {

// Builds one account with four contacts, two groups, three group memberships, a default signature,
// one outbox message and one sent message, so each window has rows to show.
void fillSampleData(AppContext& ctx)
{
    Database& db = ctx.db;
    db.execute(QStringLiteral("Insert Into tblUserAccounts(fldWebUserName) Values('demo')"));
    // The account's id comes from the row just inserted.
    ctx.account = {static_cast<qint32>(db.lastInsertId()), QStringLiteral("demo"),
                   QStringLiteral("demo")};
    const QList<QPair<QString, QString>> contacts = {
        {QStringLiteral("Anna Kowalska"), QStringLiteral("07700900123")},
        {QStringLiteral("Ben O'Hara"), QStringLiteral("07700900456")},
        {QStringLiteral("Café Lumière"), QStringLiteral("447700900789")},
        {QStringLiteral("Dr. Singh"), QStringLiteral("07700900321")}};
    for (const auto& contact : contacts)
        db.execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName, fldNumber) "
                                  "values(?, ?, ?)"),
                   {ctx.account.accountId, contact.first, contact.second});
    for (const QString& group : {QStringLiteral("Staff"), QStringLiteral("Customers")})
        db.execute(QStringLiteral("Insert Into tblDistLists(fldAccId, fldDistName) values(?, ?)"),
                   {ctx.account.accountId, group});
    // Rows are inserted by column position with literal ids, which depend on the fresh database
    // numbering the contacts and groups above from 1 in insertion order.
    db.execute(QStringLiteral("Insert Into tblDistMembers values(1, 1), (2, 1), (3, 2)"));
    db.execute(QStringLiteral("Insert Into tblSignatures(fldAccId, fldSig, fldDefault) "
                              "values(?, 'Kind regards, Demo Ltd', 1)"),
               {ctx.account.accountId});

    MessageFields fields;
    fields.userName = ctx.account.webUserName;
    fields.messagesToSend = 2;
    // The numbers are written in parentheses, the same form used for the number added to
    // lboxNumbers in main below.
    fields.recipients = {QStringLiteral("(07700900123)"), QStringLiteral("(07700900999)")};
    fields.text = QStringLiteral("Your order is ready for collection.");
    // Returns an empty list for every group name.
    const auto noGroups = [](const QString&) { return QStringList(); };
    db.execute(QStringLiteral("Insert Into tblOutBox(fldAccId, fldXMLmsg) values(?, ?)"),
               {ctx.account.accountId, BuildOutboxDocument(fields, noGroups)});
    // The signature is set only after the outbox entry is written, so only the sent copy carries
    // it.
    fields.signature = QStringLiteral("Kind regards, Demo Ltd");
    db.execute(QStringLiteral("Insert Into tblSentMessages(fldAccId, fldXMLmsg) values(?, ?)"),
               {ctx.account.accountId, BuildSendDocuments(fields, noGroups).sentCopy});
}

// The window is shown and events are processed once before grabbing, then hidden again. Files are
// named after objectName, so two windows with the same objectName would write the same file.
bool save(QWidget* window, const QString& folder)
{
    window->show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(window->objectName() + QStringLiteral(".png"));
    const bool ok = window->grab().save(path);
    // Each result goes to stdout, and a failure also makes the function return false.
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    window->hide();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed for the offscreen platform to take effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // argc is checked after QApplication has taken out the Qt options it recognises.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantrelo-screenshots <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    QTemporaryDir home;
    // Points the XDG configuration location into the temporary folder, which is removed when home
    // goes out of scope.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    AppContext ctx;
    ctx.folder = home.path();
    ctx.connectionFailureMessage = connectionFailureMessage();
    // An empty shutDown, so no window can end the program partway through.
    ctx.shutDown = [] {};
    ctx.db.create(home.filePath(QStringLiteral("vantrelo.mdb")), ctx.settings.databasePassword());
    createSchema(ctx.db);
    fillSampleData(ctx);

    // Boxes (the outbox reminder) would wait for a click nobody gives; they are only recorded.
    MessageBox::setTestMode(true);
    bool ok = true;
    MainWindow main(ctx);
    main.LoadContacts();
    main.LoadDistLists();
    main.LoadSigs();
    // Recipients are put straight into the list widget before CountRecipients counts them.
    main.findChild<QListWidget*>(QStringLiteral("lboxNumbers"))
        ->addItems({QStringLiteral("(07700900999)"), QStringLiteral("Staff (d)")});
    main.setMessageText(QStringLiteral("Hello! Our shop opens at 9am tomorrow.\r\nSee you there."));
    main.CountRecipients();
    // "ok &=" lets every window still be saved after one fails, while the exit status becomes 1.
    ok &= save(&main, out);
    // Shown again because save hid it. It stays visible while the other windows are grabbed.
    main.show();

    LoadingWindow loading;
    ok &= save(&loading, out);
    LoginDialog login(ctx, main);
    ok &= save(&login, out);
    CreditsWindow credits(ctx, &main);
    ok &= save(&credits, out);

    ContactDialog addContact(ContactDialog::Mode::Add, ctx, main);
    ok &= save(&addContact, out);
    ContactDialog editContact(ContactDialog::Mode::Edit, ctx, main);
    // Id 2 is the second contact inserted, provided ids start at 1 in the new database.
    editContact.varContactId = 2;
    editContact.LoadContact();
    ok &= save(&editContact, out);
    GroupDialog addGroup(GroupDialog::Mode::Add, ctx, main);
    ok &= save(&addGroup, out);
    GroupDialog editGroup(GroupDialog::Mode::Edit, ctx, main);
    editGroup.varDistId = 1;
    editGroup.LoadDist();
    ok &= save(&editGroup, out);
    ContactGroupsDialog groupsOfContact(ctx, main);
    groupsOfContact.varContactId = 1;
    // The heading repeats contact 1's name and number from the sample data.
    groupsOfContact.setHeading(QStringLiteral("Contact: Anna Kowalska - (07700900123)"));
    groupsOfContact.LoadForm();
    ok &= save(&groupsOfContact, out);
    GroupMembersDialog members(ctx, main);
    members.varDistId = 1;
    members.setHeading(QStringLiteral("Group : Staff"));
    // LoadForm runs after varDistId and the heading are set, as in the dialog for contact 1 above.
    members.LoadForm();
    ok &= save(&members, out);

    OutboxWindow outbox(ctx, main);
    ok &= save(&outbox, out);
    SentMessagesWindow history(ctx, &main);
    ok &= save(&history, out);
    SignaturesWindow signatures(ctx, main);
    ok &= save(&signatures, out);
    // Exit status 0 only if every PNG was written.
    return ok ? 0 : 1;
}
