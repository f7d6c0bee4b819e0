#pragma once

#include "Failure.h"
#include "RowSet.h"

#include <initializer_list>
#include <memory>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;

namespace vantrelo {

using Params = std::vector<QVariant>;

// The program's one connection to its encrypted database file. Every value travels as a bound
// parameter; statement texts never carry user data. Failures throw vantrelo::Failure with the
// store's own error code as the number.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file. A missing file, a file that is no database of ours and a wrong
    // password each fail with their own description; nothing is ever created here.
    void open(const QString& path, const QString& password);

    // Opens by a connection string of the form
    // "Provider=...;Data Source=<path>;Jet OLEDB:Database Password=<password>".
    void openConnectionString(const QString& connectionString);

    // Creates a new, empty encrypted file (used by the database tool and by tests only).
    void create(const QString& path, const QString& password);

    bool isOpen() const { return m_db != nullptr; }
    void close();

    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});

    // Runs a SELECT and returns its rows, positioned on the first one.
    RowSet query(const QString& sql, const Params& params = {});

    // Id assigned to the row inserted last on this connection.
    qint64 lastInsertId() const;

    // Milliseconds to wait for another process's lock before a statement fails.
    void setBusyTimeout(int milliseconds);

    sqlite3* handle() const { return m_db; }

    // Registers the case-insensitive collation that the schema's text columns use.
    static void registerCollation(sqlite3* db);

private:
    void openFile(const QString& path, const QString& password, bool create);
    [[noreturn]] void fail(const QString& context) const;

    sqlite3* m_db = nullptr;
};

// Begins a transaction; rolls it back when it goes out of scope without commit().
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace vantrelo
