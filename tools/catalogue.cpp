/*
 * Builds the text files written into the program folder: a fixed force-element table turned into
 * numbered comma-separated lines, town lines whose positions become grid-reference texts, and the
 * player and umpire lists as quoted name and address pairs. Each table is a function-local static
 * built on its first call, so the returned references stay valid for the rest of the run. The
 * writers elements_text, towns_text and people_text join their lines with CR LF and convert the
 * result to Latin-1.
 */
#include "catalogue.h"

#include <cmath>

namespace refgen {

// elements_text numbers these entries in this order from 1, so inserting or reordering a line
// shifts the id of every later entry. Field order follows ForceElement: affiliation, force type,
// description, firefan flag, minimum and maximum range, rate of fire, ammunition.
const std::vector<ForceElement> &force_elements() {
    static const std::vector<ForceElement> list = {
        // Allied
        {0, 0, "Rifle squad", false, 0, 500, 30, 600},
        {0, 0, "Submachine gun squad", false, 0, 200, 60, 900},
        {0, 0, "Machine gun team", false, 0, 1000, 250, 2500},
        {0, 0, "Sniper team", false, 0, 800, 4, 60},
        {0, 0, "Sapper squad", false, 0, 300, 20, 300},
        {0, 0, "Anti-tank rifle team", false, 0, 500, 8, 60},
        {0, 1, "Light tank", false, 0, 1200, 10, 90},
        {0, 1, "Medium tank", false, 0, 1500, 8, 77},
        {0, 1, "Heavy tank", false, 0, 1800, 4, 60},
        {0, 2, "Truck 1.5t", false, 0, 0, 0, 0},
        {0, 2, "Truck 3t", false, 0, 0, 0, 0},
        {0, 2, "Staff car", false, 0, 0, 0, 0},
        {0, 2, "Motorcycle with sidecar", false, 0, 600, 40, 1000},
        {0, 3, "Light armored car", false, 0, 800, 12, 100},
        {0, 3, "Heavy armored car", false, 0, 1000, 8, 60},
        {0, 4, "Light mortar 50mm", false, 60, 800, 25, 120},
        {0, 4, "Battalion mortar 82mm", false, 100, 3000, 20, 120},
        {0, 4, "Regimental mortar 120mm", false, 460, 5700, 12, 80},
        {0, 4, "Regimental gun 76mm", true, 100, 4200, 12, 100},
        {0, 4, "Field gun 76mm", true, 200, 13000, 15, 100},
        {0, 4, "Field howitzer 122mm", true, 500, 11800, 5, 80},
        {0, 4, "Gun-howitzer 152mm", true, 800, 17200, 3, 60},
        {0, 4, "Rocket launcher 132mm", false, 1000, 8500, 16, 48},
        {0, 5, "Anti-tank gun 45mm", false, 0, 1000, 15, 120},
        {0, 5, "Anti-tank gun 57mm", false, 0, 1200, 12, 100},
        {0, 6, "Company HQ", false, 0, 300, 0, 0},
        {0, 6, "Battalion HQ", false, 0, 300, 0, 0},
        {0, 6, "Regiment HQ", false, 0, 300, 0, 0},
        // Axis
        {1, 0, "Rifle squad", false, 0, 500, 30, 600},
        {1, 0, "Machine gun team", false, 0, 1200, 300, 3000},
        {1, 0, "Sniper team", false, 0, 800, 4, 60},
        {1, 0, "Pioneer squad", false, 0, 300, 20, 300},
        {1, 1, "Light tank", false, 0, 1000, 12, 90},
        {1, 1, "Medium tank", false, 0, 1500, 8, 80},
        {1, 1, "Assault gun", false, 0, 1500, 6, 54},
        {1, 2, "Truck 3t", false, 0, 0, 0, 0},
        {1, 2, "Staff car", false, 0, 0, 0, 0},
        {1, 2, "Motorcycle", false, 0, 600, 40, 1000},
        {1, 3, "Light armored car", false, 0, 800, 12, 100},
        {1, 3, "Heavy armored car", false, 0, 1000, 8, 60},
        {1, 3, "Halftrack", false, 0, 800, 40, 1200},
        {1, 4, "Light mortar 50mm", false, 50, 520, 20, 100},
        {1, 4, "Medium mortar 81mm", false, 60, 2400, 15, 120},
        {1, 4, "Heavy mortar 120mm", false, 300, 6000, 10, 80},
        {1, 4, "Infantry gun 75mm", true, 100, 3500, 10, 100},
        {1, 4, "Light field howitzer 105mm", true, 500, 10600, 5, 80},
        {1, 4, "Heavy field howitzer 150mm", true, 800, 13300, 3, 60},
        {1, 4, "Field gun 105mm", true, 500, 19000, 4, 60},
        {1, 4, "Rocket launcher 150mm", false, 1500, 6700, 18, 36},
        {1, 5, "Anti-tank gun 37mm", false, 0, 800, 15, 120},
        {1, 5, "Anti-tank gun 50mm", false, 0, 1000, 12, 100},
        {1, 5, "Anti-tank gun 75mm", false, 0, 1500, 10, 80},
        {1, 6, "Company HQ", false, 0, 300, 0, 0},
        {1, 6, "Battalion HQ", false, 0, 300, 0, 0},
        {1, 6, "Regiment HQ", false, 0, 300, 0, 0},
    };
    return list;
}

QByteArray elements_text() {
    QByteArray out;
    int id = 0;
    for (const ForceElement &e : force_elements()) {
        // The id is pre-incremented, so the first entry gets 1. The firefan flag is written as
        // #TRUE# or #FALSE#, the description goes between quotes as it stands, and each line ends
        // in a constant 0 column.
        out += QString::asprintf("%d,%d,%d,\"%s\",%s,%d,%d,%d,%d,0\r\n", ++id, e.affiliation, e.force_type, e.description,
                                 e.firefan ? "#TRUE#" : "#FALSE#", e.min_range, e.max_range, e.rof, e.max_ammo)
                   .toLatin1();
    }
    return out;
}

// Splits x into 150-pixel grid squares and hundredths of a square, each printed as two zero-padded
// digits. Example: x = 225 gives major 1 and remainder 75, so minor lround(75 * 100 / 150) = 50
// and the text "0150".
QString grid_east(int x) {
    int ee_major = static_cast<int>(std::floor(x / 150.0));
    int ee_minor = static_cast<int>(std::lround((x - ee_major * 150) * 100 / 150.0));
    if (ee_minor == 100) {
        ee_minor = 0;
        ++ee_major;
    }
    return QString::asprintf("%02d%02d", ee_major, ee_minor);
}

// Northings count down from the top of the map: g is the number of whole 150-pixel squares in the
// map height, y is offset by 48 before its square is found, and the minor part is measured from
// the far edge of that square.
QString grid_north(int y, int map_height) {
    const int g = static_cast<int>(std::floor(map_height / 150.0));
    const int yy = y + 48;
    int nn_major = g - static_cast<int>(std::floor(yy / 150.0));
    // With map_height 3000 (g = 20) and y = 177: yy = 225, major 20 - 1 = 19, remainder 75, minor
    // lround(75 * 100 / 150) = 50, giving "1950". With y = 102 the remainder is 0, the minor part
    // rounds to 100, and the carry below turns that into major 20 with minor 0, giving "2000".
    int nn_minor = static_cast<int>(std::lround((150 - (yy - (g - nn_major) * 150)) * 100 / 150.0));
    if (nn_minor == 100) {
        nn_minor = 0;
        ++nn_major;
    }
    return QString::asprintf("%02d%02d", nn_major, nn_minor);
}

QByteArray towns_text(const World &world) {
    QByteArray out;
    // One line per town in the world's order: both names, the two grid texts of its centre and the
    // notes in quotes, the population bare, then the quoted guid. The northing uses the default
    // map height.
    for (const Town &t : world.towns) {
        out += QString("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",%6,\"%7\"\r\n")
                   .arg(t.axis_name, t.allied_name, grid_east(t.centre.x()), grid_north(t.centre.y()), t.notes)
                   .arg(t.population)
                   .arg(t.guid)
                   .toLatin1();
    }
    return out;
}

// The person lists are fixed tables passed to people_text; their order here is the order of the
// written lines.
const std::vector<Person> &axis_players() {
    static const std::vector<Person> list = {
        {"Hauptmann Brenner", "brenner@example.org"},
        {"Major Hartwig", "hartwig@example.org"},
        {"Oberleutnant Kessler", "kessler@example.org"},
        {"Leutnant Falkner", "falkner@example.org"},
    };
    return list;
}

const std::vector<Person> &allied_players() {
    static const std::vector<Person> list = {
        {"Kapitan Zorin", "zorin@example.org"},
        {"Major Belsky", "belsky@example.org"},
        {"Starshiy Leytenant Gromov", "gromov@example.org"},
        {"Leytenant Rudneva", "rudneva@example.org"},
    };
    return list;
}

const std::vector<Person> &game_masters() {
    static const std::vector<Person> list = {
        {"Umpire Varga", "varga@example.org"},
        {"Umpire Holt", "holt@example.org"},
        {"Umpire Ostrand", "ostrand@example.org"},
    };
    return list;
}

QByteArray people_text(const std::vector<Person> &people) {
    QByteArray out;
    // One line per person, quoted name then quoted address, in the order of the given list; an
    // empty list yields an empty array.
    for (const Person &p : people) out += QString::asprintf("\"%s\",\"%s\"\r\n", p.name, p.email).toLatin1();
    return out;
}

}  // namespace refgen
