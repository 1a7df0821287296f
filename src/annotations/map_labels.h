#pragma once
// Map labels: free text on the map. The label dialog's procedures work on
// map_labels::dialog_vars() (its controls and preview label) so that they run and are
// tested without a window; the dialog widget only shows those values and
// calls these procedures. Placing a waiting label, restyling a label's
// control after an edit and finding the label under a map point are here
// too.
#include <QString>
#include <cstdint>

#include "core/records.h"
#include "core/map_controls.h"

namespace map_labels {

// The map-label dialog (frmLabel): what its controls hold, its preview label
// and its public variables. It lasts while the dialog is loaded (hidden after
// "Create", it keeps all of it); unloading and loading again starts it from
// the initial contents, while `deleted` and `labelcancel` are read by the
// dialog's caller after it has closed.
struct LabelDialogVars {
    bool loaded = false;
    bool deleted = false, labelcancel = false;
    QString txtLabeltext;
    bool chkBorder = true, chkTransp = false;
    bool cmdBackcolor_enabled = true, cmdDelete_enabled = false;
    QString cmdOK_caption = QStringLiteral("&Create");
    // The preview label: caption, colours, back and border style, font.
    LabelControl lblPreview;
    double preview_font_size = 14;  // points, may hold a fraction
    // The font dialog's styles as its last use since the loading left them.
    bool font_bold = false, font_italic = false, font_underline = false, font_strikethru = false;
};
// The dialog's values (the campaign state's).
LabelDialogVars &dialog_vars();

// The system colours a new label starts with: window text, window background.
constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008u);
constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005u);
// The preview's font size when the dialog is loaded.
constexpr double kDefaultSize = 14;

// What a dialog procedure leaves the dialog in: still open, hidden (keeping
// its contents for the next label) or unloaded (back to the initial
// contents at its next opening).
enum class Close { Stay, Hide, Unload };

// Loading the dialog: the initial contents (empty text, "Border" ticked,
// "Transparent" not, background colour button on, "&Delete" off, OK
// "&Create", an empty bordered opaque preview in default_font_name at size
// 14 with the system colours) and both public variables False.
void Form_Load();
// Loads the dialog unless it is loaded.
void ensure_loaded();
// Unloads it: the next opening loads it afresh. The public variables stay.
void unload();

// The dialog's controls.
void txtLabeltext_Change(const QString &text);
void chkBorder_Click(bool ticked);
void chkTransp_Click(bool ticked);
void cmdBackcolor_Click();
void cmdFontcolor_Click();
void cmdFont_Click();
// OK: in create mode a new label waits to be placed (Hide); in update mode
// current_label takes the preview (Unload). A refused text keeps it open.
Close cmdOK_Click();
// "&Delete": asks, and on Yes removes current_label from colLabels.
Close cmdDelete_Click();
// "&Exit" (also the Esc key and the window's close box).
Close cmdCancel_Click();

// True when OK's caption means update mode.
bool update_mode();

// Fills the loaded dialog with a label for editing: the preview, the text,
// "Border", "Transparent" and the background colour button from the label,
// OK captioned "Update", "&Delete" enabled.
void fill_for_update(const oLabels &label);

// The record's style and text from the preview (font size rounded, halves
// to even).
void copy_preview(oLabels &label);

// Places current_label centred on (x, y): its control at label_count, the
// record into colLabels, label_count raised, placing_label off. On failure
// "Error <n> when placing a label on the map." and nothing of the label is
// left behind: no control, no record, the label still waiting.
void place_label(double x, double y);
// The same without the message (raises).
void place_label_work(double x, double y);

// Restyles lblUser(index) from the record: text, colours, back and border
// style and font; its top-left corner stays, its size follows the text.
void apply_to_control(int index, const oLabels &label);

// A double click on a map label: clears what the press before it armed on
// the map (the selection band, a pan), so that only the editing follows.
void forget_press_before_double_click();

}  // namespace map_labels
