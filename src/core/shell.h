#pragma once
// The one seam between the features and the main window, as ui::Ui is the
// seam to dialogs. A feature attaches its commands to tool bar buttons and
// menu entries by their control names, refreshes the map, writes the status
// bar, takes and frees the tool bar lock, shows its tool panel in the panel
// slot and scrolls the map, all through this interface and never through the
// window itself; a tool tells its panel of a change through the seam too
// (refresh_panel), by the panel's name. The program installs the main window; tests install a
// recording twin (tests/support/recording_shell.h); with none installed
// (tools, benchmarks) a silent shell that does nothing stands in.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

class QWidget;

namespace shell {

// The holders of the tool bar lock, for the implementations of the seam.
// Every holder has a name; a holder may keep one lock button of its own
// enabled (a measuring tool's button, which switches it off).
class LockHolders {
public:
    void take(const QString &owner, const QString &keeps = {}) {
        for (Hold &h : holds_)
            if (h.owner == owner) {
                h.keeps = keeps;
                return;
            }
        holds_.push_back({owner, keeps});
    }
    // Frees the owner's hold (a name that holds nothing frees nothing);
    // answers whether the lock is free now.
    bool release(const QString &owner) {
        holds_.erase(std::remove_if(holds_.begin(), holds_.end(), [&](const Hold &h) { return h.owner == owner; }),
                     holds_.end());
        return holds_.empty();
    }
    void release_all() { holds_.clear(); }
    bool held() const { return !holds_.empty(); }
    QStringList holders() const {
        QStringList out;
        for (const Hold &h : holds_) out << h.owner;
        return out;
    }
    // Whether a holder keeps this lock button enabled.
    bool kept(const QString &button) const {
        return std::any_of(holds_.begin(), holds_.end(),
                           [&](const Hold &h) { return !h.keeps.isEmpty() && h.keeps == button; });
    }

private:
    struct Hold {
        QString owner, keeps;
    };
    std::vector<Hold> holds_;
};

// A feature's panel or tool window that shows what the feature's tools
// hold. It is known by its design name from the end of its making (listen)
// to its end, so that a tool that changed what the panel shows asks for it
// by that name (Shell::refresh_panel) and keeps no link to it.
class Panel {
public:
    Panel(const Panel &) = delete;
    Panel &operator=(const Panel &) = delete;
    // Shows again what the tools hold.
    virtual void refresh_panel() = 0;

protected:
    explicit Panel(QString name) : name_(std::move(name)) {}
    virtual ~Panel();
    // The panel is made: from now on refresh_panel reaches it.
    void listen();

private:
    friend void refresh_panels_named(const QString &name);
    QString name_;
};

// Every panel of that name that is made shows again what its tools hold.
void refresh_panels_named(const QString &name);

class Shell {
public:
    virtual ~Shell() = default;

    // Attaches a command to the tool bar button or menu entry of that name and
    // enables it. Raises 340 when no control has the name.
    virtual void on(const QString &control, std::function<void()> handler) = 0;

    // Repaints the map (every layer, from the collections) / the overview.
    virtual void refresh_map() = 0;
    virtual void refresh_overview() = 0;
    // Repaints the part of the map that changed (map pixels): what a tool
    // changed in a small place, a rubber line following the pointer. The
    // rest of the view stays as it is. Without a window of its own a shell
    // repaints the whole map.
    virtual void refresh_map_part(const QRect &part) {
        if (!part.isEmpty()) refresh_map();
    }

    // Status bar panels 1-3.
    virtual void set_status_text(int panel, const QString &text) = 0;
    virtual QString status_text(int panel) const = 0;

    // The tool bar lock. Every tool that holds it names itself: disable_all
    // switches the fifteen lock buttons off and holds the lock for `owner`;
    // enable_all frees that owner's hold only (a name that holds nothing
    // frees nothing), and the fifteen come back when no tool holds it any
    // more. `keeps` names a lock button that stays enabled while the owner
    // holds the lock, through every other tool's hold and release (the
    // measuring tools' own buttons). free_lock drops every hold (Delete
    // everything, which ends every tool).
    virtual void disable_all(const QString &owner, const QString &keeps) = 0;
    void disable_all(const QString &owner) { disable_all(owner, QString()); }
    virtual void enable_all(const QString &owner) = 0;
    virtual void free_lock() = 0;
    virtual bool tool_bar_locked() const = 0;

    // Tool bar buttons and menu entries by control name. Unknown names raise 340.
    virtual void set_enabled(const QString &control, bool on) = 0;
    virtual bool enabled(const QString &control) const = 0;
    // A toggle button's pressed look (&H80000010) or released look (&H8000000F).
    virtual void set_pressed(const QString &button, bool pressed) = 0;
    virtual bool pressed(const QString &button) const = 0;
    // A checkable menu entry's check mark.
    virtual void set_checked(const QString &entry, bool on) = 0;
    virtual bool checked(const QString &entry) const = 0;

    // A label by name (the unit panel's values): its caption. Nothing while
    // no label has the name (the unit panel not built).
    virtual void set_text(const QString &label, const QString &text) = 0;
    // A timer of the window by name ("tmrTimer"): starts it (restarting a
    // running one) or stops it. Nothing while no timer has the name.
    virtual void run_timer(const QString &timer, bool run) = 0;

    // The panel slot: a tool panel shown in the place of the unit
    // information panel; nullptr empties the slot.
    virtual void show_panel(QWidget *panel) = 0;
    virtual QWidget *shown_panel() const = 0;
    // The feature's panel or tool window of that name ("picDrawLines",
    // "picPolygons", "picPlaceShapes", "frmFireMissions") shows again what
    // its tools hold, after a tool changed it; nothing while none is made.
    virtual void refresh_panel(const QString &name) { refresh_panels_named(name); }

    // The part of the map in view, in map pixels, and the map's size.
    virtual QRect visible_map_rect() const = 0;
    virtual QSize map_size() const = 0;
    // Scrolls so that the map point lies in the middle of the view (as far
    // as the scroll bars go).
    virtual void scroll_into_view(QPoint map_point) = 0;
    // Sets the scroll bars' values, the map pixel at the view's left and top
    // edges, within the bars' range.
    virtual void set_scroll_values(QPoint values) = 0;
    // Opens a pop-up menu of the window ("mnuUnitPopup", "mnuOverviewPopup")
    // at the mouse pointer.
    virtual void popup(const QString &menu) = 0;

    // The parent of dialogs and panels (null without a window).
    virtual QWidget *window() const = 0;

    // The frame of the unit information panel (frmMain.picUnitInfo) that the
    // unit panel builds its controls in; null without a window. Its buttons
    // are then reached by name like the tool bar's (on, set_enabled,
    // set_pressed).
    virtual QWidget *unit_info_frame() const = 0;
};

// Without a window: commands have nowhere to go and nothing is shown; the
// lock is counted. The shell in place while none is installed.
class SilentShell : public Shell {
public:
    void on(const QString &, std::function<void()>) override {}
    void refresh_map() override {}
    void refresh_overview() override {}
    void set_status_text(int, const QString &) override {}
    QString status_text(int) const override { return {}; }
    using Shell::disable_all;
    void disable_all(const QString &owner, const QString &keeps) override { lock_.take(owner, keeps); }
    void enable_all(const QString &owner) override { lock_.release(owner); }
    void free_lock() override { lock_.release_all(); }
    bool tool_bar_locked() const override { return lock_.held(); }
    void set_enabled(const QString &, bool) override {}
    bool enabled(const QString &) const override { return false; }
    void set_pressed(const QString &, bool) override {}
    bool pressed(const QString &) const override { return false; }
    void set_checked(const QString &, bool) override {}
    bool checked(const QString &) const override { return false; }
    void set_text(const QString &, const QString &) override {}
    void run_timer(const QString &, bool) override {}
    void show_panel(QWidget *) override {}
    QWidget *shown_panel() const override { return nullptr; }
    QRect visible_map_rect() const override { return {}; }
    QSize map_size() const override { return {}; }
    void scroll_into_view(QPoint) override {}
    void set_scroll_values(QPoint) override {}
    void popup(const QString &) override {}
    QWidget *window() const override { return nullptr; }
    QWidget *unit_info_frame() const override { return nullptr; }

private:
    LockHolders lock_;
};

// The installed shell; a silent one when none is installed.
Shell &current();
void set_current(Shell *s);

}  // namespace shell
