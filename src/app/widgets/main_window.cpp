/*
 * Builds the main window's controls from fixed tables: a three-column grid of tool bar buttons,
 * the nested menus and two pop-up menus, the map, rulers, scroll bars and overview panels, and a
 * three-label status bar. Every button and menu entry is kept in a name-keyed map, so features and
 * tests can find controls by name through button(), menu_action() and the Shell overrides. The
 * constructor builds everything, registers the window as the current shell, then runs the feature
 * installer. Form_Load must follow later, once the splash window has handed over the map picture.
 * It sizes the map and rulers and loads the reference data.
 */
#include "app/widgets/main_window.h"

#include <QAction>
#include <QCursor>
#include <QWindow>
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
#include <QTimer>

#include "base/color.h"
#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/clock.h"
#include "core/force_element_catalogue.h"
#include "core/grid.h"
#include "core/main_layout.h"
#include "core/players.h"
#include "core/program_paths.h"
#include "core/towns.h"
#include "core/ui.h"
#include "core/unit_types.h"
#include "core/widgets/toggle_button.h"
#include "core/widgets/tool_tips.h"
#include "display/overview_geometry.h"
#include "interaction/map_mouse.h"
#include "interaction/unit_icons.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "interaction/widgets/map_pointer.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/overview_map.h"
#include "map/widgets/ruler_strip.h"

namespace {
// Empty until main calls set_feature_installer. A window built while it is empty attaches no
// feature commands.
std::function<void(shell::Shell &)> g_install;

// The name becomes the button's object name and its key in buttons_. Caption and tip are read as
// Latin-1 text.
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
// Side of each square button in pixels. Button i sits at column i % 3 and row i / 3. For example,
// the fifth button (i = 4) lands at x = 36, y = 36.
constexpr int kButtonSize = 36;

}  // namespace

// Only windows constructed after this call see the new installer, because the constructor reads
// g_install once.
void frmMain::set_feature_installer(std::function<void(shell::Shell &)> install) { g_install = std::move(install); }

const QStringList &frmMain::lock_buttons() {
    // Built once on first call. It holds 15 of the 21 kButtons names. Load, Save, Grid, Legend,
    // Edge and Clock are left out, so the lock never switches them.
    static const QStringList names = {"cmdDrawLines",  "cmdCreateShapes",   "cmdLabel",      "cmdCreateUnits",
                                      "cmdDrawPolygon", "cmdRangecheck",    "cmdPathRange",  "cmdFindCoord",
                                      "cmdUnitTray",    "cmdShowFullscreen", "cmdSavemap",   "cmdSnapshot",
                                      "cmdFireMissions", "cmdEditGMPlayers", "cmdTownsData"};
    return names;
}

// The client widget must exist before the tool bar and panels, because their widgets are its
// children.
frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle(ui::kTitle);
    client_ = new QWidget(this);
    client_->setObjectName("frmMainClient");
    setCentralWidget(client_);
    // Panels are built before menus. The repaint-context lambda looks up the "Show lines" entry
    // only when a paint runs, not here.
    build_tool_bar();
    build_panels();
    build_menus();

    auto *bar = new QStatusBar(this);
    bar->setObjectName("sbarMap");
    bar->setSizeGripEnabled(false);
    // Minimum widths only. The third label is added with stretch 1, so it takes whatever width the
    // bar has left.
    const int widths[3] = {260, 330, 180};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("sbarMap_panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
    // Single-shot, 400 ms. When it fires, icons are hidden only if Ctrl is still held and no mouse
    // button is down. The flag it sets records that this hiding came from Ctrl, for
    // show_icons_again.
    ctrl_timer_ = new QTimer(this);
    ctrl_timer_->setSingleShot(true);
    ctrl_timer_->setInterval(400);
    connect(ctrl_timer_, &QTimer::timeout, this, [this] {
        if (!ctrl_held_ || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        // The text is the tail of the error message the trap reports if hiding the icons fails.
        ui::trap(" when hiding the unit icons.", [this] {
            icons_hidden_by_ctrl_ = true;
            unit_icons::show_icons(false);
            picMap_->update();
        });
    });
    // An application-wide filter lets the window see events for every object before its children
    // do. The key preview and the Ctrl handling rely on it.
    qApp->installEventFilter(this);
    tool_tips::install();  // every tool tip lies within the screen
    // The window becomes current before the installer runs, so any install that goes through
    // shell::current() already finds this window.
    shell::set_current(this);
    if (g_install) g_install(*this);
}

frmMain::~frmMain() {
    // The filter is removed only while the application object still exists.
    if (qApp) qApp->removeEventFilter(this);
    // The current shell is cleared only if it still points here, so a newer window's registration
    // is left alone.
    if (&shell::current() == this) shell::set_current(nullptr);
}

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
        // Fixed geometry inside client_. The grid follows the kButtons order, three to a row.
        b->setGeometry((i % 3) * kButtonSize, (i / 3) * kButtonSize, kButtonSize, kButtonSize);
        // Every button is on at start; the lock switches fifteen of them.
        b->setEnabled(true);
        // buttons_ is the lookup used by button(). A repeated name would replace the earlier
        // entry.
        buttons_[button_def.name] = b;
        ++i;
    }
}

void frmMain::build_panels() {
    using namespace main_layout;
    auto *overview = new OverviewMap(client_);
    // The overview's place and size come from the shared layout constants.
    overview->setGeometry(kOverviewLeft, kOverviewTop, kOverviewWidth, kOverviewHeight);
    picOverviewmap_ = overview;
    // The viewport box is a child of the overview, so its position is in overview coordinates.
    shpOverviewbox_ = new QFrame(overview);
    shpOverviewbox_->setObjectName("shpOverviewbox");
    shpOverviewbox_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpOverviewbox_->setStyleSheet("QFrame#shpOverviewbox { border: 1px solid rgb(255, 0, 0); background: transparent; }");
    // The box lets presses through to the overview underneath, so dragging on it still reaches the
    // overview's mouse handlers.
    shpOverviewbox_->setAttribute(Qt::WA_TransparentForMouseEvents);

    picUnitInfo_ = new QFrame(client_);
    picUnitInfo_->setObjectName("picUnitInfo");
    // Fixed height of 400. The frame starts hidden, and the repaint context reads its visibility.
    picUnitInfo_->setGeometry(kUnitInfoLeft, kUnitInfoTop, kUnitInfoWidth, 400);
    picUnitInfo_->hide();

    picHcoordContainer_ = new QWidget(client_);
    picHcoordContainer_->setObjectName("picHcoordContainer");
    // The width of 100 is a placeholder until a real width is set. In Form_Load the ruler inside
    // gets the map's full length.
    picHcoordContainer_->setGeometry(kHRulerLeft, kHRulerTop, 100, kHRulerHeight);
    picHcoord_ = new RulerStrip(Qt::Horizontal, picHcoordContainer_);

    picVcoordContainer_ = new QWidget(client_);
    picVcoordContainer_->setObjectName("picVcoordContainer");
    picVcoordContainer_->setGeometry(kVRulerLeft, kVRulerTop, kVRulerWidth, 100);
    picVcoord_ = new RulerStrip(Qt::Vertical, picVcoordContainer_);

    picMapwindow_ = new QWidget(client_);
    picMapwindow_->setObjectName("picMapwindow");
    // The 100×100 size is a placeholder. resize_map_window, called from Form_Load, does the real
    // sizing.
    picMapwindow_->setGeometry(kMapWindowLeft, kMapWindowTop, 100, 100);
    picMap_ = new MapPictureBox(picMapwindow_);
    // Evaluated on each repaint, so the map and overview always see the panel's current visibility
    // and the "Show lines" check.
    auto context = [this] {
        RepaintContext ctx;
        ctx.unit_panel_visible = picUnitInfo_->isVisible();
        ctx.overview_show_lines = menu_action("mnuOVPU_showlines")->isChecked();
        return ctx;
    };
    picMap_->set_context_source(context);
    overview->set_context_source(context);
    // After every map paint, the overview redraws only if its own check finds a change.
    picMap_->set_after_paint([overview] { overview->refresh_if_changed(); });

    scrlVMap_ = new QScrollBar(Qt::Vertical, client_);
    scrlVMap_->setObjectName("scrlVMap");
    scrlHMap_ = new QScrollBar(Qt::Horizontal, client_);
    scrlHMap_->setObjectName("scrlHMap");
    for (auto *s : {scrlVMap_, scrlHMap_}) {
        s->setFocusPolicy(Qt::NoFocus);
        // Range 0..0 means no scrolling until a real range is set.
        s->setRange(0, 0);
    }
    // Each value change forwards to the window's scroll handler, however it was caused.
    connect(scrlHMap_, &QScrollBar::valueChanged, this, [this] { scrlHMap_Change(); });
    connect(scrlVMap_, &QScrollBar::valueChanged, this, [this] { scrlVMap_Change(); });
    overview->set_pointer_handlers([this](int b, double x, double y) { picOverviewmap_MouseDown(b, x, y); },
                                   [this](int b, double x, double y) { picOverviewmap_MouseMove(b, x, y); },
                                   [this](int b, double x, double y) { picOverviewmap_MouseUp(b, x, y); });
    // The map box passes shift before the coordinates. These lambdas reorder it to the last
    // argument the handlers take.
    picMap_->set_pointer_handlers([this](int b, int shift, double x, double y) { picMap_MouseDown(b, x, y, shift); },
                                  [this](int b, int shift, double x, double y) { picMap_MouseMove(b, x, y, shift); },
                                  [this](int b, int shift, double x, double y) { picMap_MouseUp(b, x, y, shift); });
    // A double click skips the window and goes straight to the click dispatch. The dispatch's
    // result is passed back to the map box.
    picMap_->set_double_click_handler(
        [](int b, int, double x, double y) { return map_click::picMap_DblClick(b, x, y); });
}

QAction *frmMain::add_entry(QMenu *menu, const QString &name, const QString &caption, bool checkable,
                           bool checked) {
    auto *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    a->setChecked(checked);
    // Every entry is on at start but "Delete selected units...", which is
    // offered only while several units are selected.
    a->setEnabled(name != QLatin1String("mnuDeleteSelected"));
    actions_[name] = a;
    return a;
}

namespace {
// The menus in order: a menu's entries follow its row.
enum RowKind { Menu, SubMenu, EndSubMenu, Entry, Separator };
// Rows that give only kind, name and caption are neither checkable nor checked.
struct MenuRow {
    RowKind kind;
    const char *name, *caption;
    bool checkable = false, checked = false;
};
// Rows are read in order. A Menu row opens a new menu-bar menu. A SubMenu row nests under the
// current menu until its EndSubMenu. Entries and separators go to whichever menu is current.
const MenuRow kMenus[] = {
    {Menu, "mnuFile", "&File"},
    {Entry, "mnuSaveSelected", "Save selected ..."},
    {Separator, nullptr, nullptr},
    {Entry, "mnuSave", "Save main..."},
    {Entry, "mnuLoad", "Load main..."},
    {Separator, nullptr, nullptr},
    {SubMenu, "mnuSaveUnits", "Save units"},
    {Entry, "mnuSaveAlliedUnits", "Save Allied units..."},
    {Entry, "mnuSaveAxisUnits", "Save Axis units..."},
    {Entry, "mnuSaveAllUnits", "Save all units"},
    {Entry, "mnuSaveSelectedUnits", "Save selected units..."},
    {EndSubMenu, nullptr, nullptr},
    {Entry, "mnuLoadUnits", "Load units..."},
    {Separator, nullptr, nullptr},
    {Entry, "mnuExit", "Exit"},
    {Menu, "mnuEdit", "&Edit"},
    {Entry, "mnuDeleteAll", "Delete everything..."},
    {Entry, "mnuDeleteSelected", "Delete selected units..."},
    {Menu, "mnuView", "&View"},
    {Entry, "mnuSetDisplay", "Set display options..."},
    {Entry, "mnuViewCompleteOOB", "Order Of Battle..."},
    {Entry, "mnuUnitState", "Unit overall state", true, false},
    {Separator, nullptr, nullptr},
    {Entry, "mnuShowHideUnits", "Units", true, true},
    {Menu, "mnuTools", "&Tools"},
    {Entry, "mnuRangeCircles", "Range circles", true, false},
    // "&&" shows a single ampersand.
    {Entry, "mnuCheckHQSub", "Check && repair HQ/Subordiante links"},
    {Entry, "mnuChangeUnitID", "Change unit ID"},
    {Menu, "mnuOptions", "Options"},
    {Entry, "mnuLeaveAOO", "Leave AOO in place when moving units", true, false},
    {Menu, "mnuReports", "&Reports"},
    {Entry, "mnuListUnits", "List all units..."},
    {Menu, "mnuHelp", "&Help"},
    {Entry, "mnuAboutTarvoII", "About Tarvo II"},
    {Entry, "mnuAboutMap", "About the map"},
};
// Pop-up menus, not in the menu bar.
const MenuRow kUnitPopup[] = {
    {Entry, "mnuUP_delete", "Delete..."},
    {Entry, "mnuUP_edit", "Edit unit"},
    {Entry, "mnuUP_delete_all", "Delete all..."},
    {Entry, "mnuUP_moveto", "Move to..."},
};
const MenuRow kOverviewPopup[] = {
    {Entry, "mnuViewFFoverview", "Show firefans", true, true},
    {Entry, "mnuOVPU_showlines", "Show lines", true, true},
    {Entry, "mnuOVPU_show_units", "Show units", true, true},
};
}  // namespace

void frmMain::build_menus() {
    QMenuBar *bar = menuBar();
    QMenu *menu = nullptr, *outer = nullptr;
    // The table must start with a Menu row, since Separator and Entry rows add to the current
    // menu.
    for (const MenuRow &row : kMenus) {
        switch (row.kind) {
        case Menu:
            menu = bar->addMenu(QLatin1String(row.caption));
            menu->setObjectName(QLatin1String(row.name));
            break;
        case SubMenu:
            // outer remembers only one enclosing menu, so submenus can nest just one level deep.
            outer = menu;
            menu = outer->addMenu(QLatin1String(row.caption));
            menu->setObjectName(QLatin1String(row.name));
            break;
        // Back to the menu that held the submenu, so later entries follow it, as "Load units..."
        // does.
        case EndSubMenu: menu = outer; break;
        case Separator: menu->addSeparator(); break;
        case Entry:
            add_entry(menu, QLatin1String(row.name), QLatin1String(row.caption), row.checkable, row.checked);
            break;
        }
    }
    // at() throws if the table lost "mnuExit". Exit is wired here by the window itself, not by a
    // feature, with the Ctrl+Q shortcut.
    QAction *exit = actions_.at("mnuExit");
    exit->setShortcut(QKeySequence("Ctrl+Q"));
    exit->setEnabled(true);
    connect(exit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    // The pop-up menus belong to the window but are never added to the menu bar. They are opened
    // by name through popup().
    mnuUnitPopup_ = new QMenu("Unit menu", this);
    mnuUnitPopup_->setObjectName("mnuUnitPopup");
    for (const MenuRow &row : kUnitPopup) add_entry(mnuUnitPopup_, row.name, row.caption, row.checkable, row.checked);
    mnuOverviewPopup_ = new QMenu("Overview Popup", this);
    mnuOverviewPopup_->setObjectName("mnuOverviewPopup");
    for (const MenuRow &row : kOverviewPopup)
        add_entry(mnuOverviewPopup_, row.name, row.caption, row.checkable, row.checked);
}

// Tool bar buttons are looked up first. Any other name is searched among the unit panel frame's
// child buttons. The result is null when neither has it.
QPushButton *frmMain::button(const QString &name) const {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return it->second;
    // The unit panel's buttons, built in its frame by the panel.
    return picUnitInfo_ ? picUnitInfo_->findChild<QPushButton *>(name) : nullptr;
}

QAction *frmMain::menu_action(const QString &name) const {
    auto it = actions_.find(name);
    // Unknown names give null.
    return it == actions_.end() ? nullptr : it->second;
}

void frmMain::Form_Load() {
    auto &s = state();
    // The wait cursor lasts for the whole of Form_Load. Inside the trap, a failing step skips
    // every later one, so loaded_ is set only when all steps succeed.
    ui::WaitCursor hourglass;
    ui::trap(" when initializing.", [&] {
        // Sized to the desktop work area, at its top left corner.
        fit_to_work_area();
        // The picture moves into the map box, and the window's copy is then reset to empty.
        picMap_->set_picture(std::move(map_picture_));
        map_picture_ = {};
        // The map's pixel size is recorded in the campaign state before the layout rule runs.
        s.frmMain.picMap_width = picMap_->width();
        s.frmMain.picMap_height = picMap_->height();
        resize_map_window();
        s.grid_east_origin = 0;
        // Grid north origin is the floor of map height / 150. For example, height 3100 gives
        // 20.67, stored as 20.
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
        // Coordinates are not shown at start.
        s.frmMain.show_coords = false;

        // The viewport box, at the overview's top left (the layout sized it).
        shpOverviewbox_->move(OverviewMap::kBorder, OverviewMap::kBorder);

        // Start values are set first, so the font chosen below overrides any default they set.
        s.set_start_values();
        s.default_font_name = "Arial";
        // Arial is the default. It is replaced by "Arial Unicode MS" only if that family is
        // installed.
        for (const QString &family : QFontDatabase::families())
            if (family == QLatin1String("Arial Unicode MS")) s.default_font_name = family;
        set_status_text(2, campaign_clock::status_text());

        // These casts hold because build_panels created these widgets as an OverviewMap and two
        // RulerStrips. The overview image is read from under the program's directory.
        static_cast<OverviewMap *>(picOverviewmap_)->set_picture(QImage(program_paths::under_app("map/overview.jpg")));
        static_cast<RulerStrip *>(picHcoord_)->set_map_size(picMap_->size());
        static_cast<RulerStrip *>(picVcoord_)->set_map_size(picMap_->size());

        // Reference data loads last: unit types, force element types, user data, then towns.
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        refdata::load_towns();
        loaded_ = true;
    });
}

// Tool bar buttons come in kButtons order. Menu and pop-up entry names follow in the sorted order
// std::map keeps, not menu order.
QStringList frmMain::control_names() const {
    QStringList names;
    for (const auto &b : kButtons) names << QLatin1String(b.name);
    for (const auto &entry : actions_) names << entry.first;
    return names;
}
