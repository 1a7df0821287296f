/*
 * Builds the layer dialog from one table of fourteen name and caption pairs. That table fixes both
 * the on-screen order of the boxes and the list box_names gives, and choices reads the boxes back
 * by the same names. Two signal connections keep the waypoint pair consistent whichever way a box
 * changes. OK accepts; a frame close or reject marks the dialog as closed by its frame, which
 * save_map reads to discard it.
 */
#include "map/widgets/save_map_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/click.h"
#include "core/widgets/dialog_frame.h"
#include "core/ui.h"

namespace {

struct BoxDef {
    const char *name;
    const char *caption;
};

// The save-map order of the layers the boxes guard.
const BoxDef kBoxes[] = {
    {"chkLabels", "Labels"},
    {"chkLines", "Lines"},
    {"chkShapes", "Shapes"},
    {"chkFirefans", "Firefans"},
    {"chkPolygons", "Polygons"},
    {"chkFireMissions", "Fire missions"},
    {"chkSecDectZones", "Sec. && Detection zones"},
    {"chkAoo", "Unit area of operation"},
    {"chkUnits", "Units"},
    {"chkUnitState", "Unit overall state"},
    {"chkUnitName", "Unit name"},
    {"chkUnitHQName", "Unit HQ name"},
    {"chkUnitWaypoints", "Unit waypoints"},
    {"chkWayptInfo", "Waypoint info"},
};

}  // namespace

// The list is built once, on the first call, from the table's names in table order.
const QStringList &frmSaveMapInfo::box_names() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto &b : kBoxes) n << QLatin1String(b.name);
        return n;
    }();
    return names;
}

frmSaveMapInfo::frmSaveMapInfo(QWidget *parent) : QDialog(parent) {
    setObjectName("frmSaveMapInfo");
    setWindowTitle(ui::kTitle);
    dialog_frame::close_box_only(this);
    dialog_frame::keep_place(this);  // hidden by OK, shown again at the next save
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("Select what to include when saving the map:"), this);
    prompt->setObjectName("Label1");
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setBold(true);
    prompt->setFont(f);
    layout->addWidget(prompt);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const auto &b : kBoxes) {
        auto *box = new QCheckBox(QString::fromLatin1(b.caption), this);
        box->setObjectName(QLatin1String(b.name));
        box->setChecked(true);
        // Boxes fill seven rows column by column: for example index 8, chkUnits, lands at row 1,
        // column 1.
        grid->addWidget(box, row % 7, row / 7);
        ++row;
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    // Each button's click runs its member slot through click::on, which is given the context text
    // for any error.
    auto add_button = [&](const char *name, const char *caption, void (frmSaveMapInfo::*slot)()) {
        auto *b = click::button(this, name, QString::fromLatin1(caption));
        click::on(b, " when choosing the layers.", [this, slot] { (this->*slot)(); });
        buttons->addWidget(b);
        return b;
    };
    add_button("cmdOK", "OK", &frmSaveMapInfo::cmdOK_Click)->setDefault(true);  // Enter
    add_button("cmdSelectAll", "Select all", &frmSaveMapInfo::cmdSelectAll_Click);
    add_button("cmdClear", "Clear all", &frmSaveMapInfo::cmdClear_Click);
    layout->addLayout(buttons);
    // Setting a box runs its handler too, so the two waypoint boxes stay in step.
    connect(check("chkUnitWaypoints"), &QCheckBox::toggled, this, [this] { chkUnitWaypoints_Click(); });
    connect(check("chkWayptInfo"), &QCheckBox::toggled, this, [this] { chkWayptInfo_Click(); });
}

QCheckBox *frmSaveMapInfo::check(const QString &name) const { return findChild<QCheckBox *>(name); }

save_map::Choices frmSaveMapInfo::choices() const {
    // check returns null for a name no child has; every name used here is in the table.
    auto on = [this](const char *n) { return check(QLatin1String(n))->isChecked(); };
    save_map::Choices c;
    c.labels = on("chkLabels");
    c.lines = on("chkLines");
    c.shapes = on("chkShapes");
    c.firefans = on("chkFirefans");
    c.polygons = on("chkPolygons");
    c.fire_missions = on("chkFireMissions");
    c.zones = on("chkSecDectZones");
    c.aoo = on("chkAoo");
    c.units = on("chkUnits");
    c.unit_state = on("chkUnitState");
    c.unit_name = on("chkUnitName");
    c.unit_hq_name = on("chkUnitHQName");
    c.waypoints = on("chkUnitWaypoints");
    c.waypoint_info = on("chkWayptInfo");
    return c;
}

void frmSaveMapInfo::chkUnitWaypoints_Click() {
    // Waypoint info is never left ticked while waypoints are unticked. Unticking waypoints clears
    // info, and ticking info, below, ticks waypoints.
    if (!check("chkUnitWaypoints")->isChecked()) check("chkWayptInfo")->setChecked(false);
}

void frmSaveMapInfo::chkWayptInfo_Click() {
    if (check("chkWayptInfo")->isChecked()) check("chkUnitWaypoints")->setChecked(true);
}

void frmSaveMapInfo::cmdSelectAll_Click() {
    // Through the toggled links the pair stays consistent at every step. In Clear all,
    // chkUnitWaypoints comes before chkWayptInfo in the table, and unticking it already unticks
    // info.
    for (const QString &n : box_names()) check(n)->setChecked(true);
}

void frmSaveMapInfo::cmdClear_Click() {
    for (const QString &n : box_names()) check(n)->setChecked(false);
}

void frmSaveMapInfo::cmdOK_Click() { accept(); }

void frmSaveMapInfo::keyPressEvent(QKeyEvent *e) {
    // No Cancel button: Esc does nothing here (the close box still discards
    // the choices).
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmSaveMapInfo::closeEvent(QCloseEvent *e) {
    // Both a frame close and reject set the flag; accepting through OK does not, so only OK keeps
    // the dialog and its ticks for save_map.
    closed_by_frame_ = true;
    QDialog::closeEvent(e);
}

void frmSaveMapInfo::reject() {
    closed_by_frame_ = true;
    QDialog::reject();
}
