// The reference-list loaders on any bytes. The input's first byte picks the
// list (its value modulo 4), the rest is the file:
//   0  players and game masters ("name","email" a line)
//   1  towns
//   2  the force-element catalogue
//   3  unit types: one symbol file name a line, with the echelon each gives
//      and the echelon order compared for every pair of names
// A list that refuses its file keeps the entries read before the failing
// record; every entry kept is reachable under its key.
#include <QStringList>

#include "base/seq_text.h"
#include "core/echelons.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/towns.h"
#include "core/unit_types.h"
#include "fuzz_support.h"

namespace {

template <typename T>
void require_keyed(const Collection<T> &col, QString (*key_of)(const T &)) {
    for (const auto &item : col) fuzz::require(col.item(key_of(*item)) == item, "an entry is found under its key");
}

void unit_types(const QByteArray &file) {
    QStringList names;
    for (const QString &line : seqtext::decode_1252(file).split(QLatin1Char('\n'))) {
        QString name = line;
        if (name.endsWith(QLatin1Char('\r'))) name.chop(1);
        names.push_back(name + QStringLiteral(".gif"));
    }
    refdata::add_unit_types(QStringLiteral("Allied"), QStringLiteral("allied forces"), names);
    const QStringList &order = echelons::all();
    for (const auto &t : state().colUnitTypes) {
        fuzz::require(t->echelon.isEmpty() || order.contains(t->echelon), "a type's echelon is one of the order");
        for (const auto &other : state().colUnitTypes) {
            const auto c = echelons::compare_echelons(t->echelon, other->echelon);
            fuzz::require(c.has_value() == (!t->echelon.isEmpty() && !other->echelon.isEmpty()),
                          "two echelons of the order compare");
        }
        if (state().colUnitTypes.count() > 64) break;  // the pairs are quadratic
    }
    require_keyed<oUnitTypes>(state().colUnitTypes, [](const oUnitTypes &t) { return QStringLiteral("Allied") + t.unittype; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::install_headless_ui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const QByteArray file = fuzz::bytes(data + 1, size - 1);
    reset_state();
    seqtext::Reader in(file);
    try {
        switch (data[0] % 4) {
        case 0: refdata::read_game_masters(in); break;
        case 1: refdata::read_towns(in); break;
        case 2: refdata::read_force_element_types(in); break;
        case 3: unit_types(file); break;
        }
    } catch (const AppError &) {
        // Refused: the entries before the failing record stay.
    }
    require_keyed<oGameMasters>(state().colGameMasters, [](const oGameMasters &p) { return p.name; });
    require_keyed<oTowns>(state().colTowns, [](const oTowns &t) { return t.ID; });
    require_keyed<oForceElements>(state().colForceElements,
                                  [](const oForceElements &fe) { return refdata::force_element_key(fe.ID); });
    return 0;
}
