// The full-screen overview's layer boxes show their whole captions in the
// program's font: each box is as wide as its caption needs, lies inside the
// window beside the picture, and no two boxes overlap; on the screen the
// caption's last column is not cut off.
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

#include "map/widgets/fullscreen_overview_window.h"

TEST(OverviewCaptions, EveryCaptionFitsItsBox) {
    frmFullscreenOverview d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const auto boxes = d.findChildren<QCheckBox *>();
    ASSERT_EQ(boxes.size(), 9);
    const QRect picture(d.picOmap()->pos(), d.picOmap()->size());
    std::vector<QRect> placed;
    for (QCheckBox *b : boxes) {
        SCOPED_TRACE(b->text().toStdString());
        const QRect r = b->geometry();
        EXPECT_GE(r.width(), b->sizeHint().width());
        EXPECT_TRUE(d.rect().contains(r));
        EXPECT_FALSE(r.intersects(picture));
        for (const QRect &other : placed) EXPECT_FALSE(r.intersects(other));
        placed.push_back(r);

        // The caption ends inside the box: the columns at its right edge
        // are the box's background, the same from top to bottom.
        const QImage shown = b->grab().toImage();
        const QRgb ground = shown.pixel(shown.width() - 1, 0);
        for (int x = shown.width() - 3; x < shown.width(); ++x)
            for (int y = 0; y < shown.height(); ++y)
                ASSERT_EQ(shown.pixel(x, y), ground) << "text reaches the edge at " << x << "," << y;
    }
    // The two long captions of the issue are shown whole.
    EXPECT_EQ(d.check("chkUnitWapoints")->text(), "Units' waypoints");
    EXPECT_EQ(d.check("chkUSZ")->text(), "Det. && sec. zone");
}
