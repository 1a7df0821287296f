#pragma once
// Refreshes the map once, at the end of a tool's operation, when the
// operation changed what the map shows (needed()) or showed or hid a rubber
// line: the rubber lines lie on the map and leave it only with a repaint.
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
