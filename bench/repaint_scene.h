#pragma once
// The large scene of the repaint and save-map benches: 2,000 units (UNITS
// for another count) spread over the 6300 x 7000 map, one tree of them
// under the first unit, 300 lines, 100 semi-transparent polygons of realistic
// size and 200 fire missions. With `every_layer` it also has map labels,
// shapes with notes, routes and areas of operation.
#include <QImage>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/campaign_state.h"
#include "units/symbol_picture.h"

namespace bench_scene {

inline void build_campaign(bool every_layer = false) {
    auto &s = state();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> X(20, 6280), Y(20, 6980);
    // An icon as the program makes it (every pixel red: nothing to recolour).
    QImage symbol(29, 31, QImage::Format_RGB32);
    symbol.fill(Qt::red);
    const QImage icon = symbol_picture::recolour(symbol, 0x0000FF);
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
    if (!every_layer) return;

    // Every tenth unit has a three-leg route, every twentieth an area of
    // operation.
    for (size_t i = 0; i < units.size(); ++i) {
        auto &u = *units[i];
        if (i % 10 == 0)
            for (int k = 1; k <= 3; ++k) {
                auto w = std::make_shared<oWaypoint>();
                w->ID = QString("W%1_%2").arg(i).arg(k);
                w->speed = 10;
                w->X = static_cast<float>(u.xcoord + 120 * k);
                w->Y = static_cast<float>(u.ycoord + 60 * k);
                u.waypoints.add(w, w->ID);
            }
        if (i % 20 == 0)
            for (const auto &[dx, dy] : {std::pair{-150, -100}, {150, -100}, {150, 100}, {-150, 100}})
                u.area_of_opeartion.add(std::make_shared<oCoordinates>(oCoordinates{dx, dy}));
    }
    // 100 map labels and 100 shapes with their notes.
    s.label_count = 101;  // index 0 is the window's own, never shown
    s.shape_count = 101;
    for (int i = 1; i <= 100; ++i) {
        auto &l = s.frmMain.lblUser.load(i);
        l.tag = QString("L%1").arg(i);
        l.visible = true;
        l.left = X(rng);
        l.top = Y(rng);
        l.width = 90;
        l.height = 30;
        l.caption = QString("Objective %1\r\nhold until dawn").arg(i);
        l.font_name = "Arial";
        l.font_size = 8;
        l.back_color = 0xFFFFFF;
        l.back_style = i % 2;
        l.border_style = 1;
        auto &sh = s.frmMain.shpShape.load(i);
        sh.tag = QString("S%1").arg(i);
        sh.visible = true;
        sh.left = X(rng);
        sh.top = Y(rng);
        sh.width = 80 + i % 40;
        sh.height = 60;
        sh.shape = static_cast<int16_t>(i % 6);
        sh.draw_mode = i % 2 ? 13 : 9;
        sh.fill_color = 0x80C0FF;
        auto &n = s.frmMain.lblShapeLabel.load(i);
        n.tag = sh.tag;
        n.visible = true;
        n.left = sh.left;
        n.top = sh.top + 20;
        n.width = 80;
        n.height = 14;
        n.caption = QString("Zone %1").arg(i);
        n.font_name = "Arial";
        n.font_size = 8;
    }
}

}  // namespace bench_scene
