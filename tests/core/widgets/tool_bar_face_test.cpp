// A tool bar button that is pressed (its tool is on) and switched off by the
// tool bar lock keeps readable text: on the grabbed button the text's pixels
// stand out from the pressed face by a clear contrast, as they do while the
// button is on.
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "core/shell.h"
#include "support/main_window_fixture.h"

namespace {

double luminance(QRgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The button as the screen shows it: its face beside the caption, and the
// strongest contrast of a pixel of the caption's box against the face of its
// own row (the face is shaded from top to bottom).
double caption_contrast(QPushButton *b, QRgb *face_out = nullptr) {
    const QImage img = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFontMetrics fm(b->font());
    QRect text(QPoint(0, 0), QSize(fm.horizontalAdvance(b->text()), fm.height()));
    text.moveCenter(b->rect().center());
    const int face_x = std::max(3, text.left() - 3);
    if (face_out) *face_out = img.pixel(face_x, text.center().y());
    double best = 1;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            best = std::max(best, contrast(img.pixel(x, y), img.pixel(face_x, y)));
    return best;
}

}  // namespace

class ToolBarFace : public MainWindowTest {};

TEST_F(ToolBarFace, PressedButtonsKeepReadableTextWhenSwitchedOff) {
    open_window({2000, 2000}, TARVO_PROGRAM_DIR);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto &sh = shell::current();
    for (const char *name : {"cmdDrawLines", "cmdDrawPolygon", "cmdCreateShapes"}) {
        SCOPED_TRACE(name);
        QPushButton *b = window->button(name);
        ASSERT_NE(b, nullptr);
        QRgb released_face = 0;
        caption_contrast(b, &released_face);
        sh.set_pressed(name, true);
        QRgb pressed_face = 0;
        const double on = caption_contrast(b, &pressed_face);
        EXPECT_NE(pressed_face, released_face);  // the pressed face shows
        sh.disable_all(name);  // the lock, as while the tool's panel is open
        ASSERT_FALSE(b->isEnabled());
        QRgb locked_face = 0;
        const double off = caption_contrast(b, &locked_face);
        EXPECT_EQ(locked_face, pressed_face);  // still pressed
        EXPECT_GE(on, 4.5) << "pressed";
        EXPECT_GE(off, 3.0) << "pressed and switched off";
        sh.enable_all(name);
        sh.set_pressed(name, false);
    }
}
