#pragma once
// The town list (data/towns.txt): both names of each town, its grid
// reference, population and a note.
#include <QString>

namespace refdata {

// Fills colTowns from the file; a town whose ID is already listed is
// dropped. Reports its own errors.
void load_towns();

}  // namespace refdata
