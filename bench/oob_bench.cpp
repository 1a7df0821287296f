// The order-of-battle window with a campaign of 5,000 units (the HQ tree of
// the benchmark campaign, both sides):
// - opening the window and listing both sides, with the first paint of the
//   list (budget 0.5 s);
// - one scroll step (one row) with the repaint of the list (budget 16 ms).
//   build/bench/bench_oob
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "campaign_fixture.h"
#include "core/headless_ui.h"
#include "core/ui.h"
#include "units/symbol_picture.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_row_list.h"

namespace {

void fill_5000() {
    bench_fixture::CampaignSize size;
    size.units = 5000;
    size.waypoints = 0;
    size.aoo_points = 0;
    size.force_elements = 0;
    bench_fixture::fill_campaign(size);
    state().app_path = TARVO_PROGRAM_DIR;
    // Symbols of the program folder, in each unit's own colour.
    for (const auto &u : state().colUnits)
        u->symbol = u->affiliation == "Allied" ? QStringLiteral("\\data\\forces\\allied forces\\Rifle Company.gif")
                                               : QStringLiteral("\\data\\forces\\axis forces\\Rifle Company.gif");
}

void open_both_sides(frmTotalOOB &w) {
    w.chkAllied->setChecked(true);
    w.chkAxis->setChecked(true);
    w.chkSide_Click();
    benchmark::DoNotOptimize(w.picUnitList->grab());  // the first paint of the list
}

void BM_OpenWindow5000(benchmark::State &st) {
    fill_5000();
    for (auto _ : st) {
        symbol_picture::clear_cache();  // every opening makes its pictures
        frmTotalOOB w;
        w.show();
        open_both_sides(w);
        if (w.rows.row_count < 5000) st.SkipWithError("rows missing");
        benchmark::DoNotOptimize(w.rows.row_count);
    }
    st.counters["rows"] = 0;
    frmTotalOOB w;
    open_both_sides(w);
    st.counters["rows"] = w.rows.row_count;
}

void BM_ScrollStep5000(benchmark::State &st) {
    fill_5000();
    frmTotalOOB w;
    w.show();
    open_both_sides(w);
    w.VScroll->setValue(w.VScroll->maximum() / 2);
    int dir = 34;
    for (auto _ : st) {
        w.VScroll->setValue(w.VScroll->value() + dir);
        dir = -dir;
        benchmark::DoNotOptimize(w.picUnitList->grab());  // the list painted at its new place
    }
    st.counters["rows"] = w.rows.row_count;
    st.counters["painted"] = w.picUnitList->rows_painted();
}

BENCHMARK(BM_OpenWindow5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStep5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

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
