// The main window's signature list and the signature manager, driven through their real
// widgets on a real database file.

#include "FoldersFixture.h"
#include "SignaturesWindow.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>

using namespace folders_test;

namespace {

// Tests the main window's signature drop-down and the separate signature manager, each on a
// Fixture built inside the test slot. Rows are seeded straight into tblSignatures. Each test then
// drives LoadSigs, key presses, popup clicks or the manager's captions, and checks several things
// together: the combo contents, the stored fldDefault flags, the main window's recounts counter
// and selectedSignature. Message boxes are scripted, so each expected box is queued with
// MessageBox::expect before the click that raises it, and expectNoOtherBoxes afterwards checks the
// record. kTitle is the settings' box title and kEnterSignature the refusal shown for an empty
// entry.
const QString kTitle = TempAppFolder::testSettings().messageBoxTitle();
const QString kEnterSignature = QStringLiteral("Please enter a Signature in the box!");

// One signature row to seed: its text and whether its fldDefault is stored as set.
struct Sig
{
    QString text;
    bool isDefault;
};

} // namespace

// QTest columns of type QList<Sig> need Sig registered with the meta-type system. The macro
// specializes a template, so it has to sit at global scope, outside the anonymous namespace that
// holds Sig.
Q_DECLARE_METATYPE(Sig)

namespace {

// Inserts through the fixture context's connection, bypassing both windows, so tests can set up
// states the windows would not create, such as two rows marked default at once. isDefault is
// stored as 1 or 0. The returned id is what the tests compare with the combo items' data.
qint32 addSignature(Fixture& f, qint32 account, const QString& text, bool isDefault = false)
{
    f.ctx.db.execute(QStringLiteral("INSERT INTO tblSignatures (fldAccId, fldSig, fldDefault) "
                                    "VALUES (?, ?, ?)"),
                     {account, text, isDefault ? 1 : 0});
    return static_cast<qint32>(f.ctx.db.lastInsertId());
}

// The texts of an account's signatures as stored, in id order.
QStringList storedSignatures(const Fixture& f, qint32 account)
{
    QStringList texts;
    // Reads through the database obtained from the folder rather than through f.ctx.db, so the
    // check looks at what reached the file.
    auto db = f.folder.openDatabase();
    for (RowSet rows = db->query(QStringLiteral("SELECT fldSig FROM tblSignatures WHERE fldAccId "
                                                "= ? ORDER BY fldId"),
                                 {account});
         !rows.eof(); rows.moveNext())
        texts << rows.text(QStringLiteral("fldSig"));
    return texts;
}

// The texts of an account's signatures marked as default.
QStringList storedDefaults(const Fixture& f, qint32 account)
{
    QStringList texts;
    auto db = f.folder.openDatabase();
    // Any nonzero fldDefault counts as a default. Ordering by fldId keeps the result comparable
    // with list literals when more than one row is marked.
    for (RowSet rows = db->query(QStringLiteral("SELECT fldSig FROM tblSignatures WHERE fldAccId "
                                                "= ? AND fldDefault <> 0 ORDER BY fldId"),
                                 {account});
         !rows.eof(); rows.moveNext())
        texts << rows.text(QStringLiteral("fldSig"));
    return texts;
}

// Item texts in index order. For the main window's list, index 0 is always the 'No Signature'
// entry.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// failures collects reports such as 'unexpected box: [warning|title] text' for boxes nobody
// queued, and pending counts queued boxes that never appeared. Both must be empty after each
// scripted action.
void expectNoOtherBoxes()
{
    QCOMPARE(MessageBox::failures(), QStringList());
    QCOMPARE(MessageBox::pending(), 0);
}

// Picks an entry from the open drop-down list with the mouse.
void pickFromPopup(QComboBox* combo, int index)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // Waits until the popup's window is on screen, since a click sent earlier would land on
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // A release right after the list opened is taken as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The row's centre in viewport coordinates, which is what mouseClick on the viewport expects.
    const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// QtTest runs each private slot as a test. A slot named X_data fills a table whose rows QFETCH
// reads in X, and X runs once per row.
class SignaturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ----- main-window list -----

    void loadSigsSelectsTheDefault_data()
    {
        // mine is seeded for the fixture's own account and theirs for f.otherAccount. selected is
        // the text LoadSigs should leave current.
        QTest::addColumn<QList<Sig>>("mine");
        QTest::addColumn<QList<Sig>>("theirs");
        QTest::addColumn<QString>("selected");
        // With no rows, no default, or only another account's default, the list stays on the
        // leading 'No Signature' entry.
        QTest::newRow("no signatures") << QList<Sig>{} << QList<Sig>{} << "No Signature";
        QTest::newRow("no default")
            << QList<Sig>{{"A", false}, {"B", false}} << QList<Sig>{} << "No Signature";
        QTest::newRow("one default")
            << QList<Sig>{{"A", false}, {"B", true}} << QList<Sig>{} << "B";
        // With A and C both marked, C is read after A and ends up current. A is then no longer
        // stored as a default, as the later check of storedDefaults shows.
        QTest::newRow("two marked, the last read wins")
            << QList<Sig>{{"A", true}, {"B", false}, {"C", true}} << QList<Sig>{} << "C";
        QTest::newRow("another account's default")
            << QList<Sig>{{"A", false}} << QList<Sig>{{"X", true}} << "No Signature";
    }
    void loadSigsSelectsTheDefault()
    {
        QFETCH(QList<Sig>, mine);
        QFETCH(QList<Sig>, theirs);
        QFETCH(QString, selected);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        // Index 0 of the combo is 'No Signature' with item data 0. The seeded rows follow in
        // insertion order, which is also id order.
        QList<qint32> ids{0};
        QStringList texts{"No Signature"};
        for (const Sig& sig : mine) {
            ids << addSignature(f, me, sig.text, sig.isDefault);
            texts << sig.text;
        }
        for (const Sig& sig : theirs)
            addSignature(f, f.otherAccount, sig.text, sig.isDefault);

        f.main->LoadSigs();
        QComboBox* combo = f.main->cboSignature;
        QCOMPARE(comboTexts(combo), texts);
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(combo->itemData(i).toInt(), ids[i]);
        QCOMPARE(combo->currentText(), selected);
        // One load is exactly one recount, even when several rows are added or several are marked
        // default.
        QCOMPARE(f.main->recounts, 1);
        // Afterwards exactly the selected signature is the default; other accounts keep theirs.
        QCOMPARE(storedDefaults(f, me),
                 selected == "No Signature" ? QStringList() : QStringList{selected});
        // The other account's defaults as seeded, in insertion order, for comparison with what is
        // stored after the load.
        QStringList theirDefaults;
        for (const Sig& sig : theirs)
            if (sig.isDefault)
                theirDefaults << sig.text;
        QCOMPARE(storedDefaults(f, f.otherAccount), theirDefaults);
        // selectedSignature is empty for 'No Signature' and holds the signature text otherwise.
        QCOMPARE(f.main->signatures.selectedSignature(),
                 selected == "No Signature" ? std::nullopt : std::optional<QString>(selected));
        expectNoOtherBoxes();
    }

    void choosingMakesTheDefault()
    {
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "A");
        // The second text holds '&' and '<', which must reach the combo, the stored default and
        // selectedSignature unchanged.
        addSignature(f, me, "B & <b>");
        f.main->LoadSigs();
        QComboBox* combo = f.main->cboSignature;
        // Keys go to the combo's line edit, so the editable combo needs focus for Up and Down to
        // step through its items.
        combo->setFocus();

        struct Step
        {
            Qt::Key key;
            QString chosen;
        };
        // Starting on 'No Signature' with no default stored, Down moves to A and then to 'B &
        // <b>', and Up walks back through A to 'No Signature'.
        const QList<Step> steps = {{Qt::Key_Down, "A"},
                                   {Qt::Key_Down, "B & <b>"},
                                   {Qt::Key_Up, "A"},
                                   {Qt::Key_Up, "No Signature"}};
        // Each step must add exactly one recount and move the stored default to the chosen row, or
        // clear all defaults for 'No Signature'.
        int recounts = f.main->recounts;
        for (const Step& step : steps) {
            QTest::keyClick(combo->lineEdit(), step.key);
            QCOMPARE(combo->currentText(), step.chosen);
            QCOMPARE(f.main->recounts, ++recounts);
            const bool none = step.chosen == "No Signature";
            QCOMPARE(storedDefaults(f, me), none ? QStringList() : QStringList{step.chosen});
            QCOMPARE(f.main->signatures.selectedSignature(),
                     none ? std::nullopt : std::optional<QString>(step.chosen));
        }

        // After the key steps the list is on 'No Signature'. Index 2 is 'B & <b>', and picking it
        // with the mouse counts as a choice just like a key press.
        pickFromPopup(combo, 2);
        QCOMPARE(combo->currentText(), QStringLiteral("B & <b>"));
        QCOMPARE(storedDefaults(f, me), QStringList{"B & <b>"});
        QCOMPARE(f.main->recounts, ++recounts);
        expectNoOtherBoxes();
    }

    void typedTextChoosesNothing_data()
    {
        // Rows cover new text, text equal to an existing entry and the 'No Signature' text itself,
        // left by Return or by Tab. In no case may typing count as a choice.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveByTab"); // otherwise Return
        QTest::newRow("new text, Return") << "Cheers" << false;
        QTest::newRow("new text, Tab") << "Cheers" << true;
        QTest::newRow("an entry's text, Return") << "Second" << false;
        QTest::newRow("an entry's text, Tab") << "Second" << true;
        QTest::newRow("No Signature typed") << "No Signature" << false;
    }
    void typedTextChoosesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveByTab);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "First", true);
        addSignature(f, me, "Second");
        f.main->LoadSigs();
        QComboBox* combo = f.main->cboSignature;
        QCOMPARE(combo->currentText(), QStringLiteral("First"));
        // Baseline after the load, with First stored as the default and shown as current.
        const int recounts = f.main->recounts;

        combo->setFocus();
        // Selecting everything first makes the typed text replace First instead of being inserted
        // into it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        QTest::keyClick(combo->lineEdit(), leaveByTab ? Qt::Key_Tab : Qt::Key_Return);
        f.main->txtMessage->setFocus(); // leaving the box for good

        // The combo keeps the typed text with no current item, even when it equals 'Second' or 'No
        // Signature'. No recount, default change or new item follows, and the item list is
        // unchanged.
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(f.main->signatures.selectedSignature(), std::nullopt);
        QCOMPARE(f.main->recounts, recounts);
        QCOMPARE(storedDefaults(f, me), QStringList{"First"});
        QCOMPARE(comboTexts(combo), (QStringList{"No Signature", "First", "Second"}));

        // Choosing from the list afterwards is a choice again.
        pickFromPopup(combo, 2);
        // Index 2 is Second, behind 'No Signature' and First. The pick makes Second the selection
        // and the only stored default, with one recount.
        QCOMPARE(f.main->signatures.selectedSignature(), std::optional<QString>("Second"));
        QCOMPARE(storedDefaults(f, me), QStringList{"Second"});
        QCOMPARE(f.main->recounts, recounts + 1);
        expectNoOtherBoxes();
    }

    void failedDefaultIsReported()
    {
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "First", true);
        // The trigger aborts every UPDATE on tblSignatures with its own message, so any change
        // LoadSigs makes to the default flags fails inside the database.
        f.executeElsewhere("CREATE TRIGGER refuse BEFORE UPDATE ON tblSignatures BEGIN "
                           "SELECT RAISE(ABORT, 'no default today'); END");
        f.main->LoadSigs();
        // The failure shows as exactly one unexpected warning, titled kTitle and carrying the
        // database's error text. The list is still filled and First is still shown as current.
        QCOMPARE(MessageBox::failures().size(), 1);
        QVERIFY(MessageBox::failures().first().startsWith("unexpected box: [warning|" + kTitle));
        QVERIFY(MessageBox::failures().first().contains("no default today"));
        QCOMPARE(comboTexts(f.main->cboSignature), (QStringList{"No Signature", "First"}));
        QCOMPARE(f.main->cboSignature->currentText(), QStringLiteral("First"));
    }

    // ----- the manager -----

    void managerListsOwnSignatures()
    {
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        const qint32 a = addSignature(f, me, "A");
        addSignature(f, f.otherAccount, "theirs");
        const qint32 b = addSignature(f, me, "B");
        // The manager reads the rows as it is constructed, without being shown. Only A and B are
        // listed, in id order, and 'theirs', stored between them, is left out.
        SignaturesWindow window(f.ctx, *f.main);
        auto* list = child<QComboBox>(&window, "cboSignature");
        // Unlike the main list, the manager's combo is not editable and has no 'No Signature'
        // entry. Its first row starts current and the text box starts empty.
        QVERIFY(!list->isEditable());
        QCOMPARE(comboTexts(list), (QStringList{"A", "B"}));
        QCOMPARE(list->itemData(0).toInt(), a);
        QCOMPARE(list->itemData(1).toInt(), b);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(child<QLineEdit>(&window, "txtSignature")->text().isEmpty());
    }

    void managerAdd_data()
    {
        // Only the empty text is refused with an information box. Blanks only, a repeat of an
        // existing text, markup, quotes and non-ASCII are all stored exactly as typed.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("markup and quotes") << "O'Neil & <Co> \"quoted\"";
        QTest::newRow("non-ASCII") << "Grüße – 東京 😀";
        QTest::newRow("same text again") << "Existing";
        QTest::newRow("blanks only") << "   ";
    }
    void managerAdd()
    {
        QFETCH(QString, text);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "Existing");
        SignaturesWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QComboBox>(&window, "cboSignature");
        auto* box = child<QLineEdit>(&window, "txtSignature");
        typeText(box, text);
        // The refusal is queued only for the empty row, and it must be queued before the click
        // that raises it.
        if (text.isEmpty())
            MessageBox::expect(kEnterSignature, QMessageBox::Information, kTitle);
        // Label6 is the Add caption, as the names test at the end of this class checks.
        clickCaption(&window, "Label6");
        expectNoOtherBoxes();

        // An accepted add stores and lists the text after Existing. Either way the list returns to
        // its first entry and the box is emptied.
        const QStringList expected =
            text.isEmpty() ? QStringList{"Existing"} : QStringList{"Existing", text};
        QCOMPARE(storedSignatures(f, me), expected);
        QCOMPARE(comboTexts(list), expected);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(box->text(), QString());
    }

    void managerEditThenUpdateWritesTheEntryChosenLast()
    {
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "First");
        addSignature(f, me, "Second");
        addSignature(f, f.otherAccount, "Theirs");
        SignaturesWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QComboBox>(&window, "cboSignature");
        auto* box = child<QLineEdit>(&window, "txtSignature");

        clickCaption(&window, "Label7"); // Edit
        // Edit copies the current entry, First, into the box, and the typed suffix extends it.
        QCOMPARE(box->text(), QStringLiteral("First"));
        QTest::keyClicks(box, " & 'more'");
        // Choosing Second after Edit makes Second the row that Update writes. The edited text
        // replaces Second, First stays as it was, and the other account's row is untouched.
        list->setCurrentIndex(1);
        clickCaption(&window, "Label5"); // Update
        expectNoOtherBoxes();

        QCOMPARE(storedSignatures(f, me), (QStringList{"First", "First & 'more'"}));
        QCOMPARE(storedSignatures(f, f.otherAccount), QStringList{"Theirs"});
        QCOMPARE(comboTexts(list), (QStringList{"First", "First & 'more'"}));
        // After Update the list is reloaded on its first entry and the box is cleared, so the next
        // Update finds it empty.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(box->text(), QString());

        // An emptied box is refused.
        MessageBox::expect(kEnterSignature, QMessageBox::Information, kTitle);
        clickCaption(&window, "Label5");
        expectNoOtherBoxes();
        // The refusal leaves both stored rows exactly as they were.
        QCOMPARE(storedSignatures(f, me), (QStringList{"First", "First & 'more'"}));
    }

    void managerDelete_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void managerDelete()
    {
        QFETCH(bool, yes);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "First");
        addSignature(f, me, "Second");
        SignaturesWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QComboBox>(&window, "cboSignature");
        auto* box = child<QLineEdit>(&window, "txtSignature");
        // Second is chosen and text is typed so the test can see that a Yes answer deletes Second
        // and clears the box, while No keeps both.
        list->setCurrentIndex(1);
        QTest::keyClicks(box, "typed");

        // The confirmation is a Critical question with an empty title, unlike the information
        // boxes titled kTitle. The scripted answer decides the outcome.
        MessageBox::expect("Are you sure you wish to delete this Signature?", QMessageBox::Critical,
                           QString(), yes ? QMessageBox::Yes : QMessageBox::No);
        clickCaption(&window, "Label2");
        expectNoOtherBoxes();

        const QStringList expected = yes ? QStringList{"First"} : QStringList{"First", "Second"};
        QCOMPARE(storedSignatures(f, me), expected);
        QCOMPARE(comboTexts(list), expected);
        QCOMPARE(box->text(), yes ? QString() : QStringLiteral("typed"));
    }

    void managerWithoutSignatures_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("Edit") << "Label7";
        QTest::newRow("Update") << "Label5";
        QTest::newRow("Delete") << "Label2";
    }
    // With no rows for this account, Edit, Update and Delete show no box and change nothing
    // stored. Edit alone empties the typed box, and the other two leave it.
    void managerWithoutSignatures()
    {
        QFETCH(QString, caption);
        Fixture f;
        addSignature(f, f.otherAccount, "Theirs");
        SignaturesWindow window(f.ctx, *f.main);
        window.show();
        auto* box = child<QLineEdit>(&window, "txtSignature");
        QTest::keyClicks(box, "typed");
        clickCaption(&window, caption);
        expectNoOtherBoxes(); // nothing is asked or said
        QCOMPARE(box->text(), caption == "Label7" ? QString() : QStringLiteral("typed"));
        // f.count counts the whole table, so 1 means only the other account's row exists.
        QCOMPARE(f.count("tblSignatures"), 1);
        QCOMPARE(storedSignatures(f, f.otherAccount), QStringList{"Theirs"});
    }

    void managerFailedAddIsReported()
    {
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "First");
        // The trigger aborts every INSERT on tblSignatures, so Add fails in the database.
        f.executeElsewhere("CREATE TRIGGER refuse BEFORE INSERT ON tblSignatures BEGIN "
                           "SELECT RAISE(ABORT, 'the disk is full'); END");
        SignaturesWindow window(f.ctx, *f.main);
        window.show();
        auto* box = child<QLineEdit>(&window, "txtSignature");
        QTest::keyClicks(box, "New one");
        clickCaption(&window, "Label6");
        // The failure is one unexpected box carrying the database's text, and the list keeps only
        // First.
        QCOMPARE(MessageBox::failures().size(), 1);
        QVERIFY(MessageBox::failures().first().contains("the disk is full"));
        QCOMPARE(comboTexts(child<QComboBox>(&window, "cboSignature")), QStringList{"First"});
        QCOMPARE(box->text(), QStringLiteral("New one")); // kept for another try
    }

    void closingRefreshesTheMainList_data()
    {
        // Four ways of closing the manager: the Close caption, its picture, the hidden command
        // button and the Escape key.
        QTest::addColumn<QString>("how");
        QTest::newRow("caption") << "Label4";
        QTest::newRow("picture") << "Image2";
        QTest::newRow("hidden command") << "cmdClose";
        QTest::newRow("Escape") << "Escape";
    }
    void closingRefreshesTheMainList()
    {
        QFETCH(QString, how);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        addSignature(f, me, "Keep");
        addSignature(f, me, "Default", true);
        // Default is the stored default and is current before the manager opens.
        f.main->LoadSigs();
        QCOMPARE(f.main->cboSignature->currentText(), QStringLiteral("Default"));
        // loadSigsCalls counts calls to LoadSigs, so the test can tell that closing reloads the
        // main list exactly once.
        const int calls = f.main->loadSigsCalls;

        SignaturesWindow window(f.ctx, *f.main);
        window.show();
        // Index 1 in the manager is Default, deleted below with a Yes answer.
        child<QComboBox>(&window, "cboSignature")->setCurrentIndex(1);
        MessageBox::expect("Are you sure you wish to delete this Signature?", QMessageBox::Critical,
                           QString(), QMessageBox::Yes);
        clickCaption(&window, "Label2");
        // Not refreshed while the manager is open.
        QCOMPARE(comboTexts(f.main->cboSignature),
                 (QStringList{"No Signature", "Keep", "Default"}));

        // A QPushButton with that name is hidden, so it is clicked directly. Captions and pictures
        // get a real left click, and Escape goes to the window.
        if (how == "Escape")
            QTest::keyClick(&window, Qt::Key_Escape);
        else if (auto* command = child<QPushButton>(&window, how))
            command->click();
        else
            QTest::mouseClick(child<QWidget>(&window, how), Qt::LeftButton);
        expectNoOtherBoxes();

        // After any way of closing, the main list is reloaded once. Default is gone, the list
        // falls back to 'No Signature' at index 0, and no stored default remains.
        QVERIFY(!window.isVisible());
        QCOMPARE(f.main->loadSigsCalls, calls + 1);
        QCOMPARE(comboTexts(f.main->cboSignature), (QStringList{"No Signature", "Keep"}));
        QCOMPARE(f.main->cboSignature->currentIndex(), 0);
        QCOMPARE(storedDefaults(f, me), QStringList());
    }

    void managerControlsCarryTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Flat pairs of object name and expected text: a caption, a hidden command and a picture
        // button for each action, plus the title and field labels.
        const QStringList table = {"Label3",           "Message Signatures",
                                   "Label1",           "Signature",
                                   "Label6",           "Add",
                                   "Label7",           "Edit",
                                   "Label5",           "Update",
                                   "Label2",           "Delete",
                                   "Label4",           "Close",
                                   "cmdAdd",           "Add",
                                   "Command1",         "Edit",
                                   "cmdUpdate",        "Update",
                                   "cmdDelete",        "Delete",
                                   "cmdClose",         "Close",
                                   "imgButtonwhitesm", "Add",
                                   "Image1",           "Edit",
                                   "imgButtonwhitelg", "Update",
                                   "Image3",           "Delete",
                                   "Image2",           "Close"};
        // Steps by two through the flat table, naming each row after its object.
        for (int i = 0; i < table.size(); i += 2)
            QTest::newRow(qPrintable(table[i])) << table[i] << table[i + 1];
    }
    void managerControlsCarryTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Fixture f;
        SignaturesWindow window(f.ctx, *f.main);
        // The object name, the fixed size and modality are checked on every row. The size is read
        // before show.
        QCOMPARE(window.objectName(), QStringLiteral("frmSignatures"));
        QCOMPARE(window.size(), QSize(260, 200));
        window.show();
        QVERIFY(window.isModal());
        QWidget* control = child<QWidget>(&window, name);
        QVERIFY(control);
        // A caption must show its text and fit its width on one line. A command must carry the
        // text but stay hidden. Anything else must be a PictureButton whose caption shows the
        // text.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
        } else if (auto* command = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(command->text(), text);
            QVERIFY(command->isHidden());
        } else {
            auto* picture = qobject_cast<PictureButton*>(control);
            QVERIFY(picture);
            QCOMPARE(picture->caption()->text(), text);
        }
    }
};

// Generates main, which creates the application object the widgets need and runs every test slot.
QTEST_MAIN(SignaturesTest)
#include "folders_signatures_test.moc"
