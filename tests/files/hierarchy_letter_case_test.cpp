// The sample campaign with one ID of its hierarchy spelt in another letter
// case. The collections find units without regard to case, so such a
// reference still names its unit: loading, the Tools menu's check, saving
// and new unit IDs must all take it as the link it is, report nothing,
// keep the HQ's order of subordinates and write the file back unchanged.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "core/campaign_state.h"
#include "core/core_commands.h"
#include "core/hierarchy_repair.h"
#include "files/campaign_load.h"
#include "files/campaign_save.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

const QString kSample = QStringLiteral(TARVO_SOURCE_DIR "/samples/upper-vosk.cct");
const QByteArray kDivision = "{2B7103B9-55D8-551E-B320-CD0008B39D49}";
const QByteArray kRegiment = "{F56EF19C-4879-5356-9431-CEE036382F2C}";

QByteArray sample() {
    QFile f(kSample);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << kSample.toStdString();
    return f.readAll();
}

// The sample with the first letter of `id` lowered in the one line that
// starts with `line_start`.
QByteArray one_letter_lowered(const QByteArray &bytes, const QByteArray &line_start, const QByteArray &id) {
    QList<QByteArray> lines = bytes.split('\n');
    int hits = 0;
    for (QByteArray &line : lines) {
        if (!line.startsWith(line_start)) continue;
        ++hits;
        const qsizetype at = line.indexOf(id);
        EXPECT_GE(at, 0) << line.toStdString();
        for (qsizetype i = at + 1; i < at + id.size(); ++i) {
            if (line[i] >= 'A' && line[i] <= 'F') {
                line[i] = char(line[i] + 32);
                break;
            }
        }
    }
    EXPECT_EQ(hits, 1) << line_start.toStdString();
    const QByteArray out = lines.join('\n');
    int differ = 0;
    for (qsizetype i = 0; i < out.size(); ++i) differ += out[i] != bytes[i];
    EXPECT_EQ(differ, 1);
    return out;
}

// An empty campaign, then the file loaded as the Load button does; the
// messages shown on the way.
QStringList load(const QString &path) {
    reset_state();
    scripted_ui().clear();
    auto &s = state();
    s.set_start_values();
    s.app_path = TARVO_PROGRAM_DIR;
    s.frmMain.picMap_width = 6300;
    s.frmMain.picMap_height = 7000;
    scripted_ui().answer_message(ui::Yes);    // take the file's clock
    scripted_ui().answer_font(std::nullopt);  // its labels are in Arial, which may not be installed
    EXPECT_TRUE(campaign_load::load_file(path));
    return scripted_ui().message_texts();
}

// Saved as the Save button does; the messages shown on the way.
QStringList save(const QString &path) {
    scripted_ui().clear();
    scripted_ui().answer_save(path);
    campaign_save::cmdSave_Click();
    return scripted_ui().message_texts();
}

QByteArray read(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The hierarchy by names: each unit's HQ, and each HQ's subordinates in the
// order of its list.
struct Hierarchy {
    QMap<QString, QString> hq_of;
    QMap<QString, QStringList> subordinates;
    bool operator==(const Hierarchy &) const = default;
};
void PrintTo(const Hierarchy &h, std::ostream *os) {
    for (auto it = h.subordinates.begin(); it != h.subordinates.end(); ++it)
        *os << "\n  " << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
    for (auto it = h.hq_of.begin(); it != h.hq_of.end(); ++it)
        *os << "\n  " << it.key().toStdString() << " -> " << it.value().toStdString();
}
Hierarchy hierarchy() {
    Hierarchy h;
    const auto &units = state().colUnits;
    const auto name = [&units](const QString &id) {
        const auto u = units.find(id);
        return u ? u->name : "absent " + id;
    };
    for (const auto &u : units) {
        if (!u->parent_ID.isEmpty()) h.hq_of[u->name] = name(u->parent_ID);
        for (const auto &link : u->children) h.subordinates[u->name] << name(link->ID);
    }
    return h;
}

QStringList repairs_and_errors(const QStringList &messages) {
    QStringList out;
    for (const QString &m : messages)
        if (m.startsWith("Found and fixed") || m.startsWith("Error")) out << m;
    return out;
}

}  // namespace

TEST(HierarchyLetterCase, ASpellingInAnotherCaseIsALinkAsItStands) {
    const QByteArray committed = sample();
    struct Case {
        const char *what;
        QByteArray line_start;
        QByteArray id;
    };
    const QByteArray regiment_line = "\"Allied\",1585622,\"Regiment\",\"varga@example.org\",\"Umpire Varga\",\"" + kRegiment;
    const std::vector<Case> cases = {
        {"the regiment's HQ reference", regiment_line, kDivision},
        {"the division's link to the regiment", "\"" + kRegiment + "\",", kRegiment},
        {"the division's own ID (its seven subordinates name it)", "\"Allied\",1585622,\"Division\",", kDivision},
        {"the regiment's own ID (its HQ's link and its battalions)", regiment_line, kRegiment},
    };

    TempFolder folder;
    folder.write("sample.cct", committed);
    EXPECT_EQ(repairs_and_errors(load(folder.file("sample.cct"))), QStringList());
    const Hierarchy want = hierarchy();
    ASSERT_EQ(want.subordinates.value("112th Rifle Division").size(), 7);
    ASSERT_EQ(want.hq_of.value("385th Rifle Regiment"), "112th Rifle Division");

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray variant = one_letter_lowered(committed, c.line_start, c.id);
        folder.write("variant.cct", variant);

        EXPECT_EQ(repairs_and_errors(load(folder.file("variant.cct"))), QStringList());
        EXPECT_EQ(hierarchy(), want);
        scripted_ui().clear();
        core::mnuCheckHQSub_Click();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList());

        // Load, save, load, save: the reference is written as it was read.
        EXPECT_EQ(save(folder.file("first.cct")), QStringList());
        EXPECT_EQ(read(folder.file("first.cct")), variant);
        EXPECT_EQ(repairs_and_errors(load(folder.file("first.cct"))), QStringList());
        EXPECT_EQ(save(folder.file("second.cct")), QStringList());
        EXPECT_EQ(read(folder.file("second.cct")), variant);
        QFile::remove(folder.file("first.cct"));
        QFile::remove(folder.file("second.cct"));

        // New unit IDs carry the link over like any other.
        scripted_ui().clear();
        core::mnuChangeUnitID_Click();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList());
        EXPECT_EQ(hierarchy(), want);
        EXPECT_EQ(hierarchy_repair::check_hq_links(), 0);
        EXPECT_EQ(hierarchy(), want);
    }
}
