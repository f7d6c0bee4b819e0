/*
 * Tests two registry readers that return a value's text for a root, a key path and a value name.
 * TableRegistry is filled in each test through set or setString and then queried, to check that
 * only plain strings yield text, cut at the first NUL and read as UTF-8, and that key paths and
 * value names match without regard to case. LiveRegistry is queried with no setup. Its readings
 * must match fixed patterns, follow the running Qt version and the database's cipher version, and
 * give the same class IDs on every instance. Anything it does not know reads as an empty string.
 */
#include "Database.h"
#include "LiveRegistry.h"
#include "Registry.h"

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <QVersionNumber>

using namespace vantrelo;

// Registers RegistryType with the meta-type system, which QTest::addColumn and QFETCH need for a
// column of that type.
Q_DECLARE_METATYPE(vantrelo::RegistryType)

namespace {

const QString kIE = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer");
const QString kCurVer = QStringLiteral("SOFTWARE\\CLASSES\\ADODB.Connection\\CurVer");
const QString kJet40 = QStringLiteral("SOFTWARE\\CLASSES\\Microsoft.Jet.OLEDB.4.0\\CLSID");
const QString kJet351 = QStringLiteral("SOFTWARE\\CLASSES\\Microsoft.Jet.OLEDB.3.51\\CLSID");
const QString kXmlHttp = QStringLiteral("SOFTWARE\\CLASSES\\Msxml2.XMLHTTP.3.0\\CLSID");
// Matches a braced ID of uppercase hex digits in groups of 8, 4, 4, 4 and 12, the form the
// class-ID readings must take.
const QString kClassId = QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                        "[0-9A-F]{12}\\}$");

} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void storedKinds_data();
    void storedKinds();
    void lookup_data();
    void lookup();
    void liveReadings_data();
    void liveReadings();
    void liveBuildFollowsRunningQt();
    void liveVersionIsTheCipherEngines();
    void liveClassIdsAreStable();
};

// Only PlainString rows expect text back; every other type reads as empty, even when its bytes
// hold digits.
void RegistryTest::storedKinds_data()
{
    QTest::addColumn<RegistryType>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    using T = RegistryType;
    // The byte count is passed explicitly so the embedded NULs stay in the array; the one-argument
    // constructor would stop at the first NUL.
    QTest::newRow("plain with terminator")
        << T::PlainString << QByteArray("62900.2180\0", 11) << "62900.2180";
    QTest::newRow("plain without terminator") << T::PlainString << QByteArray("43110") << "43110";
    // Text ends at the first NUL: "2.8\0junk\0" gives "2.8", and a leading NUL gives an empty
    // string.
    QTest::newRow("NUL in the middle") << T::PlainString << QByteArray("2.8\0junk\0", 9) << "2.8";
    QTest::newRow("NUL first") << T::PlainString << QByteArray("\0abc", 4) << "";
    QTest::newRow("empty") << T::PlainString << QByteArray() << "";
    // The stored bytes are read as UTF-8, so they must match QString::fromUtf8 of the same bytes.
    QTest::newRow("non-ASCII") << T::PlainString << QByteArray("caf\xc3\xa9\0", 6)
                               << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("expandable") << T::ExpandableString << QByteArray("62900\0", 6) << "";
    QTest::newRow("multi") << T::MultiString << QByteArray("a\0b\0\0", 5) << "";
    QTest::newRow("dword") << T::DWord << QByteArray("\x66\xa8\0\0", 4) << "";
    QTest::newRow("qword") << T::QWord << QByteArray(8, '\x01') << "";
    QTest::newRow("binary text") << T::Binary << QByteArray("43110\0", 6) << "";
}

// Stores one value named "Build" under kIE and reads it straight back, so each row tests only how
// stored bytes turn into text.
void RegistryTest::storedKinds()
{
    QFETCH(RegistryType, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    TableRegistry registry;
    registry.set(HKEY_LOCAL_MACHINE, kIE, QStringLiteral("Build"), {type, data});
    const QString text = registry.RegQueryString(HKEY_LOCAL_MACHINE, kIE, QStringLiteral("Build"));
    QCOMPARE(text, expected);
    QVERIFY(!text.isNull() || expected.isEmpty());
}

// The table holds only a "Build" value and a default value under kIE. An empty value name selects
// the default value, and case differences in the key path or value name still match.
void RegistryTest::lookup_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<QString>("expected");

    const int hklm = int(RegistryRoot::LocalMachine);
    QTest::newRow("named value") << hklm << kIE << "Build"
                                 << "60402";
    QTest::newRow("default value") << hklm << kIE << ""
                                   << "default";
    QTest::newRow("key path in other case") << hklm << kIE.toUpper() << "Build"
                                            << "60402";
    QTest::newRow("value name in other case") << hklm << kIE << "BUILD"
                                              << "60402";
    QTest::newRow("missing value") << hklm << kIE << "Version"
                                   << "";
    QTest::newRow("missing key") << hklm << "SOFTWARE\\Microsoft\\Other"
                                 << "Build"
                                 << "";
    // Values belong to the exact key: the parent key has no default value of its own, and another
    // root is a separate key.
    QTest::newRow("parent key") << hklm << "SOFTWARE\\Microsoft"
                                << ""
                                << "";
    QTest::newRow("other root") << int(RegistryRoot::CurrentUser) << kIE << "Build"
                                << "";
}

void RegistryTest::lookup()
{
    QFETCH(int, root);
    QFETCH(QString, keyPath);
    QFETCH(QString, valueName);
    QFETCH(QString, expected);

    TableRegistry registry;
    registry.setString(HKEY_LOCAL_MACHINE, kIE, QStringLiteral("Build"), QStringLiteral("60402"));
    registry.setString(HKEY_LOCAL_MACHINE, kIE, QString(), QStringLiteral("default"));
    QCOMPARE(registry.RegQueryString(RegistryRoot(root), keyPath, valueName), expected);
}

void RegistryTest::liveReadings_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<QString>("pattern"); // empty: the reading is missing

    const int hklm = int(RegistryRoot::LocalMachine);
    QTest::newRow("browser build") << hklm << kIE << "Build"
                                   << "^\\d{5,}$";
    QTest::newRow("ADO version") << hklm << kCurVer << ""
                                 << "^ADODB\\.Connection\\.\\d+\\.\\d+$";
    QTest::newRow("Jet 4.0") << hklm << kJet40 << "" << kClassId;
    QTest::newRow("Jet 3.51") << hklm << kJet351 << "" << kClassId;
    QTest::newRow("XML HTTP") << hklm << kXmlHttp << "" << kClassId;
    QTest::newRow("key in other case") << hklm << kCurVer.toLower() << ""
                                       << "^ADODB\\.Connection\\.\\d+\\.\\d+$";
    // A known key answers only for the value names it defines: "Version" under kIE and a named
    // "CLSID" under the default-only kJet40 both read empty.
    QTest::newRow("other value of a known key") << hklm << kIE << "Version"
                                                << "";
    QTest::newRow("named value of a default-only key") << hklm << kJet40 << "CLSID"
                                                       << "";
    QTest::newRow("unknown key") << hklm << "SOFTWARE\\CLASSES\\Other.Thing\\CLSID"
                                 << ""
                                 << "";
    QTest::newRow("other root") << int(RegistryRoot::CurrentUser) << kIE << "Build"
                                << "";
}

void RegistryTest::liveReadings()
{
    QFETCH(int, root);
    QFETCH(QString, keyPath);
    QFETCH(QString, valueName);
    QFETCH(QString, pattern);

    // Each row uses a fresh LiveRegistry. An empty pattern demands an empty reading; otherwise the
    // reading must match the pattern, and it is printed on failure.
    const QString text = LiveRegistry().RegQueryString(RegistryRoot(root), keyPath, valueName);
    if (pattern.isEmpty())
        QVERIFY2(text.isEmpty(), qPrintable(text));
    else
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
}

// The build reading must pack the running Qt version as major * 10000 + minor * 100 + micro. For
// example, 60503 splits as 60503 / 10000 = 6, 60503 / 100 % 100 = 5 and 60503 % 100 = 3. A
// non-numeric reading becomes 0 through toInt and fails.
void RegistryTest::liveBuildFollowsRunningQt()
{
    const int build =
        LiveRegistry().RegQueryString(HKEY_LOCAL_MACHINE, kIE, QStringLiteral("Build")).toInt();
    const QVersionNumber qt = QLibraryInfo::version();
    QCOMPARE(build / 10000, qt.majorVersion());
    QCOMPARE(build / 100 % 100, qt.minorVersion());
    QCOMPARE(build % 100, qt.microVersion());
}

void RegistryTest::liveVersionIsTheCipherEngines()
{
    // Asked independently through the store's own connection.
    QTemporaryDir dir;
    Database db;
    db.create(dir.filePath(QStringLiteral("v.db")), QStringLiteral("secret"));
    const QString engine = db.query(QStringLiteral("PRAGMA cipher_version")).fieldAt(0).toString();
    const QStringList parts = engine.split(QLatin1Char('.'));
    // There must be at least two parts before parts[1] is read; the engine string is printed on
    // failure.
    QVERIFY2(parts.size() >= 2, qPrintable(engine));

    const QString curVer = LiveRegistry().RegQueryString(HKEY_LOCAL_MACHINE, kCurVer, QString());
    QCOMPARE(curVer, QStringLiteral("ADODB.Connection.") + parts[0] + QLatin1Char('.') +
                         parts[1].section(QLatin1Char(' '), 0, 0));
}

// Two separately built readers must agree on each class ID, and the three keys must give three
// different IDs.
void RegistryTest::liveClassIdsAreStable()
{
    const LiveRegistry first;
    const LiveRegistry second;
    QStringList ids;
    for (const QString& key : {kJet40, kJet351, kXmlHttp}) {
        const QString id = first.RegQueryString(HKEY_LOCAL_MACHINE, key, QString());
        QCOMPARE(second.RegQueryString(HKEY_LOCAL_MACHINE, key, QString()), id);
        QVERIFY(!ids.contains(id));
        ids << id;
    }
}

QTEST_GUILESS_MAIN(RegistryTest)
#include "registry_test.moc"
