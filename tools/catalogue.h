#pragma once
// The text files of the program folder: the force-element catalogue, the
// town list, the player lists. Windows line ends, plain ASCII.
#include <QByteArray>
#include <QString>
#include <vector>

#include "world.h"

namespace refgen {

struct ForceElement {
    int affiliation;   // 0 Allied, 1 Axis
    int force_type;    // 0 infantry, 1 tank, 2 wheeled vehicle, 3 armored car, 4 artillery, 5 AT gun, 6 HQ
    const char *description;
    bool firefan;      // an aimed 60-degree fan rather than all round
    int min_range;     // metres
    int max_range;
    int rof;
    int max_ammo;
};

struct Person {
    const char *name;
    const char *email;
};

const std::vector<ForceElement> &force_elements();
QByteArray elements_text();

// Grid reference texts of a map pixel, "EEee" and "NNnn".
QString grid_east(int x);
QString grid_north(int y, int map_height = kMapHeight);
QByteArray towns_text(const World &world);

const std::vector<Person> &axis_players();
const std::vector<Person> &allied_players();
const std::vector<Person> &game_masters();
QByteArray people_text(const std::vector<Person> &people);

}  // namespace refgen
