/*
 * Runs the steps that presses on map icons and labels share. These steps edit colSelectedUnits
 * together with each icon's border mark, record the pressed icon, and arm drags through
 * drag_armed. Menu state and the closing of the panel go to the selection helpers.
 */
#include "interaction/object_press.h"

#include "annotations/shape_tools.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "interaction/selection.h"
#include "units/unit_info.h"

namespace object_press {

void ctrl_toggle(int index) {
    auto &s = state();
    auto &icon = s.frmMain.imgUnit[index];
    // The icon's tag holds the unit ID that keys both colUnits and the selection.
    const auto u = s.colUnits.item(icon.tag);
    if (icon.border) {
        s.colSelectedUnits.remove(u->ID);
        icon.border = false;
    } else {
        s.colSelectedUnits.add(u, u->ID);
        if (s.colSelectedUnits.count() > 1) selection::close_unit_info();
        icon.border = true;
    }
    selection::set_menu_state(s.colSelectedUnits.count() > 1 ? selection::kMulti : selection::kSingle);
    shell::current().refresh_map();
}

void clear_single() { selection::clear_unit_selection(); }

void record_pressed(int index) {
    auto &m = state().frmMain;
    // The record is skipped only when all three modes are on together.
    if (m.place_unit && m.move_point_mode && m.draw_lines_mode) return;
    m.clicked_img_index = static_cast<int16_t>(index);
}

void arm_icon_drag(int index) { state().frmMain.drag_armed = {MapControlKind::UnitIcon, index}; }

void select_and_show(int index, int button) {
    auto &s = state();
    // A multi-selection is kept as it is, but a right press still opens the pop-up.
    if (s.colSelectedUnits.count() < 2) {
        const QString id = s.frmMain.imgUnit[index].tag;
        // The selection is replaced: no other icon keeps its mark.
        for (const auto &old : s.colSelectedUnits.items())
            if (s.frmMain.imgUnit.exists(old->img_index)) s.frmMain.imgUnit[old->img_index].border = false;
        selection::select_only(id);
        s.frmMain.imgUnit[index].border = true;
        unit_info::show_unit_info(id);
        shell::current().refresh_map();
    }
    if (button == 2) shell::current().popup(QStringLiteral("mnuUnitPopup"));
}

void arm_label_drag(int index, bool shape_caption) {
    // The caption's shape is picked before the drag is armed.
    if (shape_caption) shapes::pick_caption_shape(index);
    state().frmMain.drag_armed = {shape_caption ? MapControlKind::ShapeCaption : MapControlKind::MapLabel, index};
}

}  // namespace object_press
