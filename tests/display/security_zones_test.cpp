// Security zones: the radius table by echelon, class, status and type, and
// the circles as pixels through the map repaint.
#include <QImage>
#include <gtest/gtest.h>

#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "display/security_zones.h"
#include "map/map_render.h"

using security_zones::Painter;

namespace {

// Adds a unit to the global campaign state and returns it. Its ID is "U" plus the count before
// adding, so units made after one reset get distinct keys. Coordinates are narrowed to int16_t.
// The default colour 0xFF renders as red, because the low byte is the red channel.
std::shared_ptr<oUnits> unit(const QString &echelon, const QString &order, const QString &status,
                             const QString &type = "Rifle", int x = 100, int y = 100, int32_t color = 0xFF) {
    auto u = std::make_shared<oUnits>();
    u->ID = QString("U%1").arg(state().colUnits.count() + 1);
    u->echelon = echelon;
    u->order_id = order;
    u->op_status = status;
    u->unittype = type;
    u->xcoord = static_cast<int16_t>(x);
    u->ycoord = static_cast<int16_t>(y);
    u->color = color;
    state().colUnits.add(u, u->ID);
    return u;
}

// Paints the whole map into an image of the given size over a white background, starting from a
// fresh drawing state. panel_visible sets whether the unit panel counts as shown, which the
// selected-unit-only mode depends on.
QImage render(QSize size, bool panel_visible = false) {
    QImage img(size, QImage::Format_RGB32);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    DrawState ds;
    RepaintContext ctx;
    ctx.map_width = size.width();
    ctx.map_height = size.height();
    ctx.unit_panel_visible = panel_visible;
    map_render::render_map(img, QRect(QPoint(0, 0), size), picture, ds, ctx);
    return img;
}

// Drops the alpha byte so pixels compare as plain 0xRRGGBB.
QRgb rgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

int count_colour(const QImage &img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += rgb(img, x, y) == c;
    return n;
}

}  // namespace

// Each row gives a unit's echelon, order, status and type, the painter, and the pixel radii
// expected for the two values zone_values returns.
TEST(SecurityZones, RadiusTable) {
    struct Case {
        const char *echelon, *order, *status, *type;
        Painter painter;
        int first_px, second_px;
    };
    // Echelon and type match case-sensitively: "battalion" gives no zone, and "mortar" falls back
    // to 75/15 where "Mortar" gives 225/150. "IG 18" gets the larger pair only under the
    // SelectedUnit painter.
    const Case cases[] = {
        {"Battalion", "anything", "", "Rifle", Painter::AllUnits, 225, 300},
        {"Army", "", "", "", Painter::AllUnits, 225, 300},
        {"battalion", "Line unit", "Deployed", "Rifle", Painter::AllUnits, 0, 0},  // exact case
        {"Section", "Line unit", "Deployed", "Rifle", Painter::AllUnits, 0, 0},
        {"Company", "Cavalry", "Deployed", "Rifle", Painter::AllUnits, 0, 0},
        {"Company", "Line unit", "Resting", "Rifle", Painter::AllUnits, 0, 0},
        {"Company", "Rear echelon", "x", "Rifle", Painter::AllUnits, 225, 300},
        {"Company", "Supply column", "x", "Rifle", Painter::AllUnits, 225, 15},
        {"Battery", "Line unit", "Combat moving", "Rifle", Painter::AllUnits, 225, 112},
        {"Battery", "Line unit", "Normal moving", "Rifle", Painter::AllUnits, 225, 38},
        {"Battery", "Line unit", "Assaulting", "Rifle", Painter::AllUnits, 225, 188},
        {"Company", "Line unit", "Prepped for moving", "Rifle", Painter::AllUnits, 225, 75},
        {"Company", "Line unit", "Defensive", "Rifle", Painter::AllUnits, 225, 225},
        {"Company", "Line unit", "Recon", "Rifle", Painter::AllUnits, 75, 225},
        {"Platoon", "Line unit", "Deployed", "Mortar", Painter::AllUnits, 225, 150},
        {"Platoon", "Line unit", "Deployed", "Mortar Observation", Painter::AllUnits, 75, 15},
        {"Platoon", "Line unit", "Deployed", "mortar", Painter::AllUnits, 75, 15},
        {"Squad", "Line unit", "Recon", "Rifle", Painter::AllUnits, 75, 225},
        {"Team", "Supply column", "Deployed", "Rifle", Painter::AllUnits, 225, 15},
        {"Team", "Other", "Deployed", "Rifle", Painter::AllUnits, 0, 0},
        {"Platoon", "Line unit", "Attacking", "AAA gun", Painter::AllUnits, 225, 150},
        {"Platoon", "Line unit", "Attacking", "AAA gun", Painter::SelectedUnit, 225, 150},
        {"Platoon", "Line unit", "Attacking", "IG 18", Painter::AllUnits, 75, 15},
        {"Platoon", "Line unit", "Attacking", "IG 18", Painter::SelectedUnit, 225, 150},
    };
    for (const auto &c : cases) {
        auto u = unit(c.echelon, c.order, c.status, c.type);
        const auto r = security_zones::zone_values(*u, c.painter);
        EXPECT_EQ(security_zones::pixel_radius(r.first), c.first_px) << c.echelon << " " << c.status << " " << c.type;
        EXPECT_EQ(security_zones::pixel_radius(r.second), c.second_px) << c.echelon << " " << c.status << " " << c.type;
    }
    // Values scale by 1.5 to pixels: 100 gives 150 and 200 gives 300. The half-way products 37.5,
    // 112.5 and 187.5 come out as 38, 112 and 188.
    const int values[] = {0, 10, 25, 50, 75, 100, 125, 150, 200};
    const int pixels[] = {0, 15, 38, 75, 112, 150, 188, 225, 300};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(security_zones::pixel_radius(static_cast<int16_t>(values[i])), pixels[i]);
}

TEST(SecurityZones, FilledZonesTintTheMapInsideBlackRims) {
    state().show_security_zones = state().security_zones_all_units = true;
    // A deployed rifle platoon has radii 75 and 15 px.
    unit("Platoon", "Line unit", "Deployed", "Rifle", 100, 100, 0xFF);  // 75 and 15 px, red
    const QImage img = render({220, 220});
    EXPECT_EQ(rgb(img, 100, 100), 0xFF0000u);
    // This point is 50 px out, inside the outer circle, so it is tinted too.
    EXPECT_EQ(rgb(img, 100 + 50, 100), 0xFF0000u);
    EXPECT_EQ(rgb(img, 100, 100 - 60), 0xFF0000u);
    EXPECT_EQ(rgb(img, 100 + 75, 100), 0u);  // the outline, black under the mask pen
    EXPECT_EQ(rgb(img, 100 + 90, 100), 0xFFFFFFu);
    EXPECT_EQ(rgb(img, 5, 5), 0xFFFFFFu);
}

TEST(SecurityZones, HatchedZonesInTheUnitColour) {
    state().show_security_zones = state().security_zones_all_units = true;
    state().security_zones_filled = false;
    // 0xFF0000 has the blue channel in its high byte, so it renders as blue.
    unit("Platoon", "Line unit", "Deployed", "Rifle", 100, 100, 0xFF0000);  // blue
    const QImage img = render({220, 220});
    // Between the circles only horizontal lines: whole rows of blue.
    int blue_rows = 0, white_rows = 0;
    // Points on x = 130 for y from 40 to 70 lie 42 to 67 px from the centre, between the 15 px and
    // 75 px circles. With horizontal hatching, columns 130 and 135 must agree on every row.
    for (int y = 40; y <= 70; ++y) {
        const bool b = rgb(img, 130, y) == 0x0000FFu;
        EXPECT_EQ(b, rgb(img, 135, y) == 0x0000FFu) << "row " << y;
        (b ? blue_rows : white_rows)++;
    }
    EXPECT_GT(blue_rows, 2);
    EXPECT_GT(white_rows, 10);
    EXPECT_EQ(rgb(img, 175, 100), 0x0000FFu);  // outlined in the unit colour
    // In hatched mode the rims take the unit's colour, so no black pixel appears.
    EXPECT_EQ(count_colour(img, 0), 0);        // nothing black
}

TEST(SecurityZones, TheLayerRowsAndWhatTheyLeaveOut) {
    auto a = unit("Battalion", "", "", "Rifle", 60, 60, 0xFF);
    // The second unit's icon slot is marked as in the tray. Its point (295, 295) is about 134 px
    // from (200, 200), inside a battalion's 225 px zone, so a white pixel there shows that its
    // zone is left out.
    auto tray = unit("Battalion", "", "", "Rifle", 200, 200, 0xFF00);
    auto &icon = state().frmMain.imgUnit.load(1);
    icon.in_tray = true;
    tray->img_index = 1;

    state().show_security_zones = false;
    state().security_zones_all_units = true;
    // With the option off, all 300 × 300 pixels stay white.
    EXPECT_EQ(count_colour(render({300, 300}), 0xFFFFFF), 300 * 300);  // option off

    state().show_security_zones = true;
    const QImage all = render({300, 300});
    EXPECT_EQ(rgb(all, 60, 60), 0xFF0000u);
    EXPECT_EQ(rgb(all, 295, 295), 0xFFFFFFu);  // the unit in the tray has no zone

    state().security_zones_all_units = false;
    // Selected-only mode draws the current unit's zone only while the unit panel is shown.
    state().security_zones_selected_only = true;
    state().current_unit = a;
    EXPECT_EQ(count_colour(render({300, 300}, false), 0xFFFFFF), 300 * 300);  // no panel
    EXPECT_EQ(rgb(render({300, 300}, true), 60, 60), 0xFF0000u);

    // Without a current unit, the selected-zone drawer records no operation at all.
    RecordingCanvas none;
    state().current_unit.reset();
    security_zones::draw_selected_security_zones(none);
    EXPECT_TRUE(none.ops.empty());
}

TEST(SecurityZones, DrawingStateLeftForTheNextLayer) {
    state().security_zones_filled = false;
    // A company on Recon has radii 75 and 225. The first circle is hatched horizontally and the
    // second with a diagonal cross.
    auto u = unit("Company", "Line unit", "Recon", "Rifle", 10, 10, 0x123456);
    RecordingCanvas c;
    security_zones::draw_unit_zones(c, *u, Painter::AllUnits);
    const auto circles = c.of_kind("circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].args[2], 75);
    EXPECT_EQ(circles[0].state.fill_style, fill::Horizontal);
    EXPECT_EQ(circles[1].args[2], 225);
    EXPECT_EQ(circles[1].state.fill_style, fill::DiagonalCross);
    // The pen, raster mode and colours stay as the last circle set them, for whatever layer draws
    // next.
    EXPECT_EQ(c.ds.pen_width, 2);
    EXPECT_EQ(c.ds.raster_mode, raster::MaskPen);
    EXPECT_EQ(c.ds.pen_color, 0x123456);
    EXPECT_EQ(c.ds.fill_color, 0x123456);
}

// A paint of a small part leaves out the units whose zones cannot reach it,
// draws every circle that meets it, and ends in the drawing state drawing
// every unit leaves; its pixels are that part of the whole map.
TEST(SecurityZones, UnitsFarFromAStripAreLeftOutAsTheWholeMapWouldShowIt) {
    // Clears earlier units, so only this grid is drawn and the helper's IDs start again.
    reset_state();
    auto &s = state();
    s.show_security_zones = s.security_zones_all_units = true;
    // The kinds cycle through a battalion (225/300 px), a company on Recon (75/225 px) and a team
    // with no zone.
    const char *const kinds[][3] = {{"Battalion", "", ""}, {"Company", "Line unit", "Recon"}, {"Team", "Other", ""}};
    int n = 0;
    // 16 columns by 21 rows gives 336 units, each with a colour derived from its index n.
    for (int y = 0; y <= 1400; y += 70)
        for (int x = 0; x <= 1400; x += 90, ++n) {
            const auto *k = kinds[n % 3];
            unit(k[0], k[1], k[2], "Rifle", x, y, (n * 2654435761u) & 0xFFFFFF);
        }
    // The exposed part is a 50 × 120 strip, so most units lie far from it.
    const QRect part(600, 650, 50, 120);

    RecordingCanvas whole, strip;
    strip.set_exposed(part);
    security_zones::draw_security_zones(whole);
    security_zones::draw_security_zones(strip);
    EXPECT_LT(strip.ops.size(), whole.ops.size() / 4);  // most are far
    size_t next = 0;
    for (const auto &op : whole.ops) {
        // Each recorded circle gets a bounding box with a 4 px margin beyond its radius. Only
        // circles whose box meets the part must appear in the strip's record.
        const double m = op.args[2] + 4;
        const QRectF box(op.args[0] - m, op.args[1] - m, 2 * m, 2 * m);
        if (!box.intersects(part)) continue;
        while (next < strip.ops.size() && strip.ops[next].args != op.args) ++next;
        ASSERT_LT(next, strip.ops.size()) << "a circle at " << op.args[0] << ", " << op.args[1] << " is missing";
    }
    // Skipping far units must still end in the same drawing state as drawing all of them.
    for (const DrawState *ds : {&strip.ds}) {
        EXPECT_EQ(ds->fill_color, whole.ds.fill_color);
        EXPECT_EQ(ds->pen_color, whole.ds.pen_color);
        EXPECT_EQ(ds->fill_style, whole.ds.fill_style);
        EXPECT_EQ(ds->raster_mode, whole.ds.raster_mode);
        EXPECT_EQ(ds->pen_width, whole.ds.pen_width);
    }

    for (const bool filled : {true, false}) {
        s.security_zones_filled = filled;
        const QImage all = render(QSize(1500, 1500));
        // Each area is repainted alone: the small part, a horizontal band and a vertical band.
        // Each must equal the same area cut from the full render, in both filled and hatched mode.
        for (const QRect &r : {part, QRect(0, 700, 1500, 50), QRect(1200, 0, 50, 1500)}) {
            QImage out(r.size(), QImage::Format_RGB32);
            QImage picture(1500, 1500, QImage::Format_RGB32);
            picture.fill(Qt::white);
            DrawState ds;
            RepaintContext ctx;
            ctx.map_width = ctx.map_height = 1500;
            map_render::render_map(out, r, picture, ds, ctx);
            EXPECT_EQ(out, all.copy(r)) << filled << " " << r.x() << "," << r.y();
        }
    }
}
