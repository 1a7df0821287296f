// Writing (as the save does: streamed into the file, synced) and reading a
// 20,000-unit campaign file with full lists (force
// elements, areas of operation, waypoints, subordinate links, and the other
// sections), each against the time to read the same file's bytes and split
// them into lines, measured in the same run ("x_split", against the best of
// five; "x_split_paired", the median of each run against one right before
// it; the aim is 3 or less).
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_campaign_io
//   QT_QPA_PLATFORM=offscreen build/bench/bench_campaign_io
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "base/seq_text.h"
#include "campaign_fixture.h"
#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/ui.h"
#include "files/campaign_reader.h"
#include "files/campaign_writer.h"

namespace {

QTemporaryDir *g_dir = nullptr;

QString file_path() { return g_dir->filePath("large.cct"); }

double seconds_of(const std::function<void()> &work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The campaign in state() and its file on disk.
qsizetype prepare() {
    bench_fixture::CampaignSize size;
    size.units = 20000;
    bench_fixture::fill_campaign(size);
    const QByteArray bytes = campaign_file::campaign_bytes(state());
    QFile f(file_path());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return -1;
    return bytes.size();
}

// Reading the file's bytes and splitting them into lines: the floor that
// any reader of a text format pays.
double split_seconds() {
    return seconds_of([] {
        QFile f(file_path());
        if (!f.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = f.readAll();
        const QList<QByteArray> lines = bytes.split('\n');
        benchmark::DoNotOptimize(lines.size());
    });
}

// The best of five.
double baseline_seconds() {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, split_seconds());
    return best;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// `pairs`: each run's time over a read-and-split run right before it; their
// median ("x_split_paired") holds still while the machine's load changes
// between the runs of a bench.
void report(benchmark::State &st, double total, qsizetype bytes, double baseline, const std::vector<double> &pairs) {
    st.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
    st.counters["baseline_ms"] = baseline * 1000;
    st.counters["x_split"] = total / static_cast<double>(st.iterations()) / baseline;
    st.counters["x_split_paired"] = median(pairs);
}

// Both are measured on an empty campaign, so the heap is alike for both.
void BM_WriteLargeCampaign(benchmark::State &st) {
    const qsizetype size = prepare();
    if (size < 0) st.SkipWithError("cannot write the file");
    reset_state();
    const double baseline = baseline_seconds();
    prepare();
    double total = 0, building = 0;
    std::vector<double> pairs;
    for (auto _ : st) {
        st.PauseTiming();
        const double split = split_seconds();
        st.ResumeTiming();
        // The save as the program does it: the bytes made while they are
        // written, the file synced.
        const double t = seconds_of([&] { campaign_file::save_campaign(file_path(), state()); });
        st.SetIterationTime(t);
        total += t;
        pairs.push_back(t / split);
        // For comparison, not timed: the same bytes built in memory.
        st.PauseTiming();
        building += seconds_of([] { benchmark::DoNotOptimize(campaign_file::campaign_bytes(state()).size()); });
        st.ResumeTiming();
    }
    report(st, total, size, baseline, pairs);
    const double n = static_cast<double>(st.iterations());
    st.counters["in_memory_bytes_ms"] = building / n * 1000;
}

void BM_ReadLargeCampaign(benchmark::State &st) {
    const qsizetype size = prepare();
    if (size < 0) st.SkipWithError("cannot write the file");
    reset_state();
    const double baseline = baseline_seconds();
    double total = 0;
    std::vector<double> pairs;
    for (auto _ : st) {
        st.PauseTiming();
        const double split = split_seconds();
        st.ResumeTiming();
        campaign_file::CampaignFile f;
        const double t = seconds_of([&] { f = campaign_file::read_campaign_file(file_path()); });
        if (f.units.size() != 20000) st.SkipWithError("not every unit was read");
        st.SetIterationTime(t);
        total += t;
        pairs.push_back(t / split);
        st.PauseTiming();  // releasing the records is not part of reading
        f = {};
        st.ResumeTiming();
    }
    report(st, total, size, baseline, pairs);
}

BENCHMARK(BM_WriteLargeCampaign)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargeCampaign)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    HeadlessUi silent;
    ui::set_current(&silent);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
