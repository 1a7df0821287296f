// Every dialog and tool window on a small screen under a real window
// manager (ctest runs UnderAWindowManager.* in Xvfb with openbox at
// 1600 x 1000, 1280 x 800 and 1024 x 768): the frame lies inside the work
// area and every control can be reached there, where the window manager put
// the window, without moving it. The fixed dialogs' frames offer a close box
// only.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "annotations/widgets/label_dialog.h"
#include "app/features.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "core/widgets/about.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/edit_players.h"
#include "core/widgets/edit_town.h"
#include "core/widgets/enter_coord_dialog.h"
#include "core/widgets/legend.h"
#include "core/widgets/set_date_time.h"
#include "core/widgets/towns_dialog.h"
#include "display/widgets/display_options_dialog.h"
#include "files/widgets/save_select_dialog.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/save_map_dialog.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "operations/widgets/waypoint_list_dialog.h"
#include "support/every_dialog.h"
#include "support/scripted_ui.h"
#include "support/window_checks.h"
#include "support/window_manager.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_color_list.h"
#include "units/widgets/unit_dialog.h"

namespace {

using namespace window_manager;

using namespace window_checks;

class DialogsUnderAWindowManager : public MainWindowUnderAWindowManager {
protected:
    void TearDown() override {
        MainWindowUnderAWindowManager::TearDown();
        frmWaypointdata::release();
        fire_missions::destroy_dialog();
        fullscreen_overview::reset_window();
    }
};

}  // namespace

// From 1024 x 768 on, the unit dialog's page shows whole: no scroll bar.
void expect_unscrolled(QWidget *d) {
    auto *scroll = d->findChild<QScrollArea *>(QStringLiteral("unit_dialog_scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
}

TEST_F(DialogsUnderAWindowManager, TheUnitDialogFitsInBothModes) {
    // The create mode as the tool bar opens it.
    bool shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        settle(d);
        expect_reachable(d, "frmCreateUnits");
        expect_unscrolled(d);
        shown = true;
        d->hide();
        return 0;
    });
    QTest::mouseClick(window->button("cmdCreateUnits"), Qt::LeftButton);
    EXPECT_TRUE(shown);

    UnitDialog &e = UnitDialog::edit_window();
    e.show();
    settle(&e);
    expect_reachable(&e, "frmEditUnit");
    expect_unscrolled(&e);
    e.hide();
}

TEST_F(DialogsUnderAWindowManager, EveryOtherDialogAndToolWindowFits) {
    // The unit dialog above; the tool windows by their commands below.
    for (const every_dialog::Dialog &row : every_dialog::all()) {
        const std::string name = row.name;
        if (name == "frmCreateUnits" || name == "frmEditUnit" || name == "frmFireMissions" ||
            name == "frmFullscreenOverview")
            continue;
        SCOPED_TRACE(name);
        QPointer<QDialog> d = row.make(window.get());
        d->show();
        settle(d);
        expect_reachable(d, row.name);
        every_dialog::discard(row, d);
    }

    // The tool windows where the program puts them: the fire missions over
    // the unit panel, the full-screen overview at the top of the screen.
    QTest::mouseClick(window->button("cmdFireMissions"), Qt::LeftButton);
    frmFireMissions *fire = fire_missions::dialog();
    ASSERT_NE(fire, nullptr);
    settle(fire);
    expect_reachable(fire, "frmFireMissions");
    fire->close();

    bool shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<QDialog *>(w);
        d->show();
        settle(d);
        expect_reachable(d, "frmFullscreenOverview");
        shown = true;
        d->hide();
        return 1;
    });
    QTest::mouseClick(window->button("cmdShowFullscreen"), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

// A fixed dialog shows under its title at the size of its contents, every
// control whole, and keeps that size when asked for another. (What its frame
// offers is checked where a window manager draws the frame, below.)
TEST(FixedDialogs, ShowTheirWholeContentsUnderATitleAndRefuseAnotherSize) {
    QWidget main;
    for (const every_dialog::Dialog &row : every_dialog::all()) {
        if (!row.fixed) continue;
        SCOPED_TRACE(row.name);
        QPointer<QDialog> d = row.make(&main);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        EXPECT_FALSE(d->windowTitle().isEmpty());
        const QSize shown = d->size();
        for (const QSize other : {shown + QSize(120, 90), shown - QSize(40, 30)}) {
            d->resize(other);
            QCoreApplication::sendPostedEvents();  // a layout the resize asked for
            EXPECT_EQ(d->size(), shown);
        }
        const auto controls = controls_of(d);
        for (QWidget *c : controls)  // nothing cut off by the fixed size
            EXPECT_EQ(shown_part(c), global_rect(c)) << c->objectName().toStdString();
        every_dialog::discard(row, d);
    }
    frmWaypointdata::release();
}

// The force-element editor's caption is data (the element's type name): a
// long one wraps and is cut inside the caption's own box, and the window
// takes the size it takes for a short one.
TEST(FixedDialogs, TheForceElementEditorKeepsItsSizeForAnyCaption) {
    QWidget main;
    QSize size;
    for (const QString &caption : {QStringLiteral("8 x Rifle squad, Regular , ammo = 30 "),
                                   QString(300, QLatin1Char('R')) + QStringLiteral(" x 8, Regular , ammo = 30 ")}) {
        SCOPED_TRACE(caption.size());
        frmEditFE d(&main);
        d.lblFE->setText(caption);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (size.isEmpty()) size = d.size();
        EXPECT_EQ(d.size(), size);
        auto *label = qobject_cast<BoundedLabel *>(d.lblFE);
        ASSERT_NE(label, nullptr) << "the caption is no longer a label that keeps to its box";
        EXPECT_EQ(label->is_cut(), caption.size() > 100);
        EXPECT_EQ(shown_part(label), global_rect(label));
    }
}

TEST_F(DialogsUnderAWindowManager, FixedDialogsAskForNoMinimiseOrMaximiseAndAreOfferedNoResizing) {
    for (const every_dialog::Dialog &row : every_dialog::all()) {
        if (!row.fixed) continue;
        SCOPED_TRACE(row.name);
        QPointer<QDialog> d = row.make(window.get());
        d->show();
        settle(d);
        const auto hints = motif_hints(d);  // what the frame is asked for
        ASSERT_TRUE(hints.has_value()) << "no _MOTIF_WM_HINTS on the mapped window";
        EXPECT_FALSE(hints->functions & MotifHints::FuncMinimize);
        EXPECT_FALSE(hints->functions & MotifHints::FuncMaximize);
        EXPECT_FALSE(hints->decorations & MotifHints::DecorMinimize);
        EXPECT_FALSE(hints->decorations & MotifHints::DecorMaximize);
        const QString actions = allowed_actions(d);  // what the window manager offers
        EXPECT_TRUE(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ"))) << actions.toStdString();
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT"))) << actions.toStdString();
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE"))) << actions.toStdString();
        every_dialog::discard(row, d);
    }
}
