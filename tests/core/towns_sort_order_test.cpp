#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

#include "core/campaign_state.h"
#include "core/reference_commands_fixture.h"
#include "core/towns_editor.h"

// The towns sort by the Windows-1252 codes of their Axis names, the code the
// towns file holds them in: Š (8A), Œ (8C), Ž (8E), š (9A), Ÿ (9F) come
// after the small letters of ASCII but before À to ÿ (C0 to FF). A
// character 1252 cannot hold sorts after every one it can, by its Unicode
// value (a character beyond U+FFFF after every one below it, though its
// UTF-16 surrogates are smaller than U+FF21).
TEST(TownsSortOrder, FollowsTheWindows1252Codes) {
    const QStringList sorted = {
        QStringLiteral("A"),
        QStringLiteral("Ab"),
        QStringLiteral("Zell"),
        QStringLiteral("abc"),
        QStringLiteral("\u20ACberg"),           // € 80
        QStringLiteral("\u0160abac"),           // Š 8A
        QStringLiteral("\u0152uvre"),           // Œ 8C
        QStringLiteral("\u017Dilina"),          // Ž 8E
        QStringLiteral("\u0161ibenik"),         // š 9A
        QStringLiteral("\u00C4ltdorf"),         // Ä C4
        QStringLiteral("\u00E0 la gare"),       // à E0
        QStringLiteral("\u00E0\u0160"),         // à Š: E0 8A
        QStringLiteral("\u00E0\u00E0"),         // à à: E0 E0
        QStringLiteral("\u00FFpres"),           // ÿ FF
        QStringLiteral("\u03A9mega"),           // Ω U+03A9, not in 1252
        QStringLiteral("\uFF21"),               // Ａ U+FF21, not in 1252
        QString::fromUtf8("\xF0\x9D\x94\x84"),  // U+1D504, beyond the basic plane
    };
    // Every order of arrival ends sorted the same way.
    QRandomGenerator rng(11);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        reset_state();
        QStringList arriving = sorted;
        if (round == 1) std::reverse(arriving.begin(), arriving.end());
        if (round >= 2) std::shuffle(arriving.begin(), arriving.end(), rng);
        for (int i = 0; i < arriving.size(); ++i) add_town(arriving[i], {}, QStringLiteral("{%1}").arg(i));
        towns_editor::sort_towns();
        EXPECT_EQ(town_names(), sorted);
    }
}
