/*
 * Tests the Database wrapper against real files. Each test function gets its own database, created
 * with a password and given the schema in init, then closed in cleanup. Statements go through
 * execute and query with positional ? parameters. query returns a RowSet cursor walked with eof
 * and moveNext, and failures arrive as Failure exceptions that carry a description and a number.
 * The tests cover scrambling on disk, distinct open errors, text round trips, case-folding
 * collation, id and timestamp rules, Transaction rollback, use after close, waiting on a locked
 * file and opening by connection string.
 */
#include "Database.h"
#include "Schema.h"

#include <chrono>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

using namespace vantrelo;

namespace {
// The one password used to create every test database and to reopen it; the reopen and
// connection-string tests succeed only because it matches what init used.
const QString kPassword = QStringLiteral("quartz47");

// Collects the fldName column of every row the query returns, in result order. The RowSet starts
// on the first row and reports eof after the last, so an empty result gives an empty list.
QStringList names(Database& db, const QString& sql, const Params& params = {})
{
    QStringList out;
    for (RowSet rows = db.query(sql, params); !rows.eof(); rows.moveNext())
        out << rows.text(QStringLiteral("fldName"));
    return out;
}
} // namespace

class StoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The file of the running test, kept so tests can reopen it on a second connection or read its
    // raw bytes.
    QString m_path;
    // The connection every test starts with; tests that close it early still pass through cleanup,
    // which calls close again.
    Database m_db;

private Q_SLOTS:
    void init()
    {
        // Naming the file after the test function, as in idsAreNeverReused.mdb, gives every test
        // its own database in the shared temporary directory, so no test sees another's rows.
        m_path = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
        // Removes anything left at that path so create always starts without an existing file.
        QFile::remove(m_path);
        m_db.create(m_path, kPassword);
        createSchema(m_db);
    }
    void cleanup() { m_db.close(); }

    void schemaHasTheEightTables()
    {
        // Lists the tbl-prefixed tables from sqlite_master in name order and compares them with
        // schemaTables sorted the same way, so a missing or an extra table fails the comparison.
        QStringList found;
        for (RowSet rows = m_db.query(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                "LIKE 'tbl%' ORDER BY name"));
             !rows.eof(); rows.moveNext())
            found << rows.text(QStringLiteral("name"));
        QStringList expected = schemaTables();
        expected.sort();
        QCOMPARE(found, expected);
    }

    // Writes a row, closes, then reopens the file on a fresh connection with the same password and
    // reads the row back. It then checks that the raw bytes hold neither the stored name nor the
    // plain SQLite file header, so nothing in the file, header included, is kept as plain SQLite.
    void reopenNeedsTheRightPassword()
    {
        m_db.execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName, fldNumber) "
                                    "values(?, ?, ?)"),
                     {1, QStringLiteral("Anna"), QStringLiteral("07700900123")});
        // Closing first ends this connection's use of the file before another connection opens it
        // and before its bytes are read.
        m_db.close();

        Database again;
        again.open(m_path, kPassword);
        QCOMPARE(names(again, QStringLiteral("Select * From tblContacts")),
                 QStringList{QStringLiteral("Anna")});
        again.close();

        // The file on disk holds no readable text.
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(!raw.contains("Anna"));
        QVERIFY(!raw.startsWith("SQLite format 3"));
    }

    void openFailuresAreDistinct()
    {
        m_db.close();
        const QString notDb = m_dir.filePath(QStringLiteral("notes.mdb"));
        QFile text(notDb);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some notes, not a database\n");
        text.close();
        const QString empty = m_dir.filePath(QStringLiteral("empty.mdb"));
        QFile(empty).open(QIODevice::WriteOnly);
        const QString missing = m_dir.filePath(QStringLiteral("missing.mdb"));

        struct Case
        {
            QString path;
            QString password;
            QString says;
        };
        // Each case names a fragment the failure description must contain: a missing file, the
        // right file with a wrong password, a text file and a zero-length file. The last two share
        // one message.
        const Case cases[] = {
            {missing, kPassword, QStringLiteral("not found")},
            {m_path, QStringLiteral("wrong"), QStringLiteral("password is not correct")},
            {notDb, kPassword, QStringLiteral("not a Vantrelo database")},
            {empty, kPassword, QStringLiteral("not a Vantrelo database")},
        };
        for (const Case& c : cases) {
            // A fresh Database per case lets isOpen afterwards show that a failed open leaves
            // nothing open.
            Database db;
            try {
                db.open(c.path, c.password);
                // Reached only if open returned normally, which every case must prevent.
                QFAIL(qPrintable(QStringLiteral("opened %1").arg(c.path)));
            } catch (const Failure& failure) {
                QVERIFY2(failure.description().contains(c.says), qPrintable(failure.description()));
                QVERIFY(failure.number() != 0);
            }
            QVERIFY(!db.isOpen());
        }
        // Opening a missing path reports it and does not create the file.
        QVERIFY(!QFile::exists(missing));
    }

    void textRoundTripsExactly()
    {
        // The text mixes quotes, a percent sign, a statement separator with a comment marker, CR
        // LF, non-Latin letters and a character outside the Basic Multilingual Plane. Bound as a
        // parameter, it must come back equal and also work as a query parameter for the match.
        const QString tricky =
            QString::fromUtf8("O'Brien \"Bob\" 100% ; DROP TABLE tblContacts; --\r\nŻółw ß 😀");
        m_db.execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName, fldNumber) "
                                    "values(?, ?, ?)"),
                     {7, tricky, QStringLiteral("'; --")});
        RowSet rows = m_db.query(
            QStringLiteral("Select * From tblContacts Where fldName = ? AND fldAccId = ?"),
            {tricky, 7});
        QVERIFY(!rows.eof());
        QCOMPARE(rows.text(QStringLiteral("fldName")), tricky);
        QCOMPARE(rows.text(QStringLiteral("fldNumber")), QStringLiteral("'; --"));
        QCOMPARE(rows.integer(QStringLiteral("FLDACCID")), 7); // field names ignore case
        rows.moveNext();
        QVERIFY(rows.eof());
    }

    void nullFieldsReadAsNull()
    {
        // Only fldWebUserName is given, so the other columns stay NULL and read back as null
        // values. An unknown field name throws Failure instead of giving a null.
        m_db.execute(QStringLiteral("Insert Into tblLastUserAutoLogin(fldWebUserName) values(?)"),
                     {QStringLiteral("anna")});
        RowSet rows = m_db.query(QStringLiteral("Select * From tblLastUserAutoLogin"));
        QVERIFY(rows.field(QStringLiteral("fldAccId")).isNull());
        QVERIFY(rows.field(QStringLiteral("fldWebPassword")).isNull());
        QVERIFY_THROWS_EXCEPTION(Failure, rows.field(QStringLiteral("fldNoSuchField")));
    }

    void textComparisonIgnoresCaseForEveryAlphabet()
    {
        // UNICASE folds case for letters outside ASCII too: the stored É and Ł match é and ł as
        // well as the upper-case spelling. Plain e and l do not match, so accents are not folded
        // away.
        m_db.execute(QStringLiteral("Insert Into tblUserAccounts(fldWebUserName) values(?)"),
                     {QString::fromUtf8("Émile.Łukasz")});
        const QStringList spellings = {QString::fromUtf8("émile.łukasz"),
                                       QString::fromUtf8("ÉMILE.ŁUKASZ")};
        for (const QString& spelling : spellings) {
            RowSet rows = m_db.query(QStringLiteral("SELECT fldAccId From tblUserAccounts WHERE "
                                                    "fldWebUserName = ? COLLATE UNICASE"),
                                     {spelling});
            QVERIFY2(!rows.eof(), qPrintable(spelling));
        }
        RowSet plain = m_db.query(QStringLiteral("SELECT fldAccId From tblUserAccounts WHERE "
                                                 "fldWebUserName = ? COLLATE UNICASE"),
                                  {QString::fromUtf8("emile.lukasz")});
        QVERIFY(plain.eof()); // accents still count
    }

    void orderingIgnoresCaseAndKeepsAccentsBesideTheirLetters()
    {
        // With UNICASE, accented letters sort beside their base letter. éclair falls between Bob
        // and ed because c comes before d, while Émile follows ed because m comes after d. The two
        // spellings of anna compare equal, so fldContactId breaks the tie and the one inserted
        // first comes first.
        const QStringList inserted = {QString::fromUtf8("zoë"),    QString::fromUtf8("Émile"),
                                      QStringLiteral("anna"),      QStringLiteral("Bob"),
                                      QString::fromUtf8("éclair"), QStringLiteral("Anna"),
                                      QStringLiteral("ed")};
        for (const QString& name : inserted)
            m_db.execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName) values(1, ?)"),
                         {name});
        const QStringList ordered =
            names(m_db, QStringLiteral("Select * From tblContacts Where fldAccId = 1 "
                                       "Order By fldName COLLATE UNICASE, fldContactId"));
        const QStringList expected = {QStringLiteral("anna"),  QStringLiteral("Anna"),
                                      QStringLiteral("Bob"),   QString::fromUtf8("éclair"),
                                      QStringLiteral("ed"),    QString::fromUtf8("Émile"),
                                      QString::fromUtf8("zoë")};
        QCOMPARE(ordered, expected);
    }

    void idsAreNeverReused()
    {
        // If a and b got ids 1 and 2, deleting 2 and inserting c must give 3, not 2 again: the
        // largest id ever used counts, not the largest still present.
        const QString insert =
            QStringLiteral("Insert Into tblDistLists(fldAccId, fldDistName) values(1, ?)");
        m_db.execute(insert, {QStringLiteral("a")});
        m_db.execute(insert, {QStringLiteral("b")});
        const qint64 last = m_db.lastInsertId();
        m_db.execute(QStringLiteral("Delete From tblDistLists Where fldDistId = ?"), {last});
        m_db.execute(insert, {QStringLiteral("c")});
        QVERIFY(m_db.lastInsertId() > last);
    }

    void insertionTimesDefaultToNowAndOrderRows()
    {
        // Five milliseconds of slack on each side allow for the clock step between reading the
        // time here and the database stamping the rows.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-5);
        for (int i = 0; i < 3; ++i)
            m_db.execute(QStringLiteral("Insert Into tblOutBox(fldAccId, fldXMLmsg) values(1, ?)"),
                         {QString::number(i)});
        QList<QDateTime> times;
        QStringList bodies;
        // Ordering by fldMsgID after fldDateTime keeps insertion order when rows share a
        // timestamp, so the bodies must read 0, 1, 2.
        for (RowSet rows = m_db.query(QStringLiteral(
                 "Select * From tblOutBox Where fldAccId = 1 Order by fldDateTime, fldMsgID"));
             !rows.eof(); rows.moveNext()) {
            const QString stamp = rows.text(QStringLiteral("fldDateTime"));
            const QDateTime time = QDateTime::fromString(stamp, Qt::ISODateWithMs);
            QVERIFY2(time.isValid(), qPrintable(stamp));
            // A stamp without a fraction would still parse, so the dot is checked separately.
            QVERIFY2(stamp.contains(QLatin1Char('.')), "milliseconds are kept");
            times << time;
            bodies << rows.text(QStringLiteral("fldXMLmsg"));
        }
        QCOMPARE(bodies,
                 (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(times.first() >= before);
        QVERIFY(times.last() <= QDateTime::currentDateTimeUtc().addMSecs(5));
        QVERIFY(std::is_sorted(times.begin(), times.end()));
    }

    void transactionRollsBackUnlessCommitted()
    {
        m_db.execute(
            QStringLiteral("Insert Into tblDistMembers(fldContactId, fldDistId) values(1, 1)"));
        // The second statement throws before commit, so the transaction leaves scope uncommitted
        // during unwinding and the delete before it is undone; the count stays 1.
        try {
            Transaction transaction(m_db);
            m_db.execute(QStringLiteral("Delete From tblDistMembers Where fldContactId = 1"));
            m_db.execute(QStringLiteral("Delete From tblNoSuchTable"));
            transaction.commit();
            QFAIL("the bad statement did not fail");
        } catch (const Failure& failure) {
            QVERIFY(failure.description().contains(QStringLiteral("tblNoSuchTable")));
        }
        RowSet rows = m_db.query(QStringLiteral("Select count(*) AS n From tblDistMembers"));
        QCOMPARE(rows.integer(QStringLiteral("n")), 1);

        {
            // Committed inside the block, so the delete survives the transaction's end and the
            // count drops to 0.
            Transaction transaction(m_db);
            m_db.execute(QStringLiteral("Delete From tblDistMembers"));
            transaction.commit();
        }
        RowSet after = m_db.query(QStringLiteral("Select count(*) AS n From tblDistMembers"));
        QCOMPARE(after.integer(QStringLiteral("n")), 0);
    }

    void closedConnectionFailsClearly()
    {
        m_db.close();
        QVERIFY(!m_db.isOpen());
        // A query on a closed connection must throw Failure with the number 3709.
        try {
            m_db.query(QStringLiteral("Select * From tblContacts"));
            QFAIL("no failure");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number(), 3709);
        }
    }

    void openWaitsForAnotherWriter()
    {
        // Holds an exclusive lock through m_db, and the thread commits after 600 ms. Opening a
        // second connection succeeds only if open waits for the lock instead of failing at once.
        m_db.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        std::thread releaser([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            m_db.execute(QStringLiteral("COMMIT"));
        });
        Database second;
        try {
            second.open(m_path, kPassword);
        } catch (const Failure& failure) {
            // The thread is joined before QFAIL returns from the function, because destroying a
            // std::thread that is still joinable calls std::terminate.
            releaser.join();
            QFAIL(qPrintable(failure.description()));
        }
        releaser.join();
        QVERIFY(second.isOpen());
    }

    void connectionStringOpens()
    {
        m_db.close();
        Database db;
        // The connection string names the file under Data Source and the password under its own
        // key.
        db.openConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                m_path + QStringLiteral(";Jet OLEDB:Database Password=") +
                                kPassword);
        QVERIFY(db.isOpen());

        // A password may hold the separators of the connection string itself.
        const QString other = m_dir.filePath(QStringLiteral("semicolon.mdb"));
        QFile::remove(other);
        // The password holds ;, = and a second Data Source entry. Being the last entry, it opens
        // only if everything after the password key is read as the password rather than split into
        // more entries.
        const QString password = QStringLiteral("a;b=c;Data Source=x");
        {
            // The inner block ends this connection before the file is opened again.
            Database created;
            created.create(other, password);
            createSchema(created);
        }
        Database reopened;
        reopened.openConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + other +
            QStringLiteral(";Jet OLEDB:Database Password=") + password);
        QVERIFY(reopened.isOpen());
    }
};

// Runs the test slots without a GUI application; the moc include below supplies the Q_OBJECT code
// of a class declared in this .cpp.
QTEST_GUILESS_MAIN(StoreTest)
#include "store_test.moc"
