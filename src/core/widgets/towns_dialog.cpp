/*
 * The towns dialog. Two editable boxes list the German and Soviet names of state().colTowns in the
 * same order, so entry i in either box is town position i+1. Choosing in one box moves the other
 * to the same entry and fills the value labels. german_sel_ and soviet_sel_ hold the chosen
 * 1-based positions, and typing resets a box's position to 0. Add, Edit and Delete change the
 * collection, rebuild the lists through Form_Load and then set edited. Exit, and Esc or the close
 * box through reject, offers a save when edited and closes only once the save succeeds or is
 * declined. One instance lives in g_dialog; it is created on first use and reused after that.
 */
#include "core/widgets/towns_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_messages.h"
#include "core/shell.h"
#include "core/towns_editor.h"
#include "core/ui.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "core/widgets/edit_town.h"

namespace {
// QPointer becomes null when the dialog is deleted, so loaded() builds a fresh one after unload().
QPointer<frmTownsData> g_dialog;

// Every handler here reports its errors the same way: exclamation icon, program title, and its own
// message tail.
bool trapped(const QString &tail, const std::function<void()> &work) {
    return ui::trap(tail, work, ui::Exclamation, ui::kProgramTitle);
}
}  // namespace

frmTownsData::frmTownsData(QWidget *parent) : QDialog(parent) {
    setObjectName("frmTownsData");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    auto *grid = new QGridLayout(this);
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        combo_text::make_editable(c);
        // As wide as some twenty characters, whatever the names listed: a
        // longer name scrolls in the box and the window keeps its width.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        return c;
    };
    german_ = combo("cboGermanName");
    soviet_ = combo("cboSovietName");
    grid->addWidget(new QLabel("German name", this), 0, 0);
    grid->addWidget(german_, 1, 0, 1, 2);
    grid->addWidget(new QLabel("Soviet name", this), 0, 2);
    grid->addWidget(soviet_, 1, 2, 1, 2);
    auto value = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    east_ = value("lblEast");
    north_ = value("lblNorth");
    // The note wraps on three lines of its own width, and what does not fit
    // there is in its tool tip.
    notes_ = new BoundedLabel(this, 44, 3);
    notes_->setObjectName("lblNotes");
    population_ = value("lblPopulation");
    grid->addWidget(new QLabel("Located:", this), 2, 0);
    grid->addWidget(new QLabel("East:", this), 3, 0);
    grid->addWidget(east_, 3, 1);
    grid->addWidget(new QLabel("North:", this), 3, 2);
    grid->addWidget(north_, 3, 3);
    grid->addWidget(new QLabel("Notes:", this), 4, 0, Qt::AlignTop);
    grid->addWidget(notes_, 4, 1, 1, 3);
    grid->addWidget(new QLabel("Population:", this), 5, 0);
    grid->addWidget(population_, 5, 1);

    // Row 6 takes the buttons in columns 0 to 4 in this order. Locate is made the default, so
    // Enter locates the chosen town.
    struct Btn {
        const char *name, *caption;
        void (frmTownsData::*handler)();
    };
    const Btn buttons[] = {{"cmdAdd", "Add new", &frmTownsData::cmdAdd_Click},
                           {"cmdDelete", "Delete", &frmTownsData::cmdDelete_Click},
                           {"cmdEdit", "Edit", &frmTownsData::cmdEdit_Click},
                           {"cmdLocate", "Locate", &frmTownsData::cmdLocate_Click},
                           {"cmdExit", "Exit", &frmTownsData::cmdExit_Click}};
    int col = 0;
    for (const auto &b : buttons) {
        auto *p = click::button(this, b.name, b.caption);
        if (QLatin1String(b.name) == QLatin1String("cmdLocate")) p->setDefault(true);
        grid->addWidget(p, 6, col++);
        // The member pointer is copied into the lambda because b refers to an entry of a local
        // array that is gone by the time a click arrives.
        auto handler = b.handler;
        connect(p, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }

    // activated fires only on a user's choice and gives a 0-based index. Adding 1 gives the
    // collection position, for example the third entry gives position 3. The handlers' own
    // setCurrentIndex calls do not fire activated, so they cannot loop back here.
    connect(german_, &QComboBox::activated, this, [this](int i) {
        german_sel_ = i + 1;
        cboGermanName_Click();
    });
    connect(soviet_, &QComboBox::activated, this, [this](int i) {
        soviet_sel_ = i + 1;
        cboSovietName_Click();
    });
    // Typed text is no choice.
    connect(german_->lineEdit(), &QLineEdit::textEdited, this, [this] { german_sel_ = 0; });
    connect(soviet_->lineEdit(), &QLineEdit::textEdited, this, [this] { soviet_sel_ = 0; });

    Form_Load();
}

// The parent is used only on the first call, which also runs Form_Load through the constructor.
// Later calls return the same dialog as it was left.
frmTownsData &frmTownsData::loaded(QWidget *parent) {
    if (!g_dialog) g_dialog = new frmTownsData(parent);
    return *g_dialog;
}

// Deleting through a null QPointer does nothing. Afterwards is_loaded answers false.
void frmTownsData::unload() { delete g_dialog.data(); }

bool frmTownsData::is_loaded() { return !g_dialog.isNull(); }

// A null town clears the east, north, population and notes labels.
void frmTownsData::show_town(const oTowns *t) {
    if (!t) {
        for (QLabel *l : {east_, north_, population_}) l->clear();
        notes_->clear();
        return;
    }
    east_->setText(towns_editor::shown(t->xcoord));
    north_->setText(towns_editor::shown(t->ycoord));
    notes_->setText(t->notes);
    population_->setText(QString::number(t->population));
}

// position is 1-based and box indexes are 0-based: position 1 selects index 0 in both boxes.
void frmTownsData::select(int position) {
    german_->setCurrentIndex(position - 1);
    soviet_->setCurrentIndex(position - 1);
    german_sel_ = soviet_sel_ = position;
}

// Both lists are rebuilt from colTowns in collection order, which keeps the boxes aligned.
// Selection starts at 0, then moves to the first town if there is one. edited is cleared at the
// end, so callers that changed the list must set edited after calling this.
void frmTownsData::Form_Load() {
    german_->clear();
    soviet_->clear();
    german_sel_ = soviet_sel_ = 0;
    for (const auto &t : state().colTowns) {
        german_->addItem(t->axis_name);
        soviet_->addItem(t->allied_name);
    }
    if (state().colTowns.isEmpty()) {
        show_town(nullptr);
    } else {
        select(1);
        show_town(state().colTowns.item(1).get());
    }
    edited = false;
}

// The German box wins. For example, German 0 (a typed name) with Soviet 4 gives 4, while German 2
// with Soviet 4 gives 2.
int frmTownsData::chosen_position() const { return german_sel_ ? german_sel_ : soviet_sel_; }

// This does nothing when the German box has no chosen entry. Otherwise it moves the Soviet box to
// the same town and shows that town's data.
void frmTownsData::cboGermanName_Click() {
    trapped(" when selecting a town.", [this] {
        if (!german_sel_) return;
        const int p = german_sel_;
        const auto &t = state().colTowns.item(p);
        soviet_->setCurrentIndex(p - 1);
        soviet_sel_ = p;
        show_town(t.get());
    });
}

void frmTownsData::cboSovietName_Click() {
    trapped(" when selecting a town.", [this] {
        if (!soviet_sel_) return;
        const int p = soviet_sel_;
        const auto &t = state().colTowns.item(p);
        german_->setCurrentIndex(p - 1);
        german_sel_ = p;
        show_town(t.get());
    });
}

// The editor opens with zero coordinates and population. current_town is reset whatever the
// outcome. The list is sorted and reloaded only if the editor was accepted and new_edit does not
// read "cancel", and edited is set after Form_Load because Form_Load clears it.
void frmTownsData::cmdAdd_Click() {
    trapped(" when adding a town.", [this] {
        frmEditTown editor(this);
        editor.new_edit = "new";
        editor.txtEast->setText("00.00");
        editor.txtNorth->setText("00.00");
        editor.txtPopulation->setText("0");
        ui::current().run_modal(&editor);
        state().current_town.reset();
        if (editor.new_edit == QLatin1String("cancel") || editor.result() != QDialog::Accepted) return;
        towns_editor::sort_towns();
        Form_Load();
        edited = true;
    });
}

// The chosen town is removed by its ID after a Yes, and the lists are rebuilt without it. With no
// town chosen, nothing happens.
void frmTownsData::cmdDelete_Click() {
    trapped(" when deleting a town.", [this] {
        const int p = chosen_position();
        if (!p) return;
        if (ui::msgbox("Delete the selected town from the list?", ui::YesNo, ui::Question, ui::kProgramTitle) != ui::Yes)
            return;
        const auto &col = state().colTowns;
        state().colTowns.remove(col.item(p)->ID);
        Form_Load();
        edited = true;
    });
}

// current_town is set before the editor opens and is reset after it closes. The editor's fields
// are filled from that town, and an accepted edit reloads the lists and marks them edited.
void frmTownsData::cmdEdit_Click() {
    trapped(" when editing a town.", [this] {
        auto &s = state();
        const int p = chosen_position();
        s.current_town = s.colTowns.item(p ? p : 1);  // 5 when the list is empty
        frmEditTown editor(this);
        editor.new_edit = "edit";
        editor.txtEast->setText(towns_editor::shown(s.current_town->xcoord));
        editor.txtNorth->setText(towns_editor::shown(s.current_town->ycoord));
        editor.txtGermanName->setText(s.current_town->axis_name);
        editor.txtSovietName->setText(s.current_town->allied_name);
        editor.txtNotes->setText(s.current_town->notes);
        editor.txtPopulation->setText(QString::number(s.current_town->population));
        ui::current().run_modal(&editor);
        s.current_town.reset();
        if (editor.new_edit == QLatin1String("cancel") || editor.result() != QDialog::Accepted) return;
        Form_Load();
        edited = true;
    });
}

// towns_editor::town_at may return null, and then a message is shown and the dialog stays open.
// Otherwise the map scrolls to the town and the dialog closes as accepted, leaving edited
// unchanged, so a later Exit still asks about saving.
void frmTownsData::cmdLocate_Click() {
    trapped(" when locating a town.", [this] {
        const int p = chosen_position();
        if (!p) return;
        const auto t = towns_editor::town_at(p);
        if (!t) {
            ui::msgbox("Unable to locate that town! Please re-select and try again.", ui::OkOnly, ui::Exclamation,
                       ui::kProgramTitle);
            return;
        }
        const QPoint where = towns_editor::position(*t);
        shell::current().scroll_into_view(where);
        done(QDialog::Accepted);
    });
}

// Without edits, or when the user answers No, edited is cleared and the dialog closes. On Yes, a
// failed save leaves saved false through trap_file and returns early, so the dialog stays open
// with edited still set.
void frmTownsData::cmdExit_Click() {
    if (edited) {
        const auto a = ui::msgbox(
            "Save changes to the file? If you select 'no' your changes will be\ndisregarded when you quit Tarvo II.",
            ui::YesNo, ui::Question, ui::kProgramTitle);
        // A town the file cannot hold is refused before anything is written;
        // the dialog stays open with the changes, and Exit asks again.
        bool saved = false;
        if (a == ui::Yes) {
            seqtext::trap_file(" when exiting! Nothing was saved.", [&saved] { saved = towns_editor::save(); },
                               ui::Exclamation, ui::kProgramTitle);
            if (!saved) return;
        }
    }
    edited = false;
    done(QDialog::Rejected);
}

// Esc and the close box go through Exit, so unsaved changes are asked about there too.
void frmTownsData::reject() { cmdExit_Click(); }

namespace towns_editor {

// The dialog is only hidden when it closes, never deleted, so each run shows the same instance as
// it was left.
void cmdTownsData_Click() {
    ui::trap(" when showing towns.", [] {
        ui::current().run_modal(&frmTownsData::loaded(shell::current().window()));
    });
}

}  // namespace towns_editor
