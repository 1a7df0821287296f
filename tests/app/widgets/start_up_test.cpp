/*
 * Tests the program's start. The splash form finds the map picture, decodes it and opens the main
 * window, while frmMain::Form_Load sets defaults, loads the reference files and builds the menus
 * and tool bar. The StartUp fixture writes a small program folder, sends program end to a counter
 * and installs every feature. Each test then either builds frmMain directly over a made-up map or
 * goes through frmStart. The later tests decode the map in two stages: HeldRest keeps back the
 * rest of the picture until release(), so the tests can check what is painted from the top rows
 * alone and what happens when the rest arrives, fails or is waited on.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "app/widgets/splash_window.h"
#include "core/campaign_state.h"
#include "core/map_picture.h"
#include "map/fullscreen_overview.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/map_picture_box.h"
#include "support/held_decode.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/window_frame.h"

namespace {

// A small program folder: a map picture and the reference files.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // Program end only bumps a counter, so a test can see that it ran.
        frmMain::set_program_end([this] { ++program_ends; });
        frmMain::set_feature_installer(features::install_all);
        // The two gif files give two unit types. Each data file holds one record in the quoted,
        // CRLF-ended form the loaders read, matching the counts checked in the first test.
        folder.write("data/forces/allied forces/Rifle Company.gif", "x");
        folder.write("data/forces/axis forces/Rifle Company.gif", "x");
        folder.write("data/forces/elements.txt", "1,0,0,\"Rifle squad\",#FALSE#,0,400,10,500,0\r\n");
        folder.write("data/towns.txt", "\"Altdorf\",\"Staroye\",\"0568\",\"4012\",\"\",1200,\"{T1}\"\r\n");
        folder.write("data/game masters.txt", "\"Umpire\",\"u@example.org\"\r\n");
        state().app_path = folder.path();
        // A fixed screen size, so the outer frame can be checked against 1024x738.
        state().screen_width_px = 1024;
        state().screen_height_px = 738;
    }
    // Program end is reset to do nothing because the fixture's lambda captures this, which is gone
    // after the test.
    void TearDown() override { frmMain::set_program_end([] {}); }

    // Builds the window over a plain image of the given size instead of reading the map file, then
    // runs Form_Load. The window is left unshown.
    std::unique_ptr<frmMain> open_main(QSize map = {1500, 1200}) {
        auto w = std::make_unique<frmMain>();
        QImage img(map, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        w->set_map_picture(img);
        w->Form_Load();
        return w;
    }

    TempFolder folder;
    int program_ends = 0;
};

}  // namespace

TEST_F(StartUp, DefaultsStatusAndReferenceData) {
    // These are set before loading to show that Form_Load turns grid and fire fans off again.
    state().grid_on = true;
    state().show_firefans = true;
    auto w = open_main();
    const auto &s = state();
    // Loading a full folder raises no dialog. The wait cursor was shown at least once and taken
    // down again, leaving depth 0.
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
    EXPECT_GE(scripted_ui().wait_cursor_shown(), 1);
    EXPECT_EQ(w->status_text(2), "Current date/time: November 25, 1942 - 07:00");
    EXPECT_EQ(window_frame::frame_of(w.get()).size(), QSize(1024, 738));  // the outer frame
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->windowTitle(), "Tarvo ][");
    EXPECT_FALSE(s.grid_on);
    EXPECT_FALSE(s.show_firefans);
    EXPECT_TRUE(s.show_units);
    EXPECT_TRUE(s.save_fire_missions);
    EXPECT_EQ(s.label_count, 1);
    EXPECT_EQ(s.frmMain.file_version, "1.0");
    EXPECT_EQ(s.default_font_name, "Arial");
    EXPECT_EQ(s.grid_north_origin, 8.0f);
    EXPECT_EQ(s.colUnitTypes.count(), 2);
    EXPECT_EQ(s.colForceElements.count(), 1);
    EXPECT_EQ(s.colGameMasters.count(), 1);
    EXPECT_EQ(s.colTowns.count(), 1);
    EXPECT_EQ(w->picMap()->size(), QSize(1500, 1200));
    // The vertical range lets the 1200-pixel map scroll until its bottom meets the bottom of the
    // map window.
    EXPECT_EQ(w->scrlVMap()->maximum(), 1200 - w->picMapwindow()->height());
}

TEST_F(StartUp, GridOriginFromTheMapHeight) {
    // The origin is the height divided by 150, rounded down: 6000 and 6149 give 40, and 6150 gives
    // 41.
    for (auto [height, origin] : {std::pair{6000, 40}, {6149, 40}, {6150, 41}}) {
        auto w = open_main({400, height});
        EXPECT_EQ(state().grid_north_origin, float(origin)) << height;
    }
}

TEST_F(StartUp, AFailingLoaderReportsAndTheOthersStillLoad) {
    // Only the force elements file is missing. The message carries error 53 and the full path, and
    // the other loaders still fill their collections.
    QFile::remove(folder.file("data/forces/elements.txt"));
    auto w = open_main();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 53 when loading force element types.\n" +
                                                         folder.file("data/forces/elements.txt") + ": no such file"});
    EXPECT_EQ(state().colTowns.count(), 1);
    EXPECT_EQ(state().colGameMasters.count(), 1);
    // The wait cursor comes down even after a loader fails.
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
}

TEST_F(StartUp, MenusAndToolBarAreInPlace) {
    auto w = open_main();
    QStringList menus;
    for (QAction *a : w->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Tools", "Options", "&Reports", "&Help"}));
    EXPECT_EQ(w->menu_action("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(w->menu_action("mnuCheckHQSub")->text(), "Check && repair HQ/Subordiante links");
    EXPECT_TRUE(w->menu_action("mnuCheckHQSub")->isEnabled());
    EXPECT_FALSE(w->menu_action("mnuDeleteSelected")->isEnabled());
    EXPECT_TRUE(w->menu_action("mnuShowHideUnits")->isChecked());
    EXPECT_FALSE(w->menu_action("mnuUnitState")->isChecked());
    EXPECT_TRUE(w->menu_action("mnuOVPU_show_units")->isChecked());
    int tool_bar = 0;  // the unit panel's buttons lie in its frame
    for (QPushButton *b : w->findChildren<QPushButton *>(QRegularExpression("^cmd")))
        tool_bar += !w->picUnitInfo()->isAncestorOf(b);
    // There are 21 buttons named cmd outside the unit panel: the 15 lock buttons and 6 others.
    EXPECT_EQ(tool_bar, 21);
    for (const QString &name : frmMain::lock_buttons()) ASSERT_NE(w->button(name), nullptr) << name.toStdString();
    EXPECT_EQ(w->button("cmdLabel")->toolTip(), "Creat a map label.");
}

TEST_F(StartUp, ToolBarLockLeavesTheOtherButtonsAlone) {
    auto w = open_main();
    // The window turns on only controls that have a command, so each lock button gets an empty one
    // first.
    for (const QString &name : frmMain::lock_buttons()) w->on(name, [] {});
    w->button("cmdSetDateTime")->setEnabled(true);
    // The lock buttons go on and then off. cmdSetDateTime is not a lock button, so it keeps the
    // state it was given by hand.
    w->enable_all("a tool");
    w->disable_all("a tool");
    for (const QString &name : frmMain::lock_buttons()) EXPECT_FALSE(w->button(name)->isEnabled());
    EXPECT_TRUE(w->button("cmdSetDateTime")->isEnabled());
    w->enable_all("a tool");
    for (const QString &name : frmMain::lock_buttons()) EXPECT_TRUE(w->button(name)->isEnabled());
}

TEST_F(StartUp, ArrowKeysReachTheWindowWhateverHasTheFocus) {
    // A 3000x3000 map gives both scroll bars room to move either way.
    auto w = open_main({3000, 3000});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->scrlVMap()->setValue(100);
    // The map picture takes the focus, to show that the keys still reach the window while a child
    // holds it.
    w->picMap()->setFocusPolicy(Qt::StrongFocus);
    w->picMap()->setFocus();
    QTest::keyClick(w->picMap(), Qt::Key_Up);
    // Up from 100 gives 60, one step of 40 pixels.
    EXPECT_EQ(w->scrlVMap()->value(), 60);
    QTest::keyClick(w->picMap(), Qt::Key_3, Qt::KeypadModifier);  // keypad 3: right, then down
    EXPECT_EQ(w->scrlHMap()->value(), 40);
    // Right moves from 0 to 40, and Down moves back from 60 to 100.
    EXPECT_EQ(w->scrlVMap()->value(), 100);
    // The picture moves against the scroll values.
    EXPECT_EQ(w->picMap()->pos(), QPoint(-40, -100));
}

TEST_F(StartUp, ArrowKeysLeaveOpenMenusAndDialogsAlone) {
    auto w = open_main({3000, 3000});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Both start at 400, so a move either way would show.
    w->scrlHMap()->setValue(400);
    w->scrlVMap()->setValue(400);
    // A menu of the menu bar is open: Left and Right move between the menus.
    QAction *view = nullptr;
    for (QAction *a : w->menuBar()->actions())
        if (a->text() == "&View") view = a;
    ASSERT_NE(view, nullptr);
    // Making the View action active opens its menu as a popup; the wait covers the menu appearing
    // on the event loop.
    w->menuBar()->setActiveAction(view);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    QWidget *open_menu = QApplication::activePopupWidget();
    // Right inside an open menu must go to the menu bar, not the map.
    QTest::keyClick(open_menu, Qt::Key_Right);
    EXPECT_EQ(w->scrlHMap()->value(), 400);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_NE(QApplication::activePopupWidget(), open_menu);  // the next menu opened
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    EXPECT_EQ(w->scrlHMap()->value(), 400);
    EXPECT_EQ(w->scrlVMap()->value(), 400);
    QApplication::activePopupWidget()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    // With no active action the menu bar is unselected again, so the keys that follow reach the
    // window.
    w->menuBar()->setActiveAction(nullptr);

    // A modal dialog has the focus: the map stays put.
    QDialog dialog(w.get());
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &dialog; }, 2000));
    // The key is sent to the map itself, yet the map stays still while a modal dialog is up.
    QTest::keyClick(w->picMap(), Qt::Key_Left);
    EXPECT_EQ(w->scrlHMap()->value(), 400);
    dialog.close();

    // With neither, the keys scroll as ever.
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(w->picMap(), Qt::Key_Left);
    // 400 minus one step of 40.
    EXPECT_EQ(w->scrlHMap()->value(), 360);
}

TEST_F(StartUp, CtrlHidesTheUnitIconsUntilReleased) {
    auto w = open_main();
    auto &s = state();
    // Icons 1 to 3 are loaded, visible and tagged. Icon 2 is then marked deleted and hidden, and
    // unit_icon_count is set to 4.
    for (int i = 1; i <= 3; ++i) {
        auto &icon = s.frmMain.imgUnit.load(i);
        icon.visible = true;
        icon.tag = QString("U%1").arg(i);
    }
    s.frmMain.imgUnit[2].tag = "deleted";
    s.frmMain.imgUnit[2].visible = false;
    s.unit_icon_count = 4;
    w->Form_KeyDown(17);
    w->Form_KeyDown(38);  // scrolling goes on while Ctrl is held
    // Checked at once, well inside the delay: Ctrl+click must reach the icon.
    EXPECT_TRUE(s.frmMain.imgUnit[1].visible);
    // The icons are hidden only after a delay, so the test polls for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.frmMain.imgUnit[1].visible; }, 10000)) << "never hidden";
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(s.frmMain.imgUnit[i].visible);
    // Releasing shows again only the icons not marked deleted; icon 2 stays hidden.
    w->Form_KeyUp(17);
    EXPECT_TRUE(s.frmMain.imgUnit[1].visible);
    EXPECT_FALSE(s.frmMain.imgUnit[2].visible);
    EXPECT_TRUE(s.frmMain.imgUnit[3].visible);
}

TEST_F(StartUp, ExitAndTheCloseBoxReleaseEverythingWithoutAsking) {
    for (bool close_box : {false, true}) {
        SCOPED_TRACE(close_box ? "close box" : "File > Exit");
        program_ends = 0;
        auto w = open_main();
        w->show();
        // Cleared after loading, so the check below counts only what closing raises, which must be
        // nothing.
        scripted_ui().clear();
        if (close_box)
            w->close();
        else
            w->menu_action("mnuExit")->trigger();
        EXPECT_EQ(program_ends, 1);
        EXPECT_TRUE(scripted_ui().calls().empty());
        // Exit empties the collections that were loaded at start.
        EXPECT_EQ(state().colTowns.count(), 0);
        EXPECT_EQ(state().colUnitTypes.count(), 0);
        EXPECT_FALSE(w->isVisible());
        w->close();  // a second close does not run Exit again
        EXPECT_EQ(program_ends, 1);
    }
}

TEST_F(StartUp, MissingMapPictureIsReportedByPath) {
    // The fixture's folder has no map picture.
    frmStart splash;
    splash.Form_Load(folder.path());
    // Form_Load shows the wait cursor and leaves it up until the timer's work is done.
    EXPECT_EQ(scripted_ui().wait_depth(), 1);
    // The handler is called directly, so the loading runs without waiting for the timer.
    splash.tmrTimer_Timer();
    EXPECT_EQ(splash.main(), nullptr);
    const QStringList texts = scripted_ui().message_texts();
    ASSERT_EQ(texts.size(), 1);
    // The path in the message uses the platform's native separators.
    EXPECT_TRUE(texts[0].contains(QDir::toNativeSeparators(folder.file("map/vosk2.jpg")))) << texts[0].toStdString();
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
    EXPECT_FALSE(splash.tmrTimer()->isActive());

    // The timer may fire before the event loop runs (inside show()): the
    // program still ends, with 1, as soon as the loop starts.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(5000);
    // stuck exits with 99 after five seconds, so if the program never ends, the check fails
    // instead of the test hanging.
    EXPECT_EQ(QCoreApplication::exec(), 1);
}

TEST_F(StartUp, SplashOpensTheMainWindowWithTheMap) {
    // A real 900x800 JPEG goes where the splash looks for the map.
    QImage img(900, 800, QImage::Format_RGB32);
    img.fill(Qt::white);
    folder.mkdir("map");
    ASSERT_TRUE(img.save(folder.file("map/vosk2.jpg"), "JPG"));
    frmStart splash;
    splash.Form_Load(folder.path());
    // The splash waits 250 ms, once, before it loads.
    EXPECT_EQ(splash.tmrTimer()->interval(), 250);
    EXPECT_TRUE(splash.tmrTimer()->isSingleShot());
    splash.tmrTimer_Timer();
    ASSERT_NE(splash.main(), nullptr);
    EXPECT_TRUE(splash.main()->isVisible());
    // The map box takes the picture's size.
    EXPECT_EQ(splash.main()->picMap()->size(), QSize(900, 800));
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(StartUp, SaveEntriesReachTheCampaignSave) {
    auto w = open_main();
    // Save is on even for an empty campaign.
    EXPECT_TRUE(w->button("cmdSave")->isEnabled());
    EXPECT_TRUE(w->menu_action("mnuSave")->isEnabled());
    EXPECT_TRUE(w->menu_action("mnuSaveSelected")->isEnabled());
    scripted_ui().answer_message(ui::No);  // the empty campaign: do not save
    w->menu_action("mnuSave")->trigger();
    scripted_ui().answer_message(ui::No);
    w->button("cmdSave")->click();
    // Each entry asked once, making two calls in all; the first is a Yes/No message.
    ASSERT_EQ(scripted_ui().calls().size(), 2u);
    EXPECT_EQ(scripted_ui().calls()[0].kind, "message");
    EXPECT_EQ(scripted_ui().calls()[0].buttons, ui::YesNo);
}

TEST_F(StartUp, LoadEntriesOpenTheFileDialog) {
    auto w = open_main();
    EXPECT_TRUE(w->button("cmdLoad")->isEnabled());
    ASSERT_TRUE(w->menu_action("mnuLoad")->isEnabled());
    scripted_ui().answer_open(std::nullopt);  // Cancel: nothing happens
    w->menu_action("mnuLoad")->trigger();
    scripted_ui().answer_open(std::nullopt);
    w->button("cmdLoad")->click();
    ASSERT_EQ(scripted_ui().calls().size(), 2u);
    EXPECT_EQ(scripted_ui().calls()[0].kind, "open");
    // The open dialog is offered only .cct files.
    EXPECT_EQ(scripted_ui().calls()[0].file.filter, "cct|*.cct");
}

TEST_F(StartUp, ToolsMenuRepairsLinksAndRenumbersUnits) {
    auto w = open_main();
    // SUB names HQ as its parent, but HQ's children lack SUB: one broken link.
    auto hq = std::make_shared<oUnits>(), sub = std::make_shared<oUnits>();
    hq->ID = "HQ";
    sub->ID = "SUB";
    sub->parent_ID = "HQ";  // the HQ does not list it
    state().colUnits.add(hq, hq->ID);
    state().colUnits.add(sub, sub->ID);
    w->menu_action("mnuCheckHQSub")->trigger();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Found and fixed a total of 1 errors in the unit hierarchy."});
    EXPECT_EQ(hq->children.count(), 1);
    scripted_ui().clear();
    // Renumbering gives each unit a new ID and carries it into parent_ID and the HQ's list of
    // children.
    w->menu_action("mnuChangeUnitID")->trigger();
    EXPECT_TRUE(scripted_ui().calls().empty());  // consistent now: nothing to report
    // The new ID is 38 characters long.
    EXPECT_EQ(hq->ID.size(), 38);
    EXPECT_EQ(sub->parent_ID, hq->ID);
    EXPECT_EQ(hq->children.item(1)->ID, sub->ID);
}

namespace {

// Counts the paints a widget receives.
class PaintCount : public QObject {
public:
    // The filter sees each paint event sent to the widget, and returns false so every event still
    // reaches it.
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// What the map window shows, as plain pixels.
QImage shown_map(frmMain *w) { return w->picMapwindow()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The part of `map` the map window shows at its scroll values.
QImage view_of(frmMain *w, const QImage &map) {
    // Cuts out the map at the scroll values, with the map window's size. For example, scroll
    // values (40, 100) and a 600x400 window give map columns 40 to 639 and rows 100 to 499.
    return map.copy(QRect(QPoint(w->scrlHMap()->value(), w->scrlVMap()->value()), w->picMapwindow()->size()));
}

}  // namespace

TEST_F(StartUp, TheWindowOpensOnTheMapsTopRowsAndShowsTheWholeMapOnceDecoded) {
    folder.write("map/vosk2.jpg", noisy_jpeg({1400, 3000}));
    // plain is the same file decoded in full. It is the reference for every pixel check.
    const QImage plain = map_picture::load(folder.file("map/vosk2.jpg")).image;
    ASSERT_FALSE(plain.isNull());
    HeldRest held;
    frmStart splash;
    splash.Form_Load(folder.path());
    splash.tmrTimer_Timer();
    frmMain *w = splash.main();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    MapPictureBox *map = w->picMap();
    // The window is open with only the top rows decoded.
    ASSERT_FALSE(map->has_whole_picture());
    // Sized, laid out and gridded by the whole picture.
    EXPECT_EQ(map->size(), QSize(1400, 3000));
    // 3000 pixels high gives origin 20 by the same 150-pixel rule, though only the top rows are
    // in.
    EXPECT_EQ(state().grid_north_origin, 20.0f);
    EXPECT_EQ(w->scrlVMap()->maximum(), 3000 - w->picMapwindow()->height());
    EXPECT_TRUE(shown_map(w) == view_of(w, plain));
    // The top rows reach across the map: scrolling right shows them at once.
    QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(map, Qt::Key_Right);
    w->scrlHMap()->setValue(w->scrlHMap()->maximum());
    EXPECT_GT(w->scrlHMap()->value(), 0);
    EXPECT_TRUE(shown_map(w) == view_of(w, plain));
    EXPECT_FALSE(map->has_whole_picture());

    // The rest decoded: the map takes it and paints again.
    PaintCount count(map);
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->has_whole_picture() && count.paints > 0; }, 10000));
    EXPECT_TRUE(shown_map(w) == view_of(w, plain));
    // The bottom, which lies outside the top rows, now matches as well.
    w->scrlVMap()->setValue(w->scrlVMap()->maximum());
    EXPECT_TRUE(shown_map(w) == view_of(w, plain));
    EXPECT_TRUE(map->picture() == plain);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(StartUp, APaintBelowTheMapsTopRowsWaitsForTheWholeMap) {
    folder.write("map/vosk2.jpg", noisy_jpeg({900, 2600}));
    const QImage plain = map_picture::load(folder.file("map/vosk2.jpg")).image;
    HeldRest held;
    frmStart splash;
    splash.Form_Load(folder.path());
    splash.tmrTimer_Timer();
    frmMain *w = splash.main();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_FALSE(w->picMap()->has_whole_picture());
    // The rest comes while the paint of the map's bottom waits for it.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        held.release();
    });
    w->scrlVMap()->setValue(w->scrlVMap()->maximum());
    // Grabbing paints the bottom. The paint must wait for the rest, and it must match the full
    // decode.
    const QImage bottom = shown_map(w);
    later.join();
    EXPECT_TRUE(w->picMap()->has_whole_picture());
    EXPECT_TRUE(bottom == view_of(w, plain));
    QCoreApplication::processEvents();  // the decode's own word comes after: nothing more to do
    EXPECT_TRUE(shown_map(w) == view_of(w, plain));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(StartUp, AMapThatFailsBelowItsTopRowsIsReportedOnceAndEndsTheProgram) {
    QByteArray broken = noisy_jpeg({900, 2600});
    // The damage sits three quarters of the way through the bytes, past the top rows.
    broken.replace(broken.size() * 3 / 4, 4, QByteArray::fromHex("FFC40001"));  // a bogus marker segment
    folder.write("map/vosk2.jpg", broken);
    frmStart splash;
    splash.Form_Load(folder.path());
    splash.tmrTimer_Timer();
    frmMain *w = splash.main();
    ASSERT_NE(w, nullptr);  // the top rows read: the window opens on them
    EXPECT_TRUE(w->isVisible());
    // Nothing is reported yet, because the failure comes from decoding the rest on the event loop.
    EXPECT_TRUE(scripted_ui().calls().empty());

    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    // The failure ends the program with exit code 1. stuck exits with 99 after ten seconds if that
    // never happens.
    EXPECT_EQ(QCoreApplication::exec(), 1);
    const QStringList texts = scripted_ui().message_texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QDir::toNativeSeparators(folder.file("map/vosk2.jpg")))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith("could not be read (Unable to read image data).\nTarvo II will now end."))
        << texts[0].toStdString();
    // What the map shows then is blank, wherever it is scrolled; nothing more is said.
    MapPictureBox *map = w->picMap();
    // After the failure the map counts as whole, but it holds a null picture.
    EXPECT_TRUE(map->has_whole_picture());
    EXPECT_TRUE(map->picture().isNull());
    w->scrlVMap()->setValue(w->scrlVMap()->maximum());
    QImage white(w->picMapwindow()->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    // Even scrolled to the bottom, the map window shows plain white.
    EXPECT_TRUE(shown_map(w) == white);
    QCoreApplication::processEvents();
    // Further events raise no second message.
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
}

TEST_F(StartUp, TheFullScreenOverviewOpenedBeforeTheWholeMapWaitsForIt) {
    folder.write("map/vosk2.jpg", noisy_jpeg({900, 2600}));
    const QImage plain = map_picture::load(folder.file("map/vosk2.jpg")).image;
    HeldRest held;
    frmStart splash;
    splash.Form_Load(folder.path());
    splash.tmrTimer_Timer();
    frmMain *w = splash.main();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->picMap()->has_whole_picture());
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        held.release();
    });
    QImage shown;
    // The overview dialog is not run. Its picture is captured when the modal opens.
    scripted_ui().answer_modal([&](QWidget *d) {
        shown = static_cast<frmFullscreenOverview *>(d)->picOmap()->picture();
        return 1;
    });
    // The click comes before the rest is released, so the overview must wait for the whole map and
    // not build from the top rows alone.
    QTest::mouseClick(w->button("cmdShowFullscreen"), Qt::LeftButton);
    later.join();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_TRUE(shown == fullscreen_overview::picture_of(plain));
}
