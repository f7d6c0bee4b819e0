/*
 * Tests `DataProtection`, which turns a secret into printable text tagged with "vtp1:" and reads
 * it back, using a key file in a folder it is given or derives from XDG_CONFIG_HOME. The first
 * `protect` creates the 32-byte, owner-only key. Any later instance on the same folder reads
 * values with that key from disk. Untagged text reads back unchanged, while damaged values, values
 * sealed under another key, and values read after the key is replaced all come back empty with
 * `ok` false. Each test starts from a fresh temporary home.
 */
#include "DataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantrelo;

namespace {

// Owner read and write, plus owner execute for folders, which need it to be entered.
QFileDevice::Permissions ownerOnly(bool executable)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        p |= QFileDevice::ExeOwner;
    return p;
}

// Permissions as the file system has them (QFileInfo mixes in the "user" bits).
QFileDevice::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// True only when every character is visible ASCII from '!' to '~', so spaces and control
// characters fail; an empty string passes.
bool printable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

class DataProtectionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    void freshNonceEachTime();
    void plainValueReadsUnchanged_data();
    void plainValueReadsUnchanged();
    void keyFileIsPrivate();
    void defaultFolderFollowsXdgConfigHome();
    void damagedValueReadsEmpty_data();
    void damagedValueReadsEmpty();
    void anotherUsersValueReadsEmpty();
    void wrongSizeKeyIsReplaced();
    void widelyReadableKeyIsNarrowed();
    void unwritableFolderKeepsNothing();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QString keyFolder() const { return m_home->filePath(QStringLiteral("config/vantrelo")); }
};

// QtTest calls `init` before every test function, so resetting the pointer deletes the previous
// temporary tree and each test starts without a key.
void DataProtectionTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

void DataProtectionTest::roundTrip_data()
{
    QTest::addColumn<QString>("plain");

    QTest::newRow("simple") << "quartz47";
    QTest::newRow("markup and quotes") << "a&b'c\"d<e>f;g+h";
    QTest::newRow("non-ASCII") << QString::fromUtf8(
        "p\xc3\xa4ssw\xc3\xb6rd \xe2\x9c\x93 \xe5\xaf\x86");
    QTest::newRow("empty") << "";
    // Plain text that already starts with the tag must still be sealed, not passed through.
    QTest::newRow("looks tagged") << "vtp1:abc";
    QTest::newRow("long") << QString(2000, QLatin1Char('x'));
}

void DataProtectionTest::roundTrip()
{
    QFETCH(QString, plain);

    // A fresh instance with no key yet, so this call also creates the key file.
    const QString stored = DataProtection(keyFolder()).protect(plain);
    QVERIFY(stored.startsWith(QLatin1String("vtp1:")));
    QVERIFY(DataProtection::isProtected(stored));
    QVERIFY2(printable(stored), qPrintable(stored));
    // Skipping the five tag characters leaves only the encoded payload, which must not contain the
    // plain text; short values are skipped because three letters could appear by chance.
    if (plain.size() > 3)
        QVERIFY(!stored.mid(5).contains(plain));

    // Another instance (a later run) reads it with the key kept on disk.
    bool ok = false;
    QCOMPARE(DataProtection(keyFolder()).unprotect(stored, &ok), plain);
    QVERIFY(ok);
}

// Sealing the same text twice must give different results, yet both must read back.
void DataProtectionTest::freshNonceEachTime()
{
    const DataProtection protection(keyFolder());
    const QString first = protection.protect(QStringLiteral("same"));
    const QString second = protection.protect(QStringLiteral("same"));
    QVERIFY(first != second);
    QCOMPARE(protection.unprotect(first), QStringLiteral("same"));
    QCOMPARE(protection.unprotect(second), QStringLiteral("same"));
}

void DataProtectionTest::plainValueReadsUnchanged_data()
{
    QTest::addColumn<QString>("legacy");

    QTest::newRow("password") << "quartz47";
    QTest::newRow("empty") << "";
    QTest::newRow("tag without colon") << "vtp1";
    QTest::newRow("tag in other case") << "VTP1:abc";
    QTest::newRow("quotes") << "O'Neil&\"x\"";
}

// `ok` starts false, so the check proves `unprotect` sets it. The rows show the tag is only
// recognised with its colon and in lower case.
void DataProtectionTest::plainValueReadsUnchanged()
{
    QFETCH(QString, legacy);

    const DataProtection protection(keyFolder());
    bool ok = false;
    QCOMPARE(protection.unprotect(legacy, &ok), legacy);
    QVERIFY(ok);
    QVERIFY(!DataProtection::isProtected(legacy));
    // Only reading plain values, without any `protect`, must not bring a key into being.
    QVERIFY2(!QFileInfo::exists(protection.keyFilePath()), "reading must not create a key");
}

void DataProtectionTest::keyFileIsPrivate()
{
    const DataProtection protection(keyFolder());
    // Protecting once makes the key exist before its size and mode are checked.
    QVERIFY(!protection.protect(QStringLiteral("secret")).isEmpty());

    const QString keyFile = protection.keyFilePath();
    QCOMPARE(QFileInfo(keyFile).size(), 32);
    QCOMPARE(modeOf(keyFile), ownerOnly(false));
    QCOMPARE(modeOf(keyFolder()), ownerOnly(true));
    // Nothing but the key is left in the folder.
    QCOMPARE(QDir(keyFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("protection.key")});
    QFile key(keyFile);
    QVERIFY(key.open(QIODevice::ReadOnly));
    QVERIFY(!key.readAll().contains("secret"));
}

void DataProtectionTest::defaultFolderFollowsXdgConfigHome()
{
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    const QString config = m_home->filePath(QStringLiteral("xdg"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const DataProtection protection;
    const QString stored = protection.protect(QStringLiteral("secret"));
    const QString keyFile = protection.keyFilePath();
    // The null check separates a variable that was unset from one set to an empty value, so the
    // environment is restored exactly. This happens before any assertion can return early.
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);

    QCOMPARE(keyFile, config + QStringLiteral("/vantrelo/protection.key"));
    QVERIFY(QFileInfo(keyFile).isFile());
    QCOMPARE(DataProtection(config + QStringLiteral("/vantrelo")).unprotect(stored),
             QStringLiteral("secret"));
}

void DataProtectionTest::damagedValueReadsEmpty_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("flipped byte") << "flip";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("tag only") << "tag";
    QTest::newRow("not base64") << "junk";
    QTest::newRow("extra data") << "extra";
}

void DataProtectionTest::damagedValueReadsEmpty()
{
    QFETCH(QString, damage);

    const DataProtection protection(keyFolder());
    QString stored = protection.protect(QStringLiteral("secret password"));
    // Strips the five-character tag and decodes the payload so each damage kind can change the raw
    // bytes before re-encoding.
    QByteArray sealed = QByteArray::fromBase64(stored.mid(5).toLatin1());
    if (damage == QLatin1String("flip"))
        sealed[sealed.size() / 2] = char(sealed[sealed.size() / 2] ^ 0x01);
    else if (damage == QLatin1String("cut"))
        sealed.truncate(20);
    else if (damage == QLatin1String("tag"))
        sealed.clear();
    else if (damage == QLatin1String("extra"))
        sealed.append("x");
    stored = QStringLiteral("vtp1:") + (damage == QLatin1String("junk")
                                            ? QStringLiteral("!!not*base64!!")
                                            : QString::fromLatin1(sealed.toBase64()));

    // Starts as true so the test proves a failed read clears `ok`.
    bool ok = true;
    QCOMPARE(protection.unprotect(stored, &ok), QString());
    QVERIFY(!ok);
}

void DataProtectionTest::anotherUsersValueReadsEmpty()
{
    const QString theirs =
        DataProtection(m_home->filePath(QStringLiteral("other"))).protect(QStringLiteral("x1"));
    const DataProtection mine(keyFolder());
    // Makes sure this folder has its own key, so the failure below comes from the mismatched key
    // and not from a missing one.
    QVERIFY(!mine.protect(QStringLiteral("y2")).isEmpty());

    bool ok = true;
    QCOMPARE(mine.unprotect(theirs, &ok), QString());
    QVERIFY(!ok);
    // Without any key at all the answer is the same.
    QCOMPARE(DataProtection(m_home->filePath(QStringLiteral("none"))).unprotect(theirs), QString());
}

void DataProtectionTest::wrongSizeKeyIsReplaced()
{
    const DataProtection protection(keyFolder());
    const QString earlier = protection.protect(QStringLiteral("earlier"));
    {
        QFile key(protection.keyFilePath());
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Overwrites the key with 9 bytes, not the 32 the class writes.
        key.write("short key");
    }
    // Values sealed under the old key can no longer be read once the key is damaged.
    QCOMPARE(protection.unprotect(earlier), QString());

    // The next `protect` replaces the bad key with a new 32-byte, owner-only one.
    const QString stored = protection.protect(QStringLiteral("later"));
    QVERIFY(!stored.isEmpty());
    QCOMPARE(QFileInfo(protection.keyFilePath()).size(), 32);
    QCOMPARE(modeOf(protection.keyFilePath()), ownerOnly(false));
    QCOMPARE(protection.unprotect(stored), QStringLiteral("later"));
}

void DataProtectionTest::widelyReadableKeyIsNarrowed()
{
    const DataProtection protection(keyFolder());
    const QString stored = protection.protect(QStringLiteral("secret"));
    // Opens the key to group and others; a later read must narrow it back to the owner only.
    QFile::setPermissions(protection.keyFilePath(),
                          ownerOnly(false) | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    QCOMPARE(protection.unprotect(stored), QStringLiteral("secret"));
    QCOMPARE(modeOf(protection.keyFilePath()), ownerOnly(false));
}

void DataProtectionTest::unwritableFolderKeepsNothing()
{
    // The folder cannot come into being: a plain file stands where its parent should be.
    const QString blocker = m_home->filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const DataProtection protection(blocker + QStringLiteral("/vantrelo"));
    // When the key folder cannot be created, `protect` returns an empty string rather than a value
    // that could never be read back.
    QCOMPARE(protection.protect(QStringLiteral("secret")), QString());
}

QTEST_GUILESS_MAIN(DataProtectionTest)
#include "data_protection_test.moc"
