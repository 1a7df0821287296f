// The unit panel in the real window: selecting a unit on the map fills it,
// its lists and check box work with real clicks, its buttons follow their
// rules and reach the waypoint tools, and a press on the map closes it.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/widgets/bounded_label.h"
#include "core/force_element_catalogue.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;

namespace {

QString gid(int n) { return QStringLiteral("{%1-AAAA-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')); }

class UnitPanel : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        frame = window->picUnitInfo();
        hq = unit_at(gid(1), 600, 600);
        u = unit_at(gid(2), 120, 120);
        sub = unit_at(gid(3), 900, 900);
        u->name = "1.Kp, ### odd";  // a name that would break reading the text back
        u->nationality = "German";
        u->unittype = "Infantry";
        u->parent_ID = hq->ID;
        auto c = std::make_shared<oChildren>();
        c->ID = sub->ID;
        u->children.add(c, sub->ID);
        sub->parent_ID = u->ID;
        add_element(*u, gid(10), 1, 7);
        add_element(*sub, gid(11), 1, 5);
    }
    void add_element(oUnits &unit, const QString &id, int16_t index, int16_t quantity) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = id;
        fe->Index = index;
        fe->quantity = quantity;
        fe->experience = "Regular";
        unit.force_elements.add(fe, id);
    }
    template <class T>
    T *child(const char *name) {
        T *w = frame->findChild<T *>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    // A band around the unit's icon, with real mouse events.
    void band_select(QPoint from, QPoint to) {
        QTest::mousePress(window->picMap(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->picMap(), to);
        QTest::mouseRelease(window->picMap(), Qt::LeftButton, {}, to);
    }
    void click_row(QListWidget *list, int row, bool twice = false) {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    QWidget *frame = nullptr;
    std::shared_ptr<oUnits> hq, u, sub;
};

}  // namespace

TEST_F(UnitPanel, SelectingOneUnitOnTheMapFillsThePanel) {
    EXPECT_FALSE(frame->isVisible());
    band_select({110, 110}, {160, 160});
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(state().current_unit, u);
    EXPECT_EQ(child<BoundedLabel>("lblUIunitname")->text(), "German 1.Kp, ### odd Infantry");
    EXPECT_EQ(child<BoundedLabel>("lblUIparentname")->text(), " " + gid(1) + " ");  // the HQ has no nationality or type
    auto *fe = child<QListWidget>("lstUIfe");
    ASSERT_EQ(fe->count(), 1);
    EXPECT_TRUE(fe->item(0)->text().startsWith(state().colForceElements.item(1)->description + " x 007, Regular "));
    EXPECT_EQ(fe->item(0)->data(Qt::UserRole).toString(), gid(10));
    auto *subs = child<QListWidget>("lstUIchildunits");
    ASSERT_EQ(subs->count(), 1);
    EXPECT_EQ(subs->item(0)->data(Qt::UserRole).toString(), sub->ID);
    EXPECT_EQ(child<QLabel>("lblUIAccMIA")->text(), "0");

    // The box adds the subordinates' accumulated line.
    QTest::mouseClick(child<QCheckBox>("chkShowAllFE"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(fe->count(), 2);
    EXPECT_TRUE(fe->item(1)->data(Qt::UserRole).toString().isEmpty());
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(UnitPanel, ButtonsFollowTheirRulesAndReachTheirTools) {
    band_select({110, 110}, {160, 160});
    // Editing the selected element waits for a line.
    EXPECT_FALSE(child<QPushButton>("cmdEditFE")->isEnabled());
    // The unit's own commands are on.
    for (const char *b : {"cmdEditUnit", "cmdDrawAOO", "cmdDeleteUnit", "cmdCopyUnit", "cmdDelAOO"})
        EXPECT_TRUE(child<QPushButton>(b)->isEnabled()) << b;
    for (const char *b : {"cmdTransferFE", "cmdDeleteFE", "cmdSetFirefan", "cmdEditWaypt", "cmdMoveWaypt", "cmdClearWaypt"})
        EXPECT_FALSE(child<QPushButton>(b)->isEnabled()) << b;
    EXPECT_TRUE(child<QPushButton>("cmdUnitWaypoints")->isEnabled());

    // A click on the element line: transfer, edit and delete come on.
    click_row(child<QListWidget>("lstUIfe"), 0);
    EXPECT_EQ(state().current_unit_fe, u->force_elements.item(gid(10)));
    EXPECT_TRUE(child<QPushButton>("cmdTransferFE")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdDeleteFE")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdEditFE")->isEnabled());
    QTest::mouseClick(child<QPushButton>("cmdTransferFE"), Qt::LeftButton);
    EXPECT_TRUE(state().frmMain.transfer_fe_mode);
    EXPECT_EQ(state().frmMain.transfer_fe_id, gid(10));

    // "Add waypt." takes the lock and shows its state; pressed again it lets go.
    state().frmMain.transfer_fe_mode = false;
    QTest::mouseClick(child<QPushButton>("cmdUnitWaypoints"), Qt::LeftButton);
    EXPECT_TRUE(state().frmMain.set_waypoints);
    EXPECT_TRUE(window->pressed("cmdUnitWaypoints"));
    EXPECT_TRUE(window->tool_bar_locked());
    QTest::mouseClick(child<QPushButton>("cmdUnitWaypoints"), Qt::LeftButton);
    EXPECT_FALSE(window->pressed("cmdUnitWaypoints"));
    EXPECT_FALSE(window->tool_bar_locked());

    // "Move wpt." needs a route; a press on the empty map closes the panel,
    // ends the tool and releases the button.
    u->waypoints.add(std::make_shared<oWaypoint>(), "W1");
    band_select({110, 110}, {160, 160});
    ASSERT_TRUE(child<QPushButton>("cmdMoveWaypt")->isEnabled());
    QTest::mouseClick(child<QPushButton>("cmdMoveWaypt"), Qt::LeftButton);
    EXPECT_TRUE(state().frmMain.move_wpt_mode);
    EXPECT_TRUE(window->pressed("cmdMoveWaypt"));
    QTest::mousePress(window->picMap(), Qt::MiddleButton, {}, QPoint(1500, 1500));
    QTest::mouseRelease(window->picMap(), Qt::MiddleButton, {}, QPoint(1500, 1500));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(state().frmMain.move_wpt_mode);
    EXPECT_FALSE(window->pressed("cmdMoveWaypt"));
    EXPECT_EQ(state().current_unit, u);  // the last unit shown stays current
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(UnitPanel, HqAndSubordinatesAreSelectedFromThePanel) {
    band_select({110, 110}, {160, 160});
    click_row(child<QListWidget>("lstUIchildunits"), 0, true);
    EXPECT_EQ(state().current_unit, sub);
    EXPECT_EQ(selected_ids(), QStringList{sub->ID});
    EXPECT_EQ(marked_ids(), QStringList{sub->ID});
    QTest::mouseClick(child<QPushButton>("cmdSelectHQ"), Qt::LeftButton);
    EXPECT_EQ(state().current_unit, u);
    EXPECT_EQ(selected_ids(), QStringList{u->ID});
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(UnitPanel, EditUnitAndDrawAooFromThePanel) {
    band_select({110, 110}, {160, 160});
    ASSERT_TRUE(state().current_unit);
    // Edit unit opens the unit dialog on the unit shown; closing it fills the
    // panel again.
    QString opened;
    scripted_ui().answer_modal([&](QWidget *d) {
        opened = d->objectName();
        return 0;
    });
    QTest::mouseClick(child<QPushButton>("cmdEditUnit"), Qt::LeftButton);
    EXPECT_EQ(opened, "frmEditUnit");
    // Edit f.e. opens the element's editor on the selected line.
    click_row(child<QListWidget>("lstUIfe"), 0);
    ASSERT_TRUE(child<QPushButton>("cmdEditFE")->isEnabled());
    scripted_ui().answer_modal([&](QWidget *d) {
        opened = d->objectName();
        EXPECT_TRUE(state().current_unit_fe);
        return 0;
    });
    QTest::mouseClick(child<QPushButton>("cmdEditFE"), Qt::LeftButton);
    EXPECT_EQ(opened, "frmEditFE");
    EXPECT_FALSE(state().current_unit_fe);  // cleared when the editor closes
    // Draw aoo takes the tool and shows the button pressed; a second click ends it.
    QTest::mouseClick(child<QPushButton>("cmdDrawAOO"), Qt::LeftButton);
    EXPECT_TRUE(state().frmMain.draw_aoo_mode);
    EXPECT_TRUE(window->pressed("cmdDrawAOO"));
    QTest::mouseClick(child<QPushButton>("cmdDrawAOO"), Qt::LeftButton);
    EXPECT_FALSE(state().frmMain.draw_aoo_mode);
    EXPECT_FALSE(window->pressed("cmdDrawAOO"));
}

// The lines run on past the lists' boxes (their IDs stand after many
// blanks): what shows ends in blanks, never in an ellipsis.
TEST_F(UnitPanel, ListLinesAreCutNotElided) {
    band_select({110, 110}, {160, 160});
    ASSERT_TRUE(frame->isVisible());
    for (const char *name : {"lstUIfe", "lstUIchildunits"}) {
        SCOPED_TRACE(name);
        auto *list = child<QListWidget>(name);
        ASSERT_GT(list->count(), 0);
        const QRect row = list->visualItemRect(list->item(0)).intersected(list->viewport()->rect());
        ASSERT_GT(list->fontMetrics().horizontalAdvance(list->item(0)->text()), row.width());  // longer than the box
        list->clearSelection();
        list->setCurrentRow(-1);
        const QImage img = list->viewport()->grab().toImage();
        const QColor base = list->palette().color(QPalette::Base);
        // The last 24 pixels of the row hold no ink: an ellipsis would.
        int ink = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.right() - 24; x < row.right() - 2; ++x)
                ink += qGray(img.pixel(x, y)) < qGray(base.rgb()) - 64;
        EXPECT_EQ(ink, 0);
    }
}
