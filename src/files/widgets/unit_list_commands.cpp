/*
 * Registers the unit list and report menu commands with the shell. Each command is wrapped so that
 * an exception escaping it is reported by ui::trap with a tail naming the action. The four save
 * entries share one tail; loading and the report each have their own.
 */
#include "files/widgets/unit_list_commands.h"

#include "core/shell.h"
#include "core/ui.h"
#include "files/report.h"
#include "files/unit_list.h"

namespace unit_lists {

namespace {

// A command that reports whatever escapes its own handling with `tail`.
std::function<void()> trapped(const QString &tail, void (*work)()) {
    // The tail is captured by value, so each command keeps its own copy after install returns and
    // `saving` is gone.
    return [tail, work] { ui::trap(tail, work, ui::Exclamation, ui::kTitle); };
}

}  // namespace

void install(shell::Shell &sh) {
    const QString saving = QStringLiteral(" when saving units.");
    sh.on(QStringLiteral("mnuSaveAlliedUnits"), trapped(saving, &mnuSaveAlliedUnits_Click));
    sh.on(QStringLiteral("mnuSaveAxisUnits"), trapped(saving, &mnuSaveAxisUnits_Click));
    sh.on(QStringLiteral("mnuSaveAllUnits"), trapped(saving, &mnuSaveAllUnits_Click));
    sh.on(QStringLiteral("mnuSaveSelectedUnits"), trapped(saving, &mnuSaveSelectedUnits_Click));
    sh.on(QStringLiteral("mnuLoadUnits"), trapped(QStringLiteral(" when loading units!"), &mnuLoadUnits_Click));
    sh.on(QStringLiteral("mnuListUnits"),
          trapped(QStringLiteral(" when writing the report."), &overview_report::mnuListUnits_Click));
}

}  // namespace unit_lists
