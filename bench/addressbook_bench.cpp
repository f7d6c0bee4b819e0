// How long the address book takes with a large account: filling the main window's contacts list
// with 20,000 contacts (goal: under 100 ms) and opening either membership dialog with 20,000
// contacts and 500 groups (goal: under 200 ms). Prints the median of several runs.

#include "AddressBookCommands.h"
#include "AppContext.h"
#include "MainWindowOps.h"
#include "MembershipDialog.h"
#include "TempAppFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vantrelo;

namespace {

const int kContacts = 20000;
const int kGroups = 500;
const int kGroupsPerContact = 3;
// kRuns is odd, so medianMs picks a single middle run: index 5 of the 11 sorted times.
const int kRuns = 11;

// A bare main window for the benchmark: every MainWindowOps hook does nothing except LoadContacts
// and LoadDistLists, which go to the AddressBookCommands working on this widget's two lists.
class BenchMain : public QWidget, public MainWindowOps
{
public:
    // contacts and groups are declared before commands, so both lists exist by the time commands
    // is built with pointers to them; reordering the members would hand it uninitialised pointers.
    explicit BenchMain(AppContext& context)
        : contacts(new QListWidget(this)), groups(new QListWidget(this)),
          commands(context, *this, contacts, groups)
    {
        resize(500, 500);
    }
    QWidget* mainWidget() override { return this; }
    void CheckAppVersion() override {}
    void RefreshCredits() override {}
    void LoadContacts() override { commands.LoadContacts(); }
    void LoadDistLists() override { commands.LoadDistLists(); }
    void LoadSigs() override {}
    void setMessageText(const QString&) override {}
    void clearRecipientEntries() override {}
    void appendRecipientEntry(const QString&) override {}

    QListWidget* contacts;
    QListWidget* groups;
    AddressBookCommands commands;
};

QString randomName(QRandomGenerator& random)
{
    // Mixed case and accented letters, plus a trailing random number, fill the list with varied
    // and mostly distinct names.
    static const QStringList first{"Anna", "bob", "Émile", "Zoë", "Ōta", "lars", "Mia", "Ngozi"};
    static const QStringList last{"Smith", "o'Brien", "García", "Müller", "Nakamura", "Olsen"};
    return first.at(random.bounded(first.size())) + QLatin1Char(' ') +
           last.at(random.bounded(last.size())) + QLatin1Char(' ') +
           QString::number(random.bounded(100000));
}

void seed(Database& db, qint32 account)
{
    // A fixed seed gives the same names on every run, so timings from separate runs compare.
    QRandomGenerator random(47);
    // All inserts share one transaction, committed only after the last one.
    Transaction transaction(db);
    for (int i = 0; i < kContacts; ++i)
        db.execute(QStringLiteral("INSERT INTO tblContacts (fldAccId, fldName, fldNumber) "
                                  "VALUES (?, ?, ?)"),
                   {account, randomName(random),
                    QStringLiteral("4477009%1").arg(i, 5, 10, QLatin1Char('0'))});
    for (int g = 0; g < kGroups; ++g)
        db.execute(QStringLiteral("INSERT INTO tblDistLists (fldAccId, fldDistName) VALUES (?, ?)"),
                   {account, QStringLiteral("Group %1").arg(g)});
    // Uses contact ids 1 to kContacts. Each contact is put in kGroupsPerContact groups by (c*7 +
    // k*131) % kGroups + 1, which stays within 1 to kGroups; contact 1 gets 8, 139 and 270.
    for (int c = 1; c <= kContacts; ++c)
        for (int k = 0; k < kGroupsPerContact; ++k)
            db.execute(QStringLiteral(
                           "INSERT INTO tblDistMembers (fldContactId, fldDistId) VALUES (?, ?)"),
                       {c, (c * 7 + k * 131) % kGroups + 1});
    transaction.commit();
}

double medianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The middle of the sorted times, so a single slow run or outlier does not move the result.
    return times[times.size() / 2];
}

void report(const char* what, double ms, double goal)
{
    QTextStream(stdout) << what << ": median " << QString::number(ms, 'f', 1) << " ms (goal < "
                        << goal << " ms)" << (ms < goal ? "" : "  ** over goal **") << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TempAppFolder folder;
    AppContext ctx;
    ctx.settings = folder.settings();
    ctx.db.open(folder.databasePath(), folder.settings().databasePassword());
    ctx.db.execute(QStringLiteral("INSERT INTO tblUserAccounts (fldWebUserName) VALUES ('b')"));
    // The new account row's id becomes the account that every seeded row belongs to.
    ctx.account.accountId = static_cast<qint32>(ctx.db.lastInsertId());
    seed(ctx.db, ctx.account.accountId);

    BenchMain main(ctx);
    main.show();

    report("LoadContacts, 20,000 contacts", medianMs([&] { main.LoadContacts(); }), 100);
    // Exits with 1 when the list does not hold exactly kContacts rows after the repeated loads.
    if (main.contacts->count() != kContacts)
        return 1;

    report("frmContactsDList opening, 500 groups", medianMs([&] {
               // Each timed run builds, fills, shows and destroys a fresh dialog; processEvents
               // lets the events queued by show be handled inside the timing.
               ContactGroupsDialog dialog(ctx, main);
               dialog.varContactId = kContacts / 2;
               dialog.setHeading(QStringLiteral("Contact: ") + main.contacts->item(0)->text());
               dialog.LoadForm();
               dialog.show();
               QCoreApplication::processEvents();
           }),
           200);

    report("frmDistMembers opening, 20,000 contacts", medianMs([&] {
               GroupMembersDialog dialog(ctx, main);
               dialog.varDistId = kGroups / 2;
               dialog.setHeading(QStringLiteral("Group : Group 249"));
               dialog.LoadForm();
               dialog.show();
               QCoreApplication::processEvents();
           }),
           200);
    return 0;
}
