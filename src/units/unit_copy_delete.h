#pragma once
// Copying the shown unit, deleting it or the whole selection, and deleting
// the shown unit's area of operation: the panel's "Copy unit", "Delete unit"
// and "Delete aoo", Edit > "Delete selected units..." and the unit pop-up's
// "Delete..." / "Delete all...".
#include <QString>
#include <memory>

struct oUnits;

namespace units {

// A new unit built from `source`: every field taken over (supply, unit
// class and the waypoints' leg lengths too), a new ID and the given name,
// no subordinates, and new force elements, area points and waypoints (same
// values, new IDs) that share nothing with the source. Not yet in colUnits,
// without controls and not linked to its HQ.
std::shared_ptr<oUnits> make_copy(const oUnits &source, const QString &name);

// "Copy unit": asks, takes the new name (Cancel ends the copy), builds the
// copy, puts it in colUnits with its icon and overview marker on the
// source's position, links it to the source's HQ and shows it in the panel.
// A copy that cannot be finished leaves nothing behind.
void cmdCopyUnit_Click();

// Takes one unit out of the campaign: hides its icon, overview marker and
// state marker and tags them "deleted", removes its link from its HQ, frees
// its subordinates, removes it from colUnits and from the selection. Links
// that name no unit are stepped over.
void delete_unit(const std::shared_ptr<oUnits> &u);

// "Delete unit" / "Delete...": asks, deletes current_unit, closes the panel.
// The panel closes and the map is repainted after an error as well.
void cmdDeleteUnit_Click();

// "Delete selected units..." / "Delete all...": asks, deletes every unit of
// the selection in selection order, then empties the selection, puts the
// menus into the single-unit state and repaints, after an error as well.
void mnuDeleteSelected_Click();

// "Delete aoo": asks, then empties the shown unit's area of operation.
void cmdDelAOO_Click();

}  // namespace units
