/*
 * Shows the whole campaign on a fixed-size overview picture in a dialog whose nine check boxes
 * switch the layers drawn on it. OverviewPicture renders each paint into a fresh white image from
 * the scaled map picture, the dialog's Flags and its own drawing state. Each check box flips one
 * Flags member through a pointer to member and repaints. Save writes the for-save rendering as a
 * BMP, and Exit only hides the dialog. A single window lives in a QPointer: it is built on the
 * first showing, kept after Exit, and deleted after a close by the frame, so the next opening
 * starts with every layer on.
 */
#include "map/widgets/fullscreen_overview_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_dialogs.h"
#include "core/file_messages.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"
#include "map/map_picture_file.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/save_map_commands.h"

using fullscreen_overview::kHeight;
using fullscreen_overview::kWidth;

OverviewPicture::OverviewPicture(QWidget *parent) : QWidget(parent) {
    setObjectName("picOmap");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // render always produces an image of exactly this size, so the paint covers the box and no
    // background erase is needed.
    setFixedSize(kWidth, kHeight);
}

QImage OverviewPicture::render(bool for_save) {
    QImage out(kWidth, kHeight, QImage::Format_RGB32);
    // A null image here means the allocation failed; drawing into it would do nothing.
    if (out.isNull()) raise_error(err::PictureFailed);
    out.fill(Qt::white);
    // Used when set_flags was never called: default-constructed Flags, the same state Form_Load
    // resets to with every box ticked.
    static const fullscreen_overview::Flags kAll;
    fullscreen_overview::render(out, picture_, flags_ ? *flags_ : kAll, ds_, for_save);
    return out;
}

void OverviewPicture::paintEvent(QPaintEvent *) {
    QImage shown;
    try {
        shown = render();
    } catch (const std::exception &e) {
        // No box inside a paint: show it once the paint has ended.
        const int n = error_number_of(e);
        // The error number is captured by value, so the box needs nothing from the failed paint
        // when it runs later.
        QTimer::singleShot(0, this, [n] { ui::error_box(n, QStringLiteral(" when drawing the overview."), ui::Exclamation); });
        // Falls back to the bare picture without layers, so the window still shows the map.
        shown = picture_;
    }
    QPainter p(this);
    p.drawImage(0, 0, shown);
}

namespace {
// One layer box: object name, caption, design top, design minimum width, and the Flags member it
// switches.
struct BoxDef {
    const char *name;
    const char *caption;
    int top, width;
    bool fullscreen_overview::Flags::*flag;
};
// The order here is the order of both `boxes` and `places` in the constructor. "&&" shows a single
// ampersand, because a lone "&" would mark a mnemonic.
const BoxDef kBoxes[] = {
    {"chkUnits", "Units", 24, 93, &fullscreen_overview::Flags::units},
    {"chkAoo", "Units' AOO", 41, 93, &fullscreen_overview::Flags::aoo},
    {"chkUnitWapoints", "Units' waypoints", 58, 98, &fullscreen_overview::Flags::waypoints},
    {"chkUSZ", "Det. && sec. zone", 74, 98, &fullscreen_overview::Flags::usz},
    {"chkFirefans", "Firefans", 91, 93, &fullscreen_overview::Flags::firefans},
    {"chkLines", "Lines", 108, 93, &fullscreen_overview::Flags::lines},
    {"chkShapes", "Shapes", 125, 93, &fullscreen_overview::Flags::shapes},
    {"chkLabels", "Labels", 143, 99, &fullscreen_overview::Flags::labels},
    {"chkPolygons", "Polygons", 161, 99, &fullscreen_overview::Flags::polygons},
};
}  // namespace

namespace {
// kInnerWidth matches the dialog's fixed width, so room = 742 - 641 = 101 pixels.
constexpr int kBoxLeft = 641, kBoxHeight = 15, kInnerWidth = 742;

// Places the layers' check boxes at their design places. The design's
// widths hold the captions in the design's small face (8.25 points); in
// the program's face a caption may need more, and its box then reaches
// further right, up to the window's edge. Should even that be short, all
// nine captions step down together until the longest fits.
void fit_captions(const std::vector<QCheckBox *> &boxes, const std::vector<std::pair<int, int>> &places) {
    const int room = kInnerWidth - kBoxLeft;
    QFont f = boxes.front()->font();
    f.setPointSizeF(8.25);
    auto widest = [&] {
        int w = 0;
        for (QCheckBox *b : boxes) {
            b->setFont(f);
            w = std::max(w, b->sizeHint().width());
        }
        return w;
    };
    while (widest() > room && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.25);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto [top, width] = places[i];
        // A box is never narrower than its design width and never wider than the room. For
        // example, a hint of 80 gives 93, and a hint of 120 gives 101. Every design width is at
        // most 101, as std::clamp needs.
        boxes[i]->setGeometry(kBoxLeft, top, std::clamp(boxes[i]->sizeHint().width(), width, room), kBoxHeight);
    }
}
}  // namespace

frmFullscreenOverview::frmFullscreenOverview(QWidget *parent) : QDialog(parent) {
    setObjectName("frmFullscreenOverview");
    setWindowTitle(ui::kTitle);
    dialog_frame::close_box_only(this, true);
    dialog_frame::keep_place(this);  // Exit hides it; the next opening places it anew
    setFixedSize(742, 700);
    picOmap_ = new OverviewPicture(this);
    picOmap_->move(0, 0);
    // The picture reads flags_ on each render, so a toggle only needs a repaint.
    picOmap_->set_flags(&flags_);
    auto *label = new QLabel(QStringLiteral("Display:"), this);
    label->setObjectName("Label1");
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    label->setFont(f);
    label->setGeometry(635, 5, 68, 15);
    std::vector<QCheckBox *> boxes;
    std::vector<std::pair<int, int>> places;
    for (const auto &b : kBoxes) {
        auto *box = new QCheckBox(QString::fromLatin1(b.caption), this);
        box->setObjectName(QLatin1String(b.name));
        boxes.push_back(box);
        places.emplace_back(b.top, b.width);
        box->setChecked(true);
        const auto flag = b.flag;
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            flags_.*flag = on;
            picOmap_->update();
        });
    }
    fit_captions(boxes, places);
    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName("cmdSave");
    save->setGeometry(655, 189, 60, 28);
    // Without this, Enter in the dialog would press the button.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] {
        // An error raised by the save is caught here and shown with this suffix, so a failed save
        // leaves the window open.
        seqtext::trap_file(" when saving map. Nothing was saved.", [this] { cmdSave_Click(); }, ui::Exclamation,
                           ui::kTitle);
    });
    auto *exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName("cmdExit");
    exit->setGeometry(678, 668, 60, 28);
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    Form_Load();
}

QCheckBox *frmFullscreenOverview::check(const QString &name) const { return findChild<QCheckBox *>(name); }

void frmFullscreenOverview::Form_Load() {
    // The flags are reset first because setChecked(true) on a box already ticked emits no toggled
    // signal.
    flags_ = fullscreen_overview::Flags{};
    for (const auto &b : kBoxes) check(QLatin1String(b.name))->setChecked(true);
    MapPictureBox *box = map_pictures::map_box();
    // picture() waits for the map's decode to finish. Without a map box, a null image is passed.
    picOmap_->set_picture(fullscreen_overview::picture_of(box ? box->picture() : QImage()));
}

void frmFullscreenOverview::cmdSave_Click() {
    ui::FileRequest req;
    req.file_name = QStringLiteral("tarvo II map");
    req.initial_dir = state().app_path;
    req.filter = QStringLiteral("BMP|*.bmp");
    req.filter_index = 1;
    req.overwrite_prompt = true;  // an existing file is never replaced unasked
    const auto path = file_dialogs::save_with_extension(req, map_pictures::kExtension);
    // A cancelled dialog writes nothing.
    if (!path) return;
    ui::WaitCursor wait;
    const QImage shown = picOmap_->render(true);
    map_picture_file::write_bmp(*path, shown);
    picOmap_->update();
}

// accept() hides the dialog without setting closed_by_frame_, so the window is kept with its
// layers.
void frmFullscreenOverview::cmdExit_Click() { accept(); }

void frmFullscreenOverview::keyPressEvent(QKeyEvent *e) {
    // Only Exit and the close box leave the window: Esc does nothing.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmFullscreenOverview::closeEvent(QCloseEvent *e) {
    // Marks the window for deletion once run_modal returns.
    closed_by_frame_ = true;
    QDialog::closeEvent(e);
}

void frmFullscreenOverview::reject() {
    closed_by_frame_ = true;
    QDialog::reject();
}

namespace fullscreen_overview {
namespace {
// Becomes null when the window is deleted, which makes the next showing build a new one.
QPointer<frmFullscreenOverview> g_window;
}

frmFullscreenOverview *window() { return g_window.data(); }
void reset_window() { delete g_window.data(); }

void cmdShowFullscreen_Click() {
    if (!g_window) {
        ui::WaitCursor wait;  // the whole map is scaled down for the window
        g_window = new frmFullscreenOverview(shell::current().window());
    }
    frmFullscreenOverview *w = g_window.data();
    // Cleared before each showing so a close flag from an earlier showing does not discard the
    // window again.
    w->reset_close();
    // At the top of the screen, centred across it (by its inner width: the
    // frame is not known before the first showing, and every opening puts
    // the window at the same place).
    if (QScreen *screen = w->screen()) {
        const QRect avail = screen->geometry();
        // Example: on a 1920-pixel-wide screen at x = 0, the window's left edge is 960 - 742 / 2 =
        // 589, one pixel below the screen's top.
        dialog_frame::place(w, {avail.left() + avail.width() / 2 - w->width() / 2, avail.top() + 1});
    }
    ui::current().run_modal(w);
    if (w->closed_by_frame()) reset_window();
}

}  // namespace fullscreen_overview
