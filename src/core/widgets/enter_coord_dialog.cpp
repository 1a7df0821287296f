/*
 * Checks a typed grid reference and runs the dialog that takes it. check refuses a field shorter
 * than two characters or holding a non-digit, pads each field to four digits, and lets
 * grid::grid_to_pixel write the position into coord_x and coord_y of the shared state. It then
 * refuses a position outside the map. The dialog's OK calls check, accepts on an empty answer and
 * otherwise shows the message. Cancel sets coord_cancelled. Each box selects its whole text when
 * it gets the focus.
 */
#include "core/widgets/enter_coord_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"

namespace enter_coord {

namespace {
bool digits_only(const QString &s) {
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
// Pads on the right: "12" becomes "1200" and "123" becomes "1230". Text of any other length stays
// as it is.
QString four_digits(const QString &s) {
    if (s.size() == 2) return s + "00";
    if (s.size() == 3) return s + "0";
    return s;
}
}  // namespace

QString check(const QString &east, const QString &north, int map_width, int map_height) {
    // Length is checked first, so an empty or one-character field gets this message even when it
    // holds a non-digit.
    if (east.size() < 2 || north.size() < 2) return "Please enter at least two digits in each field.";
    if (!digits_only(east) || !digits_only(north)) return "Please enter only digits in each field.";
    auto &s = state();
    // The position is written into the shared state even when it is refused below; coord_x and
    // coord_y hold an accepted position only after an empty answer.
    grid::grid_to_pixel(s.coord_x, s.coord_y, four_digits(east), four_digits(north));
    // The bounds are inclusive: a position equal to the map width or height is accepted.
    if (s.coord_x < 0 || s.coord_x > map_width || s.coord_y < 0 || s.coord_y > map_height)
        return "Please enter a coordinate within the map boundries.";
    return {};
}

}  // namespace enter_coord

frmEnterCoord::frmEnterCoord(int map_width, int map_height, QWidget *parent)
    : QDialog(parent), map_width_(map_width), map_height_(map_height) {
    setObjectName("frmEnterCoord");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    auto *grid = new QGridLayout(this);
    auto *heading = new QLabel("Enter the coordinates.", this);
    heading->setObjectName("Label1");
    grid->addWidget(heading, 0, 0, 1, 2);
    auto make_box = [this](const char *name) {
        auto *e = new QLineEdit("0000", this);
        e->setObjectName(name);
        // At most four characters, so check pads only two or three digits.
        e->setMaxLength(4);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    east_ = make_box("txtLongdata");
    north_ = make_box("txtLatdata");
    auto *le = new QLabel("East:", this);
    le->setObjectName("lblLong");
    auto *ln = new QLabel("North:", this);
    ln->setObjectName("lblLat");
    grid->addWidget(le, 1, 0);
    grid->addWidget(east_, 1, 1);
    grid->addWidget(ln, 2, 0);
    grid->addWidget(north_, 2, 1);
    auto *note = new QLabel("Use digits only: no point, no comma.", this);
    note->setObjectName("Label2");
    grid->addWidget(note, 3, 0, 1, 2);
    auto *ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto *cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    grid->addWidget(ok, 4, 0);
    grid->addWidget(cancel, 4, 1);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setTabOrder(east_, north_);
    // Typing replaces the whole text.
    east_->selectAll();
    east_->setFocus();
    for (QLineEdit *e : {east_, north_}) e->installEventFilter(this);
}

void frmEnterCoord::cmdOK_Click() {
    ui::trap(" when entering coordinates.", [&] {
        const QString msg = enter_coord::check(east_->text(), north_->text(), map_width_, map_height_);
        if (msg.isEmpty()) {
            accept();
            return;
        }
        ui::msgbox(msg, ui::OkOnly, ui::NoIcon, ui::kTitle);
        // Only an out-of-map position resets both boxes to "0000". A too-short or non-digit entry
        // stays for the user to correct.
        if (msg.startsWith("Please enter a coordinate")) {
            east_->setText("0000");
            north_->setText("0000");
        }
    });
}

void frmEnterCoord::cmdCancel_Click() {
    // The flag is set before the base class's reject is called directly, because this class's
    // reject calls back here.
    state().coord_cancelled = true;
    QDialog::reject();
}

void frmEnterCoord::reject() { cmdCancel_Click(); }

bool frmEnterCoord::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn)
        if (auto *e = qobject_cast<QLineEdit *>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    // Always returns the base class's answer, so the focus event goes on to the line edit.
    return QDialog::eventFilter(watched, event);
}

void frmEnterCoord::show_modal(int map_width, int map_height, QWidget *parent) {
    frmEnterCoord dialog(map_width, map_height, parent);
    ui::current().run_modal(&dialog);
}
