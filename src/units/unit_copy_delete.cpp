#include "units/unit_copy_delete.h"

#include "base/error.h"
#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/aoo.h"
#include "interaction/selection.h"
#include "interaction/unit_icons.h"
#include "operations/waypoint_tools.h"
#include "units/unit_info.h"

namespace units {
namespace {

const QString kDeleted = QStringLiteral("deleted");

// The index of the unit's controls: its img_index when that icon carries
// its ID, else the icon that does (0: none).
int controls_of(const oUnits &u) {
    auto &icons = state().frmMain.imgUnit;
    if (icons.exists(u.img_index) && icons[u.img_index].tag == u.ID) return u.img_index;
    int found = 0;
    icons.for_each_loaded([&](int i, UnitIconControl &icon) {
        if (found == 0 && i > 0 && icon.tag == u.ID) found = i;
    });
    return found;
}

void hide_controls(const oUnits &u) {
    auto &m = state().frmMain;
    const int i = controls_of(u);
    if (i == 0) return;
    auto &icon = m.imgUnit[i];
    icon.visible = false;
    icon.border = false;
    icon.tag = kDeleted;
    if (m.shpUnit.exists(i)) {
        m.shpUnit[i].visible = false;
        m.shpUnit[i].tag = kDeleted;
    }
    // The state display skips deleted icons, so a hidden state marker stays
    // hidden.
    if (m.shpUnitState.exists(i)) m.shpUnitState[i].visible = false;
}

// Ends with the panel closed, no unit current and the map repainted.
// The tools that work on the shown unit end with it: a route or an area
// entered for a unit that is gone would only fail at every press.
void end_tools_of_shown_unit() {
    const auto &m = state().frmMain;
    if (m.set_waypoints) waypoints::end_waypoint_entry();
    if (m.draw_aoo_mode) aoo::cmdDrawAOO_Click();
}

void finish_single_delete() {
    auto &s = state();
    end_tools_of_shown_unit();
    selection::close_unit_info();
    s.current_unit.reset();
    shell::current().refresh_overview();
}

}  // namespace

std::shared_ptr<oUnits> make_copy(const oUnits &src, const QString &name) {
    auto c = std::make_shared<oUnits>();
    c->ID = object_ids::new_guid();
    c->unittype = src.unittype;
    c->symbol = src.symbol;
    c->color = src.color;
    c->color_as_read = src.color_as_read;
    c->xcoord = src.xcoord;
    c->ycoord = src.ycoord;
    c->name = name;
    c->echelon = src.echelon;
    c->nationality = src.nationality;
    c->affiliation = src.affiliation;
    c->player_name = src.player_name;
    c->player_email = src.player_email;
    c->gm_name = src.gm_name;
    c->gm_email = src.gm_email;
    c->parent_ID = src.parent_ID;
    c->parent_name = src.parent_name;
    c->supply_req = src.supply_req;
    c->current_supply = src.current_supply;
    c->op_status = src.op_status;
    c->fitness = src.fitness;
    c->order_id = src.order_id;
    c->state = src.state;
    for (const auto &fe : src.force_elements) {
        auto n = std::make_shared<oUnitForceElements>(*fe);
        n->ID = object_ids::new_guid();
        c->force_elements.add(n, n->ID);
    }
    for (const auto &p : src.area_of_opeartion) c->area_of_opeartion.add(std::make_shared<oCoordinates>(*p));
    for (const auto &w : src.waypoints) {
        auto n = std::make_shared<oWaypoint>(*w);
        n->ID = object_ids::new_guid();
        c->waypoints.add(n, n->ID);
    }
    return c;
}

void cmdCopyUnit_Click() {
    ui::trap(
        " when copying units.",
        [] {
            auto &s = state();
            if (ui::msgbox("Create a copy of this unit?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
            const auto source = s.current_unit;
            if (!source) raise_error(err::ObjectNotSet);
            const auto name = ui::current().input("Enter new unit's name.", ui::kProgramTitle, QString());
            if (!name) return;  // Cancel: no copy
            if (!entry_text::check(*name, "Unit name", entry_text::Field::Escaped)) return;

            // Everything that can fail comes before the copy is linked or shown.
            const auto copy = make_copy(*source, *name);
            std::shared_ptr<oUnits> hq;
            if (!copy->parent_ID.isEmpty()) hq = s.colUnits.item(copy->parent_ID);
            s.colUnits.add(copy, copy->ID);
            try {
                unit_icons::make_controls(copy);
            } catch (...) {
                s.colUnits.remove(copy->ID);
                throw;
            }
            s.frmMain.shpUnit[copy->img_index].z = s.frmMain.bring_to_front();
            // A copy of a unit parked in the unit tray lies there with it: its
            // position is in tray pixels.
            s.frmMain.imgUnit[copy->img_index].in_tray = unit_in_tray(*source);
            if (hq) {
                auto link = std::make_shared<oChildren>();
                link->ID = copy->ID;
                link->name = copy->name;
                hq->children.add(link, copy->ID);
            }
            s.current_unit = copy;
            shell::current().refresh_overview();
            unit_info::show_unit_info(copy->ID);
        },
        ui::Exclamation, ui::kTitle);
}

void delete_unit(const std::shared_ptr<oUnits> &u) {
    auto &s = state();
    hide_controls(*u);
    if (!u->parent_ID.isEmpty()) {
        const auto hq = s.colUnits.find(u->parent_ID);
        if (hq && hq->children.contains(u->ID)) hq->children.remove(u->ID);
    }
    for (const auto &link : u->children) {
        const auto sub = s.colUnits.find(link->ID);
        // A subordinate that names another HQ keeps that link.
        if (!sub || !collection_keys::equal(sub->parent_ID, u->ID)) continue;
        sub->parent_ID.clear();
        sub->parent_name.clear();
    }
    if (s.colUnits.contains(u->ID) && s.colUnits.item(u->ID) == u) s.colUnits.remove(u->ID);
    if (s.colSelectedUnits.contains(u->ID)) s.colSelectedUnits.remove(u->ID);
}

void cmdDeleteUnit_Click() {
    bool asked = false;
    ui::trap(
        " when deleting a unit.",
        [&asked] {
            if (ui::msgbox("Delete this unit?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
            asked = true;
            const auto u = state().current_unit;
            if (!u) raise_error(err::ObjectNotSet);
            delete_unit(u);
        },
        ui::NoIcon, ui::kProgramTitle);
    if (!asked) return;
    ui::trap(" when deleting a unit.", finish_single_delete, ui::NoIcon, ui::kProgramTitle);
}

void mnuDeleteSelected_Click() {
    const QString tail = QStringLiteral(" when deleting selected units.");
    bool asked = false;
    bool shown_deleted = false;
    ui::trap(
        tail,
        [&] {
            if (ui::msgbox("Delete all selected units?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
            asked = true;
            auto &s = state();
            for (const auto &u : s.colSelectedUnits.items()) {
                if (u == s.current_unit) shown_deleted = true;
                delete_unit(u);
            }
        },
        ui::Exclamation, ui::kTitle);
    if (!asked) return;
    ui::trap(
        tail,
        [shown_deleted] {
            auto &s = state();
            // The panel is closed while several units are selected; should it
            // show one of them all the same, it closes with it.
            if (shown_deleted && s.frmMain.unit_info_shown) selection::close_unit_info();
            end_tools_of_shown_unit();  // current_unit goes
            s.current_unit.reset();
            s.colSelectedUnits.clear();
            selection::set_menu_state(selection::kSingle);
            shell::current().refresh_map();
            shell::current().refresh_overview();
        },
        ui::Exclamation, ui::kTitle);
}

void cmdDelAOO_Click() {
    ui::trap(" when deleting an area of operation.", [] {
        auto &s = state();
        if (!s.current_unit) return;
        if (ui::msgbox("Delete the unit's area of operations?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes)
            return;
        s.current_unit->area_of_opeartion = Collection<oCoordinates>();
        shell::current().refresh_map();
    });
}

}  // namespace units
