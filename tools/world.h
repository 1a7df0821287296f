#pragma once
// The map's content as data: relief, water, towns, roads, railway, forest.
// make_world() builds it from a seed; the map painter draws it and the town
// list is written from it, so the picture and the grid references agree.
#include <QPoint>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

#include "geometry.h"

namespace refgen {

constexpr int kMapWidth = 6300;
constexpr int kMapHeight = 7000;
constexpr int kPixelsPerKm = 150;
constexpr uint32_t kDefaultSeed = 0x7A2B0002u;

// Values every `step` pixels, looked up with bilinear interpolation.
struct Grid {
    int step = 10;
    int cols = 0;
    int rows = 0;
    std::vector<float> v;

    void init(int width, int height, int cell, float fill);
    float &at(int c, int r) { return v[static_cast<size_t>(r) * cols + c]; }
    float at(int c, int r) const { return v[static_cast<size_t>(r) * cols + c]; }
    double sample(double x, double y) const;
};

struct River {
    QString name;
    Polyline pts;                // from the source down to the mouth
    std::vector<double> width;   // drawn width at each point, pixels
    bool main = false;
    bool drawn = true;           // false: a dry gully, only cut into the relief
};

struct Lake {
    QString name;
    Polyline outline;            // closed
    double level = 0;            // water level, metres
    bool oxbow = false;
    QPointF dam_a, dam_b;        // a reservoir's dam; equal points when none
};

enum class RoadClass { Main, Minor, Track, Street };

struct Road {
    RoadClass cls = RoadClass::Minor;
    Polyline pts;
};

struct Bridge {
    QPointF at;
    QPointF dir;                 // along the road
    double span = 0;             // across the water, pixels
    double road_width = 0;       // drawn width of what it carries
};

struct Building {
    QPointF centre;
    QPointF dir;                 // long side
    double length = 6;
    double depth = 5;
};

// A house lot or garden: the area behind a building, drawn under it.
struct Lot {
    QPointF centre;
    QPointF dir;
    double length = 12;
    double depth = 14;
    bool garden = false;
};

struct Town {
    QString axis_name;
    QString allied_name;
    QString notes;
    QString guid;
    int population = 0;
    bool is_town = false;        // a town rather than a village
    QPoint centre;               // map pixels
    double radius = 100;         // extent of the built-up area
    bool station = false;
};

struct SpotHeight {
    QPointF pos;
    double height = 0;
};

struct World {
    uint32_t seed = 0;
    Grid height;                 // metres above sea level
    Grid forest;                 // forest where forest_value() > forest_threshold
    double forest_threshold = 0;
    Grid marsh;                  // marsh where marsh_value() > 0
    std::vector<River> rivers;
    std::vector<Lake> lakes;
    std::vector<Town> towns;
    std::vector<Road> roads;
    std::vector<Polyline> belts;  // shelter belts: single rows of trees
    Polyline railway;
    std::vector<QPointF> stations;
    std::vector<Bridge> bridges;
    std::vector<Building> buildings;
    std::vector<Lot> lots;
    std::vector<SpotHeight> spots;

    double forest_value(double x, double y) const;
    double marsh_value(double x, double y) const;
    bool is_forest(double x, double y) const { return forest_value(x, y) > forest_threshold; }
};

World make_world(uint32_t seed = kDefaultSeed);

// Lines of equal value on a grid, in map pixels, chained into polylines.
std::vector<Polyline> isolines(const Grid &grid, double level);

}  // namespace refgen
