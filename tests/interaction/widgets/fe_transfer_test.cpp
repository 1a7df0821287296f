// The force-element transfer: started by the panel's command, completed by a
// press on a unit icon (the icon order's step T), given up by a press
// elsewhere (step 16 of the map and label orders).
#include <gtest/gtest.h>
#include <algorithm>
#include <tuple>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "interaction/fe_transfer.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_info.h"

using namespace selection_fixture;
using map_click::Press;

namespace {

QString gid(int n) { return QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')); }

const QString kPrompt = "Transfer how many? NB! Ammo and casulites are only transfered if you select all!";

class Transfer : public ::testing::Test {
protected:
    void SetUp() override {
        auto e = std::make_shared<oForceElements>();
        e->ID = 1;
        e->description = "Rifle squad";
        state().colForceElements.add(e, refdata::force_element_key(1));
        giver = unit_at(gid(1), 100, 100);
        receiver = unit_at(gid(2), 300, 100);
        bystander = unit_at(gid(3), 500, 100);
        fe = element(*giver, gid(10), 5);
        element(*giver, gid(11), 2);
        element(*receiver, gid(12), 4);
        unit_info::show_unit_info(giver->ID);
        sh.set_enabled("cmdTransferFE", true);  // the element line was clicked
        unit_info::cmdTransferFE_Click(fe->ID);
        scripted_ui().clear();
    }
    static std::shared_ptr<oUnitForceElements> element(oUnits &u, const QString &id, int16_t quantity) {
        auto f = std::make_shared<oUnitForceElements>();
        f->ID = id;
        f->Index = 1;
        f->quantity = quantity;
        f->experience = "Veteran";
        f->free_text = "on skis";
        f->ammo = 30;
        f->KIA = 2;
        f->MIA = 1;
        f->FireFanAngle = 90;
        u.force_elements.add(f, id);
        return f;
    }
    map_click::Result press_icon(const oUnits &u, int button = map_click::kLeft) {
        return map_click::run(map_click::icon_order(), Press{button, 0, u.xcoord + 3.0, u.ycoord + 2.0, u.img_index});
    }
    static QStringList ids(const oUnits &u) {
        QStringList out;
        for (const auto &f : u.force_elements) out << f->ID;
        return out;
    }
    void expect_mode_ended() {
        const auto &m = state().frmMain;
        EXPECT_FALSE(m.transfer_fe_mode);
        EXPECT_TRUE(m.transfer_fe_id.isEmpty());
        EXPECT_FALSE(sh.enabled("cmdTransferFE"));
        // The panel shows the giving unit afresh; the pressed unit is not selected.
        EXPECT_EQ(state().current_unit, giver);
        EXPECT_EQ(state().current_unit_fe, nullptr);
        EXPECT_TRUE(state().colSelectedUnits.isEmpty());
    }

    RecordingShell sh;
    std::shared_ptr<oUnits> giver, receiver, bystander;
    std::shared_ptr<oUnitForceElements> fe;
};

}  // namespace

TEST_F(Transfer, TheAnswerDecidesWholePartOrNothing) {
    enum Outcome { Whole, Part, Nothing };
    struct Case {
        const char *name;
        std::vector<std::optional<QString>> answers;
        std::vector<ui::Answer> retries;  // to the refusal boxes, in order
        Outcome outcome;
        int moved;  // for a part
        QStringList boxes;
    };
    const QString value = "Please enter a value between 1 and 5!\nRetry?";
    const QString numeric = "Please enter a numeric value between 1 and 5!\nRetry?";
    const Case cases[] = {
        {"all of them", {"5"}, {}, Whole, 5, {}},
        {"a part", {"2"}, {}, Part, 2, {}},
        {"a fraction is rounded down", {"2.9"}, {}, Part, 2, {}},
        {"rounded down to all of them", {"5.5"}, {}, Whole, 5, {}},
        {"Cancel", {std::nullopt}, {}, Nothing, 0, {}},
        {"an empty answer", {QString()}, {}, Nothing, 0, {}},
        {"zero, then No", {"0"}, {ui::No}, Nothing, 0, {value}},
        {"a half, then No", {"0.5"}, {ui::No}, Nothing, 0, {value}},
        {"a negative number, then No", {"-3"}, {ui::No}, Nothing, 0, {value}},
        {"too many, then Yes and one", {"6", "1"}, {ui::Yes}, Part, 1, {value}},
        {"letters, then Yes and all", {"abc", "5"}, {ui::Yes}, Whole, 5, {numeric}},
        {"blanks only, then No", {"   "}, {ui::No}, Nothing, 0, {numeric}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_state();
        SetUp();
        for (const auto &a : c.answers) scripted_ui().answer_input(a);
        for (auto a : c.retries) scripted_ui().answer_message(a);
        const auto r = press_icon(*receiver);
        EXPECT_EQ(r.steps, std::vector<std::string>{"T"});

        // Every question asks afresh with the whole quantity as the default.
        int inputs = 0;
        for (const auto &call : scripted_ui().calls()) {
            if (call.kind != "input") continue;
            ++inputs;
            EXPECT_EQ(call.text, kPrompt);
            EXPECT_EQ(call.title, "Transfer force elements");
        }
        EXPECT_EQ(inputs, static_cast<int>(c.answers.size()));
        EXPECT_EQ(scripted_ui().message_texts(), c.boxes);
        for (const auto &call : scripted_ui().calls())
            if (call.kind == "message") {
                EXPECT_EQ(call.buttons, ui::YesNo);
                EXPECT_EQ(call.icon, ui::NoIcon);
                EXPECT_EQ(call.title, ui::kProgramTitle);
            }

        switch (c.outcome) {
        case Whole:
            // The very element, unchanged, at the end of the receiver's list.
            EXPECT_EQ(ids(*giver), QStringList{gid(11)});
            EXPECT_EQ(ids(*receiver), (QStringList{gid(12), gid(10)}));
            EXPECT_EQ(receiver->force_elements.item(2), fe);
            EXPECT_EQ(std::tie(fe->quantity, fe->ammo, fe->KIA, fe->MIA, fe->FireFanAngle),
                      std::make_tuple(int16_t(5), int16_t(30), int16_t(2), int16_t(1), int16_t(90)));
            break;
        case Part: {
            EXPECT_EQ(ids(*giver), (QStringList{gid(10), gid(11)}));
            EXPECT_EQ(fe->quantity, 5 - c.moved);
            EXPECT_EQ(fe->ammo, 30);
            EXPECT_EQ(fe->KIA, 2);
            ASSERT_EQ(receiver->force_elements.count(), 2);
            const auto f = receiver->force_elements.item(2);
            EXPECT_NE(f->ID, fe->ID);
            EXPECT_EQ(f->ID.size(), 38);
            EXPECT_EQ(receiver->force_elements.item(f->ID), f);
            EXPECT_EQ(std::tie(f->Index, f->quantity, f->experience, f->free_text),
                      std::make_tuple(int16_t(1), int16_t(c.moved), QString("Veteran"), QString("on skis")));
            EXPECT_EQ(std::tie(f->ammo, f->KIA, f->MIA, f->FireFanAngle),
                      std::make_tuple(int16_t(0), int16_t(0), int16_t(0), int16_t(0)));
            break;
        }
        case Nothing:
            EXPECT_EQ(ids(*giver), (QStringList{gid(10), gid(11)}));
            EXPECT_EQ(ids(*receiver), QStringList{gid(12)});
            EXPECT_EQ(fe->quantity, 5);
            break;
        }
        expect_mode_ended();
    }
}

// Pressing the giving unit's own icon: all of it goes to the end of its own
// list, a part splits it in two.
TEST_F(Transfer, ToTheGivingUnitItself) {
    scripted_ui().answer_input(QStringLiteral("5"));
    press_icon(*giver, map_click::kRight);  // any button completes it
    EXPECT_EQ(ids(*giver), (QStringList{gid(11), gid(10)}));
    EXPECT_EQ(giver->force_elements.item(2), fe);
    expect_mode_ended();

    unit_info::cmdTransferFE_Click(fe->ID);
    scripted_ui().answer_input(QStringLiteral("3"));
    press_icon(*giver, map_click::kMiddle);
    ASSERT_EQ(giver->force_elements.count(), 3);
    EXPECT_EQ(fe->quantity, 2);
    EXPECT_EQ(giver->force_elements.item(3)->quantity, 3);
    EXPECT_EQ(giver->force_elements.item(3)->experience, "Veteran");
    expect_mode_ended();
}

// The receiver already holds an element under that key: the add fails
// first, so the element stays with the giver, quantity and all.
TEST_F(Transfer, AReceiverHoldingTheKeyLosesNothingAndKeepsNothing) {
    auto clash = element(*receiver, fe->ID.toLower(), 1);  // keys ignore letter case
    scripted_ui().answer_input(QStringLiteral("5"));
    press_icon(*receiver);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 457 when transfering force element."});
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
    EXPECT_EQ(ids(*giver), (QStringList{gid(10), gid(11)}));
    EXPECT_EQ(giver->force_elements.item(1), fe);
    EXPECT_EQ(fe->quantity, 5);
    EXPECT_EQ(ids(*receiver), (QStringList{gid(12), clash->ID}));
    expect_mode_ended();
}

// The giving unit is the one shown when the transfer began, whichever unit
// the panel shows at the press.
TEST_F(Transfer, TheGiverIsTheUnitShownAtTheStart) {
    unit_info::show_unit_info(bystander->ID);
    ASSERT_EQ(state().current_unit, bystander);
    ASSERT_TRUE(state().frmMain.transfer_fe_mode);
    scripted_ui().answer_input(QStringLiteral("5"));
    press_icon(*receiver);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
    EXPECT_EQ(ids(*receiver), (QStringList{gid(12), gid(10)}));
    EXPECT_EQ(ids(*giver), QStringList{gid(11)});
    expect_mode_ended();  // the panel shows the giver again
}

// A receiver that is gone (its icon tag names no unit): the error, the mode
// ends, nothing moves.
TEST_F(Transfer, AnUnknownReceiverIsAnError) {
    state().frmMain.imgUnit[receiver->img_index].tag = gid(99);
    press_icon(*receiver);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when transfering force element."});
    EXPECT_EQ(ids(*giver), (QStringList{gid(10), gid(11)}));
    expect_mode_ended();
}

// A press on the map or on a label while the transfer waits asks whether
// to give it up; No keeps it waiting, Yes ends it without a transfer.
TEST_F(Transfer, ThePressElsewhereAsksToAbort) {
    struct Case {
        const char *name;
        const std::vector<map_click::Step> *order;
        bool on_caption;
    };
    const Case cases[] = {{"the map", &map_click::map_order(), false},
                          {"a map label", &map_click::label_order(), false},
                          {"a shape caption", &map_click::label_order(), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_state();
        SetUp();
        Press p{map_click::kLeft, 0, 1000, 1000, 1};
        p.shape_caption = c.on_caption;
        scripted_ui().answer_message(ui::No);
        EXPECT_EQ(map_click::run(*c.order, p).steps, std::vector<std::string>{"16"});
        const auto &call = scripted_ui().calls().at(0);
        EXPECT_EQ(call.text, "Abort transfering force element?");
        EXPECT_EQ(call.buttons, ui::YesNo);
        EXPECT_EQ(call.icon, ui::Question);
        EXPECT_EQ(call.title, ui::kTitle);
        EXPECT_TRUE(state().frmMain.transfer_fe_mode);
        EXPECT_EQ(state().frmMain.transfer_fe_id, gid(10));

        scripted_ui().answer_message(ui::Yes);
        map_click::run(*c.order, p);
        EXPECT_FALSE(state().frmMain.transfer_fe_mode);
        EXPECT_TRUE(state().frmMain.transfer_fe_id.isEmpty());
        EXPECT_FALSE(sh.enabled("cmdTransferFE"));
        EXPECT_EQ(ids(*giver), (QStringList{gid(10), gid(11)}));
        // The next press on an icon is an ordinary press again.
        const auto steps = press_icon(*receiver).steps;
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "T"), 0);
    }
}
