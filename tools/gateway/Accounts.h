#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

namespace vantrelo::gateway {

struct Account
{
    QString user;
    QString password;
    qint64 credits = 0;
};

// The gateway's accounts with their credit balances. With a file, every change is written to it
// at once and atomically, so balances outlive the process and a crash never leaves half a file.
class Accounts
{
public:
    // An empty path keeps the accounts in memory only.
    explicit Accounts(QString filePath);

    // A missing file is an empty list; an unreadable or malformed one is an error.
    bool load(QString* error);

    const Account* find(const QString& user) const;
    bool verify(const QString& user, const QString& password) const;

    // Adds the account or replaces the one of that user name; saved at once.
    bool put(const Account& account, QString* error);
    bool setCredits(const QString& user, qint64 credits, QString* error);

    // The balances without the passwords.
    QJsonArray balances() const;

private:
    bool save(QString* error) const;

    QString m_filePath;
    QList<Account> m_accounts;
};

} // namespace vantrelo::gateway
