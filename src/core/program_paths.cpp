#include "core/program_paths.h"

#include <QDir>
#include <QFileInfo>

#include "core/campaign_state.h"

namespace program_paths {

QString under_app(const QString &relative) {
    QString rel = relative;
    rel.replace('\\', '/');
    while (rel.startsWith('/')) rel.remove(0, 1);
    return QDir(state().app_path).filePath(rel);
}

namespace {

// The entry of `dir` named `name`: the exact name when it exists, otherwise
// the first entry whose name equals it without regard to letter case (the
// stored paths come from a file system that ignores case). Empty when none.
QString entry_of(const QString &dir, const QString &name) {
    if (QFileInfo::exists(dir + '/' + name)) return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return {};
}

}  // namespace

std::optional<QString> resolve_symbol(const QString &stored) {
    if (stored.isEmpty()) return std::nullopt;
    const QString forces = QFileInfo(under_app("data/forces")).canonicalFilePath();
    if (forces.isEmpty()) return std::nullopt;
    QString rel = stored;
    rel.replace('\\', '/');
    // An absolute path or a drive letter is never a stored symbol path.
    if (rel.size() > 1 && rel[1] == ':') return std::nullopt;
    // Component by component from the program folder, each matched without
    // regard to letter case; ".." and links are judged on the result.
    QString path = QDir::cleanPath(state().app_path);
    for (const QString &part : rel.split('/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            path += QStringLiteral("/..");
            continue;
        }
        const QString found = entry_of(path, part);
        if (found.isEmpty()) return std::nullopt;
        path += '/' + found;
    }
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();  // empty when missing
    if (canonical.isEmpty() || !file.isFile()) return std::nullopt;
    if (!canonical.startsWith(forces + '/')) return std::nullopt;
    return canonical;
}

}  // namespace program_paths
