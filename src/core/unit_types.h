#pragma once
// The unit type catalogue: one entry per symbol picture in the two side
// folders, its echelon found from words in the file name.
#include <QString>

namespace refdata {

// The echelon word that a symbol file name gives ("" when none).
QString echelon_of_file_name(const QString &file_name);

// Fills colUnitTypes from data/forces/allied forces/*.gif, then the Axis
// folder. Reports its own errors.
void load_unit_types();

}  // namespace refdata
