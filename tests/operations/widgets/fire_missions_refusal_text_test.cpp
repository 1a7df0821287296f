#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

class FireMissionRefusalText : public ::testing::Test {
protected:
    void SetUp() override {
        fire_missions::reset_form();
        fire_missions::install(sh);
        sh.click("cmdFireMissions");
        d = fire_missions::dialog();
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override {
        fire_missions::destroy_dialog();
        fire_missions::reset_form();
    }
    // The editable part of a box, emptied.
    QWidget *emptied(const char *box) {
        if (auto *notes = d->findChild<QPlainTextEdit *>(box)) {
            notes->clear();
            return notes;
        }
        QLineEdit *line = nullptr;
        if (auto *combo = d->findChild<QComboBox *>(box))
            line = combo->lineEdit();
        else
            line = d->findChild<QLineEdit *>(box);
        EXPECT_NE(line, nullptr) << box;
        if (line) line->clear();
        return line;
    }
    RecordingShell sh;
    frmFireMissions *d = nullptr;
};

}  // namespace

// Whatever the character and the box, the refusal at "Place new" names it
// alike: 'X' and its Unicode value.
TEST_F(FireMissionRefusalText, EveryRefusedCharacterIsQuotedAlike) {
    const QString rocket = QString::fromUcs4(U"\U0001F680");
    const QString cannot = QStringLiteral(", which the file cannot hold.");
    const struct {
        const char *what;
        const char *box;
        QString text;
        bool pasted;  // a control character cannot be typed, only pasted
        QString message;
    } cases[] = {
        {"a double quote in the target ID", "txtNumberedTargetID", QStringLiteral("T\"7"), false,
         QStringLiteral("The numbered target ID cannot be stored: it holds the character '\"' (U+0022); use an "
                        "apostrophe instead.")},
        {"the quote escape in the notes", "txtFireMissionNotes", QStringLiteral("Fire \u00F7 now"), false,
         QStringLiteral("The notes cannot be stored: it holds the character '\u00F7' (U+00F7), which the file uses "
                        "for quotes.")},
        {"a Cyrillic O in the notes", "txtFireMissionNotes", QStringLiteral("\u041Egon"), false,
         QStringLiteral("The notes cannot be stored: it holds the character '\u041E' (U+041E)") + cannot},
        {"a character beyond the basic plane in the unit", "cboFireMissionAssignement", "Gun " + rocket, false,
         "The assigned unit cannot be stored: it holds the character '" + rocket + "' (U+1F680)" + cannot},
        {"a C1 control in the target ID", "txtNumberedTargetID", QStringLiteral("T\u00857"), true,
         QStringLiteral("The numbered target ID cannot be stored: it holds the character '\u0085' (U+0085)") +
             cannot},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(d->findChild<QPushButton *>("cmdClear"), Qt::LeftButton);
        // The target ID takes text with a numbered target only.
        auto *type = d->option("optFiremissiontype", QString(c.box) == "txtNumberedTargetID" ? 3 : 1);
        QTest::mouseClick(type, Qt::LeftButton, {}, QPoint(6, type->height() / 2));
        scripted_ui().clear();
        QWidget *target = emptied(c.box);
        ASSERT_NE(target, nullptr);
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Key by key, each key carrying its character; a pair of
            // surrogates is one key.
            for (qsizetype i = 0; i < c.text.size(); ++i) {
                QString key = c.text.at(i);
                if (c.text.at(i).isHighSurrogate()) key += c.text.at(++i);
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_A, key, Qt::NoModifier);
            }
        }
        QTest::mouseClick(d->findChild<QPushButton *>("cmdPlaceFireMission"), Qt::LeftButton);
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        EXPECT_EQ(scripted_ui().message_texts()[0], c.message);
        EXPECT_FALSE(state().placing_fire_mission);
    }
}
