// The panels of the left column (lines, polygons, shapes and the unit panel
// in its states) under a real window manager at the screen sizes ctest runs
// (UnderAWindowManager.*: 1600 x 1000, 1280 x 800, 1024 x 768): opened by
// their real buttons and icons, every control they show lies whole on the
// screen above the status bar, the screen shows their buttons, and the
// buttons stay where they are whatever the panel shows.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "interaction/selection_fixture.h"
#include "interaction/unit_icons.h"
#include "map/widgets/map_picture_box.h"
#include "support/scripted_ui.h"
#include "support/window_checks.h"
#include "support/window_manager.h"

namespace {

using namespace window_manager;

using window_checks::global_rect;
using window_checks::name_of;
using window_checks::shown_part;
using window_checks::text_of;

bool is_control(const QWidget *w) {
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractScrollArea *>(w) ||
           (qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget())) ||
           (qobject_cast<const QLabel *>(w) && !w->objectName().isEmpty()) ||
           w->objectName() == QLatin1String("picPreview") || w->objectName() == QLatin1String("picLineEx");
}

// Every control the panel shows, its captions and the scroll bars of its
// lists included (more than window_checks::controls_of, the controls a user
// acts on).
std::vector<QWidget *> everything_shown_in(QWidget *panel) {
    std::vector<QWidget *> out;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (w->isVisibleTo(panel) && (is_control(w) || (qobject_cast<QLabel *>(w) && !w->isWindow()))) out.push_back(w);
    return out;
}

// The screen's own pixels at a button against the button painted alone on
// its panel's background: the user sees the whole button.
bool screen_shows(QPushButton *b) {
    const QRect g = global_rect(b);
    const QImage on_screen = QGuiApplication::primaryScreen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
    QPixmap alone(b->size());
    alone.fill(b->parentWidget()->palette().color(b->parentWidget()->backgroundRole()));
    b->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    return on_screen.size() == alone.size() &&
           on_screen.convertToFormat(QImage::Format_RGB32) == alone.toImage().convertToFormat(QImage::Format_RGB32);
}

// Everything the panel shows lies whole inside the work area and above the
// status bar, is not cut by the panel, keeps the width its caption needs,
// and the screen shows its buttons. Returns where its buttons lie.
std::map<std::string, QRect> expect_whole(QMainWindow *window, QWidget *panel, const std::string &what) {
    SCOPED_TRACE(what);
    QCoreApplication::sendPostedEvents();  // the panel laid out for the last change
    std::map<std::string, QRect> buttons;
    const QRect area = work_area();
    const int bar_top = global_rect(window->statusBar()).top();
    EXPECT_TRUE(panel->isVisible());
    const auto controls = everything_shown_in(panel);
    EXPECT_GT(controls.size(), 10u);
    // The screen catches up with the last change: it shows every button.
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget *c : controls)
                if (auto *b = qobject_cast<QPushButton *>(c); b && !screen_shows(b)) return false;
            return true;
        },
        5000);
    for (QWidget *c : controls) {
        const QRect g = global_rect(c);
        const std::string name = name_of(c);
        EXPECT_TRUE(area.contains(g)) << name << " at " << text_of(g) << " outside " << text_of(area);
        EXPECT_LT(g.bottom(), bar_top) << name << " at " << text_of(g) << ", the status bar at " << bar_top;
        EXPECT_EQ(text_of(shown_part(c)), text_of(g)) << name << " is cut off";
        if (auto *b = qobject_cast<QPushButton *>(c)) {
            // Its caption shows whole.
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6) << name << " squeezed";
            EXPECT_GE(b->height(), b->fontMetrics().height() + 4) << name << " squeezed";
        } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            EXPECT_GE(b->width(), b->minimumSizeHint().width()) << name << " squeezed";
            EXPECT_GE(b->height(), b->minimumSizeHint().height()) << name << " squeezed";
        }
        if (auto *b = qobject_cast<QPushButton *>(c)) {
            buttons[name] = g;
            EXPECT_TRUE(screen_shows(b)) << name << " not shown whole on the screen";
        }
    }
    EXPECT_FALSE(buttons.empty());
    return buttons;
}

class LeftColumnUnderAWindowManager : public MainWindowUnderAWindowManager {
protected:
    void click(QAbstractButton *b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void click(const char *tool_bar_button) { click(window->button(QLatin1String(tool_bar_button))); }
    template <class T = QPushButton>
    T *in(QWidget *panel, const char *name) {
        T *w = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget *panel_named(const char *name) {
        QWidget *p = window->findChild<QWidget *>(QLatin1String(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    // The tool bar's lock is free again.
    void expect_tool_bar_free() {
        for (const QString &name : frmMain::lock_buttons())
            EXPECT_TRUE(window->button(name)->isEnabled()) << name.toStdString();
    }
};

// The buttons of a panel lie where they lay in its first state.
void expect_buttons_where_they_were(const std::map<std::string, QRect> &first, const std::map<std::string, QRect> &now,
                        const std::string &what) {
    for (const auto &[name, rect] : first) {
        const auto it = now.find(name);
        if (it == now.end()) continue;  // hidden in this state
        EXPECT_EQ(it->second, rect) << name << " moved in " << what;
    }
}

}  // namespace

TEST_F(LeftColumnUnderAWindowManager, ToolPanelsFitAboveTheStatusBarAndTheirExitFreesTheToolBar) {
    const struct {
        const char *button, *panel, *exit;
    } rows[] = {
        {"cmdDrawLines", "picDrawLines", "cmdExitDrawLine"},
        {"cmdDrawPolygon", "picPolygons", "cmdExitDrawPolygons"},
        {"cmdCreateShapes", "picPlaceShapes", "cmdShapeExit"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.panel);
        click(row.button);
        QWidget *panel = panel_named(row.panel);
        ASSERT_NE(panel, nullptr);
        const auto first = expect_whole(window.get(), panel, "as opened");
        if (std::string(row.panel) == "picPlaceShapes") {
            // A long note, a square type and a wide, tall sample: the
            // preview shows them, nothing else moves.
            auto *notes = in<QLineEdit>(panel, "txtNotes");
            notes->selectAll();
            QTest::keyClicks(notes, QStringLiteral("Second battalion, third company, heavy weapons platoon"));
            click(in<QAbstractButton>(panel, "optShapeType_0"));
            auto *width = in<QAbstractSlider>(panel, "scrlHShape");
            for (int i = 0; i < 30; ++i) QTest::keyClick(width, Qt::Key_PageDown);
            expect_buttons_where_they_were(first, expect_whole(window.get(), panel, "with a long note and a wide sample"),
                               "a long note");
        }
        click(in(panel, row.exit));
        EXPECT_FALSE(panel->isVisible());
        expect_tool_bar_free();
    }
}

TEST_F(LeftColumnUnderAWindowManager, UnitPanelFitsInEveryStateAndItsButtonsHoldStill) {
    using selection_fixture::unit_at;
    auto &s = state();
    // An artillery element of the catalogue that draws a fire fan.
    std::shared_ptr<oForceElements> fan;
    for (const auto &e : s.colForceElements)
        if (e->firefan && e->force_type == 4) {
            fan = e;
            break;
        }
    ASSERT_TRUE(fan);
    const auto id = [](int n) { return QStringLiteral("{%1-AAAA-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')); };
    auto bare = unit_at(id(1), 100, 100);
    auto hq = unit_at(id(2), 200, 100);
    auto big = unit_at(id(3), 300, 100);
    hq->name = QString(60, QLatin1Char('H'));
    hq->unittype = "Panzergrenadier-Regiment (motorisiert) Stab";
    big->name = "1./Schwere Artillerie-Abteilung 845 (motorisiert), verstaerkt durch Teile der Flak";
    big->unittype = "Heavy artillery battalion headquarters";
    big->nationality = "German";
    big->parent_ID = hq->ID;
    const auto element = [&](oUnits &u, int n) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = id(1000 + n);
        fe->Index = fan->ID;
        fe->quantity = static_cast<int16_t>(n);
        fe->experience = "Veteran";
        fe->ammo = 120;
        fe->MIA = 2;
        fe->KIA = 1;
        fe->FireFanAngle = 270;
        u.force_elements.add(fe, fe->ID);
    };
    for (int n = 1; n <= 40; ++n) element(*big, n);
    std::shared_ptr<oUnits> parent = big;
    for (int n = 0; n < 12; ++n) {  // twelve subordinates, ten levels deep
        auto sub = unit_at(id(100 + n), 100 + 40 * n, 300);
        sub->name = "Subordinate unit with a long name " + QString::number(n);
        sub->parent_ID = parent->ID;
        auto link = std::make_shared<oChildren>();
        link->ID = sub->ID;
        parent->children.add(link, sub->ID);
        element(*sub, 50 + n);
        if (n < 9) parent = sub;
    }

    QWidget *panel = window->picUnitInfo();
    auto icon = [&](const oUnits &u) {
        const auto &c = s.frmMain.imgUnit[u.img_index];
        return QPoint(int(c.left) + 14, int(c.top) + 15);
    };
    auto select = [&](const oUnits &u) {
        QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, icon(u));
        ASSERT_EQ(s.current_unit.get(), &u);
    };

    select(*bare);
    const auto first = expect_whole(window.get(), panel, "a unit with nothing");
    const struct {
        const char *what;
        std::function<void()> act;
    } states[] = {
        {"a long name, a long HQ, many elements and subordinates", [&] { select(*big); }},
        {"an element with a fan chosen", [&] {
             auto *list = in<QListWidget>(panel, "lstUIfe");
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               QPoint(20, list->visualItemRect(list->item(0)).center().y()));
             ASSERT_TRUE(in(panel, "cmdSetFirefan")->isEnabled());
             ASSERT_EQ(in<QLabel>(panel, "lblUIFFangle")->text(), "270");
         }},
        {"the accumulated elements shown", [&] {
             click(in<QCheckBox>(panel, "chkShowAllFE"));
             ASSERT_GT(in<QListWidget>(panel, "lstUIfe")->count(), 40);
         }},
        {"the unit with nothing again", [&] { select(*bare); }},
    };
    for (const auto &st : states) {
        st.act();
        expect_buttons_where_they_were(first, expect_whole(window.get(), panel, st.what), st.what);
    }
}
