/*
 * Tests conversion between map pixels and grid reference texts, and distances in ten-metre steps.
 * Each conversion reads the map height and origins from the shared campaign state, so every test
 * sets them through map_of_height() first. One hundredth of a grid unit spans 1.5 pixels, and
 * results beyond the int16 range raise error 6.
 */
#include <gtest/gtest.h>

#include "support/error_of.h"

#include "core/campaign_state.h"
#include "core/grid.h"

namespace {
// A map of the given height with the start-up origins.
void map_of_height(int h) {
    state().frmMain.picMap_height = h;
    state().grid_east_origin = 0;
    // The northing origin is the whole number of 150-pixel rows in the height: 3000 and 3120 both
    // give 20, and 15000 gives 100.
    state().grid_north_origin = static_cast<float>(h / 150);
}
std::pair<QString, QString> grid_of(int x, int y) {
    QString e, n;
    grid::pixel_to_grid(static_cast<int16_t>(x), static_cast<int16_t>(y), e, n);
    return {e, n};
}
std::pair<int, int> pixel(const QString &e, const QString &n) {
    int16_t x = 0, y = 0;
    grid::grid_to_pixel(x, y, e, n);
    return {x, y};
}
}  // namespace

TEST(PixelToGrid, TableOfAMap3000High) {
    map_of_height(3000);
    struct Case {
        int x, y;
        const char *east, *north;
    };
    // Row 102 is northing 20.00, and each pixel is two thirds of a hundredth rounded to nearest,
    // so y = 101 reads 20.01 and y = 103 reads 19.99. Easting wraps to 00.00 at x = 15000, -150
    // reads 01.00 like +150, and at height 3000 row 2952 already reads 00.00.
    const Case cases[] = {
        {0, 0, "00.00", "20.68"},         {1, 1, "00.01", "20.67"},       {2, 101, "00.01", "20.01"},
        {3, 102, "00.02", "20.00"},       {149, 103, "00.99", "19.99"},   {150, 252, "01.00", "19.00"},
        {14999, 2951, "99.99", "01.01"},  {15000, 2952, "00.00", "00.00"}, {15001, 2999, "00.01", "00.69"},
        {-150, 0, "01.00", "20.68"},
    };
    for (const auto &c : cases) {
        auto [e, n] = grid_of(c.x, c.y);
        EXPECT_EQ(e, c.east) << c.x << "," << c.y;
        EXPECT_EQ(n, c.north) << c.x << "," << c.y;
    }
}

TEST(PixelToGrid, BottomMarginAndTheLowestLine) {
    map_of_height(3060);  // same origin 20, line 01.00 no longer in the bottom 96 pixels
    EXPECT_EQ(grid_of(0, 2952).second, "01.00");
    map_of_height(3120);  // 3120 mod 150 = 120: a strip below northing 00.00
    // Below row 3102 the northing rises from 00.00: 1 pixel is 0.67 hundredths (.01), 2 pixels are
    // 1.33 (.01), and 3 pixels are 2 (.02).
    EXPECT_EQ(grid_of(0, 3102).second, "00.00");
    EXPECT_EQ(grid_of(0, 3103).second, "00.01");
    EXPECT_EQ(grid_of(0, 3104).second, "00.01");
    EXPECT_EQ(grid_of(0, 3105).second, "00.02");
    map_of_height(15000);  // origin 100: the top line reads three digits
    EXPECT_EQ(grid_of(0, 102).second, "100.00");
}

TEST(PixelToGrid, LeavesItsInputsAndOverflowsNearTheLimit) {
    map_of_height(3000);
    int16_t x = 149, y = 103;
    QString e, n;
    grid::pixel_to_grid(x, y, e, n);
    // The conversion is called twice on the same variables to show that x and y come back
    // unchanged.
    grid::pixel_to_grid(x, y, e, n);
    EXPECT_EQ(e, "00.99");
    EXPECT_EQ(n, "19.99");
    EXPECT_EQ(error_of([] { grid_of(0, 32671); }), 0);
    EXPECT_EQ(error_of([] { grid_of(0, 32672); }), 6);
}

TEST(GridToPixel, FourDigitAndPointForms) {
    map_of_height(3000);
    struct Case {
        const char *east, *north;
        int x, y;
    };
    // Four-digit texts are whole hundredths of 1.5 pixels each, with halves going to the even
    // pixel. For example 0001 gives 1.5 → 2, 0003 gives 4.5 → 4, 0005 gives 7.5 → 8, 0099 gives
    // 148.5 → 148, and northing 1999 gives 102 + 1.5 = 103.5 → 104.
    const Case cases[] = {
        {"0000", "2000", 0, 102}, {"0001", "2000", 2, 102},  {"0003", "2000", 4, 102},
        {"0005", "2000", 8, 102}, {"0099", "2000", 148, 102}, {"0568", "1999", 852, 104},
        {"05.68", "20.68", 852, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(pixel(c.east, c.north), std::make_pair(c.x, c.y)) << c.east << " " << c.north;
    // A non-digit raises error 13. At height 32700 the origin is 218, so northing 0000 lands near
    // row 102 + 32700, past 32767, and raises 6.
    EXPECT_EQ(error_of([] { pixel("0a00", "2000"); }), 13);
    EXPECT_EQ(error_of([] { pixel("9900", "0000"); }), 0);
    map_of_height(32700);
    EXPECT_EQ(error_of([] { pixel("0000", "0000"); }), 6);
}

TEST(GridRoundTrip, ReferencesAndPositionsOnTheMap) {
    map_of_height(3000);
    // Every position converts to a reference and back within one pixel.
    for (int y = 0; y < 2952; y += 7)
        for (int x = 0; x < 600; x += 13) {
            auto [e, n] = grid_of(x, y);
            auto [x2, y2] = pixel(e, n);
            ASSERT_LE(std::abs(x2 - x), 1) << x << "," << y;
            ASSERT_LE(std::abs(y2 - y), 1) << x << "," << y;
        }
    // Every reference converts to a position and back to the same texts.
    for (int nn = 0; nn < 100; ++nn)
        for (int NN : {2, 10, 19}) {
            const QString north = QString("%1.%2").arg(NN, 2, 10, QChar('0')).arg(nn, 2, 10, QChar('0'));
            const QString east = QString("03.%1").arg(nn, 2, 10, QChar('0'));
            auto [x, y] = pixel(east, north);
            EXPECT_EQ(grid_of(x, y), std::make_pair(east, north));
        }
}

// pixel_distance turns each pixel offset into ten-metre steps before taking the hypotenuse: 3
// pixels become 2 steps and 4 pixels become 3 (2.67 rounded), giving sqrt(13). distance_m scales
// steps by ten, so 4914 pixels are 3276 steps or 32760 m, while 4920 pixels would give 32800 m and
// overflow.
TEST(Distances, TenMetreStepsAndTheirLimits) {
    float d = -1;
    grid::pixel_distance(0, 0, 150, 0, d);
    EXPECT_FLOAT_EQ(d, 100.0f);
    grid::pixel_distance(0, 0, 3, 4, d);  // 2 and 3 steps
    EXPECT_FLOAT_EQ(d, std::sqrt(13.0f));
    EXPECT_EQ(grid::distance_m(5, 5, 5, 5), 0);
    EXPECT_EQ(grid::distance_m(0, 0, 3, 0), 20);
    EXPECT_EQ(grid::distance_m(0, 0, 1, 1), 14);
    EXPECT_EQ(grid::distance_m(0, 0, 4914, 0), 32760);
    EXPECT_EQ(error_of([] { grid::distance_m(0, 0, 4920, 0); }), 6);
    EXPECT_EQ(error_of([] { grid::distance_m(-30000, 0, 30000, 0); }), 6);
}
