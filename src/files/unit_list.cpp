/*
 * Writes and reads unit list files and runs the save and load menu commands built on them. A save
 * goes through save_list. It refuses while a unit lies in the tray, or when a Selected save breaks
 * a hierarchy. It then asks for a path, gathers the units with units_to_write or takes the given
 * collection, and builds all bytes with unit_list_bytes before save_atomic touches the disk. A
 * load reads the whole file through read_all, plans, checks and merges the units, then repairs HQ
 * links and refreshes the map and overview. The proposed name and filter constants are shared by
 * the save and open dialogs.
 */
#include "files/unit_list.h"

#include "base/error.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/file_dialogs.h"
#include "core/file_messages.h"
#include "core/hierarchy_repair.h"
#include "core/shell.h"
#include "core/ui.h"
#include "files/campaign_load.h"
#include "files/campaign_reader.h"
#include "files/campaign_save.h"
#include "files/campaign_writer.h"

namespace unit_lists {

namespace {

const QString kProposedName = QStringLiteral("tarvo ii units");
const QString kFilter = QStringLiteral("uni|*.uni");

const QString kWhenLoading = QStringLiteral(" when loading units!");

// The message keeps its text; the cause, when the file layer knows it,
// follows on a second line.
void report_load_error(const std::exception &e) {
    // Uses kWhenLoading as the message tail, the same tail mnuLoadUnits_Click gives the open
    // dialog's trap, so every load error ends alike.
    seqtext::file_error_box(e, kWhenLoading, ui::Exclamation, ui::kTitle);
}

// A linear scan of the selection; collection_keys::equal alone decides whether two IDs match.
bool selected_id(const Collection<oUnits> &selection, const QString &id) {
    for (const auto &u : selection)
        if (collection_keys::equal(u->ID, id)) return true;
    return false;
}

UnitListFile read_all(seqtext::Reader &r) {
    UnitListFile f;
    f.version = r.text();
    r.end_record();
    // The layout is chosen from the version tag before any block is read, so every block of one
    // file is read in the same layout.
    const campaign_file::Layout layout = campaign_file::layout_of(f.version);
    const int n = r.int16();
    r.end_record();
    // The reservation only happens for a positive count, so a negative 16-bit count never turns
    // into a huge size_t.
    if (n > 0) f.units.reserve(static_cast<size_t>(n));
    // One SharedTexts lives across all blocks of the file, so what read_unit_block stores there
    // while reading one block is available to the blocks after it.
    campaign_file::SharedTexts shared;
    // Blocks are appended in file order; an exception from any block escapes read_all, so a caller
    // never gets a partly read list.
    for (int i = 0; i < n; ++i) f.units.push_back(campaign_file::read_unit_block(r, layout, &shared));
    return f;
}

}  // namespace

std::vector<std::shared_ptr<oUnits>> units_to_write(const CampaignState &s, Which which) {
    std::vector<std::shared_ptr<oUnits>> out;
    switch (which) {
    case Which::Allied:
    case Which::Axis: {
        // The side name is compared with QString ==, so units whose affiliation is anything else
        // are left out of both the Allied and the Axis saves.
        const QString side = which == Which::Allied ? QStringLiteral("Allied") : QStringLiteral("Axis");
        for (const auto &u : s.colUnits)
            if (u->affiliation == side) out.push_back(u);  // same letters, same case
        break;
    }
    case Which::All:
        for (const auto &u : s.colUnits) out.push_back(u);
        break;
    case Which::Selected:
        for (const auto &u : s.colSelectedUnits) out.push_back(u);
        break;
    }
    return out;
}

// For each unit with children, found counts the selection entries matching any of its child IDs
// and must equal the child count. For example, children A and B with only A selected gives 1
// against 2, so the result is false. A unit whose parent_ID is set but not in the selection also
// fails. An empty parent_ID counts as a top unit.
bool whole_hierarchies(const Collection<oUnits> &selection) {
    for (const auto &u : selection) {
        if (!u->children.isEmpty()) {
            int found = 0;
            for (const auto &c : u->children)
                for (const auto &other : selection)
                    if (collection_keys::equal(other->ID, c->ID)) ++found;
            if (found != u->children.count()) return false;
        }
        if (!u->parent_ID.isEmpty() && !selected_id(selection, u->parent_ID)) return false;
    }
    return true;
}

QByteArray unit_list_bytes(const QString &version, const std::vector<std::shared_ptr<oUnits>> &units) {
    seqtext::Writer w;
    // A base of 64 bytes plus each unit's estimate is reserved once; this only affects allocation,
    // so an estimate that is too small or too large does not change the bytes written.
    qsizetype size = 64;
    for (const auto &u : units) size += campaign_file::estimated_unit_bytes(*u);
    w.reserve(size);
    w.text(version).end_record();
    // The count is written through write_count, which the header says raises when the count could
    // not be read back; the label names the list in that case.
    campaign_file::write_count(w, static_cast<int>(units.size()), QStringLiteral("the unit list"));
    for (const auto &u : units) campaign_file::write_unit_block(w, *u);
    return w.bytes();
}

// Both readers share read_all, so bytes in memory and a file on disk are parsed identically.
UnitListFile read_unit_list(const QByteArray &bytes) {
    seqtext::Reader r(bytes);
    return read_all(r);
}

UnitListFile read_unit_list_file(const QString &path) {
    seqtext::Reader r = seqtext::Reader::from_file(path);
    return read_all(r);
}

std::optional<QString> ask_save_path(const QString &proposed_name, const QString &filter, const QString &extension) {
    ui::FileRequest req;
    req.file_name = proposed_name;
    req.initial_dir = state().app_path;
    req.filter = filter;
    req.filter_index = 1;
    req.overwrite_prompt = true;
    req.hide_read_only = true;
    return file_dialogs::save_with_extension(req, extension);
}

namespace {

// Saving `which`; for Selected, `chosen` when given stands in for the
// selection.
void save_list(Which which, const Collection<oUnits> *chosen) {
    // The whole save runs inside trap_file. Because save_atomic is the last step, an error
    // anywhere before it, the dialog included, is reported and leaves the disk untouched.
    seqtext::trap_file(" when saving units. Nothing was saved.", [&] {
        const auto &s = state();
        // When chosen is given, it replaces the selection for the hierarchy check as well as for
        // the units written.
        const Collection<oUnits> &selection = chosen ? *chosen : s.colSelectedUnits;
        // The tray check comes first and applies to all four kinds of save.
        if (campaign_save::unit_left_in_tray(s)) {
            ui::msgbox(QStringLiteral("You have units left in the unit tray. Please move them to the map first!"),
                       ui::OkOnly, ui::Exclamation, ui::kTitle);
            return;
        }
        // Only Selected saves check hierarchies; Allied, Axis and All are written without it.
        if (which == Which::Selected && !whole_hierarchies(selection)) {
            ui::msgbox(QStringLiteral("You must select all units in a hierarchy!"), ui::OkOnly, ui::NoIcon,
                       ui::kTitle);
            return;
        }
        const auto path = ask_save_path(kProposedName, kFilter, QStringLiteral("uni"));
        if (!path) return;  // Cancel: nothing happens
        ui::WaitCursor wait;  // back before any message below
        // The whole file is made before the disk is touched.
        std::vector<std::shared_ptr<oUnits>> units;
        // Given units are copied in their own order whatever `which` is; otherwise units_to_write
        // picks them.
        if (chosen)
            for (const auto &u : *chosen) units.push_back(u);
        else
            units = units_to_write(s, which);
        // The version written is the main form's file_version, which read_all later uses to choose
        // the block layout.
        const QByteArray bytes = unit_list_bytes(s.frmMain.file_version, units);
        seqtext::save_atomic(*path, bytes);
    }, ui::Exclamation, ui::kTitle);
}

}  // namespace

// nullptr makes save_list use the campaign's current selection.
void save_units(Which which) { save_list(which, nullptr); }

void save_units_of(const Collection<oUnits> &units) { save_list(Which::Selected, &units); }

void mnuSaveAlliedUnits_Click() { save_units(Which::Allied); }
void mnuSaveAxisUnits_Click() { save_units(Which::Axis); }
void mnuSaveAllUnits_Click() { save_units(Which::All); }
void mnuSaveSelectedUnits_Click() { save_units(Which::Selected); }

bool load_file(const QString &path) {
    ui::WaitCursor wait;
    try {
        UnitListFile file;
        try {
            file = read_unit_list_file(path);
        } catch (const AppError &e) {
            // Only FileNotFound gets the short open message and returns false; any other AppError
            // is rethrown to the outer catch and reported by report_load_error.
            if (e.number() != err::FileNotFound) throw;
            ui::msgbox(QStringLiteral("Error loading data. Unable to open a file. "), ui::OkOnly, ui::Exclamation,
                       ui::kTitle);
            return false;
        }
        // Everything that could stop the merge is checked before it starts.
        const auto plan = campaign_load::plan_units(file.units);
        // Room is checked only for plan.accepted, the units the plan keeps.
        campaign_load::check_unit_room(plan.accepted);
        campaign_load::merge_units(plan);
    } catch (const std::exception &e) {
        report_load_error(e);
        return false;
    }
    // Link repair and the refreshes run only after a successful merge; every failure has returned
    // false before this point.
    hierarchy_repair::check_hq_links();
    shell::current().refresh_map();
    shell::current().refresh_overview();
    return true;
}

void mnuLoadUnits_Click() {
    std::optional<QString> path;
    // Only the open dialog is trapped here, because load_file reports its own errors. A trapped
    // failure (asked false) and Cancel both end the command.
    const bool asked = seqtext::trap_file(kWhenLoading, [&] {
        ui::FileRequest req;
        req.file_name = kProposedName;
        req.initial_dir = state().app_path;
        req.filter = kFilter;
        req.filter_index = 1;
        path = file_dialogs::open(req);
    }, ui::Exclamation, ui::kTitle);
    if (!asked || !path) return;  // Cancel: nothing happens
    load_file(*path);
}

}  // namespace unit_lists
