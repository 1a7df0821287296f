#pragma once
// frmFireMissions: the fire-mission tool window. Modeless, owned by the main
// window, laid over the unit information panel while it is open. It shows
// the data of fire_missions::form() and hands every event to the rules in
// operations/fire_missions.h; the map presses of its three modes go there
// too, and the window shows what they changed.
#include <QDialog>
#include <vector>

#include "core/shell.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmFireMissions : public QDialog, public shell::Panel {
    Q_OBJECT
public:
    explicit frmFireMissions(QWidget *parent = nullptr);
    ~frmFireMissions() override;
    // Its tools changed what it shows.
    void refresh_panel() override { sync(); }

    // Shows the data of the model in the controls.
    void sync();

    // Option buttons of a control array by index: optFiremissionFor,
    // optNat, optFiremissiontype, optPattern, optAngle.
    QRadioButton *option(const QString &name, int index) const;

    void reject() override;  // Esc: as Exit

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void add_group(const QString &name, QButtonGroup *&group, std::vector<QRadioButton *> &buttons, int count,
                   void (*select)(int));
    void run(void (*handler)());
    QComboBox *combo(const QString &name, const QStringList &items, QString *field);
    QLineEdit *number_box(const QString &name, QString *field);

    std::vector<QRadioButton *> class_opts_, nat_opts_, type_opts_, pattern_opts_, angle_opts_;
    QButtonGroup *class_group_ = nullptr, *nat_group_ = nullptr, *type_group_ = nullptr, *pattern_group_ = nullptr,
                 *angle_group_ = nullptr;
    QComboBox *cboAssign_ = nullptr;
    QComboBox *cboMonthFrom_ = nullptr, *cboDayFrom_ = nullptr, *cboHourFrom_ = nullptr, *cboMinuteFrom_ = nullptr;
    QComboBox *cboMonthTo_ = nullptr, *cboDayTo_ = nullptr, *cboHourTo_ = nullptr, *cboMinuteTo_ = nullptr;
    QLineEdit *txtLength_ = nullptr, *txtRate_ = nullptr, *txtShells_ = nullptr, *txtTarget_ = nullptr;
    QPlainTextEdit *txtNotes_ = nullptr;
    QLabel *lblEast_ = nullptr, *lblNorth_ = nullptr;
    QPushButton *cmdPlace_ = nullptr, *cmdSelect_ = nullptr, *cmdMove_ = nullptr, *cmdUpdate_ = nullptr,
                *cmdDelete_ = nullptr, *cmdClear_ = nullptr, *cmdExit_ = nullptr;
    bool syncing_ = false;
};

namespace fire_missions {

// The tool bar command "Fire" (cmdFireMissions): opens the dialog beside the
// map, locks the tool bar.
void cmdFireMissions_Click();
// The one dialog of the run (nullptr before its first opening).
frmFireMissions *dialog();
// Destroys the dialog (tests; the next opening makes a new one).
void destroy_dialog();
// Attaches the tool bar command.
void install(shell::Shell &sh);

}  // namespace fire_missions
