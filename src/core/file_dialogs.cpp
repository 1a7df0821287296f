/*
 * Wraps the current UI's open and save dialogs so each chosen file records its folder in the
 * campaign state, where last_folder reads it back. save_with_extension loops on the save dialog,
 * completing the extension and asking about replacing a file the dialog never saw.
 */
#include "core/file_dialogs.h"

#include <QFileInfo>

#include "core/campaign_state.h"

namespace file_dialogs {

namespace {
std::optional<QString> ended(std::optional<QString> path) {
    // An empty path changes nothing, like a cancel.
    if (path && !path->isEmpty()) state().file_dialog_folder = QFileInfo(*path).absolutePath();
    return path;
}
}  // namespace

std::optional<QString> open(const ui::FileRequest &req) { return ended(ui::current().open_file(req)); }

std::optional<QString> save(const ui::FileRequest &req) { return ended(ui::current().save_file(req)); }

QString last_folder(const QString &before_any) {
    const QString &folder = state().file_dialog_folder;
    return folder.isEmpty() ? before_any : folder;
}

QString with_extension(const QString &path, const QString &extension) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty()) return path;
    // Example: "map." with "txt" becomes "map.txt", not "map..txt".
    if (name.endsWith(QLatin1Char('.'))) return path + extension;
    if (info.suffix().isEmpty()) return path + QLatin1Char('.') + extension;
    return path;
}

std::optional<QString> save_with_extension(ui::FileRequest req, const QString &extension) {
    for (;;) {
        const auto chosen = save(req);
        if (!chosen) return std::nullopt;
        const QString path = with_extension(*chosen, extension);
        // When no extension was added the dialog already asked about this name; when the completed
        // name is free there is nothing to ask.
        if (path == *chosen || !QFileInfo::exists(path)) return path;
        const auto answer = ui::msgbox(
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
            ui::YesNo, ui::Exclamation, ui::kTitle);
        if (answer == ui::Yes) return path;
        const QFileInfo at(*chosen);
        req.initial_dir = at.absolutePath();
        req.file_name = at.fileName();
    }
}

}  // namespace file_dialogs
