#pragma once
// Unit list files (*.uni): a set of units with everything they own
// (subordinate links, force elements, area-of-operation points, waypoints)
// and nothing else of the campaign. Line 1 is the version tag, line 2 the
// number of unit blocks, then the blocks exactly as the campaign file writes
// and reads them (campaign_writer.h, campaign_reader.h).
//
// Saving: File > "Save units" > "Save Allied units...", "Save Axis units...",
// "Save all units", "Save selected units...". Nothing is written while a unit
// lies in the unit tray; the selection must be made of whole hierarchies.
// The file is written at once (seqtext::save_atomic): when anything fails
// the file on disk is left as it was and the message says nothing was saved.
// The writers change nothing in the campaign.
//
// Loading: File > "Load units...". The whole file is read and checked first,
// then the units go through the campaign load's duplicate-ID question and
// merge (campaign_load.h): a file that fails anywhere changes nothing. Then
// the HQ/subordinate links are repaired and the map is refreshed.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/collection.h"
#include "core/records.h"

struct CampaignState;

namespace unit_lists {

// Which units a save writes.
enum class Which { Allied, Axis, All, Selected };

// The units a save writes, in order: those of colUnits whose affiliation is
// exactly "Allied" / "Axis", every unit of colUnits, or the selection in
// selection order.
std::vector<std::shared_ptr<oUnits>> units_to_write(const CampaignState &s, Which which);

// True when every selected unit's HQ and every subordinate it lists are
// selected too (IDs compared exactly). An empty selection passes.
bool whole_hierarchies(const Collection<oUnits> &selection);

// The file: the version line, the count line and one unit block per unit.
// Raises campaign_file::ListTooLong (6) when a count cannot be read back.
QByteArray unit_list_bytes(const QString &version, const std::vector<std::shared_ptr<oUnits>> &units);

// A unit list file as read: its version tag and its units in file order
// (duplicates included; the merge decides).
struct UnitListFile {
    QString version;
    std::vector<std::shared_ptr<oUnits>> units;
};
// Reads the version line, the count (16-bit; 0 or less: no unit) and the
// blocks in the layout of the version tag. Raises on the first error (13, 6,
// 62); what follows the last block is not read.
UnitListFile read_unit_list(const QByteArray &bytes);
// Reads a file; 53 when it cannot be opened.
UnitListFile read_unit_list_file(const QString &path);

// The save dialog of the unit list and report files (asks before replacing,
// hides the read-only box, the program folder first). A name typed without
// an extension gets `extension`; when a file of the completed name exists
// the user is asked before it is replaced (No returns to the dialog).
// nullopt on Cancel.
std::optional<QString> ask_save_path(const QString &proposed_name, const QString &filter, const QString &extension);

// The whole save command. Reports its own messages and errors.
void save_units(Which which);

// The menu entries.
void mnuSaveAlliedUnits_Click();
void mnuSaveAxisUnits_Click();
void mnuSaveAllUnits_Click();
void mnuSaveSelectedUnits_Click();
// "Save selected units..." for the given units instead of the selection (the
// order-of-battle window's marked rows): the same checks, dialog and file;
// the selection is neither read nor changed.
void save_units_of(const Collection<oUnits> &units);
void mnuLoadUnits_Click();

// Everything of "Load units..." after the open dialog, for a chosen path.
// Returns true when the file was merged.
bool load_file(const QString &path);

}  // namespace unit_lists
