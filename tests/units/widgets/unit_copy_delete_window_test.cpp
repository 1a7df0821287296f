// Copying, deleting and transferring in the real window: the panel's
// buttons clicked with the mouse, the Edit menu's and the unit pop-up's
// delete entries, and the transfer of a force element completed on an icon.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/widgets/bounded_label.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;

namespace {

// Builds a brace-wrapped 38-character ID with n zero-padded to eight digits, in the BBBB series.
QString gid(int n) { return QStringLiteral("{%1-BBBB-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')); }

class UnitCommandsWindow : public MainWindowTest {
protected:
    void SetUp() override {
        // The map is 3000 pixels square so every icon position used here is on it.
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        frame = window->picUnitInfo();
        hq = unit_at(gid(1), 600, 600);
        u = unit_at(gid(2), 120, 120);
        other = unit_at(gid(3), 1200, 1200);
        // Every unit gets a symbol so its icon is drawn and can be hit by clicks and bands.
        for (const auto &x : {hq, u, other}) x->symbol = "\\data\\forces\\allied forces\\Rifle Company.gif";
        // u is linked to hq both ways: parent_ID on u and a child entry in hq.
        u->parent_ID = hq->ID;
        auto c = std::make_shared<oChildren>();
        c->ID = u->ID;
        c->name = u->name;
        hq->children.add(c, u->ID);
        // One element of seven gives the panel a line to pick and the transfer a full quantity.
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = gid(10);
        fe->Index = 1;
        fe->quantity = 7;
        fe->experience = "Regular";
        u->force_elements.add(fe, fe->ID);
        auto p = std::make_shared<oCoordinates>();
        p->x_cor = 40;
        // One area-of-operation point gives cmdDelAOO something to remove.
        u->area_of_opeartion.add(p);
    }
    QPushButton *button(const char *name) {
        // Looks the button up by object name inside the panel frame. A miss is reported but
        // returns null.
        auto *b = frame->findChild<QPushButton *>(name);
        EXPECT_TRUE(b) << name;
        return b;
    }
    void click(const char *name) {
        // A click on a disabled button would do nothing. Asserting first makes that the reported
        // failure.
        ASSERT_TRUE(button(name)->isEnabled()) << name;
        QTest::mouseClick(button(name), Qt::LeftButton);
    }
    void band_select(QPoint from, QPoint to) {
        QTest::mousePress(window->picMap(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->picMap(), to);
        QTest::mouseRelease(window->picMap(), Qt::LeftButton, {}, to);
    }
    void select_u() {
        // The band from 110 to 160 covers u at 120 and no other unit.
        band_select({110, 110}, {160, 160});
        ASSERT_EQ(state().current_unit, u);
    }
    QWidget *frame = nullptr;
    std::shared_ptr<oUnits> hq, u, other;
};

}  // namespace

TEST_F(UnitCommandsWindow, CopyUnitShowsTheCopyInThePanel) {
    select_u();
    // Yes confirms the copy and "Kopie" answers the name prompt.
    scripted_ui().answer_message(ui::Yes);
    scripted_ui().answer_input(QStringLiteral("Kopie"));
    click("cmdCopyUnit");
    auto &s = state();
    ASSERT_EQ(s.colUnits.count(), 4) << scripted_ui().message_texts().join(" | ").toStdString();
    // The copy is the fourth unit. It becomes current_unit in the panel and joins hq's children.
    // Its icon stands at the source's left of 120.
    const auto copy = s.colUnits.item(4);
    EXPECT_EQ(s.current_unit, copy);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->findChild<BoundedLabel *>("lblUIunitname")->text().contains("Kopie"));
    EXPECT_EQ(frame->findChild<QListWidget *>("lstUIfe")->count(), 1);
    EXPECT_TRUE(hq->children.contains(copy->ID));
    const auto &icon = s.frmMain.imgUnit[copy->img_index];
    EXPECT_TRUE(icon.visible);
    EXPECT_EQ(icon.left, 120);
    EXPECT_EQ(selected_ids(), QStringList{u->ID});  // the selection stays the source's
}

TEST_F(UnitCommandsWindow, DeleteUnitAndDeleteAooFromThePanel) {
    select_u();
    scripted_ui().answer_message(ui::Yes);
    click("cmdDelAOO");
    EXPECT_TRUE(u->area_of_opeartion.isEmpty());
    EXPECT_TRUE(frame->isVisible());

    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    // Deleting a unit tags its icon "deleted", hides the panel, clears current_unit and removes it
    // from hq's children.
    click("cmdDeleteUnit");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete this unit?"});
    auto &s = state();
    EXPECT_FALSE(s.colUnits.contains(u->ID));
    EXPECT_EQ(s.frmMain.imgUnit[u->img_index].tag, "deleted");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(s.current_unit, nullptr);
    EXPECT_TRUE(hq->children.isEmpty());
    // A band over the deleted unit's place selects nothing.
    band_select({110, 110}, {160, 160});
    EXPECT_TRUE(selected_ids().isEmpty());
}

TEST_F(UnitCommandsWindow, DeleteSelectedFromTheEditMenuAndThePopup) {
    QAction *edit_entry = window->menu_action("mnuDeleteSelected");
    ASSERT_TRUE(edit_entry);
    // The Edit menu entry is enabled only while more than one unit is selected.
    EXPECT_FALSE(edit_entry->isEnabled());  // offered only for a multi-selection

    // The band covers u at 120 and hq at 600 but not other at 1200.
    band_select({100, 100}, {640, 640});  // u and its HQ
    ASSERT_EQ(selected_ids().size(), 2);
    ASSERT_TRUE(edit_entry->isEnabled());
    scripted_ui().answer_message(ui::Yes);
    edit_entry->trigger();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete all selected units?"});
    auto &s = state();
    EXPECT_EQ(s.colUnits.count(), 1);
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_FALSE(edit_entry->isEnabled());
    for (const auto &x : {hq, u}) {
        EXPECT_EQ(s.frmMain.imgUnit[x->img_index].tag, "deleted");
        EXPECT_FALSE(s.frmMain.imgUnit[x->img_index].visible);
    }

    // The pop-up's "Delete..." on the one unit left.
    scripted_ui().clear();
    band_select({1190, 1190}, {1240, 1240});
    ASSERT_EQ(s.current_unit, other);
    scripted_ui().answer_message(ui::Yes);
    window->menu_action("mnuUP_delete")->trigger();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete this unit?"});
    EXPECT_TRUE(s.colUnits.isEmpty());
}

TEST_F(UnitCommandsWindow, PopupDeleteAllTakesTheWholeSelection) {
    band_select({100, 100}, {1240, 1240});
    ASSERT_EQ(selected_ids().size(), 3);
    // "No" keeps all three units. "Yes" on the second trigger deletes them all. Each trigger asks
    // once.
    scripted_ui().answer_message(ui::No);
    window->menu_action("mnuUP_delete_all")->trigger();
    EXPECT_EQ(state().colUnits.count(), 3);
    scripted_ui().answer_message(ui::Yes);
    window->menu_action("mnuUP_delete_all")->trigger();
    EXPECT_TRUE(state().colUnits.isEmpty());
    EXPECT_EQ(scripted_ui().message_texts(), (QStringList{"Delete all selected units?", "Delete all selected units?"}));
}

TEST_F(UnitCommandsWindow, TransferAnElementFromThePanelToAnotherUnit) {
    select_u();
    auto *list = frame->findChild<QListWidget *>("lstUIfe");
    auto pick_line = [&] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    };
    // Started, then given up by a press on the empty map.
    pick_line();
    click("cmdTransferFE");
    // Yes answers the abort question that a press on empty map raises during a transfer.
    scripted_ui().answer_message(ui::Yes);
    QTest::mousePress(window->picMap(), Qt::LeftButton, {}, QPoint(2000, 2000));
    QTest::mouseRelease(window->picMap(), Qt::LeftButton, {}, QPoint(2000, 2000));
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Abort transfering force element?"});
    EXPECT_FALSE(state().frmMain.transfer_fe_mode);

    // Started again and completed on the HQ's icon: all seven go.
    select_u();
    scripted_ui().clear();
    pick_line();
    click("cmdTransferFE");
    EXPECT_EQ(button("cmdTransferFE")->text(), "Transfer f.e.");
    // Answering the full quantity of 7 moves the element whole, under its own ID, to hq and
    // empties u.
    scripted_ui().answer_input(QStringLiteral("7"));
    // Raises hq's icon to the front so the click at 614,615 lands on it.
    state().frmMain.imgUnit[hq->img_index].z = state().frmMain.bring_to_front();
    QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, QPoint(614, 615));  // on the HQ's icon
    EXPECT_EQ(scripted_ui().calls().size(), 1u);  // the "how many?" box
    EXPECT_TRUE(hq->force_elements.contains(gid(10)));
    EXPECT_TRUE(u->force_elements.isEmpty());
    EXPECT_EQ(state().current_unit, u);
    // The panel is refilled for the giving unit, now empty, so no element is chosen and the
    // transfer button is off.
    EXPECT_EQ(list->count(), 0);  // the panel shows the giver afresh
    EXPECT_FALSE(button("cmdTransferFE")->isEnabled());
}
