#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A running vantrelo-gateway for one test: its own accounts file and journal in a temporary
// folder, a free port on 127.0.0.1. Start-up problems throw std::runtime_error with the
// gateway's own words; the process is stopped when the object goes.
class GatewayProcess
{
public:
    struct Account
    {
        QString user;
        QString password;
        qint64 credits = 0;
    };

    // Starts the gateway with these accounts and further options ("--delay-ms", "100", ...).
    explicit GatewayProcess(const QList<Account>& accounts = {{"alice", "secret", 100}},
                            const QStringList& options = {});
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    quint16 port() const { return m_port; }
    QString baseAddress() const; // "http://127.0.0.1:PORT/"
    QString accountsPath() const;
    QString journalPath() const;

    // Every journaled request, oldest first, and a fresh start of the journal.
    QList<QJsonObject> journal() const;
    void clearJournal() const;

    // Posts a control command; returns the gateway's state (behaviour and balances).
    QJsonObject control(const QJsonObject& command) const;
    qint64 balance(const QString& user) const;

    // Stops the gateway and starts it again on the same files (and a new port).
    void restart(const QStringList& options = {});

    // Writes raw bytes to the port and returns all that comes back until the gateway closes
    // the connection or the time is up.
    QByteArray exchangeRaw(const QByteArray& bytes, int timeoutMs = 3000) const;

private:
    void start(const QStringList& arguments);
    void stop();

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
