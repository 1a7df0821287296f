// The grid of map controls and the paints that use it: a strip of a crowded
// map is drawn as the same strip of the whole map, also after icons moved,
// and names are looked up only where they can show.
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "display/map_index.h"
#include "interaction/unit_icons.h"
#include "map/map_render.h"

namespace {

// Every entry of the grid whose corner lies in the ranges, by brute force.
std::vector<int> expected(ControlArray<MarkerControl> &markers, int end, double l0, double l1, double t0, double t1) {
    std::vector<int> out;
    for (int i = 1; i < end; ++i) {
        const MarkerControl *m = markers.find(i);
        if (!m || !m->visible) continue;
        const bool finite = std::isfinite(m->left) && std::isfinite(m->top);
        if (!finite || (m->left >= l0 && m->left <= l1 && m->top >= t0 && m->top <= t1)) out.push_back(i);
    }
    return out;
}

}  // namespace

// Queries answer what a scan of every control answers, in index order: on
// a map-sized spread, on one that reaches far beyond any map (the cells
// grow), with gaps in the array, hidden controls, and positions that are
// not numbers (offered to every query).
TEST(MapIndex, QueriesAnswerAsAScanDoes) {
    struct Case {
        const char *name;
        double spread;
        bool odd;
    };
    for (const Case &cs : {Case{"map", 7000, false}, Case{"far", 4e7, false}, Case{"not numbers", 7000, true}}) {
        ControlArray<MarkerControl> markers;
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> pos(-cs.spread / 10, cs.spread);
        const int end = 900;
        for (int i = 1; i < end + 20; ++i) {
            if (i % 7 == 0) continue;  // never loaded
            auto &m = markers.load(i);
            m.visible = i % 5 != 0;
            m.left = pos(rng);
            m.top = pos(rng);
            m.width = 3 + i % 40;
            m.height = i % 9 == 0 ? -10 : 4;
        }
        if (cs.odd) markers[3].left = std::numeric_limits<double>::quiet_NaN();
        const map_index::Grid<MarkerControl> grid(markers, end, [](const MarkerControl &m) { return m.visible; });
        std::uniform_real_distribution<double> at(-cs.spread / 5, cs.spread * 1.1);
        for (int q = 0; q < 200; ++q) {
            double l0 = at(rng), t0 = at(rng);
            const double l1 = l0 + (q % 3 == 0 ? 50 : cs.spread / 4), t1 = t0 + (q % 2 ? 1000 : 50);
            if (q % 10 == 0) l0 = -std::numeric_limits<double>::infinity();
            std::vector<int> got;
            for (const auto *e : grid.query(l0, l1, t0, t1)) got.push_back(e->index);
            ASSERT_EQ(got, expected(markers, end, l0, l1, t0, t1)) << cs.name << " query " << q;
            // Near a part: every shown box that meets it is offered.
            if (!std::isfinite(l0)) continue;
            const QRectF part(l0, t0, l1 - l0, t1 - t0);
            std::vector<int> offered, meeting;
            for (const auto *e : grid.near(part)) offered.push_back(e->index);
            for (int i = 1; i < end; ++i)
                if (const MarkerControl *m = markers.find(i);
                    m && m->visible && QRectF(m->left, m->top, m->width, m->height).intersects(part))
                    meeting.push_back(i);
            EXPECT_TRUE(std::includes(offered.begin(), offered.end(), meeting.begin(), meeting.end()))
                << cs.name << " near " << q;
        }
        EXPECT_EQ(grid.min_height(), -10);
        EXPECT_EQ(grid.max_width(), 42);
    }
}

namespace {

constexpr int kMap = 700;

class CrowdedMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.frmMain.picMap_width = kMap;
        s.frmMain.picMap_height = kMap;
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> X(0, kMap), Y(0, kMap);
        for (int i = 1; i <= 300; ++i) {
            auto u = std::make_shared<oUnits>();
            u->ID = QString("U%1").arg(i);
            // Some names long enough to cross several strips.
            u->name = i % 17 == 0 ? QString("Long name of the unit number %1, far to the right").arg(i)
                                  : QString("Unit %1").arg(i);
            u->xcoord = static_cast<int16_t>(X(rng));
            u->ycoord = static_cast<int16_t>(Y(rng));
            s.colUnits.add(u, u->ID);
            QImage picture(unit_icons::kIconWidth, unit_icons::kIconHeight, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 37 % 360, 200, 220));
            unit_icons::make_controls(u, picture);
            if (!units.empty()) {  // a tree under the first unit
                auto hq = units[std::uniform_int_distribution<size_t>(0, units.size() - 1)(rng)];
                auto l = std::make_shared<oChildren>();
                l->ID = u->ID;
                hq->children.add(l, u->ID);
                u->parent_ID = hq->ID;
                u->parent_name = hq->name;
            }
            units.push_back(u);
        }
        // A few icons hidden and a few parked in the tray (tray pixels).
        for (int i : {5, 50, 150}) s.frmMain.imgUnit[units[i]->img_index].visible = false;
        for (int i : {7, 70, 170}) {
            auto &icon = s.frmMain.imgUnit[units[i]->img_index];
            icon.in_tray = true;
            icon.left = 40;
            icon.top = 40;
        }
        // State markers stay off here: Qt leaves out the corner pixel of a
        // rectangle's outline that starts outside the clip, so a marker cut
        // by a strip's edge differs from the whole map by that pixel
        // whatever is culled (the grid's own test covers the markers).
        s.show_unit_names = s.show_hq_names = true;
        s.grid_on = true;
        s.current_unit = units.front();
    }

    // The part r of the map, every paint starting from the same drawing state.
    QImage render(const QRect &r) {
        QImage out(r.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QImage picture(kMap, kMap, QImage::Format_RGB32);
        picture.fill(Qt::white);
        RepaintContext ctx;
        ctx.map_width = ctx.map_height = kMap;
        DrawState ds;
        map_render::render_map(out, r, picture, ds, ctx);
        return out;
    }

    // Strips down and across, and a small square, each as that part of the
    // whole map.
    void expect_strips_as_whole(const char *when) {
        const QImage whole = render(QRect(0, 0, kMap, kMap));
        std::vector<QRect> parts;
        for (int k = 0; k < kMap; k += 50) {
            parts.emplace_back(0, k, kMap, 50);
            parts.emplace_back(k, 0, 50, kMap);
        }
        parts.emplace_back(333, 271, 17, 23);
        int inked = 0;
        for (const QRect &r : parts) {
            const QImage part = render(r);
            const QImage crop = whole.copy(r);
            ASSERT_EQ(part, crop) << when << ": part at " << r.x() << ", " << r.y();
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) inked += (part.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
        EXPECT_GT(inked, kMap * kMap / 2) << when << ": the scene is crowded";
    }

    std::vector<std::shared_ptr<oUnits>> units;
};

}  // namespace

// The stacking of icons, names over names and names that start
// left of a strip all come out as in the whole map; after
// icons are moved (brought to the front), taken to the tray, hidden, and
// after everything is deleted, the next strips show the change.
TEST_F(CrowdedMap, StripsAreThePartsOfTheWholeMap) {
    expect_strips_as_whole("as built");

    for (int i = 10; i < 300; i += 23) {
        const auto &u = units[i];
        unit_icons::move_unit_to_coord(u->img_index, static_cast<int16_t>((u->xcoord * 7 + 100) % kMap),
                                       static_cast<int16_t>((u->ycoord * 3 + 50) % kMap));
    }
    auto &s = state();
    s.frmMain.imgUnit[units[5]->img_index].visible = true;  // shown again
    s.frmMain.imgUnit[units[9]->img_index].in_tray = true;  // to the tray
    units[34]->name = "Renamed";
    expect_strips_as_whole("after moves");

    // A strip drawn, then an icon moved into it: the next paint shows it.
    const QRect strip(0, 600, kMap, 50);
    const QImage before = render(strip);
    unit_icons::move_unit_to_coord(units[20]->img_index, 300, 625);
    EXPECT_NE(render(strip), before);
    EXPECT_EQ(render(strip), render(QRect(0, 0, kMap, kMap)).copy(strip));

    // Delete everything: nothing of the units is left in any strip.
    s.unit_icon_count = 1;
    s.grid_on = false;
    for (int k = 0; k < kMap; k += 50) {
        QImage blank(kMap, 50, QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_EQ(render(QRect(0, k, kMap, 50)), blank) << "strip at " << k;
    }
}

namespace {

class NamesInAStrip : public ::testing::Test {
protected:
    void SetUp() override {
        state().set_start_values();
        state().show_unit_names = true;
        map.set_exposed(QRectF(1000, 500, 50, 400));
    }
    std::shared_ptr<oUnits> unit(const QString &id, int left, int top, const QString &name) {
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->name = name;
        state().colUnits.add(u, id);
        const int i = state().unit_icon_count++;
        auto &icon = state().frmMain.imgUnit.load(i);
        icon.tag = id;
        icon.visible = true;
        icon.left = left;
        icon.top = top;
        return u;
    }
    std::optional<int> paint() {
        map.ops.clear();
        RepaintContext ctx;
        ctx.map_width = ctx.map_height = 2000;
        return map_layers::picMap_Paint(map, nullptr, nullptr, nullptr, ctx);
    }
    QStringList printed() const {
        QStringList out;
        for (const auto &op : map.of_kind("print")) out << op.text;
        return out;
    }
    RecordingCanvas map;
};

}  // namespace

// A name far left of the strip is printed while it is long enough to reach
// it; a rename is seen at the next paint, in both directions.
TEST_F(NamesInAStrip, FarLeftNamesFollowTheirText) {
    const QString long_name(300, QChar('W'));
    auto far = unit("FAR", 100, 600, long_name);
    unit("NEAR", 1010, 600, "Near");
    unit("BELOW", 1010, 950, "Below the strip");
    EXPECT_EQ(paint(), std::nullopt);
    EXPECT_EQ(printed(), (QStringList{long_name, "Near"}));
    far->name = "Short";
    paint();
    EXPECT_EQ(printed(), (QStringList{"Near"}));
    far->name = long_name + "W";
    paint();
    EXPECT_EQ(printed(), (QStringList{long_name + "W", "Near"}));

    // Changed in place to as many narrow letters, replaced by another
    // record under its key, its icon naming another unit: each is seen. (The
    // icon is moved to where the wide name reaches the strip and the narrow
    // one does not.)
    RecordingCanvas font;
    font.ds.font_size = 8;
    font.ds.font_bold = true;
    const double wide = font.text_size(long_name).width(), narrow = font.text_size(QString(300, 'i')).width();
    ASSERT_LT(narrow + 100, wide);
    state().frmMain.imgUnit[1].left = static_cast<int>(1000 - (wide + narrow) / 2);
    far->name = long_name;
    paint();
    EXPECT_EQ(printed(), (QStringList{long_name, "Near"}));
    far->name.fill(QChar('i'));
    paint();
    EXPECT_EQ(printed(), (QStringList{"Near"}));
    far->name = long_name;
    paint();
    EXPECT_EQ(printed(), (QStringList{long_name, "Near"}));
    auto other = std::make_shared<oUnits>(*far);
    other->name = "Short";
    state().colUnits.remove(QString("FAR"));
    state().colUnits.add(other, QString("FAR"));
    paint();
    EXPECT_EQ(printed(), (QStringList{"Near"}));
    other->name = long_name;
    unit("WIDE", 2000, 2000, long_name + "WW");
    state().frmMain.imgUnit[1].tag = "WIDE";
    paint();
    EXPECT_EQ(printed(), (QStringList{long_name + "WW", "Near"}));
    state().frmMain.imgUnit[1].tag = "GONE";  // no unit: the far name stops the paint as before
    EXPECT_EQ(paint(), 5);
}

// A shown icon whose tag names no unit stops the names where its own name
// would be printed, not in paints of parts of the map its name cannot reach.
TEST_F(NamesInAStrip, AnIconWithoutAUnitStopsTheNamesWhereItsNameShows) {
    unit("A", 1010, 600, "A");
    unit("B", 1010, 700, "B");
    state().frmMain.imgUnit[1].tag = "GONE";
    EXPECT_EQ(paint(), 5);
    EXPECT_TRUE(printed().isEmpty());

    map.set_exposed(QRectF(1000, 700, 50, 200));
    EXPECT_EQ(paint(), std::nullopt);
    EXPECT_EQ(printed(), (QStringList{"B"}));
}

// The hierarchy lines a strip leaves out are those that lie wholly outside
// it, beyond the canvas's own margin for the pen: the rest go to the canvas
// as in a paint of the whole map, in the same order.
TEST_F(CrowdedMap, HierarchyLinesLeftOutOfAStripLieOutsideIt) {
    auto &s = state();
    s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    s.show_unit_names = s.show_hq_names = false;
    RepaintContext ctx;
    ctx.map_width = ctx.map_height = kMap;
    RecordingCanvas whole;
    ASSERT_EQ(map_layers::picMap_Paint(whole, nullptr, nullptr, nullptr, ctx), std::nullopt);
    std::vector<CanvasOp> all;
    for (const auto &op : whole.of_kind("line"))
        if (op.state.pen_color == 0x8000) all.push_back(op);
    ASSERT_GT(all.size(), 250u);
    for (const QRectF strip : {QRectF(0, 300, kMap, 50), QRectF(420, 0, 50, kMap), QRectF(-200, -200, 60, 60)}) {
        RecordingCanvas part;
        part.set_exposed(strip);
        ASSERT_EQ(map_layers::picMap_Paint(part, nullptr, nullptr, nullptr, ctx), std::nullopt);
        std::vector<CanvasOp> drawn;
        for (const auto &op : part.of_kind("line"))
            if (op.state.pen_color == 0x8000) drawn.push_back(op);
        size_t k = 0;
        for (const auto &op : all) {
            const auto &a = op.args;
            if (k < drawn.size() && drawn[k].args == a) {
                ++k;
                continue;
            }
            const double m = op.state.pen_width + 2;
            const QRectF reach = strip.adjusted(-m, -m, m, m);
            EXPECT_TRUE(std::max(a[0], a[2]) < reach.left() || std::min(a[0], a[2]) > reach.right() ||
                        std::max(a[1], a[3]) < reach.top() || std::min(a[1], a[3]) > reach.bottom())
                << "left out: " << a[0] << "," << a[1] << " - " << a[2] << "," << a[3];
        }
        EXPECT_EQ(k, drawn.size()) << "the strip drew a line the whole map did not, or out of order";
        EXPECT_LT(drawn.size(), all.size());
    }
}
