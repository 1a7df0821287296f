/*
 * Replaces the global campaign state with a large generated campaign, or rewrites an already
 * filled one to name program symbols and an installed font. fill_campaign builds Allied units
 * first and then Axis units. Each side forms an implicit tree keyed by the unit's local index, so
 * a unit's HQ is always created before the unit itself. Every position and count comes from one
 * linear congruential sequence that restarts at the same seed on each call. The order of next()
 * calls therefore fixes the whole output, and adding or moving a call shifts every later value.
 * use_program_symbols_and_font only makes sense after fill_campaign.
 */
#pragma once
// A large, deterministic campaign for benchmarks: fills state() with units
// of both sides in a consistent HQ tree (links on both sides), with force
// elements, areas of operation and waypoints, plus labels, lines, shapes,
// polygons and fire missions. Every unit has its map icon, none in the tray.
// The same arguments always give the same campaign and the same file bytes.
#include <QFontDatabase>
#include <QString>
#include <memory>

#include "core/campaign_state.h"

namespace bench_fixture {

// With an odd units count the Axis side gets the extra unit: 5 gives per_side 2, so Allied has
// indices 0..1 and Axis has 2..4. subordinates_per_hq must be above zero because fill_campaign
// divides by it.
struct CampaignSize {
    int units = 2000;             // half Allied, half Axis
    int subordinates_per_hq = 4;  // the HQ tree of each side
    int force_elements = 8;       // per unit
    int aoo_points = 6;           // per unit
    int waypoints = 5;            // per unit
    int labels = 200;
    int lines = 300;
    int line_points = 12;
    int shapes = 100;
    int polygons = 100;
    int polygon_points = 24;
    int fire_missions = 200;
};

// An object ID of the usual form, numbered within a kind.
inline QString fixture_id(int kind, int n) {
    // The kind becomes 8 hex digits and n becomes 12, then both are upper-cased: fixture_id(1,
    // 255) gives "{00000001-0000-4000-8000-0000000000FF}". IDs differ as long as the (kind, n)
    // pairs differ and are non-negative.
    return QStringLiteral("{%1-0000-4000-8000-%2}")
        .arg(kind, 8, 16, QLatin1Char('0'))
        .arg(n, 12, 16, QLatin1Char('0'))
        .toUpper();
}

// Replaces the campaign state by the fixture campaign.
inline void fill_campaign(const CampaignSize &size = {}) {
    // Resetting first means the fixture never merges with an earlier campaign, and unit_icon_count
    // starts from its reset value.
    reset_state();
    auto &s = state();
    s.set_start_values();

    // A small deterministic sequence (linear congruential) for positions.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32. The low 8 bits are dropped, and the result lies in
    // [lo, hi] inclusive, which requires hi >= lo.
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 8) % static_cast<unsigned>(hi - lo + 1));
    };
    // Indexed by a unit's depth in its side's tree; anything deeper than 5 stays "Squad".
    static const char *const kEchelons[] = {"Division", "Regiment", "Battalion", "Company", "Platoon", "Squad"};
    static const char *const kExperience[] = {"Conscript", "Green", "Regular", "Veteran", "Elite", "Crack"};

    const int per_side = size.units / 2;
    for (int i = 0; i < size.units; ++i) {
        const bool axis = i >= per_side;
        const int local = axis ? i - per_side : i;  // position in its side's tree
        auto u = std::make_shared<oUnits>();
        u->ID = fixture_id(1, i + 1);
        u->affiliation = axis ? "Axis" : "Allied";
        u->nationality = axis ? "German" : "Soviet";
        int depth = 0;
        // Counts the steps up to the side's root. With 4 subordinates, local 0 has depth 0
        // (Division) and locals 1..4 have depth 1. Local 5 goes 5→1→0, so it has depth 2
        // (Battalion).
        for (int k = local; k > 0; k = (k - 1) / size.subordinates_per_hq) ++depth;
        u->echelon = kEchelons[depth < 6 ? depth : 5];
        u->unittype = QStringLiteral("type %1").arg(i % 17);
        u->symbol = axis ? QStringLiteral("\\data\\forces\\axis forces\\inf.gif")
                         : QStringLiteral("\\data\\forces\\allied forces\\inf.gif");
        // Multiplies by a large odd constant with unsigned wrap-around and keeps the low 24 bits
        // as an RGB value.
        u->color = (i * 2654435761u) & 0xFFFFFF;
        u->name = QStringLiteral("%1. \"%2\" %3").arg(local + 1).arg(axis ? "Nord" : "Red").arg(u->echelon);
        u->player_name = QStringLiteral("Player %1").arg(i % 40);
        u->player_email = QStringLiteral("player%1@example.org").arg(i % 40);
        u->gm_name = "Game Master";
        u->gm_email = "gm@example.org";
        u->xcoord = static_cast<int16_t>(next(20, 6280));
        u->ycoord = static_cast<int16_t>(next(20, 6980));
        u->supply_req = static_cast<int16_t>(next(0, 100));
        u->current_supply = static_cast<int16_t>(next(0, 100));
        u->op_status = "Ready";
        u->fitness = "Fresh";
        u->order_id = "Line unit";
        u->state = static_cast<int16_t>(i % 5);
        // The side's root (local 0) has no HQ and no parent link.
        if (local > 0) {
            // (local - 1) / subordinates_per_hq is always below local, so the HQ was added to
            // colUnits in an earlier pass. For example, Axis local 6 with per_side 1000 gives hq 1
            // + 1000 = 1001, whose ID is fixture_id(1, 1002).
            const int hq = (local - 1) / size.subordinates_per_hq + (axis ? per_side : 0);
            auto parent = s.colUnits.item(fixture_id(1, hq + 1));
            // The link is made on both sides: the child names its parent, and the parent's
            // children list gets an oChildren entry with the child's ID and name.
            u->parent_ID = parent->ID;
            u->parent_name = parent->name;
            auto link = std::make_shared<oChildren>();
            link->ID = u->ID;
            link->name = u->name;
            parent->children.add(link, link->ID);
        }
        for (int f = 0; f < size.force_elements; ++f) {
            auto fe = std::make_shared<oUnitForceElements>();
            fe->ID = fixture_id(2, i * size.force_elements + f + 1);
            // Only f == 7 gets Index 999 and free text; other elements cycle through 1..40. A unit
            // therefore has such an element only when force_elements is at least 8.
            fe->Index = static_cast<int16_t>(f == 7 ? 999 : 1 + (i + f) % 40);
            fe->quantity = static_cast<int16_t>(next(1, 30));
            fe->experience = kExperience[(i + f) % 6];
            fe->ammo = static_cast<int16_t>(next(0, 200));
            fe->FireFanAngle = static_cast<int16_t>(next(0, 359));
            fe->KIA = static_cast<int16_t>(next(0, 5));
            fe->MIA = static_cast<int16_t>(next(0, 3));
            if (fe->Index == 999) fe->free_text = "Captured AT gun";
            u->force_elements.add(fe, fe->ID);
        }
        for (int a = 0; a < size.aoo_points; ++a) {
            auto p = std::make_shared<oCoordinates>();
            p->x_cor = next(-300, 300);
            p->y_cor = next(-300, 300);
            // Added without a key, unlike the ID-keyed force elements and waypoints.
            u->area_of_opeartion.add(p);
        }
        for (int w = 0; w < size.waypoints; ++w) {
            auto p = std::make_shared<oWaypoint>();
            p->ID = fixture_id(3, i * size.waypoints + w + 1);
            // Cycles through 2.5, 5, ... 20 over eight waypoints.
            p->speed = 2.5 * (1 + w % 8);
            p->start_year = p->end_year = "1942";
            p->start_month = p->end_month = "November";
            p->start_day = "25";
            p->end_day = "26";
            // Hours are two zero-padded digits; the end hour is three later, wrapping past 23: w
            // 22 gives "22" to "01".
            p->start_hour = QStringLiteral("%1").arg(w % 24, 2, 10, QLatin1Char('0'));
            p->end_hour = QStringLiteral("%1").arg((w + 3) % 24, 2, 10, QLatin1Char('0'));
            p->start_minute = p->end_minute = "00";
            p->notes = w == 0 ? QStringLiteral("Start \"line\"") : QString();
            p->X = static_cast<float>(next(0, 6300)) + 0.25f;
            p->Y = static_cast<float>(next(0, 7000)) + 0.5f;
            p->range = static_cast<int16_t>(next(100, 9000));
            u->waypoints.add(p, p->ID);
        }
        // The icon slot is the counter's value before the increment below, so slots run 0, 1, 2...
        // in unit order. The icon's top-left sits 14 left of and 15 above the unit's point.
        u->img_index = s.unit_icon_count;
        auto &icon = s.frmMain.imgUnit.load(u->img_index);
        icon.tag = u->ID;
        icon.visible = true;
        icon.left = u->xcoord - 14;
        icon.top = u->ycoord - 15;
        ++s.unit_icon_count;
        // The unit goes into colUnits only after its own HQ link, so later units can look it up as
        // their HQ.
        s.colUnits.add(u, u->ID);
    }

    for (int i = 0; i < size.labels; ++i) {
        auto l = std::make_shared<oLabels>();
        l->ID = fixture_id(4, i + 1);
        l->text = QStringLiteral("Hill %1, \"north\" slope").arg(100 + i);
        l->font_name = "Arial";
        l->font_size = 10;
        l->font_bold = i % 2;
        l->font_color = 0x0000FF;
        l->backcolor = 0xFFFFFF;
        l->backstyle = 1;
        l->xcoord = static_cast<int16_t>(next(0, 6200));
        l->ycoord = static_cast<int16_t>(next(0, 6900));
        s.colLabels.add(l, l->ID);
    }
    for (int i = 0; i < size.lines; ++i) {
        auto l = std::make_shared<oLines>();
        l->linecolor = 0x008000;
        l->linestyle = static_cast<int16_t>(1 + i % 5);
        l->linewidth = static_cast<int16_t>(1 + i % 3);
        // Every third line is an arrow and every seventh a boundary; only boundaries get a
        // boundry_size.
        l->is_arrow = i % 3 == 0;
        l->is_polyline = true;
        l->is_boundry = i % 7 == 0;
        l->boundry_size = l->is_boundry ? "Battalion" : "";
        for (int p = 0; p < size.line_points; ++p) {
            auto c = std::make_shared<oCoordinates>();
            c->x_cor = next(0, 6300);
            c->y_cor = next(0, 7000);
            l->colCoords.add(c);
        }
        l->arrow1_x = next(0, 6300);
        l->arrow1_y = next(0, 7000);
        l->arrow2_x = next(0, 6300);
        l->arrow2_y = next(0, 7000);
        s.colLines.add(l);
    }
    for (int i = 0; i < size.shapes; ++i) {
        auto sh = std::make_shared<oShapes>();
        sh->ID = fixture_id(5, i + 1);
        sh->shape_index = static_cast<int16_t>(i + 1);
        sh->xcoord = static_cast<int16_t>(next(50, 6250));
        sh->ycoord = static_cast<int16_t>(next(50, 6950));
        sh->bordercolor = 0;
        sh->borderwidth = 2;
        sh->fillcolor = 0x00FFFF;
        sh->width = 80;
        sh->height = 40;
        sh->notes = QStringLiteral("Depot %1").arg(i + 1);
        sh->notesfont = "Arial";
        sh->notesfontsize = 8;
        // Odd shapes use draw mode 13, even ones 9.
        sh->drawmode = i % 2 ? 13 : 9;
        sh->shape = static_cast<int16_t>(i % 6);
        s.colShapes.add(sh, sh->ID);
    }
    for (int i = 0; i < size.polygons; ++i) {
        auto p = std::make_shared<oPolygons>();
        p->ID = fixture_id(6, i + 1);
        p->bordercolor = 0x800000;
        p->borderwidth = 1;
        p->fillcolor = 0x00C0C0;
        p->drawmode = 9;
        p->notes = QStringLiteral("Marsh %1").arg(i + 1);
        for (int k = 0; k < size.polygon_points; ++k) {
            auto c = std::make_shared<oCoordinates>();
            c->x_cor = next(0, 6300);
            c->y_cor = next(0, 7000);
            p->coordinates.add(c);
        }
        s.colPolygons.add(p, p->ID);
    }
    for (int i = 0; i < size.fire_missions; ++i) {
        auto f = std::make_shared<oFireMission>();
        f->ID = fixture_id(7, i + 1);
        f->notes = QStringLiteral("Target %1").arg(i + 1);
        f->missionclass = static_cast<int16_t>(i % 2);
        // Odd i always gives type 1. Even i gives i % 5, so i = 0, 2, 4, 6, 8 yield 0, 2, 4, 1, 3.
        f->missiontype = static_cast<int16_t>(i % 2 ? i % 2 : i % 5);
        f->start_year = f->end_year = "1942";
        f->start_month = f->end_month = "November";
        f->start_day = f->end_day = "25";
        f->start_hour = "08";
        f->end_hour = "09";
        f->start_minute = f->end_minute = "30";
        f->numbtarget_id = QStringLiteral("T%1").arg(i + 1);
        f->pattern = static_cast<int16_t>(i % 5);
        f->line_length = 400;
        f->line_angle = static_cast<int16_t>(i % 2 ? 90 : 0);
        f->xcoord = static_cast<int16_t>(next(0, 6300));
        f->ycoord = static_cast<int16_t>(next(0, 7000));
        // Cycles through the units by position from 1; size.units must be above zero here, or the
        // modulo divides by zero.
        f->assigned_to = s.colUnits.item(1 + i % size.units)->name;
        f->affiliation = i % 2 ? "Axis" : "Allied";
        f->rate = 6;
        f->shells = 120;
        s.colFireMissions.add(f, f->ID);
    }
}

// The symbols the program folder holds (four of each side, in turn) and a
// font the system has, as a campaign the user saved would name them.
inline void use_program_symbols_and_font() {
    auto &s = state();
    static const char *const kAllied[] = {"Rifle Company", "Rifle Battalion", "Tank Platoon", "HQ Company"};
    static const char *const kAxis[] = {"Rifle Company", "Panzer Company", "Recon Platoon", "HQ Company"};
    int i = 0;
    // i counts across both sides in collection order, so each side's four names do not necessarily
    // begin at its first unit.
    for (const auto &u : s.colUnits) {
        // Anything other than exactly "Axis" takes the Allied folder and names.
        const bool axis = u->affiliation == QLatin1String("Axis");
        u->symbol = QStringLiteral("\\data\\forces\\%1 forces\\%2.gif")
                        .arg(axis ? "axis" : "allied", axis ? kAxis[i % 4] : kAllied[i % 4]);
        ++i;
    }
    // Takes the first family the font database lists; with no fonts installed, value(0) yields an
    // empty name.
    const QString font = QFontDatabase::families().value(0);
    for (const auto &l : s.colLabels) l->font_name = font;
    for (const auto &sh : s.colShapes) sh->notesfont = font;
}

}  // namespace bench_fixture
