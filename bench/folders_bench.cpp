// How fast the outbox and the sent history open with many stored messages, and how fast
// choosing a message with many recipients fills the lists. Prints the median of several runs
// beside each goal; never part of the test run.

#include "../tests/ui/FoldersFixture.h"
#include "OutboxWindow.h"
#include "SentMessagesWindow.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <vector>

using namespace folders_test;

namespace {

constexpr int kRows = 10000;
constexpr int kRecipients = 100;
// With 15 runs, median takes index 7 of the sorted times, the middle one.
constexpr int kRuns = 15;

// Takes its own copy to sort, so the caller's vector is left unchanged.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double medianMs(Work work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

void report(const char* what, double ms, double goalMs)
{
    std::printf("%-52s median %8.2f ms   goal < %5.0f ms   %s\n", what, ms, goalMs,
                ms < goalMs ? "met" : "MISSED");
}

// Seeds the account: kRecipients numbers, of which the even-indexed half are saved as contacts;
// one unrelated contact; kRows small copies in both the outbox and the sent table; then two
// entries in each holding all kRecipients numbers.
void fill(Fixture& f)
{
    const qint32 me = f.ctx.account.accountId;
    QStringList many;
    for (int i = 0; i < kRecipients; ++i) {
        const QString number = QStringLiteral("0770090%1").arg(i, 4, 10, QLatin1Char('0'));
        if (i % 2 == 0) // half of them are contacts, so both lookups are timed
            f.addContact(me, QStringLiteral("Contact %1").arg(i), number);
        many << number;
    }
    f.addContact(me, QStringLiteral("Unrelated"), QStringLiteral("07000000000"));

    // One transaction around all the stores, committed after the last one.
    Transaction transaction(f.ctx.db);
    // Each copy is built once and stored kRows times; only the time stamp differs, one minute
    // apart per row.
    const QString outboxCopy = BuildOutboxDocument(f.fields({"07700900001"}, "Saved"), {});
    const QString sentCopy = BuildSendDocuments(f.fields({"07700900001"}, "Sent"), {}).sentCopy;
    for (int i = 0; i < kRows; ++i) {
        const QString time = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)
                                 .addSecs(i * 60)
                                 .toString(Qt::ISODateWithMs);
        f.store(QStringLiteral("tblOutBox"), me, outboxCopy, time);
        f.store(QStringLiteral("tblSentMessages"), me, sentCopy, time);
    }
    // The two newest of each carry the many recipients.
    for (int i = 0; i < 2; ++i) {
        f.saveToOutbox(many, QStringLiteral("Many %1").arg(i));
        f.recordSent(me, many, QStringLiteral("Many %1").arg(i));
    }
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture f;
    fill(f);
    std::printf("%d stored messages in each folder, %d recipients in the chosen one, %d runs\n",
                kRows + 2, kRecipients, kRuns);

    // Each timed run creates, shows and destroys a new window, so the list is loaded afresh every
    // time.
    report("outbox opens (window and list)", medianMs([&] {
               OutboxWindow window(f.ctx, *f.main);
               window.show();
           }),
           200);
    report("history opens (window and list)", medianMs([&] {
               SentMessagesWindow window(f.ctx, f.main.get());
               window.show();
           }),
           200);

    {
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QListWidget>(&window, QStringLiteral("lvOutBox"));
        list->scrollToBottom();
        // row alternates between the last and second-to-last entries, so each click lands on a
        // different row than the one before; with 10,002 entries it clicks 10,000, then 10,001,
        // then 10,000.
        int row = list->count() - 1;
        report("outbox entry click fills the main window", medianMs([&] {
                   row = row == list->count() - 1 ? list->count() - 2 : list->count() - 1;
                   clickEntry(list, row);
               }),
               20);
        // Once the last click is done the main window should hold kRecipients numbers; any other
        // count is printed but leaves the exit code at 0.
        if (f.main->lboxNumbers->count() != kRecipients)
            std::printf("  unexpected: %d recipients loaded\n", f.main->lboxNumbers->count());
    }
    {
        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        auto* list = child<QListWidget>(&window, QStringLiteral("lvHistory"));
        list->scrollToBottom();
        int row = list->count() - 1;
        report("history entry click fills its lists", medianMs([&] {
                   row = row == list->count() - 1 ? list->count() - 2 : list->count() - 1;
                   clickEntry(list, row);
               }),
               20);
        // The history window's own lboxNumbers is checked the same way.
        const int shown = child<QListWidget>(&window, QStringLiteral("lboxNumbers"))->count();
        if (shown != kRecipients)
            std::printf("  unexpected: %d recipients shown\n", shown);
    }
    return 0;
}
