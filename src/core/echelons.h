#pragma once
// The echelon order, from largest to smallest, and the fixed lists that the
// create-unit dialog shows and the order-of-battle lists read.
#include <QString>
#include <QStringList>
#include <optional>

namespace echelons {
// "Army" ... "Battery", largest first.
const QStringList &all();
// The twelve captions of the create-unit dialog's echelon filter, index 0-11.
const QStringList &filter_captions();
// The tags of the create-unit dialog's two side buttons, index 0 and 1.
const QStringList &side_tags();
// "larger", "smaller" or "equal"; nullopt (null) when either is not one of
// the eleven words (exact, case-sensitive).
std::optional<QString> compare_echelons(const QString &ech1, const QString &ech2);
}  // namespace echelons
