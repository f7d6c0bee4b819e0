#pragma once

#include "Database.h"
#include "Settings.h"

#include <memory>
#include <QTemporaryDir>

// A throw-away application folder for one test: an empty encrypted vantrelo.mdb made with the
// real schema, a vantrelo.ini, and VANTRELO_HOME pointing at it while the object lives.
class TempAppFolder
{
public:
    explicit TempAppFolder(const vantrelo::Settings& settings = testSettings());
    ~TempAppFolder();

    static vantrelo::Settings testSettings();

    QString path() const { return m_dir.path(); }
    QString databasePath() const;
    QString errorLogPath() const;
    QString errorLog() const; // the log's whole text, empty when there is none
    const vantrelo::Settings& settings() const { return m_settings; }
    void writeSettings(const vantrelo::Settings& settings);

    // A second connection to the folder's database, for looking at what the program wrote.
    std::unique_ptr<vantrelo::Database> openDatabase() const;
    // The single value of a one-row, one-column query, for checks.
    QVariant scalar(const QString& sql, const vantrelo::Params& params = {}) const;

private:
    QTemporaryDir m_dir;
    vantrelo::Settings m_settings;
    QByteArray m_previousHome;
};
