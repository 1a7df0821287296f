// The players', game masters' and towns' files on any bytes: read, written,
// read and written again give the same bytes. The input's first byte picks
// the file (its value modulo 4), the rest is the file:
//   0  game masters, 1  Allied players, 2  Axis players, 3  towns.
// A file the reader refuses keeps the records before the failing one; those
// are written, and what is written must read back without an error.
#include <functional>

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/players.h"
#include "core/towns.h"
#include "fuzz_support.h"

namespace {

struct List {
    void (*read)(seqtext::Reader &);
    QByteArray (*write)();
};
const List kLists[] = {
    {refdata::read_game_masters, refdata::game_masters_file},
    {refdata::read_allied_players, refdata::allied_players_file},
    {refdata::read_axis_players, refdata::axis_players_file},
    {refdata::read_towns, refdata::towns_file},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::install_headless_ui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const List &list = kLists[data[0] % 4];
    reset_state();
    try {
        seqtext::Reader in(fuzz::bytes(data + 1, size - 1));
        list.read(in);
    } catch (const AppError &) {
        // Refused: the records before the failing one stay and are written.
    }
    const QByteArray first = list.write();

    reset_state();
    try {
        seqtext::Reader in(first);
        list.read(in);
    } catch (const AppError &e) {
        std::fprintf(stderr, "the file written reads back with error %d\n", e.number());
        fuzz::require(false, "a written list reads back");
    }
    fuzz::require(list.write() == first, "a list written, read and written again is the same file");
    return 0;
}
