/*
 * Reads the registry for the browser build, the data-access version and Jet provider, and the XML
 * HTTP class, then judges them in a fixed order and stops at the first failing check. A reading
 * that is present but does not parse as a number becomes an Unexpected failure, with a log
 * description and the general start-up message. When every check passes, the verdict carries a
 * connection string built from the provider, the database path and the password.
 */
#include "PrerequisiteChecks.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vantrelo {

namespace {

// Root of the class registrations, read under HKEY_LOCAL_MACHINE.
const QString kClasses = QStringLiteral("SOFTWARE\\CLASSES");

constexpr double kMinimumIEBuild = 43110;
constexpr double kMinimumADOVersion = 2.1;

const QString kBrowserVendorSite = QStringLiteral("http://www.microsoft.com/windows/ie/");
const QString kDataAccessSite = QStringLiteral("http://www.microsoft.com/data/");
const QString kVendorSite = QStringLiteral("http://www.microsoft.com/");

QString availableFrom(const QString& address)
{
    return QStringLiteral("\r\nThis is available from the ") + address +
           QStringLiteral(" website.");
}

// Records the failure kind and the user's message and returns the same verdict, so a check can
// fail and return in one statement.
StartupVerdict& fail(StartupVerdict& verdict, StartupFailure failure, const QString& message)
{
    verdict.failure = failure;
    verdict.message = message;
    return verdict;
}

// The log gets the reading's name and raw text, while the user sees only the general start-up
// message.
StartupVerdict& failUnexpected(StartupVerdict& verdict, const QString& what, const QString& value)
{
    verdict.logDescription =
        QStringLiteral("The %1 \"%2\" does not read as a number").arg(what, value);
    return fail(verdict, StartupFailure::Unexpected, startupErrorMessage());
}

} // namespace

QString CheckIE(const Registry& registry)
{
    return registry.RegQueryString(HKEY_LOCAL_MACHINE,
                                   QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer"),
                                   QStringLiteral("Build"));
}

DataAccess CheckDataAccess(const Registry& registry)
{
    DataAccess result;
    const QString curVer = registry.RegQueryString(
        HKEY_LOCAL_MACHINE, kClasses + QStringLiteral("\\ADODB.Connection\\CurVer"), QString());
    // What follows the 17 characters of "ADODB.Connection.".
    result.ADOVersion = curVer.size() > 17 ? curVer.mid(17) : QString();

    const QString jet351 = registry.RegQueryString(
        HKEY_LOCAL_MACHINE, kClasses + QStringLiteral("\\Microsoft.Jet.OLEDB.3.51\\CLSID"),
        QString());
    const QString jet40 = registry.RegQueryString(
        HKEY_LOCAL_MACHINE, kClasses + QStringLiteral("\\Microsoft.Jet.OLEDB.4.0\\CLSID"),
        QString());
    // Both providers may be registered. The 4.0 test runs second, so it wins; with neither, "NA"
    // is stored, which fails the provider check later.
    if (!jet351.isEmpty())
        result.JetProvider = QStringLiteral("3.51");
    if (!jet40.isEmpty())
        result.JetProvider = QStringLiteral("4.0");
    if (result.JetProvider.isEmpty())
        result.JetProvider = QStringLiteral("NA");
    return result;
}

bool CheckMSXML(const Registry& registry)
{
    return !registry
                .RegQueryString(HKEY_LOCAL_MACHINE,
                                kClasses + QStringLiteral("\\Msxml2.XMLHTTP.3.0\\CLSID"), QString())
                .isEmpty();
}

// The whole shape is checked with the pattern before converting, so only plain decimals pass. The
// C locale makes "." the point whatever the user's locale, and the finiteness test drops values
// too large for a double.
std::optional<double> readDecimal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfToEven(double value)
{
    // Worked values: 2.5 gives 2 and 3.5 gives 4, because an exact half keeps the even neighbour;
    // 2.6 gives 3 and 2.4 gives 2.
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

StartupVerdict runPrerequisiteChecks(const Registry& registry, const StartupInputs& inputs)
{
    StartupVerdict verdict;

    verdict.IEBuild = CheckIE(registry);
    const QString ieMessage =
        QStringLiteral("You do not have minimum required version of Microsoft Internet Explorer "
                       "version 4.01 SP1 or greater. Please install the Microsoft's Internet "
                       "Explorer.") +
        availableFrom(kBrowserVendorSite);
    // An absent build and a too-low one give the same message; only text that exists but is not a
    // number goes the Unexpected way.
    if (verdict.IEBuild.isEmpty())
        return fail(verdict, StartupFailure::InternetExplorer, ieMessage);
    const std::optional<double> build = readDecimal(verdict.IEBuild);
    if (!build)
        return failUnexpected(verdict, QStringLiteral("Internet Explorer build"), verdict.IEBuild);
    // The build is rounded before comparing. 43109.5 rounds up to the even 43110 and passes, and
    // 43110.5 rounds down to 43110 and passes too.
    if (roundHalfToEven(*build) < kMinimumIEBuild)
        return fail(verdict, StartupFailure::InternetExplorer, ieMessage);

    verdict.dataAccess = CheckDataAccess(registry);
    const QString& ado = verdict.dataAccess.ADOVersion;
    const QString adoMessage = QStringLiteral("You do not have ADODB 2.1 or great installed. "
                                              "Please install the Microsoft's Data Access "
                                              "Component (MDAC).") +
                               availableFrom(kDataAccessSite);
    if (ado.isEmpty())
        return fail(verdict, StartupFailure::DataAccess, adoMessage);
    const std::optional<double> version = readDecimal(ado);
    if (!version)
        return failUnexpected(verdict, QStringLiteral("ADO version"), ado);
    // Compared unrounded: "2.1" equals the minimum and passes, while "2.0" fails.
    if (*version < kMinimumADOVersion)
        return fail(verdict, StartupFailure::DataAccess, adoMessage);

    // This message points to a page under the gateway base address, which the caller supplies
    // ending with "/".
    if (!CheckMSXML(registry))
        return fail(
            verdict, StartupFailure::Msxml,
            QStringLiteral("You do not appear to have MSXML 3.0 installed. Please install "
                           "the MSXML 3.0.") +
                availableFrom(inputs.gatewayBaseAddress + QStringLiteral("xml_install.asp")));

    // isFile is false both for a missing path and for a folder of that name.
    if (!QFileInfo(inputs.databasePath).isFile())
        return fail(verdict, StartupFailure::DatabaseFile,
                    QStringLiteral("Program can not find the database, please make sure the "
                                   "vantrelo.mdb file is located in the same folder as the "
                                   "vantrelo.exe file."));

    const QString& provider = verdict.dataAccess.JetProvider;
    if (provider != QLatin1String("4.0") && provider != QLatin1String("3.51"))
        return fail(verdict, StartupFailure::Provider,
                    QStringLiteral("You do not have OLE DB Providers Installed. Please install "
                                   "the Microsoft's Data Access Component (MDAC).") +
                        availableFrom(kDataAccessSite));
    // The provider version ends the provider name, and the path and password are inserted as they
    // are, without quoting or escaping.
    verdict.connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.") + provider +
                               QStringLiteral(";Data Source=") + inputs.databasePath +
                               QStringLiteral(";Jet OLEDB:Database Password=") +
                               inputs.databasePassword;
    return verdict;
}

// Shown for Unexpected readings and, during start-up, for database or main-window failures.
QString startupErrorMessage()
{
    return QStringLiteral("An error occured on loading. Please make sure you have Internet "
                          "Explorer 4.0+ and Microsoft Data Access Component 2.1+ installed on "
                          "your PC. These are available free from ") +
           kVendorSite +
           QStringLiteral(". If the problem persists please contact support with the message "
                          "contained in ErrorLog.txt.");
}

} // namespace vantrelo
