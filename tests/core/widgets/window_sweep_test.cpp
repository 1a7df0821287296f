// Every dialog, tool window and panel the program opens, each in the states
// it shows, under a real window manager (ctest runs UnderAWindowManager.* in
// Xvfb with openbox at 1600 x 1000, 1280 x 800 and 1024 x 768): its frame lies
// in the work area, no control of it lies below the top of the main window's
// status bar, and its size and the places of its buttons are the same in
// every state of its row: a window does not follow the screen or what it
// shows, and a button does not move from under the pointer. Every editable
// list box met on the way keeps the text as typed (no completer, no
// insertion). No window's design has its size follow its state, so every
// row holds one size.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "annotations/widgets/label_dialog.h"
#include "core/campaign_state.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/edit_players.h"
#include "core/widgets/qt_ui.h"
#include "core/widgets/tool_tips.h"
#include "core/widgets/towns_dialog.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/save_map_commands.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "support/every_dialog.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/window_checks.h"
#include "support/window_manager.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_dialog.h"
#include "units/widgets/unit_row_list.h"
#include "support/window_frame.h"

namespace {

using namespace window_manager;
using namespace window_checks;

// The longest texts the editors take are not limited; these stand for a
// long one of each.
const QString kLongNote = QString(25, QLatin1Char('x')) + QString(230, QLatin1Char('m'));  // 255 characters
const QString kLongName = QStringLiteral("Long name ") + QString(245, QLatin1Char('W'));   // 255 characters

// What one state of a window shows: its size and its buttons' places in it.
struct Look {
    QSize size;
    std::map<std::string, QPoint> buttons;
};

// One state of a row: its name, and the steps that open the window as the
// user does, call `look` with the shown window (or panel) and leave it.
using LookAt = std::function<void(QWidget *)>;
struct State {
    const char *name;
    std::function<void(const LookAt &)> run;
};
struct Row {
    const char *name;
    std::vector<State> states;
};

class WindowSweepUnderAWindowManager : public MainWindowUnderAWindowManager {
protected:
    void SetUp() override {
        MainWindowUnderAWindowManager::SetUp();
        if (IsSkipped()) return;
        auto &s = state();
        a = selection_fixture::unit_at("A", 400, 400);
        a->affiliation = "Allied";
        a->name = "Alpha";
        add_element(*a, 1, {});
        longer = selection_fixture::unit_at("L", 600, 400);
        longer->affiliation = "Allied";
        longer->name = kLongName;
        add_element(*longer, 999, kLongName);
        for (int i = 1; i <= 2; ++i) {
            auto w = std::make_shared<oWaypoint>();
            w->ID = QStringLiteral("W%1").arg(i);
            w->X = float(700 + 100 * i);
            w->Y = 500;
            w->speed = 5;
            w->start_year = w->end_year = QStringLiteral("1942");
            w->start_month = w->end_month = QStringLiteral("November");
            w->start_day = w->end_day = QStringLiteral("25");
            w->start_hour = QStringLiteral("0%1").arg(6 + i);
            w->end_hour = QStringLiteral("0%1").arg(7 + i);
            w->start_minute = w->end_minute = QStringLiteral("00");
            w->notes = i == 2 ? kLongNote : QStringLiteral("Ford");
            longer->waypoints.add(w, w->ID);
        }
        add_town("T1", "Aue", "Berezovka", "Bridge");
        add_town("T2", "Zell", "Zarechye", kLongNote);
        auto p = std::make_shared<oGermanPlayers>();
        p->name = kLongName;
        p->email = kLongName + "@example.org";
        s.colGermanPlayers.add(p, p->name);
        auto g = std::make_shared<oGameMasters>();
        g->name = kLongName;
        g->email = "gm@example.org";
        s.colGameMasters.add(g, g->name);
        bar_top = window->statusBar()->mapToGlobal(QPoint(0, 0)).y();
    }
    void TearDown() override {
        if (window) {
            MainWindowUnderAWindowManager::TearDown();
            frmWaypointdata::release();
            fire_missions::destroy_dialog();
            fullscreen_overview::reset_window();
            frmTownsData::unload();
            save_map::reset_layer_dialog();
        }
        state().colTowns.clear();
    }

    static void add_element(oUnits &u, int16_t index, const QString &text) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = QStringLiteral("{FE-%1-%2}").arg(u.ID).arg(index);
        fe->Index = index;
        fe->quantity = 3;
        fe->experience = "Regular";
        fe->free_text = text;
        u.force_elements.add(fe, fe->ID);
    }
    static void add_town(const char *id, const char *axis, const char *allied, const QString &notes) {
        auto t = std::make_shared<oTowns>();
        t->ID = id;
        t->axis_name = axis;
        t->allied_name = allied;
        t->notes = notes;
        t->population = 1200;
        t->xcoord = "1234";
        t->ycoord = "5678";
        state().colTowns.add(t, t->ID);
    }

    void click(const char *name) { QTest::mouseClick(window->button(name), Qt::LeftButton); }
    void trigger(const char *name) { window->menu_action(name)->trigger(); }
    QPushButton *panel_button(const char *name) const {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    // A left press on the unit's icon shows it in the unit panel.
    void show_unit(const std::shared_ptr<oUnits> &u) {
        const auto &icon = state().frmMain.imgUnit[u->img_index];
        QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, QPoint(icon.left + 14, icon.top + 15));
        ASSERT_EQ(state().current_unit, u);
    }

    // A modal dialog the next command runs: `prepare` sets the state shown,
    // the dialog is looked at where the window manager put it, then left as
    // by Esc (its Exit or Cancel).
    void next_modal(const LookAt &look, std::function<void(QDialog *)> prepare = {}, int result = 0) {
        scripted_ui().answer_modal([look, prepare, result](QWidget *w) {
            auto *d = static_cast<QDialog *>(w);
            d->show();
            settle(d);
            if (prepare) {
                prepare(d);
                settle(d);  // what the state changed has reached the frame
            }
            look(d);
            if (d->isVisible()) d->reject();
            return result;
        });
    }

    // Measures a shown window or panel and checks where it lies.
    Look look_at(QWidget *w, bool panel) {
        const std::string name = name_of(w);
        Look out;
        out.size = w->size();
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(w) && !b->objectName().isEmpty())
                out.buttons[b->objectName().toStdString()] = b->mapTo(w, QPoint(0, 0));
        if (panel) {
            EXPECT_TRUE(work_area().contains(global_rect(w))) << name << " at " << text_of(global_rect(w));
            for (QWidget *c : controls_of(w))
                EXPECT_EQ(shown_part(c), global_rect(c)) << name_of(c) << " is cut off";
        } else {
            EXPECT_NE(every_dialog::find(name), nullptr) << name << " is missing from the table of every dialog";
            expect_reachable(w, name.c_str());
        }
        // An editable list box keeps what the user types: no completer
        // writes the rest of an entry into it, and no entry is added or
        // replaced by the typed text.
        for (QComboBox *box : w->findChildren<QComboBox *>()) {
            if (!box->isEditable()) continue;
            ++editable_boxes;
            EXPECT_EQ(box->completer(), nullptr) << name_of(box) << " completes typed text";
            EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert) << name_of(box) << " changes its entries";
        }
        for (QWidget *c : controls_of(w)) {
            const QRect shown = shown_part(c);
            if (!shown.isEmpty()) {
                EXPECT_LT(shown.bottom(), bar_top)
                    << name_of(c) << " at " << text_of(shown) << " reaches under the status bar at " << bar_top;
            }
        }
        return out;
    }

    // Runs every state of the row and compares each with the first.
    void sweep(const Row &row, bool panel = false) {
        SCOPED_TRACE(row.name);
        std::optional<Look> first;
        for (const State &st : row.states) {
            SCOPED_TRACE(st.name);
            bool seen = false;
            st.run([&](QWidget *w) {
                ASSERT_NE(w, nullptr);
                if (!panel) settle(w);
                const Look l = look_at(w, panel);
                seen = true;
                if (!first) {
                    first = l;
                    return;
                }
                EXPECT_EQ(l.size, first->size) << "size " << l.size.width() << "x" << l.size.height()
                                                << " against the first state's " << first->size.width() << "x"
                                                << first->size.height();
                for (const auto &[b, at] : l.buttons) {
                    const auto was = first->buttons.find(b);
                    if (was == first->buttons.end()) continue;
                    EXPECT_EQ(at, was->second) << b << " at " << at.x() << "," << at.y() << ", in the first state at "
                                               << was->second.x() << "," << was->second.y();
                }
            });
            EXPECT_TRUE(seen) << "the window was not shown";
            scripted_ui().clear();  // no answer left for the next state
        }
    }

    std::shared_ptr<oUnits> a, longer;
    int bar_top = 0;
    int editable_boxes = 0;  // the editable list boxes checked
};

}  // namespace

TEST_F(WindowSweepUnderAWindowManager, TheUnitDialogsAndTheirWindows) {
    // The unit dialog has one layout in both modes.
    sweep({"UnitDialog",
           {{"create, first",
             [&](const LookAt &look) {
                 next_modal(look);
                 click("cmdCreateUnits");
             }},
            {"create, again, Axis",
             [&](const LookAt &look) {
                 next_modal(look, [](QDialog *d) {
                     QTest::mouseClick(d->findChild<QRadioButton *>("optNat_1"), Qt::LeftButton);
                 });
                 click("cmdCreateUnits");
             }},
            {"edit, short name",
             [&](const LookAt &look) {
                 show_unit(a);
                 next_modal(look);
                 QTest::mouseClick(panel_button("cmdEditUnit"), Qt::LeftButton);
             }},
            {"edit, long name",
             [&](const LookAt &look) {
                 show_unit(longer);
                 next_modal(look);
                 QTest::mouseClick(panel_button("cmdEditUnit"), Qt::LeftButton);
             }}}});
    EXPECT_GT(editable_boxes, 0);  // the unit dialog's boxes were checked

    // The colour list, from the dialog's "Copy unit color".
    auto colour_list = [&](const LookAt &look) {
        scripted_ui().answer_modal([](QWidget *w) {
            auto *d = static_cast<QDialog *>(w);
            d->show();
            settle(d);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdCopyColor"), Qt::LeftButton);
            d->reject();
            return 0;
        });
        next_modal(look);
        click("cmdCreateUnits");
    };
    sweep({"frmListAllUnits", {{"first", colour_list}, {"again", colour_list}}});

    // The force-element editor, from the unit panel's list.
    auto element_of = [&](const std::shared_ptr<oUnits> &u) {
        return [&, u](const LookAt &look) {
            show_unit(u);
            auto *list = window->findChild<QListWidget *>("lstUIfe");
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            next_modal(look);
            QTest::mouseClick(panel_button("cmdEditFE"), Qt::LeftButton);
        };
    };
    sweep({"frmEditFE", {{"catalogue element", element_of(a)}, {"long free text", element_of(longer)}}});

    // The unit panel itself.
    auto panel_of = [&](const std::shared_ptr<oUnits> &u) {
        return [&, u](const LookAt &look) {
            show_unit(u);
            look(window->findChild<QWidget *>("unitInfoPanel"));
        };
    };
    sweep({"unitInfoPanel", {{"short name", panel_of(a)}, {"long name", panel_of(longer)}}}, true);

    // The order of battle.
    sweep({"frmTotalOOB",
           {{"first", [&](const LookAt &look) { 
                 next_modal(look);
                 trigger("mnuViewCompleteOOB");
             }},
            {"Axis too",
             [&](const LookAt &look) {
                 next_modal(look, [](QDialog *d) {
                     QTest::mouseClick(d->findChild<QCheckBox *>("chkAxis"), Qt::LeftButton);
                 });
                 trigger("mnuViewCompleteOOB");
             }}}});
}

TEST_F(WindowSweepUnderAWindowManager, TheWaypointWindows) {
    // A new waypoint of a unit without one, and one after the last.
    auto new_waypoint = [&](const std::shared_ptr<oUnits> &u) {
        return [&, u](const LookAt &look) {
            show_unit(u);
            QTest::mouseClick(panel_button("cmdUnitWaypoints"), Qt::LeftButton);
            ASSERT_TRUE(state().frmMain.set_waypoints);
            next_modal(look);  // left by Cancel, which asks:
            scripted_ui().answer_message(ui::Yes);  // "Stop drawing waypoints?"
            QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, QPoint(900, 900));
            EXPECT_FALSE(state().frmMain.set_waypoints);
        };
    };
    sweep({"frmWaypointdata", {{"first waypoint", new_waypoint(a)}, {"later waypoint", new_waypoint(longer)}}});

    auto list = [&](const LookAt &look) {
        show_unit(longer);
        next_modal(look);
        QTest::mouseClick(panel_button("cmdEditWaypt"), Qt::LeftButton);
    };
    sweep({"frmEditWaypoint", {{"first", list}, {"again", list}}});
}

TEST_F(WindowSweepUnderAWindowManager, TheReferenceWindows) {
    auto modal_by = [&](const char *button, bool menu = false) {
        return [&, button, menu](const LookAt &look) {
            next_modal(look);
            menu ? trigger(button) : click(button);
        };
    };
    for (const auto &[name, button, menu] : std::vector<std::tuple<const char *, const char *, bool>>{
             {"frmSetDateTime", "cmdSetDateTime", false},
             {"frmMapLegend", "cmdLegend", false},
             {"frmAboutTarvoII", "mnuAboutTarvoII", true},
             {"frmAboutMap", "mnuAboutMap", true},
             {"frmEnterCoord", "cmdFindCoord", false},
             {"frmDisplay", "mnuSetDisplay", true},
             {"frmSaveSelect", "mnuSaveSelected", true}})
        sweep({name, {{"first", modal_by(button, menu)}, {"again", modal_by(button, menu)}}});

    // The players' editor on each of its lists, the long name picked.
    auto players = [&](int kind) {
        return [&, kind](const LookAt &look) {
            next_modal(look, [kind](QDialog *w) {
                auto *d = static_cast<frmEditGmPlayers *>(w);
                QTest::mouseClick(d->optEditType(kind), Qt::LeftButton);
                auto items = d->lstAll()->findItems(kLongName, Qt::MatchStartsWith);
                if (!items.isEmpty()) {
                    d->lstAll()->setCurrentItem(items.front());
                    d->lstAll_Click();
                }
            });
            click("cmdEditGMPlayers");
        };
    };
    sweep({"frmEditGmPlayers", {{"kind 0", players(0)}, {"kind 1", players(1)}, {"kind 2", players(2)}}});

    // The towns window with a short note and with the long one shown.
    auto pick = [](frmTownsData *d, const char *name) {
        const int i = d->cboGermanName()->findText(QLatin1String(name));
        ASSERT_GE(i, 0) << name;
        d->cboGermanName()->setCurrentIndex(i);
        emit d->cboGermanName()->activated(i);  // as a pick from the list
    };
    auto town = [&](const char *name) {
        return [&, name](const LookAt &look) {
            next_modal(look, [&pick, name](QDialog *w) {
                pick(static_cast<frmTownsData *>(w), name);
            });
            click("cmdTownsData");
        };
    };
    sweep({"frmTownsData", {{"short note", town("Aue")}, {"long note", town("Zell")}}});

    // Typed for real into its editable box, a name that differs from an
    // entry only in letter case stays as typed when the focus leaves.
    QString typed;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<frmTownsData *>(w);
        d->show();
        settle(d);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QLineEdit *e = d->cboGermanName()->lineEdit();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QStringLiteral("zell"));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_FALSE(e->hasFocus());
        typed = d->cboGermanName()->currentText();
        d->reject();
        return 0;
    });
    click("cmdTownsData");
    EXPECT_EQ(typed, QStringLiteral("zell"));

    // The town editor, adding a town and editing the one with the long note.
    auto editor = [&](const char *command, const char *name) {
        return [&, command, name](const LookAt &look) {
            scripted_ui().answer_modal([&pick, command, name](QWidget *w) {
                auto *d = static_cast<frmTownsData *>(w);
                d->show();
                settle(d);
                pick(d, name);
                QTest::mouseClick(d->findChild<QPushButton *>(command), Qt::LeftButton);
                d->reject();
                return 0;
            });
            next_modal(look);
            click("cmdTownsData");
        };
    };
    sweep({"frmEditTown", {{"new", editor("cmdAdd", "Aue")}, {"edit, long note", editor("cmdEdit", "Zell")}}});
}

TEST_F(WindowSweepUnderAWindowManager, TheMapWindows) {
    // The map layer dialog after the file dialog.
    TempFolder dir;
    auto layers = [&](const LookAt &look) {
        scripted_ui().answer_save(dir.file("map.bmp"));
        next_modal(look);
        click("cmdSavemap");
    };
    sweep({"frmSaveMapInfo", {{"first", layers}, {"again", layers}}});

    auto overview = [&](const LookAt &look) {
        next_modal(look, {}, 1);
        click("cmdShowFullscreen");
    };
    sweep({"frmFullscreenOverview", {{"first", overview}, {"again", overview}}});

    // The label dialog placing a label, then editing it with a long text.
    sweep({"frmLabel",
           {{"create",
             [&](const LookAt &look) {
                 next_modal(look);
                 click("cmdLabel");
             }},
            {"edit, long text", [&](const LookAt &look) {
                 scripted_ui().answer_modal([](QWidget *w) {
                     auto *d = static_cast<frmLabel *>(w);
                     d->txtLabeltext->setPlainText(kLongNote);
                     QTest::mouseClick(d->cmdOK, Qt::LeftButton);
                     return 0;
                 });
                 click("cmdLabel");
                 scripted_ui().answer_modal([](QWidget *w) {
                     QTest::mouseClick(static_cast<frmLabel *>(w)->cmdCancel, Qt::LeftButton);
                     return 0;
                 });
                 QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, QPoint(1000, 1000));
                 const auto &l = state().frmMain.lblUser[1];
                 next_modal(look);
                 QTest::mouseDClick(window->picMap(), Qt::LeftButton, {}, QPoint(l.left + 3, l.top + 3));
             }}}});
}

TEST_F(WindowSweepUnderAWindowManager, TheFireMissionWindow) {
    auto fire = [&](std::function<void(frmFireMissions *)> prepare) {
        return [&, prepare](const LookAt &look) {
            click("cmdFireMissions");
            frmFireMissions *d = fire_missions::dialog();
            ASSERT_NE(d, nullptr);
            settle(d);
            if (prepare) {
                prepare(d);
                settle(d);  // what the option changed has reached the frame
            }
            look(d);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdFireMissionExit"), Qt::LeftButton);
        };
    };
    auto option = [](const char *group, int index) {
        return [group, index](frmFireMissions *d) { QTest::mouseClick(d->option(group, index), Qt::LeftButton); };
    };
    sweep({"frmFireMissions",
           {{"first", fire({})},
            {"air force", fire(option("optFiremissionFor", 1))},
            {"line pattern", fire(option("optPattern", 4))},
            {"again", fire({})}}});
}

TEST_F(WindowSweepUnderAWindowManager, TheToolPanels) {
    // Each panel shown by its tool bar button, in each option that shows or
    // hides controls, and left by its Exit.
    auto panel = [&](const char *button, const char *exit, std::function<void(QWidget *)> prepare) {
        return [&, button, exit, prepare](const LookAt &look) {
            click(button);
            QWidget *p = window->shown_panel();
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return p->isVisible(); }, 2000));
            if (prepare) {
                prepare(p);
                QCoreApplication::sendPostedEvents();  // the panel laid out for what the option shows
            }
            look(p);
            QTest::mouseClick(p->findChild<QPushButton *>(exit), Qt::LeftButton);
        };
    };
    auto press = [](const char *name) {
        return [name](QWidget *p) {
            auto *b = p->findChild<QAbstractButton *>(name);
            ASSERT_NE(b, nullptr) << name;
            QTest::mouseClick(b, Qt::LeftButton);
        };
    };
    sweep({"picDrawLines",
           {{"first", panel("cmdDrawLines", "cmdExitDrawLine", {})},
            {"boundary", panel("cmdDrawLines", "cmdExitDrawLine", press("chkBoundry"))},
            {"polyline", panel("cmdDrawLines", "cmdExitDrawLine", press("optPolyline"))}}},
          true);
    sweep({"picDrawPolygons",
           {{"first", panel("cmdDrawPolygon", "cmdExitDrawPolygons", {})},
            {"again", panel("cmdDrawPolygon", "cmdExitDrawPolygons", {})}}},
          true);
    std::vector<State> shapes{{"first", panel("cmdCreateShapes", "cmdShapeExit", {})}};
    static const char *const kTypes[] = {"optShapeType_0", "optShapeType_1", "optShapeType_2",
                                         "optShapeType_3", "optShapeType_4", "optShapeType_5"};
    for (const char *t : kTypes) shapes.push_back({t, panel("cmdCreateShapes", "cmdShapeExit", press(t))});
    sweep({"picPlaceShapes", shapes}, true);
}

// The longest texts of the windows whose boxes cannot grow: a name ends in
// "..." and the pointer resting on it shows the whole name in a tool tip
// that lies within the screen (an HQ name of one unbroken word too); a long
// name in the order of battle likewise; the load-error box breaks a long
// path inside the screen and shows every character; the label preview stays
// inside its frame, below its caption.
TEST_F(WindowSweepUnderAWindowManager, TheLongestTextsEndInAnEllipsisOrWrapInsideTheScreen) {
    constexpr QChar kEllipsis(0x2026);
    const QRect screen = window->screen()->geometry();
    auto tip_window = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) return w;
        return static_cast<QWidget *>(nullptr);
    };
    // Rests the pointer on `w` at `at`; the tip's text once it shows.
    auto hover = [&](QWidget *w, QPoint at) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
        QTest::mouseMove(w, at + QPoint(3, 0));
        QTest::mouseMove(w, at);
        if (!QTest::qWaitFor([&] { return QToolTip::isVisible() && tip_window(); }, 5000)) return QString();
        EXPECT_TRUE(screen.contains(window_frame::frame_of(tip_window())))
            << text_of(window_frame::frame_of(tip_window())) << " on " << text_of(screen);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    };

    // The unit panel: a long name, and an HQ named by one word of 255 letters.
    auto hq = selection_fixture::unit_at("H", 800, 600);
    hq->affiliation = "Allied";
    hq->name = QString(255, QLatin1Char('H'));
    hq->echelon = "Battalion";  // a top unit of the order of battle
    auto link = std::make_shared<oChildren>();
    link->ID = longer->ID;
    link->name = longer->name;
    hq->children.add(link, link->ID);
    longer->parent_ID = hq->ID;
    auto panel_of = [&](const std::shared_ptr<oUnits> &u) {
        return [&, u](const LookAt &look) {
            show_unit(u);
            look(window->findChild<QWidget *>("unitInfoPanel"));
        };
    };
    sweep({"unitInfoPanel, longest names", {{"short names", panel_of(a)}, {"long name and HQ", panel_of(longer)}}},
          true);
    window->activateWindow();  // tips show in the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const char *name : {"lblUIunitname", "lblUIparentname"}) {
        SCOPED_TRACE(name);
        auto *l = window->findChild<BoundedLabel *>(QLatin1String(name));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->text().contains(name == std::string("lblUIunitname") ? kLongName : hq->name));
        EXPECT_TRUE(l->is_cut());
        EXPECT_TRUE(l->shown_lines().last().endsWith(kEllipsis));
        EXPECT_EQ(shown_part(l), global_rect(l)) << "the label is cut off";
        EXPECT_EQ(tool_tips::plain(hover(l, QPoint(5, 5))), l->text());
    }

    // The order of battle with the Allied side ticked: the long name's row.
    auto oob = [&](const LookAt &look) {
        next_modal(look, [](QDialog *d) { QTest::mouseClick(d->findChild<QCheckBox *>("chkAllied"), Qt::LeftButton); });
        trigger("mnuViewCompleteOOB");
    };
    bool row_seen = false;
    auto oob_long_row = [&](const LookAt &look) {
        oob([&](QWidget *w) {
            look(w);
            auto *list = static_cast<frmTotalOOB *>(w)->picUnitList;
            const auto &rows = static_cast<frmTotalOOB *>(w)->rows;
            for (int r = 1; r <= rows.row_count; ++r) {
                if (!list->whole_text(r).contains(kLongName)) continue;
                row_seen = true;
                const QString shown = list->shown_text(r);
                EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
                const auto &el = rows.row(r);
                EXPECT_LE(el.left + total_oob::kTextDx + list->fontMetrics().horizontalAdvance(shown), list->width());
                const QPoint at(el.left + total_oob::kTextDx + 20, el.top + total_oob::kTextDy + 5);
                EXPECT_EQ(tool_tips::plain(hover(list, at)), list->whole_text(r));
            }
        });
    };
    sweep({"frmTotalOOB, longest names", {{"Allied", oob}, {"Allied, the long name", oob_long_row}}});
    EXPECT_TRUE(row_seen);

    // A campaign file whose path is 339 characters long and that does not
    // read: the real message box.
    TempFolder dir;
    const QString folder = dir.file(QString(150, QLatin1Char('d')));
    const QString path = folder + QLatin1Char('/') + QString(339 - int(folder.size()) - 5, QLatin1Char('f')) + ".cct";
    ASSERT_EQ(path.size(), 339);
    dir.write(path.mid(dir.path().size() + 1), QByteArray("1.0\nNovember\n"));
    struct LoadUi : QtUi {
        QString path, said;
        std::optional<QString> open_file(const ui::FileRequest &) override { return path; }
        ui::Answer message(const QString &text, int buttons, int icon, const QString &title) override {
            said = text;
            return QtUi::message(text, buttons, icon, title);
        }
    } real;
    real.path = path;
    QRect box_frame;
    QString box_text;
    bool lines_whole = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }, 10000));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        settle(box);
        box_frame = window_frame::frame_of(box);
        auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        box_text = text->text();
        lines_whole = shown_part(text) == global_rect(text);
        for (const QString &l : box_text.split('\n'))
            lines_whole = lines_whole && text->fontMetrics().horizontalAdvance(l) <= text->contentsRect().width();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    ui::set_current(&real);
    click("cmdLoad");
    ui::set_current(&scripted_ui());
    EXPECT_TRUE(real.said.contains(path)) << real.said.toStdString();
    EXPECT_TRUE(work_area().contains(box_frame)) << text_of(box_frame) << " in " << text_of(work_area());
    EXPECT_TRUE(lines_whole) << box_text.toStdString();
    EXPECT_EQ(QString(box_text).remove('\n'), QString(real.said).remove('\n'));

    // The label dialog's preview with nine short lines, then one long line.
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<frmLabel *>(w);
        d->show();
        settle(d);
        const QRect caption(0, 0, d->picLabelPreview->width(), d->previewArea->y());
        const QImage before = d->picLabelPreview->grab(caption).toImage();
        auto check = [&](const char *what) {
            SCOPED_TRACE(what);
            ASSERT_TRUE(QTest::qWaitFor([&] { return d->lblPreview->isVisible() && d->lblPreview->width() > 20; }, 5000));
            EXPECT_TRUE(QRect(QPoint(0, 0), d->previewArea->size()).contains(d->lblPreview->geometry()))
                << text_of(d->lblPreview->geometry()) << " in " << text_of(QRect(QPoint(0, 0), d->previewArea->size()));
            EXPECT_EQ(d->picLabelPreview->grab(caption).toImage(), before) << "the preview paints over its caption";
        };
        d->txtLabeltext->setFocus();
        for (int i = 1; i <= 9; ++i) {
            QTest::keyClicks(d->txtLabeltext, QStringLiteral("Line %1").arg(i));
            if (i < 9) QTest::keyClick(d->txtLabeltext, Qt::Key_Return);
        }
        check("nine lines");
        d->txtLabeltext->selectAll();
        QTest::keyClicks(d->txtLabeltext, QString(80, QLatin1Char('W')));
        check("one long line");
        EXPECT_EQ(tool_tips::plain(hover(d->lblPreview, QPoint(2, 2))), QString(80, QLatin1Char('W')));
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        return 0;
    });
    click("cmdLabel");
}
