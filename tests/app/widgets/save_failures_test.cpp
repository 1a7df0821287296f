// Every save command against every fault a disk can give: the message names
// the file and the system's reason on its second line, the file that was
// there stays byte for byte, and no temporary file is left beside it.
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/widgets/main_window.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/players_editor.h"
#include "core/reference_commands_fixture.h"
#include "core/towns_editor.h"
#include "core/widgets/edit_players.h"
#include "core/widgets/towns_dialog.h"
#include "files/campaign_save.h"
#include "files/report.h"
#include "files/unit_list.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// A disk that fills part way through a write: the first block is taken in
// part, the next write fails with ENOSPC.
int g_writes = 0;
// Replaces the write call. The first call writes half the block, but at least one byte so that a
// one-byte block still moves on. Every later call sets errno to ENOSPC and returns -1. For
// example, a 4096-byte block gets 2048 bytes written, and the next call fails.
qint64 disk_fills(int fd, const char *data, qint64 size) {
    if (g_writes++ == 0) return ::write(fd, data, static_cast<size_t>(std::max<qint64>(1, size / 2)));
    errno = ENOSPC;
    return -1;
}
class FullDisk {
public:
    // Installs disk_fills only for this object's lifetime. The counter is reset so each test
    // starts with the partial write. set_write_call returns the previous hook, which the
    // destructor puts back.
    FullDisk() : was_(seqtext::set_write_call(disk_fills)) { g_writes = 0; }
    ~FullDisk() { seqtext::set_write_call(was_); }

private:
    seqtext::WriteCall was_;
};

void press(QWidget *w, const char *name) {
    auto *b = w->findChild<QPushButton *>(name);
    ASSERT_NE(b, nullptr) << name;
    // A failed ASSERT here returns only from press; the calling lambda goes on.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// The faults are: writing into the file's folder is denied, a directory stands where the file
// goes, or writes run out of space midway. The order must match the names in case_name.
enum class Fault { ReadOnlyFolder, FolderInPlace, DiskFills };

struct Command {
    const char *name;
    const char *file;        // under the program folder
    const char *first_line;  // the message users know
    std::function<void(frmMain &, const QString &path)> run;
};

// Each entry is indexed by the first test parameter, so adding one entry adds three cases.
const Command kCommands[] = {
    {"Map", "pictures/map.bmp", "Error 75 when saving map. Nothing was saved.",
     [](frmMain &w, const QString &path) {
         // Both answers are queued before the click that asks for them.
         scripted_ui().answer_save(path);
         scripted_ui().answer_modal([](QWidget *d) {
             d->show();
             press(d, "cmdOK");
             return 1;
         });
         QTest::mouseClick(w.button("cmdSavemap"), Qt::LeftButton);
     }},
    {"Snap", "pictures/snap.bmp", "Error 75 when taking a snapshot. Nothing was saved.",
     [](frmMain &w, const QString &path) {
         scripted_ui().answer_save(path);
         QTest::mouseClick(w.button("cmdSnapshot"), Qt::LeftButton);
     }},
    {"Overview", "pictures/overview.bmp", "Error 75 when saving map. Nothing was saved.",
     [](frmMain &w, const QString &path) {
         // The overview window is modal. Its save answer is queued only once it is open; then Save
         // is pressed and Exit closes the window.
         scripted_ui().answer_modal([path](QWidget *d) {
             d->show();
             scripted_ui().answer_save(path);
             press(d, "cmdSave");
             press(d, "cmdExit");
             return 1;
         });
         QTest::mouseClick(w.button("cmdShowFullscreen"), Qt::LeftButton);
     }},
    {"Players", "data/game masters.txt", "Error 75 when saving GM/Player data.",
     [](frmMain &, const QString &) {
         // Players and Towns write to fixed files under data, so no save dialog is answered and
         // the path goes unused.
         scripted_ui().answer_modal([](QWidget *d) {
             d->show();
             press(d, "cmdSave");
             return 0;
         });
         players_editor::cmdEditGMPlayers_Click();
     }},
    {"Towns", "data/towns.txt", "Error 75 when exiting! Nothing was saved.",
     [](frmMain &, const QString &) {
         scripted_ui().answer_modal([](QWidget *d) {
             d->show();
             scripted_ui().answer_message(ui::Yes);  // delete the town shown
             press(d, "cmdDelete");
             scripted_ui().answer_message(ui::Yes);  // save the change
             press(d, "cmdExit");
             EXPECT_TRUE(d->isVisible());  // a failed save keeps the list open
             // The failed save left the list open, so done(0) closes it by hand and the modal call
             // can return.
             static_cast<QDialog *>(d)->done(0);
             return 0;
         });
         towns_editor::cmdTownsData_Click();
     }},
    {"Campaign", "campaign.cct", "Error 75 when saving data. Nothing was saved.",
     [](frmMain &, const QString &path) {
         scripted_ui().answer_save(path);
         campaign_save::cmdSave_Click();
     }},
    {"UnitList", "units.uni", "Error 75 when saving units. Nothing was saved.",
     [](frmMain &, const QString &path) {
         scripted_ui().answer_save(path);
         unit_lists::mnuSaveAllUnits_Click();
     }},
    {"Report", "report.txt", "Error 75 when writing the report. Nothing was saved.",
     [](frmMain &, const QString &path) {
         scripted_ui().answer_save(path);
         overview_report::mnuListUnits_Click();
     }},
};

class SaveFailures : public MainWindowTest, public ::testing::WithParamInterface<std::tuple<int, Fault>> {
protected:
    void SetUp() override {
        // The pictures and data folders give each file an existing parent, so it is the fault that
        // makes the save fail, not a missing folder.
        open_window({400, 300}, folder.path());
        window->show();
        folder.mkdir("pictures");
        folder.mkdir("data");
        // The towns, the game master and a line with one coordinate give each command something to
        // write.
        add_town("Borna", "Bor", "{T1}");
        add_town("Zell", "Selo", "{T2}");  // left when the first is deleted
        players_editor::add(players_editor::GameMasters, "Umpire", "umpire@example.org");
        state().colLines.add(std::make_shared<oLines>());  // a campaign worth saving
        state().colLines.item(1)->colCoords.add(std::make_shared<oCoordinates>());
        // Clears what setup raised, so the test counts only the messages that the command itself
        // raises.
        scripted_ui().clear();
    }
    void TearDown() override {
        frmTownsData::unload();
        window.reset();
    }
    // Every name in the file's folder, hidden ones too.
    QStringList names_in(const QString &dir) const {
        // Sorting by name lets two listings compare equal whatever order the folder gives.
        return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
    }
    TempFolder folder;
};

TEST_P(SaveFailures, TheMessageNamesFileAndCauseAndTheOldFileStays) {
    const Command &c = kCommands[std::get<0>(GetParam())];
    const Fault fault = std::get<1>(GetParam());
    const QString path = folder.file(c.file);
    const QString dir = QFileInfo(path).absolutePath();
    // Known contents go in first, so any partial write over the old file shows as a byte
    // difference.
    const QByteArray old = "the earlier file";
    // An empty directory takes the file's name, so opening that name for writing fails.
    if (fault == Fault::FolderInPlace)
        folder.mkdir(c.file);
    else
        folder.write(c.file, old);
    // The listing is taken after the old file exists and before the fault, so any temporary file
    // left behind adds a name to the later listing.
    const QStringList before = names_in(dir);

    // std::optional lets each fault hold just for the run. Both faults are reset right after it,
    // so the checks and the folder cleanup work on a writable folder with the real write call.
    std::optional<ReadOnlyFolder> read_only;
    std::optional<FullDisk> full;
    if (fault == Fault::ReadOnlyFolder) {
        read_only.emplace(dir);
        // A user who can still write into the folder cannot be given this fault, so the case is
        // skipped rather than passed.
        if (!read_only->works()) GTEST_SKIP() << "this user writes into read-only folders (root without chattr)";
    }
    if (fault == Fault::DiskFills) full.emplace();
    c.run(*window, path);
    full.reset();
    read_only.reset();

    const QStringList texts = scripted_ui().message_texts();
    // Towns asks two Yes/No questions before the error, so it expects three messages; every other
    // command expects only the error. The error is the last message in every case.
    ASSERT_EQ(texts.size(), std::string_view(c.name) == "Towns" ? 3 : 1) << texts.join("|").toStdString();
    const QStringList lines = texts.last().split('\n');
    // The message is exactly two lines: the first line users know, then "path: reason".
    ASSERT_EQ(lines.size(), 2) << texts.last().toStdString();
    EXPECT_EQ(lines[0], c.first_line);
    const QString prefix = path + ": ";
    ASSERT_TRUE(lines[1].startsWith(prefix)) << lines[1].toStdString();
    const QString reason = lines[1].mid(prefix.size());
    // DiskFills expects the exact system text for ENOSPC. The other faults' reasons differ from
    // system to system, so they only need to be non-empty.
    if (fault == Fault::DiskFills)
        EXPECT_EQ(reason, "No space left on device");
    else
        EXPECT_FALSE(reason.isEmpty());

    if (fault == Fault::FolderInPlace) {
        // The directory must still be there and still empty, so nothing was written into it.
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_TRUE(names_in(path).isEmpty());
    } else {
        EXPECT_EQ(folder.read(c.file), old);
    }
    EXPECT_EQ(names_in(dir), before);  // no temporary file left
}

// Builds names such as Map_ReadOnlyFolder. faults[] is indexed by the enum's value, so the two
// must keep the same order.
std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Fault>> &info) {
    static const char *faults[] = {"ReadOnlyFolder", "FolderInPlace", "DiskFills"};
    return std::string(kCommands[std::get<0>(info.param)].name) + "_" +
           faults[static_cast<int>(std::get<1>(info.param))];
}

// Crosses the 8 commands with the 3 faults, giving 24 cases.
INSTANTIATE_TEST_SUITE_P(EveryCommandAndFault, SaveFailures,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCommands))),
                                            ::testing::Values(Fault::ReadOnlyFolder, Fault::FolderInPlace,
                                                              Fault::DiskFills)),
                         case_name);

}  // namespace
