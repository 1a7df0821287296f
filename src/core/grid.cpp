/*
 * Converts between map pixels and grid reference texts at 150 pixels per kilometre, reading the
 * grid origins and map height from the campaign state. Texts are rounded half to even, padded to
 * two digits and cut to their last two; read back, any non-number raises a type mismatch. Both
 * distances share squared_steps.
 */
#include "core/grid.h"

#include <cmath>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"

namespace grid {
namespace {

// Rounded to a whole number and written with at least two digits; a
// negative number keeps its sign ("-01").
QString two_digits(double v) {
    const long long n = static_cast<long long>(rounding::round_even(v));
    QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, '0');
    return n < 0 ? "-" + digits : digits;
}

QString last_two(const QString &s) { return s.right(2); }

int number_of(const QString &s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok) raise_error(err::TypeMismatch, s);
    return v;
}

}  // namespace

void pixel_to_grid(int16_t x, int16_t y, QString &east, QString &north) {
    const auto &s = state();
    const double G = s.grid_north_origin;
    const int H = s.frmMain.picMap_height;
    // y + 96 is the largest value derived below (yy + 48), so an overflow raises here first.
    rounding::check_int16(static_cast<long long>(y) + 96);
    const int yy = y + 48;

    // Northings count down from the origin: y 52 gives yy 100 and n = G; y 102 gives yy 150 and n
    // = G - 1.
    const double n = G - std::floor(yy / 150.0);
    // A negative northing is shown as "00", not with a sign.
    QString NN = n < 0 ? QStringLiteral("00") : last_two(two_digits(n));
    const QString EE = last_two(two_digits(std::floor(x / 150.0) + s.grid_east_origin));
    const QString ee = last_two(two_digits((x - number_of(EE) * 150.0) * 100.0 / 150.0));
    const QString nn =
        last_two(two_digits((150.0 - (yy - std::floor((G - number_of(NN)) * 150.0))) * 100.0 / 150.0));
    // A fraction of "00" belongs to the next kilometre up, except within 48 pixels of the map's
    // bottom edge.
    if (nn == QLatin1String("00") && yy + 48 < H) NN = two_digits(number_of(NN) + 1);
    east = EE + "." + ee;
    north = NN + "." + nn;
}

void grid_to_pixel(int16_t &x, int16_t &y, const QString &east, const QString &north) {
    const auto &s = state();
    const int EE = number_of(east.left(2)), ee = number_of(east.right(2));
    const int NN = number_of(north.left(2)), nn = number_of(north.right(2));
    // Example: east "05.68" with east origin 3 gives x = 2 * 150 + 102 = 402.
    x = rounding::to_int16((EE - s.grid_east_origin) * 150.0 + rounding::round_even(1.5 * ee));
    y = rounding::to_int16((s.grid_north_origin + 1 - NN) * 150.0 - rounding::round_even(1.5 * nn) - 48);
}

namespace {
// Each axis in whole 10 m steps; the sum of squares in 32 bits.
int32_t squared_steps(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int16_t ddx = rounding::check_int16(std::llabs(static_cast<long long>(x1) - x2));
    const int16_t ddy = rounding::check_int16(std::llabs(static_cast<long long>(y1) - y2));
    // 150 pixels are 100 steps of 10 m, so 15 pixels give 10 steps.
    const long long dx = static_cast<long long>(rounding::round_even(ddx * 100.0 / 150.0));
    const long long dy = static_cast<long long>(rounding::round_even(ddy * 100.0 / 150.0));
    return rounding::check_int32(dx * dx + dy * dy);
}
}  // namespace

void pixel_distance(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float &dist) {
    dist = static_cast<float>(std::sqrt(static_cast<double>(squared_steps(x1, y1, x2, y2))));
}

int16_t distance_m(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return rounding::to_int16(10.0 * std::sqrt(static_cast<double>(squared_steps(x1, y1, x2, y2))));
}

}  // namespace grid
