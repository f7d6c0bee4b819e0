#include "Database.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <vector>

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

namespace vantrelo {

namespace {

// Statements compare and sort text with COLLATE UNICASE: letter case is ignored for every
// alphabet and accented letters sort next to their plain forms, ties broken by the accents. The
// order is the same on every machine, whatever its locale.
struct FoldedChar
{
    char16_t primary;   // case folded, accents removed
    char16_t secondary; // case folded
};

FoldedChar fold(char16_t c)
{
    static const std::vector<FoldedChar> table = [] {
        std::vector<FoldedChar> t(0x10000);
        for (uint32_t u = 0; u < 0x10000; ++u) {
            const QChar ch(static_cast<char16_t>(u));
            const char16_t folded = ch.toCaseFolded().unicode();
            char16_t base = folded;
            if (QChar(folded).decompositionTag() == QChar::Canonical) {
                const QString parts = QChar(folded).decomposition();
                if (!parts.isEmpty() && !parts.at(0).isSurrogate())
                    base = QChar(parts.at(0).unicode()).toCaseFolded().unicode();
            }
            t[u] = {base, folded};
        }
        return t;
    }();
    return table[c];
}

// Reads one code point of UTF-8 text and advances; malformed bytes read as themselves.
char32_t nextCodePoint(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char lead = *at++;
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra && at < end && (*at & 0xC0) == 0x80; ++i)
        code = (code << 6) | (*at++ & 0x3F);
    return code;
}

FoldedChar foldCode(char32_t code)
{
    return code < 0x10000 ? fold(static_cast<char16_t>(code))
                          : FoldedChar{char16_t(0xFFFF), char16_t(0xFFFF)};
}

// Compares code point by code point straight from the stored UTF-8, without copying: sorting
// thousands of names calls this hundreds of thousands of times.
int compareIgnoringCase(void*, int length1, const void* text1, int length2, const void* text2)
{
    auto* a = static_cast<const unsigned char*>(text1);
    auto* b = static_cast<const unsigned char*>(text2);
    const unsigned char* const aEnd = a + length1;
    const unsigned char* const bEnd = b + length2;
    int secondary = 0;
    while (a < aEnd && b < bEnd) {
        const char32_t ca = nextCodePoint(a, aEnd);
        const char32_t cb = nextCodePoint(b, bEnd);
        if (ca == cb)
            continue;
        const FoldedChar x = foldCode(ca);
        const FoldedChar y = foldCode(cb);
        if (x.primary != y.primary)
            return x.primary < y.primary ? -1 : 1;
        if (secondary == 0 && x.secondary != y.secondary)
            secondary = x.secondary < y.secondary ? -1 : 1;
        // Characters beyond the first plane fold to one key; their code points decide.
        if (secondary == 0 && ca != cb && x.secondary == 0xFFFF)
            secondary = ca < cb ? -1 : 1;
    }
    if (a < aEnd)
        return 1;
    if (b < bEnd)
        return -1;
    return secondary;
}

QString describe(sqlite3* db, int code)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
}

// The file's own look tells an unencrypted or foreign file from one that needs another password:
// an encrypted database is a whole number of pages and has no plain header.
bool looksLikeEncryptedDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 1024 || size % 512 != 0)
        return false;
    return !file.read(16).startsWith("SQLite format 3");
}

void bindAll(sqlite3_stmt* stmt, const Params& params)
{
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        const QVariant& value = params[static_cast<size_t>(i)];
        const int index = i + 1;
        if (value.isNull()) {
            sqlite3_bind_null(stmt, index);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                              SQLITE_TRANSIENT);
        }
        }
    }
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    close();
}

void Database::registerCollation(sqlite3* db)
{
    sqlite3_create_collation(db, "UNICASE", SQLITE_UTF8, nullptr, &compareIgnoringCase);
}

void Database::open(const QString& path, const QString& password)
{
    openFile(path, password, false);
}

void Database::create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw Failure(QStringLiteral("The database file already exists: %1").arg(path),
                      SQLITE_CANTOPEN);
    openFile(path, password, true);
}

void Database::openConnectionString(const QString& connectionString)
{
    // The password is the last property and may itself hold ";" or "=", so it is everything
    // after its key; the data source is the property before it.
    const QString passwordKey = QStringLiteral(";Jet OLEDB:Database Password=");
    const QString sourceKey = QStringLiteral("Data Source=");
    const int passwordAt = connectionString.indexOf(passwordKey, 0, Qt::CaseInsensitive);
    const int sourceAt = connectionString.indexOf(sourceKey, 0, Qt::CaseInsensitive);
    if (passwordAt < 0 || sourceAt < 0 || sourceAt > passwordAt)
        throw Failure(QStringLiteral("The connection string names no data source and password."),
                      SQLITE_MISUSE);
    const int pathStart = sourceAt + sourceKey.size();
    open(connectionString.mid(pathStart, passwordAt - pathStart),
         connectionString.mid(passwordAt + passwordKey.size()));
}

void Database::openFile(const QString& path, const QString& password, bool create)
{
    close();
    if (!create && !QFileInfo(path).isFile())
        throw Failure(QStringLiteral("The database file was not found: %1").arg(path),
                      SQLITE_CANTOPEN);

    const QByteArray file = path.toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = describe(db, rc);
        sqlite3_close(db);
        throw Failure(QStringLiteral("The database could not be opened: %1").arg(why), rc);
    }
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    // Another copy of the program may be writing right now: wait for it, also on the first read.
    sqlite3_busy_timeout(db, 5000);

    // The key is only tried by the first read.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        if (rc == SQLITE_NOTADB && looksLikeEncryptedDatabase(path))
            throw Failure(QStringLiteral("The database password is not correct, or the file is "
                                         "damaged: %1")
                              .arg(path),
                          rc);
        if (rc == SQLITE_NOTADB)
            throw Failure(QStringLiteral("The file is not a Vantrelo database: %1").arg(path), rc);
        throw Failure(
            QStringLiteral("The database could not be read: %1").arg(describe(nullptr, rc)), rc);
    }
    if (!create && QFileInfo(path).size() == 0) {
        sqlite3_close(db);
        throw Failure(QStringLiteral("The file is not a Vantrelo database: %1").arg(path),
                      SQLITE_NOTADB);
    }
    m_db = db;
    registerCollation(m_db);
    execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
}

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::setBusyTimeout(int milliseconds)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void Database::fail(const QString& context) const
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_MISUSE;
    throw Failure(QStringLiteral("%1 (%2)").arg(describe(m_db, code), context), code & 0xff);
}

int Database::execute(const QString& sql, const Params& params)
{
    RowSet rows = query(sql, params);
    rows.close();
    return sqlite3_changes(m_db);
}

RowSet Database::query(const QString& sql, const Params& params)
{
    if (!m_db)
        throw Failure(QStringLiteral("The database connection is not open."), 3709);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) !=
        SQLITE_OK)
        fail(sql);
    bindAll(stmt, params);
    return RowSet(stmt, sql);
}

qint64 Database::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.execute(QStringLiteral("ROLLBACK"));
        } catch (const Failure&) {
            // The connection already gave the transaction up; nothing is left to undo.
        }
    }
}

void Transaction::commit()
{
    m_db.execute(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace vantrelo
