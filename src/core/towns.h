#pragma once
// The town list (data/towns.txt): both names of each town, its grid
// reference, population and a note.
#include <QByteArray>
#include <QString>

namespace seqtext {
class Reader;
}

namespace refdata {

// Reads town records into colTowns; a town whose ID is already listed is
// dropped. Raises on the first error, keeping the towns before it.
void read_towns(seqtext::Reader &in);

// Fills colTowns from the file; a town whose ID is already listed is
// dropped. Reports its own errors.
void load_towns();

// Why a town cannot be saved as it stands, in a message that names it (the
// first one in list order): a text field that holds a double quote, which
// the file cannot hold (a file made by hand may have one in a field without
// quotes; written as an apostrophe, two IDs could become one and the next
// start would drop a town), or a character Windows-1252 has not. Empty when
// every town would read back as itself.
QString unsaved_town();

// The bytes of data/towns.txt as colTowns stands: one town a line in
// collection order (axis name, allied name, easting, northing, notes,
// population, ID), CR LF. Raises seqtext::FileError 13 with unsaved_town()'s
// message when a town cannot be saved.
QByteArray towns_file();

// Writes data/towns.txt through a temporary file and a rename; raises
// AppError when it fails, and the old file stays.
void save_towns();

}  // namespace refdata
