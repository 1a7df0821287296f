#pragma once
// frmSetDateTime: the campaign clock dialog. Its boxes offer the month, day,
// hour and minute lists; OK takes them only when they are list values and
// the day is one the month has.
#include <QDialog>

class QComboBox;
class QLabel;

class frmSetDateTime : public QDialog {
    Q_OBJECT
public:
    explicit frmSetDateTime(QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    QComboBox *cboMonth() const { return month_; }
    QComboBox *cboDay() const { return day_; }
    QComboBox *cboHour() const { return hour_; }
    QComboBox *cboMin() const { return minute_; }

private:
    QComboBox *month_, *day_, *hour_, *minute_;
    QLabel *year_;
};

namespace campaign_clock {
// The tool bar's "Clock" command: shows the dialog filled from the clock,
// then writes the status bar text however the dialog was closed.
void cmdSetDateTime_Click();
}  // namespace campaign_clock
