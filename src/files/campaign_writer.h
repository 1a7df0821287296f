#pragma once
// Writing the campaign file (*.cct, layout "1.0"): the version line, the
// clock line and six counted sections (labels, lines, units, shapes,
// polygons, fire missions), every record with its fields in the file's
// order. Pure model: builds bytes (or streams them into a file), touches no
// widget.
//
// The escaped text fields (label text, the unit's gm_name, name, parent_name
// and player_name, a subordinate link's name, waypoint, shape, polygon and
// fire-mission notes) store '"' as byte 247; every other text field stores
// it as an apostrophe (seqtext::Writer::text), so the file always reads back.
//
// Counts are read back as 16-bit integers: a section or list with more than
// 32767 entries is refused with ListTooLong before any byte is produced for
// the caller to write.
#include <QByteArray>
#include <QString>

#include "base/error.h"
#include "core/records.h"

struct CampaignState;

namespace seqtext {
class Writer;
}

namespace campaign_file {

// The most entries a section or list can have and still be read back.
inline constexpr int kMaxCount = 32767;

// A section or list too long for the file. Carries what it is (for the
// message) and how many entries it has. Its error number is 6 (overflow).
class ListTooLong : public AppError {
public:
    ListTooLong(QString what, int count);
    const QString &what_list() const noexcept { return what_; }
    int count() const noexcept { return count_; }

private:
    QString what_;
    int count_;
};

// Which sections are written; a section left out is the count line "0".
struct Sections {
    bool labels = true;
    bool lines = true;
    bool units = true;
    bool shapes = true;
    bool polygons = true;
    bool fire_missions = true;
};

// One count line; raises ListTooLong (naming `what`) above kMaxCount.
void write_count(seqtext::Writer &w, int count, const QString &what);

// Records. A line and a polygon are followed by their counted points; a unit
// block by its four counted lists: subordinate links, force elements,
// area-of-operation points, waypoints. `position` (1-based place in its
// collection) names a line or polygon when its point list is too long.
void write_label(seqtext::Writer &w, const oLabels &l);
void write_line(seqtext::Writer &w, const oLines &l, int position);
void write_unit_block(seqtext::Writer &w, const oUnits &u);
// About how many bytes write_unit_block() writes for the unit, from the
// lengths of its lists (to size a buffer ahead).
qsizetype estimated_unit_bytes(const oUnits &u);
void write_shape(seqtext::Writer &w, const oShapes &s);
void write_polygon(seqtext::Writer &w, const oPolygons &p, int position);
void write_fire_mission(seqtext::Writer &w, const oFireMission &f);

// The whole file of the campaign `s`: version line (s.frmMain.file_version),
// clock line, then the six sections; those not in `sections` are "0".
// Raises ListTooLong when something cannot be stored.
QByteArray campaign_bytes(const CampaignState &s, const Sections &sections = {});
// The same bytes into `w` (which may stream them).
void write_campaign(seqtext::Writer &w, const CampaignState &s, const Sections &sections = {});

// Saves the same bytes to `path` as seqtext::save_atomic() would, made while
// they are written (no copy of the whole file in memory). ListTooLong is
// raised before the file is touched; on any failure the old file stays as
// it was.
void save_campaign(const QString &path, const CampaignState &s, const Sections &sections = {});

}  // namespace campaign_file
