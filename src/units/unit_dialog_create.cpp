// The unit dialog's Create and Update: the checks of the fields, the new or
// updated unit with its links, and the links copied for editing.
#include "units/unit_dialog_model.h"

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/ui.h"
#include "units/edit_fe.h"
#include "units/unit_colors.h"

namespace unit_dialog {

namespace {

// This returns false so that validate can report and fail in a single `return refuse(...)`.
bool refuse(const QString &text) {
    ui::msgbox(text, ui::OkOnly, ui::Exclamation, ui::kTitle);
    return false;
}

// A supply box's value, read as its check reads it (0 when empty).
std::optional<int16_t> supply_value(const QString &text) { return edit_fe::int16_of(text); }

// Storing a box that still shows its prompt as empty keeps the prompt text out of the unit.
QString without_prompt(const QString &text, const QString &prompt) { return text == prompt ? QString() : text; }

// This dereferences both supply values without a check, so the Fields must already have passed
// validate. Empty boxes are stored as 0.
void write_fields(oUnits &u, const Fields &f, Mode mode) {
    u.supply_req = *supply_value(f.supply_req);
    u.current_supply = *supply_value(f.current_supply);
    u.color = f.color;
    u.symbol = f.symbol;
    u.name = f.name;
    u.nationality = f.nationality;
    u.gm_email = f.gm_email;
    // The prompt differs between Create and Edit, so the mode chooses which text counts as blank.
    u.gm_name = without_prompt(f.gm_name, mode == Mode::Create ? kCreateGmPrompt : kEditGmPrompt);
    u.player_email = f.player_email;
    u.player_name = without_prompt(f.player_name, mode == Mode::Create ? kCreatePlayerPrompt : kEditPlayerPrompt);
    u.unittype = f.unittype;
    u.fitness = f.fitness;
    u.op_status = f.op_status;
    // The state combo's text is stored as its code, and any unknown text becomes 0.
    u.state = unit_colors::state_code(f.state_text);
    // The unit class text is stored in order_id.
    u.order_id = f.unit_class;
}

// What Create leaves for the placing: the links to other units.
struct Pending {
    // This is the ID of the built unit. apply_pending_create finds it in colUnits by this ID, so
    // it only takes effect once the unit has been added.
    QString unit_id;
    QString parent_ID;
    // These are the subordinates whose own parent links are set only when the pending create is
    // applied.
    QStringList child_ids;
    // These are the HQs that currently list a chosen subordinate; the subordinate is taken off
    // their lists when the create is applied.
    std::vector<std::shared_ptr<oUnits>> old_parents;
};
// There is a single slot, so a second create_unit before apply_pending_create replaces the first
// one's links.
std::optional<Pending> g_pending;

}  // namespace

// The checks run in a fixed order, and only the first one that fails is reported. Empty supply
// boxes pass both the digits check and the range check, because they read as 0.
bool validate(const Fields &f, Mode mode, const DialogState &st) {
    const bool create = mode == Mode::Create;
    if (!unit_classes().contains(f.unit_class))
        return refuse(create ? "Please select a unit class." : "Please select a valid unit class!");
    if (create && f.echelon.isEmpty()) return refuse("Please select an echelon.");
    if (f.name.isEmpty()) return refuse("Please name the unit.");
    if (!f.supply_req.isEmpty() && !edit_fe::number_of(f.supply_req))
        return refuse("Please use numbers only in the Supply Requrements field!");
    if (!f.current_supply.isEmpty() && !edit_fe::number_of(f.current_supply))
        return refuse("Please use numbers only in the Current Supply field!");
    // This catches digits that parse but fall outside int16, for example 40000.
    if (!supply_value(f.supply_req))
        return refuse("Please use numbers from -32768 to 32767 in the Supply Requrements field!");
    if (!supply_value(f.current_supply))
        return refuse("Please use numbers from -32768 to 32767 in the Current Supply field!");

    using entry_text::Field;
    struct Text {
        const QString &text;
        const char *what;
        Field kind;
    };
    // The order of this table sets which text field's error is reported first.
    const Text texts[] = {
        {f.name, "Unit name", Field::Escaped},          {f.nationality, "Nationality", Field::Plain},
        {f.player_name, "Player name", Field::Escaped}, {f.player_email, "Player email", Field::Plain},
        {f.gm_name, "GM name", Field::Escaped},         {f.gm_email, "GM email", Field::Plain},
        {f.echelon, "Echelon", Field::Plain},           {f.op_status, "OP status", Field::Plain},
        {f.fitness, "Fitness", Field::Plain},
    };
    for (const auto &t : texts)
        if (!entry_text::check(t.text, QString::fromLatin1(t.what), t.kind)) return false;

    // The units the links name must all be there.
    const auto &units = state().colUnits;
    const QString tail = create ? " when creating units." : " when updating units.";
    // Both create_unit and update_unit look up these IDs with item() without a further check, so
    // they must be present here.
    if (!st.parent_ID.isEmpty() && !units.contains(st.parent_ID)) {
        ui::error_box(err::KeyNotFound, tail);
        return false;
    }
    for (const auto &c : st.colTempChildren) {
        if (!units.contains(c->ID)) {
            ui::error_box(err::KeyNotFound, tail);
            return false;
        }
    }
    return true;
}

// The precondition is that validate passed with the same state, because the HQ lookup is not
// checked. Children go into the unit at once, but the subordinates' own parent links wait for
// apply_pending_create.
std::shared_ptr<oUnits> create_unit(const Fields &f, DialogState &st) {
    auto &s = state();
    auto u = std::make_shared<oUnits>();
    write_fields(*u, f, Mode::Create);
    u->ID = object_ids::new_guid();
    u->affiliation = f.side;
    u->echelon = f.echelon;
    if (!st.parent_ID.isEmpty()) {
        const auto hq = s.colUnits.item(st.parent_ID);
        u->parent_ID = hq->ID;
        u->parent_name = hq->name;
    }
    Pending p;
    p.unit_id = u->ID;
    p.parent_ID = st.parent_ID;
    for (const auto &c : st.colTempChildren) {
        u->children.add(c, c->ID);
        p.child_ids << c->ID;
    }
    // The old parents are saved before st.reset() clears them.
    p.old_parents = st.colOldParents.items();
    for (const auto &fe : st.colTempFE) u->force_elements.add(fe, fe->ID);
    g_pending = std::move(p);
    s.current_unit = u;
    // The unit is not yet in colUnits; place_unit hands it to the placing step.
    s.frmMain.place_unit = true;
    st.reset();
    return u;
}

// This runs once per create: the pending data is moved out and cleared first, so each early return
// still leaves no pending create. It does nothing if the unit was never added to colUnits.
void apply_pending_create() {
    if (!g_pending) return;
    const Pending p = std::move(*g_pending);
    g_pending.reset();
    auto &units = state().colUnits;
    const auto u = units.find(p.unit_id);
    if (!u || u->ID != p.unit_id) return;
    if (!p.parent_ID.isEmpty()) {
        // The link is added only if missing, so applying twice or linking beforehand gives no
        // duplicate entry.
        if (const auto hq = units.find(p.parent_ID); hq && !hq->children.contains(u->ID)) {
            auto c = std::make_shared<oChildren>();
            c->ID = u->ID;
            c->name = u->name;
            hq->children.add(c, c->ID);
        }
    }
    for (const QString &id : p.child_ids) {
        const auto sub = units.find(id);
        // A subordinate deleted since the dialog closed is skipped.
        if (!sub) continue;
        sub->parent_ID = u->ID;
        sub->parent_name = u->name;
        for (const auto &old : p.old_parents)
            if (old != u && old->children.contains(id)) old->children.remove(id);
    }
}

void drop_pending_create() { g_pending.reset(); }
bool create_pending() { return g_pending.has_value(); }

// The order of steps matters. The former subordinates are freed before the chosen ones are linked,
// so a subordinate that stays chosen ends up linked again. The HQ entry is added under the old
// name and renamed once the new name is written.
bool update_unit(oUnits &u, const Fields &f, DialogState &st) {
    if (!validate(f, Mode::Edit, st)) return false;
    auto &units = state().colUnits;
    const QString old_name = u.name;

    // The former HQ lets the unit go.
    if (st.old_parent) {
        // The unit leaves its former HQ's list before a new HQ is linked, so a reassignment leaves
        // no entry in the old list.
        if (st.old_parent->children.contains(u.ID)) st.old_parent->children.remove(u.ID);
        st.old_parent.reset();
    }
    std::shared_ptr<oUnits> hq;
    if (!st.parent_ID.isEmpty()) {
        hq = units.item(st.parent_ID);
        if (!hq->children.contains(u.ID)) {
            auto c = std::make_shared<oChildren>();
            c->ID = u.ID;
            // The name is not yet updated at this point; the entry is renamed after write_fields.
            c->name = old_name;
            hq->children.add(c, c->ID);
        }
        u.parent_ID = hq->ID;
        u.parent_name = hq->name;
    } else {
        u.parent_ID.clear();
        u.parent_name.clear();
    }
    // The former subordinates are free; the chosen ones are taken below.
    for (const auto &c : u.children)
        if (const auto sub = units.find(c->ID)) {
            sub->parent_ID.clear();
            sub->parent_name.clear();
        }
    // The lists are rebuilt from the dialog's temporary copies below.
    u.children = Collection<oChildren>();
    u.force_elements = Collection<oUnitForceElements>();

    write_fields(u, f, Mode::Edit);

    for (const auto &c : st.colTempChildren) {
        u.children.add(c, c->ID);
        // validate has checked that every chosen subordinate exists, so item() finds it.
        const auto sub = units.item(c->ID);
        sub->parent_ID = u.ID;
        sub->parent_name = u.name;
        for (const auto &old : st.colOldParents)
            if (old.get() != &u && old->children.contains(c->ID)) old->children.remove(c->ID);
    }
    for (const auto &fe : st.colTempFE) u.force_elements.add(fe, fe->ID);
    // The HQ's list names the unit as it is now called.
    if (hq) hq->children.item(u.ID)->name = u.name;

    st.reset();
    state().unit_edited = true;
    return true;
}

// The entries are copied into new objects, so edits in the dialog leave the unit's own lists
// untouched until update_unit replaces them.
void copy_links_for_edit(const oUnits &u, DialogState &st) {
    st.colTempChildren.clear();
    for (const auto &c : u.children) st.colTempChildren.add(std::make_shared<oChildren>(*c), c->ID);
    st.colTempFE.clear();
    for (const auto &fe : u.force_elements)
        st.colTempFE.add(std::make_shared<oUnitForceElements>(*fe), fe->ID);
}

}  // namespace unit_dialog
