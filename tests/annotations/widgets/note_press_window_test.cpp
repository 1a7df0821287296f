// A press on a shape's note while another shape is selected in the shapes
// panel, in the real window: two shapes placed with the panel ("e", an
// oval, and "rect", a rectangle), "e" selected by a click inside it. A
// click on a note (its own or the other shape's) ends the selection, and a
// note dragged where nothing takes it leaves no panel button on for a shape
// the panel does not show. Move, Update and Delete are then off, and both
// shapes come out of the Save button unchanged.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "annotations/widgets/shapes_panel.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "files/campaign_reader.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// What the file keeps of a shape.
struct Kept {
    QString notes;
    int shape, x, y, width, height;
    bool operator==(const Kept &) const = default;
};
std::ostream &operator<<(std::ostream &o, const Kept &k) {
    return o << k.notes.toStdString() << " type " << k.shape << " at (" << k.x << ", " << k.y << ") " << k.width
             << " x " << k.height;
}

const std::vector<Kept> kPlaced = {{"e", 2, 300, 300, 50, 50}, {"rect", 0, 500, 300, 50, 50}};
const char *const kShapeButtons[] = {"cmdMoveShape", "cmdUpdateShape", "cmdDeleteShape"};

class NotePress : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({2240, 2500}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        map = window->picMap();
        click(window->button("cmdCreateShapes"));
        for (const Kept &k : kPlaced) {
            type_notes(k.notes);
            click(in_panel(QStringLiteral("optShapeType_%1").arg(k.shape)));
            click(in_panel("cmdPlaceShape"));
            QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(k.x, k.y));
            click(in_panel("cmdPlaceShape"));
        }
        ASSERT_EQ(state().colShapes.count(), 2);
        // "e" selected by a click inside its box, away from its note.
        QTest::mouseClick(map, Qt::LeftButton, {}, {280, 285});
        ASSERT_EQ(in_panel<QLineEdit>("txtNotes")->text(), "e");
        for (const char *b : kShapeButtons) ASSERT_TRUE(in_panel(b)->isEnabled()) << b;
        scripted_ui().clear();
    }
    void TearDown() override { shapes::discard_panel(); }

    static void click(QAbstractButton *b) {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    template <typename T = QAbstractButton>
    T *in_panel(const QString &name) {
        QWidget *p = window->shown_panel();
        EXPECT_NE(p, nullptr) << name.toStdString();
        return p ? p->findChild<T *>(name) : nullptr;
    }
    void type_notes(const QString &text) {
        auto *e = in_panel<QLineEdit>("txtNotes");
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // A point on the note of the shape with these notes.
    QPoint on_note(const QString &notes) const {
        const auto &s = state();
        for (const auto &sh : s.colShapes) {
            if (sh->notes != notes) continue;
            const auto &n = s.frmMain.lblShapeLabel[sh->shape_index];
            return {static_cast<int>(n.left + n.width / 2.0), static_cast<int>(n.top + n.height / 2.0)};
        }
        ADD_FAILURE() << "no shape " << notes.toStdString();
        return {};
    }
    std::vector<Kept> in_campaign() const {
        std::vector<Kept> out;
        for (const auto &sh : state().colShapes)
            out.push_back({sh->notes, sh->shape, sh->xcoord, sh->ycoord, sh->width, sh->height});
        return out;
    }
    std::vector<Kept> saved() {
        const QString path = folder.file("campaign.cct");
        scripted_ui().answer_save(path);
        QTest::mouseClick(window->button("cmdSave"), Qt::LeftButton);
        std::vector<Kept> out;
        for (const auto &sh : campaign_file::read_campaign_file(path).shapes)
            out.push_back({sh->notes, sh->shape, sh->xcoord, sh->ycoord, sh->width, sh->height});
        return out;
    }
    void expect_buttons_off() {
        for (const char *b : kShapeButtons) EXPECT_FALSE(in_panel(b)->isEnabled()) << b;
        EXPECT_FALSE(state().frmMain.move_shape_mode);
    }

    MapPictureBox *map = nullptr;
    TempFolder folder;
};

}  // namespace

// A click on a note, without moving: the note is dropped where it lies.
// The buttons the user then tries act on nothing.
TEST_F(NotePress, AClickOnANoteEndsTheSelection) {
    const struct {
        const char *note;    // whose note is clicked
        const char *button;  // what the user presses next
    } cases[] = {
        {"rect", "cmdDeleteShape"},
        {"rect", "cmdUpdateShape"},
        {"e", "cmdDeleteShape"},
        {"e", "cmdUpdateShape"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.note) + " then " + c.button);
        QTest::mouseClick(map, Qt::LeftButton, {}, {280, 285});  // "e" selected (again)
        ASSERT_EQ(state().current_shape->notes, "e");
        ASSERT_TRUE(in_panel("cmdDeleteShape")->isEnabled());
        const QPoint p = on_note(c.note);
        QTest::mouseMove(map, p);
        QTest::mousePress(map, Qt::LeftButton, {}, p);
        QTest::mouseRelease(map, Qt::LeftButton, {}, p);
        expect_buttons_off();
        EXPECT_EQ(state().current_shape, nullptr);
        QTest::mouseClick(in_panel(c.button), Qt::LeftButton);
        EXPECT_EQ(in_campaign(), kPlaced);
        EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
        EXPECT_EQ(saved(), kPlaced);
    }
}

// A note dragged onto the tool bar moves nothing and leaves its shape
// current, but the panel, which still shows "e", has no button on for it.
TEST_F(NotePress, ANoteDroppedWhereNothingTakesItLeavesNoButtonOnForIt) {
    const QPoint from = on_note("rect");
    QPushButton *grid = window->button("cmdGrid");
    const QPoint to = map->mapFromGlobal(grid->mapToGlobal(grid->rect().center()));
    QTest::mouseMove(map, from);
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QTest::mouseMove(map, from + QPoint(20, 20));
    QTest::mouseMove(map, to);
    QTest::mouseRelease(map, Qt::LeftButton, {}, to);
    ASSERT_NE(state().current_shape, nullptr);
    EXPECT_EQ(state().current_shape->notes, "rect");
    EXPECT_EQ(in_panel<QLineEdit>("txtNotes")->text(), "e");
    expect_buttons_off();
    for (const char *b : {"cmdDeleteShape", "cmdUpdateShape"}) QTest::mouseClick(in_panel(b), Qt::LeftButton);
    EXPECT_EQ(in_campaign(), kPlaced);
    EXPECT_EQ(saved(), kPlaced);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}
