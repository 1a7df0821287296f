// Texts longer than their box, in shown windows with real pointer moves and
// clicks: a bounded label ends in "..." and gives the whole text in its tool
// tip; any widget's tool tip, one long unbroken word too, lies within the
// screen and holds the whole text; a message box breaks a long path so that
// it lies within the screen and shows every character.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <type_traits>

#include "core/widgets/bounded_label.h"
#include "core/widgets/qt_ui.h"
#include "core/widgets/tool_tips.h"
#include "support/window_frame.h"

namespace {

constexpr QChar kEllipsis(0x2026);

std::string str(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The tool tip window on the screen, if one is shown.
QWidget *shown_tip() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return w;
    return nullptr;
}

// Rests the pointer on `w` at `at` until the tip shows (false if none does).
bool hover(QWidget *w, QPoint at) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) return false;
    QTest::mouseMove(w, at + QPoint(3, 0));
    QTest::mouseMove(w, at);
    return QTest::qWaitFor([] { return QToolTip::isVisible() && shown_tip(); }, 5000);
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        tool_tips::install();
        window.resize(300, 120);
        auto *rows = new QVBoxLayout(&window);
        label = new BoundedLabel(&window, 20, 2);
        button = new QPushButton(QStringLiteral("Tip"), &window);
        rows->addWidget(label);
        rows->addWidget(button);
        window.show();
        window.activateWindow();  // tips show in the active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { QToolTip::hideText(); }
    QWidget window;
    BoundedLabel *label = nullptr;
    QPushButton *button = nullptr;
};

}  // namespace

// A bounded label is no QLabel: what a QLabel offers and it would not honour
// (alignment, word-wrap switch, rich text, picture) cannot be called on it.
TEST_F(TextFit, ALongLabelEndsInAnEllipsisAndItsTipGivesTheWholeText) {
    static_assert(!std::is_base_of_v<QLabel, BoundedLabel>);
    EXPECT_EQ(qobject_cast<QLabel *>(static_cast<QWidget *>(label)), nullptr);

    const QSize box = label->size();
    const struct {
        QString text;
        bool cut;
    } cases[] = {{QStringLiteral("German 1.Kp Infantry"), false},
                 {QString(255, QLatin1Char('W')), true},  // one word, no break
                 {QStringLiteral("Long name ") + QString(245, QLatin1Char('W')), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.size());
        label->setText(c.text);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->size(), box);
        EXPECT_EQ(label->is_cut(), c.cut);
        const QStringList lines = label->shown_lines();
        EXPECT_LE(lines.size(), 2);
        for (const QString &l : lines) EXPECT_LE(label->fontMetrics().horizontalAdvance(l), label->contentsRect().width());
        EXPECT_EQ(lines.last().endsWith(kEllipsis), c.cut);
        // The pointer resting on it: the whole text where it is cut, no tip
        // where it shows whole.
        if (c.cut) {
            ASSERT_TRUE(hover(label, QPoint(5, 5)));
            EXPECT_EQ(tool_tips::plain(QToolTip::text()), c.text);
            EXPECT_TRUE(label->screen()->geometry().contains(window_frame::frame_of(shown_tip())))
                << str(window_frame::frame_of(shown_tip()));
        } else {
            EXPECT_FALSE(hover(label, QPoint(5, 5)));
        }
    }
    // Painted: the label's pixels change with its text and stay inside it.
    label->setText(QString());
    const QImage blank = label->grab().toImage();
    label->setText(QString(255, QLatin1Char('W')));
    EXPECT_NE(label->grab().toImage(), blank);
}

// A widget's own tip goes through the program's one place: one long
// unbroken word and a long sentence both lie within the screen, broken into
// lines, with every character of the text in them.
TEST_F(TextFit, AToolTipOfAnyTextLiesWithinTheScreen) {
    const QRect screen = button->screen()->geometry();
    for (const QString &tip : {QString(255, QLatin1Char('H')),
                               QStringLiteral("The unit's HQ ").repeated(20),
                               QStringLiteral("Short tip")}) {
        SCOPED_TRACE(tip.left(20).toStdString());
        button->setToolTip(tip);
        ASSERT_TRUE(hover(button, QPoint(4, 4)));
        QWidget *shown = shown_tip();
        EXPECT_TRUE(screen.contains(window_frame::frame_of(shown))) << str(window_frame::frame_of(shown)) << " on " << str(screen);
        EXPECT_LE(shown->width(), screen.width() / 2 + 40);
        EXPECT_EQ(tool_tips::plain(QToolTip::text()), tip);
        EXPECT_EQ(QToolTip::text() != tip, tip.size() > 100);  // broken only where it is long
    }
    // A text taller than the screen ends in "..." within it.
    const QString huge = QString(40000, QLatin1Char('x'));
    const QString shown = tool_tips::wrapped(huge, QToolTip::font(), screen);
    EXPECT_TRUE(shown.endsWith(kEllipsis));
    EXPECT_LT(QFontMetrics(QToolTip::font()).lineSpacing() * (shown.count(QChar(0x2028)) + 1), screen.height());
}

// The message box of a failed load names a path of 339 characters: the box
// lies within the screen, and its text is the message with line breaks
// added, each line shown whole.
TEST_F(TextFit, AMessageBoxBreaksALongPathInsideTheScreen) {
    const QString path = QStringLiteral("/home/user/campaigns/") + QString(303, QLatin1Char('d')) +
                         QStringLiteral("/upper-vosk.cct");
    ASSERT_EQ(path.size(), 339);
    const QString message = QStringLiteral("Error 62 when loading data!\n") + path + QStringLiteral(", line 3: a bad count");
    QtUi real;
    QRect frame, screen;
    QString shown;
    bool lines_whole = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }, 5000));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        frame = window_frame::frame_of(box);
        screen = box->screen()->availableGeometry();
        auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        shown = text->text();
        lines_whole = true;
        for (const QString &l : shown.split('\n'))
            lines_whole = lines_whole && text->fontMetrics().horizontalAdvance(l) <= text->contentsRect().width();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(real.message(message, ui::OkOnly, ui::Exclamation, ui::kTitle), ui::Ok);
    EXPECT_TRUE(screen.contains(frame)) << str(frame) << " on " << str(screen);
    EXPECT_TRUE(lines_whole) << shown.toStdString();
    EXPECT_GT(shown.count('\n'), 1);
    EXPECT_EQ(QString(shown).remove('\n'), QString(message).remove('\n'));  // ".cct, line 3" and all
}
