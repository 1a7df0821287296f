#pragma once
// Map pixels <-> grid references and distances. 150 map pixels
// are 1 km; a grid reference is easting and northing texts "EE.ee" / "NN.nn"
// (kilometres and hundredths). Plain calculations: errors (6 overflow, 13
// type mismatch) go to the caller.
#include <QString>
#include <cstdint>

namespace grid {

// x, y in map pixels -> east, north texts. Reads the grid origins and the
// height of the map picture from the campaign state.
void pixel_to_grid(int16_t x, int16_t y, QString &east, QString &north);

// East and north in the four-digit form ("0568") or with the point ("05.68")
// -> x, y in map pixels. Only the first two and the last two characters count.
void grid_to_pixel(int16_t &x, int16_t &y, const QString &east, const QString &north);

// Distance in hundredths of a km (each axis rounded to 10 m steps first).
void pixel_distance(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float &dist);

// Distance in whole metres (10 m steps per axis).
int16_t distance_m(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace grid
