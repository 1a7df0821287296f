// Saving the whole map picture (6300 x 7000) with every layer ticked, at
// 2,000 units (UNITS for another count), against Qt writing the bare map
// picture as a BMP, measured in the same run ("x_qt_bmp"; the aim is 2 or
// less). Both write to the same folder.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_save_map
//   build/bench/bench_save_map
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/headless_ui.h"
#include "core/map_picture.h"
#include "core/ui.h"
#include "map/save_map.h"
#include "repaint_scene.h"

namespace {

QImage *g_picture = nullptr;
QTemporaryDir *g_dir = nullptr;
double g_qt_ms = 0;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_QtWritesBareMapBmp(benchmark::State &st) {
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        if (!g_picture->save(g_dir->filePath("bare.bmp"), "BMP")) st.SkipWithError("Qt could not write the BMP");
        total += ms_since(t0);
    }
    g_qt_ms = total / static_cast<double>(st.iterations());
    st.counters["ms"] = g_qt_ms;
}

void BM_SaveMapEveryLayer(benchmark::State &st) {
    RepaintContext ctx;
    ctx.map_width = g_picture->width();
    ctx.map_height = g_picture->height();
    DrawState ds;
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        deferred_messages::begin_paint();
        save_map::write_picture(g_dir->filePath("map.bmp"), *g_picture, save_map::Choices{}, ds, ctx);
        if (!deferred_messages::end_paint().empty()) st.SkipWithError("a layer reported an error");
        total += ms_since(t0);
    }
    const double ms = total / static_cast<double>(st.iterations());
    st.counters["ms"] = ms;
    if (g_qt_ms > 0) st.counters["x_qt_bmp"] = ms / g_qt_ms;
}

// The same save with every box cleared: the map picture alone, to show
// what the layers cost on top of composing and writing the picture.
void BM_SaveMapNoLayer(benchmark::State &st) {
    RepaintContext ctx;
    ctx.map_width = g_picture->width();
    ctx.map_height = g_picture->height();
    DrawState ds;
    save_map::Choices none;
    none.labels = none.lines = none.shapes = none.firefans = none.polygons = none.fire_missions = false;
    none.zones = none.aoo = none.units = none.unit_state = none.unit_name = none.unit_hq_name = false;
    none.waypoints = none.waypoint_info = false;
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        save_map::write_picture(g_dir->filePath("map.bmp"), *g_picture, none, ds, ctx);
        total += ms_since(t0);
    }
    const double ms = total / static_cast<double>(st.iterations());
    st.counters["ms"] = ms;
    if (g_qt_ms > 0) st.counters["x_qt_bmp"] = ms / g_qt_ms;
}

BENCHMARK(BM_QtWritesBareMapBmp)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveMapNoLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveMapEveryLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HeadlessUi silent;
    ui::set_current(&silent);
    auto loaded = map_picture::load(QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg");
    if (loaded.image.isNull()) {
        fprintf(stderr, "%s\n", qPrintable(loaded.error));
        return 1;
    }
    QImage picture = std::move(loaded.image);
    g_picture = &picture;
    QTemporaryDir dir;
    g_dir = &dir;
    bench_scene::build_campaign(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
