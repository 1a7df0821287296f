#pragma once
// Paths under the program folder (app_path). Stored path texts keep the
// backslash form ("\data\forces\allied forces\Rifle Company.gif") so files
// stay compatible; they are turned into file-system paths only here.
#include <QString>
#include <optional>

namespace program_paths {

// app_path joined with a relative path given with '/' or '\' separators.
QString under_app(const QString &relative);

// The file a stored symbol path names, only when it lies inside
// data/forces/ of the program folder (after resolving "..", links and the
// like); nullopt for anything else, so a campaign file cannot make the
// program open arbitrary files. Each name of the path is matched without
// regard to letter case, like the file system the stored paths come from.
std::optional<QString> resolve_symbol(const QString &stored);

// The stored form of the blank symbol.
inline const QString kBlankSymbol = QStringLiteral("\\data\\forces\\blank.gif");

}  // namespace program_paths
