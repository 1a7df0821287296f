#pragma once
// The splash window frmStart: shown first, under the hourglass; its one-shot
// timer takes the map picture (decoding on a worker since the splash
// appeared) and opens the main window.
#include <QTimer>
#include <QWidget>
#include <future>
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
    QTimer timer_;
    int16_t ticks_ = 0;
    std::unique_ptr<ui::WaitCursor> hourglass_;
    std::unique_ptr<frmMain> main_;
    std::future<map_picture::Loaded> decode_;  // the map, decoding since Form_Load
};
