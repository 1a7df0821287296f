/*
 * Drives the towns dialog through real clicks and keys, with a scripted UI answering its modal
 * town editor and message boxes, a recording shell catching map scrolls, and a temporary folder
 * standing in as the program path. Each test starts from the fixture's three towns, fetches the
 * dialog through `loaded()`, which also shows it, and unloads it in TearDown. Any editor or
 * message answer is queued before the press that opens the box it answers. Results are read back
 * from the combo boxes, labels, the town collection and the written towns file.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/reference_commands_fixture.h"
#include "core/towns.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/tool_tips.h"
#include "core/widgets/edit_town.h"
#include "core/widgets/towns_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {
// Clicks the child button with this object name, with the left button at its centre.
void press(QWidget *d, const char *button) { QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton); }

// Selecting all and pressing Delete empties the box first, so the keys typed replace the old text
// rather than add to it.
void type(QLineEdit *e, const QString &text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Answers the next town editor with these fields and the given button.
void answer_editor(const QStringList &fields, const char *button = "cmdOK", QStringList *shown = nullptr) {
    // `fields` fill the boxes in the order listed below, so a shorter list leaves the later boxes
    // as the editor filled them: `{"Zzz"}` changes only the German name. `shown` is read before
    // any typing, so it records what the editor opened with.
    scripted_ui().answer_modal([fields, button, shown](QWidget *w) {
        auto *e = static_cast<frmEditTown *>(w);
        e->show();
        QLineEdit *boxes[] = {e->txtGermanName, e->txtSovietName, e->txtEast, e->txtNorth, e->txtNotes,
                              e->txtPopulation};
        if (shown)
            for (auto *b : boxes) *shown << b->text();
        for (int i = 0; i < fields.size(); ++i) type(boxes[i], fields[i]);
        press(e, button);
        // The editor's result becomes the modal call's return value, as a real modal run would
        // give it.
        return e->result();
    });
}

// Each test gets a fresh folder, shell and three towns: Borna, Aue and Zell, in that order, with
// Borna first.
class TownsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        state().app_path = folder.path();
        folder.mkdir("data");
        // The grid origin and map height feed the map position that Locate scrolls to.
        state().grid_north_origin = 46;
        state().frmMain.picMap_height = 7000;
        // The arguments are German name, Soviet name, ID, east, north, population and notes.
        // References are stored as four digits and shown as "05.68".
        add_town("Borna", "Bor", "{T1}", "0568", "4012", 1200, "Bridge");
        add_town("Aue", "Luga", "{T2}", "1000", "3000", 300);
        add_town("Zell", "Selo", "{T3}", "2000", "2000", 50);
    }
    // Unloading lets the next `loaded()` build the dialog again from the state the next test sets
    // up.
    void TearDown() override { frmTownsData::unload(); }
    frmTownsData &dialog() {
        auto &d = frmTownsData::loaded(nullptr);
        d.show();
        return d;
    }
    QStringList items(QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    TempFolder folder;
    RecordingShell shell;
};
}  // namespace

// `german_selected()` counts from one, and 0 means no choice, as the empty list shows below.
TEST_F(TownsDialog, LoadingListsBothNamesAndShowsTheFirstTown) {
    auto &d = dialog();
    EXPECT_EQ(d.windowTitle(), "Tarvo ][");
    EXPECT_EQ(items(d.cboGermanName()), (QStringList{"Borna", "Aue", "Zell"}));
    EXPECT_EQ(items(d.cboSovietName()), (QStringList{"Bor", "Luga", "Selo"}));
    EXPECT_EQ(d.german_selected(), 1);
    EXPECT_EQ(d.lblEast()->text(), "05.68");
    EXPECT_EQ(d.lblNorth()->text(), "40.12");
    EXPECT_EQ(d.lblNotes()->text(), "Bridge");
    EXPECT_EQ(d.lblPopulation()->text(), "1200");
    EXPECT_FALSE(d.edited);

    // The dialog is unloaded and the collection cleared, so the next `loaded()` shows an empty
    // list.
    frmTownsData::unload();
    state().colTowns.clear();
    auto &empty = dialog();
    EXPECT_EQ(empty.cboGermanName()->count(), 0);
    EXPECT_EQ(empty.german_selected(), 0);
    EXPECT_TRUE(empty.lblEast()->text().isEmpty());
    EXPECT_TRUE(empty.lblPopulation()->text().isEmpty());
    // With nothing chosen, Locate and Delete do nothing, while Edit reports error 5 in an
    // exclamation box under the program title.
    press(&empty, "cmdLocate");  // nothing chosen: nothing happens
    press(&empty, "cmdDelete");
    EXPECT_TRUE(shell.scrolls.empty());
    EXPECT_TRUE(scripted_ui().calls().empty());
    press(&empty, "cmdEdit");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when editing a town."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);
}

// Choosing in either combo box selects the same town in the other and refreshes the labels.
TEST_F(TownsDialog, PickingByEitherNameFollowsInTheOtherBox) {
    auto &d = dialog();
    d.cboGermanName()->setFocus();
    QTest::keyClick(d.cboGermanName(), Qt::Key_Down);
    EXPECT_EQ(d.cboSovietName()->currentText(), "Luga");
    EXPECT_EQ(d.lblPopulation()->text(), "300");
    QTest::keyClick(d.cboSovietName(), Qt::Key_Down);
    EXPECT_EQ(d.cboGermanName()->currentText(), "Zell");
    EXPECT_EQ(d.lblEast()->text(), "20.00");

    // Typed text is no choice: the other box's entry decides. Enter is Locate.
    type(d.cboGermanName()->lineEdit(), "Nowhere");
    // Typed text that matches no town clears the German choice. The Soviet box still holds Selo,
    // so Locate goes to Zell.
    EXPECT_EQ(d.german_selected(), 0);
    QTest::keyClick(d.cboGermanName()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(shell.scrolls.size(), 1u);
    // The expected scroll point is worked from Zell's stored reference and the fixture's grid
    // origin.
    EXPECT_EQ(shell.scrolls[0], QPoint(3000, (47 - 20) * 150 - 48));
    // Locate only hides the dialog, so `show()` brings back the same instance with its choices.
    EXPECT_FALSE(d.isVisible());  // hidden, still loaded

    // Both boxes typed into: nothing is chosen.
    d.show();
    type(d.cboSovietName()->lineEdit(), "Nowhere");
    press(&d, "cmdLocate");
    EXPECT_EQ(shell.scrolls.size(), 1u);
    EXPECT_TRUE(d.isVisible());
}

// Every note, up to 255 characters, must fit the fixed label in at most three lines. A note that
// is cut ends in an ellipsis and shows its whole text as a tool tip.
TEST_F(TownsDialog, ANoteOfAnyLengthStaysInItsBoxAndTheWindowKeepsItsSize) {
    QString words;
    while (words.size() < 255) words += QStringLiteral("bridge over the Tellya, ");
    // The sentence is repeated and cut to exactly 255 characters.
    words.truncate(255);
    const struct {
        QString note;
        int lines;  // 0: any number up to the box's three
        bool cut;
    } cases[] = {
        {"Town", 1, false},
        {"District town, on the main road, rail station, bridge over the Tellya", 0, false},
        {words, 3, true},
        {QString(255, 'x'), 3, true},  // no blank to wrap at
        {"", 0, false},
    };
    // These towns follow the fixture's three in the list, so after two Down keys reach Zell, each
    // further Down shows the next case in order.
    for (int i = 0; i < int(std::size(cases)); ++i)
        add_town(QStringLiteral("Town%1").arg(i), QStringLiteral("Gorod%1").arg(i), QStringLiteral("{N%1}").arg(i),
                 "1000", "1000", 1, cases[i].note);
    auto &d = dialog();
    // Sizes are only taken once the window is exposed, so they come from the real layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QSize size = d.size();
    BoundedLabel *note = d.lblNotes();
    const QSize box = note->size();
    d.cboGermanName()->setFocus();
    QTest::keyClick(d.cboGermanName(), Qt::Key_Down);
    QTest::keyClick(d.cboGermanName(), Qt::Key_Down);  // Zell, the last of the fixture's towns
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note.left(20).toStdString());
        QTest::keyClick(d.cboGermanName(), Qt::Key_Down);
        ASSERT_EQ(note->text(), c.note);
        EXPECT_EQ(d.size(), size);
        EXPECT_EQ(note->size(), box);
        const QStringList lines = note->shown_lines();
        if (c.lines) { EXPECT_EQ(lines.size(), c.lines); }
        EXPECT_LE(lines.size(), 3);
        // No shown line may be wider than the label itself.
        for (const QString &l : lines) EXPECT_LE(note->fontMetrics().horizontalAdvance(l), box.width()) << l.toStdString();
        EXPECT_EQ(note->is_cut(), c.cut);
        if (!c.cut) { EXPECT_EQ(lines.join(""), c.note); }
        if (c.cut) { EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))); }

        // The tool tip: the whole note where it is cut, none where it shows whole.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), note->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(note, &tip);
        EXPECT_EQ(QToolTip::isVisible() ? tool_tips::plain(QToolTip::text()) : QString(), c.cut ? c.note : QString());
        QToolTip::hideText();
        // Waiting for the tip to vanish keeps it from being counted as the next case's tip.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
    }
}

// Item 1 is Borna. A letter in its stored east reference makes Locate report error 13, scroll
// nothing and keep the dialog shown.
TEST_F(TownsDialog, LocateRefusesABadStoredReference) {
    state().colTowns.item(1)->xcoord = "05x8";
    auto &d = dialog();
    press(&d, "cmdLocate");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 13 when locating a town."});
    EXPECT_TRUE(shell.scrolls.empty());
    EXPECT_TRUE(d.isVisible());
}

// Add opens the editor with empty names, "00.00" references and population "0". After OK the list
// is sorted, the first town is shown, and the leading zeros of "0012" are dropped.
TEST_F(TownsDialog, AddSortsAndShowsTheFirstTown) {
    auto &d = dialog();
    QStringList shown;
    answer_editor({"Alt", "Staroye", "12.34", "05.60", "Mill", "0012"}, "cmdOK", &shown);
    press(&d, "cmdAdd");
    EXPECT_EQ(shown, (QStringList{"", "", "00.00", "00.00", "", "0"}));
    EXPECT_EQ(town_names(), (QStringList{"Alt", "Aue", "Borna", "Zell"}));
    EXPECT_EQ(items(d.cboSovietName()).first(), "Staroye");
    EXPECT_EQ(d.lblEast()->text(), "12.34");
    EXPECT_EQ(d.lblPopulation()->text(), "12");
    EXPECT_TRUE(d.edited);
    // Adding a town leaves `current_town` unset.
    EXPECT_FALSE(state().current_town);
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);

    // Cancel adds nothing.
    answer_editor({"Neu", "Novoye", "12.34", "05.60", "", "1"}, "cmdCancel");
    press(&d, "cmdAdd");
    EXPECT_EQ(state().colTowns.count(), 4);
    EXPECT_FALSE(state().current_town);
}

// The editor refuses each bad entry in turn and stays open: east "12.3" is not NN.NN, 40000 is
// above 32,767, and a double quote is refused in the German name. Escape then acts as Cancel.
TEST_F(TownsDialog, EditorRefusalsKeepItOpen) {
    auto &d = dialog();
    scripted_ui().answer_modal([](QWidget *w) {
        auto *e = static_cast<frmEditTown *>(w);
        e->show();
        type(e->txtGermanName, "Neu");
        type(e->txtEast, "12.3");
        press(e, "cmdOK");
        EXPECT_TRUE(e->isVisible());
        type(e->txtEast, "1234");
        type(e->txtPopulation, "40000");
        press(e, "cmdOK");
        EXPECT_TRUE(e->isVisible());
        type(e->txtPopulation, "40");
        type(e->txtGermanName, "Neu \"Ort\"");
        press(e, "cmdOK");
        EXPECT_TRUE(e->isVisible());
        QTest::keyClick(e, Qt::Key_Escape);  // as Cancel
        EXPECT_EQ(e->new_edit, "cancel");
        return e->result();
    });
    press(&d, "cmdAdd");
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"Please enter town coordinates using the format NN.NN!",
                           "The population must be a number from 0 to 32,767.",
                           "The German name cannot be stored: it holds the character '\"' (U+0022); use an "
                           "apostrophe instead."}));
    // Every message box uses the program title. The calls also hold the editor's own modal entry,
    // which is skipped.
    for (const auto &c : scripted_ui().calls()) {
        if (c.kind != "message") continue;  // the editor itself
        EXPECT_EQ(c.title, ui::kProgramTitle);  // one title in the dialog
    }
    EXPECT_EQ(state().colTowns.count(), 3);
    // A cancelled editor leaves the list unmarked, even after its refusals.
    EXPECT_FALSE(d.edited);
}

// Edit fills the editor from the town shown and changes that town where it stands. The list is not
// sorted again and the town keeps its ID.
TEST_F(TownsDialog, EditKeepsThePlaceAndDeleteAsksFirst) {
    auto &d = dialog();
    QStringList shown;
    answer_editor({"Zzz"}, "cmdOK", &shown);
    press(&d, "cmdEdit");
    EXPECT_EQ(shown, (QStringList{"Borna", "Bor", "05.68", "40.12", "Bridge", "1200"}));
    EXPECT_EQ(town_names(), (QStringList{"Zzz", "Aue", "Zell"}));  // not sorted again
    EXPECT_EQ(state().colTowns.item(1)->ID, "{T1}");
    EXPECT_EQ(d.cboGermanName()->currentText(), "Zzz");
    EXPECT_TRUE(d.edited);

    QTest::keyClick(d.cboGermanName(), Qt::Key_Down);  // Aue
    scripted_ui().answer_message(ui::No);
    // Delete asks first and removes the chosen town only on Yes. The list then shows its first
    // town again.
    press(&d, "cmdDelete");
    EXPECT_EQ(state().colTowns.count(), 3);
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdDelete");
    EXPECT_EQ(town_names(), (QStringList{"Zzz", "Zell"}));
    const auto &q = scripted_ui().calls().back();
    EXPECT_EQ(q.text, "Delete the selected town from the list?");
    EXPECT_EQ(q.icon, ui::Question);
    EXPECT_EQ(d.cboGermanName()->currentText(), "Zzz");
}

// Exit and the close box ask to save only once the list has changed.
TEST_F(TownsDialog, ExitAsksToSaveAfterAChange) {
    folder.write("data/towns.txt", "old");
    auto &d = dialog();
    QTest::keyClick(&d, Qt::Key_Escape);  // Esc is Exit; nothing changed: no question
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_FALSE(d.isVisible());

    d.show();
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdDelete");
    scripted_ui().answer_message(ui::No);
    // Answering No writes nothing, yet it still clears `edited`, so the next Exit will not ask.
    d.close();  // the close box asks like Exit
    ASSERT_EQ(scripted_ui().calls().size(), 2u);
    EXPECT_EQ(scripted_ui().calls()[1].text,
              "Save changes to the file? If you select 'no' your changes will be\ndisregarded when you quit Tarvo II.");
    EXPECT_EQ(scripted_ui().calls()[1].buttons, ui::YesNo);
    EXPECT_EQ(folder.read("data/towns.txt"), QByteArray("old"));
    EXPECT_FALSE(d.edited);
    EXPECT_FALSE(d.isVisible());

    // Shown again as it was left, and Exit does not ask again.
    scripted_ui().clear();
    scripted_ui().answer_modal([](QWidget *w) {
        auto *again = static_cast<frmTownsData *>(w);
        EXPECT_EQ(again->cboGermanName()->count(), 2);
        press(again, "cmdExit");
        return again->result();
    });
    towns_editor::cmdTownsData_Click();
    EXPECT_EQ(scripted_ui().calls().size(), 1u);
    EXPECT_EQ(scripted_ui().calls()[0].text, "frmTownsData");
}

// A failed write reports error 75 with the file's path, writes nothing and keeps the dialog open
// and marked. The read-only step runs only where the folder can be made read-only, and the folder
// can be written again once the block ends.
TEST_F(TownsDialog, ExitWritesTheFileOrSaysWhyNot) {
    folder.write("data/towns.txt", "old");
    auto &d = dialog();
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdDelete");  // Borna goes
    {
        ReadOnlyFolder ro(folder.file("data"));
        if (ro.works()) {
            scripted_ui().answer_message(ui::Yes);
            press(&d, "cmdExit");
            EXPECT_TRUE(scripted_ui().message_texts().last().startsWith("Error 75 when exiting! Nothing was saved.\n" +
                                                                        folder.file("data/towns.txt") + ": "));
            EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.edited);
            EXPECT_EQ(folder.read("data/towns.txt"), QByteArray("old"));
        }
    }
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdExit");
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.edited);
    // Each line holds quoted names, references, notes and ID, with the population unquoted, and
    // ends in CR LF.
    EXPECT_EQ(folder.read("data/towns.txt"), QByteArray("\"Aue\",\"Luga\",\"1000\",\"3000\",\"\",300,\"{T2}\"\r\n"
                                                        "\"Zell\",\"Selo\",\"2000\",\"2000\",\"\",50,\"{T3}\"\r\n"));
}

// Before writing, Exit checks every town and refuses a double quote in any field, naming the town
// and the field. The file stays untouched and the changes are kept for editing.
TEST_F(TownsDialog, ExitRefusesATownTheFileCannotHoldAndKeepsTheChanges) {
    folder.write("data/towns.txt", "old");
    // Item 2 is Aue, which is the first town once Borna is deleted.
    state().colTowns.item(2)->notes = "Ford \"B\"";  // as a hand-made file may hold it
    auto &d = dialog();
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdDelete");  // Borna goes
    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdExit");
    ASSERT_EQ(scripted_ui().calls().size(), 2u);
    const auto &box = scripted_ui().calls()[1];
    EXPECT_EQ(box.text, "The notes of the town 'Aue' cannot be saved: it holds the character '\"' (U+0022); use an "
                        "apostrophe instead.\nEdit the town so that the file can hold it. Nothing was saved.");
    EXPECT_EQ(box.icon, ui::Exclamation);
    EXPECT_EQ(box.title, ui::kProgramTitle);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.edited);
    EXPECT_EQ(folder.read("data/towns.txt"), QByteArray("old"));

    // Mended in the editor, the list is saved at the next Exit.
    answer_editor({"Aue", "Luga", "10.00", "30.00", "Ford 'B'"});
    press(&d, "cmdEdit");  // Aue is shown first now
    scripted_ui().answer_message(ui::Yes);
    press(&d, "cmdExit");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(folder.read("data/towns.txt"), QByteArray("\"Aue\",\"Luga\",\"1000\",\"3000\",\"Ford 'B'\",300,\"{T2}\"\r\n"
                                                        "\"Zell\",\"Selo\",\"2000\",\"2000\",\"\",50,\"{T3}\"\r\n"));
}
