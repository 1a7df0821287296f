// Loading a large campaign file (2,000 units with HQ links, force elements,
// areas of operation and waypoints, plus labels, lines, shapes, polygons and
// fire missions) into an empty campaign: reading and checking the file
// alone, and the whole load as the tool bar button runs it after its dialog
// (read, questions, merge, labels', shapes' and units' controls with their
// symbol pictures, hierarchy check).
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_campaign_load
//   QT_QPA_PLATFORM=offscreen build/bench/bench_campaign_load
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "campaign_fixture.h"
#include "core/headless_ui.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "files/campaign_load.h"
#include "files/campaign_reader.h"
#include "files/campaign_writer.h"
#include "units/symbol_picture.h"

namespace {

// Every box is answered OK and counted: a message (an error, a missing
// symbol, a repair) shows up as a failed run.
using CountingUi = HeadlessUi;


CountingUi *g_ui = nullptr;

// The fixture campaign with symbols of the program folder and an installed
// label font, so that the load meets no missing picture and asks nothing.
// UNITS=20000 runs the benches on a larger campaign (2,000 by default).
bench_fixture::CampaignSize campaign_size() {
    bench_fixture::CampaignSize size;
    const int units = qEnvironmentVariableIntValue("UNITS");
    if (units > 0) size.units = units;
    return size;
}

// The bytes the program has taken from the heap and not given back (what
// records hold, whatever the allocator keeps in reserve).
double heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

QByteArray campaign_file_bytes() {
    bench_fixture::fill_campaign(campaign_size());
    bench_fixture::use_program_symbols_and_font();
    return campaign_file::campaign_bytes(state());
}

void empty_campaign() {
    reset_state();
    auto &s = state();
    s.set_start_values();
    s.app_path = TARVO_PROGRAM_DIR;
    s.frmMain.picMap_width = 6300;
    s.frmMain.picMap_height = 7000;
}

void BM_ReadCampaignFile(benchmark::State &st) {
    const QByteArray bytes = campaign_file_bytes();
    size_t units = 0;
    for (auto _ : st) {
        auto f = campaign_file::read_campaign(bytes);
        units = f.units.size();
        benchmark::DoNotOptimize(f.units.data());
        st.PauseTiming();  // releasing the records is not part of reading
        f = {};
        st.ResumeTiming();
    }
    st.counters["units"] = static_cast<double>(units);
    st.SetBytesProcessed(st.iterations() * bytes.size());
}

// The whole load; with `cold` the symbol picture cache is emptied before
// each load (the first load of a run), otherwise it keeps the pictures of
// the previous load, as every later load of a run does.
void load_campaign(benchmark::State &st, bool cold) {
    const QByteArray bytes = campaign_file_bytes();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.cct");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) st.SkipWithError("cannot write the file");
    }
    symbol_picture::clear_cache();
    g_ui->messages = 0;
    int units = 0;
    double grown = 0;  // heap memory the last load took
    for (auto _ : st) {
        st.PauseTiming();
        empty_campaign();
        if (cold) symbol_picture::clear_cache();
        const double before = heap_in_use();
        st.ResumeTiming();
        if (!campaign_load::load_file(path)) st.SkipWithError("the load failed");
        units = state().colUnits.count();
        st.PauseTiming();
        grown = heap_in_use() - before;
        st.ResumeTiming();
    }
    // The memory a loaded campaign holds per unit, its other sections and
    // its pictures included (the file's bytes are released by then). Only
    // a load that makes its pictures counts them: a later load of the same
    // file finds them made.
    if (units > 0 && cold) st.counters["kib_per_unit"] = grown / units / 1024;
    if (g_ui->messages != 0) st.SkipWithError("the load showed a message");
    st.counters["units"] = units;
    st.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_LoadCampaign(benchmark::State &st) { load_campaign(st, false); }
void BM_LoadCampaignColdPictures(benchmark::State &st) { load_campaign(st, true); }

BENCHMARK(BM_ReadCampaignFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCampaign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCampaignColdPictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CountingUi counting;
    g_ui = &counting;
    ui::set_current(&counting);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
