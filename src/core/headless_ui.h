#pragma once
// Dialogs for programs without a user: benchmarks and the tools. Every
// message is answered OK and counted (and printed when asked to); every
// dialog is answered as cancelled.
#include <cstdio>

#include "core/ui.h"

class HeadlessUi : public ui::Ui {
public:
    explicit HeadlessUi(bool print_messages = false) : print_(print_messages) {}
    int messages = 0;
    ui::Answer message(const QString &text, int, int, const QString &) override {
        ++messages;
        if (print_) std::fprintf(stderr, "%s\n", qPrintable(text));
        return ui::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> open_file(const ui::FileRequest &) override { return {}; }
    std::optional<QString> save_file(const ui::FileRequest &) override { return {}; }
    std::optional<int32_t> choose_color(int32_t) override { return {}; }
    std::optional<ui::FontChoice> choose_font(const ui::FontChoice &) override { return {}; }
    int run_modal(QWidget *) override { return 0; }
    void set_wait_cursor(bool) override {}

private:
    bool print_;
};
