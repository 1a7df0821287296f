// The campaign's load and save on any bytes, as the user runs them: the
// file is loaded into an empty campaign (questions answered by the headless
// interface), saved, the saved file loaded into an empty campaign again and
// saved again. The second load must take the file without a complaint and
// the two saves must be the same bytes: what a save gives back loads and
// saves unchanged.
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/hierarchy_repair.h"
#include "files/campaign_load.h"
#include "files/campaign_writer.h"
#include "units/symbol_picture.h"
#include "fuzz_support.h"

namespace {

QTemporaryDir *g_dir = nullptr;

QString file_path() { return g_dir->filePath(QStringLiteral("campaign.cct")); }

void put_file(const QByteArray &bytes) {
    QFile f(file_path());
    fuzz::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file opens");
    fuzz::require(f.write(bytes) == bytes.size(), "the scratch file is written");
}

// An empty campaign whose program folder is the scratch folder.
void fresh_campaign() {
    reset_state();
    symbol_picture::clear_cache();  // each input starts from nothing kept
    state().app_path = g_dir->path();
}

// What the save writes: the links repaired, then every section.
QByteArray save() {
    hierarchy_repair::check_hq_links();
    return campaign_file::campaign_bytes(state());
}

}  // namespace

// The font library keeps what it loads until the process ends; that is
// not ours to fix.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Labels' fonts and the units' pictures need a GUI application.
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(*argc, *argv);
    }
    QFontDatabase::families();  // the fonts are read once, before the first input
    fuzz::install_headless_ui();
    g_dir = new QTemporaryDir();
    fuzz::require(g_dir->isValid(), "a scratch folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fresh_campaign();
    put_file(fuzz::bytes(data, size));
    if (!campaign_load::load_file(file_path())) return 0;  // refused, as bad data should be
    QByteArray first;
    try {
        first = save();
    } catch (const campaign_file::ListTooLong &) {
        return 0;  // refused before the file is touched
    }

    fresh_campaign();
    put_file(first);
    fuzz::require(campaign_load::load_file(file_path()), "a saved campaign loads without an error");
    QByteArray second;
    try {
        second = save();
    } catch (const std::exception &) {
        fuzz::require(false, "a campaign loaded from a save saves again");
    }
    fuzz::require(first == second, "a campaign saved, loaded and saved again is the same file");
    return 0;
}
