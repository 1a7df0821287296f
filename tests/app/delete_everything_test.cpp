/*
 * Tests the menu command that deletes everything on the map. fill_campaign puts an entry in every
 * collection, control array, current object, pick and tool mode of the shared state(). Each test
 * then scripts the answer to the confirmation through scripted_ui() and calls mnuDeleteAll_Click.
 * Afterwards it checks state() and the counters kept by RecordingShell. The tests cover the
 * declined case, the full clear, a failing repaint, and a sample campaign that is loaded, cleared
 * and loaded again.
 */
#include <gtest/gtest.h>

#include "app/delete_everything.h"
#include "core/campaign_state.h"
#include "core/reference_commands_fixture.h"
#include "files/campaign_load.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

// A campaign with something in every collection, every control array, every
// current object and pick, and a running tool.
void fill_campaign() {
    // Everything is added to the one shared state(), so a second fill without reset_state() would
    // add to the first; the error case below resets first.
    auto &s = state();
    auto &m = s.frmMain;
    // Units 1 to 3 each get an icon, shape and state shape at the same index i, tagged with the
    // unit's ID, so img_index matches the control index.
    for (int i = 1; i <= 3; ++i) {
        auto u = std::make_shared<oUnits>();
        u->ID = QString("{U%1}").arg(i);
        u->img_index = static_cast<int16_t>(i);
        s.colUnits.add(u, u->ID);
        m.imgUnit.load(i).tag = u->ID;
        m.shpUnit.load(i).tag = u->ID;
        m.shpUnitState.load(i).tag = u->ID;
    }
    // An icon parked in the tray still has to be unloaded like the others.
    m.imgUnit[2].in_tray = true;  // parked in the tray
    // Slot 4 belongs to no unit in colUnits, so the delete must unload controls by index and not
    // only through the collection; the checks run i up to 4 for this reason.
    m.imgUnit.load(4).tag = "deleted";  // a deleted unit's slot
    m.shpUnit.load(4).tag = "deleted";
    // One past the highest loaded icon index (4); after the delete it is expected back at 1.
    s.unit_icon_count = 5;
    s.colSelectedUnits.add(s.colUnits.item(1), "{U1}");
    s.current_unit = s.colUnits.item(1);
    s.current_unit_fe = std::make_shared<oUnitForceElements>();
    s.current_unit->force_elements.add(s.current_unit_fe, "{FE}");
    s.current_waypoint = std::make_shared<oWaypoint>();

    auto label = std::make_shared<oLabels>();
    label->ID = "{L1}";
    s.colLabels.add(label, label->ID);
    m.lblUser.load(1).tag = "{L1}";
    // This leaves a gap at index 2, and label_count 4 is the next free index after 3; the delete
    // must cope with the missing slot.
    m.lblUser.load(3).tag = "{L3}";  // slot 2 was removed earlier
    s.label_count = 4;
    s.current_label = label;

    auto shape = std::make_shared<oShapes>();
    shape->ID = "{S1}";
    s.colShapes.add(shape, shape->ID);
    m.shpShape.load(1).tag = "{S1}";
    m.lblShapeLabel.load(1).tag = "{S1}";
    // The next free shape index after slot 1.
    s.shape_count = 2;
    s.current_shape = shape;

    auto line = std::make_shared<oLines>();
    s.colLines.add(line);
    s.current_line = line;
    // The boundary refers to the same object as current_line, and both must be null afterwards.
    m.boundary_line = line;
    auto polygon = std::make_shared<oPolygons>();
    s.colPolygons.add(polygon, "{P1}");
    s.current_polygon = polygon;
    auto mission = std::make_shared<oFireMission>();
    s.colFireMissions.add(mission, "{F1}");
    s.current_fire_mission = mission;
    s.colRangeCircles.add(std::make_shared<oCoordinates>());
    // An empty but non-null collection; the test expects the pointer itself dropped, not just
    // emptied.
    m.hierarchy_lines = std::make_shared<Collection<oChildren>>();

    // Picks and tool modes left running; the Yes test expects each of them back at 0, empty or
    // false.
    m.clicked_img_index = 2;
    m.sel_point_index = 3;
    m.sel_wpt_index = "{W1}";
    m.transfer_fe_mode = true;
    m.transfer_fe_id = "{FE}";
    m.draw_lines_mode = m.line_new = true;
    m.pathrange_mode = true;
    s.colPathPoints = std::make_shared<Collection<oCoordinates>>();
    s.colPathPoints->add(std::make_shared<oCoordinates>());
    s.placing_fire_mission = true;

    // Reference data and settings that stay.
    add_town("Aue", "Luga", "{T1}");
    // Game masters, the month and view settings are not map objects, and the Yes test checks they
    // survive.
    auto gm = std::make_shared<oGameMasters>();
    gm->name = "Umpire";
    s.colGameMasters.add(gm, gm->name);
    s.campaign_month = "December";
    s.show_unit_names = true;
    m.mnuUnitState_checked = true;
    m.edgescroll_on = true;
}

}  // namespace

// Answering No must show exactly one question with these properties and leave every collection,
// control, counter and tool as filled, with no repaint and no unlock.
TEST(DeleteEverything, NoChangesNothing) {
    RecordingShell shell;
    fill_campaign();
    scripted_ui().answer_message(ui::No);
    delete_everything::mnuDeleteAll_Click();
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    const auto &q = scripted_ui().calls()[0];
    EXPECT_EQ(q.text, "Delete everything on the map?");
    EXPECT_EQ(q.buttons, ui::YesNo);
    EXPECT_EQ(q.icon, ui::Question);
    EXPECT_EQ(q.title, ui::kTitle);
    EXPECT_EQ(state().colUnits.count(), 3);
    EXPECT_TRUE(state().frmMain.imgUnit.exists(4));
    EXPECT_EQ(state().unit_icon_count, 5);
    EXPECT_TRUE(state().current_line);
    EXPECT_TRUE(state().frmMain.draw_lines_mode);
    EXPECT_EQ(shell.map_refreshes, 0);
    EXPECT_EQ(shell.unlock_count, 0);
}

// Answering Yes must clear every map object and every reference to one, end the running tools,
// restore the window, and keep reference data and settings.
TEST(DeleteEverything, YesLeavesNothingPointingAtRemovedObjects) {
    RecordingShell shell;
    fill_campaign();
    // Window state the delete has to undo: disabled groups, the pressed draw-lines button and the
    // range text in status slot 3; the grid button is pressed to show that view switches are left
    // alone.
    shell.disable_all("lines");
    shell.disable_all("range check", "cmdRangecheck");
    shell.set_pressed("cmdDrawLines", true);
    shell.set_pressed("cmdGrid", true);
    shell.set_status_text(3, "Range: 1.50 km.");
    scripted_ui().answer_message(ui::Yes);
    delete_everything::mnuDeleteAll_Click();
    // Only the confirmation appears, so no error box was raised on the way.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete everything on the map?"});

    const auto &s = state();
    const auto &m = s.frmMain;
    // Collections and controls.
    EXPECT_TRUE(s.colUnits.isEmpty());
    EXPECT_TRUE(s.colSelectedUnits.isEmpty());
    EXPECT_TRUE(s.colLabels.isEmpty());
    EXPECT_TRUE(s.colLines.isEmpty());
    EXPECT_TRUE(s.colShapes.isEmpty());
    EXPECT_TRUE(s.colPolygons.isEmpty());
    EXPECT_TRUE(s.colFireMissions.isEmpty());
    EXPECT_TRUE(s.colRangeCircles.isEmpty());
    // Index 4 covers both the orphan unit slot and the label gap.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(m.imgUnit.exists(i));
        EXPECT_FALSE(m.shpUnit.exists(i));
        EXPECT_FALSE(m.shpUnitState.exists(i));
        EXPECT_FALSE(m.lblUser.exists(i));
        EXPECT_FALSE(m.shpShape.exists(i));
        EXPECT_FALSE(m.lblShapeLabel.exists(i));
    }
    // Index 0 stays loaded while every higher index is unloaded.
    EXPECT_TRUE(m.imgUnit.exists(0));  // the templates stay
    // Each counter is back at 1, the first index the next object will take.
    EXPECT_EQ(s.label_count, 1);
    EXPECT_EQ(s.unit_icon_count, 1);
    EXPECT_EQ(s.shape_count, 1);
    // Current objects and picks.
    EXPECT_FALSE(s.current_unit);
    EXPECT_FALSE(s.current_unit_fe);
    EXPECT_FALSE(s.current_label);
    EXPECT_FALSE(s.current_line);
    EXPECT_FALSE(s.current_polygon);
    EXPECT_FALSE(s.current_shape);
    EXPECT_FALSE(s.current_waypoint);
    EXPECT_FALSE(s.current_fire_mission);
    EXPECT_FALSE(m.hierarchy_lines);
    EXPECT_FALSE(m.boundary_line);
    EXPECT_EQ(m.clicked_img_index, 0);
    EXPECT_EQ(m.sel_point_index, 0);
    EXPECT_TRUE(m.sel_wpt_index.isEmpty());
    // Tools ended, with what they leave.
    EXPECT_FALSE(m.draw_lines_mode);
    EXPECT_FALSE(m.line_new);
    EXPECT_FALSE(m.pathrange_mode);
    EXPECT_FALSE(s.colPathPoints);
    EXPECT_FALSE(m.transfer_fe_mode);
    EXPECT_TRUE(m.transfer_fe_id.isEmpty());
    EXPECT_FALSE(s.placing_fire_mission);
    // The window: lock released, tools' buttons up, slot empty, repainted.
    EXPECT_FALSE(shell.locked);
    EXPECT_FALSE(shell.pressed("cmdDrawLines"));
    EXPECT_TRUE(shell.pressed("cmdGrid"));  // a view switch, not a tool
    // With nothing left to select, the delete-selected entry ends disabled.
    EXPECT_FALSE(shell.enabled("mnuDeleteSelected"));
    EXPECT_TRUE(shell.status_text(3).isEmpty());
    // The side panel is set once, to no panel.
    EXPECT_EQ(shell.panels_shown, std::vector<QWidget *>{nullptr});
    EXPECT_EQ(shell.map_refreshes, 1);
    EXPECT_EQ(shell.overview_refreshes, 1);
    // What stays.
    EXPECT_EQ(s.colTowns.count(), 1);
    EXPECT_EQ(s.colGameMasters.count(), 1);
    EXPECT_EQ(s.campaign_month, "December");
    EXPECT_TRUE(s.show_unit_names);
    EXPECT_TRUE(m.mnuUnitState_checked);
    EXPECT_TRUE(m.edgescroll_on);

    // The next objects take index 1 again.
    EXPECT_NO_THROW(state().frmMain.imgUnit.load(state().unit_icon_count));
}

// A shell missing a named control still gets the full delete and repaint. An error raised on the
// way is reported in a box instead.
TEST(DeleteEverything, MissingControlsArePassedOverOtherErrorsReported) {
    {
        // A window without some of the buttons: they are passed over.
        RecordingShell shell(QStringList{"cmdDrawLines"});
        // Constructed with {"cmdDrawLines"}, the shell lacks that button, and only the
        // confirmation is expected.
        fill_campaign();
        scripted_ui().answer_message(ui::Yes);
        delete_everything::mnuDeleteAll_Click();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete everything on the map?"});
        EXPECT_EQ(shell.map_refreshes, 1);
    }
    // refresh_map raises err::Overflow, so the failure comes after the objects have been removed.
    struct FailingShell : RecordingShell {
        void refresh_map() override { raise_error(err::Overflow); }
    } shell;
    // Recorded calls and state from the first block are cleared, so the message count and contents
    // below belong to this run only.
    scripted_ui().clear();
    reset_state();
    fill_campaign();
    scripted_ui().answer_message(ui::Yes);
    delete_everything::mnuDeleteAll_Click();
    const QStringList texts = scripted_ui().message_texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], "Error 6 when deleting everything.");
    // The error box carries no icon but uses the program's usual title.
    EXPECT_EQ(scripted_ui().calls()[1].icon, ui::NoIcon);
    EXPECT_EQ(scripted_ui().calls()[1].title, ui::kTitle);
    // Removal is not undone when a later step fails.
    EXPECT_TRUE(state().colUnits.isEmpty());  // what was removed stays removed
}

// Loads a real sample, deletes everything, and loads the same file again. The second load must
// meet no leftovers and must number icons, labels and shapes from 1.
TEST(DeleteEverything, ALoadAfterwardsFillsAnEmptyMapFromIndexOne) {
    RecordingShell shell;
    auto &s = state();
    // The loader is given start values, the program folder and a map size before reading the
    // sample.
    s.set_start_values();
    s.app_path = TARVO_PROGRAM_DIR;
    s.frmMain.picMap_width = 6300;
    s.frmMain.picMap_height = 7000;
    const QString sample = QStringLiteral(TARVO_SOURCE_DIR "/samples/upper-vosk.cct");
    scripted_ui().answer_message(ui::No);     // keep the clock
    scripted_ui().answer_font(std::nullopt);  // its labels' font may not be installed
    ASSERT_TRUE(campaign_load::load_file(sample));
    // Object counts from the first load; the second load must reproduce them exactly.
    const int units = s.colUnits.count(), labels = s.colLabels.count(), shapes = s.colShapes.count();
    ASSERT_GT(units, 0);

    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    delete_everything::mnuDeleteAll_Click();
    // Cleared here so the checks below see only the messages of the second load.
    scripted_ui().clear();

    // No duplicate-ID question: nothing of the first load is left.
    scripted_ui().answer_message(ui::No);
    scripted_ui().answer_font(std::nullopt);
    ASSERT_TRUE(campaign_load::load_file(sample));
    // A message containing "ID" would mean a duplicate-ID question, that is, an object of the
    // first load was still present.
    for (const QString &m : scripted_ui().message_texts()) EXPECT_FALSE(m.contains("ID")) << m.toStdString();
    EXPECT_EQ(s.colUnits.count(), units);
    EXPECT_EQ(s.colLabels.count(), labels);
    EXPECT_EQ(s.colShapes.count(), shapes);
    // Each counter is one past the object count, so indices ran 1 to n without gaps or reuse of
    // old slots.
    EXPECT_EQ(s.unit_icon_count, units + 1);
    EXPECT_EQ(s.label_count, labels + 1);
    EXPECT_EQ(s.shape_count, shapes + 1);
    // Starts above any icon index, so the loop yields the smallest img_index.
    int lowest = 1 << 20;
    for (const auto &u : s.colUnits) lowest = std::min<int>(lowest, u->img_index);
    EXPECT_EQ(lowest, 1);
}
