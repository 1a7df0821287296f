// Start-up time: the main window shown with the full-size map, and the
// decode on workers to the first view's top rows and to the whole picture,
// against the bare decoding of the map picture.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_startup
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/map_picture.h"
#include "core/program_paths.h"
#include "core/ui.h"
#include "map/widgets/map_picture_box.h"

namespace {


QString map_path() { return QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg"; }

void BM_DecodeMap(benchmark::State &st) {
    for (auto _ : st) {
        auto loaded = map_picture::load(map_path());
        if (loaded.image.isNull()) st.SkipWithError("no map picture");
        benchmark::DoNotOptimize(loaded.image.bits());
    }
}

// The start-up's decode on workers: to the top rows of a 1920 x 1200 screen's
// first view, and to the whole picture.
void BM_DecodeMapTopRows(benchmark::State &st) {
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        auto decode = map_picture::Decode::start(map_path(), 1200);
        const auto first = decode->first();
        st.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
        if (first.image.isNull()) st.SkipWithError("no map picture");
        decode->whole();  // not timed: the rest ends before the next run
    }
}

void BM_DecodeMapInBands(benchmark::State &st) {
    for (auto _ : st) {
        auto decode = map_picture::Decode::start(map_path(), 1200);
        const auto whole = decode->whole();
        if (whole.image.isNull()) st.SkipWithError("no map picture");
        benchmark::DoNotOptimize(whole.image.constBits());
    }
}

void BM_MainWindowShown(benchmark::State &st) {
    for (auto _ : st) {
        reset_state();
        state().app_path = QStringLiteral(TARVO_PROGRAM_DIR);
        state().screen_width_px = 1600;
        state().screen_height_px = 1000;
        auto loaded = map_picture::load(map_path());
        frmMain w;
        w.set_map_picture(std::move(loaded.image));
        w.Form_Load();
        w.show();
        QApplication::processEvents();
        w.repaint();
        benchmark::DoNotOptimize(w.picMap()->picture().constBits());
        frmMain::set_program_end([] {});
    }
}

BENCHMARK(BM_DecodeMap)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DecodeMapTopRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_DecodeMapInBands)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HeadlessUi silent;
    ui::set_current(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
