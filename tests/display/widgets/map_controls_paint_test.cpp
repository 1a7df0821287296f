// The map's controls as the map picture box draws them: map labels and
// shapes in their stacking order, the raster mode of a semi-transparent
// shape, and the display options that hide the label and shape layers.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>

#include "core/campaign_state.h"
#include "display/map_controls_painter.h"
#include "map/widgets/map_picture_box.h"

namespace {

constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF;

class MapControlsPaint : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.set_start_values();
        QImage white(200, 200, QImage::Format_RGB32);
        white.fill(Qt::white);
        box.set_picture(white);

        // An opaque red label at (20, 20) and a 60 x 60 shape at the corner.
        auto &l = s.frmMain.lblUser.load(1);
        l.visible = true;
        l.left = l.top = 20;
        l.width = 30;
        l.height = 15;
        l.caption = " ";
        l.font_name = QFontDatabase::families().value(0);
        l.font_size = 8;
        l.back_style = 1;
        l.back_color = kRed;
        s.label_count = 2;

        auto &sh = s.frmMain.shpShape.load(1);
        sh.visible = true;
        sh.left = sh.top = 0;
        sh.width = sh.height = 60;
        sh.fill_color = sh.border_color = kBlue;
        sh.draw_mode = 13;
        s.frmMain.lblShapeLabel.load(1);
        s.shape_count = 2;
    }
    QRgb at(int x, int y) { return box.render(QRect(0, 0, 100, 100)).pixel(x, y) & 0xFFFFFF; }
    LabelControl &label() { return state().frmMain.lblUser[1]; }
    ShapeControl &shape() { return state().frmMain.shpShape[1]; }

    MapPictureBox box;
};

constexpr QRgb rgb_red = 0xFF0000, rgb_blue = 0x0000FF, rgb_white = 0xFFFFFF, rgb_yellow = 0xFFFF00;

}  // namespace

TEST_F(MapControlsPaint, StackingOrderDecidesWhatLiesOnTop) {
    label().z = 2;
    shape().z = 1;
    EXPECT_EQ(at(25, 25), rgb_red);
    EXPECT_EQ(at(55, 55), rgb_blue);
    EXPECT_EQ(at(80, 80), rgb_white);
    label().z = 0;
    EXPECT_EQ(at(25, 25), rgb_blue);
    // A slot at or above its counter is not drawn.
    state().shape_count = 1;
    EXPECT_EQ(at(25, 25), rgb_red);
}

TEST_F(MapControlsPaint, DisplayOptionsHideTheLabelAndShapeLayers) {
    label().z = 2;
    shape().z = 1;
    state().show_labels = false;
    EXPECT_EQ(at(25, 25), rgb_blue);
    state().show_shapes = false;
    EXPECT_EQ(at(25, 25), rgb_white);
    EXPECT_EQ(at(55, 55), rgb_white);
    state().show_labels = true;
    EXPECT_EQ(at(25, 25), rgb_red);
    EXPECT_EQ(at(55, 55), rgb_white);
}

// Draw mode 9 (mask pen) lets the map show through: each pixel becomes the
// map's pixel AND the fill colour.
TEST_F(MapControlsPaint, SemiTransparentShapeMasksWhatLiesBelow) {
    label().z = 1;
    shape().z = 2;
    shape().fill_color = shape().border_color = kYellow;
    shape().draw_mode = 9;
    EXPECT_EQ(at(25, 25), rgb_red);     // red AND yellow
    EXPECT_EQ(at(55, 55), rgb_yellow);  // white AND yellow
    shape().draw_mode = 13;
    EXPECT_EQ(at(25, 25), rgb_yellow);
    shape().draw_mode = 11;  // nop: nothing is drawn
    EXPECT_EQ(at(55, 55), rgb_white);
}

TEST(MapControlsColours, SystemColoursShowInTheSchemesColours) {
    using map_controls_painter::display_color;
    EXPECT_EQ(display_color(static_cast<int32_t>(0x80000005u)), QColor(255, 255, 255));
    EXPECT_EQ(display_color(static_cast<int32_t>(0x80000008u)), QColor(0, 0, 0));
    EXPECT_EQ(display_color(kRed), QColor(255, 0, 0));
}
