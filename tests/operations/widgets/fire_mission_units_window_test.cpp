// The fire-mission window's list "Mission assigned to:" in the real main
// window: the sample campaign's batteries listed for their side, a battery
// made in the unit dialog listed too, and that battery's security zone on
// the map. Real clicks on the real widgets; the list is read from the open
// drop-down and the zone from the map window's pixels.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "display/widgets/display_options_dialog.h"
#include "map/widgets/map_picture_box.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "units/widgets/unit_dialog.h"

namespace {

const QString kSample = QStringLiteral(TARVO_SOURCE_DIR "/samples/upper-vosk.cct");

void click(QAbstractButton *b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));  // on an option's round button
}

class FireMissionUnits : public MainWindowTest {
protected:
    void SetUp() override {
        UnitDialog::release_create();
        fire_missions::reset_form();
    }
    void TearDown() override {
        UnitDialog::release_create();
        fire_missions::destroy_dialog();
        fire_missions::reset_form();
    }
    void open(QSize map) {
        open_window(map, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void no_boxes(const char *step) {
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty())
            << step << ": " << scripted_ui().message_texts().join(" | ").toStdString();
        scripted_ui().clear();
    }
    // The tool bar's Fire: the window beside the map.
    frmFireMissions *open_fire_missions() {
        QTest::mouseClick(window->button("cmdFireMissions"), Qt::LeftButton);
        frmFireMissions *d = fire_missions::dialog();
        EXPECT_NE(d, nullptr);
        if (d) { EXPECT_TRUE(QTest::qWaitFor([d] { return d->isVisible(); }, 5000)); }
        return d;
    }
    // Opens "Mission assigned to:" by its arrow and reads the rows the
    // drop-down shows, then closes it again with Esc.
    static QStringList listed(frmFireMissions *d) {
        auto *box = d->findChild<QComboBox *>("cboFireMissionAssignement");
        EXPECT_NE(box, nullptr);
        if (!box) return {};
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QAbstractItemView *view = box->view();
        if (box->count() == 0) return {};  // an empty list has nothing to drop down
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
        QStringList rows;
        for (int i = 0; i < view->model()->rowCount(); ++i) {
            const QModelIndex at = view->model()->index(i, 0);
            EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(at))) << i;
            rows << at.data().toString();
        }
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 5000));
        return rows;
    }
    void choose_side(frmFireMissions *d, int index) {
        click(d->option("optNat", index));
        ASSERT_TRUE(d->option("optNat", index)->isChecked());
    }
};

}  // namespace

TEST_F(FireMissionUnits, TheSampleBatteriesAreListedForTheirSide) {
    open({6300, 7000});
    scripted_ui().answer_open(kSample);
    scripted_ui().answer_message(ui::Yes);    // take the sample's date
    scripted_ui().answer_font(std::nullopt);  // its labels' face may not be installed
    QTest::mouseClick(window->button("cmdLoad"), Qt::LeftButton);
    ASSERT_GT(state().colUnits.count(), 30);
    for (const QString &m : scripted_ui().message_texts())
        EXPECT_TRUE(m.startsWith("Current date/time is")) << m.toStdString();
    scripted_ui().clear();

    frmFireMissions *d = open_fire_missions();
    ASSERT_NE(d, nullptr);
    click(d->option("optFiremissionFor", 1));  // Airforce: no units
    EXPECT_EQ(listed(d), QStringList());
    click(d->option("optFiremissionFor", 0));  // Artillery
    const QStringList allied = {"1st Bty / 208th Artillery", "2nd Bty / 208th Artillery"};
    const QStringList axis = {"I. / Artillerie-Regiment 298", "II. / Artillerie-Regiment 298"};
    EXPECT_EQ(listed(d), allied);
    choose_side(d, 1);
    EXPECT_EQ(listed(d), axis);
    auto *box = d->findChild<QComboBox *>("cboFireMissionAssignement");
    EXPECT_EQ(box->currentText(), axis[0]);
    choose_side(d, 0);
    EXPECT_EQ(listed(d), allied);
    no_boxes("fire missions");
}

TEST_F(FireMissionUnits, ABatteryMadeInTheUnitDialogIsListedAndShowsItsZone) {
    open({1600, 1200});
    const QRect view = window->visible_map_rect();
    ASSERT_GE(view.width(), 600);
    ASSERT_GE(view.height(), 560);
    const QPoint at = view.topLeft() + QPoint(300, 280);

    // Create new units: the Allied field-gun battery under "Show all", whose
    // echelon is read from its name; placed by a press on the map.
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        click(d->optNat[0]);
        click(d->optFilter[0]);
        const auto rows = d->lstUnitTypes->findItems("Field Gun Artillery Battery", Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1);
        if (rows.isEmpty()) return 0;
        d->lstUnitTypes->scrollToItem(rows[0]);
        QTest::mouseClick(d->lstUnitTypes->viewport(), Qt::LeftButton, {},
                          d->lstUnitTypes->visualItemRect(rows[0]).center());
        EXPECT_EQ(d->cboEchelon->currentText(), "Battery");
        d->cboUnitClass->setCurrentIndex(d->cboUnitClass->findText("Line unit"));
        d->txtUnitName->setFocus();
        QTest::keyClicks(d->txtUnitName, "New Guns");
        QTest::mouseClick(d->cmdCreate, Qt::LeftButton);
        return d->result();
    });
    QTest::mouseClick(window->button("cmdCreateUnits"), Qt::LeftButton);
    scripted_ui().answer_modal([](QWidget *w) {  // back after the placing: Exit
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        QTest::mouseClick(d->cmdExit, Qt::LeftButton);
        return d->result();
    });
    QWidget *map = window->picMap();
    QTest::mouseMove(map, at);
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    ASSERT_EQ(state().colUnits.count(), 1);
    const auto unit = *state().colUnits.begin();
    EXPECT_EQ(unit->unittype, "Field Gun Artillery Battery");
    EXPECT_EQ(unit->echelon, "Battery");
    EXPECT_EQ(QPoint(unit->xcoord, unit->ycoord), at);
    EXPECT_TRUE(window->enabled("cmdFireMissions"));
    no_boxes("unit made");

    frmFireMissions *d = open_fire_missions();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(listed(d), QStringList{"New Guns"});
    choose_side(d, 1);
    EXPECT_EQ(listed(d), QStringList());
    QTest::mouseClick(d->findChild<QPushButton *>("cmdFireMissionExit"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 5000));

    // View > Set display options: security zones of all units, filled.
    const QPoint c = at - view.topLeft();  // the unit in the map window
    const QImage before = shown_map();
    scripted_ui().answer_modal([](QWidget *w) {
        auto *o = static_cast<frmDisplay *>(w);
        o->show();
        QTest::mouseClick(o->check("chkUnitsecurityzone"), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_TRUE(o->option("optUSZ", 1)->isChecked());  // all units
        QTest::mouseClick(o->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        return 0;
    });
    window->menu_action("mnuSetDisplay")->trigger();
    ASSERT_TRUE(state().show_security_zones);
    ASSERT_TRUE(state().security_zones_all_units);

    // A deployed line battery: a first circle of 225 pixels and a second of
    // 150, outlined in black, the unit's colour inside, white outside.
    const QRgb unit_colour = QColor(0xD6, 0x31, 0x18).rgb() & 0xFFFFFF;  // &H1831D6
    auto black_near = [](const QImage &img, QPoint p, QPoint step) {
        for (int k = -2; k <= 2; ++k) {
            const QPoint q = p + k * step;
            if (img.rect().contains(q) && (img.pixel(q) & 0xFFFFFF) == 0) return true;
        }
        return false;
    };
    QImage shown;
    const bool zone = QTest::qWaitFor(
        [&] {
            shown = shown_map();
            return black_near(shown, c + QPoint(225, 0), {1, 0}) && black_near(shown, c + QPoint(150, 0), {1, 0});
        },
        5000);
    ASSERT_TRUE(zone) << "no zone around the battery";
    for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        SCOPED_TRACE(QString("towards %1,%2").arg(step.x()).arg(step.y()).toStdString());
        for (int r : {150, 225}) {
            EXPECT_TRUE(black_near(shown, c + r * step, step)) << r;
            EXPECT_FALSE(black_near(before, c + r * step, step)) << r;
        }
        EXPECT_EQ(shown.pixel(c + 190 * step) & 0xFFFFFF, unit_colour);  // between the two outlines
        EXPECT_EQ(shown.pixel(c + 100 * step) & 0xFFFFFF, unit_colour);  // inside both, beside the icon
        EXPECT_EQ(shown.pixel(c + 250 * step) & 0xFFFFFF, 0xFFFFFFu);    // outside
    }
    no_boxes("zones");
}
