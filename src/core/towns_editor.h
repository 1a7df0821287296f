#pragma once
// The work of the towns dialog and the town editor on colTowns: sorting by
// Axis name, showing grid references, checking and taking over the
// editor's fields, and where a town lies on the map.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>

struct oTowns;

namespace towns_editor {

// Bubble sort of colTowns by axis_name, ascending, comparing the names'
// Windows-1252 codes character by character (capitals before small letters,
// Š, Œ and Ž before à to ÿ); equal names keep their order.
void sort_towns();

// "EEee" -> "EE.ee": the first two characters, a point, the last two.
QString shown(const QString &stored);

// The town at a 1-based position of colTowns, or nullptr.
std::shared_ptr<oTowns> town_at(int position);

// The editor's six text boxes.
struct Fields {
    QString german_name, soviet_name, east, north, notes, population;
};

// Checks every field before anything changes: the coordinates (first two
// and last two characters of each box, four digits), the population (digits
// only, 0 to 32,767) and the texts the file must hold. Shows the refusal
// and answers false.
bool check(const Fields &f);

// Takes the fields over (after check()): "new" makes a new town with a new
// ID, adds it at the end of colTowns and leaves it in current_town; any
// other mode writes current_town. Raises AppError on a failure.
void apply(const QString &new_edit, const Fields &f);

// Writes data/towns.txt. A town the file cannot hold as it stands
// (refdata::unsaved_town) is refused in a box that names it, and nothing is
// written: answers false. Raises AppError when the file cannot be written.
bool save();

// The town's map position (grid_to_pixel of its stored reference); raises
// 13 when the reference does not read as digits.
QPoint position(const oTowns &t);

}  // namespace towns_editor
