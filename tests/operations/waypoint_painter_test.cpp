/*
 * Checks the three waypoint layers, draw_waypoints, draw_selected_waypoints and
 * draw_route_being_entered, against a RecordingCanvas that logs each call with its arguments and
 * drawing state, and once against real pixels through QPainterCanvas. The layers read the units,
 * the current unit and the entry and data flags from the shared state(), so each test sets those
 * before it draws. Together the tests fix the order of calls for each unit, which units each layer
 * draws, how an error ends a layer, and which texts are skipped outside the exposed part.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "base/color.h"
#include "canvas/painter_canvas.h"
#include "canvas/recording_canvas.h"
#include "core/deferred_messages.h"
#include "core/ui.h"
#include "operations/waypoint_painter.h"
#include "waypoint_fixture.h"

using namespace waypoints;

namespace {

// Collects the text of every print call, in drawing order.
QStringList printed(const RecordingCanvas &c) {
    QStringList out;
    for (const auto &op : c.of_kind("print")) out << op.text;
    return out;
}

// Units whose routes are drawn, by the start of their first leg.
QList<double> route_origins(const RecordingCanvas &c) {
    // Only a unit's first leg starts at the unit itself, so the x of each such line names one unit
    // whose route was drawn, in drawing order.
    QList<double> out;
    for (const auto &op : c.of_kind("line"))
        if (op.args[1] == 0) out << op.args[0];  // the test units stand on y = 0
    return out;
}

}  // namespace

TEST(WaypointDrawing, LegsDotsAndTextsInTheirOrderAndState) {
    auto u = wpfix::unit_at(100, 0, "{U1}", 0x0000FF);
    auto w1 = wpfix::add_wp(*u, 250, 150, 12.5, "Recce");
    auto w2 = wpfix::add_wp(*u, 400, 150, 10);
    w1->end_hour = "14";
    w1->end_minute = "30";
    w1->range = 3250;
    w2->range = 32767;
    RecordingCanvas c;
    c.ds.raster_mode = raster::MaskPen;
    draw_waypoints(c);
    // For each unit all legs come first, then for each waypoint a dot followed by three texts: end
    // time, range and speed, then notes.
    EXPECT_EQ(c.kinds(), (QStringList{"line", "line", "circle", "print", "print", "print", "circle", "print", "print",
                                      "print"}));
    const auto lines = c.of_kind("line");
    // The legs chain from the unit at (100, 0) to waypoint 1 and on to waypoint 2.
    EXPECT_EQ(lines[0].args, (std::vector<double>{100, 0, 250, 150}));
    EXPECT_EQ(lines[1].args, (std::vector<double>{250, 150, 400, 150}));
    for (const auto &l : lines) {
        EXPECT_EQ(l.state.pen_width, 3);
        EXPECT_EQ(l.state.pen_color, 0x0000FF);
        // Legs are drawn in CopyPen even though the surface was set to MaskPen.
        EXPECT_EQ(l.state.raster_mode, raster::CopyPen);
    }
    const auto dots = c.of_kind("circle");
    EXPECT_EQ(dots[0].args, (std::vector<double>{250, 150, 3, 1}));
    EXPECT_EQ(dots[0].state.pen_width, 1);
    EXPECT_EQ(dots[0].state.pen_color, 0);
    EXPECT_EQ(dots[0].state.fill_style, fill::Solid);
    EXPECT_EQ(dots[0].state.fill_color, 0);
    // The first text is the end date and time, so w1's changed end shows as 14:30 while w2 keeps
    // 07:00. Range is in metres but is printed as km with two decimals: 3250 gives 3.25 and 32767
    // gives 32.77. An empty note is still printed, as an empty text.
    EXPECT_EQ(printed(c), (QStringList{"November 25, 14:30", "3.25 Km, at 12.5 Km/H", "Recce", "November 25, 07:00",
                                       "32.77 Km, at 10 Km/H", ""}));
    const auto texts = c.of_kind("print");
    // Texts start 60 px left of the waypoint, at x 250 - 60 = 190. The first sits 8 px below it,
    // and each next one 12 px lower: 158, 170, 182.
    EXPECT_EQ(texts[0].args, (std::vector<double>{190, 158}));
    EXPECT_EQ(texts[1].args, (std::vector<double>{190, 170}));
    EXPECT_EQ(texts[2].args, (std::vector<double>{190, 182}));
    EXPECT_TRUE(texts[0].state.font_bold);
    // Left behind: fill style transparent, bold on.
    EXPECT_EQ(c.ds.fill_style, fill::Transparent);
    EXPECT_TRUE(c.ds.font_bold);

    // Without the waypoint data: legs and dots only.
    state().show_waypoint_data = false;
    RecordingCanvas bare;
    draw_waypoints(bare);
    EXPECT_EQ(bare.kinds(), (QStringList{"line", "line", "circle", "circle"}));
}

TEST(WaypointDrawing, WhichUnitsAreDrawn) {
    auto a = wpfix::unit_at(10, 0, "{A}");
    auto b = wpfix::unit_at(20, 0, "{B}");
    auto none = wpfix::unit_at(30, 0, "{C}");  // no waypoints: nothing, not even a dot
    wpfix::add_wp(*a, 10, 50);
    wpfix::add_wp(*b, 20, 50);
    auto &s = state();
    struct Case {
        std::shared_ptr<oUnits> current;
        bool entering;
        QList<double> all, selected;
    };
    // The full layer leaves out the current unit's route only while entering. The selected layer
    // draws just the current unit's route, entering or not. A unit without waypoints adds nothing
    // to either layer.
    const Case cases[] = {
        {nullptr, false, {10, 20}, {}},
        {nullptr, true, {10, 20}, {}},
        {a, false, {10, 20}, {10}},
        {a, true, {20}, {10}},  // the route being entered is left out
        {none, true, {10, 20}, {}},
    };
    for (const auto &c : cases) {
        s.current_unit = c.current;
        s.frmMain.set_waypoints = c.entering;
        RecordingCanvas all, selected;
        draw_waypoints(all);
        draw_selected_waypoints(selected);
        // On failure, prints the current unit's ID (or "none") and the entry flag.
        EXPECT_EQ(route_origins(all), c.all) << (c.current ? c.current->ID.toStdString() : "none") << c.entering;
        EXPECT_EQ(route_origins(selected), c.selected);
    }
    // The selected route is drawn in the surface's own raster mode.
    s.current_unit = a;
    RecordingCanvas masked;
    masked.ds.raster_mode = raster::MaskPen;
    draw_selected_waypoints(masked);
    // Unlike the full layer, which forces CopyPen, the selected route keeps the surface's MaskPen.
    EXPECT_EQ(masked.of_kind("line")[0].state.raster_mode, raster::MaskPen);
}

TEST(WaypointDrawing, RouteBeingEnteredIsLegsOnly) {
    auto u = wpfix::unit_at(10, 0, "{A}", 0xFF00);
    auto &s = state();
    s.current_unit = u;
    s.frmMain.set_waypoints = true;
    s.frmMain.linTempLine.Visible = true;
    // With no waypoints nothing is drawn, even though the rubber line is visible.
    RecordingCanvas empty;
    draw_route_being_entered(empty);
    EXPECT_TRUE(empty.ops.empty());
    wpfix::add_wp(*u, 10, 50);
    wpfix::add_wp(*u, 60, 50);
    RecordingCanvas c;
    draw_route_being_entered(c);
    // Only legs are drawn, with no dots or texts, in the unit's colour 0xFF00.
    EXPECT_EQ(c.kinds(), (QStringList{"line", "line"}));
    EXPECT_EQ(c.ops[1].state.pen_color, 0xFF00);
    // Hiding the rubber line turns this layer off even when there is a route.
    s.frmMain.linTempLine.Visible = false;
    RecordingCanvas hidden;
    draw_route_being_entered(hidden);
    EXPECT_TRUE(hidden.ops.empty());
}

TEST(WaypointDrawing, AnErrorStopsTheLayerWithOneMessage) {
    // A canvas that fails on its second line.
    struct Failing : RecordingCanvas {
        int n = 0;
        void line(double x1, double y1, double x2, double y2) override {
            if (++n == 2) raise_error(err::Overflow);
            RecordingCanvas::line(x1, y1, x2, y2);
        }
    };
    auto a = wpfix::unit_at(10, 0, "{A}");
    auto b = wpfix::unit_at(20, 0, "{B}");
    wpfix::add_wp(*a, 10, 50);
    wpfix::add_wp(*b, 20, 50);
    // begin_paint starts collecting messages for a paint, and end_paint returns them, so the test
    // can check that exactly one was queued.
    deferred_messages::begin_paint();
    Failing c;
    draw_waypoints(c);
    // Unit A is drawn in full: its leg, its dot and three texts. B's leg fails, and nothing after
    // it is drawn.
    EXPECT_EQ(c.kinds(), (QStringList{"line", "circle", "print", "print", "print"}));
    const auto shown = deferred_messages::end_paint();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error 6 when drawing waypoints.");
    EXPECT_EQ(shown[0].icon, ui::Exclamation);
    EXPECT_EQ(shown[0].title, "Tarvo ][");
    // The selected route has no trap: the repaint reports it.
    state().current_unit = a;
    Failing again;
    // Starting the count at 1 makes the very first line fail.
    again.n = 1;
    EXPECT_THROW(draw_selected_waypoints(again), AppError);
}

TEST(WaypointDrawing, Pixels) {
    auto u = wpfix::unit_at(20, 20, "{A}", color::rgb(0, 0, 255));
    wpfix::add_wp(*u, 120, 20);
    state().show_waypoint_data = false;
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QPainterCanvas c(p);
        draw_waypoints(c);
    }
    // Masking off the top byte drops alpha, so pixels compare as plain RGB values.
    auto px = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
    // The leg: 3 pixels wide, blue, from the unit to the waypoint.
    for (int x : {30, 70, 110})
        for (int y : {19, 20, 21}) EXPECT_EQ(px(x, y), 0x0000FFu) << x << "," << y;
    // The rows 19 to 21 checked above are the width-3 leg along y 20. Row 24 lies past that width.
    EXPECT_EQ(px(70, 24), 0xFFFFFFu);
    EXPECT_EQ(px(10, 20), 0xFFFFFFu);  // nothing before the unit
    // The dot: solid black, radius 3, over the leg's end.
    for (int dx : {-2, 0, 2}) EXPECT_EQ(px(120 + dx, 20), 0u) << dx;
    // The dot is centred at (120, 20) with radius 3, so points 2 px away are black, while x 126, 6
    // px away, is white.
    EXPECT_EQ(px(120, 22), 0u);
    EXPECT_EQ(px(126, 20), 0xFFFFFFu);

    // With the data: black text below the waypoint, starting 60 px left.
    state().show_waypoint_data = true;
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QPainterCanvas c(p);
        draw_waypoints(c);
    }
    int black_in_text = 0, black_before_text = 0;
    // The texts start at x 120 - 60 = 60, with the first 8 px below y 20. So the scan looks for
    // black from x 58 and y 28, and allows none left of x 58.
    for (int y = 28; y < 60; ++y) {
        for (int x = 58; x < 100; ++x) black_in_text += px(x, y) == 0;
        for (int x = 0; x < 58; ++x) black_before_text += px(x, y) == 0;
    }
    EXPECT_GT(black_in_text, 20);
    EXPECT_EQ(black_before_text, 0);
}

// Texts that cannot reach the painted part are not made; the drawing state
// they would leave is left all the same.
TEST(WaypointDrawing, TextsOutsideThePaintedPartAreSkippedLeavingTheSameState) {
    // The exposed part spans x 200 to 500 and y 100 to 300. Each waypoint lies inside it or to one
    // side of it, and the last one's long note, starting 60 px left of x 20, must still run into
    // it.
    auto u = wpfix::unit_at(100, 0, "{U1}", 0x0000FF);
    wpfix::add_wp(*u, 250, 150, 12.5, "Inside");
    wpfix::add_wp(*u, 900, 150, 10, "Right of it");
    wpfix::add_wp(*u, 300, 700, 10, "Below it");
    wpfix::add_wp(*u, 300, -400, 10, "Above it");
    wpfix::add_wp(*u, 20, 60, 10, "Left of it but long enough to reach into it");
    RecordingCanvas whole, part;
    part.set_exposed(QRectF(200, 100, 300, 200));
    draw_waypoints(whole);
    draw_waypoints(part);
    const QStringList shown = printed(part);
    EXPECT_TRUE(shown.contains("Inside"));
    EXPECT_TRUE(shown.contains("Left of it but long enough to reach into it"));
    EXPECT_FALSE(shown.contains("Right of it"));
    EXPECT_FALSE(shown.contains("Below it"));
    EXPECT_FALSE(shown.contains("Above it"));
    // Dots are drawn for every waypoint; only texts are culled.
    EXPECT_EQ(part.of_kind("circle").size(), whole.of_kind("circle").size());
    EXPECT_EQ(part.ds.current_x, whole.ds.current_x);
    EXPECT_EQ(part.ds.current_y, whole.ds.current_y);
    EXPECT_EQ(part.ds.font_bold, whole.ds.font_bold);
    EXPECT_EQ(part.ds.fill_style, whole.ds.fill_style);
    // The last waypoint's texts are the ones the state comes from: skipped too.
    wpfix::add_wp(*u, 1200, 150, 10, "Far right");
    // The drawing position left after the layer comes from the last waypoint's texts, so a skipped
    // last text must still move it as if it had been printed.
    RecordingCanvas whole2, part2;
    part2.set_exposed(QRectF(200, 100, 300, 200));
    draw_waypoints(whole2);
    draw_waypoints(part2);
    EXPECT_FALSE(printed(part2).contains("Far right"));
    EXPECT_EQ(part2.ds.current_x, whole2.ds.current_x);
    EXPECT_EQ(part2.ds.current_y, whole2.ds.current_y);
}
