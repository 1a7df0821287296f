// The lines panel and the line tools with real clicks: on the panel's
// controls and on a map picture whose presses go through the line steps of
// the click dispatch.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/line_tools.h"
#include "annotations/widgets/lines_panel.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "core/widgets/toggle_button.h"
#include "map/widgets/map_picture_box.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

// The five line tools that exclude each other; each turns the other four off while it is on.
const char *const kToolButtons[] = {"cmdStartDrawLines", "cmdMovePoint", "cmdInsertPointLine", "cmdDeleteLine",
                                    "cmdDeletePoint"};

// SetUp opens the panel through the shell's cmdDrawLines button, and TearDown discards it so the
// next test builds a new one.
class LinesPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        lines::install(sh);
        sh.click("cmdDrawLines");
        panel = &lines::panel(sh);
        panel->show();
    }
    void TearDown() override { lines::discard_panel(); }

    template <typename T = QWidget>
    T *get(const char *name) {
        auto *w = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    // Selects everything and then types, so the keys replace the text one by one; typing counts as
    // a settings change and ends drawing.
    void type_size(const QString &text) {
        auto *edit = get<QComboBox>("cboBoundrySize")->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Reads the toggle state, which is separate from whether the button is enabled.
    bool pressed(const char *name) { return toggle_button::is_pressed(get<QAbstractButton>(name)); }

    RecordingShell sh;
    lines::LinesPanel *panel = nullptr;
    MainWindowVars &m = state().frmMain;
};

// A map picture whose presses go through the line steps of the dispatch.
class LinesOnTheMap : public LinesPanelTest {
protected:
    // A 400 by 300 white picture lets black() tell drawn pixels from the background; each press on
    // the widget goes to dispatch_press inside ui::trap.
    void SetUp() override {
        LinesPanelTest::SetUp();
        QImage white(400, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        map.set_picture(white);
        map.set_press_handler([](int button, double x, double y) {
            ui::trap(" when clicking on the map.", [&] { lines::dispatch_press(button, x, y); }, ui::NoIcon,
                     ui::kProgramTitle);
        });
        map.show();
    }
    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(&map, b, {}, QPoint(x, y)); }
    // Renders the whole picture and masks off the alpha byte, so only pure black counts as drawn.
    bool black(int x, int y) { return (map.render(QRect(0, 0, 400, 300)).pixel(x, y) & 0xFFFFFF) == 0; }

    MapPictureBox map;
};

// Flattens a line's points, in their stored order, into pairs so they can be compared with literal
// lists.
std::vector<std::pair<int, int>> points_of(const oLines &l) {
    std::vector<std::pair<int, int>> v;
    for (const auto &p : l.colCoords) v.emplace_back(p->x_cor, p->y_cor);
    return v;
}

}  // namespace

// Exit with Move point on turns every tool off, enables all five tools again, frees the tool bar
// and sets line_new.
TEST_F(LinesPanelTest, OpensInTheSlotAndExitCloses) {
    EXPECT_EQ(panel->objectName(), "picDrawLines");
    EXPECT_EQ(sh.shown_panel(), panel);
    EXPECT_TRUE(sh.locked);
    EXPECT_TRUE(sh.pressed("cmdDrawLines"));
    click("cmdMovePoint");
    click("cmdExitDrawLine");
    EXPECT_EQ(sh.shown_panel(), nullptr);
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdDrawLines"));
    EXPECT_FALSE(lines::any_tool_on());
    EXPECT_TRUE(m.line_new);
    for (const char *b : kToolButtons) {
        EXPECT_TRUE(get<QPushButton>(b)->isEnabled()) << b;
        EXPECT_FALSE(pressed(b)) << b;
    }

    // Opening again closes the shapes tool's placing; the settings stayed.
    click("optLineStyle_3");
    click("cmdExitDrawLine");
    m.place_shape_mode = true;
    sh.click("cmdDrawLines");
    EXPECT_FALSE(m.place_shape_mode);
    EXPECT_TRUE(get<QRadioButton>("optLineStyle_3")->isChecked());
    EXPECT_EQ(lines::panel_settings().style, 3);

    // The tool bar button closes the panel it opened, ending an open line.
    click("chkArrow");
    click("cmdStartDrawLines");
    lines::dispatch_press(lines::kLeft, 0, 100);
    lines::dispatch_press(lines::kLeft, 50, 100);
    sh.click("cmdDrawLines");
    EXPECT_EQ(sh.shown_panel(), nullptr);
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(m.draw_lines_mode);
    EXPECT_EQ(state().colLines.item(1)->arrow1_x, 40);
    EXPECT_FALSE(m.linTempLine.Visible);
}

TEST_F(LinesPanelTest, ControlsCaptionsAndStartValues) {
    EXPECT_TRUE(get<QRadioButton>("optPolyline")->isChecked());
    EXPECT_FALSE(get<QRadioButton>("optSingleLine")->isChecked());
    EXPECT_EQ(get<QCheckBox>("chkBoundry")->text(), "Unit boundry");
    auto *size = get<QComboBox>("cboBoundrySize");
    EXPECT_EQ(size->currentText(), "Battalion");
    EXPECT_FALSE(size->isEnabled());
    EXPECT_EQ(size->count(), 6);
    EXPECT_EQ(size->itemText(0), "Corps");
    // The text shown is the entry at currentIndex, not free text typed over it.
    EXPECT_EQ(size->itemText(size->currentIndex()), "Battalion");  // the entry shown is the current one
    auto *width = get<QScrollBar>("scrlLineWidth");
    EXPECT_EQ(width->minimum(), 1);
    EXPECT_EQ(width->maximum(), 50);
    EXPECT_EQ(width->pageStep(), 5);
    EXPECT_EQ(get<QLabel>("lblLineWidth")->text(), "1");
    EXPECT_EQ(get<QPushButton>("cmdDeletePoint")->text(), "Delete single point (polylines only)");
    EXPECT_EQ(get<QPushButton>("cmdInsertPointLine")->toolTip(),
              "Click on a point, then click again to insert a new point  after the selected one");
    EXPECT_EQ(get<QWidget>("picLineEx")->size(), QSize(165, 62));
    EXPECT_EQ(panel->sample()->lineEx[1].ends, QLine(46, 18, 98, 47));
    EXPECT_EQ(panel->line_color(), 0);
}

// No caption is cut off and no two controls overlap, whatever the font.
TEST_F(LinesPanelTest, CaptionsFitAndControlsDoNotOverlap) {
    QList<QWidget *> controls;
    for (auto *b : panel->findChildren<QAbstractButton *>()) {
        EXPECT_GE(b->width(), std::min(b->sizeHint().width(), 326)) << b->objectName().toStdString();
        EXPECT_LE(b->geometry().right(), b->parentWidget()->width()) << b->objectName().toStdString();
        if (b->parentWidget() == panel) controls << b;
    }
    controls << get<QWidget>("frameLineStyle") << get<QWidget>("scrlLineWidth") << get<QWidget>("picLineEx");
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " / " << controls[j]->objectName().toStdString();
    auto *styles = get<QWidget>("frameLineStyle");
    // The five style options must not overlap one another and must end inside the frame's height.
    for (int i = 1; i <= 5; ++i) {
        auto *o = get<QWidget>(QStringLiteral("optLineStyle_%1").arg(i).toLatin1().constData());
        for (int k = i + 1; k <= 5; ++k)
            EXPECT_FALSE(o->geometry().intersects(
                get<QWidget>(QStringLiteral("optLineStyle_%1").arg(k).toLatin1().constData())->geometry()));
        EXPECT_LE(o->geometry().bottom(), styles->height());
    }
}

// While one tool is pressed, the other four and Delete all are disabled and only Exit stays
// enabled; pressing it again enables them all.
TEST_F(LinesPanelTest, OneToolAtATime) {
    for (const char *tool : kToolButtons) {
        click(tool);
        EXPECT_TRUE(pressed(tool)) << tool;
        for (const char *other : kToolButtons)
            if (other != tool) { EXPECT_FALSE(get<QPushButton>(other)->isEnabled()) << tool << " / " << other; }
        EXPECT_FALSE(get<QPushButton>("cmdDeleteAllLines")->isEnabled()) << tool;
        EXPECT_TRUE(get<QPushButton>("cmdExitDrawLine")->isEnabled()) << tool;
        click(tool);
        EXPECT_FALSE(pressed(tool)) << tool;
        for (const char *other : kToolButtons) EXPECT_TRUE(get<QPushButton>(other)->isEnabled()) << other;
        EXPECT_TRUE(get<QPushButton>("cmdDeleteAllLines")->isEnabled());
        EXPECT_FALSE(lines::any_tool_on());
    }
}

// Arrow and boundary disable each other, and only boundary enables the size box.
TEST_F(LinesPanelTest, ArrowAndBoundaryExcludeEachOther) {
    auto *arrow = get<QCheckBox>("chkArrow");
    auto *boundary = get<QCheckBox>("chkBoundry");
    auto *size = get<QComboBox>("cboBoundrySize");
    click("chkArrow");
    EXPECT_FALSE(boundary->isEnabled());
    EXPECT_TRUE(lines::panel_settings().arrow);
    click("chkArrow");
    EXPECT_TRUE(boundary->isEnabled());
    click("chkBoundry");
    EXPECT_FALSE(arrow->isEnabled());
    EXPECT_TRUE(size->isEnabled());
    EXPECT_TRUE(lines::panel_settings().boundary);
    click("chkBoundry");
    EXPECT_TRUE(arrow->isEnabled());
    EXPECT_FALSE(size->isEnabled());
}

// The list holds "Battalion", so the lower-case entry is refused: a message is shown, drawing does
// not start, the tools stay enabled and the typed text is kept.
TEST_F(LinesPanelTest, DrawRefusesASizeNotInTheList) {
    click("chkBoundry");
    type_size("battalion");
    click("cmdStartDrawLines");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Invalid boundry size. Please select one from the list!"});
    EXPECT_FALSE(m.draw_lines_mode);
    EXPECT_FALSE(pressed("cmdStartDrawLines"));
    EXPECT_TRUE(get<QPushButton>("cmdMovePoint")->isEnabled());
    EXPECT_EQ(get<QComboBox>("cboBoundrySize")->currentText(), "battalion");
}

// Each change is made while an open arrow polyline is being drawn, and each one must end that line
// with its head and turn drawing off.
TEST_F(LinesPanelTest, ChangingASettingSwitchesDrawingOff) {
    click("chkArrow");
    struct Change {
        const char *what;
        std::function<void()> act;
    };
    auto *width = get<QScrollBar>("scrlLineWidth");
    const Change changes[] = {
        {"width", [&] {  // the scroll bar's right arrow
             // A click 4 pixels from the right end of the scroll bar hits its right arrow, raising
             // the width from 1 to 2.
             QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() - 4, width->height() / 2));
         }},
        {"style", [&] { click("optLineStyle_2"); }},
        {"kind", [&] { click("optSingleLine"); }},
        {"colour",
         [&] {
             // A cancelled colour dialog still counts as a change and ends drawing.
             scripted_ui().answer_color(std::nullopt);
             click("cmdLineColor");
         }},
    };
    for (const auto &c : changes) {
        // Polyline is chosen again each round because the "kind" change switches to single lines.
        click("optPolyline");
        click("cmdStartDrawLines");
        ASSERT_TRUE(m.draw_lines_mode) << c.what;
        lines::dispatch_press(lines::kLeft, 0, 100);
        lines::dispatch_press(lines::kLeft, 50, 100);
        c.act();
        EXPECT_FALSE(m.draw_lines_mode) << c.what;
        EXPECT_FALSE(pressed("cmdStartDrawLines")) << c.what;
        // item(count()) is the line just ended, the last one added.
        EXPECT_EQ(state().colLines.item(state().colLines.count())->arrow1_x, 40) << c.what;  // ended with its head
    }
    // The line kept the settings it was started with; the next one takes the new.
    EXPECT_EQ(state().colLines.item(1)->linewidth, 1);
    EXPECT_EQ(lines::panel_settings().width, 2);
    EXPECT_EQ(get<QLabel>("lblLineWidth")->text(), "2");
    EXPECT_EQ(lines::panel_settings().style, 2);
    EXPECT_EQ(panel->sample()->lineEx[2].width, 2);
    EXPECT_EQ(panel->sample()->lineEx[0].style, 2);

    // Choosing a size from the list only sets the text: drawing goes on.
    click("chkArrow");
    click("chkBoundry");
    click("cmdStartDrawLines");
    // Picking from the list sets boundary_size to "Corps" without ending drawing; only typing in
    // the box does.
    get<QComboBox>("cboBoundrySize")->setCurrentIndex(0);
    EXPECT_TRUE(m.draw_lines_mode);
    EXPECT_EQ(lines::panel_settings().boundary_size, "Corps");
    type_size("Brigade");  // typing is a change
    EXPECT_FALSE(m.draw_lines_mode);
}

TEST_F(LinesPanelTest, ColourFromTheDialogCancelKeepsTheSwatch) {
    scripted_ui().answer_color(0x0000FF);
    click("cmdLineColor");
    EXPECT_EQ(panel->line_color(), 0x0000FF);
    EXPECT_EQ(lines::panel_settings().color, 0x0000FF);
    EXPECT_EQ(panel->sample()->lineEx[0].color, 0x0000FF);
    // The colour value 0x0000FF shows as QColor(255, 0, 0): the low byte is read as red.
    EXPECT_EQ(get<QWidget>("picLineColor")->palette().color(QPalette::Window), QColor(255, 0, 0));
    scripted_ui().answer_color(std::nullopt);
    click("cmdLineColor");
    EXPECT_EQ(panel->line_color(), 0x0000FF);
    // Cancel keeps the colour, and the second of the two recorded calls is a colour dialog.
    EXPECT_EQ(scripted_ui().calls().size(), 2u);
    EXPECT_EQ(scripted_ui().calls()[1].kind, "color");
}

TEST_F(LinesPanelTest, DeleteAllLinesAsks) {
    state().colLines.add(std::make_shared<oLines>());
    scripted_ui().answer_message(ui::No);
    click("cmdDeleteAllLines");
    EXPECT_EQ(state().colLines.count(), 1);
    scripted_ui().answer_message(ui::Yes);
    click("cmdDeleteAllLines");
    EXPECT_EQ(state().colLines.count(), 0);
    // Both presses ask the same question; No keeps the line, Yes removes every line.
    EXPECT_EQ(scripted_ui().message_texts(), (QStringList{"Delete all the lines?", "Delete all the lines?"}));
}

// In single line mode every two presses make one line: the temporary line shows after the first
// press and hides after the second, and the tool stays pressed.
TEST_F(LinesOnTheMap, SingleLines) {
    click("optSingleLine");
    click("cmdStartDrawLines");
    press(10, 10);
    EXPECT_TRUE(m.linTempLine.Visible);
    press(60, 10);
    EXPECT_FALSE(m.linTempLine.Visible);
    press(100, 100);
    press(100, 150);
    ASSERT_EQ(state().colLines.count(), 2);
    EXPECT_EQ(points_of(*state().colLines.item(1)), (std::vector<std::pair<int, int>>{{10, 10}, {60, 10}}));
    EXPECT_EQ(points_of(*state().colLines.item(2)), (std::vector<std::pair<int, int>>{{100, 100}, {100, 150}}));
    // Midpoints of the two lines are black, while a point away from both stays white.
    EXPECT_TRUE(black(35, 10));
    EXPECT_TRUE(black(100, 125));
    EXPECT_FALSE(black(80, 50));
    EXPECT_TRUE(pressed("cmdStartDrawLines"));
}

TEST_F(LinesOnTheMap, AnArrowPolyline) {
    click("chkArrow");
    click("cmdStartDrawLines");
    press(50, 150);
    press(80, 120);
    press(100, 100);
    // No head is drawn while the polyline is still open.
    EXPECT_FALSE(black(89, 103));  // no head while it is open
    // The right press ends the line without adding a point, so three points remain; the head's two
    // points at (89,103) and (97,111) lie next to the last point (100,100).
    press(250, 250, Qt::RightButton);
    const auto line = state().colLines.item(1);
    EXPECT_EQ(points_of(*line).size(), 3u);
    EXPECT_TRUE(line->is_arrow && line->is_polyline);
    EXPECT_EQ((std::pair{line->arrow1_x, line->arrow1_y}), (std::pair{89, 103}));
    EXPECT_EQ((std::pair{line->arrow2_x, line->arrow2_y}), (std::pair{97, 111}));
    EXPECT_TRUE(black(89, 103));
    EXPECT_TRUE(black(97, 111));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(LinesOnTheMap, AUnitBoundary) {
    click("chkBoundry");
    // Index 5 of the size list is "Company".
    get<QComboBox>("cboBoundrySize")->setCurrentIndex(5);  // "Company"
    click("cmdStartDrawLines");
    press(100, 100);
    press(300, 100);
    press(0, 0, Qt::RightButton);
    const auto line = state().colLines.item(1);
    EXPECT_TRUE(line->is_boundry);
    EXPECT_EQ(line->boundry_size, "Company");
    EXPECT_TRUE(black(150, 100));
    // Around x 200, the middle of the segment from 100 to 300, the line has a gap with a bar drawn
    // across it, black 5 pixels above and below.
    EXPECT_FALSE(black(195, 100));  // the gap
    EXPECT_TRUE(black(200, 95));    // the bar across it
    EXPECT_TRUE(black(200, 105));
}

TEST_F(LinesOnTheMap, EachEditTool) {
    auto line = std::make_shared<oLines>();
    for (auto [x, y] : {std::pair{50, 50}, {150, 50}, {150, 150}})
        line->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    // The chained assignment sets both style and width to 1.
    line->linestyle = line->linewidth = 1;
    state().colLines.add(line);

    click("cmdMovePoint");
    // A press 1 pixel off the second point picks it and shows both temporary lines; the next press
    // moves the point to (200,40).
    press(151, 49);
    EXPECT_TRUE(m.linTempLine.Visible && m.linTempLine2.Visible);
    press(200, 40);
    EXPECT_EQ(points_of(*line)[1], (std::pair{200, 40}));
    press(0, 0, Qt::RightButton);  // the right press leaves the tool
    EXPECT_FALSE(m.move_point_mode);
    EXPECT_FALSE(pressed("cmdMovePoint"));

    click("cmdInsertPointLine");
    // The first press picks the point at (50,50) and the second inserts (60,90) right after it;
    // pressing the button again turns the tool off without a right press.
    press(50, 50);
    press(60, 90);
    EXPECT_EQ(points_of(*line), (std::vector<std::pair<int, int>>{{50, 50}, {60, 90}, {200, 40}, {150, 150}}));
    click("cmdInsertPointLine");

    click("cmdDeletePoint");
    press(200, 40);
    EXPECT_EQ(line->colCoords.count(), 3);
    press(0, 0, Qt::RightButton);
    EXPECT_FALSE(m.del_point_mode);
    EXPECT_FALSE(pressed("cmdDeletePoint"));

    click("cmdDeleteLine");
    // A press far from any point deletes nothing; a press 1 pixel off the inserted point deletes
    // the whole line.
    press(10, 10);  // nothing there
    EXPECT_EQ(state().colLines.count(), 1);
    press(61, 91);
    EXPECT_EQ(state().colLines.count(), 0);
    press(0, 0, Qt::RightButton);
    EXPECT_FALSE(m.del_line_mode);
    EXPECT_TRUE(get<QPushButton>("cmdDeleteAllLines")->isEnabled());
    EXPECT_TRUE(scripted_ui().calls().empty());
}
