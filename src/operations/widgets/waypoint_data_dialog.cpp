/*
 * Implements the shared waypoint data dialog, one instance reused for every leg. Its combo boxes
 * hold the start and end as text, and its labels hold the coordinate, the leg length in km and the
 * speed, with the member speed and proposal_failed_ linking them. Speed buttons propose an end
 * through find_date, while picking an end from a list recomputes the speed through calc_speed. OK
 * validates through problem() and then, depending on caller, appends a new waypoint ("main") or
 * overwrites current_waypoint ("editwpt"). unload resets everything; hide_dialog only ends the
 * modal run.
 */
#include "operations/widgets/waypoint_data_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "operations/waypoint_tools.h"

using waypoints::DateTexts;

namespace {

// QPointer becomes null when the dialog is destroyed, so instance() builds a fresh one after
// release() or after its parent deletes it.
QPointer<frmWaypointdata> g_instance;

// Two-digit, zero-padded texts: numbers(0, 3) gives "00", "01", "02", "03", matching the texts
// set_from and set_to show.
QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(2, '0');
    return out;
}

// A speed button's picture: one arrow head for a step of 0.1 km/h, two
// stacked for a step of 1 km/h, so that the buttons of a row tell apart at
// a glance. Drawn in the button's text colour at its icon size.
QIcon speed_picture(const QToolButton *b, bool up, int heads) {
    const QSize size = b->iconSize();
    const qreal ratio = b->devicePixelRatio();
    // Drawn in device pixels and then tagged with the ratio, so the arrows stay sharp on
    // high-density screens.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(b->palette().color(QPalette::ButtonText));
    // At 16 x 16: heads 10 wide and 5 high, 2 apart.
    const int w = size.width(), h = size.height();
    // The minimums keep tiny icons drawable. At 16 x 16 this gives head_w 10, head_h 5 and gap 2.
    const int head_w = std::max(4, w * 5 / 8), head_h = std::max(2, h * 5 / 16), gap = std::max(1, h / 8);
    const qreal left = (w - head_w) / 2.0, right = left + head_w, middle = w / 2.0;
    // The integer division runs before the conversion to qreal. At 16 high, two heads start at (16
    // - 10 - 2) / 2 = 2, and one head starts at 11 / 2 = 5, not 5.5.
    qreal top = (h - heads * head_h - (heads - 1) * gap) / 2;
    for (int i = 0; i < heads; ++i, top += head_h + gap) {
        const qreal bottom = top + head_h;
        // An up head has its point at the top middle and its base along the bottom; a down head is
        // the mirror image.
        const QPointF head[] = {up ? QPointF(middle, top) : QPointF(middle, bottom),
                                up ? QPointF(right, bottom) : QPointF(right, top),
                                up ? QPointF(left, bottom) : QPointF(left, top)};
        p.drawPolygon(head, 3);
    }
    return QIcon(picture);
}

// Yields nothing when the label text does not parse, such as an empty or edited label. The callers
// then refuse or skip rather than use 0.
std::optional<double> number_in(const QLabel *l) {
    bool ok = false;
    const double v = l->text().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

frmWaypointdata &frmWaypointdata::instance() {
    // Created lazily under the main window and then kept between uses, so its contents and speed
    // carry over unless unload resets them.
    if (!g_instance) g_instance = new frmWaypointdata(shell::current().window());
    return *g_instance;
}

// Deleting through the QPointer also nulls it, and deleting a null pointer does nothing, so a
// second call is harmless.
void frmWaypointdata::release() { delete g_instance.data(); }

frmWaypointdata::frmWaypointdata(QWidget *parent) : QDialog(parent) {
    setObjectName("frmWaypointdata");
    setWindowTitle(ui::kTitle);
    // A close box only, at one size for every leg and every use; shown
    // again at the next waypoint where it was.
    dialog_frame::fixed(this);
    auto *grid = new QGridLayout(this);

    auto label = [this](const QString &text, const char *name = nullptr) {
        auto *l = new QLabel(text, this);
        if (name) l->setObjectName(name);
        return l;
    };
    auto combo = [this](const char *name, const QStringList &items) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        combo_text::make_editable(c);
        c->addItems(items);
        // As wide as its longest entry, whatever text it shows or was shown
        // first, so the window keeps one size and its buttons one place.
        int longest = 0;
        for (const QString &i : items) longest = std::max(longest, static_cast<int>(i.size()));
        // Each box gets a minimum width of its longest item, for example "December" at 8
        // characters, instead of following its current text.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(longest);
        // Only picking an entry from the list computes the speed.
        connect(c, &QComboBox::activated, this, [this] {
            ui::trap(" when computing the speed.", [this] { calc_speed(); });
        });
        return c;
    };
    const QStringList months{"November", "December"};
    cboMonthFrom = combo("cboMonthFrom", months);
    cboDayFrom = combo("cboDayFrom", numbers(1, 31));
    cboHourFrom = combo("cboHourFrom", numbers(0, 23));
    cboMinuteFrom = combo("cboMinuteFrom", numbers(0, 59));
    cboMonthTo = combo("cboMonthTo", months);
    cboDayTo = combo("cboDayTo", numbers(1, 31));
    cboHourTo = combo("cboHourTo", numbers(0, 23));
    cboMinuteTo = combo("cboMinuteTo", numbers(0, 59));

    grid->addWidget(label("Start:"), 0, 0);
    grid->addWidget(cboMonthFrom, 0, 1);
    grid->addWidget(cboDayFrom, 0, 2);
    grid->addWidget(label("1942", "lblYearFrom"), 0, 3);
    grid->addWidget(cboHourFrom, 0, 4);
    grid->addWidget(cboMinuteFrom, 0, 5);
    grid->addWidget(label("End:"), 1, 0);
    grid->addWidget(cboMonthTo, 1, 1);
    grid->addWidget(cboDayTo, 1, 2);
    grid->addWidget(label("1942", "lblYearTo"), 1, 3);
    grid->addWidget(cboHourTo, 1, 4);
    grid->addWidget(cboMinuteTo, 1, 5);

    lblEast = label("00.00", "lblEast");
    lblNorth = label("00.00", "lblNorth");
    auto *coords = new QHBoxLayout;
    coords->addWidget(label("Waypoint coordinate:"));
    coords->addWidget(label("East:"));
    coords->addWidget(lblEast);
    coords->addWidget(label("North:"));
    coords->addWidget(lblNorth);
    coords->addStretch();
    grid->addLayout(coords, 2, 0, 1, 6);

    lblWaypointRange = label("0.00", "lblWaypointRange");
    auto *dist = new QHBoxLayout;
    dist->addWidget(label("Waypoint dist."));
    dist->addWidget(lblWaypointRange);
    dist->addWidget(label("km."));
    dist->addStretch();
    grid->addLayout(dist, 3, 0, 1, 6);

    auto button = [this](const char *name, bool up, int heads, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(speed_picture(b, up, heads));
        b->setToolTip(tip);
        b->setAutoRaise(false);
        return b;
    };
    cmdSpeedUp10 = button("cmdSpeedUp10", true, 2, "Add 1 km/h");
    cmdSpeedUp1 = button("cmdSpeedUp1", true, 1, "Add 0.1 km/h");
    cmdSpeedDown10 = button("cmdSpeedDown10", false, 2, "Subtract 1 km/h");
    cmdSpedDown1 = button("cmdSpedDown1", false, 1, "Subtract 0.1 km/h");
    lblSpeed = label("0.0", "lblSpeed");
    auto *speed_box = new QGridLayout;
    // Up buttons sit on row 0, the speed on row 1 across both button columns, and down buttons on
    // row 2.
    speed_box->addWidget(label("Speed:"), 1, 0);
    speed_box->addWidget(cmdSpeedUp10, 0, 1);
    speed_box->addWidget(cmdSpeedUp1, 0, 2);
    speed_box->addWidget(lblSpeed, 1, 1, 1, 2, Qt::AlignCenter);
    speed_box->addWidget(cmdSpeedDown10, 2, 1);
    speed_box->addWidget(cmdSpedDown1, 2, 2);
    speed_box->addWidget(label("km/h."), 1, 3);
    speed_box->setColumnStretch(4, 1);
    grid->addLayout(speed_box, 4, 0, 1, 6);

    txtWaypointNotes = new QLineEdit(this);
    txtWaypointNotes->setObjectName("txtWaypointNotes");
    grid->addWidget(label("Notes:"), 5, 0);
    grid->addWidget(txtWaypointNotes, 5, 1, 1, 5);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    // Being the default button, OK is what Enter triggers.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 6, 0, 1, 6);

    const QString tail = " when changing the speed.";
    click::on(cmdSpeedUp10, tail, [this] { cmdSpeedUp10_Click(); });
    click::on(cmdSpeedUp1, tail, [this] { cmdSpeedUp1_Click(); });
    click::on(cmdSpeedDown10, tail, [this] { cmdSpeedDown10_Click(); });
    click::on(cmdSpedDown1, tail, [this] { cmdSpedDown1_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Starts from the same contents that unload restores.
    initial_contents();
}

void frmWaypointdata::initial_contents() {
    set_from({"November", "25", "07", "00"});
    set_to({"November", "25", "07", "00"});
    // Only the start boxes are disabled here; add_waypoint_at enables them for a unit's first leg.
    set_from_enabled(false);
    lblEast->setText("00.00");
    lblNorth->setText("00.00");
    lblWaypointRange->setText("0.00");
    lblSpeed->setText("0.0");
    txtWaypointNotes->clear();
    proposal_failed_ = false;
}

// These are the texts as shown, including typed ones, so they may name no valid date;
// try_read_time and date_problem judge them.
DateTexts frmWaypointdata::from_texts() const {
    return {cboMonthFrom->currentText(), cboDayFrom->currentText(), cboHourFrom->currentText(),
            cboMinuteFrom->currentText()};
}
DateTexts frmWaypointdata::to_texts() const {
    return {cboMonthTo->currentText(), cboDayTo->currentText(), cboHourTo->currentText(), cboMinuteTo->currentText()};
}
void frmWaypointdata::set_from(const DateTexts &t) {
    combo_text::show(cboMonthFrom, t.month);
    combo_text::show(cboDayFrom, t.day);
    combo_text::show(cboHourFrom, t.hour);
    combo_text::show(cboMinuteFrom, t.minute);
}
void frmWaypointdata::set_to(const DateTexts &t) {
    combo_text::show(cboMonthTo, t.month);
    combo_text::show(cboDayTo, t.day);
    combo_text::show(cboHourTo, t.hour);
    combo_text::show(cboMinuteTo, t.minute);
}
void frmWaypointdata::set_from_enabled(bool on) {
    for (QComboBox *c : {cboMonthFrom, cboDayFrom, cboHourFrom, cboMinuteFrom}) c->setEnabled(on);
}

// Proposes the end as start plus travel time for the shown distance at the current speed. It
// silently leaves the end boxes as they are when the distance does not parse, the speed is below
// 0.1, the start is unreadable, or the travel time does not fit. Only an arrival outside the
// calendar sets proposal_failed_ and warns the user.
void frmWaypointdata::find_date() {
    proposal_failed_ = false;
    const auto km = number_in(lblWaypointRange);
    if (!km) return;  // OK refuses it
    // The label holds km and travel_minutes takes metres, so "2.50" becomes 2500.
    const float m = static_cast<float>(*km * 1000.0);
    if (speed < 0.1f) return;
    const auto s = waypoints::try_read_time(from_texts());
    if (!s) return;  // OK refuses a start that names no date
    int16_t t = 0;
    try {
        t = waypoints::travel_minutes(m, speed);
    } catch (const AppError &) {
        return;  // a leg too long to store: OK refuses it
    }
    try {
        // The whole minutes are turned into seconds for addSecs, so 45 minutes adds 2700.
        set_to(waypoints::write_time(s->addSecs(static_cast<qint64>(t) * 60)));
    } catch (const waypoints::BeyondCalendar &) {
        proposal_failed_ = true;
        ui::msgbox(waypoints::kBeyondCalendarMessage, ui::OkOnly, ui::Exclamation, ui::kTitle);
    }
}

void frmWaypointdata::calc_speed() {
    // A date the user picked replaces any failed proposal, so OK stops refusing it on that ground.
    proposal_failed_ = false;  // the end is the one picked
    const auto s = waypoints::try_read_time(from_texts());
    const auto e = waypoints::try_read_time(to_texts());
    const auto km = number_in(lblWaypointRange);
    if (!s || !e || !km) return;  // OK refuses such texts
    const auto v = waypoints::speed_between(*km, *s, *e);
    if (!v) {
        // The label then reads 0.0 while the member speed keeps its previous value. problem() and
        // cmdOK_Click go by the label's "0.0" and treat it as no speed.
        lblSpeed->setText("0.0");
        return;
    }
    speed = *v;
    lblSpeed->setText(waypoints::fixed(speed, 1));
}

void frmWaypointdata::step_speed(double step) {
    // The step is added in double and stored as float, so steps of 0.1 can drift slightly; the 0.1
    // threshold below decides on the float.
    speed = static_cast<float>(speed + step);
    // Only downward steps clamp. For example, 0.5 minus 1 gives -0.5, which becomes 0 with no
    // proposal, while any upward step proposes a new end.
    if (step < 0 && speed < 0.1f) {
        proposal_failed_ = false;  // no speed, no proposal: the end boxes stand
        speed = 0;
        lblSpeed->setText("0.0");
        return;
    }
    // The proposal comes before the label update, so a beyond-calendar warning appears while the
    // label still shows the old speed.
    find_date();
    lblSpeed->setText(waypoints::fixed(speed, 1));
}

void frmWaypointdata::cmdSpeedUp1_Click() { step_speed(0.1); }
void frmWaypointdata::cmdSpeedUp10_Click() { step_speed(1); }
void frmWaypointdata::cmdSpedDown1_Click() { step_speed(-0.1); }
void frmWaypointdata::cmdSpeedDown10_Click() { step_speed(-1); }

// Returns the first reason OK must refuse, checked in order: start date, end date, distance, leg
// length for new waypoints, speed, a failed proposal, and arrival within the calendar. An empty
// result means the entries can be stored.
QString frmWaypointdata::problem() const {
    if (const QString p = waypoints::date_problem(from_texts()); !p.isEmpty()) return "Start: " + p;
    if (const QString p = waypoints::date_problem(to_texts()); !p.isEmpty()) return "End: " + p;
    const auto km = number_in(lblWaypointRange);
    if (!km) return QStringLiteral("The distance is not a number.");
    // The limit applies only to new legs, since range is stored as int16 metres. "32.76" rounds to
    // 32760 and passes, while "32.77" gives 32770 and is refused.
    if (caller == QLatin1String("main") && rounding::round_even(*km * 1000.0) > 32767)
        return QStringLiteral("The leg is %1 km long; a waypoint can be at most 32.76 km from the point before it.")
            .arg(lblWaypointRange->text());
    const auto v = number_in(lblSpeed);
    if (!v) return QStringLiteral("The speed is not a number.");
    // The arrival the start, the distance and the speed give must lie in
    // the calendar, and the end boxes must not still hold an end the speed
    // could not reach.
    if (proposal_failed_) return waypoints::kBeyondCalendarMessage;
    // "0.0" counts as exactly no speed. With a speed below 0.1 there is no arrival to check, and
    // the end boxes stand as typed.
    const float stored = lblSpeed->text() == QLatin1String("0.0") ? 0.0f : static_cast<float>(*v);
    if (stored >= 0.1f) {
        const QDateTime start = waypoints::read_time(from_texts());
        // An AppError from travel_minutes is not caught here. It leaves problem() and reaches the
        // trap in cmdOK_Click.
        const int16_t t = waypoints::travel_minutes(static_cast<float>(*km * 1000.0), stored);
        try {
            waypoints::write_time(start.addSecs(static_cast<qint64>(t) * 60));
        } catch (const waypoints::BeyondCalendar &) {
            return waypoints::kBeyondCalendarMessage;
        }
    }
    return {};
}

void frmWaypointdata::cmdOK_Click() {
    ui::trap(" when storing a waypoint.", [this] {
        // Any other caller value, including an empty one after a completed store, makes OK do
        // nothing.
        if (caller != QLatin1String("main") && caller != QLatin1String("editwpt")) return;
        if (const QString p = problem(); !p.isEmpty()) {
            ui::msgbox(p, ui::OkOnly, ui::Exclamation, ui::kTitle);
            return;
        }
        if (!entry_text::check(txtWaypointNotes->text(), "The note", entry_text::Field::Escaped)) return;
        auto &s = state();
        const bool is_new = caller == QLatin1String("main");
        std::shared_ptr<oWaypoint> w = is_new ? std::make_shared<oWaypoint>() : s.current_waypoint;
        if (!w || (is_new && !s.current_unit)) raise_error(err::ObjectNotSet);
        const DateTexts from = waypoints::normalised(from_texts()), to = waypoints::normalised(to_texts());
        // The fields are filled on a copy, and only the finished copy is written back. A throw
        // from new_guid, to_int16 or set_end therefore leaves the stored waypoint unchanged.
        oWaypoint v = *w;
        waypoints::set_end(v, to);
        v.end_year = "1942";
        v.notes = txtWaypointNotes->text();
        // number_in cannot be empty here, because problem() has already refused an unparsable
        // speed. The same holds for the distance read below.
        v.speed = lblSpeed->text() == QLatin1String("0.0") ? 0.0 : *number_in(lblSpeed);
        v.start_day = from.day;
        v.start_hour = from.hour;
        v.start_minute = from.minute;
        v.start_month = from.month;
        v.start_year = "1942";
        if (is_new) {
            v.ID = object_ids::new_guid();
            if (v.ID.isEmpty()) raise_error(err::ObjectNotSet);
            v.X = xcoord;
            v.Y = ycoord;
            // Range is kept in metres: "2.50" km becomes 2500.
            v.range = rounding::to_int16(*number_in(lblWaypointRange) * 1000.0);
            *w = v;
            // The new waypoint joins the unit's list keyed by its fresh ID, after which
            // add_waypoint_at's next call starts from its end.
            s.current_unit->waypoints.add(w, w->ID);
            auto &l = s.frmMain.linTempLine;
            // Both ends of linTempLine are set to the new point, so the temporary line restarts
            // there.
            l.X1 = l.X2 = xcoord;
            l.Y1 = l.Y2 = ycoord;
            caller.clear();
            // Ending with Accepted but without initial_contents keeps the speed for the next leg's
            // proposal.
            hide_dialog();
            shell::current().refresh_map();
        } else {
            *w = v;
            caller.clear();
            unload();
        }
    });
}

void frmWaypointdata::cmdCancel_Click() {
    ui::trap(" when drawing waypoints.", [this] {
        // When editing an existing waypoint, Cancel discards the changes without asking.
        if (caller == QLatin1String("editwpt")) {
            unload();
            return;
        }
        // Yes ends waypoint entry and resets the dialog. No hides it, keeping its contents, while
        // entry continues. Cancel leaves the dialog open as it is.
        switch (ui::msgbox("Stop drawing waypoints?", ui::YesNoCancel, ui::Question, ui::kTitle)) {
        case ui::Yes:
            waypoints::end_waypoint_entry();
            shell::current().refresh_map();
            unload();
            break;
        case ui::No:
            hide_dialog();
            break;
        default:
            break;
        }
    });
}

// Esc goes through the same question as the Cancel button.
void frmWaypointdata::reject() { cmdCancel_Click(); }

// This is the full reset: contents, the failed-proposal flag and the speed, which initial_contents
// alone does not clear.
void frmWaypointdata::unload() {
    initial_contents();
    speed = 0;
    done(QDialog::Rejected);
}

void frmWaypointdata::hide_dialog() { done(QDialog::Accepted); }
