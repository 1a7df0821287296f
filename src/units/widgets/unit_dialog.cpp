#include "units/widgets/unit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "units/unit_colors.h"

using namespace unit_dialog;

namespace {

QPointer<UnitDialog> g_create, g_edit;

// The rows each list shows: at least a few, so that the whole dialog fits a
// 1024 x 768 screen; more, in whole rows, where the screen gives room.
constexpr int kLeastRows = 2;
constexpr int kMostRows = 12;

// The height of one row of a list in its font and style, read from a row
// the list holds for the purpose.
int row_height(QListWidget *l) {
    auto *probe = new QListWidgetItem(QStringLiteral("Xg"));
    l->insertItem(0, probe);
    const int h = l->sizeHintForRow(0);
    delete l->takeItem(0);
    return std::max(h, 1);
}

// A list that shows whole rows: its horizontal scroll bar is always there
// (its lines can be wider than the list), so the rows above it do not
// change with what the list holds, and its height is whole rows, its frame
// and that bar.
void show_whole_rows(QListWidget *l) {
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void set_rows(QListWidget *l, int row_h, int rows) {
    l->setFixedHeight(rows * row_h + 2 * l->frameWidth() + l->horizontalScrollBar()->sizeHint().height());
}

// Lays the widgets out again from a list up to `top`, at once: a page's
// least size then counts the list's new height.
void relayout_up_to(QWidget *from, QWidget *top) {
    for (QWidget *w = from->parentWidget(); w; w = w->parentWidget()) {
        if (w->layout()) w->layout()->activate();
        if (w == top) break;
    }
}

QComboBox *combo(QWidget *parent, const char *name, const QStringList &items, bool editable = true) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    if (editable) {
        combo_text::make_editable(c);
        // A text set by the program (a prompt, a stored name) is shown from its
        // beginning, not scrolled to its end; typing is left alone.
        QLineEdit *e = c->lineEdit();
        QObject::connect(e, &QLineEdit::cursorPositionChanged, e, [e](int, int now) {
            if (now != 0 && !e->hasFocus() && !e->isModified()) e->setCursorPosition(0);
        });
    }
    c->addItems(items);
    // Narrow at least, wider where the dialog has room: long items do not
    // widen the dialog beyond a small screen.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    return c;
}

// The least width at which the box's text field shows `text` whole: the
// text with the field's margins (two pixels on either side) and its cursor,
// and what the style puts around the field (frame, arrow button).
int width_for_text(const QComboBox *c, const QString &text) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = true;
    opt.frame = c->hasFrame();
    opt.rect = QRect(0, 0, 1000, c->sizeHint().height());
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return c->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + opt.rect.width() - field.width();
}

QLineEdit *edit(QWidget *parent, const char *name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption) {
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

// The create mode's side, echelon filter and manual echelon, in a block of
// their own (the edit mode takes its size from one made for the purpose).
QWidget *side_and_echelon(QWidget *parent, std::array<QRadioButton *, 2> &nat, std::array<QRadioButton *, 12> &filter,
                          QComboBox **echelon) {
    auto *side = new QWidget(parent);
    side->setObjectName("unit_dialog_side");
    auto *sl = new QVBoxLayout(side);
    sl->setContentsMargins(0, 0, 0, 0);
    auto *aff = new QGroupBox("Affiliation", side);
    auto *al = new QVBoxLayout(aff);
    nat[0] = option(aff, "optNat_0", "Allied forces");
    nat[1] = option(aff, "optNat_1", "Axis forces");
    nat[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) al->addWidget(nat[i]);
    sl->addWidget(aff);
    auto *filt = new QGroupBox("Filter", side);
    auto *fl = new QGridLayout(filt);
    for (int i = 0; i < 12; ++i) {
        filter[i] = option(filt, QStringLiteral("optFilter_%1").arg(i), echelons::filter_captions()[i]);
        fl->addWidget(filter[i], i / 2, i % 2);
    }
    filter[0]->setChecked(true);
    sl->addWidget(filt);
    *echelon = combo(side, "cboEchelon", echelons::all());
    combo_text::show(*echelon, QString());
    sl->addWidget(new QLabel("Set echelon manually", side));
    sl->addWidget(*echelon);
    return side;
}

// A label whose caption differs between the modes: as wide as the wider of
// the two in both, so that the modes lay out alike.
QLabel *mode_label(QWidget *parent, bool create, const QString &in_create, const QString &in_edit) {
    auto *l = new QLabel(create ? in_create : in_edit, parent);
    const QFontMetrics fm = l->fontMetrics();
    l->setMinimumWidth(std::max(fm.horizontalAdvance(in_create), fm.horizontalAdvance(in_edit)));
    return l;
}

}  // namespace

// --- Windows ------------------------------------------------------------------

UnitDialog &UnitDialog::create_window() {
    if (!g_create) {
        g_create = new UnitDialog(Mode::Create, shell::current().window());
        g_create->form_load();
    }
    return *g_create;
}

UnitDialog &UnitDialog::edit_window() {
    if (!g_edit) {
        g_edit = new UnitDialog(Mode::Edit, shell::current().window());
        ui::trap(" when opening the edit unit window.", [] { g_edit->form_load(); });
    }
    return *g_edit;
}

bool UnitDialog::create_loaded() { return !g_create.isNull(); }
bool UnitDialog::edit_loaded() { return !g_edit.isNull(); }
void UnitDialog::release_create() { delete g_create.data(); }
void UnitDialog::release_edit() { delete g_edit.data(); }

int UnitDialog::show_modal(UnitDialog &d) {
    QPointer<UnitDialog> p(&d);
    const int r = ui::current().run_modal(&d);
    if (p && p->unload_requested) delete p.data();
    return r;
}

UnitDialog::UnitDialog(Mode mode, QWidget *parent) : QDialog(parent), mode_(mode) {
    setObjectName(mode == Mode::Create ? "frmCreateUnits" : "frmEditUnit");
    setWindowTitle(ui::kTitle);
    setModal(true);
    dialog_frame::keep_place(this);  // hidden while a unit is placed, shown again where it was
    build();
}

void UnitDialog::build() {
    const bool create = is_create();
    // Three narrow columns on one page; the page scrolls only where the
    // screen is smaller than the page's least size (fit_to_screen).
    auto *page = new QWidget;
    page->setObjectName("unit_dialog_page");
    auto *top = new QHBoxLayout(page);
    top->setContentsMargins(6, 2, 6, 2);
    auto *col1 = new QVBoxLayout;
    // The middle column holds its least width in both modes: a prompt or a
    // list's contents would widen it in one mode and move the columns.
    auto *middle = new QWidget(page);
    auto *col2 = new QVBoxLayout(middle);
    col2->setContentsMargins(0, 0, 0, 0);
    auto *col3 = new QVBoxLayout;
    top->addLayout(col1, 1);  // room beyond the least sizes goes to the lists
    top->addWidget(middle);
    top->addLayout(col3, 2);

    // Side, echelon filter and unit types. The edit mode shows the side as
    // text in a block of the size the create mode's side and echelon take,
    // so that both modes lay out every other control alike.
    if (create) {
        QWidget *side = side_and_echelon(this, optNat, optFilter, &cboEchelon);
        for (int i = 0; i < 2; ++i)
            click::on(optNat[i], " when switching sides.", [this, i] { optNat_Click(i); });
        for (int i = 0; i < 12; ++i)
            click::on(optFilter[i], " when filtering unit types.", [this, i] { optFilter_Click(i); });
        side->setFixedSize(side->sizeHint());
        col1->addWidget(side);
    } else {
        auto *side = new QWidget(this);
        side->setObjectName("unit_dialog_side");
        auto *sl = new QVBoxLayout(side);
        sl->setContentsMargins(0, 0, 0, 0);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel("Affiliation", side));
        lblAffiliation = new QLabel(side);
        lblAffiliation->setObjectName("lblAffiliation");
        row->addWidget(lblAffiliation);
        row->addStretch(1);
        sl->addLayout(row);
        sl->addStretch(1);
        std::array<QRadioButton *, 2> nat{};
        std::array<QRadioButton *, 12> filter{};
        QComboBox *echelon = nullptr;
        const std::unique_ptr<QWidget> twin(side_and_echelon(nullptr, nat, filter, &echelon));
        side->setFixedSize(twin->sizeHint());
        col1->addWidget(side);
    }
    col1->addWidget(new QLabel("Unit type", this));
    lstUnitTypes = new QListWidget(this);
    lstUnitTypes->setObjectName("lstUnitTypes");
    lstUnitTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    keep_whole_rows(lstUnitTypes);
    col1->addWidget(lstUnitTypes);
    connect(lstUnitTypes, &QListWidget::itemSelectionChanged, this, [this] {
        ui::trap(" when choosing a unit type.", [this] { lstUnitTypes_Click(); });
    });
    auto *limit = new QLabel("Only list those unit types containing the word(s):", this);
    // Two lines in the narrow column. A label that asks for its height by its
    // width would make the scrolling page as tall as its preferred height.
    limit->setWordWrap(true);
    QSizePolicy no_hfw = limit->sizePolicy();
    no_hfw.setHeightForWidth(false);
    limit->setSizePolicy(no_hfw);
    limit->setMinimumHeight(2 * limit->fontMetrics().lineSpacing());
    limit->setMinimumWidth(limit->fontMetrics().horizontalAdvance(limit->text()) * 3 / 5);
    col1->addWidget(limit);
    txtTypeLimit = edit(this, "txtTypeLimit");
    col1->addWidget(txtTypeLimit);
    col1->addStretch(1);  // the lists hold whole rows: what is left lies below
    connect(txtTypeLimit, &QLineEdit::textChanged, this, [this] {
        ui::trap(" when filtering unit types.", [this] { list_unittypes(); });
    });

    // Fields.
    auto *fields = new QGridLayout;
    int r = 0;
    auto add_row = [&](QLabel *label, QWidget *w, QWidget *after) {
        fields->addWidget(label, r, 0);
        fields->addWidget(w, r, 1);
        if (after) fields->addWidget(after, r, 2);
        ++r;
    };
    auto add = [&](const QString &label, QWidget *w, QWidget *after = nullptr) {
        add_row(new QLabel(label, this), w, after);
    };
    auto add_mode = [&](const QString &in_create, const QString &in_edit, QWidget *w, QWidget *after = nullptr) {
        add_row(mode_label(this, create, in_create, in_edit), w, after);
    };
    cboUnitClass = combo(this, "cboUnitClass", unit_classes());
    combo_text::show(cboUnitClass, kSelectOne);
    add("Select unit class:", cboUnitClass);
    txtUnitName = edit(this, "txtUnitName");
    add("Unit name", txtUnitName);
    if (create) txtUnitName->installEventFilter(this);
    cboNationality = combo(this, "cboNationality", nationalities());
    combo_text::show(cboNationality, "Soviet");
    add("Nationality", cboNationality);
    // The name boxes take the whole width of the fields under their labels,
    // and at least their prompt's: the prompt shows whole.
    auto add_wide = [&](const QString &label, QComboBox *c, const QString &prompt) {
        c->setMinimumWidth(width_for_text(c, prompt));
        fields->addWidget(new QLabel(label, this), r++, 0, 1, 3);
        fields->addWidget(c, r++, 0, 1, 3);
    };
    cboPlayerName = combo(this, "cboPlayerName", {});
    // Both modes take the width of the create mode's prompts, the longer.
    add_wide("Player name", cboPlayerName, kCreatePlayerPrompt);
    txtPlayerEmail = edit(this, "txtPlayerEmail");
    add("Player email", txtPlayerEmail);
    cboGmName = combo(this, "cboGmName", {});
    add_wide("GM name", cboGmName, kCreateGmPrompt);
    txtGmEmail = edit(this, "txtGmEmail");
    add("GM email", txtGmEmail);
    connect(cboPlayerName, &QComboBox::editTextChanged, this, [this] { cboPlayerName_Change(); });
    connect(cboGmName, &QComboBox::editTextChanged, this, [this] { cboGmName_Change(); });
    txtSupplyReq = edit(this, "txtSupplyReq");
    add_mode("Supply requirements", "Supply req.", txtSupplyReq,
             mode_label(this, create, "ton(s) pr day", "ton pr day"));
    txtCurrentSupply = edit(this, "txtCurrentSupply");
    add("Current supply", txtCurrentSupply, mode_label(this, create, "ton(s)", "ton"));
    cboUnitState = combo(this, "cboUnitState", unit_colors::state_texts(), false);
    cboUnitState->setPlaceholderText(unit_colors::kNoStateText);
    cboUnitState->setCurrentIndex(-1);
    picUnitState = new QLabel(this);
    picUnitState->setObjectName("picUnitState");
    picUnitState->setFixedSize(19, 21);
    picUnitState->setAutoFillBackground(true);
    set_state_swatch(unit_colors::kButtonFace);
    connect(cboUnitState, &QComboBox::currentIndexChanged, this, [this] { cboUnitState_Click(); });
    add_mode("", "Unit state", cboUnitState, picUnitState);
    cboOpStatus = combo(this, "cboOpStatus", op_statuses());
    combo_text::show(cboOpStatus, "Deployed");
    add_mode("OP status:", "OP status", cboOpStatus);
    cboFitness = combo(this, "cboFitness", fitnesses());
    combo_text::show(cboFitness, "100 %");
    add_mode("Fitness:", "Fitness", cboFitness);
    col2->addLayout(fields);

    // Colours and preview.
    auto *colors = new QGroupBox("Pre-made colors", this);
    colors->setMinimumSize(158 + 7 * 22 + 10, 4 * 22 + 30);
    for (int i = 0; i < 56; ++i) {
        auto *sw = new QLabel(colors);
        sw->setObjectName(QStringLiteral("picPremadeColor_%1").arg(i));
        sw->setGeometry(5 + unit_colors::swatch_left(i), 20 + unit_colors::swatch_top(i), 20, 20);
        sw->setAutoFillBackground(true);
        sw->setToolTip(QString::fromLatin1(unit_colors::palette()[i].name));
        sw->setProperty("swatch", i);
        paint_swatch(sw, unit_colors::palette()[i].color);
        sw->installEventFilter(this);
        picPremadeColor[i] = sw;
    }
    col2->addWidget(colors);
    auto *crow = new QHBoxLayout;
    crow->addWidget(mode_label(this, create, "selected color", "currently selected color"));
    picColor = new QLabel(this);
    picColor->setObjectName("picColor");
    picColor->setFixedSize(29, 31);
    picColor->setAutoFillBackground(true);
    crow->addWidget(picColor);
    crow->addWidget(mode_label(this, create, "Preview", "Unit preview"));
    picUnitTemp = new QLabel(this);
    picUnitTemp->setObjectName("picUnitTemp");
    picUnitTemp->setFixedSize(29, 31);
    crow->addWidget(picUnitTemp);
    col2->addLayout(crow);
    auto *cbtn = new QGridLayout;
    cmdColor = click::button(this, "cmdColor", "Select any color");
    cmdCopyColor = click::button(this, "cmdCopyColor", "Copy unit color");
    cmdCopyColor->setToolTip("Click on a unit on the map to use it's color.");
    cmdDefaultAlliedColor = click::button(this, "cmdDefaultAlliedColor", "Default Allied Color");
    cmdDefaultAxisColor = click::button(this, "cmdDefaultAxisColor", "Default Axis Color");
    cbtn->addWidget(cmdColor, 0, 0);
    cbtn->addWidget(cmdCopyColor, 0, 1);
    cbtn->addWidget(cmdDefaultAlliedColor, 1, 0);
    cbtn->addWidget(cmdDefaultAxisColor, 1, 1);
    col2->addLayout(cbtn);
    connect(cmdColor, &QPushButton::clicked, this, [this] { cmdColor_Click(); });
    click::on(cmdCopyColor, " when copying a unit color.", [this] { cmdCopyColor_Click(); });
    connect(cmdDefaultAlliedColor, &QPushButton::clicked, this, [this] { cmdDefaultAlliedColor_Click(); });
    connect(cmdDefaultAxisColor, &QPushButton::clicked, this, [this] { cmdDefaultAxisColor_Click(); });

    // Force elements.
    auto *feg = new QGroupBox("Force elements", this);
    auto *fg = new QGridLayout(feg);
    chkManualFE = new QCheckBox("free-text", feg);
    chkManualFE->setObjectName("chkManualFE");
    fg->addWidget(chkManualFE, 0, 0);
    click::on(chkManualFE, " when listing force elements.", [this] { chkManualFE_Click(); });
    auto *affb = new QGroupBox("Affiliation", feg);
    auto *affl = new QHBoxLayout(affb);
    const char *affc[] = {"Allied", "Axis"};
    for (int i = 0; i < 2; ++i) {
        optFEAff[i] = option(affb, QStringLiteral("optFEAff_%1").arg(i), affc[i]);
        affl->addWidget(optFEAff[i]);
        click::on(optFEAff[i], " when listing force elements.", [this] { list_all_force_elements(); });
    }
    optFEAff[0]->setChecked(true);
    fg->addWidget(affb, 0, 1, 1, 3);
    auto *typb = new QGroupBox("Type", feg);
    auto *typl = new QGridLayout(typb);
    const char *typc[] = {"Infantry", "Tank", "Wheeled vehicle", "Armored Car", "Artillery", "AT gun", "Headquarter", "All"};
    for (int i = 0; i < 8; ++i) {
        optFEType[i] = option(typb, QStringLiteral("optFEType_%1").arg(i), typc[i]);
        typl->addWidget(optFEType[i], i / 4, i % 4);
        click::on(optFEType[i], " when listing force elements.", [this] { list_all_force_elements(); });
    }
    optFEType[7]->setChecked(true);
    fg->addWidget(typb, 1, 0, 1, 4);
    cboForceElements = combo(feg, "cboForceElements", {});
    fg->addWidget(cboForceElements, 2, 0, 1, 4);
    txtFEQty = edit(feg, "txtFEQty");
    cboFEExperience = combo(feg, "cboFEExperience", experiences());
    combo_text::show(cboFEExperience, "Regular");
    txtFEAmmo = edit(feg, "txtFEAmmo");
    txtMIA = edit(feg, "txtMIA");
    txtKIA = edit(feg, "txtKIA");
    txtMIA->setText("0");
    txtKIA->setText("0");
    fg->addWidget(new QLabel("Quantity", feg), 3, 0);
    fg->addWidget(new QLabel("Experience", feg), 3, 1);
    fg->addWidget(new QLabel("Ammo", feg), 3, 2);
    fg->addWidget(new QLabel("Casulties:", feg), 3, 3);
    fg->addWidget(txtFEQty, 4, 0);
    fg->addWidget(cboFEExperience, 4, 1);
    fg->addWidget(txtFEAmmo, 4, 2);
    auto *cas = new QHBoxLayout;
    cas->addWidget(txtMIA);
    cas->addWidget(new QLabel("MIA", feg));
    cas->addWidget(txtKIA);
    cas->addWidget(new QLabel("KIA", feg));
    fg->addLayout(cas, 4, 3);
    connect(txtFEQty, &QLineEdit::textChanged, this, [this] { txtFEQty_Change(); });
    connect(txtFEAmmo, &QLineEdit::textChanged, this, [this] { txtFEAmmo_Change(); });
    cmdFEAdd = click::button(feg, "cmdFEAdd", "Add");
    cmdFEDelete = click::button(feg, "cmdFEDelete", "Delete selected");
    cmdFEDeleteAll = click::button(feg, "cmdFEDeleteAll", "Delete all");
    cmdEditUFE = click::button(feg, "cmdEditUFE", "Edit");
    fg->addWidget(cmdFEAdd, 5, 0);
    fg->addWidget(cmdFEDelete, 5, 1);
    fg->addWidget(cmdFEDeleteAll, 5, 2);
    fg->addWidget(cmdEditUFE, 5, 3);
    for (auto *b : {cmdFEAdd, cmdFEDelete, cmdFEDeleteAll, cmdEditUFE}) b->setEnabled(false);
    lstFE = new QListWidget(feg);
    lstFE->setObjectName("lstFE");
    keep_whole_rows(lstFE);
    fg->addWidget(lstFE, 6, 0, 1, 4);
    connect(cmdFEAdd, &QPushButton::clicked, this, [this] { cmdFEAdd_Click(); });
    connect(cmdFEDelete, &QPushButton::clicked, this, [this] { cmdFEDelete_Click(); });
    connect(cmdFEDeleteAll, &QPushButton::clicked, this, [this] { cmdFEDeleteAll_Click(); });
    connect(cmdEditUFE, &QPushButton::clicked, this, [this] { lstFE_DblClick(); });
    connect(lstFE, &QListWidget::itemClicked, this, [this] { lstFE_Click(); });
    connect(lstFE, &QListWidget::itemDoubleClicked, this, [this] { lstFE_DblClick(); });
    col3->addWidget(feg);

    // HQ and subordinates.
    auto *hqg = new QGroupBox("Select unit's HQ/subordinates", this);
    auto *hl = new QGridLayout(hqg);
    auto *pcf = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        optFilterParentChild[i] =
            option(hqg, QStringLiteral("optFilterParentChild_%1").arg(i), echelons::filter_captions()[i]);
        pcf->addWidget(optFilterParentChild[i], i / 4, i % 4);
        click::on(optFilterParentChild[i], " when listing units.", [this, i] { optFilterParentChild_Click(i); });
    }
    optFilterParentChild[0]->setChecked(true);
    hl->addLayout(pcf, 0, 0, 1, 3);
    lstParentChild = new QListWidget(hqg);
    lstParentChild->setObjectName("lstParentChild");
    keep_whole_rows(lstParentChild);
    lstParentChild->setSelectionMode(QAbstractItemView::ExtendedSelection);
    hl->addWidget(lstParentChild, 1, 0, 1, 3);
    cmdSetParent = click::button(hqg, "cmdSetParent", "Assign selected as HQ to this unit");
    cmdSetChildren = click::button(hqg, "cmdSetChildren", "Assign selected as this unit's subordinated unit(s)");
    hl->addWidget(cmdSetParent, 2, 0, 1, 3);
    hl->addWidget(cmdSetChildren, 3, 0, 1, 3);
    hl->addWidget(new QLabel("Assigned HQ:", hqg), 4, 0);
    // The HQ's name in a box of its own width: a long name is cut there (the
    // whole name is its tip) and moves no control.
    lblParent = new BoundedLabel(hqg, 24, 1);
    lblParent->setText(kNoHq);
    lblParent->setObjectName("lblParent");
    hl->addWidget(lblParent, 4, 1);
    cmdClearParent = click::button(hqg, "cmdClearParent", "Clear");
    hl->addWidget(cmdClearParent, 4, 2);
    hl->addWidget(new QLabel("Subordinate units", hqg), 5, 0);
    lstSubordinates = new QListWidget(hqg);
    lstSubordinates->setObjectName("lstSubordinates");
    keep_whole_rows(lstSubordinates);
    hl->addWidget(lstSubordinates, 6, 0, 1, 3);
    cmdRemSub = click::button(hqg, "cmdRemSub", "Remove selected");
    cmdClearChildren = click::button(hqg, "cmdClearChildren", "Clear all");
    hl->addWidget(cmdRemSub, 7, 0);
    hl->addWidget(cmdClearChildren, 7, 1);
    connect(cmdSetParent, &QPushButton::clicked, this, [this] { cmdSetParent_Click(); });
    connect(cmdSetChildren, &QPushButton::clicked, this, [this] { cmdSetChildren_Click(); });
    connect(cmdClearParent, &QPushButton::clicked, this, [this] { cmdClearParent_Click(); });
    connect(cmdRemSub, &QPushButton::clicked, this, [this] { cmdRemSub_Click(); });
    connect(cmdClearChildren, &QPushButton::clicked, this, [this] { cmdClearChildren_Click(); });
    col3->addWidget(hqg);
    col3->addStretch(1);

    // Commit and Exit.
    auto *brow = new QHBoxLayout;
    if (create) {
        cmdCreate = click::button(this, "cmdCreate", "Create");
        cmdCreate->setEnabled(false);
        brow->addWidget(cmdCreate);
        connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    } else {
        cmdUpdate = click::button(this, "cmdUpdate", "Update");
        brow->addWidget(cmdUpdate);
        connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    }
    cmdExit = click::button(this, "cmdExit", "Exit");
    brow->addWidget(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    col2->addLayout(brow);
    middle->setFixedWidth(middle->minimumSizeHint().width());

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("unit_dialog_scroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setFocusPolicy(Qt::NoFocus);  // the first control takes the focus, as before
    scroll_->setWidget(page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
}

void UnitDialog::keep_whole_rows(QListWidget *l) {
    show_whole_rows(l);
    const int h = row_height(l);
    set_rows(l, h, kLeastRows);
    row_lists_.push_back({l, h, kLeastRows});
}

void UnitDialog::fit_to_screen() {
    // The page's least size where the screen's work area has room for it and
    // its frame above the owner's status bar, else that room: the page then
    // scrolls. The window lies in the middle of that room.
    QWidget *anchor = parentWidget() ? parentWidget()->window() : this;
    QScreen *scr = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!scr) return;
    const QMargins frame = dialog_frame::frame_margins(this);
    const QRect area = scr->availableGeometry();
    int bottom = area.bottom() + 1;
    if (const auto bar_top = dialog_frame::status_bar_top(parentWidget()); bar_top && *bar_top > area.top())
        bottom = std::min(bottom, *bar_top);
    const QSize room(area.width() - frame.left() - frame.right(),
                     bottom - area.top() - frame.top() - frame.bottom());
    // The lists take one more row each in turn while the page still fits that
    // room, up to a dozen rows: a list is whole rows at every size, and shows
    // more of them where the screen has room. The room does not depend on the
    // mode, nor the page's least size, so both modes get the same rows.
    QWidget *page = scroll_->widget();
    for (auto &r : row_lists_) {
        r.rows = kLeastRows;
        set_rows(r.list, r.row_h, r.rows);
        relayout_up_to(r.list, page);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (auto &r : row_lists_) {
            if (r.rows >= kMostRows) continue;
            set_rows(r.list, r.row_h, r.rows + 1);
            relayout_up_to(r.list, page);
            if (page->minimumSizeHint().height() <= room.height()) {
                ++r.rows;
                grew = true;
            } else {
                set_rows(r.list, r.row_h, r.rows);
                relayout_up_to(r.list, page);
            }
        }
    }
    const QSize size = QSize(page->sizeHint().width(), page->minimumSizeHint().height()).boundedTo(room);
    const QPoint inner(area.left() + (room.width() - size.width()) / 2 + frame.left(),
                       area.top() + (room.height() - size.height()) / 2 + frame.top());
    setGeometry(QRect(inner, size));
}

void UnitDialog::showEvent(QShowEvent *e) {
    if (!fitted_) {
        fit_to_screen();
        fitted_ = true;
    }
    QDialog::showEvent(e);
}

void UnitDialog::fill_game_masters() {
    // Filling an editable list makes its first entry the text: the e-mail
    // lookup must not take that for a choice.
    QSignalBlocker block(cboGmName);
    cboGmName->clear();
    for (const auto &g : state().colGameMasters) cboGmName->addItem(g->name);
}

void UnitDialog::form_load() {
    if (is_create()) {
        fill_game_masters();
        combo_text::show(cboGmName, kCreateGmPrompt);
        refill_players();
        combo_text::show(cboPlayerName, kCreatePlayerPrompt);
        set_color(unit_colors::kAlliedDefault);
        list_unittypes();
        list_all_units();
        list_all_force_elements();
    } else {
        list_unittypes();
        list_all_force_elements();
        list_all_units();
        fill_game_masters();
    }
}

bool UnitDialog::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseButtonPress) {
        const QVariant v = o->property("swatch");
        if (v.isValid()) {
            picPremadeColor_Click(v.toInt());
            return true;
        }
    }
    if (o == txtUnitName && e->type() == QEvent::FocusIn && is_create())
        QTimer::singleShot(0, txtUnitName, [w = txtUnitName] { w->selectAll(); });
    return QDialog::eventFilter(o, e);
}

QString UnitDialog::side() const {
    if (is_create()) return optNat[0]->isChecked() ? "Allied" : "Axis";
    return affiliation;
}

QString UnitDialog::dialog_echelon() const { return is_create() ? cboEchelon->currentText() : current_Echelon; }
