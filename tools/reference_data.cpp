/*
 * Writes the program folder in a fixed order: the map folder, unit symbols and text lists first,
 * then the world, the towns list, the map and the pictures scaled or cut from it. Each writer
 * stops at the first failure, leaving the message in *error, and every later step is skipped.
 * Files go through QSaveFile, so a failed write does not replace an existing file.
 */
#include "reference_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "catalogue.h"
#include "map_painter.h"
#include "unit_symbols.h"
#include "world.h"

namespace refgen {
namespace {

// Always returns false, so callers can write `return fail(...)` or chain it after `||`; a null
// error pointer just drops the message.
bool fail(QString *error, const QString &what) {
    if (error) *error = what;
    return false;
}

// mkpath also succeeds when the folder already exists, so repeated calls are harmless.
bool make_folder(const QString &path, QString *error) {
    return QDir().mkpath(path) || fail(error, "cannot make folder " + path);
}

bool write_bytes(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile f(path);
    // A short write also counts as failure, because the byte count is checked before commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return fail(error, "cannot write " + path);
    return true;
}

bool write_image(const QString &path, const QImage &image, const char *format, int quality, QString *error) {
    QImageWriter w(path, format);
    // A negative quality keeps the writer's default; the PNG calls pass -1.
    if (quality >= 0) w.setQuality(quality);
    if (!w.write(image)) return fail(error, "cannot write " + path + ": " + w.errorString());
    return true;
}

}  // namespace

bool write_symbols(const QString &folder, QString *error) {
    const QString forces = folder + "/data/forces";
    for (Side side : {Side::Allied, Side::Axis}) {
        const QString dir = forces + (side == Side::Allied ? "/allied forces" : "/axis forces");
        if (!make_folder(dir, error)) return false;
        // Retired names are removed before the current set is written; a missing file is not an
        // error.
        for (const QString &old : retired_symbol_names()) {
            const QString path = dir + "/" + old + ".gif";
            if (QFileInfo::exists(path) && !QFile::remove(path)) return fail(error, "cannot remove " + path);
        }
        for (const SymbolDef &s : symbol_list(side))
            if (!write_bytes(dir + "/" + s.name + ".gif", encode_gif(draw_symbol(side, s.branch, s.echelon)), error))
                return false;
    }
    // The blank symbol is shared by both sides, so it sits in the forces folder itself.
    return write_bytes(forces + "/blank.gif", encode_gif(draw_blank_symbol()), error);
}

bool write_text_files(const QString &folder, QString *error) {
    const QString data = folder + "/data";
    if (!make_folder(data + "/forces", error)) return false;
    return write_bytes(data + "/forces/elements.txt", elements_text(), error) &&
           write_bytes(data + "/axis players.txt", people_text(axis_players()), error) &&
           write_bytes(data + "/allied players.txt", people_text(allied_players()), error) &&
           write_bytes(data + "/game masters.txt", people_text(game_masters()), error);
}

bool write_reference_data(const QString &folder, QString *error, const StepReport &report) {
    QElapsedTimer clock;
    // Each call reports the time since the previous call and restarts the clock, so the towns list
    // write is counted in "map drawing".
    auto step = [&](const char *name) {
        if (report) report(name, clock.nsecsElapsed() / 1e9);
        clock.restart();
    };
    clock.start();
    const QString map_dir = folder + "/map";
    if (!make_folder(map_dir, error) || !write_symbols(folder, error) || !write_text_files(folder, error)) return false;
    step("symbols and lists");

    const World world = make_world();
    step("world");
    // The data folder already exists here, made by write_text_files.
    if (!write_bytes(folder + "/data/towns.txt", towns_text(world), error)) return false;

    const QImage map = paint_map(world);
    step("map drawing");
    if (!write_image(map_dir + "/vosk2.jpg", map, "jpg", 85, error)) return false;
    step("map jpeg");
    // Both overviews are stretched to fixed sizes regardless of the map's proportions.
    if (!write_image(map_dir + "/overview.jpg", map.scaled(224, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "jpg", 85, error) ||
        !write_image(map_dir + "/overview_full.jpg", map.scaled(629, 700, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "jpg", 85, error) ||
        !write_image(map_dir + "/splash.png", paint_splash(map, world), "png", -1, error) ||
        !write_image(map_dir + "/legend.png", paint_legend(), "png", -1, error) ||
        !write_image(map_dir + "/about_map.png", paint_about_card(map), "png", -1, error))
        return false;
    step("overviews and cards");
    return true;
}

}  // namespace refgen
