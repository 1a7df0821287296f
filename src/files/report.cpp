/*
 * Builds the overview report as a list of lines: a heading and a rule, then unit_lines for each
 * unit in collection order. It joins the lines with CR LF and encodes them as Windows-1252.
 * mnuListUnits_Click asks for a path and writes those bytes with save_atomic inside trap_file,
 * which shows any failure. number() and digit_count() share digits_of, so the padding in
 * element_line is worked out from exactly the text it pads.
 */
#include "files/report.h"

#include <QLocale>
#include <QStringList>

#include "base/error.h"
#include "base/rounding.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_messages.h"
#include "core/grid.h"
#include "core/ui.h"
#include "files/unit_list.h"

namespace overview_report {

namespace {

// n blanks; nothing for n <= 0.
QString blanks(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

QString digits_of(double v) {
    // The absolute value with 15 significant digits, leaving the sign to number(): 2.5 gives "2.5"
    // and 250 gives "250". A non-finite value raises inside format_real.
    QString text = seqtext::Writer::format_real(std::fabs(v), 15);
    const QString point = QLocale().decimalPoint();
    // format_real writes a point only as the decimal separator, so this swaps it for the locale's:
    // under a comma locale 2.5 becomes "2,5", still 3 characters.
    if (point != QLatin1String(".")) text.replace(QLatin1Char('.'), point);
    return text;
}

// The grid texts of a map position: "north" and "east".
struct Grid {
    QString north, east;
};
Grid grid_of(int16_t x, int16_t y) {
    Grid g;
    // pixel_to_grid fills east before north, the reverse of the struct's order.
    grid::pixel_to_grid(x, y, g.east, g.north);
    return g;
}

QString element_line(const CampaignState &s, const oUnitForceElements &fe) {
    const QString description = element_description(s, fe.Index, fe.free_text);
    // Each column is a value followed by blanks up to a fixed width: quantity 12 is " 12 "
    // followed by 7 - 2 = 5 blanks. A description of 32 characters or more gets no blanks, so the
    // rest of its line moves right.
    return description + blanks(32 - static_cast<int>(description.size())) + number(fe.quantity) +
           blanks(7 - digit_count(fe.quantity)) + number(fe.ammo) + blanks(4 - digit_count(fe.ammo)) +
           fe.experience + blanks(10 - static_cast<int>(fe.experience.size())) + number(fe.MIA) +
           blanks(2 - digit_count(fe.MIA)) + number(fe.KIA);
}

QString waypoint_line(const oWaypoint &p) {
    // Copies of the position, rounded to whole pixels (halves to even).
    const Grid g = grid_of(rounding::to_int16(p.X), rounding::to_int16(p.Y));
    return g.north + QLatin1Char(' ') + g.east + QStringLiteral("  ") + p.start_day + QLatin1Char('/') +
           p.start_month + QLatin1Char('/') + p.start_year + QStringLiteral(" - ") + p.start_hour +
           QLatin1Char(':') + p.start_minute + QStringLiteral("  ") + p.end_day + QLatin1Char('/') + p.end_month +
           QLatin1Char('/') + p.end_year + QStringLiteral(" - ") + p.end_hour + QLatin1Char(':') + p.end_minute +
           QLatin1Char(' ') + number(p.speed);
}

void unit_lines(const CampaignState &s, const oUnits &u, QStringList &out) {
    out << QStringLiteral("Unit: ") + u.affiliation + QLatin1Char(' ') + u.name + QLatin1Char(' ') + u.unittype;
    if (unit_in_tray(u)) {
        // Tray pixels are no map position: no grid reference.
        out << QStringLiteral("Located in unit tray - OP status: ") + u.op_status;
    } else {
        const Grid g = grid_of(u.xcoord, u.ycoord);
        out << QStringLiteral("Located North: ") + g.north + QStringLiteral(" East: ") + g.east +
                   QStringLiteral(" - OP status: ") + u.op_status;
    }
    if (!u.force_elements.isEmpty()) {
        out << QString() << QStringLiteral("Force elements:")
            << QStringLiteral("Type") + blanks(29) + QStringLiteral("Quantity Ammo Experience MIA KIA ");
        for (const auto &fe : u.force_elements) out << element_line(s, *fe);
    }
    if (!u.waypoints.isEmpty()) {
        out << QString() << QStringLiteral("Waypoints:")
            << QStringLiteral("North East   Start date & time         End date & time           Speed (Km/H)");
        for (const auto &p : u.waypoints) out << waypoint_line(*p);
    }
    // Each unit's block closes with a 76-dash rule, shorter than the 81-dash rule under the
    // heading.
    out << QString(76, QLatin1Char('-'));
}

}  // namespace

QString number(double v) { return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits_of(v) + QLatin1Char(' '); }

int digit_count(double v) { return static_cast<int>(digits_of(v).size()); }

QString element_description(const CampaignState &s, int index, const QString &free_text) {
    // Index 999 marks a free-text element and is checked before the catalogue, so such an element
    // never reads a catalogue entry.
    if (index == 999) return free_text;
    // The catalogue numbers run 1, 2, 3 in file order: number n is the n-th entry.
    if (index >= 1 && index <= s.colForceElements.count()) return s.colForceElements.item(index)->description;
    return QStringLiteral("(unknown element %1)").arg(index);
}

QByteArray report_bytes(const CampaignState &s) {
    QStringList lines;
    lines << blanks(27) + QStringLiteral("DETAILED OVERVIEW REPORT") << QString(81, QLatin1Char('-'));
    for (const auto &u : s.colUnits) unit_lines(s, *u, lines);
    QString text;
    // Every line, the last one included, ends in CR LF.
    for (const QString &l : lines) text += l + QStringLiteral("\r\n");
    return seqtext::encode_1252(text);
}

void mnuListUnits_Click() {
    seqtext::trap_file(" when writing the report. Nothing was saved.", [] {
        const auto path = unit_lists::ask_save_path(QStringLiteral("tarvo ii unit list"), QStringLiteral("txt|*.txt"),
                                                    QStringLiteral("txt"));
        if (!path) return;  // Cancel: nothing happens
        ui::WaitCursor wait;  // back before the error box below
        const QByteArray bytes = report_bytes(state());
        // The whole report is built before the file is opened, so an error from a grid conversion
        // leaves the old file as it was.
        seqtext::save_atomic(*path, bytes);
    }, ui::Exclamation, ui::kTitle);
}

}  // namespace overview_report
