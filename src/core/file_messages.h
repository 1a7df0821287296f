#pragma once
// The boxes of a command that reads or writes a file: the error's number and
// the command's tail, then the cause the file layer knows (the path and the
// system's reason) on a second line.
#include <QString>
#include <exception>
#include <functional>

namespace seqtext {

// The message of a failed load or save: "Error <n><tail>", then the cause (the
// path and the system's reason) on a second line when the file layer knows
// it.
void file_error_box(const std::exception &e, const QString &tail, int icon, const QString &title);
// The trap of a command that reads or writes a file: runs `work`; when
// anything is thrown shows file_error_box (the error's number and the tail,
// then the path and the reason) and answers false.
bool trap_file(const QString &tail, const std::function<void()> &work, int icon, const QString &title);

}  // namespace seqtext
