// The polygon panel and the polygon tools with real clicks, in the main
// window: the tool bar button, the panel's controls, and presses on the map
// picture that go through the window's click dispatch.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/polygon_tools.h"
#include "annotations/widgets/polygon_panel.h"
#include "app/widgets/main_window.h"
#include "base/color.h"
#include "core/campaign_state.h"
#include "core/widgets/toggle_button.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// The six tool buttons that shut each other out; Delete all and Exit are left out because their
// rules differ.
const char *const kTools[] = {"cmdDrawPolygons",       "cmdEditPolygon",   "cmdInsertPointPolygon",
                              "cmdMovePolygon",        "cmdDeletePointPolygon", "cmdDeletePolygon"};

using Points = std::vector<std::pair<int, int>>;

// Lists the vertices in stored order as (x, y) pairs, so a whole outline can be checked in one
// comparison.
Points points_of(const oPolygons &p) {
    Points v;
    for (const auto &c : p.coordinates) v.emplace_back(c->x_cor, c->y_cor);
    return v;
}

class PolygonPanel : public MainWindowTest {
protected:
    // Opens the window on an empty temporary folder, then clicks the tool bar's Areas button,
    // which is what shows the panel; the panel is then found by its object name.
    void SetUp() override {
        open_window({600, 500}, folder.path());
        window->show();
        QTest::mouseClick(window->button("cmdDrawPolygon"), Qt::LeftButton);
        panel = window->findChild<polygons::PolygonPanel *>("picPolygons");
        ASSERT_NE(panel, nullptr);
    }
    // The window is first told to show no panel, and only then is the panel discarded.
    void TearDown() override {
        window->show_panel(nullptr);
        polygons::discard_panel();
    }

    // Looks a widget up by object name. If it is missing, the failure names it and nullptr is
    // returned.
    template <typename T = QWidget>
    T *get(const char *name) {
        auto *w = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    bool pressed(const char *name) { return toggle_button::is_pressed(get<QAbstractButton>(name)); }
    bool enabled(const char *name) { return get<QWidget>(name)->isEnabled(); }
    // The colour a swatch shows is its background, the palette's Window role.
    QColor swatch(const char *name) { return get<QWidget>(name)->palette().color(QPalette::Window); }

    // A press on the map picture at map pixels.
    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(window->picMap(), b, {}, QPoint(x, y));
    }
    // Renders just the 1×1 area at (x, y) and masks off the alpha byte, so a result is plain
    // 0xRRGGBB; opaque red 0xFFFF0000 becomes 0xFF0000.
    QRgb pixel(int x, int y) { return window->picMap()->render(QRect(x, y, 1, 1)).pixel(0, 0) & 0xFFFFFF; }
    // The corners run clockwise from the top left. For (100, 100) with side 50 they are (100,
    // 100), (150, 100), (150, 150), (100, 150). Draw mode 13 is also what Opaque gives a drawn
    // polygon below.
    std::shared_ptr<oPolygons> add_square(const QString &id, int x, int y, int side) {
        auto p = std::make_shared<oPolygons>();
        p->ID = id;
        p->drawmode = 13;
        for (auto [px, py] : Points{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}})
            p->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{px, py}));
        state().colPolygons.add(p, id);
        return p;
    }

    TempFolder folder;
    polygons::PolygonPanel *panel = nullptr;
    static MainWindowVars &vars() { return state().frmMain; }
};

}  // namespace

// Opening locks the tool bar and leaves Areas pressed but disabled.
TEST_F(PolygonPanel, ToolBarButtonOpensThePanelAndExitCloses) {
    EXPECT_EQ(window->shown_panel(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->tool_bar_locked());
    EXPECT_FALSE(window->enabled("cmdDrawPolygon"));
    EXPECT_TRUE(window->pressed("cmdDrawPolygon"));
    EXPECT_EQ(window->button("cmdDrawPolygon")->text(), "Areas");

    click("optPolyTransp_0");
    // Delete point is left on before Exit, to show that Exit switches it off.
    click("cmdDeletePointPolygon");
    click("cmdExitDrawPolygons");
    EXPECT_EQ(window->shown_panel(), nullptr);
    EXPECT_FALSE(window->tool_bar_locked());
    EXPECT_TRUE(window->enabled("cmdDrawPolygon"));
    EXPECT_FALSE(window->pressed("cmdDrawPolygon"));
    EXPECT_FALSE(polygons::any_tool_on());
    for (const char *b : kTools) {
        EXPECT_TRUE(enabled(b)) << b;
        EXPECT_FALSE(pressed(b)) << b;
    }
    // Left with Delete point on: a press near a vertex deletes nothing now.
    auto p = add_square("P", 100, 100, 50);
    // (100, 100) is a vertex of the new square. Because Exit turned Delete point off, the square
    // keeps its four points.
    press(100, 100);
    EXPECT_EQ(p->coordinates.count(), 4);

    // Opened again, the settings are as they were left; the tool bar button
    // closes the panel when the lock is off.
    QTest::mouseClick(window->button("cmdDrawPolygon"), Qt::LeftButton);
    // Opaque, chosen before Exit, is still checked when the panel opens again.
    EXPECT_TRUE(get<QRadioButton>("optPolyTransp_0")->isChecked());
    click("cmdDrawPolygons");
    // Draw is on and the tool bar is unlocked, so Areas can be clicked. Doing so closes the panel
    // and turns Draw off.
    window->enable_all("polygons");
    QTest::mouseClick(window->button("cmdDrawPolygon"), Qt::LeftButton);
    EXPECT_EQ(window->shown_panel(), nullptr);
    EXPECT_FALSE(vars().draw_polygons_mode);
    EXPECT_FALSE(window->pressed("cmdDrawPolygon"));
}

TEST_F(PolygonPanel, ControlsCaptionsAndStartValues) {
    EXPECT_EQ(get<QGroupBox>("frameTransparency")->title(), "Set transparency");
    EXPECT_EQ(get<QRadioButton>("optPolyTransp_0")->text(), "Opaque");
    EXPECT_EQ(get<QRadioButton>("optPolyTransp_1")->text(), "Semi transparent");
    EXPECT_TRUE(get<QRadioButton>("optPolyTransp_1")->isChecked());
    EXPECT_EQ(swatch("picPolygonFillcolor"), QColor(0, 0, 255));
    EXPECT_EQ(swatch("picPolygonBordercolor"), QColor(0, 0, 0));
    EXPECT_EQ(swatch("picPolygonFontcolor"), QColor(0, 0, 0));
    auto *width = get<QScrollBar>("scrlPolygonBorderthickness");
    EXPECT_EQ(width->minimum(), 1);
    EXPECT_EQ(width->maximum(), 15);
    EXPECT_EQ(width->value(), 1);
    EXPECT_EQ(width->pageStep(), 3);
    EXPECT_TRUE(get<QLineEdit>("txtPolygonNotes")->text().isEmpty());
    EXPECT_EQ(get<QPushButton>("cmdPolygonColor")->text(), "Fill color");
    EXPECT_EQ(get<QPushButton>("cmdDrawPolygons")->toolTip(), "Start drawing polygons on the map");
    EXPECT_EQ(get<QPushButton>("cmdDeletePointPolygon")->toolTip(),
              "Delete a point in a polygon. NB! The polygon must have more than 3 points!");
    EXPECT_EQ(get<QPushButton>("cmdExitDrawPolygons")->toolTip(), "Exit the polygons tool");
    const auto &s = polygons::panel_settings();
    // The setting reads 0xFF0000 while the swatch shows blue (0, 0, 255), so the setting keeps
    // blue in the high byte, the reverse of the QRgb order that pixel() returns.
    EXPECT_EQ(s.fill_color, 0xFF0000);
    EXPECT_TRUE(s.semi_transparent);
    EXPECT_EQ(s.border_width, 1);
}

// Each tool in turn: while it is on, the other five are disabled, while Exit and the notes box
// stay usable.
TEST_F(PolygonPanel, OneToolAtATime) {
    for (const char *tool : kTools) {
        click(tool);
        EXPECT_TRUE(pressed(tool)) << tool;
        for (const char *other : kTools)
            if (other != tool) { EXPECT_FALSE(enabled(other)) << tool << " / " << other; }
        // Delete all stays usable with Delete and Delete point.
        const bool deleting = QByteArray(tool).startsWith("cmdDeleteP");
        EXPECT_EQ(enabled("cmdDelAllPolygons"), deleting) << tool;
        EXPECT_TRUE(enabled("cmdExitDrawPolygons"));
        EXPECT_TRUE(enabled("txtPolygonNotes"));
        click(tool);
        EXPECT_FALSE(pressed(tool)) << tool;
        for (const char *other : kTools) EXPECT_TRUE(enabled(other)) << other;
        EXPECT_TRUE(enabled("cmdDelAllPolygons"));
        EXPECT_FALSE(polygons::any_tool_on());
    }
}

TEST_F(PolygonPanel, StyleControlsAndColourDialogs) {
    struct Case {
        const char *button, *swatch;
        // A pointer to the setting each button writes, so one loop covers fill, border and font
        // colour.
        int32_t polygons::PolygonPanelSettings::*field;
    };
    for (const auto &k : {Case{"cmdPolygonColor", "picPolygonFillcolor", &polygons::PolygonPanelSettings::fill_color},
                          Case{"cmdPolygonBordercolor", "picPolygonBordercolor",
                               &polygons::PolygonPanelSettings::border_color},
                          Case{"cmdPolygonFontcolor", "picPolygonFontcolor",
                               &polygons::PolygonPanelSettings::font_color}}) {
        const int32_t green = color::rgb(0, 0x80, 0);
        scripted_ui().answer_color(green);
        click(k.button);
        EXPECT_EQ(swatch(k.swatch), QColor(0, 0x80, 0)) << k.button;
        EXPECT_EQ(polygons::panel_settings().*(k.field), green) << k.button;
        // Cancel leaves the swatch as it is.
        scripted_ui().answer_color(std::nullopt);
        click(k.button);
        EXPECT_EQ(swatch(k.swatch), QColor(0, 0x80, 0)) << k.button;
        EXPECT_EQ(polygons::panel_settings().*(k.field), green) << k.button;
    }

    click("optPolyTransp_0");
    EXPECT_FALSE(polygons::panel_settings().semi_transparent);
    auto *width = get<QScrollBar>("scrlPolygonBorderthickness");
    // A click 4 pixels from the right end hits the arrow, which moves one step: 1 becomes 2.
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() - 4, width->height() / 2));  // right arrow
    EXPECT_EQ(polygons::panel_settings().border_width, 2);
    // A click in the trough moves one page step of 3: 2 becomes 5.
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() * 3 / 4, width->height() / 2));  // the trough
    EXPECT_EQ(polygons::panel_settings().border_width, 5);

    auto *notes = get<QLineEdit>("txtPolygonNotes");
    QTest::keyClicks(notes, "Wet \"ground\"");
    EXPECT_EQ(polygons::panel_settings().notes, "Wet \"ground\"");
    // A character the file cannot hold is refused as it is typed.
    QTest::keyClicks(notes, QString(QChar(0xF7)));
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_EQ(notes->text(), "Wet \"ground\"");
    EXPECT_EQ(polygons::panel_settings().notes, "Wet \"ground\"");
}

TEST_F(PolygonPanel, DrawingAPolygonByClicksOnTheMap) {
    // Each answer is queued before the click that opens its dialog: a red border and a green fill.
    scripted_ui().answer_color(color::rgb(0xFF, 0, 0));
    click("cmdPolygonBordercolor");
    scripted_ui().answer_color(color::rgb(0, 0xFF, 0));
    click("cmdPolygonColor");
    click("optPolyTransp_0");
    QTest::keyClicks(get<QLineEdit>("txtPolygonNotes"), "Gap");
    click("cmdDrawPolygons");
    ASSERT_TRUE(vars().draw_polygons_mode);

    // The first vertex shows the temporary line in the border colour.
    press(100, 100);
    EXPECT_TRUE(vars().linTempLine.Visible);
    EXPECT_EQ(vars().linTempLine.BorderColor, color::rgb(0xFF, 0, 0));
    press(300, 100);
    press(300, 250);
    // The open outline shows on the map while the polygon is drawn.
    EXPECT_EQ(pixel(200, 100), 0xFF0000u);
    EXPECT_EQ(pixel(200, 180), 0xFFFFFFu);
    // A right press ends the polygon wherever it lands; (10, 10) is not added as a vertex.
    press(10, 10, Qt::RightButton);

    ASSERT_EQ(state().colPolygons.count(), 1);
    const auto &p = *state().colPolygons.item(1);
    EXPECT_EQ(points_of(p), (Points{{100, 100}, {300, 100}, {300, 250}}));
    EXPECT_EQ(p.drawmode, 13);
    EXPECT_EQ(p.notes, "Gap");
    EXPECT_EQ(p.bordercolor, color::rgb(0xFF, 0, 0));
    EXPECT_TRUE(vars().draw_polygons_mode);
    EXPECT_FALSE(vars().linTempLine.Visible);
    // At x = 280 the closing edge is at y = 160, so (280, 120) is inside the triangle and is
    // filled green.
    EXPECT_EQ(pixel(280, 120), 0x00FF00u);  // filled

    // Two vertices and a right press store nothing; the tool stays on.
    press(400, 400);
    press(450, 400);
    press(10, 10, Qt::RightButton);
    EXPECT_EQ(state().colPolygons.count(), 1);
    EXPECT_TRUE(pressed("cmdDrawPolygons"));

    // Exit with a polygon in progress stores it.
    press(400, 300);
    press(450, 300);
    press(450, 350);
    click("cmdExitDrawPolygons");
    ASSERT_EQ(state().colPolygons.count(), 2);
    EXPECT_EQ(points_of(*state().colPolygons.item(2)), (Points{{400, 300}, {450, 300}, {450, 350}}));
    EXPECT_FALSE(vars().draw_polygons_mode);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

TEST_F(PolygonPanel, EditToolsByClicksOnTheMap) {
    auto p = add_square("P", 100, 100, 100);

    click("cmdMovePolygon");
    // A press on the vertex (200, 200) and a press at (250, 230) shift every vertex by (+50, +30),
    // so (100, 100) becomes (150, 130).
    press(200, 200);
    EXPECT_TRUE(vars().linTempLine.Visible);
    press(250, 230);
    EXPECT_EQ(points_of(*p), (Points{{150, 130}, {250, 130}, {250, 230}, {150, 230}}));
    click("cmdMovePolygon");

    click("cmdEditPolygon");
    // Only the picked vertex (150, 130) moves, to (120, 110); the rest stay where they are.
    press(150, 130);
    EXPECT_TRUE(vars().linTempLine2.Visible);
    press(120, 110);
    EXPECT_EQ(points_of(*p), (Points{{120, 110}, {250, 130}, {250, 230}, {150, 230}}));
    click("cmdEditPolygon");

    click("cmdInsertPointPolygon");
    // A press on the vertex (250, 130), then a press at (300, 180), adds a point after it: five
    // vertices.
    press(250, 130);
    press(300, 180);
    EXPECT_EQ(points_of(*p), (Points{{120, 110}, {250, 130}, {300, 180}, {250, 230}, {150, 230}}));
    click("cmdInsertPointPolygon");

    click("cmdDeletePointPolygon");
    // The press on the inserted point removes it, so the polygon is back to four vertices.
    press(300, 180);
    EXPECT_EQ(p->coordinates.count(), 4);
    click("cmdDeletePointPolygon");

    // Delete: a left press removes the polygon, a right press ends the tool.
    auto q = add_square("Q", 400, 50, 40);
    click("cmdDeletePolygon");
    // (440, 90) is the far corner of "Q" (400 + 40, 50 + 40). The press removes "Q" and leaves
    // "P".
    press(440, 90);
    EXPECT_EQ(state().colPolygons.count(), 1);
    press(10, 10, Qt::RightButton);
    EXPECT_FALSE(vars().del_polygon_mode);
    EXPECT_FALSE(pressed("cmdDeletePolygon"));
    EXPECT_TRUE(enabled("cmdDrawPolygons"));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

TEST_F(PolygonPanel, DeleteAllAsksAndReleasesTheTools) {
    add_square("P", 100, 100, 100);
    add_square("Q", 300, 100, 100);
    click("cmdDeletePolygon");
    // Answering No keeps both polygons and leaves the Delete tool pressed.
    scripted_ui().answer_message(ui::No);
    click("cmdDelAllPolygons");
    EXPECT_EQ(state().colPolygons.count(), 2);
    EXPECT_TRUE(pressed("cmdDeletePolygon"));
    scripted_ui().answer_message(ui::Yes);
    click("cmdDelAllPolygons");
    // Each click of Delete all asked once, so two questions are recorded.
    EXPECT_EQ(scripted_ui().message_texts(), (QStringList{"Delete all polygons?", "Delete all polygons?"}));
    EXPECT_EQ(state().colPolygons.count(), 0);
    EXPECT_FALSE(polygons::any_tool_on());
    for (const char *b : kTools) {
        EXPECT_TRUE(enabled(b)) << b;
        EXPECT_FALSE(pressed(b)) << b;
    }
    // Delete all releases the tools but keeps the panel open, so the tool bar stays locked.
    EXPECT_TRUE(window->tool_bar_locked());
    EXPECT_TRUE(window->pressed("cmdDrawPolygon"));
    // (150, 150) was inside "P". It shows white after the polygons are gone, because the map is
    // redrawn.
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu);
}
