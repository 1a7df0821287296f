#pragma once
// The map-label dialog frmLabel and the commands that open it: the tool bar's
// "Label" (create mode), the press that places a waiting label and opens the
// dialog again, and the double click on a map label (update mode).
#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace shell {
class Shell;
}

// The dialog shows map_labels::dialog_vars() and runs the procedures of map_labels;
// each showing builds it from that state, so hiding it (after "Create")
// keeps its contents and unloading starts it afresh.
class frmLabel : public QDialog {
    Q_OBJECT
public:
    explicit frmLabel(QWidget *parent = nullptr);

    QPlainTextEdit *txtLabeltext = nullptr;
    QWidget *picLabelPreview = nullptr;
    QWidget *previewArea = nullptr;  // the frame's inside, which holds the preview
    QWidget *lblPreview = nullptr;
    QCheckBox *chkBorder = nullptr, *chkTransp = nullptr;
    QPushButton *cmdFont = nullptr, *cmdFontcolor = nullptr, *cmdBackcolor = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdCancel = nullptr, *cmdOK = nullptr;

    // Esc and the window's close box act as "&Exit".
    void reject() override;

protected:
    // The preview starts centred in its area as laid out on screen.
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void show_state();
    void fit_preview();
    void recentre();
    void finish(int how);  // a map_labels::Close value
    bool closing_ = false;
};

namespace map_labels {

void install(shell::Shell &sh);

// Tool bar "Label": the tool bar lock, then the dialog in create mode.
void cmdLabel_Click();
// Shows the dialog modally (loading it first when it is not loaded).
void show_dialog();
// The press that places the waiting label: it is placed, then the dialog
// opens again for the next one.
void place_and_reopen(double x, double y);
// A double click on lblUser(index): the dialog in update mode, then the
// control restyled, removed or left as it was.
void lblUser_DblClick(int index);

}  // namespace map_labels
