// Writes the sample campaign "Upper Vosk" (sample_campaign.h) as a campaign
// file.
//   make_sample_campaign <program folder> <file.cct>
// The program folder must hold the reference data (map, towns, catalogue,
// symbols) that make_reference_data writes. Any message of the program's
// code (a missing town or file) ends the run with an error.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "base/error.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/ui.h"
#include "files/campaign_writer.h"
#include "sample_campaign.h"

namespace {

// No dialogs here: every message is printed and counted as a failure.
struct ConsoleUi : HeadlessUi {
    ConsoleUi() : HeadlessUi(true) {}
};


}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_campaign <program folder> <file.cct>\n");
        return 2;
    }
    ConsoleUi console;
    ui::set_current(&console);
    try {
        state().app_path = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
        sample_campaign::build();
        if (console.messages != 0) return 1;
        seqtext::save_atomic(QString::fromLocal8Bit(argv[2]), campaign_file::campaign_bytes(state()));
    } catch (const AppError &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.detail()));
        return 1;
    }
    std::printf("%d units, %d labels, %d lines, %d shapes, %d polygons, %d fire missions\n", state().colUnits.count(),
                state().colLabels.count(), state().colLines.count(), state().colShapes.count(),
                state().colPolygons.count(), state().colFireMissions.count());
    return 0;
}
