/*
 * Draws picture_ inside a border of kBorder pixels, the overview layers over it, then the unit
 * markers read from state() and a frame. Mouse input goes to the down_, move_ and up_ callbacks
 * with positions shifted by kBorder, so (0, 0) is the picture's top-left pixel.
 */
#include "display/widgets/overview_map.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/campaign_state.h"
#include "core/color.h"
#include "display/map_repaint.h"
#include "display/painter_canvas.h"

OverviewMap::OverviewMap(QWidget *parent) : QWidget(parent) {
    setObjectName("picOverviewmap");
    setMouseTracking(true);
}

namespace {
// Sums one bit per button: left 1, right 2, middle 4, so left and right held together give 3.
int button_number(Qt::MouseButtons b) {
    int n = 0;
    if (b & Qt::LeftButton) n += 1;
    if (b & Qt::RightButton) n += 2;
    if (b & Qt::MiddleButton) n += 4;
    return n;
}
}  // namespace

void OverviewMap::mousePressEvent(QMouseEvent *e) {
    if (down_) down_(button_number(e->button()), e->position().x() - kBorder, e->position().y() - kBorder);
}

void OverviewMap::mouseMoveEvent(QMouseEvent *e) {
    // Uses buttons(), every button held, where press and release use button(), the one that
    // changed; with mouse tracking on, a move with no button held gives 0.
    if (move_) move_(button_number(e->buttons()), e->position().x() - kBorder, e->position().y() - kBorder);
}

void OverviewMap::mouseReleaseEvent(QMouseEvent *e) {
    if (up_) up_(button_number(e->button()), e->position().x() - kBorder, e->position().y() - kBorder);
}

void OverviewMap::set_picture(const QImage &img) {
    picture_ = img;
    update();
}

void OverviewMap::paintEvent(QPaintEvent *) {
    QPainter p(this);
    auto draw_picture = [&] {
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!picture_.isNull()) p.drawImage(kBorder, kBorder, picture_);
    };
    draw_picture();
    QPainterCanvas canvas(p, QRectF(rect()), draw_picture);
    try {
        // Without a context callback the overlays draw with a default RepaintContext.
        const RepaintContext ctx = context_ ? context_() : RepaintContext{};
        map_layers::draw_overview_overlays(canvas, ctx.overview_show_lines, ctx.unit_panel_visible);
    } catch (const std::exception &) {
        // Reported by the map's repaint, which draws the same layers.
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The units' markers lie on the picture, over the overlays.
    auto &s = state();
    if (s.overview_show_units)
        s.frmMain.shpUnit.for_each_loaded([&](int i, MarkerControl &m) {
            if (i >= s.unit_icon_count || !m.visible) return;
            p.setPen(color::to_qcolor(m.border_color));
            p.setBrush(color::to_qcolor(m.fill_color));
            // The 1 taken off width and height keeps a one-pixel outline within the marker's width
            // by height pixels.
            p.drawRect(QRectF(m.left + kBorder, m.top + kBorder, m.width - 1, m.height - 1));
        });
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
