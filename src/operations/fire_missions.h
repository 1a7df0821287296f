#pragma once
// Fire missions: the data of the fire-mission dialog, its option rules and
// buttons, and the three map presses (move, select, place). The dialog
// widget (widgets/fire_missions_dialog.h) only shows this data and forwards
// its events here, so every rule runs and is tested without a window.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/records.h"

namespace fire_missions {

// Everything the dialog shows, by its controls.
struct Form {
    int mission_class = -1;  // optFiremissionFor: -1 none, 0 "Artillery", 1 "Airforce"
    int nat = 0;             // optNat: 0 "Allies", 1 "Axis"
    QStringList unit_list;   // cboFireMissionAssignement: list
    QString assigned;        // cboFireMissionAssignement: text
    int type = -1;           // optFiremissiontype 0-4, -1 none
    int pattern = 0;         // optPattern 0-4
    QString length = "0";    // txtLength
    int angle = 0;           // optAngle: 0 "N-S", 1 "E-W"
    QString rate = "0";      // txtRate
    QString shells = "0";    // txtShells
    QString month_from = "November", day_from = "25", hour_from = "07", minute_from = "00";
    QString month_to = "November", day_to = "25", hour_to = "07", minute_to = "00";
    QString target_id;  // txtNumberedTargetID
    QString notes;      // txtFireMissionNotes
    QString east = "00.00", north = "00.00";  // lblEastcoord, lblNorthcoord
    bool selection = false;  // a mission is picked: Move, Update and Delete enabled
};

// The one dialog's data for the whole run, and its first state.
Form &form();
void reset_form();

// The tool window (frmFireMissions) shows the data again after the model
// changed it (a map press, a button): asked through the shell.
constexpr char kWindowName[] = "frmFireMissions";
void notify_view();

// Which controls are enabled, derived from class, type and pattern.
struct Enabling {
    bool patterns = true;      // optPattern(0-4)
    bool angle = false;        // optAngle(0, 1)
    bool length = false;       // txtLength
    bool rate_shells = true;   // txtRate, txtShells
    bool target_id = false;    // txtNumberedTargetID
    bool extra_types = true;   // optFiremissiontype(2-4) shown
};
Enabling enabling(const Form &f);

// Captions of the option groups.
QString class_caption(int index);
QString type_caption(int mission_class, int index);
QString pattern_caption(int index);
QString angle_caption(int index);
QString side_caption(int index);
const QStringList &month_list();
QStringList day_list();
QStringList hour_list();
QStringList minute_list();

// Numbers in the three number boxes: a whole text that reads as a number
// (sign, decimals, exponent), and the leading number of a text (0 when it
// does not begin with one).
bool is_number(const QString &text);
double leading_number(const QString &text);
// The number boxes' rule: empty text or a number passes.
bool number_text_ok(const QString &text);
inline const QString kOnlyNumbers = QStringLiteral("Only numbers please!");

// The option handlers, on form(); each runs only when the selection changes
// (select_*), or always (the public click procedures).
void optFiremissionFor_Click(int index);
void optNat_Click(int index);
void select_class(int index);
void select_side(int index);
void select_type(int index);
void select_pattern(int index);
void select_angle(int index);

// The artillery units of a side ("Allied" / "Axis"), by name.
QStringList artillery_units(const QString &side);

// Empties the texts and sets the dates back; selections stay.
void clear_all();

// Dialog -> record. The fields as whole numbers, or the message when length,
// rate or shells lie outside -32768 to 32767.
std::optional<QString> numbers_problem(const Form &f);
inline const QString kNumbersOutOfRange =
    QStringLiteral("Length, rate and number of shells must lie between -32768 and 32767.");
// The notes, the numbered target ID and the unit the mission is assigned to
// go through the entry check; false (after its message) when one cannot be
// stored as typed.
bool texts_fit(const Form &f);
// Writes every field but ID, xcoord and ycoord. Raises 6 (nothing written)
// when a number does not fit.
void write_record(const Form &f, oFireMission &m);
// Record -> dialog, as a Select press shows it. Raises 340 for a class, type
// or pattern that has no option (what was shown before the error stays).
void show_record(const oFireMission &m);

// Buttons.
void open();  // the tool bar command's work on the data (selections, lock)
void cmdPlaceFireMission_Click();
void cmdSelectFireMission_Click();
void cmdMoveFireMission_Click();
void cmdUpdateFireMission_Click();
void cmdDeleteFireMission_Click();
void cmdClear_Click();
void cmdFireMissionExit_Click();
inline const QString kLineNeedsLength =
    QStringLiteral("When doing a 'Line' fire mission you must use a length longer than 0!");

// Map presses.
// Places a new mission at the point (rounded down) from the dialog; traps its
// own errors; placing ends either way.
void place_fire_mission(double x, double y);
// Picks the first mission within 5 pixels on both axes and shows it.
void select_fire_mission_at(double x, double y);
// Puts the picked mission at the point (rounded, halves to even), ends the
// move and repaints the map.
void move_fire_mission(double x, double y);
// The first three steps of the map's press dispatch: true when a fire-mission
// mode took the press (whatever the button).
bool map_press(double x, double y);

}  // namespace fire_missions
