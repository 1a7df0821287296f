#pragma once
// The unit information panel (frmMain.picUnitInfo): what it shows for one
// unit, built from the state, and the commands of its lists and buttons.
// The panel's controls live in units/widgets/unit_info_panel; they register
// as the view here, so the map's selection and the tests fill and hide the
// panel without knowing the widget.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/records.h"

namespace shell {
class Shell;
}

namespace unit_info {

// Blanks that push an element's ID out of sight in its line.
constexpr int kElementIdGap = 222;
// Blanks between a subordinate's name and its "###" + ID.
constexpr int kSubordinateIdGap = 150;

// One list row: the shown text and the ID behind it (an element's or a
// unit's; empty for an accumulated line). `element` marks a line of the
// unit's own elements.
struct Row {
    QString text;
    QString id;
    bool element = false;
};

// Everything the panel shows after a fill.
struct Content {
    QString unit_id;
    QImage picture;  // the unit's map icon
    QString unitname, parentname;
    QString east, north;
    bool state_face = true;    // state 0: the button face colour
    int32_t state_colour = 0;  // otherwise this colour (red in the low byte)
    QString fitness, op_status, unit_class;
    QString supply_req, curr_supply, acc_supply_req, acc_curr_supply;
    QString mia, kia, acc_mia, acc_kia;
    std::vector<Row> elements;      // lstUIfe
    std::vector<Row> subordinates;  // lstUIchildunits
    bool has_waypoints = false;
};

// The quantity in three places: "007", "042", "100"; a negative one keeps
// its sign in front of the padded magnitude ("-03").
QString pad_quantity(int32_t quantity);
// Pieces 1 to 9 of an element line: description, " x ", quantity, ", ",
// experience, " ,ammo = ", ammo and the casualties.
QString element_text(const QString &description, int32_t quantity, const QString &experience, int32_t ammo,
                     int32_t mia, int32_t kia);
// The description of an element: its catalogue entry's (by position) or its
// free text (999). Raises 5 for a position the catalogue lacks.
QString element_description(const oUnitForceElements &fe);
// A line of the unit's own elements: the text, 222 blanks and the ID.
QString element_line(const oUnitForceElements &fe);
// Blanks before a subordinate at depth 1..10.
int indent_of(int depth);
// A subordinate line: indent, name, blank, type, 150 blanks, "###", ID.
QString subordinate_line(const oUnits &u, int depth);

// The panel's content for a unit; the subordinates' elements are added
// after the unit's own while show_all is set. Raises 5 for a unit, HQ or
// subordinate ID that colUnits lacks and for an element number the catalogue
// lacks.
Content build(const QString &unit_id, bool show_all);

// The widget that shows the content. fill shows it; hide(clear) hides it
// (clear: empties it as well).
struct View {
    std::function<void(const Content &)> fill;
    std::function<void(bool clear)> hide;
    const void *owner = nullptr;  // the widget, so that it can leave
};
void set_view(View view);
// Forgets the view of that owner (a panel being destroyed).
void clear_view(const void *owner);

// The panel's grid labels (lblUIeastcoord, lblUInorthcoord) alone, through
// the shell: a unit dragged over the map shows there where it would land.
void show_grid_labels(const QString &east, const QString &north);

// frmMain.show_unit_info: fills and shows the panel for the unit and makes
// it current_unit. Reports its own errors ("Error <n> when displaying unit
// info." and the Check&Repair hint); a failed fill clears and hides the
// panel and leaves current_unit as it was.
void show_unit_info(const QString &unit_id);
// Fills the panel again for current_unit (nothing without one).
void refill();
// Hides the panel (close_unit_info does the rest).
void hide_panel();

// --- The panel's lists and check box -------------------------------------
// A click on an element line: the row's element ID (empty: no element), the
// row is one of the unit's own elements. Answers the angle label's new text
// (nothing: the label stays). Reports its own errors.
std::optional<QString> lstUIfe_Click(const QString &element_id, bool own_element);
// A double click on a subordinate line (an empty ID: no line selected).
void lstUIchildunits_DblClick(const QString &unit_id);
// The accumulation box changed.
void chkShowAllFE_Click(bool checked);

// --- The panel's commands ---------------------------------------------------
// "Select": the HQ becomes the shown and only selected unit.
void cmdSelectHQ_Click();
// "Transfer f.e." for the selected line's element ID; a malformed or empty
// ID is refused with the element message.
void cmdTransferFE_Click(const QString &element_id);
// "Delete f.e.": removes the element at once, then refills the panel.
void cmdDeleteFE_Click(const QString &element_id);
// "CoC": the command lines on or off, by the button's face.
void cmdHierarchy_Click();

// The message of the element buttons for a line without an element.
void element_message();

}  // namespace unit_info
