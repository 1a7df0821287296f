/*
 * Builds and runs the polygon tool panel. The constructor starts every control from
 * polygons::panel_settings(), so a new panel shows what was last stored, and each colour choice,
 * note, transparency, thickness and tool switch writes the panel's state back with store_settings,
 * where the polygon tools read it. show_tools redraws the six switches from the frmMain modes.
 * cmdDrawPolygon_Click opens the panel in the shell's slot under the polygons lock, while a second
 * press, Exit and the tool ending registered in install all close it through
 * cmdExitDrawPolygons_Click.
 */
#include "annotations/widgets/polygon_panel.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "annotations/polygon_tools.h"
#include "annotations/widgets/tool_panel.h"
#include "base/color.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/shell.h"
#include "core/tool_endings.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/toggle_button.h"

namespace polygons {
namespace {

// The ending handed to ui::trap and click::on for this panel's work; Delete all gets its own
// ending.
const QString kTail = QStringLiteral(" when drawing polygons.");

// Makes a named caption at a fixed place and returns it so the caller can restyle it.
QLabel *make_label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

// The one panel of the run, reached through panel(), discard_panel() and the tool ending set in
// install.
tool_panel::One<PolygonPanel> g_panel;

}  // namespace

PolygonPanel::PolygonPanel(QWidget *parent) : QWidget(parent), shell::Panel(QLatin1String(kPanelName)) {
    setObjectName("picPolygons");
    setAutoFillBackground(true);
    resize(335, 400);
    // The colours and the note are copied into the panel's own fields; store_settings writes those
    // fields back, so they are what the tools see.
    const auto &settings = polygons::panel_settings();
    fill_color_ = settings.fill_color;
    border_color_ = settings.border_color;
    font_color_ = settings.font_color;
    notes_ = settings.notes;

    auto *title = make_label(this, "lblDrawPolygonsTitle", "Draw polygons", QRect(8, 6, 300, 18));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *frame = new QGroupBox("Set transparency", this);
    frame->setObjectName("frameTransparency");
    frame->setGeometry(4, 28, 150, 72);
    optOpaque_ = new QRadioButton("Opaque", frame);
    optOpaque_->setObjectName("optPolyTransp_0");
    optOpaque_->setGeometry(8, 22, 136, 20);
    optSemi_ = new QRadioButton("Semi transparent", frame);
    optSemi_->setObjectName("optPolyTransp_1");
    optSemi_->setGeometry(8, 44, 136, 20);
    (settings.semi_transparent ? optSemi_ : optOpaque_)->setChecked(true);

    cmdPolygonColor_ = tool_panel::button(this, "cmdPolygonColor", "Fill color", QString(), QRect(162, 34, 100, 26));
    picPolygonFillcolor_ = tool_panel::swatch(this, "picPolygonFillcolor", QRect(270, 36, 28, 22));
    cmdPolygonBordercolor_ =
        tool_panel::button(this, "cmdPolygonBordercolor", "Border color", QString(), QRect(162, 68, 100, 26));
    picPolygonBordercolor_ = tool_panel::swatch(this, "picPolygonBordercolor", QRect(270, 70, 28, 22));

    make_label(this, "lblBorderThickness", "Select border thickness", QRect(8, 108, 200, 18));
    scrlPolygonBorderthickness_ = new QScrollBar(Qt::Horizontal, this);
    scrlPolygonBorderthickness_->setObjectName("scrlPolygonBorderthickness");
    // The range is set before the stored width, so setValue clamps it: a stored width of 0 shows
    // as 1 and 20 as 15, and the store_settings at the end of the constructor writes the clamped
    // value back.
    scrlPolygonBorderthickness_->setRange(1, 15);
    scrlPolygonBorderthickness_->setSingleStep(1);
    scrlPolygonBorderthickness_->setPageStep(3);
    scrlPolygonBorderthickness_->setValue(settings.border_width);
    scrlPolygonBorderthickness_->setGeometry(8, 128, 290, 18);

    cmdPolygonFontcolor_ = tool_panel::button(this, "cmdPolygonFontcolor", "Font color", QString(),
                                              QRect(8, 156, 100, 26));
    picPolygonFontcolor_ = tool_panel::swatch(this, "picPolygonFontcolor", QRect(116, 158, 28, 22));
    make_label(this, "lblPolygonNotes", "Notes", QRect(8, 190, 60, 18));
    txtPolygonNotes_ = new QLineEdit(settings.notes, this);
    txtPolygonNotes_->setObjectName("txtPolygonNotes");
    txtPolygonNotes_->setGeometry(8, 210, 290, 22);

    // The swatches are painted once the stored colours are in the fields; each later choice
    // repaints only its own swatch.
    paint_swatch(picPolygonFillcolor_, fill_color_);
    paint_swatch(picPolygonBordercolor_, border_color_);
    paint_swatch(picPolygonFontcolor_, font_color_);

    // The eight buttons of width 80 with gaps of 2 fill two rows from 4 to 330 (left edges 4, 86,
    // 168, 250); they are not reflowed for wider captions.
    const int row1 = 244, row2 = 276;
    cmdDrawPolygons_ =
        tool_panel::button(this, "cmdDrawPolygons", "Draw", "Start drawing polygons on the map",
                           QRect(4, row1, 80, 28));
    cmdEditPolygon_ = tool_panel::button(this, "cmdEditPolygon", "Move point", "Edit an existing polygon by moving points",
                                  QRect(86, row1, 80, 28));
    cmdInsertPointPolygon_ = tool_panel::button(
        this, "cmdInsertPointPolygon", "Insert point",
        "Click on a point to select it, then click again to insert a point after the selected one",
        QRect(168, row1, 80, 28));
    cmdMovePolygon_ = tool_panel::button(this, "cmdMovePolygon", "Move whole",
                                  "Move a whole polygon from one location to another", QRect(250, row1, 80, 28));
    cmdDeletePointPolygon_ =
        tool_panel::button(this, "cmdDeletePointPolygon", "Delete point",
                    "Delete a point in a polygon. NB! The polygon must have more than 3 points!", QRect(4, row2, 80, 28));
    cmdDeletePolygon_ = tool_panel::button(this, "cmdDeletePolygon", "Delete", "Delete a polygon by clicking on a point",
                                    QRect(86, row2, 80, 28));
    cmdDelAllPolygons_ =
        tool_panel::button(this, "cmdDelAllPolygons", "Delete all", "Delete all polygons", QRect(168, row2, 80, 28));
    cmdExitDrawPolygons_ =
        tool_panel::button(this, "cmdExitDrawPolygons", "Exit", "Exit the polygons tool", QRect(250, row2, 80, 28));

    // The style controls are read when a polygon is drawn or finished.
    connect(optSemi_, &QRadioButton::toggled, this, [this] { store_settings(); });
    // These two handlers only store; nothing on the panel previews transparency or thickness.
    connect(scrlPolygonBorderthickness_, &QScrollBar::valueChanged, this, [this] { store_settings(); });
    // A note the campaign file cannot hold is refused as it is typed.
    connect(txtPolygonNotes_, &QLineEdit::textEdited, this, [this](const QString &text) {
        ui::trap(kTail, [&] {
            // textEdited comes only from the user, so the setText that puts back the last accepted
            // note does not run this handler again; notes_ always holds the last text that passed
            // the check.
            if (!entry_text::check(text, "The note", entry_text::Field::Escaped)) {
                txtPolygonNotes_->setText(notes_);
                return;
            }
            notes_ = text;
            store_settings();
        });
    });
    // Each colour button passes its own member to choose_swatch_color, which repaints that swatch.
    click::on(cmdPolygonColor_, kTail, [this] { choose_swatch_color(picPolygonFillcolor_, fill_color_); });
    click::on(cmdPolygonBordercolor_, kTail, [this] { choose_swatch_color(picPolygonBordercolor_, border_color_); });
    click::on(cmdPolygonFontcolor_, kTail, [this] { choose_swatch_color(picPolygonFontcolor_, font_color_); });

    // The tool switches.
    const std::pair<QPushButton *, void (*)()> toggles[] = {
        {cmdDrawPolygons_, &cmdDrawPolygons_Click},        {cmdEditPolygon_, &cmdEditPolygon_Click},
        {cmdInsertPointPolygon_, &cmdInsertPointPolygon_Click}, {cmdMovePolygon_, &cmdMovePolygon_Click},
        {cmdDeletePointPolygon_, &cmdDeletePointPolygon_Click}, {cmdDeletePolygon_, &cmdDeletePolygon_Click}};
    for (const auto &[button, work] : toggles)
        click::on(button, kTail, [this, work = work] { store_settings(); work(); });
    click::on(cmdDelAllPolygons_, " when deleting polygons.", [this] { cmdDelAllPolygons_Click(); });
    // shell_ is set only by cmdDrawPolygon_Click; until then Exit uses shell::current().
    click::on(cmdExitDrawPolygons_, kTail, [this] { cmdExitDrawPolygons_Click(shell_ ? *shell_ : shell::current()); });

    listen();
    // Writes the starting values back, including a border width clamped by the scroll bar.
    store_settings();
    show_tools();
}

// Tells g_panel that this panel is going.
PolygonPanel::~PolygonPanel() { g_panel.forget(this); }

void PolygonPanel::paint_swatch(QFrame *swatch, int32_t c) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, color::to_qcolor(c));
    swatch->setPalette(p);
}

// c names one of the colour members, so the chosen colour is written straight into it before the
// swatch is repainted and the settings stored.
void PolygonPanel::choose_swatch_color(QFrame *swatch, int32_t &c) {
    // Cancel keeps the swatch as it was.
    if (auto chosen = ui::current().choose_color(c)) {
        c = *chosen;
        paint_swatch(swatch, c);
        store_settings();
    }
}

void PolygonPanel::store_settings() {
    auto &s = polygons::panel_settings();
    s.fill_color = fill_color_;
    s.border_color = border_color_;
    s.font_color = font_color_;
    // The scroll bar's value stays within 1 to 15, so the cast to int16_t keeps it.
    s.border_width = static_cast<int16_t>(scrlPolygonBorderthickness_->value());
    s.semi_transparent = optSemi_->isChecked();
    s.notes = notes_;
}

void PolygonPanel::show_tools() {
    const auto &m = state().frmMain;
    const bool any = any_tool_on();
    const std::pair<QPushButton *, bool> toggles[] = {
        {cmdDrawPolygons_, m.draw_polygons_mode},         {cmdEditPolygon_, m.move_polypoint_mode},
        {cmdInsertPointPolygon_, m.ins_polypoint_mode},   {cmdMovePolygon_, m.move_polygon_mode},
        {cmdDeletePointPolygon_, m.del_polypoint_mode}, {cmdDeletePolygon_, m.del_polygon_mode}};
    for (const auto &[button, on] : toggles) {
        toggle_button::set_pressed(button, on);
        button->setEnabled(!any || on);
    }
    // Delete all also stays enabled while the delete-polygon or delete-point tool is on. Example:
    // with move_polygon_mode on, Move whole and Exit are the only enabled buttons.
    cmdDelAllPolygons_->setEnabled(!any || m.del_polygon_mode || m.del_polypoint_mode);
    cmdExitDrawPolygons_->setEnabled(true);
}

void PolygonPanel::cmdDrawPolygon_Click(shell::Shell &sh) {
    shell_ = &sh;
    if (sh.shown_panel() != this) {
        // The button name cmdDrawPolygon is the one install registers, and the lock name polygons
        // is the one Exit releases.
        sh.set_pressed("cmdDrawPolygon", true);
        store_settings();
        sh.show_panel(this);
        sh.disable_all(QStringLiteral("polygons"));
        show_tools();
        return;
    }
    // Reached only while the lock is off: the tools end as with Exit.
    cmdExitDrawPolygons_Click(sh);
}

void PolygonPanel::cmdExitDrawPolygons_Click(shell::Shell &sh) {
    // The settings are stored before the tools end. The slot is emptied only when this panel holds
    // it, while the pressed look and the polygons lock are released on every call.
    store_settings();
    close_tools();
    if (sh.shown_panel() == this) sh.show_panel(nullptr);
    show_tools();
    sh.set_pressed("cmdDrawPolygon", false);
    sh.enable_all(QStringLiteral("polygons"));
}

void PolygonPanel::cmdDelAllPolygons_Click() { delete_all_polygons(); }

PolygonPanel &panel(shell::Shell &sh) {
    return g_panel.get(sh.window());
}

void discard_panel() { g_panel.discard(); }

void install(shell::Shell &sh) {
    // The tool bar handler reaches the panel through panel(), which makes it on the first press.
    sh.on("cmdDrawPolygon", [&sh] { ui::trap(kTail, [&] { panel(sh).cmdDrawPolygon_Click(sh); }); });
    // Delete everything leaves the panel as its Exit does.
    tool_endings::set(QStringLiteral("polygons"), [] {
        // Uses shell::current() because the ending is given no shell; when no panel was made it
        // does nothing.
        if (auto *p = g_panel.made()) p->cmdExitDrawPolygons_Click(shell::current());
    });
}

}  // namespace polygons
