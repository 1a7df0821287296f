/*
 * Builds the fixed-size "Select objects to save" dialog, copies its six check boxes into the
 * campaign state's save flags on OK, and swallows a plain Esc. Every box is created ticked, so
 * each new dialog offers every section. The state is written only in cmdOK_Click, just before
 * accept, so a dialog closed any other way changes nothing.
 */
#include "files/widgets/save_select_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/campaign_state.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"

namespace {
// Each box gets an object name so it can be found by name, and starts checked; the parent owns it,
// so it is deleted with the dialog.
QCheckBox *make_box(QWidget *parent, const char *name, const QString &caption) {
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setChecked(true);
    return b;
}
}  // namespace

frmSaveSelect::frmSaveSelect(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaveSelect"));
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    setModal(true);

    auto *caption = new QLabel(QStringLiteral("Select objects to save"), this);
    caption->setObjectName(QStringLiteral("lblSelect"));

    units_ = make_box(this, "chkSaveUnits", QStringLiteral("Units"));
    shapes_ = make_box(this, "chkSaveShapes", QStringLiteral("Shapes"));
    labels_ = make_box(this, "chkSaveLabels", QStringLiteral("Labels"));
    polygons_ = make_box(this, "chkSavePolygons", QStringLiteral("Polygons"));
    lines_ = make_box(this, "chkSaveLines", QStringLiteral("Lines"));
    fmissions_ = make_box(this, "chkSaveFmissions", QStringLiteral("Firemissions"));

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is clicked by Enter and so runs cmdOK_Click instead of a plain
    // accept.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto *boxes = new QGridLayout;
    boxes->addWidget(units_, 0, 0);
    boxes->addWidget(shapes_, 0, 1);
    boxes->addWidget(labels_, 1, 0);
    boxes->addWidget(polygons_, 1, 1);
    boxes->addWidget(lines_, 2, 0);
    boxes->addWidget(fmissions_, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(boxes);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSaveSelect::cmdOK_Click() {
    auto &s = state();
    // All six flags are written every time, so a box left unticked turns its section off for the
    // save that follows.
    s.save_units = units_->isChecked();
    s.save_shapes = shapes_->isChecked();
    s.save_labels = labels_->isChecked();
    s.save_polygons = polygons_->isChecked();
    s.save_lines = lines_->isChecked();
    s.save_fire_missions = fmissions_->isChecked();
    accept();
}

void frmSaveSelect::keyPressEvent(QKeyEvent *e) {
    // Only Esc without modifiers is swallowed here; every other key goes on to QDialog's own
    // handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();  // no Cancel button: Esc does nothing
        return;
    }
    QDialog::keyPressEvent(e);
}
