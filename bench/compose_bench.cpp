// The main window's recount and counters with large inputs: ten group entries of 2,000 members
// each, and a 10,000-character message.
#include "AppHarness.h"
#include "MainWindow.h"

#include <QListWidget>
#include <QPlainTextEdit>

using namespace vantrelo;

class ComposeBench : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<MainWindow> m_main;

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->openDatabase();
        m_app->logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        Database& db = m_app->ctx.db;
        // One transaction covers the 2,000 contacts and ten groups; each group's members are all
        // rows of tblContacts, added by a single INSERT ... SELECT.
        Transaction transaction(db);
        for (int c = 0; c < 2000; ++c)
            db.execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName, fldNumber) "
                                      "values(?, ?, ?)"),
                       {m_app->ctx.account.accountId, QStringLiteral("Contact %1").arg(c),
                        QStringLiteral("07700%1").arg(c, 6, 10, QLatin1Char('0'))});
        for (int g = 0; g < 10; ++g) {
            db.execute(
                QStringLiteral("Insert Into tblDistLists(fldAccId, fldDistName) values(?, ?)"),
                {m_app->ctx.account.accountId, QStringLiteral("Group %1").arg(g)});
            const qint64 group = db.lastInsertId();
            db.execute(QStringLiteral("Insert Into tblDistMembers(fldContactId, fldDistId) "
                                      "Select fldContactId, ? From tblContacts"),
                       {group});
        }
        transaction.commit();
        m_main = std::make_unique<MainWindow>(m_app->ctx);
        auto* numbers = m_main->findChild<QListWidget*>(QStringLiteral("lboxNumbers"));
        // One "Group N (d)" entry per seeded group goes straight into lboxNumbers, for
        // CountRecipients to expand.
        for (int g = 0; g < 10; ++g)
            numbers->addItem(QStringLiteral("Group %1 (d)").arg(g));
    }

    void countRecipients()
    {
        QBENCHMARK
        {
            m_main->CountRecipients();
        }
        // Ten groups of 2,000 members each give 20,000 recipients.
        QCOMPARE(m_main->recipientCount(), 20000);
    }

    void updateMsgCounters()
    {
        m_main->findChild<QPlainTextEdit*>(QStringLiteral("txtMessage"))
            ->setPlainText(QString(10000, QLatin1Char('m')));
        QBENCHMARK
        {
            m_main->UpdateMsgCounters();
        }
        // Expects the 20,000 recipients times 63 texts.
        QCOMPARE(m_main->textsToSend(), 20000 * 63);
    }

    void cleanupTestCase()
    {
        // m_main goes first, since it was built from m_app's context.
        m_main.reset();
        m_app.reset();
    }
};

QTEST_MAIN(ComposeBench)
#include "compose_bench.moc"
