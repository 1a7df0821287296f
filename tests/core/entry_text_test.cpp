/*
 * Tests entry_text::problem(), which returns an empty text when a string fits the file's
 * Windows-1252 fields and a reason otherwise, and check(), which shows that reason in a message
 * that begins with the field's description.
 */
#include <gtest/gtest.h>

#include "core/entry_text.h"
#include "support/scripted_ui.h"

using entry_text::Field;

// A double quote is refused in Plain fields but allowed in Escaped ones, while "÷" passes in Plain
// and fails in Escaped. Cyrillic text fails in a Plain field, and a character beyond the basic
// plane fails even under Field::Any.
TEST(EntryText, RefusesWhatTheFileCannotHold) {
    struct Case {
        QString text;
        Field kind;
        bool ok;
    };
    const Case cases[] = {
        {"Pz.Rgt. 11, 2nd Coy", Field::Plain, true},
        {QString::fromUtf8("Übung – Nordflanke €"), Field::Plain, true},  // all in Windows-1252
        {"Who's there?", Field::Plain, true},
        {"the \"Hill\"", Field::Plain, false},
        {"the \"Hill\"", Field::Escaped, true},
        {QString::fromUtf8("5 ÷ 2"), Field::Escaped, false},
        {QString::fromUtf8("5 ÷ 2"), Field::Plain, true},
        {QString::fromUtf8("Москва"), Field::Plain, false},
        {QString::fromUtf8("tank \U0001F680"), Field::Any, false},
        {"line one\r\nline two", Field::Escaped, true},
        {"", Field::Plain, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(entry_text::problem(c.text, c.kind).isEmpty(), c.ok) << c.text.toStdString();
}

TEST(EntryText, CheckSaysWhyAndNames) {
    EXPECT_TRUE(entry_text::check("Hill 112", "The label text"));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_FALSE(entry_text::check(QString::fromUtf8("Вязьма"), "The town name"));
    ASSERT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_TRUE(scripted_ui().message_texts()[0].startsWith("The town name cannot be stored: it holds the character '"));
}
