/*
 * Draws small indexed-colour unit symbols: a frame per side, a branch sign inside it and echelon
 * marks above it. A Canvas holds one palette index per pixel, all starting as background.
 * draw_symbol paints the frame, then the branch sign, then the echelon marks, and returns the
 * pixels with a three-entry palette. in_frame defines the frame: a full rectangle for Allied, and
 * the same rectangle with cut corners for Axis. Canvas::mark clips every branch sign to pixels
 * strictly inside that frame, and symbol_list gives each side's symbol names with their branch and
 * echelon.
 */
#include "unit_symbols.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace refgen {
namespace {

// Frame bounds, shared by both sides.
constexpr int kLeft = 1, kTop = 9, kRight = 27, kBottom = 29;
constexpr int kChamfer = 3;  // Axis frames have cut corners

class Canvas {
public:
    // Pixels are stored row-major, width times height, all starting as the background index. side_
    // decides which frame shape interior() tests.
    explicit Canvas(Side side) : side_(side), px_(kSymbolWidth * kSymbolHeight, kSymbolBackground) {}

    void set(int x, int y, uint8_t c) {
        // Writes outside the canvas are ignored, so lines may run past the edges. get has no such
        // check and needs in-range coordinates.
        if (x >= 0 && y >= 0 && x < kSymbolWidth && y < kSymbolHeight) px_[static_cast<size_t>(y) * kSymbolWidth + x] = c;
    }
    uint8_t get(int x, int y) const { return px_[static_cast<size_t>(y) * kSymbolWidth + x]; }

    // Ink inside the frame only, so signs never spill over the frame line.
    void mark(int x, int y) {
        if (interior(x, y)) set(x, y, kSymbolInk);
    }
    // A pixel is interior when it and its four neighbours all lie in the frame, so outline pixels
    // never receive sign ink. For Allied, this spans x 2..26 and y 10..28.
    bool interior(int x, int y) const {
        return in_frame(side_, x, y) && in_frame(side_, x - 1, y) && in_frame(side_, x + 1, y) && in_frame(side_, x, y - 1) &&
               in_frame(side_, x, y + 1);
    }

    template <class Plot>
    static void line(int x0, int y0, int x1, int y1, Plot plot) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(x0, y0);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    // sign_line clips to the frame interior through mark; ink_line below clips only to the canvas,
    // for echelon marks drawn above the frame.
    void sign_line(int x0, int y0, int x1, int y1) { line(x0, y0, x1, y1, [this](int x, int y) { mark(x, y); }); }
    void ink_line(int x0, int y0, int x1, int y1) { line(x0, y0, x1, y1, [this](int x, int y) { set(x, y, kSymbolInk); }); }

    // Ellipse outline (centre may sit between pixels: cx2, cy2 are doubled).
    void sign_ellipse(double cx, double cy, double rx, double ry, bool upper_half_only = false) {
        // Tests every pixel: it is drawn when it is inside or on the ellipse (f ≤ 0) and at least
        // one 4-neighbour is strictly outside, which gives a one-pixel outline. The centre and
        // radii may be fractional. With upper_half_only, rows below cy are skipped, leaving an
        // arch.
        for (int y = 0; y < kSymbolHeight; ++y)
            for (int x = 0; x < kSymbolWidth; ++x) {
                if (upper_half_only && y > cy) continue;
                auto f = [&](double px, double py) {
                    const double ux = (px - cx) / rx, uy = (py - cy) / ry;
                    return ux * ux + uy * uy - 1;
                };
                // A pixel is on the outline when the curve passes through it
                // and it touches the outside.
                const double c = f(x, y);
                if (c > 0) continue;
                if (f(x + 1, y) > 0 || f(x - 1, y) > 0 || f(x, y + 1) > 0 || f(x, y - 1) > 0) mark(x, y);
            }
    }
    void sign_disc(double cx, double cy, double r) {
        // Fills every pixel whose position is within r of (cx, cy), clipped to the interior.
        for (int y = 0; y < kSymbolHeight; ++y)
            for (int x = 0; x < kSymbolWidth; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) mark(x, y);
    }

    IndexedImage image() const {
        IndexedImage img;
        img.width = kSymbolWidth;
        img.height = kSymbolHeight;
        // Palette order: background colour, opaque white, opaque black.
        img.palette = {kSymbolBackgroundColour, 0xFFFFFFFF, 0xFF000000};
        img.pixels = px_;
        return img;
    }

private:
    Side side_;
    std::vector<uint8_t> px_;
};

// Frame pixels with a 4-neighbour outside the frame become ink and the rest white, giving a
// one-pixel outline around a white interior. Axis frames get a second ink line at y 11, two rows
// below the top, across interior pixels only.
void draw_frame(Canvas &c, Side side) {
    for (int y = 0; y < kSymbolHeight; ++y)
        for (int x = 0; x < kSymbolWidth; ++x) {
            if (!in_frame(side, x, y)) continue;
            const bool edge = !in_frame(side, x - 1, y) || !in_frame(side, x + 1, y) || !in_frame(side, x, y - 1) ||
                              !in_frame(side, x, y + 1);
            c.set(x, y, edge ? kSymbolInk : kSymbolWhite);
        }
    if (side == Side::Axis)  // doubled top line
        for (int x = 0; x < kSymbolWidth; ++x)
            if (c.interior(x, kTop + 2)) c.set(x, kTop + 2, kSymbolInk);
}

// One X of the echelon marks, 5 wide and 7 high, left column x.
void echelon_x(Canvas &c, int x) {
    // Diagonals from (x,1) to (x+4,7) and from (x+4,1) to (x,7), forming an X in rows 1..7, above
    // the frame top at row 9.
    c.ink_line(x, 1, x + 4, 7);
    c.ink_line(x + 4, 1, x, 7);
}
void echelon_dot(Canvas &c, int cx) {
    // A 3×3 block in rows 3..5, centred on column cx.
    for (int y = 3; y <= 5; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x) c.set(x, y, kSymbolInk);
}
void echelon_bar(Canvas &c, int x) {
    for (int y = 1; y <= 7; ++y) c.set(x, y, kSymbolInk);
}

// Marks centre on column 14, the middle of the frame. The division's two Xs span columns 9..13 and
// 15..19, and the platoon dots sit at 8, 14 and 20.
void draw_echelon(Canvas &c, Echelon e) {
    switch (e) {
        case Echelon::None: break;
        case Echelon::Team: {
            // A ring with a slash through it.
            static const char *ring[] = {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."};
            // The 7×7 ring covers x 11..17 and rows 1..7; the slash runs from (10,8) to (18,0)
            // across it.
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 7; ++x)
                    if (ring[y][x] == '#') c.set(11 + x, 1 + y, kSymbolInk);
            c.ink_line(10, 8, 18, 0);
            break;
        }
        case Echelon::Squad: echelon_dot(c, 14); break;
        case Echelon::Platoon:
            for (int x : {8, 14, 20}) echelon_dot(c, x);
            break;
        case Echelon::Company: echelon_bar(c, 14); break;
        case Echelon::Battalion:
            for (int x : {12, 16}) echelon_bar(c, x);
            break;
        case Echelon::Regiment:
            for (int x : {10, 14, 18}) echelon_bar(c, x);
            break;
        case Echelon::Brigade: echelon_x(c, 12); break;
        case Echelon::Division:
            for (int x : {9, 15}) echelon_x(c, x);
            break;
        case Echelon::Corps:
            for (int x : {6, 12, 18}) echelon_x(c, x);
            break;
        case Echelon::Army:
            for (int x : {3, 9, 15, 21}) echelon_x(c, x);
            break;
    }
}

void draw_branch(Canvas &c, Side side, Branch b) {
    // The area inside the frame line.
    const int l = kLeft + 1, r = kRight - 1, t = side == Side::Axis ? kTop + 3 : kTop + 1, bt = kBottom - 1;
    const int cx = (l + r) / 2;
    const double cy = (t + bt) / 2.0;
    const int cyi = static_cast<int>(std::floor(cy));
    auto cross = [&] {
        // The cross ends sit on the frame line, one pixel outside the inner area, and mark clips
        // them, so the diagonals reach corner to corner.
        c.sign_line(l - 1, t - 1, r + 1, bt + 1);
        c.sign_line(r + 1, t - 1, l - 1, bt + 1);
    };
    auto oval = [&] { c.sign_ellipse(cx, cy, 8.6, 4.6); };
    switch (b) {
        case Branch::None: break;
        case Branch::Infantry: cross(); break;
        case Branch::Armour: oval(); break;
        case Branch::Mechanised:
            cross();
            oval();
            break;
        case Branch::Motorised:
            cross();
            c.sign_line(cx, t, cx, bt);
            break;
        case Branch::Artillery: c.sign_disc(cx, cy, 3.3); break;
        case Branch::Rocket:
            c.sign_disc(cx, cy + 4, 2.6);
            c.sign_line(cx, cyi - 5, cx, cyi + 1);
            c.sign_line(cx - 3, cyi - 2, cx, cyi - 5);
            c.sign_line(cx + 3, cyi - 2, cx, cyi - 5);
            break;
        case Branch::Mortar:
            c.sign_line(cx, cyi - 6, cx, cyi + 3);
            c.sign_line(cx - 3, cyi - 3, cx, cyi - 6);
            c.sign_line(cx + 3, cyi - 3, cx, cyi - 6);
            c.sign_ellipse(cx, cyi + 5.5, 2.3, 2.3);
            break;
        case Branch::Recon:
        // Recon and Cavalry share a single diagonal from bottom-left to top-right.
        case Branch::Cavalry: c.sign_line(l - 1, bt + 1, r + 1, t - 1); break;
        case Branch::AntiTank:
            c.sign_line(l, bt, cx, t);
            c.sign_line(cx, t, r, bt);
            break;
        // The centre lies 1.5 rows below the inner area, so only an upper arch survives, clipped
        // to the interior.
        case Branch::AntiAir: c.sign_ellipse(cx, bt + 1.5, 9.5, 8.5, true); break;
        case Branch::Engineer:
            c.sign_line(cx - 7, cyi - 3, cx + 7, cyi - 3);
            for (int x : {cx - 7, cx, cx + 7}) c.sign_line(x, cyi - 3, x, cyi + 4);
            break;
        case Branch::Headquarters:
            c.sign_line(cx - 5, cyi - 6, cx - 5, cyi + 7);
            for (int y = cyi - 6; y <= cyi - 1; ++y) c.sign_line(cx - 4, y, cx + 5, y);
            break;
        case Branch::Observation:
            c.sign_line(cx, cyi - 6, cx - 7, cyi + 5);
            c.sign_line(cx, cyi - 6, cx + 7, cyi + 5);
            c.sign_line(cx - 7, cyi + 5, cx + 7, cyi + 5);
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.mark(cx + dx, cyi + 1 + dy);
            break;
        case Branch::Sniper:
            c.sign_ellipse(cx, cyi, 4.6, 4.6);
            c.sign_line(cx - 8, cyi, cx - 2, cyi);
            c.sign_line(cx + 2, cyi, cx + 8, cyi);
            c.sign_line(cx, cyi - 7, cx, cyi - 2);
            c.sign_line(cx, cyi + 2, cx, cyi + 7);
            c.mark(cx, cyi);
            break;
        case Branch::Supply: c.sign_line(l, bt - 5, r, bt - 5); break;
    }
}

}  // namespace

// The Axis test cuts a corner pixel when its distance from the two nearest frame sides sums to
// less than kChamfer. For example, (3,9) sums to 2 and is cut, while (4,9) sums to 3 and stays.
bool in_frame(Side side, int x, int y) {
    if (x < kLeft || x > kRight || y < kTop || y > kBottom) return false;
    if (side == Side::Allied) return true;
    return (x - kLeft) + (y - kTop) >= kChamfer && (kRight - x) + (y - kTop) >= kChamfer &&
           (x - kLeft) + (kBottom - y) >= kChamfer && (kRight - x) + (kBottom - y) >= kChamfer;
}

// The frame goes first because its white fill would cover any sign drawn before it. The echelon
// marks lie above the frame and are not clipped to it.
IndexedImage draw_symbol(Side side, Branch branch, Echelon echelon) {
    Canvas c(side);
    draw_frame(c, side);
    draw_branch(c, side, branch);
    draw_echelon(c, echelon);
    return c.image();
}

// An Allied frame with no branch sign and no echelon marks.
IndexedImage draw_blank_symbol() { return draw_symbol(Side::Allied, Branch::None, Echelon::None); }

// A static list, built once on the first call.
const QStringList &retired_symbol_names() {
    static const QStringList names = {"Cavalry Squadron", "Howitzer Battery", "Field Gun Battery",
                                      "Rocket Launcher Battery"};
    return names;
}

std::vector<SymbolDef> symbol_list(Side side) {
    const bool axis = side == Side::Axis;
    std::vector<SymbolDef> list = {
        {"Army", Branch::Infantry, Echelon::Army},
        {"Rifle Corps", Branch::Infantry, Echelon::Corps},
        {"Rifle Division", Branch::Infantry, Echelon::Division},
        {axis ? "Panzer Brigade" : "Tank Brigade", Branch::Armour, Echelon::Brigade},
        {"Rifle Regiment", Branch::Infantry, Echelon::Regiment},
        {"Motorized Infantry Regiment", Branch::Motorised, Echelon::Regiment},
        {"Rifle Battalion", Branch::Infantry, Echelon::Battalion},
        {axis ? "Panzer Battalion" : "Tank Battalion", Branch::Armour, Echelon::Battalion},
        {"Rifle Company", Branch::Infantry, Echelon::Company},
        {"Panzer Company", Branch::Armour, Echelon::Company},
        {"Mortar Company", Branch::Mortar, Echelon::Company},
        {"Engineer Company", Branch::Engineer, Echelon::Company},
        {"HQ Company", Branch::Headquarters, Echelon::Company},
        {"Supply Column Company", Branch::Supply, Echelon::Company},
        {"Cavalry Recon Company", Branch::Cavalry, Echelon::Company},
        {"Howitzer Artillery Battery", Branch::Artillery, Echelon::Company},
        {"Field Gun Artillery Battery", Branch::Artillery, Echelon::Company},
        {"Rocket Artillery Battery", Branch::Rocket, Echelon::Company},
        {"Flak Battery", Branch::AntiAir, Echelon::Company},
        {"Rifle Platoon", Branch::Infantry, Echelon::Platoon},
        {"Tank Platoon", Branch::Armour, Echelon::Platoon},
        {"Mortar Platoon", Branch::Mortar, Echelon::Platoon},
        {"Recon Platoon", Branch::Recon, Echelon::Platoon},
        {"AT Gun Platoon", Branch::AntiTank, Echelon::Platoon},
        {"Rifle Squad", Branch::Infantry, Echelon::Squad},
        {"Recon Team", Branch::Recon, Echelon::Team},
        {"Observation Team", Branch::Observation, Echelon::Team},
        {"Sniper Team", Branch::Sniper, Echelon::Team},
    };
    // Inserted at position 10, after "Panzer Company" and before "Mortar Company", so the Allied
    // list has 28 entries and the Axis list 29.
    if (axis) list.insert(list.begin() + 10, {"Panzer Grenadier Company", Branch::Mechanised, Echelon::Company});
    return list;
}

}  // namespace refgen
