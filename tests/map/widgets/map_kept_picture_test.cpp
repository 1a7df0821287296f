// The map window keeps the picture of its last full repaint and copies it
// while nothing it shows has changed. Each change of anything drawn must
// give the picture a fresh repaint would give.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <functional>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "map/widgets/map_picture_box.h"

namespace {

const QRect kView(0, 0, 400, 300);

class MapKeptPicture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_state();
        auto &s = state();
        s.set_start_values();
        // A striped map, so that a mask-pen fill shows what lies below it.
        QImage map(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) map.setPixel(x, y, (x / 7 + y / 5) % 2 ? 0xFFE0E0C0 : 0xFFB0D0F0);
        kept.set_picture(map);
        fresh.set_picture(map);

        QImage icon(29, 31, QImage::Format_RGB32);
        icon.fill(Qt::red);
        std::vector<std::shared_ptr<oUnits>> units;
        for (int i = 1; i <= 6; ++i) {
            auto u = std::make_shared<oUnits>();
            u->ID = QString("U%1").arg(i);
            u->name = QString("Company %1").arg(i);
            u->xcoord = int16_t(40 + 55 * i);
            u->ycoord = int16_t(60 + 30 * (i % 4));
            s.colUnits.add(u, u->ID);
            auto &ic = s.frmMain.imgUnit.load(i);
            ic.tag = u->ID;
            ic.visible = true;
            ic.left = u->xcoord - 14;
            ic.top = u->ycoord - 15;
            ic.picture = icon;
            ic.z = i;
            if (i > 1) {
                auto link = std::make_shared<oChildren>();
                link->ID = u->ID;
                units[size_t(i / 2 - 1)]->children.add(link, u->ID);
                u->parent_ID = units[size_t(i / 2 - 1)]->ID;
            }
            units.push_back(u);
        }
        s.unit_icon_count = 7;
        auto &marker = s.frmMain.shpUnitState.load(2);
        marker.left = 100;
        marker.top = 40;
        marker.width = marker.height = 8;
        marker.fill_color = 0xFF00;
        marker.z = 20;

        auto line = std::make_shared<oLines>();
        line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{10, 280}));
        line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{390, 200}));
        line->linecolor = 0xFF;
        line->linewidth = 2;
        s.colLines.add(line);

        auto poly = std::make_shared<oPolygons>();
        poly->ID = "P1";
        poly->drawmode = 9;
        poly->fillcolor = 0x80FF80;
        poly->borderwidth = 2;
        for (const auto &[x, y] : {std::pair{200, 150}, {330, 170}, {300, 280}, {220, 260}})
            poly->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
        s.colPolygons.add(poly, poly->ID);

        auto &l = s.frmMain.lblUser.load(1);
        l.visible = true;
        l.left = 20;
        l.top = 230;
        l.width = 80;
        l.height = 16;
        l.caption = "Hill 112";
        l.font_name = QFontDatabase::families().value(0);
        l.font_size = 8;
        l.back_style = 1;
        l.back_color = 0xFFFFFF;
        s.label_count = 2;
        auto &sh = s.frmMain.shpShape.load(1);
        sh.visible = true;
        sh.left = 120;
        sh.top = 200;
        sh.width = 60;
        sh.height = 40;
        sh.shape = 2;
        sh.fill_color = sh.border_color = 0xFF0000;
        s.shape_count = 2;

        s.grid_on = true;
        s.show_unit_names = s.show_hq_names = true;
        s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
        s.current_unit = units.front();
    }
    void TearDown() override { reset_state(); }

    // The whole view as the window paints it (kept), and as a box that
    // keeps nothing paints it from the same drawing state.
    std::pair<QImage, QImage> both() {
        fresh.drawing_state() = kept.drawing_state();
        QImage a = kept.render(kView, true);
        QImage b = fresh.render(kView, false);
        return {a, b};
    }

    // Paints the whole view until the kept picture serves: a repaint also
    // depends on the drawing state the last one left, so the first repaint
    // after a change of that state is drawn anew once more.
    QImage settled() {
        const int copies = kept.kept_copies();
        QImage last;
        for (int i = 0; i < 3 && kept.kept_copies() == copies; ++i) last = kept.render(kView, true);
        EXPECT_EQ(kept.kept_copies(), copies + 1);
        return last;
    }

    MapPictureBox kept, fresh;
};

}  // namespace

TEST_F(MapKeptPicture, EveryChangeOfWhatTheMapShowsIsPaintedAsAFreshRepaintWould) {
    struct Change {
        const char *what;
        std::function<void()> apply;
    };
    auto &s = state();
    auto &m = s.frmMain;
    const std::vector<Change> changes = {
        {"an icon moved", [&] { m.imgUnit[3].left += 1; }},
        {"an icon's picture", [&] {
             QImage blue(29, 31, QImage::Format_RGB32);
             blue.fill(Qt::blue);
             m.imgUnit[4].picture = blue;
         }},
        {"an icon selected", [&] { m.imgUnit[2].border = true; }},
        {"an icon hidden", [&] { m.imgUnit[5].visible = false; }},
        {"an icon parked in the tray", [&] { m.imgUnit[6].in_tray = true; }},
        {"an icon moved over another", [&] {
             m.imgUnit[3].left = m.imgUnit[2].left + 12;
             m.imgUnit[3].top = m.imgUnit[2].top;
         }},
        {"the one below brought to the front", [&] { m.imgUnit[2].z = 100; }},
        {"a unit renamed", [&] { s.colUnits.item(3)->name = "Company C"; }},
        {"a unit moved (names, hierarchy line)", [&] { s.colUnits.item(4)->xcoord += 3; }},
        {"another current unit", [&] { s.current_unit = s.colUnits.item(2); }},
        {"a state marker shown", [&] { m.shpUnitState[2].visible = true; }},
        {"a line's colour", [&] { s.colLines.item(1)->linecolor = 0xFF00; }},
        {"a polygon's fill", [&] { s.colPolygons.item(1)->fillcolor = 0x4040FF; }},
        {"a label's caption", [&] { m.lblUser[1].caption = "Hill 113"; }},
        {"a shape's colour", [&] { m.shpShape[1].fill_color = 0xFF; }},
        {"names switched off", [&] { s.show_unit_names = false; }},
        {"the grid switched off", [&] { s.grid_on = false; }},
        {"a rubber line shown", [&] {
             m.linTempLine = {30, 30, 300, 120, 1, 0, true};
         }},
        {"the rubber line hidden", [&] { m.linTempLine.Visible = false; }},
    };
    auto [first, first_fresh] = both();
    ASSERT_EQ(first, first_fresh);
    QImage before = settled();
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        const int copies = kept.kept_copies();
        c.apply();
        auto [a, b] = both();
        EXPECT_EQ(a, b);
        EXPECT_NE(a, before);  // the change shows, so a stale copy would be caught
        EXPECT_EQ(kept.kept_copies(), copies);
        // Painted again with nothing changed: copied, and still the same.
        const QImage again = settled();
        EXPECT_EQ(again, a);
        auto [copied, again_fresh] = both();
        EXPECT_EQ(copied, again_fresh);
        before = a;
    }
}

TEST_F(MapKeptPicture, TheBandIsDrawnOverTheCopyAndLeavesWithIt) {
    const QImage plain = settled();
    auto &band = state().frmMain.shpRubberband;
    band = {50, 50, 120, 80, true};
    const QImage banded = kept.render(kView, true);
    EXPECT_EQ(kept.kept_copies(), 2);
    EXPECT_NE(banded, plain);
    fresh.drawing_state() = kept.drawing_state();
    EXPECT_EQ(banded, fresh.render(kView, false));
    band.visible = false;
    EXPECT_EQ(kept.render(kView, true), plain);
    EXPECT_EQ(kept.kept_copies(), 3);
}

TEST_F(MapKeptPicture, AStripIsPaintedWithoutReplacingTheKeptView) {
    const QImage whole = settled();
    const QRect strip(0, 250, 400, 50);
    kept.render(strip, false);
    EXPECT_EQ(kept.kept_copies(), 1);
    EXPECT_EQ(kept.render(kView, true), whole);
    EXPECT_EQ(kept.kept_copies(), 2);
    // Another part of the map as the whole view: painted, then kept.
    const QRect moved = kView.translated(0, 10);
    kept.render(moved, true);
    EXPECT_EQ(kept.kept_copies(), 2);
    kept.render(moved, true);
    EXPECT_EQ(kept.kept_copies(), 3);
}

TEST_F(MapKeptPicture, TheDrawingStateAfterACopyIsTheOneAPaintLeaves) {
    settled();
    const DrawState start = kept.drawing_state();
    kept.render(kView, true);
    ASSERT_EQ(kept.kept_copies(), 2);
    fresh.drawing_state() = start;
    fresh.render(kView, false);
    const DrawState &a = kept.drawing_state(), &b = fresh.drawing_state();
    EXPECT_EQ(a.pen_color, b.pen_color);
    EXPECT_EQ(a.pen_width, b.pen_width);
    EXPECT_EQ(a.fill_style, b.fill_style);
    EXPECT_EQ(a.raster_mode, b.raster_mode);
    EXPECT_EQ(a.font_name, b.font_name);
    EXPECT_EQ(a.current_x, b.current_x);
    EXPECT_EQ(a.current_y, b.current_y);
    // A state the next repaint starts from differs: not copied.
    kept.drawing_state().current_y += 1000;
    kept.render(kView, true);
    EXPECT_EQ(kept.kept_copies(), 2);
}

// Where only controls lying on the map changed, the layers are copied as
// kept and the controls drawn over them; a change of a layer paints it all.
TEST_F(MapKeptPicture, AChangeOfControlsAloneDrawsTheControlsOverTheKeptLayers) {
    settled();
    auto &s = state();
    auto &m = s.frmMain;
    struct Change {
        const char *what;
        std::function<void()> apply;
        bool controls_only;
    };
    const std::vector<Change> changes = {
        {"an icon selected", [&] { m.imgUnit[2].border = true; }, true},
        {"a label's caption", [&] { m.lblUser[1].caption = "Hill 114"; }, true},
        {"a shape's colour", [&] { m.shpShape[1].fill_color = 0xFF00; }, true},
        // The tools' rubber lines lie over the kept layers, like the controls.
        {"a rubber line shown", [&] { m.linTempLine = {30, 30, 300, 120, 2, 0xFF, true}; }, true},
        {"the rubber line moved", [&] { m.linTempLine.X2 += 7; }, true},
        {"the rubber line hidden", [&] { m.linTempLine.Visible = false; }, true},
        {"a line's colour", [&] { s.colLines.item(1)->linecolor = 0xFF0000; }, false},
        {"a unit moved", [&] { s.colUnits.item(5)->xcoord += 4; }, false},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        const int layer_copies = kept.kept_layer_copies();
        c.apply();
        auto [a, b] = both();
        EXPECT_EQ(a, b);
        EXPECT_EQ(kept.kept_layer_copies(), layer_copies + (c.controls_only ? 1 : 0));
        settled();
    }
}

// Where a change of the layers reaches a few tiles of the view, only those
// are painted again over the kept layers; the picture is the one a fresh
// repaint gives, including where lines, arcs and fills cross the tiles'
// edges. A change over much of the view paints it all.
TEST_F(MapKeptPicture, AChangeOfTheLayersInAFewTilesPaintsThoseTilesOnly) {
    auto &s = state();
    // Fans crossing the tiles' edges: an artillery element in the catalogue
    // and on two units, their fans drawn for all units.
    auto entry = std::make_shared<oForceElements>();
    entry->ID = 7;
    entry->force_type = 4;  // artillery
    entry->max_range = 900;
    entry->firefan = true;
    s.colForceElements.add(entry, refdata::force_element_key(7));
    for (int i : {2, 5}) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = QString("FE%1").arg(i);
        fe->Index = 7;
        fe->FireFanAngle = int16_t(40 * i);
        s.colUnits.item(i)->force_elements.add(fe, fe->ID);
    }
    // And a short fan (a mortar's), turned below.
    auto mortar = std::make_shared<oForceElements>(*entry);
    mortar->ID = 8;
    mortar->max_range = 300;
    s.colForceElements.add(mortar, refdata::force_element_key(8));
    auto short_fan = std::make_shared<oUnitForceElements>();
    short_fan->ID = "FE4";
    short_fan->Index = 8;
    short_fan->FireFanAngle = 200;
    s.colUnits.item(4)->force_elements.add(short_fan, short_fan->ID);
    s.show_firefans = s.firefans_all_units = true;
    settled();
    struct Change {
        const char *what;
        std::function<void()> apply;
        bool few_tiles;
    };
    const std::vector<Change> changes = {
        {"a unit renamed", [&] { s.colUnits.item(3)->name = "Company C"; }, true},
        {"a unit moved (its name, its links across the view)", [&] { s.colUnits.item(6)->xcoord += 5; }, false},
        {"a fan turned", [&] { s.colUnits.item(2)->force_elements.item(1)->FireFanAngle += 15; }, false},
        {"a short fan turned", [&] { s.colUnits.item(4)->force_elements.item(1)->FireFanAngle = 290; }, true},
        {"a polygon's fill (a third of the view)", [&] { s.colPolygons.item(1)->fillcolor = 0x4040FF; }, false},
        // (In the first line's colour and width: the lines' last pen is
        // the one the later layers inherit.)
        {"a steep line added", [&] {
             auto line = std::make_shared<oLines>();
             line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{262, 136}));
             line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{396, 296}));
             line->linecolor = 0xFF;
             line->linewidth = 2;
             s.colLines.add(line);
         }, true},
        {"the grid switched off", [&] { s.grid_on = false; }, false},
        {"the drawing state carried in", [&] { kept.drawing_state().current_y += 7; }, true},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        const int tiles = kept.tile_repaints();
        c.apply();
        auto [a, b] = both();
        EXPECT_EQ(a, b);
        EXPECT_EQ(kept.tile_repaints(), tiles + (c.few_tiles ? 1 : 0));
        // Kept as painted: the next repaint with nothing changed copies it.
        const QImage again = settled();
        auto [copied, fresh_again] = both();
        EXPECT_EQ(copied, fresh_again);
    }
}
