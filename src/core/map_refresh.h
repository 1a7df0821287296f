#pragma once
// Refreshes the map once, at the end of a tool's operation, when the
// operation changed what the map shows (needed()) or showed or hid a rubber
// line: the rubber lines lie on the map and leave it only with a repaint.
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <utility>

#include "core/campaign_state.h"
#include "core/shell.h"

class MapRefresh {
public:
    MapRefresh() : before_(visibility()) {}
    ~MapRefresh() {
        if (!needed_ && visibility() == before_) return;
        try {
            shell::current().refresh_map();
        } catch (...) {
        }
    }
    MapRefresh(const MapRefresh &) = delete;
    MapRefresh &operator=(const MapRefresh &) = delete;
    void needed() { needed_ = true; }

private:
    static std::pair<bool, bool> visibility() {
        const auto &m = state().frmMain;
        return {m.linTempLine.Visible, m.linTempLine2.Visible};
    }
    std::pair<bool, bool> before_;
    bool needed_ = false;
};

namespace map_refresh {

// The part of the map a shown rubber line covers as drawn: the box of its
// two ends widened by its pen width on every side (a wide line's band and
// the pixel an end rounds to); empty while it is hidden.
inline QRect rubber_line_part(const RubberLine &l) {
    if (!l.Visible) return {};
    const double reach = std::max(1, l.BorderWidth) + 1;
    const QRectF ends = QRectF(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2)).normalized();
    return ends.adjusted(-reach, -reach, reach + 1, reach + 1).toAlignedRect();
}

inline bool same_line(const RubberLine &a, const RubberLine &b) {
    if (!a.Visible && !b.Visible) return true;
    return a.Visible == b.Visible && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 &&
           a.BorderWidth == b.BorderWidth && a.BorderColor == b.BorderColor;
}

}  // namespace map_refresh

// Repaints, at the end of a pointer event, the part of the map where the
// rubber lines changed: the part each changed line covered and the part it
// covers now, nothing more (a line that did not change is not repainted).
// Whatever moved them (the pointer tracking, a tool's press) needs to do
// nothing else for the lines to follow the pointer on the screen.
class RubberLinesRepaint {
public:
    RubberLinesRepaint() : before_{state().frmMain.linTempLine, state().frmMain.linTempLine2} {}
    ~RubberLinesRepaint() {
        const auto &m = state().frmMain;
        const RubberLine *now[2] = {&m.linTempLine, &m.linTempLine2};
        QRect part;
        for (int i = 0; i < 2; ++i) {
            if (map_refresh::same_line(before_[i], *now[i])) continue;
            part |= map_refresh::rubber_line_part(before_[i]);
            part |= map_refresh::rubber_line_part(*now[i]);
        }
        if (part.isEmpty()) return;
        try {
            shell::current().refresh_map_part(part);
        } catch (...) {
        }
    }
    RubberLinesRepaint(const RubberLinesRepaint &) = delete;
    RubberLinesRepaint &operator=(const RubberLinesRepaint &) = delete;

private:
    RubberLine before_[2];
};
