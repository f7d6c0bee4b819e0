/*
 * Keeps gateway accounts in a list in memory and, when a path is given, mirrors them to a JSON
 * file shaped {"accounts": [{user, password, credits}]}. load fills the list from the file. put
 * and setCredits change one entry and then write the whole list back through save, so the file
 * follows each change. find hands out pointers into the list, which verify and callers read.
 */
#include "Accounts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace vantrelo::gateway {

Accounts::Accounts(QString filePath) : m_filePath(std::move(filePath)) {}

bool Accounts::load(QString* error)
{
    // Cleared first, so a reload never keeps entries the file no longer has.
    m_accounts.clear();
    // No path, or no file yet, means no accounts rather than an error.
    if (m_filePath.isEmpty() || !QFile::exists(m_filePath))
        return true;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(m_filePath, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // The top level must be an object whose accounts member is an array; anything else, including
    // text that is not JSON, is refused.
    if (!document.isObject() || !document.object().value(QLatin1String("accounts")).isArray()) {
        *error = QStringLiteral("%1 is not an accounts file ({\"accounts\": [...]}): %2")
                     .arg(m_filePath, parseError.errorString());
        return false;
    }
    for (const QJsonValue& value : document.object().value(QLatin1String("accounts")).toArray()) {
        const QJsonObject object = value.toObject();
        const QString user = object.value(QLatin1String("user")).toString();
        // Every entry needs a non-empty user, a string password and a numeric credits value; the
        // first entry lacking one stops the load.
        if (user.isEmpty() || !object.value(QLatin1String("password")).isString() ||
            !object.value(QLatin1String("credits")).isDouble()) {
            *error = QStringLiteral("%1 holds an account without user, password or credits.")
                         .arg(m_filePath);
            return false;
        }
        m_accounts.append({user, object.value(QLatin1String("password")).toString(),
                           object.value(QLatin1String("credits")).toInteger()});
    }
    return true;
}

const Account* Accounts::find(const QString& user) const
{
    // Linear search that returns the first entry with exactly that user name. The pointer is good
    // only until the list next changes.
    for (const Account& account : m_accounts)
        if (account.user == user)
            return &account;
    return nullptr;
}

bool Accounts::verify(const QString& user, const QString& password) const
{
    const Account* account = find(user);
    return account && account->password == password;
}

bool Accounts::put(const Account& account, QString* error)
{
    // An existing user's entry is replaced in place, keeping list order, and a new user goes to
    // the end. Either way the change stays in memory even when save fails.
    for (Account& existing : m_accounts) {
        if (existing.user == account.user) {
            existing = account;
            return save(error);
        }
    }
    m_accounts.append(account);
    return save(error);
}

bool Accounts::setCredits(const QString& user, qint64 credits, QString* error)
{
    const Account* account = find(user);
    if (!account) {
        *error = QStringLiteral("There is no account %1.").arg(user);
        return false;
    }
    // Copied out first, because put assigns into the very entry that account points at.
    Account changed = *account;
    changed.credits = credits;
    return put(changed, error);
}

QJsonArray Accounts::balances() const
{
    QJsonArray list;
    for (const Account& account : m_accounts)
        list.append(QJsonObject{{QStringLiteral("user"), account.user},
                                {QStringLiteral("credits"), account.credits}});
    return list;
}

bool Accounts::save(QString* error) const
{
    // Without a path the accounts live in memory only, and saving always succeeds.
    if (m_filePath.isEmpty())
        return true;
    QJsonArray list;
    for (const Account& account : m_accounts)
        list.append(QJsonObject{{QStringLiteral("user"), account.user},
                                {QStringLiteral("password"), account.password},
                                {QStringLiteral("credits"), account.credits}});
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("accounts"), list}}).toJson()) < 0 ||
        !file.commit()) {
        *error = QStringLiteral("%1 cannot be written: %2").arg(m_filePath, file.errorString());
        return false;
    }
    return true;
}

} // namespace vantrelo::gateway
