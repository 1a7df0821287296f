#pragma once
// Force elements as the unit dialog and the force-element editor handle
// them: the numbers typed into their boxes, the lines of the element list
// (the ID hidden behind a run of blanks) and the editor's checks.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct oUnitForceElements;

namespace edit_fe {

// A text that as a whole reads as a number (optional sign, digits, optional
// decimal part, optional exponent; blanks around it allowed).
std::optional<double> number_of(const QString &text);
// The 16-bit value a box stores: 0 when empty, else number_of() with
// halves rounded to even; none when the text is not a number or the value
// lies outside -32768 to 32767. What a box accepts is what it stores.
std::optional<int16_t> int16_of(const QString &text);

// Which dialog a list line belongs to; the run of blanks before the ID
// differs.
enum class Mode { Create, Edit };
enum class LineKind { Added, Rebuilt, Opening };

// Index of a free-text element.
constexpr int16_t kFreeText = 999;

// An element's description: its catalogue entry's (the n-th entry of
// colForceElements, 5 past the end) or its free text.
QString description(const oUnitForceElements &fe);

// One line of the element list. `typed_chars` is the number of characters
// typed into the quantity box (only for an added line).
QString line(const oUnitForceElements &fe, const QString &description, LineKind kind, Mode mode,
             int typed_chars = 0);
// A line's ID: its last 38 characters.
QString id_of_line(const QString &line);
// The editor's caption for a line: up to and including the first blank of
// the first run of ten blanks ("" when there is none).
QString caption_of_line(const QString &line);

// The editor's boxes as typed.
struct Entries {
    QString experience, quantity, ammo, mia, kia;
};
// The editor's checks, in order; the first refusal's message, or nothing
// when every box can be stored (numbers within 16 bits, text the file can
// hold). Shows no box.
QString editor_problem(const Entries &e);
// Writes the boxes into the element (call only when editor_problem is empty).
void apply_editor(oUnitForceElements &fe, const Entries &e);

}  // namespace edit_fe
