/*
 * Wraps one prepared statement as a forward-only cursor. The constructor maps lower-cased column
 * names to indices and steps once, so a new RowSet already stands on its first row or at eof. step
 * moves forward and sets eof at the end or on an error; on an error it finalizes the statement and
 * throws Failure. Field reads convert the current column by its stored type. close finalizes at
 * most once and leaves eof set.
 */
#include "RowSet.h"

#include "Failure.h"

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

#include <utility>

namespace vantrelo {

RowSet::RowSet(sqlite3_stmt* statement, const QString& sql) : m_stmt(statement), m_sql(sql)
{
    const int count = sqlite3_column_count(m_stmt);
    for (int i = 0; i < count; ++i)
        m_columns.insert(QString::fromUtf8(sqlite3_column_name(m_stmt, i)).toLower(), i);
    // eof must be cleared before the first step, because step returns at once while eof is set.
    m_eof = false;
    step();
}

RowSet::~RowSet()
{
    close();
}

// The moved-from object keeps no statement and reads as eof, so its destructor finalizes nothing.
RowSet::RowSet(RowSet&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_sql(std::move(other.m_sql)),
      m_columns(std::move(other.m_columns)), m_eof(std::exchange(other.m_eof, true))
{
}

RowSet& RowSet::operator=(RowSet&& other) noexcept
{
    if (this != &other) {
        // The statement this object held is finalized before it takes the other's.
        close();
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
        m_columns = std::move(other.m_columns);
        m_eof = std::exchange(other.m_eof, true);
    }
    return *this;
}

void RowSet::step()
{
    if (!m_stmt || m_eof)
        return;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return;
    m_eof = true;
    if (rc == SQLITE_DONE)
        return;
    // The message and code are read before close, because sqlite3_db_handle needs the statement
    // that close finalizes.
    sqlite3* db = sqlite3_db_handle(m_stmt);
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_errcode(db);
    close();
    throw Failure(QStringLiteral("%1 (%2)").arg(why, m_sql), code);
}

void RowSet::moveNext()
{
    step();
}

int RowSet::columnIndex(const QString& name) const
{
    const auto it = m_columns.constFind(name.toLower());
    if (it == m_columns.constEnd())
        throw Failure(QStringLiteral("Item cannot be found in the collection: %1").arg(name), 3265);
    return it.value();
}

QVariant RowSet::field(const QString& name) const
{
    return fieldAt(columnIndex(name));
}

QVariant RowSet::fieldAt(int i) const
{
    if (m_eof || !m_stmt)
        throw Failure(QStringLiteral("Either BOF or EOF is True, or the current record has "
                                     "been deleted."),
                      3021);
    // An index out of range throws 3265 before any column is read.
    if (i < 0 || i >= sqlite3_column_count(m_stmt))
        throw Failure(QStringLiteral("Item cannot be found in the collection: %1").arg(i), 3265);
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    // TEXT and BLOB columns both come here; the byte count is passed so that embedded NULs do not
    // cut the text.
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
    }
    }
}

void RowSet::close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_eof = true;
}

} // namespace vantrelo
