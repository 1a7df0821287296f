// A whole campaign played through the real window, as a game master does it:
// units of both sides made with the unit dialog and placed by clicks, a
// route, a boundary, a polygon, a shape, a label, a fire mission and a fan,
// a group selected by a band and dragged, a unit parked in the tray and
// brought back; then saved, everything deleted, loaded and saved again. The
// second file must equal the first byte for byte.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "annotations/widgets/label_dialog.h"
#include "annotations/widgets/lines_panel.h"
#include "annotations/widgets/polygon_panel.h"
#include "annotations/widgets/shapes_panel.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/unit_tray_box.h"
#include "map/widgets/map_picture_box.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "units/unit_dialog_model.h"
#include "units/widgets/unit_dialog.h"

using namespace selection_fixture;

namespace {

// Asserts the button exists and is enabled so a disabled control fails with its object name
// instead of silently ignoring the click; the click lands at (4, 4) inside the button.
void click(QAbstractButton *b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
}

// row_of gives -1 for a missing text, which this assertion turns into a failure. The row is
// scrolled into view first so its rectangle is inside the viewport when its centre is clicked.
void click_row(QListWidget *l, int row) {
    ASSERT_GE(row, 0);
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

// Exact match only; with several equal texts the first row found is used.
int row_of(QListWidget *l, const QString &text) {
    const auto f = l->findItems(text, Qt::MatchExactly);
    return f.isEmpty() ? -1 : l->row(f.first());
}

// Clearing with select-all and Delete, then typing key by key, makes the field's edit signals fire
// as they would for a user.
void type_into(QLineEdit *e, const QString &text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Linear search of colUnits by name returning the first match or nullptr; callers assert on the
// result.
std::shared_ptr<oUnits> unit_named(const QString &name) {
    for (const auto &u : state().colUnits)
        if (u->name == name) return u;
    return nullptr;
}

// One unit as the create dialog makes it.
struct NewUnit {
    const char *name;
    // Index into the dialog's optNat radio buttons.
    int side;  // 0 Allied, 1 Axis
    const char *type;
    const char *hq;       // the HQ's name, or nullptr
    // Index into optFEType; used only when fe is set.
    int fe_type = -1;     // a catalogue element to add: its type group
    const char *fe = nullptr;
    // The map point pressed to place the unit once the dialog closes.
    QPoint at;
};

// Each HQ comes before its subordinates, because fill_and_create finds the HQ by name among units
// already created.
const NewUnit kUnits[] = {
    {"1st Rifle Bn", 0, "Rifle Battalion", nullptr, -1, nullptr, {150, 150}},
    {"1st Coy", 0, "Rifle Company", "1st Rifle Bn", 0, "1 - Rifle squad", {250, 150}},
    {"Gun Bty", 0, "Field Gun Artillery Battery", "1st Rifle Bn", 4, "20 - Field gun 76mm", {350, 150}},
    {"I. Btl", 1, "Rifle Battalion", nullptr, -1, nullptr, {150, 450}},
    {"1. Kp", 1, "Rifle Company", "I. Btl", -1, nullptr, {250, 450}},
    {"Pz Kp", 1, "Panzer Company", "I. Btl", -1, nullptr, {350, 450}},
};

// Fills the create dialog for one unit and presses Create.
void fill_and_create(UnitDialog &d, const NewUnit &n) {
    // The order follows the dialog: side, then the "all types" filter, before the type list is
    // searched by text.
    click(d.optNat[n.side]);
    click(d.optFilter[0]);  // show all types
    click_row(d.lstUnitTypes, row_of(d.lstUnitTypes, n.type));
    // The class combo is touched only when the chosen type enables it.
    if (d.cboUnitClass->isEnabled()) d.cboUnitClass->setCurrentIndex(d.cboUnitClass->findText("Line unit"));
    type_into(d.txtUnitName, n.name);
    if (n.fe) {
        click(d.optFEType[n.fe_type]);
        const int i = d.cboForceElements->findText(n.fe);
        ASSERT_GE(i, 0) << n.fe;
        d.cboForceElements->setCurrentIndex(i);
        type_into(d.txtFEQty, "4");
        click(d.cmdFEAdd);
        // Exactly one element must be listed after Add, the one just chosen.
        ASSERT_EQ(d.lstFE->count(), 1);
    }
    if (n.hq) {
        const auto hq = unit_named(n.hq);
        ASSERT_TRUE(hq) << n.hq;
        // The parent list is searched by the text unit_dialog::candidate_line gives for the HQ.
        click_row(d.lstParentChild, row_of(d.lstParentChild, unit_dialog::candidate_line(*hq)));
        click(d.cmdSetParent);
    }
    click(d.cmdCreate);
    // A successful Create hides the dialog; a still visible dialog means the entry was refused.
    EXPECT_FALSE(d.isVisible()) << n.name;
}

// SetUp and TearDown release the create dialog, waypoint form and fire-mission form, and TearDown
// discards the three tool panels. This keeps these objects from carrying over into the next test.
class EndToEnd : public MainWindowTest {
protected:
    void SetUp() override {
        UnitDialog::release_create();
        frmWaypointdata::release();
        fire_missions::reset_form();
        open_window({1600, 1200}, TARVO_PROGRAM_DIR);
        window->show();
        map = window->picMap();
    }
    void TearDown() override {
        UnitDialog::release_create();
        frmWaypointdata::release();
        fire_missions::destroy_dialog();
        fire_missions::reset_form();
        lines::discard_panel();
        polygons::discard_panel();
        shapes::discard_panel();
    }

    // Looks up a tool-bar button of the main window by object name.
    QAbstractButton *tool(const char *name) { return window->button(name); }
    template <typename T = QAbstractButton>
    T *in_panel(const char *name) {
        QWidget *p = window->shown_panel();
        EXPECT_NE(p, nullptr) << name;
        return p ? p->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    // The move before the press gives the map the hover position that a real click would have.
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        QTest::mouseMove(map, p);
        QTest::mousePress(map, b, k, p);
        QTest::mouseRelease(map, b, k, p);
    }
    // Several moves between press and release, so the widget sees motion at the start, midway and
    // at the target.
    void drag(QWidget *on, QPoint from, QPoint to, Qt::KeyboardModifiers k = {}) {
        QTest::mouseMove(on, from);
        QTest::mousePress(on, Qt::LeftButton, k, from);
        QTest::mouseMove(on, from + QPoint(4, 4));
        QTest::mouseMove(on, (from + to) / 2);
        QTest::mouseMove(on, to);
        QTest::mouseRelease(on, Qt::LeftButton, k, to);
    }
    // Reports, under the step's name, every message box since the last clear, then clears the
    // record for the next step.
    void no_boxes(const char *step) {
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty())
            << step << ": " << scripted_ui().message_texts().join(" | ").toStdString();
        scripted_ui().clear();
    }
    // A point inside the unit's icon, offset from its top-left corner, used to press on the unit.
    QPoint icon_centre(const QString &name) {
        const auto &i = state().frmMain.imgUnit[unit_named(name)->img_index];
        return {static_cast<int>(i.left) + 14, static_cast<int>(i.top) + 15};
    }
    // Scripts the save dialog's answer, clicks Save, and returns the bytes written, or empty if
    // the file cannot be opened.
    QByteArray save_to(const QString &path) {
        scripted_ui().answer_save(path);
        click(tool("cmdSave"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    MapPictureBox *map = nullptr;
    TempFolder folder;
};

}  // namespace

TEST_F(EndToEnd, ACampaignMadeByHandSurvivesSaveDeleteLoadAndSave) {
    auto &s = state();
    const QRect view = window->visible_map_rect();
    // Every press below lies in this area, so the test stops early if the window shows less of the
    // map.
    ASSERT_TRUE(view.contains(QRect(50, 50, 700, 600))) << view.width() << " x " << view.height();

    // --- Six units: the tool bar opens the dialog, each Create is placed by
    // a click, the dialog comes back for the next; its frame ends the cycle.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        fill_and_create(*d, kUnits[0]);
        return d->result();
    });
    click(tool("cmdCreateUnits"));
    for (size_t i = 0; i < std::size(kUnits); ++i) {
        const bool last = i + 1 == std::size(kUnits);
        scripted_ui().answer_modal([i, last](QWidget *w) {
            auto *d = static_cast<UnitDialog *>(w);
            d->show();
            if (last)
                d->close();
            else
                fill_and_create(*d, kUnits[i + 1]);
            return d->result();
        });
        press(kUnits[i].at);
    }
    no_boxes("units");
    ASSERT_EQ(s.colUnits.count(), 6);
    // The create button is usable again once the cycle has ended.
    EXPECT_TRUE(window->enabled("cmdCreateUnits"));
    for (const auto &n : kUnits) {
        const auto u = unit_named(n.name);
        ASSERT_TRUE(u) << n.name;
        EXPECT_EQ(QPoint(u->xcoord, u->ycoord), n.at) << n.name;
        EXPECT_EQ(u->affiliation, n.side ? "Axis" : "Allied") << n.name;
        if (n.hq) { EXPECT_EQ(u->parent_ID, unit_named(n.hq)->ID) << n.name; }
    }
    EXPECT_EQ(unit_named("1st Rifle Bn")->children.count(), 2);
    EXPECT_EQ(unit_named("I. Btl")->children.count(), 2);

    // --- A three-leg route for 1st Coy: select it, "Add waypt.", three
    // presses each answered by the waypoint dialog, a right press ends.
    press(icon_centre("1st Coy"));
    ASSERT_EQ(s.current_unit, unit_named("1st Coy"));
    click(window->picUnitInfo()->findChild<QPushButton *>("cmdUnitWaypoints"));
    ASSERT_TRUE(s.frmMain.set_waypoints);
    for (QPoint p : {QPoint(250, 300), QPoint(450, 300), QPoint(450, 380)}) {
        scripted_ui().answer_modal([](QWidget *w) {
            auto *d = static_cast<frmWaypointdata *>(w);
            d->show();
            // Five raises of the speed before OK, so the legs carry a non-default speed into the
            // file.
            for (int k = 0; k < 5; ++k) QTest::mouseClick(d->cmdSpeedUp10, Qt::LeftButton);
            click(d->cmdOK);
            return d->result();
        });
        press(p);
    }
    // The right press ends waypoint mode after three legs.
    press({700, 600}, Qt::RightButton);
    EXPECT_FALSE(s.frmMain.set_waypoints);
    ASSERT_EQ(unit_named("1st Coy")->waypoints.count(), 3);
    no_boxes("route");

    // --- A company boundary from the lines panel.
    click(tool("cmdDrawLines"));
    click(in_panel("chkBoundry"));
    in_panel<QComboBox>("cboBoundrySize")->setCurrentIndex(5);  // Company
    click(in_panel("cmdStartDrawLines"));
    press({100, 620});
    press({650, 620});
    // The right press ends the line after two points.
    press({700, 640}, Qt::RightButton);
    click(in_panel("cmdExitDrawLine"));
    ASSERT_EQ(s.colLines.count(), 1);
    EXPECT_TRUE(s.colLines.item(1)->is_boundry);
    no_boxes("boundary");

    // --- A polygon of three points.
    click(tool("cmdDrawPolygon"));
    QTest::keyClicks(in_panel<QLineEdit>("txtPolygonNotes"), "Marsh");
    click(in_panel("cmdDrawPolygons"));
    press({500, 60});
    press({650, 60});
    press({650, 120});
    // The right press ends the polygon after three points.
    press({700, 40}, Qt::RightButton);
    click(in_panel("cmdExitDrawPolygons"));
    ASSERT_EQ(s.colPolygons.count(), 1);
    EXPECT_EQ(s.colPolygons.item(1)->coordinates.count(), 3);
    no_boxes("polygon");

    // --- A shape.
    click(tool("cmdCreateShapes"));
    click(in_panel("cmdPlaceShape"));
    press({600, 250});
    click(in_panel("cmdPlaceShape"));
    click(in_panel("cmdShapeExit"));
    ASSERT_EQ(s.colShapes.count(), 1);
    no_boxes("shape");

    // --- A label: the dialog, then the press that places it (the dialog
    // opens again for the next one and is cancelled).
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<frmLabel *>(w);
        QTest::keyClicks(d->txtLabeltext, "Bridge at Vosk");
        click(d->cmdOK);
        return 0;
    });
    click(tool("cmdLabel"));
    scripted_ui().answer_modal([](QWidget *w) {
        click(static_cast<frmLabel *>(w)->cmdCancel);
        return 0;
    });
    press({450, 540});
    ASSERT_EQ(s.colLabels.count(), 1);
    EXPECT_TRUE(window->enabled("cmdLabel"));
    no_boxes("label");

    // --- A fire mission placed from its dialog beside the map.
    click(tool("cmdFireMissions"));
    frmFireMissions *fm = fire_missions::dialog();
    ASSERT_NE(fm, nullptr);
    QTest::keyClicks(fm->findChild<QPlainTextEdit *>("txtFireMissionNotes"), "Prep fire");
    click(fm->findChild<QPushButton *>("cmdPlaceFireMission"));
    press({700, 500});
    click(fm->findChild<QPushButton *>("cmdFireMissionExit"));
    ASSERT_EQ(s.colFireMissions.count(), 1);
    // The mission lands at the pressed x.
    EXPECT_EQ(s.colFireMissions.item(1)->xcoord, 700);
    no_boxes("fire mission");

    // --- The battery's gun fan, aimed due east from the unit panel.
    press(icon_centre("Gun Bty"));
    ASSERT_EQ(s.current_unit, unit_named("Gun Bty"));
    auto *fe_list = window->picUnitInfo()->findChild<QListWidget *>("lstUIfe");
    ASSERT_NE(fe_list, nullptr);
    ASSERT_GE(fe_list->count(), 1);
    click_row(fe_list, 0);
    click(window->picUnitInfo()->findChild<QPushButton *>("cmdSetFirefan"));
    ASSERT_TRUE(s.frmMain.firefan_mode);
    // The battery stands at (350, 150), so a press at (650, 150) aims level to the right, which is
    // stored as angle 90.
    QTest::mouseMove(map, {600, 120});
    press({650, 150});
    EXPECT_FALSE(s.frmMain.firefan_mode);
    EXPECT_EQ(unit_named("Gun Bty")->force_elements.item(1)->FireFanAngle, 90);
    no_boxes("fan");

    // --- A band around the two Axis companies, then a Shift-drag of one
    // moves both.
    press({900, 900});  // an empty press closes the panel and clears the selection
    // The band from (225, 425) to (380, 485) encloses 1. Kp at (250, 450) and Pz Kp at (350, 450)
    // but not I. Btl at (150, 450).
    QTest::mousePress(map, Qt::LeftButton, {}, {225, 425});
    QTest::mouseMove(map, {300, 460});
    QTest::mouseMove(map, {380, 485});
    QTest::mouseRelease(map, Qt::LeftButton, {}, {380, 485});
    EXPECT_EQ(selected_ids(), (QStringList{unit_named("1. Kp")->ID, unit_named("Pz Kp")->ID}));
    // Shift-dragging 1. Kp by (0, 70) moves the whole group, so both companies end at y 520 while
    // their HQ stays put.
    drag(map, {250, 450}, {250, 520}, Qt::ShiftModifier);
    EXPECT_EQ(QPoint(unit_named("1. Kp")->xcoord, unit_named("1. Kp")->ycoord), QPoint(250, 520));
    EXPECT_EQ(QPoint(unit_named("Pz Kp")->xcoord, unit_named("Pz Kp")->ycoord), QPoint(350, 520));
    EXPECT_EQ(QPoint(unit_named("I. Btl")->xcoord, unit_named("I. Btl")->ycoord), QPoint(150, 450));
    no_boxes("band and drag");

    // --- The HQ of the Axis parked in the tray and brought back.
    press({900, 900}, Qt::RightButton);  // a right press drops a group
    EXPECT_TRUE(selected_ids().isEmpty());
    press(icon_centre("I. Btl"));
    ASSERT_EQ(selected_ids(), QStringList{unit_named("I. Btl")->ID});
    click(tool("cmdUnitTray"));
    auto *tray = window->findChild<unit_tray::UnitTrayBox *>("picUnitTray");
    ASSERT_NE(tray, nullptr);
    ASSERT_TRUE(tray->isVisible());
    const auto &hq_icon = s.frmMain.imgUnit[unit_named("I. Btl")->img_index];
    // The tray point is mapped through global coordinates into map coordinates, because the drag
    // runs on the map.
    drag(map, {150, 450}, map->mapFromGlobal(tray->mapToGlobal(tray->widget_point({80, 90}))), Qt::ShiftModifier);
    ASSERT_TRUE(hq_icon.in_tray);
    scripted_ui().answer_message(ui::Ok);
    click(tool("cmdSave"));  // refused while it lies there
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"You have units left in the unit tray. Please move them to the map first!"});
    scripted_ui().clear();
    // The parked icon's centre in tray coordinates, where the drag back starts.
    const QPoint parked = tray->widget_point({hq_icon.left + 14.0, hq_icon.top + 15.0});
    // The target, map point (160, 400), is given in tray coordinates because this drag runs on the
    // tray.
    drag(tray, parked, tray->mapFromGlobal(map->mapToGlobal(QPoint(160, 400))), Qt::ShiftModifier);
    ASSERT_FALSE(hq_icon.in_tray);
    EXPECT_EQ(QPoint(unit_named("I. Btl")->xcoord, unit_named("I. Btl")->ycoord), QPoint(160, 400));
    click(tray->cmdUTClose());
    no_boxes("tray");

    // --- Save, delete everything, load, save again.
    const QByteArray first = save_to(folder.file("first.cct"));
    no_boxes("first save");
    for (const char *text : {"Bridge at Vosk", "Marsh", "Prep fire", "1st Rifle Bn", "Pz Kp", "Company"})
        EXPECT_TRUE(first.contains(text)) << text;

    scripted_ui().answer_message(ui::Yes);
    // Triggered through the menu action, the same route a user takes.
    window->menu_action("mnuDeleteAll")->trigger();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete everything on the map?"});
    scripted_ui().clear();
    EXPECT_EQ(s.colUnits.count(), 0);
    EXPECT_EQ(s.colLabels.count(), 0);
    EXPECT_EQ(s.colLines.count(), 0);

    // The open dialog is answered with the first file before Load is clicked.
    scripted_ui().answer_open(folder.file("first.cct"));
    click(tool("cmdLoad"));
    no_boxes("load");

    // What the user sees after the load.
    EXPECT_EQ(s.colUnits.count(), 6);
    // Counts visible icons over every index below unit_icon_count; six means each loaded unit has
    // exactly one shown icon.
    int shown_icons = 0;
    for (int i = 1; i < s.unit_icon_count; ++i)
        shown_icons += s.frmMain.imgUnit.exists(i) && s.frmMain.imgUnit[i].visible;
    EXPECT_EQ(shown_icons, 6);
    ASSERT_TRUE(s.frmMain.lblUser.exists(1));
    EXPECT_EQ(s.frmMain.lblUser[1].caption, "Bridge at Vosk");
    const auto coy = unit_named("1st Coy");
    ASSERT_TRUE(coy);
    ASSERT_EQ(coy->waypoints.count(), 3);
    QList<QPoint> legs;
    // Each leg is read back at the point that was pressed when it was set.
    for (const auto &w : coy->waypoints) legs << QPoint(static_cast<int>(w->X), static_cast<int>(w->Y));
    EXPECT_EQ(legs, (QList<QPoint>{{250, 300}, {450, 300}, {450, 380}}));
    EXPECT_EQ(unit_named("Gun Bty")->force_elements.item(1)->FireFanAngle, 90);
    EXPECT_EQ(s.colPolygons.count(), 1);
    EXPECT_EQ(s.colShapes.count(), 1);
    EXPECT_EQ(s.colFireMissions.count(), 1);

    const QByteArray second = save_to(folder.file("second.cct"));
    no_boxes("second save");
    // Size is compared first for a short report; the byte comparison dumps both files when they
    // differ.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second == first) << "first:\n" << first.toStdString() << "\nsecond:\n" << second.toStdString();
}
