// Dragging units on the map with 2,000 unit icons:
// - one drag step: a pointer move of a dragged icon (hit test under the
//   pointer, grid readout, outline) with the repaint of the 1600 x 1000
//   view that shows the outline, budget 16 ms;
// - the drop of a 50-unit group on the map with the repaint of the view,
//   budget 16 ms.
// The map lies in a shown window of the view's size, as in the program: a
// drag-over asks which widget of the window lies under the pointer, and a
// map that is no child of a window lies under none (no outline, nothing
// measured but the question). The drag step counts the moves that drew the
// outline at the pointer and stops with an error unless every move did; the
// bench then exits with status 1, so that a script running it sees it.
//   build/bench/bench_drag
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/ui.h"
#include "interaction/drag_drop.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "interaction/widgets/map_pointer.h"
#include "map/widgets/map_picture_box.h"
#include "view_shell.h"

namespace {

using bench_shell::kMap;
const QRect kView(QPoint(0, 0), bench_shell::kView);

// A view that stays where it is.
struct QuietShell : bench_shell::ViewShell {
    QuietShell() { view_moves = false; }
};

MapPictureBox *g_box = nullptr;
bool g_failed = false;  // a benchmark stopped with an error

// Stops the benchmark with `why` (printed as its error line) and fails the run.
void fail(benchmark::State &st, const QString &why) {
    st.SkipWithError(why.toStdString().c_str());
    g_failed = true;
}

// 2,000 units with icons and overview markers over the map, the first 400
// in the view; the first 50 selected.
void build_units() {
    reset_state();
    auto &s = state();
    s.frmMain.picMap_width = kMap.width();
    s.frmMain.picMap_height = kMap.height();
    s.grid_north_origin = 46;
    QImage picture(29, 31, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::darkGreen);
    for (int i = 0; i < 2000; ++i) {
        auto u = std::make_shared<oUnits>();
        u->ID = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QChar('0'));
        u->img_index = s.unit_icon_count;
        s.colUnits.add(u, u->ID);
        auto &icon = s.frmMain.imgUnit.load(u->img_index);
        icon.tag = u->ID;
        icon.visible = true;
        icon.picture = picture;
        icon.left = 20 + (i % 40) * (i < 400 ? 38 : 150);
        icon.top = 20 + (i / 40) * (i < 400 ? 90 : 140) % 6900;
        icon.z = s.frmMain.bring_to_front();
        u->xcoord = static_cast<int16_t>(icon.left + 14);
        u->ycoord = static_cast<int16_t>(icon.top + 15);
        s.frmMain.shpUnit.load(u->img_index).tag = u->ID;
        if (i < 50) {
            s.colSelectedUnits.add(u, u->ID);
            icon.border = true;
        }
        ++s.unit_icon_count;
    }
}

void BM_DragStep(benchmark::State &st) {
    build_units();
    QuietShell sh;
    shell::set_current(&sh);
    QImage out(kView.size(), QImage::Format_RGB32);
    // Shift+press on the first icon and the move that begins the drag.
    map_pointer::press(g_box, map_click::kLeft, map_click::kShift, 30, 30);
    map_pointer::move(g_box, 1, 1, 40, 40);
    if (!map_pointer::dragging()) {
        fail(st, QStringLiteral("the move after the Shift+press began no drag"));
        map_pointer::release(g_box, map_click::kLeft, 1, 40, 40);
        shell::set_current(nullptr);
        return;
    }
    const auto &outline = state().frmMain.drag_outline;
    const int grab_x = state().frmMain.img_grab_x, grab_y = state().frmMain.img_grab_y;
    int k = 0;
    int64_t over_map = 0;
    for (auto _ : st) {
        const double x = 40 + (k % 300) * 5, y = 40 + (k % 180) * 5;
        map_pointer::move(g_box, 1, 1, x, y);
        // The map took the drag-over: the outline shows at the pointer.
        if (outline.visible && outline.left == x - grab_x && outline.top == y - grab_y) ++over_map;
        g_box->render_into(out, kView);
        benchmark::DoNotOptimize(out.constBits());
        ++k;
    }
    st.counters["moves_over_map"] = static_cast<double>(over_map);
    st.counters["dragging"] = map_pointer::dragging() ? 1 : 0;
    map_pointer::release(g_box, map_click::kLeft, 1, 40, 40);
    if (over_map != k)
        fail(st, QStringLiteral("%1 of %2 moves did not reach the map: it lies under no widget of a window")
                     .arg(k - over_map)
                     .arg(k));
    shell::set_current(nullptr);
}

void BM_GroupDrop50(benchmark::State &st) {
    build_units();
    QuietShell sh;
    shell::set_current(&sh);
    QImage out(kView.size(), QImage::Format_RGB32);
    auto &m = state().frmMain;
    m.img_grab_x = 10;
    m.img_grab_y = 12;
    int dir = 1;
    const int left50 = m.imgUnit[50].left;
    int64_t iterations = 0;
    for (auto _ : st) {
        ++iterations;
        // The first unit's icon back and forth by 60 pixels, the others
        // following it.
        const auto &icon = m.imgUnit[1];
        drag_drop::picMap_DragDrop({MapControlKind::UnitIcon, 1}, icon.left + 10 + 60 * dir, icon.top + 12 + 30 * dir);
        g_box->render_into(out, kView);
        benchmark::DoNotOptimize(out.constBits());
        dir = -dir;
    }
    st.counters["selected"] = state().colSelectedUnits.count();
    // The last selected icon followed the dragged one (60 pixels off after
    // an odd number of drops).
    st.counters["shift50"] = m.imgUnit[50].left - left50 + (iterations % 2 ? 0 : 60);
    shell::set_current(nullptr);
}

BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GroupDrop50)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HeadlessUi silent;
    ui::set_current(&silent);
    QImage map(kMap, QImage::Format_RGB32);
    map.fill(Qt::white);
    // The window the map lies in, shown, of the view's size, the map at its
    // top-left (the view does not move).
    QWidget window;
    window.resize(bench_shell::kView);
    auto *box = new MapPictureBox(&window);
    box->set_picture(std::move(map));
    box->move(0, 0);
    window.show();
    g_box = box;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
