#pragma once
// A scripted stand-in for every modal box and dialog. Tests queue answers
// before the code asks; every call is recorded. A call with no queued answer
// fails the test and returns the cancel answer, so nothing ever blocks.
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui.h"
#include "support/qt_printers.h"

struct UiCall {
    QString kind;  // "message", "input", "open", "save", "color", "font", "modal"
    QString text;  // message text / prompt / dialog title
    int buttons = 0;
    int icon = 0;
    QString title;
    ui::FileRequest file;  // for "open" and "save"
    bool under_wait_cursor = false;  // asked while the hourglass showed
};

class ScriptedUi : public ui::Ui {
public:
    // Answers, consumed in order per kind.
    void answer_message(ui::Answer a) { messages_.push_back(a); }
    void answer_input(std::optional<QString> s) { inputs_.push_back(std::move(s)); }
    void answer_open(std::optional<QString> path) { opens_.push_back(std::move(path)); }
    void answer_save(std::optional<QString> path) { saves_.push_back(std::move(path)); }
    void answer_color(std::optional<int32_t> c) { colors_.push_back(c); }
    void answer_font(std::optional<ui::FontChoice> f) { fonts_.push_back(std::move(f)); }
    // The handler acts on the dialog (fills fields, presses a button) and
    // returns the dialog's result code.
    void answer_modal(std::function<int(QWidget *)> f) { modals_.push_back(std::move(f)); }

    const std::vector<UiCall> &calls() const { return calls_; }
    // The texts of all message boxes shown, in order.
    QStringList message_texts() const;
    void clear();
    int wait_depth() const { return wait_depth_; }
    int wait_cursor_shown() const { return wait_shown_; }

    ui::Answer message(const QString &text, int buttons, int icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &initial) override;
    std::optional<QString> open_file(const ui::FileRequest &req) override;
    std::optional<QString> save_file(const ui::FileRequest &req) override;
    std::optional<int32_t> choose_color(int32_t initial) override;
    std::optional<ui::FontChoice> choose_font(const ui::FontChoice &initial) override;
    int run_modal(QWidget *dialog) override;
    // How a dialog's name is read (set by the widget tests' main; the model
    // tests have no widgets).
    static std::function<QString(QWidget *)> name_of;
    void set_wait_cursor(bool on) override;

private:
    std::deque<ui::Answer> messages_;
    std::deque<std::optional<QString>> inputs_, opens_, saves_;
    std::deque<std::optional<int32_t>> colors_;
    std::deque<std::optional<ui::FontChoice>> fonts_;
    std::deque<std::function<int(QWidget *)>> modals_;
    std::vector<UiCall> calls_;
    int wait_depth_ = 0;
    int wait_shown_ = 0;
};

// The ScriptedUi that test_main installs; reset before every test.
ScriptedUi &scripted_ui();
