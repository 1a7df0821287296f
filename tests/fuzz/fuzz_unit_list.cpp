// The unit list reader on any bytes. The units it reads must write out and
// read back to the same file.
#include "files/unit_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::install_headless_ui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    unit_lists::UnitListFile first;
    try {
        first = unit_lists::read_unit_list(fuzz::bytes(data, size));
    } catch (const AppError &) {
        return 0;  // refused, as bad data should be
    }
    const QByteArray saved = unit_lists::unit_list_bytes(QStringLiteral("1.0"), first.units);
    QByteArray saved_again;
    try {
        saved_again = unit_lists::unit_list_bytes(QStringLiteral("1.0"), unit_lists::read_unit_list(saved).units);
    } catch (const AppError &e) {
        std::fprintf(stderr, "the file written reads back with error %d\n", e.number());
        fuzz::require(false, "a written unit list reads back");
    }
    fuzz::require(saved == saved_again, "a unit list written, read and written again is the same file");
    return 0;
}
