#pragma once
// The unit tray picture box (frmMain.picUnitTray) with its title
// (lblUnitTray), its "Hide" button (cmdUTClose) and its band
// (shpTrayRubberband); the tool bar's cmdUnitTray opens and closes it.
// Laid over the unit panel (the window's unit_info_frame) while shown,
// without hiding the panel.
//
// It draws the icons parked in it with their selection marks, and its band.
// Its mouse, in tray pixels (the inside of its frame):
// - a press on a parked icon is a press on that icon: the pointer comes
//   onto it first (its grab point), then the press runs the icon's click
//   order at the tray point; a press that armed the icon's drag (Shift and
//   the left button) carries the drag once the pointer has moved
//   map_pointer::kDragStart pixels. The tray keeps the pointer, and hands
//   each move and the release to the map's drag (map_pointer::carry), so
//   the drag runs the same steps as one begun on the map: the outline, the
//   readouts and edge scrolling over the map, and the drop into the tray,
//   onto the map, a control on it or the overview;
// - a press elsewhere, the moves and the release drive the tray's band
//   (unit_tray::picUnitTray_MouseDown/Move/Up).
// Drags that begin on the map reach the tray through contains_global and
// drop_global.
#include <QFrame>
#include <QPoint>
#include <QPointF>

class QLabel;
class QPushButton;

namespace shell {
class Shell;
}

namespace unit_tray {

class UnitTrayBox : public QFrame {
    Q_OBJECT
public:
    explicit UnitTrayBox(shell::Shell &sh, QWidget *parent = nullptr);

    // cmdUnitTray_Click and cmdUTClose_Click.
    void cmdUnitTray_Click();
    void cmdUTClose_Click();

    // A tray point (inner pixels) and the widget's own.
    QPointF tray_point(QPointF widget) const;
    QPoint widget_point(QPointF tray) const;
    // A drag from the map: whether the screen point lies on the shown tray,
    // and its drop there (a unit icon `unit_icon` with index `source`).
    bool contains_global(QPoint global) const;
    void drop_global(bool unit_icon, int source, QPoint global);

    // The parked icon under a tray point, frontmost first; 0 for none.
    int icon_at(QPointF tray) const;

    QLabel *lblUnitTray() const { return lblUnitTray_; }
    QPushButton *cmdUTClose() const { return cmdUTClose_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void lay_over_panel();
    void after_drop();

    shell::Shell &sh_;
    QLabel *lblUnitTray_ = nullptr;
    QPushButton *cmdUTClose_ = nullptr;
    // A press on a parked icon and its drag.
    struct Session {
        int icon = 0;  // the pressed icon, 0: the press went to the band
        bool armed = false, dragging = false;
        QPointF press_at;
    };
    Session session_;
};

// The tray of the window (made on first use), or null without a window.
UnitTrayBox *tray(shell::Shell &sh);

// Attaches cmdUnitTray.
void install(shell::Shell &sh);

}  // namespace unit_tray
