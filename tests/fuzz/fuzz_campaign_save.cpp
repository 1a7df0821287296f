// The campaign's load and save on any bytes, as the user runs them: the
// file is loaded into an empty campaign (questions answered by the headless
// interface), saved, the saved file loaded into an empty campaign again and
// saved again. The second load must take the file without a complaint and
// the two saves must be the same bytes: what a save gives back loads and
// saves unchanged.
//
// The load repairs the unit hierarchy itself. What it leaves is taken as it
// stands, before the save's own repair: the two sides of every link must
// agree (IDs compared as the collections compare keys), and the save's
// repair must find nothing, show nothing and change nothing.
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/collection.h"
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

// Every subordinate link names a unit that names the listing HQ, and every
// HQ named is present and lists the unit.
bool hierarchy_consistent(const CampaignState &s) {
    const auto same = [](const QString &a, const QString &b) { return collection_keys::equal(a, b); };
    for (const auto &u : s.colUnits) {
        for (const auto &link : u->children) {
            const auto sub = s.colUnits.find(link->ID);
            if (!sub || !same(sub->parent_ID, u->ID)) return false;
        }
        if (u->parent_ID.isEmpty()) continue;
        const auto hq = s.colUnits.find(u->parent_ID);
        if (!hq) return false;
        bool listed = false;
        for (const auto &link : hq->children) listed = listed || same(link->ID, u->ID);
        if (!listed) return false;
    }
    return true;
}

// The campaign as the load left it; then what the save writes (the links
// repaired, then every section) must be the same bytes, the repair silent.
QByteArray save() {
    const QByteArray loaded = campaign_file::campaign_bytes(state());
    fuzz::require(hierarchy_consistent(state()), "the load leaves the unit hierarchy consistent");
    const int shown = fuzz::headless_ui().messages;
    const int repairs = hierarchy_repair::check_hq_links();
    fuzz::require(repairs == 0, "a repair right after the load's finds nothing");
    fuzz::require(fuzz::headless_ui().messages == shown, "a repair right after the load's shows nothing");
    fuzz::require(campaign_file::campaign_bytes(state()) == loaded, "a repair right after the load's changes nothing");
    return loaded;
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
