// Repainting a 1600 x 1000 view of the full map with a large campaign and
// every layer on, against drawing the same view of the bare map picture.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_repaint
//   build/bench/bench_repaint
#include <QApplication>
#include <QPainter>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <random>

#include "core/headless_ui.h"
#include "core/campaign_state.h"
#include "core/map_picture.h"
#include "core/ui.h"
#include "display/widgets/map_picture_box.h"

namespace {


const QRect kView(2000, 3000, 1600, 1000);

MapPictureBox *g_box = nullptr;

void build_campaign() {
    auto &s = state();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> X(20, 6280), Y(20, 6980);
    QImage icon(29, 31, QImage::Format_RGB32);
    icon.fill(Qt::red);
    std::vector<std::shared_ptr<oUnits>> units;
    for (int i = 1; i <= 2000; ++i) {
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
    s.unit_icon_count = 2001;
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

void BM_BareMapView(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    for (auto _ : st) {
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), g_box->picture(), kView);
        p.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}

void BM_FullRepaintView(benchmark::State &st) {
    QImage out(kView.size(), QImage::Format_RGB32);
    for (auto _ : st) {
        g_box->render_into(out, kView);
        benchmark::DoNotOptimize(out.constBits());
    }
}

void BM_FullRepaintViewTypicalSelection(benchmark::State &st) {
    auto top = state().current_unit;
    state().current_unit = typical_selection();
    QImage out(kView.size(), QImage::Format_RGB32);
    for (auto _ : st) {
        g_box->render_into(out, kView);
        benchmark::DoNotOptimize(out.constBits());
    }
    state().current_unit = top;
}

BENCHMARK(BM_BareMapView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRepaintViewTypicalSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
