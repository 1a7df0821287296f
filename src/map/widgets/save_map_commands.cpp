/*
 * Wires the three map-picture commands to the shell and carries out the save and the snapshot.
 * Saving first asks for a file, then shows the layer dialog, which a QPointer keeps for the whole
 * run so its ticks carry over. It then writes the picture with the map box's drawing state and
 * context, holding back painter messages until the write is over. A snapshot copies the visible
 * part of the map window into a kept image before asking where to save it as BMP.
 */
#include "map/widgets/save_map_commands.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

#include "base/error.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/file_dialogs.h"
#include "core/file_messages.h"
#include "core/shell.h"
#include "core/ui.h"
#include "map/map_picture_file.h"
#include "map/save_map.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/save_map_dialog.h"

namespace map_pictures {

// The box is looked up by object name under the shell's current window, so it is null with no
// window or no child of that name.
MapPictureBox *map_box() {
    QWidget *w = shell::current().window();
    return w ? w->findChild<MapPictureBox *>(QStringLiteral("picMap")) : nullptr;
}

// Any layer dialog and full-screen window left over are dropped first. Each command then runs
// inside an error trap that adds its own context text to the message.
void install(shell::Shell &sh) {
    save_map::reset_layer_dialog();
    fullscreen_overview::reset_window();
    sh.on("cmdSavemap", [] { ui::trap(" when saving map.", save_map::cmdSavemap_Click, ui::Exclamation); });
    sh.on("cmdSnapshot", [] {
        seqtext::trap_file(" when taking a snapshot. Nothing was saved.", snapshot::cmdSnapshot_Click, ui::Exclamation,
                           ui::kTitle);
    });
    sh.on("cmdShowFullscreen",
          [] { ui::trap(" when showing the overview.", fullscreen_overview::cmdShowFullscreen_Click); });
}

}  // namespace map_pictures

namespace save_map {
namespace {
QPointer<frmSaveMapInfo> g_dialog;

void report(const std::exception &e) {
    // The picture-failure error gets the resource message; every other error goes to the file
    // error box.
    if (error_number_of(e) == err::PictureFailed)
        ui::msgbox(QStringLiteral("Cannot save map due to not enough free resources.\n"
                                  "Please try to free up some resources and then try again.\n"
                                  "If that doesn't work, please try re-booting your computer."),
                   ui::OkOnly, ui::Exclamation, ui::kTitle);
    else
        seqtext::file_error_box(e, QStringLiteral(" when saving map. Nothing was saved."), ui::Exclamation, ui::kTitle);
}
}  // namespace

frmSaveMapInfo *layer_dialog() { return g_dialog.data(); }
// QPointer becomes null when its dialog is deleted, so the next save builds a fresh dialog. With
// no dialog, the delete does nothing.
void reset_layer_dialog() { delete g_dialog.data(); }

void save_map() {
    auto &sh = shell::current();
    ui::FileRequest req;
    req.file_name = QStringLiteral("tarvo II map");
    req.initial_dir = state().app_path;
    req.filter = QStringLiteral("BMP|*.bmp");
    req.filter_index = 1;
    req.overwrite_prompt = true;
    req.hide_read_only = true;
    const auto path = file_dialogs::save_with_extension(req, map_pictures::kExtension);
    if (!path) return;  // cancelled: nothing drawn, nothing written

    if (!g_dialog) g_dialog = new frmSaveMapInfo(sh.window());
    // The flag is cleared before each showing, so afterwards it tells only how this showing ended.
    g_dialog->reset_close();
    ui::current().run_modal(g_dialog);
    Choices choices;  // closed by its frame: a fresh dialog, every box ticked
    if (g_dialog->closed_by_frame())
        reset_layer_dialog();
    else
        choices = g_dialog->choices();

    MapPictureBox *box = map_pictures::map_box();
    DrawState scratch;
    DrawState &ds = box ? box->drawing_state() : scratch;
    // Without a map box, the picture is drawn from a scratch state, an empty context and a null
    // picture, at the shell's map size.
    RepaintContext ctx = box ? box->context() : RepaintContext{};
    const QImage picture = box ? box->picture() : QImage();
    const QSize size = box ? box->size() : sh.map_size();
    ctx.map_width = size.width();
    ctx.map_height = size.height();
    // Cleared so that the context copied from the box names no ruler or overview while the file is
    // drawn.
    ctx.hruler = ctx.vruler = ctx.overview = nullptr;

    // Messages raised while painting are collected between begin_paint and end_paint. Both paths
    // end the collection and show them; the error path does so before its own report, and both
    // repaint the map afterwards.
    deferred_messages::begin_paint();
    try {
        ui::WaitCursor wait;
        write_picture(*path, picture, choices, ds, ctx);
    } catch (const std::exception &e) {
        deferred_messages::show(deferred_messages::end_paint());
        report(e);
        sh.refresh_map();
        return;
    }
    // The painters that report their own errors (waypoints, fans, boundaries).
    deferred_messages::show(deferred_messages::end_paint());
    sh.refresh_map();
}

void cmdSavemap_Click() { save_map(); }

}  // namespace save_map

namespace snapshot {
namespace {
QImage g_screen_cap;  // frmMain.picScreenCap
}

QImage capture_map_window() {
    const QRect view = shell::current().visible_map_rect();
    // An empty visible rectangle, or an image that cannot be allocated, yields a null image.
    if (view.isEmpty()) return {};
    QImage out(view.size(), QImage::Format_RGB32);
    if (out.isNull()) return {};
    MapPictureBox *box = map_pictures::map_box();
    // Beyond the map's edge the map window shows its own background.
    QWidget *window = box ? box->parentWidget() : nullptr;
    out.fill(window ? window->palette().color(window->backgroundRole()) : QColor(Qt::white));
    if (box) box->render_into(out, view);
    return out;
}

const QImage &last_snapshot() { return g_screen_cap; }

void cmdSnapshot_Click() {
    // The view first, so the file dialog is not in the picture.
    g_screen_cap = capture_map_window();
    ui::FileRequest req;
    req.file_name = QStringLiteral("Screenshot");
    req.initial_dir = file_dialogs::last_folder(QDir::currentPath());
    req.filter = QStringLiteral("BMP|*.bmp");
    req.filter_index = 1;
    req.overwrite_prompt = true;
    const auto path = file_dialogs::save_with_extension(req, map_pictures::kExtension);
    if (!path) return;
    // A cancelled dialog still leaves the new capture in g_screen_cap. Errors from writing go up
    // to the file trap set in install.
    map_picture_file::write_bmp(*path, g_screen_cap);
}

}  // namespace snapshot
