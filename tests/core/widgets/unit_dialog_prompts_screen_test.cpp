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
#include "units/unit_dialog_model.h"
#include "units/widgets/unit_dialog.h"

namespace {

bool framed(QWidget *w) {
    return QTest::qWaitFor([&] { return w->windowHandle() && !w->windowHandle()->frameMargins().isNull(); }, 10000);
}

// Waits until the window manager has framed and placed a shown window.
void settle(QWidget *w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(framed(w)) << "no frame from the window manager";
    QRect last;
    for (int i = 0; i < 20; ++i) {  // until the frame stops moving
        QTest::qWait(50);
        if (w->frameGeometry() == last) break;
        last = w->frameGeometry();
    }
}

// The prompt shows whole in the box's text field: the field is as wide as
// the prompt's text with the field's margins (two pixels on either side)
// and the cursor, and the frame lies in the work area.
void expect_whole_prompts(UnitDialog &d, const QString &player, const QString &gm) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(d.frameGeometry()));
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

class NamePromptsUnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no window manager runs on this display (platform "
                         << QGuiApplication::platformName().toStdString()
                         << "); ctest runs this under xvfb-run with openbox";
        frmMain::set_program_end([] {});
        frmMain::set_feature_installer(features::install_all);
        state().app_path = TARVO_PROGRAM_DIR;
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        state().screen_width_px = static_cast<int16_t>(area.width());
        state().screen_height_px = static_cast<int16_t>(area.height());
        window = std::make_unique<frmMain>();
        QImage map(3000, 3000, QImage::Format_RGB32);
        map.fill(Qt::white);
        window->set_map_picture(map);
        window->Form_Load();
        scripted_ui().clear();
        window->show();
        settle(window.get());
        if (!framed(window.get())) GTEST_SKIP() << "no window manager runs on this display";
    }
    void TearDown() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
    }
    std::unique_ptr<frmMain> window;
};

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
