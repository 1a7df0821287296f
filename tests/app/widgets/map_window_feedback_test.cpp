// What the map window shows on the screen while tools run and after the
// panels' commands, checked on the pixels the window's own paints left
// there (not a fresh paint, which would hide a missing repaint):
// - the rubber line of every tool follows real pointer moves, the line left
//   behind is gone, and only the part the lines cover is repainted;
// - every command that changes the map, through its real button, shows the
//   change at once where the object was or now is.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/widgets/label_dialog.h"
#include "annotations/widgets/lines_panel.h"
#include "annotations/widgets/polygon_panel.h"
#include "annotations/widgets/shapes_panel.h"
#include "app/widgets/main_window.h"
#include "base/color.h"
#include "core/campaign_state.h"
#include "display/widgets/display_options_dialog.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;

namespace {

// Records the parts of a widget that its paints covered.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget *w) : w_(w) { w->installEventFilter(this); }
    ~PaintLog() override { w_->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent *>(e)->rect());
        return false;
    }
    std::vector<QRect> rects;

private:
    QWidget *w_;
};

// The unit U, its icon's top-left at (100, 100), red, with a route of three
// waypoints lying above the part the tests draw in.
const QPoint kW1(300, 200), kW2(300, 120), kW3(150, 180);

class MapFeedback : public MainWindowTest {
public:
    void SetUp() override {
        fire_missions::reset_form();
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        map = window->picMap();
        unit = unit_at("U", 100, 100);
        unit->color = 0x0000FF;  // red
        QImage picture(29, 31, QImage::Format_RGB32);
        picture.fill(QColor(0, 128, 0));
        state().frmMain.imgUnit[unit->img_index].picture = picture;
        int n = 0;
        for (QPoint p : {kW1, kW2, kW3}) {
            auto w = std::make_shared<oWaypoint>();
            w->ID = QStringLiteral("W%1").arg(++n);
            w->X = static_cast<float>(p.x());
            w->Y = static_cast<float>(p.y());
            unit->waypoints.add(w, w->ID);
        }
        show_scene();
    }
    // The scene was put straight into the campaign: show it, as a loaded
    // campaign is shown.
    void show_scene() {
        window->refresh_map();
        settle();
    }
    void TearDown() override {
        fire_missions::destroy_dialog();
        fire_missions::reset_form();
        lines::discard_panel();
        polygons::discard_panel();
        shapes::discard_panel();
    }

    void click(QAbstractButton *b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));  // on a round button's circle too
    }
    // Delivers the events the last step caused. Without a display the
    // window paints as they are processed; on a real display it may paint
    // at its next frame, so a check of the screen waits for what it checks.
    static void settle() { QCoreApplication::processEvents(); }
    QAbstractButton *tool(const char *name) { return window->button(name); }
    QAction *menu(const char *name) { return window->menu_action(name); }
    template <typename T = QAbstractButton>
    T *in_panel(const char *name) {
        QWidget *p = window->shown_panel();
        EXPECT_NE(p, nullptr) << name;
        return p ? p->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    QAbstractButton *unit_button(const char *name) {
        return window->picUnitInfo()->findChild<QAbstractButton *>(QLatin1String(name));
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseMove(map, p);
        QTest::mouseClick(map, b, {}, p);
    }
    void move(QPoint p) {
        QTest::mouseMove(map, p);
        settle();
    }
    // U selected by a band around its icon: the unit panel shows it.
    void select_unit() {
        QTest::mousePress(map, Qt::LeftButton, {}, {90, 90});
        QTest::mouseMove(map, {140, 140});
        QTest::mouseRelease(map, Qt::LeftButton, {}, {140, 140});
        ASSERT_EQ(state().current_unit, unit);
    }

    // Whether the colour lies on the shown map at the map point or next to
    // it (a line's pixel may round to a neighbour).
    bool shows(const QImage &shot, QPointF p, QRgb colour) const {
        const QPoint o = window->visible_map_rect().topLeft();
        const QPoint c = p.toPoint() - o;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((shot.pixel(c.x() + dx, c.y() + dy) & 0xFFFFFF) == colour) return true;
        return false;
    }

    MapPictureBox *map = nullptr;
    std::shared_ptr<oUnits> unit;
};

class RubberLines;
struct Tool {
    const char *name;
    void (*on)(RubberLines &);  // switches the tool on and presses where it needs
};

void PrintTo(const Tool &t, std::ostream *os) { *os << t.name; }

class RubberLines : public MapFeedback, public ::testing::WithParamInterface<Tool> {};

const Tool kTools[] = {
    {"Range", [](RubberLines &t) {
         t.click(t.tool("cmdRangecheck"));
         t.press({300, 300});
     }},
    {"Path", [](RubberLines &t) {
         t.click(t.tool("cmdPathRange"));
         t.press({300, 300});
     }},
    {"WaypointEntry", [](RubberLines &t) {
         t.select_unit();
         t.click(t.unit_button("cmdUnitWaypoints"));  // from the last waypoint
     }},
    {"MoveWaypoint", [](RubberLines &t) {
         t.select_unit();
         t.click(t.unit_button("cmdMoveWaypt"));
         t.press(kW2);  // picks W2: lines from W1 and W3
     }},
    {"LineTool", [](RubberLines &t) {
         t.click(t.tool("cmdDrawLines"));
         t.click(t.in_panel("cmdStartDrawLines"));
         t.press({300, 300});
     }},
    {"Boundary", [](RubberLines &t) {
         t.click(t.tool("cmdDrawLines"));
         t.click(t.in_panel("chkBoundry"));
         t.in_panel<QComboBox>("cboBoundrySize")->setCurrentIndex(5);
         t.click(t.in_panel("cmdStartDrawLines"));
         t.press({300, 300});
     }},
    {"Polygon", [](RubberLines &t) {
         t.click(t.tool("cmdDrawPolygon"));
         t.click(t.in_panel("cmdDrawPolygons"));
         t.press({300, 300});
         t.press({340, 300});  // the line runs from the last vertex
     }},
    {"AreaOfOperations", [](RubberLines &t) {
         t.select_unit();
         t.click(t.unit_button("cmdDrawAOO"));
         t.press({300, 300});
     }},
};

}  // namespace

TEST_P(RubberLines, TheLineFollowsThePointerOnTheScreenAndLeavesNothingBehind) {
    GetParam().on(*this);
    settle();
    ASSERT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();
    const RubberLine line = state().frmMain.linTempLine;
    ASSERT_TRUE(line.Visible);
    const QPointF s(line.X1, line.Y1);
    const QRgb colour = color::to_qcolor(line.BorderColor).rgb() & 0xFFFFFF;
    const QPoint q = s.toPoint() + QPoint(240, 120), r = s.toPoint() + QPoint(-120, 240);
    ASSERT_TRUE(window->visible_map_rect().contains(QRect(r.x(), s.y(), q.x() - r.x(), r.y() - s.y())));

    const auto to_q = [&](const QImage &shot) {
        for (double f : {0.25, 0.5, 0.75})
            if (!shows(shot, s + (q - s) * f, colour)) return false;
        return true;
    };
    move(q);
    (void)QTest::qWaitFor([&] { return to_q(shown_map()); }, 5000);  // the screen shows the line
    QImage shot = shown_map();
    for (double f : {0.25, 0.5, 0.75}) EXPECT_TRUE(shows(shot, s + (q - s) * f, colour)) << "to Q at " << f;

    const PaintLog log(map);
    move(r);
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = shown_map();
            for (double f : {0.25, 0.5, 0.75})
                if (shows(now, s + (q - s) * f, colour) || !shows(now, s + (r - s) * f, colour)) return false;
            return true;
        },
        5000);  // the screen shows the line moved
    shot = shown_map();
    for (double f : {0.25, 0.5, 0.75}) {
        EXPECT_FALSE(shows(shot, s + (q - s) * f, colour)) << "old line at " << f;
        EXPECT_TRUE(shows(shot, s + (r - s) * f, colour)) << "to R at " << f;
    }
    // Only where the lines were and are: their ends (the second line's
    // fixed end too), widened by the pen.
    QRect covered = QRectF(s, QPointF(q)).normalized().toAlignedRect() | QRect(r, QSize(1, 1));
    if (state().frmMain.linTempLine2.Visible)
        covered |= QRect(QPoint(state().frmMain.linTempLine2.X1, state().frmMain.linTempLine2.Y1), QSize(1, 1));
    const int reach = line.BorderWidth + 3;
    covered.adjust(-reach, -reach, reach, reach);
    ASSERT_FALSE(log.rects.empty());
    for (const QRect &p : log.rects) EXPECT_TRUE(covered.contains(p)) << p.x() << "," << p.y() << " " << p.width() << "x" << p.height();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryTool, RubberLines, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<Tool> &i) { return std::string(i.param.name); });

// --- Commands that change the map -------------------------------------------

namespace {

class MapCommands;
struct Command {
    const char *name;
    void (*setup)(MapCommands &);    // puts the object on the map, with real events where it can
    void (*command)(MapCommands &);  // the command through its real button or menu entry
    QRect (*where)(MapCommands &);   // the part of the map the object covers (before and after)
};

void PrintTo(const Command &c, std::ostream *os) { *os << c.name; }

class MapCommands : public MapFeedback, public ::testing::WithParamInterface<Command> {
public:
    // A shape placed with the shapes panel's Place tool, then selected.
    void place_and_select_shape() {
        click(tool("cmdCreateShapes"));
        click(in_panel("cmdPlaceShape"));
        press({450, 350});
        click(in_panel("cmdPlaceShape"));
        press({440, 332});  // inside the shape, above its note (a press there drags the note)
        ASSERT_TRUE(state().current_shape);
        ASSERT_TRUE(in_panel("cmdDeleteShape")->isEnabled());
    }
    static QRect box_of(double left, double top, double width, double height) {
        return QRectF(left, top, width, height).toAlignedRect();
    }
    QRect shape_box() {
        const auto &m = state().frmMain;
        for (int i = 1; i < state().shape_count; ++i)
            if (m.shpShape.exists(i)) {
                const auto &c = m.shpShape[i];
                return box_of(c.left, c.top, c.width, c.height);
            }
        return {};
    }
    QRect note_box() {
        const auto &m = state().frmMain;
        for (int i = 1; i < state().shape_count; ++i)
            if (m.lblShapeLabel.exists(i)) {
                const auto &c = m.lblShapeLabel[i];
                return box_of(c.left, c.top, c.width, c.height);
            }
        return {};
    }
    QRect icon_box() {
        const auto &c = state().frmMain.imgUnit[unit->img_index];
        return box_of(c.left, c.top, c.width, c.height);
    }
    QRect route_box() {
        QRect r(QPoint(unit->xcoord, unit->ycoord), QSize(1, 1));
        for (QPoint p : {kW1, kW2, kW3}) r |= QRect(p, QSize(1, 1));
        return r.adjusted(-3, -3, 3, 3);
    }
    // The unit's area of operations, relative to its position.
    void give_area() {
        for (QPoint p : {QPoint(200, 200), QPoint(350, 200), QPoint(350, 330)}) {
            auto c = std::make_shared<oCoordinates>();
            c->x_cor = p.x();
            c->y_cor = p.y();
            unit->area_of_opeartion.add(c);
        }
    }
    // A label made with the tool bar's Label and placed by a press.
    void place_label() {
        state().default_font_name = QStringLiteral("Arial");
        on_label_dialog([](frmLabel &d) {
            d.txtLabeltext->setPlainText("Ford");
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        click(tool("cmdLabel"));
        on_label_dialog([](frmLabel &d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
        press({500, 500});
        ASSERT_TRUE(state().frmMain.lblUser.exists(1));
    }
    static void on_label_dialog(std::function<void(frmLabel &)> act) {
        scripted_ui().answer_modal([act = std::move(act)](QWidget *w) {
            act(*static_cast<frmLabel *>(w));
            return 0;
        });
    }
    QRect label_box() {
        const auto &m = state().frmMain;
        if (!m.lblUser.exists(1)) return {};
        const auto &c = m.lblUser[1];
        return box_of(c.left, c.top, c.width, c.height);
    }
    void double_click_label() {
        const QPoint p = label_box().center();
        QTest::mouseDClick(map, Qt::LeftButton, {}, p);
    }
    QRect area_box() { return QRect(QPoint(unit->xcoord + 200, unit->ycoord + 200), QPoint(unit->xcoord + 350, unit->ycoord + 330)); }

    // The part as the screen shows it and as a paint of the map now draws it.
    QImage on_screen(const QRect &part) {
        return shown_map().copy(part.translated(-window->visible_map_rect().topLeft()));
    }
    // A part repainted alone walks a line that crosses its edge from where
    // the line enters it, which may put a pixel of that line one step aside
    // of where a paint of the whole view puts it.
    static constexpr int kSeam = 2;
    static int differing(const QImage &a, const QImage &b) {
        if (a.size() != b.size()) return a.width() * a.height() + 1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
        return n;
    }
    QImage painted(const QRect &part) {
        const QRect view = window->visible_map_rect();
        return map->render(view).copy(part.translated(-view.topLeft())).convertToFormat(QImage::Format_RGB32);
    }
};

const Command kCommands[] = {
    {"ShapeDelete", [](MapCommands &t) { t.place_and_select_shape(); },
     [](MapCommands &t) { t.click(t.in_panel("cmdDeleteShape")); },
     [](MapCommands &t) { return t.shape_box(); }},
    {"ShapeUpdate",
     [](MapCommands &t) {
         t.place_and_select_shape();
         auto *notes = t.in_panel<QLineEdit>("txtNotes");
         notes->setFocus();
         notes->selectAll();
         QTest::keyClicks(notes, "Renamed");
     },
     [](MapCommands &t) { t.click(t.in_panel("cmdUpdateShape")); },
     [](MapCommands &t) { return t.note_box(); }},
    {"ClearWaypoints", [](MapCommands &t) { t.select_unit(); },
     [](MapCommands &t) {
         scripted_ui().answer_message(ui::Yes);
         t.click(t.unit_button("cmdClearWaypt"));
     },
     [](MapCommands &t) { return t.route_box(); }},
    {"DeleteAreaOfOperations",
     [](MapCommands &t) {
         t.give_area();
         t.select_unit();
     },
     [](MapCommands &t) {
         scripted_ui().answer_message(ui::Yes);
         t.click(t.unit_button("cmdDelAOO"));
     },
     [](MapCommands &t) { return t.area_box(); }},
    {"DeleteUnit", [](MapCommands &t) { t.select_unit(); },
     [](MapCommands &t) {
         scripted_ui().answer_message(ui::Yes);
         t.click(t.unit_button("cmdDeleteUnit"));
     },
     [](MapCommands &t) { return t.icon_box(); }},
    {"HideUnits", [](MapCommands &) {},
     [](MapCommands &t) { t.menu("mnuShowHideUnits")->trigger(); },
     [](MapCommands &t) { return t.icon_box(); }},
    {"Grid", [](MapCommands &) {}, [](MapCommands &t) { t.click(t.tool("cmdGrid")); },
     [](MapCommands &) { return QRect(200, 200, 400, 400); }},
    {"LabelUpdate", [](MapCommands &t) { t.place_label(); },
     [](MapCommands &t) {
         t.on_label_dialog([](frmLabel &d) {
             d.txtLabeltext->setPlainText("Bridge");
             QTest::mouseClick(d.cmdOK, Qt::LeftButton);
         });
         t.double_click_label();
     },
     [](MapCommands &t) { return t.label_box(); }},
    {"LabelDelete", [](MapCommands &t) { t.place_label(); },
     [](MapCommands &t) {
         scripted_ui().answer_message(ui::Yes);
         t.on_label_dialog([](frmLabel &d) { QTest::mouseClick(d.cmdDelete, Qt::LeftButton); });
         t.double_click_label();
     },
     [](MapCommands &t) { return t.label_box().isEmpty() ? QRect() : t.label_box(); }},
    {"RoutesHidden", [](MapCommands &) {},
     [](MapCommands &t) {
         scripted_ui().answer_modal([](QWidget *w) {
             auto *d = static_cast<frmDisplay *>(w);
             d->check("chkShowWaypoints")->setChecked(false);
             QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
             return 0;
         });
         t.menu("mnuSetDisplay")->trigger();
     },
     [](MapCommands &t) { return t.route_box(); }},
    {"FireMissionDeleted",
     [](MapCommands &t) {
         t.click(t.tool("cmdFireMissions"));
         frmFireMissions *fm = fire_missions::dialog();
         ASSERT_NE(fm, nullptr);
         t.click(fm->findChild<QPushButton *>("cmdPlaceFireMission"));
         t.press({650, 500});
         t.click(fm->findChild<QPushButton *>("cmdSelectFireMission"));
         t.press({650, 500});
         ASSERT_TRUE(state().current_fire_mission);
     },
     [](MapCommands &t) {
         scripted_ui().answer_message(ui::Yes);
         t.click(fire_missions::dialog()->findChild<QPushButton *>("cmdDeleteFireMission"));
     },
     [](MapCommands &) { return QRect(620, 470, 60, 60); }},
    {"SelectHeadquarters",
     [](MapCommands &t) {
         auto hq = unit_at("HQ", 600, 100);
         state().frmMain.imgUnit[hq->img_index].picture = state().frmMain.imgUnit[t.unit->img_index].picture;
         t.unit->parent_ID = hq->ID;
         auto link = std::make_shared<oChildren>();
         link->ID = t.unit->ID;
         hq->children.add(link, link->ID);
         t.show_scene();
         t.select_unit();
     },
     [](MapCommands &t) { t.click(t.unit_button("cmdSelectHQ")); },  // the selection mark goes to the HQ's icon
     [](MapCommands &) { return QRect(597, 97, 35, 37); }},
    {"LineDrawingEnded",
     [](MapCommands &t) {
         t.click(t.tool("cmdDrawLines"));  // polyline, as the panel opens
         t.click(t.in_panel("cmdStartDrawLines"));
         t.press({300, 450});
         t.press({500, 450});
         t.move({600, 550});  // the rubber line runs to the pointer
     },
     [](MapCommands &t) { t.click(t.in_panel("cmdStartDrawLines")); },  // Draw off: the line ends, its rubber line goes
     [](MapCommands &) { return QRect(505, 455, 90, 90); }},
    {"WaypointEntryEnded",
     [](MapCommands &t) {
         t.select_unit();
         t.click(t.unit_button("cmdUnitWaypoints"));
         t.move({400, 400});
     },
     [](MapCommands &t) { t.click(t.unit_button("cmdUnitWaypoints")); },
     [](MapCommands &) { return QRect(QPoint(160, 190), QPoint(390, 390)); }},
    {"PolygonFinished",
     [](MapCommands &t) {
         t.click(t.tool("cmdDrawPolygon"));
         t.click(t.in_panel("cmdDrawPolygons"));
         for (QPoint p : {QPoint(400, 400), QPoint(600, 400), QPoint(600, 550)}) t.press(p);
     },
     [](MapCommands &t) { t.click(t.in_panel("cmdDrawPolygons")); },
     [](MapCommands &) { return QRect(400, 400, 201, 151); }},
};

}  // namespace

TEST_P(MapCommands, TheChangeShowsAtOnceWhereTheObjectWasOrIs) {
    const Command &c = GetParam();
    c.setup(*this);
    settle();
    ASSERT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();
    const QRect was = c.where(*this);
    ASSERT_FALSE(was.isEmpty());
    (void)QTest::qWaitFor([&] { return differing(on_screen(was), painted(was)) <= kSeam; }, 5000);  // shown
    const QImage before = on_screen(was);
    EXPECT_LE(differing(before, painted(was)), kSeam) << "the object shows before the command";

    c.command(*this);
    settle();
    for (const QString &m : scripted_ui().message_texts()) EXPECT_FALSE(m.startsWith("Error")) << m.toStdString();
    const QRect part = was | c.where(*this);
    (void)QTest::qWaitFor(
        [&] { return differing(on_screen(was), before) > 20 && differing(on_screen(part), painted(part)) <= kSeam; },
        5000);  // the screen shows the change
    EXPECT_GT(differing(on_screen(was), before), 20) << "the change shows where the object was";
    EXPECT_LE(differing(on_screen(part), painted(part)), kSeam) << "the screen shows what a paint of the map now draws";
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, MapCommands, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command> &i) { return std::string(i.param.name); });
