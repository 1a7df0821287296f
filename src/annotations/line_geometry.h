#pragma once
// The geometry of map lines: the direction of a segment as the arrowheads
// and the unit boundary marks measure it, the two barbs of an arrowhead, and
// the pieces and echelon mark of one unit boundary segment. Pure functions
// of points; angles in degrees with pi taken as 3.14, as the stored lines
// were always drawn.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace lines {

// The value of pi of every degree / radian conversion of lines.
inline constexpr double kPi = 3.14;

// The direction of travel from pc to pn: len the segment's length, s the
// sine of its angle to the vertical (1 for a zero-length segment), a that
// angle in whole degrees (halves to even) and b the direction counted
// counter-clockwise on the screen from increasing x (90 up the screen, 270
// down it; 270 for coincident points).
struct Direction {
    double len = 0, s = 1, a = 0, b = 0;
};
Direction direction(QPoint pc, QPoint pn);

// The free ends of the two barbs of an arrowhead at p, the segment coming
// from q: both width + 10 pixels from p, 30 degrees either side of the way
// back towards q. Coordinates rounded halves to even; 6 when one leaves the
// 32-bit range.
struct Barbs {
    QPoint one, two;
};
Barbs arrowhead(QPoint q, QPoint p, int width);

// The echelon sizes a unit boundary can carry, in the order they are tested.
const QStringList &boundary_sizes();
// True when the text is one of them exactly (letter case counts).
bool is_boundary_size(const QString &size);

// One segment of a unit boundary as straight lines, in drawing order, each
// the pair (from, to): the piece from pc to the gap, the strokes of the
// mark of `size` (none for a text that is no size), the piece from the gap
// to pn. The gap is 24 pixels long around the midpoint (up to a pixel
// before it: half the length is rounded down). A segment shorter than 24
// pixels is drawn whole with its mark centred on it; coincident points give
// nothing.
std::vector<std::pair<QPoint, QPoint>> boundary_segment(QPoint pc, QPoint pn, const QString &size);

}  // namespace lines
