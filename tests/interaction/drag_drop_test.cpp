// The controls lying on the map under the pointer, the pointer tracking over
// the map and over them, and the drops of icons, labels and notes on the map,
// on a control and on the overview.
#include <gtest/gtest.h>

#include "annotations/annotation_controls.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "interaction/drag_drop.h"
#include "interaction/map_hit.h"
#include "interaction/map_mouse.h"
#include "interaction/selection_fixture.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_info.h"

using namespace selection_fixture;
using K = MapControlKind;

namespace {

LabelControl &label_at(int index, const QString &id, int left, int top, int w = 60, int h = 16) {
    auto &s = state();
    auto l = std::make_shared<oLabels>();
    l->ID = id;
    l->xcoord = static_cast<int16_t>(left);
    l->ycoord = static_cast<int16_t>(top);
    s.colLabels.add(l, id);
    auto &c = s.frmMain.lblUser.load(index);
    c.tag = id;
    c.visible = true;
    c.left = left;
    c.top = top;
    c.width = w;
    c.height = h;
    if (s.label_count <= index) s.label_count = static_cast<int16_t>(index + 1);
    return c;
}

ShapeLabelControl &note_at(int index, const QString &shape_id, double left, double top, int w = 40, int h = 14) {
    auto &s = state();
    auto &c = s.frmMain.lblShapeLabel.load(index);
    c.tag = shape_id;
    c.visible = true;
    c.left = left;
    c.top = top;
    c.width = w;
    c.height = h;
    if (s.shape_count <= index) s.shape_count = static_cast<int16_t>(index + 1);
    return c;
}

// A unit with its icon and overview marker.
std::shared_ptr<oUnits> unit_with_marker(const QString &id, int left, int top) {
    auto u = unit_at(id, left, top);
    state().frmMain.shpUnit.load(u->img_index).tag = id;
    return u;
}

QString grid_text(int16_t x, int16_t y) {
    QString e, n;
    grid::pixel_to_grid(x, y, e, n);
    return "Eastern: " + e + " - Northern: " + n;
}

class DragDrop : public ::testing::Test {
protected:
    void SetUp() override {
        reset_state();
        scripted_ui().clear();
        auto &m = state().frmMain;
        m.picMap_width = 2240;
        m.picMap_height = 2500;
        state().grid_north_origin = 16;
    }
    RecordingShell sh;
};

}  // namespace

TEST_F(DragDrop, TheHitTestFindsTheFrontControlThatTakesTheMouse) {
    auto &m = state().frmMain;
    unit_with_marker("A", 100, 100);  // 29 x 31
    unit_with_marker("B", 110, 110);
    m.imgUnit[1].z = 5;  // A brought to the front
    m.imgUnit[2].z = 2;
    label_at(1, "L1", 120, 120);
    m.lblUser[1].z = 2;  // same z as B: a label lies over an icon
    note_at(1, "S1", 300, 300);
    auto &shape = m.shpShape.load(1);  // a shape takes no mouse
    shape.visible = true;
    shape.left = 0;
    shape.top = 0;
    shape.width = 1000;
    shape.height = 1000;
    shape.z = 99;

    EXPECT_EQ(map_hit::at(115, 115), (MapControlRef{K::UnitIcon, 1}));
    EXPECT_EQ(map_hit::at(125, 125), (MapControlRef{K::UnitIcon, 1}));  // A in front of B and the label
    EXPECT_EQ(map_hit::at(135, 125), (MapControlRef{K::MapLabel, 1}));  // right of A: the label over B
    EXPECT_EQ(map_hit::at(135, 138), (MapControlRef{K::UnitIcon, 2}));  // below the label: B
    EXPECT_EQ(map_hit::at(179, 135), (MapControlRef{K::MapLabel, 1}));
    EXPECT_EQ(map_hit::at(180, 135), MapControlRef{});  // right edge is outside
    EXPECT_EQ(map_hit::at(305, 305), (MapControlRef{K::ShapeCaption, 1}));
    EXPECT_EQ(map_hit::at(500, 500), MapControlRef{});

    // Hidden, deleted and tray icons, and the layers switched off, pass.
    m.imgUnit[1].visible = false;
    EXPECT_EQ(map_hit::at(105, 105), MapControlRef{});
    m.imgUnit[2].tag = "deleted";
    EXPECT_EQ(map_hit::at(115, 115), MapControlRef{});
    m.imgUnit[2].tag = "B";
    m.imgUnit[2].in_tray = true;
    EXPECT_EQ(map_hit::at(115, 115), MapControlRef{});
    state().show_labels = false;
    EXPECT_EQ(map_hit::at(179, 135), MapControlRef{});
    state().show_shapes = false;
    EXPECT_EQ(map_hit::at(305, 305), MapControlRef{});
}

TEST_F(DragDrop, PointerTrackingOverTheMapAndEachKindOfControl) {
    // An offset of 6.67 pixels into a control whose left is 400.
    auto &m = state().frmMain;
    unit_with_marker("A", 400, 200);
    label_at(1, "L1", 400, 200);
    note_at(1, "S1", 400, 200);
    m.linTempLine = {10, 10, 0, 0, 1, 0, true};
    m.current_x = m.current_y = 1;

    map_mouse::lblUser_MouseMove(1, 6.67, 3.5);
    EXPECT_EQ(m.lbl_grab_x, 6);
    EXPECT_EQ(m.lbl_grab_y, 3);
    EXPECT_EQ(m.current_x, 406);
    EXPECT_EQ(m.current_y, 203);
    EXPECT_DOUBLE_EQ(m.linTempLine.X2, 406);
    EXPECT_EQ(sh.status_text(1), grid_text(406, 203));

    map_mouse::lblShapeLabel_MouseMove(1, 6.67, 3.5);
    EXPECT_EQ(m.lbl_grab_x, 7);
    EXPECT_EQ(m.lbl_grab_y, 4);  // 3.5 rounds to the even 4
    EXPECT_EQ(m.current_x, 407);
    EXPECT_EQ(m.current_y, 204);  // 203.5 to the even 204
    EXPECT_DOUBLE_EQ(m.linTempLine.X2, 407);

    map_mouse::imgUnit_MouseMove(1, 6.67, 2.5);
    EXPECT_EQ(m.img_grab_x, 7);
    EXPECT_EQ(m.img_grab_y, 2);
    EXPECT_EQ(m.current_x, 407);  // an icon leaves them
    EXPECT_DOUBLE_EQ(m.linTempLine.X2, 406.67);
    EXPECT_DOUBLE_EQ(m.linTempLine.Y2, 202.5);
    EXPECT_EQ(sh.status_text(1), grid_text(406, 202));

    // The map keeps the true y: the grid reference does not move it.
    m.linTempLine.Visible = false;
    map_mouse::picMap_MouseMove(0, 0, 1000.5, 1200.6);
    EXPECT_EQ(m.current_x, 1000);
    EXPECT_EQ(m.current_y, 1201);
    EXPECT_DOUBLE_EQ(m.linTempLine.X2, 406.67);  // a hidden line stays
    EXPECT_EQ(sh.status_text(1), grid_text(1000, 1201));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(DragDrop, UnitDropsSingleGroupAndUnselected) {
    struct Case {
        const char *name;
        QStringList selected;
        QStringList moved;  // the icons that leave their place
    } cases[] = {
        {"no selection: the dragged one alone", {}, {"A"}},
        {"one other selected: the dragged one alone", {"B"}, {"A"}},
        {"dragged among several: all of them", {"A", "B"}, {"A", "B"}},
        {"dragged not among several: alone", {"B", "C"}, {"A"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset_state();
        auto &s = state();
        s.frmMain.picMap_width = 2240;
        s.frmMain.picMap_height = 2500;
        unit_with_marker("A", 100, 100);
        unit_with_marker("B", 200, 150);
        unit_with_marker("C", 600, 600);
        for (const auto &id : c.selected) s.colSelectedUnits.add(s.colUnits.item(id), id);
        s.frmMain.img_grab_x = 10;
        s.frmMain.img_grab_y = 12;
        s.frmMain.clicked_img_index = 1;
        const int refreshes = sh.map_refreshes;
        drag_drop::picMap_DragDrop({K::UnitIcon, 1}, 300.7, 400.2);
        // A's top-left at the drop point less the grab point.
        EXPECT_EQ(s.frmMain.imgUnit[1].left, 290);
        EXPECT_EQ(s.frmMain.imgUnit[1].top, 388);
        EXPECT_EQ(s.colUnits.item("A")->xcoord, 304);  // 304.5 to the even 304
        EXPECT_EQ(s.colUnits.item("A")->ycoord, 404);  // 403.5 to the even 404
        // B keeps its offset from the dragged icon's old place.
        const bool b_moved = c.moved.contains("B");
        EXPECT_EQ(s.frmMain.imgUnit[2].left, b_moved ? 391 : 200);
        EXPECT_EQ(s.frmMain.imgUnit[2].top, b_moved ? 438 : 150);
        EXPECT_EQ(s.frmMain.imgUnit[3].left, 600);
        EXPECT_GT(sh.map_refreshes, refreshes);
    }
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(DragDrop, DropsOnControlsAndOnTheOverviewAreMapDrops) {
    auto &s = state();
    auto &m = s.frmMain;
    unit_with_marker("A", 100, 100);
    unit_with_marker("T", 5, 5);
    m.imgUnit[2].in_tray = true;  // parked in the tray
    label_at(1, "L1", 500, 500);
    m.img_grab_x = 10;
    m.img_grab_y = 12;

    // On the label at offset (20.6, 5.2): the map point (520.6, 505.2).
    drag_drop::object_DragDrop({K::UnitIcon, 1}, {K::MapLabel, 1}, 20.6, 5.2);
    EXPECT_EQ(m.imgUnit[1].left, 510);
    EXPECT_EQ(m.imgUnit[1].top, 493);
    // On itself: moved by the distance the pointer travelled.
    drag_drop::object_DragDrop({K::UnitIcon, 1}, {K::UnitIcon, 1}, 13, 12);
    EXPECT_EQ(m.imgUnit[1].left, 513);
    EXPECT_EQ(m.imgUnit[1].top, 493);

    // The overview is 224 x 250 for the 2240 x 2500 map: ten map pixels each.
    const int overview_before = sh.overview_refreshes;
    drag_drop::picOverviewmap_DragDrop({K::UnitIcon, 2}, 30, 40, QSize(2240, 2500));
    EXPECT_FALSE(m.imgUnit[2].in_tray);  // a map point: the icon is on the map
    EXPECT_EQ(m.imgUnit[2].left, 290);
    EXPECT_EQ(m.imgUnit[2].top, 388);
    EXPECT_GT(sh.overview_refreshes, overview_before);
    // Its overview marker from the unit's position, as when placed.
    EXPECT_DOUBLE_EQ(m.shpUnit[2].left, static_cast<float>(224.0 / 2240 * s.colUnits.item("T")->xcoord));

    // A label lands with its grab point on the drop point.
    m.lbl_grab_x = 7;
    m.lbl_grab_y = 3;
    drag_drop::picMap_DragDrop({K::MapLabel, 1}, 800.5, 900.5);
    EXPECT_EQ(m.lblUser[1].left, 794);  // 793.5 to the even 794
    EXPECT_EQ(m.lblUser[1].top, 898);   // 897.5 to the even 898
    EXPECT_EQ(s.colLabels.item("L1")->xcoord, 794);
    drag_drop::picOverviewmap_DragDrop({K::MapLabel, 1}, 10, 10, QSize(2240, 2500));
    EXPECT_EQ(m.lblUser[1].left, 93);
    EXPECT_EQ(s.colLabels.item("L1")->ycoord, 97);
    EXPECT_TRUE(scripted_ui().calls().empty());

    // A label whose record is gone: the drop stops with its box.
    m.lblUser[1].tag = "gone";
    drag_drop::picMap_DragDrop({K::MapLabel, 1}, 10, 10);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when moving something."});
    EXPECT_EQ(m.lblUser[1].left, 93);
}

TEST_F(DragDrop, MoveLabelMovesRecordAndControlOrNothing) {
    label_at(2, "L", 10, 20);
    state().frmMain.lblUser[2].z = 7;
    annotation_controls::move_label(-5, 300, 2, "L");
    EXPECT_EQ(state().frmMain.lblUser[2].left, -5);
    EXPECT_EQ(state().frmMain.lblUser[2].top, 300);
    EXPECT_EQ(state().frmMain.lblUser[2].z, 7);
    EXPECT_EQ(state().colLabels.item("L")->ycoord, 300);
    EXPECT_EQ(error_of([] { annotation_controls::move_label(1, 1, 2, "nope"); }), 5);
    EXPECT_EQ(error_of([] { annotation_controls::move_label(1, 1, 9, "L"); }), 340);
    EXPECT_EQ(state().colLabels.item("L")->xcoord, -5);
}

TEST_F(DragDrop, DragOverShowsWhereTheUnitsCentreWouldLand) {
    auto &m = state().frmMain;
    unit_with_marker("A", 100, 100);
    label_at(1, "L1", 500, 500);
    auto panel = [&] { return sh.texts_of("lblUInorthcoord"); };  // the unit panel's grid labels
    m.img_grab_x = 10;
    m.img_grab_y = 12;

    drag_drop::picMap_DragOver({K::UnitIcon, 1}, 300, 400);
    EXPECT_EQ(sh.status_text(1), grid_text(304, 404));  // 300 - 10 + 14.5, 400 - 12 + 15.5
    EXPECT_EQ(panel().size(), 1);
    drag_drop::object_DragOver({K::UnitIcon, 1}, {K::MapLabel, 1}, 20, 5);
    EXPECT_EQ(sh.status_text(1), grid_text(524, 508));
    drag_drop::picOverviewmap_DragOver({K::UnitIcon, 1}, 30, 40, QSize(2240, 2500));
    EXPECT_EQ(sh.status_text(1), grid_text(304, 404));
    EXPECT_EQ(panel().size(), 3);

    // A label: nothing over the map; the pointer's reference over a control;
    // never the unit panel.
    sh.status.clear();
    drag_drop::picMap_DragOver({K::MapLabel, 1}, 300, 400);
    EXPECT_EQ(sh.status_text(1), QString());
    drag_drop::object_DragOver({K::MapLabel, 1}, {K::UnitIcon, 1}, 3, 4);
    EXPECT_EQ(sh.status_text(1), grid_text(103, 104));
    EXPECT_EQ(panel().size(), 3);

    // The outline: the dragged control's box with the grab point at the pointer.
    drag_drop::show_outline({K::UnitIcon, 1}, 300, 400);
    EXPECT_TRUE(m.drag_outline.visible);
    EXPECT_DOUBLE_EQ(m.drag_outline.left, 290);
    EXPECT_DOUBLE_EQ(m.drag_outline.top, 388);
    EXPECT_EQ(m.drag_outline.width, 29);
    drag_drop::hide_outline();
    EXPECT_FALSE(m.drag_outline.visible);
}
