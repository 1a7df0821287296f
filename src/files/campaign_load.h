#pragma once
// Loading a campaign file (*.cct) and merging it into the open campaign: the
// tool bar button "Load main file" and File > "Load main...".
//
// The order of a load:
//   1. the four drawing buttons of the tool bar are switched on, then the
//      open dialog (Cancel ends the command silently);
//   2. the whole file is read and checked into records of its own
//      (campaign_reader.h); any error shows "Error <n> when loading data!"
//      and the campaign is left exactly as it was;
//   3. the questions: the file's clock, the label font when a label's font
//      is not installed (at most once per load), the duplicate-ID question
//      for units;
//   4. the merge, which cannot fail half way: labels, shapes, polygons and
//      fire missions whose ID is present (letter case ignored) are left out,
//      lines equal in their points to a present line are left out, units by
//      the answers; every label, unit and shape that is added gets its map
//      controls at the next free indices;
//   5. the hierarchy check, the map labels brought to the front, the map
//      refreshed.
//
// A unit symbol that cannot be shown or an unavailable label or note font
// is replaced on the map only; the records keep what the file says, so a later save
// writes the campaign as it was loaded.
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "files/campaign_reader.h"
#include "files/campaign_save.h"

namespace campaign_load {

// Tool bar "Load main file": the whole load. Reports its own errors.
void cmdLoad_Click();
// File > "Load main...".
void mnuLoad_Click();

// Everything after the open dialog, for a chosen path. Returns true when the
// file was merged.
bool load_file(const QString &path);

// --- Steps, for the unit list loader, the benchmark and the tests -------

// The duplicate-ID questions for units about to be added, in order. A unit
// whose ID equals (exactly) an open unit's asks the question; Yes gives the
// units that were open before this load new IDs (once per load; the units
// being loaded keep theirs and so their links), No leaves the unit out. A
// file that repeats one of its own IDs asks again; Yes then gives the copy
// read earlier a new ID, together with the links to it of the units read
// before the repeat. A unit whose ID differs from a present one only in
// letter case is left out without a word.
struct UnitPlan {
    bool renumber_open_units = false;
    std::vector<std::shared_ptr<oUnits>> accepted;  // in file order
};
UnitPlan plan_units(const std::vector<std::shared_ptr<oUnits>> &units);

// Raises before anything changes when the units about to be added (those
// the plan accepted) cannot all get their controls: the icon indices from
// unit_icon_count on would pass 32767 or fall on slots in use. Any 16-bit
// position is a place for an icon.
void check_unit_room(const std::vector<std::shared_ptr<oUnits>> &units);

// The pictures of the units of one load. A symbol that cannot be shown
// (missing, outside data/forces/, an empty path, not a picture) is tried
// once per load and stands as the blank symbol for every unit that uses it;
// report() then shows "Unable to load unit image ..." once for each such
// symbol, with the number of units when more than one use it. The units
// keep their own symbol.
class UnitPictures {
public:
    QImage picture_of(const oUnits &u);
    void report();

private:
    struct Failure {
        QString symbol;  // as the first unit stores it
        int units = 0;
    };
    // Case-folded symbol -> -1 when it can be shown, else its place in failures_.
    QHash<QString, int> checked_;
    std::vector<Failure> failures_;
};

// Adds the planned units to colUnits with their icon and overview marker
// (renumbering the open units first when the plan says so), then reports the
// symbols that could not be shown.
void merge_units(const UnitPlan &plan);

// The clock as the clock question writes it: "November 25, 1942. 07:00".
QString clock_text(const QString &year, const QString &month, const QString &day, const QString &hour,
                   const QString &minute);

}  // namespace campaign_load
