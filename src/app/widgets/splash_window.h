#pragma once
// The splash window frmStart: shown first, under the hourglass; its one-shot
// timer takes the map picture (decoding on workers since the splash
// appeared: the top rows the first view needs, or the whole picture when
// it is ready by then) and opens the main window. The rest of the map
// reaches the map window when it is decoded; a failure to decode it is
// reported then, once, and ends the program.
#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/map_picture.h"
#include "core/ui.h"

class frmMain;

class frmStart : public QWidget {
    Q_OBJECT
public:
    explicit frmStart(QWidget *parent = nullptr);
    ~frmStart() override;

    // Sets app_path, starts the timer, shows the hourglass.
    void Form_Load(const QString &app_path);
    // The timer's tick: work area, map picture, main window.
    void tmrTimer_Timer();

    QTimer *tmrTimer() { return &timer_; }
    frmMain *main() const { return main_.get(); }

private:
    // The whole map is decoded (or failed): a failure ends the program.
    void map_decoded();

    QTimer timer_;
    int16_t ticks_ = 0;
    std::unique_ptr<ui::WaitCursor> hourglass_;
    std::unique_ptr<frmMain> main_;
    std::shared_ptr<map_picture::Decode> decode_;  // the map, decoding since Form_Load
};
