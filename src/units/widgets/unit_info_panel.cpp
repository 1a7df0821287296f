/*
 * Builds the unit information panel inside a given frame and ties it to the unit_info module in
 * both directions. The constructor lays out rows of captions, value labels, bounded labels, two
 * lists and command buttons, and gives each label an object name so that fill, clear and set_value
 * can find it later. The constructor registers fill and a hide-and-maybe-clear callback with
 * unit_info::set_view, and the destructor removes them. unit_panel::install creates the panel in
 * the shell's frame and binds each button to its command through the shell. List items carry an
 * element or unit ID in their item data, which the selection getters read back for those commands.
 */
#include "units/widgets/unit_info_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/color.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/click.h"
#include "operations/firefans.h"
#include "operations/waypoint_tools.h"
#include "operations/widgets/waypoint_commands.h"
#include "units/unit_info.h"

namespace {

// A second item role that holds whether an element line is one of the unit's own; Qt::UserRole
// holds the line's ID.
constexpr int kElementFlag = Qt::UserRole + 1;

// Captions get no object name, so clear and set_value, which find labels by name, never change
// them.
QLabel *caption(QWidget *parent, const QString &text) {
    auto *l = new QLabel(text, parent);
    return l;
}

}  // namespace

// The panel enters the frame through a zero-margin layout, so it fills the frame exactly. The
// 7-point font set here is inherited by every child label and button that does not set its own.
UnitInfoPanel::UnitInfoPanel(QWidget *frame) : QWidget(frame), frame_(frame) {
    setObjectName("unitInfoPanel");
    QFont f = font();
    f.setPointSize(7);
    setFont(f);

    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(this);

    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(3, 3, 3, 3);
    rows->setSpacing(2);
    // Each call appends a new horizontal row to the vertical layout and returns it to receive that
    // row's widgets.
    auto row = [&] {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        rows->addLayout(h);
        return h;
    };

    auto *r1 = row();
    imgUIunit_ = new QLabel(this);
    imgUIunit_->setObjectName("imgUIunit");
    imgUIunit_->setFixedSize(29, 31);
    r1->addWidget(imgUIunit_);
    // The unit's name on two lines beside its picture; a longer one ends in
    // "..." and shows whole in the tool tip, as do the HQ's name and the
    // stored texts below.
    r1->addWidget(bounded("lblUIunitname", 12, 2), 1);

    auto *r2 = row();
    r2->addWidget(caption(this, "East:"));
    r2->addWidget(value("lblUIeastcoord"));
    r2->addWidget(caption(this, "North:"));
    r2->addWidget(value("lblUInorthcoord"));
    // The coordinates read "00.00" until the first fill; clear empties them.
    label("lblUIeastcoord")->setText("00.00");
    label("lblUInorthcoord")->setText("00.00");
    r2->addWidget(caption(this, "Unit status:"));
    picUnitState_ = new QFrame(this);
    picUnitState_->setObjectName("picUnitState");
    picUnitState_->setFixedSize(14, 10);
    // Auto-filled background lets the Window colour set in fill paint the status box.
    picUnitState_->setAutoFillBackground(true);
    picUnitState_->setFrameStyle(QFrame::Box | QFrame::Plain);
    r2->addWidget(picUnitState_);
    r2->addWidget(caption(this, "Fitness:"));
    // Bounded labels take a width in characters and a line count. Those added with stretch 1 share
    // the row's spare width.
    r2->addWidget(bounded("lblUIFitness", 4, 1), 1);

    auto *r3 = row();
    r3->addWidget(caption(this, "OP Status:"));
    r3->addWidget(bounded("lblUIOpStatus", 6, 1), 1);
    r3->addWidget(caption(this, "Unit class:"));
    r3->addWidget(bounded("lblUIUnitStatus", 6, 1), 1);

    auto *r4 = row();
    r4->addWidget(caption(this, "Supply requirements:"));
    r4->addWidget(value("lblUISupplyReq"));
    r4->addWidget(caption(this, "ton/day"));
    r4->addWidget(caption(this, "Current supply"));
    r4->addWidget(value("lblUICurrSupply"));
    r4->addWidget(caption(this, "ton"));
    // The trailing stretch keeps the figures packed to the left instead of spreading across the
    // row.
    r4->addStretch(1);

    auto *r5 = row();
    r5->addWidget(caption(this, "Incl. subordinate units. Req:"));
    r5->addWidget(value("lblUIAccSupplyReq"));
    r5->addWidget(caption(this, "ton/day"));
    r5->addWidget(caption(this, "Current supply"));
    r5->addWidget(value("lblUIAccCurrSupply"));
    r5->addWidget(caption(this, "ton"));
    r5->addStretch(1);

    auto *r6 = row();
    r6->addWidget(caption(this, "Total casulties for all force elements:"));
    r6->addWidget(value("lblUIMIA"));
    r6->addWidget(caption(this, "MIA"));
    r6->addWidget(value("lblUIKIA"));
    r6->addWidget(caption(this, "KIA"));
    r6->addStretch(1);

    auto *r7 = row();
    r7->addWidget(caption(this, "Including casulties in all subordinate units:"));
    r7->addWidget(value("lblUIAccMIA"));
    r7->addWidget(caption(this, "MIA"));
    r7->addWidget(value("lblUIAccKIA"));
    r7->addWidget(caption(this, "KIA"));
    r7->addStretch(1);

    auto *r8 = row();
    r8->addWidget(caption(this, "Force elements"));
    chkShowAllFE_ = new QCheckBox("Show accumulated for all subordinate units", this);
    chkShowAllFE_->setObjectName("chkShowAllFE");
    r8->addWidget(chkShowAllFE_, 1);

    lstUIfe_ = new QListWidget(this);
    lstUIfe_->setObjectName("lstUIfe");
    QFont serif("MS Serif");
    serif.setPointSizeF(6.75);
    lstUIfe_->setFont(serif);
    lstUIfe_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstUIfe_->setTextElideMode(Qt::ElideNone);  // the lines run on past the box (the ID after the blanks)
    // The two lists each get stretch 2 against the rows' 0, so they split the panel's spare height
    // equally.
    rows->addWidget(lstUIfe_, 2);

    auto *r10 = row();
    r10->addWidget(command("cmdSetFirefan", "Set firefan", "Set the angle of a firefan."));
    r10->addWidget(caption(this, "Angle:"));
    lblUIFFangle_ = value("lblUIFFangle");
    // As wide as the widest angle: the buttons beside it stay where they
    // are whether it shows one or not.
    lblUIFFangle_->setFixedWidth(lblUIFFangle_->fontMetrics().horizontalAdvance(QStringLiteral("-0000")));
    r10->addWidget(lblUIFFangle_);
    r10->addWidget(command("cmdTransferFE", "Transfer f.e.", "Transfer the selected force element."));
    r10->addWidget(command("cmdEditFE", "Edit f.e.", "Edit the selected force element."));
    r10->addWidget(command("cmdDeleteFE", "Delete f.e.", "Delete the selected force element."));

    auto *r11 = row();
    r11->addWidget(caption(this, "HQ:"));
    r11->addWidget(bounded("lblUIparentname", 12, 1), 1);
    r11->addWidget(command("cmdSelectHQ", "Select", "Select this units HQ and set it as active."));

    rows->addWidget(caption(this, "Subordinate units (recursive)"));
    lstUIchildunits_ = new QListWidget(this);
    lstUIchildunits_->setObjectName("lstUIchildunits");
    lstUIchildunits_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstUIchildunits_->setTextElideMode(Qt::ElideNone);
    rows->addWidget(lstUIchildunits_, 2);

    auto *r14 = row();
    r14->addWidget(command("cmdEditUnit", "Edit unit", "Edit the unit"));
    r14->addWidget(command("cmdDeleteUnit", "Delete unit", "Delette this unit."));
    r14->addWidget(command("cmdCopyUnit", "Copy unit", "Create a copy of this unit."));
    r14->addWidget(command("cmdDrawAOO", "Draw aoo", "Draw the unit's area of operations."));
    r14->addWidget(command("cmdDelAOO", "Delete aoo", "Delete the unit's area of operations."));

    auto *r15 = row();
    r15->addWidget(command("cmdUnitWaypoints", "Add waypt.", "Add waypoints."));
    r15->addWidget(command("cmdEditWaypt", "Edit waypt.", "Edit waypoints."));
    r15->addWidget(command("cmdMoveWaypt", "Move wpt.", "Move a waypoint."));
    r15->addWidget(command("cmdClearWaypt", "Clear wpt.", "Remove all waypoints."));
    r15->addWidget(command("cmdHierarchy", "CoC",
                           "Draw lines between the selected unit and it's HQ (blue) and subordinate units (green)."));

    // A click on an element line passes its ID and own-element flag to unit_info. The angle label
    // changes only when an angle comes back. Errors in this and the other handlers are reported by
    // ui::trap with the given text.
    connect(lstUIfe_, &QListWidget::itemClicked, this, [this] {
        ui::trap(" when selecting a unit force element.", [this] {
            const auto angle = unit_info::lstUIfe_Click(selected_element_id(), selected_own_element());
            if (angle) lblUIFFangle_->setText(*angle);
        });
    });
    // A double click on a subordinate line passes that unit's ID to unit_info.
    connect(lstUIchildunits_, &QListWidget::itemDoubleClicked, this,
            [this] { ui::trap(" when selecting HQ.", [this] { unit_info::lstUIchildunits_DblClick(selected_subordinate_id()); }); });
    connect(chkShowAllFE_, &QCheckBox::clicked, this, [](bool on) {
        ui::trap(" when displaying unit info.", [on] { unit_info::chkShowAllFE_Click(on); });
    });

    // The view holds two callbacks and an owner. The first callback shows the content. The second
    // hides the frame, emptying the panel first only when asked. The owner is this panel, which
    // the destructor uses to unregister.
    unit_info::set_view({[this](const unit_info::Content &c) { fill(c); },
                         [this](bool clear_too) {
                             if (clear_too) clear();
                             frame_->hide();
                         },
                         this});
}

// Removes the view registered in the constructor, identified by this panel.
UnitInfoPanel::~UnitInfoPanel() { unit_info::clear_view(this); }

QLabel *UnitInfoPanel::value(const char *name) {
    auto *l = new QLabel(this);
    l->setObjectName(name);
    return l;
}

BoundedLabel *UnitInfoPanel::bounded(const char *name, int chars, int lines) {
    auto *l = new BoundedLabel(this, chars, lines);
    l->setObjectName(name);
    return l;
}

QLabel *UnitInfoPanel::label(const QString &name) const { return findChild<QLabel *>(name); }

BoundedLabel *UnitInfoPanel::bounded_label(const QString &name) const { return findChild<BoundedLabel *>(name); }

// Tries both lookups by name and sets the text on whatever they find. A name found by neither
// lookup is skipped without error.
void UnitInfoPanel::set_value(const QString &name, const QString &text) {
    if (QLabel *l = label(name)) l->setText(text);
    if (BoundedLabel *l = bounded_label(name)) l->setText(text);
}

// The button takes no focus, so clicking it leaves keyboard focus where it was.
QPushButton *UnitInfoPanel::command(const char *name, const char *caption_text, const char *tip) {
    auto *b = click::button(this, name, QString::fromLatin1(caption_text));
    b->setToolTip(QString::fromLatin1(tip));
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(true);  // the ones off at start are switched off as their commands are attached
    return b;
}

// Empties both lists, every label whose name begins with "lblUI", every bounded label and the
// picture. Captions keep their text, and the status box keeps its colour.
void UnitInfoPanel::clear() {
    lstUIfe_->clear();
    lstUIchildunits_->clear();
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith("lblUI")) l->clear();
    for (BoundedLabel *l : findChildren<BoundedLabel *>()) l->clear();
    imgUIunit_->clear();
}

// Both lists are emptied before new lines are added, so repeated fills never stack lines. Each
// text goes to the label of the same name. The fire-fan angle is cleared because the refilled list
// has no selection. The frame is shown last.
void UnitInfoPanel::fill(const unit_info::Content &c) {
    lstUIfe_->clear();
    lstUIchildunits_->clear();
    imgUIunit_->setPixmap(QPixmap::fromImage(c.picture));
    const std::pair<const char *, const QString *> texts[] = {
        {"lblUIunitname", &c.unitname},        {"lblUIparentname", &c.parentname},
        {"lblUIeastcoord", &c.east},           {"lblUInorthcoord", &c.north},
        {"lblUIFitness", &c.fitness},          {"lblUIOpStatus", &c.op_status},
        {"lblUIUnitStatus", &c.unit_class},    {"lblUISupplyReq", &c.supply_req},
        {"lblUICurrSupply", &c.curr_supply},   {"lblUIAccSupplyReq", &c.acc_supply_req},
        {"lblUIAccCurrSupply", &c.acc_curr_supply}, {"lblUIMIA", &c.mia},
        {"lblUIKIA", &c.kia},                  {"lblUIAccMIA", &c.acc_mia},
        {"lblUIAccKIA", &c.acc_kia}};
    for (const auto &[name, text] : texts) set_value(QLatin1String(name), *text);
    lblUIFFangle_->clear();
    QPalette p = picUnitState_->palette();
    // With state_face set, the box takes the panel's button colour; otherwise it takes the unit's
    // state colour.
    p.setColor(QPalette::Window, c.state_face ? palette().color(QPalette::Button) : color::to_qcolor(c.state_colour));
    picUnitState_->setPalette(p);
    // Element lines store their ID and own-element flag; subordinate lines store only their ID.
    // These are the values the selected_* getters return.
    for (const auto &r : c.elements) {
        auto *item = new QListWidgetItem(r.text, lstUIfe_);
        item->setData(Qt::UserRole, r.id);
        item->setData(kElementFlag, r.element);
    }
    for (const auto &r : c.subordinates) {
        auto *item = new QListWidgetItem(r.text, lstUIchildunits_);
        item->setData(Qt::UserRole, r.id);
    }
    frame_->show();
}

QString UnitInfoPanel::selected_element_id() const {
    const auto items = lstUIfe_->selectedItems();
    return items.isEmpty() ? QString() : items.front()->data(Qt::UserRole).toString();
}

// True only when an item is selected and its flag was stored as true.
bool UnitInfoPanel::selected_own_element() const {
    const auto items = lstUIfe_->selectedItems();
    return !items.isEmpty() && items.front()->data(kElementFlag).toBool();
}

QString UnitInfoPanel::selected_subordinate_id() const {
    const auto items = lstUIchildunits_->selectedItems();
    return items.isEmpty() ? QString() : items.front()->data(Qt::UserRole).toString();
}

#include "base/error.h"
#include "core/campaign_state.h"
#include "display/aoo.h"
#include "interaction/find_location.h"
#include "interaction/selection.h"
#include "units/unit_copy_delete.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/unit_commands.h"

namespace unit_panel {

// With no unit info frame in the shell, nothing is built or attached. The panel is parented to the
// frame, which owns it.
void install(shell::Shell &sh) {
    QWidget *frame = sh.unit_info_frame();
    if (!frame) return;
    auto *panel = new UnitInfoPanel(frame);
    // Binds a named button's click to f through the shell. Buttons not enabled at start are
    // disabled here, which is why command() enables every button when it creates it.
    auto attach = [&sh](const char *name, std::function<void()> f, bool enabled_at_start) {
        sh.on(QLatin1String(name), std::move(f));
        if (!enabled_at_start) sh.set_enabled(QLatin1String(name), false);
    };
    // Fire-fan, transfer, delete, element edit and the waypoint edit, move and clear buttons start
    // disabled; the rest start enabled.
    attach("cmdSetFirefan", [] { ui::trap(" when moving firefans.", firefans::cmdSetFirefan_Click); }, false);
    // The lambdas read the selected element's ID when clicked, not when attached.
    attach("cmdTransferFE", [panel] { unit_info::cmdTransferFE_Click(panel->selected_element_id()); }, false);
    attach("cmdDeleteFE", [panel] { unit_info::cmdDeleteFE_Click(panel->selected_element_id()); }, false);
    attach("cmdSelectHQ", [] { unit_info::cmdSelectHQ_Click(); }, true);
    attach("cmdUnitWaypoints", [] { waypoints::cmdUnitWaypoints_Click(); }, true);
    attach("cmdEditWaypt", [] { ui::trap(" when editing waypoints.", waypoints::cmdEditWaypt_Click); }, false);
    attach("cmdMoveWaypt", [] { waypoints::cmdMoveWaypt_Click(); }, false);
    attach("cmdClearWaypt", [] { waypoints::cmdClearWaypt_Click(); }, false);
    attach("cmdHierarchy", [] { ui::trap(" when drawing hierarchy lines.", unit_info::cmdHierarchy_Click); }, true);
    // Editing the selected force element in its editor; the panel is filled
    // again afterwards, whatever happened.
    attach("cmdEditFE", [panel] {
        ui::trap(
            " when editing a force element.",
            [panel] {
                auto &s = state();
                const QString id = panel->selected_element_id();
                const auto *item = panel->lstUIfe()->currentItem();
                // Only an ID starting with '{' together with a current item is edited. Anything
                // else shows unit_info's element message instead.
                if (!id.startsWith(QLatin1Char('{')) || !item) {
                    unit_info::element_message();
                } else {
                    // With no current unit, an ObjectNotSet error is raised, which ui::trap
                    // reports.
                    if (!s.current_unit) raise_error(err::ObjectNotSet);
                    s.current_unit_fe = s.current_unit->force_elements.item(id);
                    // The guard's destructor resets current_unit_fe when the block ends, including
                    // by an exception from edit_element. The element is therefore not left set
                    // after the editor.
                    struct Clear {
                        ~Clear() { state().current_unit_fe.reset(); }
                    } clear;
                    edit_fe::edit_element(s.current_unit_fe, item->text());
                }
                unit_info::refill();
            },
            ui::NoIcon, ui::kTitle);
    }, false);
    // Editing the unit shown; the dialog fills the panel again when it closes.
    attach("cmdEditUnit", [] { units::cmdEditUnit_Click(); }, true);
    // Lets the units module show a unit in this panel by ID through unit_info::show_unit_info.
    units::set_show_unit_info([](const QString &id) { unit_info::show_unit_info(id); });
    // Copying and deleting the unit shown, and deleting its area of operation.
    attach("cmdCopyUnit", [] { units::cmdCopyUnit_Click(); }, true);
    attach("cmdDeleteUnit", [] { units::cmdDeleteUnit_Click(); }, true);
    attach("cmdDelAOO", [] { units::cmdDelAOO_Click(); }, true);
    // Drawing the unit's area of operation; a right press on the map also
    // ends it, so the button's look follows the tool.
    attach("cmdDrawAOO", [] { ui::trap(" when drawing an area of operation.", aoo::cmdDrawAOO_Click); }, true);
    // Locating a unit (towns, the order of battle) selects and shows it here.
    find_location::set_unit_hooks({selection::clear_unit_selection, unit_info::show_unit_info});
}

}  // namespace unit_panel
