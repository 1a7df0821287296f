#pragma once
// The controls of the unit information panel, built inside the window's
// frame picUnitInfo: the unit's picture and figures, the element and
// subordinate lists, the accumulation box and the command buttons. It shows
// what unit_info::show_unit_info builds and hands its clicks to the
// commands of units/unit_info.h and of the waypoint and fire-fan tools.
#include <QWidget>

class BoundedLabel;
class QLabel;
class QListWidget;
class QCheckBox;
class QFrame;
class QPushButton;

namespace shell {
class Shell;
}
namespace unit_info {
struct Content;
}

class UnitInfoPanel : public QWidget {
    Q_OBJECT
public:
    explicit UnitInfoPanel(QWidget *frame);
    ~UnitInfoPanel() override;

    void fill(const unit_info::Content &c);
    void clear();

    // The selected element line's ID and whether it is one of the unit's
    // own lines (empty / false with none selected).
    QString selected_element_id() const;
    bool selected_own_element() const;
    QString selected_subordinate_id() const;

    QListWidget *lstUIfe() const { return lstUIfe_; }
    QListWidget *lstUIchildunits() const { return lstUIchildunits_; }
    QCheckBox *chkShowAllFE() const { return chkShowAllFE_; }
    // A figure's label, and a label of a name or a stored text (which ends
    // in "..." where it does not fit, the whole text in its tool tip).
    QLabel *label(const QString &name) const;
    BoundedLabel *bounded_label(const QString &name) const;

private:
    QLabel *value(const char *name);
    BoundedLabel *bounded(const char *name, int chars, int lines);
    void set_value(const QString &name, const QString &text);
    QPushButton *command(const char *name, const char *caption, const char *tip);

    QWidget *frame_;
    QLabel *imgUIunit_ = nullptr, *lblUIFFangle_ = nullptr;
    QFrame *picUnitState_ = nullptr;
    QListWidget *lstUIfe_ = nullptr, *lstUIchildunits_ = nullptr;
    QCheckBox *chkShowAllFE_ = nullptr;
};

namespace unit_panel {
// Builds the panel in the shell's frame (when it has one) and attaches its
// commands.
void install(shell::Shell &sh);
}  // namespace unit_panel
