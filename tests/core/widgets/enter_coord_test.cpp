/*
 * Tests enter_coord::check and the frmEnterCoord dialog against the shared campaign state. check
 * refuses input in a fixed order: field lengths first, then digits, then map bounds. When it
 * returns an empty message, it writes coord_x and coord_y. The dialog shows its refusals through
 * scripted_ui, and Cancel or a reject sets coord_cancelled. Every test first calls map_3000_high,
 * because the results depend on the north origin and map height held in state().
 */
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/widgets/enter_coord_dialog.h"
#include "support/scripted_ui.h"

namespace {
void map_3000_high() {
    state().grid_north_origin = 20;
    state().frmMain.picMap_height = 3000;
}
}  // namespace

TEST(EnterCoord, ChecksInOrder) {
    map_3000_high();
    struct Case {
        const char *east, *north, *message;
    };
    // Each case breaks only the rule it names and passes every check before it, so the message
    // shows which check runs first; the last case passes them all.
    const Case cases[] = {
        {"1", "", "Please enter at least two digits in each field."},
        {"12a", "1200", "Please enter only digits in each field."},
        {"1.5", "1200", "Please enter only digits in each field."},
        {"05", "2100", "Please enter a coordinate within the map boundries."},
        {"05", "12", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(enter_coord::check(c.east, c.north, 3000, 3000), c.message) << c.east;
}

TEST(EnterCoord, DigitsArePaddedKilometresFirst) {
    map_3000_high();
    int16_t x = 0, y = 0;
    EXPECT_EQ(enter_coord::check("05", "12", 3000, 3000), "");
    x = state().coord_x;
    y = state().coord_y;
    EXPECT_EQ(x, 750);
    // "05" pads to 05.00 km, and at 150 pixels a kilometre x = 5 x 150 = 750; for "12" the test
    // expects y = 9 x 150 - 48 = 1302 on this map.
    EXPECT_EQ(y, (21 - 12) * 150 - 48);
    EXPECT_EQ(enter_coord::check("012", "1200", 3000, 3000), "");
    EXPECT_EQ(state().coord_x, 180);  // 01.20 km
    EXPECT_EQ(enter_coord::check("0123", "1200", 3000, 3000), "");
    EXPECT_EQ(state().coord_x, 150 + 34);  // 01.23: 1.5 x 23 = 34.5 -> 34
    // A position exactly at the width passes; one beyond it does not.
    EXPECT_EQ(enter_coord::check("0100", "1200", 150, 3000), "");
    // "0101" is 1.01 km: 150 + 1.5 x 1 = 151.5, truncated to 151, one pixel past the width of 150.
    EXPECT_NE(enter_coord::check("0101", "1200", 150, 3000), "");
}

TEST(EnterCoord, DialogRefusesThenAcceptsOrCancels) {
    map_3000_high();
    frmEnterCoord dialog(3000, 3000);
    EXPECT_EQ(dialog.txtLongdata()->text(), "0000");
    EXPECT_EQ(dialog.txtLongdata()->maxLength(), 4);
    dialog.txtLongdata()->setText("05");
    dialog.txtLatdata()->setText("2100");
    dialog.findChild<QPushButton *>("cmdOK")->click();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Please enter a coordinate within the map boundries."});
    EXPECT_EQ(scripted_ui().calls()[0].title, "Tarvo ][");
    // A refused position resets both fields to 0000 and leaves the dialog unaccepted, so the user
    // can type again.
    EXPECT_EQ(dialog.txtLongdata()->text(), "0000");
    EXPECT_EQ(dialog.txtLatdata()->text(), "0000");
    EXPECT_EQ(dialog.result(), 0);

    dialog.findChild<QPushButton *>("cmdCancel")->click();
    EXPECT_TRUE(state().coord_cancelled);

    // Cleared so the accepted second dialog can be shown not to set it.
    state().coord_cancelled = false;
    frmEnterCoord again(3000, 3000);
    again.txtLongdata()->setText("05");
    again.txtLatdata()->setText("12");
    again.findChild<QPushButton *>("cmdOK")->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(state().coord_cancelled);
    EXPECT_EQ(state().coord_x, 750);
}

TEST(EnterCoord, ShownThroughTheDialogSeam) {
    map_3000_high();
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<frmEnterCoord *>(w);
        // A reject from the scripted answer counts as a cancel, the same as the Cancel button.
        d->reject();  // the window frame
        return 0;
    });
    frmEnterCoord::show_modal(3000, 3000, nullptr);
    EXPECT_TRUE(state().coord_cancelled);
    EXPECT_EQ(scripted_ui().calls()[0].text, "frmEnterCoord");
}
