#include <gtest/gtest.h>

#include "core/entry_text.h"
#include "support/refused_characters.h"

using entry_text::Field;

// Every refusal names the refused character the same way, 'X' (U+XXXX),
// whatever the reason: a double quote, the quote escape or a character the
// file's code page lacks, inside or beyond the basic plane, visible or not.
TEST(EntryTextQuoting, EveryRefusedCharacterIsNamedAlike) {
    for (const auto &c : refused_texts()) EXPECT_EQ(entry_text::problem(c.text, c.kind), c.problem) << c.what;

    // What the file holds passes: Windows-1252 throughout, a C1 control 1252
    // leaves undefined (it survives the file), a quote where it is escaped.
    for (const QString &ok : {QStringLiteral("\u0160abac \u20AC \u00FF ?"), QStringLiteral("a\u0081b\tc"),
                              QStringLiteral("say \"fire\"")})
        EXPECT_EQ(entry_text::problem(ok, Field::Escaped), QString()) << ok.toStdString();
}
