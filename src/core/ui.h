#pragma once
// The one seam for everything modal: message boxes, input boxes, file,
// colour and font dialogs, running a modal dialog, and the screen-wide wait
// cursor. The program installs QtUi (Qt's dialogs); tests install a scripted
// implementation that records every call and replays queued answers, so no
// test ever blocks on a modal window.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// Button sets, icons and answers with the numbers the message texts use.
enum Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Box titles: most boxes carry kTitle; some carry the program's own name.
inline const QString kTitle = QStringLiteral("Tarvo ][");
inline const QString kProgramTitle = QStringLiteral("Tarvo II");

struct FileRequest {
    QString title;
    QString file_name;    // proposed name
    QString initial_dir;  // starting folder
    QString filter;       // "cct|*.cct" form: description|pattern pairs
    int filter_index = 1;
    bool overwrite_prompt = false;  // ask before replacing a file (save dialogs)
    bool hide_read_only = false;
};

struct FontChoice {
    QString name;
    int size = 0;
    bool bold = false, italic = false, underline = false, strikethru = false;
};

class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer message(const QString &text, int buttons, int icon, const QString &title) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title, const QString &initial) = 0;
    virtual std::optional<QString> open_file(const FileRequest &req) = 0;
    virtual std::optional<QString> save_file(const FileRequest &req) = 0;
    // Colours are 24-bit RGB with red in the low byte.
    virtual std::optional<int32_t> choose_color(int32_t initial) = 0;
    virtual std::optional<FontChoice> choose_font(const FontChoice &initial) = 0;
    // Runs a dialog modally and returns its result code (QDialog::exec()).
    virtual int run_modal(QWidget *dialog) = 0;
    virtual void set_wait_cursor(bool on) = 0;
};

// The installed implementation. set_current(nullptr) restores none.
Ui &current();
void set_current(Ui *u);

// Shorthands.
Answer msgbox(const QString &text, int buttons = OkOnly, int icon = NoIcon, const QString &title = kProgramTitle);
// "Error <n><tail>" in an OK box with the given icon and title.
void error_box(int number, const QString &tail, int icon = NoIcon, const QString &title = kTitle);

// The one trap of the entry points Qt calls (slots, event handlers, dialog
// procedures): runs work; when anything is thrown, shows "Error <n><tail>"
// once and answers false. Nothing thrown ever leaves it into Qt's loop.
bool trap(const QString &tail, const std::function<void()> &work, int icon = NoIcon,
          const QString &title = kTitle);

// The hourglass for the lifetime of the object; restored on every path.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace ui
