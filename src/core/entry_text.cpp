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
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one character, not two.
        QString one = text.at(i);
        char32_t code = one.at(0).unicode();
        if (one.at(0).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            one += text.at(++i);
            code = QChar::surrogateToUcs4(one.at(0), one.at(1));
        }
        if (code == U'"' && kind == Field::Plain)
            return QStringLiteral("it holds the character %1; use an apostrophe instead.").arg(quoted(one, code));
        if (code == seqtext::kQuoteEscape && kind == Field::Escaped)
            return QStringLiteral("it holds the character %1, which the file uses for quotes.").arg(quoted(one, code));
        if (seqtext::code_1252(code) < 0)
            return QStringLiteral("it holds the character %1, which the file cannot hold.").arg(quoted(one, code));
    }
    return {};
}

bool check(const QString &text, const QString &what, Field kind) {
    const QString p = problem(text, kind);
    if (p.isEmpty()) return true;
    ui::msgbox(QStringLiteral("%1 cannot be stored: %2").arg(what, p), ui::OkOnly, ui::Exclamation, ui::kTitle);
    return false;
}

}  // namespace entry_text
