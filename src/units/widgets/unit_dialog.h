#pragma once
// The unit dialog, one layout in two modes: frmCreateUnits (create mode,
// opened from the tool bar) and frmEditUnit (edit mode, opened for the
// unit shown in the panel). Create and Update hide the window and keep it
// loaded; Exit, the close box and Esc unload it, so its next opening starts
// from the first contents. Its three narrow columns lie on a page that
// scrolls only where the work area is smaller than the page's least size
// (below 1024 x 768). Its lists show whole rows, more where the screen has
// room, and the window keeps the size it takes on its first showing.
#include <QDialog>
#include <QImage>
#include <array>
#include <memory>
#include <vector>

#include "core/widgets/bounded_label.h"
#include "units/unit_dialog_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
struct oUnits;

class UnitDialog : public QDialog {
    Q_OBJECT
public:
    using Mode = unit_dialog::Mode;

    // The one window of each mode, loaded on first use.
    static UnitDialog &create_window();
    static UnitDialog &edit_window();
    static bool create_loaded();
    static bool edit_loaded();
    // Unloads a window (Exit; tests start afresh).
    static void release_create();
    static void release_edit();
    // Shows a window modally; unloads it afterwards when it was left by Exit.
    static int show_modal(UnitDialog &d);

    Mode mode() const { return mode_; }
    bool is_create() const { return mode_ == Mode::Create; }

    // Procedures that other parts of the program call.
    void list_unittypes();
    void lstUnitTypes_Click();
    void list_all_units();
    void optFilterParentChild_Click(int index);
    void list_all_force_elements();
    void update_color();

    // Edit mode: fills the window from the unit (current_unit). Raises when
    // a link names no unit; nothing is shown then.
    void open_for(const std::shared_ptr<oUnits> &u);

    // Handlers.
    void optFilter_Click(int index);
    void optNat_Click(int index);
    void cboPlayerName_Change();
    void cboGmName_Change();
    void cboUnitState_Click();
    void cmdColor_Click();
    void cmdDefaultAlliedColor_Click();
    void cmdDefaultAxisColor_Click();
    void picPremadeColor_Click(int index);
    void cmdCopyColor_Click();
    // The colour picked in the unit colour list: the swatch and the preview
    // box take it and the preview is redrawn as after any colour change.
    void take_listed_color(int32_t c);
    void chkManualFE_Click();
    void txtFEQty_Change();
    void txtFEAmmo_Change();
    void cmdFEAdd_Click();
    void cmdFEDelete_Click();
    void cmdFEDeleteAll_Click();
    void lstFE_Click();
    void lstFE_DblClick();
    void cmdSetChildren_Click();
    void cmdSetParent_Click();
    void cmdClearParent_Click();
    void cmdRemSub_Click();
    void cmdClearChildren_Click();
    void cmdCreate_Click();
    void cmdUpdate_Click();
    void cmdExit_Click();
    void reject() override;  // the close box, Esc and Alt+F4 are Exit

    // The dialog's state.
    QString current_unittype, current_symbol, current_Echelon, affiliation;
    unit_dialog::DialogState st;

    // The dialog's colour (the swatch's background) and the state swatch's.
    int32_t color() const { return color_; }
    void set_color(int32_t c);
    int32_t state_color() const { return state_color_; }
    // The preview as shown (null when empty).
    QImage preview() const { return preview_; }
    void clear_preview();

    // Set by Exit: the window is to be unloaded once its modal showing ends.
    bool unload_requested = false;

    // Controls.
    QListWidget *lstUnitTypes;
    QLineEdit *txtTypeLimit;
    std::array<QRadioButton *, 12> optFilter{};
    QComboBox *cboEchelon = nullptr;
    std::array<QRadioButton *, 2> optNat{};
    QLabel *lblAffiliation = nullptr;
    QComboBox *cboUnitClass;
    QLineEdit *txtUnitName;
    QComboBox *cboNationality, *cboPlayerName, *cboGmName;
    QLineEdit *txtPlayerEmail, *txtGmEmail, *txtSupplyReq, *txtCurrentSupply;
    QComboBox *cboUnitState;
    QLabel *picUnitState;
    QComboBox *cboOpStatus, *cboFitness;
    QPushButton *cmdCreate = nullptr, *cmdUpdate = nullptr, *cmdExit;
    // Colours.
    QLabel *picColor, *picUnitTemp;
    QPushButton *cmdColor, *cmdCopyColor, *cmdDefaultAlliedColor, *cmdDefaultAxisColor;
    std::array<QLabel *, 56> picPremadeColor{};
    // Force elements.
    QCheckBox *chkManualFE;
    std::array<QRadioButton *, 2> optFEAff{};
    std::array<QRadioButton *, 8> optFEType{};
    QComboBox *cboForceElements, *cboFEExperience;
    QLineEdit *txtFEQty, *txtFEAmmo, *txtMIA, *txtKIA;
    QPushButton *cmdFEAdd, *cmdFEDelete, *cmdFEDeleteAll, *cmdEditUFE;
    QListWidget *lstFE;
    // HQ and subordinates.
    std::array<QRadioButton *, 12> optFilterParentChild{};
    QListWidget *lstParentChild, *lstSubordinates;
    QPushButton *cmdSetParent, *cmdSetChildren, *cmdClearParent, *cmdRemSub, *cmdClearChildren;
    BoundedLabel *lblParent;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;  // sized to the screen on first showing

private:
    explicit UnitDialog(Mode mode, QWidget *parent);
    void build();
    void fit_to_screen();
    // Makes a list show whole rows, as many as fit_to_screen gives it.
    void keep_whole_rows(QListWidget *l);
    void form_load();
    QString side() const;
    QString dialog_echelon() const;
    void show_preview(const QImage &img);
    void redraw_after_color_change();
    void set_state_swatch(int32_t c);
    // Paints a swatch (a label with its background filled) in a colour.
    static void paint_swatch(QLabel *swatch, int32_t c);
    void refill_players();
    void fill_game_masters();
    void rebuild_subordinates();
    void rebuild_fe_list();
    void reset_fe_group(bool edit_button_too);
    void reset_link_group();
    unit_dialog::Fields fields() const;

    Mode mode_;
    int32_t color_ = 0;
    int32_t state_color_ = 0;
    QImage preview_;
    std::shared_ptr<oUnits> edited_;
    QScrollArea *scroll_ = nullptr;
    struct RowList {
        QListWidget *list;
        int row_h;  // one row's height
        int rows;   // the rows it shows
    };
    std::vector<RowList> row_lists_;  // the lists, in the order they take rows
    bool fitted_ = false;
};
