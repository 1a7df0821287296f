#pragma once
// frmFullscreenOverview: the whole campaign on the 629 x 700 overview
// picture in nine switchable layers, with "Save" (a BMP of what it shows,
// lines with their arrowheads) and "Exit" (hides it; it keeps its layers
// for the next opening). Closed by its frame it is discarded, and the next
// opening has all nine layers on again.
#include <QDialog>
#include <QImage>

#include "canvas/canvas.h"
#include "map/fullscreen_overview.h"

class QCheckBox;

class OverviewPicture : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPicture(QWidget *parent = nullptr);
    void set_picture(QImage picture) { picture_ = std::move(picture); }
    const QImage &picture() const { return picture_; }
    void set_flags(const fullscreen_overview::Flags *f) { flags_ = f; }
    DrawState &drawing_state() { return ds_; }
    // What the paint shows: the picture with the layers drawn on it.
    QImage render(bool for_save = false);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage picture_;
    const fullscreen_overview::Flags *flags_ = nullptr;
    DrawState ds_;
};

class frmFullscreenOverview : public QDialog {
    Q_OBJECT
public:
    explicit frmFullscreenOverview(QWidget *parent = nullptr);

    QCheckBox *check(const QString &name) const;
    OverviewPicture *picOmap() const { return picOmap_; }
    const fullscreen_overview::Flags &flags() const { return flags_; }

    void Form_Load();
    void cmdSave_Click();
    void cmdExit_Click();
    bool closed_by_frame() const { return closed_by_frame_; }
    void reset_close() { closed_by_frame_ = false; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;  // Esc does nothing
    void reject() override;

private:
    OverviewPicture *picOmap_ = nullptr;
    fullscreen_overview::Flags flags_;
    bool closed_by_frame_ = false;
};

namespace fullscreen_overview {
// The tool bar's "Full": centres the window at the top of the screen and
// shows it modally.
void cmdShowFullscreen_Click();
frmFullscreenOverview *window();
void reset_window();
}  // namespace fullscreen_overview
