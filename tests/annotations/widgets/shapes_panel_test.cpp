// The shapes panel and the shape tools with real clicks: on the panel's
// controls, on a map picture whose presses go through the click dispatch,
// and in the main window.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "annotations/widgets/shapes_panel.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "core/widgets/toggle_button.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

// Runs the panel outside the main window: shapes::install ties the panel to a RecordingShell, the
// shell's Shape button opens it, and the panel is shown on its own.
class ShapesPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        shapes::install(sh);
        sh.click("cmdCreateShapes");
        panel = &shapes::panel(sh);
        panel->show();
    }
    void TearDown() override { shapes::discard_panel(); }

    template <typename T = QWidget>
    T *get(const char *name) {
        auto *w = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    bool pressed(const char *name) { return toggle_button::is_pressed(get<QAbstractButton>(name)); }
    bool enabled(const char *name) { return get<QWidget>(name)->isEnabled(); }
    QString text(const char *name) { return get<QLineEdit>(name)->text(); }

    RecordingShell sh;
    shapes::ShapesPanel *panel = nullptr;
    // References into the shared state, so tests can read the map flags and the panel's values
    // directly.
    MainWindowVars &m = state().frmMain;
    shapes::ShapePanel &v = shapes::panel_values();
};

// A white map picture whose presses go through the click dispatch.
class ShapesOnTheMap : public ShapesPanelTest {
protected:
    // A 400×300 white picture makes every drawn shape visible by pixel. Each press goes through
    // picMap_MouseDown inside ui::trap, which turns a failure into a message ending in " when
    // clicking on the map."
    void SetUp() override {
        ShapesPanelTest::SetUp();
        QImage white(400, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        map.set_picture(white);
        map.set_press_handler([](int button, double x, double y) {
            ui::trap(" when clicking on the map.", [&] { map_click::picMap_MouseDown(button, x, y); }, ui::NoIcon,
                     ui::kProgramTitle);
        });
        map.show();
    }
    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(&map, b, {}, QPoint(x, y)); }
    // Renders the whole picture and reads one pixel with alpha masked off, giving 0xRRGGBB.
    QRgb pixel(int x, int y) { return map.render(QRect(0, 0, 400, 300)).pixel(x, y) & 0xFFFFFF; }

    MapPictureBox map;
};

}  // namespace

TEST_F(ShapesPanelTest, FirstOpeningAndExit) {
    EXPECT_EQ(panel->objectName(), "picPlaceShapes");
    EXPECT_EQ(sh.shown_panel(), panel);
    EXPECT_TRUE(sh.locked);
    EXPECT_TRUE(sh.pressed("cmdCreateShapes"));
    EXPECT_TRUE(m.shapes_panel_shown);
    EXPECT_TRUE(get<QRadioButton>("optShapeType_3")->isChecked());
    EXPECT_EQ(get<QRadioButton>("optShapeType_3")->text(), "Circle");
    EXPECT_EQ(get<QRadioButton>("optShapeType_4")->text(), "Rounded rectangle");
    EXPECT_TRUE(get<QRadioButton>("optTransp_1")->isChecked());
    EXPECT_EQ(get<QRadioButton>("optTransp_1")->text(), "Semi transparent");
    EXPECT_EQ(text("txtWidth"), "50");
    EXPECT_EQ(text("txtHeight"), "50");
    EXPECT_EQ(text("txtNotes"), "sample");
    auto *w = get<QScrollBar>("scrlHShape");
    EXPECT_EQ(w->minimum(), 1);
    EXPECT_EQ(w->maximum(), 999);
    EXPECT_EQ(w->pageStep(), 10);
    EXPECT_EQ(get<QScrollBar>("scrlBorderThickness")->maximum(), 15);
    EXPECT_EQ(get<QScrollBar>("scrlBorderThickness")->pageStep(), 3);
    EXPECT_EQ(get<QScrollBar>("scrlBorderThickness")->value(), 1);
    EXPECT_EQ(get<QPushButton>("cmdSHapeColor")->text(), "Select shape color");
    EXPECT_TRUE(enabled("cmdPlaceShape"));
    for (const char *b : {"cmdMoveShape", "cmdUpdateShape", "cmdDeleteShape"}) EXPECT_FALSE(enabled(b)) << b;

    // The preview: a blue circle centred, tinted over the excerpt, white
    // text in the middle.
    const QImage img = panel->preview()->render();
    // The preview is 257×119. The pixel read sits 22 left of column 128 on row 59, inside the
    // centred circle.
    EXPECT_EQ(img.size(), QSize(257, 119));
    const QRgb inside = img.pixel(128 - 22, 59) & 0xFFFFFF;
    // Masking with 0xFFFF00 keeps red and green. Both are zero there while the pixel is not black,
    // so only blue is left.
    EXPECT_EQ(inside & 0xFFFF00, 0u);  // only blue survives the tint
    EXPECT_NE(inside, 0u);

    // Place is still on when Exit is clicked; Exit turns it off and releases its button.
    click("cmdPlaceShape");
    EXPECT_TRUE(pressed("cmdPlaceShape"));
    click("cmdShapeExit");
    EXPECT_EQ(sh.shown_panel(), nullptr);
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdCreateShapes"));
    EXPECT_FALSE(m.place_shape_mode);
    EXPECT_FALSE(pressed("cmdPlaceShape"));
    EXPECT_FALSE(m.shapes_panel_shown);
}

// The six type captions show whole and apart, and the frame's growth pushes
// what lies below it rather than covering it.
TEST_F(ShapesPanelTest, TypeCaptionsFitAndDoNotOverlap) {
    auto *types = get<QWidget>("frameShapeType");
    for (int i = 0; i < 6; ++i) {
        auto *o = get<QWidget>(QStringLiteral("optShapeType_%1").arg(i).toLatin1().constData());
        // Each caption is at least as wide as its size hint, so no text is cut, and it lies inside
        // the type frame.
        EXPECT_GE(o->width(), o->sizeHint().width()) << i;
        EXPECT_LE(o->geometry().right(), types->width()) << i;
        EXPECT_LE(o->geometry().bottom(), types->height()) << i;
        for (int k = i + 1; k < 6; ++k)
            EXPECT_FALSE(o->geometry().intersects(
                get<QWidget>(QStringLiteral("optShapeType_%1").arg(k).toLatin1().constData())->geometry()))
                << i << " / " << k;
    }
    // Every other direct child of the panel must lie clear of the type frame and above the panel's
    // bottom. Separate windows among the children are skipped.
    for (auto *w : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == types || w->isWindow()) continue;
        EXPECT_FALSE(w->geometry().intersects(types->geometry())) << w->objectName().toStdString();
        EXPECT_LE(w->geometry().bottom(), panel->height()) << w->objectName().toStdString();
    }
}

TEST_F(ShapesPanelTest, TypeRulesByRealClicks) {
    auto *width = get<QScrollBar>("scrlHShape");
    auto *height = get<QScrollBar>("scrlVShape");
    click("optShapeType_0");
    // setValue stands in for dragging the thumb to 80.
    width->setValue(80);  // as the thumb is dragged
    // The height bar's page step is 10, so two Page Up presses take it from 50 to 30.
    QTest::keyClick(height, Qt::Key_PageUp);  // 50 - 10
    QTest::keyClick(height, Qt::Key_PageUp);
    EXPECT_EQ(text("txtWidth"), "80");
    EXPECT_EQ(text("txtHeight"), "30");
    // Square takes the smaller side: min(80, 30) = 30, and the width bar, box and value all
    // follow.
    click("optShapeType_1");  // "Square": the smaller wins
    EXPECT_EQ(width->value(), 30);
    EXPECT_EQ(text("txtWidth"), "30");
    EXPECT_DOUBLE_EQ(v.width, 30);

    click("optShapeType_3");  // "Circle": either bar drags the other
    // The bar's right arrow: one step.
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() - 4, width->height() / 2));
    // Circle ties the bars, so one arrow step on width (30 to 31) also sets height to 31.
    EXPECT_EQ(height->value(), 31);
    EXPECT_EQ(text("txtHeight"), "31");
    // The top moves up by half the new size: 59.5 − 31/2 = 44, which keeps the shape centred on
    // 59.5.
    EXPECT_DOUBLE_EQ(v.top, 59.5 - 15.5);

    // The size boxes only show the values.
    QTest::keyClicks(get<QLineEdit>("txtWidth"), "120");
    // The box is read only, so typed digits are ignored and it still shows 31.
    EXPECT_EQ(text("txtWidth"), "31");
    EXPECT_TRUE(get<QLineEdit>("txtWidth")->isReadOnly());

    // Page Down adds the page step of 3 to the starting 1, giving 4.
    QTest::keyClick(get<QScrollBar>("scrlBorderThickness"), Qt::Key_PageDown);
    EXPECT_EQ(v.border_width, 4);
    click("optTransp_0");
    EXPECT_EQ(v.draw_mode, 13);
}

TEST_F(ShapesPanelTest, NotesColoursAndFont) {
    auto *notes = get<QLineEdit>("txtNotes");
    notes->selectAll();
    QTest::keyClicks(notes, "HQ 2");
    EXPECT_EQ(v.caption, "HQ 2");
    // A character the campaign file cannot hold is refused as it is typed.
    QTest::keyClicks(notes, QString(QChar(0x00F7)));
    EXPECT_EQ(notes->text(), "HQ 2");
    EXPECT_EQ(v.caption, "HQ 2");
    ASSERT_EQ(scripted_ui().message_texts().size(), 1);

    // 0x00FF00 is green in either byte order, so the value and the swatch agree.
    scripted_ui().answer_color(0x00FF00);
    click("cmdSHapeColor");
    EXPECT_EQ(v.fill_color, 0x00FF00);
    EXPECT_EQ(get<QWidget>("picShapeColor")->palette().color(QPalette::Window), QColor(0, 255, 0));
    // A cancelled dialog leaves the notes colour at 0xFFFFFF, the white of the text.
    scripted_ui().answer_color(std::nullopt);
    click("cmdShapeNotesColor");
    EXPECT_EQ(v.fore_color, 0xFFFFFF);
    scripted_ui().answer_font(ui::FontChoice{"Arial", 16, true, false});
    click("cmdShapeFont");
    EXPECT_EQ(v.font_size, 16);
    EXPECT_TRUE(v.bold);
}

TEST_F(ShapesOnTheMap, PlaceSelectMoveUpdateDeleteWithTheMouse) {
    click("optTransp_0");  // opaque blue
    click("cmdPlaceShape");
    // Each shape is centred on its press: a 50×50 shape at (100, 100) spans 75 to 125, so it
    // covers (100, 80).
    press(100, 100);
    press(300, 200, Qt::RightButton);  // right places as left does
    ASSERT_EQ(state().colShapes.count(), 2);
    EXPECT_EQ(pixel(100, 80), 0x0000FFu);
    EXPECT_EQ(pixel(300, 180), 0x0000FFu);
    click("cmdPlaceShape");
    EXPECT_FALSE(m.place_shape_mode);

    // A shape of another look is selected: the panel shows it.
    click("optShapeType_0");
    get<QScrollBar>("scrlHShape")->setValue(90);
    press(110, 110);
    EXPECT_EQ(state().current_shape, state().colShapes.item(1));
    EXPECT_TRUE(get<QRadioButton>("optShapeType_3")->isChecked());
    EXPECT_EQ(text("txtWidth"), "50");
    for (const char *b : {"cmdMoveShape", "cmdUpdateShape", "cmdDeleteShape"}) EXPECT_TRUE(enabled(b)) << b;

    // Move: the next press on the map moves it there, once.
    click("cmdMoveShape");
    EXPECT_TRUE(pressed("cmdMoveShape"));
    // With Move on, the next press moves the shape centre to (200, 60) and releases Move. The old
    // spot is white again.
    press(200, 60);
    EXPECT_EQ(state().colShapes.item(1)->xcoord, 200);
    EXPECT_EQ(state().colShapes.item(1)->ycoord, 60);
    EXPECT_FALSE(pressed("cmdMoveShape"));
    EXPECT_FALSE(enabled("cmdMoveShape"));
    EXPECT_EQ(pixel(100, 80), 0xFFFFFFu);
    EXPECT_EQ(pixel(200, 40), 0x0000FFu);

    // Update: a red rectangle.
    press(200, 60);
    click("optShapeType_0");
    get<QScrollBar>("scrlHShape")->setValue(100);
    // 0x0000FF has red in the low byte, so the shape shows as 0xFF0000. At width 100 centred on
    // 200 it spans 150 to 250, so (155, 60) turns red where the old 50-wide shape, 175 to 225, did
    // not reach.
    scripted_ui().answer_color(0x0000FF);
    click("cmdSHapeColor");
    click("cmdUpdateShape");
    EXPECT_EQ(state().colShapes.item(1)->shape, 0);
    EXPECT_EQ(state().colShapes.item(1)->width, 100);
    EXPECT_EQ(pixel(155, 60), 0xFF0000u);
    EXPECT_FALSE(enabled("cmdUpdateShape"));

    // Delete: gone without a question.
    press(300, 200);
    click("cmdDeleteShape");
    EXPECT_EQ(state().colShapes.count(), 1);
    EXPECT_EQ(pixel(300, 180), 0xFFFFFFu);
    EXPECT_EQ(state().shape_count, 3);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());

    // Exit with Move on: a later press moves nothing; reopening shows the
    // values as they were.
    press(200, 60);
    click("cmdMoveShape");
    click("cmdShapeExit");
    // Exit turned Move off, so a later press leaves the shape at x = 200.
    press(20, 20);
    EXPECT_EQ(state().colShapes.item(1)->xcoord, 200);
    sh.click("cmdCreateShapes");
    // Reopening shows the 100-wide rectangle as it was left, and Update is enabled.
    EXPECT_TRUE(get<QRadioButton>("optShapeType_0")->isChecked());
    EXPECT_EQ(text("txtWidth"), "100");
    EXPECT_TRUE(enabled("cmdUpdateShape"));
}

TEST_F(ShapesOnTheMap, MoveWithNothingSelectedReportsTheClick) {
    click("cmdPlaceShape");
    press(100, 100);
    click("cmdPlaceShape");
    // Move is forced on without a selection. The press then fails, and the trap reports it as a
    // message; the shape does not move.
    state().frmMain.move_shape_mode = true;  // as if Move stayed on
    press(50, 50);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 91 when clicking on the map."});
    EXPECT_EQ(state().colShapes.item(1)->xcoord, 100);
}

TEST_F(MainWindowTest, ShapeButtonOpensThePanelInTheWindow) {
    open_window({800, 600}, TARVO_PROGRAM_DIR);
    window->show();
    auto *button = window->findChild<QAbstractButton *>("cmdCreateShapes");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Shape");
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    auto *panel = window->findChild<QWidget *>("picPlaceShapes");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(state().frmMain.shapes_panel_shown);
    // Opening the panel locks the tool bar, and that disables the Shape button too.
    EXPECT_FALSE(button->isEnabled());  // the lock takes the button too

    // The lines panel taking the slot hides it: map presses stop picking.
    window->enable_all("shapes");
    QTest::mouseClick(window->findChild<QAbstractButton *>("cmdDrawLines"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(state().frmMain.shapes_panel_shown);
    QTest::mouseClick(window->findChild<QAbstractButton *>("cmdExitDrawLine"), Qt::LeftButton);

    // With Lines closed, the Shape button opens the same panel again, and Exit hides it and
    // unlocks the button.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(panel->findChild<QAbstractButton *>("cmdShapeExit"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(state().frmMain.shapes_panel_shown);
    // This test uses the plain window fixture, so it discards the shapes panel itself.
    shapes::discard_panel();
}
