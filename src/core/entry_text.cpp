#include "core/entry_text.h"

#include "base/seq_text.h"
#include "core/ui.h"

namespace entry_text {

QString problem(const QString &text, Field kind) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') && kind == Field::Plain)
            return QStringLiteral("it holds a double quote (\"); use ' instead.");
        if (c == QChar(0xF7) && kind == Field::Escaped)
            return QStringLiteral("it holds the character \u00F7, which the file uses for quotes.");
        if (c == QLatin1Char('?')) continue;
        // A character Windows-1252 cannot hold comes back as '?'.
        QString one = c;
        if (c.isHighSurrogate() && i + 1 < text.size()) one += text.at(++i);
        if (seqtext::encode_1252(one) == "?")
            return QStringLiteral("it holds the character \"%1\", which the file cannot hold.").arg(one);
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
