#pragma once
// frmEditFE: changes the experience, quantity, ammunition and casualties of
// the force element in current_unit_fe. Made afresh for every edit; Update
// writes into the element object itself, Cancel (or the close box, or Esc)
// leaves it as it was.
#include <QDialog>
#include <memory>

#include "core/widgets/bounded_label.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct oUnitForceElements;

class frmEditFE : public QDialog {
    Q_OBJECT
public:
    // Reads current_unit_fe's values into the boxes.
    explicit frmEditFE(QWidget *parent = nullptr);

    void cmdUpdate_Click();
    void cmdCancel_Click();
    void reject() override;  // the close box and Esc are Cancel

    BoundedLabel *lblFE;
    QComboBox *cboFEExperience;
    QLineEdit *txtFEQty, *txtFEAmmo, *txtMIA, *txtKIA;
    QPushButton *cmdUpdate, *cmdCancel;
};

namespace edit_fe {
// The callers' contract in one place: current_unit_fe = the element, the
// caption from its list line, the editor shown modally, current_unit_fe
// cleared. Answers true when the element was updated.
bool edit_element(const std::shared_ptr<oUnitForceElements> &fe, const QString &list_line);
}  // namespace edit_fe
