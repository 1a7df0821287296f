// Repainting a 1600 x 1000 view of the full map with a large campaign and
// every layer on, against drawing the same view of the bare map picture
// (warm, and from views far apart so that it is not in the cache); scroll
// steps with the overview the map asks for after each paint; the canvas's
// line walk against the plain walk it replaced.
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

#include "core/headless_ui.h"
#include "core/campaign_state.h"
#include "core/map_picture.h"
#include "core/ui.h"
#include "display/painter_canvas.h"
#include "display/widgets/map_picture_box.h"
#include "display/widgets/overview_map.h"
#include "plain_walk.h"

namespace {


const QRect kView(2000, 3000, 1600, 1000);

MapPictureBox *g_box = nullptr;
OverviewMap *g_overview = nullptr;
double g_first_frame_ms = 0;
double g_bare_ms = 0, g_bare_cold_ms = 0;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void build_campaign() {
    auto &s = state();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> X(20, 6280), Y(20, 6980);
    QImage icon(29, 31, QImage::Format_RGB32);
    icon.fill(Qt::red);
    std::vector<std::shared_ptr<oUnits>> units;
    const int count = qEnvironmentVariableIsSet("UNITS") ? qEnvironmentVariableIntValue("UNITS") : 2000;
    for (int i = 1; i <= count; ++i) {
        auto u = std::make_shared<oUnits>();
        u->ID = QString("U%1").arg(i);
        u->name = QString("Rifle Company %1").arg(i);
        u->xcoord = static_cast<int16_t>(X(rng));
        u->ycoord = static_cast<int16_t>(Y(rng));
        u->img_index = static_cast<int16_t>(i);
        s.colUnits.add(u, u->ID);
        auto &ic = s.frmMain.imgUnit.load(i);
        ic.tag = u->ID;
        ic.visible = true;
        ic.left = u->xcoord - 14;
        ic.top = u->ycoord - 15;
        ic.picture = icon;
        // Its marker on the overview (201 x 224 for the 6300 x 7000 map).
        auto &mk = s.frmMain.shpUnit.load(i);
        mk.visible = true;
        mk.width = 3;
        mk.height = 3;
        mk.fill_color = 0xFF;
        mk.border_color = 0x404040;
        mk.left = u->xcoord * 201.0 / 6300;
        mk.top = u->ycoord * 201.0 / 6300 - 2;
        units.push_back(u);
        if (i > 1) {  // a tree: each unit under one of the earlier ones
            auto hq = units[std::uniform_int_distribution<int>(0, i - 2)(rng)];
            auto l = std::make_shared<oChildren>();
            l->ID = u->ID;
            hq->children.add(l, u->ID);
            u->parent_ID = hq->ID;
            u->parent_name = hq->name;
        }
    }
    s.unit_icon_count = static_cast<int16_t>(count + 1);
    for (int i = 0; i < 300; ++i) {
        auto l = std::make_shared<oLines>();
        for (int k = 0; k < 4; ++k) l->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{X(rng), Y(rng)}));
        l->linecolor = 0xFF;
        l->linestyle = 1 + i % 5;
        l->linewidth = 2;
        l->is_boundry = i % 3 == 0;
        l->boundry_size = "Battalion";
        s.colLines.add(l);
    }
    // 100 semi-transparent areas of 50 vertices each, a ragged ring about
    // 300 pixels across.
    for (int i = 0; i < 100; ++i) {
        auto p = std::make_shared<oPolygons>();
        p->ID = QString("P%1").arg(i);
        p->drawmode = 9;
        p->fillcolor = 0x80FF80;
        p->borderwidth = 2;
        p->notes = "Area";
        const int cx = X(rng), cy = Y(rng);
        for (int k = 0; k < 50; ++k) {
            const double a = k * 2 * 3.14159265 / 50, r = k % 2 ? 150 : 120;
            p->coordinates.add(std::make_shared<oCoordinates>(
                oCoordinates{cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a))}));
        }
        s.colPolygons.add(p, p->ID);
    }
    for (int i = 0; i < 200; ++i) {
        auto m = std::make_shared<oFireMission>();
        m->ID = QString("F%1").arg(i);
        m->missionclass = static_cast<int16_t>(i % 2);
        m->missiontype = static_cast<int16_t>(i % 5 % (i % 2 ? 2 : 5));
        m->pattern = static_cast<int16_t>(i % 5);
        m->line_length = 1000;
        m->xcoord = static_cast<int16_t>(X(rng));
        m->ycoord = static_cast<int16_t>(Y(rng));
        s.colFireMissions.add(m, m->ID);
    }
    s.grid_on = true;
    s.show_unit_names = s.show_hq_names = true;
    s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    s.current_unit = units.front();  // the top of the whole tree: 2,000 hierarchy lines
}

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

// The whole view, then the overview the map asks for after every paint.
void BM_FullRepaintView(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        g_box->render_into(out, kView);
        g_overview->refresh_if_changed();
        QApplication::processEvents();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    report(st, total);
    st.counters["first_frame_ms"] = g_first_frame_ms;
}

void BM_FullRepaintViewTypicalSelection(benchmark::State &st) {
    auto top = state().current_unit;
    state().current_unit = typical_selection();
    QImage out(kView.size(), QImage::Format_RGB32);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        g_box->render_into(out, kView);
        g_overview->refresh_if_changed();
        QApplication::processEvents();
        benchmark::DoNotOptimize(out.constBits());
        total += ms_since(t0);
    }
    state().current_unit = top;
    report(st, total);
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

BENCHMARK(BM_BareMapView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareMapViewCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintViewTypicalSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStepDown)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStepAcross)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollStepDownOverviewRedrawn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LinesCanvasWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LinesPlainWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
    build_campaign();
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
