#pragma once
// The one check of text typed by the user. Every text box whose value is
// stored in a file goes through it before the record changes: what the
// file format cannot hold (a character outside Windows-1252, a double quote
// in a field that would turn it into ', the quote escape ÷ in a field that
// would read it back as ") is refused with a message instead of being
// changed or lost on the next save.
#include <QString>

namespace entry_text {

enum class Field {
    Plain,    // a double quote would be stored as '
    Escaped,  // a double quote is stored as ÷ and read back; ÷ itself is not
    Any,      // only the character set is checked (texts never quoted)
};

// Why the text cannot be stored as typed; empty when it can. The refused
// character is named alike in every answer: 'X' (U+XXXX).
QString problem(const QString &text, Field kind = Field::Plain);

// Shows "<what> cannot be stored: <problem>" in a box and answers false when
// the text cannot be stored as typed; true when it can.
bool check(const QString &text, const QString &what, Field kind = Field::Plain);
// The same, in a box with the given title: a dialog whose other boxes carry
// another title than the program's usual one gives its own.
bool check(const QString &text, const QString &what, Field kind, const QString &title);

}  // namespace entry_text
