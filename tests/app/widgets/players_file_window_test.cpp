// A players file made by hand, edited and saved from the main window: no
// save merges or drops an entry, and the next start lists what was saved.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/players.h"
#include "core/widgets/edit_players.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

void press(QWidget *w, const char *name) {
    auto *b = w->findChild<QPushButton *>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

QStringList listed(const frmEditGmPlayers &d) {
    QStringList out;
    for (int i = 0; i < d.lstAll()->count(); ++i) out << d.lstAll()->item(i)->text();
    return out;
}

// A name without quotes may hold a double quote; a text field cannot.
const QByteArray kHandMade = "x\"y,\"a@example.org\"\r\n\"x'y\",\"b@example.org\"\r\n";

class PlayersFileWindow : public MainWindowTest {
protected:
    void SetUp() override {
        folder.write("data/allied players.txt", kHandMade);
        open_window({400, 300}, folder.path());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }
    TempFolder folder;
};

}  // namespace

TEST_F(PlayersFileWindow, ANameTheFileCannotHoldIsRefusedByNameAndNoEntryIsLost) {
    QStringList refused, after_mend;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto &d = *static_cast<frmEditGmPlayers *>(w);
        d.show();
        QTest::mouseClick(d.optEditType(1), Qt::LeftButton, {}, QPoint(5, 5));  // Allied players
        EXPECT_EQ(listed(d), (QStringList{"x\"y, a@example.org", "x'y, b@example.org"}));
        QTest::keyClicks(d.txtName(), "Zed");
        press(&d, "cmdAddNew");
        press(&d, "cmdSave");
        refused = scripted_ui().message_texts();
        EXPECT_FALSE(d.data_saved);
        EXPECT_EQ(listed(d), (QStringList{"x\"y, a@example.org", "x'y, b@example.org", "Zed, "}));

        // The entry named, deleted and added again under a name the file
        // holds: the save keeps every entry.
        const QRect first = d.lstAll()->visualItemRect(d.lstAll()->item(0));
        QTest::mouseClick(d.lstAll()->viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_EQ(d.txtName()->text(), "x\"y");
        press(&d, "cmdDelete");
        QTest::keyClicks(d.txtName(), "x`y");
        QTest::keyClicks(d.txtEmail(), "a@example.org");
        press(&d, "cmdAddNew");
        scripted_ui().clear();
        press(&d, "cmdSave");
        after_mend = scripted_ui().message_texts();
        EXPECT_TRUE(d.data_saved);
        press(&d, "cmdExit");
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    QTest::mouseClick(window->button("cmdEditGMPlayers"), Qt::LeftButton);  // "Users"

    EXPECT_EQ(refused, QStringList{"The name of the Allied player 'x\"y' cannot be saved: it holds the character '\"' "
                                   "(U+0022); use an apostrophe instead.\nDelete the entry and add it again under a "
                                   "name the file can hold. Nothing was saved."});
    EXPECT_TRUE(after_mend.isEmpty());
    EXPECT_EQ(folder.read("data/allied players.txt"),
              QByteArray("\"x'y\",\"b@example.org\"\r\n\"Zed\",\"\"\r\n\"x`y\",\"a@example.org\"\r\n"));

    // The next start lists all three.
    reset_state();
    state().app_path = folder.path();
    refdata::load_user_data();
    QStringList names;
    for (const auto &p : state().colRussianPlayers) names << p->name + ", " + p->email;
    EXPECT_EQ(names, (QStringList{"x'y, b@example.org", "Zed, ", "x`y, a@example.org"}));
}
