#pragma once
// A small order of battle for the order-of-battle window and the unit
// colour list, with map icons (locating needs them) and real symbols.
//
//   Allied: Corps "C" -> Division "D1" -> Regiment "R1"; Division "D2";
//           Company "K" with one subordinate, Platoon "P".
//   Axis:   Division "X".
#include <QStringList>

#include "core/campaign_state.h"
#include "units/unit_colors.h"

namespace oob_fixture {

inline const QString kRifle = QStringLiteral("\\data\\forces\\allied forces\\Rifle Company.gif");

inline std::shared_ptr<oUnits> unit(const QString &id, const QString &echelon, const QString &side = "Allied",
                                    int32_t color = unit_colors::kAlliedDefault) {
    auto &s = state();
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = "Unit " + id;
    u->unittype = "Rifle Company";
    u->nationality = side == "Allied" ? "Soviet" : "German";
    u->echelon = echelon;
    u->affiliation = side;
    u->symbol = kRifle;
    u->color = color;
    u->img_index = s.unit_icon_count;
    u->xcoord = static_cast<int16_t>(100 + 40 * s.unit_icon_count);
    u->ycoord = 200;
    s.colUnits.add(u, id);
    auto &icon = s.frmMain.imgUnit.load(u->img_index);
    icon.tag = id;
    icon.visible = true;
    ++s.unit_icon_count;
    return u;
}

inline void link(const std::shared_ptr<oUnits> &hq, const std::shared_ptr<oUnits> &sub) {
    auto l = std::make_shared<oChildren>();
    l->ID = sub->ID;
    l->name = sub->name;
    hq->children.add(l, sub->ID);
    sub->parent_ID = hq->ID;
    sub->parent_name = hq->name;
}

// Fills state() with the small order of battle above.
inline void fill(const QString &app_path) {
    state().app_path = app_path;
    auto c = unit("C", "Corps");
    auto d1 = unit("D1", "Division");
    auto r1 = unit("R1", "Regiment");
    unit("D2", "Division");
    auto k = unit("K", "Company");
    auto p = unit("P", "Platoon");
    unit("X", "Division", "Axis", unit_colors::kAxisDefault);
    link(c, d1);
    link(d1, r1);
    link(k, p);
}

// A campaign of n units in chains of `chain` (a Division heading Regiments
// and further Regiments below), all Allied.
inline void fill_many(const QString &app_path, int n, int chain = 5) {
    state().app_path = app_path;
    std::shared_ptr<oUnits> hq;
    for (int i = 0; i < n; ++i) {
        const bool top = i % chain == 0;
        auto u = unit(QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')), top ? "Division" : "");
        if (!top) link(hq, u);
        hq = u;
    }
}

}  // namespace oob_fixture
