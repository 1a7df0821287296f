/*
 * Runs the load command: the open dialog, then load_file, which reads the file, builds a Plan,
 * asks the clock, font and unit questions, checks the room for controls and merges. A failure in
 * reading or planning shows an error, refreshes the map and the overview and returns false.
 */
#include "files/campaign_load.h"

#include <QHash>

#include "annotations/annotation_controls.h"
#include "base/error.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/clock.h"
#include "core/file_dialogs.h"
#include "core/file_messages.h"
#include "core/hierarchy_repair.h"
#include "core/shell.h"
#include "core/ui.h"
#include "files/campaign_load_merge.h"
#include "files/campaign_load_plan.h"

namespace campaign_load {

using namespace merging;

namespace {

using annotation_controls::FontOverride;
using campaign_file::CampaignFile;

// The dialog opens in the program's folder with the cct filter selected.
std::optional<QString> ask_for_file(const CampaignState &s) {
    ui::FileRequest req;
    req.file_name = QStringLiteral("tarvo ii data");
    req.initial_dir = s.app_path;
    req.filter = QStringLiteral("cct|*.cct");
    req.filter_index = 1;
    return file_dialogs::open(req);
}

// Called on every return of load_file, after any message box, so the map and the overview are
// repainted.
void refresh() {
    shell::current().refresh_map();
    shell::current().refresh_overview();
}

// "Error <n> when loading data!", and on a second line where and why when
// the file layer knows.
const QString kWhenLoading = QStringLiteral(" when loading data!");
void report_error(const std::exception &e) {
    seqtext::file_error_box(e, kWhenLoading, ui::Exclamation, ui::kTitle);
}

// Asks only when one of the five clock fields differs; Yes returns true, and merge then copies the
// file's clock.
bool ask_clock(const CampaignState &s, const CampaignFile &f) {
    if (f.year == s.campaign_year && f.month == s.campaign_month && f.day == s.campaign_day &&
        f.hour == s.campaign_hour && f.minute == s.campaign_minute)
        return false;
    const QString text =
        QStringLiteral("Current date/time is %1\nIn this file the date/time %2\nDo you want to update current date/time?")
            .arg(clock_text(s.campaign_year, s.campaign_month, s.campaign_day, s.campaign_hour, s.campaign_minute),
                 clock_text(f.year, f.month, f.day, f.hour, f.minute));
    return ui::msgbox(text, ui::YesNo, ui::Question, ui::kTitle) == ui::Yes;
}

// The label-font recovery: the first label whose font cannot be shown asks
// for a font once; that choice stands in for every such label of the load.
// Cancel keeps the labels' own fonts, which the map then substitutes.
void choose_label_fonts(Plan &p) {
    // Labels whose font is available get no entry. Once asked is set it stays set even after
    // Cancel, so later failing labels neither ask again nor get an override.
    bool asked = false;
    for (const auto &l : p.labels) {
        if (annotation_controls::font_available(l->font_name, l->font_size)) continue;
        if (!asked) {
            asked = true;
            ui::msgbox(QStringLiteral("A label being loaded is refering to a font which doesn't exist on\n"
                                      "this computer, and/or the program is unable to set the fontsize.\n"
                                      "Please select a font and a fontsize."),
                       ui::OkOnly, ui::Exclamation, ui::kTitle);
            ui::FontChoice initial;
            initial.name = l->font_name;
            initial.size = l->font_size;
            if (auto chosen = ui::current().choose_font(initial))
                p.chosen_font = FontOverride{chosen->name, chosen->size};
        }
        // merge finds the override by the label's pointer, so the key is the same object that
        // merge adds.
        if (p.chosen_font) p.label_fonts.insert(l.get(), *p.chosen_font);
    }
}

}  // namespace

QString clock_text(const QString &year, const QString &month, const QString &day, const QString &hour,
                   const QString &minute) {
    return QStringLiteral("%1 %2, %3. %4:%5").arg(month, day, year, hour, minute);
}

bool load_file(const QString &path) {
    ui::WaitCursor wait;
    CampaignFile file;
    try {
        file = campaign_file::read_campaign_file(path);
    } catch (const AppError &e) {
        // A missing file gets its own fixed message rather than the numbered one.
        if (e.number() == err::FileNotFound)
            ui::msgbox(QStringLiteral("Error loading data. Sequence ID = 0"), ui::OkOnly, ui::Exclamation,
                       ui::kTitle);
        else
            report_error(e);
        refresh();
        return false;
    } catch (const std::exception &e) {
        report_error(e);
        refresh();
        return false;
    }

    // Everything before merge only reads the campaign, so a throw from make_plan, check_fits or
    // the room check leaves it unchanged. The fit check comes before the questions, so none is
    // asked for a file that cannot fit.
    try {
        auto &s = state();
        Plan plan = make_plan(s, file);
        check_fits(s, plan);
        plan.take_clock = ask_clock(s, file);
        choose_label_fonts(plan);
        plan.units = plan_units(file.units);
        // Counted once the questions have decided which units are added.
        check_unit_room(plan.units.accepted);
        merge(file, plan);
    } catch (const std::exception &e) {
        report_error(e);
        refresh();
        return false;
    }

    hierarchy_repair::check_hq_links();
    annotation_controls::bring_labels_to_front();
    refresh();
    return true;
}

void cmdLoad_Click() {
    // The buttons are switched on before the dialog, so also when it is cancelled.
    campaign_save::enable_file_buttons();
    std::optional<QString> path;
    // trap_file reports an error the dialog raises with the same text and returns false.
    const bool asked =
        seqtext::trap_file(kWhenLoading, [&] { path = ask_for_file(state()); }, ui::Exclamation, ui::kTitle);
    if (!asked || !path) return;  // Cancel: nothing else happens
    load_file(*path);
}

void mnuLoad_Click() { cmdLoad_Click(); }

}  // namespace campaign_load
