#include "units/symbol_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <atomic>
#include <memory>

#include "base/color.h"
#include "base/error.h"
#include "core/campaign_state.h"
#include "core/program_paths.h"

namespace symbol_picture {
namespace {

QHash<QString, QImage> g_symbols;                        // canonical path -> decoded symbol
QHash<QPair<QString, int32_t>, QImage> g_pictures;       // (path, colour) -> picture
QHash<QString, QString> g_files;  // program folder and stored path -> the file it opens

// A symbol's pixels as numbers into its colours, held once for every picture
// made of it: a picture is the symbol's numbers with a colour table of its
// own, where pure white's entry is the unit's colour. The numbers are
// counted by the pictures that show them and freed with the last; a
// picture that is changed gets pixels of its own (the numbers are read-only).
struct Numbered {
    std::atomic<int> users{1};  // the cache and every picture made of it
    int width = 0, height = 0, bytes_per_line = 0;
    QList<QRgb> colours;  // what each number shows
    int white = -1;       // the number of pure white, -1 when none is
    std::unique_ptr<uchar[]> numbers;
    int dpm_x = 0, dpm_y = 0;
};

void release(void *info) {
    auto *n = static_cast<Numbered *>(info);
    if (n->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete n;
}

// canonical path -> the symbol's numbers, or nullptr when it has more
// colours than a colour table holds
QHash<QString, Numbered *> g_numbered;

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

// The symbol as numbers and colours; nullptr when it has more than 256
// colours (pure white counted as one).
Numbered *numbered(const QString &file) {
    auto it = g_numbered.constFind(file);
    if (it != g_numbered.constEnd()) return *it;
    const QImage in = decode(file);
    auto n = std::make_unique<Numbered>();
    n->width = in.width();
    n->height = in.height();
    n->bytes_per_line = (in.width() + 3) & ~3;
    n->dpm_x = in.dotsPerMeterX();
    n->dpm_y = in.dotsPerMeterY();
    n->numbers = std::make_unique<uchar[]>(static_cast<size_t>(n->bytes_per_line) * static_cast<size_t>(n->height));
    QHash<QRgb, int> number_of;
    bool fits = true;
    for (int y = 0; y < in.height() && fits; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        uchar *to = n->numbers.get() + static_cast<size_t>(y) * static_cast<size_t>(n->bytes_per_line);
        for (int x = 0; x < in.width(); ++x) {
            const bool white = (from[x] & 0xFFFFFF) == 0xFFFFFF;
            const QRgb p = white ? 0xFFFFFFFF : (from[x] | 0xFF000000);
            auto known = number_of.constFind(p);
            if (known == number_of.constEnd()) {
                if (n->colours.size() == 256) {
                    fits = false;
                    break;
                }
                known = number_of.insert(p, static_cast<int>(n->colours.size()));
                n->colours.append(p);
                if (white) n->white = *known;
            }
            to[x] = static_cast<uchar>(*known);
        }
    }
    Numbered *kept = fits ? n.release() : nullptr;
    g_numbered.insert(file, kept);
    return kept;
}

// A picture of the symbol's numbers in the colour; shares them.
QImage numbered_picture(Numbered *n, int32_t color) {
    n->users.fetch_add(1, std::memory_order_relaxed);
    QImage out(static_cast<const uchar *>(n->numbers.get()), n->width, n->height, n->bytes_per_line,
               QImage::Format_Indexed8, release, n);
    QList<QRgb> colours = n->colours;  // shared with the symbol's while it has no white
    if (n->white >= 0) colours[n->white] = color::to_qcolor(color).rgb();
    out.setColorTable(colours);
    out.setDotsPerMeterX(n->dpm_x);
    out.setDotsPerMeterY(n->dpm_y);
    return out;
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
    Numbered *n = numbered(file);
    QImage picture = n ? numbered_picture(n, color) : recolour(decode(file), color);
    g_pictures.insert(key, picture);
    return picture;
}

void clear_cache() {
    g_files.clear();
    g_symbols.clear();
    g_pictures.clear();
    for (Numbered *n : std::as_const(g_numbered))
        if (n) release(n);
    g_numbered.clear();
}

}  // namespace symbol_picture
