/*
 * Builds the fixed-size display options dialog and moves its settings into the campaign state. The
 * constructor makes every check box and option button and files each under its object name in
 * checks_ or options_, the maps that check and option look up. It also keeps each frame's two
 * option buttons exclusive by hand. Form_Load copies from the state the four values the menus also
 * switch. cmdOK_Click writes every control back and ends the dialog as accepted. A close by the
 * frame, or a reject, sets closed_by_frame_ for the caller instead.
 */
#include "display/widgets/display_options_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/campaign_state.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"

namespace {
QLabel *bold_label(const QString &text, double size, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    QFont f("MS Sans Serif", 8);
    f.setPointSizeF(size);
    f.setBold(true);
    l->setFont(f);
    return l;
}
QFrame *separator(QFrame::Shape shape, QWidget *parent) {
    auto *f = new QFrame(parent);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
}  // namespace

frmDisplay::frmDisplay(QWidget *parent) : QDialog(parent) {
    setObjectName("frmDisplay");
    setWindowTitle(ui::kTitle);
    dialog_frame::close_box_only(this, true);
    dialog_frame::keep_place(this);  // shown again after "Ok" hid it: where it was
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);

    // Each check box is filed in checks_, which check(), Clear all, Select all and Ok all go
    // through. The default given here lasts until the user or Form_Load changes it.
    auto add_check = [this](QLayout *layout, const char *name, const char *caption, bool checked) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setChecked(checked);
        layout->addWidget(c);
        checks_[name] = c;
        return c;
    };
    // A frame with its switch and its two option buttons (1 "All units"
    // selected at start, 0 "Selected unit only").
    // A frame: its check boxes, then its two option buttons ("All units",
    // index 1, selected at start; "Selected unit only", index 0), then the
    // check boxes that follow them.
    struct Check {
        const char *name, *caption;
        bool checked;
    };
    auto add_frame = [&](QLayout *layout, const char *title, const char *opt, std::initializer_list<Check> before,
                         std::initializer_list<Check> after) {
        auto *box = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(box);
        layout->addWidget(box);
        for (const Check &c : before) add_check(v, c.name, c.caption, c.checked);
        QRadioButton *buttons[2];
        // The buttons are made in the order 1 then 0, so "All units" stands above "Selected unit
        // only". Each is filed under a key such as "optAOO_1", the same key option() builds.
        for (int i : {1, 0}) {
            auto *r = new QRadioButton(i == 1 ? "All units" : "Selected unit only", box);
            r->setAutoExclusive(false);  // "Clear all" sets both off
            r->setObjectName(QStringLiteral("%1_%2").arg(opt).arg(i));
            r->setProperty("index", i);
            options_[r->objectName()] = r;
            v->addWidget(r);
            buttons[i] = r;
        }
        for (const Check &c : after) add_check(v, c.name, c.caption, c.checked);
        QRadioButton *all = buttons[1], *one = buttons[0];
        all->setChecked(true);
        // The two behave as one group: choosing one clears the other.
        connect(all, &QRadioButton::clicked, one, [one, all] { one->setChecked(false); all->setChecked(true); });
        connect(one, &QRadioButton::clicked, all, [one, all] { all->setChecked(false); one->setChecked(true); });
    };

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(bold_label("Set display options", 9.75, this));
    outer->addWidget(separator(QFrame::HLine, this));
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The left column takes three parts of the spare width and the right column two.
    columns->addLayout(left, 3);
    columns->addWidget(separator(QFrame::VLine, this));
    columns->addLayout(right, 2);

    left->addWidget(bold_label("Display on main map", 8.25, this));
    auto *main_checks = new QGridLayout;
    left->addLayout(main_checks);
    auto *col1 = new QVBoxLayout, *col2 = new QVBoxLayout;
    main_checks->addLayout(col1, 0, 0);
    main_checks->addLayout(col2, 0, 1);
    add_check(col1, "chkMmUnits", "Units", true);
    add_check(col1, "chkMmUnitName", "Unit names", false);
    add_check(col1, "chkMmUnitHQname", "Unit HQ names", false);
    add_check(col1, "chkMmLabels", "Labels", true);
    add_check(col2, "chkMmLines", "Lines", true);
    add_check(col2, "chkMmShapes", "Shapes", true);
    add_check(col2, "chkMmPolygons", "Polygons", true);
    add_check(col2, "chkMmFireMissions", "Fire missions", true);

    auto *frames = new QGridLayout;
    left->addLayout(frames);
    auto *f1 = new QVBoxLayout, *f2 = new QVBoxLayout;
    frames->addLayout(f1, 0, 0);
    frames->addLayout(f2, 0, 1);
    add_frame(f1, "Unit Area of Operations", "optAOO", {{"chkShowAOO", "Show Area of Op.", true}}, {});
    add_frame(f1, "Unit waypoints", "optWaypt",
              {{"chkShowWaypoints", "Show Waypoints", true}, {"chkWayptData", "Waypoint data", true}}, {});
    add_frame(f2, "Firefans", "optFirefans", {{"chkShowFirefans", "Show Firefans", false}}, {});
    add_frame(f2, "Unit security zones", "optUSZ", {{"chkUnitsecurityzone", "Show unit sec. zones", false}},
              {{"chkUSZfilled", "Use filled circle", true}});

    right->addWidget(bold_label("Display on overview map", 8.25, this));
    add_check(right, "chkOmUnits", "Units", true);
    add_check(right, "chkOmLines", "Lines", true);
    add_check(right, "chkOmFirefans", "Firefans (all)", true);
    right->addWidget(separator(QFrame::HLine, this));
    auto *buttons = new QHBoxLayout;
    right->addLayout(buttons);
    auto *select_all = new QPushButton("Select all", this);
    select_all->setObjectName("cmdSelectAll");
    auto *clear_all = new QPushButton("Clear all", this);
    clear_all->setObjectName("cmdClearAll");
    buttons->addWidget(select_all);
    buttons->addWidget(clear_all);
    auto *ok = new QPushButton("Ok", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    right->addWidget(ok);
    right->addStretch();

    connect(select_all, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(clear_all, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    for (const char *name : {"chkShowAOO", "chkShowWaypoints", "chkShowFirefans", "chkUnitsecurityzone"})
        connect(checks_[name], &QCheckBox::toggled, this, [this] { apply_enabling(); });
    // Runs once at construction, so the starting check states already decide which controls are
    // enabled.
    apply_enabling();
    // A fixed-size dialog of its design size, 7260 x 5265 twips: the
    // layout is kept tight enough to fit it.
    for (QLayout *l : findChildren<QLayout *>()) l->setSpacing(0);
    outer->setContentsMargins(8, 4, 8, 6);
    outer->setSpacing(2);
    columns->setSpacing(6);
    for (QGroupBox *g : findChildren<QGroupBox *>()) g->layout()->setContentsMargins(6, 0, 4, 2);
    setFixedSize(kDesignWidth, kDesignHeight);
    // Because of this call, a new dialog starts from the state for the four shared values and from
    // the constructor's defaults for every other control.
    Form_Load();
}

// Controls are found by the object name they were made with. option joins the frame's prefix and
// the index, so option("optUSZ", 0) finds "optUSZ_0".
QCheckBox *frmDisplay::check(const QString &name) const { return checks_.at(name); }
QRadioButton *frmDisplay::option(const QString &name, int index) const {
    return options_.at(QStringLiteral("%1_%2").arg(name).arg(index));
}

void frmDisplay::Form_Load() {
    // What the menus switch as well is read back at every opening: the
    // dialog and the menus show one value.
    const auto &s = state();
    // Only these four are read back; every other control keeps what it held when the dialog was
    // last shown.
    check("chkMmUnits")->setChecked(s.show_units);
    check("chkOmUnits")->setChecked(s.overview_show_units);
    check("chkOmLines")->setChecked(s.overview_show_lines);
    check("chkOmFirefans")->setChecked(s.overview_show_firefans);
}

// Each frame's option buttons follow that frame's Show switch, and Waypoint data follows Show
// Waypoints. Use filled circle stays enabled whatever the security zone switch says.
void frmDisplay::apply_enabling() {
    const bool aoo = check("chkShowAOO")->isChecked(), wp = check("chkShowWaypoints")->isChecked();
    const bool ff = check("chkShowFirefans")->isChecked(), usz = check("chkUnitsecurityzone")->isChecked();
    for (int i : {0, 1}) {
        option("optAOO", i)->setEnabled(aoo);
        option("optWaypt", i)->setEnabled(wp);
        option("optFirefans", i)->setEnabled(ff);
        option("optUSZ", i)->setEnabled(usz);
    }
    check("chkWayptData")->setEnabled(wp);
}

// Use filled circle is kept as it is. Switches that were on turn off, and through their toggled
// signal they disable their frames' options. Both buttons of every pair go off, which Ok then
// writes as false for both the all-units and the selected-only field.
void frmDisplay::cmdClearAll_Click() {
    for (auto &[name, c] : checks_)
        if (name != "chkUSZfilled") c->setChecked(false);
    for (auto &[name, r] : options_) r->setChecked(false);
}

// Every check box goes on, Use filled circle included. The first three frames choose "All units",
// but the security zone frame chooses "Selected unit only".
void frmDisplay::cmdSelectAll_Click() {
    for (auto &[name, c] : checks_) c->setChecked(true);
    for (const char *opt : {"optAOO", "optWaypt", "optFirefans"}) {
        option(opt, 1)->setChecked(true);
        option(opt, 0)->setChecked(false);
    }
    option("optUSZ", 0)->setChecked(true);
    option("optUSZ", 1)->setChecked(false);
}

void frmDisplay::cmdOK_Click() {
    auto &s = state();
    auto on = [this](const char *name) { return check(name)->isChecked(); };
    s.show_units = on("chkMmUnits");
    s.show_labels = on("chkMmLabels");
    s.show_lines = on("chkMmLines");
    s.show_shapes = on("chkMmShapes");
    s.show_polygons = on("chkMmPolygons");
    s.show_fire_missions = on("chkMmFireMissions");
    // Each button of a pair is written to its own field, so both fields may be false after Clear
    // all.
    s.aoo_all_units = option("optAOO", 1)->isChecked();
    s.aoo_selected_only = option("optAOO", 0)->isChecked();
    s.waypoints_all_units = option("optWaypt", 1)->isChecked();
    s.waypoints_selected_only = option("optWaypt", 0)->isChecked();
    s.show_waypoint_data = on("chkWayptData");
    s.firefans_all_units = option("optFirefans", 1)->isChecked();
    s.firefans_selected_only = option("optFirefans", 0)->isChecked();
    s.show_unit_names = on("chkMmUnitName");
    s.show_hq_names = on("chkMmUnitHQname");
    s.overview_show_units = on("chkOmUnits");
    s.overview_show_firefans = on("chkOmFirefans");
    // The follower is called with the value just written, so the overview firefans menu check
    // matches the dialog.
    if (firefans_follower_) firefans_follower_(s.overview_show_firefans);
    s.overview_show_lines = on("chkOmLines");
    s.show_aoo = on("chkShowAOO");
    s.show_waypoints = on("chkShowWaypoints");
    s.show_firefans = on("chkShowFirefans");
    s.show_security_zones = on("chkUnitsecurityzone");
    s.security_zones_selected_only = option("optUSZ", 0)->isChecked();
    s.security_zones_all_units = option("optUSZ", 1)->isChecked();
    s.security_zones_filled = on("chkUSZfilled");
    hide();
    setResult(QDialog::Accepted);
    // Cleared so that mnuSetDisplay_Click keeps the dialog; done() then ends the modal run with
    // Accepted.
    closed_by_frame_ = false;
    done(QDialog::Accepted);
}

void frmDisplay::keyPressEvent(QKeyEvent *e) {
    // The dialog has no Cancel button: Esc does nothing here.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    // Other keys, Enter included, go to QDialog, where Enter presses the default Ok button.
    QDialog::keyPressEvent(e);
}

void frmDisplay::closeEvent(QCloseEvent *e) {
    // Marks the dialog so that its opener discards it, together with the settings its controls
    // hold.
    closed_by_frame_ = true;
    QDialog::closeEvent(e);
}

void frmDisplay::reject() {
    // A reject through QDialog's own handling is treated the same as a close by the frame.
    closed_by_frame_ = true;
    QDialog::reject();
}
