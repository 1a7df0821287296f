#pragma once
// The rules of the unit dialog without its window: the unit type list and
// the echelon a type's name gives, the HQ and subordinate choice, the
// checks of the fields, and Create and Update, which write a unit and its
// links in both directions.
//
// The dialog works on its own state (DialogState): in the edit mode on
// copies of the unit's subordinate entries and force elements, so nothing
// reaches the unit before Update. Create builds the new unit whole but
// changes other units (its HQ's list, the subordinates and their former
// HQs) only once the unit has been placed on the map.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/collection.h"
#include "core/records.h"

namespace unit_dialog {

enum class Mode { Create, Edit };

inline const QString kShowAll = QStringLiteral("Show all");
inline const QString kNoHq = QStringLiteral("No HQ selected");
inline const QString kSelectOne = QStringLiteral("Select one!");
inline const QString kCreatePlayerPrompt = QStringLiteral("Select/enter the player that controls this unit.");
inline const QString kCreateGmPrompt = QStringLiteral("Select/enter the GM that controls this unit.");
inline const QString kEditPlayerPrompt = QStringLiteral("Select the player that controls this unit.");
inline const QString kEditGmPrompt = QStringLiteral("Select the GM that controls this unit.");

// Fixed lists of the dialog's combos.
const QStringList &unit_classes();   // "Line unit", "Supply column", "Rear echelon"
const QStringList &nationalities();  // "German", "Soviet", ...
const QStringList &op_statuses();    // "Deployed", ...
const QStringList &fitnesses();      // "100 %", ... "Unfit"
const QStringList &experiences();    // "Conscript" ... "Crack"

// The echelon a unit type's name gives: the first of "army" ... "battery"
// found in it in lower case or with a capital first letter, capitalised;
// "" when none is found.
QString echelon_from_type_name(const QString &unittype);
// The unit types of a side whose echelon is `echelon` (any under "Show
// all") and whose name holds `filter` (case-sensitive), in catalogue order.
QStringList unit_types(const QString &side, const QString &echelon, const QString &filter);
// The catalogue entry of a type of a side (5 when there is none).
std::shared_ptr<oUnitTypes> unit_type(const QString &side, const QString &unittype);

// --- HQ and subordinates ----------------------------------------------------

// "<nationality> <name> <unittype>", then " (*) " for a unit with an HQ or
// five blanks, 103 blanks and the ID.
QString candidate_line(const oUnits &u);
// The candidate lines of a side under an echelon filter ("Show all": any).
QStringList candidate_lines(const QString &side, const QString &filter);
// The text part of a candidate line.
QString row_text_part(const QString &row);
// "<nationality> <name> <unittype>" of an HQ.
QString hq_label(const oUnits &u);
// A subordinate line: the text, a run of blanks, "#####" and the ID.
QString subordinate_line(const QString &text, const QString &id, int blanks);
constexpr int kCreateSubordinateBlanks = 82, kEditSubordinateBlanks = 147, kOpeningSubordinateBlanks = 124;

struct DialogState {
    Mode mode = Mode::Create;
    QString parent_ID;
    Collection<oChildren> colTempChildren;
    Collection<oUnitForceElements> colTempFE;
    Collection<oUnits> colOldParents;
    std::shared_ptr<oUnits> old_parent;  // edit mode: the HQ the unit had

    // Forgets every choice (Exit, and the reset after Create and Update).
    void reset();
};

// The subordinate lines of the chosen subordinates, in their order.
QStringList subordinate_lines(const DialogState &st);

// "Assign selected as this unit's subordinated unit(s)": the selected
// candidate lines, top to bottom. Reports its own boxes and errors.
void set_children(DialogState &st, const QStringList &rows, const QString &dialog_echelon);
// "Assign selected as HQ to this unit": the new text of the HQ label, or
// nothing when the HQ did not change. `edited` is the unit being edited
// (null in the create mode). Reports its own boxes and errors.
std::optional<QString> set_parent(DialogState &st, const QStringList &rows, const QString &dialog_echelon,
                                  const std::shared_ptr<oUnits> &edited);
// "Clear": no HQ; in the edit mode the unit's HQ is remembered so that
// Update takes the unit out of its list.
void clear_parent(DialogState &st, const std::shared_ptr<oUnits> &edited);

// --- Create and Update ------------------------------------------------------

// The dialog's fields as the controls show them.
struct Fields {
    QString side;  // "Allied" or "Axis" (create mode)
    QString unit_class, echelon, name, nationality;
    QString player_name, player_email, gm_name, gm_email;
    QString supply_req, current_supply;
    QString state_text, op_status, fitness;
    int32_t color = 0;
    QString unittype, symbol;
};

// Every check of Create or Update, before anything changes: the dialog's
// messages, the 16-bit range of the supply fields, the text the file
// cannot hold, and the links' units. Shows the first refusal and answers
// false.
bool validate(const Fields &f, Mode mode, const DialogState &st);

// Create: current_unit becomes the new unit, complete, not yet in colUnits;
// the place mode is switched on. The links to other units wait for
// apply_pending_create. Call after validate; resets the link choice.
std::shared_ptr<oUnits> create_unit(const Fields &f, DialogState &st);
// After the new unit has been placed (it is in colUnits): its HQ lists it,
// its subordinates name it and leave their former HQs. Does nothing when
// the waiting unit was not placed.
void apply_pending_create();
// The waiting unit will not be placed (the create mode ended).
void drop_pending_create();
bool create_pending();

// Update: writes the fields, the links in both directions and the elements
// into the unit; sets unit_edited. Validates first and changes nothing when
// a check fails (answers false then). Resets the link choice.
bool update_unit(oUnits &u, const Fields &f, DialogState &st);

// A deep copy of a unit's subordinate entries and force elements for the
// edit mode (same IDs, own objects).
void copy_links_for_edit(const oUnits &u, DialogState &st);

}  // namespace unit_dialog
