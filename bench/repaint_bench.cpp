// Repainting a 1600 x 1000 view of the full map with a large campaign and
// every layer on, against drawing the same view of the bare map picture
// (warm, and from views far apart so that it is not in the cache); scroll
// steps with the overview the map asks for after each paint; the canvas's
// line walk against the plain walk it replaced; polygon fills through the
// painter against the canvas's scanline fill.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_repaint
//   build/bench/bench_repaint          (UNITS=20000 for a large campaign)
#include <QApplication>
#include <QPainter>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>

#include "canvas/painter_canvas.h"
#include "canvas/polygon_fill.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/headless_ui.h"
#include "core/map_picture.h"
#include "core/ui.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/overview_map.h"
#include "plain_walk.h"
#include "repaint_scene.h"

namespace {


const QRect kView(2000, 3000, 1600, 1000);

MapPictureBox *g_box = nullptr;
OverviewMap *g_overview = nullptr;
double g_first_frame_ms = 0;
double g_bare_ms = 0, g_bare_cold_ms = 0;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// A unit with a subtree of ordinary size (5 to 30 units below it).
std::shared_ptr<oUnits> typical_selection() {
    std::function<int(const oUnits &)> size = [&](const oUnits &u) {
        int n = 0;
        for (const auto &c : u.children) n += 1 + size(*state().colUnits.item(c->ID));
        return n;
    };
    for (const auto &u : state().colUnits)
        if (const int n = size(*u); n >= 5 && n <= 30) return u;
    return state().colUnits.item(1);
}

// Reports a time per iteration and its multiples of the bare blits.
void report(benchmark::State &st, double total_ms) {
    const double ms = total_ms / static_cast<double>(st.iterations());
    st.counters["ms"] = ms;
    if (g_bare_ms > 0) st.counters["x_bare"] = ms / g_bare_ms;
    if (g_bare_cold_ms > 0) st.counters["x_bare_cold"] = ms / g_bare_cold_ms;
}

void BM_BareMapView(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), g_box->picture(), kView);
        p.end();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    g_bare_ms = total / static_cast<double>(st.iterations());
    st.counters["ms"] = g_bare_ms;
}

// The same blit from views far apart, so that the picture's part is not in
// the cache (the map is 176 MB; a real repaint follows other work).
void BM_BareMapViewCold(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    const QSize map = g_box->picture().size();
    int i = 0;
    double total = 0;
    for (auto _ : st) {
        const int k = (i++ * 7) % 12;
        const QRect view(QPoint((k % 3) * (map.width() - kView.width()) / 2, (k / 3) * (map.height() - kView.height()) / 3),
                         kView.size());
        const auto t0 = Clock::now();
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), g_box->picture(), view);
        p.end();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    g_bare_cold_ms = total / static_cast<double>(st.iterations());
    st.counters["ms"] = g_bare_cold_ms;
}

// Full repaints of the whole view, each followed by the overview the map
// asks for after every paint; `before_each` runs untimed before each one.
void full_repaints(benchmark::State &st, const std::function<void()> &before_each = {}) {
    QImage out(kView.size(), QImage::Format_RGB32);
    double total = 0;
    for (auto _ : st) {
        if (before_each) before_each();
        const auto t0 = Clock::now();
        g_box->render_into(out, kView, true);
        g_overview->refresh_if_changed();
        QApplication::processEvents();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    report(st, total);
    st.counters["tile_repaints"] = g_box->tile_repaints();
}

void BM_FullRepaintView(benchmark::State &st) {
    full_repaints(st);
    st.counters["first_frame_ms"] = g_first_frame_ms;
}

// The same with something in the view changed before every repaint (an
// icon moved by one pixel), so that the kept picture never serves: every
// layer drawn, plus the fingerprint that finds the change.
void BM_FullRepaintViewChanged(benchmark::State &st) {
    UnitIconControl *icon = nullptr;
    state().frmMain.imgUnit.for_each_loaded([&](int, UnitIconControl &c) {
        if (!icon && c.visible && !c.in_tray && kView.contains(QPoint(c.left, c.top))) icon = &c;
    });
    if (!icon) {
        st.SkipWithError("no icon in the view");
        return;
    }
    const int left = icon->left;
    int i = 0;
    full_repaints(st, [&] { icon->left = left + (i++ % 2); });
    icon->left = left;
}

// The same with a line of the map (a picture layer) added before one
// repaint and taken away before the next: 200 pixels inside the view, in
// the pen the lines' layer already leaves (so the later layers draw as
// before).
void BM_RepaintAfterLineAdded(benchmark::State &st) {
    auto &lines = state().colLines;
    const auto last = lines.item(lines.count());
    auto added = std::make_shared<oLines>(*last);
    added->colCoords = {};
    for (const auto &[x, y] : {std::pair{kView.left() + 400, kView.top() + 300}, {kView.left() + 560, kView.top() + 420}})
        added->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    added->is_arrow = added->is_boundry = false;
    int i = 0;
    full_repaints(st, [&] {
        if (i++ % 2 == 0)
            lines.add(added);
        else
            lines.remove(lines.count());
    });
    if (i % 2 == 1) lines.remove(lines.count());
}

void BM_FullRepaintViewTypicalSelection(benchmark::State &st) {
    auto top = state().current_unit;
    state().current_unit = typical_selection();
    full_repaints(st);
    state().current_unit = top;
}

// A scroll step: the strip the map window exposes (50 pixels down or
// across), then the overview. `redraw`: the overview is drawn anew after
// every paint, as it was before it kept its picture (a marker is touched so
// that its picture is out of date each time).
void scroll_steps(benchmark::State &st, bool across, bool redraw) {
    const int step = 50;
    QImage out;
    int i = 0;
    double total = 0;
    auto &marker = state().frmMain.shpUnit[1];
    const double marker_left = marker.left;
    for (auto _ : st) {
        const int k = i++ % 40;
        const QRect strip = across ? QRect(kView.right() + 1 + k * step, kView.top(), step, kView.height())
                                   : QRect(kView.left(), kView.bottom() + 1 + k * step, kView.width(), step);
        if (out.size() != strip.size()) out = QImage(strip.size(), QImage::Format_RGB32);
        if (redraw) marker.left = marker_left + (i % 2);
        const auto t0 = Clock::now();
        g_box->render_into(out, strip);
        if (redraw)
            g_overview->repaint();
        else {
            g_overview->refresh_if_changed();
            QApplication::processEvents();
        }
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    marker.left = marker_left;
    report(st, total);
    st.counters["overview_redraws"] = g_overview->redraws();
}
void BM_ScrollStepDown(benchmark::State &st) { scroll_steps(st, false, false); }
void BM_ScrollStepAcross(benchmark::State &st) { scroll_steps(st, true, false); }
void BM_ScrollStepDownOverviewRedrawn(benchmark::State &st) { scroll_steps(st, false, true); }

// The hierarchy lines of the scene (the tree's 1,999 links, 3 pixels wide)
// walked by the canvas, and by the plain walk it replaced.
std::vector<plain_walk_reference::LineCase> hierarchy_links() {
    std::vector<plain_walk_reference::LineCase> out;
    for (const auto &u : state().colUnits)
        for (const auto &c : u->children) {
            const auto &sub = state().colUnits.item(c->ID);
            out.push_back({double(u->xcoord), double(u->ycoord), double(sub->xcoord), double(sub->ycoord), 3, 0, false});
        }
    // And as many thin dashed ones.
    const size_t n = out.size();
    for (size_t k = 0; k < n; ++k) {
        auto c = out[k];
        c.width = 1;
        c.style = 1 + k % 4;
        c.x1 += 7;
        c.x2 += 7;
        out.push_back(c);
    }
    return out;
}

void BM_LinesCanvasWalk(benchmark::State &st) {
    const auto links = hierarchy_links();
    QImage out(kView.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        uchar *bits = out.bits();
        QPainter p(&out);
        p.translate(-kView.topLeft());
        QPainterCanvas c(p, QRectF(kView));
        c.set_raster_target(bits, out.bytesPerLine(), out.size(), kView.topLeft());
        c.ds.pen_color = 0x8000;
        for (const auto &l : links) {
            c.ds.pen_width = l.width;
            c.ds.pen_style = l.style;
            c.line(l.x1, l.y1, l.x2, l.y2);
        }
        p.end();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    st.counters["ms"] = total / static_cast<double>(st.iterations());
}

void BM_LinesPlainWalk(benchmark::State &st) {
    auto links = hierarchy_links();
    for (auto &l : links) {
        l.x1 -= kView.left();
        l.x2 -= kView.left();
        l.y1 -= kView.top();
        l.y2 -= kView.top();
    }
    QImage out(kView.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        for (const auto &l : links) plain_walk_reference::plain_walk(out, QRectF(QPointF(0, 0), kView.size()), l, 0xFF008000u);
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    st.counters["ms"] = total / static_cast<double>(st.iterations());
}

// The polygon fills of a view: the scene's areas and four that span the
// whole map (as the load fixture's do), each filled solid under the mask
// pen and under the copy pen with a hatch, outline included; through the
// painter (no raster target) or the canvas's scanline fill.
std::vector<std::vector<QPointF>> view_polygons() {
    std::vector<std::vector<QPointF>> out;
    for (const auto &poly : state().colPolygons) {
        std::vector<QPointF> pts;
        for (const auto &c : poly->coordinates) pts.emplace_back(c->x_cor, c->y_cor);
        if (QPolygonF(QList<QPointF>(pts.begin(), pts.end())).boundingRect().intersects(QRectF(kView))) out.push_back(pts);
    }
    out.push_back({{-50, -40}, {6350, 10}, {6290, 7030}, {20, 6950}, {3100, 3600}});
    out.push_back({{0, 3500}, {3150, 0}, {6300, 3500}, {3150, 7000}});
    out.push_back({{100, 100}, {6200, 300}, {200, 6900}, {6100, 6800}});
    out.push_back({{3150, -100}, {6400, 6000}, {-100, 2600}, {6400, 2600}, {-100, 6000}});
    return out;
}

void polygon_fills(benchmark::State &st, bool scanline) {
    const auto polys = view_polygons();
    QImage out(kView.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        uchar *bits = out.bits();
        QPainter p(&out);
        p.translate(-kView.topLeft());
        p.setClipRect(kView);
        QPainterCanvas c(p, QRectF(kView));
        if (scanline) c.set_raster_target(bits, out.bytesPerLine(), out.size(), kView.topLeft());
        c.ds.pen_width = 2;
        c.ds.pen_color = 0x404040;
        for (size_t i = 0; i < polys.size(); ++i) {
            c.ds.raster_mode = i % 2 ? raster::CopyPen : raster::MaskPen;
            c.ds.fill_style = i % 2 ? fill::Horizontal + static_cast<int>(i / 2 % 6) : fill::Solid;
            c.ds.fill_color = i % 2 ? 0x2050A0 : 0x80FF80;
            c.polygon(polys[i]);
        }
        p.end();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    st.counters["ms"] = total / static_cast<double>(st.iterations());
    st.counters["polygons"] = static_cast<double>(polys.size());
}
// The fills alone (solid; copy pen, or the mask pen of the scene's areas):
// QPainter without a pen against the scanline fill on the same pixels.
void fills_alone(benchmark::State &st, bool scanline, bool mask) {
    const auto polys = view_polygons();
    QImage out(kView.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    const auto paint = polygon_fill::paint_for(Qt::SolidPattern, 0xFF2050A0u, mask);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        if (scanline) {
            const polygon_fill::Target target{out.bits(), out.bytesPerLine(), out.width(), out.height()};
            for (const auto &poly : polys) {
                std::vector<QPointF> moved(poly);
                for (QPointF &q : moved) q -= QPointF(kView.topLeft());
                polygon_fill::fill(target, out.rect(), moved.data(), static_cast<int>(moved.size()), polygon_fill::Rule::OddEven, paint);
            }
        } else {
            QPainter p(&out);
            p.translate(-kView.topLeft());
            p.setClipRect(kView);
            if (mask) p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2050A0));
            for (const auto &poly : polys) p.drawPolygon(poly.data(), static_cast<int>(poly.size()), Qt::OddEvenFill);
        }
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    st.counters["ms"] = total / static_cast<double>(st.iterations());
}
void BM_PolygonFillsAlonePainter(benchmark::State &st) { fills_alone(st, false, false); }
void BM_PolygonFillsAloneScanline(benchmark::State &st) { fills_alone(st, true, false); }
void BM_PolygonMaskFillsAlonePainter(benchmark::State &st) { fills_alone(st, false, true); }
void BM_PolygonMaskFillsAloneScanline(benchmark::State &st) { fills_alone(st, true, true); }
void BM_PolygonsPainterFill(benchmark::State &st) { polygon_fills(st, false); }
void BM_PolygonsScanlineFill(benchmark::State &st) { polygon_fills(st, true); }

BENCHMARK(BM_BareMapView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareMapViewCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintViewChanged)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RepaintAfterLineAdded)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintViewTypicalSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStepDown)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStepAcross)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStepDownOverviewRedrawn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LinesCanvasWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LinesPlainWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PolygonsPainterFill)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PolygonsScanlineFill)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PolygonFillsAlonePainter)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PolygonFillsAloneScanline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PolygonMaskFillsAlonePainter)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PolygonMaskFillsAloneScanline)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// EVERY_LAYER: the scene with every layer a game master may switch on
// besides: routes and areas of operation (of all units), map labels,
// shapes with notes, security zones of all units, fire fans of all units
// and range circles.
void switch_every_layer_on() {
    auto &s = state();
    auto gun = std::make_shared<oForceElements>();
    gun->ID = 900;
    gun->force_type = 4;  // artillery
    gun->firefan = true;
    gun->min_range = 20;
    gun->max_range = 120;
    s.colForceElements.add(gun, refdata::force_element_key(gun->ID));
    int i = 0;
    for (const auto &u : s.colUnits) {
        if (i % 10 == 3) {  // a battery with its fan
            auto fe = std::make_shared<oUnitForceElements>();
            fe->ID = QString("FE%1").arg(i);
            fe->Index = gun->ID;
            fe->quantity = 4;
            fe->FireFanAngle = static_cast<int16_t>(i % 360);
            u->force_elements.add(fe, fe->ID);
        }
        if (i % 10 == 5) {  // a line unit with its security zone
            u->order_id = "Line unit";
            u->op_status = "Deployed";
        }
        ++i;
    }
    s.show_waypoints = s.waypoints_all_units = true;
    s.show_aoo = s.aoo_all_units = true;
    s.show_firefans = s.firefans_all_units = true;
    s.show_security_zones = s.security_zones_all_units = true;
    s.show_labels = s.show_shapes = true;
    s.frmMain.rangecircles_on = true;
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HeadlessUi silent;
    ui::set_current(&silent);
    if (qEnvironmentVariableIsSet("POOL")) QThreadPool::globalInstance()->setMaxThreadCount(qEnvironmentVariableIntValue("POOL"));
    auto loaded = map_picture::load(QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg");
    if (loaded.image.isNull()) {
        fprintf(stderr, "%s\n", qPrintable(loaded.error));
        return 1;
    }
    MapPictureBox box;
    box.set_picture(std::move(loaded.image));
    g_box = &box;
    const bool every_layer = qEnvironmentVariableIsSet("EVERY_LAYER");
    bench_scene::build_campaign(every_layer);
    if (every_layer) switch_every_layer_on();
    OverviewMap overview(nullptr);
    overview.resize(205, 228);
    overview.set_picture(QImage(QStringLiteral(TARVO_PROGRAM_DIR) + "/map/overview.jpg"));
    state().overview_show_units = true;
    overview.show();
    QApplication::processEvents();
    g_overview = &overview;
    {
        // The first frame: nothing laid out or cached yet.
        QImage out(kView.size(), QImage::Format_RGB32);
        const auto t0 = Clock::now();
        g_box->render_into(out, kView);
        g_first_frame_ms = ms_since(t0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
