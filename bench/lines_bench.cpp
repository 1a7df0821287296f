// Drawing a 300-point polyline while the rubber line follows the pointer:
// each pointer move repaints the view (the map, the lines layer with the
// open polyline, the rubber line) or only the part the rubber line leaves
// and enters. Baseline: drawing the same view of the bare map picture, in
// the same run; the moves report their time as a multiple of it.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_lines
//   build/bench/bench_lines
#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>

#include "annotations/line_painter.h"
#include "annotations/line_tools.h"
#include "canvas/painter_canvas.h"
#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/map_picture.h"
#include "core/ui.h"
#include "map/widgets/map_picture_box.h"

namespace {

const QRect kView(2000, 3000, 1600, 1000);
MapPictureBox *g_box = nullptr;
double g_baseline_ms = 0;

using Clock = std::chrono::steady_clock;

// A 300-point polyline zigzagging over the view, still open, with the
// rubber line from its last point.
void draw_polyline() {
    lines::panel_settings().width = 2;
    lines::panel_settings().color = 0xFF;
    lines::cmdStartDrawLines_Click();
    for (int i = 0; i < 300; ++i)
        lines::dispatch_press(lines::kLeft, kView.left() + 20 + i * 5, kView.top() + 100 + (i % 2) * 700 + (i % 7) * 20);
}

// The pointer's i-th position: circling round the middle of the view.
QPointF pointer(int i) {
    return QPointF(kView.center().x() + 400 * std::cos(i * 0.05), kView.center().y() + 300 * std::sin(i * 0.05));
}

QRect bounds(const decltype(MainWindowVars::linTempLine) &r) {
    const int pad = r.BorderWidth + 2;
    return QRectF(QPointF(r.X1, r.Y1), QPointF(r.X2, r.Y2)).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

// Paints the part r of the map with the layers and the rubber lines.
void paint_part(QImage &out, const QRect &r) {
    g_box->render_into(out, r);
    QPainter p(&out);
    p.translate(-r.topLeft());
    QPainterCanvas c(p, QRectF(r));
    lines::draw_rubber_lines(c);
}

void report(benchmark::State &st, Clock::duration total) {
    const double ms = std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(st.iterations());
    st.counters["ms_per_move"] = ms;
    if (g_baseline_ms > 0) st.counters["x_bare_view"] = ms / g_baseline_ms;
}

void BM_BareMapView(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    Clock::duration total{};
    for (auto _ : st) {
        const auto t0 = Clock::now();
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), g_box->picture(), kView);
        p.end();
        benchmark::DoNotOptimize(out.constBits());
        total += Clock::now() - t0;
    }
    g_baseline_ms = std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(st.iterations());
    st.counters["ms_per_move"] = g_baseline_ms;
}

// Every move repaints the whole view.
void BM_RubberLineMoveWholeView(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    int i = 0;
    Clock::duration total{};
    for (auto _ : st) {
        const auto t0 = Clock::now();
        const QPointF at = pointer(i++);
        lines::rubber_lines_follow(at.x(), at.y());
        paint_part(out, kView);
        benchmark::DoNotOptimize(out.constBits());
        total += Clock::now() - t0;
    }
    report(st, total);
}

// Every move repaints what the rubber line leaves and enters.
void BM_RubberLineMoveDamagedPart(benchmark::State &st) {
    auto &r = state().frmMain.linTempLine;
    QImage out;
    int i = 0;
    Clock::duration total{};
    for (auto _ : st) {
        const auto t0 = Clock::now();
        const QRect before = bounds(r);
        const QPointF at = pointer(i++);
        lines::rubber_lines_follow(at.x(), at.y());
        const QRect part = (before | bounds(r)) & kView;
        if (out.size() != part.size()) out = QImage(part.size(), QImage::Format_RGB32);
        paint_part(out, part);
        benchmark::DoNotOptimize(out.constBits());
        total += Clock::now() - t0;
    }
    report(st, total);
}

BENCHMARK(BM_BareMapView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RubberLineMoveWholeView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RubberLineMoveDamagedPart)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
    MapPictureBox box;
    box.set_picture(std::move(loaded.image));
    g_box = &box;
    draw_polyline();
    if (state().colLines.count() != 1 || state().colLines.item(1)->colCoords.count() != 300) {
        fprintf(stderr, "the polyline was not drawn\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
