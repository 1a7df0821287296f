#pragma once
// The one seam between the features and the main window, as ui::Ui is the
// seam to dialogs. A feature attaches its commands to tool bar buttons and
// menu entries by their control names, refreshes the map, writes the status
// bar, takes and frees the tool bar lock, shows its tool panel in the panel
// slot and scrolls the map, all through this interface and never through the
// window itself. The program installs the main window; tests install a
// recording twin (tests/support/recording_shell.h); with none installed
// (tools, benchmarks) a silent shell that does nothing stands in.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace shell {

// The holders of the tool bar lock, for the implementations of the seam.
class LockHolders {
public:
    void take(const QString &owner) {
        if (!holders_.contains(owner)) holders_.push_back(owner);
    }
    // Frees the owner's hold (every hold for an empty name); answers whether
    // the lock is free now.
    bool release(const QString &owner) {
        if (owner.isEmpty())
            holders_.clear();
        else
            holders_.removeAll(owner);
        return holders_.isEmpty();
    }
    bool held() const { return !holders_.isEmpty(); }
    const QStringList &holders() const { return holders_; }

private:
    QStringList holders_;
};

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

    // The tool bar lock: disable_all switches the fifteen lock buttons off,
    // enable_all switches them on again. The lock counts its holders: a tool
    // takes it under its own name and the buttons come back only when no
    // tool holds it any more. enable_all with no name (Delete everything,
    // which ends every tool) frees every holder; disable_all with no name
    // holds it for an unnamed tool.
    virtual void disable_all(const QString &owner) = 0;
    virtual void enable_all(const QString &owner) = 0;
    void disable_all() { disable_all(QString()); }
    void enable_all() { enable_all(QString()); }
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

    // The panel slot: a tool panel shown in the place of the unit
    // information panel; nullptr empties the slot.
    virtual void show_panel(QWidget *panel) = 0;
    virtual QWidget *shown_panel() const = 0;

    // The part of the map in view, in map pixels, and the map's size.
    virtual QRect visible_map_rect() const = 0;
    virtual QSize map_size() const = 0;
    // Scrolls so that the map point lies in the middle of the view (as far
    // as the scroll bars go).
    virtual void scroll_into_view(QPoint map_point) = 0;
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
    void disable_all(const QString &owner) override { lock_.take(owner); }
    void enable_all(const QString &owner) override { lock_.release(owner); }
    bool tool_bar_locked() const override { return lock_.held(); }
    void set_enabled(const QString &, bool) override {}
    bool enabled(const QString &) const override { return false; }
    void set_pressed(const QString &, bool) override {}
    bool pressed(const QString &) const override { return false; }
    void set_checked(const QString &, bool) override {}
    bool checked(const QString &) const override { return false; }
    void show_panel(QWidget *) override {}
    QWidget *shown_panel() const override { return nullptr; }
    QRect visible_map_rect() const override { return {}; }
    QSize map_size() const override { return {}; }
    void scroll_into_view(QPoint) override {}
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
