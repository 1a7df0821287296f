#pragma once
// The unit type catalogue: one entry per symbol picture in the two side
// folders, its echelon found from words in the file name.
#include <QString>
#include <QStringList>

namespace refdata {

// The echelon word that a symbol file name gives ("" when none).
QString echelon_of_file_name(const QString &file_name);

// Adds one type per symbol file name ("Rifle Company.gif") of a side folder
// ("allied forces") to colUnitTypes, keyed by side and type; raises 457 on
// a key already present.
void add_unit_types(const QString &side, const QString &folder_name, const QStringList &file_names);

// Fills colUnitTypes from data/forces/allied forces/*.gif, then the Axis
// folder. Reports its own errors.
void load_unit_types();

}  // namespace refdata
