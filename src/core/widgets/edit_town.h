#pragma once
// frmEditTown: adds a town or edits one. The caller sets new_edit ("new" or
// "edit") and the fields; Ok checks every field before the town changes,
// Cancel (or the close box) sets new_edit to "cancel".
#include <QDialog>

class QLineEdit;

class frmEditTown : public QDialog {
    Q_OBJECT
public:
    explicit frmEditTown(QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    QString new_edit;

    QLineEdit *txtGermanName, *txtSovietName, *txtEast, *txtNorth, *txtNotes, *txtPopulation;

    void reject() override;  // Esc and the close box: as Cancel
};
