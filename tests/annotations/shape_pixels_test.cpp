// Placed shapes as the map shows them: each type's outline inside its box,
// the border, opaque and semi-transparent drawing over the map picture.
#include <gtest/gtest.h>

#include <QImage>

#include "annotations/shape_tools.h"
#include "core/campaign_state.h"
#include "map/map_render.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

constexpr QRgb kGround = 0xC0A060;  // the map picture: a sandy colour
constexpr QRgb kRed = 0xFF0000, kGreen = 0x00FF00;

QRgb at(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// The part (0, 0)-(100, 100) of a plain map with the shapes on it.
QImage render() {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(kGround));
    QImage out(100, 100, QImage::Format_RGB32);
    DrawState ds;
    RepaintContext ctx;
    ctx.map_width = ctx.map_height = 200;
    map_render::render_map(out, QRect(0, 0, 100, 100), picture, ds, ctx, {});
    return out;
}

// One shape centred on (50, 50), red fill and a green border 3 wide, of
// the given type and box, opaque or not; no note.
void place_one(int type, int w, int h, bool opaque) {
    shapes::optShapeType_Click(0);
    shapes::set_width_bar(w);
    shapes::set_height_bar(h);
    shapes::optShapeType_Click(type);
    shapes::set_border_bar(3);
    shapes::optTransp_Click(opaque ? 0 : 1);
    shapes::txtNotes_Change("");
    scripted_ui().answer_color(0x0000FF);  // red: red in the low byte
    shapes::cmdSHapeColor_Click();
    scripted_ui().answer_color(0x00FF00);  // green
    shapes::cmdShapeBorderColor_Click();
    shapes::place_shape(50, 50);
}

}  // namespace

TEST(ShapePixels, EachTypeInItsBox) {
    RecordingShell shell;
    // Box 60 x 40: x 20..79, y 30..69. Points: the box's corner just
    // inside, its left edge in the middle, and a point inside the rectangle
    // but left of a centred square of side 40 (x 30..69).
    struct Case {
        int type;
        int w, h;
        QRgb corner, left_edge, left_of_square, centre;
    };
    const Case cases[] = {
        {0, 60, 40, kGreen, kGreen, kRed, kRed},        // rectangle fills the box
        {1, 60, 40, kGround, kGround, kGround, kRed},   // square: side 40, centred
        {2, 60, 40, kGround, kGreen, kRed, kRed},       // oval inscribed
        {3, 60, 40, kGround, kGround, kGround, kRed},   // circle of diameter 40
        {4, 60, 40, kGround, kGreen, kRed, kRed},       // rounded corners
        {5, 60, 40, kGround, kGround, kGround, kRed},   // rounded square
    };
    for (const Case &c : cases) {
        reset_state();
        place_one(c.type, c.w, c.h, true);
        const QImage img = render();
        EXPECT_EQ(at(img, 21, 31), c.corner) << "type " << c.type;
        EXPECT_EQ(at(img, 21, 50), c.left_edge) << "type " << c.type;
        EXPECT_EQ(at(img, 26, 50), c.left_of_square) << "type " << c.type;
        EXPECT_EQ(at(img, 50, 50), c.centre) << "type " << c.type;
        EXPECT_EQ(at(img, 18, 50), kGround) << "type " << c.type;  // outside the box
    }
    // The square types' own edges: the square's left side at x 30.
    reset_state();
    place_one(1, 60, 40, true);
    EXPECT_EQ(at(render(), 31, 50), kGreen);
    reset_state();
    place_one(3, 60, 40, true);
    EXPECT_EQ(at(render(), 50, 31), kGreen);
    EXPECT_EQ(at(render(), 31, 31), kGround);
}

TEST(ShapePixels, ATallOvalStaysTall) {
    RecordingShell shell;
    place_one(2, 30, 80, true);  // x 35..64, y 10..89
    const QImage img = render();
    EXPECT_EQ(at(img, 50, 11), kGreen);   // top of the oval
    EXPECT_EQ(at(img, 50, 20), kRed);
    EXPECT_EQ(at(img, 36, 50), kGreen);   // its left side
    EXPECT_EQ(at(img, 30, 50), kGround);  // a wide oval would cover this
    EXPECT_EQ(at(img, 37, 13), kGround);  // the box's corner is left bare
}

TEST(ShapePixels, SemiTransparentTintsTheMap) {
    RecordingShell shell;
    place_one(0, 60, 40, false);
    const QImage img = render();
    // Every covered pixel is the AND of the shape's colour and the map's.
    EXPECT_EQ(at(img, 50, 50), kGround & kRed);
    // The border is drawn once: across its whole width it is the border
    // colour over the map, never the border over the fill.
    for (int x = 20; x <= 22; ++x) EXPECT_EQ(at(img, x, 50), kGround & kGreen) << x;
    EXPECT_EQ(at(img, 23, 50), kGround & kRed);
    EXPECT_EQ(at(img, 10, 10), kGround);
}

TEST(ShapePixels, HiddenAndMovedShapes) {
    RecordingShell shell;
    place_one(0, 20, 20, true);  // 40..59
    shapes::select_shape_at(50, 50);
    shapes::move_selected_shape(80, 80);
    QImage img = render();
    EXPECT_EQ(at(img, 50, 50), kGround);
    EXPECT_EQ(at(img, 80, 80), kRed);
    shapes::select_shape_at(80, 80);
    shapes::cmdDeleteShape_Click();
    img = render();
    EXPECT_EQ(at(img, 80, 80), kGround);
    // The display option hides shapes.
    place_one(0, 20, 20, true);
    state().show_shapes = false;
    EXPECT_EQ(at(render(), 50, 50), kGround);
}
