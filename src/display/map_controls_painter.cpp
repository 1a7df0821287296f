#include "display/map_controls_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

#include "annotations/annotation_controls.h"
#include "base/color.h"
#include "core/campaign_state.h"
#include "display/map_index.h"

namespace map_controls_painter {
namespace {

// The colours of the system colour indices 0 to 24 in the usual scheme.
constexpr int32_t kSystemColors[25] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF,
};

enum Kind { kShape = 0, kNote = 1, kIcon = 2, kLabel = 3, kStateMarker = 4 };

struct Item {
    int64_t z;
    int kind;
    int index;
    const void *control;
};


void draw_caption_lines(QPainter &p, const QString &caption, const QFont &font, const QPointF &at,
                        const QColor &colour) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    p.setFont(font);
    p.setPen(colour);
    const QFontMetricsF fm(font);
    double y = at.y() + fm.ascent();
    for (const QString &line : caption.split(breaks)) {
        p.drawText(QPointF(at.x(), y), line);
        y += fm.height();
    }
}

void draw_note(QPainter &p, const ShapeLabelControl &c) {
    draw_caption_lines(p, c.caption, annotation_controls::font_of(c), QPointF(c.left, c.top),
                       display_color(c.fore_color));
}


// The one-pixel black outline of a box, the pixels a thin pen's rectangle
// covers, laid as four bars: the thin pen walks its edges anew where the
// painted part cuts them, and a strip could lose a corner.
void outline(QPainter &p, const QRect &box) {
    if (box.width() <= 0 || box.height() <= 0) return;
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), Qt::black);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), Qt::black);
    p.fillRect(QRect(box.left(), box.top(), 1, box.height()), Qt::black);
    p.fillRect(QRect(box.right(), box.top(), 1, box.height()), Qt::black);
}

void draw_icon(QPainter &p, const UnitIconControl &icon) {
    const QRect box(icon.left, icon.top, icon.width, icon.height);
    if (!icon.picture.isNull()) p.drawImage(box.topLeft(), icon.picture);
    if (icon.border) outline(p, box);
}

// A state marker is a control of its own: shown or hidden by its own flag,
// not by its icon's, and stacked by its own z (it is brought to the front
// whenever it is placed, so it lies over its icon and the icons before it).
void draw_state_marker(QPainter &p, const MarkerControl &m) {
    if (m.left == std::floor(m.left) && m.top == std::floor(m.top) && std::abs(m.left) < 1e9 && std::abs(m.top) < 1e9) {
        const QRect box(static_cast<int>(m.left), static_cast<int>(m.top), m.width, m.height);
        p.fillRect(box, color::to_qcolor(m.fill_color));
        outline(p, box);
        return;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(color::to_qcolor(m.fill_color));
    p.drawRect(QRectF(m.left, m.top, m.width, m.height).adjusted(0, 0, -1, -1));
}

}  // namespace

void draw_label(QPainter &p, const LabelControl &c) {
    const QRect box(c.left, c.top, c.width, c.height);
    if (c.back_style == 1) p.fillRect(box, display_color(c.back_color));
    const int inset = c.border_style == 1 ? 2 : 0;
    draw_caption_lines(p, c.caption, annotation_controls::font_of(c), QPointF(c.left + inset, c.top + inset),
                       display_color(c.fore_color));
    if (c.border_style == 1) outline(p, box);
}

void draw_shape(QPainter &p, const ShapeControl &c) {
    const auto mode = composition_of(c.draw_mode);
    if (!mode) return;
    QRectF box(c.left, c.top, c.width, c.height);
    // Square, circle and rounded square keep the shorter side, centred.
    if (c.shape == 1 || c.shape == 3 || c.shape == 5) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    // The border lies inside the control's box and the fill inside the
    // border; each pixel is drawn once, so a draw mode that combines with
    // what lies below (mask pen) sees the map, never the fill under the
    // border. An ellipse is inscribed in its box.
    const double bw = std::max(1, c.border_width);
    const double radius = std::min(box.width(), box.height()) / 4;
    auto outline = [&](const QRectF &r, double rounding) {
        QPainterPath path;
        if (r.width() <= 0 || r.height() <= 0) return path;
        switch (c.shape) {
        case 2:
        case 3: path.addEllipse(r); break;
        case 4:
        case 5: path.addRoundedRect(r, rounding, rounding); break;
        default: path.addRect(r); break;
        }
        return path;
    };
    const QPainterPath outer = outline(box, radius);
    const QPainterPath inner = outline(box.adjusted(bw, bw, -bw, -bw), std::max(0.0, radius - bw));
    p.save();
    p.setCompositionMode(*mode);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(inner.isEmpty() ? outer : outer.subtracted(inner), display_color(c.border_color));
    if (!inner.isEmpty()) p.fillPath(inner, display_color(c.fill_color));
    p.restore();
}

bool meets(const QRectF &box, const QRect &r) {
    // A control with no size still counts where it stands.
    return box.adjusted(-1, -1, 1, 1).intersects(QRectF(r));
}

QColor display_color(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    if (u & 0x80000000u) {
        const uint32_t n = u & 0xFFFFFFu;
        return color::to_qcolor(n < 25 ? kSystemColors[n] : 0);
    }
    return color::to_qcolor(value);
}

std::optional<QPainter::CompositionMode> composition_of(int16_t draw_mode) {
    using C = QPainter::CompositionMode;
    switch (draw_mode) {
    case 1: return C::RasterOp_ClearDestination;
    case 2: return C::RasterOp_NotSourceAndNotDestination;
    case 3: return C::RasterOp_NotSourceAndDestination;
    case 4: return C::RasterOp_NotSource;
    case 5: return C::RasterOp_SourceAndNotDestination;
    case 6: return C::RasterOp_NotDestination;
    case 7: return C::RasterOp_SourceXorDestination;
    case 8: return C::RasterOp_NotSourceOrNotDestination;
    case 9: return C::RasterOp_SourceAndDestination;
    case 10: return C::RasterOp_NotSourceXorDestination;
    case 11: return std::nullopt;
    case 12: return C::RasterOp_NotSourceOrDestination;
    case 14: return C::RasterOp_SourceOrNotDestination;
    case 15: return C::RasterOp_SourceOrDestination;
    case 16: return C::RasterOp_SetDestination;
    default: return C::CompositionMode_SourceOver;
    }
}

void paint(QPainter &p, const QRect &r) {
    auto &s = state();
    auto &m = s.frmMain;
    std::vector<Item> items;

    if (s.show_shapes) {
        m.shpShape.for_each_loaded([&](int i, ShapeControl &c) {
            if (i >= s.shape_count || !c.visible) return;
            if (meets(QRectF(c.left, c.top, c.width, c.height), r)) items.push_back({c.z, kShape, i, &c});
        });
        m.lblShapeLabel.for_each_loaded([&](int i, ShapeLabelControl &c) {
            if (i >= s.shape_count || !c.visible) return;
            if (meets(QRectF(c.left, c.top, c.width, c.height), r)) items.push_back({c.z, kNote, i, &c});
        });
    }
    // Icons and state markers come in thousands: only those near r are
    // tested (the grids are built for this paint, see map_index.h).
    const auto icons = map_index::shown_icons();
    for (const auto *e : icons->near(QRectF(r))) {
        const UnitIconControl &c = *e->control;
        if (QRectF(c.left, c.top, c.width, c.height).intersects(QRectF(r))) items.push_back({c.z, kIcon, e->index, &c});
    }
    const map_index::Grid<MarkerControl> markers(m.shpUnitState, s.unit_icon_count,
                                                 [](const MarkerControl &c) { return c.visible; });
    for (const auto *e : markers.near(QRectF(r))) {
        const MarkerControl &c = *e->control;
        if (QRectF(c.left, c.top, c.width, c.height).intersects(QRectF(r)))
            items.push_back({c.z, kStateMarker, e->index, &c});
    }
    if (s.show_labels) {
        m.lblUser.for_each_loaded([&](int i, LabelControl &c) {
            if (i >= s.label_count || !c.visible) return;
            if (meets(QRectF(c.left, c.top, c.width, c.height), r)) items.push_back({c.z, kLabel, i, &c});
        });
    }

    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.index < b.index;
    });

    for (const Item &it : items) {
        switch (it.kind) {
        case kShape: draw_shape(p, *static_cast<const ShapeControl *>(it.control)); break;
        case kNote: draw_note(p, *static_cast<const ShapeLabelControl *>(it.control)); break;
        case kIcon: draw_icon(p, *static_cast<const UnitIconControl *>(it.control)); break;
        case kLabel: draw_label(p, *static_cast<const LabelControl *>(it.control)); break;
        case kStateMarker: draw_state_marker(p, *static_cast<const MarkerControl *>(it.control)); break;
        }
    }
}

}  // namespace map_controls_painter
