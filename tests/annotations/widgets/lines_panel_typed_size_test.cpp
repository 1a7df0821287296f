// The boundary size box of the lines panel keeps what the user typed: key by
// key while typing, after Draw refused it, when the refusal's message box
// took the focus from the panel, and after Enter in the box.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/line_tools.h"
#include "annotations/widgets/lines_panel.h"
#include "core/campaign_state.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/typing.h"

namespace {

// Another window takes the focus, as a modal message box does, and gives it
// back when it closes.
void focus_goes_away_and_back(QWidget *panel) {
    QWidget box;
    box.resize(120, 60);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.close();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
}

}  // namespace

TEST(LinesPanelSizeBox, KeepsTheTypedSizeAfterTheRefusal) {
    RecordingShell sh;
    lines::install(sh);
    sh.click("cmdDrawLines");
    QWidget *panel = &lines::panel(sh);
    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    QTest::mouseClick(panel->findChild<QCheckBox *>("chkBoundry"), Qt::LeftButton);
    auto *size = panel->findChild<QComboBox *>("cboBoundrySize");
    ASSERT_TRUE(size->isEnabled());
    const QString typed = "battalion";
    ASSERT_NO_FATAL_FAILURE(typing::retype(size, typed));
    QLineEdit *e = size->lineEdit();

    QTest::mouseClick(panel->findChild<QPushButton *>("cmdStartDrawLines"), Qt::LeftButton);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Invalid boundry size. Please select one from the list!"});
    EXPECT_FALSE(state().frmMain.draw_lines_mode);
    focus_goes_away_and_back(panel);
    EXPECT_EQ(size->currentText(), typed);
    EXPECT_EQ(lines::panel_settings().boundary_size, typed);

    // Enter in the box takes the text as it stands; Draw refuses it again.
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(size->currentText(), typed);
    scripted_ui().clear();
    QTest::mouseClick(panel->findChild<QPushButton *>("cmdStartDrawLines"), Qt::LeftButton);
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_FALSE(state().frmMain.draw_lines_mode);
    lines::discard_panel();
}
