/*
 * Answers registry queries for a fixed set of local-machine key paths by running a live probe of
 * the matching capability, not by reading any store. Each table row pairs a key path and a value
 * name with a probe. queryValue matches both case-insensitively and runs the probe anew on every
 * query. It returns the probe's text as a NUL-terminated UTF-8 string, or nothing when the text is
 * empty. The probes test HTTP support in Qt's network module, Qt's XML stream reader, and the
 * linked SQLite engine, both plain and with SQLCipher's codec.
 */
#include "LiveRegistry.h"

#include <QFile>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QVersionNumber>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <vector>

#ifndef SQLITE_HAS_CODEC
// Makes sqlite3.h declare sqlite3_key, which the codec build provides.
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

namespace vantrelo {

namespace {

struct CloseDatabase
{
    // sqlite3_close_v2 defers the close until outstanding statements are finalized, so the order
    // in which handles go does not matter.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

DatabaseHandle openDatabase(const QByteArray& file, bool create)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    // The handle is taken even on failure, because sqlite3_open_v2 may still allocate a
    // connection; reset then closes it.
    DatabaseHandle handle(db);
    if (rc != SQLITE_OK)
        handle.reset();
    return handle;
}

bool setKey(sqlite3* db, const QByteArray& key)
{
    return sqlite3_key(db, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
}

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row, or nothing when the statement fails or yields no row.
std::optional<QString> firstText(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    const StatementHandle stmt(raw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    // A NULL first column gives a null QString.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
}

// A key in SQLCipher's raw form (x'<hex>'), so the probe spends no time deriving it.
QByteArray randomRawKey()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    // 32 random bytes as 64 hex digits between x' and '; each call makes a new key, so the
    // wrong-key test below never meets the right one.
    return "x'" + bytes.toHex() + "'";
}

bool httpRequestAvailable()
{
    QNetworkAccessManager manager;
    const QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/")));
    // Only checks that the manager lists http and that a URL parses; no request is sent.
    return manager.supportedSchemes().contains(QStringLiteral("http")) && request.url().isValid();
}

QString networkBuild()
{
    if (!httpRequestAvailable())
        return QString();
    const QVersionNumber qt = QLibraryInfo::version();
    // The Qt version packed into one number: 6.5.3 gives 60503.
    return QString::number(qt.majorVersion() * 10000 + qt.minorVersion() * 100 + qt.microVersion());
}

bool xmlReaderWorks()
{
    QXmlStreamReader reader(QStringLiteral("<?xml version=\"1.0\"?><probe kind=\"x\">ok</probe>"));
    bool found = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            found = reader.name() == QLatin1String("probe") &&
                    reader.attributes().value(QLatin1String("kind")) == QLatin1String("x") &&
                    reader.readElementText() == QLatin1String("ok");
    }
    // All three tests must hold on the one start element, and the reader must end at EndDocument
    // with no error.
    return found && !reader.hasError() && reader.tokenType() == QXmlStreamReader::EndDocument;
}

// SQLCipher's version as major.minor; empty when the engine has no codec.
QString cipherVersion()
{
    const DatabaseHandle db = openDatabase(":memory:", true);
    if (!db || !setKey(db.get(), randomRawKey()))
        return QString();
    const QString full = firstText(db.get(), "PRAGMA cipher_version").value_or(QString());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)")).match(full);
    // "4.5.6 community" gives "4.5"; a text without leading digits gives nothing.
    return m.hasMatch() ? m.captured(1) + QLatin1Char('.') + m.captured(2) : QString();
}

// Writes a keyed database file, checks that nothing of it is readable as plain text, reads it
// back with the key and makes sure another key is refused.
bool encryptedCodecWorks()
{
    // The temporary folder and its probe file are removed when dir goes out of scope.
    const QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("probe.db")));
    const QByteArray key = randomRawKey();
    const char* const marker = "vantrelo-codec-probe";
    {
        // The inner scope closes the connection, so the file is complete on disk before its bytes
        // are read.
        const DatabaseHandle db = openDatabase(file, true);
        if (!db || !setKey(db.get(), key) || !run(db.get(), "CREATE TABLE t(v TEXT)") ||
            !run(db.get(), "INSERT INTO t VALUES('vantrelo-codec-probe')"))
            return false;
    }
    QFile written(QFile::decodeName(file));
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = written.readAll();
    // An empty file, the plain SQLite header or the marker in clear means the data was not
    // encrypted.
    if (bytes.isEmpty() || bytes.startsWith("SQLite format 3") || bytes.contains(marker))
        return false;
    {
        const DatabaseHandle db = openDatabase(file, false);
        if (!db || !setKey(db.get(), key) ||
            firstText(db.get(), "SELECT v FROM t") != QString::fromLatin1(marker))
            return false;
    }
    const DatabaseHandle other = openDatabase(file, false);
    // With a random other key the first read must fail; a count coming back would mean the key is
    // ignored.
    return other && setKey(other.get(), randomRawKey()) &&
           !firstText(other.get(), "SELECT count(*) FROM sqlite_master").has_value();
}

bool plainEngineWorks()
{
    const DatabaseHandle db = openDatabase(":memory:", true);
    // The same round trip without any key, on an in-memory database.
    return db && run(db.get(), "CREATE TABLE t(v TEXT)") &&
           run(db.get(), "INSERT INTO t VALUES('plain')") &&
           firstText(db.get(), "SELECT v FROM t") == QLatin1String("plain");
}

// A class id of the form the registry keeps, the same on every run for the same component.
QString classId(const QString& component)
{
    // A name-based (version 5) UUID under the null namespace, braced and upper-case, so a
    // component always gives the same id.
    return QUuid::createUuidV5(QUuid(), component).toString(QUuid::WithBraces).toUpper();
}

// One row: the key path and value name a query must match, and the probe that makes the value's
// text.
struct Reading
{
    const char* keyPath;
    const char* valueName;
    std::function<QString()> probe; // empty text: the value is missing
};

const std::vector<Reading>& readings()
{
    // Built once on first use; the probes themselves run only at query time.
    static const std::vector<Reading> table = {
        {"SOFTWARE\\Microsoft\\Internet Explorer", "Build", networkBuild},
        {"SOFTWARE\\CLASSES\\ADODB.Connection\\CurVer", "",
         [] {
             const QString version = cipherVersion();
             return version.isEmpty() ? QString() : QStringLiteral("ADODB.Connection.") + version;
         }},
        {"SOFTWARE\\CLASSES\\Microsoft.Jet.OLEDB.4.0\\CLSID", "",
         [] {
             return encryptedCodecWorks() ? classId(QStringLiteral("Microsoft.Jet.OLEDB.4.0"))
                                          : QString();
         }},
        {"SOFTWARE\\CLASSES\\Microsoft.Jet.OLEDB.3.51\\CLSID", "",
         [] {
             return plainEngineWorks() ? classId(QStringLiteral("Microsoft.Jet.OLEDB.3.51"))
                                       : QString();
         }},
        {"SOFTWARE\\CLASSES\\Msxml2.XMLHTTP.3.0\\CLSID", "",
         [] {
             return xmlReaderWorks() && httpRequestAvailable()
                        ? classId(QStringLiteral("Msxml2.XMLHTTP.3.0"))
                        : QString();
         }},
    };
    return table;
}

} // namespace

std::optional<RegistryValue> LiveRegistry::queryValue(RegistryRoot root, const QString& keyPath,
                                                      const QString& valueName) const
{
    // Only the local-machine root has readings; any other root gives nothing.
    if (root != RegistryRoot::LocalMachine)
        return std::nullopt;
    for (const Reading& reading : readings()) {
        // A row's empty value name matches only an empty queried name.
        if (keyPath.compare(QLatin1String(reading.keyPath), Qt::CaseInsensitive) != 0 ||
            valueName.compare(QLatin1String(reading.valueName), Qt::CaseInsensitive) != 0)
            continue;
        const QString text = reading.probe();
        if (text.isEmpty())
            return std::nullopt;
        // The text is returned as UTF-8 plus one NUL byte, so "60503" becomes six bytes.
        return RegistryValue{RegistryType::PlainString, text.toUtf8() + '\0'};
    }
    // An unknown key path or value name gives nothing, the same as a failed probe.
    return std::nullopt;
}

} // namespace vantrelo
