#pragma once
// The polygon tool panel (picPolygons): the transparency of new polygons,
// their fill, border and note colours with swatches, the border thickness,
// the note, the six tool switches, "Delete all" and "Exit". It is shown in
// the panel slot of the main window; the settings it holds stay as the user
// left them for the rest of the run. What the map presses do with the
// settings and switches is in annotations/polygon_tools.h.
#include <QWidget>
#include <cstdint>

#include "core/shell.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace polygons {

class PolygonPanel : public QWidget, public shell::Panel {
    Q_OBJECT
public:
    explicit PolygonPanel(QWidget *parent = nullptr);
    ~PolygonPanel() override;
    // Its tools changed what it shows.
    void refresh_panel() override { show_tools(); }

    // The tool bar button "cmdDrawPolygon": opens the panel in the slot of
    // the shell (pressed look, tool bar locked), or closes it as Exit does
    // when it is shown there.
    void cmdDrawPolygon_Click(shell::Shell &sh);
    // "Exit": every tool off (the polygon in progress finished, a pick
    // dropped), the panel hidden, the tool bar button released and the tool
    // bar unlocked.
    void cmdExitDrawPolygons_Click(shell::Shell &sh);
    // "Delete all": asks, and on Yes every polygon goes and every tool
    // button is released and enabled.
    void cmdDelAllPolygons_Click();

private:
    // Writes the controls' settings where the polygon tools read them.
    void store_settings();
    // Shows the tool switches: pressed while on; while one is on the other
    // tool buttons are disabled, and "Delete all" too unless the tool is
    // Delete or Delete point (never "Exit").
    void show_tools();
    // A colour button: the colour dialog from the swatch's colour; Cancel
    // keeps the swatch.
    void choose_swatch_color(QFrame *swatch, int32_t &color);
    void paint_swatch(QFrame *swatch, int32_t color);

    QRadioButton *optOpaque_, *optSemi_;
    QPushButton *cmdPolygonColor_, *cmdPolygonBordercolor_, *cmdPolygonFontcolor_;
    QFrame *picPolygonFillcolor_, *picPolygonBordercolor_, *picPolygonFontcolor_;
    QScrollBar *scrlPolygonBorderthickness_;
    QLineEdit *txtPolygonNotes_;
    QPushButton *cmdDrawPolygons_, *cmdEditPolygon_, *cmdInsertPointPolygon_, *cmdMovePolygon_;
    QPushButton *cmdDeletePointPolygon_, *cmdDeletePolygon_, *cmdDelAllPolygons_, *cmdExitDrawPolygons_;
    int32_t fill_color_, border_color_, font_color_;
    QString notes_;                  // the last note that can be stored
    shell::Shell *shell_ = nullptr;  // the shell whose slot shows the panel
};

// The polygon tools' command: "cmdDrawPolygon" opens and closes the one
// polygon panel of the run.
void install(shell::Shell &sh);
// The panel of the run (made on first use, owned by the shell's window).
PolygonPanel &panel(shell::Shell &sh);
// Deletes the panel of the run (tests).
void discard_panel();

}  // namespace polygons
