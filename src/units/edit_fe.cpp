/*
 * Turns the text typed into force-element boxes into 16-bit values, builds the element list's
 * lines and checks the editor's boxes. editor_problem and apply_editor both convert through
 * number_of and int16_of, so any text the check passes converts without failure when stored. A
 * line ends with a blank run of a fixed length per kind and dialog, then the ID that id_of_line
 * reads back.
 */
#include "units/edit_fe.h"

#include <QRegularExpression>
#include <cmath>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"

namespace edit_fe {

std::optional<double> number_of(const QString &text) {
    // The whole text must match, so "12abc" fails. A value too large for a double, such as 1e999,
    // is then refused by the ok or finite check.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int16_t> int16_of(const QString &t) {
    if (t.isEmpty()) return int16_t(0);
    const auto v = number_of(t);
    if (!v) return std::nullopt;
    // Rounding comes before the range check. 2.5 gives 2 and 3.5 gives 4; 32767.4 is stored as
    // 32767, but 32767.5 rounds to 32768 and is refused.
    const double r = rounding::round_even(*v);
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<int16_t>(r);
}

QString description(const oUnitForceElements &fe) {
    if (fe.Index == kFreeText) return fe.free_text;
    return state().colForceElements.item(fe.Index)->description;
}

namespace {

QString quantity_text(int q, int chars) {
    const QString n = QString::number(q);
    // Pads by the given digit count: 7 with chars 1 gives "007" and 42 with chars 2 gives "042".
    // Any other count leaves the number as it is.
    if (chars == 1) return "00" + n;
    if (chars == 2) return "0" + n;
    return n;
}

QString casualties(const oUnitForceElements &fe) {
    // MIA comes before KIA, and a count of zero or less is left out.
    if (fe.MIA > 0 && fe.KIA > 0)
        return QStringLiteral(", casulties = %1 MIA, %2 KIA").arg(fe.MIA).arg(fe.KIA);
    if (fe.MIA > 0) return QStringLiteral(", casulties = %1 MIA").arg(fe.MIA);
    if (fe.KIA > 0) return QStringLiteral(", casulties = %1 KIA").arg(fe.KIA);
    return {};
}

int blanks(LineKind kind, Mode mode) {
    switch (kind) {
    case LineKind::Added: return mode == Mode::Create ? 316 : 218;
    case LineKind::Rebuilt: return mode == Mode::Create ? 206 : 183;
    case LineKind::Opening: return 199;
    }
    return 0;
}

}  // namespace

QString line(const oUnitForceElements &fe, const QString &desc, LineKind kind, Mode mode, int typed_chars) {
    int chars = typed_chars;
    if (kind != LineKind::Added) {
        // By the value: two digits padded to three.
        chars = fe.quantity <= 9 ? 1 : fe.quantity <= 99 ? 2 : 3;
    }
    QString s = quantity_text(fe.quantity, chars) + " x " + desc + ", " + fe.experience + " ";
    // Only an added line has a blank between the comma and "ammo".
    s += (kind == LineKind::Added ? QStringLiteral(", ammo = ") : QStringLiteral(",ammo = ")) + QString::number(fe.ammo);
    s += casualties(fe);
    s += QString(blanks(kind, mode), ' ');
    s += fe.ID;
    return s;
}

QString id_of_line(const QString &l) { return l.right(38); }

QString caption_of_line(const QString &l) {
    const int at = l.indexOf(QString(10, ' '));
    if (at < 0) return {};
    return l.left(at + 1);
}

namespace {

}  // namespace

QString editor_problem(const Entries &e) {
    struct Box {
        const QString &text;
        const char *not_number;
        const char *name;
    };
    const Box boxes[] = {
        {e.quantity, "Numbers only in the quantity field, please!", "quantity"},
        {e.ammo, "Numbers only in the ammo field, please!", "ammo"},
        {e.mia, "Only numbers in the MIA field please!", "MIA"},
        {e.kia, "Only numbers in the KIA field please!", "KIA"},
    };
    for (const auto &b : boxes) {
        // A box is checked for being a number before its range, so "abc" gets the field's own
        // message and "40000" the range message. An empty box passes both because it stores 0.
        if (!b.text.isEmpty() && !number_of(b.text)) return QString::fromLatin1(b.not_number);
        if (!int16_of(b.text))
            return QStringLiteral("The %1 field takes numbers from -32768 to 32767 only!").arg(QLatin1String(b.name));
    }
    // Experience is checked only after all four number boxes pass.
    const QString p = entry_text::problem(e.experience, entry_text::Field::Plain);
    if (!p.isEmpty()) return QStringLiteral("Experience cannot be stored: %1").arg(p);
    return {};
}

void apply_editor(oUnitForceElements &fe, const Entries &e) {
    fe.experience = e.experience;
    // No check is made here: an empty editor_problem result is what makes each conversion succeed.
    fe.quantity = *int16_of(e.quantity);
    fe.ammo = *int16_of(e.ammo);
    fe.MIA = *int16_of(e.mia);
    fe.KIA = *int16_of(e.kia);
}

}  // namespace edit_fe
