#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/widgets/toggle_button.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {
class MapWindow : public MainWindowTest {
protected:
    void SetUp() override { open_window({1000, 1000}, folder.path(), {1024, 738}); }
    TempFolder folder;
};
}  // namespace

TEST_F(MapWindow, GridButtonTogglesTheGridAndItsColour) {
    QPushButton *grid = window->button("cmdGrid");
    ASSERT_TRUE(grid->isEnabled());
    EXPECT_FALSE(state().grid_on);
    QImage before = window->picMap()->render(QRect(140, 0, 20, 20));
    EXPECT_EQ(before.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    grid->click();
    EXPECT_TRUE(state().grid_on);
    EXPECT_TRUE(toggle_button::is_pressed(grid));
    QImage after = window->picMap()->render(QRect(140, 0, 20, 20));
    EXPECT_EQ(after.pixel(10, 10) & 0xFFFFFF, 0x0000C0u);  // the vertical line at x = 150
    grid->click();
    EXPECT_FALSE(state().grid_on);
    EXPECT_FALSE(toggle_button::is_pressed(grid));
}

namespace {
// Runs what the program queued until now for the next turn of the event loop
// (a box a paint has to show): a call queued the same way after it runs
// after it.
void run_queued() {
    bool ran = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&ran] { ran = true; });
    ASSERT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 5000));
}
}  // namespace

TEST_F(MapWindow, PaintErrorsAreShownOnceAfterThePaint) {
    auto u = std::make_shared<oUnits>();
    u->ID = "U";
    u->parent_ID = "MISSING";
    state().colUnits.add(u, u->ID);
    state().current_unit = u;
    state().frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    window->picMap()->render(QRect(0, 0, 50, 50));
    EXPECT_TRUE(scripted_ui().calls().empty());  // nothing opens inside the paint
    EXPECT_TRUE(QTest::qWaitFor([] { return !scripted_ui().calls().empty(); }, 5000));
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when updating the map."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, 48);
    window->picMap()->render(QRect(0, 0, 50, 50));
    run_queued();
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);  // the same error again: no second box
    state().current_unit.reset();
    window->picMap()->render(QRect(0, 0, 50, 50));
    state().current_unit = u;
    window->picMap()->render(QRect(0, 0, 50, 50));
    EXPECT_TRUE(QTest::qWaitFor([] { return scripted_ui().message_texts().size() == 2; }, 5000));  // back after a clean paint
}
