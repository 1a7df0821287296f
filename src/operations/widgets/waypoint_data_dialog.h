#pragma once
// frmWaypointdata: the time window, speed and note of one leg of
// current_unit's route. Opened from the map for a new waypoint (caller
// "main") or from the waypoint list for an existing one (caller "editwpt").
// One instance for the run: hiding keeps its contents for the next leg,
// unloading brings the controls (and the speed) back to their first values.
#include <QDialog>
#include <cstdint>

#include "operations/waypoint_route.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;

class frmWaypointdata : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use.
    static frmWaypointdata &instance();
    // Drops the instance (end of the run; tests start afresh with it).
    static void release();

    // Set by the caller before showing.
    int16_t xcoord = 0, ycoord = 0;
    float speed = 0;  // km/h, unrounded
    QString caller;   // "main", "editwpt", "" after OK

    // Proposes the end from the start, the distance and the speed.
    void find_date();
    // The speed from the distance and the two times.
    void calc_speed();

    void cmdSpeedUp1_Click();
    void cmdSpeedUp10_Click();
    void cmdSpedDown1_Click();
    void cmdSpeedDown10_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Controls back to their first contents, speed 0; the dialog closes.
    void unload();
    // Closes, keeping the contents.
    void hide_dialog();

    waypoints::DateTexts from_texts() const;
    waypoints::DateTexts to_texts() const;
    void set_from(const waypoints::DateTexts &t);
    void set_to(const waypoints::DateTexts &t);
    void set_from_enabled(bool on);

    QComboBox *cboMonthFrom, *cboDayFrom, *cboHourFrom, *cboMinuteFrom;
    QComboBox *cboMonthTo, *cboDayTo, *cboHourTo, *cboMinuteTo;
    QLabel *lblEast, *lblNorth, *lblWaypointRange, *lblSpeed;
    QLineEdit *txtWaypointNotes;
    QToolButton *cmdSpeedUp10, *cmdSpeedUp1, *cmdSpeedDown10, *cmdSpedDown1;
    QPushButton *cmdOK, *cmdCancel;

    void reject() override;  // Esc and the window frame count as Cancel

private:
    explicit frmWaypointdata(QWidget *parent = nullptr);
    void initial_contents();
    void step_speed(double step);
    // What keeps OK from storing the dialog's values; empty when nothing.
    QString problem() const;
    // The last proposed end could not be shown (it fell past the calendar),
    // so the end boxes do not hold the arrival the speed gives.
    bool proposal_failed_ = false;
};
