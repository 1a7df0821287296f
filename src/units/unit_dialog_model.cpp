/*
 * Provides the unit dialog's fixed choice lists, unit-type and HQ-candidate lists, and the text
 * rows of its pickers. Each candidate row ends with the unit's ID, and the picker handlers read it
 * back from the row's last 38 characters to look the unit up in colUnits. set_children, set_parent
 * and clear_parent fill the DialogState, which holds the chosen HQ, the temporary subordinates and
 * force elements, and the HQs to release. create_unit or update_unit consumes that state, and
 * reset clears it.
 */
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

const QStringList &unit_classes() {
    static const QStringList l{"Line unit", "Supply column", "Rear echelon"};
    return l;
}
const QStringList &nationalities() {
    static const QStringList l{"German", "Soviet", "Romanian", "Hungarian", "Italian", "Finnish", "Polish"};
    return l;
}
const QStringList &op_statuses() {
    static const QStringList l{"Deployed",   "Combat moving", "Normal moving", "Column moving",
                               "Prepped for moving", "Disorganized", "Defensive", "Attacking",
                               "Assaulting", "Recon",         "Building"};
    return l;
}
const QStringList &fitnesses() {
    static const QStringList l{"100 %", "90 %", "80 %", "70 %", "60 %", "Unfit"};
    return l;
}
const QStringList &experiences() {
    static const QStringList l{"Conscript", "Green", "Regular", "Veteran", "Elite", "Crack"};
    return l;
}

// Words are tried in the order of echelons::all(), and the first one found wins. A type name
// matches a word W if it contains W as written or W in lowercase; if nothing matches, the result
// is empty.
QString echelon_from_type_name(const QString &unittype) {
    for (const QString &word : echelons::all()) {
        const QString lower = word.toLower();
        if (unittype.contains(lower, Qt::CaseSensitive) || unittype.contains(word, Qt::CaseSensitive)) return word;
    }
    return {};
}

// The list is restricted to types of the given side (by nationality), to the echelon unless
// kShowAll is given, and to names that contain the filter text (case-sensitive, empty means no
// filter).
QStringList unit_types(const QString &side, const QString &echelon, const QString &filter) {
    QStringList out;
    for (const auto &t : state().colUnitTypes) {
        if (t->nationality != side) continue;
        if (echelon != kShowAll && t->echelon != echelon) continue;
        if (!filter.isEmpty() && !t->unittype.contains(filter, Qt::CaseSensitive)) continue;
        out << t->unittype;
    }
    return out;
}

// Unit types are keyed by side and type name joined with no separator.
std::shared_ptr<oUnitTypes> unit_type(const QString &side, const QString &unittype) {
    return state().colUnitTypes.item(side + unittype);
}

// --- HQ and subordinates ----------------------------------------------------

QString hq_label(const oUnits &u) { return u.nationality + " " + u.name + " " + u.unittype; }

// The marker is either five spaces or " (*) " for a unit that already has an HQ. Both are five
// characters wide, so the 103 blanks always put the ID at the end.
QString candidate_line(const oUnits &u) {
    return hq_label(u) + (u.parent_ID.isEmpty() ? QString(5, ' ') : QStringLiteral(" (*) ")) + QString(103, ' ') + u.ID;
}

// Candidates are chosen by affiliation, not nationality, and kShowAll turns the echelon filter
// off.
QStringList candidate_lines(const QString &side, const QString &filter) {
    QStringList out;
    for (const auto &u : state().colUnits) {
        if (u->affiliation != side) continue;
        if (filter != kShowAll && u->echelon != filter) continue;
        out << candidate_line(*u);
    }
    return out;
}

// A plain row has 5 + 103 blanks before its ID, so the first run of 40 blanks cuts it after the
// label. A marked row is cut at " (*)" followed by its blanks, which drops the marker.
QString row_text_part(const QString &row) {
    if (row.contains(QStringLiteral(" (*) "))) {
        const int at = row.indexOf(QStringLiteral(" (*)") + QString(39, ' '));
        if (at >= 0) return row.left(at);
    }
    const int at = row.indexOf(QString(40, ' '));
    return at < 0 ? row : row.left(at);
}

QString subordinate_line(const QString &text, const QString &id, int blanks) {
    return text + QString(blanks, ' ') + "#####" + id;
}

void DialogState::reset() {
    parent_ID.clear();
    colTempChildren.clear();
    colTempFE.clear();
    colOldParents.clear();
    old_parent.reset();
}

QStringList subordinate_lines(const DialogState &st) {
    // The padding between name and ID differs between the Create and Edit dialogs.
    const int blanks = st.mode == Mode::Create ? kCreateSubordinateBlanks : kEditSubordinateBlanks;
    QStringList out;
    for (const auto &c : st.colTempChildren) out << subordinate_line(c->name, c->ID, blanks);
    return out;
}

// Create replaces the list and Edit adds to it. A failed echelon comparison stops the remaining
// rows. A row that is not smaller, or a takeover that is declined, skips only that row.
void set_children(DialogState &st, const QStringList &rows, const QString &dialog_echelon) {
    if (rows.isEmpty()) return;
    ui::trap(
        " when assigning subordinate units.",
        [&] {
            auto &units = state().colUnits;
            if (st.mode == Mode::Create) st.colTempChildren.clear();
            for (const QString &row : rows) {
                const auto cand = units.item(row.right(38));
                const QString text = row_text_part(row);
                const auto cmp = echelons::compare_echelons(cand->echelon, dialog_echelon);
                if (!cmp) {
                    ui::msgbox("Error when comparing echelon sizes!", ui::OkOnly, ui::NoIcon, ui::kTitle);
                    return;
                }
                if (*cmp != "smaller") {
                    ui::msgbox("You can only assign units with lower echelon as subordinate!", ui::OkOnly,
                               ui::Exclamation, ui::kTitle);
                    continue;
                }
                if (!cand->parent_ID.isEmpty()) {
                    const auto a = ui::msgbox("Unit " + text + " is allready subordinate to another unit.\n" +
                                                  "Do you want to assign it to this unit instead?",
                                              ui::YesNo, ui::Question, ui::kTitle);
                    if (a != ui::Yes) continue;
                    const auto hq = units.item(cand->parent_ID);
                    // The current HQ is recorded so that create or update can take the subordinate
                    // off its list.
                    if (!st.colOldParents.contains(hq->ID)) st.colOldParents.add(hq, hq->ID);
                }
                // Rows already chosen are skipped after the takeover question, so their HQ is
                // still recorded.
                if (st.colTempChildren.contains(cand->ID)) continue;
                auto c = std::make_shared<oChildren>();
                c->ID = cand->ID;
                // The entry keeps the row's label text, not the unit's bare name.
                c->name = text;
                st.colTempChildren.add(c, c->ID);
            }
        },
        ui::Exclamation);
}

// This returns the HQ label only when a single row names a larger echelon; on any refusal or error
// it returns nullopt and parent_ID stays as it was.
std::optional<QString> set_parent(DialogState &st, const QStringList &rows, const QString &dialog_echelon,
                                  const std::shared_ptr<oUnits> &edited) {
    if (rows.isEmpty()) return std::nullopt;
    std::optional<QString> label;
    ui::trap(" when setting a unit's HQ.", [&] {
        if (rows.size() > 1) {
            ui::msgbox("Only one unit can be parent!\nPlease limit your selection to one item.", ui::OkOnly,
                       ui::Exclamation, ui::kTitle);
            return;
        }
        auto &units = state().colUnits;
        // The edited unit's current HQ is recorded before the echelon checks.
        if (edited && !edited->parent_ID.isEmpty()) st.old_parent = units.find(edited->parent_ID);
        const auto cand = units.item(rows.first().right(38));
        const auto cmp = echelons::compare_echelons(cand->echelon, dialog_echelon);
        if (!cmp) {
            ui::msgbox("Error when comparing echelon sizes!", ui::OkOnly, ui::NoIcon, ui::kTitle);
            return;
        }
        if (*cmp != "larger") {
            ui::msgbox("You can only assign a unit with a higher echelon as HQ!", ui::OkOnly, ui::Exclamation,
                       ui::kTitle);
            return;
        }
        st.parent_ID = cand->ID;
        label = hq_label(*cand);
    });
    return label;
}

// The current HQ is recorded so that update_unit takes the unit off its list.
void clear_parent(DialogState &st, const std::shared_ptr<oUnits> &edited) {
    st.parent_ID.clear();
    if (edited && !edited->parent_ID.isEmpty()) st.old_parent = state().colUnits.find(edited->parent_ID);
}

}  // namespace unit_dialog
