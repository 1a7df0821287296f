#pragma once
// frmMapLegend: the map legend picture (map/legend.png of the program
// folder, 700 x 500) and an "Exit" button.
#include <QDialog>

class frmMapLegend : public QDialog {
    Q_OBJECT
public:
    explicit frmMapLegend(QWidget *parent = nullptr);
    void cmdExit_Click() { accept(); }
};

namespace information_windows {
// The tool bar's "Legend" command: shows the legend modally.
void cmdLegend_Click();
}  // namespace information_windows
