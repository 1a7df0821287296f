#pragma once
// frmDisplay: the display options. "Ok" writes all 25 options and hides the
// dialog, which keeps its settings for the next opening; closing it by its
// frame discards it and changes no option.
#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QRadioButton;

class frmDisplay : public QDialog {
    Q_OBJECT
public:
    explicit frmDisplay(QWidget *parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdClearAll_Click();
    void cmdSelectAll_Click();

    QCheckBox *check(const QString &name) const;
    // optAOO, optWaypt, optFirefans, optUSZ with index 0 (selected only) or 1 (all).
    QRadioButton *option(const QString &name, int index) const;

    // Called with overview_show_firefans as "Ok" writes it (the pop-up's
    // "Show firefans" check follows it).
    void set_overview_firefans_follower(std::function<void(bool)> f) { firefans_follower_ = std::move(f); }

    // Set when the dialog was closed by its frame (it is then discarded).
    bool closed_by_frame() const { return closed_by_frame_; }

    void reject() override;  // Esc or the window frame: discards the dialog

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void apply_enabling();
    std::map<QString, QCheckBox *> checks_;
    std::map<QString, QRadioButton *> options_;
    bool closed_by_frame_ = false;
    std::function<void(bool)> firefans_follower_;
};
