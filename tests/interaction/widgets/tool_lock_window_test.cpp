// The tool bar lock and the state every tool leaves, in the real window with
// real events: a measuring tool keeps its own button through every other
// tool that takes and frees the lock, deleting the shown unit ends the tools
// that work on it, Delete everything leaves the lock and every pressed face
// matching the modes, and the placing tools drop a multi-selection.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/widgets/label_dialog.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/widgets/toggle_button.h"
#include "interaction/selection.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "units/widgets/unit_dialog.h"

using namespace selection_fixture;

namespace {

class ToolWindow : public MainWindowTest {
protected:
    // The window is shown before anything else because show_unit later requires the unit panel to
    // be visible, and a hidden window makes isVisible false for every child.
    void SetUp() override {
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        map = window->picMap();
        a = unit_at("A", 400, 400);
        b = unit_at("B", 600, 400);
    }
    // Releases the unit create dialog, the waypoint data dialog and the fire missions dialog, any
    // of which a tool under test may have opened, before the next test case opens its own window.
    void TearDown() override {
        UnitDialog::release_create();
        frmWaypointdata::release();
        fire_missions::destroy_dialog();
    }

    // EXPECT_NE records a failure that names the missing button but does not stop the test; the
    // caller gets nullptr, and click then sends nothing.
    QPushButton *find(const char *name) {
        auto *w = window->findChild<QPushButton *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name) {
        if (QPushButton *w = find(name)) QTest::mouseClick(w, Qt::LeftButton);
    }
    // p is in map widget pixels. The default is a plain left click with no modifier keys.
    void press_map(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        QTest::mouseClick(map, button, k, p);
    }
    // The pointer moves onto p (by a neighbour first: a move to where the
    // pointer already is sends nothing).
    void move_to(QPoint p) {
        QTest::mouseMove(map, p + QPoint(1, 1));
        QTest::mouseMove(map, p);
    }
    // The icon's left and top plus (14, 15) give the grab point that the other helpers press and
    // aim at. For example, an icon with left 400 and top 400 gives (414, 415).
    QPoint centre(const std::shared_ptr<oUnits> &u) const {
        const auto &icon = state().frmMain.imgUnit[u->img_index];
        return {icon.left + 14, icon.top + 15};
    }
    // A left press on the unit's icon shows it in the unit panel.
    void show_unit(const std::shared_ptr<oUnits> &u) {
        press_map(centre(u));
        // A fatal ASSERT here returns only from this helper, so the calling test goes on after the
        // failure is recorded.
        ASSERT_EQ(state().current_unit, u);
        ASSERT_TRUE(window->picUnitInfo()->isVisible());
    }
    // Edit > "Delete everything..." answered Yes.
    void delete_everything() {
        // The Yes must be queued before the trigger because the confirmation box is asked for
        // while the action runs.
        scripted_ui().answer_message(ui::Yes);
        window->menu_action("mnuDeleteAll")->trigger();
    }
    // The lock buttons that are enabled, in the lock's order.
    QStringList enabled_lock_buttons() const {
        QStringList out;
        for (const QString &n : frmMain::lock_buttons())
            if (window->button(n)->isEnabled()) out << n;
        return out;
    }
    // This reads the pressed look through toggle_button, not a mode flag, so tests that compare it
    // with the flags check that the two agree.
    bool face(const char *name) { return toggle_button::is_pressed(find(name)); }
    // Counts the recorded scripted calls of kind "modal", that is, every dialog shown modally
    // since the scripted UI was last reset.
    static int modal_calls() {
        int n = 0;
        for (const auto &c : scripted_ui().calls()) n += c.kind == QLatin1String("modal");
        return n;
    }

    MapPictureBox *map = nullptr;
    std::shared_ptr<oUnits> a, b;
};

// --- One lock rule for every holder ------------------------------------------

enum class Measure { Range, Path };
// Each value is one way another tool takes the tool bar lock and frees it again while a measuring
// tool runs.
enum class Other { WaypointsButton, WaypointsRightPress, WaypointsCancelYes, Aoo, LabelDoubleClickExit, FireMissionExit };

// name_of values become the parameterised test names, so they must stay valid identifiers.
const char *name_of(Measure m) { return m == Measure::Range ? "Range" : "Path"; }
const char *name_of(Other o) {
    switch (o) {
    case Other::WaypointsButton: return "WaypointsButton";
    case Other::WaypointsRightPress: return "WaypointsRightPress";
    case Other::WaypointsCancelYes: return "WaypointsCancelYes";
    case Other::Aoo: return "Aoo";
    case Other::LabelDoubleClickExit: return "LabelDoubleClickExit";
    case Other::FireMissionExit: return "FireMissionExit";
    }
    return "";
}

// The parameter pairs one of the two measuring tools with one of the six other lock holders, which
// gives twelve cases.
class MeasureThroughOtherTools : public ToolWindow, public ::testing::WithParamInterface<std::tuple<Measure, Other>> {
protected:
    // This is the button that starts and stops the measuring tool under test. It is the one lock
    // button expected to stay enabled.
    const char *own() const { return std::get<0>(GetParam()) == Measure::Range ? "cmdRangecheck" : "cmdPathRange"; }
    bool measuring() const {
        const auto &m = state().frmMain;
        return std::get<0>(GetParam()) == Measure::Range ? m.rangecheck_mode : m.pathrange_mode;
    }
    // While the measuring tool runs only its own button of the fifteen is
    // usable, and it shows pressed.
    void expect_only_own_button() {
        EXPECT_TRUE(measuring());
        EXPECT_EQ(enabled_lock_buttons(), QStringList{own()});
        EXPECT_TRUE(face(own()));
        EXPECT_TRUE(window->tool_bar_locked());
    }
    // A label placed through the label dialog, before the measuring starts.
    QPoint place_label() {
        scripted_ui().answer_modal([](QWidget *w) {
            auto *d = qobject_cast<frmLabel *>(w);
            d->txtLabeltext->setPlainText("Depot");
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            return 0;
        });
        click("cmdLabel");
        scripted_ui().answer_modal([](QWidget *w) {
            QTest::mouseClick(qobject_cast<frmLabel *>(w)->cmdCancel, Qt::LeftButton);
            return 0;
        });
        press_map({1000, 1000});
        const auto &l = state().frmMain.lblUser[1];
        return {l.left + 3, l.top + 3};
    }
};

TEST_P(MeasureThroughOtherTools, KeepsItsOwnButtonAndAllFifteenComeBackAtTheEnd) {
    const Other other = std::get<1>(GetParam());
    // The label is placed before the measuring starts, because placing it takes the lock itself.
    // Only the label case needs it.
    const QPoint label = other == Other::LabelDoubleClickExit ? place_label() : QPoint();
    // All fifteen lock buttons must be enabled before the measuring starts, so the final count
    // proves that each one came back.
    ASSERT_EQ(enabled_lock_buttons().size(), 15);
    click(own());
    expect_only_own_button();
    // A unit is put in the panel so that the waypoint button exists. The other cases do the same,
    // so the start is alike in every case.
    show_unit(a);

    switch (other) {
    case Other::WaypointsButton:
    case Other::WaypointsRightPress:
    case Other::WaypointsCancelYes:
        // Waypoints start from the panel's button for the shown unit A and take the lock while the
        // measuring tool still holds it.
        click("cmdUnitWaypoints");
        ASSERT_TRUE(state().frmMain.set_waypoints);
        expect_only_own_button();
        if (other == Other::WaypointsButton) {
            click("cmdUnitWaypoints");
        } else if (other == Other::WaypointsRightPress) {
            // A right press on the map is the second way tried to end the waypoints.
            press_map({900, 900}, Qt::RightButton);
        } else {
            // The left press asks this question. Yes ends the drawing, and the waypoint data
            // dialog that is then shown modally is closed with its Cancel.
            scripted_ui().answer_message(ui::Yes);  // "Stop drawing waypoints?"
            scripted_ui().answer_modal([](QWidget *w) {
                QTest::mouseClick(static_cast<frmWaypointdata *>(w)->cmdCancel, Qt::LeftButton);
                return 0;
            });
            press_map({900, 900});
            EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Stop drawing waypoints?"});
        }
        EXPECT_FALSE(state().frmMain.set_waypoints);
        EXPECT_FALSE(face("cmdUnitWaypoints"));
        break;
    case Other::Aoo:
        click("cmdDrawAOO");
        ASSERT_TRUE(state().frmMain.draw_aoo_mode);
        expect_only_own_button();
        // A point of the area is pressed before the tool ends, so the area tool holds a started
        // area when its button turns it off.
        press_map({900, 900});
        click("cmdDrawAOO");
        EXPECT_FALSE(state().frmMain.draw_aoo_mode);
        break;
    case Other::LabelDoubleClickExit:
        scripted_ui().answer_modal([](QWidget *w) {
            QTest::mouseClick(qobject_cast<frmLabel *>(w)->cmdCancel, Qt::LeftButton);
            return 0;
        });
        // A double click on the label opens its edit dialog, answered Cancel. The edit takes the
        // lock and must give it back when it ends.
        QTest::mouseDClick(map, Qt::LeftButton, {}, label);
        EXPECT_EQ(modal_calls(), 3);  // the two of the placing, and the edit
        break;
    case Other::FireMissionExit: {
        // The tool bar cannot start the fire missions while the measuring
        // runs; their command, run all the same, takes the lock beside it.
        click("cmdFireMissions");
        EXPECT_EQ(fire_missions::dialog(), nullptr);
        // The command is called directly, because the button click above was blocked by the lock.
        fire_missions::cmdFireMissions_Click();
        ASSERT_NE(fire_missions::dialog(), nullptr);
        expect_only_own_button();
        auto *exit = fire_missions::dialog()->findChild<QPushButton *>("cmdFireMissionExit");
        ASSERT_NE(exit, nullptr);
        QTest::mouseClick(exit, Qt::LeftButton);
        // Exit only hides the dialog; dialog() still returns it, and TearDown releases it.
        EXPECT_FALSE(fire_missions::dialog()->isVisible());
        break;
    }
    }
    // The other tool has ended; the measuring goes on with its own button.
    expect_only_own_button();
    click(own());
    EXPECT_FALSE(measuring());
    EXPECT_FALSE(face(own()));
    EXPECT_EQ(enabled_lock_buttons().size(), 15);
    EXPECT_FALSE(window->tool_bar_locked());
    // Only the WaypointsCancelYes case shows a message box, namely its "Stop drawing waypoints?"
    // question. Every other case must show none.
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty() || other == Other::WaypointsCancelYes);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOtherHolder, MeasureThroughOtherTools,
    ::testing::Combine(::testing::Values(Measure::Range, Measure::Path),
                       ::testing::Values(Other::WaypointsButton, Other::WaypointsRightPress,
                                         Other::WaypointsCancelYes, Other::Aoo, Other::LabelDoubleClickExit,
                                         Other::FireMissionExit)),
    [](const auto &info) {
        // The names come out like Range_WaypointsButton or Path_FireMissionExit.
        return std::string(name_of(std::get<0>(info.param))) + "_" + name_of(std::get<1>(info.param));
    });

// --- Tools end with what they worked on --------------------------------------

enum class UnitTool { Waypoints, Aoo };
// The two ways to delete the unit: the panel's delete button, or the Edit menu acting on a
// multi-selection.
enum class Deletion { PanelDelete, DeleteSelected };

// The parameter pairs each tool that works on the shown unit with each way of deleting that unit,
// which gives four cases.
class DeletingTheShownUnit : public ToolWindow, public ::testing::WithParamInterface<std::tuple<UnitTool, Deletion>> {
protected:
    // Renders the single map pixel at p and masks off alpha, so a pixel compares equal to 0xFFFFFF
    // exactly when it is white.
    QRgb pixel(QPoint p) { return map->render(QRect(p, QSize(1, 1))).pixel(0, 0) & 0xFFFFFF; }
};

TEST_P(DeletingTheShownUnit, EndsItsToolLockFaceAndRubberLine) {
    const auto [tool, deletion] = GetParam();
    const char *button = tool == UnitTool::Waypoints ? "cmdUnitWaypoints" : "cmdDrawAOO";
    auto &m = state().frmMain;
    show_unit(a);
    click(button);
    if (tool == UnitTool::Aoo) press_map(centre(a));  // the area's first point: the line starts
    // The pointer ends 300 pixels below the icon's centre, so the rubber line runs straight down
    // from it. For example, a centre of (414, 415) gives a line to (414, 715).
    move_to(centre(a) + QPoint(0, 300));
    ASSERT_TRUE(m.linTempLine.Visible);
    ASSERT_TRUE(window->tool_bar_locked());
    ASSERT_TRUE(face(button));
    // This is the midpoint of that line, 150 pixels below the centre, for example (414, 565). It
    // is white once the line is gone.
    const QPoint on_line = centre(a) + QPoint(0, 150);
    ASSERT_NE(pixel(on_line), 0xFFFFFFu);  // the rubber line is on the map

    if (deletion == Deletion::PanelDelete) {
        scripted_ui().answer_message(ui::Yes);
        click("cmdDeleteUnit");
    } else {
        // A second unit joins the selection (as a Ctrl press in the unit
        // tray adds one); Edit > "Delete selected units..." takes both.
        state().colSelectedUnits.add(b, b->ID);
        // Puts the selection in its multi state, as a Ctrl press in the tray would, so the menu
        // item acts on both units.
        selection::set_menu_state(selection::kMulti);
        scripted_ui().answer_message(ui::Yes);
        window->menu_action("mnuDeleteSelected")->trigger();
    }
    // ASSERT stops the test here if A survived, since every later check depends on the deletion.
    ASSERT_FALSE(state().colUnits.contains("A"));
    EXPECT_FALSE(m.set_waypoints);
    EXPECT_FALSE(m.draw_aoo_mode);
    EXPECT_FALSE(face(button));
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(pixel(on_line), 0xFFFFFFu);
    EXPECT_FALSE(window->tool_bar_locked());
    EXPECT_EQ(enabled_lock_buttons().size(), 15);

    // Later left presses are plain presses: no error box.
    const int boxes = static_cast<int>(scripted_ui().message_texts().size());
    press_map({1500, 1500});
    press_map({1600, 1500});
    EXPECT_EQ(scripted_ui().message_texts().size(), boxes) << scripted_ui().message_texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(SingleAndMulti, DeletingTheShownUnit,
                         ::testing::Combine(::testing::Values(UnitTool::Waypoints, UnitTool::Aoo),
                                            ::testing::Values(Deletion::PanelDelete, Deletion::DeleteSelected)),
                         [](const auto &info) {
                             // The names come out like Waypoints_PanelDelete or
                             // Aoo_DeleteSelected.
                             return std::string(std::get<0>(info.param) == UnitTool::Waypoints ? "Waypoints" : "Aoo") +
                                    (std::get<1>(info.param) == Deletion::PanelDelete ? "_PanelDelete"
                                                                                     : "_DeleteSelected");
                         });

// Delete everything with one tool on: afterwards the lock is free and every
// face shows what its mode is.
enum class Tool { Range, Path, Lines, Shapes, Polygons, Units, Label, FireMissions, Waypoints, Aoo, Hierarchy };
// The array is indexed by the enum value, so its order must match the order of Tool, which has
// eleven entries.
const char *tool_name(Tool t) {
    static const char *names[] = {"Range", "Path",  "Lines",        "Shapes",    "Polygons", "Units",
                                  "Label", "FireMissions", "Waypoints", "Aoo",      "Hierarchy"};
    return names[static_cast<int>(t)];
}

// One case per tool: each starts its tool, deletes everything, then checks the lock, the faces and
// the flags.
class DeleteEverythingEndsTheTool : public ToolWindow, public ::testing::WithParamInterface<Tool> {
protected:
    // Each case brings its tool into a running state. Where a tool gathers points, it is given one
    // or two, so Delete everything meets a tool in the middle of its work. Lines, shapes, polygons
    // and fire missions first open their panel, then press its start button.
    void start(Tool t) {
        switch (t) {
        case Tool::Range:
            click("cmdRangecheck");
            press_map({900, 900});
            break;
        case Tool::Path:
            // The path tool gets two points, so it holds a started path and not only its first
            // point.
            click("cmdPathRange");
            press_map({900, 900});
            press_map({1000, 900});
            break;
        case Tool::Lines:
            click("cmdDrawLines");
            click("cmdStartDrawLines");
            press_map({900, 900});
            break;
        case Tool::Shapes:
            click("cmdCreateShapes");
            click("cmdPlaceShape");
            break;
        case Tool::Polygons:
            click("cmdDrawPolygon");
            click("cmdDrawPolygons");
            press_map({900, 900});
            break;
        case Tool::Units:
            // The scripted create dialog picks the Company filter and the "Rifle Company" row if
            // it is listed, sets the class and the name, then presses Create. Returning result()
            // hands the dialog's own result code back to the caller.
            scripted_ui().answer_modal([](QWidget *w) {
                auto *d = static_cast<UnitDialog *>(w);
                d->show();
                QTest::mouseClick(d->optFilter[7], Qt::LeftButton, {}, QPoint(4, 4));  // Company
                const auto rows = d->lstUnitTypes->findItems("Rifle Company", Qt::MatchExactly);
                if (!rows.isEmpty()) {
                    d->lstUnitTypes->scrollToItem(rows.first());
                    QTest::mouseClick(d->lstUnitTypes->viewport(), Qt::LeftButton, {},
                                      d->lstUnitTypes->visualItemRect(rows.first()).center());
                }
                d->cboUnitClass->setCurrentIndex(d->cboUnitClass->findText("Line unit"));
                d->txtUnitName->setText("1st Coy");
                QTest::mouseClick(d->cmdCreate, Qt::LeftButton, {}, QPoint(4, 4));
                return d->result();
            });
            click("cmdCreateUnits");
            // If placing did not start, the recorded message texts are printed to show why.
            ASSERT_TRUE(state().frmMain.place_unit) << scripted_ui().message_texts().join("|").toStdString();
            break;
        case Tool::Label:
            scripted_ui().answer_modal([](QWidget *w) {
                auto *d = qobject_cast<frmLabel *>(w);
                d->txtLabeltext->setPlainText("Depot");
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
                return 0;
            });
            click("cmdLabel");
            // Once its OK is pressed, the label dialog leaves a label waiting to be placed by the
            // next map press.
            ASSERT_TRUE(state().placing_label);
            break;
        case Tool::FireMissions:
            click("cmdFireMissions");
            click("cmdPlaceFireMission");
            ASSERT_TRUE(state().placing_fire_mission);
            break;
        case Tool::Waypoints:
            show_unit(a);
            click("cmdUnitWaypoints");
            break;
        case Tool::Aoo:
            show_unit(a);
            click("cmdDrawAOO");
            press_map({900, 900});
            break;
        case Tool::Hierarchy:
            show_unit(a);
            click("cmdHierarchy");
            ASSERT_TRUE(state().frmMain.hierarchy_lines);
            break;
        }
    }
    // A face of a button that may not exist yet (a panel not opened).
    bool face_if_any(const char *name) {
        auto *w = window->findChild<QPushButton *>(QLatin1String(name));
        return w && toggle_button::is_pressed(w);
    }
    // True only when the window's shown panel has this object name. With no panel shown, this is
    // false.
    bool panel_shown(const char *name) {
        return window->shown_panel() && window->shown_panel()->objectName() == QLatin1String(name);
    }
};

TEST_P(DeleteEverythingEndsTheTool, LeavesTheLockAndEveryFaceMatchingTheModes) {
    start(GetParam());
    // Every started tool except the hierarchy lines must hold the lock before the deletion.
    ASSERT_TRUE(window->tool_bar_locked() || GetParam() == Tool::Hierarchy);
    delete_everything();
    // The deletion must ask just its one confirmation, with no extra box from a tool being ended.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete everything on the map?"});

    const auto &s = state();
    const auto &m = s.frmMain;
    EXPECT_FALSE(window->tool_bar_locked());
    EXPECT_EQ(enabled_lock_buttons().size(), 15);
    // Each button is paired with the state its face must show after the deletion. Panel buttons
    // are paired with whether their panel is shown, and mode buttons with their flag or the state
    // they press.
    const struct {
        const char *button;
        bool mode;
    } faces[] = {
        {"cmdRangecheck", m.rangecheck_mode},
        {"cmdPathRange", m.pathrange_mode},
        {"cmdDrawLines", panel_shown("picDrawLines")},
        {"cmdCreateShapes", panel_shown("picPlaceShapes")},
        {"cmdDrawPolygon", panel_shown("picPolygons")},
        {"cmdStartDrawLines", m.draw_lines_mode},
        {"cmdPlaceShape", m.place_shape_mode},
        {"cmdDrawPolygons", m.draw_polygons_mode},
        {"cmdPlaceFireMission", s.placing_fire_mission},
        {"cmdSelectFireMission", s.selecting_fire_mission},
        {"cmdUnitWaypoints", m.set_waypoints},
        {"cmdDrawAOO", m.draw_aoo_mode},
        {"cmdHierarchy", m.hierarchy_lines != nullptr},
    };
    // A button that does not exist counts as not pressed, so its paired state must then be false
    // as well.
    for (const auto &f : faces) EXPECT_EQ(face_if_any(f.button), f.mode) << f.button;
    // Every tool is off: nothing waits to be placed, no dialog holds the map.
    EXPECT_FALSE(s.placing_label || m.place_unit || s.placing_fire_mission || m.place_shape_mode);
    EXPECT_FALSE(m.rangecheck_mode || m.pathrange_mode || m.set_waypoints || m.draw_aoo_mode);
    EXPECT_FALSE(m.linTempLine.Visible);
    if (fire_missions::dialog()) { EXPECT_FALSE(fire_missions::dialog()->isVisible()); }

    // A press on the map afterwards places nothing and reports nothing.
    press_map({1500, 1500});
    // Size 1 means only the delete confirmation has been shown. The press after the deletion added
    // no box.
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_TRUE(s.colLabels.isEmpty() && s.colShapes.isEmpty() && s.colFireMissions.isEmpty());
    EXPECT_TRUE(s.colUnits.isEmpty());

    // The tool starts again as from fresh: the create dialog opens and its
    // Exit leaves nothing held.
    scripted_ui().answer_modal([](QWidget *w) {
        QTest::mouseClick(static_cast<UnitDialog *>(w)->cmdExit, Qt::LeftButton, {}, QPoint(4, 4));
        return 0;
    });
    // The Exit answer queued above closes the create dialog. The lock must then be free again, as
    // if the tool had never run.
    click("cmdCreateUnits");
    EXPECT_FALSE(window->tool_bar_locked());
    EXPECT_TRUE(s.colUnits.isEmpty());
    // Still only the one confirmation. The fresh start of the unit tool brought no message either.
    EXPECT_EQ(scripted_ui().message_texts().size(), 1) << scripted_ui().message_texts().join("|").toStdString();
}

// Every one of the eleven Tool values is run as its own case.
INSTANTIATE_TEST_SUITE_P(EveryToolWithALockOrAFace, DeleteEverythingEndsTheTool,
                         ::testing::Values(Tool::Range, Tool::Path, Tool::Lines, Tool::Shapes, Tool::Polygons,
                                           Tool::Units, Tool::Label, Tool::FireMissions, Tool::Waypoints, Tool::Aoo,
                                           Tool::Hierarchy),
                         [](const auto &info) { return std::string(tool_name(info.param)); });

// The placing tools drop a multi-selection when they start, so their next
// press places.
enum class Placing { Unit, Label, Shape, FireMission };
// The array is indexed by the enum value, so its order must match the order of Placing.
const char *placing_name(Placing p) {
    static const char *names[] = {"Unit", "Label", "Shape", "FireMission"};
    return names[static_cast<int>(p)];
}

// One case per placing tool: the tool starts over a two-unit selection, and then, except for
// units, a press places one item.
class PlacingToolsDropAMultiSelection : public ToolWindow, public ::testing::WithParamInterface<Placing> {
protected:
    // Drags a box from (380, 380) to (660, 460) around both units' icons. The selection, the menu
    // item and the black mark at (415, 400) must all show it before the tool starts.
    void select_both() {
        QTest::mousePress(map, Qt::LeftButton, {}, {380, 380});
        QTest::mouseMove(map, {660, 460});
        QTest::mouseRelease(map, Qt::LeftButton, {}, {660, 460});
        ASSERT_EQ(selected_ids(), (QStringList{"A", "B"}));
        ASSERT_TRUE(window->menu_action("mnuDeleteSelected")->isEnabled());
        ASSERT_EQ(map->render(QRect(415, 400, 1, 1)).pixel(0, 0) & 0xFFFFFF, 0u);  // the mark's top edge
    }
    // The selection must be dropped in three places: the selected and marked lists, the menu item
    // and the screen.
    void expect_selection_dropped() {
        EXPECT_TRUE(selected_ids().isEmpty());
        EXPECT_TRUE(marked_ids().isEmpty());
        EXPECT_FALSE(window->menu_action("mnuDeleteSelected")->isEnabled());
        // The marks are gone from the screen: the icon's top edge is white.
        const QImage edge = map->render(QRect(410, 400, 10, 1));
        for (int x = 0; x < edge.width(); ++x) EXPECT_EQ(edge.pixel(x, 0) & 0xFFFFFF, 0xFFFFFFu) << x;
    }
};

TEST_P(PlacingToolsDropAMultiSelection, WhenTheyStartAndTheirPressPlaces) {
    select_both();
    const auto &s = state();
    switch (GetParam()) {
    case Placing::Unit: {
        // Records whether the selection was already empty when the create dialog opened. The
        // dialog is then closed, so this case places nothing.
        bool dropped_before_the_dialog = false;
        scripted_ui().answer_modal([&](QWidget *w) {
            dropped_before_the_dialog = selected_ids().isEmpty();
            w->close();
            return 0;
        });
        click("cmdCreateUnits");
        EXPECT_TRUE(dropped_before_the_dialog);
        expect_selection_dropped();
        // The unit case returns here. With no unit placed, the press and the message check below
        // do not apply to it.
        return;
    }
    case Placing::Label:
        scripted_ui().answer_modal([](QWidget *w) {
            auto *d = qobject_cast<frmLabel *>(w);
            d->txtLabeltext->setPlainText("Depot");
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            return 0;
        });
        click("cmdLabel");
        expect_selection_dropped();
        scripted_ui().answer_modal([](QWidget *w) {
            QTest::mouseClick(qobject_cast<frmLabel *>(w)->cmdCancel, Qt::LeftButton);
            return 0;
        });
        // The second label dialog, which the press opens, is answered Cancel, as in place_label.
        // The label is still placed, so the count is 1.
        press_map({1500, 1500});
        EXPECT_EQ(s.colLabels.count(), 1);
        break;
    case Placing::Shape:
        click("cmdCreateShapes");
        click("cmdPlaceShape");
        expect_selection_dropped();
        press_map({1500, 1500});
        EXPECT_EQ(s.colShapes.count(), 1);
        break;
    case Placing::FireMission:
        click("cmdFireMissions");
        click("cmdPlaceFireMission");
        expect_selection_dropped();
        press_map({1500, 1500});
        EXPECT_EQ(s.colFireMissions.count(), 1);
        break;
    }
    // None of the three placing presses may show a message box. Any texts that were shown are
    // printed on failure.
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPlacingTool, PlacingToolsDropAMultiSelection,
                         ::testing::Values(Placing::Unit, Placing::Label, Placing::Shape, Placing::FireMission),
                         [](const auto &info) { return std::string(placing_name(info.param)); });

}  // namespace
