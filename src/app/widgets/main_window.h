#pragma once
// The main window frmMain: the chrome around the features. The tool bar
// buttons, the menus and pop-up menus, the status bar, the panel slot, the
// map window with its rulers and scroll bars, the overview map with its
// viewport box, the layout rule, the key preview, the tool bar lock and
// Exit. It holds no feature logic: features attach their commands to its
// controls by name and reach it only through the window seam (shell::Shell),
// which it implements; presses on the map go to the click dispatch.
#include <QImage>
#include <QMargins>
#include <QMainWindow>
#include <functional>
#include <map>

#include "core/map_picture.h"
#include "core/shell.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;
class QFrame;
class QTimer;
class MapPictureBox;

class frmMain : public QMainWindow, public shell::Shell {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Attaches every feature's commands to a new window (the program's
    // feature list; tests set their own or none).
    static void set_feature_installer(std::function<void(shell::Shell &)> install);

    // The map picture handed over by the splash window before Form_Load.
    void set_map_picture(QImage picture) { map_picture_ = map_picture::Picture(std::move(picture)); }
    // The same with the map's top rows while the rest decodes.
    void set_map_picture(map_picture::Picture picture) { map_picture_ = std::move(picture); }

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

    // Scrolling and the overview map.
    void scrlHMap_Change();
    void scrlVMap_Change();
    void center_view_on_overview(double &x, double &y);
    void picOverviewmap_MouseDown(int button, double x, double y);
    void picOverviewmap_MouseMove(int buttons, double x, double y);
    void picOverviewmap_MouseUp(int button, double x, double y);

    // The map's mouse, in map pixels, each under its trap: a press goes to
    // the click dispatch, a move and a release to the map's pointer work.
    void picMap_MouseDown(int button, double x, double y, int shift = 0);
    void picMap_MouseMove(int buttons, double x, double y, int shift = 0);
    void picMap_MouseUp(int button, double x, double y, int shift = 0);
    QMenu *mnuOverviewPopup() const { return mnuOverviewPopup_; }
    QMenu *mnuUnitPopup() const { return mnuUnitPopup_; }

    // The window seam.
    void on(const QString &control, std::function<void()> handler) override;
    void refresh_map() override;
    void refresh_map_part(const QRect &part) override;
    void refresh_overview() override;
    void set_status_text(int panel, const QString &text) override;
    QString status_text(int panel) const override;
    using shell::Shell::disable_all;
    void disable_all(const QString &owner, const QString &keeps) override;
    void enable_all(const QString &owner) override;
    void free_lock() override;
    bool tool_bar_locked() const override { return lock_.held(); }
    void set_enabled(const QString &control, bool on) override;
    bool enabled(const QString &control) const override;
    void set_pressed(const QString &button, bool pressed) override;
    bool pressed(const QString &button) const override;
    void set_checked(const QString &entry, bool on) override;
    bool checked(const QString &entry) const override;
    void set_text(const QString &label, const QString &text) override;
    void run_timer(const QString &timer, bool run) override;
    void show_panel(QWidget *panel) override;
    QWidget *shown_panel() const override { return panel_; }
    QRect visible_map_rect() const override;
    QSize map_size() const override;
    void scroll_into_view(QPoint map_point) override;
    void set_scroll_values(QPoint values) override;
    void popup(const QString &menu) override;
    QWidget *window() const override { return const_cast<frmMain *>(this); }
    QWidget *unit_info_frame() const override { return picUnitInfo_; }

    // Controls by name (tests find them with findChild too).
    QPushButton *button(const QString &name) const;
    QAction *menu_action(const QString &name) const;
    // True when a command is attached to the control.
    bool has_handler(const QString &control) const { return handlers_.count(control) != 0; }
    // Every tool bar button and menu entry name, in layout order.
    QStringList control_names() const;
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
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_tool_bar();
    void build_menus();
    void build_panels();
    QAction *add_entry(QMenu *menu, const QString &name, const QString &caption, bool checkable = false,
                       bool checked = false);
    QObject *control(const QString &name) const;
    // Window size: the outer frame fits the desktop work area.
    void fit_to_work_area();
    void refit_when_frame_known();

    map_picture::Picture map_picture_;
    QWidget *client_ = nullptr;
    QWidget *picOverviewmap_ = nullptr;
    QFrame *shpOverviewbox_ = nullptr;
    QWidget *picUnitInfo_ = nullptr;
    QWidget *panel_ = nullptr;  // the tool panel in the slot, or null
    QWidget *picHcoordContainer_ = nullptr, *picHcoord_ = nullptr;
    QWidget *picVcoordContainer_ = nullptr, *picVcoord_ = nullptr;
    QWidget *picMapwindow_ = nullptr;
    MapPictureBox *picMap_ = nullptr;
    QScrollBar *scrlVMap_ = nullptr, *scrlHMap_ = nullptr;
    QLabel *panels_[3] = {nullptr, nullptr, nullptr};
    std::map<QString, QPushButton *> buttons_;
    std::map<QString, QAction *> actions_;
    std::map<QString, std::function<void()>> handlers_;
    QMenu *mnuUnitPopup_ = nullptr, *mnuOverviewPopup_ = nullptr;
    shell::LockHolders lock_;
    // Ctrl held alone hides the unit icons after a moment; a mouse press
    // meanwhile shows them again at once (Ctrl+click selects an icon).
    QTimer *ctrl_timer_ = nullptr;
    bool ctrl_held_ = false;
    bool icons_hidden_by_ctrl_ = false;
    void show_icons_again();
    bool exiting_ = false;
    bool loaded_ = false;
    QMargins fitted_margins_;  // the frame the window was last fitted for
    bool fitted_ = false;
};
