/*
 * Runs the vantrelo-gateway executable as a child process for tests and talks to it over loopback.
 * The constructor turns accounts into --account options and starts the process with port 0 and
 * with an accounts file and a journal file in its own temporary folder; start learns the chosen
 * port from the first output line. exchangeRaw sends raw bytes and collects the answer until the
 * gateway closes or a deadline passes, and control and balance build on it. Setup failures are
 * logged and thrown as std::runtime_error.
 */
#include "GatewayProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtGlobal>
#include <stdexcept>

namespace {

// Logs the reason, then throws it; noreturn lets balance end with this call without a return
// value.
[[noreturn]] void fail(const QString& why)
{
    qCritical("GatewayProcess: %s", qPrintable(why));
    throw std::runtime_error(why.toStdString());
}

} // namespace

GatewayProcess::GatewayProcess(const QList<Account>& accounts, const QStringList& options)
{
    if (!m_dir.isValid())
        fail(QStringLiteral("no temporary folder: %1").arg(m_dir.errorString()));
    // Each account becomes user:password:credits, e.g. alice:secret:100, appended after the
    // caller's options.
    QStringList arguments = options;
    for (const Account& account : accounts)
        arguments
            << QStringLiteral("--account")
            << QStringLiteral("%1:%2:%3").arg(account.user, account.password).arg(account.credits);
    start(arguments);
}

GatewayProcess::~GatewayProcess()
{
    stop();
}

QString GatewayProcess::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QString GatewayProcess::accountsPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("accounts.json"));
}

QString GatewayProcess::journalPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("journal.jsonl"));
}

void GatewayProcess::start(const QStringList& arguments)
{
    const QString program =
        QDir(QStringLiteral(VANTRELO_BIN_DIR)).filePath(QStringLiteral("vantrelo-gateway"));
    m_process.setProgram(program);
    // With --port 0 the gateway takes any free port and reports it; the accounts and journal paths
    // are the same on each start, so state kept in those files survives restart.
    m_process.setArguments(
        QStringList{"--port", "0", "--accounts", accountsPath(), "--journal", journalPath()} +
        arguments);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        fail(QStringLiteral("%1 did not start: %2").arg(program, m_process.errorString()));

    // Waits up to 10 s in all for a complete line, stopping early if the process exits; qMax keeps
    // each wait positive as the deadline runs out.
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running &&
           !deadline.hasExpired())
        m_process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$")).match(line);
    if (!match.hasMatch()) {
        const QString errors = QString::fromUtf8(m_process.readAllStandardError());
        stop();
        fail(QStringLiteral("the gateway did not report its port (first line \"%1\", errors "
                            "\"%2\")")
                 .arg(line, errors.trimmed()));
    }
    m_port = match.captured(1).toUShort();
}

void GatewayProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // terminate asks the process to end; if it has not exited after 3 s it is killed.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

// Only the given options are passed again, not the constructor's --account options, so accounts
// come from the accounts file.
void GatewayProcess::restart(const QStringList& options)
{
    stop();
    start(options);
}

QList<QJsonObject> GatewayProcess::journal() const
{
    QList<QJsonObject> entries;
    QFile file(journalPath());
    // No journal file yet means nothing was journaled: an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // One JSON object per line; blank lines are skipped and any other line throws.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QJsonDocument entry = QJsonDocument::fromJson(line);
        if (!entry.isObject())
            fail(QStringLiteral("a journal line is not a JSON object: %1")
                     .arg(QString::fromUtf8(line)));
        entries.append(entry.object());
    }
    return entries;
}

void GatewayProcess::clearJournal() const
{
    QFile file(journalPath());
    // Truncates the file in place; a missing file counts as already empty.
    if (file.exists() && !file.resize(0))
        fail(QStringLiteral("the journal cannot be emptied: %1").arg(file.errorString()));
}

QByteArray GatewayProcess::exchangeRaw(const QByteArray& bytes, int timeoutMs) const
{
    QTcpSocket socket;
    // A new connection on each call; timeoutMs bounds the connect, the write and the wait for the
    // answer separately.
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(timeoutMs))
        fail(QStringLiteral("no connection to the gateway: %1").arg(socket.errorString()));
    socket.write(bytes);
    socket.waitForBytesWritten(timeoutMs);
    QByteArray received;
    const QDeadlineTimer deadline(timeoutMs);
    // Reads until the gateway closes or timeoutMs passes, so a connection the gateway keeps open
    // costs the full timeoutMs.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        received += socket.readAll();
    }
    // A last readAll picks up bytes that arrived together with the close.
    return received + socket.readAll();
}

QJsonObject GatewayProcess::control(const QJsonObject& command) const
{
    const QByteArray body = QJsonDocument(command).toJson(QJsonDocument::Compact);
    const QByteArray answer =
        exchangeRaw("POST /__control HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                    "Content-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // An answer without a blank line leaves the body empty, which parses to an empty object.
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    const QByteArray answerBody = headEnd < 0 ? QByteArray() : answer.mid(headEnd + 4);
    // Any status but 200 throws, quoting the command and the gateway's answer body.
    if (!answer.startsWith("HTTP/1.1 200 "))
        fail(QStringLiteral("control %1 was refused: %2")
                 .arg(QString::fromUtf8(body), QString::fromUtf8(answerBody)));
    return QJsonDocument::fromJson(answerBody).object();
}

qint64 GatewayProcess::balance(const QString& user) const
{
    // Reads balances from the full state an empty command returns; an unknown user throws instead
    // of returning a value.
    for (const QJsonValue account : control({}).value(QLatin1String("accounts")).toArray())
        if (account.toObject().value(QLatin1String("user")).toString() == user)
            return account.toObject().value(QLatin1String("credits")).toInteger();
    fail(QStringLiteral("the gateway has no account %1").arg(user));
}
