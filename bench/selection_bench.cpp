// The map's mouse and the unit panel with 2,000 unit icons:
// - a band dragged over the whole view and its release (evaluating the band
//   over every icon), budget 16 ms;
// - one right-drag pan step with its repaint of the new view, budget 16 ms;
// - filling the unit panel for a unit with 200 force elements and 50
//   subordinates, budget 10 ms.
//   build/bench/bench_selection
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>

#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/ui.h"
#include "interaction/map_mouse.h"
#include "interaction/map_scroll.h"
#include "interaction/selection.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "map/widgets/map_picture_box.h"
#include "units/unit_info.h"
#include "view_shell.h"

namespace {

using bench_shell::kMap;
using bench_shell::kView;
using bench_shell::ViewShell;

// Set once in main to the box that holds the blank map; the pan bench renders through it, so it
// must be set before any bench runs.
MapPictureBox *g_box = nullptr;

// 2,000 units with icons spread over the map (a fifth of them in the view).
void build_icons() {
    // Each bench starts from a fresh state, so the icons and units of an earlier bench do not pile
    // up.
    reset_state();
    auto &s = state();
    s.frmMain.picMap_width = kMap.width();
    s.frmMain.picMap_height = kMap.height();
    QImage picture(29, 31, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::darkGreen);
    for (int i = 0; i < 2000; ++i) {
        auto u = std::make_shared<oUnits>();
        // The index, zero-padded to eight digits, makes each key unique: i = 42 gives
        // "{00000042-0000-0000-0000-000000000000}".
        u->ID = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QChar('0'));
        // Icons take consecutive slots from whatever icon count reset_state leaves, and the count
        // is raised after each one.
        u->img_index = s.unit_icon_count;
        s.colUnits.add(u, u->ID);
        auto &icon = s.frmMain.imgUnit.load(u->img_index);
        icon.tag = u->ID;
        icon.visible = true;
        icon.picture = picture;
        // The first 400 icons sit in five dense rows (left up to 79 * 19 = 1501, top up to 4 * 190
        // = 760); the other 1,600 spread to left 79 * 78 = 6162 and top 24 * 280 = 6720 for i =
        // 1999.
        icon.left = (i % 80) * (i < 400 ? 19 : 78);
        icon.top = (i / 80) * (i < 400 ? 190 : 280) % 6900;
        ++s.unit_icon_count;
    }
}

// Times a full band drag: press at (5, 5), ten moves and release; clearing the selection is left
// out of the timing, so every run starts with none selected.
void BM_BandAndRelease(benchmark::State &st) {
    build_icons();
    ViewShell sh;
    shell::set_current(&sh);
    int selected = 0;
    for (auto _ : st) {
        map_click::picMap_MouseDown(map_click::kLeft, 5, 5);
        // Ten steps of (160, 100) end at (1600, 1000), the same point the release is given.
        for (int k = 1; k <= 10; ++k) map_mouse::picMap_MouseMove(1, 0, 160.0 * k, 100.0 * k);
        map_mouse::picMap_MouseUp(1, 0, 1600, 1000);
        selected = state().colSelectedUnits.count();
        st.PauseTiming();
        selection::clear_unit_selection();
        st.ResumeTiming();
    }
    // Reports how many icons the last band selected, a check that the band actually covered icons.
    st.counters["selected"] = selected;
    // Cleared before `sh` goes out of scope, so the shell pointer never outlives it.
    shell::set_current(nullptr);
}

void BM_PanStepWithRepaint(benchmark::State &st) {
    build_icons();
    ViewShell sh;
    shell::set_current(&sh);
    QImage out(kView, QImage::Format_RGB32);
    int dir = 1;
    for (auto _ : st) {
        map_click::picMap_MouseDown(map_click::kRight, 800, 500);
        // A right-drag release 40 right and 30 down (or back) moves the view by that step.
        map_mouse::picMap_MouseUp(2, 0, 800 - 40 * dir, 500 - 30 * dir);
        g_box->render_into(out, sh.view);
        benchmark::DoNotOptimize(out.constBits());
        // The direction turns when the view reaches either side of the map, so the panning keeps
        // bouncing inside it.
        if (sh.view.left() == 0 || sh.view.right() >= kMap.width() - 1) dir = -dir;
    }
    shell::set_current(nullptr);
}

void BM_FillPanel(benchmark::State &st) {
    reset_state();
    auto &s = state();
    s.frmMain.picMap_height = kMap.height();
    auto catalogue = std::make_shared<oForceElements>();
    catalogue->description = "Rifle squad";
    s.colForceElements.add(catalogue, " 1");
    auto make = [&](int n) {
        auto u = std::make_shared<oUnits>();
        u->ID = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(n, 8, 10, QChar('0'));
        u->name = QStringLiteral("Unit %1").arg(n);
        s.colUnits.add(u, u->ID);
        for (int e = 0; e < 200; ++e) {
            auto fe = std::make_shared<oUnitForceElements>();
            // Unit and element numbers together keep element keys unique across units: n = 3, e =
            // 12 gives "{00000003-0012-0000-0000-000000000000}".
            fe->ID = QStringLiteral("{%1-%2-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')).arg(e, 4, 10, QChar('0'));
            fe->Index = e % 5 == 0 ? 999 : 1;
            fe->free_text = QStringLiteral("Carts %1").arg(e % 7);
            fe->experience = e % 3 ? "Regular" : "Veteran";
            fe->quantity = static_cast<int16_t>(e);
            u->force_elements.add(fe, fe->ID);
        }
        return u;
    };
    // One top unit and 50 subordinates, each with 200 force elements: 51 * 200 = 10,200 in all.
    auto top = make(0);
    for (int i = 1; i <= 50; ++i) {
        auto sub = make(i);
        auto c = std::make_shared<oChildren>();
        c->ID = sub->ID;
        top->children.add(c, sub->ID);
        sub->parent_ID = top->ID;
    }
    s.frmMain.show_all_fe = true;
    ViewShell sh;
    shell::set_current(&sh);
    for (auto _ : st) {
        unit_info::show_unit_info(top->ID);
        benchmark::DoNotOptimize(s.current_unit.get());
    }
    shell::set_current(nullptr);
}

BENCHMARK(BM_BandAndRelease)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_PanStepWithRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FillPanel)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HeadlessUi silent;
    ui::set_current(&silent);
    // A blank white map the size of kMap; the box owns it for every bench in the run.
    QImage map(kMap, QImage::Format_RGB32);
    map.fill(Qt::white);
    MapPictureBox box;
    box.set_picture(std::move(map));
    g_box = &box;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
