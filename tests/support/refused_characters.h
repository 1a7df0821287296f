#pragma once
// Texts a field refuses, one for each way a character is refused, and the
// answer entry_text::problem gives: the refused character named alike in
// every answer, 'X' (U+XXXX). The model's check and the dialogs that show
// "<what> cannot be stored: <problem>" are tested on the same cases.
#include <QString>
#include <vector>

#include "core/entry_text.h"

struct RefusedText {
    const char *what;
    QString text;
    entry_text::Field kind;  // a kind of field that refuses the text
    QString problem;
};

inline std::vector<RefusedText> refused_texts() {
    using entry_text::Field;
    const QString rocket = QString::fromUcs4(U"\U0001F680");
    const QString cannot = QStringLiteral(", which the file cannot hold.");
    return {
        {"a double quote", QStringLiteral("Gun \"A\""), Field::Plain,
         QStringLiteral("it holds the character '\"' (U+0022); use an apostrophe instead.")},
        {"the quote escape", QStringLiteral("5 \u00F7 2"), Field::Escaped,
         QStringLiteral("it holds the character '\u00F7' (U+00F7), which the file uses for quotes.")},
        {"a Cyrillic O", QStringLiteral("\u041Egon"), Field::Plain,
         QStringLiteral("it holds the character '\u041E' (U+041E)") + cannot},
        {"a character beyond the basic plane", "tank " + rocket, Field::Any,
         "it holds the character '" + rocket + "' (U+1F680)" + cannot},
        {"a C1 control", QStringLiteral("a\u0085b"), Field::Escaped,
         QStringLiteral("it holds the character '\u0085' (U+0085)") + cannot},
        {"the first refused one of several", QStringLiteral("\u0160\u041E\"\u00F7"), Field::Plain,
         QStringLiteral("it holds the character '\u041E' (U+041E)") + cannot},
    };
}
