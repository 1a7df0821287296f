/*
 * Builds the main window: a grid of tool buttons, the overview map with its viewport box, the
 * rulers, the scrollable map, the menus and a three-panel status bar. Widgets and menu actions are
 * kept by object name and looked up by name later. Form_Load runs after construction and hands
 * over the map picture, then sizes everything through main_layout::compute. After that, scroll bar
 * values move the map, the rulers and the overview box together. Key events reach the window
 * through an application-wide event filter. Exit clears the shared campaign state, closes the
 * other windows and then calls the program-end hook.
 */
#include "core/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <cmath>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "core/campaign_state.h"
#include "core/color.h"
#include "core/force_element_catalogue.h"
#include "core/grid.h"
#include "core/hierarchy_repair.h"
#include "core/main_layout.h"
#include "core/players.h"
#include "core/program_paths.h"
#include "core/rounding.h"
#include "core/toggle_button.h"
#include "core/towns.h"
#include "core/ui.h"
#include "core/unit_types.h"
#include "display/display_options_dialog.h"
#include "files/campaign_load.h"
#include "files/campaign_save.h"
#include "display/map_picture_box.h"
#include "interaction/unit_icons.h"
#include "display/overview_geometry.h"
#include "display/range_circles.h"
#include "interaction/map_click_dispatch.h"
#include "display/overview_map.h"
#include "display/ruler_strip.h"

namespace {
// Set by the constructor, and cleared by the destructor only while it still points at that window;
// main_window() returns it.
frmMain *g_main = nullptr;
// mnuExit_Click calls this last, even after an error, and set_program_end replaces it. By default
// it ends the Qt event loop with code 0.
std::function<void()> g_program_end = [] { QCoreApplication::exit(0); };

// Key codes as the key handlers know them (arrows 37-40, keypad digits
// 96-105, Ctrl 17); -1 for keys they do not look at.
int key_code_of(const QKeyEvent *e) {
    // Digits count only when they come from the keypad. Keypad 8 gives 96 + 8 = 104, which scrolls
    // up, while the 8 on the main keyboard gives -1.
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Control: return 17;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    if (keypad && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) return 96 + (e->key() - Qt::Key_0);
    return -1;
}

// name is both the widget's object name and its key in buttons_; caption and tip are Latin-1 text.
struct ButtonDef {
    const char *name, *caption, *tip;
};
// The tool bar, three buttons a row, left of the overview map.
const ButtonDef kButtons[] = {
    {"cmdLoad", "Load", "Load main file"},
    {"cmdSave", "Save", "Save main file"},
    {"cmdGrid", "Grid", "Show/hide the map grid."},
    {"cmdCreateUnits", "Units", "Create new units"},
    {"cmdDrawLines", "Lines", "Draw lines on the map"},
    {"cmdDrawPolygon", "Areas", "Draw map areas (polygon)"},
    {"cmdCreateShapes", "Shape", "Place a shape on the map."},
    {"cmdLabel", "Label", "Creat a map label."},
    {"cmdRangecheck", "Range", "Find the range between two points."},
    {"cmdPathRange", "Path", "Find the accumulated range for a path."},
    {"cmdFindCoord", "Find", "Find a location on the map."},
    {"cmdUnitTray", "Tray", "Temporary unit tray."},
    {"cmdShowFullscreen", "Full", "Display full-screen overview map."},
    {"cmdSavemap", "Map", "Save map to file."},
    {"cmdSnapshot", "Snap", "Take a snapshot of the current visible part of the map"},
    {"cmdFireMissions", "Fire", "Edit firemissions"},
    {"cmdEditGMPlayers", "Users", "Edit user data"},
    {"cmdTownsData", "Towns", "Locate towns and edit town data"},
    {"cmdLegend", "Legend", "Show map legend."},
    {"cmdEdgescroll", "Edge", "Turn on/off edge-scrolling."},
    {"cmdSetDateTime", "Clock", "Change date/time."},
};
// Button i sits at column i % 3 and row i / 3. For example "cmdCreateUnits", at index 3, is placed
// at (0, 36).
constexpr int kButtonSize = 36;

}  // namespace

frmMain *main_window() { return g_main; }

void frmMain::set_program_end(std::function<void()> f) { g_program_end = std::move(f); }

// The same fifteen buttons that enable_all lists; the other six buttons (Load, Save, Grid, Legend,
// Edge, Clock) are never locked.
const QStringList &frmMain::lock_buttons() {
    static const QStringList names = {"cmdDrawLines",  "cmdCreateShapes",   "cmdLabel",      "cmdCreateUnits",
                                      "cmdDrawPolygon", "cmdRangecheck",    "cmdPathRange",  "cmdFindCoord",
                                      "cmdUnitTray",    "cmdShowFullscreen", "cmdSavemap",   "cmdSnapshot",
                                      "cmdFireMissions", "cmdEditGMPlayers", "cmdTownsData"};
    return names;
}

// build_panels installs lambdas that look up menu actions by name. These lookups happen only when
// the lambdas run, so it works even though build_menus comes after it.
frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    g_main = this;
    setObjectName("frmMain");
    setWindowTitle(ui::kTitle);
    client_ = new QWidget(this);
    client_->setObjectName("frmMainClient");
    setCentralWidget(client_);
    build_tool_bar();
    build_panels();
    build_menus();

    auto *bar = new QStatusBar(this);
    bar->setObjectName("sbarMap");
    bar->setSizeGripEnabled(false);
    // The third panel gets a stretch factor of 1, so it takes up any extra width of the status
    // bar.
    const int widths[3] = {260, 330, 180};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("sbarMap_panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
    // Installed on the application, not the window, so keys are seen whichever child has focus.
    // The destructor removes it again.
    qApp->installEventFilter(this);
}

frmMain::~frmMain() {
    // qApp can already be null if the window outlives the application object.
    if (qApp) qApp->removeEventFilter(this);
    if (g_main == this) g_main = nullptr;
}

// Every button starts disabled. Only wire_button turns one on and marks it "wired", and that mark
// is what enable_all checks later.
void frmMain::build_tool_bar() {
    int i = 0;
    for (const auto &button_def : kButtons) {
        auto *b = new QPushButton(QString::fromLatin1(button_def.caption), client_);
        b->setObjectName(button_def.name);
        b->setToolTip(QString::fromLatin1(button_def.tip));
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
        b->setGeometry((i % 3) * kButtonSize, (i / 3) * kButtonSize, kButtonSize, kButtonSize);
        // Buttons whose features are not in the program yet stay disabled.
        b->setEnabled(false);
        buttons_[button_def.name] = b;
        ++i;
    }
    wire_button("cmdGrid", [this] { cmdGrid_Click(); });
    wire_button("cmdSave", [] { campaign_save::cmdSave_Click(); });
    wire_button("cmdLoad", [] { campaign_load::cmdLoad_Click(); });
}

// The handler is captured by value, and the connection is tied to this window, so it ends when the
// window is destroyed.
void frmMain::wire_button(const QString &name, std::function<void()> handler) {
    QPushButton *b = buttons_.at(name);
    b->setProperty("wired", true);
    b->setEnabled(true);
    connect(b, &QPushButton::clicked, this, [handler] { handler(); });
}

// The button's pressed look always mirrors grid_on after a click, and the map repaints to show or
// hide the grid.
void frmMain::cmdGrid_Click() {
    state().grid_on = !state().grid_on;
    toggle_button::set_pressed(buttons_.at("cmdGrid"), state().grid_on);
    picMap_->update();
}

// The widgets get their fixed design positions here. The map window, the ruler strips, the scroll
// bars and the overview box get their real sizes later, from resize_map_window.
void frmMain::build_panels() {
    using namespace main_layout;
    auto *overview = new OverviewMap(client_);
    overview->set_show_lines_source([this] { return menu_action("mnuOVPU_showlines")->isChecked(); });
    overview->setGeometry(kOverviewLeft, kOverviewTop, kOverviewWidth, kOverviewHeight);
    picOverviewmap_ = overview;
    // The box is a child of the overview, so its position is in overview pixels. It lets mouse
    // events through, so clicks and drags land on the overview itself.
    shpOverviewbox_ = new QFrame(overview);
    shpOverviewbox_->setObjectName("shpOverviewbox");
    shpOverviewbox_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpOverviewbox_->setStyleSheet("QFrame#shpOverviewbox { border: 1px solid rgb(255, 0, 0); background: transparent; }");
    shpOverviewbox_->setAttribute(Qt::WA_TransparentForMouseEvents);

    picUnitInfo_ = new QFrame(client_);
    picUnitInfo_->setObjectName("picUnitInfo");
    picUnitInfo_->setGeometry(kUnitInfoLeft, kUnitInfoTop, kUnitInfoWidth, 400);
    picUnitInfo_->hide();

    picHcoordContainer_ = new QWidget(client_);
    picHcoordContainer_->setObjectName("picHcoordContainer");
    picHcoordContainer_->setGeometry(kHRulerLeft, kHRulerTop, 100, kHRulerHeight);
    picHcoord_ = new RulerStrip(Qt::Horizontal, picHcoordContainer_);

    picVcoordContainer_ = new QWidget(client_);
    picVcoordContainer_->setObjectName("picVcoordContainer");
    picVcoordContainer_->setGeometry(kVRulerLeft, kVRulerTop, kVRulerWidth, 100);
    picVcoord_ = new RulerStrip(Qt::Vertical, picVcoordContainer_);

    picMapwindow_ = new QWidget(client_);
    picMapwindow_->setObjectName("picMapwindow");
    picMapwindow_->setGeometry(kMapWindowLeft, kMapWindowTop, 100, 100);
    picMap_ = new MapPictureBox(picMapwindow_);
    // The context is rebuilt at every repaint, so it always reflects the current panel visibility
    // and the current "Show lines" check.
    picMap_->set_context_source([this] {
        RepaintContext ctx;
        ctx.unit_panel_visible = picUnitInfo_->isVisible();
        ctx.overview_show_lines = menu_action("mnuOVPU_showlines")->isChecked();
        return ctx;
    });
    // The overview is repainted after every map paint, so it never shows an older state than the
    // map.
    picMap_->set_after_paint([this] { picOverviewmap_->update(); });

    scrlVMap_ = new QScrollBar(Qt::Vertical, client_);
    scrlVMap_->setObjectName("scrlVMap");
    scrlHMap_ = new QScrollBar(Qt::Horizontal, client_);
    scrlHMap_->setObjectName("scrlHMap");
    // Both bars start with a range of 0 to 0 until resize_map_window sets their maxima. NoFocus
    // keeps them from taking keyboard focus.
    for (auto *s : {scrlVMap_, scrlHMap_}) {
        s->setFocusPolicy(Qt::NoFocus);
        s->setRange(0, 0);
    }
    connect(scrlHMap_, &QScrollBar::valueChanged, this, [this] { scrlHMap_Change(); });
    connect(scrlVMap_, &QScrollBar::valueChanged, this, [this] { scrlVMap_Change(); });
    overview->set_pointer_handlers([this](int b, double x, double y) { picOverviewmap_MouseDown(b, x, y); },
                                   [this](int b, double x, double y) { picOverviewmap_MouseMove(b, x, y); },
                                   [this](int b, double x, double y) { picOverviewmap_MouseUp(b, x, y); });
    picMap_->set_press_handler([this](int b, double x, double y) { picMap_MouseDown(b, x, y); });

    // The layers this window draws through the map repaint.
    layer_painters().draw_range_circles = [](Canvas &c, int16_t x, int16_t y) { map_layers::draw_range_circles(c, x, y); };
    // The scale is the overview's inner width per map pixel. Lines are skipped while the map has
    // no width, which avoids dividing by zero.
    layer_painters().draw_overview_lines = [this](Canvas &c) {
        if (picMap_->width() > 0)
            map_layers::draw_overview_lines(c, double(overview_geometry::kInnerWidth) / picMap_->width(),
                                            OverviewMap::kBorder);
    };
}

// An entry that is not wired stays disabled. Every entry is stored in actions_, so it can be found
// by name later.
QAction *frmMain::add_entry(QMenu *menu, const QString &name, const QString &caption, bool wired) {
    auto *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(wired);
    actions_[name] = a;
    return a;
}

void frmMain::build_menus() {
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    connect(add_entry(file, "mnuSaveSelected", "Save selected ...", true), &QAction::triggered, this,
            [this] { campaign_save::mnuSaveSelected_Click(campaign_save::main_window_tool_bar(), this); });
    file->addSeparator();
    connect(add_entry(file, "mnuSave", "Save main...", true), &QAction::triggered, this,
            [] { campaign_save::mnuSave_Click(); });
    connect(add_entry(file, "mnuLoad", "Load main...", true), &QAction::triggered, this,
            [] { campaign_load::mnuLoad_Click(); });
    file->addSeparator();
    QMenu *units = file->addMenu("Save units");
    units->setObjectName("mnuSaveUnits");
    add_entry(units, "mnuSaveAlliedUnits", "Save Allied units...");
    add_entry(units, "mnuSaveAxisUnits", "Save Axis units...");
    add_entry(units, "mnuSaveAllUnits", "Save all units");
    add_entry(units, "mnuSaveSelectedUnits", "Save selected units...");
    add_entry(file, "mnuLoadUnits", "Load units...");
    file->addSeparator();
    QAction *exit = add_entry(file, "mnuExit", "Exit", true);
    exit->setShortcut(QKeySequence("Ctrl+Q"));
    connect(exit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    QMenu *edit = bar->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    add_entry(edit, "mnuDeleteAll", "Delete everything...");
    add_entry(edit, "mnuDeleteSelected", "Delete selected units...");

    QMenu *view = bar->addMenu("&View");
    view->setObjectName("mnuView");
    connect(add_entry(view, "mnuSetDisplay", "Set display options...", true), &QAction::triggered, this,
            [this] { mnuSetDisplay_Click(); });
    add_entry(view, "mnuViewCompleteOOB", "Order Of Battle...");
    QAction *unit_state = add_entry(view, "mnuUnitState", "Unit overall state", true);
    unit_state->setCheckable(true);
    connect(unit_state, &QAction::triggered, this, [this] { mnuUnitState_Click(); });
    view->addSeparator();
    QAction *show_units = add_entry(view, "mnuShowHideUnits", "Units", true);
    show_units->setCheckable(true);
    show_units->setChecked(true);
    connect(show_units, &QAction::triggered, this, [this] { mnuShowHideUnits_Click(); });

    QMenu *tools = bar->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    QAction *circles = add_entry(tools, "mnuRangeCircles", "Range circles", true);
    circles->setCheckable(true);
    connect(circles, &QAction::triggered, this, [this] { mnuRangeCircles_Click(); });
    // "&&" shows a single ampersand.
    QAction *check = add_entry(tools, "mnuCheckHQSub", "Check && repair HQ/Subordiante links", true);
    connect(check, &QAction::triggered, this, [this] { mnuCheckHQSub_Click(); });
    QAction *change = add_entry(tools, "mnuChangeUnitID", "Change unit ID", true);
    connect(change, &QAction::triggered, this, [this] { mnuChangeUnitID_Click(); });

    QMenu *options = bar->addMenu("Options");
    options->setObjectName("mnuOptions");
    QAction *leave = add_entry(options, "mnuLeaveAOO", "Leave AOO in place when moving units", true);
    leave->setCheckable(true);
    connect(leave, &QAction::triggered, this, [this] { mnuLeaveAOO_Click(); });

    QMenu *reports = bar->addMenu("&Reports");
    reports->setObjectName("mnuReports");
    add_entry(reports, "mnuListUnits", "List all units...");

    QMenu *help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    add_entry(help, "mnuAboutTarvoII", "About Tarvo II");
    add_entry(help, "mnuAboutMap", "About the map");

    // Pop-up menus, not in the menu bar.
    mnuUnitPopup_ = new QMenu("Unit menu", this);
    mnuUnitPopup_->setObjectName("mnuUnitPopup");
    add_entry(mnuUnitPopup_, "mnuUP_delete", "Delete...");
    add_entry(mnuUnitPopup_, "mnuUP_edit", "Edit unit");
    add_entry(mnuUnitPopup_, "mnuUP_delete_all", "Delete all...");
    add_entry(mnuUnitPopup_, "mnuUP_moveto", "Move to...");
    mnuOverviewPopup_ = new QMenu("Overview Popup", this);
    mnuOverviewPopup_->setObjectName("mnuOverviewPopup");
    // All three overview entries start checked and are then enabled below. The unit pop-up entries
    // stay disabled.
    for (auto [name, caption] : {std::pair{"mnuViewFFoverview", "Show firefans"},
                                 std::pair{"mnuOVPU_showlines", "Show lines"},
                                 std::pair{"mnuOVPU_show_units", "Show units"}}) {
        QAction *a = add_entry(mnuOverviewPopup_, name, caption);
        a->setCheckable(true);
        a->setChecked(true);
    }
    QAction *fans = actions_.at("mnuViewFFoverview");
    fans->setEnabled(true);
    connect(fans, &QAction::triggered, this, [this] { mnuViewFFoverview_Click(); });
    QAction *markers = actions_.at("mnuOVPU_show_units");
    markers->setEnabled(true);
    connect(markers, &QAction::triggered, this, [this] { mnuOVPU_show_units_Click(); });
    QAction *lines = actions_.at("mnuOVPU_showlines");
    lines->setEnabled(true);
    connect(lines, &QAction::triggered, this, [this] { mnuOVPU_showlines_Click(); });
}

// Returns nullptr for an unknown name, whereas the internal lookups through buttons_.at do not
// check for this.
QPushButton *frmMain::button(const QString &name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QAction *frmMain::menu_action(const QString &name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// panel counts from 1, so only 1 to 3 are valid.
void frmMain::set_status_text(int panel, const QString &text) { panels_[panel - 1]->setText(text); }
QString frmMain::status_text(int panel) const { return panels_[panel - 1]->text(); }

// A failure in any step skips the rest, and loaded_ then stays false.
void frmMain::Form_Load() {
    auto &s = state();
    ui::WaitCursor hourglass;
    try {
        // Sized to the desktop work area, at its top left corner.
        resize(s.screen_width_px, s.screen_height_px);
        move(0, 0);
        // The picture is moved into the map widget, and the member is reset to an empty image, so
        // it is no longer used afterwards.
        picMap_->set_picture(std::move(map_picture_));
        map_picture_ = QImage();
        s.frmMain.picMap_width = picMap_->width();
        s.frmMain.picMap_height = picMap_->height();
        // This must come after set_picture, because the scroll maxima and the overview box depend
        // on the map size.
        resize_map_window();
        s.grid_east_origin = 0;
        // One grid unit per 150 pixels. Example: a map 3000 pixels high gives a northern origin of
        // 20.
        s.grid_north_origin = static_cast<float>(rounding::floor_val(picMap_->height() / 150.0));

        // Rulers: as long as the map, moved with it inside their strips.
        picHcoord_->setGeometry(0, 5, picMap_->width(), picHcoordContainer_->height());
        picVcoord_->setGeometry(3, 0, picVcoordContainer_->width(), picMap_->height());
        for (QWidget *ruler : {picHcoord_, picVcoord_}) {
            QPalette p = ruler->palette();
            p.setColor(QPalette::WindowText, color::to_qcolor(0xC00000));
            ruler->setPalette(p);
            QFont f("MS Sans Serif", 10);
            f.setBold(true);
            ruler->setFont(f);
        }
        s.frmMain.show_coords = false;

        // The viewport box, at the overview's top left (the layout sized it).
        shpOverviewbox_->move(OverviewMap::kBorder, OverviewMap::kBorder);

        s.set_start_values();
        s.default_font_name = "Arial";
        // Arial stays the default unless "Arial Unicode MS" is among the installed families.
        for (const QString &family : QFontDatabase::families())
            if (family == QLatin1String("Arial Unicode MS")) s.default_font_name = family;
        set_status_text(2, QStringLiteral("Current date/time: %1 %2, 1942 - %3:%4")
                               .arg(s.campaign_month, s.campaign_day, s.campaign_hour, s.campaign_minute));

        static_cast<OverviewMap *>(picOverviewmap_)->set_picture(QImage(program_paths::under_app("map/overview.jpg")));
        static_cast<RulerStrip *>(picHcoord_)->set_map_size(picMap_->size());
        static_cast<RulerStrip *>(picVcoord_)->set_map_size(picMap_->size());

        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        refdata::load_towns();
        loaded_ = true;
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when initializing.");
    }
}

// Feeds the outer frame size, the status bar height and the map and overview sizes into
// main_layout::compute, then applies every value of the result. A failure is reported as an
// exclamation box, and the remaining widgets keep their old sizes.
void frmMain::resize_map_window() {
    try {
        main_layout::Input in;
        const QSize outer = frameGeometry().size();
        in.window_width = outer.width();
        in.window_height = outer.height();
        in.status_bar_height = statusBar() ? statusBar()->sizeHint().height() : 0;
        in.map_width = picMap_->width();
        in.map_height = picMap_->height();
        in.overview_width = picOverviewmap_->width();
        in.overview_height = picOverviewmap_->height();
        const auto r = main_layout::compute(in);
        using namespace main_layout;
        picMapwindow_->resize(r.map_window_width, r.map_window_height);
        scrlVMap_->setGeometry(r.vscroll_left, r.vscroll_top, kScrollBarThickness, r.vscroll_height);
        scrlVMap_->setMaximum(r.vscroll.maximum);
        scrlVMap_->setPageStep(r.vscroll.large_change);
        scrlVMap_->setSingleStep(r.vscroll.small_change);
        scrlHMap_->setGeometry(r.hscroll_left, r.hscroll_top, r.hscroll_width, kScrollBarThickness);
        scrlHMap_->setMaximum(r.hscroll.maximum);
        scrlHMap_->setPageStep(r.hscroll.large_change);
        scrlHMap_->setSingleStep(r.hscroll.small_change);
        picUnitInfo_->resize(picUnitInfo_->width(), r.unit_info_height);
        picVcoordContainer_->resize(picVcoordContainer_->width(), r.vruler_strip_height);
        picHcoordContainer_->resize(r.hruler_strip_width, picHcoordContainer_->height());
        shpOverviewbox_->resize(r.overview_box_width, r.overview_box_height);
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when resizing the map window.", ui::Exclamation);
    }
}

void frmMain::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    // The layout is not recomputed while minimized, or while the client area has no width yet.
    if (!isMinimized() && client_->width() != 0) resize_map_window();
}

// The scroll value is how far the map is shifted left. The ruler follows it, and the red box is
// placed at the matching point of the overview, offset by the overview border.
void frmMain::scrlHMap_Change() {
    const int h = scrlHMap_->value();
    picMap_->move(-h, picMap_->y());
    picHcoord_->move(-h, picHcoord_->y());
    // std::max keeps a zero map width from reaching box_left.
    const double left = overview_geometry::box_left(h, std::max(1, picMap_->width()), shpOverviewbox_->width());
    shpOverviewbox_->move(static_cast<int>(left) + OverviewMap::kBorder, shpOverviewbox_->y());
}

void frmMain::scrlVMap_Change() {
    const int v = scrlVMap_->value();
    picMap_->move(picMap_->x(), -v);
    picVcoord_->move(picVcoord_->x(), -v);
    const double top = overview_geometry::box_top(v, std::max(1, picMap_->height()), shpOverviewbox_->height());
    // top is floored and left is truncated; for values of 0 or more both give the same pixel.
    shpOverviewbox_->move(shpOverviewbox_->x(), static_cast<int>(std::floor(top)) + OverviewMap::kBorder);
}

// setValue clamps each value to its bar's range and emits valueChanged when it changes. That runs
// the Change handlers, which move the map and the box.
void frmMain::center_view_on_overview(double &x, double &y) {
    const auto t = overview_geometry::center_view(x, y, picMap_->width(), shpOverviewbox_->width(),
                                                  shpOverviewbox_->height(), scrlHMap_->minimum(), scrlHMap_->maximum(),
                                                  scrlVMap_->minimum(), scrlVMap_->maximum());
    scrlHMap_->setValue(t.h);
    scrlVMap_->setValue(t.v);
}

// x and y are measured inside the overview's border, so the border is added back before mapping
// the menu position to the screen.
void frmMain::picOverviewmap_MouseDown(int button, double x, double y) {
    if (button == map_click::kRight)
        mnuOverviewPopup_->popup(picOverviewmap_->mapToGlobal(QPoint(int(x) + OverviewMap::kBorder, int(y) + OverviewMap::kBorder)));
}

// Every move over the overview writes its grid coordinates into panel 1. With the left button held
// down, the view also follows the pointer.
void frmMain::picOverviewmap_MouseMove(int buttons, double x, double y) {
    const auto p = overview_geometry::map_point(x, y, picMap_->width(), picMap_->height());
    QString east, north;
    modGlobal::pixel_to_grid(p.x, p.y, east, north);
    QFont f = statusBar()->font();
    f.setBold(false);
    statusBar()->setFont(f);
    set_status_text(1, "Eastern: " + east + " - Northern: " + north);
    if (buttons == map_click::kLeft) center_view_on_overview(x, y);
}

void frmMain::picOverviewmap_MouseUp(int, double x, double y) { center_view_on_overview(x, y); }

// Turning the option off also discards all existing circles. Turning it on only sets the flag.
void frmMain::mnuRangeCircles_Click() {
    QAction *a = actions_.at("mnuRangeCircles");
    state().frmMain.rangecircles_on = a->isChecked();
    if (!a->isChecked()) {
        state().colRangeCircles.clear();
        picMap_->update();  // take the circles off the screen at once
    }
}

void frmMain::mnuOVPU_showlines_Click() {
    picOverviewmap_->update();
    picMap_->update();
}

// The dialog is created on first use and then kept. Its follower keeps the pop-up "Show firefans"
// check in step with the dialog's checkbox.
frmDisplay *frmMain::load_display_dialog() {
    if (!display_) {
        display_ = std::make_unique<frmDisplay>(this);
        display_->set_overview_firefans_follower([this](bool on) { actions_.at("mnuViewFFoverview")->setChecked(on); });
    }
    return display_.get();
}

// If the dialog was closed by its frame, it is dropped, so the next call builds a new one with
// fresh settings. The icon visibility and the "Units" check are refreshed in either case.
void frmMain::mnuSetDisplay_Click() {
    frmDisplay *d = load_display_dialog();
    d->Form_Load();
    ui::current().run_modal(d);
    // Closed by its frame: the dialog is discarded with its settings.
    if (d->closed_by_frame()) display_.reset();
    unit_icons::apply_icon_visibility();
    actions_.at("mnuShowHideUnits")->setChecked(state().show_units);
    picMap_->update();
    picOverviewmap_->update();
}

void frmMain::mnuShowHideUnits_Click() {
    auto &s = state();
    s.show_units = !s.show_units;
    actions_.at("mnuShowHideUnits")->setChecked(s.show_units);
    unit_icons::apply_icon_visibility();
    picMap_->update();
}

// Loads the dialog if needed, so its checkbox always matches the pop-up entry.
void frmMain::mnuViewFFoverview_Click() {
    const bool on = actions_.at("mnuViewFFoverview")->isChecked();
    state().overview_show_firefans = on;
    load_display_dialog()->check("chkOmFirefans")->setChecked(on);
    picMap_->update();
    picOverviewmap_->update();
}

void frmMain::mnuOVPU_show_units_Click() {
    state().frmMain.mnuOVPU_show_units_checked = actions_.at("mnuOVPU_show_units")->isChecked();
    unit_icons::apply_marker_visibility();
    picOverviewmap_->update();
}

void frmMain::mnuUnitState_Click() {
    unit_icons::set_unit_states_shown(actions_.at("mnuUnitState")->isChecked());
    picMap_->update();
}

void frmMain::mnuLeaveAOO_Click() { state().frmMain.mnuLeaveAOO_checked = actions_.at("mnuLeaveAOO")->isChecked(); }

// The map repaints only when the click dispatcher asks for it. Any exception is reported instead
// of being passed on.
void frmMain::picMap_MouseDown(int button, double x, double y) {
    try {
        if (map_click::picMap_MouseDown(button, x, y).repaint) picMap_->update();
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when clicking on the map.", ui::NoIcon, ui::kProgramTitle);
    }
}

// While Ctrl (17) is held the unit icons are hidden. Ctrl then reaches apply_arrow_key, gets false
// back and returns. Arrow keys set both bars, and their Change handlers move the map.
void frmMain::Form_KeyDown(int key_code) {
    try {
        if (key_code == 17) {
            unit_icons::show_icons(false);
            picMap_->update();
        }
        // The order is h, h_max, v, v_max, as in ScrollValues.
        main_layout::ScrollValues v{scrlHMap_->value(), scrlHMap_->maximum(), scrlVMap_->value(), scrlVMap_->maximum()};
        if (!main_layout::apply_arrow_key(key_code, v)) return;
        scrlVMap_->setValue(v.v);
        scrlHMap_->setValue(v.h);
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when moving the map using arrow-keys.");
    }
}

// Releasing Ctrl brings the icons back.
void frmMain::Form_KeyUp(int key_code) {
    if (key_code == 17) {
        unit_icons::show_icons(true);  // whatever show_units says
        picMap_->update();
    }
}

// Handles only key events for widgets inside this window. It always returns false, so each event
// still reaches its normal target.
bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this) return false;
    // A key event travels up the parents; the window sees it once. Between
    // two deliveries of one event nothing else happens, so the last event
    // seen (object, type, key and time) tells a repeat delivery.
    auto *k = static_cast<QKeyEvent *>(event);
    struct Seen {
        const QEvent *event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 stamp = 0;
    };
    // One record for the whole program. For example, a key press delivered first to a line edit
    // and then to its parent arrives with the same event, type, key and timestamp, so only the
    // first delivery is handled.
    static Seen last;
    const Seen now{k, k->type(), k->key(), k->timestamp()};
    if (now.event == last.event && now.type == last.type && now.key == last.key && now.stamp == last.stamp)
        return false;
    last = now;
    const int code = key_code_of(k);
    if (code < 0) return false;
    if (event->type() == QEvent::KeyPress) {
        Form_KeyDown(code);
    } else if (!k->isAutoRepeat()) {
        Form_KeyUp(code);
    }
    return false;
}

void frmMain::mnuCheckHQSub_Click() { modGlobal::check_hq_links(); }

// The links are repaired first, so the new IDs are carried over along links on which both sides
// agree.
void frmMain::mnuChangeUnitID_Click() {
    modGlobal::check_hq_links();
    modGlobal::assign_new_ids();
}

// Locks the same fifteen buttons that enable_all unlocks; the file and grid buttons stay as they
// are.
void frmMain::disable_all() {
    tool_bar_locked_ = true;
    for (const QString &name : lock_buttons()) buttons_.at(name)->setEnabled(false);
}

void frmMain::enable_all() {
    tool_bar_locked_ = false;
    static const QStringList order = {"cmdDrawLines",  "cmdCreateShapes",   "cmdLabel",   "cmdCreateUnits",
                                      "cmdDrawPolygon", "cmdRangecheck",    "cmdPathRange", "cmdFindCoord",
                                      "cmdTownsData",  "cmdUnitTray",       "cmdShowFullscreen", "cmdSavemap",
                                      "cmdSnapshot",   "cmdFireMissions",   "cmdEditGMPlayers"};
    // Only buttons marked "wired" by wire_button come back on. The others stay disabled, as they
    // were built.
    for (const QString &name : order) {
        QPushButton *b = buttons_.at(name);
        // A button whose feature is not in the program yet stays off.
        b->setEnabled(b->property("wired").toBool());
    }
}

// exiting_ makes a second call return at once. This covers closeEvent and windows that are closed
// from inside this function. The program-end hook runs even when clearing fails.
void frmMain::mnuExit_Click() {
    if (exiting_) return;
    exiting_ = true;
    try {
        auto &s = state();
        s.colLabels.clear();
        s.colLines.clear();
        s.colUnitTypes.clear();
        s.colUnits.clear();
        s.colForceElements.clear();
        s.colSelectedUnits.clear();
        s.colShapes.clear();
        s.colRussianPlayers.clear();
        s.colGermanPlayers.clear();
        s.colGameMasters.clear();
        s.colPathPoints.reset();
        s.colRangeCircles.clear();
        s.colPolygons.clear();
        s.colFireMissions.clear();
        s.colTowns.clear();
        s.current_label.reset();
        s.current_line.reset();
        s.current_unit.reset();
        s.current_shape.reset();
        s.current_unit_fe.reset();
        s.current_waypoint.reset();
        s.current_polygon.reset();
        s.current_town.reset();
        // The other windows, in order, where they are open.
        static const char *const windows[] = {
            "frmLabel",      "frmMapLegend",    "frmStart",        "frmTotalOOB",     "frmAboutTarvoII",
            "frmAboutMap",   "frmCreateUnits",  "frmEditUnit",     "frmDisplay",      "frmSetDateTime",
            "frmEnterCoord", "frmEditFE",       "frmFullscreenOverview", "frmSaveMapInfo", "frmWaypointdata",
            "frmEditWaypoint", "frmEditGmPlayers", "frmFireMissions", "frmTownsData",    "frmEditTown",
            "frmListAllUnits"};
        // The outer loop follows the name list, so the windows close in that order. Every
        // top-level window is checked against each name.
        for (const char *name : windows)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != this && w->objectName() == QLatin1String(name)) w->close();
        picMap_->set_picture(QImage());
        hide();
    } catch (const std::exception &e) {
        ui::msgbox(QStringLiteral("Error %1 when exiting.\nTrying to force the program to end.").arg(error_number_of(e)),
                   ui::OkOnly, ui::Exclamation, ui::kTitle);
    }
    g_program_end();
}

// When the frame closes the window, the full exit runs unless it is already running.
void frmMain::closeEvent(QCloseEvent *e) {
    // Closing the window by its frame is File > Exit; nothing is asked.
    if (!exiting_) mnuExit_Click();
    e->accept();
}
