#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "support/recording_shell.h"
#include "support/refused_characters.h"
#include "support/scripted_ui.h"
#include "support/typing.h"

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
// alike: 'X' and its Unicode value. Each text goes into a box of the kind
// that refuses it: the notes keep quotes escaped, the target ID and the
// assigned unit are plain (the unit box takes the one checked for the
// character set only).
TEST_F(FireMissionRefusalText, EveryRefusedCharacterIsQuotedAlike) {
    using entry_text::Field;
    for (const auto &c : refused_texts()) {
        SCOPED_TRACE(c.what);
        const char *box = c.kind == Field::Escaped ? "txtFireMissionNotes"
                          : c.kind == Field::Plain ? "txtNumberedTargetID"
                                                   : "cboFireMissionAssignement";
        const QString what = c.kind == Field::Escaped ? QStringLiteral("The notes")
                             : c.kind == Field::Plain ? QStringLiteral("The numbered target ID")
                                                      : QStringLiteral("The assigned unit");
        QTest::mouseClick(d->findChild<QPushButton *>("cmdClear"), Qt::LeftButton);
        // The target ID takes text with a numbered target only.
        auto *type = d->option("optFiremissiontype", c.kind == Field::Plain ? 3 : 1);
        QTest::mouseClick(type, Qt::LeftButton, {}, QPoint(6, type->height() / 2));
        scripted_ui().clear();
        QWidget *target = emptied(box);
        ASSERT_NE(target, nullptr);
        // A control character cannot be typed, only pasted.
        const bool control = std::any_of(c.text.begin(), c.text.end(),
                                         [](QChar ch) { return ch.category() == QChar::Other_Control; });
        if (control) {
            QGuiApplication::clipboard()->setText(c.text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            typing::type_keys(target, c.text);
        }
        QTest::mouseClick(d->findChild<QPushButton *>("cmdPlaceFireMission"), Qt::LeftButton);
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        EXPECT_EQ(scripted_ui().message_texts()[0], what + " cannot be stored: " + c.problem);
        EXPECT_FALSE(state().placing_fire_mission);
    }
}
