/*
 * Builds a throw-away application folder for one test and restores the environment afterwards. The
 * constructor creates the encrypted database with the real schema, closes it, saves the settings
 * beside it and points VANTRELO_HOME at the folder. The destructor puts VANTRELO_HOME back. The
 * remaining methods derive file paths from the folder or open fresh connections, so tests can read
 * back what the program stored.
 */
#include "TempAppFolder.h"

#include "ErrorLog.h"
#include "Schema.h"

#include <QDir>
#include <QFile>

TempAppFolder::TempAppFolder(const vantrelo::Settings& settings)
    : m_settings(settings), m_previousHome(qgetenv("VANTRELO_HOME"))
{
    // The creating connection is closed before the settings are written, so every later reader
    // opens its own connection through openDatabase.
    vantrelo::Database db;
    db.create(databasePath(), m_settings.databasePassword());
    vantrelo::createSchema(db);
    db.close();
    m_settings.save(path());
    qputenv("VANTRELO_HOME", path().toLocal8Bit());
}

TempAppFolder::~TempAppFolder()
{
    // qgetenv gives an empty array both for an unset variable and for an empty one, so an earlier
    // empty value is removed rather than restored.
    if (m_previousHome.isEmpty())
        qunsetenv("VANTRELO_HOME");
    else
        qputenv("VANTRELO_HOME", m_previousHome);
}

vantrelo::Settings TempAppFolder::testSettings()
{
    vantrelo::Settings settings;
    settings.setGatewayBaseAddress(QStringLiteral("http://127.0.0.1:9/"));
    settings.setMessageBoxTitle(QStringLiteral("Vantrelo Test"));
    settings.setHttpTimeoutSeconds(5);
    return settings;
}

QString TempAppFolder::databasePath() const
{
    return QDir(path()).filePath(QStringLiteral("vantrelo.mdb"));
}

QString TempAppFolder::errorLogPath() const
{
    return QDir(path()).filePath(QString::fromLatin1(vantrelo::ErrorLog::kFileName));
}

QString TempAppFolder::errorLog() const
{
    QFile file(errorLogPath());
    // A missing or unreadable log gives an empty string, so a test can compare with empty to mean
    // nothing was logged.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TempAppFolder::writeSettings(const vantrelo::Settings& settings)
{
    // The kept copy is replaced as well as the file, so openDatabase afterwards uses the new
    // settings' database password.
    m_settings = settings;
    m_settings.save(path());
}

std::unique_ptr<vantrelo::Database> TempAppFolder::openDatabase() const
{
    // Each call makes a new connection that the caller owns; it is independent of any connection
    // the program under test holds.
    auto db = std::make_unique<vantrelo::Database>();
    db->open(databasePath(), m_settings.databasePassword());
    return db;
}

QVariant TempAppFolder::scalar(const QString& sql, const vantrelo::Params& params) const
{
    auto db = openDatabase();
    vantrelo::RowSet rows = db->query(sql, params);
    // No rows gives an invalid QVariant; the connection is released when db leaves scope at
    // return.
    if (rows.eof())
        return {};
    // First column, whatever its name.
    return rows.fieldAt(0);
}
