// The repaint of the rubber lines: the part the old and the new line cover,
// widths included, and nothing for a line that did not change.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/map_refresh.h"
#include "support/recording_shell.h"

namespace {

// Builds a visible rubber line from two end points, with a border width that defaults to 1.
RubberLine shown(double x1, double y1, double x2, double y2, int width = 1) {
    RubberLine l;
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    l.BorderWidth = width;
    l.Visible = true;
    return l;
}

}  // namespace

TEST(RubberLinesRepaint, RepaintsTheOldAndTheNewLineOnlyWhereOneChanged) {
    struct Case {
        const char *what;
        RubberLine before, after, other;  // linTempLine before and after; linTempLine2 throughout
        std::vector<QRect> parts;
    };
    // Each part is the box around the old and new line together, grown on every side by the border
    // width plus one, with fractional ends rounded outward. For example, 100..200 by 100..220 at
    // width 1 grows by 2 to 98..202 by 98..222, which is QRect(98, 98, 105, 125). A line that is
    // hidden both before and after gives no part, even though its ends moved.
    const Case cases[] = {
        {"end moved", shown(100, 100, 200, 150), shown(100, 100, 180, 220), {}, {QRect(98, 98, 105, 125)}},
        {"width 3 reaches further", shown(100, 100, 200, 100, 3), shown(100, 100, 200, 120, 3), {},
         {QRect(96, 96, 109, 29)}},
        {"fractional ends", shown(10.5, 10.5, 20.5, 10.5), shown(10.5, 10.5, 20.5, 30.25), {}, {QRect(8, 8, 16, 26)}},
        {"unchanged", shown(100, 100, 200, 150), shown(100, 100, 200, 150), {}, {}},
        {"the other line alone does not count", shown(1, 1, 5, 5), shown(1, 1, 5, 5), shown(300, 300, 400, 400), {}},
        {"hidden", shown(100, 100, 200, 150), RubberLine{}, {}, {QRect(98, 98, 105, 55)}},
        {"shown", RubberLine{}, shown(50, 60, 50, 60, 2), {}, {QRect(47, 57, 7, 7)}},
        {"a hidden line moving", RubberLine{}, [] {
             RubberLine l = shown(1, 2, 3, 4);
             l.Visible = false;
             return l;
         }(),
         {}, {}},
    };
    for (const auto &c : cases) {
        RecordingShell sh;
        auto &m = state().frmMain;
        m.linTempLine = c.before;
        m.linTempLine2 = c.other;
        {
            // The line changes while the watch is alive, and the recorded parts are checked after
            // its scope closes.
            const RubberLinesRepaint watch;
            m.linTempLine = c.after;
        }
        EXPECT_EQ(sh.map_parts, c.parts) << c.what;
        // Only parts are repainted; a refresh of the whole map is never expected.
        EXPECT_EQ(sh.map_refreshes, 0) << c.what;
    }
}

TEST(RubberLinesRepaint, BothLinesFollowingThePointerRepaintTheirUnion) {
    RecordingShell sh;
    auto &m = state().frmMain;
    m.linTempLine = shown(100, 100, 150, 150);
    m.linTempLine2 = shown(300, 100, 150, 150);
    {
        const RubberLinesRepaint watch;
        m.linTempLine.X2 = m.linTempLine2.X2 = 160;
        m.linTempLine.Y2 = m.linTempLine2.Y2 = 170;
    }
    ASSERT_EQ(sh.map_parts.size(), 1u);
    // Both lines moved, so the one part covers both lines before and after: x 100..300 and y
    // 100..170, grown by 2.
    EXPECT_EQ(sh.map_parts[0], QRect(QPoint(98, 98), QPoint(302, 172)));
}
