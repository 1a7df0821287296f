/*
 * Tests the line and polygon map layers against a RecordingCanvas, which records each drawing call
 * with its arguments and the draw state in force. add_line puts a styled line into the campaign's
 * line collection. The tests then check the counts, coordinates and pen state of the recorded
 * "line", "polygon" and "print" operations. They also check that each painter sets its own pen
 * whatever state an earlier layer left, and that errors surface as deferred messages or error
 * codes.
 */
#include <gtest/gtest.h>

#include "annotations/line_painter.h"
#include "annotations/polygon_painter.h"
#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "support/error_of.h"
#include "support/scripted_ui.h"

namespace {
// Adds a line through the given points, with colour 0xFF, style 3 and width 2, to
// state().colLines. It returns the line so a test can change its fields.
std::shared_ptr<oLines> add_line(std::initializer_list<std::pair<int, int>> points) {
    auto l = std::make_shared<oLines>();
    for (auto [x, y] : points) l->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    l->linecolor = 0xFF;
    l->linestyle = 3;
    l->linewidth = 2;
    state().colLines.add(l);
    return l;
}
}  // namespace

TEST(LinePainter, SegmentsInTheLineStyleAndSolidArrowheads) {
    add_line({{0, 0}});  // a single point draws nothing
    auto arrow = add_line({{0, 0}, {100, 0}, {100, 100}});
    arrow->linewidth = 1;
    arrow->is_arrow = true;
    arrow->arrow1_x = 90;
    arrow->arrow1_y = 90;
    arrow->arrow2_x = 110;
    arrow->arrow2_y = 90;
    RecordingCanvas c;
    c.ds.raster_mode = raster::MaskPen;  // left by an earlier layer
    c.ds.pen_style = 4;
    map_layers::draw_lines(c);
    const auto lines = c.of_kind("line");
    // Four lines are recorded: the two segments of the three-point line and the two arrowhead
    // strokes. The single-point line adds none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].state.pen_style, 2);  // style 3 (dot) draws with pen style 2
    EXPECT_EQ(lines[0].state.pen_width, 1);
    EXPECT_EQ(lines[0].state.pen_color, 0xFF);
    EXPECT_EQ(lines[0].state.raster_mode, raster::CopyPen);  // set by the layer itself
    // Each arrowhead stroke runs from its arrow point to the line's last vertex (100,100) and is
    // drawn solid.
    EXPECT_EQ(lines[2].args, (std::vector<double>{90, 90, 100, 100}));
    EXPECT_EQ(lines[3].args, (std::vector<double>{110, 90, 100, 100}));
    EXPECT_EQ(lines[2].state.pen_style, 0);

    // A line wider than a pixel draws solid whatever its style.
    arrow->linewidth = 2;
    // The recorded ops are cleared so that of_kind sees only the second paint.
    c.ops.clear();
    map_layers::draw_lines(c);
    EXPECT_EQ(c.of_kind("line")[0].state.pen_style, 0);
    EXPECT_EQ(c.of_kind("line")[0].state.pen_width, 2);
}

TEST(LinePainter, OnlyTheLineBeingDrawnLacksItsArrowhead) {
    auto done = add_line({{0, 0}, {100, 0}});
    done->is_arrow = true;
    auto open = add_line({{0, 50}, {100, 50}});
    open->is_arrow = true;
    auto &m = state().frmMain;
    struct Case {
        bool drawing, line_new;
        size_t lines;
    };
    // The last line is open while the Draw tool is on and line_new is off; a
    // finished single line that is still current_line keeps its head.
    state().current_line = done;
    // With drawing on and line_new off, 4 lines are recorded: both segments plus the finished
    // line's two head strokes, while the open line lacks its head. With line_new on, or with the
    // tool off, both lines get their heads: 2 × 3 = 6.
    for (const auto &k : {Case{true, false, 4}, Case{true, true, 6}, Case{false, false, 6}}) {
        m.draw_lines_mode = k.drawing;
        m.line_new = k.line_new;
        RecordingCanvas c;
        map_layers::draw_lines(c);
        EXPECT_EQ(c.of_kind("line").size(), k.lines) << k.drawing << k.line_new;
    }
}

TEST(LinePainter, EachLineSetsItsOwnPen) {
    // The look of a line does not depend on the layer before or on the
    // previous repaint.
    auto l = add_line({{0, 0}, {10, 0}});
    l->linewidth = 1;
    l->linestyle = 2;
    DrawState masked;
    masked.pen_width = 5;
    masked.pen_style = 3;
    masked.pen_color = 0xFF00;
    masked.raster_mode = raster::MaskPen;
    // One run starts from a default state and one from a masked state with a different width,
    // style, colour and raster mode. Both must record the same pen, with style 2 drawing as pen
    // style 1.
    for (const DrawState &before : {DrawState{}, masked}) {
        RecordingCanvas c;
        c.ds = before;
        map_layers::draw_lines(c);
        const auto op = c.of_kind("line").at(0);
        EXPECT_EQ(op.state.pen_width, 1);
        EXPECT_EQ(op.state.pen_style, 1);
        EXPECT_EQ(op.state.pen_color, 0xFF);
        EXPECT_EQ(op.state.raster_mode, raster::CopyPen);
    }
}

TEST(LinePainter, BoundariesLeaveAGapWithTheEchelonMark) {
    struct Case {
        const char *size;
        size_t mark_strokes;
    };
    // Mark strokes expected per echelon. The lowercase "corps" gets none, so the size is matched
    // case by case. reset_state gives each case an empty collection.
    for (const auto &k : {Case{"Company", 1}, Case{"Battalion", 2}, Case{"Regiment", 3}, Case{"Brigade", 2},
                          Case{"Division", 4}, Case{"Corps", 6}, Case{"corps", 0}}) {
        reset_state();
        auto b = add_line({{100, 500}, {300, 500}});
        b->is_boundry = true;
        b->boundry_size = k.size;
        RecordingCanvas c;
        map_layers::draw_lines(c);
        const auto lines = c.of_kind("line");
        ASSERT_EQ(lines.size(), 2 + k.mark_strokes) << k.size;
        // The 200-pixel segment is split around its middle x 200, leaving a gap from 188 to 212,
        // 12 pixels either side.
        EXPECT_EQ(lines.front().args, (std::vector<double>{100, 500, 188, 500}));
        EXPECT_EQ(lines.back().args, (std::vector<double>{212, 500, 300, 500}));
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            EXPECT_GE(lines[i].args[0], 188);  // marks lie within the gap
            EXPECT_LE(lines[i].args[2], 212);
            EXPECT_EQ(lines[i].state.pen_color, 0xFF);
            EXPECT_EQ(lines[i].state.pen_width, 2);
        }
        // Drawing a boundary records it in frmMain.boundary_line.
        EXPECT_EQ(state().frmMain.boundary_line, b);
    }
    // Company: the bar across the middle.
    reset_state();
    auto b = add_line({{100, 500}, {300, 500}, {300, 300}});
    b->is_boundry = true;
    b->boundry_size = "Company";
    RecordingCanvas c;
    map_layers::draw_lines(c);
    const auto lines = c.of_kind("line");
    ASSERT_EQ(lines.size(), 6u);  // every segment gets its own gap and mark
    EXPECT_EQ(lines[1].args, (std::vector<double>{200, 507, 200, 493}));
    // The vertical segment from y 500 to 300 is split at its middle, 400, so its first half ends
    // 12 pixels short at 412.
    EXPECT_EQ(lines[3].args, (std::vector<double>{300, 500, 300, 412}));
}

TEST(LinePainter, RubberLinesInTheirOwnPen) {
    auto &m = state().frmMain;
    // The first rubber line is on and the second off, so one line is recorded. It keeps its own
    // width and colour and is drawn solid in copy mode, whatever state the canvas held.
    m.linTempLine = {1, 2, 30.5, 40.25, 3, 0xFF00, true};
    m.linTempLine2 = {5, 5, 9, 9, 1, 0, false};
    RecordingCanvas c;
    c.ds.pen_style = 2;
    c.ds.raster_mode = raster::MaskPen;
    lines::draw_rubber_lines(c);
    const auto ops = c.of_kind("line");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].args, (std::vector<double>{1, 2, 30.5, 40.25}));
    EXPECT_EQ(ops[0].state.pen_width, 3);
    EXPECT_EQ(ops[0].state.pen_color, 0xFF00);
    EXPECT_EQ(ops[0].state.pen_style, 0);
    EXPECT_EQ(ops[0].state.raster_mode, raster::CopyPen);
}

TEST(LinePainter, BoundaryErrorsAreReportedByTheBoundaryPainter) {
    RecordingCanvas c;
    deferred_messages::begin_paint();
    // With no boundary line set, the painter reports error 91 as a deferred message, collected
    // between begin_paint and end_paint.
    map_layers::draw_boundary_line(c);  // no boundary line set
    const auto shown = deferred_messages::end_paint();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error 91 when drawing boundry lines.");
}

// The two-point polygon draws nothing, so only one polygon and its note are recorded. drawmode 9
// becomes the raster mode, with fill style 0.
TEST(PolygonPainter, FilledAreasWithNotesAtTheirMiddle) {
    auto poly = std::make_shared<oPolygons>();
    poly->ID = "P";
    poly->drawmode = 9;
    poly->fillcolor = 0xFF00;
    poly->bordercolor = 0xFF;
    poly->borderwidth = 3;
    poly->fontcolor = 0xFF0000;
    poly->notes = "Minefield";
    for (auto [x, y] : {std::pair{100, 100}, {300, 100}, {300, 200}})
        poly->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colPolygons.add(poly, poly->ID);
    auto two = std::make_shared<oPolygons>();
    two->ID = "Two";
    two->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{0, 0}));
    two->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{9, 9}));
    state().colPolygons.add(two, two->ID);

    RecordingCanvas c;
    map_layers::draw_polygons(c);
    EXPECT_EQ(c.kinds(), (QStringList{"polygon", "print"}));
    const auto &p = c.ops[0];
    EXPECT_EQ(p.state.raster_mode, 9);
    EXPECT_EQ(p.state.fill_style, 0);
    EXPECT_EQ(p.state.fill_color, 0xFF00);
    EXPECT_EQ(p.state.pen_width, 3);
    EXPECT_EQ(p.points.size(), 3u);
    const auto &text = c.ops[1];
    EXPECT_EQ(text.text, "Minefield");
    // The note's position is the middle of the vertices' bounding box (200,150). It is moved left
    // 2.5 pixels per character (9 characters, 22.5) and up 5.
    EXPECT_EQ(text.args, (std::vector<double>{200 - 2.5 * 9, 150 - 5}));
    EXPECT_EQ(text.state.pen_color, 0xFF0000);
}

TEST(PolygonPainter, AnEmptyNotePrintsNothingAndLeavesTheBorderColour) {
    auto add = [](const QString &id, const QString &notes, std::vector<std::pair<int, int>> pts) {
        auto p = std::make_shared<oPolygons>();
        p->ID = id;
        p->drawmode = 13;
        p->bordercolor = 0xFF;
        p->fontcolor = 0xFF00;
        p->borderwidth = 2;
        p->notes = notes;
        for (auto [x, y] : pts) p->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
        state().colPolygons.add(p, id);
    };
    // An empty note prints nothing. It leaves the pen colour at the border colour and current_y at
    // its earlier value.
    add("A", "", {{0, 0}, {10, 0}, {10, 10}});
    RecordingCanvas c;
    c.ds.current_y = 77;
    map_layers::draw_polygons(c);
    EXPECT_EQ(c.kinds(), QStringList{"polygon"});
    EXPECT_EQ(c.ds.pen_color, 0xFF);
    EXPECT_EQ(c.ds.current_y, 77);

    // All vertices at one point: the note starts 2.5 pixels a character to
    // the left of it and 5 above; the font colour stays.
    add("B", "Gun", {{50, 60}, {50, 60}, {50, 60}});
    c.ops.clear();
    map_layers::draw_polygons(c);
    EXPECT_EQ(c.kinds(), (QStringList{"polygon", "polygon", "print"}));
    // "Gun" has 3 characters: x is 50 − 7.5 and y is 60 − 5. The pen then holds the font colour,
    // the border width, and the drawmode as raster mode.
    EXPECT_EQ(c.ops[2].args, (std::vector<double>{50 - 7.5, 55}));
    EXPECT_EQ(c.ds.pen_color, 0xFF00);
    EXPECT_EQ(c.ds.pen_width, 2);
    EXPECT_EQ(c.ds.raster_mode, 13);

    // Nothing to draw changes nothing.
    reset_state();
    RecordingCanvas none;
    none.ds.pen_color = 0x123;
    map_layers::draw_polygons(none);
    EXPECT_TRUE(none.ops.empty());
    EXPECT_EQ(none.ds.pen_color, 0x123);
}

TEST(PolygonPainter, AVertexBeyondSixteenBitsStopsTheLayer) {
    auto p = std::make_shared<oPolygons>();
    p->ID = "P";
    for (auto [x, y] : {std::pair{0, 0}, {40000, 0}, {0, 10}})
        p->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colPolygons.add(p, p->ID);
    RecordingCanvas c;
    // The vertex at x 40000 makes draw_polygons fail with error 6 before it records any operation.
    EXPECT_EQ(error_of([&] { map_layers::draw_polygons(c); }), 6);
    EXPECT_TRUE(c.ops.empty());
}
