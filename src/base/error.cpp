/*
 * Builds and throws AppError, and maps any caught std::exception back to the number shown to
 * users.
 */
#include "base/error.h"

#include <new>

// Number 53 with detail "x.txt" gives what() "error 53: x.txt"; an empty detail gives "error 53".
AppError::AppError(int number, const QString &detail)
    : std::runtime_error("error " + std::to_string(number) +
                         (detail.isEmpty() ? std::string() : ": " + detail.toStdString())),
      number_(number), detail_(detail) {}

void raise_error(int number, const QString &detail) { throw AppError(number, detail); }

int error_number_of(const std::exception &e) {
    if (auto *a = dynamic_cast<const AppError *>(&e)) return a->number();
    if (dynamic_cast<const std::bad_alloc *>(&e)) return 7;
    return err::KeyNotFound;
}
