#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace vantrelo {

// A forward-only row set over one prepared statement. It starts on the first row (or at the end
// when there is none) and finalises its statement on close() or destruction.
class RowSet
{
public:
    RowSet() = default;
    RowSet(sqlite3_stmt* statement, const QString& sql);
    ~RowSet();
    RowSet(RowSet&& other) noexcept;
    RowSet& operator=(RowSet&& other) noexcept;
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;

    bool eof() const { return m_eof; }
    void moveNext();

    // The named field of the current row; a null QVariant for NULL. Names ignore letter case.
    QVariant field(const QString& name) const;
    QVariant fieldAt(int column) const;
    QString text(const QString& name) const { return field(name).toString(); }
    qint64 integer(const QString& name) const { return field(name).toLongLong(); }

    void close();

private:
    void step();
    int columnIndex(const QString& name) const;

    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    QHash<QString, int> m_columns;
    bool m_eof = true;
};

} // namespace vantrelo
