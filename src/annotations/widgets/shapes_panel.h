#pragma once
// The shapes tool panel (picPlaceShapes): type, size, border, colours,
// transparency, note text and font of the next shape with a live sample in
// the preview, and the tools Place, Move, Update, Delete and Exit. It shows
// the values the shape tools keep (shapes::panel_values()) and hands
// every change to them (annotations/shape_tools.h). It lies in the panel
// slot of the main window while it is open.
#include <QImage>
#include <QWidget>
#include <array>

#include "core/shell.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace shapes {

// The preview box (picPreview): a map excerpt with the sample shape
// (shpSample) and its note (lblSample) over it.
class ShapePreview : public QWidget {
    Q_OBJECT
public:
    explicit ShapePreview(QWidget *parent = nullptr);
    // The preview as it is painted.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent *) override;
};

class ShapesPanel : public QWidget, public shell::Panel {
    Q_OBJECT
public:
    explicit ShapesPanel(QWidget *parent = nullptr);
    ~ShapesPanel() override;
    // Its tools changed what it shows.
    void refresh_panel() override { show_values(); }

    // The tool bar button "cmdCreateShapes": opens the panel in the slot of
    // the shell (pressed look, tool bar locked), or closes it when it is
    // shown there (Place and Move off, lock released).
    void cmdCreateShapes_Click(shell::Shell &sh);
    // "Exit": closes the panel; the selection and the panel's values stay.
    void cmdShapeExit_Click(shell::Shell &sh);

    // Shows the values of the shape tools on the controls.
    void show_values();
    const ShapePreview *preview() const { return picPreview_; }
    // Hidden by anyone (another panel taking the slot): no longer shown.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void set_box_color(QFrame *box, int32_t c);

    std::array<QRadioButton *, 6> optShapeType_{};
    QScrollBar *scrlHShape_, *scrlVShape_, *scrlBorderThickness_;
    QLineEdit *txtWidth_, *txtHeight_, *txtNotes_;
    QFrame *picBorderColor_, *picShapeColor_, *picTextColor_;
    std::array<QRadioButton *, 2> optTransp_{};
    QPushButton *cmdShapeBorderColor_, *cmdSHapeColor_, *cmdShapeNotesColor_, *cmdShapeFont_;
    ShapePreview *picPreview_;
    QPushButton *cmdPlaceShape_, *cmdMoveShape_, *cmdUpdateShape_, *cmdDeleteShape_, *cmdShapeExit_;
    shell::Shell *shell_ = nullptr;
};

// "cmdCreateShapes" opens and closes the one shapes panel of the run.
void install(shell::Shell &sh);
// The panel of the run (made on first use, owned by the shell's window).
ShapesPanel &panel(shell::Shell &sh);
// Deletes the panel of the run (tests).
void discard_panel();

}  // namespace shapes
