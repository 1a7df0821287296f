/*
 * Tests the three map picture buttons of the main window: the whole-map save with its layer
 * dialog, the snapshot of the visible view, and the full-screen overview with its own layers and
 * save. Each test opens the window on a temporary folder through the fixture, with one label
 * placed on the map. Dialog answers are queued on scripted_ui before the button is pressed. Each
 * test then checks the recorded calls, the messages and the BMP files read back from disk.
 */
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "map/fullscreen_overview.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/save_map_commands.h"
#include "map/widgets/save_map_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

class MapPictures : public MainWindowTest {
protected:
    // The map is 1500 by 1200, as the saved whole-map image shows; the label covers x 20 to 70 and
    // y 20 to 40, so map pixel (60, 25) lies inside its coloured box and (800, 800) lies on bare
    // map.
    void SetUp() override {
        open_window({1500, 1200}, dir.path());
        auto &s = state();
        // Loads the label at the next free index and advances the count, so the window sees one
        // more label.
        auto &l = s.frmMain.lblUser.load(s.label_count++);
        l.visible = true;
        l.left = 20;
        l.top = 20;
        l.width = 50;
        l.height = 20;
        l.caption = "Hill";
        l.back_style = 1;
        // The tests read this colour back from the saved pictures as qRgb(255, 0, 0).
        l.back_color = 0xFF;  // red
        l.font_size = 8;
    }
    // Presses six pixels in from the left at half height, where a check box's indicator lies, so
    // the click toggles the box however short its caption is.
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
    // Converting to RGB32 lets pixels compare against qRgb values and whole images compare against
    // renders, whatever format the BMP was written in.
    static QImage read(const QString &path) { return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32); }
    // The layer dialog: acts on it, then presses OK.
    void on_layer_dialog(std::function<void(frmSaveMapInfo *)> act) {
        // The answer shows the dialog so clicks reach visible widgets; returning 1 is the result
        // handed back for the modal call.
        scripted_ui().answer_modal([this, act](QWidget *w) {
            auto *d = static_cast<frmSaveMapInfo *>(w);
            d->show();
            act(d);
            click(d->findChild<QPushButton *>("cmdOK"));
            EXPECT_FALSE(d->isVisible());  // OK hides it
            return 1;
        });
    }
    TempFolder dir;
};

}  // namespace

TEST_F(MapPictures, MapButtonSavesTheWholeMapWithTheChosenLayers) {
    const QString path = dir.file("tarvo II map.bmp");
    scripted_ui().answer_save(path);
    on_layer_dialog([this](frmSaveMapInfo *d) {
        // Every layer box starts ticked; the next clicks check the link between the two waypoint
        // boxes, which works one way only.
        for (const QString &n : frmSaveMapInfo::box_names()) EXPECT_TRUE(d->check(n)->isChecked()) << n.toStdString();
        click(d->check("chkUnitWaypoints"));  // unticks the info too
        EXPECT_FALSE(d->check("chkWayptInfo")->isChecked());
        click(d->check("chkWayptInfo"));  // ticks the routes again
        EXPECT_TRUE(d->check("chkUnitWaypoints")->isChecked());
        click(d->check("chkWayptInfo"));  // alone: the routes stay
        EXPECT_TRUE(d->check("chkUnitWaypoints")->isChecked());
        click(d->findChild<QPushButton *>("cmdClear"));
        for (const QString &n : frmSaveMapInfo::box_names()) EXPECT_FALSE(d->check(n)->isChecked());
        click(d->findChild<QPushButton *>("cmdSelectAll"));
        EXPECT_TRUE(d->check("chkWayptInfo")->isChecked());
        // Leaves every layer ticked except units, which the second save below expects to find
        // again.
        click(d->check("chkUnits"));
    });
    QTest::mouseClick(window->button("cmdSavemap"), Qt::LeftButton);

    const auto &calls = scripted_ui().calls();
    // The save dialog comes first and the layer dialog second, so the file is chosen before the
    // layers.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "save");
    EXPECT_EQ(calls[0].file.file_name, "tarvo II map");
    EXPECT_EQ(calls[0].file.initial_dir, dir.path());
    EXPECT_EQ(calls[0].file.filter, "BMP|*.bmp");
    EXPECT_TRUE(calls[0].file.overwrite_prompt);
    EXPECT_EQ(calls[1].kind, "modal");
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // The whole map was drawn under the wait cursor.
    EXPECT_GT(scripted_ui().wait_cursor_shown(), 0);

    const QImage img = read(path);
    ASSERT_EQ(img.size(), QSize(1500, 1200));
    // Labels stayed ticked, so the label's red box is in the picture.
    EXPECT_EQ(img.pixel(60, 25), qRgb(255, 0, 0));      // the label's box
    EXPECT_EQ(img.pixel(800, 800), qRgb(255, 255, 255));  // the bare map, no grid

    // The dialog keeps its boxes for the next save of the run.
    scripted_ui().answer_save(path);
    on_layer_dialog([](frmSaveMapInfo *d) {
        EXPECT_FALSE(d->check("chkUnits")->isChecked());
        EXPECT_TRUE(d->check("chkLabels")->isChecked());
        d->check("chkLabels")->setChecked(false);
    });
    QTest::mouseClick(window->button("cmdSavemap"), Qt::LeftButton);
    // With labels unticked, the label's spot is plain white.
    EXPECT_EQ(read(path).pixel(60, 25), qRgb(255, 255, 255));

    // Cancel: no layer dialog, the file stays.
    scripted_ui().clear();
    // The file's bytes before the cancelled save, compared afterwards.
    const QByteArray before = dir.read("tarvo II map.bmp");
    scripted_ui().answer_save(std::nullopt);
    QTest::mouseClick(window->button("cmdSavemap"), Qt::LeftButton);
    // Only the save dialog was recorded, so the layer dialog never opened.
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    EXPECT_EQ(dir.read("tarvo II map.bmp"), before);
}

TEST_F(MapPictures, AFailedSaveIsReportedAndKeepsTheEarlierFile) {
    dir.write("old.bmp", "earlier");
    auto &s = state();
    auto &icon = s.frmMain.imgUnit.load(s.unit_icon_count++);
    // Gives the save something it cannot draw, so it fails with error 5.
    icon.tag = "no such unit";  // the state boxes cannot find its unit
    icon.visible = true;
    scripted_ui().answer_save(dir.file("old.bmp"));
    on_layer_dialog([](frmSaveMapInfo *) {});
    QTest::mouseClick(window->button("cmdSavemap"), Qt::LeftButton);
    // The message says nothing was saved, and the file's "earlier" content confirms it.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when saving map. Nothing was saved."});
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(dir.read("old.bmp"), QByteArray("earlier"));
    // The wait cursor is taken down even when the save fails.
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
}

TEST_F(MapPictures, SnapButtonSavesTheView) {
    // Scrolling 10 pixels right makes the view start at map x 10, so map pixel (60, 25) appears at
    // (50, 25) in the snapshot.
    window->scrlHMap()->setValue(10);
    const QRect view = window->visible_map_rect();
    ASSERT_FALSE(view.isEmpty());
    const QString path = dir.file("Screenshot.bmp");
    scripted_ui().answer_save(path);
    QTest::mouseClick(window->button("cmdSnapshot"), Qt::LeftButton);
    const auto &call = scripted_ui().calls().at(0);
    EXPECT_EQ(call.file.file_name, "Screenshot");
    EXPECT_TRUE(call.file.overwrite_prompt);
    const QImage img = read(path);
    EXPECT_EQ(img.size(), window->picMapwindow()->size());
    // The snapshot is exactly the map rendered over the visible rectangle.
    EXPECT_EQ(img, window->picMap()->render(view));  // what the map window shows
    EXPECT_EQ(img.pixel(60 - 10, 25), qRgb(255, 0, 0));  // the label lying on the map
    EXPECT_EQ(snapshot::last_snapshot(), img);

    // A cancelled dialog writes nothing and says nothing; the snapshot stays taken.
    scripted_ui().clear();
    scripted_ui().answer_save(std::nullopt);
    QTest::mouseClick(window->button("cmdSnapshot"), Qt::LeftButton);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // Cancelling does not clear the image kept by the last snapshot.
    EXPECT_FALSE(snapshot::last_snapshot().isNull());
}

TEST_F(MapPictures, FullButtonShowsTheOverviewWithItsLayers) {
    const QString path = dir.file("overview.bmp");
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<frmFullscreenOverview *>(w);
        // The whole map was scaled down under the hourglass, gone by now.
        EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
        EXPECT_EQ(scripted_ui().wait_depth(), 0);
        d->show();
        EXPECT_EQ(d->picOmap()->size(), QSize(629, 700));
        click(d->check("chkUnits"));
        EXPECT_FALSE(d->flags().units);
        click(d->check("chkLabels"));
        EXPECT_FALSE(d->flags().labels);
        scripted_ui().answer_save(path);
        click(d->findChild<QPushButton *>("cmdSave"));
        const QImage saved = read(path);
        EXPECT_EQ(saved.size(), QSize(629, 700));
        // The save inside the dialog writes the overview picture as the dialog renders it, with
        // the layers just unticked.
        EXPECT_EQ(saved, d->picOmap()->render(true));
        click(d->findChild<QPushButton *>("cmdExit"));
        EXPECT_FALSE(d->isVisible());
        return 1;
    });
    QTest::mouseClick(window->button("cmdShowFullscreen"), Qt::LeftButton);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));

    // Exit kept the window and its layers; its frame discards them.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<frmFullscreenOverview *>(w);
        EXPECT_FALSE(d->check("chkUnits")->isChecked());
        EXPECT_FALSE(d->flags().labels);
        d->show();
        d->close();
        return 0;
    });
    QTest::mouseClick(window->button("cmdShowFullscreen"), Qt::LeftButton);
    // After the frame closed it, the boxes are ticked again.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<frmFullscreenOverview *>(w);
        EXPECT_TRUE(d->check("chkUnits")->isChecked());
        EXPECT_TRUE(d->flags().labels);
        return 1;
    });
    QTest::mouseClick(window->button("cmdShowFullscreen"), Qt::LeftButton);
}
