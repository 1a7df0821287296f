/*
 * Each dialog request is first logged in calls_, then answered from the front of the queue for its
 * kind. An empty queue fails the test and returns a refusal (No, Cancel, nullopt or 0), so nothing
 * blocks. The one exception is an OK-only message, which passes without a script. The wait-cursor
 * depth counts nested on and off calls, so each message records whether it was asked while the
 * hourglass showed.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace {
// The first queued answer, taken off the queue.
template <class T>
T take_front(std::deque<T> &queue) {
    // Swapping out the front takes the answer and leaves a default-constructed value in the slot,
    // which pop_front then drops.
    T answer;
    std::swap(answer, queue.front());
    queue.pop_front();
    return answer;
}
}  // namespace

QStringList ScriptedUi::message_texts() const {
    QStringList out;
    for (const auto &c : calls_)
        if (c.kind == "message") out << c.text;
    return out;
}

// Assigning a fresh object drops every queue, the log and both wait counts; the static name_of is
// kept.
void ScriptedUi::clear() { *this = ScriptedUi(); }

ui::Answer ScriptedUi::message(const QString &text, int buttons, int icon, const QString &title) {
    calls_.push_back({"message", text, buttons, icon, title, {}});
    // The brace list leaves this flag false, so it is set after the push.
    calls_.back().under_wait_cursor = wait_depth_ > 0;
    if (messages_.empty()) {
        // Plain OK boxes need no script: they only inform.
        if (buttons == ui::OkOnly) return ui::Ok;
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // A YesNo box gets No; any other button set, such as YesNoCancel, gets Cancel.
        return buttons == ui::YesNo ? ui::No : ui::Cancel;
    }
    auto a = messages_.front();
    messages_.pop_front();
    return a;
}

std::optional<QString> ScriptedUi::input(const QString &prompt, const QString &title, const QString &) {
    calls_.push_back({"input", prompt, 0, 0, title, {}});
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    return take_front(inputs_);
}

std::optional<QString> ScriptedUi::open_file(const ui::FileRequest &req) {
    calls_.push_back({"open", req.title, 0, 0, {}, req});
    if (opens_.empty()) {
        ADD_FAILURE() << "unexpected open dialog";
        return std::nullopt;
    }
    return take_front(opens_);
}

std::optional<QString> ScriptedUi::save_file(const ui::FileRequest &req) {
    calls_.push_back({"save", req.title, 0, 0, {}, req});
    if (saves_.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return std::nullopt;
    }
    return take_front(saves_);
}

std::optional<int32_t> ScriptedUi::choose_color(int32_t) {
    calls_.push_back({"color", {}, 0, 0, {}, {}});
    if (colors_.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    auto a = colors_.front();
    colors_.pop_front();
    return a;
}

std::optional<ui::FontChoice> ScriptedUi::choose_font(const ui::FontChoice &) {
    calls_.push_back({"font", {}, 0, 0, {}, {}});
    if (fonts_.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    return take_front(fonts_);
}

std::function<QString(QWidget *)> ScriptedUi::name_of;

int ScriptedUi::run_modal(QWidget *dialog) {
    // The name stays empty for a null dialog or when name_of was never set, as in the model tests.
    calls_.push_back({"modal", dialog && name_of ? name_of(dialog) : QString(), 0, 0, {}, {}});
    if (modals_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog";
        return 0;
    }
    auto f = std::move(modals_.front());
    modals_.pop_front();
    return f(dialog);
}

void ScriptedUi::set_wait_cursor(bool on) {
    if (on) {
        ++wait_depth_;
        ++wait_shown_;
    } else if (wait_depth_ > 0) {
        --wait_depth_;
    }
}
