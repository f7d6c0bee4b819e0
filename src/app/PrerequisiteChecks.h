#pragma once

#include "Registry.h"

#include <optional>
#include <QString>

namespace vantrelo {

// The registry readings that tell whether the components the program is built on are present.
// Each only reads and reduces; judging the results is runPrerequisiteChecks' job.

// The browser's build text ("Build" of the Internet Explorer key); empty when absent.
QString CheckIE(const Registry& registry);

struct DataAccess
{
    QString ADOVersion;  // what follows "ADODB.Connection." in CurVer; empty when absent
    QString JetProvider; // "4.0", "3.51" or "NA"
};
DataAccess CheckDataAccess(const Registry& registry);

// True when the XML HTTP request class is registered.
bool CheckMSXML(const Registry& registry);

// Which start-up check stopped the run.
enum class StartupFailure
{
    None,
    InternetExplorer, // build missing or below 43110
    DataAccess,       // ADO version missing or below 2.1
    Msxml,            // XML HTTP request class missing
    DatabaseFile,     // vantrelo.mdb missing
    Provider,         // no Jet OLE DB provider
    Unexpected,       // a reading is present but does not read as a number
};

struct StartupInputs
{
    QString databasePath; // the application folder's vantrelo.mdb
    QString databasePassword;
    QString gatewayBaseAddress; // ends with "/"
};

struct StartupVerdict
{
    StartupFailure failure = StartupFailure::None;
    // The critical box's text when a check failed.
    QString message;
    // For Unexpected: what could not be read, for the error log line under kStartUpProcedure.
    QString logDescription;
    // When every check passed: how to open the database.
    QString connectionString;
    // What the checks read, kept for the rest of the run.
    QString IEBuild;
    DataAccess dataAccess;

    bool passed() const { return failure == StartupFailure::None; }
};

inline constexpr const char* kStartUpProcedure = "StartUp";

// What the user is told when start-up fails in a way no check foresaw (a reading that is not a
// number, a database that exists but does not open).
QString startupErrorMessage();
// The number logged for a reading that does not convert to a number (a type mismatch).
inline constexpr int kTypeMismatch = 13;

// Runs the checks in their fixed order (browser, data access, XML HTTP, database file, provider)
// and stops at the first that fails. Nothing is opened.
StartupVerdict runPrerequisiteChecks(const Registry& registry, const StartupInputs& inputs);

// Reads text as a decimal number: optional blanks and sign, digits with at most one "." as the
// decimal point, and nothing else. Nothing when it does not read.
std::optional<double> readDecimal(const QString& text);

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfToEven(double value);

} // namespace vantrelo
