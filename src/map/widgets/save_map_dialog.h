#pragma once
// frmSaveMapInfo: the layer dialog of the saved map picture. Fourteen check
// boxes, "Select all", "Clear all" and "OK". The dialog is kept for the run
// and only hidden by OK, so its boxes keep their state from one save to the
// next; closed by its frame it is discarded, and the save goes on with every
// box ticked. Enter is OK; Esc does nothing.
#include <QDialog>

#include "map/save_map.h"

class QCheckBox;

class frmSaveMapInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveMapInfo(QWidget *parent = nullptr);

    // The boxes by name (chkLabels ... chkWayptInfo), in the save-map order.
    static const QStringList &box_names();
    QCheckBox *check(const QString &name) const;

    // What the boxes say.
    save_map::Choices choices() const;

    void chkUnitWaypoints_Click();
    void chkWayptInfo_Click();
    void cmdSelectAll_Click();
    void cmdClear_Click();
    void cmdOK_Click();

    bool closed_by_frame() const { return closed_by_frame_; }
    void reset_close() { closed_by_frame_ = false; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    bool closed_by_frame_ = false;
};
