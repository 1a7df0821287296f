#include <gtest/gtest.h>

#include "core/entry_text.h"

using entry_text::Field;

// Every refusal names the refused character the same way, 'X' (U+XXXX),
// whatever the reason: a double quote, the quote escape or a character the
// file's code page lacks, inside or beyond the basic plane, visible or not.
TEST(EntryTextQuoting, EveryRefusedCharacterIsNamedAlike) {
    const QString cannot = QStringLiteral(", which the file cannot hold.");
    const struct {
        const char *what;
        QString text;
        Field kind;
        QString problem;
    } cases[] = {
        {"double quote", QStringLiteral("Gun \"A\""), Field::Plain,
         QStringLiteral("it holds the character '\"' (U+0022); use an apostrophe instead.")},
        {"quote escape", QStringLiteral("5 \u00F7 2"), Field::Escaped,
         QStringLiteral("it holds the character '\u00F7' (U+00F7), which the file uses for quotes.")},
        {"Cyrillic O", QStringLiteral("\u041Egon"), Field::Plain,
         QStringLiteral("it holds the character '\u041E' (U+041E)") + cannot},
        {"beyond the basic plane", QStringLiteral("tank ") + QString::fromUcs4(U"\U0001F680"), Field::Any,
         QStringLiteral("it holds the character '") + QString::fromUcs4(U"\U0001F680") + "' (U+1F680)" + cannot},
        {"C1 control", QStringLiteral("a\u0085b"), Field::Escaped,
         QStringLiteral("it holds the character '\u0085' (U+0085)") + cannot},
        {"the first refused one", QStringLiteral("\u0160\u041E\"\u00F7"), Field::Plain,
         QStringLiteral("it holds the character '\u041E' (U+041E)") + cannot},
    };
    for (const auto &c : cases) EXPECT_EQ(entry_text::problem(c.text, c.kind), c.problem) << c.what;

    // What the file holds passes: Windows-1252 throughout, a C1 control 1252
    // leaves undefined (it survives the file), a quote where it is escaped.
    for (const QString &ok : {QStringLiteral("\u0160abac \u20AC \u00FF ?"), QStringLiteral("a\u0081b\tc"),
                              QStringLiteral("say \"fire\"")})
        EXPECT_EQ(entry_text::problem(ok, Field::Escaped), QString()) << ok.toStdString();
}
