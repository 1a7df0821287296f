/*
 * Drives the display options dialog and the main window's View and overview pop-up entries. The
 * checks are that both write the same campaign-state flags, and that unit icons, overview markers
 * and menu checkmarks follow those flags. The dialog is opened through its menu entry, while
 * scripted_ui answers the modal call and acts on the dialog. Ok hides the dialog and keeps it for
 * the next opening, while closing it by its frame discards it. The last test renders the map to
 * check unit colours and the state markers in the icons.
 */
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "display/widgets/display_commands.h"
#include "display/widgets/display_options_dialog.h"
#include "interaction/unit_icons.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {
class DisplayOptions : public MainWindowTest {
protected:
    // Every test starts from a 2000 × 2000 window loaded from the program directory.
    void SetUp() override { open_window({2000, 2000}, TARVO_PROGRAM_DIR); }
    // Opens the dialog through View > "Set display options..." and acts on it.
    void open_dialog(std::function<void(frmDisplay *)> act) {
        // The callback runs while the dialog is modal and returns 0 as its result. It is
        // registered before the trigger, so it is ready when the menu entry shows the dialog.
        scripted_ui().answer_modal([act](QWidget *w) {
            act(static_cast<frmDisplay *>(w));
            return 0;
        });
        window->menu_action("mnuSetDisplay")->trigger();
    }
    // Makes the unit current, then places it, so place_new_unit acts on it. The tests read the
    // img_index the unit is given there.
    std::shared_ptr<oUnits> place(const QString &id, int x, int y, int32_t color) {
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->name = id;
        u->symbol = "\\data\\forces\\axis forces\\Rifle Company.gif";
        u->color = color;
        state().current_unit = u;
        unit_icons::place_new_unit(static_cast<int16_t>(x), static_cast<int16_t>(y));
        return u;
    }
};
}  // namespace

TEST_F(DisplayOptions, InitialStateAndEnablingRules) {
    frmDisplay d;
    // Initially the second choice of optAOO and of optUSZ is checked, but the optUSZ choice is
    // disabled. The fire-fan choices stay disabled until chkShowFirefans is checked.
    EXPECT_TRUE(d.option("optAOO", 1)->isChecked());
    EXPECT_TRUE(d.option("optUSZ", 1)->isChecked());
    EXPECT_FALSE(d.option("optFirefans", 0)->isEnabled());
    EXPECT_FALSE(d.option("optUSZ", 1)->isEnabled());
    EXPECT_TRUE(d.check("chkUSZfilled")->isEnabled());
    d.check("chkShowWaypoints")->setChecked(false);
    // Unchecking waypoints disables their data box and option buttons.
    EXPECT_FALSE(d.check("chkWayptData")->isEnabled());
    EXPECT_FALSE(d.option("optWaypt", 1)->isEnabled());
    d.check("chkShowFirefans")->setChecked(true);
    EXPECT_TRUE(d.option("optFirefans", 0)->isEnabled());
    // The fire-fan choices are exclusive: clicking the first unchecks the second.
    d.option("optFirefans", 0)->click();
    EXPECT_FALSE(d.option("optFirefans", 1)->isChecked());
}

TEST_F(DisplayOptions, ClearAllThenOk) {
    auto u = place("U", 100, 100, 0xFF);
    open_dialog([](frmDisplay *d) {
        d->check("chkUSZfilled")->setChecked(false);
        // Clear all unchecks everything and so disables the waypoint data box, but "Use filled
        // circle" keeps the value set just before it.
        d->cmdClearAll_Click();
        EXPECT_FALSE(d->check("chkWayptData")->isEnabled());
        d->cmdOK_Click();
    });
    const auto &s = state();
    // After Clear all and Ok, every one of these flags is false.
    for (bool v : {s.show_units, s.show_labels, s.show_lines, s.show_polygons, s.show_fire_missions, s.aoo_all_units,
                   s.aoo_selected_only, s.waypoints_all_units, s.show_waypoint_data, s.firefans_all_units,
                   s.show_unit_names, s.show_hq_names, s.overview_show_units, s.overview_show_firefans, s.show_aoo,
                   s.show_waypoints, s.show_firefans, s.show_security_zones, s.security_zones_all_units,
                   s.security_zones_selected_only})
        EXPECT_FALSE(v);
    EXPECT_FALSE(s.security_zones_filled);  // keeps "Use filled circle"
    // The unit's map icon and its overview marker are both hidden, and the menu checkmarks follow.
    EXPECT_FALSE(s.frmMain.imgUnit[u->img_index].visible);
    EXPECT_FALSE(window->menu_action("mnuShowHideUnits")->isChecked());
    EXPECT_FALSE(window->menu_action("mnuViewFFoverview")->isChecked());
    // The overview pop-up shows the same two options.
    EXPECT_FALSE(window->menu_action("mnuOVPU_show_units")->isChecked());
    EXPECT_FALSE(window->menu_action("mnuOVPU_showlines")->isChecked());
    EXPECT_FALSE(s.frmMain.shpUnit[u->img_index].visible);
}

// The overview pop-up entries and the dialog's overview boxes show one stored value. A change
// through either must show in the other and in the markers.
TEST_F(DisplayOptions, OverviewPopupAndDialogShowOneValue) {
    auto u = place("U", 100, 100, 0xFF);
    open_dialog([](frmDisplay *d) {
        d->cmdClearAll_Click();
        d->cmdOK_Click();
    });
    auto &s = state();
    ASSERT_FALSE(s.overview_show_units);
    ASSERT_FALSE(s.overview_show_lines);
    // Switching the pop-up entries on brings the markers and lines back.
    window->menu_action("mnuOVPU_show_units")->trigger();
    window->menu_action("mnuOVPU_showlines")->trigger();
    EXPECT_TRUE(window->menu_action("mnuOVPU_show_units")->isChecked());
    EXPECT_TRUE(s.overview_show_units);
    EXPECT_TRUE(s.overview_show_lines);
    EXPECT_TRUE(s.frmMain.shpUnit[u->img_index].visible);
    // The dialog opens showing them, and its Ok keeps them.
    open_dialog([](frmDisplay *d) {
        EXPECT_TRUE(d->check("chkOmUnits")->isChecked());
        EXPECT_TRUE(d->check("chkOmLines")->isChecked());
        d->cmdOK_Click();
    });
    EXPECT_TRUE(s.overview_show_units);
    EXPECT_TRUE(window->menu_action("mnuOVPU_show_units")->isChecked());
    // And the other way round: the pop-up switched off, then the dialog.
    window->menu_action("mnuOVPU_show_units")->trigger();
    EXPECT_FALSE(s.overview_show_units);
    EXPECT_FALSE(s.frmMain.shpUnit[u->img_index].visible);
    open_dialog([](frmDisplay *d) {
        EXPECT_FALSE(d->check("chkOmUnits")->isChecked());
        d->check("chkOmUnits")->setChecked(true);
        d->cmdOK_Click();
    });
    EXPECT_TRUE(window->menu_action("mnuOVPU_show_units")->isChecked());
    EXPECT_TRUE(s.frmMain.shpUnit[u->img_index].visible);
}

TEST_F(DisplayOptions, EscDoesNothingInTheDialog) {
    open_dialog([](frmDisplay *d) {
        d->show();
        d->check("chkShowFirefans")->setChecked(true);
        // Escape, whether sent to a child box or to the dialog itself, leaves it open; only the Ok
        // click closes it here.
        QTest::keyClick(d->check("chkMmUnitName"), Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->closed_by_frame());
        QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    // After Ok the dialog is kept, and the option set before Escape is stored.
    ASSERT_NE(display::display_dialog(), nullptr);  // kept, not discarded
    EXPECT_TRUE(state().show_firefans);
}

TEST_F(DisplayOptions, SelectAllThenOkAndTheDialogKeepsItsSettings) {
    open_dialog([](frmDisplay *d) {
        // Select all picks the first optUSZ choice, which Ok stores as selected-only rather than
        // all units.
        d->cmdSelectAll_Click();
        d->cmdOK_Click();
    });
    const auto &s = state();
    EXPECT_TRUE(s.show_unit_names && s.show_hq_names && s.show_firefans && s.firefans_all_units);
    EXPECT_TRUE(s.security_zones_selected_only);
    EXPECT_FALSE(s.security_zones_all_units);
    EXPECT_TRUE(s.show_security_zones);
    // Hidden by Ok, not discarded: the next opening shows the same controls.
    open_dialog([](frmDisplay *d) {
        EXPECT_TRUE(d->check("chkShowFirefans")->isChecked());
        EXPECT_TRUE(d->option("optUSZ", 0)->isChecked());
        // reject stands for closing by the frame. The stored options stay as they were, and the
        // dialog is discarded.
        d->reject();  // closed by its frame: no option changes
    });
    EXPECT_TRUE(state().show_firefans);
    EXPECT_EQ(display::display_dialog(), nullptr);
    open_dialog([](frmDisplay *d) {
        // A newly built dialog shows Show firefans unchecked, even though show_firefans is still
        // true.
        EXPECT_FALSE(d->check("chkShowFirefans")->isChecked());  // a fresh dialog
        d->cmdOK_Click();
    });
}

TEST_F(DisplayOptions, MenuTogglesKeepTheirPartsInStep) {
    auto u = place("U", 100, 100, 0xFF);
    auto v = place("V", 200, 100, 0xFF);
    // V is marked deleted and hidden, so showing units again must leave its icon hidden.
    state().frmMain.imgUnit[v->img_index].tag = "deleted";
    state().frmMain.imgUnit[v->img_index].visible = false;
    QAction *units = window->menu_action("mnuShowHideUnits");
    // Each trigger flips show_units, the menu checkmark and the icons together.
    units->trigger();
    EXPECT_FALSE(state().show_units);
    EXPECT_FALSE(units->isChecked());
    EXPECT_FALSE(state().frmMain.imgUnit[u->img_index].visible);
    units->trigger();
    EXPECT_TRUE(state().frmMain.imgUnit[u->img_index].visible);
    EXPECT_FALSE(state().frmMain.imgUnit[v->img_index].visible);
    units->trigger();  // off, then the dialog opens with "Units" unchecked
    open_dialog([](frmDisplay *d) {
        EXPECT_FALSE(d->check("chkMmUnits")->isChecked());
        d->cmdOK_Click();
    });

    EXPECT_EQ(display::display_dialog() != nullptr, true);
    // With the dialog kept, the overview fire-fan entry also clears its box there.
    window->menu_action("mnuViewFFoverview")->trigger();
    EXPECT_FALSE(state().overview_show_firefans);
    EXPECT_FALSE(display::display_dialog()->check("chkOmFirefans")->isChecked());

    window->menu_action("mnuOVPU_show_units")->trigger();
    EXPECT_FALSE(state().frmMain.shpUnit[u->img_index].visible);
    EXPECT_FALSE(state().overview_show_units);  // one value, two views
    // The unit-state entry adds a state marker for the placed unit without showing any message.
    window->menu_action("mnuUnitState")->trigger();
    EXPECT_TRUE(state().frmMain.shpUnitState.exists(u->img_index));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

// With no dialog yet, the overview fire-fan entry builds one and keeps it hidden, with its box
// already cleared.
TEST_F(DisplayOptions, PopupFirefansLoadsTheDialogHidden) {
    EXPECT_EQ(display::display_dialog(), nullptr);
    window->menu_action("mnuViewFFoverview")->trigger();
    ASSERT_NE(display::display_dialog(), nullptr);
    EXPECT_FALSE(display::display_dialog()->isVisible());
    EXPECT_FALSE(display::display_dialog()->check("chkOmFirefans")->isChecked());
}

TEST_F(DisplayOptions, RenderedMapShowsUnitsInTheirColours) {
    auto &s = state();
    std::vector<std::shared_ptr<oUnits>> units;
    // The grid is 6 × 6 with 120 px spacing. Colours alternate, and unit states cycle through 1 to
    // 4.
    for (int i = 0; i < 36; ++i) {
        // Colours are stored with blue in the high byte, so 0xFF0000 shows as blue and 0x00C000 as
        // green.
        const int32_t colour = i % 2 ? 0xFF0000 : 0x00C000;
        units.push_back(place(QString("U%1").arg(i), 100 + (i % 6) * 120, 100 + (i / 6) * 120, colour));
        units.back()->state = static_cast<int16_t>(1 + i % 4);
    }
    // Every other unit becomes a child of unit 0, linked both ways.
    for (int i = 1; i < 36; ++i) {
        auto l = std::make_shared<oChildren>();
        l->ID = units[i]->ID;
        units[0]->children.add(l, l->ID);
        units[i]->parent_ID = units[0]->ID;
        units[i]->parent_name = units[0]->name;
    }
    s.show_unit_names = s.show_hq_names = true;
    s.current_unit = units[0];
    s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    window->menu_action("mnuUnitState")->trigger();
    const QImage img = window->picMap()->render(QRect(0, 0, 900, 900));
    for (int i = 0; i < 36; ++i) {
        const auto &icon = s.frmMain.imgUnit[units[i]->img_index];
        int coloured = 0;
        const QRgb want = i % 2 ? qRgb(0, 0, 0xFF) : qRgb(0, 0xC0, 0);
        // Over the 29 × 26 icon area, more than 100 pixels must be the unit's colour.
        for (int y = icon.top; y < icon.top + 26; ++y)
            for (int x = icon.left; x < icon.left + 29; ++x) coloured += (img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
        EXPECT_GT(coloured, 100) << i;
        // The state marker in the icon's bottom-right corner.
        const QRgb marker = img.pixel(icon.left + 22, icon.top + 28) & 0xFFFFFF;
        const QRgb expected[] = {0x00FF00, 0xFFFF00, 0xFF0000, 0x000000};
        EXPECT_EQ(marker, expected[i % 4]) << i;
    }
    // Rendering asks for no dialog, message or file answer.
    EXPECT_TRUE(scripted_ui().calls().empty());
}
