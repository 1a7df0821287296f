#pragma once
// Unit types whose symbol pictures the program folder once held under other
// names. Campaign and unit-list files saved then store the old picture path
// and type name in their units; reading such a unit gives it the type's
// present name, so that its picture is found and every rule that reads the
// type's name (the fire-mission window's artillery list, the security and
// recon zones, the echelon read from the name) reads it as the program
// folder's data means it.
#include <QString>
#include <vector>

#include "core/records.h"

namespace renamed_unit_types {

struct Renamed {
    QString old_name, new_name;  // file names without ".gif", the same in both side folders
};

// Every renamed type, oldest name first.
const std::vector<Renamed> &all();

// When the unit's stored symbol is the path of a renamed type's old picture
// ("\data\forces\allied forces\Howitzer Battery.gif", letter case ignored
// as the stored paths' file system ignores it) and that path leads to no
// picture in the program folder: the symbol becomes the new picture's path
// in the same side folder, and the unit type, when it is exactly the old
// name, the new name. Anything else (the echelon, a type the user typed
// differently) is kept. Returns whether the unit changed.
bool renew(oUnits &u);

}  // namespace renamed_unit_types
