#pragma once
// frmSaveSelect, "Select objects to save": six check boxes, one per section
// of the campaign file, and OK. Every opening builds the dialog anew with all
// boxes ticked. OK stores the choice in the save selection of the campaign
// state (save_units ... save_fire_missions) and accepts; closing it by its
// window frame rejects and leaves the selection as it was. Enter is OK; Esc
// does nothing, as the dialog has no Cancel button.
#include <QDialog>

class QCheckBox;
class QPushButton;

class frmSaveSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveSelect(QWidget *parent = nullptr);

    // Stores the six boxes into the save selection, then closes with Accepted.
    void cmdOK_Click();

    QCheckBox *chkSaveUnits() const { return units_; }
    QCheckBox *chkSaveShapes() const { return shapes_; }
    QCheckBox *chkSaveLabels() const { return labels_; }
    QCheckBox *chkSavePolygons() const { return polygons_; }
    QCheckBox *chkSaveLines() const { return lines_; }
    QCheckBox *chkSaveFmissions() const { return fmissions_; }
    QPushButton *cmdOK() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCheckBox *units_, *shapes_, *labels_, *polygons_, *lines_, *fmissions_;
    QPushButton *ok_;
};
