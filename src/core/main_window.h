#pragma once
// The main window frmMain: the tool bar buttons, the overview map, the unit
// information panel, the map window with its rulers and scroll bars, the
// menus and the status bar. Start-up (Form_Load), layout, keys and Exit.
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;
class QFrame;
class MapPictureBox;
class frmDisplay;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The map picture handed over by the splash window before Form_Load.
    void set_map_picture(QImage picture) { map_picture_ = std::move(picture); }

    // Start-up: the steps of the window's loading, in order. Reports its
    // own error ("Error <n> when initializing.").
    void Form_Load();
    // The layout rule; reports its own errors.
    void resize_map_window();
    // Keys, as the window sees them before any child (key preview).
    void Form_KeyDown(int key_code);
    void Form_KeyUp(int key_code);
    // File > Exit: releases everything and ends the program.
    void mnuExit_Click();
    // Tools menu.
    void mnuCheckHQSub_Click();
    void mnuChangeUnitID_Click();

    // Tool bar: the grid on and off.
    void cmdGrid_Click();

    // Scrolling and the overview map.
    void scrlHMap_Change();
    void scrlVMap_Change();
    void center_view_on_overview(double &x, double &y);
    void picOverviewmap_MouseDown(int button, double x, double y);
    void picOverviewmap_MouseMove(int buttons, double x, double y);
    void picOverviewmap_MouseUp(int button, double x, double y);
    // Range circles (Tools menu) and the overview's lines (its pop-up).
    void mnuRangeCircles_Click();
    void mnuOVPU_showlines_Click();
    // Display options and view toggles.
    void mnuSetDisplay_Click();
    void mnuShowHideUnits_Click();
    void mnuViewFFoverview_Click();
    void mnuOVPU_show_units_Click();
    void mnuUnitState_Click();
    void mnuLeaveAOO_Click();
    // The display options dialog, made on first use (nullptr before).
    frmDisplay *display_dialog() const { return display_.get(); }

    // A press on the map, in map pixels.
    void picMap_MouseDown(int button, double x, double y);
    QMenu *mnuOverviewPopup() const { return mnuOverviewPopup_; }

    // The tool bar lock: one switch, taken by disable_all and freed by
    // enable_all, whoever calls them.
    void disable_all();
    void enable_all();
    bool tool_bar_locked() const { return tool_bar_locked_; }

    // Status bar panels 1-3.
    void set_status_text(int panel, const QString &text);
    QString status_text(int panel) const;

    QPushButton *button(const QString &name) const;
    QAction *menu_action(const QString &name) const;
    QScrollBar *scrlHMap() const { return scrlHMap_; }
    QScrollBar *scrlVMap() const { return scrlVMap_; }
    MapPictureBox *picMap() const { return picMap_; }
    QWidget *picMapwindow() const { return picMapwindow_; }
    QWidget *picOverviewmap() const { return picOverviewmap_; }
    QFrame *shpOverviewbox() const { return shpOverviewbox_; }
    QWidget *picUnitInfo() const { return picUnitInfo_; }

    // Ends the process; tests replace it so they keep running.
    static void set_program_end(std::function<void()> f);

    // The fifteen buttons of the tool bar lock, in the order disable_all uses.
    static const QStringList &lock_buttons();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_tool_bar();
    void wire_button(const QString &name, std::function<void()> handler);
    void build_menus();
    void build_panels();
    QAction *add_entry(QMenu *menu, const QString &name, const QString &caption, bool wired = false);

    QImage map_picture_;
    QWidget *client_ = nullptr;
    QWidget *picOverviewmap_ = nullptr;
    QFrame *shpOverviewbox_ = nullptr;
    QWidget *picUnitInfo_ = nullptr;
    QWidget *picHcoordContainer_ = nullptr, *picHcoord_ = nullptr;
    QWidget *picVcoordContainer_ = nullptr, *picVcoord_ = nullptr;
    QWidget *picMapwindow_ = nullptr;
    MapPictureBox *picMap_ = nullptr;
    QScrollBar *scrlVMap_ = nullptr, *scrlHMap_ = nullptr;
    QLabel *panels_[3] = {nullptr, nullptr, nullptr};
    std::map<QString, QPushButton *> buttons_;
    std::map<QString, QAction *> actions_;
    QMenu *mnuUnitPopup_ = nullptr, *mnuOverviewPopup_ = nullptr;
    frmDisplay *load_display_dialog();
    std::unique_ptr<frmDisplay> display_;
    bool tool_bar_locked_ = false;
    bool exiting_ = false;
    bool loaded_ = false;
};

// The one main window of the run (null before it is made).
frmMain *main_window();
