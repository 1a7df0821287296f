#pragma once
// frmEditGmPlayers: the editor of the players of both sides and the game
// masters. Edits change the lists at once; Save rewrites the three files.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QRadioButton;

class frmEditGmPlayers : public QDialog {
    Q_OBJECT
public:
    explicit frmEditGmPlayers(QWidget *parent = nullptr);

    void optEditType_Click(int index);
    void lstAll_Click();
    void cmdAddNew_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void cmdUpdate_Click();
    void cmdSave_Click();
    void cmdExit_Click();

    // True while the lists match the files as far as the editor knows.
    bool data_saved = true;

    QRadioButton *optEditType(int index) const { return kinds_[index]; }
    QListWidget *lstAll() const { return list_; }
    QLineEdit *txtName() const { return name_; }
    QLineEdit *txtEmail() const { return email_; }

    // Esc and the close box: as Exit (a failed save keeps the window open).
    void reject() override;

private:
    int chosen_kind() const;
    void relist();
    // Saves; false (after its box) when an entry was refused or a file
    // could not be written.
    bool save();

    QRadioButton *kinds_[3];
    QListWidget *list_;
    QLineEdit *name_, *email_;
};

namespace players_editor {
// The tool bar's "Users" command: shows the editor modally.
void cmdEditGMPlayers_Click();
}  // namespace players_editor
