// Making the icons of 2,000 units (as a campaign load does): each symbol is
// decoded once and each (symbol, colour) pair recoloured once.
//   build/bench/bench_icons
#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "core/campaign_state.h"
#include "interaction/unit_icons.h"
#include "units/symbol_picture.h"

namespace {

// Builds `units` units untimed in each iteration, then times only the making of their icons, so
// each run starts from an empty campaign.
void BM_MakeIcons(benchmark::State &st) {
    const QStringList allied = QDir(QStringLiteral(TARVO_PROGRAM_DIR) + "/data/forces/allied forces").entryList({"*.gif"});
    const QStringList axis = QDir(QStringLiteral(TARVO_PROGRAM_DIR) + "/data/forces/axis forces").entryList({"*.gif"});
    const int units = static_cast<int>(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        reset_state();
        // Emptying the symbol cache makes every iteration decode each symbol once, as a fresh load
        // does.
        symbol_picture::clear_cache();
        auto &s = state();
        s.app_path = TARVO_PROGRAM_DIR;
        s.frmMain.picMap_width = 6300;
        s.frmMain.picMap_height = 7000;
        std::vector<std::shared_ptr<oUnits>> list;
        for (int i = 0; i < units; ++i) {
            auto u = std::make_shared<oUnits>();
            u->ID = QString("U%1").arg(i);
            // Odd indexes are axis units and even ones allied, each cycling through its folder's
            // pictures.
            const bool ax = i % 2;
            const QStringList &names = ax ? axis : allied;
            u->symbol = QString("\\data\\forces\\%1 forces\\%2").arg(ax ? "axis" : "allied", names[i % names.size()]);
            // Adding i % 8 gives each side eight colours, so (symbol, colour) pairs recur among
            // the 2000 units.
            u->color = ax ? 0x808080 + (i % 8) : 0x1831D6 + (i % 8);
            // These coordinates stay inside the 6300 x 7000 map set above.
            u->xcoord = static_cast<int16_t>(i % 6000);
            u->ycoord = static_cast<int16_t>(i * 3 % 7000);
            s.colUnits.add(u, u->ID);
            list.push_back(u);
        }
        st.ResumeTiming();
        for (const auto &u : list) unit_icons::make_controls(u);
    }
    // Inverting the rate of `units` icons per second gives one icon's time: 2000 icons in 100 ms
    // show 50 µs.
    st.counters["per_icon_us"] =
        benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}

BENCHMARK(BM_MakeIcons)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv) {
    // This must be set before the application object is created, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
