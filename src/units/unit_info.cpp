/*
 * Builds what the unit information panel shows for one unit from the campaign state, and handles
 * the panel's list clicks and buttons. build reads the unit, its HQ, the subordinate rows from
 * oob_lists::collect_subordinates and every force element. When show_all is set it also merges the
 * subordinates' elements into accumulated lines. show_unit_info runs build and passes the result
 * to the View a widget registered in g_view through set_view. The handlers work on
 * state().current_unit and current_unit_fe and refill or reselect through show_unit_info. Most of
 * them report errors through ui::trap or their own catch.
 */
#include "units/unit_info.h"

#include <optional>

#include "base/error.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/oob_lists.h"
#include "core/shell.h"
#include "core/ui.h"
#include "interaction/selection.h"
#include "operations/firefans.h"

namespace unit_info {
namespace {

// The single registered view. It stays empty until a widget calls set_view, so every use checks
// fill or hide before calling it.
View g_view;

// Runs f and swallows only a ControlMissing error, so a button the current shell lacks is skipped.
// Any other error is rethrown to the caller.
template <class F>
void if_present(F f) {
    try {
        f();
    } catch (const std::exception &e) {
        if (error_number_of(e) != err::ControlMissing) throw;
    }
}

void set_enabled(const char *name, bool on) {
    if_present([&] { shell::current().set_enabled(QLatin1String(name), on); });
}

// Single blanks join the three fields; build uses this for both the unit's label and its HQ's
// label.
QString three_fields(const oUnits &u) { return u.nationality + ' ' + u.name + ' ' + u.unittype; }

// An accumulated entry: catalogue elements by (number, experience),
// free-text ones by (free text, experience).
struct Accumulated {
    // index holds the catalogue number, or 999 for a free-text element. The sums are int64_t while
    // they build up, and build narrows them to int32_t only for the finished line.
    int16_t index = 0;
    QString experience, free_text;
    int64_t quantity = 0, ammo = 0, mia = 0, kia = 0;
};

// Entries merge only when number and experience match, and free-text ones (999) also need the same
// text. Two 999 "Regular" elements with different texts stay on separate lines, while two
// number-12 "Regular" ones merge whatever their free text.
bool same_entry(const Accumulated &a, const oUnitForceElements &fe) {
    if (a.index != fe.Index || a.experience != fe.experience) return false;
    return fe.Index != 999 || a.free_text == fe.free_text;
}

QString description_of(int16_t index, const QString &free_text) {
    // 999 takes the free text as it stands; any other number is looked up by position in
    // colForceElements.
    if (index == 999) return free_text;
    return state().colForceElements.item(static_cast<int>(index))->description;
}

// Aiming a fan of the unit no longer in view would only fail.
void end_fan_aiming() {
    auto &m = state().frmMain;
    // Outside the fire-fan mode the temporary line is left alone. Otherwise it is hidden and reset
    // to width 1 and colour 0, so the next aim starts from a plain line.
    if (!m.firefan_mode) return;
    m.firefan_mode = false;
    m.linTempLine.Visible = false;
    m.linTempLine.BorderWidth = 1;
    m.linTempLine.BorderColor = 0;
}

void mark(const oUnits &u) {
    auto &icons = state().frmMain.imgUnit;
    // An img_index of 0 or below, or one the icon array lacks, is skipped without an error.
    if (u.img_index > 0 && icons.exists(u.img_index)) icons[u.img_index].border = true;
}

}  // namespace

QString pad_quantity(int32_t q) {
    // The magnitude is taken in 64 bits, so negating the lowest int32_t cannot overflow. Only the
    // digits are padded: -3 gives "3", then "03", then "-03", so a negative quantity also takes
    // three characters.
    const QString digits = QString::number(q < 0 ? -static_cast<int64_t>(q) : static_cast<int64_t>(q));
    if (q < 0) return '-' + digits.rightJustified(2, '0');
    return digits.rightJustified(3, '0');
}

QString element_text(const QString &description, int32_t quantity, const QString &experience, int32_t ammo,
                     int32_t mia, int32_t kia) {
    QString t = description + QStringLiteral(" x ") + pad_quantity(quantity) + QStringLiteral(", ") + experience +
                QStringLiteral(" ,ammo = ") + QString::number(ammo);
    // Casualties are written only when positive: MIA 2 and KIA 0 add ", casulties = 2 MIA", and
    // neither adds nothing. ("Rifle squad", 7, "Veteran", 40, 0, 0) gives "Rifle squad x 007,
    // Veteran ,ammo = 40".
    if (mia > 0 && kia > 0)
        t += QStringLiteral(", casulties = %1 MIA, %2 KIA").arg(mia).arg(kia);
    else if (mia > 0)
        t += QStringLiteral(", casulties = %1 MIA").arg(mia);
    else if (kia > 0)
        t += QStringLiteral(", casulties = %1 KIA").arg(kia);
    return t;
}

QString element_description(const oUnitForceElements &fe) { return description_of(fe.Index, fe.free_text); }

QString element_line(const oUnitForceElements &fe) {
    // The ID follows kElementIdGap blanks, so it sits at the end of the line, past the shown text.
    return element_text(element_description(fe), fe.quantity, fe.experience, fe.ammo, fe.MIA, fe.KIA) +
           QString(kElementIdGap, ' ') + fe.ID;
}

// Depths 0 and 1 get no indent, depth 2 gets 3 blanks, and each further level adds 4, capped at
// depth 10. Depth 3 gives 7, and depth 10 or more gives 35.
int indent_of(int depth) { return depth <= 1 ? 0 : 3 + 4 * (std::min(depth, 10) - 2); }

QString subordinate_line(const oUnits &u, int depth) {
    return QString(indent_of(depth), ' ') + u.name + ' ' + u.unittype + QString(kSubordinateIdGap, ' ') +
           QStringLiteral("###") + u.ID;
}

// Each row from collect_subordinates carries a subordinate's ID, and in name its depth as text,
// which feeds indent_of. Every ID is looked up in colUnits, and item raises for one it lacks.
Content build(const QString &unit_id, bool show_all) {
    auto &s = state();
    const auto u = s.colUnits.item(unit_id);
    Content c;
    c.unit_id = u->ID;
    // Without an icon the picture stays an empty QImage.
    if (u->img_index > 0 && s.frmMain.imgUnit.exists(u->img_index)) c.picture = s.frmMain.imgUnit[u->img_index].picture;
    c.unitname = three_fields(*u);
    // An empty parent_ID leaves parentname empty; any other must name a unit in colUnits.
    if (!u->parent_ID.isEmpty()) c.parentname = three_fields(*s.colUnits.item(u->parent_ID));
    c.supply_req = QString::number(u->supply_req);
    c.curr_supply = QString::number(u->current_supply);
    c.op_status = u->op_status;
    c.fitness = u->fitness;

    Collection<oChildren> rows;
    oob_lists::collect_subordinates(u->ID, rows);
    // subs keeps the subordinates in row order, so the accumulation pass below needs no second
    // lookup.
    std::vector<std::shared_ptr<oUnits>> subs;
    subs.reserve(static_cast<size_t>(rows.count()));
    for (const auto &row : rows) {
        const auto su = s.colUnits.item(row->ID);
        c.subordinates.push_back({subordinate_line(*su, row->name.toInt()), su->ID, false});
        subs.push_back(su);
    }

    int64_t mia = 0, kia = 0;
    for (const auto &fe : u->force_elements) {
        mia += fe->MIA;
        kia += fe->KIA;
        // The unit's own lines carry their element ID and element = true; only these let
        // lstUIfe_Click turn the element buttons on.
        c.elements.push_back({element_line(*fe), fe->ID, true});
    }
    c.mia = QString::number(mia);
    c.kia = QString::number(kia);

    // The supply and casualty totals always include the subordinates; show_all decides only
    // whether their merged element lines are listed. For example, two subordinates each with 10 of
    // number 12 at "Regular" give one line "... x 020".
    int64_t sub_req = 0, sub_curr = 0, sub_mia = 0, sub_kia = 0;
    std::vector<Accumulated> acc;
    for (const auto &su : subs) {
        sub_req += su->supply_req;
        sub_curr += su->current_supply;
        for (const auto &fe : su->force_elements) {
            sub_mia += fe->MIA;
            sub_kia += fe->KIA;
            auto it = std::find_if(acc.begin(), acc.end(), [&](const Accumulated &a) { return same_entry(a, *fe); });
            if (it == acc.end()) {
                // The first occurrence starts an entry with its own values, and later matches add
                // quantity, ammo, MIA and KIA to it.
                acc.push_back({fe->Index, fe->experience, fe->free_text, fe->quantity, fe->ammo, fe->MIA, fe->KIA});
            } else {
                it->quantity += fe->quantity;
                it->ammo += fe->ammo;
                it->mia += fe->MIA;
                it->kia += fe->KIA;
            }
        }
    }
    if (show_all) {
        for (const auto &a : acc)
            c.elements.push_back({element_text(description_of(a.index, a.free_text), static_cast<int32_t>(a.quantity),
                                               a.experience, static_cast<int32_t>(a.ammo),
                                               static_cast<int32_t>(a.mia), static_cast<int32_t>(a.kia)),
                                  QString(), false});
    }

    // State 0 uses the button face colour, states 1 to 3 each pick a fixed colour, and any other
    // value gives colour 0 without the face.
    switch (u->state) {
    case 0: c.state_face = true; break;
    case 1: c.state_face = false, c.state_colour = 0xFF00; break;
    case 2: c.state_face = false, c.state_colour = 0xFFFF; break;
    case 3: c.state_face = false, c.state_colour = 0xFF; break;
    default: c.state_face = false, c.state_colour = 0; break;
    }
    c.acc_mia = QString::number(mia + sub_mia);
    c.acc_kia = QString::number(kia + sub_kia);
    grid::pixel_to_grid(u->xcoord, u->ycoord, c.east, c.north);
    c.acc_supply_req = QString::number(u->supply_req + sub_req);
    c.acc_curr_supply = QString::number(u->current_supply + sub_curr);
    // The class label shows order_id.
    c.unit_class = u->order_id;
    c.has_waypoints = u->waypoints.count() > 0;
    return c;
}

void set_view(View view) { g_view = std::move(view); }
void clear_view(const void *owner) {
    // Only the registered owner can drop the view, so a panel being destroyed cannot clear a newer
    // panel's registration.
    if (g_view.owner == owner) g_view = View{};
}

void show_unit_info(const QString &unit_id) {
    auto &s = state();
    auto &m = s.frmMain;
    auto &sh = shell::current();
    try {
        sh.refresh_overview();
        // The element buttons go off and current_unit_fe is cleared before building, because the
        // new content has no element selected. build runs before current_unit changes, so a failed
        // build leaves the current unit as it was.
        for (const char *b : {"cmdSetFirefan", "cmdTransferFE", "cmdEditFE", "cmdDeleteFE"}) set_enabled(b, false);
        s.current_unit_fe.reset();
        end_fan_aiming();
        const Content c = build(unit_id, m.show_all_fe);
        s.current_unit = s.colUnits.item(unit_id);
        m.unit_info_shown = true;
        if (g_view.fill) g_view.fill(c);
        // The waypoint edit buttons follow has_waypoints, while cmdUnitWaypoints is enabled for
        // any shown unit.
        for (const char *b : {"cmdEditWaypt", "cmdMoveWaypt", "cmdClearWaypt"}) set_enabled(b, c.has_waypoints);
        set_enabled("cmdUnitWaypoints", true);
        sh.refresh_map();
    } catch (const std::exception &e) {
        // Nothing half-filled stays in view.
        m.unit_info_shown = false;
        // hide(true) empties the panel as well as hiding it.
        if (g_view.hide) g_view.hide(true);
        ui::msgbox(QStringLiteral("Error %1 when displaying unit info.\n"
                                  "Please try runing the Check&Repair function found in the tool menu.")
                       .arg(error_number_of(e)),
                   ui::OkOnly, ui::Exclamation, ui::kTitle);
    }
}

void show_grid_labels(const QString &east, const QString &north) {
    auto &sh = shell::current();
    sh.set_text(QStringLiteral("lblUIeastcoord"), east);
    sh.set_text(QStringLiteral("lblUInorthcoord"), north);
}

void refill() {
    // Rebuilds for the same unit, picking up a changed show_all_fe or changed elements.
    if (state().current_unit) show_unit_info(state().current_unit->ID);
}

void hide_panel() {
    state().frmMain.unit_info_shown = false;
    if (g_view.hide) g_view.hide(false);
}

std::optional<QString> lstUIfe_Click(const QString &element_id, bool own_element) {
    std::optional<QString> angle;
    auto &s = state();
    const bool ok = ui::trap(
        " when selecting a unit force element.",
        [&] {
            // Only IDs beginning with '{' are element IDs. For anything else the function returns
            // at once, answers nothing and changes nothing.
            if (!element_id.startsWith('{')) return;
            if (!s.current_unit) raise_error(err::ObjectNotSet);
            s.current_unit_fe = s.current_unit->force_elements.item(element_id);
            angle = QString();
            // Under "show all", or for an accumulated line, the element buttons stay off and the
            // angle label is emptied. For an own element the fan button and angle follow
            // firefans::panel_fan.
            if (!s.frmMain.show_all_fe && own_element) {
                for (const char *b : {"cmdTransferFE", "cmdEditFE", "cmdDeleteFE"}) set_enabled(b, true);
                const auto fan = firefans::panel_fan(s.current_unit_fe.get());
                set_enabled("cmdSetFirefan", fan.enabled);
                angle = fan.angle_text;
            }
            auto &sh = shell::current();
            sh.refresh_overview();
            sh.refresh_map();
        },
        ui::NoIcon, ui::kTitle);
    // After a reported error no element stays chosen.
    if (!ok) s.current_unit_fe.reset();
    return angle;
}

void lstUIchildunits_DblClick(const QString &unit_id) {
    ui::trap(
        " when selecting HQ.",
        [&] {
            if (unit_id.isEmpty()) return;
            // show_unit_info reports its own errors, so the subordinate still becomes the only
            // selected unit and gets its border even when the fill fails.
            selection::clear_unit_selection();
            show_unit_info(unit_id);
            const auto u = state().colUnits.item(unit_id);
            state().colSelectedUnits.add(u, u->ID);
            mark(*u);
        },
        ui::NoIcon, ui::kTitle);
}

void chkShowAllFE_Click(bool checked) {
    state().frmMain.show_all_fe = checked;
    refill();
}

void cmdSelectHQ_Click() {
    ui::trap(
        " when selecting HQ.",
        [] {
            auto &s = state();
            // Without a current unit, or with one that has no HQ, nothing happens.
            if (!s.current_unit || s.current_unit->parent_ID.isEmpty()) return;
            selection::clear_unit_selection();
            const auto hq = s.colUnits.item(s.current_unit->parent_ID);
            s.colSelectedUnits.add(hq, hq->ID);
            show_unit_info(hq->ID);
            mark(*hq);
        },
        ui::NoIcon, ui::kTitle);
}

void element_message() {
    ui::msgbox(QStringLiteral("Unable to acquire a force element ID!\n"
                              "Click on the map, re-select the unit,\n"
                              "select an element from the list and try again!"),
               ui::OkOnly, ui::Exclamation, ui::kTitle);
}

void cmdTransferFE_Click(const QString &element_id) {
    ui::trap(" when transferring a force element.", [&] {
        // As Edit: only a line that carries an element ID starts a transfer.
        if (!element_id.startsWith('{')) {
            element_message();
            return;
        }
        auto &s = state();
        if (!s.current_unit) raise_error(err::ObjectNotSet);
        auto &m = s.frmMain;
        // Only records which element moves and from which unit, then switches the transfer mode
        // on; no element moves here.
        m.transfer_fe_id = element_id;
        m.transfer_fe_from = s.current_unit->ID;  // the giver, whatever is shown later
        m.transfer_fe_mode = true;
    });
}

void cmdDeleteFE_Click(const QString &element_id) {
    ui::trap(
        " when deleting a force element.",
        [&] {
            auto &s = state();
            // A blank ID shows the element message, and any other ID is removed from
            // current_unit's elements. The panel is refilled in both cases.
            if (element_id.trimmed().isEmpty()) {
                element_message();
            } else {
                if (!s.current_unit) raise_error(err::ObjectNotSet);
                s.current_unit->force_elements.remove(element_id);
            }
            refill();
        },
        ui::NoIcon, ui::kTitle);
}

void cmdHierarchy_Click() {
    auto &sh = shell::current();
    auto &m = state().frmMain;
    // The button's pressed state decides the toggle. Pressed drops hierarchy_lines; unpressed
    // gives it a fresh empty collection. The map is redrawn either way.
    if (sh.pressed("cmdHierarchy")) {
        sh.set_pressed("cmdHierarchy", false);
        m.hierarchy_lines.reset();
    } else {
        sh.set_pressed("cmdHierarchy", true);
        m.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    }
    sh.refresh_map();
}

}  // namespace unit_info
