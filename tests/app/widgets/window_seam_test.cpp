// The main window as the features' seam: every feature's command lands on a
// control that exists, only controls with a command are on, commands run
// under the trap, and the seam's view, panel and look operations.
#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/widgets/toggle_button.h"
#include "support/error_of.h"
#include "support/main_window_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {
class WindowSeam : public MainWindowTest {
protected:
    void SetUp() override { open_window({3000, 3000}, folder.path()); }
    TempFolder folder;
};
}  // namespace

TEST_F(WindowSeam, EveryFeatureAttachesToAControlThatExists) {
    // The features against a twin that knows only the window's controls: a
    // command attached to a name the window does not have raises 340.
    RecordingShell twin(window->control_names());
    EXPECT_NO_THROW(features::install_all(twin));
    EXPECT_FALSE(twin.handlers.empty());
    EXPECT_EQ(error_of([&] { twin.on("cmdNoSuchButton", [] {}); }), err::ControlMissing);
    EXPECT_EQ(error_of([&] { window->on("mnuNoSuchEntry", [] {}); }), err::ControlMissing);
    shell::set_current(window.get());
}

TEST_F(WindowSeam, EveryControlHasItsCommandAndStartsAsTheLayoutSays) {
    // Every button and menu entry (the pop-up menus' too) is reachable: a
    // feature has attached its command. All are on at start but "Delete
    // selected units...", offered only while several units are selected.
    for (const QString &name : window->control_names()) {
        if (name != QLatin1String("mnuExit")) { EXPECT_TRUE(window->has_handler(name)) << name.toStdString(); }
        EXPECT_EQ(window->enabled(name), name != QLatin1String("mnuDeleteSelected")) << name.toStdString();
    }
    // The lock switches its fifteen buttons off and on again and leaves the
    // other six alone.
    window->disable_all("a tool");
    for (const QString &name : frmMain::lock_buttons()) EXPECT_FALSE(window->enabled(name)) << name.toStdString();
    for (const char *free : {"cmdLoad", "cmdSave", "cmdGrid", "cmdLegend", "cmdEdgescroll", "cmdSetDateTime"})
        EXPECT_TRUE(window->enabled(free)) << free;
    window->enable_all("a tool");
    for (const QString &name : frmMain::lock_buttons()) EXPECT_TRUE(window->enabled(name)) << name.toStdString();
    EXPECT_EQ(frmMain::lock_buttons().size(), 15);
}

TEST_F(WindowSeam, ACommandThatFailsIsReportedOnceAndGoesNoFurther) {
    int runs = 0;
    window->on("cmdSnapshot", [&] {
        ++runs;
        raise_error(err::Overflow);
    });
    QTest::mouseClick(window->button("cmdSnapshot"), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 6 when running a command."});
    // Attaching again replaces the command; the click runs it once.
    window->on("cmdSnapshot", [&] { runs += 10; });
    QTest::mouseClick(window->button("cmdSnapshot"), Qt::LeftButton);
    EXPECT_EQ(runs, 11);
}

TEST_F(WindowSeam, LookPanelAndView) {
    window->set_pressed("cmdEdgescroll", true);
    EXPECT_TRUE(toggle_button::is_pressed(window->button("cmdEdgescroll")));
    EXPECT_TRUE(window->pressed("cmdEdgescroll"));
    window->set_checked("mnuUnitState", true);
    EXPECT_TRUE(window->menu_action("mnuUnitState")->isChecked());
    EXPECT_EQ(error_of([&] { window->set_pressed("mnuUnitState", true); }), err::ControlMissing);

    QWidget panel;
    window->show_panel(&panel);
    EXPECT_EQ(panel.parentWidget(), window->picUnitInfo()->parentWidget());
    EXPECT_EQ(panel.geometry(), window->picUnitInfo()->geometry());
    EXPECT_FALSE(window->picUnitInfo()->isVisible());
    EXPECT_EQ(window->shown_panel(), &panel);
    window->show_panel(nullptr);
    EXPECT_TRUE(panel.isHidden());
    panel.setParent(nullptr);

    const QRect view = window->visible_map_rect();
    window->scroll_into_view(QPoint(1500, 1600));
    EXPECT_EQ(window->scrlHMap()->value(), 1500 - int(rounding::round_even(view.width() / 2.0)));
    EXPECT_EQ(window->scrlVMap()->value(), 1600 - int(rounding::round_even(view.height() / 2.0)));
    EXPECT_EQ(window->visible_map_rect().topLeft(), QPoint(window->scrlHMap()->value(), window->scrlVMap()->value()));
    window->scroll_into_view(QPoint(10, 10));  // as far as the scroll bars go
    EXPECT_EQ(window->visible_map_rect().topLeft(), QPoint(0, 0));
}

TEST_F(WindowSeam, TheGridButtonIsAFeatureCommand) {
    QTest::mouseClick(window->button("cmdGrid"), Qt::LeftButton);
    EXPECT_TRUE(state().grid_on);
    EXPECT_TRUE(window->pressed("cmdGrid"));
    QTest::mouseClick(window->button("cmdGrid"), Qt::LeftButton);
    EXPECT_FALSE(state().grid_on);
    EXPECT_FALSE(window->pressed("cmdGrid"));
}
