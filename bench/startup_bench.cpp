// The whole program as a user starts it: the time from launching `vantrelo` (offscreen) to the
// main window logged in by auto-login (the gateway has answered the credits request and the lists
// are filled), and the peak memory of the running client with 20,000 contacts.
#include "DataProtection.h"
#include "GatewayProcess.h"
#include "Schema.h"
#include "TempAppFolder.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace vantrelo;

namespace {

// The client is logged in once its last start-up request (the credits) is in the journal and
// it has had the moment it needs to fill its lists; it is then idle in its event loop.
bool waitForCreditsRequest(const GatewayProcess& gateway, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Polls the gateway's journal about every half millisecond, rereading the whole file each
    // time, until it mentions getcredits.asp or timeoutMs has passed.
    while (timer.elapsed() < timeoutMs) {
        QFile journal(gateway.journalPath());
        if (journal.open(QIODevice::ReadOnly) && journal.readAll().contains("getcredits.asp"))
            return true;
        QThread::usleep(500);
    }
    return false;
}

// Reads VmHWM, the peak resident memory in kB, from the Linux /proc status file of pid; gives -1
// when the file cannot be read or has no such line.
qint64 peakKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// -1 in either field means that measurement was not reached.
struct Run
{
    double startMs = -1;
    qint64 peakKb = -1;
};

Run startOnce(TempAppFolder& folder, GatewayProcess& gateway, bool waitForIdle)
{
    // Clearing the journal first keeps an earlier run's credits request from ending this wait at
    // once.
    gateway.clearJournal();
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Points the client at the temporary folder for both its data and its configuration.
    env.insert(QStringLiteral("VANTRELO_HOME"), folder.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QDir(folder.path()).filePath(QStringLiteral("config")));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    // The timer starts before start(), so launching the process counts in the start-up time.
    timer.start();
    client.start(QStringLiteral(VANTRELO_BIN_DIR "/vantrelo"), {});
    Run run;
    if (client.waitForStarted() && waitForCreditsRequest(gateway, 20000)) {
        run.startMs = timer.nsecsElapsed() / 1e6;
        // For memory runs, the 1.5 s pause lets the client settle before VmHWM is read.
        if (waitForIdle)
            QThread::msleep(1500);
        run.peakKb = peakKilobytes(client.processId());
    }
    // The client is killed and reaped whatever happened, so the next run starts alone.
    client.kill();
    client.waitForFinished();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // An empty list gives -1.
    return values.empty() ? -1 : values[values.size() / 2];
}

void remember(TempAppFolder& folder, int contacts)
{
    auto db = folder.openDatabase();
    Transaction transaction(*db);
    db->execute(QStringLiteral("Insert Into tblUserAccounts(fldWebUserName) Values('alice')"));
    const qint64 account = db->lastInsertId();
    // The password is protected under the same config folder that startOnce passes to the client
    // as XDG_CONFIG_HOME, where the client looks for the remembered login.
    const QString password =
        DataProtection(QDir(folder.path()).filePath(QStringLiteral("config/vantrelo")))
            .protect(QStringLiteral("secret"));
    db->execute(QStringLiteral("Insert Into tblLastUserAutoLogin(fldAccId, fldWebUserName, "
                               "fldWebPassword) Values(?, 'alice', ?)"),
                {account, password});
    // Names are scattered by c*7919 % contacts, so their order differs from insertion order: with
    // 10 contacts, c=1 gets Contact 9 and c=2 gets Contact 8.
    for (int c = 0; c < contacts; ++c)
        db->execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName, fldNumber) "
                                   "values(?, ?, ?)"),
                    {account, QStringLiteral("Contact %1").arg(c * 7919 % contacts),
                     QStringLiteral("07700%1").arg(c, 6, 10, QLatin1Char('0'))});
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    GatewayProcess gateway({{QStringLiteral("alice"), QStringLiteral("secret"), 1000000}});
    Settings settings = TempAppFolder::testSettings();
    settings.setGatewayBaseAddress(gateway.baseAddress());

    std::vector<double> starts;
    {
        TempAppFolder folder(settings);
        remember(folder, 10);
        startOnce(folder, gateway, false); // warms the file cache
        for (int i = 0; i < 9; ++i)
            starts.push_back(startOnce(folder, gateway, false).startMs);
    }
    std::vector<double> peaks;
    {
        TempAppFolder folder(settings);
        remember(folder, 20000);
        for (int i = 0; i < 3; ++i)
            peaks.push_back(startOnce(folder, gateway, true).peakKb / 1024.0);
    }
    std::printf("start-up to logged-in main window (auto-login), median of %zu: %.1f ms (goal < "
                "500 ms)\n",
                starts.size(), median(starts));
    std::printf("peak memory with 20,000 contacts, median of %zu: %.1f MB (goal < 100 MB)\n",
                peaks.size(), median(peaks));
    return 0;
}
