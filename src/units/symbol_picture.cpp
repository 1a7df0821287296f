#include "units/symbol_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include "core/campaign_state.h"
#include "core/color.h"
#include "core/error.h"
#include "core/program_paths.h"

namespace symbol_picture {
namespace {

QHash<QString, QImage> g_symbols;                        // canonical path -> decoded symbol
QHash<QPair<QString, int32_t>, QImage> g_pictures;       // (path, colour) -> picture
QHash<QString, QString> g_files;  // program folder and stored path -> the file it opens

QImage decode(const QString &file) {
    auto it = g_symbols.constFind(file);
    if (it != g_symbols.constEnd()) return *it;
    QImageReader reader(file);
    QImage img = reader.read();
    if (img.isNull()) raise_error(481, file);  // not a picture
    img = img.convertToFormat(QImage::Format_RGB32);
    g_symbols.insert(file, img);
    return img;
}

// The file a stored path stands for; the blank symbol for a path outside
// data/forces/ (or a link that leads out of it).
QString file_of(const QString &stored) {
    if (auto f = program_paths::resolve_symbol(stored)) return *f;
    QString rel = stored;
    rel.replace('\\', '/');
    const bool drive = rel.size() > 1 && rel[1] == ':';
    const QString lexical = QDir::cleanPath(program_paths::under_app(rel));
    const QString forces = QDir::cleanPath(program_paths::under_app("data/forces"));
    if (!drive && lexical.startsWith(forces + '/') && !QFileInfo::exists(lexical))
        raise_error(err::FileNotFound, stored);  // a symbol of ours that is missing
    if (auto blank = program_paths::resolve_symbol(program_paths::kBlankSymbol)) return *blank;
    raise_error(err::FileNotFound, program_paths::kBlankSymbol);
}

}  // namespace

QImage recolour(const QImage &symbol, int32_t color) {
    const QImage in = symbol.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB888);
    out.setDotsPerMeterX(in.dotsPerMeterX());
    out.setDotsPerMeterY(in.dotsPerMeterY());
    const QRgb fill = color::to_qcolor(color).rgb();
    for (int y = 0; y < in.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        uchar *to = out.scanLine(y);
        for (int x = 0; x < in.width(); ++x, to += 3) {
            const QRgb p = (from[x] & 0xFFFFFF) == 0xFFFFFF ? fill : from[x];
            to[0] = static_cast<uchar>(qRed(p));
            to[1] = static_cast<uchar>(qGreen(p));
            to[2] = static_cast<uchar>(qBlue(p));
        }
    }
    return out;
}

QImage make(const QString &stored_symbol, int32_t color) {
    // Resolving a path asks the file system; each stored path is resolved once.
    const QString where = state().app_path + '|' + stored_symbol;
    auto known = g_files.constFind(where);
    const QString file = known != g_files.constEnd() ? *known : file_of(stored_symbol);
    if (known == g_files.constEnd()) g_files.insert(where, file);
    const auto key = qMakePair(file, color & 0xFFFFFF);
    auto it = g_pictures.constFind(key);
    if (it != g_pictures.constEnd()) return *it;
    QImage picture = recolour(decode(file), color);
    g_pictures.insert(key, picture);
    return picture;
}

void clear_cache() {
    g_files.clear();
    g_symbols.clear();
    g_pictures.clear();
}

}  // namespace symbol_picture
