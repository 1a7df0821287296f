#pragma once
// Draws the campaign map from a World, and the pictures made from it: the
// legend (each symbol drawn by the same code as on the map), the splash
// picture and the "about the map" card. Text needs a QGuiApplication.
#include <QImage>
#include <QPainter>
#include <functional>

#include "world.h"

namespace refgen {

// The whole map, kMapWidth x kMapHeight, RGB32.
QImage paint_map(const World &world);

// 700 x 500.
QImage paint_legend();
// 250 x 250, a fragment of the map around the main town with the title.
QImage paint_splash(const QImage &map, const World &world);
// 453 x 204.
QImage paint_about_card(const QImage &map);

// ---- symbols, shared by the map and the legend ----------------------------

using PixelTest = std::function<bool(int x, int y)>;
using PixelColour = std::function<QRgb(int x, int y)>;

// Fills the image with the ground colour and lays forest (tint, edge and
// tree dots) and marsh (blue dashes) where the tests say so.
void paint_land(QImage &image, const PixelColour &ground, const PixelTest &forest, const PixelTest &marsh);
// The plain ground colour at a height, without relief shading.
QRgb ground_colour(double height);
// The tint under a town's houses, or under a village's gardens.
QRgb lot_colour(bool garden);

void draw_contour(QPainter &p, const Polyline &line, bool index_line);
void draw_belt(QPainter &p, const Polyline &line);
void draw_river(QPainter &p, const Polyline &pts, const std::vector<double> &width, bool banks_pass);
void draw_lake(QPainter &p, const Polyline &outline);
void draw_dam(QPainter &p, QPointF a, QPointF b);
void draw_road(QPainter &p, const Polyline &pts, RoadClass cls, bool casing_pass);
void draw_railway(QPainter &p, const Polyline &pts);
void draw_station(QPainter &p, QPointF at, QPointF dir);
void draw_bridge(QPainter &p, const Bridge &b);
void draw_lot(QPainter &p, const Lot &lot);
void draw_building(QPainter &p, const Building &b);
void draw_spot_height(QPainter &p, QPointF at, double height, bool label_left);

}  // namespace refgen
