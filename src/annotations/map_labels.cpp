/*
 * Runs the map-label dialog without a window: each control procedure writes the dialog's values
 * and its preview label, and the OK, delete and exit procedures return what the dialog should
 * become. In create mode OK builds a new record from the preview and leaves it waiting in
 * current_label with placing_label set; place_label then puts its control on the map centred on a
 * press and adds the record to colLabels. In update mode fill_for_update first loads an existing
 * label into the preview, and OK copies the preview back into it. The font size is kept as a
 * possibly fractional value and rounded to whole points for the control.
 */
#include "annotations/map_labels.h"

#include <memory>

#include "annotations/annotation_controls.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"

namespace map_labels {
namespace {

LabelDialogVars &dlg() { return map_labels::dialog_vars(); }
LabelControl &preview() { return map_labels::dialog_vars().lblPreview; }

// The preview label's font size as its control shows it (whole points).
void sync_preview_size() {
    // Rounds halves to even (12.5 gives 12, 13.5 gives 14), then raises anything below 1 to 1 so
    // the control never gets a zero or negative size; the refit follows the new size.
    preview().font_size = static_cast<int>(rounding::round_even(dlg().preview_font_size));
    if (preview().font_size < 1) preview().font_size = 1;
    annotation_controls::fit_to_caption(preview());
}

// The text of an error number for the OK box.
QString description_of(int n) {
    switch (n) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 13: return QStringLiteral("Type mismatch");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 340: return QStringLiteral("Control array element does not exist");
    case 360: return QStringLiteral("Object already loaded");
    case 457: return QStringLiteral("This key is already associated with an element of this collection");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// The label text must be storable in the campaign file before a record
// takes it.
bool text_storable() {
    return entry_text::check(preview().caption, QStringLiteral("The label text"), entry_text::Field::Escaped);
}

Close ok_work() {
    auto &s = state();
    // A refused text returns before anything changes: no record is made or updated and the mode
    // stays.
    if (!text_storable()) return Close::Stay;
    if (update_mode()) {
        // Update mode needs the label being edited; the raise goes to cmdOK_Click's handler, which
        // shows the error and keeps the dialog open.
        if (!s.current_label) raise_error(err::ObjectNotSet);
        copy_preview(*s.current_label);
        // After the update the caption no longer reads "Update", so update_mode() is false on the
        // next use of the dialog.
        dlg().cmdOK_caption = QStringLiteral("Create");
        return Close::Unload;
    }
    // A new label waits in current_label; it enters colLabels when placed.
    auto label = std::make_shared<oLabels>();
    // The record gets its ID now but stays out of colLabels; place_label_work adds it under this
    // ID as key.
    label->ID = object_ids::new_guid();
    copy_preview(*label);
    s.current_label = label;
    s.placing_label = true;
    // Cleared so that the caller can tell the dialog was left through OK; Hide keeps all the
    // values for the next label.
    dlg().labelcancel = false;
    return Close::Hide;
}

}  // namespace

void Form_Load() {
    auto &d = dlg();
    // Replacing the whole struct also clears deleted, labelcancel and the font dialog's remembered
    // styles.
    d = LabelDialogVars{};
    d.loaded = true;
    LabelControl &p = d.lblPreview;
    p.caption.clear();
    p.border_style = 1;
    p.back_style = 1;
    p.fore_color = kWindowText;
    p.back_color = kWindowBackground;
    p.bold = p.italic = p.underline = p.strikethru = false;
    // An empty default_font_name falls back to Arial.
    p.font_name = state().default_font_name.isEmpty() ? QStringLiteral("Arial") : state().default_font_name;
    d.preview_font_size = kDefaultSize;
    p.visible = true;
    sync_preview_size();
}

void ensure_loaded() {
    if (!dlg().loaded) Form_Load();
}

void unload() {
    // The controls go back to their initial contents at the next loading;
    // the public variables are the caller's to read until then.
    dlg().loaded = false;
}

void txtLabeltext_Change(const QString &text) {
    dlg().txtLabeltext = text;
    preview().caption = text;
    sync_preview_size();
}

void chkBorder_Click(bool ticked) {
    dlg().chkBorder = ticked;
    // Ticked means border_style 1, unticked 0; the size is refitted because the border changes it.
    preview().border_style = ticked ? 1 : 0;
    sync_preview_size();
}

void chkTransp_Click(bool ticked) {
    dlg().chkTransp = ticked;
    // A transparent preview has back_style 0 and shows no background, so the background colour
    // button is disabled.
    preview().back_style = ticked ? 0 : 1;
    dlg().cmdBackcolor_enabled = !ticked;
}

void cmdBackcolor_Click() {
    // An empty result (no choice) keeps the current colour.
    if (auto c = ui::current().choose_color(preview().back_color)) preview().back_color = *c;
}

void cmdFontcolor_Click() {
    if (auto c = ui::current().choose_color(preview().fore_color)) preview().fore_color = *c;
}

void cmdFont_Click() {
    auto &d = dlg();
    // Only the name and size come from the preview; the styles are the
    // font dialog's own from its last use.
    ui::FontChoice preset;
    preset.name = preview().font_name;
    // The preset size is rounded halves to even from the fractional stored size.
    preset.size = static_cast<int>(rounding::round_even(d.preview_font_size));
    preset.bold = d.font_bold;
    preset.italic = d.font_italic;
    preset.underline = d.font_underline;
    preset.strikethru = d.font_strikethru;
    auto f = ui::current().choose_font(preset);
    if (!f) return;
    d.font_bold = f->bold;
    d.font_italic = f->italic;
    d.font_underline = f->underline;
    d.font_strikethru = f->strikethru;
    LabelControl &p = preview();
    p.font_name = f->name;
    p.bold = f->bold;
    p.italic = f->italic;
    // The chosen size goes to preview_font_size; sync_preview_size then puts its rounded value on
    // the control.
    d.preview_font_size = f->size;
    p.strikethru = f->strikethru;
    p.underline = f->underline;
    sync_preview_size();
}

// An exact comparison: both "&Create" and "Create" mean create mode.
bool update_mode() { return dlg().cmdOK_caption == QLatin1String("Update"); }

Close cmdOK_Click() {
    try {
        return ok_work();
    } catch (const std::exception &e) {
        // The number and its text from description_of appear in the box; the dialog stays open
        // whatever raised.
        const int n = error_number_of(e);
        ui::msgbox(QStringLiteral("Error when creating labels. Error number %1\nmeaning %2.").arg(n).arg(description_of(n)),
                   ui::OkOnly, ui::NoIcon, ui::kTitle);
        return Close::Stay;
    }
}

Close cmdDelete_Click() {
    auto &s = state();
    // Only Yes goes on; deleted is set only then, so a No leaves it as it was.
    if (ui::msgbox(QStringLiteral("Delete this label?"), ui::YesNo, ui::Question, ui::kTitle) == ui::No)
        return Close::Stay;
    dlg().deleted = true;
    // Only the record leaves colLabels, by its ID key; no map control is touched here.
    if (s.current_label) s.colLabels.remove(s.current_label->ID);
    return Close::Unload;
}

Close cmdCancel_Click() {
    auto &s = state();
    dlg().labelcancel = true;
    // Leaving the create mode drops a label that still waits (its placing
    // failed): nothing is left to place on the next press.
    if (!update_mode() && s.placing_label) {
        s.placing_label = false;
        s.current_label.reset();
    }
    // Every exit path re-enables the shell's "label" items before unloading.
    shell::current().enable_all(QStringLiteral("label"));
    return Close::Unload;
}

void fill_for_update(const oLabels &label) {
    auto &d = dlg();
    LabelControl &p = d.lblPreview;
    p.font_name = label.font_name;
    p.bold = label.font_bold;
    p.back_color = label.backcolor;
    p.back_style = label.backstyle;
    p.border_style = label.borderstyle;
    p.fore_color = label.font_color;
    p.italic = label.font_italic;
    d.preview_font_size = label.font_size;
    p.strikethru = label.font_strikethru;
    p.underline = label.font_underline;
    p.caption = label.text;
    d.txtLabeltext = label.text;
    // The boxes show the label's own border and transparency.
    d.chkBorder = label.borderstyle == 1;
    d.chkTransp = label.backstyle == 0;
    d.cmdBackcolor_enabled = !d.chkTransp;
    // This caption turns update_mode() on, so OK copies the preview back into current_label
    // instead of making a new record.
    d.cmdOK_caption = QStringLiteral("Update");
    d.cmdDelete_enabled = true;
    sync_preview_size();
}

void copy_preview(oLabels &label) {
    const LabelControl &p = preview();
    label.backcolor = p.back_color;
    label.backstyle = p.back_style;
    label.borderstyle = p.border_style;
    label.font_name = p.font_name;
    label.font_bold = p.bold;
    label.font_color = p.fore_color;
    label.font_italic = p.italic;
    // Halves to even: 14.5 is stored as 14.
    label.font_size = rounding::to_int16(dlg().preview_font_size);
    label.font_strikethru = p.strikethru;
    label.font_underline = p.underline;
    label.text = p.caption;
}

void place_label_work(double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    const auto label = s.current_label;
    if (!label) raise_error(err::ObjectNotSet);
    // The new control takes the current count as its index; next is checked first, so a count that
    // would pass the 16-bit range raises before any control is made.
    const int index = s.label_count;
    const int16_t next = rounding::check_int16(static_cast<long long>(index) + 1);
    LabelControl &c = annotation_controls::make_label_control(index, *label);
    try {
        // Centred on the press: a control 80 wide and 20 high at (200, 100) gets left 160 and top
        // 90.
        const int16_t left = rounding::to_int16(x - c.width / 2.0);
        const int16_t top = rounding::to_int16(y - c.height / 2.0);
        s.colLabels.add(label, label->ID);
        label->xcoord = left;
        label->ycoord = top;
        c.top = top;
        c.left = left;
        c.z = m.bring_to_front();
    } catch (...) {
        // No control may stay without its record.
        m.lblUser.unload(index);
        throw;
    }
    // Count and flag change only after every step succeeded, so a failure leaves the label waiting
    // and its index free.
    s.label_count = next;
    s.placing_label = false;
}

void place_label(double x, double y) {
    ui::trap(QStringLiteral(" when placing a label on the map."), [&] { place_label_work(x, y); }, ui::Exclamation,
             ui::kTitle);
}

void apply_to_control(int index, const oLabels &label) {
    LabelControl &c = state().frmMain.lblUser[index];
    c.caption = label.text;
    c.fore_color = label.font_color;
    c.back_color = label.backcolor;
    c.back_style = label.backstyle;
    c.border_style = label.borderstyle;
    c.bold = label.font_bold;
    c.italic = label.font_italic;
    c.font_name = label.font_name;
    // The record's whole-point size goes straight to the control.
    c.font_size = label.font_size;
    c.strikethru = label.font_strikethru;
    c.underline = label.font_underline;
    // Only the size is refitted; top and left keep the control's place.
    annotation_controls::fit_to_caption(c);
}

void forget_press_before_double_click() {
    auto &m = state().frmMain;
    // The band is hidden and zero-sized, and the pan and button-down flags cleared, so nothing
    // armed by the first click acts later.
    m.shpRubberband.visible = false;
    m.shpRubberband.width = m.shpRubberband.height = 0;
    m.pan_armed = false;
    m.button_down = false;
}

// One set of dialog values per campaign state, kept among its features.
LabelDialogVars &dialog_vars() { return state().features.get<LabelDialogVars>(); }

}  // namespace map_labels
