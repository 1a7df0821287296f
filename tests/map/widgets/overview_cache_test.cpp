// The overview keeps its picture as drawn: the map asks for it after every
// paint, and it is drawn anew only when what it shows has changed.
#include <QApplication>
#include <QTest>
#include <random>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "canvas/painter_canvas.h"
#include "core/force_element_catalogue.h"
#include "map/widgets/overview_map.h"

namespace {

// Three 4 by 4 markers at (20, 40), (40, 50) and (60, 60) and one line from (100, 100) to (1500,
// 1800) lie on a map 2000 wide. The overview shows them over a 201 by 224 picture filled with one
// colour.
class OverviewCache : public ::testing::Test {
protected:
    void SetUp() override {
        reset_state();
        auto &s = state();
        s.frmMain.picMap_width = 2000;
        s.overview_show_units = true;
        s.overview_show_lines = true;
        for (int i = 1; i <= 3; ++i) {
            auto &m = s.frmMain.shpUnit.load(i);
            m.visible = true;
            m.width = 4;
            m.height = 4;
            m.left = 20 * i;
            m.top = 30 + 10 * i;
            m.fill_color = 0xFF;
            m.border_color = 0x404040;
        }
        // Four, one past the last marker index loaded.
        s.unit_icon_count = 4;
        auto line = std::make_shared<oLines>();
        line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{100, 100}));
        line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{1500, 1800}));
        line->linecolor = 0xFF0000;
        line->linestyle = 1;
        s.colLines.add(line);
        picture = QImage(201, 224, QImage::Format_RGB32);
        picture.fill(QColor(200, 220, 180));
    }
    // The state is global, so it is reset after each test as well as before.
    void TearDown() override { reset_state(); }

    // A fresh overview of the current state, shown and painted.
    std::unique_ptr<OverviewMap> shown() {
        // Each call builds a new widget from the current state. The tests use it both as the
        // overview under test and as the reference picture it must match.
        auto w = std::make_unique<OverviewMap>(nullptr);
        w->resize(205, 228);
        w->set_picture(picture);
        w->show();
        // Waiting for the window to be exposed and then flushing events lets the first paint
        // finish, so the redraw count has settled before a test reads it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        return w;
    }
    QImage picture;
};

}  // namespace

TEST_F(OverviewCache, RefreshAfterAMapPaintDrawsNothingWhenNothingChanged) {
    auto w = shown();
    const int drawn = w->redraws();
    EXPECT_GE(drawn, 1);
    for (int i = 0; i < 5; ++i) {
        // Five refreshes with nothing changed must all reuse the kept picture.
        w->refresh_if_changed();
        QApplication::processEvents();
    }
    EXPECT_EQ(w->redraws(), drawn);
    // A paint asked for by the window (an exposed part) copies the picture.
    w->repaint();
    EXPECT_EQ(w->redraws(), drawn);
}

TEST_F(OverviewCache, EachChangeOfWhatItShowsDrawsItAnewAsAFreshOverviewWould) {
    auto w = shown();
    struct Change {
        const char *what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a marker moved", [] { state().frmMain.shpUnit[2].left += 1; }},
        {"a marker's colour", [] { state().frmMain.shpUnit[1].fill_color = 0xFF00; }},
        {"a marker hidden", [] { state().frmMain.shpUnit[3].visible = false; }},
        {"a line's colour", [] { state().colLines.item(1)->linecolor = 0x00FF00; }},
        {"a line's point", [] { state().colLines.item(1)->colCoords.item(2)->x_cor = 900; }},
        {"lines off", [] { state().overview_show_lines = false; }},
        {"units off", [] { state().overview_show_units = false; }},
    };
    // Changes pile up: each one starts from the state the earlier ones left, and the fresh
    // overview is built from that same state.
    for (const Change &c : changes) {
        const int drawn = w->redraws();
        const QImage before = w->grab().toImage();
        c.apply();
        w->refresh_if_changed();
        QApplication::processEvents();
        // Exactly one redraw per change: no more from the refresh, and none missed.
        EXPECT_EQ(w->redraws(), drawn + 1) << c.what;
        const QImage after = w->grab().toImage();
        EXPECT_NE(after, before) << c.what;
        // The kept picture is the one a new overview draws.
        auto fresh = shown();
        EXPECT_EQ(after, fresh->grab().toImage()) << c.what;
    }
}

TEST_F(OverviewCache, ANewPictureOrSizeDrawsItAnew) {
    auto w = shown();
    int drawn = w->redraws();
    QImage other = picture;
    other.fill(Qt::darkBlue);
    // A new background picture is drawn at once, without a refresh.
    w->set_picture(other);
    QApplication::processEvents();
    EXPECT_EQ(w->redraws(), drawn + 1);
    // Nothing else is drawn at (100, 100), so the new fill shows there.
    EXPECT_EQ(w->grab().toImage().pixel(100, 100) & 0xFFFFFF, QColor(Qt::darkBlue).rgb() & 0xFFFFFF);
    drawn = w->redraws();
    // A resize alone is enough to draw the picture again.
    w->resize(180, 200);
    QApplication::processEvents();
    EXPECT_EQ(w->redraws(), drawn + 1);
}

// A paint asked for without a change reuses the fingerprint taken for the
// paint before; a change made outside any event and announced by a refresh
// is drawn.
TEST_F(OverviewCache, ARefreshAfterAChangeDrawsItAnew) {
    auto w = shown();
    const int drawn = w->redraws();
    w->repaint();
    EXPECT_EQ(w->redraws(), drawn);
    // Changed directly on the state, outside any event, so only the refresh below can make it
    // known.
    state().frmMain.shpUnit[2].left += 5;
    w->refresh();
    QApplication::processEvents();
    EXPECT_EQ(w->redraws(), drawn + 1);
    auto fresh = shown();
    EXPECT_EQ(w->grab().toImage(), fresh->grab().toImage());
}

// The fans of every unit are part of what the overview shows: a change of
// any fan draws it anew, as a fresh overview would draw it.
TEST_F(OverviewCache, EachChangeOfAFanDrawsItAnew) {
    auto &s = state();
    s.overview_show_firefans = true;
    auto entry = std::make_shared<oForceElements>();
    // Catalogue entry 10 is an artillery element with a fan and a range of 3000; the unit's
    // element points at it through Index.
    entry->ID = 10;
    entry->force_type = 4;  // artillery
    entry->firefan = true;
    entry->max_range = 3000;
    s.colForceElements.add(entry, refdata::force_element_key(10));
    auto unit = std::make_shared<oUnits>();
    unit->ID = "{U}";
    unit->affiliation = "Allied";
    // Image index 2 ties the unit to marker 2, which the last change moves.
    unit->img_index = 2;
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = "{F}";
    fe->Index = 10;
    fe->FireFanAngle = 45;
    unit->force_elements.add(fe, fe->ID);
    s.colUnits.add(unit, unit->ID);
    auto w = shown();
    struct Change {
        const char *what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"the bearing", [&] { fe->FireFanAngle = 200; }},
        {"the range in the catalogue", [&] { entry->max_range = 1500; }},
        {"the side", [&] { unit->affiliation = "Axis"; }},
        {"the element selected", [&] { state().current_unit_fe = fe; }},
        {"the unit's marker", [] { state().frmMain.shpUnit[2].top += 20; }},
    };
    for (const Change &c : changes) {
        const int drawn = w->redraws();
        const QImage before = w->grab().toImage();
        c.apply();
        w->refresh_if_changed();
        QApplication::processEvents();
        EXPECT_EQ(w->redraws(), drawn + 1) << c.what;
        const QImage after = w->grab().toImage();
        EXPECT_NE(after, before) << c.what;
        auto fresh = shown();
        EXPECT_EQ(after, fresh->grab().toImage()) << c.what;
    }
    // A change the overview does not show draws nothing.
    const int drawn = w->redraws();
    // The quantity is not drawn, so it must not force a redraw.
    fe->quantity = 7;
    w->refresh_if_changed();
    QApplication::processEvents();
    EXPECT_EQ(w->redraws(), drawn);
}

// Fans of both sides all over the overview: most of them change no pixel
// and are left out, and after a change the overview shows what it shows
// drawn with every fan.
TEST_F(OverviewCache, ACrowdedOverviewLeavesOutTheFansThatChangeNothing) {
    auto &s = state();
    s.overview_show_firefans = true;
    // Entry 10 has a fan and entry 11 has none, so only units using entry 10 draw fans.
    for (const auto &[id, fan, range] : {std::tuple{10, true, 3000}, std::tuple{11, false, 1800}}) {
        auto entry = std::make_shared<oForceElements>();
        entry->ID = static_cast<int16_t>(id);
        entry->force_type = 4;  // artillery
        entry->firefan = fan;
        entry->max_range = static_cast<int16_t>(range);
        s.colForceElements.add(entry, refdata::force_element_key(id));
    }
    // A fixed seed gives the same random layout on every run.
    std::mt19937 rng(15);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<std::shared_ptr<oUnitForceElements>> elements;
    // 1200 units with 3 by 3 markers lie inside the 201 by 224 picture. Odd indices are Allied and
    // even ones Axis. Every fifth unit (i % 5 == 0) uses entry 11, leaving 960 with fans.
    for (int i = 10; i < 1210; ++i) {
        auto &m = s.frmMain.shpUnit.load(i);
        m.visible = true;
        m.width = m.height = 3;
        m.left = uniform(0, 200);
        m.top = uniform(0, 224);
        m.fill_color = 0xFF;
        auto unit = std::make_shared<oUnits>();
        unit->ID = QStringLiteral("{U%1}").arg(i);
        unit->affiliation = i % 2 ? "Allied" : "Axis";
        unit->img_index = static_cast<int16_t>(i);
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = QStringLiteral("{F%1}").arg(i);
        fe->Index = i % 5 ? 10 : 11;
        fe->FireFanAngle = static_cast<int16_t>(uniform(0, 359));
        unit->force_elements.add(fe, fe->ID);
        elements.push_back(fe);
        s.colUnits.add(unit, unit->ID);
    }
    // 1210, one past the last marker index loaded.
    s.unit_icon_count = 1210;
    auto w = shown();
    const int drawn = w->redraws();
    const QImage before = w->grab().toImage();
    // The skip counter only grows, so the test compares its value before and after.
    const uint64_t skipped = QPainterCanvas::shapes_skipped();
    // elements[7] belongs to unit 17; marker 30 is also moved, so fans and markers change
    // together.
    elements[7]->FireFanAngle = 123;
    s.frmMain.shpUnit[30].left += 9;
    w->refresh_if_changed();
    QApplication::processEvents();
    EXPECT_EQ(w->redraws(), drawn + 1);
    EXPECT_GT(QPainterCanvas::shapes_skipped() - skipped, 600u) << "of 1200";
    const QImage after = w->grab().toImage();
    EXPECT_NE(after, before);
    // Turns skipping off to draw a reference with every fan, then turns it back on so later tests
    // keep skipping.
    QPainterCanvas::set_skip_covered(false);
    auto every_fan = shown();
    const QImage drawn_whole = every_fan->grab().toImage();
    QPainterCanvas::set_skip_covered(true);
    EXPECT_EQ(after, drawn_whole);
}
