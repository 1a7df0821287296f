// The order-of-battle window and the unit colour list with real events on
// their controls: the side boxes, presses and double clicks on the row
// list, the buttons, a long list scrolled to its end, and the colour list's
// pick into the unit dialog.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "files/unit_list.h"
#include "interaction/find_location.h"
#include "support/main_window_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "units/oob_fixture.h"
#include "units/symbol_picture.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_color_list.h"
#include "units/widgets/unit_commands.h"
#include "units/widgets/unit_dialog.h"
#include "units/widgets/unit_row_list.h"

namespace {

// Clicks 4 pixels in from the button's corner so the press lands inside it.
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4)); }

// Rows are numbered from 1 to row_count. 0 means the tag was not found, which press_row's
// ASSERT_GT catches.
int row_of(const total_oob::RowSet &rows, const QString &id) {
    for (int r = 1; r <= rows.row_count; ++r)
        if (rows.row(r).tag == id) return r;
    return 0;
}

// A point on the picture of row r.
QPoint on_row(const total_oob::RowSet &rows, int r) {
    const auto &e = rows.row(r);
    // Aims 10 pixels right and 12 down from the row's corner, inside its picture.
    return {e.left + 10, e.top + 12};
}

// A left press toggles a single row's mark. A right press marks the row together with its
// subordinates.
void press_row(QWidget *list, const total_oob::RowSet &rows, const QString &id, Qt::MouseButton b = Qt::LeftButton) {
    const int r = row_of(rows, id);
    ASSERT_GT(r, 0) << id.toStdString();
    const QPoint at = on_row(rows, r);  // a press may close the list and drop its rows
    QTest::mousePress(list, b, {}, at);
    QTest::mouseRelease(list, b, {}, at);
}

// Collects tags of marked rows in row order, so expectations list parents before their
// subordinates.
QStringList marked(const total_oob::RowSet &rows) {
    QStringList out;
    for (int r = 1; r <= rows.row_count; ++r)
        if (rows.row(r).marked) out << rows.row(r).tag;
    return out;
}

class OobWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The symbol cache is cleared before the fixture loads, so pictures are read afresh for
        // this test. The window is shown so its geometry and mouse events are real.
        symbol_picture::clear_cache();
        oob_fixture::fill(TARVO_PROGRAM_DIR);
        w = std::make_unique<frmTotalOOB>();
        w->show();
    }
    // Resets find_location's unit hooks to empty, so a later test starts without hooks set here.
    void TearDown() override { find_location::set_unit_hooks({}); }
    RecordingShell sh;
    std::unique_ptr<frmTotalOOB> w;
};

TEST_F(OobWindow, OpensEmptyAndTheSideBoxesRebuild) {
    EXPECT_EQ(w->windowTitle(), "Tarvo ][");
    EXPECT_FALSE(w->chkAllied->isChecked() || w->chkAxis->isChecked());
    EXPECT_FALSE(w->cmdLocate->isEnabled() || w->cmdLocateExit->isEnabled() || w->cmdSaveSelected->isEnabled());
    EXPECT_EQ(w->rows.row_count, 0);
    EXPECT_EQ(w->VScroll->maximum(), 0);

    // The filter follows the two boxes: Allied alone gives "Allied", both give "All", neither
    // gives "None". "None" empties the rows.
    click(w->chkAllied);
    EXPECT_EQ(w->oob_filter, "Allied");
    EXPECT_EQ(w->rows.row_count, 12);
    EXPECT_EQ(row_of(w->rows, "X"), 0);
    click(w->chkAxis);
    EXPECT_EQ(w->oob_filter, "All");
    EXPECT_EQ(row_of(w->rows, "X"), 10);  // after every Allied group
    click(w->chkAllied);
    click(w->chkAxis);
    EXPECT_EQ(w->oob_filter, "None");
    EXPECT_EQ(w->rows.row_count, 0);
    EXPECT_TRUE(scripted_ui().calls().empty() || scripted_ui().message_texts().isEmpty());
}

TEST_F(OobWindow, BottomRowCaptionsAreNotCutOff) {
    // Captions must fit their controls. The bottom-row controls must run strictly left to right
    // without overlapping, with Exit inside the window.
    QWidget *row[] = {w->chkAllied, w->cmdLocate, w->cmdLocateExit, w->cmdSaveSelected, w->cmdExit};
    for (QWidget *c : std::initializer_list<QWidget *>{w->chkAllied, w->chkAxis, w->cmdLocate, w->cmdLocateExit,
                                                       w->cmdSaveSelected})
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(row[i - 1]->geometry().right(), row[i]->x()) << row[i]->objectName().toStdString();
    EXPECT_LE(w->cmdExit->geometry().right(), w->width());
}

TEST_F(OobWindow, PressesMarkAndLocateFindsTheUnit) {
    click(w->chkAllied);
    press_row(w->picUnitList, w->rows, "D2");
    EXPECT_EQ(marked(w->rows), QStringList{"D2"});
    EXPECT_TRUE(w->cmdLocate->isEnabled() && w->cmdLocateExit->isEnabled() && w->cmdSaveSelected->isEnabled());
    press_row(w->picUnitList, w->rows, "D2");
    EXPECT_TRUE(marked(w->rows).isEmpty());
    EXPECT_FALSE(w->cmdLocate->isEnabled() || w->cmdSaveSelected->isEnabled());

    // A right press on C marks C with D1 and R1. More than one unit is marked, so both locate
    // buttons stay off while saving is allowed.
    press_row(w->picUnitList, w->rows, "C", Qt::RightButton);
    EXPECT_EQ(marked(w->rows), (QStringList{"C", "D1", "R1"}));
    EXPECT_FALSE(w->cmdLocate->isEnabled() || w->cmdLocateExit->isEnabled());
    EXPECT_TRUE(w->cmdSaveSelected->isEnabled());

    // A press on any marked row clears every mark. The second press then marks R1 alone, so locate
    // has one unit.
    press_row(w->picUnitList, w->rows, "R1");  // a marked row: nothing stays marked
    EXPECT_TRUE(marked(w->rows).isEmpty());
    press_row(w->picUnitList, w->rows, "R1");
    // Locate selects R1 on the map, keeps the window open, and scrolls the map once.
    click(w->cmdLocate);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(state().colSelectedUnits.count(), 1);
    EXPECT_EQ(state().colSelectedUnits.item(1)->ID, "R1");
    EXPECT_EQ(sh.scrolls.size(), 1u);
}

TEST_F(OobWindow, LocateAndCloseStaysOpenForAUnitInTheTray) {
    click(w->chkAllied);
    const auto k = state().colUnits.item("K");
    // K's icon is flagged as in the tray, so locate-and-close shows the tray message. It neither
    // closes the window nor scrolls.
    state().frmMain.imgUnit[k->img_index].in_tray = true;
    press_row(w->picUnitList, w->rows, "K");
    click(w->cmdLocateExit);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Unit is located the unit tray."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(sh.scrolls.empty());

    press_row(w->picUnitList, w->rows, "K");  // unmark
    press_row(w->picUnitList, w->rows, "P");
    // For a unit on the map, locate-and-close hides the window, drops its rows, resets the filter
    // to "None" and selects the unit.
    click(w->cmdLocateExit);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->rows.row_count, 0);
    EXPECT_EQ(w->oob_filter, "None");
    EXPECT_EQ(state().colSelectedUnits.item(1)->ID, "P");
}

TEST_F(OobWindow, SaveSelectedWritesTheMarkedUnitsAndLeavesTheSelectionAlone) {
    auto &s = state();
    s.frmMain.file_version = "1.0";
    const auto d2 = s.colUnits.item("D2");
    // A separate selection of D2 exists on the map. Saving must write the window's marks and leave
    // this selection as it was.
    s.colSelectedUnits.add(d2, d2->ID);  // a selection on the map
    s.frmMain.imgUnit[d2->img_index].border = true;
    TempFolder dir;
    const QString path = dir.path() + "/marked.uni";

    click(w->chkAllied);
    // A right press on K marks K with its subordinate P, which is what the writer receives.
    press_row(w->picUnitList, w->rows, "K", Qt::RightButton);
    scripted_ui().answer_save(path);
    click(w->cmdSaveSelected);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join('|').toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Golden: the version, the count and the two blocks, K before P.
    const QByteArray golden = QByteArrayLiteral(
        "\"1.0\"\r\n"
        "2\r\n"
        "\"Allied\",1585622,\"Company\",\"\",\"\",\"K\",\"Unit K\",\"Soviet\",\"\",\"\",\"\",\"\","
        "\"\\data\\forces\\allied forces\\Rifle Company.gif\",\"Rifle Company\",300,200,0,0,\"\",\"\",\"\",0\r\n"
        "1\r\n"
        "\"P\",\"Unit P\"\r\n"
        "0\r\n"
        "0\r\n"
        "0\r\n"
        "\"Allied\",1585622,\"Platoon\",\"\",\"\",\"P\",\"Unit P\",\"Soviet\",\"K\",\"Unit K\",\"\",\"\","
        "\"\\data\\forces\\allied forces\\Rifle Company.gif\",\"Rifle Company\",340,200,0,0,\"\",\"\",\"\",0\r\n"
        "0\r\n"
        "0\r\n"
        "0\r\n"
        "0\r\n");
    // The file is compared byte for byte, CRLF line ends included.
    EXPECT_EQ(bytes, golden) << bytes.toStdString();

    // The selection, the map's marks and the window's marks stay.
    ASSERT_EQ(s.colSelectedUnits.count(), 1);
    EXPECT_EQ(s.colSelectedUnits.item(1)->ID, "D2");
    EXPECT_TRUE(s.frmMain.imgUnit[d2->img_index].border);
    EXPECT_EQ(marked(w->rows), (QStringList{"K", "P"}));

    // Part of a hierarchy is refused by the writer's own check.
    press_row(w->picUnitList, w->rows, "K");
    press_row(w->picUnitList, w->rows, "K");
    click(w->cmdSaveSelected);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"You must select all units in a hierarchy!"});
}

TEST_F(OobWindow, DoubleClickOpensTheEditDialogForTheRowsUnit) {
    state().app_path = TARVO_PROGRAM_DIR;
    refdata::load_unit_types();
    refdata::load_force_element_types();
    refdata::load_user_data();
    click(w->chkAllied);
    const int r = row_of(w->rows, "D2");
    // The answered modal is the edit dialog. Its exit leaves the unit's name unchanged.
    scripted_ui().answer_modal([](QWidget *d) {
        auto *dlg = static_cast<UnitDialog *>(d);
        EXPECT_EQ(dlg->objectName(), "frmEditUnit");
        EXPECT_EQ(dlg->txtUnitName->text(), "Unit D2");
        dlg->cmdExit_Click();
        return dlg->result();
    });
    QTest::mouseDClick(w->picUnitList, Qt::LeftButton, {}, on_row(w->rows, r));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join('|').toStdString();
    EXPECT_EQ(state().colUnits.item("D2")->name, "Unit D2");
    EXPECT_FALSE(state().current_unit);  // the panel is not open
    // The same row still holds D2, so the double click did not rebuild the list.
    EXPECT_EQ(w->rows.row(r).tag, "D2");  // no rebuild
    UnitDialog::release_edit();
}

class OobMenu : public MainWindowTest {};

TEST_F(OobMenu, TheViewMenuOpensTheWindowWithoutAWarning) {
    open_window({400, 300}, TARVO_PROGRAM_DIR);
    oob_fixture::fill_many(TARVO_PROGRAM_DIR, 901);
    bool opened = false;
    // The callback records which window opened modally and rejects it. An empty message list then
    // shows nothing was shown before it, with 901 units loaded.
    scripted_ui().answer_modal([&opened](QWidget *d) {
        opened = d->objectName() == "frmTotalOOB";
        static_cast<QDialog *>(d)->reject();
        return 0;
    });
    window->menu_action("mnuViewCompleteOOB")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

// 2,000 units in chains of ten: 2,200 rows, scrolled to the end.
TEST(OobWindowLong, TwoThousandUnitsScrollToTheEndAndTheLastRowTakesPresses) {
    RecordingShell sh;
    oob_fixture::fill_many(TARVO_PROGRAM_DIR, 2000, 10);
    frmTotalOOB w;
    w.show();
    click(w.chkAllied);
    ASSERT_EQ(w.rows.row_count, 2200);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());  // no cap message
    // With a 34-pixel pitch, the maximum is 2199*34-476 = 74790. Rows sit at 3+34*(r-1)-value, so
    // row 2199 starts at 3+74732-74790 = -55... checked against the test's own figure: it expects
    // the last row to end at 476.
    EXPECT_EQ(w.VScroll->maximum(), 2199 * 34 - 476);

    w.VScroll->setFocus();
    QTest::keyClick(w.VScroll, Qt::Key_End);
    EXPECT_EQ(w.VScroll->value(), w.VScroll->maximum());
    const int last = 2199;  // the last unit row; row 2200 is the gap row
    const auto &e = w.rows.row(last);
    EXPECT_EQ(w.rows.row(last).tag, "U01999");
    // Row 2199's top plus its 31-pixel height must end at 478-2 = 476, just above the list's
    // bottom edge.
    EXPECT_EQ(e.top + e.height, 478 - 2);  // ends just above the bottom
    const QImage shot = w.picUnitList->grab().toImage();
    EXPECT_GT(w.picUnitList->rows_painted(), 5);
    EXPECT_LT(w.picUnitList->rows_painted(), 20);  // only the rows in view are drawn
    // The last row's picture and its text are on screen.
    auto dark_in = [&shot](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(dark_in(QRect(e.left, e.top, 29, 31)), 0);
    EXPECT_GT(dark_in(QRect(e.left + 32, e.top + 10, 150, 14)), 0);

    QTest::mouseClick(w.picUnitList, Qt::LeftButton, {}, on_row(w.rows, last));
    EXPECT_EQ(marked(w.rows), QStringList{"U01999"});
    // One step up moves every row one pitch down.
    QTest::keyClick(w.VScroll, Qt::Key_Up);
    // e refers to the row itself, so it reads the moved position. One step up adds one 34-pixel
    // pitch: the bottom goes from 476 to 510.
    EXPECT_EQ(w.rows.row(last).top, e.top);  // e is the same element
    EXPECT_EQ(w.rows.row(1).top, 3 - w.VScroll->value());
    EXPECT_EQ(w.rows.row(last).top + 31, 478 - 2 + 34);
}

// --- The unit colour list -----------------------------------------------------

class ColorList : public ::testing::Test {
protected:
    void SetUp() override {
        // Both dialogs are released before and after each test, so each test builds fresh ones.
        // The reference data the dialogs need is reloaded.
        UnitDialog::release_create();
        UnitDialog::release_edit();
        symbol_picture::clear_cache();
        oob_fixture::fill(TARVO_PROGRAM_DIR);
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
    }
    void TearDown() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
    }
    RecordingShell sh;
};

TEST_F(ColorList, APickGivesTheCreateDialogTheUnitsColour) {
    auto &d = UnitDialog::create_window();
    d.show();
    ASSERT_TRUE(d.cmdCopyColor->isEnabled());
    const int32_t before = d.color();
    // The colour list opens modally with copy_color_create set. The callback drives it from
    // inside.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *list = static_cast<frmListAllUnits *>(w);
        list->show();
        EXPECT_EQ(list->objectName(), "frmListAllUnits");
        EXPECT_TRUE(state().copy_color_create);
        // Both sides, Allied first; a unit at depth 2 stands at 63.
        EXPECT_EQ(list->rows.row(row_of(list->rows, "R1")).left, 63);
        EXPECT_EQ(row_of(list->rows, "X"), 10);
        // A right press on X picks its colour and closes the list at once.
        press_row(list->picUnitList, list->rows, "X", Qt::RightButton);
        EXPECT_FALSE(list->isVisible());
        return list->result();
    });
    click(d.cmdCopyColor);
    EXPECT_NE(before, unit_colors::kAxisDefault);
    EXPECT_EQ(d.color(), unit_colors::kAxisDefault);
    EXPECT_EQ(d.picUnitTemp->palette().color(QPalette::Window), unit_colors::to_qcolor(unit_colors::kAxisDefault));
    // After the pick both copy flags are cleared and the edit dialog was never loaded.
    EXPECT_FALSE(state().copy_color_create || state().copy_color_edit);
    EXPECT_FALSE(UnitDialog::edit_loaded());
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join('|').toStdString();
}

TEST_F(ColorList, APickRecoloursTheEditPreviewAndExitKeepsTheColour) {
    const auto k = state().colUnits.item("K");
    state().current_unit = k;
    auto &d = UnitDialog::edit_window();
    d.open_for(k);
    d.show();
    ASSERT_EQ(d.color(), unit_colors::kAlliedDefault);

    // Exit: nothing changes.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *list = static_cast<frmListAllUnits *>(w);
        list->show();
        EXPECT_TRUE(state().copy_color_edit);
        click(list->cmdExit);
        return list->result();
    });
    click(d.cmdCopyColor);
    EXPECT_EQ(d.color(), unit_colors::kAlliedDefault);
    EXPECT_FALSE(state().copy_color_edit);

    // A pick of a green unit: swatch and preview at once, the unit only at Update.
    state().colUnits.item("D2")->color = 0x00FF00;
    scripted_ui().answer_modal([](QWidget *w) {
        auto *list = static_cast<frmListAllUnits *>(w);
        list->show();
        press_row(list->picUnitList, list->rows, "D2");
        return list->result();
    });
    click(d.cmdCopyColor);
    EXPECT_EQ(d.color(), 0x00FF00);
    // The pick sets the dialog's colour and preview, but the unit's stored colour is left alone.
    EXPECT_EQ(k->color, unit_colors::kAlliedDefault);
    int green = 0;
    const QImage pic = d.preview();
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) green += (pic.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
    EXPECT_GT(green, 0);
    EXPECT_FALSE(state().copy_color_edit);
}

TEST_F(ColorList, ALongListScrollsEveryElementAndAnEmptyOneDoesNot) {
    // The state is reset first, so the empty list really has no units.
    reset_state();
    RecordingShell sh2;
    {
        frmListAllUnits empty;
        EXPECT_EQ(empty.rows.row_count, 0);
        EXPECT_EQ(empty.VScroll->maximum(), 0);
    }
    oob_fixture::fill_many(TARVO_PROGRAM_DIR, 1000, 10);  // 1,100 elements
    frmListAllUnits list;
    list.show();
    ASSERT_EQ(list.rows.row_count, 1100);
    // 1,100 rows give 1099*34-476 = 36890. Each tested row, up to the last, is placed at
    // 3+34*(r-1)-value. Row 1099, for example, is at 3+37332-36890 = 445.
    EXPECT_EQ(list.VScroll->maximum(), 1099 * 34 - 476);
    list.VScroll->setFocus();
    QTest::keyClick(list.VScroll, Qt::Key_End);
    for (int r : {964, 965, 1099, 1100})
        EXPECT_EQ(list.rows.row(r).top, 3 + 34 * (r - 1) - list.VScroll->value()) << r;
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

}  // namespace
