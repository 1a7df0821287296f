/*
 * Keeps the fire-missions dialog's state in one Form and carries out its commands on the shared
 * campaign state. Option choices cascade: changing the class or the side rebuilds the list of
 * artillery units that can be assigned. Place, select and move toggle three modes, each of which
 * turns the other two off when switched on, and map_press hands a map press to whichever is on.
 * Numeric fields are read from their leading number and must fit 16 bits before a record is
 * written; most commands refresh the dialog on exit through NotifyOnExit.
 */
#include "operations/fire_missions.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/grid.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"

namespace fire_missions {
namespace {

Form g_form;

// Runs the view refresh when leaving the scope, also on an error: the dialog
// then shows what was done before it.
struct NotifyOnExit {
    ~NotifyOnExit() { notify_view(); }
};

const QRegularExpression &number_at_start() {
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    return re;
}

// A whole number of a dialog field, or nothing when it does not fit 16 bits.
std::optional<int16_t> fit16(double v) {
    // NaN and infinity fail isfinite, and a parse too large for a double arrives here as infinity,
    // so both give nothing. For example, 40000 gives nothing, while -32768 fits.
    if (!std::isfinite(v) || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}
std::optional<int16_t> length_value(const Form &f) {
    // A length that is not wholly a number, including an empty field, counts as 0 rather than as
    // out of range. "12.7" floors to 12.
    if (!is_number(f.length)) return 0;
    return fit16(rounding::floor_val(leading_number(f.length)));
}
std::optional<int16_t> rounded_value(const QString &text) {
    // Only the leading number counts here: "35 rounds" gives 35, and "abc" or an empty field gives
    // 0.
    return fit16(rounding::round_even(leading_number(text)));
}

void check_option(int index, int last) {
    if (index < 0 || index > last) raise_error(err::ControlMissing);
}

}  // namespace

Form &form() { return g_form; }
void reset_form() { g_form = Form{}; }
void notify_view() { shell::current().refresh_panel(QLatin1String(kWindowName)); }

Enabling enabling(const Form &f) {
    Enabling e;
    // Type and pattern are not consulted for air missions. For artillery, the numbered-target
    // types 3 and 4 enable only the target ID.
    if (f.mission_class == 1) {
        // Air missions have neither pattern nor rate.
        e.patterns = e.angle = e.length = e.rate_shells = e.target_id = false;
        e.extra_types = false;
        return e;
    }
    if (f.type == 3 || f.type == 4) {
        e.target_id = true;
        e.patterns = e.angle = e.length = e.rate_shells = false;
        return e;
    }
    e.patterns = e.rate_shells = true;
    // For example, class 0, type 1 and pattern 4 enable patterns, rate, shells, angle and length.
    e.angle = e.length = f.pattern == 4;
    e.target_id = false;
    return e;
}

QString class_caption(int index) { return index == 1 ? QStringLiteral("Airforce") : QStringLiteral("Artillery"); }

QString type_caption(int mission_class, int index) {
    if (mission_class == 1) {
        if (index == 0) return QStringLiteral("Pre-planned airstrike");
        if (index == 1) return QStringLiteral("Close Air Support");
    }
    static const char *const artillery[] = {"Barrage (pre-planned bombardment)", "Direct support", "General support",
                                            "Numbered target (safe)", "Numbered target (unsafe)"};
    return index >= 0 && index <= 4 ? QString::fromLatin1(artillery[index]) : QString();
}

QString pattern_caption(int index) {
    static const char *const captions[] = {"Rad 100", "Rad 200", "Rad 400", "Rad 1000", "Line"};
    return index >= 0 && index <= 4 ? QString::fromLatin1(captions[index]) : QString();
}
QString angle_caption(int index) { return index == 1 ? QStringLiteral("E-W") : QStringLiteral("N-S"); }
QString side_caption(int index) { return index == 1 ? QStringLiteral("Axis") : QStringLiteral("Allies"); }

const QStringList &month_list() {
    static const QStringList months{QStringLiteral("November"), QStringLiteral("December")};
    return months;
}
namespace {
QStringList two_digit(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(2, '0');
    return out;
}
}  // namespace
QStringList day_list() { return two_digit(1, 31); }
QStringList hour_list() { return two_digit(0, 23); }
QStringList minute_list() { return two_digit(0, 59); }

bool is_number(const QString &text) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return re.match(text).hasMatch();
}

double leading_number(const QString &text) {
    const auto m = number_at_start().match(text);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const double v = m.captured(0).trimmed().toDouble(&ok);
    if (ok) return v;
    // Too large for a double: the sign's infinity.
    return m.captured(0).trimmed().startsWith('-') ? -std::numeric_limits<double>::infinity()
                                                   : std::numeric_limits<double>::infinity();
}

// An empty field is accepted; otherwise the whole text must be one number, with optional blanks
// around it.
bool number_text_ok(const QString &text) { return text.isEmpty() || is_number(text); }

QStringList artillery_units(const QString &side) {
    QStringList names;
    // The side must match exactly, and "Artillery" is searched for in the symbol case-sensitively;
    // the names keep the collection's order.
    for (const auto &u : state().colUnits)
        if (u->affiliation == side && u->symbol.contains(QStringLiteral("Artillery"), Qt::CaseSensitive))
            names << u->name;
    return names;
}

void optFiremissionFor_Click(int index) {
    // The list and the assigned unit are emptied first. An air mission therefore ends with no unit
    // and type 0. An artillery mission gets the first listed unit of side 0 (Allied) or 1 (Axis),
    // or none when that list is empty.
    Form &f = g_form;
    f.unit_list.clear();
    f.assigned.clear();
    if (index == 1) {
        select_type(0);
        return;
    }
    f.unit_list = artillery_units(f.nat == 0 ? QStringLiteral("Allied") : QStringLiteral("Axis"));
    if (!f.unit_list.isEmpty()) f.assigned = f.unit_list.first();
}

// Re-runs the class handler so that the unit list follows the newly chosen side.
void optNat_Click(int) { optFiremissionFor_Click(g_form.mission_class == 0 ? 0 : 1); }

void select_class(int index) {
    check_option(index, 1);
    // Choosing the class already set does nothing, which keeps the unit list and the assigned unit
    // as they are; select_side behaves the same.
    if (g_form.mission_class == index) return;
    g_form.mission_class = index;
    optFiremissionFor_Click(index);
}
void select_side(int index) {
    check_option(index, 1);
    if (g_form.nat == index) return;
    g_form.nat = index;
    optNat_Click(index);
}
void select_type(int index) {
    check_option(index, 4);
    g_form.type = index;
}
void select_pattern(int index) {
    check_option(index, 4);
    g_form.pattern = index;
}
void select_angle(int index) {
    check_option(index, 1);
    g_form.angle = index;
}

void clear_all() {
    Form &f = g_form;
    // Class, side, type, pattern, angle and the unit list are kept; the text fields, times and
    // coordinates return to their defaults.
    f.notes.clear();
    f.length.clear();
    f.target_id.clear();
    f.rate.clear();
    f.shells.clear();
    f.assigned.clear();
    f.month_from = f.month_to = QStringLiteral("November");
    f.day_from = f.day_to = QStringLiteral("25");
    f.hour_from = f.hour_to = QStringLiteral("07");
    f.minute_from = f.minute_to = QStringLiteral("00");
    f.east = f.north = QStringLiteral("00.00");
}

std::optional<QString> numbers_problem(const Form &f) {
    // If any of length, rate or shells does not fit 16 bits, the result is the single shared
    // message.
    if (!length_value(f) || !rounded_value(f.rate) || !rounded_value(f.shells)) return kNumbersOutOfRange;
    return std::nullopt;
}

bool texts_fit(const Form &f) {
    using entry_text::Field;
    // The checks stop at the first field that fails. Callers then return without a message box of
    // their own.
    return entry_text::check(f.notes, QStringLiteral("The notes"), Field::Escaped) &&
           entry_text::check(f.target_id, QStringLiteral("The numbered target ID"), Field::Plain) &&
           entry_text::check(f.assigned, QStringLiteral("The assigned unit"), Field::Plain);
}

void write_record(const Form &f, oFireMission &m) {
    const auto length = length_value(f), rate = rounded_value(f.rate), shells = rounded_value(f.shells);
    // The callers in this file run numbers_problem first and return on its message, so they reach
    // this point only with numbers that fit.
    if (!length || !rate || !shells) raise_error(err::Overflow);
    m.assigned_to = f.assigned;
    m.start_month = f.month_from;
    m.start_day = f.day_from;
    m.start_hour = f.hour_from;
    m.start_minute = f.minute_from;
    m.end_month = f.month_to;
    m.end_day = f.day_to;
    m.end_hour = f.hour_to;
    m.end_minute = f.minute_to;
    m.start_year = m.end_year = QStringLiteral("1942");
    // Position and ID are not touched, so Update keeps the mission's place, and place_fire_mission
    // sets both itself.
    m.missionclass = f.mission_class == 0 ? 0 : 1;
    m.missiontype = static_cast<int16_t>(f.type);
    m.pattern = static_cast<int16_t>(f.pattern);
    // Angle option 0 (N-S) stores 90 and option 1 (E-W) stores 0; the symbol painter draws any
    // non-zero angle as a vertical line.
    m.line_angle = f.angle == 0 ? 90 : 0;
    m.line_length = *length;
    m.notes = f.notes;
    m.numbtarget_id = f.target_id;
    m.affiliation = f.nat == 1 ? QStringLiteral("Axis") : QStringLiteral("Allied");
    m.rate = *rate;
    m.shells = *shells;
}

void show_record(const oFireMission &m) {
    Form &f = g_form;
    f.month_from = m.start_month;
    f.day_from = m.start_day;
    f.hour_from = m.start_hour;
    f.minute_from = m.start_minute;
    f.month_to = m.end_month;
    f.day_to = m.end_day;
    f.hour_to = m.end_hour;
    f.minute_to = m.end_minute;
    // Side goes before class. Each of them may rebuild the unit list and clear the assigned unit,
    // which is why the assigned unit is copied last.
    select_side(m.affiliation == QStringLiteral("Allied") ? 0 : 1);
    select_class(m.missionclass);
    select_type(m.missiontype);
    select_pattern(m.pattern);
    // For other patterns, the angle and length fields keep their earlier values;
    // select_fire_mission_at empties the length before calling this.
    if (m.pattern == 4) {
        select_angle(m.line_angle != 0 ? 0 : 1);
        f.length = QString::number(m.line_length);
    }
    QString east, north;
    grid::pixel_to_grid(m.xcoord, m.ycoord, east, north);
    f.east = east;
    f.north = north;
    f.target_id = m.numbtarget_id;
    f.notes = m.notes;
    f.rate = QString::number(m.rate);
    f.shells = QString::number(m.shells);
    f.assigned = m.assigned_to;
}

void open() {
    NotifyOnExit notify;
    // select_class and select_side skip values that are already set, so the unit list is filled
    // explicitly afterwards by optNat_Click.
    select_class(0);
    select_type(1);
    select_side(0);
    shell::current().disable_all("fire missions");
    optNat_Click(0);
}

void cmdPlaceFireMission_Click() {
    NotifyOnExit notify;
    auto &s = state();
    if (!s.placing_fire_mission) {
        // Checked only when placing is switched on, so it can always be
        // switched off.
        if (g_form.pattern == 4 && !(leading_number(g_form.length) > 0)) {
            ui::msgbox(kLineNeedsLength, ui::OkOnly, ui::NoIcon, ui::kProgramTitle);
            return;
        }
        if (auto problem = numbers_problem(g_form)) {
            ui::msgbox(*problem, ui::OkOnly, ui::NoIcon, ui::kProgramTitle);
            return;
        }
        if (!texts_fit(g_form)) return;
    }
    // Whichever way placing is toggled, the selection and the current mission are dropped, so a
    // press while placing creates a new mission.
    s.placing_fire_mission = !s.placing_fire_mission;
    if (s.placing_fire_mission) {
        s.selecting_fire_mission = false;
        s.moving_fire_mission = false;
    }
    g_form.selection = false;
    s.current_fire_mission.reset();
}

void cmdSelectFireMission_Click() {
    NotifyOnExit notify;
    auto &s = state();
    // The current mission is kept here until a press while selecting picks another one or clears
    // it.
    s.selecting_fire_mission = !s.selecting_fire_mission;
    if (s.selecting_fire_mission) {
        s.placing_fire_mission = false;
        s.moving_fire_mission = false;
        g_form.selection = false;
    }
}

void cmdMoveFireMission_Click() {
    NotifyOnExit notify;
    auto &s = state();
    // Moving keeps the current mission, which is the one the next map press moves.
    s.moving_fire_mission = !s.moving_fire_mission;
    if (s.moving_fire_mission) {
        s.selecting_fire_mission = false;
        s.placing_fire_mission = false;
    }
}

void cmdUpdateFireMission_Click() {
    NotifyOnExit notify;
    auto &m = state().current_fire_mission;
    if (!m) {
        ui::msgbox(QStringLiteral("Error! No fire mission has been selected."), ui::OkOnly, ui::Exclamation,
                   ui::kProgramTitle);
        return;
    }
    if (auto problem = numbers_problem(g_form)) {
        ui::msgbox(*problem, ui::OkOnly, ui::NoIcon, ui::kProgramTitle);
        return;
    }
    if (!texts_fit(g_form)) return;
    // The current mission is the object taken from colFireMissions, so writing it changes the
    // stored mission that refresh_map then shows.
    write_record(g_form, *m);
    shell::current().refresh_map();
}

void cmdDeleteFireMission_Click() {
    NotifyOnExit notify;
    auto &s = state();
    if (!s.current_fire_mission) {
        ui::msgbox(QStringLiteral("Error! No fire mission has been selected."), ui::OkOnly, ui::Exclamation,
                   ui::kProgramTitle);
        return;
    }
    if (ui::msgbox(QStringLiteral("Delete this fire mission?"), ui::YesNo, ui::Question, ui::kProgramTitle) != ui::Yes)
        return;
    // The mission may be gone already (the whole campaign was cleared).
    const auto &id = s.current_fire_mission->ID;
    // The mission is removed only when the collection still maps the ID to this same object;
    // otherwise only the selection is dropped.
    if (s.colFireMissions.find(id) == s.current_fire_mission) s.colFireMissions.remove(id);
    s.current_fire_mission.reset();
    g_form.selection = false;
    s.moving_fire_mission = false;
    clear_all();
    shell::current().refresh_map();
}

void cmdClear_Click() {
    NotifyOnExit notify;
    // Placing and selecting modes stay as they were; only the dialog and the current selection are
    // reset.
    clear_all();
    state().current_fire_mission.reset();
    g_form.selection = false;
    state().moving_fire_mission = false;
}

void cmdFireMissionExit_Click() {
    NotifyOnExit notify;
    auto &s = state();
    // Re-enables what open disabled, under the same "fire missions" key, before clearing the
    // dialog and turning every mode off.
    shell::current().enable_all("fire missions");
    clear_all();
    s.placing_fire_mission = s.selecting_fire_mission = s.moving_fire_mission = false;
    g_form.selection = false;
}

void place_fire_mission(double x, double y) {
    NotifyOnExit notify;
    auto &s = state();
    // Errors inside are reported by ui::trap with this context text. Placing ends afterwards
    // whether the mission was added, refused with a message or failed.
    ui::trap(QStringLiteral(" when placing a fire mission."), [&] {
        if (auto problem = numbers_problem(g_form)) {
            ui::msgbox(*problem, ui::OkOnly, ui::NoIcon, ui::kProgramTitle);
            return;
        }
        // The texts may have changed since "Place new".
        if (!texts_fit(g_form)) return;
        auto m = std::make_shared<oFireMission>();
        // Pixels are floored before the 16-bit check, so 12.9 becomes 12.
        m->xcoord = rounding::check_int16(static_cast<long long>(rounding::floor_val(x)));
        m->ycoord = rounding::check_int16(static_cast<long long>(rounding::floor_val(y)));
        m->ID = object_ids::new_guid();
        write_record(g_form, *m);
        s.colFireMissions.add(m, m->ID);
    });
    s.placing_fire_mission = false;
}

void select_fire_mission_at(double x, double y) {
    NotifyOnExit notify;
    auto &s = state();
    // The dialog is cleared first, so a press that hits nothing leaves it empty.
    clear_all();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    for (const auto &m : s.colFireMissions) {
        // The hit area is a square of half-width 5. A mission at (100, 100) is hit by a press at
        // (104.9, 96) but not by one at (105, 100). The first match in collection order wins.
        if (std::fabs(m->xcoord - fx) < 5.0f && std::fabs(m->ycoord - fy) < 5.0f) {
            s.current_fire_mission = m;
            g_form.selection = true;
            show_record(*m);
            return;
        }
    }
    // A press on empty map ends the selection, so no later Update can write
    // the emptied dialog into the mission picked before.
    s.current_fire_mission.reset();
    g_form.selection = false;
}

void move_fire_mission(double x, double y) {
    NotifyOnExit notify;
    auto &s = state();
    if (s.current_fire_mission) {
        // Unlike placing, which floors, the point is converted by rounding::to_int16.
        const int16_t nx = rounding::to_int16(x), ny = rounding::to_int16(y);
        s.current_fire_mission->xcoord = nx;
        s.current_fire_mission->ycoord = ny;
    }
    // Moving mode ends after one press, even when no mission is selected.
    s.moving_fire_mission = false;
    shell::current().refresh_map();
}

bool map_press(double x, double y) {
    auto &s = state();
    // Modes are tried in order: moving, then selecting, then placing. Returning false tells the
    // caller the press was not used here.
    if (s.moving_fire_mission) {
        move_fire_mission(x, y);
        return true;
    }
    if (s.selecting_fire_mission) {
        select_fire_mission_at(x, y);
        return true;
    }
    if (s.placing_fire_mission) {
        place_fire_mission(x, y);
        // Only the placing branch refreshes the map here; move_fire_mission refreshes it itself,
        // and selecting refreshes only the dialog.
        shell::current().refresh_map();
        return true;
    }
    return false;
}

}  // namespace fire_missions
