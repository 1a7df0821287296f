#pragma once
// The objects that lie on the map as controls: unit icons with their overview
// and state markers. The map window draws them from these records; they are
// model state so that the features and tests work without a window.
#include <QImage>
#include <QString>
#include <cstdint>

// A unit icon (frmMain.imgUnit), 29 x 31, at map pixels (or tray pixels).
struct UnitIconControl {
    QString tag;  // the unit's ID, or "deleted"
    bool visible = false;
    int left = 0, top = 0;
    int width = 29, height = 31;
    QImage picture;
    bool border = false;   // a selected unit's icon shows a single border
    bool in_tray = false;  // container is the unit tray
};

// A marker on the overview map (frmMain.shpUnit) or a state marker
// (frmMain.shpUnitState): a small filled shape.
struct MarkerControl {
    QString tag;
    bool visible = false;
    double left = 0, top = 0;  // an overview marker's left keeps its fraction
    int width = 0, height = 0;
    int32_t fill_color = 0;
    int32_t border_color = 0;
};
