#pragma once
// The campaign clock: five texts of the campaign state (year, month, day,
// hour, minute). The clock dialog offers fixed lists and takes only their
// values, with a day the month has; the status bar's panel 2 shows the clock.
#include <QString>
#include <QStringList>

namespace campaign_clock {

// The offers of the dialog's boxes.
const QStringList &months();   // "November", "December"
const QStringList &days();     // "01" .. "31"
const QStringList &hours();    // "00" .. "23"
const QStringList &minutes();  // "00" .. "59"

// Why the four texts cannot be the clock; empty when they can. The month
// is compared exactly (letter case included).
QString problem(const QString &month, const QString &day, const QString &hour, const QString &minute);

// Writes the clock: the four texts as they stand and the year "1942".
void set(const QString &month, const QString &day, const QString &hour, const QString &minute);

// "Current date/time: <month> <day>, <year> - <hour>:<minute>".
QString status_text();
// Writes status_text() into panel 2 of the status bar.
void show_in_status_bar();

}  // namespace campaign_clock
