#pragma once
// The map pictures: the saved map ("Map"), the snapshot of the view
// ("Snap") and the full-screen overview ("Full").
#include <QImage>

namespace shell {
class Shell;
}
class MapPictureBox;
class frmSaveMapInfo;

namespace map_pictures {
// The extension the three pictures' save dialogs give a name typed without one.
inline const QString kExtension = QStringLiteral("bmp");
// Attaches cmdSavemap, cmdSnapshot and cmdShowFullscreen.
void install(shell::Shell &sh);
// The map window's picture box (null without a window).
MapPictureBox *map_box();
}  // namespace map_pictures

namespace save_map {
// The whole command: file dialog, layer dialog, the picture in bands, the
// BMP written atomically. Reports its own errors.
void save_map();
void cmdSavemap_Click();
// The layer dialog kept for the run (null before the first save).
frmSaveMapInfo *layer_dialog();
void reset_layer_dialog();
}  // namespace save_map

namespace snapshot {
// The view as the map window shows it, at the view's size.
QImage capture_map_window();
// The last snapshot taken (frmMain.picScreenCap).
const QImage &last_snapshot();
void cmdSnapshot_Click();
}  // namespace snapshot
