/*
 * Builds a fixed demonstration campaign into the shared program state. It resets state, sets the
 * map size, grid origin and start time, and loads the town list and force element catalogue. It
 * then fills units, areas, routes, labels, lines, shapes, polygons and fire missions from tables
 * and literal calls. Units are placed relative to towns looked up by name, and their elements are
 * matched to catalogue entries by description, so both lookups raise KeyNotFound when a name is
 * absent. Every keyed object gets a name-based UUID, so rebuilding from the same program folder
 * yields the same IDs. Order matters: reference data first, then HQ rows before their
 * subordinates, then units before the areas, routes and fire missions that look them up.
 */
#include "sample_campaign.h"

#include <QFileInfo>
#include <QUuid>

#include <cmath>
#include <vector>

#include "base/error.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/grid.h"
#include "core/object_ids.h"
#include "core/players.h"
#include "core/program_paths.h"
#include "core/towns.h"

namespace sample_campaign {
namespace {

// Object IDs from names: the same name always gives the same ID.
QString id_of(const QString &name) {
    // A version 5 UUID is derived from namespace plus name, so a fixed namespace keeps the mapping
    // stable across runs. Callers prefix the name with the object kind, so the label key "bridge"
    // and the fire mission key "bridge" become the different names "label bridge" and "fire
    // mission bridge".
    static const QUuid kNamespace(QStringLiteral("{5d3f0a52-8c1e-4b7a-9f64-2e0b7c9d1a37}"));
    return object_ids::format_guid(QUuid::createUuidV5(kNamespace, name));
}

// A map pixel position or a pixel offset; the same type serves for absolute points and for box
// corners relative to a centre.
struct Point {
    int x, y;
};

// A town of the town list by its Soviet name, in map pixels.
Point town(const QString &allied_name) {
    // Scans the loaded town list in order and takes the first entry whose allied_name matches
    // exactly, so towns must be loaded before any call. The town's grid coordinates are converted
    // to map pixels through int16_t outputs.
    for (const auto &t : state().colTowns) {
        if (t->allied_name != allied_name) continue;
        int16_t x = 0, y = 0;
        grid::grid_to_pixel(x, y, t->xcoord, t->ycoord);
        return {x, y};
    }
    // Reached only when no town matched; the error names the town that was asked for.
    raise_error(err::KeyNotFound, QStringLiteral("town %1").arg(allied_name));
}

// Wraps a pixel position in a new shared coordinate object; used for area corners, line vertices
// and polygon vertices.
std::shared_ptr<oCoordinates> point(int x, int y) {
    auto p = std::make_shared<oCoordinates>();
    p->x_cor = x;
    p->y_cor = y;
    return p;
}

// The catalogue number of an element type of one side (0 Allied, 1 Axis).
int16_t catalogue_number(int side, const QString &description) {
    // side is compared with the catalogue entry's affiliation and the description must match
    // exactly; the first match's ID becomes the unit element's Index. The same description, such
    // as "Medium tank", can therefore give different numbers for the two sides.
    for (const auto &fe : state().colForceElements)
        if (fe->affiliation == side && fe->description == description) return fe->ID;
    // No entry for this side and description raises KeyNotFound naming the description.
    raise_error(err::KeyNotFound, QStringLiteral("force element %1").arg(description));
}

// One line of a unit's equipment: a catalogue description, a count and an ammunition figure,
// copied into quantity and ammo of the created element.
struct Element {
    const char *description;
    int quantity;
    int ammo;
};

// One row of an order-of-battle table. dx and dy are pixel offsets added to the town's pixel
// position. state drives supply, experience and casualties in add_side and runs from 1 to 3 in the
// tables. A player index outside 0..size-1 of the side's player list leaves the unit without a
// player.
struct UnitRow {
    const char *key;     // names the unit in this table and seeds its ID
    const char *parent;  // key of its HQ, or nullptr
    const char *name;
    const char *symbol;  // file name in the side's folder, without ".gif"
    const char *echelon;
    const char *order_id;
    const char *town;  // placed near this town
    int dx, dy;
    const char *op_status;
    const char *fitness;
    int state;
    int player;  // index into the side's players, -1 for none
    std::vector<Element> elements;
};

// Month text shared by the campaign start, the waypoints and the fire missions, which all also use
// the literal year "1942" and day "19".
const char *const kDate = "November";

const std::vector<UnitRow> &allied_units() {
    // Rows are built once, on the first call. Each parent key names a row earlier in the table,
    // because add_side looks the HQ up in the unit collection when it reaches the child. Keys must
    // be unique across both tables, as they seed unit IDs.
    static const std::vector<UnitRow> units = {
        {"a-div", nullptr, "112th Rifle Division", "Rifle Division", "Division", "Rear echelon", "Zaychiki", -40, -60,
         "Deployed", "90 %", 1, 1, {{"Regiment HQ", 1, 0}, {"Staff car", 4, 0}, {"Truck 3t", 12, 0}}},
        {"a-385", "a-div", "385th Rifle Regiment", "Rifle Regiment", "Regiment", "Line unit", "Volchanka", -60, 40,
         "Attacking", "80 %", 2, 1, {{"Regiment HQ", 1, 0}, {"Regimental mortar 120mm", 4, 160}}},
        {"a-385-1", "a-385", "1st Bn / 385th RR", "Rifle Battalion", "Battalion", "Line unit", "Voskovo", 330, -160,
         "Attacking", "80 %", 2, 0, {{"Battalion HQ", 1, 0}, {"Battalion mortar 82mm", 6, 240}, {"Anti-tank gun 45mm", 2, 80}}},
        {"a-385-1-1", "a-385-1", "1st Rifle Company", "Rifle Company", "Company", "Line unit", "Voskovo", 290, -230,
         "Assaulting", "70 %", 3, 0, {{"Company HQ", 1, 0}, {"Rifle squad", 8, 900}, {"Machine gun team", 2, 1500}}},
        {"a-385-1-2", "a-385-1", "2nd Rifle Company", "Rifle Company", "Company", "Line unit", "Voskovo", 300, -90,
         "Assaulting", "80 %", 2, 0, {{"Company HQ", 1, 0}, {"Rifle squad", 9, 1100}, {"Machine gun team", 2, 1800}}},
        {"a-385-2", "a-385", "2nd Bn / 385th RR", "Rifle Battalion", "Battalion", "Line unit", "Voskovo", 360, 170,
         "Defensive", "90 %", 1, 2, {{"Battalion HQ", 1, 0}, {"Battalion mortar 82mm", 6, 300}, {"Anti-tank rifle team", 4, 120}}},
        {"a-385-2-4", "a-385-2", "4th Rifle Company", "Rifle Company", "Company", "Line unit", "Voskovo", 300, 120,
         "Defensive", "90 %", 1, 2, {{"Company HQ", 1, 0}, {"Rifle squad", 9, 1300}, {"Sniper team", 1, 40}}},
        {"a-385-2-5", "a-385-2", "5th Rifle Company", "Rifle Company", "Company", "Line unit", "Voskovo", 310, 250,
         "Defensive", "100 %", 1, 2, {{"Company HQ", 1, 0}, {"Rifle squad", 9, 1350}, {"Machine gun team", 3, 2200}}},
        {"a-385-mort", "a-385", "385th Mortar Company", "Mortar Company", "Company", "Line unit", "Volchanka", -260, 60,
         "Deployed", "90 %", 1, 1, {{"Regimental mortar 120mm", 6, 300}, {"Truck 1.5t", 4, 0}}},
        {"a-416", "a-div", "416th Rifle Regiment", "Rifle Regiment", "Regiment", "Line unit", "Ternovka", -420, -300,
         "Defensive", "90 %", 1, 3, {{"Regiment HQ", 1, 0}, {"Regimental gun 76mm", 4, 200}}},
        {"a-416-1", "a-416", "1st Bn / 416th RR", "Rifle Battalion", "Battalion", "Line unit", "Lipovets", 260, -60,
         "Defensive", "90 %", 1, 3, {{"Battalion HQ", 1, 0}, {"Battalion mortar 82mm", 4, 200}}},
        {"a-416-1-1", "a-416-1", "1st Rifle Company / 416", "Rifle Company", "Company", "Line unit", "Lipovets", 220, 20,
         "Defensive", "100 %", 1, 3, {{"Company HQ", 1, 0}, {"Rifle squad", 9, 1400}}},
        {"a-416-2", "a-416", "2nd Bn / 416th RR", "Rifle Battalion", "Battalion", "Line unit", "Volchanka", -420, -500,
         "Prepped for moving", "100 %", 1, 3, {{"Battalion HQ", 1, 0}, {"Battalion mortar 82mm", 6, 320}}},
        {"a-416-2-4", "a-416-2", "4th Rifle Company / 416", "Rifle Company", "Company", "Line unit", "Volchanka", -470, -440,
         "Prepped for moving", "100 %", 1, 3, {{"Company HQ", 1, 0}, {"Submachine gun squad", 6, 2000}, {"Rifle squad", 3, 450}}},
        {"a-416-at", "a-416", "416th AT Platoon", "AT Gun Platoon", "Platoon", "Line unit", "Lipovets", 330, 160,
         "Deployed", "90 %", 1, -1, {{"Anti-tank gun 57mm", 2, 90}, {"Truck 1.5t", 2, 0}}},
        {"a-how", "a-div", "1st Bty / 208th Artillery", "Howitzer Artillery Battery", "Battery", "Line unit", "Ternovka",
         -260, 380, "Deployed", "90 %", 1, 1, {{"Field howitzer 122mm", 4, 320}, {"Truck 3t", 6, 0}}},
        {"a-fgb", "a-div", "2nd Bty / 208th Artillery", "Field Gun Artillery Battery", "Battery", "Line unit",
         "Ternovka", -120, 420, "Deployed", "100 %", 1, 1, {{"Field gun 76mm", 4, 400}, {"Truck 3t", 4, 0}}},
        {"a-recon", "a-div", "112th Recon Platoon", "Recon Platoon", "Platoon", "Line unit", "Zaychiki", -900, -520,
         "Recon", "90 %", 1, 2, {{"Light armored car", 2, 300}, {"Motorcycle with sidecar", 4, 600}}},
        {"a-eng", "a-div", "112th Engineer Company", "Engineer Company", "Company", "Line unit", "Volchanka", -200, 260,
         "Building", "80 %", 2, -1, {{"Company HQ", 1, 0}, {"Sapper squad", 6, 300}}},
        {"a-supply", "a-div", "112th Supply Column", "Supply Column Company", "Company", "Supply column", "Zaychiki", 160,
         220, "Column moving", "100 %", 1, -1, {{"Truck 3t", 24, 0}, {"Truck 1.5t", 12, 0}}},
        {"a-54tb", nullptr, "54th Tank Brigade", "Tank Brigade", "Brigade", "Rear echelon", "Kamenny Brod", -120, -80,
         "Prepped for moving", "100 %", 1, 0, {{"Regiment HQ", 1, 0}, {"Staff car", 2, 0}}},
        {"a-54tb-1", "a-54tb", "1st Tank Bn / 54th TB", "Tank Battalion", "Battalion", "Line unit", "Kamenny Brod", -300,
         -40, "Prepped for moving", "100 %", 1, 0, {{"Battalion HQ", 1, 0}, {"Medium tank", 2, 150}}},
        {"a-54tb-1-1", "a-54tb-1", "1st Tank Platoon", "Tank Platoon", "Platoon", "Line unit", "Kamenny Brod", -360, -120,
         "Prepped for moving", "100 %", 1, 0, {{"Medium tank", 3, 230}}},
        {"a-54tb-1-2", "a-54tb-1", "2nd Tank Platoon", "Tank Platoon", "Platoon", "Line unit", "Kamenny Brod", -380, 40,
         "Prepped for moving", "90 %", 1, 0, {{"Medium tank", 2, 150}, {"Light tank", 1, 90}}},
    };
    return units;
}

const std::vector<UnitRow> &axis_units() {
    // Same rules as the Allied table. Axis keys start with "g-" and Allied keys with "a-", which
    // keeps the unit IDs of the two sides apart.
    static const std::vector<UnitRow> units = {
        {"g-div", nullptr, "298. Infanterie-Division", "Rifle Division", "Division", "Rear echelon", "Pikhtovka", 60, 40,
         "Deployed", "90 %", 1, 1, {{"Regiment HQ", 1, 0}, {"Staff car", 4, 0}, {"Truck 3t", 10, 0}}},
        {"g-525", "g-div", "Infanterie-Regiment 525", "Rifle Regiment", "Regiment", "Line unit", "Voskovo", -380, -40,
         "Defensive", "80 %", 2, 0, {{"Regiment HQ", 1, 0}, {"Infantry gun 75mm", 4, 240}}},
        {"g-525-1", "g-525", "I. / IR 525", "Rifle Battalion", "Battalion", "Line unit", "Voskovo", -40, -220,
         "Defensive", "70 %", 3, 0, {{"Battalion HQ", 1, 0}, {"Medium mortar 81mm", 6, 200}, {"Anti-tank gun 37mm", 3, 120}}},
        {"g-525-1-1", "g-525-1", "1. Kompanie / IR 525", "Rifle Company", "Company", "Line unit", "Voskovo", 80, -260,
         "Defensive", "60 %", 3, 0, {{"Company HQ", 1, 0}, {"Rifle squad", 7, 800}, {"Machine gun team", 3, 2600}}},
        {"g-525-1-2", "g-525-1", "2. Kompanie / IR 525", "Rifle Company", "Company", "Line unit", "Voskovo", 90, -110,
         "Defensive", "70 %", 2, 0, {{"Company HQ", 1, 0}, {"Rifle squad", 8, 950}, {"Machine gun team", 3, 2900}}},
        {"g-525-2", "g-525", "II. / IR 525", "Rifle Battalion", "Battalion", "Line unit", "Voskovo", -30, 200,
         "Defensive", "80 %", 2, 2, {{"Battalion HQ", 1, 0}, {"Medium mortar 81mm", 6, 260}}},
        {"g-525-2-5", "g-525-2", "5. Kompanie / IR 525", "Rifle Company", "Company", "Line unit", "Voskovo", 100, 210,
         "Defensive", "80 %", 2, 2, {{"Company HQ", 1, 0}, {"Rifle squad", 9, 1200}, {"Sniper team", 1, 30}}},
        {"g-525-13", "g-525", "13. (IG) Kompanie / IR 525", "Mortar Company", "Company", "Line unit", "Voskovo", -250,
         120, "Deployed", "90 %", 1, -1, {{"Heavy mortar 120mm", 4, 160}, {"Infantry gun 75mm", 2, 120}}},
        {"g-526", "g-div", "Infanterie-Regiment 526", "Rifle Regiment", "Regiment", "Line unit", "Lipovets", -520, 60,
         "Defensive", "90 %", 1, 3, {{"Regiment HQ", 1, 0}, {"Infantry gun 75mm", 4, 300}}},
        {"g-526-1", "g-526", "I. / IR 526", "Rifle Battalion", "Battalion", "Line unit", "Lipovets", -150, -20,
         "Defensive", "90 %", 1, 3, {{"Battalion HQ", 1, 0}, {"Medium mortar 81mm", 6, 300}}},
        {"g-526-1-1", "g-526-1", "1. Kompanie / IR 526", "Rifle Company", "Company", "Line unit", "Lipovets", -60, -90,
         "Defensive", "90 %", 1, 3, {{"Company HQ", 1, 0}, {"Rifle squad", 9, 1400}, {"Machine gun team", 3, 3000}}},
        {"g-526-pak", "g-526", "14. (Pz.Jg.) Kompanie / IR 526", "AT Gun Platoon", "Platoon", "Line unit", "Lipovets",
         -90, 110, "Deployed", "90 %", 1, -1, {{"Anti-tank gun 50mm", 3, 150}}},
        {"g-ar-1", "g-div", "I. / Artillerie-Regiment 298", "Howitzer Artillery Battery", "Battery", "Line unit",
         "Sovino", 40, -120, "Deployed", "90 %", 1, 1, {{"Light field howitzer 105mm", 4, 360}, {"Truck 3t", 6, 0}}},
        {"g-ar-2", "g-div", "II. / Artillerie-Regiment 298", "Howitzer Artillery Battery", "Battery", "Line unit",
         "Sovino", 160, 40, "Deployed", "80 %", 2, 1, {{"Heavy field howitzer 150mm", 4, 180}, {"Truck 3t", 8, 0}}},
        {"g-aa", "g-div", "Aufklarungs-Abteilung 298", "Recon Platoon", "Platoon", "Line unit", "Krestovy Brod", -260,
         -120, "Recon", "90 %", 1, 2, {{"Heavy armored car", 2, 200}, {"Motorcycle", 6, 800}}},
        {"g-pi", "g-div", "Pionier-Bataillon 298", "Engineer Company", "Company", "Line unit", "Mokhovoye", 420, -380,
         "Building", "90 %", 1, -1, {{"Company HQ", 1, 0}, {"Pioneer squad", 6, 360}}},
        {"g-pz", nullptr, "Panzer-Abteilung 138", "Panzer Battalion", "Battalion", "Line unit", "Mokhovoye", 80, -60,
         "Deployed", "90 %", 1, 1, {{"Battalion HQ", 1, 0}, {"Medium tank", 2, 160}, {"Halftrack", 4, 1200}}},
        {"g-pz-1", "g-pz", "1. Kompanie / Pz.Abt. 138", "Panzer Company", "Company", "Line unit", "Mokhovoye", 160, -160,
         "Deployed", "90 %", 1, 1, {{"Medium tank", 10, 800}}},
        {"g-pz-2", "g-pz", "2. Kompanie / Pz.Abt. 138", "Panzer Company", "Company", "Line unit", "Mokhovoye", 200, 20,
         "Deployed", "80 %", 2, 1, {{"Medium tank", 7, 520}, {"Assault gun", 3, 160}}},
    };
    return units;
}

// Players of each side and the first game master, copied from state so that add_side can stamp
// names and e-mails on units.
struct People {
    std::vector<std::shared_ptr<oPerson>> allied, axis;
    std::shared_ptr<oPerson> game_master;
};

// Creates one unit per row in table order and adds it to state's unit collection. For each row it
// builds the symbol path and checks it, places the unit at the town plus offset, copies the text
// fields, assigns player and game master, derives supply from state, adds force elements with
// catalogue numbers, and links the unit to its HQ.
void add_side(const std::vector<UnitRow> &rows, bool axis, const People &people) {
    auto &s = state();
    const int side = axis ? 1 : 0;
    const QString folder = axis ? QStringLiteral("axis forces") : QStringLiteral("allied forces");
    const int32_t colour = axis ? 0x996633 : 0x1831D6;
    // Counts elements across the whole side, not per unit, so element IDs depend on table order:
    // the Allied a-div gets 1 to 3 and a-385 continues with 4 and 5. Inserting a row or an element
    // renumbers the IDs of everything after it.
    int element_no = 0;
    for (const UnitRow &row : rows) {
        auto u = std::make_shared<oUnits>();
        u->ID = id_of(QStringLiteral("unit %1").arg(row.key));
        u->unittype = row.symbol;
        // For example, Allied "Rifle Division" gives \data\forces\allied forces\Rifle
        // Division.gif. If program_paths::resolve_symbol reports failure, FileNotFound names this
        // path.
        u->symbol = QStringLiteral("\\data\\forces\\%1\\%2.gif").arg(folder, row.symbol);
        if (!program_paths::resolve_symbol(u->symbol)) raise_error(err::FileNotFound, u->symbol);
        u->color = colour;
        const Point at = town(row.town);
        // Town pixel plus row offset: an offset of (-40, -60) puts the unit 40 less in x and 60
        // less in y than its town. The int16_t cast truncates sums beyond that type's range.
        u->xcoord = static_cast<int16_t>(at.x + row.dx);
        u->ycoord = static_cast<int16_t>(at.y + row.dy);
        u->name = row.name;
        u->echelon = row.echelon;
        u->nationality = axis ? "German" : "Soviet";
        u->affiliation = axis ? "Axis" : "Allied";
        const auto &players = axis ? people.axis : people.allied;
        // The bounds check lets -1 mark a unit with no player, and keeps rows usable when the user
        // data holds fewer players than an index asks for. Such units simply get no player fields.
        if (row.player >= 0 && row.player < static_cast<int>(players.size())) {
            u->player_name = players[row.player]->name;
            u->player_email = players[row.player]->email;
        }
        // The game master is optional; with none loaded, the gm fields keep the values the new
        // unit started with.
        if (people.game_master) {
            u->gm_name = people.game_master->name;
            u->gm_email = people.game_master->email;
        }
        u->supply_req = 100;
        // Each state step above 1 loses 15 points of supply: state 1 gives 100, state 2 gives 85
        // and state 3 gives 70, against a requirement of 100.
        u->current_supply = static_cast<int16_t>(100 - 15 * (row.state - 1));
        u->op_status = row.op_status;
        u->fitness = row.fitness;
        u->order_id = row.order_id;
        u->state = static_cast<int16_t>(row.state);
        for (const Element &e : row.elements) {
            auto fe = std::make_shared<oUnitForceElements>();
            fe->ID = id_of(QStringLiteral("element %1 %2").arg(row.key).arg(++element_no));
            fe->Index = catalogue_number(side, e.description);
            fe->quantity = static_cast<int16_t>(e.quantity);
            fe->ammo = static_cast<int16_t>(e.ammo);
            // State 3 or more marks worn units. Their elements are Green, with a quarter of the
            // quantity killed (integer division) and one missing. For example, 1st Rifle Company
            // at state 3 with 8 rifle squads gets KIA 2 and MIA 1, and its single Company HQ gets
            // KIA 0 and MIA 1. All other units are Veteran for Axis or Regular for Allied, with no
            // losses.
            fe->experience = row.state >= 3 ? "Green" : axis ? "Veteran" : "Regular";
            fe->KIA = static_cast<int16_t>(row.state >= 3 ? e.quantity / 4 : 0);
            fe->MIA = static_cast<int16_t>(row.state >= 3 ? 1 : 0);
            u->force_elements.add(fe, fe->ID);
        }
        // The HQ is fetched by the ID its own row produced, so it must already be in colUnits. The
        // child records its parent's ID and name, and the parent gets a child link holding the
        // child's ID and name.
        if (row.parent) {
            const auto hq = s.colUnits.item(id_of(QStringLiteral("unit %1").arg(row.parent)));
            u->parent_ID = hq->ID;
            u->parent_name = hq->name;
            auto link = std::make_shared<oChildren>();
            link->ID = u->ID;
            link->name = u->name;
            hq->children.add(link, link->ID);
        }
        // Added only once fully built; later rows may then name this unit as their parent.
        s.colUnits.add(u, u->ID);
    }
}

// Looks a unit up by its table key through the same ID recipe as add_side, so it works only after
// add_side has added that key.
std::shared_ptr<oUnits> unit(const char *key) {
    return state().colUnits.item(id_of(QStringLiteral("unit %1").arg(key)));
}

// An area of operation around a unit: a box of the given half sizes.
void area_of_operation(const char *key, int half_w, int half_h, int shift_x) {
    // Adds four corners clockwise from (-half_w, -half_h). Each x is ±half_w plus shift_x, and
    // each y is ±half_h with no shift. For example, "a-385-1" with 160, 220 and -60 gives
    // (-220,-220), (100,-220), (100,220) and (-220,220).
    auto u = unit(key);
    for (const Point &p : {Point{-half_w, -half_h}, Point{half_w, -half_h}, Point{half_w, half_h}, Point{-half_w, half_h}})
        u->area_of_opeartion.add(point(p.x + shift_x, p.y));
}

// A route of waypoints from the unit's position through the points; each
// leg at the given speed, timed from 06:00 on the 19th.
void route(const char *key, const std::vector<Point> &points, double speed) {
    // Each leg starts where the previous one ended, the first at the unit's xcoord and ycoord; the
    // times chain the same way from 06:00.
    auto u = unit(key);
    Point from{u->xcoord, u->ycoord};
    int minutes = 6 * 60;
    int n = 0;
    for (const Point &p : points) {
        auto w = std::make_shared<oWaypoint>();
        w->ID = id_of(QStringLiteral("waypoint %1 %2").arg(key).arg(++n));
        // range is the straight pixel distance scaled by 1000 per 150 pixels and rounded. leg is
        // range divided by 1000, then by speed, times 60, rounded to whole minutes. For example,
        // 300 pixels gives a range of 2000; at speed 15 the leg is 2/15 × 60 = 8 minutes, so a
        // waypoint starting at 06:00 ends at 06:08.
        const int range = static_cast<int>(std::lround(std::hypot(p.x - from.x, p.y - from.y) / 150.0 * 1000.0));
        const int leg = static_cast<int>(std::lround(range / 1000.0 / speed * 60.0));
        // Formats minutes since midnight as a two-digit hour and minute. Hours wrap at 24, but the
        // day text stays "19".
        auto hhmm = [](int m, SharedText &hour, SharedText &minute) {
            hour = QStringLiteral("%1").arg(m / 60 % 24, 2, 10, QLatin1Char('0'));
            minute = QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0'));
        };
        w->start_year = w->end_year = "1942";
        w->start_month = w->end_month = kDate;
        w->start_day = w->end_day = "19";
        hhmm(minutes, w->start_hour, w->start_minute);
        minutes += leg;
        hhmm(minutes, w->end_hour, w->end_minute);
        w->speed = speed;
        w->X = static_cast<float>(p.x);
        w->Y = static_cast<float>(p.y);
        w->range = static_cast<int16_t>(range);
        // Only the first waypoint of each route gets the ford note; later ones get an empty
        // string.
        w->notes = n == 1 ? QStringLiteral("Cross at the \"Tellya\" ford") : QString();
        u->waypoints.add(w, w->ID);
        from = p;
    }
}

// The label ID comes from the key. colour sets the font colour; the background is white, but it is
// drawn only when opaque sets backstyle and borderstyle to 1.
void add_label(const char *key, const QString &text, Point at, int32_t colour, int size, bool bold, bool opaque) {
    auto l = std::make_shared<oLabels>();
    l->ID = id_of(QStringLiteral("label %1").arg(key));
    l->text = text;
    l->xcoord = static_cast<int16_t>(at.x);
    l->ycoord = static_cast<int16_t>(at.y);
    l->font_name = "Arial";
    l->font_size = static_cast<int16_t>(size);
    l->font_bold = bold;
    l->font_color = colour;
    l->backcolor = 0xFFFFFF;
    l->backstyle = opaque ? 1 : 0;
    l->borderstyle = opaque ? 1 : 0;
    state().colLabels.add(l, l->ID);
}

// Barbs of an arrowhead at the last point: linewidth + 10 pixels long, 30
// degrees either side of the way back to the point before it.
void set_arrowhead(oLines &l) {
    // colCoords is indexed from 1 here: item(count()) is the last point and item(count() - 1) the
    // one before it, so the line needs at least two points.
    const auto &p = *l.colCoords.item(l.colCoords.count());
    const auto &q = *l.colCoords.item(l.colCoords.count() - 1);
    // back is the direction from the tip toward the previous point; the barbs lie at back ± 30
    // degrees, len pixels from the tip. For example, with the tip at (100,0), the previous point
    // at (0,0) and width 4: back is π, len is 14, and the barbs round to (88,7) and (88,-7).
    const double back = std::atan2(q.y_cor - p.y_cor, q.x_cor - p.x_cor);
    const double len = l.linewidth + 10;
    const double spread = 30.0 * 3.14159265358979 / 180.0;
    l.arrow1_x = static_cast<int32_t>(std::lround(p.x_cor + len * std::cos(back + spread)));
    l.arrow1_y = static_cast<int32_t>(std::lround(p.y_cor + len * std::sin(back + spread)));
    l.arrow2_x = static_cast<int32_t>(std::lround(p.x_cor + len * std::cos(back - spread)));
    l.arrow2_y = static_cast<int32_t>(std::lround(p.y_cor + len * std::sin(back - spread)));
}

void add_line(const std::vector<Point> &points, int32_t colour, int style, int width, bool arrow,
              const char *boundary = nullptr) {
    auto l = std::make_shared<oLines>();
    l->linecolor = colour;
    l->linestyle = static_cast<int16_t>(style);
    l->linewidth = static_cast<int16_t>(width);
    for (const Point &p : points) l->colCoords.add(point(p.x, p.y));
    // Two points make a plain segment; three or more make a polyline.
    l->is_polyline = points.size() > 2;
    l->is_arrow = arrow;
    // Computed after all points are added, since the barbs depend on the last two points.
    if (arrow) set_arrowhead(*l);
    // A boundary line carries the given text as boundry_size (build passes "Regiment"); other
    // lines leave both fields untouched.
    if (boundary) {
        l->is_boundry = true;
        l->boundry_size = boundary;
    }
    // Lines get no ID and are added without a key.
    state().colLines.add(l);
}

void add_shape(const char *key, const QString &notes, Point centre, int shape, int width, int height,
               int32_t fill, int32_t border, bool transparent) {
    auto &s = state();
    auto sh = std::make_shared<oShapes>();
    sh->ID = id_of(QStringLiteral("shape %1").arg(key));
    // Takes the next index from state's shape counter and advances it. Indices therefore follow
    // the order of add_shape calls, starting from the counter's value after reset_state and
    // set_start_values.
    sh->shape_index = s.shape_count++;  // as if placed: the index of its controls
    sh->xcoord = static_cast<int16_t>(centre.x);
    sh->ycoord = static_cast<int16_t>(centre.y);
    sh->bordercolor = border;
    sh->borderwidth = 2;
    sh->fillcolor = fill;
    sh->width = static_cast<int16_t>(width);
    sh->height = static_cast<int16_t>(height);
    sh->notes = notes;
    sh->notescolor = 0;
    sh->notesfont = "Arial";
    sh->notesfontsize = 8;
    sh->notesfontbold = true;
    // transparent selects drawmode 9, otherwise 13; polygons below always use 9.
    sh->drawmode = transparent ? 9 : 13;
    sh->shape = static_cast<int16_t>(shape);
    s.colShapes.add(sh, sh->ID);
}

void add_polygon(const char *key, const QString &notes, const std::vector<Point> &points, int32_t fill,
                 int32_t border) {
    auto p = std::make_shared<oPolygons>();
    // Vertices are stored in the order given, with a fixed border width of 1 and drawmode 9.
    p->ID = id_of(QStringLiteral("polygon %1").arg(key));
    p->bordercolor = border;
    p->borderwidth = 1;
    p->fillcolor = fill;
    p->drawmode = 9;
    p->notes = notes;
    p->fontcolor = 0;
    for (const Point &pt : points) p->coordinates.add(point(pt.x, pt.y));
    state().colPolygons.add(p, p->ID);
}

void add_fire_mission(const char *key, const char *assigned_to, bool axis, int mclass, int type, int pattern,
                      Point target, const char *start, const char *end, const QString &notes, int rate, int shells) {
    auto f = std::make_shared<oFireMission>();
    // The firing unit is looked up by key only for its name, so it must already exist. The
    // affiliation comes from the axis flag, not from the unit.
    f->ID = id_of(QStringLiteral("fire mission %1").arg(key));
    f->assigned_to = unit(assigned_to)->name;
    f->affiliation = axis ? "Axis" : "Allied";
    f->missionclass = static_cast<int16_t>(mclass);
    f->missiontype = static_cast<int16_t>(type);
    f->pattern = static_cast<int16_t>(pattern);
    f->line_length = pattern == 4 ? 600 : 0;
    f->line_angle = pattern == 4 ? 90 : 0;
    f->xcoord = static_cast<int16_t>(target.x);
    f->ycoord = static_cast<int16_t>(target.y);
    f->start_year = f->end_year = "1942";
    f->start_month = f->end_month = kDate;
    f->start_day = f->end_day = "19";
    // start and end are read as four-character "HHMM" text: "0530" splits into hour "05" and
    // minute "30".
    const QString s = start, e = end;
    f->start_hour = s.left(2);
    f->start_minute = s.right(2);
    f->end_hour = e.left(2);
    f->end_minute = e.right(2);
    // Types 3 and 4 get a numbered target ID built from the key in upper case, so "bridge" gives
    // "NT BRIDGE". All other types get an empty string.
    f->numbtarget_id = type == 3 || type == 4 ? QStringLiteral("NT %1").arg(key).toUpper() : QString();
    f->notes = notes;
    f->rate = static_cast<int16_t>(rate);
    f->shells = static_cast<int16_t>(shells);
    state().colFireMissions.add(f, f->ID);
}

}  // namespace

// Rebuilds the whole campaign in state. app_path is read before reset_state and written back after
// set_start_values, so the program folder outlasts the reset. c is fetched from state() again
// after the reset.
void build() {
    auto &s = state();
    const QString app = s.app_path;
    reset_state();
    auto &c = state();
    c.set_start_values();
    c.app_path = app;
    // The map is 6300 x 7000 pixels; the grid's origin as the main window sets it.
    c.frmMain.picMap_width = 6300;
    c.frmMain.picMap_height = 7000;
    c.grid_east_origin = 0;
    c.grid_north_origin = 46;
    // Campaign start is 06:00 on 19 November 1942, the same moment route timing starts from.
    c.campaign_year = "1942";
    c.campaign_month = kDate;
    c.campaign_day = "19";
    c.campaign_hour = "06";
    c.campaign_minute = "00";

    // Both reference files are checked under the program folder first. A missing one raises
    // FileNotFound, naming the relative path, before any loader runs.
    for (const char *file : {"data/towns.txt", "data/forces/elements.txt"})
        if (!QFileInfo(program_paths::under_app(file)).isFile()) raise_error(err::FileNotFound, file);
    // Towns and force element types must be loaded before add_side, because its town() and
    // catalogue_number() calls search them.
    refdata::load_towns();
    refdata::load_force_element_types();
    refdata::load_user_data();

    // Players are copied in collection order, and unit rows index these lists by position. The
    // first game master (item 1) is used whenever any exists.
    People people;
    for (const auto &p : c.colRussianPlayers) people.allied.push_back(p);
    for (const auto &p : c.colGermanPlayers) people.axis.push_back(p);
    if (!c.colGameMasters.isEmpty()) people.game_master = c.colGameMasters.item(1);

    // Allied before Axis; within each side, rows go in table order so HQs exist before their
    // subordinates. The areas, routes and fire missions below need both sides in place.
    add_side(allied_units(), false, people);
    add_side(axis_units(), true, people);

    // Boxes for four line battalions, given by half width, half height and an x shift.
    area_of_operation("a-385-1", 160, 220, -60);
    area_of_operation("a-385-2", 160, 200, -60);
    area_of_operation("g-525-1", 150, 200, 40);
    area_of_operation("a-416-1", 140, 260, 0);
    const Point voskovo = town("Voskovo"), volchanka = town("Volchanka");
    // The tank battalion route has three legs at speed 15 through points derived from three towns.
    // The supply column route below has two legs at 12.5.
    route("a-54tb-1", {{town("Zaychiki").x, town("Zaychiki").y - 500}, {volchanka.x, volchanka.y + 220},
                       {voskovo.x + 420, voskovo.y}},
          15.0);
    route("a-supply", {{town("Zaychiki").x - 400, town("Zaychiki").y - 420}, {volchanka.x - 120, volchanka.y + 300}},
          12.5);

    // Mixes fixed pixel positions with town-relative ones. "\r\n" splits the sector title into two
    // lines. Keys must be unique among labels, as they seed the IDs.
    add_label("sector", "UPPER VOSK SECTOR\r\n19 November 1942", {2700, 120}, 0x000080, 16, true, true);
    add_label("river", "Vosk", {3115, 1650}, 0xC00000, 12, false, false);
    add_label("bridge", "Bridge blown 18 Nov", {3830, 5990}, 0x0000C0, 9, true, true);
    add_label("objective", "Objective \"Anvil\": Voskovo", {voskovo.x - 90, voskovo.y - 330}, 0x0000C0, 10, true, true);
    add_label("reserve", "Tank reserve", {town("Kamenny Brod").x - 440, town("Kamenny Brod").y + 110}, 0x004000, 9,
              false, false);

    // Front lines: Soviet (red, forward) and German (blue), an attack arrow,
    // and the boundary between the two Soviet regiments.
    add_line({{3560, 900}, {3520, 1500}, {3600, 2200}, {3640, 2900}, {3600, 3450}, {3620, 3900}, {3700, 4600}},
             0x0000FF, 1, 3, false);
    add_line({{3360, 900}, {3300, 1500}, {3380, 2200}, {3420, 2900}, {3360, 3450}, {3420, 3900}, {3500, 4600}},
             0xFF0000, 2, 1, false);
    // Three points ending just east of Voskovo, with the arrowhead at the last point; width 4
    // gives barbs 14 pixels long.
    add_line({{volchanka.x - 80, volchanka.y + 60}, {voskovo.x + 520, voskovo.y - 40}, {voskovo.x + 140, voskovo.y}},
             0x0000FF, 1, 4, true);
    // The only boundary line, black and width 1.
    add_line({{4900, 2550}, {4200, 2600}, {3600, 2620}}, 0x000000, 1, 1, false, "Regiment");

    // Shape kinds are given as numbers 0, 2, 4 and 3. These four calls also fix the shape indices
    // in this order.
    add_shape("minefield", "Minefield", {voskovo.x + 170, voskovo.y + 420}, 0, 140, 60, 0x00C0FF, 0x0000FF, true);
    add_shape("assembly", "Assembly area", {town("Kamenny Brod").x - 320, town("Kamenny Brod").y - 40}, 2, 260, 160,
              0x80FF80, 0x008000, true);
    add_shape("dump", "Supply dump", {town("Zaychiki").x + 160, town("Zaychiki").y + 120}, 4, 110, 60, 0xC0C0C0,
              0x404040, false);
    add_shape("op", "OP", {voskovo.x + 520, voskovo.y - 260}, 3, 40, 40, 0xFFFFFF, 0x0000C0, false);

    // The marsh and flood polygons use fixed pixels; the objective polygon is placed relative to
    // Voskovo.
    add_polygon("marsh", "Tellya marsh: impassable for vehicles",
                {{3300, 2610}, {3530, 2600}, {3540, 2760}, {3470, 2940}, {3320, 2930}, {3290, 2760}}, 0xC0A080,
                0x804020);
    add_polygon("anvil", "Objective \"Anvil\"",
                {{voskovo.x - 20, voskovo.y - 260}, {voskovo.x + 230, voskovo.y - 280}, {voskovo.x + 260, voskovo.y + 60},
                 {voskovo.x + 120, voskovo.y + 240}, {voskovo.x - 40, voskovo.y + 120}},
                0xC0C0FF, 0x0000C0);
    add_polygon("flood", "Flooded meadow \"Zhuravli\"",
                {{3370, 5740}, {3600, 5730}, {3700, 5850}, {3640, 5960}, {3420, 5960}, {3360, 5850}}, 0xE0C080,
                0x806020);

    // Pattern 4, so this mission gets the 600-long line. It runs 05:30 to 06:00, before the
    // campaign start time.
    add_fire_mission("barrage", "a-how", false, 0, 0, 4, {voskovo.x + 80, voskovo.y - 60}, "0530", "0600",
                     "Preparation fire on the east edge of Voskovo", 4, 240);
    add_fire_mission("support", "a-fgb", false, 0, 1, 1, {voskovo.x + 20, voskovo.y - 220}, "0600", "0730",
                     "On call for 1st Bn / 385th RR", 6, 180);
    // Type 3, so this mission gets the numbered target ID "NT BRIDGE".
    add_fire_mission("bridge", "g-ar-1", true, 0, 3, 0, {3810, 6035}, "0500", "1800",
                     "Bridge site \"Kreuzfurt\"", 3, 60);
    // Assigned to the division HQ row, with rate and shells both 0.
    add_fire_mission("airstrike", "g-div", true, 1, 0, 2, {volchanka.x, volchanka.y}, "0800", "0830",
                     "Stuka sortie against the Volchanka crossing", 0, 0);
}

}  // namespace sample_campaign
