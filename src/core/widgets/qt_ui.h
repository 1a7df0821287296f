#pragma once
// The real program's dialogs: Qt's message, input, file, colour and font
// dialogs behind the ui::Ui seam.
#include "core/ui.h"

class QFont;

class QtUi : public ui::Ui {
public:
    ui::Answer message(const QString &text, int buttons, int icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &initial) override;
    std::optional<QString> open_file(const ui::FileRequest &req) override;
    std::optional<QString> save_file(const ui::FileRequest &req) override;
    std::optional<int32_t> choose_color(int32_t initial) override;
    std::optional<ui::FontChoice> choose_font(const ui::FontChoice &initial) override;
    int run_modal(QWidget *dialog) override;
    void set_wait_cursor(bool on) override;

    // "cct|*.cct" -> "cct (*.cct)"; pairs joined by ";;".
    static QString qt_filter(const QString &filter);
    // `text` with each line broken into lines no wider than `width` in
    // `font` (between words, or inside a word longer than a line); nothing
    // but the breaks is added.
    static QString broken_lines(const QString &text, const QFont &font, int width);

private:
    int wait_depth_ = 0;
};
