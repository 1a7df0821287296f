#pragma once
// The lines tool panel (picDrawLines): the kind of line, arrow and unit
// boundary with its size, the line style, width and colour with a sample,
// the five tool switches, "Delete all lines" and "Exit". It is shown in the
// panel slot of the main window; the settings it holds stay as the user left
// them from one opening to the next. What the map presses do with the
// settings and switches is in annotations/line_tools.h.
#include <QWidget>
#include <array>
#include <cstdint>

#include "core/shell.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace lines {

// One of the three sample lines (lineEx): ends in pixels of the sample box,
// style code 1-5, width and colour.
struct SampleLine {
    QLine ends;
    int16_t style = 1;
    int16_t width = 1;
    int32_t color = 0;
};

// The sample box (picLineEx): a map excerpt with the sample lines over it.
class LineSample : public QWidget {
    Q_OBJECT
public:
    explicit LineSample(QWidget *parent = nullptr);
    std::array<SampleLine, 3> lineEx;

protected:
    void paintEvent(QPaintEvent *) override;
};

class LinesPanel : public QWidget, public shell::Panel {
    Q_OBJECT
public:
    explicit LinesPanel(QWidget *parent = nullptr);
    ~LinesPanel() override;
    // Its tools changed what it shows.
    void refresh_panel() override { show_tools(); }

    // The tool bar button "cmdDrawLines": opens the panel in the slot of the
    // shell (pressed look, tool bar locked), or closes it when it is shown
    // there (open line ended, pick dropped, every tool off, lock released).
    void cmdDrawLines_Click(shell::Shell &sh);
    // "Exit": closes the panel.
    void cmdExitDrawLine_Click(shell::Shell &sh);

    // Restyles the sample from the chosen style, the width label and the
    // swatch, and switches drawing off when it is on.
    void update_line_sample();

    // The swatch colour (24-bit RGB, red in the low byte).
    int32_t line_color() const { return color_; }
    const LineSample *sample() const { return sample_; }

private:
    void set_color(int32_t c);
    // Writes the controls' settings where the line tools read them.
    void store_settings();
    // Shows the tool switches: pressed while on; while one is on the other
    // line buttons are disabled (never "Exit").
    void show_tools();
    void on_cmdLineColor();

    QRadioButton *optSingleLine_, *optPolyline_;
    QCheckBox *chkArrow_, *chkBoundry_;
    QComboBox *cboBoundrySize_;
    QGroupBox *frameLineStyle_;
    std::array<QRadioButton *, 6> optLineStyle_{};  // 1 to 5
    QScrollBar *scrlLineWidth_;
    QLabel *lblLineWidth_;
    QPushButton *cmdLineColor_;
    QFrame *picLineColor_;
    LineSample *sample_;
    QPushButton *cmdStartDrawLines_, *cmdMovePoint_, *cmdInsertPointLine_, *cmdDeleteLine_, *cmdDeletePoint_;
    QPushButton *cmdDeleteAllLines_, *cmdExitDrawLine_;
    int32_t color_ = 0;
    shell::Shell *shell_ = nullptr;  // the shell whose slot shows the panel
};

// The lines tools' commands: "cmdDrawLines" opens and closes the one lines
// panel of the run.
void install(shell::Shell &sh);
// The panel of the run (made on first use, owned by the shell's window).
LinesPanel &panel(shell::Shell &sh);
// Deletes the panel of the run (tests).
void discard_panel();
// Delete everything leaves the panel as its Exit does (when it was made).
void leave_panel(shell::Shell &sh);

}  // namespace lines
