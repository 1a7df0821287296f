// The unit dialog driven with real events: the create mode's first
// contents and rules, colours and the preview, the force-element group and
// its editor, the edit mode working on a copy, Update, and the create cycle
// through the tool bar, the map and the dialog again.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/object_ids.h"
#include "core/players.h"
#include "core/widgets/bounded_label.h"
#include "core/unit_types.h"
#include "interaction/unit_icons.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/edit_fe.h"
#include "units/symbol_picture.h"
#include "units/unit_colors.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/unit_commands.h"
#include "units/widgets/unit_dialog.h"

namespace {

// Fills the reference collections the dialog lists from: unit types, force-element types and user
// data such as the player and game-master lists. The program directory is set first so the three
// loads have their base directory.
void load_reference_data() {
    state().app_path = TARVO_PROGRAM_DIR;
    refdata::load_unit_types();
    refdata::load_force_element_types();
    refdata::load_user_data();
}

// Clicks at (4, 4), a point just inside the top-left corner, so the click lands on the widget
// whatever its size, on the indicator side of a radio button.
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4)); }

// Scrolls the row into view first, since visualItemRect only gives a clickable rectangle for a
// shown row. The modifiers default to none, so a plain click replaces the selection.
void click_row(QListWidget *l, int row, Qt::KeyboardModifiers mods = {}) {
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, mods, l->visualItemRect(l->item(row)).center());
}

// Clears the box with select-all and Delete, then types the text key by key, so the box's text
// handlers see each partial text as real typing would. For example, "2.5" arrives as "2", then
// "2.", then "2.5".
void type_into(QLineEdit *e, const QString &text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Sets the entry by index rather than through the popup. The ASSERT returns only from this helper
// when the text is not listed, so the calling test goes on with the old entry.
void pick(QComboBox *c, const QString &text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
}

// Row of the first exact match, or -1 when no row has that text.
int row_of(QListWidget *l, const QString &text) {
    const auto f = l->findItems(text, Qt::MatchExactly);
    return f.isEmpty() ? -1 : l->row(f.first());
}

// The share of the preview's pixels in a colour.
int pixels_in(const QImage &img, int32_t color) {
    // Counts the pixels whose RGB equals the colour as unit_colors converts it. Both sides are
    // masked to 24 bits so alpha never affects the match.
    const QRgb want = unit_colors::to_qcolor(color).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == want;
    return n;
}

// Runs each test against freshly released create and edit windows. The symbol cache is emptied so
// a picture drawn for a symbol in an earlier test is not reused. Scripted answers and recorded
// messages are also cleared, so they cannot leak between tests.
class UnitDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
        symbol_picture::clear_cache();
        load_reference_data();
        scripted_ui().clear();
    }
    // The unit-info callback is reset because some tests install lambdas that capture their own
    // local lists by reference.
    void TearDown() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
        units::set_show_unit_info(nullptr);
    }
    // The create window, shown without a modal loop.
    UnitDialog &create() {
        // Shown without exec, so the test drives the widgets directly and the call returns at
        // once.
        auto &d = UnitDialog::create_window();
        d.show();
        return d;
    }
    // Answers the next modal dialog with `act` working on the unit dialog.
    static void on_dialog(std::function<void(UnitDialog &)> act) {
        // The lambda stands in for the modal loop. It shows the dialog so clicks and keys reach
        // visible widgets, runs the test's actions, and hands back the dialog's result as the
        // loop's return code. The widget is cast unchecked, so only use this before opening a
        // UnitDialog.
        scripted_ui().answer_modal([act](QWidget *w) {
            auto *d = static_cast<UnitDialog *>(w);
            d->show();
            act(*d);
            return d->result();
        });
    }
    // Records the lock state and map refreshes that the edit-mode test reads.
    RecordingShell sh;
};

// A unit of the campaign with its icon on the map.
std::shared_ptr<oUnits> placed_unit(const QString &name, const QString &type, const QString &echelon,
                                    int16_t x = 100, int16_t y = 100) {
    // Builds a Soviet line unit whose symbol path is formed from the allied forces folder and the
    // type name. It becomes the current unit because place_new_unit gets only the coordinates and
    // places that unit's icon.
    auto u = std::make_shared<oUnits>();
    u->ID = object_ids::new_guid();
    u->name = name;
    u->unittype = type;
    u->echelon = echelon;
    u->affiliation = "Allied";
    u->nationality = "Soviet";
    u->symbol = "\\data\\forces\\allied forces\\" + type + ".gif";
    u->color = unit_colors::kAlliedDefault;
    u->order_id = "Line unit";
    u->op_status = "Deployed";
    u->fitness = "100 %";
    state().current_unit = u;
    unit_icons::place_new_unit(x, y);
    return u;
}

}  // namespace

// The type list must hold exactly the Allied types, in the collection's order, with none selected.
TEST_F(UnitDialogTest, CreateModeFirstContents) {
    auto &d = create();
    EXPECT_EQ(d.objectName(), "frmCreateUnits");
    EXPECT_EQ(d.windowTitle(), "Tarvo ][");
    EXPECT_TRUE(d.optNat[0]->isChecked());
    EXPECT_TRUE(d.optFilter[0]->isChecked());
    QStringList allied;
    for (const auto &t : state().colUnitTypes)
        if (t->nationality == "Allied") allied << t->unittype;
    ASSERT_EQ(d.lstUnitTypes->count(), allied.size());
    for (int i = 0; i < allied.size(); ++i) EXPECT_EQ(d.lstUnitTypes->item(i)->text(), allied[i]);
    EXPECT_TRUE(d.lstUnitTypes->selectedItems().isEmpty());
    const struct {
        QWidget *w;
        QString text;
        bool enabled;
    } rows[] = {
        {d.cboUnitClass, "Select one!", true},
        {d.cboEchelon, "", true},
        {d.cboNationality, "Soviet", true},
        {d.cboPlayerName, "Select/enter the player that controls this unit.", true},
        {d.cboGmName, "Select/enter the GM that controls this unit.", true},
        {d.cboOpStatus, "Deployed", true},
        {d.cboFitness, "100 %", true},
        {d.cboFEExperience, "Regular", true},
        {d.txtMIA, "0", true},
        {d.txtKIA, "0", true},
        {d.lblParent, "No HQ selected", true},
        {d.cmdCreate, "Create", false},
        {d.cmdFEAdd, "Add", false},
        {d.cmdFEDelete, "Delete selected", false},
        {d.cmdFEDeleteAll, "Delete all", false},
        {d.cmdEditUFE, "Edit", false},
    };
    // For each widget, only the cast matching its class fills the text. BoundedLabel has its own
    // cast, so its text is read even if it is not a QLabel.
    for (const auto &r : rows) {
        QString text;
        if (auto *c = qobject_cast<QComboBox *>(r.w)) text = c->currentText();
        if (auto *e = qobject_cast<QLineEdit *>(r.w)) text = e->text();
        if (auto *l = qobject_cast<QLabel *>(r.w)) text = l->text();
        if (auto *l = qobject_cast<BoundedLabel *>(r.w)) text = l->text();
        if (auto *b = qobject_cast<QPushButton *>(r.w)) text = b->text();
        EXPECT_EQ(text, r.text) << r.w->objectName().toStdString();
        EXPECT_EQ(r.w->isEnabled(), r.enabled) << r.w->objectName().toStdString();
    }
    // The state box starts with no entry at all, showing its placeholder rather than an item.
    EXPECT_EQ(d.cboUnitState->currentIndex(), -1);
    EXPECT_EQ(d.cboUnitState->placeholderText(), "Unit's overall state");
    EXPECT_EQ(d.state_color(), unit_colors::kButtonFace);
    // A new Allied unit starts in colour 0x1831D6. There is no preview until a type is chosen.
    EXPECT_EQ(d.color(), 0x1831D6);
    EXPECT_TRUE(d.preview().isNull());
    // The player box lists one item per Russian player. The prompt is only edit text, not an item.
    EXPECT_EQ(d.cboPlayerName->count(), state().colRussianPlayers.count());
    EXPECT_TRUE(d.cboForceElements->currentText().startsWith("1 - "));
}

// The Battalion filter fixes the class at "Rear echelon" and locks the box. Going back to Company
// unlocks it and restores "Select one!". The type choice is dropped, so Create is disabled and the
// preview is empty again.
TEST_F(UnitDialogTest, EchelonFilterClassAndTypeChoice) {
    auto &d = create();
    click(d.optFilter[6]);  // Battalion
    EXPECT_EQ(d.cboUnitClass->currentText(), "Rear echelon");
    EXPECT_FALSE(d.cboUnitClass->isEnabled());
    EXPECT_EQ(d.cboEchelon->currentText(), "Battalion");
    for (int i = 0; i < d.lstUnitTypes->count(); ++i)
        EXPECT_TRUE(d.lstUnitTypes->item(i)->text().contains("Battalion"));
    click_row(d.lstUnitTypes, 0);
    EXPECT_TRUE(d.cmdCreate->isEnabled());
    EXPECT_FALSE(d.preview().isNull());
    click(d.optFilter[7]);  // Company
    EXPECT_EQ(d.cboUnitClass->currentText(), "Select one!");
    EXPECT_TRUE(d.cboUnitClass->isEnabled());
    EXPECT_FALSE(d.cmdCreate->isEnabled());
    EXPECT_TRUE(d.preview().isNull());

    // Under "Show all" the echelon comes from the type's name; the class stays.
    click(d.optFilter[0]);
    // Under "Show all", the echelon is taken from the last word of the type name, here "Battery".
    // The symbol path becomes the side's forces folder plus the type name plus ".gif".
    click_row(d.lstUnitTypes, row_of(d.lstUnitTypes, "Field Gun Artillery Battery"));
    EXPECT_EQ(d.current_unittype, "Field Gun Artillery Battery");
    EXPECT_EQ(d.cboEchelon->currentText(), "Battery");
    EXPECT_EQ(d.current_symbol, "\\data\\forces\\allied forces\\Field Gun Artillery Battery.gif");
    EXPECT_TRUE(d.cboUnitClass->isEnabled());

    // The type filter is case-sensitive and keeps the chosen type.
    type_into(d.txtTypeLimit, "rifle");
    EXPECT_EQ(d.lstUnitTypes->count(), 0);
    type_into(d.txtTypeLimit, "Rifle");
    EXPECT_GT(d.lstUnitTypes->count(), 0);
    EXPECT_EQ(d.current_unittype, "Field Gun Artillery Battery");
    EXPECT_TRUE(d.cmdCreate->isEnabled());
}

TEST_F(UnitDialogTest, ColoursRedrawThePreviewAndKeepATypedEchelon) {
    auto &d = create();
    // No type chosen: a palette click changes only the swatch.
    QTest::mouseClick(d.picPremadeColor[28], Qt::LeftButton, {}, QPoint(5, 5));  // Green 1
    EXPECT_EQ(d.color(), 0x295229);
    EXPECT_TRUE(d.preview().isNull());
    click_row(d.lstUnitTypes, row_of(d.lstUnitTypes, "Rifle Platoon"));
    EXPECT_EQ(d.cboEchelon->currentText(), "Platoon");
    const QImage green = d.preview();
    // The preview is 29 by 31 pixels. More than 50 pixels in the chosen colour shows the symbol
    // was tinted.
    ASSERT_EQ(green.size(), QSize(29, 31));
    EXPECT_GT(pixels_in(green, 0x295229), 50);

    // An echelon typed by hand survives a palette click. The recoloured preview has exactly as
    // many pixels in the new colour as the green one had in green, and none left in green.
    d.cboEchelon->setEditText("Company");  // typed by hand
    QTest::mouseClick(d.picPremadeColor[51], Qt::LeftButton, {}, QPoint(5, 5));  // Base Red
    EXPECT_EQ(pixels_in(d.preview(), 0xFF), pixels_in(green, 0x295229));
    EXPECT_EQ(pixels_in(d.preview(), 0x295229), 0);
    EXPECT_EQ(d.cboEchelon->currentText(), "Company");

    // The colour dialog: Cancel keeps everything, a colour is taken.
    scripted_ui().answer_color(std::nullopt);
    click(d.cmdColor);
    EXPECT_EQ(d.color(), 0xFF);
    scripted_ui().answer_color(0x00FF00);
    click(d.cmdColor);
    EXPECT_EQ(d.color(), 0x00FF00);
    EXPECT_GT(pixels_in(d.preview(), 0x00FF00), 50);
    // The Axis default button sets 0xBDBDBD, and the swatch's Window palette colour shows the same
    // value.
    click(d.cmdDefaultAxisColor);
    EXPECT_EQ(d.color(), 0xBDBDBD);
    EXPECT_EQ(d.picColor->palette().color(QPalette::Window), QColor(0xBD, 0xBD, 0xBD));
}

// Types are keyed by affiliation plus type name. Pointing this one at a missing file must give the
// blank symbol in the dialog's colour, with no message or other scripted call.
TEST_F(UnitDialogTest, AMissingSymbolShowsTheBlankSymbol) {
    auto &d = create();
    auto t = state().colUnitTypes.item("AlliedRifle Platoon");
    t->fullname = "\\data\\forces\\allied forces\\No Such Symbol.gif";
    click_row(d.lstUnitTypes, row_of(d.lstUnitTypes, "Rifle Platoon"));
    EXPECT_EQ(d.preview(), symbol_picture::make("\\data\\forces\\blank.gif", d.color()));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

// Switching to Axis sets the Axis colour, German nationality and the Axis force-element side. It
// refills the player box with German players under the prompt. The unit name is kept, and every
// listed type exists under an "Axis" key.
TEST_F(UnitDialogTest, SideSwitchPlayersStateAndEmail) {
    auto &d = create();
    type_into(d.txtUnitName, "3rd Coy");
    click(d.optNat[1]);
    EXPECT_EQ(d.color(), 0xBDBDBD);
    EXPECT_EQ(d.cboNationality->currentText(), "German");
    EXPECT_TRUE(d.optFEAff[1]->isChecked());
    EXPECT_EQ(d.cboPlayerName->count(), state().colGermanPlayers.count());
    EXPECT_EQ(d.cboPlayerName->currentText(), "Select/enter the player that controls this unit.");
    EXPECT_EQ(d.txtUnitName->text(), "3rd Coy");
    EXPECT_FALSE(d.cmdCreate->isEnabled());
    for (int i = 0; i < d.lstUnitTypes->count(); ++i)
        EXPECT_TRUE(state().colUnitTypes.contains("Axis" + d.lstUnitTypes->item(i)->text()));

    // Typing a player's name fills the e-mail; one more character keeps it.
    const auto p = state().colGermanPlayers.item(1);
    d.cboPlayerName->lineEdit()->clear();
    QTest::keyClicks(d.cboPlayerName->lineEdit(), p->name);
    EXPECT_EQ(d.txtPlayerEmail->text(), p->email);
    // Once a listed name has filled the address, one more typed character leaves the address in
    // place while the box shows the longer text.
    QTest::keyClicks(d.cboPlayerName->lineEdit(), "x");
    EXPECT_EQ(d.txtPlayerEmail->text(), p->email);
    EXPECT_EQ(d.cboPlayerName->currentText(), p->name + "x");

    // "Moderate" gives the state colour 0xFFFF and "None" goes back to the button face. The state
    // box only offers its entries and cannot be typed into.
    pick(d.cboUnitState, "Moderate");
    EXPECT_EQ(d.state_color(), 0xFFFF);
    pick(d.cboUnitState, "None");
    EXPECT_EQ(d.state_color(), unit_colors::kButtonFace);
    EXPECT_FALSE(d.cboUnitState->isEditable());
}

// A new unit gets the addresses of the player and game master chosen for
// it, and none when none is chosen: filling the name lists is no choice.
TEST_F(UnitDialogTest, CreateStoresOnlyTheAddressesOfThePeopleChosen) {
    // The Russian player and the game master must have addresses, so an empty expectation below
    // can only mean "not chosen". The Axis player's address is taken as it is.
    const auto allied = state().colRussianPlayers.item(2);
    const auto axis = state().colGermanPlayers.item(1);
    const auto gm = state().colGameMasters.item(2);
    ASSERT_FALSE(allied->email.isEmpty());
    ASSERT_FALSE(gm->email.isEmpty());
    const struct {
        const char *what;
        int side;
        std::function<void(UnitDialog &)> choose;
        QString player_email, gm_email;
    } cases[] = {
        {"nothing chosen", 0, [](UnitDialog &) {}, "", ""},
        {"nothing chosen, Axis", 1, [](UnitDialog &) {}, "", ""},
        {"both picked", 0,
         [&](UnitDialog &d) {
             pick(d.cboPlayerName, allied->name);
             pick(d.cboGmName, gm->name);
         },
         allied->email, gm->email},
        {"player typed, Axis", 1,
         [&](UnitDialog &d) {
             d.cboPlayerName->lineEdit()->clear();
             QTest::keyClicks(d.cboPlayerName->lineEdit(), axis->name);
         },
         axis->email, ""},
        {"a name not listed", 0,
         [](UnitDialog &d) {
             d.cboGmName->lineEdit()->clear();
             QTest::keyClicks(d.cboGmName->lineEdit(), "Nobody");
         },
         "", ""},
    };
    // Each case gets a new create window. Both address boxes must be empty right after opening,
    // since filling the name lists chooses no one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UnitDialog::release_create();
        auto &d = create();
        EXPECT_EQ(d.txtPlayerEmail->text(), "");
        EXPECT_EQ(d.txtGmEmail->text(), "");
        if (c.side == 1) click(d.optNat[1]);
        c.choose(d);
        EXPECT_EQ(d.txtPlayerEmail->text(), c.player_email);
        EXPECT_EQ(d.txtGmEmail->text(), c.gm_email);
        // Company filter, first type, "Line unit" and a name are enough for Create to pass without
        // any message.
        click(d.optFilter[7]);  // Company
        click_row(d.lstUnitTypes, 0);
        pick(d.cboUnitClass, "Line unit");
        type_into(d.txtUnitName, "Coy");
        click(d.cmdCreate);
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
        const auto u = state().current_unit;
        ASSERT_TRUE(u);
        EXPECT_EQ(u->affiliation, c.side == 0 ? "Allied" : "Axis");
        EXPECT_EQ(u->player_email, c.player_email);
        EXPECT_EQ(u->gm_email, c.gm_email);
        // Ends the placing state after each creation so the next case starts from an idle main
        // form.
        state().frmMain.place_unit = false;
        state().current_unit.reset();
    }
}

// What a number box accepts is what it stores: the supply fields and the
// casualties of a new force element read their text as one number.
TEST_F(UnitDialogTest, NumbersAreStoredAsTheyWereAccepted) {
    // Each text is read as one number and rounded, with halves going to the even neighbour: "2.5"
    // gives 2 and "3.5" gives 4. Exponents, surrounding spaces, a leading plus and a trailing
    // point are all accepted.
    const struct {
        const char *text;
        int16_t value;
    } cases[] = {{"1e3", 1000}, {"2.5", 2}, {" 7 ", 7}, {"+3", 3}, {"5.", 5}, {"1E2", 100}, {"3.5", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        UnitDialog::release_create();
        auto &d = create();
        click(d.optFilter[7]);  // Company
        click_row(d.lstUnitTypes, 0);
        pick(d.cboUnitClass, "Line unit");
        type_into(d.txtUnitName, "Coy");
        type_into(d.txtSupplyReq, c.text);
        type_into(d.txtCurrentSupply, c.text);
        // A quantity of 4 is set so Add is enabled. MIA and KIA are read when the element is
        // added, before Create.
        type_into(d.txtFEQty, "4");
        type_into(d.txtMIA, c.text);
        type_into(d.txtKIA, c.text);
        click(d.cmdFEAdd);
        // The added element lives in the dialog's own temporary collection until Create copies the
        // unit out.
        ASSERT_EQ(d.st.colTempFE.count(), 1);
        const auto fe = d.st.colTempFE.item(1);
        EXPECT_EQ(fe->MIA, c.value);
        EXPECT_EQ(fe->KIA, c.value);
        click(d.cmdCreate);
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
        const auto u = state().current_unit;
        ASSERT_TRUE(u);
        EXPECT_EQ(u->supply_req, c.value);
        EXPECT_EQ(u->current_supply, c.value);
        state().frmMain.place_unit = false;
        state().current_unit.reset();
    }
}

// A text the program puts in a name box shows from its first word: the
// prompts on opening and after a side switch refills the player list, and
// stored names longer than their boxes in the edit mode.
TEST_F(UnitDialogTest, NameComboPromptsShowTheirBeginning) {
    // The prompts put the cursor at 0 so their first words show, including after the Axis switch
    // refills the player box.
    auto &d = create();
    for (QComboBox *c : {d.cboPlayerName, d.cboGmName})
        EXPECT_EQ(c->lineEdit()->cursorPosition(), 0) << c->objectName().toStdString();
    click(d.optNat[1]);
    EXPECT_EQ(d.cboPlayerName->lineEdit()->cursorPosition(), 0);

    auto u = placed_unit("1st Bn", "Rifle Battalion", "Battalion");
    u->player_name = "Oberleutnant der Reserve Friedrich Wilhelm von Falkenhausen-Lichtenberg";
    u->gm_name = "Schiedsrichter Hauptmann Karl-Heinrich Zimmermann-Wolfenbuettel";
    state().current_unit = u;
    bool shown = false;
    on_dialog([&](UnitDialog &e) {
        for (QComboBox *c : {e.cboPlayerName, e.cboGmName}) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_EQ(c->currentText(), c == e.cboPlayerName ? u->player_name : u->gm_name);
            // The name must really be wider than the line edit, or a cursor at 0 would prove
            // nothing.
            EXPECT_GT(c->fontMetrics().horizontalAdvance(c->currentText()), c->lineEdit()->width());
            EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
        }
        shown = true;
        e.close();
    });
    // Opens the edit dialog through the command. The answer above runs in place of its modal loop,
    // and shown proves it ran; the recorded messages explain a failure.
    units::cmdEditUnit_Click();
    EXPECT_TRUE(shown) << scripted_ui().message_texts().join("|").toStdString();
}

// A quantity of "0.5" keeps Add disabled, while "7" enables it. A non-number in the ammo box
// brings one message and empties the box.
TEST_F(UnitDialogTest, ForceElementsAddEditDelete) {
    auto &d = create();
    type_into(d.txtFEQty, "0.5");
    EXPECT_FALSE(d.cmdFEAdd->isEnabled());
    type_into(d.txtFEQty, "7");
    EXPECT_TRUE(d.cmdFEAdd->isEnabled());
    type_into(d.txtFEAmmo, "x");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Numbers only, please!"});
    EXPECT_EQ(d.txtFEAmmo->text(), "");
    type_into(d.txtFEAmmo, "30.9");
    type_into(d.txtMIA, "2");
    // The ammo "30.9" is stored as 30. The list line starts with the quantity padded to three
    // digits and ends, after the space run, with the element's ID.
    click(d.cmdFEAdd);
    ASSERT_EQ(d.lstFE->count(), 1);
    const auto fe = d.st.colTempFE.item(1);
    EXPECT_EQ(fe->Index, 1);
    EXPECT_EQ(fe->ammo, 30);
    const QString desc = state().colForceElements.item(1)->description;
    EXPECT_EQ(d.lstFE->item(0)->text(),
              "007 x " + desc + ", Regular , ammo = 30, casulties = 2 MIA" + QString(316, ' ') + fe->ID);

    // Free text, with a character the file cannot hold refused.
    click(d.chkManualFE);
    EXPECT_FALSE(d.optFEType[0]->isEnabled());
    d.cboForceElements->setEditText("Horse \"carts\"");
    scripted_ui().clear();
    click(d.cmdFEAdd);
    EXPECT_EQ(d.lstFE->count(), 1);
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
    d.cboForceElements->setEditText("Horse carts");
    click(d.cmdFEAdd);
    ASSERT_EQ(d.lstFE->count(), 2);
    EXPECT_EQ(d.st.colTempFE.item(2)->Index, 999);

    // Edit the first line in the editor; the list is rebuilt.
    scripted_ui().clear();
    // Selecting a line enables Edit, and the double-click below opens the editor on it.
    click_row(d.lstFE, 0);
    EXPECT_TRUE(d.cmdEditUFE->isEnabled());
    // The first Update, with "ammo" in the ammo box, is refused and writes nothing. After the ammo
    // is fixed, the quantity "2.5" is stored as 2 and the ammo "3.5" as 4. The element's line is
    // rebuilt from the new values.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *e = static_cast<frmEditFE *>(w);
        EXPECT_EQ(e->objectName(), "frmEditFE");
        EXPECT_EQ(e->txtFEQty->text(), "7");
        EXPECT_TRUE(e->lblFE->text().endsWith("2 MIA "));
        e->txtFEQty->setText("2.5");
        e->txtFEAmmo->setText("ammo");
        QTest::mouseClick(e->cmdUpdate, Qt::LeftButton);  // refused: nothing written
        EXPECT_TRUE(e->isVisible() || e->result() == 0);
        e->txtFEAmmo->setText("3.5");
        e->cboFEExperience->setEditText("Seasoned");
        QTest::mouseClick(e->cmdUpdate, Qt::LeftButton);
        return e->result();
    });
    QTest::mouseDClick(d.lstFE->viewport(), Qt::LeftButton, {}, d.lstFE->visualItemRect(d.lstFE->item(0)).center());
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Numbers only in the ammo field, please!"});
    EXPECT_EQ(fe->quantity, 2);
    EXPECT_EQ(fe->ammo, 4);
    EXPECT_EQ(fe->experience, "Seasoned");
    // After the editor closes, no element is left as the current unit element.
    EXPECT_FALSE(state().current_unit_fe);
    EXPECT_EQ(d.lstFE->item(0)->text(),
              "002 x " + desc + ", Seasoned ,ammo = 4, casulties = 2 MIA" + QString(206, ' ') + fe->ID);
    EXPECT_TRUE(d.lstFE->item(1)->text().startsWith("007 x Horse carts, Regular ,ammo = 30, casulties = 2 MIA  "));

    // Delete selected removes the line and its element. Delete all asks first, here answered Yes.
    // With the list empty and no quantity, all four group buttons end disabled.
    click_row(d.lstFE, 1);
    click(d.cmdFEDelete);
    EXPECT_EQ(d.lstFE->count(), 1);
    EXPECT_EQ(d.st.colTempFE.count(), 1);
    scripted_ui().answer_message(ui::Yes);
    click(d.cmdFEDeleteAll);
    EXPECT_EQ(d.lstFE->count(), 0);
    EXPECT_EQ(d.st.colTempFE.count(), 0);
    for (auto *b : {d.cmdFEAdd, d.cmdFEDelete, d.cmdFEDeleteAll, d.cmdEditUFE}) EXPECT_FALSE(b->isEnabled());
}

// Pass 0 leaves by Cancel and pass 1 by the close box. Each pass changes the fields first, so a
// false result and the unchanged element show that nothing is written either way.
TEST_F(UnitDialogTest, EditorCancelAndCloseBoxWriteNothing) {
    auto fe = std::make_shared<oUnitForceElements>();
    fe->quantity = 5;
    fe->experience = "Green";
    for (int how = 0; how < 2; ++how) {
        scripted_ui().answer_modal([how](QWidget *w) {
            auto *e = static_cast<frmEditFE *>(w);
            e->show();
            e->txtFEQty->setText("99");
            e->cboFEExperience->setEditText("Crack");
            if (how == 0)
                QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
            else
                e->close();
            return e->result();
        });
        // The line passed in has the list's form: quantity first and an ID at the end.
        EXPECT_FALSE(edit_fe::edit_element(fe, "5 x A" + QString(12, ' ') + "{X}"));
        EXPECT_EQ(fe->quantity, 5);
        EXPECT_EQ(fe->experience, "Green");
    }
}

// The element editor shows the element's experience as the current entry:
// Down steps to the next one, and Update stores it.
TEST_F(UnitDialogTest, ElementEditorStepsOnFromTheExperience) {
    // The editor's experience box starts on the element's value. From "Veteran", Down moves to
    // "Elite", and Update returns true and stores it.
    auto fe = std::make_shared<oUnitForceElements>();
    fe->quantity = 5;
    fe->experience = "Veteran";
    scripted_ui().answer_modal([](QWidget *w) {
        auto *e = static_cast<frmEditFE *>(w);
        e->show();
        EXPECT_EQ(e->cboFEExperience->currentText(), "Veteran");
        e->cboFEExperience->setFocus();
        QTest::keyClick(e->cboFEExperience, Qt::Key_Down);
        EXPECT_EQ(e->cboFEExperience->currentText(), "Elite");
        QTest::mouseClick(e->cmdUpdate, Qt::LeftButton);
        return e->result();
    });
    EXPECT_TRUE(edit_fe::edit_element(fe, "5 x A" + QString(12, ' ') + "{X}"));
    EXPECT_EQ(fe->experience, "Elite");
}

// The unit gets two elements and state 2, which the dialog shows as "Moderate" in colour 0xFFFF.
TEST_F(UnitDialogTest, EditModeWorksOnACopyAndExitDiscardsIt) {
    auto u = placed_unit("1st Bn", "Rifle Battalion", "Battalion");
    for (int i = 1; i <= 2; ++i) {
        auto fe = std::make_shared<oUnitForceElements>();
        // Pads the ID with '0' to 38 characters; "{FE1}" gets 33 zeros.
        fe->ID = QString("{FE%1}").arg(i).leftJustified(38, '0');
        fe->Index = static_cast<int16_t>(i);
        fe->quantity = 3;
        fe->experience = "Regular";
        u->force_elements.add(fe, fe->ID);
    }
    u->state = 2;
    state().current_unit = u;
    QStringList shown;
    units::set_show_unit_info([&](const QString &id) { shown << id; });
    on_dialog([&](UnitDialog &d) {
        EXPECT_EQ(d.objectName(), "frmEditUnit");
        EXPECT_EQ(d.txtUnitName->text(), "1st Bn");
        EXPECT_EQ(d.cboUnitState->currentText(), "Moderate");
        EXPECT_EQ(d.state_color(), 0xFFFF);
        EXPECT_FALSE(d.cboUnitClass->isEnabled());  // a battalion's class is fixed
        EXPECT_EQ(d.cboGmName->currentText(), "Select the GM that controls this unit.");
        EXPECT_EQ(d.lblAffiliation->text(), "");  // the label beside "Affiliation" stays empty
        ASSERT_EQ(d.lstFE->count(), 2);
        EXPECT_TRUE(d.lstFE->item(0)->text().startsWith("003 x "));
        EXPECT_TRUE(d.lstFE->item(0)->text().endsWith(QString(199, ' ') + u->force_elements.item(1)->ID));
        EXPECT_EQ(d.lstUnitTypes->selectedItems().size(), 1);
        // Delete an element, edit the other, rename, then leave by the frame.
        click_row(d.lstFE, 0);
        click(d.cmdFEDelete);
        d.st.colTempFE.item(1)->quantity = 77;
        type_into(d.txtUnitName, "changed");
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    units::cmdEditUnit_Click();
    // The unit keeps both elements, the old quantity and its name. The edit window is unloaded.
    // The info panel is still filled once with the unit's ID, the shell lock is released and the
    // map is refreshed at least once.
    EXPECT_EQ(u->force_elements.count(), 2);
    EXPECT_EQ(u->force_elements.item(2)->quantity, 3);
    EXPECT_EQ(u->name, "1st Bn");
    EXPECT_FALSE(UnitDialog::edit_loaded());  // the frame unloads like Exit
    EXPECT_EQ(shown, QStringList{u->ID});    // the panel is filled again anyway
    EXPECT_FALSE(sh.locked);
    EXPECT_GE(sh.map_refreshes, 1);
}

TEST_F(UnitDialogTest, EditUpdateRecoloursTheIconAndRefillsThePanel) {
    // The division is placed at (50, 50) so both units are on the map. Its candidate line is then
    // found in the dialog's parent list.
    auto hq = placed_unit("Div", "Rifle Division", "Division", 50, 50);
    auto u = placed_unit("1st Bn", "Rifle Battalion", "Battalion");
    state().current_unit = u;
    QStringList shown;
    units::set_show_unit_info([&](const QString &id) { shown << id; });
    on_dialog([&](UnitDialog &d) {
        click_row(d.lstParentChild, row_of(d.lstParentChild, unit_dialog::candidate_line(*hq)));
        click(d.cmdSetParent);
        // The parent label shows nationality, name and type of the chosen HQ.
        EXPECT_EQ(d.lblParent->text(), "Soviet Div Rifle Division");
        QTest::mouseClick(d.picPremadeColor[52], Qt::LeftButton, {}, QPoint(5, 5));  // Light Green
        EXPECT_GT(pixels_in(d.preview(), 0xFF00), 50);
        type_into(d.txtUnitName, "Renamed");
        click(d.cmdUpdate);
        EXPECT_FALSE(d.isVisible());
    });
    units::cmdEditUnit_Click();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
    // Update writes name, colour and parent into the unit and renames its entry among the HQ's
    // children. It redraws the map icon and its shape fill in the new colour and refills the
    // panel. The window is hidden but stays loaded.
    EXPECT_EQ(u->name, "Renamed");
    EXPECT_EQ(u->color, 0xFF00);
    EXPECT_EQ(u->parent_ID, hq->ID);
    EXPECT_EQ(hq->children.item(u->ID)->name, "Renamed");
    const auto &icon = state().frmMain.imgUnit[u->img_index];
    EXPECT_GT(pixels_in(icon.picture, 0xFF00), 50);
    EXPECT_EQ(state().frmMain.shpUnit[u->img_index].fill_color, 0xFF00);
    EXPECT_EQ(shown, QStringList{u->ID});
    EXPECT_FALSE(state().unit_edited);
    EXPECT_TRUE(UnitDialog::edit_loaded());  // Update hides and keeps it loaded
}

class CreateCycle : public MainWindowTest {
protected:
    // Opens a 600 by 500 main window on the program directory after loading the reference data, so
    // the tool bar and map take real clicks.
    void SetUp() override {
        UnitDialog::release_create();
        load_reference_data();
        open_window({600, 500}, TARVO_PROGRAM_DIR);
        window->show();
    }
    void TearDown() override { UnitDialog::release_create(); }
};

TEST_F(CreateCycle, ToolBarDialogClickOnTheMapAndTheDialogAgain) {
    // The first dialog fills a Rifle Company with one element of 9 and creates it. Create hides
    // the dialog, leaving the unit current and the main form in placing mode.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        EXPECT_EQ(d->objectName(), "frmCreateUnits");
        click(d->optFilter[7]);  // Company
        click_row(d->lstUnitTypes, row_of(d->lstUnitTypes, "Rifle Company"));
        pick(d->cboUnitClass, "Line unit");
        type_into(d->txtUnitName, "1st Coy");
        type_into(d->txtFEQty, "9");
        click(d->cmdFEAdd);
        click(d->cmdCreate);
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    QTest::mouseClick(window->button("cmdCreateUnits"), Qt::LeftButton);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
    EXPECT_TRUE(state().frmMain.place_unit);
    // The Create Units button stays disabled while a unit waits to be placed.
    EXPECT_FALSE(window->enabled("cmdCreateUnits"));  // the lock holds while placing
    const auto u = state().current_unit;
    ASSERT_TRUE(u);

    // The next click places it; the dialog comes back with the fields kept,
    // the groups emptied and the new unit among the candidates; its frame
    // ends the cycle.
    scripted_ui().answer_modal([u](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        EXPECT_EQ(d->txtUnitName->text(), "1st Coy");
        EXPECT_EQ(d->lstUnitTypes->selectedItems().size(), 1);
        EXPECT_EQ(d->lstFE->count(), 0);
        EXPECT_EQ(d->lblParent->text(), "No HQ selected");
        EXPECT_EQ(d->lstParentChild->count(), 1);
        EXPECT_TRUE(d->lstParentChild->item(0)->text().endsWith(u->ID));
        d->close();
        return d->result();
    });
    QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
    ASSERT_TRUE(state().colUnits.contains(u->ID));
    EXPECT_EQ(u->xcoord, 200);
    EXPECT_EQ(u->ycoord, 150);
    EXPECT_EQ(u->force_elements.count(), 1);
    EXPECT_EQ(u->echelon, "Company");
    const auto &icon = state().frmMain.imgUnit[u->img_index];
    EXPECT_TRUE(icon.visible);
    // An icon left of 186 puts the icon's left edge 14 pixels left of the click's x of 200.
    EXPECT_EQ(icon.left, 186);
    EXPECT_FALSE(state().frmMain.place_unit);
    // The frame close unloads the create window and releases the button lock.
    EXPECT_FALSE(UnitDialog::create_loaded());
    EXPECT_TRUE(window->enabled("cmdCreateUnits"));  // the lock is released
}

// The editable lists show the unit's values as their current entries: Down
// steps to the entry after the value, Up to the one before.
TEST_F(UnitDialogTest, EditedUnitsListsStepOnFromItsValues) {
    // Each case names a box, the unit field behind it, the value set, and the entries expected
    // after Down and after Up. For example, fitness "80 %" steps to "70 %" with Down and to "90 %"
    // with Up.
    struct Case {
        const char *box;
        QString oUnits::*field;
        const char *value, *after, *before;
    };
    const Case cases[] = {
        {"cboOpStatus", &oUnits::op_status, "Defensive", "Attacking", "Disorganized"},
        {"cboFitness", &oUnits::fitness, "80 %", "70 %", "90 %"},
        {"cboNationality", &oUnits::nationality, "Romanian", "Hungarian", "Soviet"},
    };
    auto u = placed_unit("1st Bn", "Rifle Battalion", "Battalion");
    // Writes each value into the unit through its member pointer.
    for (const auto &c : cases) (*u).*c.field = c.value;
    // The dialog is opened twice, once pressing Down and once pressing Up, each time starting from
    // the unit's own values.
    for (const bool down : {true, false}) {
        state().current_unit = u;
        on_dialog([&](UnitDialog &d) {
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.box) + (down ? " down" : " up"));
                auto *box = d.findChild<QComboBox *>(c.box);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->currentText(), c.value);
                box->setFocus();
                QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
                EXPECT_EQ(box->currentText(), down ? c.after : c.before);
            }
            d.close();
        });
        units::cmdEditUnit_Click();
    }
}
