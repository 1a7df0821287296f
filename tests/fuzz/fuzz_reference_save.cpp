// The players', game masters' and towns' files on any bytes: what is read
// is written, and reads back as the same records (none merged, dropped or
// changed); written again, it gives the same bytes. The input's first byte
// picks the file (its value modulo 4), the rest is the file:
//   0  game masters, 1  Allied players, 2  Axis players, 3  towns.
// A file the reader refuses keeps the records before the failing one; those
// are written, and what is written must read back without an error. A list
// the file cannot hold as it was read (a text with a double quote, which a
// field without quotes may hold) is refused by the writer, and only then.
#include <QStringList>
#include <functional>
#include <vector>

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/players.h"
#include "core/towns.h"
#include "fuzz_support.h"

namespace {

// Every field of every record of a list, in list order.
using Records = std::vector<QStringList>;

template <typename Person>
Records people(const Collection<Person> &col) {
    Records out;
    for (const auto &p : col) out.push_back({p->name, p->email});
    return out;
}
Records game_masters() { return people(state().colGameMasters); }
Records allied_players() { return people(state().colRussianPlayers); }
Records axis_players() { return people(state().colGermanPlayers); }
Records towns() {
    Records out;
    for (const auto &t : state().colTowns)
        out.push_back({t->axis_name, t->allied_name, t->xcoord, t->ycoord, t->notes, QString::number(t->population),
                       t->ID});
    return out;
}

struct List {
    void (*read)(seqtext::Reader &);
    QByteArray (*write)();
    Records (*records)();
};
const List kLists[] = {
    {refdata::read_game_masters, refdata::game_masters_file, game_masters},
    {refdata::read_allied_players, refdata::allied_players_file, allied_players},
    {refdata::read_axis_players, refdata::axis_players_file, axis_players},
    {refdata::read_towns, refdata::towns_file, towns},
};

// A field a text field of the file cannot hold as it stands. The reader
// makes only characters Windows-1252 has, so that is a double quote.
bool holds_quote(const Records &records) {
    for (const auto &r : records)
        for (const auto &field : r)
            if (field.contains(QLatin1Char('"'))) return true;
    return false;
}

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
    const Records read = list.records();
    QByteArray first;
    try {
        first = list.write();
    } catch (const AppError &) {
        fuzz::require(holds_quote(read), "the writer refuses only a list the file cannot hold");
        return 0;
    }
    fuzz::require(!holds_quote(read), "a list the file cannot hold is refused");

    reset_state();
    try {
        seqtext::Reader in(first);
        list.read(in);
    } catch (const AppError &e) {
        std::fprintf(stderr, "the file written reads back with error %d\n", e.number());
        fuzz::require(false, "a written list reads back");
    }
    fuzz::require(list.records() == read, "a list written reads back as itself: no record merged, dropped or changed");
    fuzz::require(list.write() == first, "a list written, read and written again is the same file");
    return 0;
}
