#pragma once
// The open and save dialogs of the main window as the file commands use
// them: the folder the last dialog ended in, and the extension a name typed
// without one gets.
#include <QString>
#include <optional>

#include "core/ui.h"

namespace file_dialogs {

// The dialogs of ui::current(). When a dialog ends with a file, the file's
// folder becomes the folder the last file dialog ended in; a cancel leaves it.
std::optional<QString> open(const ui::FileRequest &req);
std::optional<QString> save(const ui::FileRequest &req);

// The folder the last file dialog ended in; `before_any` until one has.
QString last_folder(const QString &before_any);

// The path with "." + extension added when its file name has none (a name
// ending in "." gets the extension alone); a name with any extension is kept.
QString with_extension(const QString &path, const QString &extension);

// The save dialog of a file type with an extension of its own: the name
// chosen is completed by with_extension. As the dialog asked about replacing
// the name it returned, a file of the completed name is asked about here
// ("<name> already exists." Yes / No; No returns to the dialog, in the folder
// and with the name the user chose). nullopt on Cancel.
std::optional<QString> save_with_extension(ui::FileRequest req, const QString &extension);

}  // namespace file_dialogs
