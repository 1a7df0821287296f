#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

#include "core/campaign_state.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "support/main_window_fixture.h"
#include "support/qt_printers.h"

namespace {

// The fire-mission dialog opened from the real tool bar, over the unit
// information panel of a shown main window. Clicks go to the dialog's
// window at a point, so the control under that point takes them, as a
// user's click does.
class FireMissionLayout : public MainWindowTest {
protected:
    void SetUp() override {
        fire_missions::reset_form();
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(window->button("cmdFireMissions"), Qt::LeftButton);
        d = fire_missions::dialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    }
    void TearDown() override {
        fire_missions::destroy_dialog();
        fire_missions::reset_form();
    }

    using Places = std::map<QString, QRect>;
    // Where every shown control lies in the dialog.
    Places places() const {
        Places out;
        for (QWidget *w : d->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || !w->isVisible() || w->isWindow()) continue;
            out[w->objectName()] = QRect(w->mapTo(d, QPoint(0, 0)), w->size());
        }
        return out;
    }
    // A left click at a point of the dialog, taken by the control under it.
    void click_at(QPoint p) {
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
    }
    // On the round button of an option.
    QPoint option_point(const QString &name, int i) const {
        auto *o = d->option(name, i);
        return o->mapTo(d, QPoint(6, o->height() / 2));
    }
    static QPoint centre(const QRect &r) { return r.center(); }

    frmFireMissions *d = nullptr;
};

}  // namespace

TEST_F(FireMissionLayout, ChangingTheClassMovesNoControl) {
    const Places artillery = places();
    ASSERT_TRUE(artillery.count("optFiremissiontype_4"));
    ASSERT_TRUE(artillery.count("cmdClear"));
    ASSERT_TRUE(artillery.count("txtFireMissionNotes"));

    click_at(option_point("optFiremissionFor", 1));
    ASSERT_TRUE(d->option("optFiremissionFor", 1)->isChecked());
    const Places airforce = places();
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(airforce.count(QStringLiteral("optFiremissiontype_%1").arg(i))) << i;
    for (const auto &[name, place] : artillery) {
        if (name.startsWith("optFiremissiontype_") && name.back().digitValue() >= 2) continue;
        ASSERT_TRUE(airforce.count(name)) << name.toStdString();
        EXPECT_EQ(airforce.at(name), place) << name.toStdString();
    }
    EXPECT_EQ(airforce.size(), artillery.size() - 3);

    click_at(option_point("optFiremissionFor", 0));
    ASSERT_TRUE(d->option("optFiremissionFor", 0)->isChecked());
    EXPECT_EQ(places(), artillery);
}

// A second click aimed where the control was seen before the first one
// lands on that control.
TEST_F(FireMissionLayout, ASecondClickLandsOnTheControlItAimedAt) {
    const Places before = places();
    click_at(option_point("optFiremissionFor", 1));  // Airforce
    ASSERT_TRUE(d->option("optFiremissionFor", 1)->isChecked());

    QSignalSpy cleared(d->findChild<QPushButton *>("cmdClear"), &QAbstractButton::clicked);
    click_at(centre(before.at("cmdClear")));
    EXPECT_EQ(cleared.count(), 1);

    auto *close_air = d->option("optFiremissiontype", 1);
    click_at(before.at("optFiremissiontype_1").topLeft() + QPoint(6, close_air->height() / 2));
    EXPECT_TRUE(close_air->isChecked());

    QWidget *notes = d->findChild<QWidget *>("txtFireMissionNotes");
    click_at(centre(before.at("txtFireMissionNotes")));
    EXPECT_EQ(d->focusWidget(), notes);

    click_at(before.at("optFiremissionFor_0").topLeft() + QPoint(6, before.at("optFiremissionFor_0").height() / 2));
    EXPECT_TRUE(d->option("optFiremissionFor", 0)->isChecked());
    QSignalSpy line(d->option("optPattern", 4), &QAbstractButton::clicked);
    click_at(before.at("optPattern_4").topLeft() + QPoint(6, before.at("optPattern_4").height() / 2));
    EXPECT_EQ(line.count(), 1);
}
