#include <gtest/gtest.h>

#include "annotations/line_painter.h"
#include "annotations/polygon_painter.h"
#include "core/campaign_state.h"
#include "display/deferred_messages.h"
#include "display/recording_canvas.h"
#include "support/scripted_ui.h"

namespace {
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
    arrow->is_arrow = true;
    arrow->arrow1_x = 90;
    arrow->arrow1_y = 90;
    arrow->arrow2_x = 110;
    arrow->arrow2_y = 90;
    RecordingCanvas c;
    c.ds.raster_mode = raster::MaskPen;
    map_layers::draw_lines(c);
    const auto lines = c.of_kind("line");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].state.pen_style, 2);  // style 3 (dot) draws with pen style 2
    EXPECT_EQ(lines[0].state.pen_width, 2);
    EXPECT_EQ(lines[0].state.pen_color, 0xFF);
    EXPECT_EQ(lines[0].state.raster_mode, raster::MaskPen);  // not set by the painter
    EXPECT_EQ(lines[2].args, (std::vector<double>{100, 100, 90, 90}));
    EXPECT_EQ(lines[2].state.pen_style, 0);

    // The line still being drawn gets no arrowhead.
    state().current_line = arrow;
    c.ops.clear();
    map_layers::draw_lines(c);
    EXPECT_EQ(c.of_kind("line").size(), 2u);
}

TEST(LinePainter, BoundariesLeaveAGapWithTheEchelonMark) {
    struct Case {
        const char *size;
        size_t mark_strokes;
    };
    for (const auto &k : {Case{"Company", 1}, Case{"Battalion", 2}, Case{"Regiment", 3}, Case{"Brigade", 2},
                          Case{"Division", 4}, Case{"Corps", 6}}) {
        reset_state();
        auto b = add_line({{0, 0}, {200, 0}});
        b->is_boundry = true;
        b->boundry_size = k.size;
        RecordingCanvas c;
        map_layers::draw_lines(c);
        const auto lines = c.of_kind("line");
        ASSERT_EQ(lines.size(), 2 + k.mark_strokes) << k.size;
        EXPECT_EQ(lines[0].args, (std::vector<double>{0, 0, 88, 0}));
        EXPECT_EQ(lines[1].args, (std::vector<double>{112, 0, 200, 0}));
        for (size_t i = 2; i < lines.size(); ++i) {
            EXPECT_GE(lines[i].args[0], 88);  // marks lie within the gap
            EXPECT_LE(lines[i].args[2], 112);
            EXPECT_EQ(lines[i].state.pen_color, 0xFF);
        }
        EXPECT_EQ(state().frmMain.boundary_line, b);
    }
}

TEST(LinePainter, BoundaryErrorsAreReportedByTheBoundaryPainter) {
    RecordingCanvas c;
    deferred_messages::begin_paint();
    map_layers::draw_boundary_line(c);  // no boundary line set
    const auto shown = deferred_messages::end_paint();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error 91 when drawing boundry lines.");
}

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
    EXPECT_EQ(text.args, (std::vector<double>{200 - 2.5 * 9, 150 - 5}));
    EXPECT_EQ(text.state.pen_color, 0xFF0000);
}
