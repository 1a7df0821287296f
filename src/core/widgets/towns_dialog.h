#pragma once
// frmTownsData: the gazetteer. Picks a town by either name, shows its data,
// adds, deletes and edits towns (frmEditTown), scrolls the map to a town and
// saves the list on leaving when the user agrees. It is loaded by its first
// showing and afterwards only hidden, so it shows again as it was left.
#include <QDialog>
#include <memory>

class BoundedLabel;
class QComboBox;
class QLabel;
struct oTowns;

class frmTownsData : public QDialog {
    Q_OBJECT
public:
    explicit frmTownsData(QWidget *parent = nullptr);

    // The loaded dialog, loading it (and running Form_Load) first if needed.
    static frmTownsData &loaded(QWidget *parent);
    // Unloads it; the next showing loads it afresh.
    static void unload();
    static bool is_loaded();

    void Form_Load();
    void cboGermanName_Click();
    void cboSovietName_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdLocate_Click();
    void cmdExit_Click();

    // The list changed since the dialog was loaded or last left.
    bool edited = false;

    // 1-based positions of the boxes' selected entries; 0 when the box has
    // none (nothing listed, or a name typed by hand).
    int german_selected() const { return german_sel_; }
    int soviet_selected() const { return soviet_sel_; }

    QComboBox *cboGermanName() const { return german_; }
    QComboBox *cboSovietName() const { return soviet_; }
    QLabel *lblEast() const { return east_; }
    QLabel *lblNorth() const { return north_; }
    BoundedLabel *lblNotes() const { return notes_; }
    QLabel *lblPopulation() const { return population_; }

    // Esc and the close box: as Exit (a failed save keeps the window open).
    void reject() override;

private:
    void show_town(const oTowns *t);
    void select(int position);
    // The town of the selected entry (the Axis box first), or 0.
    int chosen_position() const;

    QComboBox *german_, *soviet_;
    QLabel *east_, *north_, *population_;
    BoundedLabel *notes_;
    int german_sel_ = 0, soviet_sel_ = 0;
};

namespace towns_editor {
// The tool bar's "Towns" command: shows the towns dialog modally.
void cmdTownsData_Click();
}  // namespace towns_editor
