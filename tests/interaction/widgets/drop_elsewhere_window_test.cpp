// A drag released where nothing takes a drop, in the real window: a unit
// icon, a group of selected units, a map label and a shape's note, each
// dragged from the map and released over a tool bar button, the unit
// panel, a ruler, the status bar and outside the window. Nothing moves, in
// the campaign nor in the file the Save button writes, and the dragged
// outline is gone from the map as soon as the pointer leaves it.
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "files/campaign_reader.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_pointer.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/window_frame.h"

using namespace selection_fixture;

namespace {

enum class What { Unit, Group, Label, Note };
enum class Where { ToolButton, UnitPanel, Ruler, StatusBar, Outside };

const char *name_of(What w) {
    switch (w) {
    case What::Unit: return "Unit";
    case What::Group: return "Group";
    case What::Label: return "Label";
    case What::Note: return "Note";
    }
    return "";
}
const char *name_of(Where w) {
    switch (w) {
    case Where::ToolButton: return "ToolButton";
    case Where::UnitPanel: return "UnitPanel";
    case Where::Ruler: return "Ruler";
    case Where::StatusBar: return "StatusBar";
    case Where::Outside: return "OutsideTheWindow";
    }
    return "";
}

void PrintTo(What w, std::ostream *o) { *o << name_of(w); }
void PrintTo(Where w, std::ostream *o) { *o << name_of(w); }

// Where an object lies: its stored centre or corner.
struct Spot {
    int x, y;
    bool operator==(const Spot &) const = default;
};
std::ostream &operator<<(std::ostream &o, const Spot &p) { return o << "(" << p.x << ", " << p.y << ")"; }

class DropElsewhere : public MainWindowTest, public ::testing::WithParamInterface<std::tuple<What, Where>> {
protected:
    void SetUp() override {
        open_window({2240, 2500}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        map = window->picMap();
        auto &s = state();
        unit_at("A", 100, 100);
        unit_at("B", 200, 150);
        for (const char *id : {"A", "B"}) {
            const auto u = s.colUnits.item(id);
            s.frmMain.shpUnit.load(u->img_index).tag = id;
            s.frmMain.imgUnit[u->img_index].z = s.frmMain.bring_to_front();
        }
        auto l = std::make_shared<oLabels>();
        l->ID = "L1";
        l->text = "Ford";
        l->xcoord = l->ycoord = 300;
        s.colLabels.add(l, "L1");
        auto &c = s.frmMain.lblUser.load(1);
        c.tag = "L1";
        c.visible = true;
        c.left = c.top = 300;
        c.width = 80;
        c.height = 20;
        c.z = s.frmMain.bring_to_front();
        s.label_count = 2;
        shapes::lay_out_sample();
        shapes::place_shape(500, 300);
        window->refresh_map();
        QCoreApplication::processEvents();
        scripted_ui().clear();
    }

    // Every object's place, in the campaign.
    std::vector<Spot> places() const {
        const auto &s = state();
        std::vector<Spot> out;
        for (const char *id : {"A", "B"}) {
            const auto u = s.colUnits.item(id);
            const auto &icon = s.frmMain.imgUnit[u->img_index];
            out.push_back({u->xcoord, u->ycoord});
            out.push_back({static_cast<int>(icon.left), static_cast<int>(icon.top)});
        }
        const auto l = s.colLabels.item("L1");
        out.push_back({l->xcoord, l->ycoord});
        out.push_back({static_cast<int>(s.frmMain.lblUser[1].left), static_cast<int>(s.frmMain.lblUser[1].top)});
        const auto sh = s.colShapes.item(1);
        out.push_back({sh->xcoord, sh->ycoord});
        out.push_back({static_cast<int>(s.frmMain.shpShape[1].left), static_cast<int>(s.frmMain.shpShape[1].top)});
        return out;
    }
    // Every object's place as the Save button writes it.
    std::vector<Spot> saved_places() {
        const QString path = folder.file("campaign.cct");
        scripted_ui().answer_save(path);
        QTest::mouseClick(window->button("cmdSave"), Qt::LeftButton);
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();
        const auto file = campaign_file::read_campaign_file(path);
        std::vector<Spot> out;
        for (const auto &u : file.units) out.push_back({u->xcoord, u->ycoord});
        for (const auto &l : file.labels) out.push_back({l->xcoord, l->ycoord});
        for (const auto &sh : file.shapes) out.push_back({sh->xcoord, sh->ycoord});
        return out;
    }

    // The release point, in map pixels, over the given part of the window.
    QPoint release_point(Where where) const {
        QWidget *w = nullptr;
        switch (where) {
        case Where::ToolButton: w = window->button("cmdGrid"); break;
        case Where::UnitPanel: w = window->picUnitInfo(); break;
        case Where::Ruler: w = window->findChild<QWidget *>("picHcoordContainer"); break;
        case Where::StatusBar: w = window->statusBar(); break;
        case Where::Outside: {
            const QRect frame = window_frame::frame_of(window.get());
            return map->mapFromGlobal(QPoint(frame.right() + 60, frame.top() + frame.height() / 2));
        }
        }
        EXPECT_NE(w, nullptr) << name_of(where);
        return w ? map->mapFromGlobal(w->mapToGlobal(w->rect().center())) : QPoint();
    }

    MapPictureBox *map = nullptr;
    TempFolder folder;
};

}  // namespace

TEST_P(DropElsewhere, NothingMovesAndTheOutlineLeavesTheMap) {
    const auto [what, where] = GetParam();
    auto &s = state();
    const QPoint note_grab(static_cast<int>(s.frmMain.lblShapeLabel[1].left) + 2,
                           static_cast<int>(s.frmMain.lblShapeLabel[1].top) + 2);
    QPoint from;
    Qt::KeyboardModifiers keys;
    switch (what) {
    case What::Unit:
        // A click shows the unit panel; Shift drags the icon.
        QTest::mouseClick(map, Qt::LeftButton, {}, {110, 112});
        from = {110, 112};
        keys = Qt::ShiftModifier;
        break;
    case What::Group:
        // A group closes the unit panel: its place is the bare window.
        QTest::mouseClick(map, Qt::LeftButton, Qt::ControlModifier, {110, 112});
        QTest::mouseClick(map, Qt::LeftButton, Qt::ControlModifier, {210, 160});
        ASSERT_EQ(selected_ids(), (QStringList{"A", "B"}));
        from = {110, 112};
        keys = Qt::ShiftModifier;
        break;
    case What::Label:
        QTest::mouseClick(map, Qt::LeftButton, {}, {110, 112});
        from = {305, 308};
        break;
    case What::Note:
        QTest::mouseClick(map, Qt::LeftButton, {}, {110, 112});
        from = note_grab;
        break;
    }
    const auto before = places();
    const QPoint to = release_point(where);

    QTest::mouseMove(map, from);
    QTest::mousePress(map, Qt::LeftButton, keys, from);
    // The headless platform (where ctest runs this) paints as the events are
    // processed: the screen shows the press.
    QCoreApplication::processEvents();
    const QImage still = shown_map();
    // Over the map the outline shows ...
    QTest::mouseMove(map, from + QPoint(40, 30));
    QCoreApplication::processEvents();
    ASSERT_NE(map_pointer::dragging(), drag_drop::Source{});
    EXPECT_TRUE(s.frmMain.drag_outline.visible);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown_map() != still; }, 5000)) << "no outline on the screen";
    // ... and goes when the pointer leaves for a place that takes no drop.
    QTest::mouseMove(map, to);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.frmMain.drag_outline.visible);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown_map() == still; }, 5000)) << "the outline stayed on the screen";

    QTest::mouseRelease(map, Qt::LeftButton, keys, to);
    QCoreApplication::processEvents();
    EXPECT_EQ(map_pointer::dragging(), drag_drop::Source{});
    EXPECT_FALSE(s.frmMain.drag_outline.visible);
    EXPECT_EQ(places(), before);
    if (what == What::Group) {
        EXPECT_EQ(selected_ids(), (QStringList{"A", "B"}));
    }
    // A note's shape stays current.
    if (what == What::Note) {
        EXPECT_EQ(s.current_shape, s.colShapes.item(1));
    }
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());

    const std::vector<Spot> saved = saved_places();
    EXPECT_EQ(saved, (std::vector<Spot>{before[0], before[2], before[4], before[6]}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryObjectAndPlace, DropElsewhere,
    ::testing::Combine(::testing::Values(What::Unit, What::Group, What::Label, What::Note),
                       ::testing::Values(Where::ToolButton, Where::UnitPanel, Where::Ruler, Where::StatusBar,
                                         Where::Outside)),
    [](const auto &info) {
        return std::string(name_of(std::get<0>(info.param))) + "_" + name_of(std::get<1>(info.param));
    });
