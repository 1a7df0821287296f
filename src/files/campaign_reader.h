#pragma once
// Reading a campaign file (*.cct) of any layout into records of its own,
// without touching the open campaign. The whole file is read and checked
// before anything is merged, so a file that fails anywhere changes nothing.
//
// Layouts: line 1 holds the version tag. Nine old tags ("beta 4", "beta
// 4.1", "beta 5", "beta 6", "6", "beta 7.1", "beta 8", "beta 8.1", "beta
// 2.1", compared exactly) select shorter records and fewer sections; every
// other text, "1.0" among them, is the current layout that
// campaign_writer.h writes.
//
// Errors raise AppError with the codec's numbers: 13 for a record that does
// not fit its layout or a value that is not of its type, 6 for a value
// outside its type's range, 62 for a file that ends too early; 53 when the
// file cannot be opened.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "core/records.h"

namespace seqtext {
class Reader;
}

namespace campaign_file {

// What a version tag's layout holds, against the current layout.
struct Layout {
    bool unit_state = true;        // the unit line's 22nd field, state
    bool fe_free_text = true;      // the force element's 9th field, free_text
    bool polygons = true;          // the polygon section
    bool fire_missions = true;     // the fire-mission section
    bool fire_mission_rate = true; // the fire mission's rate and shells
    bool cut_symbol_path = false;  // symbols are full paths, cut at "\data\forces\"
};

// The layout of a version tag (compared exactly: letter case and blanks count).
Layout layout_of(const QString &version_tag);

// A campaign file as read: its version tag and clock, and the records of
// each section in file order (duplicates included; merging decides).
struct CampaignFile {
    QString version;
    QString year, month, day, hour, minute;
    std::vector<std::shared_ptr<oLabels>> labels;
    std::vector<std::shared_ptr<oLines>> lines;
    std::vector<std::shared_ptr<oUnits>> units;
    std::vector<std::shared_ptr<oShapes>> shapes;
    std::vector<std::shared_ptr<oPolygons>> polygons;
    std::vector<std::shared_ptr<oFireMission>> fire_missions;
};

// Reads the file's bytes. Data after the last section of the layout is not
// read. Raises on the first error.
CampaignFile read_campaign(const QByteArray &bytes);
// Reads a file; 53 when it cannot be opened.
CampaignFile read_campaign_file(const QString &path);

// Texts that come back in a file (a unit's ID and name in its own line, in
// its HQ's list of subordinates and in each subordinate's line; symbols;
// notes copied from route to route) held once.
class SharedTexts {
public:
    // The equal text taken before, or this one, kept for the next.
    QString take(QString text);

private:
    QSet<QString> texts_;
};

// One unit block (the unit line and its four counted lists) at the reader's
// position, in the given layout: the quote escape undone in the escaped
// fields, the unit class normalised, a "beta 4" symbol cut, and an entry of
// the subordinate, force-element or waypoint list whose ID is already in
// that list left out, a renamed type's old picture path and name renewed
// (renamed_unit_types.h). img_index is 0. Also used by the unit list files.
// With `shared`, the IDs and names of the unit, its HQ and its subordinates,
// its symbol and its waypoints' notes take the equal texts read before.
std::shared_ptr<oUnits> read_unit_block(seqtext::Reader &r, const Layout &layout, SharedTexts *shared = nullptr);

// The unit class as loading stores it: "re" and "RE" are "Rear echelon"; an
// empty class is "Rear echelon" for Army to Battalion, "Line unit" for any
// other echelon; anything else stays.
QString normalised_unit_class(const QString &order_id, const QString &echelon);

// A "beta 4" symbol path: its tail from the first "\data\forces\" (letter
// case counts), or the whole path when it has none.
QString cut_symbol_path(const QString &symbol);

}  // namespace campaign_file
