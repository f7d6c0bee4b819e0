/*
 * Tests the startup prerequisite checks against a table-backed registry. Each row writes the
 * browser build, the ADO version, the Jet provider and XML HTTP keys, and may create the database
 * file. runPrerequisiteChecks must then report the first failing check with its exact user
 * message; when all pass, it must give a Jet connection string built from the chosen provider, the
 * path and the password. Separate cases test readDecimal and roundHalfToEven on their own. A last
 * case runs the checks against this machine's live registry and opens a real password-protected
 * database with the resulting string.
 */
#include "Database.h"
#include "LiveRegistry.h"
#include "PrerequisiteChecks.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantrelo;

// Registers StartupFailure with the meta-type system so it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(vantrelo::StartupFailure)

namespace {

// Registry key paths under HKEY_LOCAL_MACHINE. The browser key takes a "Build" value; the others
// take their default value.
const QString kIE = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer");
const QString kCurVer = QStringLiteral("SOFTWARE\\Classes\\ADODB.Connection\\CurVer");
const QString kJet40 = QStringLiteral("SOFTWARE\\Classes\\Microsoft.Jet.OLEDB.4.0\\CLSID");
const QString kJet351 = QStringLiteral("SOFTWARE\\Classes\\Microsoft.Jet.OLEDB.3.51\\CLSID");
const QString kXmlHttp = QStringLiteral("SOFTWARE\\Classes\\Msxml2.XMLHTTP.3.0\\CLSID");
// Gateway address passed to the checks; it reappears as the base of the MSXML install link in that
// failure's message.
const QString kGateway = QStringLiteral("http://127.0.0.1:9/");
const QString kPassword = QStringLiteral("quartz47");

// Value for the buildType column that means no browser key is written at all.
constexpr int kMissing = -1;

// The exact text each failure must produce, CRLF line breaks included. None expects an empty
// message.
QString expectedMessage(StartupFailure failure)
{
    switch (failure) {
    case StartupFailure::None:
        return QString();
    case StartupFailure::InternetExplorer:
        return "You do not have minimum required version of Microsoft Internet Explorer version "
               "4.01 SP1 or greater. Please install the Microsoft's Internet Explorer.\r\n"
               "This is available from the http://www.microsoft.com/windows/ie/ website.";
    case StartupFailure::DataAccess:
        return "You do not have ADODB 2.1 or great installed. Please install the Microsoft's "
               "Data Access Component (MDAC).\r\n"
               "This is available from the http://www.microsoft.com/data/ website.";
    case StartupFailure::Msxml:
        return "You do not appear to have MSXML 3.0 installed. Please install the MSXML 3.0.\r\n"
               "This is available from the http://127.0.0.1:9/xml_install.asp website.";
    case StartupFailure::DatabaseFile:
        return "Program can not find the database, please make sure the vantrelo.mdb file is "
               "located in the same folder as the vantrelo.exe file.";
    case StartupFailure::Provider:
        return "You do not have OLE DB Providers Installed. Please install the Microsoft's Data "
               "Access Component (MDAC).\r\n"
               "This is available from the http://www.microsoft.com/data/ website.";
    case StartupFailure::Unexpected:
        return "An error occured on loading. Please make sure you have Internet Explorer 4.0+ and "
               "Microsoft Data Access Component 2.1+ installed on your PC. These are available "
               "free from http://www.microsoft.com/. If the problem persists please contact "
               "support with the message contained in ErrorLog.txt.";
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

// A registry with the given readings; a null text leaves the value out.
void fill(TableRegistry& registry, const QString& curVer, const QString& providers, bool msxml)
{
    // Only a null text leaves CurVer out; an empty one would still be written.
    if (!curVer.isNull())
        registry.setString(HKEY_LOCAL_MACHINE, kCurVer, QString(), curVer);
    const QString clsid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    // Providers are chosen by substring, so "3.51 4.0" writes both Jet keys.
    if (providers.contains(QLatin1String("3.51")))
        registry.setString(HKEY_LOCAL_MACHINE, kJet351, QString(), clsid);
    if (providers.contains(QLatin1String("4.0")))
        registry.setString(HKEY_LOCAL_MACHINE, kJet40, QString(), clsid);
    if (msxml)
        registry.setString(HKEY_LOCAL_MACHINE, kXmlHttp, QString(), clsid);
}

} // namespace

class PrerequisiteChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void dataAccessReadings_data();
    void dataAccessReadings();
    void verdict_data();
    void verdict();
    void readDecimal_data();
    void readDecimal();
    void roundHalfToEven_data();
    void roundHalfToEven();
    void thisMachinePasses();
};

void PrerequisiteChecksTest::dataAccessReadings_data()
{
    QTest::addColumn<QString>("curVer");
    QTest::addColumn<QString>("providers");
    QTest::addColumn<bool>("msxml");
    QTest::addColumn<QString>("adoVersion");
    QTest::addColumn<QString>("jetProvider");

    // ADOVersion is the CurVer text after the 17-character prefix "ADODB.Connection.". JetProvider
    // prefers 4.0 over 3.51 and falls back to "NA". CheckMSXML tells whether the XML HTTP key
    // exists.
    QTest::newRow("2.8, both") << "ADODB.Connection.2.8"
                               << "3.51 4.0" << true << "2.8"
                               << "4.0";
    QTest::newRow("only 3.51") << "ADODB.Connection.2.1"
                               << "3.51" << true << "2.1"
                               << "3.51";
    QTest::newRow("only 4.0") << "ADODB.Connection.2.5"
                              << "4.0" << false << "2.5"
                              << "4.0";
    QTest::newRow("neither") << "ADODB.Connection.2.7"
                             << "" << false << "2.7"
                             << "NA";
    // Texts of 16 or 17 characters leave nothing after the prefix, so the version is empty; an
    // 18th character becomes the whole version.
    QTest::newRow("name alone") << "ADODB.Connection"
                                << "" << true << ""
                                << "NA";
    QTest::newRow("17 characters") << "ADODB.Connection."
                                   << "" << true << ""
                                   << "NA";
    QTest::newRow("18 characters") << "ADODB.Connection.3"
                                   << "" << true << "3"
                                   << "NA";
    // A missing CurVer key gives an empty version and does not affect the provider reading.
    QTest::newRow("missing") << QString() << "4.0" << true << ""
                             << "4.0";
}

void PrerequisiteChecksTest::dataAccessReadings()
{
    QFETCH(QString, curVer);
    QFETCH(QString, providers);
    QFETCH(bool, msxml);
    QFETCH(QString, adoVersion);
    QFETCH(QString, jetProvider);

    TableRegistry registry;
    fill(registry, curVer, providers, msxml);
    const DataAccess found = CheckDataAccess(registry);
    QCOMPARE(found.ADOVersion, adoVersion);
    QCOMPARE(found.JetProvider, jetProvider);
    QCOMPARE(CheckMSXML(registry), msxml);
}

void PrerequisiteChecksTest::verdict_data()
{
    QTest::addColumn<int>("buildType"); // kMissing: no Internet Explorer key at all
    QTest::addColumn<QByteArray>("build");
    QTest::addColumn<QString>("curVer");
    QTest::addColumn<QString>("providers");
    QTest::addColumn<bool>("msxml");
    QTest::addColumn<bool>("database");
    QTest::addColumn<StartupFailure>("failure");
    QTest::addColumn<QString>("provider"); // of the connection string when all passed

    const int sz = int(RegistryType::PlainString);
    const QString ado = QStringLiteral("ADODB.Connection.2.8");
    const QString both = QStringLiteral("3.51 4.0");
    using F = StartupFailure;

    QTest::newRow("all present") << sz << QByteArray("62900.2180") << ado << both << true << true
                                 << F::None << "4.0";
    // 43110 passes and 43109 fails, so the bound 43110 is inclusive.
    QTest::newRow("build 43110") << sz << QByteArray("43110") << ado << both << true << true
                                 << F::None << "4.0";
    QTest::newRow("build 43109") << sz << QByteArray("43109") << ado << both << true << true
                                 << F::InternetExplorer << "";
    // The build is read as a decimal and rounded half to even before the comparison. 43109.5
    // becomes 43110 and passes, 43110.5 also becomes 43110, and 43109.4 becomes 43109 and fails.
    QTest::newRow("build 43109.5 rounds up")
        << sz << QByteArray("43109.5") << ado << both << true << true << F::None << "4.0";
    QTest::newRow("build 43110.5")
        << sz << QByteArray("43110.5") << ado << both << true << true << F::None << "4.0";
    QTest::newRow("build 43109.4")
        << sz << QByteArray("43109.4") << ado << both << true << true << F::InternetExplorer << "";
    // An empty build, a missing key, or a build stored with any type other than a plain string
    // counts as no browser, not as an unreadable number.
    QTest::newRow("build empty") << sz << QByteArray() << ado << both << true << true
                                 << F::InternetExplorer << "";
    QTest::newRow("no browser key")
        << kMissing << QByteArray() << ado << both << true << true << F::InternetExplorer << "";
    QTest::newRow("build expandable")
        << int(RegistryType::ExpandableString) << QByteArray("62900\0", 6) << ado << both << true
        << true << F::InternetExplorer << "";
    QTest::newRow("build as a number") << int(RegistryType::DWord) << QByteArray("\x66\xa8\0\0", 4)
                                       << ado << both << true << true << F::InternetExplorer << "";
    // A plain string is read only up to its first NUL: "4311" fails the bound while "62900"
    // passes.
    QTest::newRow("build cut at NUL") << sz
                                      << QByteArray("4311\0"
                                                    "0",
                                                    6)
                                      << ado << both << true << true << F::InternetExplorer << "";
    QTest::newRow("build cut at NUL passes")
        << sz << QByteArray("62900\0x", 7) << ado << both << true << true << F::None << "4.0";
    // A build that is present but does not read as a decimal, such as a dotted four-part version,
    // gives Unexpected with a log description instead of a browser failure.
    QTest::newRow("build not a number")
        << sz << QByteArray("6.0.2900.2180") << ado << both << true << true << F::Unexpected << "";
    QTest::newRow("build words") << sz << QByteArray("new") << ado << both << true << true
                                 << F::Unexpected << "";

    const QByteArray build("62900.2180");
    // ADO versions of 2.1 or more pass. 2.0, an empty version and a missing key all give
    // DataAccess, while a non-numeric version gives Unexpected.
    QTest::newRow("ADO 2.1") << sz << build << "ADODB.Connection.2.1" << both << true << true
                             << F::None << "4.0";
    QTest::newRow("ADO 2.0") << sz << build << "ADODB.Connection.2.0" << both << true << true
                             << F::DataAccess << "";
    QTest::newRow("ADO name alone")
        << sz << build << "ADODB.Connection" << both << true << true << F::DataAccess << "";
    QTest::newRow("ADO missing") << sz << build << QString() << both << true << true
                                 << F::DataAccess << "";
    QTest::newRow("ADO not a number")
        << sz << build << "ADODB.Connection.2.x" << both << true << true << F::Unexpected << "";

    QTest::newRow("no XML HTTP") << sz << build << ado << both << false << true << F::Msxml << "";
    // The database row fails only for a missing file; the empty file created in verdict is enough
    // to pass.
    QTest::newRow("no database") << sz << build << ado << both << true << false << F::DatabaseFile
                                 << "";
    // The connection string names the provider that JetProvider chose, which is 4.0 whenever that
    // key exists.
    QTest::newRow("only 3.51") << sz << build << ado << "3.51" << true << true << F::None << "3.51";
    QTest::newRow("only 4.0") << sz << build << ado << "4.0" << true << true << F::None << "4.0";
    QTest::newRow("no provider") << sz << build << ado << "" << true << true << F::Provider << "";

    // The first failing check is the one reported.
    QTest::newRow("browser before ADO") << sz << QByteArray("100") << "ADODB.Connection"
                                        << "" << false << false << F::InternetExplorer << "";
    QTest::newRow("ADO before XML HTTP") << sz << build << "ADODB.Connection.1.5"
                                         << "" << false << false << F::DataAccess << "";
    QTest::newRow("XML HTTP before database")
        << sz << build << ado << "" << false << false << F::Msxml << "";
    // Together with the rows above, this fixes the order of checks: browser, ADO, XML HTTP,
    // database file, provider.
    QTest::newRow("database before provider")
        << sz << build << ado << "" << true << false << F::DatabaseFile << "";
}

void PrerequisiteChecksTest::verdict()
{
    QFETCH(int, buildType);
    QFETCH(QByteArray, build);
    QFETCH(QString, curVer);
    QFETCH(QString, providers);
    QFETCH(bool, msxml);
    QFETCH(bool, database);
    QFETCH(StartupFailure, failure);
    QFETCH(QString, provider);

    TableRegistry registry;
    // The browser value is written with the row's raw type and bytes, so the type and NUL handling
    // are tested as stored.
    if (buildType != kMissing)
        registry.set(HKEY_LOCAL_MACHINE, kIE, QStringLiteral("Build"),
                     {RegistryType(buildType), build});
    fill(registry, curVer, providers, msxml);

    // QTemporaryDir removes the folder and its files when it goes out of scope; the empty database
    // file is created only when the row asks for it.
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("vantrelo.mdb"));
    if (database) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // The checks get the registry together with the database path, the password and the gateway.
    const StartupVerdict verdict = runPrerequisiteChecks(registry, {path, kPassword, kGateway});
    QCOMPARE(verdict.failure, failure);
    QCOMPARE(verdict.passed(), failure == StartupFailure::None);
    QCOMPARE(verdict.message, expectedMessage(failure));
    // On success the connection string joins provider, path and password in Jet's format; on any
    // failure it stays empty.
    if (failure == StartupFailure::None) {
        QCOMPARE(verdict.connectionString, "Provider=Microsoft.Jet.OLEDB." + provider +
                                               ";Data Source=" + path +
                                               ";Jet OLEDB:Database Password=quartz47");
    } else {
        QVERIFY(verdict.connectionString.isEmpty());
    }
    // Only the Unexpected case writes a log description; the QVERIFY2 text shows it if the wording
    // differs.
    if (failure == StartupFailure::Unexpected)
        QVERIFY2(verdict.logDescription.contains(QLatin1String("does not read as a number")),
                 qPrintable(verdict.logDescription));
    else
        QVERIFY(verdict.logDescription.isEmpty());
}

void PrerequisiteChecksTest::readDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");

    // readDecimal accepts digits with at most one point, with digits on at least one side, plus a
    // leading minus and surrounding blanks. It rejects commas, exponents, infinity, hex and an
    // empty text.
    QTest::newRow("whole") << "43110" << true << 43110.0;
    QTest::newRow("fraction") << "62900.2180" << true << 62900.218;
    QTest::newRow("blanks") << " 2.8 " << true << 2.8;
    QTest::newRow("sign") << "-2.1" << true << -2.1;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("comma") << "2,8" << false << 0.0;
    QTest::newRow("two points") << "6.0.2900" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
}

void PrerequisiteChecksTest::readDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);

    const std::optional<double> read = vantrelo::readDecimal(text);
    QCOMPARE(read.has_value(), reads);
    if (reads)
        QCOMPARE(*read, value);
}

void PrerequisiteChecksTest::roundHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    // Ties go to the even neighbour in both signs: 0.5 → 0, 1.5 → 2, 2.5 → 2, -2.5 → -2. Values
    // that are not ties round to the nearest whole number, as 2.51 → 3.
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("2.51") << 2.51 << 3.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("43109.5") << 43109.5 << 43110.0;
    QTest::newRow("43110.5") << 43110.5 << 43110.0;
    QTest::newRow("62900.218") << 62900.218 << 62900.0;
}

void PrerequisiteChecksTest::roundHalfToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(vantrelo::roundHalfToEven(value), rounded);
}

void PrerequisiteChecksTest::thisMachinePasses()
{
    // The live probes of this machine's components, and a real encrypted database file that
    // the chosen connection string then opens.
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("vantrelo.mdb"));
    {
        // The inner scope ends this Database object before the checks run and a second object
        // opens the same file.
        Database db;
        db.create(path, kPassword);
        // The probe table gives the final query something to read; it has no rows.
        db.execute(QStringLiteral("CREATE TABLE probe(v TEXT)"));
    }

    const StartupVerdict verdict =
        runPrerequisiteChecks(LiveRegistry(), {path, kPassword, kGateway});
    // Needs the real components on this machine; on failure it prints the user message and the log
    // description.
    QVERIFY2(verdict.passed(), qPrintable(verdict.message + verdict.logDescription));
    // The live machine must offer the Jet 4.0 provider, which the connection string then uses to
    // open the file created above.
    QCOMPARE(verdict.dataAccess.JetProvider, QStringLiteral("4.0"));
    QVERIFY(!verdict.IEBuild.isEmpty());

    Database db;
    db.openConnectionString(verdict.connectionString);
    // The table exists but holds no rows, so the first read is already at the end.
    QVERIFY(db.query(QStringLiteral("SELECT v FROM probe")).eof());
}

QTEST_GUILESS_MAIN(PrerequisiteChecksTest)
#include "prerequisite_checks_test.moc"
