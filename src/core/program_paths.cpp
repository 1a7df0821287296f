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

std::optional<QString> resolve_symbol(const QString &stored) {
    if (stored.isEmpty()) return std::nullopt;
    const QString forces = QFileInfo(under_app("data/forces")).canonicalFilePath();
    if (forces.isEmpty()) return std::nullopt;
    QString rel = stored;
    rel.replace('\\', '/');
    // An absolute path or a drive letter is never a stored symbol path.
    if (rel.size() > 1 && rel[1] == ':') return std::nullopt;
    const QFileInfo file(under_app(rel));
    const QString canonical = file.canonicalFilePath();  // empty when missing
    if (canonical.isEmpty() || !file.isFile()) return std::nullopt;
    if (!canonical.startsWith(forces + '/')) return std::nullopt;
    return canonical;
}

}  // namespace program_paths
