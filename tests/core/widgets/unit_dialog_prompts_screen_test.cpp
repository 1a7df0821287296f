// The unit dialog's player and game-master boxes show their whole prompt in
// both modes, with the dialog placed on the screen by a real window manager
// (ctest runs *UnderAWindowManager.* in Xvfb with openbox at 1600 x 1000,
// 1280 x 800 and 1024 x 768), while the dialog keeps within the work area.
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "support/scripted_ui.h"
#include "support/window_manager.h"
#include "units/unit_dialog_model.h"
#include "units/widgets/unit_dialog.h"

namespace {

using namespace window_manager;

// The prompt shows whole in the box's text field: the field is as wide as
// the prompt's text with the field's margins (two pixels on either side)
// and the cursor, and the frame lies in the work area.
void expect_whole_prompts(UnitDialog &d, const QString &player, const QString &gm) {
    const QRect area = work_area();
    EXPECT_TRUE(area.contains(frame_of(&d))) << testing::PrintToString(frame_of(&d));
    const struct {
        QComboBox *box;
        QString prompt;
    } boxes[] = {{d.cboPlayerName, player}, {d.cboGmName, gm}};
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        EXPECT_EQ(b.box->currentText(), b.prompt);
        const QLineEdit *field = b.box->lineEdit();
        const QMargins text = field->textMargins();
        const int room = field->contentsRect().width() - text.left() - text.right() - 2 * 2 - 1;
        EXPECT_GE(room, field->fontMetrics().horizontalAdvance(b.prompt))
            << "the box is " << b.box->width() << " wide on a work area of " << area.width();
        EXPECT_TRUE(area.contains(QRect(b.box->mapToGlobal(QPoint(0, 0)), b.box->size())));
    }
}

class NamePromptsUnderAWindowManager : public MainWindowUnderAWindowManager {};

}  // namespace

TEST_F(NamePromptsUnderAWindowManager, NameBoxesShowTheirWholePrompts) {
    // The create mode as the tool bar opens it.
    bool shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        settle(d);
        expect_whole_prompts(*d, unit_dialog::kCreatePlayerPrompt, unit_dialog::kCreateGmPrompt);
        shown = true;
        d->hide();
        return 0;
    });
    QTest::mouseClick(window->button("cmdCreateUnits"), Qt::LeftButton);
    EXPECT_TRUE(shown);

    // The edit mode with a unit that has neither player nor game master.
    auto u = std::make_shared<oUnits>();
    u->affiliation = "Axis";
    u->echelon = "Company";
    UnitDialog &e = UnitDialog::edit_window();
    e.open_for(u);
    e.show();
    settle(&e);
    expect_whole_prompts(e, unit_dialog::kEditPlayerPrompt, unit_dialog::kEditGmPrompt);
    e.hide();
}
