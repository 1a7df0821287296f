// The file dialogs of the three map pictures ("Map", "Snap" and the
// overview's "Save"), driven through their buttons: the folder each dialog
// opens in and the name of the file written.
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "files/campaign_save.h"
#include "files/unit_list.h"
#include "map/widgets/save_map_commands.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

void press(QWidget *w, const char *name) {
    auto *b = w->findChild<QPushButton *>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

enum class Picture { Map, Snap, Overview };

const char *name_of(Picture p) {
    switch (p) {
    case Picture::Map: return "Map";
    case Picture::Snap: return "Snap";
    case Picture::Overview: return "Overview";
    }
    return "";
}

class MapPictureFiles : public MainWindowTest {
protected:
    void SetUp() override { open_window({300, 200}, dir.file("program")); }

    // Runs the picture's command with the save dialog answered by `answers`
    // in turn (nullopt: Cancel); the layer dialog of "Map" is confirmed as
    // it stands when the save gets that far. Answers the save dialogs'
    // requests, in order.
    std::vector<ui::FileRequest> run(Picture p, const std::vector<std::optional<QString>> &answers) {
        const size_t before = scripted_ui().calls().size();
        for (const auto &a : answers) scripted_ui().answer_save(a);
        switch (p) {
        case Picture::Map:
            if (answers.back())
                scripted_ui().answer_modal([](QWidget *d) {
                    d->show();
                    press(d, "cmdOK");
                    return 1;
                });
            QTest::mouseClick(window->button("cmdSavemap"), Qt::LeftButton);
            break;
        case Picture::Snap: QTest::mouseClick(window->button("cmdSnapshot"), Qt::LeftButton); break;
        case Picture::Overview:
            scripted_ui().answer_modal([](QWidget *d) {
                d->show();
                press(d, "cmdSave");
                press(d, "cmdExit");
                return 1;
            });
            QTest::mouseClick(window->button("cmdShowFullscreen"), Qt::LeftButton);
            break;
        }
        std::vector<ui::FileRequest> asked;
        const auto &calls = scripted_ui().calls();
        for (size_t i = before; i < calls.size(); ++i)
            if (calls[i].kind == "save") asked.push_back(calls[i].file);
        return asked;
    }
    // The one save dialog of a command answered once.
    ui::FileRequest run_once(Picture p, const std::optional<QString> &answer) {
        const auto asked = run(p, {answer});
        EXPECT_EQ(asked.size(), 1u) << name_of(p);
        return asked.empty() ? ui::FileRequest{} : asked.front();
    }
    static bool is_bmp(const QString &path) { return !QImage(path, "BMP").isNull(); }

    TempFolder dir;
};

}  // namespace

// The snapshot's dialog opens in the folder the last file dialog ended in;
// the whole map's and the overview's always in the program folder.
TEST_F(MapPictureFiles, TheSnapshotOpensInTheFolderTheLastFileDialogEndedIn) {
    dir.mkdir("program");
    for (const char *sub : {"campaigns", "units", "opened", "pictures", "snaps"}) dir.mkdir(sub);
    const auto expect_folders = [&](const QString &snap, const char *where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(run_once(Picture::Snap, std::nullopt).initial_dir, snap);
        EXPECT_EQ(run_once(Picture::Map, std::nullopt).initial_dir, dir.file("program"));
        EXPECT_EQ(run_once(Picture::Overview, std::nullopt).initial_dir, dir.file("program"));
    };

    // Before any file dialog: the process's current folder. A cancelled
    // dialog ends in no folder.
    expect_folders(QDir::currentPath(), "at the start");

    // A campaign saved in a folder of its own.
    scripted_ui().answer_message(ui::Yes);  // save the empty campaign
    scripted_ui().answer_save(dir.file("campaigns/plan"));
    campaign_save::cmdSave_Click();
    ASSERT_TRUE(QFileInfo::exists(dir.file("campaigns/plan.cct")));
    expect_folders(dir.file("campaigns"), "after a campaign saved");

    // A unit list saved in one folder and loaded from another: the open
    // dialog counts as well.
    scripted_ui().answer_save(dir.file("units/none"));
    unit_lists::mnuSaveAllUnits_Click();
    ASSERT_TRUE(QFile::copy(dir.file("units/none.uni"), dir.file("opened/none.uni")));
    expect_folders(dir.file("units"), "after a unit list saved");
    scripted_ui().answer_open(dir.file("opened/none.uni"));
    unit_lists::mnuLoadUnits_Click();
    expect_folders(dir.file("opened"), "after a unit list loaded");

    // Each picture's own dialog moves the folder on for the snapshot.
    run_once(Picture::Map, dir.file("pictures/whole.bmp"));
    expect_folders(dir.file("pictures"), "after the whole map saved");
    run_once(Picture::Overview, dir.file("snaps/overview.bmp"));
    expect_folders(dir.file("snaps"), "after the overview saved");
    EXPECT_TRUE(is_bmp(dir.file("pictures/whole.bmp")));
    EXPECT_TRUE(is_bmp(dir.file("snaps/overview.bmp")));
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Nothing to save. Do you want to save this as an empty file?"});
}

TEST_F(MapPictureFiles, ANameTypedWithoutAnExtensionGetsBmp) {
    const struct {
        const char *typed, *written;
    } names[] = {
        {"mapout", "mapout.bmp"},
        {"mapout.", "mapout.bmp"},
        {"tarvo II map", "tarvo II map.bmp"},  // the proposed name
        {"mapout.pic", "mapout.pic"},          // an extension typed is kept
        {"maps.old/mapout", "maps.old/mapout.bmp"},
    };
    dir.mkdir("maps.old");
    for (Picture p : {Picture::Map, Picture::Snap, Picture::Overview}) {
        for (const auto &n : names) {
            SCOPED_TRACE(std::string(name_of(p)) + " " + n.typed);
            const QString typed = dir.file(n.typed), written = dir.file(n.written);
            QFile::remove(written);
            run_once(p, typed);
            EXPECT_TRUE(is_bmp(written));
            if (typed != written) { EXPECT_FALSE(QFileInfo::exists(typed)); }
            EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
        }
    }
}

TEST_F(MapPictureFiles, AnExistingFileOfTheCompletedNameIsAskedAbout) {
    for (Picture p : {Picture::Map, Picture::Snap, Picture::Overview}) {
        SCOPED_TRACE(name_of(p));
        scripted_ui().clear();
        dir.write("pictures/mapout.bmp", "earlier");
        // No: back to the dialog, in the folder and with the name chosen;
        // then Cancel keeps the file.
        scripted_ui().answer_message(ui::No);
        const auto asked = run(p, {dir.file("pictures/mapout"), std::nullopt});
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].initial_dir, dir.file("pictures"));
        EXPECT_EQ(asked[1].file_name, "mapout");
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{"mapout.bmp already exists.\nDo you want to replace it?"});
        EXPECT_EQ(dir.read("pictures/mapout.bmp"), QByteArray("earlier"));

        // Yes: replaced.
        scripted_ui().answer_message(ui::Yes);
        run_once(p, dir.file("pictures/mapout"));
        EXPECT_TRUE(is_bmp(dir.file("pictures/mapout.bmp")));
        EXPECT_FALSE(QFileInfo::exists(dir.file("pictures/mapout")));
    }
}
