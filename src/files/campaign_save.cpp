/*
 * Handles the save command. It asks whether to save an empty campaign, refuses while units remain
 * in the tray, re-enables the drawing buttons, asks for a file name, checks HQ links and then
 * writes either every section or only the selected ones. Errors during the save are caught by
 * trap_file, which adds the given text to its message. save_selected turns on the selected-only
 * flag for the length of one save, and mnuSave_Click runs the same path as the button.
 */
#include "files/campaign_save.h"

#include "base/error.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_dialogs.h"
#include "core/file_messages.h"
#include "core/hierarchy_repair.h"
#include "core/shell.h"
#include "core/ui.h"
#include "files/campaign_writer.h"

namespace campaign_save {

namespace {

// The save dialog; nullopt on Cancel. A name typed without an extension
// gets ".cct" (file_dialogs::save_with_extension).
std::optional<QString> ask_for_file(const CampaignState &s) {
    ui::FileRequest req;
    req.file_name = QStringLiteral("tarvo ii data");
    req.initial_dir = s.app_path;
    req.filter = QStringLiteral("cct|*.cct");
    req.filter_index = 1;
    req.overwrite_prompt = true;
    req.hide_read_only = true;
    return file_dialogs::save_with_extension(req, QStringLiteral("cct"));
}

campaign_file::Sections sections_to_write(const CampaignState &s) {
    campaign_file::Sections all;
    // When the flag is off, Sections is returned as constructed. Otherwise the save_* selections
    // fill it.
    if (!s.frmMain.save_selected_only) return all;
    all.labels = s.save_labels;
    all.lines = s.save_lines;
    all.units = s.save_units;
    all.shapes = s.save_shapes;
    all.polygons = s.save_polygons;
    all.fire_missions = s.save_fire_missions;
    return all;
}

void report_too_long(const campaign_file::ListTooLong &e) {
    QString what = e.what_list();
    // The list name begins a sentence, so its first letter is raised. An empty name is left alone.
    if (!what.isEmpty()) what[0] = what[0].toUpper();
    ui::msgbox(QStringLiteral("Cannot save the campaign: a campaign file holds at most %1 entries in one list.\n"
                              "%2: %3 entries.\nNothing was saved.")
                   .arg(campaign_file::kMaxCount)
                   .arg(what)
                   .arg(e.count()),
               ui::OkOnly, ui::Exclamation, ui::kTitle);
}

}  // namespace

void enable_file_buttons() {
    // Placing shapes, drawing lines, creating units, placing labels.
    static const char *const buttons[] = {"cmdCreateShapes", "cmdDrawLines", "cmdCreateUnits", "cmdLabel"};
    auto &sh = shell::current();
    // While locked, not even one button is enabled.
    if (sh.tool_bar_locked()) return;  // a running tool keeps its lock
    for (const char *name : buttons) sh.set_enabled(QLatin1String(name), true);
}

bool campaign_is_empty(const CampaignState &s) {
    return s.colLines.isEmpty() && s.colLabels.isEmpty() && s.colUnits.isEmpty() && s.colShapes.isEmpty() &&
           s.colPolygons.isEmpty() && s.colFireMissions.isEmpty();
}

bool unit_left_in_tray(const CampaignState &s) {
    const auto &icons = s.frmMain.imgUnit;
    // Indices 1 to unit_icon_count-1 are checked; index 0 is not.
    for (int i = 1; i < s.unit_icon_count; ++i) {
        if (!icons.exists(i)) continue;  // an unloaded icon lies nowhere
        const auto &icon = icons[i];
        // An icon tagged "deleted" does not count, even when it is in the tray.
        if (icon.in_tray && icon.tag != QLatin1String("deleted")) return true;
    }
    return false;
}

void cmdSave_Click() {
    auto &s = state();
    // The text as users know it; where and why on a second line.
    seqtext::trap_file(" when saving data. Nothing was saved.", [&s] {
        if (campaign_is_empty(s)) {
            const auto answer = ui::msgbox(QStringLiteral("Nothing to save. Do you want to save this as an empty file?"),
                                           ui::YesNo, ui::Question, ui::kTitle);
            // Any answer but Yes ends the save. Yes goes on and writes a file with no records.
            if (answer != ui::Yes) return;
        }
        if (unit_left_in_tray(s)) {
            ui::msgbox(QStringLiteral("You have units left in the unit tray. Please move them to the map first!"),
                       ui::OkOnly, ui::Exclamation, ui::kTitle);
            return;
        }
        // The buttons are enabled before the dialog, so they stay enabled even if the user then
        // cancels.
        enable_file_buttons();

        const auto path = ask_for_file(s);
        if (!path) return;

        // The wait cursor stays until the lambda returns.
        ui::WaitCursor wait;
        hierarchy_repair::check_hq_links();
        try {
            campaign_file::save_campaign(*path, s, sections_to_write(s));
        } catch (const campaign_file::ListTooLong &e) {
            report_too_long(e);
            return;
        }
    }, ui::Exclamation, ui::kTitle);
}

void mnuSave_Click() { cmdSave_Click(); }

void save_selected() {
    auto &flag = state().frmMain.save_selected_only;
    flag = true;
    // The destructor clears the flag when cmdSave_Click returns or throws, so a later plain save
    // writes every section.
    struct Reset {
        bool &f;
        ~Reset() { f = false; }
    } reset{flag};
    cmdSave_Click();
}

}  // namespace campaign_save
