#pragma once
// frmDisplay: the display options. "Ok" writes all 25 options and hides the
// dialog, which keeps its settings and its place for the next opening;
// closing it by its frame discards it and changes no option. It has no
// Cancel button, and Esc does nothing.
#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QRadioButton;

class frmDisplay : public QDialog {
    Q_OBJECT
public:
    explicit frmDisplay(QWidget *parent = nullptr);

    // The design size of the dialog's client area (7260 x 5265 twips).
    static constexpr int kDesignWidth = 484, kDesignHeight = 351;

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

    void reject() override;  // the window frame: discards the dialog

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;  // Esc does nothing

private:
    void apply_enabling();
    std::map<QString, QCheckBox *> checks_;
    std::map<QString, QRadioButton *> options_;
    bool closed_by_frame_ = false;
    std::function<void(bool)> firefans_follower_;
};
