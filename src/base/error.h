#pragma once
// Failures are reported with the numbers users know from the program's
// messages ("Error <n> when ..."). Code raises AppError; every entry point
// that Qt calls (slot, event handler, dialog procedure) catches it and shows
// its message, so no exception ever reaches Qt's event loop.
#include <QString>
#include <stdexcept>

namespace err {
constexpr int KeyNotFound = 5;      // key not found / invalid procedure argument
constexpr int Overflow = 6;
constexpr int Subscript = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PastEndOfFile = 62;
constexpr int ObjectNotSet = 91;
constexpr int ControlMissing = 340;
constexpr int InvalidProperty = 380;
constexpr int DuplicateKey = 457;
constexpr int PictureFailed = 480;
constexpr int Cancelled = 32755;
// Not a platform number: an input/output failure of the file system.
constexpr int FileAccess = 75;
}  // namespace err

class AppError : public std::runtime_error {
public:
    explicit AppError(int number, const QString &detail = {});
    int number() const noexcept { return number_; }
    const QString &detail() const noexcept { return detail_; }

private:
    int number_;
    QString detail_;
};

[[noreturn]] void raise_error(int number, const QString &detail = {});

// The number to report for whatever was thrown: AppError's own number; a
// std::bad_alloc reads as out of memory (7); anything else as 5.
int error_number_of(const std::exception &e);
