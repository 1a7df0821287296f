// Hierarchy repair on one very wide HQ: 20,000 subordinates under one HQ,
// against the same 20,000 units in a tree of four subordinates per HQ,
// measured in the same run. Both checks run on every save and load; the
// ratio "x_tree" stays near 1 when the work grows with the number of links
// and not with the square of one HQ's list.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_hierarchy
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hierarchy
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "campaign_fixture.h"
#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/hierarchy_repair.h"
#include "core/ui.h"

namespace {

constexpr int kUnits = 20000;
HeadlessUi *g_ui = nullptr;

// An HQ and kUnits subordinates; `per_hq` subordinates per HQ (kUnits: all
// under the one HQ). Links are consistent on both sides.
void fill(int per_hq) {
    reset_state();
    auto &s = state();
    s.set_start_values();
    std::vector<std::shared_ptr<oUnits>> units;
    units.reserve(kUnits + 1);
    for (int i = 0; i <= kUnits; ++i) {
        auto u = std::make_shared<oUnits>();
        u->ID = bench_fixture::fixture_id(1, i + 1);
        u->name = QStringLiteral("Unit %1").arg(i);
        if (i > 0) {
            const auto &hq = units[static_cast<size_t>((i - 1) / per_hq)];
            u->parent_ID = hq->ID;
            u->parent_name = hq->name;
            auto link = std::make_shared<oChildren>();
            link->ID = u->ID;
            link->name = u->name;
            hq->children.add(link, link->ID);
        }
        units.push_back(u);
        s.colUnits.add(u, u->ID);
    }
}

double seconds_of(const std::function<void()> &work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Times `work` on the wide campaign per iteration, and once per run on the
// tree campaign as the baseline (the best of three).
void run(benchmark::State &st, const std::function<void()> &work) {
    fill(4);
    double baseline = 1e9;
    for (int i = 0; i < 3; ++i) baseline = std::min(baseline, seconds_of(work));
    fill(kUnits);
    g_ui->messages = 0;
    double total = 0;
    for (auto _ : st) {
        const double t = seconds_of(work);
        st.SetIterationTime(t);
        total += t;
    }
    if (g_ui->messages != 0) st.SkipWithError("the check showed a message");
    const double mean = total / static_cast<double>(st.iterations());
    st.counters["baseline_ms"] = baseline * 1000;
    st.counters["x_tree"] = mean / baseline;
}

void BM_CheckHqLinksOneHq(benchmark::State &st) {
    run(st, [] { benchmark::DoNotOptimize(hierarchy_repair::check_hq_links()); });
}

void BM_AssignNewIdsOneHq(benchmark::State &st) { run(st, [] { hierarchy_repair::assign_new_ids(); }); }

BENCHMARK(BM_CheckHqLinksOneHq)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssignNewIdsOneHq)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    HeadlessUi silent;
    g_ui = &silent;
    ui::set_current(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
