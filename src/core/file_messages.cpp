/*
 * Shows a failed file command as an error box with the error number, the tail and the file layer's
 * cause line.
 */
#include "core/file_messages.h"

#include "base/error.h"
#include "base/seq_text.h"
#include "core/ui.h"

namespace seqtext {

void file_error_box(const std::exception &e, const QString &tail, int icon, const QString &title) {
    ui::error_box(error_number_of(e), tail + cause_line(e), icon, title);
}

bool trap_file(const QString &tail, const std::function<void()> &work, int icon, const QString &title) {
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        file_error_box(e, tail, icon, title);
    } catch (...) {
        // A thrown value that is no std::exception carries no number or cause, so it is shown as
        // err::KeyNotFound with the tail alone.
        ui::error_box(err::KeyNotFound, tail, icon, title);
    }
    return false;
}

}  // namespace seqtext
