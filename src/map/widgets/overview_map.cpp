#include "map/widgets/overview_map.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "base/color.h"
#include "canvas/fingerprint_canvas.h"
#include "canvas/painter_canvas.h"
#include "core/campaign_state.h"
#include "core/view_stamp.h"
#include "display/widgets/view_events.h"
#include "map/map_repaint.h"

OverviewMap::OverviewMap(QWidget *parent) : QWidget(parent) {
    setObjectName("picOverviewmap");
    setMouseTracking(true);
    view_events::watch();
}

namespace {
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
    if (move_) move_(button_number(e->buttons()), e->position().x() - kBorder, e->position().y() - kBorder);
}

void OverviewMap::mouseReleaseEvent(QMouseEvent *e) {
    if (up_) up_(button_number(e->button()), e->position().x() - kBorder, e->position().y() - kBorder);
}

void OverviewMap::set_picture(const QImage &img) {
    picture_ = img;
    refresh();
}

namespace {
template <typename F>
void for_each_marker(F f) {
    auto &s = state();
    s.frmMain.shpUnit.visit_loaded([&](int i, const MarkerControl &m) {
        if (i >= s.unit_icon_count || !m.visible) return;
        f(m);
    });
}
}  // namespace

// What the overview shows besides the campaign: its size, colours,
// picture and what it reads of the window.
uint64_t OverviewMap::view_key() const {
    Fingerprint fp;
    fp.add(width());
    fp.add(height());
    fp.add(picture_.cacheKey());
    fp.add(palette().color(QPalette::Window).rgba());
    fp.add(palette().color(QPalette::Dark).rgba());
    const RepaintContext ctx = context_ ? context_() : RepaintContext{};
    fp.add(int(ctx.overview_show_lines) | int(ctx.unit_panel_visible) << 1);
    return fp.value();
}

uint64_t OverviewMap::fingerprint() const {
    // Reused while no event was handled since it was taken (the part under
    // the moving frame in the step that painted the map), or, in a paint
    // that may trust the view stamp, while the stamp is the one it was
    // taken under: the steps that change nothing it shows (a scroll, a
    // drag, the band) take no walk of the units.
    const uint64_t events = view_events::count(), stamp = view_stamp::now(), view = view_key();
    const bool trusted = view_events::trusted();
    if (taken_ && taken_view_ == view) {
        if (!retake_ && taken_events_ == events) return taken_key_;
        if (trusted && taken_trusted_ && taken_stamp_ == stamp) return taken_key_;
    }
    taken_key_ = take_fingerprint();
    ++fingerprints_;
    taken_events_ = events;
    taken_stamp_ = stamp;
    taken_view_ = view;
    taken_trusted_ = trusted;
    taken_ = true;
    retake_ = false;
    return taken_key_;
}

uint64_t OverviewMap::take_fingerprint() const {
    // What the overview shows: its size and colours, the picture, the
    // overlays as they would be drawn, and the units' markers.
    FingerprintCanvas canvas{QRectF(rect())};
    Fingerprint &fp = canvas.fingerprint();
    fp.add(width());
    fp.add(height());
    fp.add(picture_.cacheKey());
    fp.add(palette().color(QPalette::Window).rgba());
    fp.add(palette().color(QPalette::Dark).rgba());
    try {
        const RepaintContext ctx = context_ ? context_() : RepaintContext{};
        map_layers::draw_overview_overlays(canvas, ctx.overview_show_lines, ctx.unit_panel_visible, &fp);
    } catch (const std::exception &) {
        fp.add(-1);
    }
    const bool units = state().overview_show_units;
    fp.add(units);
    if (units)
        for_each_marker([&](const MarkerControl &m) {
            const struct {
                double left, top;
                int32_t width, height, border_color, fill_color;
            } drawn{m.left, m.top, m.width, m.height, m.border_color, m.fill_color};
            fp.add(drawn);
        });
    return canvas.value();
}

void OverviewMap::refresh_if_changed() {
    retake_ = true;  // asked because something may have changed
    if (!cache_valid_ || fingerprint() != cache_key_) update();
}

void OverviewMap::refresh() {
    taken_ = false;
    update();
}

void OverviewMap::draw(QPainter &p) {
    auto draw_picture = [&] {
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!picture_.isNull()) p.drawImage(kBorder, kBorder, picture_);
    };
    draw_picture();
    QPainterCanvas canvas(p, QRectF(rect()), draw_picture);
    try {
        const RepaintContext ctx = context_ ? context_() : RepaintContext{};
        map_layers::draw_overview_overlays(canvas, ctx.overview_show_lines, ctx.unit_panel_visible);
    } catch (const std::exception &) {
        // Reported by the map's repaint, which draws the same layers.
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The units' markers lie on the picture, over the overlays.
    if (state().overview_show_units)
        for_each_marker([&](const MarkerControl &m) {
            p.setPen(color::to_qcolor(m.border_color));
            p.setBrush(color::to_qcolor(m.fill_color));
            p.drawRect(QRectF(m.left + kBorder, m.top + kBorder, m.width - 1, m.height - 1));
        });
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void OverviewMap::paintEvent(QPaintEvent *e) {
    // Drawn once into the cache and copied from it until what it shows
    // changes: the map's every paint asks for the overview again.
    const view_events::Painting painting;
    const uint64_t key = fingerprint();
    const qreal dpr = devicePixelRatioF();
    if (!cache_valid_ || key != cache_key_ || cache_.deviceIndependentSize() != QSizeF(size()) ||
        cache_.devicePixelRatio() != dpr) {
        cache_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(dpr);
        QPainter p(&cache_);
        draw(p);
        p.end();
        cache_key_ = key;
        cache_valid_ = true;
        ++redraws_;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRegion(e->region());
    p.drawImage(0, 0, cache_);
}
