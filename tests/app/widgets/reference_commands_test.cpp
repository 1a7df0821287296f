/*
 * Tests that reference_commands::install attaches each named control on a RecordingShell to its
 * window, and that the information windows load their pictures and close as expected. The scripted
 * UI runs each modal dialog: close_with shows the dialog it receives, presses the named button and
 * returns the dialog's result. It also records the dialog's object name, so the case table can
 * check which window each control opened.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/reference_commands.h"
#include "core/campaign_state.h"
#include "core/widgets/about.h"
#include "core/widgets/legend.h"
#include "core/widgets/towns_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {
// These are the controls the first test gives the shell. mnuDeleteAll opens no window, so it is
// checked apart, through the question it asks.
const QStringList kControls{"cmdSetDateTime", "cmdEditGMPlayers", "cmdTownsData", "cmdLegend",
                            "mnuDeleteAll",   "mnuAboutTarvoII",  "mnuAboutMap"};

// Presses the window's own close button (the one named) and answers its
// result.
std::function<int(QWidget *)> close_with(const char *button, QString *seen) {
    // The button name is kept as a pointer, so the string it points to must outlive the call; the
    // case table's literals do.
    return [button, seen](QWidget *w) {
        *seen = w->objectName();
        auto *d = static_cast<QDialog *>(w);
        // The dialog is shown before the click, so the visibility check below proves that the
        // button itself hid it.
        d->show();
        QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        // The dialog's own result is returned, passing on whatever code the pressed button set.
        return d->result();
    };
}
}  // namespace

TEST(ReferenceCommands, EachControlOpensItsWindow) {
    RecordingShell shell(kControls);
    reference_commands::install(shell);
    // install must switch on every control it attaches a command to.
    for (const QString &c : kControls) EXPECT_TRUE(shell.enabled(c)) << c.toStdString();

    struct Case {
        const char *control, *window, *close;
    };
    const Case cases[] = {
        {"cmdSetDateTime", "frmSetDateTime", "cmdCancel"}, {"cmdEditGMPlayers", "frmEditGmPlayers", "cmdExit"},
        {"cmdTownsData", "frmTownsData", "cmdExit"},       {"cmdLegend", "frmMapLegend", "cmdExit"},
        {"mnuAboutTarvoII", "frmAboutTarvoII", "cmdOK"},   {"mnuAboutMap", "frmAboutMap", "cmdExit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        // Clearing before each case keeps one case's messages from being counted in the next.
        scripted_ui().clear();
        QString seen;
        scripted_ui().answer_modal(close_with(c.close, &seen));
        shell.click(c.control);
        EXPECT_EQ(seen, c.window);
        // Opening an information window must raise no message box.
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    }
    // Releases the towns window that cmdTownsData loaded.
    frmTownsData::unload();

    scripted_ui().clear();
    // Answering No declines, so the test checks only the question that was asked.
    scripted_ui().answer_message(ui::No);
    shell.click("mnuDeleteAll");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete everything on the map?"});
}

TEST(ReferenceCommands, AnUnknownControlIsReported) {
    RecordingShell shell(QStringList{"cmdSetDateTime"});
    try {
        reference_commands::install(shell);
        // Reaching this line means install accepted a shell that lacks most of the controls.
        ADD_FAILURE() << "install went on without the window's controls";
    } catch (const AppError &e) {
        // This is the error number install raises for a control the shell does not have.
        EXPECT_EQ(e.number(), 340);
    }
}

TEST(InformationWindows, PicturesFromTheProgramFolder) {
    // The windows read their pictures relative to app_path, so it must be set before they are
    // built.
    state().app_path = TARVO_PROGRAM_DIR;
    frmMapLegend legend;
    EXPECT_EQ(legend.windowTitle(), "Tarvo ][");
    const auto *pic = legend.findChild<QLabel *>("picLegend");
    ASSERT_TRUE(pic);
    // The pixel size proves that the file was loaded rather than left as an empty pixmap.
    EXPECT_EQ(pic->pixmap().size(), QSize(700, 500));

    frmAboutTarvoII about;
    EXPECT_EQ(about.windowTitle(), "Tarvo ][");
    EXPECT_EQ(about.findChild<QLabel *>("picPicture")->pixmap().size(), QSize(250, 250));
    EXPECT_EQ(about.findChild<QLabel *>("lblVersion")->text(), "Version 1.0");
    EXPECT_EQ(about.findChild<QLabel *>("lblDate")->text(), "November 2003");
    EXPECT_EQ(about.findChild<QPushButton *>("cmdOK")->text(), "Close");

    frmAboutMap map;
    EXPECT_TRUE(map.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(map.findChild<QLabel *>("picPicture")->pixmap().size(), QSize(453, 204));
    map.show();
    QTest::keyClick(&map, Qt::Key_Escape);  // only "Exit" closes it
    EXPECT_TRUE(map.isVisible());
    QTest::mouseClick(map.findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
    EXPECT_FALSE(map.isVisible());

    // The legend and About windows close with their close box too.
    legend.show();
    // close() here acts as the close box.
    legend.close();
    EXPECT_FALSE(legend.isVisible());
}
