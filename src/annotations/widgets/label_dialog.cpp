/*
 * Builds the modal label dialog and keeps it a view of map_labels::dialog_vars(). Each control's
 * signal calls the matching map_labels handler; show_state then copies the values back into the
 * controls and refits the preview, which is also recentred where the label's size can change. OK,
 * Delete, Exit and Esc pass their handler's Close value to finish. finish keeps the dialog open,
 * hides it, or unloads the label state and closes it. The map_labels functions below open the
 * dialog for a new label or for one double-clicked on the map, and apply the outcome to its
 * control.
 */
#include "annotations/widgets/label_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "annotations/map_labels.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "display/map_controls_painter.h"
#include "interaction/selection.h"

namespace {

// The preview label: draws map_labels::dialog_vars().lblPreview as the map draws a
// label, at its own size, or made smaller by `scale` where it is larger than
// the preview's frame.
class PreviewLabel : public QWidget {
public:
    explicit PreviewLabel(QWidget *parent) : QWidget(parent) { setObjectName("lblPreview"); }
    // Set by fit_preview, which only shrinks, so it never exceeds 1.
    double scale = 1.0;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        // The whole drawing is scaled, so a shrunk label keeps its proportions. left and top are
        // zeroed on a copy so the label draws at the widget's origin while the dialog values keep
        // theirs.
        LabelControl c = map_labels::dialog_vars().lblPreview;
        c.left = 0;
        c.top = 0;
        map_controls_painter::draw_label(p, c);
    }
};

// The text box holds line feeds; a label's text keeps the CR LF of the
// system's text boxes.
QString to_label_text(QString typed) { return typed.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\n', QLatin1String("\r\n")); }
// The inverse: CR LF and any lone CR become line feeds. Example: "a\r\nb\rc" becomes "a\nb\nc",
// and to_label_text turns that into "a\r\nb\r\nc", replacing CR LF first so an existing pair is
// not doubled.
QString to_box_text(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n'); }

}  // namespace

frmLabel::frmLabel(QWidget *parent) : QDialog(parent) {
    setObjectName("frmLabel");
    setWindowTitle(ui::kTitle);
    setModal(true);

    auto *root = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Enter label-text here"), this);
    root->addWidget(caption);
    txtLabeltext = new QPlainTextEdit(this);
    txtLabeltext->setObjectName("txtLabeltext");
    // No wrapping, so the line breaks in the box are exactly the label's.
    txtLabeltext->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtLabeltext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLabeltext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLabeltext->setFixedHeight(90);
    root->addWidget(txtLabeltext);

    auto *box = new QGroupBox(QStringLiteral("Preview"), this);
    box->setObjectName("picLabelPreview");
    box->setMinimumSize(380, 160);
    picLabelPreview = box;
    // The preview lies inside the frame, below its caption: a label larger
    // than the frame is shown smaller, whole, with its text in the tool tip.
    auto *inside = new QVBoxLayout(box);
    previewArea = new QWidget(box);
    previewArea->setObjectName("previewArea");
    inside->addWidget(previewArea);
    // lblPreview is a child of previewArea but not in a layout; fit_preview and recentre size and
    // move it by hand.
    lblPreview = new PreviewLabel(previewArea);
    root->addWidget(box, 1);

    auto *checks = new QHBoxLayout;
    chkBorder = new QCheckBox(QStringLiteral("Border"), this);
    chkBorder->setObjectName("chkBorder");
    chkTransp = new QCheckBox(QStringLiteral("Transparent"), this);
    chkTransp->setObjectName("chkTransp");
    checks->addWidget(chkBorder);
    checks->addWidget(chkTransp);
    checks->addStretch();
    root->addLayout(checks);

    auto make = [this](const char *name, const QString &text) { return click::button(this, name, text); };
    auto *styles = new QHBoxLayout;
    cmdFont = make("cmdFont", QStringLiteral("Select Font"));
    cmdFontcolor = make("cmdFontcolor", QStringLiteral("Select other font color"));
    cmdBackcolor = make("cmdBackcolor", QStringLiteral("Select background color"));
    styles->addWidget(cmdFont);
    styles->addWidget(cmdFontcolor);
    styles->addWidget(cmdBackcolor);
    root->addLayout(styles);

    auto *actions = new QHBoxLayout;
    // The OK caption comes from dialog_vars through show_state.
    cmdOK = make("cmdOK", QString());
    cmdDelete = make("cmdDelete", QStringLiteral("&Delete"));
    cmdCancel = make("cmdCancel", QStringLiteral("&Exit"));
    actions->addWidget(cmdOK);
    actions->addWidget(cmdDelete);
    actions->addStretch();
    actions->addWidget(cmdCancel);
    root->addLayout(actions);

    // The first fill happens before the signals are connected. recentre runs again on show and
    // resize, once the layout has given previewArea its size.
    show_state();
    recentre();

    connect(txtLabeltext, &QPlainTextEdit::textChanged, this, [this] {
        // Each change goes to map_labels in CR LF form. show_state then reads the result back, and
        // because the text can change the label's size, the preview is recentred.
        map_labels::txtLabeltext_Change(to_label_text(txtLabeltext->toPlainText()));
        show_state();
        recentre();
    });
    connect(chkBorder, &QCheckBox::clicked, this, [this](bool on) {
        // Border and transparency leave the preview where it is; the fit_preview inside show_state
        // still resizes it.
        map_labels::chkBorder_Click(on);
        show_state();
    });
    connect(chkTransp, &QCheckBox::clicked, this, [this](bool on) {
        map_labels::chkTransp_Click(on);
        show_state();
    });
    connect(cmdBackcolor, &QPushButton::clicked, this, [this] {
        map_labels::cmdBackcolor_Click();
        show_state();
    });
    connect(cmdFontcolor, &QPushButton::clicked, this, [this] {
        map_labels::cmdFontcolor_Click();
        show_state();
        recentre();
    });
    connect(cmdFont, &QPushButton::clicked, this, [this] {
        map_labels::cmdFont_Click();
        show_state();
        recentre();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { finish(static_cast<int>(map_labels::cmdOK_Click())); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { finish(static_cast<int>(map_labels::cmdDelete_Click())); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { finish(static_cast<int>(map_labels::cmdCancel_Click())); });
}

void frmLabel::show_state() {
    const map_labels::LabelDialogVars &d = map_labels::dialog_vars();
    // The box is rewritten only when its text differs from dialog_vars, so typing keeps the
    // cursor. The blocker stops the rewrite from firing textChanged back into the handler, and
    // setChecked does not emit clicked.
    if (to_label_text(txtLabeltext->toPlainText()) != d.txtLabeltext) {
        const QSignalBlocker quiet(txtLabeltext);
        txtLabeltext->setPlainText(to_box_text(d.txtLabeltext));
    }
    chkBorder->setChecked(d.chkBorder);
    chkTransp->setChecked(d.chkTransp);
    cmdBackcolor->setEnabled(d.cmdBackcolor_enabled);
    cmdDelete->setEnabled(d.cmdDelete_enabled);
    cmdOK->setText(d.cmdOK_caption);
    fit_preview();
    lblPreview->update();
}

void frmLabel::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    recentre();
}

void frmLabel::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    recentre();
}

// The preview at its size, or smaller where the frame is smaller; its place
// is kept (a change of border, transparency or background does not move it).
void frmLabel::fit_preview() {
    const LabelControl &c = map_labels::dialog_vars().lblPreview;
    const QSize area = previewArea->size();
    double k = 1.0;
    // Each axis larger than the area gives its own ratio, and the smaller ratio wins. Example: a
    // label 500 x 100 in an area 360 x 120 gets k = 0.72 and is shown 360 x 72.
    if (c.width > area.width() && c.width > 0) k = std::min(k, double(area.width()) / c.width);
    if (c.height > area.height() && c.height > 0) k = std::min(k, double(area.height()) / c.height);
    auto *preview = static_cast<PreviewLabel *>(lblPreview);
    preview->scale = k;
    // The tool tip carries the text only while the label is shown smaller.
    preview->setToolTip(k < 1.0 ? map_labels::dialog_vars().txtLabeltext : QString());
    // At least one pixel each way, so an empty label still has a widget to size.
    lblPreview->resize(std::max(1, int(c.width * k)), std::max(1, int(c.height * k)));
}

void frmLabel::recentre() {
    fit_preview();
    const QSize area = previewArea->size();
    // Integer halves: an area 360 wide and a preview 101 wide put it at 180 - 50 = 130.
    lblPreview->move(area.width() / 2 - lblPreview->width() / 2, area.height() / 2 - lblPreview->height() / 2);
}

void frmLabel::finish(int how) {
    const auto close = static_cast<map_labels::Close>(how);
    // Stay keeps the dialog open and redraws it from the values the handler left.
    if (close == map_labels::Close::Stay) {
        show_state();
        return;
    }
    // Unload drops the label state before closing; Hide accepts, and every other value rejects.
    if (close == map_labels::Close::Unload) map_labels::unload();
    // Marks the dialog as on its way out, so a reject() arriving now takes the plain path instead
    // of running Exit again.
    closing_ = true;
    if (close == map_labels::Close::Hide)
        accept();
    else
        done(QDialog::Rejected);
}

void frmLabel::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    // Esc or the close box: the dialog is left as by "&Exit".
    ui::trap(QStringLiteral(" when closing the label dialog."), [this] {
        finish(static_cast<int>(map_labels::cmdCancel_Click()));
    });
    // The dialog closes whatever finish did: a Stay or a trapped error leaves closing_ false, and
    // the plain reject runs here.
    if (!closing_) QDialog::reject();
}

namespace map_labels {

// Binds the shell's cmdLabel command to cmdLabel_Click.
void install(shell::Shell &sh) { sh.on(QStringLiteral("cmdLabel"), [] { cmdLabel_Click(); }); }

void show_dialog() {
    // The dialog lives only for the modal run and is destroyed when run_modal returns; its results
    // stay in dialog_vars.
    ensure_loaded();
    frmLabel d(shell::current().window());
    ui::current().run_modal(&d);
}

void cmdLabel_Click() {
    ui::trap(QStringLiteral(" when creating labels."), [] {
        // Any multi-selection is cleared and the other tools disabled before the dialog opens; an
        // error in any step is reported by the trap.
        selection::clear_multi_selection_for_placing();
        shell::current().disable_all(QStringLiteral("label"));
        show_dialog();
    });
}

void place_and_reopen(double x, double y) {
    // After a placement the map is redrawn and the dialog opens again for the next label.
    place_label(x, y);
    shell::current().refresh_map();
    show_dialog();
}

void lblUser_DblClick(int index) {
    auto &s = state();
    // A label waiting to be placed keeps the dialog for itself.
    if (s.placing_label) return;
    ui::trap(QStringLiteral(" when editing a label."), [&] {
        // The control's tag is the label's key in colLabels.
        const QString key = s.frmMain.lblUser[index].tag;
        s.current_label = s.colLabels.item(key);
        ensure_loaded();
        fill_for_update(*s.current_label);
        show_dialog();
        auto &d = map_labels::dialog_vars();
        // After the modal run, a cancel changes nothing. A delete unloads the control and clears
        // the flag for the next run; otherwise the edited label is applied to the control.
        if (!d.labelcancel) {
            if (d.deleted) {
                s.frmMain.lblUser.unload(index);
                d.deleted = false;
            } else {
                apply_to_control(index, *s.current_label);
            }
        }
    });
    // Reached after a trapped error too: the label is released and the map redrawn either way.
    s.current_label.reset();
    shell::current().refresh_map();
}

}  // namespace map_labels
