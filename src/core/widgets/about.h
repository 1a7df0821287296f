#pragma once
// The Help menu's information windows: "About Tarvo II" (the splash
// picture, version and date, the maker's notice, a contact and thanks; a
// "Close" button) and "About the map" (no caption and no close box: a
// picture of the map, what the map is and thanks to its cartographer; only
// its "Exit" button closes it).
#include <QDialog>

class frmAboutTarvoII : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutTarvoII(QWidget *parent = nullptr);
    void cmdOK_Click() { accept(); }
};

class frmAboutMap : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutMap(QWidget *parent = nullptr);
    void cmdExit_Click() { done(QDialog::Accepted); }
    void reject() override {}  // Esc does not close it: only "Exit" does
};

namespace information_windows {
void mnuAboutTarvoII_Click();
void mnuAboutMap_Click();
}  // namespace information_windows
