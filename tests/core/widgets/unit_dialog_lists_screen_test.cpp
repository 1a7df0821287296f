// The unit dialog's lists under a real window manager (ctest runs
// *UnderAWindowManager.* in Xvfb with openbox at 1600 x 1000, 1280 x 800 and
// 1024 x 768), filled with more rows than they show and with lines wider
// than they are: each shows whole rows above its horizontal scroll bar, a
// click on the last row shown picks that row, a list shows fewer rows only
// where the screen leaves no room for one more, and the dialog keeps its
// size and its controls' places whatever its lists hold, in both modes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

#include "core/campaign_state.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "support/scripted_ui.h"
#include "support/window_checks.h"
#include "support/window_manager.h"
#include "support/window_frame.h"
#include "units/widgets/unit_dialog.h"

namespace {

using namespace window_manager;
using namespace window_checks;

constexpr int kMany = 14;  // more rows than a list shows on any screen
constexpr int kLeastRows = 2;
constexpr int kMostRows = 12;  // the most rows a list takes, however tall the screen
// A long text: its lines are wider than any list of the dialog.
const QString kLong = QStringLiteral("Reinforced motorised rifle formation of the second guards army, held in reserve");

// What the user sees of the dialog: its size, and where its buttons and
// lists lie in it.
struct Look {
    QSize size;
    std::map<std::string, QRect> places;
};

Look look_of(QWidget *d) {
    Look out;
    out.size = d->size();
    for (QWidget *w : d->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(d)) continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QListWidget *>(w))
            out.places[w->objectName().toStdString()] = QRect(w->mapTo(d, QPoint(0, 0)), w->size());
    }
    return out;
}

void expect_same(const Look &now, const Look &before, const char *what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(now.size, before.size);
    int compared = 0;
    for (const auto &[name, at] : now.places) {
        const auto was = before.places.find(name);
        if (was == before.places.end()) continue;
        EXPECT_EQ(at, was->second) << name << " moved";
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

class UnitDialogListsUnderAWindowManager : public MainWindowUnderAWindowManager {
protected:
    void SetUp() override {
        MainWindowUnderAWindowManager::SetUp();
        if (IsSkipped()) return;
        auto &s = state();
        // Allied battalion types with long names, drawn with a symbol the
        // program ships.
        QString symbol;
        for (const auto &t : s.colUnitTypes)
            if (t->nationality == "Allied" && t->echelon == "Battalion") symbol = t->fullname;
        ASSERT_FALSE(symbol.isEmpty());
        for (int i = 0; i < kMany; ++i) {
            auto t = std::make_shared<oUnitTypes>();
            t->unittype = QStringLiteral("%1 %2 Battalion").arg(kLong).arg(i);
            t->echelon = "Battalion";
            t->nationality = "Allied";
            t->fullname = symbol;
            s.colUnitTypes.add(t, t->nationality + t->unittype);
        }
        // An Allied battalion and companies with long names, free to be
        // subordinated.
        // IDs as the program makes them (38 characters): the lists read them
        // back from the end of their lines.
        auto id = [](int n) { return QStringLiteral("{00000000-0000-0000-0000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0')); };
        hq = selection_fixture::unit_at(id(99), 400, 400);
        hq->affiliation = "Allied";
        hq->echelon = "Battalion";
        hq->name = "Headquarters";
        for (int i = 0; i < kMany; ++i) {
            auto c = selection_fixture::unit_at(id(i), 60 + 32 * i, 600);
            c->affiliation = "Allied";
            c->echelon = "Company";
            c->name = QStringLiteral("%1 %2").arg(kLong).arg(i);
            companies.push_back(c);
        }
        bar_top = window->statusBar()->mapToGlobal(QPoint(0, 0)).y();
    }

    // The edited unit holds the companies and as many long force elements.
    void make_companies_subordinate() {
        for (const auto &c : companies) {
            c->parent_ID = hq->ID;
            auto link = std::make_shared<oChildren>();
            link->ID = c->ID;
            link->name = c->name;
            hq->children.add(link, link->ID);
        }
        for (int i = 0; i < kMany; ++i) {
            auto fe = std::make_shared<oUnitForceElements>();
            fe->ID = QStringLiteral("{FE-%1}").arg(i, 2, 10, QLatin1Char('0'));
            fe->Index = 999;
            fe->quantity = 3;
            fe->experience = "Regular";
            fe->free_text = kLong;
            hq->force_elements.add(fe, fe->ID);
        }
    }

    // The height a list could still take: the free band under its column
    // of the page, and the room the screen leaves the dialog above the
    // status bar.
    int spare_for(UnitDialog &d, QListWidget *l) const {
        auto *page = d.findChild<QWidget *>("unit_dialog_page");
        const QRect at(l->mapTo(page, QPoint(0, 0)), l->size());
        int column_bottom = 0;
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(page) || w->geometry().right() < at.left() || w->geometry().left() > at.right())
                continue;
            column_bottom = std::max(column_bottom, w->geometry().bottom() + 1);
        }
        const int in_column = page->height() - page->layout()->contentsMargins().bottom() - column_bottom;
        // The frame as the window manager tells it (its margins can read as
        // none for a moment while it frames the window again).
        EXPECT_TRUE(window_frame::framed(&d));
        const QMargins frame = window_frame::margins_of(&d);
        const int on_screen = bar_top - work_area().top() - frame.top() - d.height() - frame.bottom();
        return in_column + on_screen;
    }

    // One list holding more rows than it shows, its lines wider than it:
    // whole rows above the horizontal scroll bar, as many as the room
    // allows, and a real click on the last row shown picks that row.
    // Returns the rows shown.
    int check_list(UnitDialog &d, QListWidget *l) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_GE(l->count(), kMany);
        QScrollBar *hbar = l->horizontalScrollBar();
        EXPECT_TRUE(hbar->isVisible());
        // The list lays its rows out a moment after they are added.
        EXPECT_TRUE(QTest::qWaitFor([&] { return hbar->maximum() > 0; }, 2000)) << "the lines are not wider than the list";
        const int row_h = l->sizeHintForRow(0);
        const QRect view(l->viewport()->mapTo(l, QPoint(0, 0)), l->viewport()->size());
        const QRect bar(hbar->mapTo(l, QPoint(0, 0)), hbar->size());
        EXPECT_LE(view.bottom(), bar.top() - 1) << "rows lie under the scroll bar";
        EXPECT_TRUE(l->rect().contains(bar));
        EXPECT_EQ(view.height() % row_h, 0) << "a viewport of " << view.height() << " px holds rows of " << row_h;
        const int rows = view.height() / row_h;
        EXPECT_GE(rows, kLeastRows);
        EXPECT_LE(rows, kMostRows);
        EXPECT_TRUE(rows == kMostRows || spare_for(d, l) < row_h)
            << rows << " rows shown while " << spare_for(d, l) << " px are left for rows of " << row_h
            << "; status bar at " << bar_top << ", now at " << window->statusBar()->mapToGlobal(QPoint(0, 0)).y()
            << ", dialog frame " << text_of(window_frame::frame_of(&d)) << ", main window " << text_of(window_frame::frame_of(window.get()));

        // The row under the viewport's last line of pixels is whole, and the
        // next row starts below the viewport.
        const QModelIndex last = l->indexAt(QPoint(4, view.height() - 1));
        if (last.row() < 0) {
            ADD_FAILURE() << "no row at the viewport's foot";
            return rows;
        }
        const QRect r = l->visualRect(last);
        EXPECT_EQ(r.top(), (rows - 1) * row_h);
        EXPECT_EQ(r.bottom(), view.height() - 1);
        EXPECT_EQ(l->visualRect(l->model()->index(last.row() + 1, 0)).top(), view.height());
        // Its text is painted there, above the scroll bar: pixels that stand
        // out from the row's ground (its most common colour).
        const QImage shot = l->grab().toImage();
        const QRect band = QRect(view.left(), view.top() + r.top(), std::min(view.width(), 120), row_h);
        std::map<QRgb, int> colours;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) ++colours[shot.pixel(x, y)];
        const QRgb ground =
            std::max_element(colours.begin(), colours.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
        int ink = 0;
        for (const auto &[c, n] : colours)
            if (std::abs(qGray(c) - qGray(ground)) > 80) ink += n;
        EXPECT_GT(ink, 0) << "the last row shown shows no text";

        // A real click on it picks it and scrolls nothing.
        const int scrolled = l->verticalScrollBar()->value();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(12, r.center().y()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return l->currentRow() == last.row(); }, 2000));
        EXPECT_TRUE(l->item(last.row())->isSelected());
        EXPECT_EQ(l->selectedItems().size(), 1);
        EXPECT_EQ(l->verticalScrollBar()->value(), scrolled) << "the click scrolled the list";
        return rows;
    }

    std::map<std::string, int> check_lists(UnitDialog &d) {
        std::map<std::string, int> rows;
        for (QListWidget *l : {d.lstUnitTypes, d.lstFE, d.lstParentChild, d.lstSubordinates})
            rows[l->objectName().toStdString()] = check_list(d, l);
        return rows;
    }

    std::shared_ptr<oUnits> hq;
    std::vector<std::shared_ptr<oUnits>> companies;
    int bar_top = 0;
};

}  // namespace

TEST_F(UnitDialogListsUnderAWindowManager, ListsShowWholeRowsInBothModes) {
    // The create mode, as the tool bar opens it, filled as the user does.
    Look create_first, create_filled;
    std::map<std::string, int> create_rows;
    bool shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        settle(d);
        create_first = look_of(d);
        // Battalion types; the companies as subordinates.
        QTest::mouseClick(d->optFilter[6], Qt::LeftButton);
        QTest::mouseClick(d->optFilterParentChild[7], Qt::LeftButton);
        EXPECT_EQ(d->lstParentChild->count(), kMany);
        d->lstParentChild->setFocus();
        QTest::keyClick(d->lstParentChild, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(d->lstParentChild->selectedItems().size(), kMany);
        QTest::mouseClick(d->cmdSetChildren, Qt::LeftButton);
        // Force elements with a long free text.
        QTest::mouseClick(d->chkManualFE, Qt::LeftButton);
        QTest::keyClicks(d->cboForceElements->lineEdit(), kLong);
        QTest::keyClicks(d->txtFEQty, "3");
        for (int i = 0; i < kMany; ++i) QTest::mouseClick(d->cmdFEAdd, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->lstFE->count() == kMany && d->lstSubordinates->count() == kMany; },
                                    2000));
        create_filled = look_of(d);
        create_rows = check_lists(*d);
        expect_same(look_of(d), create_first, "create mode, after the clicks in the lists");
        shown = true;
        d->reject();
        return 0;
    });
    QTest::mouseClick(window->button("cmdCreateUnits"), Qt::LeftButton);
    ASSERT_TRUE(shown);
    expect_same(create_filled, create_first, "create mode, filled");
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();

    // The edit mode, from the unit panel, for the battalion that holds the
    // companies and the force elements.
    make_companies_subordinate();
    const auto &icon = state().frmMain.imgUnit[hq->img_index];
    QTest::mouseClick(window->picMap(), Qt::LeftButton, {}, QPoint(icon.left + 14, icon.top + 15));
    ASSERT_EQ(state().current_unit, hq);
    Look edit_filled;
    std::map<std::string, int> edit_rows;
    shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<UnitDialog *>(w);
        d->show();
        settle(d);
        edit_filled = look_of(d);
        edit_rows = check_lists(*d);
        expect_same(look_of(d), edit_filled, "edit mode, after the clicks in the lists");
        shown = true;
        d->reject();
        return 0;
    });
    QTest::mouseClick(window->findChild<QPushButton *>("cmdEditUnit"), Qt::LeftButton);
    ASSERT_TRUE(shown);

    // One layout in both modes: the same size, lists and buttons' places
    // (the mode's own buttons apart), the same rows.
    expect_same(edit_filled, create_first, "edit mode against create mode");
    EXPECT_EQ(edit_filled.places["cmdUpdate"], create_first.places["cmdCreate"]);
    EXPECT_EQ(edit_rows, create_rows);
    std::cout << "rows shown on " << work_area().width() << " x " << work_area().height() << ":";
    for (const auto &[name, n] : create_rows) std::cout << " " << name << " " << n;
    std::cout << std::endl;
}
