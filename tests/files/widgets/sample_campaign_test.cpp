// The sample campaign samples/upper-vosk.cct: the committed file is what
// its builder makes from the program folder, and it loads without an error,
// a missing symbol or a hierarchy repair, and saves back byte for byte.
#include <gtest/gtest.h>

#include <QFile>

#include "base/color.h"
#include "core/campaign_state.h"
#include "files/campaign_load.h"
#include "files/campaign_writer.h"
#include "map/widgets/map_picture_box.h"
#include "sample_campaign.h"
#include "support/scripted_ui.h"

namespace {

const QString kSample = QStringLiteral(TARVO_SOURCE_DIR "/samples/upper-vosk.cct");

QByteArray committed() {
    QFile f(kSample);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << kSample.toStdString();
    return f.readAll();
}

}  // namespace

TEST(SampleCampaign, TheCommittedFileIsWhatTheBuilderMakes) {
    state().app_path = TARVO_PROGRAM_DIR;
    sample_campaign::build();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_EQ(campaign_file::campaign_bytes(state()), committed())
        << "rebuild it: make_sample_campaign <program folder> samples/upper-vosk.cct";
}

TEST(SampleCampaign, LoadsCleanlyAndSavesBackUnchanged) {
    auto &s = state();
    s.set_start_values();
    s.app_path = TARVO_PROGRAM_DIR;
    s.frmMain.picMap_width = 6300;
    s.frmMain.picMap_height = 7000;
    scripted_ui().answer_message(ui::Yes);    // take the sample's clock
    scripted_ui().answer_font(std::nullopt);  // its labels are in Arial, which may not be installed
    ASSERT_TRUE(campaign_load::load_file(kSample));
    for (const QString &m : scripted_ui().message_texts()) {
        EXPECT_FALSE(m.startsWith("Error")) << m.toStdString();
        EXPECT_FALSE(m.startsWith("Unable to load unit image")) << m.toStdString();
        EXPECT_FALSE(m.startsWith("Found and fixed")) << m.toStdString();
    }
    int allied = 0, axis = 0, tops = 0;
    for (const auto &u : s.colUnits) {
        (u->affiliation == "Allied" ? allied : axis) += 1;
        tops += u->parent_ID.isEmpty();
    }
    EXPECT_GE(allied, 15);
    EXPECT_GE(axis, 15);
    EXPECT_LE(tops, 4);  // each side's division and one separate formation
    EXPECT_GE(s.colLabels.count(), 3);
    EXPECT_GE(s.colShapes.count(), 3);
    EXPECT_GE(s.colLines.count(), 3);
    EXPECT_GE(s.colPolygons.count(), 2);
    EXPECT_GE(s.colFireMissions.count(), 3);
    EXPECT_EQ(s.campaign_day, "19");
    EXPECT_EQ(campaign_file::campaign_bytes(s), committed());
}

TEST(SampleCampaign, UnitsStandOnTheMapInTheirColours) {
    auto &s = state();
    s.set_start_values();
    s.app_path = TARVO_PROGRAM_DIR;
    s.frmMain.picMap_width = 6300;
    s.frmMain.picMap_height = 7000;
    scripted_ui().answer_message(ui::Yes);
    ASSERT_TRUE(campaign_load::load_file(kSample));
    MapPictureBox box;
    QImage map(6300, 7000, QImage::Format_RGB32);
    map.fill(Qt::white);
    box.set_picture(map);
    for (const auto &u : s.colUnits) {
        ASSERT_TRUE(s.frmMain.imgUnit[u->img_index].visible) << u->name.toStdString();
        ASSERT_FALSE(s.frmMain.imgUnit[u->img_index].picture.isNull()) << u->name.toStdString();
    }
    s.show_labels = s.show_shapes = false;  // labels and shapes may lie over icons
    s.show_polygons = s.show_fire_missions = s.show_lines = false;
    for (const auto &u : s.colUnits) {
        auto &icon = s.frmMain.imgUnit[u->img_index];
        // Each icon alone: neighbours may cover one another.
        s.frmMain.imgUnit.for_each_loaded([&](int, UnitIconControl &other) { other.visible = &other == &icon; });
        const QImage part = box.render(QRect(icon.left, icon.top, 29, 31));
        int coloured = 0;
        const QRgb want = color::to_qcolor(u->color).rgb() & 0xFFFFFF;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 29; ++x) coloured += (part.pixel(x, y) & 0xFFFFFF) == want;
        EXPECT_GT(coloured, 50) << u->name.toStdString();
    }
}
