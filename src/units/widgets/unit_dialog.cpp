#include "units/widgets/unit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "units/edit_fe.h"
#include "units/unit_colors.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/unit_color_list.h"

using namespace unit_dialog;

namespace {

QPointer<UnitDialog> g_create, g_edit;

// The least height of the lists of the right column (a few rows), so that the
// whole dialog fits a 1024 x 768 screen; they grow where there is room.
constexpr int kShortList = 48;

QStringList selected_lines(const QListWidget *l) {
    QList<int> rows;
    for (auto *it : l->selectedItems()) rows << l->row(it);
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (int r : rows) out << l->item(r)->text();
    return out;
}

QString selected_line(const QListWidget *l) {
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

void paint_swatch(QLabel *l, int32_t c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, unit_colors::to_qcolor(c));
    l->setPalette(p);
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
    top->setContentsMargins(6, 6, 6, 6);
    auto *col1 = new QVBoxLayout;
    auto *col2 = new QVBoxLayout;
    auto *col3 = new QVBoxLayout;
    top->addLayout(col1, 1);  // room beyond the least sizes goes to the lists
    top->addLayout(col2);
    top->addLayout(col3, 2);

    // Side, echelon filter and unit types.
    if (create) {
        auto *aff = new QGroupBox("Affiliation", this);
        auto *al = new QVBoxLayout(aff);
        optNat[0] = option(aff, "optNat_0", "Allied forces");
        optNat[1] = option(aff, "optNat_1", "Axis forces");
        optNat[0]->setChecked(true);
        for (int i = 0; i < 2; ++i) {
            al->addWidget(optNat[i]);
            click::on(optNat[i], " when switching sides.", [this, i] { optNat_Click(i); });
        }
        col1->addWidget(aff);
        auto *filt = new QGroupBox("Filter", this);
        auto *fl = new QGridLayout(filt);
        for (int i = 0; i < 12; ++i) {
            optFilter[i] = option(filt, QStringLiteral("optFilter_%1").arg(i), echelons::filter_captions()[i]);
            fl->addWidget(optFilter[i], i / 2, i % 2);
            click::on(optFilter[i], " when filtering unit types.", [this, i] { optFilter_Click(i); });
        }
        optFilter[0]->setChecked(true);
        col1->addWidget(filt);
        cboEchelon = combo(this, "cboEchelon", echelons::all());
        combo_text::show(cboEchelon, QString());
        col1->addWidget(new QLabel("Set echelon manually", this));
        col1->addWidget(cboEchelon);
    } else {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel("Affiliation", this));
        lblAffiliation = new QLabel(this);
        lblAffiliation->setObjectName("lblAffiliation");
        row->addWidget(lblAffiliation);
        col1->addLayout(row);
    }
    col1->addWidget(new QLabel("Unit type", this));
    lstUnitTypes = new QListWidget(this);
    lstUnitTypes->setObjectName("lstUnitTypes");
    lstUnitTypes->setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(txtTypeLimit, &QLineEdit::textChanged, this, [this] {
        ui::trap(" when filtering unit types.", [this] { list_unittypes(); });
    });

    // Fields.
    auto *fields = new QGridLayout;
    int r = 0;
    auto add = [&](const QString &label, QWidget *w, QWidget *after = nullptr) {
        fields->addWidget(new QLabel(label, this), r, 0);
        fields->addWidget(w, r, 1);
        if (after) fields->addWidget(after, r, 2);
        ++r;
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
    add_wide("Player name", cboPlayerName, create ? kCreatePlayerPrompt : kEditPlayerPrompt);
    txtPlayerEmail = edit(this, "txtPlayerEmail");
    add("Player email", txtPlayerEmail);
    cboGmName = combo(this, "cboGmName", {});
    add_wide("GM name", cboGmName, create ? kCreateGmPrompt : kEditGmPrompt);
    txtGmEmail = edit(this, "txtGmEmail");
    add("GM email", txtGmEmail);
    connect(cboPlayerName, &QComboBox::editTextChanged, this, [this] { cboPlayerName_Change(); });
    connect(cboGmName, &QComboBox::editTextChanged, this, [this] { cboGmName_Change(); });
    txtSupplyReq = edit(this, "txtSupplyReq");
    add(create ? "Supply requirements" : "Supply req.", txtSupplyReq,
        new QLabel(create ? "ton(s) pr day" : "ton pr day", this));
    txtCurrentSupply = edit(this, "txtCurrentSupply");
    add("Current supply", txtCurrentSupply, new QLabel(create ? "ton(s)" : "ton", this));
    cboUnitState = combo(this, "cboUnitState", unit_colors::state_texts(), false);
    cboUnitState->setPlaceholderText(unit_colors::kNoStateText);
    cboUnitState->setCurrentIndex(-1);
    picUnitState = new QLabel(this);
    picUnitState->setObjectName("picUnitState");
    picUnitState->setFixedSize(19, 21);
    picUnitState->setAutoFillBackground(true);
    set_state_swatch(unit_colors::kButtonFace);
    connect(cboUnitState, &QComboBox::currentIndexChanged, this, [this] { cboUnitState_Click(); });
    add(create ? "" : "Unit state", cboUnitState, picUnitState);
    cboOpStatus = combo(this, "cboOpStatus", op_statuses());
    combo_text::show(cboOpStatus, "Deployed");
    add(create ? "OP status:" : "OP status", cboOpStatus);
    cboFitness = combo(this, "cboFitness", fitnesses());
    combo_text::show(cboFitness, "100 %");
    add(create ? "Fitness:" : "Fitness", cboFitness);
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
    crow->addWidget(new QLabel(create ? "selected color" : "currently selected color", this));
    picColor = new QLabel(this);
    picColor->setObjectName("picColor");
    picColor->setFixedSize(29, 31);
    picColor->setAutoFillBackground(true);
    crow->addWidget(picColor);
    crow->addWidget(new QLabel(create ? "Preview" : "Unit preview", this));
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
    lstFE->setMinimumHeight(kShortList);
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
    lstParentChild->setMinimumHeight(kShortList);
    lstParentChild->setSelectionMode(QAbstractItemView::ExtendedSelection);
    hl->addWidget(lstParentChild, 1, 0, 1, 3);
    cmdSetParent = click::button(hqg, "cmdSetParent", "Assign selected as HQ to this unit");
    cmdSetChildren = click::button(hqg, "cmdSetChildren", "Assign selected as this unit's subordinated unit(s)");
    hl->addWidget(cmdSetParent, 2, 0, 1, 3);
    hl->addWidget(cmdSetChildren, 3, 0, 1, 3);
    hl->addWidget(new QLabel("Assigned HQ:", hqg), 4, 0);
    lblParent = new QLabel(kNoHq, hqg);
    lblParent->setObjectName("lblParent");
    hl->addWidget(lblParent, 4, 1);
    cmdClearParent = click::button(hqg, "cmdClearParent", "Clear");
    hl->addWidget(cmdClearParent, 4, 2);
    hl->addWidget(new QLabel("Subordinate units", hqg), 5, 0);
    lstSubordinates = new QListWidget(hqg);
    lstSubordinates->setObjectName("lstSubordinates");
    lstSubordinates->setMinimumHeight(kShortList);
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

void UnitDialog::fit_to_screen() {
    // The page's own size where the screen's work area has room for it and
    // its frame, else the work area: the page then scrolls.
    QWidget *anchor = parentWidget() ? parentWidget()->window() : this;
    QScreen *scr = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!scr) return;
    QMargins frame;
    if (windowHandle() && !windowHandle()->frameMargins().isNull())
        frame = windowHandle()->frameMargins();
    else if (anchor != this && anchor->windowHandle())
        frame = anchor->windowHandle()->frameMargins();
    const QRect area = scr->availableGeometry();
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    // The lists' own wish would make the page as tall as a large screen: a
    // few rows more than their least is enough.
    QWidget *page = scroll_->widget();
    QSize want = page->sizeHint();
    want.setHeight(std::min(want.height(), page->minimumSizeHint().height() + 120));
    resize(want.boundedTo(room));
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

// --- Fields ---------------------------------------------------------------

void UnitDialog::list_unittypes() {
    QSignalBlocker block(lstUnitTypes);
    lstUnitTypes->clear();
    if (is_create()) {
        for (int i = 0; i < 12; ++i)
            if (optFilter[i]->isChecked()) {
                current_Echelon = echelons::filter_captions()[i];
                break;
            }
        combo_text::show(cboEchelon, current_Echelon == kShowAll ? QString() : current_Echelon);
    }
    lstUnitTypes->addItems(unit_types(side(), current_Echelon, txtTypeLimit->text()));
    lstUnitTypes->setCurrentRow(-1);
    lstUnitTypes->clearSelection();
}

void UnitDialog::lstUnitTypes_Click() {
    const QString row = selected_line(lstUnitTypes);
    if (row.isEmpty()) return;
    current_unittype = row;
    if (is_create() && optFilter[0]->isChecked()) current_Echelon = echelon_from_type_name(current_unittype);
    if (is_create()) combo_text::show(cboEchelon, current_Echelon);
    current_symbol = unit_type(side(), current_unittype)->fullname;
    show_preview(unit_colors::preview(current_symbol, color_));
    if (is_create()) cmdCreate->setEnabled(true);
}

void UnitDialog::optFilter_Click(int index) {
    list_unittypes();
    clear_preview();
    cmdCreate->setEnabled(false);
    if (index >= 1 && index <= 6) {
        combo_text::show(cboUnitClass, "Rear echelon");
        cboUnitClass->setEnabled(false);
    } else {
        combo_text::show(cboUnitClass, kSelectOne);
        cboUnitClass->setEnabled(true);
    }
}

void UnitDialog::optNat_Click(int index) {
    list_unittypes();
    optFEAff[index]->setChecked(true);
    list_all_force_elements();
    clear_preview();
    cmdCreate->setEnabled(false);
    set_color(index == 0 ? unit_colors::kAlliedDefault : unit_colors::kAxisDefault);
    combo_text::show(cboNationality, index == 0 ? "Soviet" : "German");
    refill_players();
    combo_text::show(cboPlayerName, kCreatePlayerPrompt);
    list_all_units();
}

void UnitDialog::refill_players() {
    QSignalBlocker block(cboPlayerName);
    const QString text = cboPlayerName->currentText();
    cboPlayerName->clear();
    if (side() == "Allied")
        for (const auto &p : state().colRussianPlayers) cboPlayerName->addItem(p->name);
    else
        for (const auto &p : state().colGermanPlayers) cboPlayerName->addItem(p->name);
    combo_text::show(cboPlayerName, text);
}

void UnitDialog::cboPlayerName_Change() {
    const QString t = cboPlayerName->currentText();
    if (side() == "Allied") {
        for (const auto &p : state().colRussianPlayers)
            if (p->name == t) txtPlayerEmail->setText(p->email);
    } else {
        for (const auto &p : state().colGermanPlayers)
            if (p->name == t) txtPlayerEmail->setText(p->email);
    }
}

void UnitDialog::cboGmName_Change() {
    const QString t = cboGmName->currentText();
    for (const auto &g : state().colGameMasters)
        if (g->name == t) txtGmEmail->setText(g->email);
}

void UnitDialog::cboUnitState_Click() {
    const int i = cboUnitState->currentIndex();
    set_state_swatch(i < 0 ? unit_colors::kButtonFace : unit_colors::state_color(static_cast<int16_t>(i)));
}

void UnitDialog::set_state_swatch(int32_t c) {
    state_color_ = c;
    paint_swatch(picUnitState, c);
}

// --- Colours ----------------------------------------------------------------

void UnitDialog::set_color(int32_t c) {
    color_ = c;
    paint_swatch(picColor, c);
}

void UnitDialog::show_preview(const QImage &img) {
    preview_ = img;
    picUnitTemp->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

void UnitDialog::clear_preview() { show_preview({}); }

void UnitDialog::update_color() { show_preview(unit_colors::preview(current_symbol, color_)); }

// A new colour redraws the preview that is shown; the echelon box is left
// as it is.
void UnitDialog::redraw_after_color_change() {
    if (!is_create())
        update_color();
    else if (!preview_.isNull() && !current_symbol.isEmpty())
        update_color();
}

void UnitDialog::cmdColor_Click() {
    const auto c = ui::current().choose_color(color_);
    if (!c) return;
    set_color(*c);
    redraw_after_color_change();
}

void UnitDialog::cmdDefaultAlliedColor_Click() {
    set_color(unit_colors::kAlliedDefault);
    redraw_after_color_change();
}

void UnitDialog::cmdDefaultAxisColor_Click() {
    set_color(unit_colors::kAxisDefault);
    redraw_after_color_change();
}

// The unit colour list answers through take_listed_color; its closing
// clears the waiting flag in every case.
void UnitDialog::cmdCopyColor_Click() {
    auto &s = state();
    s.copy_color_create = is_create();
    s.copy_color_edit = !is_create();
    unit_color_list::show_list(this);
}

void UnitDialog::take_listed_color(int32_t c) {
    set_color(c);
    picUnitTemp->setAutoFillBackground(true);
    paint_swatch(picUnitTemp, c);
    redraw_after_color_change();
}

void UnitDialog::picPremadeColor_Click(int index) {
    if (index < 0 || index >= 56) return;
    set_color(unit_colors::palette()[index].color);
    redraw_after_color_change();
}

// --- Force elements ---------------------------------------------------------

void UnitDialog::list_all_force_elements() {
    const int side_code = optFEAff[0]->isChecked() ? 0 : 1;
    int type = 7;
    for (int i = 0; i < 8; ++i)
        if (optFEType[i]->isChecked()) type = i;
    cboForceElements->clear();
    int n = 0;
    for (const auto &e : state().colForceElements) {
        ++n;
        if (e->affiliation != side_code) continue;
        if (type != 7 && e->force_type != type) continue;
        cboForceElements->addItem(QString::number(n) + " - " + e->description);
    }
    combo_text::show(cboForceElements, cboForceElements->count() ? cboForceElements->itemText(0) : QString());
}

void UnitDialog::chkManualFE_Click() {
    const bool ticked = chkManualFE->isChecked();
    for (auto *o : optFEType) o->setEnabled(!ticked);
    if (ticked) {
        cboForceElements->clear();
        combo_text::show(cboForceElements, QString());
    } else {
        list_all_force_elements();
    }
}

void UnitDialog::txtFEQty_Change() {
    const auto v = edit_fe::number_of(txtFEQty->text());
    cmdFEAdd->setEnabled(v && rounding::floor_val(*v) >= 1);
}

void UnitDialog::txtFEAmmo_Change() {
    const QString t = txtFEAmmo->text();
    if (t.isEmpty() || edit_fe::number_of(t)) return;
    ui::msgbox("Numbers only, please!", ui::OkOnly, ui::NoIcon, ui::kTitle);
    txtFEAmmo->clear();
}

void UnitDialog::cmdFEAdd_Click() {
    ui::trap(" when adding force elements.", [this] {
        const struct {
            QLineEdit *box;
            const char *message;
        } checks[] = {{txtFEAmmo, "Only numbers in the ammo field please!"},
                      {txtMIA, "Only numbers in the MIA field please!"},
                      {txtKIA, "Only numbers in the KIA field please!"}};
        for (const auto &c : checks) {
            if (!c.box->text().isEmpty() && !edit_fe::number_of(c.box->text())) {
                ui::msgbox(c.message, ui::OkOnly, ui::Exclamation, ui::kTitle);
                return;
            }
        }
        const QString choice = cboForceElements->currentText();
        const bool free = chkManualFE->isChecked();
        if (free && !entry_text::check(choice, "Force element")) return;
        if (!entry_text::check(cboFEExperience->currentText(), "Experience")) return;

        auto fe = std::make_shared<oUnitForceElements>();
        QString desc;
        if (free) {
            fe->Index = edit_fe::kFreeText;
            fe->free_text = choice;
            desc = choice;
        } else {
            const int at = choice.indexOf(" - ");
            if (at < 0) raise_error(err::TypeMismatch);
            const auto n = edit_fe::number_of(choice.left(at));
            if (!n) raise_error(err::TypeMismatch);
            fe->Index = rounding::to_int16(*n);
            desc = state().colForceElements.item(fe->Index)->description;
        }
        const auto q = edit_fe::number_of(txtFEQty->text());
        if (!q) raise_error(err::TypeMismatch);
        fe->quantity = rounding::to_int16(*q);
        fe->experience = cboFEExperience->currentText();
        const auto ammo = edit_fe::number_of(txtFEAmmo->text());
        fe->ammo = ammo ? rounding::to_int16(rounding::floor_val(*ammo)) : 0;
        // Read as they were checked above; a value past 16 bits is an overflow.
        const auto mia = edit_fe::int16_of(txtMIA->text()), kia = edit_fe::int16_of(txtKIA->text());
        if (!mia || !kia) raise_error(err::Overflow);
        fe->MIA = *mia;
        fe->KIA = *kia;
        fe->ID = object_ids::new_guid();
        const QString l = edit_fe::line(*fe, desc, edit_fe::LineKind::Added,
                                        is_create() ? edit_fe::Mode::Create : edit_fe::Mode::Edit,
                                        static_cast<int>(txtFEQty->text().size()));
        st.colTempFE.add(fe, fe->ID);
        lstFE->addItem(l);
    });
}

void UnitDialog::cmdFEDelete_Click() {
    ui::trap(" when removing force elements.", [this] {
        auto *it = lstFE->currentItem();
        if (!it || !it->isSelected()) return;
        st.colTempFE.remove(edit_fe::id_of_line(it->text()));
        delete lstFE->takeItem(lstFE->row(it));
    });
}

void UnitDialog::cmdFEDeleteAll_Click() {
    if (ui::msgbox("Delete all the force elements?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
    lstFE->clear();
    st.colTempFE.clear();
    cmdFEAdd->setEnabled(false);
    cmdFEDelete->setEnabled(false);
    cmdFEDeleteAll->setEnabled(false);
    if (is_create()) cmdEditUFE->setEnabled(false);
    txtFEAmmo->clear();
    txtFEQty->clear();
    combo_text::show(cboFEExperience, "Regular");
}

void UnitDialog::lstFE_Click() {
    if (lstFE->count() == 0) return;
    cmdFEDelete->setEnabled(true);
    cmdFEDeleteAll->setEnabled(true);
    cmdEditUFE->setEnabled(true);
}

void UnitDialog::lstFE_DblClick() {
    ui::trap(" when editing force elements.", [this] {
        auto *it = lstFE->currentItem();
        if (!it || !it->isSelected()) return;
        const QString line = it->text();
        const QString id = edit_fe::id_of_line(line);
        if (!id.startsWith('{')) {
            ui::msgbox("There is an error with the selected force element! Cannot edit, so please delete it.",
                       ui::OkOnly, ui::Exclamation, ui::kTitle);
            return;
        }
        edit_fe::edit_element(st.colTempFE.item(id), line);
        rebuild_fe_list();
    });
}

void UnitDialog::rebuild_fe_list() {
    lstFE->clear();
    const auto mode = is_create() ? edit_fe::Mode::Create : edit_fe::Mode::Edit;
    for (const auto &fe : st.colTempFE)
        lstFE->addItem(edit_fe::line(*fe, edit_fe::description(*fe), edit_fe::LineKind::Rebuilt, mode));
}

void UnitDialog::reset_fe_group(bool edit_button_too) {
    lstFE->clear();
    st.colTempFE.clear();
    cmdFEAdd->setEnabled(false);
    cmdFEDelete->setEnabled(false);
    cmdFEDeleteAll->setEnabled(false);
    if (edit_button_too) cmdEditUFE->setEnabled(false);
    txtFEAmmo->clear();
    txtFEQty->clear();
    combo_text::show(cboFEExperience, "Regular");
}

// --- HQ and subordinates ----------------------------------------------------

void UnitDialog::list_all_units() {
    if (state().colUnits.isEmpty()) return;
    lstParentChild->clear();
    QString filter = kShowAll;
    for (int i = 0; i < 12; ++i)
        if (optFilterParentChild[i]->isChecked()) filter = echelons::filter_captions()[i];
    lstParentChild->addItems(candidate_lines(side(), filter));
}

void UnitDialog::optFilterParentChild_Click(int) { list_all_units(); }

void UnitDialog::rebuild_subordinates() {
    lstSubordinates->clear();
    lstSubordinates->addItems(subordinate_lines(st));
}

void UnitDialog::cmdSetChildren_Click() {
    const QStringList rows = selected_lines(lstParentChild);
    if (rows.isEmpty()) return;
    set_children(st, rows, dialog_echelon());
    rebuild_subordinates();
}

void UnitDialog::cmdSetParent_Click() {
    const auto label = set_parent(st, selected_lines(lstParentChild), dialog_echelon(), edited_);
    if (label) lblParent->setText(*label);
}

void UnitDialog::cmdClearParent_Click() {
    lblParent->setText(kNoHq);
    clear_parent(st, edited_);
}

void UnitDialog::cmdRemSub_Click() {
    ui::trap(" when removing a subordinate unit.", [this] {
        const QString line = selected_line(lstSubordinates);
        if (line.isEmpty()) return;
        st.colTempChildren.remove(line.right(38));
        delete lstSubordinates->takeItem(lstSubordinates->currentRow());
    });
}

void UnitDialog::cmdClearChildren_Click() {
    st.colTempChildren.clear();
    lstSubordinates->clear();
}

void UnitDialog::reset_link_group() {
    st.reset();
    lstSubordinates->clear();
    lblParent->setText(kNoHq);
}

// --- Create, Update, Exit -----------------------------------------------------

Fields UnitDialog::fields() const {
    Fields f;
    f.side = side();
    f.unit_class = cboUnitClass->currentText();
    f.echelon = is_create() ? cboEchelon->currentText() : current_Echelon;
    f.name = txtUnitName->text();
    f.nationality = cboNationality->currentText();
    f.player_name = cboPlayerName->currentText();
    f.player_email = txtPlayerEmail->text();
    f.gm_name = cboGmName->currentText();
    f.gm_email = txtGmEmail->text();
    f.supply_req = txtSupplyReq->text();
    f.current_supply = txtCurrentSupply->text();
    f.state_text = cboUnitState->currentIndex() < 0 ? unit_colors::kNoStateText : cboUnitState->currentText();
    f.op_status = cboOpStatus->currentText();
    f.fitness = cboFitness->currentText();
    f.color = color_;
    f.unittype = current_unittype;
    f.symbol = current_symbol;
    return f;
}

void UnitDialog::cmdCreate_Click() {
    ui::trap(" when creating units.", [this] {
        const Fields f = fields();
        if (!validate(f, Mode::Create, st)) return;
        create_unit(f, st);
        reset_fe_group(true);
        reset_link_group();
        accept();
    });
}

void UnitDialog::cmdUpdate_Click() {
    ui::trap(" when updating units.", [this] {
        if (!edited_) raise_error(err::ObjectNotSet);
        if (!update_unit(*edited_, fields(), st)) return;
        reset_fe_group(false);
        reset_link_group();
        accept();
    });
}

void UnitDialog::cmdExit_Click() {
    st.reset();
    if (is_create()) {
        // A unit still waiting to be placed is given up.
        if (create_pending()) {
            drop_pending_create();
            state().frmMain.place_unit = false;
            state().current_unit.reset();
        }
        shell::current().enable_all(QStringLiteral("create units"));
    }
    edited_.reset();
    unload_requested = true;
    QDialog::reject();
}

void UnitDialog::reject() { cmdExit_Click(); }

// --- Edit mode opening --------------------------------------------------------

void UnitDialog::open_for(const std::shared_ptr<oUnits> &u) {
    auto &s = state();
    if (!u) raise_error(err::ObjectNotSet);
    // Every unit the links name must be there before anything is shown.
    std::shared_ptr<oUnits> hq;
    if (!u->parent_ID.isEmpty()) hq = s.colUnits.item(u->parent_ID);
    std::vector<std::shared_ptr<oUnits>> subs;
    for (const auto &c : u->children) subs.push_back(s.colUnits.item(c->ID));

    edited_ = u;
    st.reset();
    if (s.frmMain.imgUnit.exists(u->img_index)) show_preview(s.frmMain.imgUnit[u->img_index].picture);
    current_symbol = u->symbol;
    current_Echelon = u->echelon;
    affiliation = u->affiliation;
    current_unittype = u->unittype;
    set_color(u->color);
    {
        QSignalBlocker block(cboPlayerName);
        cboPlayerName->clear();
    }
    refill_players();

    txtUnitName->setText(u->name);
    txtCurrentSupply->setText(QString::number(u->current_supply));
    txtSupplyReq->setText(QString::number(u->supply_req));
    combo_text::show(cboFitness, u->fitness);
    combo_text::show(cboOpStatus, u->op_status);
    combo_text::show(cboGmName, u->gm_name.isEmpty() ? kEditGmPrompt : u->gm_name);
    txtGmEmail->setText(u->gm_email);
    combo_text::show(cboPlayerName, u->player_name.isEmpty() ? kEditPlayerPrompt : u->player_name);
    txtPlayerEmail->setText(u->player_email);
    combo_text::show(cboNationality, u->nationality);

    st.parent_ID = u->parent_ID;
    lblParent->setText(hq ? hq_label(*hq) : kNoHq);

    copy_links_for_edit(*u, st);
    lstSubordinates->clear();
    for (const auto &sub : subs)
        lstSubordinates->addItem(subordinate_line(hq_label(*sub), sub->ID, kOpeningSubordinateBlanks));
    lstFE->clear();
    for (const auto &fe : st.colTempFE)
        lstFE->addItem(edit_fe::line(*fe, edit_fe::description(*fe), edit_fe::LineKind::Opening, edit_fe::Mode::Edit));

    optFEAff[affiliation == "Allied" ? 0 : 1]->setChecked(true);
    list_all_force_elements();

    const int16_t code = u->state >= 0 && u->state <= 3 ? u->state : 4;
    cboUnitState->setCurrentIndex(code);
    cboUnitState_Click();

    combo_text::show(cboUnitClass, u->order_id);
    static const QStringList locked{"Battalion", "Regiment", "Brigade", "Division", "Corps", "Army"};
    cboUnitClass->setEnabled(!locked.contains(u->echelon));

    {
        QSignalBlocker block(txtTypeLimit);
        txtTypeLimit->clear();  // the unit's own type is always listed
    }
    list_unittypes();
    lstUnitTypes_Click();
    optFilterParentChild_Click(0);
    const auto found = lstUnitTypes->findItems(current_unittype, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) found.first()->setSelected(true);
}
