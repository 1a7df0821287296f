#pragma once
// frmEditWaypoint: the waypoints of current_unit, one line per waypoint in
// route order, each line ending with the waypoint's ID; Edit opens the
// waypoint data dialog for the selected one and re-times the later legs,
// Delete removes it and joins its neighbours into one leg.
#include <QDialog>

class QListWidget;
class QPushButton;
struct oWaypoint;

namespace waypoints {
// One list line: position, times, speed, note, 125 blanks and the ID.
QString list_line(const oWaypoint &w);
}  // namespace waypoints

class frmEditWaypoint : public QDialog {
    Q_OBJECT
public:
    explicit frmEditWaypoint(QWidget *parent = nullptr);

    void list_waypoints();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    QListWidget *lstWaypt;
    QPushButton *cmdEdit, *cmdDelete, *cmdExit;

private:
    // The ID at the end of the selected line; empty when none is selected.
    QString selected_id() const;
};
