#include "core/entry_text.h"

#include "base/seq_text.h"
#include "core/ui.h"

namespace entry_text {
namespace {

// A refused character as every refusal shows it: in single quotes, as the
// program's messages quote, followed by its Unicode value, which tells apart
// what looks alike (a Cyrillic O and a Latin one) and names what does not
// show at all (a control character).
QString quoted(const QString &one, char32_t code) {
    return QStringLiteral("'%1' (U+%2)").arg(one, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

QString problem(const QString &text, Field kind) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t code = seqtext::next_char(text, i);
        const QString one = text.mid(at, i - at);
        if (code == U'"' && kind == Field::Plain)
            return QStringLiteral("it holds the character %1; use an apostrophe instead.").arg(quoted(one, code));
        if (code == seqtext::kQuoteEscape && kind == Field::Escaped)
            return QStringLiteral("it holds the character %1, which the file uses for quotes.").arg(quoted(one, code));
        if (seqtext::code_1252(code) < 0)
            return QStringLiteral("it holds the character %1, which the file cannot hold.").arg(quoted(one, code));
    }
    return {};
}

bool check(const QString &text, const QString &what, Field kind) { return check(text, what, kind, ui::kTitle); }

bool check(const QString &text, const QString &what, Field kind, const QString &title) {
    const QString p = problem(text, kind);
    if (p.isEmpty()) return true;
    ui::msgbox(QStringLiteral("%1 cannot be stored: %2").arg(what, p), ui::OkOnly, ui::Exclamation, title);
    return false;
}

}  // namespace entry_text
