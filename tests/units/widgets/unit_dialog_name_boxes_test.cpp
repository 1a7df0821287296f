// The player and game-master name boxes of the unit dialog, typed into key
// by key in the shown window: a name brings an e-mail address only when it
// is one of the listed names, typed whole or picked from the list, and the
// box keeps what the user typed, also when the focus leaves it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "support/scripted_ui.h"
#include "support/typing.h"
#include "units/widgets/unit_dialog.h"

namespace {

void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4)); }

void click_row(QListWidget *l, int row) {
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

enum Side { Allied = 0, Axis = 1 };
enum Box { Player, Gm };

struct Person {
    QString name, email;
};

// The names the box lists, in their order.
std::vector<Person> people(Side side, Box box) {
    std::vector<Person> out;
    auto add = [&](const auto &list) {
        for (const auto &p : list) out.push_back({p->name, p->email});
    };
    if (box == Gm)
        add(state().colGameMasters);
    else if (side == Allied)
        add(state().colRussianPlayers);
    else
        add(state().colGermanPlayers);
    return out;
}

bool listed(const std::vector<Person> &list, const QString &name) {
    return std::any_of(list.begin(), list.end(), [&](const Person &p) { return p.name == name; });
}

class NameBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        UnitDialog::release_create();
        state().app_path = TARVO_PROGRAM_DIR;
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        scripted_ui().clear();
    }
    void TearDown() override {
        UnitDialog::release_create();
        state().frmMain.place_unit = false;
        state().current_unit.reset();
    }
    // A fresh create window, shown and active so that the keys reach it.
    UnitDialog &open(Side side) {
        UnitDialog::release_create();
        auto &d = UnitDialog::create_window();
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        if (side == Axis) click(d.optNat[1]);
        return d;
    }
    static QComboBox *box_of(UnitDialog &d, Box box) { return box == Player ? d.cboPlayerName : d.cboGmName; }
    static QLineEdit *email_of(UnitDialog &d, Box box) { return box == Player ? d.txtPlayerEmail : d.txtGmEmail; }

    // Creates the unit (a company, so that any type will do) and returns it.
    static std::shared_ptr<oUnits> create_unit(UnitDialog &d) {
        click(d.optFilter[7]);  // Company
        click_row(d.lstUnitTypes, 0);
        d.cboUnitClass->setCurrentIndex(d.cboUnitClass->findText("Line unit"));
        d.txtUnitName->setText("Coy");
        click(d.cmdCreate);
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
        return state().current_unit;
    }
};

}  // namespace

// A new name that begins with the first two letters of the first listed
// name ("Hanna Neu" beside "Hauptmann Brenner"): the box shows the keys
// typed, the e-mail boxes stay empty, and the new unit gets the typed name
// and no one's address.
TEST_F(NameBoxes, ANewNameBeginningLikeAListedOneBringsNoAddress) {
    for (Side side : {Allied, Axis})
        for (Box box : {Player, Gm}) {
            SCOPED_TRACE(std::string(side == Allied ? "Allied " : "Axis ") + (box == Player ? "player" : "GM"));
            const auto list = people(side, box);
            ASSERT_FALSE(list.empty());
            ASSERT_FALSE(list[0].email.isEmpty());
            const QString typed = list[0].name.left(2) + "nna Neu";
            ASSERT_FALSE(listed(list, typed));

            UnitDialog &d = open(side);
            QComboBox *c = box_of(d, box);
            typing::retype(c, typed);
            EXPECT_EQ(d.txtPlayerEmail->text(), "");
            EXPECT_EQ(d.txtGmEmail->text(), "");
            // The focus leaves the box: the typed text stays as it is.
            QTest::keyClick(c->lineEdit(), Qt::Key_Tab);
            EXPECT_FALSE(c->lineEdit()->hasFocus());
            EXPECT_EQ(c->currentText(), typed);
            EXPECT_EQ(email_of(d, box)->text(), "");

            const auto u = create_unit(d);
            ASSERT_TRUE(u);
            EXPECT_EQ(box == Player ? u->player_name : u->gm_name, typed);
            EXPECT_EQ(u->player_email, "");
            EXPECT_EQ(u->gm_email, "");
            state().frmMain.place_unit = false;
            state().current_unit.reset();
        }
}

// A listed name typed whole, or picked from the box's list with the mouse,
// brings that person's address, and Create stores it.
TEST_F(NameBoxes, AListedNameTypedOrPickedBringsItsAddress) {
    const struct {
        Side side;
        Box box;
        bool picked;
    } cases[] = {{Allied, Player, false}, {Axis, Gm, false}, {Axis, Player, true}, {Allied, Gm, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.side == Allied ? "Allied " : "Axis ") + (c.box == Player ? "player" : "GM") +
                     (c.picked ? " picked" : " typed"));
        const auto list = people(c.side, c.box);
        ASSERT_GE(list.size(), 3u);
        const Person person = list[2];
        ASSERT_FALSE(person.email.isEmpty());
        UnitDialog &d = open(c.side);
        QComboBox *box = box_of(d, c.box);
        if (c.picked) {
            box->showPopup();
            QAbstractItemView *list = box->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            const QModelIndex row = box->model()->index(box->findText(person.name), 0);
            list->scrollTo(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
            EXPECT_EQ(box->currentText(), person.name);
        } else {
            typing::retype(box, person.name.chopped(1));
            EXPECT_EQ(email_of(d, c.box)->text(), "");  // not yet a listed name
            typing::type_keys(box->lineEdit(), person.name.last(1));
        }
        EXPECT_EQ(email_of(d, c.box)->text(), person.email);
        const auto u = create_unit(d);
        ASSERT_TRUE(u);
        EXPECT_EQ(c.box == Player ? u->player_email : u->gm_email, person.email);
        state().frmMain.place_unit = false;
        state().current_unit.reset();
    }
}
