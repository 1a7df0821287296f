/*
 * Checks, writes and shows the campaign clock kept in the shared state. The four option lists are
 * built once, on first use. problem tests month, day, hour and minute in that order and returns
 * the first failure. set does no checking, so a caller that needs a valid clock must ask problem
 * first.
 */
#include "core/clock.h"

#include "core/campaign_state.h"
#include "core/shell.h"

namespace campaign_clock {
namespace {
// Pads to two digits with zeros: (1, 3) gives "01", "02", "03".
QStringList two_digit_range(int first, int last) {
    QStringList out;
    for (int i = first; i <= last; ++i) out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}
}  // namespace

const QStringList &months() {
    static const QStringList m{"November", "December"};
    return m;
}
const QStringList &days() {
    static const QStringList d = two_digit_range(1, 31);
    return d;
}
const QStringList &hours() {
    static const QStringList h = two_digit_range(0, 23);
    return h;
}
const QStringList &minutes() {
    static const QStringList m = two_digit_range(0, 59);
    return m;
}

QString problem(const QString &month, const QString &day, const QString &hour, const QString &minute) {
    if (!months().contains(month)) return QStringLiteral("Month must either be November or December");
    // Any month other than November (so only December gets past the check above) has 31 days.
    const int month_days = month == QLatin1String("November") ? 30 : 31;
    // The day's position in "01".."31": "30" is 29. In November, "31" (index 30) fails 30 >= 30.
    // An unpadded "1" is not in the list (-1) and fails too.
    const int day_index = days().indexOf(day);
    if (day_index < 0 || day_index >= month_days)
        return QStringLiteral("Day must be one of 01 to %1 in %2").arg(month_days).arg(month);
    if (!hours().contains(hour)) return QStringLiteral("Hour must be one of 00 to 23");
    if (!minutes().contains(minute)) return QStringLiteral("Minute must be one of 00 to 59");
    return {};
}

void set(const QString &month, const QString &day, const QString &hour, const QString &minute) {
    auto &s = state();
    s.campaign_month = month;
    // The year is always set to "1942", whatever it was before.
    s.campaign_year = QStringLiteral("1942");
    s.campaign_day = day;
    s.campaign_hour = hour;
    s.campaign_minute = minute;
}

QString status_text() {
    const auto &s = state();
    return QStringLiteral("Current date/time: %1 %2, %3 - %4:%5")
        .arg(s.campaign_month, s.campaign_day, s.campaign_year, s.campaign_hour, s.campaign_minute);
}

void show_in_status_bar() { shell::current().set_status_text(2, status_text()); }

}  // namespace campaign_clock
