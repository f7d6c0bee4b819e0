// The address book as the user meets it: the main window's contacts and groups lists and their
// commands, the contact, group and membership dialogs driven through their real controls, and
// the encrypted database file read back through a second connection.

#include "AddressBook.h"
#include "AddressBookCommands.h"
#include "AppContext.h"
#include "CaptionLabel.h"
#include "ContactDialog.h"
#include "GroupDialog.h"
#include "HeadingLabel.h"
#include "MainWindowOps.h"
#include "MembershipDialog.h"
#include "MessageBox.h"
#include "PictureButton.h"
#include "TempAppFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>

using namespace vantrelo;

namespace {

// The same title that TempAppFolder::testSettings stores; confirmation and failure boxes are
// expected to carry it.
const QString kTitle = QStringLiteral("Vantrelo Test");

// The main window's side: its two lists, filled and commanded by the real AddressBookCommands.
class TestMain : public QWidget, public MainWindowOps
{
public:
    // The two lists are declared before commands, so they already exist when AddressBookCommands
    // receives their pointers during member initialisation.
    explicit TestMain(AppContext& context)
        : lboxContacts(new QListWidget(this)), lboxDistList(new QListWidget(this)),
          commands(context, *this, lboxContacts, lboxDistList)
    {
        setObjectName(QStringLiteral("frmMain"));
        // Object names let findChild and the failure messages of child() find these lists by name.
        lboxContacts->setObjectName(QStringLiteral("lboxContacts"));
        lboxDistList->setObjectName(QStringLiteral("lboxDistList"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(lboxContacts);
        layout->addWidget(lboxDistList);
        // The window is larger than the biggest dialog (355 by 353), so the centring check can
        // compare the dialog's centre with this window's centre.
        resize(500, 500);
    }

    QWidget* mainWidget() override { return this; }
    void CheckAppVersion() override {}
    void RefreshCredits() override {}
    // Counts the reload and then fills the list through the real command, so tests can check both
    // how often a command reloaded and what the list now shows.
    void LoadContacts() override
    {
        ++loadContactsCalls;
        commands.LoadContacts();
    }
    void LoadDistLists() override
    {
        ++loadDistListsCalls;
        commands.LoadDistLists();
    }
    // The address book commands exercised here need none of these operations, so they do nothing.
    void LoadSigs() override {}
    void setMessageText(const QString&) override {}
    void clearRecipientEntries() override {}
    void appendRecipientEntry(const QString&) override {}

    QListWidget* lboxContacts;
    QListWidget* lboxDistList;
    AddressBookCommands commands;
    int loadContactsCalls = 0;
    int loadDistListsCalls = 0;
};

// The visible entry texts in list order, for comparing whole lists at once.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The record id each entry carries under Qt::UserRole; the commands act on this id, which is why a
// planted entry with another account's id can test them.
QList<qint32> ids(const QListWidget* list)
{
    QList<qint32> out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(Qt::UserRole).value<qint32>();
    return out;
}

// Exactly one entry must have this text. QVERIFY2 returns only from this helper, so a caller goes
// on after a recorded failure.
void select(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    list->setCurrentItem(found.first());
}

// A missing control yields null plus a warning naming the control and its window, so a renamed
// control shows in the log before the null is used.
template <typename T = QWidget> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s in %s", name, qPrintable(parent->objectName()));
    return found;
}

// How a picture button is pressed: on the picture, on its caption, or by the keyboard.
enum class Press
{
    Picture,
    Caption,
    Keyboard
};

// Picture clicks the PictureButton and Caption clicks the QLabel on it. Keyboard sends the key,
// Return by default, to the focused widget, or to the dialog when nothing has focus; it ignores
// both names.
void press(QWidget* dialog, const char* picture, const char* caption, Press how,
           Qt::Key key = Qt::Key_Return)
{
    switch (how) {
    case Press::Picture:
        QTest::mouseClick(child<PictureButton>(dialog, picture), Qt::LeftButton);
        break;
    case Press::Caption:
        QTest::mouseClick(child<QLabel>(dialog, caption), Qt::LeftButton);
        break;
    case Press::Keyboard:
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
        break;
    }
}

// Runs work on the next modal window that matches, from inside its own event loop; a window
// still open afterwards is closed so that a failing test cannot hang.
struct ModalStep
{
    // Set once the matching window was found and work was run on it.
    bool ran = false;
    // Set when the window was still visible after work and had to be rejected, meaning the work
    // did not close it.
    bool leftOpen = false;
};

std::shared_ptr<ModalStep> whenModal(const std::function<bool(QWidget*)>& matches,
                                     const std::function<void(QWidget*)>& work)
{
    // The step is shared between the timer's lambda and the caller, so the caller can still read
    // it after the timer deletes itself.
    auto step = std::make_shared<ModalStep>();
    // Parenting to qApp with a fixed object name lets stopModalWatches find every watch among
    // qApp's direct children.
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modalStep"));
    // The five-second limit starts now, when the watch is set, not when the modal window appears;
    // the lambda keeps its own copy.
    const QDeadlineTimer deadline(5000);
    // A modal exec() blocks the test until the window closes, so work has to run from this timer,
    // which fires inside the window's own event loop.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && matches(modal)) {
            // The timer stops before work runs. Work may spin a nested event loop, for example a
            // message box, and a still-running timer would fire again and match the same window.
            timer->stop();
            timer->deleteLater();
            step->ran = true;
            work(modal);
            // Work that left the window open is recorded, and a dialog is rejected so the exec()
            // the test is blocked in returns.
            if (modal->isVisible()) {
                step->leftOpen = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    // Polls every 5 ms for the active modal window.
    timer->start(5);
    return step;
}

// Stops the watches a test left behind, so they cannot act on the next test's windows.
void stopModalWatches()
{
    // Deleting a timer also drops its connection, so a watch that never matched cannot reach into
    // the next test's windows.
    for (QTimer* timer :
         qApp->findChildren<QTimer*>(QStringLiteral("modalStep"), Qt::FindDirectChildrenOnly))
        delete timer;
}

std::shared_ptr<ModalStep> whenDialog(const QString& name,
                                      const std::function<void(QWidget*)>& work)
{
    // Matches on object name, such as "frmAddContact", so only that form triggers the work.
    return whenModal([name](QWidget* w) { return w->objectName() == name; }, work);
}

// A real message box (no test queue): what it said, then OK.
struct SeenBox
{
    // The box's text, icon and window title as they were when the box was seen.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
};

std::shared_ptr<ModalStep> whenRealBox(SeenBox& seen)
{
    // Matches any QMessageBox, copies what it shows and presses OK. seen is captured by reference,
    // so it must outlive the watch; the tests keep it on their stack past runCommand.
    return whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                     [&seen](QWidget* w) {
                         auto* box = qobject_cast<QMessageBox*>(w);
                         seen = {box->text(), box->icon(), box->windowTitle()};
                         box->button(QMessageBox::Ok)->click();
                     });
}

// Types into a box key by key, as a keyboard with every character would: the box's own length
// limit applies.
void type(QWidget* dialog, const char* box, const QString& text)
{
    // Select all plus Backspace empties the box first, so the typed text replaces what the dialog
    // loaded.
    auto* edit = child<QLineEdit>(dialog, box);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Each character goes in as a press and release with Key_unknown and the character as
        // text. This is how a keyboard would deliver non-ASCII input such as "山", and the box's
        // own handling, including its length limit, applies.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
    // The expected text is cut to the box's maxLength. If the box holds at most 50 characters,
    // typing 60 'n' leaves 50, which is what the longest-name row expects.
    QCOMPARE(edit->text(), text.left(edit->maxLength()));
}

// The box's current text, for checking what a dialog loaded or how it cleaned an entry.
QString boxText(QWidget* dialog, const char* box)
{
    return child<QLineEdit>(dialog, box)->text();
}

} // namespace

// Registers Press so it can be a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Press)

class AddressBookTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempAppFolder> m_folder;
    // Created fresh in init and released in a set order in cleanup, so no connection outlives the
    // folder that holds the file.
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<TestMain> m_main;
    // Reads go through this connection and sabotage statements are run on it, apart from the one
    // the commands use.
    std::unique_ptr<Database> m_second; // a connection of its own, to look at the file
    // The signed-in account; m_other owns rows that must stay out of reach.
    qint32 m_account = 0;
    qint32 m_other = 0;

    Database& db() { return m_ctx->db; }

    // The helpers insert through the context's connection, the one the commands use, and return
    // the new row's id.
    qint32 addAccount(const QString& name)
    {
        db().execute(QStringLiteral("INSERT INTO tblUserAccounts (fldWebUserName) VALUES (?)"),
                     {name});
        return static_cast<qint32>(db().lastInsertId());
    }
    qint32 addContact(qint32 account, const QString& name, const QString& number)
    {
        db().execute(QStringLiteral("INSERT INTO tblContacts (fldAccId, fldName, fldNumber) "
                                    "VALUES (?, ?, ?)"),
                     {account, name, number});
        return static_cast<qint32>(db().lastInsertId());
    }
    // Memberships are inserted without any account check, so a test can also plant a membership
    // across accounts.
    qint32 addGroup(qint32 account, const QString& name, const QList<qint32>& members = {})
    {
        db().execute(
            QStringLiteral("INSERT INTO tblDistLists (fldAccId, fldDistName) VALUES (?, ?)"),
            {account, name});
        const auto group = static_cast<qint32>(db().lastInsertId());
        for (const qint32 contact : members)
            db().execute(QStringLiteral("INSERT INTO tblDistMembers (fldContactId, fldDistId) "
                                        "VALUES (?, ?)"),
                         {contact, group});
        return group;
    }

    // What the file holds, read through a connection of its own.
    QStringList rows(const QString& sql, const Params& params = {}) const
    {
        // Each result row becomes one string with its fields joined by '|', for example "Anna|1".
        // A query the database refuses becomes a single "<unreadable: ...>" entry, so comparisons
        // fail visibly instead of throwing.
        QStringList out;
        RowSet r;
        try {
            r = m_second->query(sql, params);
        } catch (const Failure& failure) {
            return {QStringLiteral("<unreadable: %1>").arg(failure.description())};
        }
        // Walks every row of the result until eof.
        for (; !r.eof(); r.moveNext()) {
            QStringList fields;
            // There is no column count to read, so fields are taken until fieldAt throws Failure
            // past the last column, which ends the row.
            for (int i = 0;; ++i) {
                try {
                    fields << r.fieldAt(i).toString();
                } catch (const Failure&) {
                    break;
                }
            }
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList contactRows(qint32 account) const
    {
        // Ordered by id, so rows come in insertion order and duplicates stay distinguishable by
        // position.
        return rows(QStringLiteral("SELECT fldName, fldNumber FROM tblContacts WHERE fldAccId = "
                                   "? ORDER BY fldContactId"),
                    {account});
    }
    QStringList memberRows() const
    {
        // All memberships of every account, ordered by contact and then group, so the same set
        // always gives the same list.
        return rows(QStringLiteral("SELECT fldContactId, fldDistId FROM tblDistMembers ORDER BY "
                                   "fldContactId, fldDistId"));
    }
    QStringList everything() const
    {
        // A snapshot of all three tables across both accounts. Contact and group rows are tagged
        // 'c' and 'd' so equal ids cannot be confused. Equal snapshots before and after a step
        // prove it changed nothing.
        return rows(QStringLiteral("SELECT 'c', fldContactId, fldAccId, fldName, fldNumber FROM "
                                   "tblContacts")) +
               rows(QStringLiteral("SELECT 'd', fldDistId, fldAccId, fldDistName FROM "
                                   "tblDistLists")) +
               memberRows();
    }
    // Runs on the second connection, so a dropped table or a trigger reaches the file without
    // going through the connection the commands use.
    void executeElsewhere(const QString& sql) const { m_second->execute(sql); }

    // Maps the names used in data rows to the real commands; at() throws std::out_of_range for a
    // name not in the map.
    void runCommand(const QString& name)
    {
        AddressBookCommands& c = m_main->commands;
        const std::map<QString, std::function<void()>> commands{
            {QStringLiteral("OpenAddContact"), [&c] { c.OpenAddContact(); }},
            {QStringLiteral("OpenEditContact"), [&c] { c.OpenEditContact(); }},
            {QStringLiteral("DeleteContact"), [&c] { c.DeleteContact(); }},
            {QStringLiteral("OpenContactsDList"), [&c] { c.OpenContactsDList(); }},
            {QStringLiteral("OpenAddDist"), [&c] { c.OpenAddDist(); }},
            {QStringLiteral("OpenEditDist"), [&c] { c.OpenEditDist(); }},
            {QStringLiteral("DeleteDist"), [&c] { c.DeleteDist(); }},
            {QStringLiteral("OpenDistMembers"), [&c] { c.OpenDistMembers(); }},
        };
        // Watches are set before this call because the checks after it expect any dialog's work to
        // be done and the dialog closed by the time it returns.
        commands.at(name)();
    }

    // Fills both lists as the main window would, then zeroes the counters, so a test counts only
    // the reloads its command makes.
    void loadLists()
    {
        m_main->LoadContacts();
        m_main->LoadDistLists();
        m_main->loadContactsCalls = m_main->loadDistListsCalls = 0;
    }

private Q_SLOTS:
    // Each test gets a new folder, context, two accounts, a second connection and a shown main
    // window, so no test sees another's rows.
    void init()
    {
        m_folder = std::make_unique<TempAppFolder>();
        m_ctx = std::make_unique<AppContext>();
        m_ctx->folder = m_folder->path();
        m_ctx->settings = m_folder->settings();
        m_ctx->db.open(m_folder->databasePath(), m_folder->settings().databasePassword());
        m_account = addAccount(QStringLiteral("alice"));
        m_other = addAccount(QStringLiteral("bert"));
        // The context signs in as alice; bert's rows are seeded by tests to show that other
        // accounts stay untouched.
        m_ctx->account = {m_account, QStringLiteral("alice"), QStringLiteral("pw")};
        m_second = m_folder->openDatabase();
        m_main = std::make_unique<TestMain>(*m_ctx);
        m_main->move(200, 150);
        m_main->show();
        MessageBox::reset();
        // In test mode, boxes are checked against MessageBox::expect entries instead of being
        // shown.
        MessageBox::setTestMode(true);
    }

    void cleanup()
    {
        // Leftover watches go first, so they cannot act on windows of the next test.
        stopModalWatches();
        // Every box must have matched an expectation and every expected box must have come.
        QCOMPARE(MessageBox::failures(), QStringList());
        QCOMPARE(MessageBox::pending(), 0);
        MessageBox::reset();
        MessageBox::setTestMode(false);
        // The main window and its commands go before the connections, and the folder goes last,
        // once nothing refers to its database.
        m_main.reset();
        m_second.reset();
        m_ctx.reset();
        m_folder.reset();
    }

    // Sorted by name ignoring case and accents: É comes between b and Z. Names equal ignoring case
    // keep insertion order, so "north", made first, precedes "North". A blank name shows as " -
    // (0)".
    void listsShowTheAccountsRecordsByNameIgnoringCase()
    {
        const qint32 bob = addContact(m_account, QStringLiteral("bob"), QStringLiteral("3"));
        const qint32 alice1 = addContact(m_account, QStringLiteral("Alice"), QStringLiteral("1"));
        const qint32 zed = addContact(m_account, QStringLiteral("Zed"), QStringLiteral("5"));
        const qint32 emile = addContact(m_account, QStringLiteral("Émile"), QStringLiteral("4"));
        const qint32 alice2 = addContact(m_account, QStringLiteral("alice"), QStringLiteral("2"));
        const qint32 blank = addContact(m_account, QString(), QStringLiteral("0"));
        addContact(m_other, QStringLiteral("Aaron"), QStringLiteral("9"));
        const qint32 north = addGroup(m_account, QStringLiteral("north"));
        const qint32 all = addGroup(m_account, QStringLiteral("All"));
        const qint32 north2 = addGroup(m_account, QStringLiteral("North"));
        addGroup(m_other, QStringLiteral("Aardvarks"));

        m_main->LoadContacts();
        m_main->LoadDistLists();

        QCOMPARE(texts(m_main->lboxContacts),
                 QStringList({" - (0)", "Alice - (1)", "alice - (2)", "bob - (3)", "Émile - (4)",
                              "Zed - (5)"}));
        // Each entry's id follows its row, so the blank contact's id comes first.
        QCOMPARE(ids(m_main->lboxContacts),
                 QList<qint32>({blank, alice1, alice2, bob, emile, zed}));
        QCOMPARE(texts(m_main->lboxDistList), QStringList({"All", "north", "North"}));
        QCOMPARE(ids(m_main->lboxDistList), QList<qint32>({all, north, north2}));
        // Loading selects nothing, so commands that need a selection must ask for one.
        QVERIFY(m_main->lboxContacts->selectedItems().isEmpty());

        // Another account sees only its own.
        m_ctx->account.accountId = m_other;
        m_main->LoadContacts();
        m_main->LoadDistLists();
        QCOMPARE(texts(m_main->lboxContacts), QStringList({"Aaron - (9)"}));
        QCOMPARE(texts(m_main->lboxDistList), QStringList({"Aardvarks"}));
    }

    // Each command needing a selection, with nothing chosen and also with a current row whose
    // selection was cleared. A current row without a selection must count as none.
    void commandsAskForASelection_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("currentButUnselected");
        QTest::addColumn<QString>("message");
        const QString contact = QStringLiteral("Please select a contact.");
        const QString group = QStringLiteral("Please select a Group.");
        for (const bool current : {false, true}) {
            const char* suffix = current ? " (current, unselected)" : "";
            QTest::addRow("OpenEditContact%s", suffix) << "OpenEditContact" << current << contact;
            QTest::addRow("DeleteContact%s", suffix) << "DeleteContact" << current << contact;
            // This command's text spells "Contact" with a capital, unlike the other contact
            // commands.
            QTest::addRow("OpenContactsDList%s", suffix)
                << "OpenContactsDList" << current << QStringLiteral("Please select a Contact.");
            QTest::addRow("OpenEditDist%s", suffix) << "OpenEditDist" << current << group;
            QTest::addRow("DeleteDist%s", suffix) << "DeleteDist" << current << group;
            QTest::addRow("OpenDistMembers%s", suffix) << "OpenDistMembers" << current << group;
        }
    }
    // The box must be the only reaction: no dialog opens, no row changes and no list reloads.
    void commandsAskForASelection()
    {
        QFETCH(QString, command);
        QFETCH(bool, currentButUnselected);
        QFETCH(QString, message);
        addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        addGroup(m_account, QStringLiteral("Team"));
        loadLists();
        if (currentButUnselected) {
            for (QListWidget* list : {m_main->lboxContacts, m_main->lboxDistList}) {
                list->setCurrentRow(0);
                list->clearSelection();
            }
        }
        const QStringList before = everything();

        MessageBox::expect(message, QMessageBox::Information, kTitle);
        // A watch matching any modal window; boxes in test mode are not windows, so running it
        // would mean a dialog opened.
        const auto stray = whenModal([](QWidget*) { return true; }, [](QWidget*) {});
        runCommand(command);

        QVERIFY(!stray->ran);
        QCOMPARE(MessageBox::shown(), QStringList({message}));
        QCOMPARE(everything(), before);
        QCOMPARE(m_main->loadContactsCalls + m_main->loadDistListsCalls, 0);
    }

    // Plus signs are removed anywhere in the number, and parentheses in the name are removed while
    // the spaces are kept. Blanks around the number are stored as typed. Text past the box limits
    // is cut: 60 'n' becomes 50 and 30 '7' becomes 25.
    void addContactStoresTheCleanedTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<Press>("press");
        QTest::newRow("plain") << "Anna"
                               << "447700900123"
                               << "Anna"
                               << "447700900123" << Press::Picture;
        QTest::newRow("plus signs anywhere") << "Anna"
                                             << "+44770+0900123"
                                             << "Anna"
                                             << "447700900123" << Press::Caption;
        QTest::newRow("parentheses") << "Smith (work)"
                                     << "447700900123"
                                     << "Smith work"
                                     << "447700900123" << Press::Keyboard;
        // A name of only parentheses is still stored, as an empty name.
        QTest::newRow("only parentheses") << "(())"
                                          << "1"
                                          << ""
                                          << "1" << Press::Picture;
        QTest::newRow("blanks around number") << "Ann"
                                              << " 447700900123 "
                                              << "Ann"
                                              << " 447700900123 " << Press::Picture;
        QTest::newRow("apostrophe") << "O'Brien"
                                    << "07700900123"
                                    << "O'Brien"
                                    << "07700900123" << Press::Keyboard;
        // Quotes, percent signs and SQL text are stored exactly as typed; the test's last check
        // shows the statement inside the name never ran.
        QTest::newRow("quotes, percent, SQL") << "\"Q\" 100% '; DROP TABLE tblContacts; --"
                                              << "1"
                                              << "\"Q\" 100% '; DROP TABLE tblContacts; --"
                                              << "1" << Press::Caption;
        QTest::newRow("non-ASCII") << "Łukasz Żółć 山田"
                                   << "48500100200"
                                   << "Łukasz Żółć 山田"
                                   << "48500100200" << Press::Picture;
        QTest::newRow("longest name and number")
            << QString(60, QLatin1Char('n')) << QString(30, QLatin1Char('7'))
            << QString(50, QLatin1Char('n')) << QString(25, QLatin1Char('7')) << Press::Picture;
    }
    void addContactStoresTheCleanedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, storedName);
        QFETCH(QString, storedNumber);
        QFETCH(Press, press);
        // A row with the same name and number already exists, so the add shows duplicates are
        // accepted and told apart only by id.
        const qint32 existing = addContact(m_account, storedName, storedNumber); // no uniqueness
        loadLists();

        const auto step = whenDialog(QStringLiteral("frmAddContact"), [&](QWidget* dialog) {
            // The dialog's cmdAdd push button is hidden; adding goes through the picture button,
            // its caption or the keyboard.
            QVERIFY(child<QPushButton>(dialog, "cmdAdd")->isHidden());
            type(dialog, "txtName", name);
            type(dialog, "txtNumber", number);
            ::press(dialog, "imgButtonAdd", "Label4", press);
        });
        runCommand(QStringLiteral("OpenAddContact"));

        // The work must have run and the dialog must have closed itself after storing.
        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        QCOMPARE(contactRows(m_account),
                 QStringList({storedName + '|' + storedNumber, storedName + '|' + storedNumber}));
        // Ids grow with each insert, so the largest id belongs to the contact just added.
        const QString added = rows(QStringLiteral("SELECT max(fldContactId) FROM tblContacts"))[0];
        // Exactly one reload of the contacts list, which now shows both equal entries.
        QCOMPARE(m_main->loadContactsCalls, 1);
        QCOMPARE(texts(m_main->lboxContacts),
                 QStringList(2, storedName + " - (" + storedNumber + ')'));
        QCOMPARE(ids(m_main->lboxContacts), QList<qint32>({existing, added.toInt()}));
        QVERIFY(memberRows().isEmpty());
        // sqlite_master still lists tblContacts, so the SQL typed into the name was stored as text
        // only.
        QVERIFY(rows(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'tblContacts'"))
                    .size() == 1);
    }

    // The edit dialog cleans like the add dialog: "+447700900999" is stored as "447700900999",
    // "Anna (home)" as "Anna home", and a trailing blank in "07700 " is kept.
    void editContactChangesOnlyItsRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<Press>("press");
        QTest::newRow("picture") << "Anna Berg"
                                 << "+447700900999"
                                 << "Anna Berg"
                                 << "447700900999" << Press::Picture;
        QTest::newRow("caption") << "Anna (home)"
                                 << "07700 "
                                 << "Anna home"
                                 << "07700 " << Press::Caption;
        QTest::newRow("enter") << "D'Arcy \"Ö\" 5%"
                               << "1"
                               << "D'Arcy \"Ö\" 5%"
                               << "1" << Press::Keyboard;
    }
    void editContactChangesOnlyItsRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, storedName);
        QFETCH(QString, storedNumber);
        QFETCH(Press, press);
        // Anna belongs to Team, so the test can show that editing the contact leaves its
        // memberships as they were.
        const qint32 anna = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        addContact(m_account, QStringLiteral("Bo"), QStringLiteral("2"));
        addGroup(m_account, QStringLiteral("Team"), {anna});
        loadLists();
        select(m_main->lboxContacts, QStringLiteral("Anna - (1)"));
        const QStringList members = memberRows();

        const auto step = whenDialog(QStringLiteral("frmEditContact"), [&](QWidget* dialog) {
            // The edit form shows the heading "Edit Contact" and the caption "Update" on its
            // confirm button, and opens with the selected contact's values.
            QCOMPARE(child<QLabel>(dialog, "Label2")->text(), QStringLiteral("Edit Contact"));
            QCOMPARE(child<QLabel>(dialog, "Label4")->text(), QStringLiteral("Update"));
            QCOMPARE(boxText(dialog, "txtName"), QStringLiteral("Anna"));
            QCOMPARE(boxText(dialog, "txtNumber"), QStringLiteral("1"));
            type(dialog, "txtName", name);
            type(dialog, "txtNumber", number);
            ::press(dialog, "imgButtonAdd", "Label4", press);
        });
        runCommand(QStringLiteral("OpenEditContact"));

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        QCOMPARE(contactRows(m_account),
                 QStringList({storedName + '|' + storedNumber, QStringLiteral("Bo|2")}));
        // Only the edited row changes; Bo and the membership rows are untouched.
        QCOMPARE(memberRows(), members);
        QCOMPARE(m_main->loadContactsCalls, 1);
        // Only presence is checked, since the new name may move the entry within the sorted list.
        QVERIFY(texts(m_main->lboxContacts).contains(storedName + " - (" + storedNumber + ')'));
    }

    // Completeness is checked on the raw text; only when both boxes are filled are they cleaned in
    // place and the number checked as numeric. For example, "+++" becomes "" and fails numeric,
    // and a second press then finds the number empty. "(Anna)" with no number is left as typed.
    void contactChecksKeepTheDialogOpen_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QString>("numberAfter");
        // The message that a second press shows when nothing was retyped, since a first press may
        // have cleaned the boxes.
        QTest::addColumn<QString>("again"); // the message of a second press
        // The add and edit dialogs use different texts for this check, expected exactly as written
        // here.
        const QString addIncomplete =
            QStringLiteral("Pleaes complete both the name and number fields.");
        const QString editIncomplete =
            QStringLiteral("Please complete both the name and number fields.");
        const QString numeric =
            QStringLiteral("Please enter a valid mobile number. It must be purely numeric.");
        QTest::newRow("add, no name") << false << ""
                                      << "+44" << addIncomplete << ""
                                      << "+44" << addIncomplete;
        QTest::newRow("add, no number") << false << "(Anna)"
                                        << "" << addIncomplete << "(Anna)"
                                        << "" << addIncomplete;
        QTest::newRow("edit, neither") << true << ""
                                       << "" << editIncomplete << ""
                                       << "" << editIncomplete;
        QTest::newRow("add, only plus signs") << false << "Anna (x)"
                                              << "+++" << numeric << "Anna x"
                                              << "" << addIncomplete;
        QTest::newRow("add, letters") << false << "Bob"
                                      << "+44abc" << numeric << "Bob"
                                      << "44abc" << numeric;
        QTest::newRow("edit, dashes") << true << "(Bob)"
                                      << "12-34" << numeric << "Bob"
                                      << "12-34" << numeric;
        QTest::newRow("edit, blank only") << true << "Bob"
                                          << "  " << numeric << "Bob"
                                          << "  " << numeric;
    }
    void contactChecksKeepTheDialogOpen()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, nameAfter);
        QFETCH(QString, numberAfter);
        QFETCH(QString, again);
        addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        loadLists();
        // A current contact lets the edit variants open on it.
        m_main->lboxContacts->setCurrentRow(0);
        const QStringList before = everything();

        // A second press with nothing changed, then Cancel.
        MessageBox::expect(message, QMessageBox::Information, QString());
        MessageBox::expect(again, QMessageBox::Information, QString());
        const auto step =
            whenDialog(edit ? QStringLiteral("frmEditContact") : QStringLiteral("frmAddContact"),
                       [&](QWidget* dialog) {
                           type(dialog, "txtName", name);
                           type(dialog, "txtNumber", number);
                           ::press(dialog, "imgButtonAdd", "Label4", Press::Picture);
                           // A failed check keeps the dialog open, showing the boxes as the check
                           // left them.
                           QVERIFY(dialog->isVisible());
                           QCOMPARE(boxText(dialog, "txtName"), nameAfter);
                           QCOMPARE(boxText(dialog, "txtNumber"), numberAfter);
                           ::press(dialog, "imgButtonAdd", "Label4", Press::Caption);
                           QVERIFY(dialog->isVisible());
                           ::press(dialog, "imgButtonCancel", "Label5", Press::Picture);
                       });
        runCommand(edit ? QStringLiteral("OpenEditContact") : QStringLiteral("OpenAddContact"));

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        QCOMPARE(MessageBox::shown(), QStringList({message, again}));
        QCOMPARE(everything(), before);
        QCOMPARE(m_main->loadContactsCalls, 0);
    }

    // Group names lose parentheses but keep spaces, quotes, percent and underscore. A name of only
    // "()" is stored as empty, and a second group named "Friends" is accepted.
    void groupDialogsStoreTheCleanedName_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Press>("press");
        QTest::newRow("add") << false << "Team"
                             << "Team" << Press::Picture;
        QTest::newRow("add parentheses") << false << "Team (north)"
                                         << "Team north" << Press::Keyboard;
        QTest::newRow("add only parentheses") << false << "()"
                                              << "" << Press::Caption;
        QTest::newRow("add same name again") << false << "Friends"
                                             << "Friends" << Press::Picture;
        QTest::newRow("add quotes") << false << "O'Neil's \"crew\" 50%_"
                                    << "O'Neil's \"crew\" 50%_" << Press::Picture;
        QTest::newRow("rename") << true << "Ærø (ñandú)"
                                << "Ærø ñandú" << Press::Keyboard;
        QTest::newRow("rename, caption") << true << "It's"
                                         << "It's" << Press::Caption;
    }
    void groupDialogsStoreTheCleanedName()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(Press, press);
        const qint32 anna = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        // Anna's membership in Friends must survive a rename, and the other account's group of the
        // same name must keep its name.
        const qint32 friends = addGroup(m_account, QStringLiteral("Friends"), {anna});
        const qint32 others = addGroup(m_other, QStringLiteral("Friends"));
        loadLists();
        select(m_main->lboxDistList, QStringLiteral("Friends"));

        const auto step = whenDialog(
            edit ? QStringLiteral("frmEditDist") : QStringLiteral("frmAddDist"),
            [&](QWidget* dialog) {
                QCOMPARE(child<QLabel>(dialog, "Label2")->text(),
                         edit ? QStringLiteral("Edit Group") : QStringLiteral("Add Group"));
                // The edit form opens with the selected group's name; the add form opens empty.
                QCOMPARE(boxText(dialog, "txtName"), edit ? QStringLiteral("Friends") : QString());
                type(dialog, "txtName", name);
                ::press(dialog, "imgButtonAdd", "Label4", press);
            });
        runCommand(edit ? QStringLiteral("OpenEditDist") : QStringLiteral("OpenAddDist"));

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        const QStringList groups = rows(QStringLiteral("SELECT fldDistId, fldDistName FROM "
                                                       "tblDistLists WHERE fldAccId = ? ORDER "
                                                       "BY fldDistId"),
                                        {m_account});
        if (edit) {
            // A rename keeps the group's id and changes only its name.
            QCOMPARE(groups, QStringList({QString::number(friends) + '|' + stored}));
        } else {
            QCOMPARE(groups.size(), 2);
            QCOMPARE(groups[0], QString::number(friends) + QStringLiteral("|Friends"));
            // The new group's id is not known here, so only the name part after '|' is compared.
            QCOMPARE(groups[1].section('|', 1), stored);
        }
        QCOMPARE(rows(QStringLiteral("SELECT fldDistName FROM tblDistLists WHERE fldDistId = ?"),
                      {others}),
                 QStringList({QStringLiteral("Friends")}));
        // Renaming keeps the members; a new group has none.
        QCOMPARE(memberRows(),
                 QStringList({QString::number(anna) + '|' + QString::number(friends)}));
        QCOMPARE(m_main->loadDistListsCalls, 1);
        // The list shows exactly this account's groups.
        QCOMPARE(m_main->lboxDistList->count(), groups.size());
        QVERIFY(texts(m_main->lboxDistList).contains(stored));
    }

    void groupDialogsNeedAName_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << false << "Pleaes complete the name field.";
        QTest::newRow("edit") << true << "Please complete the name field.";
    }
    // An empty name is refused by both dialogs, each with its own text, and the dialog stays open
    // until Cancel.
    void groupDialogsNeedAName()
    {
        QFETCH(bool, edit);
        QFETCH(QString, message);
        addGroup(m_account, QStringLiteral("Team"));
        loadLists();
        m_main->lboxDistList->setCurrentRow(0);
        const QStringList before = everything();

        MessageBox::expect(message, QMessageBox::Information, QString());
        const auto step =
            whenDialog(edit ? QStringLiteral("frmEditDist") : QStringLiteral("frmAddDist"),
                       [&](QWidget* dialog) {
                           // Cleared directly rather than typed, so the box is empty whatever the
                           // dialog loaded.
                           child<QLineEdit>(dialog, "txtName")->clear();
                           ::press(dialog, "imgButtonAdd", "Label4", Press::Keyboard);
                           QVERIFY(dialog->isVisible());
                           ::press(dialog, "imgButtonCancel", "Label5", Press::Caption);
                       });
        runCommand(edit ? QStringLiteral("OpenEditDist") : QStringLiteral("OpenAddDist"));

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        QCOMPARE(MessageBox::shown(), QStringList({message}));
        QCOMPARE(everything(), before);
    }

    // All six dialogs, each closed once by its cancel control and once by Escape.
    void dialogsAreModalCentredAndCloseWithoutChange_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("escape");
        for (const bool escape : {false, true}) {
            const char* how = escape ? "Escape" : "Cancel";
            QTest::addRow("frmAddContact %s", how) << "OpenAddContact"
                                                   << "frmAddContact" << escape;
            QTest::addRow("frmEditContact %s", how) << "OpenEditContact"
                                                    << "frmEditContact" << escape;
            QTest::addRow("frmAddDist %s", how) << "OpenAddDist"
                                                << "frmAddDist" << escape;
            QTest::addRow("frmEditDist %s", how) << "OpenEditDist"
                                                 << "frmEditDist" << escape;
            QTest::addRow("frmContactsDList %s", how) << "OpenContactsDList"
                                                      << "frmContactsDList" << escape;
            QTest::addRow("frmDistMembers %s", how) << "OpenDistMembers"
                                                    << "frmDistMembers" << escape;
        }
    }
    void dialogsAreModalCentredAndCloseWithoutChange()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(bool, escape);
        addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        addGroup(m_account, QStringLiteral("Team"));
        loadLists();
        m_main->lboxContacts->setCurrentRow(0);
        m_main->lboxDistList->setCurrentRow(0);
        const QStringList before = everything();

        // The two membership dialogs are larger and close through Image2 instead of
        // imgButtonCancel.
        const bool membership = form.startsWith(QLatin1String("frmContactsDList")) ||
                                form.startsWith(QLatin1String("frmDistMembers"));
        const auto step = whenDialog(form, [&](QWidget* dialog) {
            QVERIFY(dialog->isModal());
            QCOMPARE(dialog->parentWidget(), m_main.get());
            QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
            // Centres may differ by one pixel, allowing for integer rounding of odd sizes.
            QVERIFY(qAbs(dialog->frameGeometry().center().x() -
                         m_main->frameGeometry().center().x()) <= 1);
            QVERIFY(qAbs(dialog->frameGeometry().center().y() -
                         m_main->frameGeometry().center().y()) <= 1);
            QCOMPARE(dialog->size(), membership ? QSize(355, 353) : QSize(260, 200));
            // Every text fits its control.
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                const auto* heading = qobject_cast<const HeadingLabel*>(label);
                QVERIFY2(label->fontMetrics().horizontalAdvance(heading ? heading->shownText()
                                                                        : label->text()) <=
                             label->contentsRect().width(),
                         qPrintable(label->objectName()));
                QVERIFY(dialog->rect().contains(
                    label->geometry().translated(label->parentWidget()->mapTo(dialog, QPoint()))));
            }
            // Escape goes to the focused widget, or to the dialog when nothing has focus, the way
            // a user's key press would.
            if (escape)
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog,
                                Qt::Key_Escape);
            else if (membership)
                ::press(dialog, "Image2", "Label4", Press::Picture);
            else
                ::press(dialog, "imgButtonCancel", "Label5", Press::Picture);
        });
        runCommand(command);

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        QCOMPARE(everything(), before);
        QCOMPARE(m_main->loadContactsCalls + m_main->loadDistListsCalls, 0);
    }

    // The longest row uses 50 and 25 characters, the most the name and number boxes allow.
    void longHeadingsFitTheHeaderBand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::newRow("short") << "Anna"
                               << "1";
        QTest::newRow("long") << "Anna-Maria Montgomery-Smithson"
                              << "447700900123";
        QTest::newRow("longest") << QString(50, QLatin1Char('W')) << QString(25, QLatin1Char('9'));
    }
    void longHeadingsFitTheHeaderBand()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        addContact(m_account, name, number);
        loadLists();
        m_main->lboxContacts->setCurrentRow(0);
        // The heading's full text is "Contact: " followed by the list entry, for example "Contact:
        // Anna - (1)".
        const QString expected = "Contact: " + name + " - (" + number + ')';

        const auto step = whenDialog(QStringLiteral("frmContactsDList"), [&](QWidget* dialog) {
            auto* heading = child<HeadingLabel>(dialog, "Label3");
            const auto* plain = child<QLabel>(dialog, "Label2");
            QCOMPARE(heading->text(), expected);
            const int width = heading->contentsRect().width();
            // A long heading may shrink, but not below 7.5 points and never above the plain label
            // beside it, and its shown text must fit.
            QVERIFY(heading->fontMetrics().horizontalAdvance(heading->shownText()) <= width);
            QVERIFY(heading->font().pointSizeF() >= 7.5);
            QVERIFY(heading->font().pointSizeF() <= plain->font().pointSizeF());
            // Once shortened, the tooltip holds the whole text.
            if (heading->shownText() != expected) // shortened: the whole text is at hand
                QCOMPARE(heading->toolTip(), expected);
            // A short name keeps the plain label's size.
            if (name.size() < 10)
                QCOMPARE(heading->font().pointSizeF(), plain->font().pointSizeF());
            // Fifty 'W' cannot fit even at the smallest size, so the text ends with an ellipsis
            // (U+2026).
            if (name.size() == 50)
                QVERIFY(heading->shownText().contains(QChar(0x2026)));
            ::press(dialog, "Image2", "Label4", Press::Caption);
        });
        runCommand(QStringLiteral("OpenContactsDList"));
        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
    }

    void deleteContactTakesItsMembershipsAlong_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("yes");
        QTest::newRow("in no group, yes") << 0 << true;
        QTest::newRow("in three groups, yes") << 3 << true;
        QTest::newRow("in three groups, no") << 3 << false;
    }
    void deleteContactTakesItsMembershipsAlong()
    {
        QFETCH(int, groups);
        QFETCH(bool, yes);
        const qint32 anna = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        const qint32 bo = addContact(m_account, QStringLiteral("Bo"), QStringLiteral("2"));
        // Both contacts join every group, so the test can show that deleting Anna leaves Bo's
        // memberships.
        for (int i = 0; i < groups; ++i)
            addGroup(m_account, QStringLiteral("G%1").arg(i), {anna, bo});
        loadLists();
        select(m_main->lboxContacts, QStringLiteral("Anna - (1)"));
        const QStringList before = everything();

        // The confirmation text ends in a space and carries the question icon and kTitle; the
        // queued answer decides the outcome.
        MessageBox::expect(QStringLiteral("Are you sure you wish to delete this contact? "),
                           QMessageBox::Question, kTitle, yes ? QMessageBox::Yes : QMessageBox::No);
        runCommand(QStringLiteral("DeleteContact"));

        // Answering No changes no row and reloads nothing.
        if (!yes) {
            QCOMPARE(everything(), before);
            QCOMPARE(m_main->loadContactsCalls, 0);
            return;
        }
        QCOMPARE(contactRows(m_account), QStringList({QStringLiteral("Bo|2")}));
        // Anna's memberships go with her, while Bo's and all the groups remain.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM tblDistMembers WHERE fldContactId = "
                                     "?"),
                      {anna}),
                 QStringList({QStringLiteral("0")}));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM tblDistMembers WHERE fldContactId = "
                                     "?"),
                      {bo}),
                 QStringList({QString::number(groups)}));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM tblDistLists")),
                 QStringList({QString::number(groups)}));
        QCOMPARE(texts(m_main->lboxContacts), QStringList({QStringLiteral("Bo - (2)")}));
        QCOMPARE(m_main->loadContactsCalls, 1);
        // Only the contacts list is reloaded.
        QCOMPARE(m_main->loadDistListsCalls, 0);
    }

    void deleteGroupKeepsItsMembersAsContacts_data()
    {
        QTest::addColumn<bool>("withMembers");
        QTest::addColumn<bool>("yes");
        QTest::newRow("empty, yes") << false << true;
        QTest::newRow("with members, yes") << true << true;
        QTest::newRow("with members, no") << true << false;
    }
    void deleteGroupKeepsItsMembersAsContacts()
    {
        QFETCH(bool, withMembers);
        QFETCH(bool, yes);
        const qint32 anna = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        const qint32 bo = addContact(m_account, QStringLiteral("Bo"), QStringLiteral("2"));
        const QList<qint32> members = withMembers ? QList<qint32>({anna, bo}) : QList<qint32>();
        addGroup(m_account, QStringLiteral("Team"), members);
        // Anna also belongs to Kept, so removing Team must leave her membership in Kept.
        const qint32 kept = addGroup(m_account, QStringLiteral("Kept"), {anna});
        loadLists();
        select(m_main->lboxDistList, QStringLiteral("Team"));
        const QStringList before = everything();

        MessageBox::expect(QStringLiteral("Are you sure you wish to delete this Group? "),
                           QMessageBox::Question, kTitle, yes ? QMessageBox::Yes : QMessageBox::No);
        runCommand(QStringLiteral("DeleteDist"));

        if (!yes) {
            QCOMPARE(everything(), before);
            return;
        }
        QCOMPARE(rows(QStringLiteral("SELECT fldDistName FROM tblDistLists")),
                 QStringList({QStringLiteral("Kept")}));
        QCOMPARE(memberRows(), QStringList({QString::number(anna) + '|' + QString::number(kept)}));
        QCOMPARE(contactRows(m_account), QStringList({"Anna|1", "Bo|2"}));
        QCOMPARE(texts(m_main->lboxDistList), QStringList({QStringLiteral("Kept")}));
        QCOMPARE(texts(m_main->lboxContacts), QStringList({"Anna - (1)", "Bo - (2)"}));
        QCOMPARE(m_main->loadDistListsCalls, 1);
        // Only the groups list is reloaded; the contacts stay as they were.
        QCOMPARE(m_main->loadContactsCalls, 0);
    }

    // Image1 with Label5 moves the selected group into the contact's groups, and Image3 with
    // Label6 moves it out. Each move is written at once and clears both selections. Rows of
    // another account, planted across accounts, must neither show nor change.
    void contactsGroupsDialogMovesGroupsBothWays()
    {
        const qint32 anna =
            addContact(m_account, QStringLiteral("Anna"), QStringLiteral("447700900123"));
        const qint32 alpha = addGroup(m_account, QStringLiteral("Alpha"), {anna});
        const qint32 beta = addGroup(m_account, QStringLiteral("beta"));
        addGroup(m_account, QStringLiteral("Gamma"));
        const qint32 foreign = addGroup(m_other, QStringLiteral("Aardvarks"));
        const qint32 foreignContact = addContact(m_other, QStringLiteral("X"), QStringLiteral("9"));
        // Planted directly: Anna in the other account's group, and the other account's contact in
        // Alpha.
        db().execute(QStringLiteral("INSERT INTO tblDistMembers VALUES (?, ?), (?, ?)"),
                     {anna, foreign, foreignContact, alpha});
        loadLists();
        select(m_main->lboxContacts, QStringLiteral("Anna - (447700900123)"));
        const QString foreignRows = QString::number(anna) + '|' + QString::number(foreign);

        const auto step = whenDialog(QStringLiteral("frmContactsDList"), [&](QWidget* dialog) {
            auto* left = child<QListWidget>(dialog, "lboxContLists");
            auto* right = child<QListWidget>(dialog, "lboxDistList");
            QCOMPARE(child<QLabel>(dialog, "Label3")->text(),
                     QStringLiteral("Contact: Anna - (447700900123)"));
            QCOMPARE(child<QLabel>(dialog, "Label2")->text(), QStringLiteral("Contact's Groups"));
            QCOMPARE(child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Groups"));
            // The left list shows only Anna's groups of this account, so the foreign group is
            // hidden.
            QCOMPARE(texts(left), QStringList({"Alpha"}));
            QCOMPARE(texts(right), QStringList({"beta", "Gamma"}));
            QCOMPARE(ids(left), QList<qint32>({alpha}));

            select(right, QStringLiteral("beta"));
            ::press(dialog, "Image1", "Label5", Press::Picture);
            QCOMPARE(texts(left), QStringList({"Alpha", "beta"}));
            QCOMPARE(texts(right), QStringList({"Gamma"}));
            QVERIFY(left->selectedItems().isEmpty() && right->selectedItems().isEmpty());
            // The membership is in the file while the dialog is still open.
            QVERIFY(memberRows().contains(QString::number(anna) + '|' + QString::number(beta)));

            // With nothing selected, both buttons leave the memberships as they are.
            const QStringList stored = memberRows();
            ::press(dialog, "Image1", "Label5", Press::Caption); // nothing selected: nothing
            ::press(dialog, "Image3", "Label6", Press::Picture);
            QCOMPARE(memberRows(), stored);

            select(left, QStringLiteral("Alpha"));
            ::press(dialog, "Image3", "Label6", Press::Caption);
            QCOMPARE(texts(left), QStringList({"beta"}));
            QCOMPARE(texts(right), QStringList({"Alpha", "Gamma"}));

            // There and straight back leaves no row behind.
            select(right, QStringLiteral("Gamma"));
            // Space and Return on a focused picture button work like a click.
            child<PictureButton>(dialog, "Image1")->setFocus();
            QTest::keyClick(child<PictureButton>(dialog, "Image1"), Qt::Key_Space);
            select(left, QStringLiteral("Gamma"));
            child<PictureButton>(dialog, "Image3")->setFocus();
            QTest::keyClick(child<PictureButton>(dialog, "Image3"), Qt::Key_Return);
            QCOMPARE(texts(left), QStringList({"beta"}));
            ::press(dialog, "Image2", "Label4", Press::Caption);
        });
        runCommand(QStringLiteral("OpenContactsDList"));

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        // Beta was added and Alpha removed, while both planted cross-account rows are still there.
        QCOMPARE(memberRows(),
                 QStringList({QString::number(anna) + '|' + QString::number(beta), foreignRows,
                              QString::number(foreignContact) + '|' + QString::number(alpha)}));
        // The membership dialogs reload neither main list.
        QCOMPARE(m_main->loadContactsCalls + m_main->loadDistListsCalls, 0);
    }

    // Two contacts share the name Anna and are told apart only by id. The group also holds another
    // account's contact, which must stay hidden yet keep its membership.
    void groupMembersDialogMovesContactsBothWays()
    {
        const qint32 anna1 = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        const qint32 anna2 = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("2"));
        const qint32 bo = addContact(m_account, QStringLiteral("bo"), QStringLiteral("3"));
        const qint32 foreign = addContact(m_other, QStringLiteral("Aaron"), QStringLiteral("9"));
        const qint32 team = addGroup(m_account, QStringLiteral("Team"), {bo, foreign});
        loadLists();
        select(m_main->lboxDistList, QStringLiteral("Team"));

        const auto step = whenDialog(QStringLiteral("frmDistMembers"), [&](QWidget* dialog) {
            auto* left = child<QListWidget>(dialog, "lboxListMembers");
            auto* right = child<QListWidget>(dialog, "lboxContacts");
            QCOMPARE(child<QLabel>(dialog, "Label3")->text(), QStringLiteral("Group : Team"));
            QCOMPARE(child<QLabel>(dialog, "Label2")->text(), QStringLiteral("List Members"));
            QCOMPARE(child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Contacts"));
            QCOMPARE(texts(left), QStringList({"bo"}));
            QCOMPARE(texts(right), QStringList({"Anna", "Anna"}));
            QCOMPARE(ids(right), QList<qint32>({anna1, anna2}));

            // Row 1 is the second Anna, since equal names keep insertion order.
            right->setCurrentRow(1); // the second Anna
            ::press(dialog, "Image1", "Label5", Press::Caption);
            // After the move the left list holds anna2 before bo, sorted by name.
            QCOMPARE(ids(left), QList<qint32>({anna2, bo}));
            QCOMPARE(ids(right), QList<qint32>({anna1}));
            QVERIFY(left->selectedItems().isEmpty() && right->selectedItems().isEmpty());

            select(left, QStringLiteral("bo"));
            ::press(dialog, "Image3", "Label6", Press::Picture);
            QCOMPARE(ids(left), QList<qint32>({anna2}));
            QCOMPARE(ids(right), QList<qint32>({anna1, bo}));
            ::press(dialog, "Image2", "Label4", Press::Picture);
        });
        runCommand(QStringLiteral("OpenDistMembers"));

        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen);
        // Only anna2 and the hidden foreign contact remain members of Team.
        QCOMPARE(memberRows(),
                 QStringList({QString::number(anna2) + '|' + QString::number(team),
                              QString::number(foreign) + '|' + QString::number(team)}));
    }

    // Each dialog opens on an account with nothing to list on one side, while the other account
    // has rows of its own.
    void membershipDialogsOfAnEmptyAccount_data()
    {
        QTest::addColumn<bool>("contactSide");
        QTest::newRow("frmContactsDList, no groups") << true;
        QTest::newRow("frmDistMembers, no contacts") << false;
    }
    void membershipDialogsOfAnEmptyAccount()
    {
        QFETCH(bool, contactSide);
        const qint32 contact = contactSide ? addContact(m_account, "Anna", "1") : 0;
        const qint32 group = contactSide ? 0 : addGroup(m_account, "Team");
        addContact(m_other, "Other", "2");
        addGroup(m_other, "Other");
        // Built and shown without exec(), so the presses below act directly on the dialog with no
        // watch.
        std::unique_ptr<MembershipDialog> dialog;
        if (contactSide) {
            auto d = std::make_unique<ContactGroupsDialog>(*m_ctx, *m_main);
            d->varContactId = contact;
            dialog = std::move(d);
        } else {
            auto d = std::make_unique<GroupMembersDialog>(*m_ctx, *m_main);
            d->varDistId = group;
            dialog = std::move(d);
        }
        dialog->LoadForm();
        dialog->show();
        const QList<QListWidget*> lists = dialog->findChildren<QListWidget*>();
        // Both lists exist and are empty; pressing either move button with empty lists changes
        // nothing.
        QCOMPARE(lists.size(), 2);
        for (const QListWidget* list : lists)
            QCOMPARE(list->count(), 0);
        const QStringList before = everything();
        ::press(dialog.get(), "Image1", "Label5", Press::Picture);
        ::press(dialog.get(), "Image3", "Label6", Press::Picture);
        QCOMPARE(everything(), before);
    }

    // Whatever id a dialog or a command is handed, rows of another account neither show nor
    // change.
    void anotherAccountsRowsStayOutOfReach_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("frmEditContact") << "frmEditContact";
        QTest::newRow("frmEditDist") << "frmEditDist";
        QTest::newRow("frmContactsDList") << "frmContactsDList";
        QTest::newRow("frmDistMembers") << "frmDistMembers";
        QTest::newRow("DeleteContact") << "DeleteContact";
        QTest::newRow("DeleteDist") << "DeleteDist";
    }
    // Delete commands get a planted list entry carrying another account's id. Membership dialogs
    // and AddressBook get foreign ids directly. The edit dialogs are loaded with a foreign id and
    // then saved.
    void anotherAccountsRowsStayOutOfReach()
    {
        QFETCH(QString, form);
        const qint32 mine = addContact(m_account, QStringLiteral("Mine"), QStringLiteral("1"));
        const qint32 myGroup = addGroup(m_account, QStringLiteral("MyGroup"), {mine});
        const qint32 theirs = addContact(m_other, QStringLiteral("Theirs"), QStringLiteral("2"));
        const qint32 theirGroup = addGroup(m_other, QStringLiteral("TheirGroup"), {theirs});
        loadLists();
        const QStringList before = everything();

        if (form.startsWith(QLatin1String("Delete"))) {
            const bool contact = form == QLatin1String("DeleteContact");
            QListWidget* list = contact ? m_main->lboxContacts : m_main->lboxDistList;
            // The planted entry becomes current, so the command reads the foreign id from it and
            // the confirmation is answered Yes.
            auto* planted = new QListWidgetItem(QStringLiteral("planted"), list);
            planted->setData(Qt::UserRole, QVariant::fromValue(contact ? theirs : theirGroup));
            list->setCurrentItem(planted);
            MessageBox::expect(contact ? QStringLiteral("Are you sure you wish to delete this "
                                                        "contact? ")
                                       : QStringLiteral("Are you sure you wish to delete this "
                                                        "Group? "),
                               QMessageBox::Question, kTitle, QMessageBox::Yes);
            runCommand(form);
            QCOMPARE(everything(), before);
            // Nothing was deleted, and the planted entry is no longer in the list.
            QVERIFY(!texts(list).contains(QStringLiteral("planted")));
            return;
        }

        if (form == QLatin1String("frmContactsDList") || form == QLatin1String("frmDistMembers")) {
            const bool contactSide = form == QLatin1String("frmContactsDList");
            // First the other account's id, which must show nothing in either list, then this
            // account's id, which shows only its own pair.
            for (const qint32 id :
                 {contactSide ? theirs : theirGroup, contactSide ? mine : myGroup}) {
                std::unique_ptr<MembershipDialog> dialog;
                if (contactSide) {
                    auto d = std::make_unique<ContactGroupsDialog>(*m_ctx, *m_main);
                    d->varContactId = id;
                    dialog = std::move(d);
                } else {
                    auto d = std::make_unique<GroupMembersDialog>(*m_ctx, *m_main);
                    d->varDistId = id;
                    dialog = std::move(d);
                }
                dialog->LoadForm();
                QStringList shown;
                for (const QListWidget* list : dialog->findChildren<QListWidget*>())
                    shown += texts(list);
                QCOMPARE(shown, id == theirs || id == theirGroup
                                    ? QStringList()
                                    : QStringList({contactSide ? "MyGroup" : "Mine"}));
            }
            // Their pair cannot be removed, nor a pair across accounts added.
            AddressBook book(db(), m_account);
            QVERIFY(!book.removeMembership(theirs, theirGroup));
            QVERIFY(!book.addMembership(mine, theirGroup));
            QVERIFY(!book.addMembership(theirs, myGroup));
            QVERIFY(!book.addMembership(mine, myGroup)); // never twice
            QCOMPARE(everything(), before);
            return;
        }

        const bool contact = form == QLatin1String("frmEditContact");
        // Loading an edit dialog with a foreign id shows an "Error" box with no icon and leaves
        // the boxes empty.
        MessageBox::expect(QStringLiteral("Error"), QMessageBox::NoIcon, QString());
        std::unique_ptr<QDialog> dialog;
        if (contact) {
            auto d = std::make_unique<ContactDialog>(ContactDialog::Mode::Edit, *m_ctx, *m_main);
            d->varContactId = theirs;
            d->LoadContact();
            dialog = std::move(d);
        } else {
            auto d = std::make_unique<GroupDialog>(GroupDialog::Mode::Edit, *m_ctx, *m_main);
            d->varDistId = theirGroup;
            d->LoadDist();
            dialog = std::move(d);
        }
        QCOMPARE(MessageBox::shown(), QStringList({QStringLiteral("Error")}));
        // Saving typed values over the foreign id must change no row.
        const auto step = whenDialog(form, [&](QWidget* d) {
            QCOMPARE(boxText(d, "txtName"), QString());
            type(d, "txtName", QStringLiteral("Hacked"));
            if (contact) {
                QCOMPARE(boxText(d, "txtNumber"), QString());
                type(d, "txtNumber", QStringLiteral("666"));
            }
            ::press(d, "imgButtonAdd", "Label4", Press::Picture);
        });
        // exec() shows the dialog modally; the watch set above does the typing and pressing from
        // inside it.
        dialog->exec();
        QVERIFY(step->ran);
        QVERIFY(!step->leftOpen); // an update that changed nothing still closes
        QCOMPARE(everything(), before);
    }

    // A statement the database refuses is reported in one clear box; the transaction of a
    // half-done delete rolls back; the lists then show what the database holds.
    void failingStatementsAreReported_data()
    {
        // Each row damages the file through the second connection, by dropping a table or adding a
        // BEFORE trigger that aborts with "refused". It then names the command, the dialog if one
        // opens, the text the box must contain, and what both lists show afterwards.
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form"); // the dialog that opens, if any
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("contactsAfter");
        QTest::addColumn<QStringList>("groupsAfter");
        const QStringList contacts{"Anna - (1)", "Bo - (2)"};
        const QStringList groups{"Team"};
        // Builds a trigger named t that aborts the given statement on the given table; the name
        // cannot clash, since each test starts with a new file.
        const auto refuse = [](const char* when, const char* table) {
            return QStringLiteral("CREATE TRIGGER t BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                  "'refused'); END")
                .arg(QLatin1String(when), QLatin1String(table));
        };
        QTest::newRow("delete contact, memberships table gone")
            << "DROP TABLE tblDistMembers"
            << "DeleteContact"
            << ""
            << "no such table" << contacts << groups;
        // Deleting the memberships succeeds before the contact delete is refused, so only a
        // rollback brings them back.
        QTest::newRow("delete contact refused after its memberships went")
            << refuse("DELETE", "tblContacts") << "DeleteContact"
            << ""
            << "refused" << contacts << groups;
        QTest::newRow("delete group refused after its memberships went")
            << refuse("DELETE", "tblDistLists") << "DeleteDist"
            << ""
            << "refused" << contacts << groups;
        QTest::newRow("add contact refused") << refuse("INSERT", "tblContacts") << "OpenAddContact"
                                             << "frmAddContact"
                                             << "refused" << contacts << groups;
        // Once tblContacts is gone, the contacts list is expected to end up empty.
        QTest::newRow("add contact, contacts table gone")
            << "DROP TABLE tblContacts"
            << "OpenAddContact"
            << "frmAddContact"
            << "no such table" << QStringList() << groups;
        QTest::newRow("edit contact refused")
            << refuse("UPDATE", "tblContacts") << "OpenEditContact"
            << "frmEditContact"
            << "refused" << contacts << groups;
        QTest::newRow("add group refused") << refuse("INSERT", "tblDistLists") << "OpenAddDist"
                                           << "frmAddDist"
                                           << "refused" << contacts << groups;
        QTest::newRow("rename group refused") << refuse("UPDATE", "tblDistLists") << "OpenEditDist"
                                              << "frmEditDist"
                                              << "refused" << contacts << groups;
        // With tblDistLists gone no dialog is expected, and the groups list ends up empty.
        QTest::newRow("edit group, groups table gone")
            << "DROP TABLE tblDistLists"
            << "OpenEditDist"
            << ""
            << "no such table" << contacts << QStringList();
        QTest::newRow("membership add refused")
            << refuse("INSERT", "tblDistMembers") << "OpenDistMembers"
            << "frmDistMembers"
            << "refused" << contacts << groups;
        QTest::newRow("membership remove refused")
            << refuse("DELETE", "tblDistMembers") << "OpenContactsDList"
            << "frmContactsDList"
            << "refused" << contacts << groups;
        QTest::newRow("contact's groups, memberships table gone")
            << "DROP TABLE tblDistMembers"
            << "OpenContactsDList"
            << ""
            << "no such table" << contacts << groups;
    }
    void failingStatementsAreReported()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QString, cause);
        QFETCH(QStringList, contactsAfter);
        QFETCH(QStringList, groupsAfter);
        const qint32 anna = addContact(m_account, QStringLiteral("Anna"), QStringLiteral("1"));
        addContact(m_account, QStringLiteral("Bo"), QStringLiteral("2"));
        addGroup(m_account, QStringLiteral("Team"), {anna});
        loadLists();
        select(m_main->lboxContacts, QStringLiteral("Anna - (1)"));
        select(m_main->lboxDistList, QStringLiteral("Team"));
        // The lists are loaded before the damage, so they show the earlier rows until a command
        // reloads them.
        executeElsewhere(sabotage);
        // Taken after the damage, so a dropped table appears in both snapshots as the same
        // unreadable entry.
        const QStringList before = everything();

        if (command.startsWith(QLatin1String("Delete")))
            MessageBox::expect(command == QLatin1String("DeleteContact")
                                   ? QStringLiteral("Are you sure you wish to delete this "
                                                    "contact? ")
                                   : QStringLiteral("Are you sure you wish to delete this "
                                                    "Group? "),
                               QMessageBox::Question, kTitle, QMessageBox::Yes);
        // The failure is expected as a real QMessageBox, which whenRealBox catches.
        MessageBox::setTestMode(false); // the failure comes as a real box
        SeenBox seen;
        std::shared_ptr<ModalStep> box;
        std::shared_ptr<ModalStep> dialogStep;
        if (form.isEmpty()) {
            // Without a dialog the box comes straight from the command.
            box = whenRealBox(seen);
        } else {
            dialogStep = whenDialog(form, [&](QWidget* dialog) {
                // The box appears during the press below, inside this dialog's event loop, so its
                // watch starts once the dialog is up.
                box = whenRealBox(seen);
                const bool membership = dialog->findChild<QListWidget*>() != nullptr;
                // Team already holds Anna, so row 0 of lboxContacts is Bo. The refused add must
                // leave both lists as they were.
                if (form == QLatin1String("frmDistMembers")) {
                    child<QListWidget>(dialog, "lboxContacts")->setCurrentRow(0);
                    ::press(dialog, "Image1", "Label5", Press::Picture);
                    QCOMPARE(texts(child<QListWidget>(dialog, "lboxListMembers")),
                             QStringList({"Anna"}));
                    QCOMPARE(texts(child<QListWidget>(dialog, "lboxContacts")),
                             QStringList({"Bo"}));
                } else if (membership) {
                    // Anna's only group is Team; the refused removal keeps it in her list.
                    child<QListWidget>(dialog, "lboxContLists")->setCurrentRow(0);
                    ::press(dialog, "Image3", "Label6", Press::Picture);
                    QCOMPARE(texts(child<QListWidget>(dialog, "lboxContLists")),
                             QStringList({"Team"}));
                } else {
                    type(dialog, "txtName", QStringLiteral("Cy"));
                    if (form.contains(QLatin1String("Contact")))
                        type(dialog, "txtNumber", QStringLiteral("3"));
                    ::press(dialog, "imgButtonAdd", "Label4", Press::Picture);
                }
                // A failed change keeps the dialog open, so the test closes it with its own cancel
                // control.
                QVERIFY(dialog->isVisible()); // a failed change leaves the dialog open
                ::press(dialog, membership ? "Image2" : "imgButtonCancel", "", Press::Picture);
            });
        }
        runCommand(command);

        if (dialogStep) {
            QVERIFY(dialogStep->ran);
            QVERIFY(!dialogStep->leftOpen);
        }
        QVERIFY(box && box->ran);
        // The box opens with a fixed sentence, then gives the database's cause, with the warning
        // icon and kTitle.
        QVERIFY2(seen.text.startsWith(QLatin1String("The database could not carry out the "
                                                    "change or read the data, so nothing was "
                                                    "changed.")),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains(cause), qPrintable(seen.text));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.title, kTitle);
        // Equal snapshots show the half-done delete was rolled back.
        QCOMPARE(everything(), before); // memberships of a half-done delete are back
        // The lists afterwards show what the file holds: empty where its table was dropped, and
        // otherwise the rows as before.
        QCOMPARE(texts(m_main->lboxContacts), contactsAfter);
        QCOMPARE(texts(m_main->lboxDistList), groupsAfter);
    }
};

// Creates the application object the widgets need and runs every private slot as a test, with init
// and cleanup around each one.
QTEST_MAIN(AddressBookTest)

#include "addressbook_test.moc"
