#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "map/map_picture_file.h"
#include "map/save_map.h"
#include "support/error_of.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using save_map::Choices;

Choices none() {
    Choices c;
    c.labels = c.lines = c.shapes = c.firefans = c.polygons = c.fire_missions = c.zones = c.aoo = c.units =
        c.unit_state = c.unit_name = c.unit_hq_name = c.waypoints = c.waypoint_info = false;
    return c;
}

std::vector<int> steps_for(const Choices &c) {
    std::vector<int> s;
    for (const auto &l : save_map::layers_for(c)) s.push_back(l.step);
    return s;
}

// A unit with an icon at (left, top), as the icon factory leaves it.
std::shared_ptr<oUnits> add_unit(const QString &id, int left, int top, int16_t unit_state, QRgb icon_colour) {
    auto &s = state();
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = id;
    u->state = unit_state;
    u->img_index = s.unit_icon_count;
    u->xcoord = static_cast<int16_t>(left + 14);
    u->ycoord = static_cast<int16_t>(top + 15);
    s.colUnits.add(u, id);
    auto &icon = s.frmMain.imgUnit.load(s.unit_icon_count++);
    icon.tag = id;
    icon.visible = true;
    icon.left = left;
    icon.top = top;
    icon.picture = QImage(29, 31, QImage::Format_RGB32);
    icon.picture.fill(icon_colour);
    return u;
}

LabelControl &add_label(int left, int top, const QString &caption) {
    auto &s = state();
    auto &l = s.frmMain.lblUser.load(s.label_count++);
    l.visible = true;
    l.left = left;
    l.top = top;
    l.width = 60;
    l.height = 30;
    l.caption = caption;
    l.font_name = "Arial";
    l.font_size = 10;
    l.fore_color = 0xFF0000;
    l.back_color = 0x00FFFF;
    l.back_style = 1;
    return l;
}

ShapeControl &add_shape(double left, double top, int w, int h, int16_t kind, int32_t fill) {
    auto &s = state();
    auto &c = s.frmMain.shpShape.load(s.shape_count++);
    c.visible = true;
    c.left = left;
    c.top = top;
    c.width = w;
    c.height = h;
    c.shape = kind;
    c.fill_color = fill;
    return c;
}

class SaveMap : public ::testing::Test {
protected:
    void SetUp() override {
        state().set_start_values();
        picture = QImage(300, 200, QImage::Format_RGB32);
        picture.fill(qRgb(200, 200, 200));
        ctx.map_width = 300;
        ctx.map_height = 200;
        state().frmMain.picMap_width = 300;
        state().frmMain.picMap_height = 200;
    }
    QImage saved(const QString &path) { return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32); }

    QImage picture;
    RepaintContext ctx;
    DrawState ds;
    TempFolder dir;
};

}  // namespace

TEST_F(SaveMap, TheOrderAndWhichRowsRunForWhichBoxes) {
    std::vector<int> steps;
    std::vector<QString> unbuilt;
    for (const auto &l : save_map::layers()) {
        steps.push_back(l.step);
        if (!l.paint) unbuilt.push_back(l.name);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(unbuilt.empty());
    EXPECT_EQ(steps_for(Choices{}), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(steps_for(none()).empty());

    struct Case {
        bool Choices::*box;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {&Choices::labels, {1}},      {&Choices::lines, {2}},          {&Choices::shapes, {3}},
        {&Choices::firefans, {4}},    {&Choices::polygons, {5}},       {&Choices::fire_missions, {6}},
        {&Choices::zones, {7}},       {&Choices::aoo, {8}},             {&Choices::units, {9}},
        {&Choices::unit_state, {10}}, {&Choices::unit_name, {11}},     {&Choices::unit_hq_name, {12}},
        {&Choices::waypoints, {13}},  {&Choices::waypoint_info, {}},  // the info alone draws no routes
    };
    for (const auto &c : cases) {
        Choices ch = none();
        ch.*c.box = true;
        EXPECT_EQ(steps_for(ch), c.steps);
    }
}

TEST_F(SaveMap, LayersRunInTheSaveMapOrderNotTheScreens) {
    add_label(10, 10, "L");
    auto line = std::make_shared<oLines>();
    line->linestyle = 1;
    line->linewidth = 1;
    line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{0, 0}));
    line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{50, 50}));
    state().colLines.add(line);
    add_shape(100, 100, 20, 10, 2, 0xFF);
    add_unit("U", 40, 40, 1, qRgb(1, 2, 3));
    RecordingCanvas c;
    ASSERT_FALSE(map_layers::paint_layers(c, ctx, save_map::layers_for(Choices{})));
    QStringList kinds = c.kinds();
    kinds.removeDuplicates();
    // label box and text, line, shape, icon copy, state box, names.
    EXPECT_EQ(kinds, (QStringList{"box", "print", "line", "circle", "image"}));
    const auto prints = c.of_kind("print");
    ASSERT_EQ(prints.size(), 3u);  // label, unit name, HQ name
    EXPECT_EQ(prints[0].text, "L");
    EXPECT_EQ(prints[1].text, "U");
    // The state box is drawn after the icon and before the names.
    int image_at = -1, state_box_at = -1, name_at = -1;
    for (int i = 0; i < int(c.ops.size()); ++i) {
        if (c.ops[i].kind == "image") image_at = i;
        if (c.ops[i].kind == "box" && c.ops[i].args[0] == 56) state_box_at = i;
        if (c.ops[i].kind == "print" && c.ops[i].text == "U") name_at = i;
    }
    EXPECT_LT(image_at, state_box_at);
    EXPECT_LT(state_box_at, name_at);
}

TEST_F(SaveMap, TextBoxRule) {
    struct Case {
        QString caption;
        QStringList lines;
    };
    const Case cases[] = {
        {"one line", {"one line"}},
        {"first\r\nsecond", {"first", "second"}},
        {"first\nsecond", {"first", "second"}},  // a bare line feed loses no character
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto &cs : cases) {
        RecordingCanvas c;
        c.ds.font_underline = true;
        save_map::draw_text_box(c, {20, 30, 60, 40, cs.caption, "Arial", 12, true, true, true, 0xFF, 0xFF00, 1, 1});
        const auto boxes = c.of_kind("box");
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].args, (std::vector<double>{20, 30, 80, 70, 1}));  // opaque: filled in the back colour
        EXPECT_EQ(boxes[0].state.pen_color, 0xFF00);
        EXPECT_EQ(boxes[1].args, (std::vector<double>{20, 30, 80, 70, 0}));  // border: black outline
        EXPECT_EQ(boxes[1].state.pen_color, 0);
        const auto prints = c.of_kind("print");
        ASSERT_EQ(prints.size(), size_t(cs.lines.size())) << cs.caption.toStdString();
        for (size_t i = 0; i < prints.size(); ++i) {
            EXPECT_EQ(prints[i].text, cs.lines[int(i)]);
            EXPECT_EQ(prints[i].args[0], 21);  // left + 1 on every line
            EXPECT_EQ(prints[i].state.pen_color, 0xFF);
            EXPECT_EQ(prints[i].state.font_name, "Arial");
            EXPECT_TRUE(prints[i].state.font_strikethru);
            EXPECT_TRUE(prints[i].state.font_underline);  // not taken from the control: left as it was
            if (i > 0) { EXPECT_GT(prints[i].args[1], prints[i - 1].args[1]); }
        }
        EXPECT_EQ(prints[0].args[1], 30);
        EXPECT_EQ(c.ds.fill_color, 0xFF00);
    }
    // Transparent, no border: text only.
    RecordingCanvas c;
    save_map::draw_text_box(c, {0, 0, 10, 10, "x", "Arial", 8, false, false, false, 0, 0, 0, 0});
    EXPECT_EQ(c.kinds(), QStringList{"print"});
}

TEST_F(SaveMap, LabelsSkipDeletedAndHiddenIndices) {
    add_label(10, 10, "one");
    add_label(10, 50, "two");
    add_label(10, 90, "three");
    state().frmMain.lblUser.unload(1);          // a deleted label leaves its index empty
    state().frmMain.lblUser[3].visible = false;
    RecordingCanvas c;
    save_map::draw_labels(c);
    const auto prints = c.of_kind("print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "two");
}

TEST_F(SaveMap, OvalsAreInscribedInTheirBox) {
    add_shape(100, 100, 40, 20, 2, 0xFF);
    add_shape(10, 10, 20, 40, 2, 0xFF);
    auto &hidden = add_shape(0, 0, 10, 10, 0, 0);
    hidden.visible = false;
    RecordingCanvas c;
    save_map::draw_shapes(c);
    const auto circles = c.of_kind("circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].args, (std::vector<double>{120, 110, 20, 0.5}));
    EXPECT_EQ(circles[1].args, (std::vector<double>{20, 30, 20, 2}));
    EXPECT_EQ(circles[0].state.pen_color, 0);
    EXPECT_EQ(circles[0].state.fill_style, fill::Solid);
    EXPECT_TRUE(c.of_kind("box").empty());

    // Pixels: the tall oval is taller than wide.
    QImage out(60, 60, QImage::Format_RGB32);
    out.fill(Qt::white);
    state().frmMain.shpShape[1].visible = false;
    Choices ch = none();
    ch.shapes = true;
    const QImage white = [] {
        QImage i(60, 60, QImage::Format_RGB32);
        i.fill(Qt::white);
        return i;
    }();
    const QImage part = save_map::render_part(white, QRect(0, 0, 60, 60), ch, ds, ctx);
    auto red = [&](int x, int y) { return part.pixel(x, y) == qRgb(255, 0, 0); };
    EXPECT_TRUE(red(20, 30));
    EXPECT_TRUE(red(20, 15));   // 15 above the centre: inside (vertical semi-axis 20)
    EXPECT_FALSE(red(6, 30));   // 14 left of the centre: outside (horizontal semi-axis 10)
}

TEST_F(SaveMap, StateBoxesFollowTheUnitNotItsIcon) {
    add_unit("A", 0, 0, 1, qRgb(0, 0, 0));
    auto b = add_unit("B", 50, 0, 3, qRgb(0, 0, 0));
    add_unit("C", 100, 0, 0, qRgb(0, 0, 0));  // no state: no box
    auto d = add_unit("D", 150, 0, 4, qRgb(0, 0, 0));
    state().frmMain.imgUnit[b->img_index].visible = false;  // hidden icons keep their box
    state().frmMain.imgUnit[d->img_index].tag = "deleted";
    state().frmMain.imgUnit[d->img_index].visible = false;  // deleting hides the icon
    RecordingCanvas c;
    save_map::draw_unit_state_boxes(c);
    const auto boxes = c.of_kind("box");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].args, (std::vector<double>{16, 25, 28, 30, 1}));
    EXPECT_EQ(boxes[0].state.pen_color, 0xFF00);
    EXPECT_EQ(boxes[1].state.pen_color, 0);
    EXPECT_EQ(boxes[2].args[0], 66);
    EXPECT_EQ(boxes[2].state.pen_color, 0xFF);
    EXPECT_EQ(c.ds.pen_color, 0xFF);  // the colour of the last box

    RecordingCanvas icons;
    save_map::draw_unit_icons(icons);
    EXPECT_EQ(icons.of_kind("image").size(), 2u);  // B hidden, D deleted
}

TEST_F(SaveMap, WaypointInfoIsPutBack) {
    for (bool before : {true, false})
        for (bool info : {true, false}) {
            state().show_waypoint_data = before;
            RecordingCanvas c;
            save_map::draw_all_waypoints(c, info);
            EXPECT_EQ(state().show_waypoint_data, before);
        }
}

TEST_F(SaveMap, SavedPictureInBandsReadsBack) {
    add_label(10, 10, "Hello");
    add_unit("U", 100, 120, 2, qRgb(10, 20, 30));
    auto &sh = add_shape(200, 50, 30, 20, 0, 0xFF0000);
    sh.draw_mode = 13;
    const QString path = dir.file("tarvo II map");
    DrawState start = ds;
    Choices choices;  // every box but the zones, which would mask the state box
    choices.zones = false;
    save_map::write_picture(path, picture, choices, ds, ctx, 7);  // many bands, the last one short
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + ".bmp"));
    const QImage img = saved(path);
    ASSERT_EQ(img.size(), QSize(300, 200));
    EXPECT_EQ(img.pixel(12, 35), qRgb(255, 255, 0));    // the label's opaque box (back colour &HFFFF)
    EXPECT_EQ(img.pixel(105, 125), qRgb(10, 20, 30));   // the icon
    EXPECT_EQ(img.pixel(120, 147), qRgb(255, 255, 0));  // the state box, yellow
    EXPECT_EQ(img.pixel(215, 60), qRgb(0, 0, 255));     // the shape's fill
    EXPECT_EQ(img.pixel(250, 190), qRgb(200, 200, 200));  // the bare map
    // Band by band is pixel for pixel the picture in one piece.
    DrawState whole = start;
    EXPECT_EQ(img, save_map::render_part(picture, QRect(0, 0, 300, 200), choices, whole, ctx));
    EXPECT_EQ(ds.pen_color, whole.pen_color);
    EXPECT_EQ(ds.font_name, whole.font_name);

    // Every box cleared: the bare map.
    save_map::write_picture(path, picture, none(), ds, ctx);
    EXPECT_EQ(saved(path), picture);
}

TEST_F(SaveMap, AFailedWriteLeavesTheEarlierFile) {
    const QString path = dir.file("map.bmp");
    dir.write("map.bmp", "earlier");
    int bands = 0;
    const int n = error_of([&] {
        map_picture_file::write_bmp(path, QSize(50, 50), [&](QImage &, const QRect &) {
            if (++bands == 2) raise_error(err::Overflow);
        }, 10);
    });
    EXPECT_EQ(n, err::Overflow);
    EXPECT_EQ(dir.read("map.bmp"), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"map.bmp"});  // no temporary file left

    // A layer's error stops the save the same way.
    auto u = add_unit("U", 0, 0, 1, 0);
    state().frmMain.imgUnit[u->img_index].tag = "missing";
    Choices ch = none();
    ch.unit_state = true;
    EXPECT_EQ(error_of([&] { save_map::write_picture(path, picture, ch, ds, ctx); }), err::KeyNotFound);
    EXPECT_EQ(dir.read("map.bmp"), QByteArray("earlier"));

    EXPECT_EQ(error_of([&] { save_map::write_picture(dir.file("no/such/folder/x"), picture, ch, ds, ctx); }),
              err::FileNotFound);
}

// Widths that fill whole groups of four pixels and widths that leave one to
// three over, rows with and without padding, a band split into several
// write chunks (1,001 pixels: 174 rows a chunk, 256 rows a band).
TEST_F(SaveMap, EveryWidthReadsBackPixelForPixelWithZeroPadding) {
    for (const QSize size : {QSize(1, 3), QSize(2, 2), QSize(3, 5), QSize(4, 1), QSize(5, 4), QSize(7, 3),
                             QSize(8, 2), QSize(1001, 400)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        QImage img(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                img.setPixel(x, y, qRgb((x * 37 + y) & 0xFF, (x + y * 53) & 0xFF, (x * 11 + y * 7 + 128) & 0xFF));
        const QString path = dir.file("w.bmp");
        map_picture_file::write_bmp(path, img);
        const QByteArray bytes = dir.read("w.bmp");
        const int stride = (size.width() * 3 + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 54 + stride * size.height());
        EXPECT_EQ(saved(path), img);
        // The bottom row comes first; a padded row ends in zero bytes.
        const auto *first = reinterpret_cast<const uchar *>(bytes.constData()) + 54;
        const QRgb bottom_left = img.pixel(0, size.height() - 1);
        EXPECT_EQ(first[0], qBlue(bottom_left));
        EXPECT_EQ(first[1], qGreen(bottom_left));
        EXPECT_EQ(first[2], qRed(bottom_left));
        for (int y = 0; y < size.height(); ++y)
            for (int i = size.width() * 3; i < stride; ++i) EXPECT_EQ(first[y * stride + i], 0) << "row " << y;
    }
}

// The bands share one buffer: a map picture that lets the white under it
// show must not show the band before it instead.
TEST_F(SaveMap, BandsShowNothingOfTheBandBefore) {
    QImage clear(300, 200, QImage::Format_ARGB32_Premultiplied);
    clear.fill(qRgba(0, 0, 100, 128));  // half see-through
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) clear.setPixel(x, y, qRgba(0, 0, 0, 255));  // the last band written is black
    const QString path = dir.file("m.bmp");
    const Choices ch = none();
    DrawState whole = ds;
    save_map::write_picture(path, clear, ch, ds, ctx, 64);
    const QImage expected = save_map::render_part(clear, QRect(0, 0, 300, 200), ch, whole, ctx);
    EXPECT_EQ(saved(path), expected);
    EXPECT_EQ(expected.pixel(10, 150), qRgb(127, 127, 227));  // over white

    // No picture at all: a white map of the map's size.
    save_map::write_picture(path, QImage(), ch, ds, ctx, 64);
    QImage white(300, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(saved(path), white);
}
