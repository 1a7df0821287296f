#pragma once
// The objects that lie on the map as controls: unit icons with their overview
// and state markers, map labels, shapes and their note labels. The map window
// draws them from these records; they are model state so that the features
// and tests work without a window.
//
// Stacking: `z` is the control's place in the map's stacking order; a larger
// value lies in front. Bringing a control to the front gives it the next
// number of MainWindowVars::bring_to_front(); controls of equal z keep the
// order of their kind (shapes, note labels, icons, map labels) and index.
#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>

// Whether an icon lies in the unit tray: a flag that also counts the icons
// of the program whose flag is set, so that the layers of a paint, which ask
// for thousands of units whether they are in the tray, learn "no" without
// looking up the icons while the tray is empty.
class TrayFlag {
public:
    TrayFlag() = default;
    TrayFlag(const TrayFlag &o) : set_(o.set_) { if (set_) ++count(); }
    TrayFlag &operator=(const TrayFlag &o) { return *this = o.set_; }
    TrayFlag &operator=(bool set) {
        if (set != set_) set ? ++count() : --count();
        set_ = set;
        return *this;
    }
    ~TrayFlag() { if (set_) --count(); }
    operator bool() const { return set_; }
    // Icons (of any campaign state) whose flag is set now.
    static int set_anywhere() { return count().load(std::memory_order_relaxed); }

private:
    static std::atomic<int> &count() {
        static std::atomic<int> n{0};
        return n;
    }
    bool set_ = false;
};

// A unit icon (frmMain.imgUnit), 29 x 31, at map pixels (or tray pixels).
struct UnitIconControl {
    QString tag;  // the unit's ID, or "deleted"
    bool visible = false;
    int left = 0, top = 0;
    int width = 29, height = 31;
    QImage picture;
    bool border = false;   // a selected unit's icon shows a single border
    TrayFlag in_tray;      // container is the unit tray
    int64_t z = 0;         // stacking order on the map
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
    int64_t z = 0;  // a state marker's stacking order on the map
};

// A map label (frmMain.lblUser): text sized to fit, at map pixels of its
// top-left corner. `font_name` and `font_size` are the font it is drawn in,
// which may stand in for the record's font when that one is not installed.
struct LabelControl {
    QString tag;  // the label's ID
    bool visible = false;
    int left = 0, top = 0;
    int width = 0, height = 0;  // from the caption and the font
    QString caption;
    int32_t fore_color = 0;
    int32_t back_color = 0;
    int16_t back_style = 0;    // 0 transparent, 1 opaque
    int16_t border_style = 0;  // 0 none, 1 single line
    QString font_name;
    int font_size = 0;  // points
    bool bold = false, italic = false, strikethru = false, underline = false;
    int64_t z = 0;
};

// A shape (frmMain.shpShape): a filled figure over the map.
struct ShapeControl {
    QString tag;  // "deleted" after the shape was deleted
    bool visible = false;
    double left = 0, top = 0;  // centre minus half the size, fraction kept
    int width = 0, height = 0;
    int16_t shape = 0;       // 0 rectangle, 1 square, 2 oval, 3 circle, 4/5 rounded
    int16_t draw_mode = 13;  // raster mode: 13 copy pen, 9 mask pen, ...
    int32_t fill_color = 0;
    int32_t border_color = 0;
    int border_width = 1;
    int64_t z = 0;
};

// A shape's note (frmMain.lblShapeLabel): one line of text on a transparent
// background, sized to fit and centred on the shape.
struct ShapeLabelControl {
    QString tag;  // the shape's ID, or "deleted"
    bool visible = false;
    double left = 0, top = 0;
    int width = 0, height = 0;
    QString caption;
    QString font_name;
    int font_size = 0;
    bool bold = false, italic = false;
    int32_t fore_color = 0;
    int64_t z = 0;
};

// Which control lying on the map: none (the map itself), a unit icon, a map
// label or a shape's note, with its index in its control array.
enum class MapControlKind { None, UnitIcon, MapLabel, ShapeCaption };
struct MapControlRef {
    MapControlKind kind = MapControlKind::None;
    int index = 0;
    explicit operator bool() const { return kind != MapControlKind::None; }
    bool operator==(const MapControlRef &) const = default;
};
