#pragma once
// The detailed overview report (Reports > "List all units..."): a plain-text
// file (*.txt, Windows-1252, CR LF) of every unit of the campaign with its
// side, name, type, grid position, operational status, a table of its force
// elements and a table of its waypoints. Nothing reads it back.
//
// Numbers are written with a sign position (a blank, or '-') and one
// trailing blank; the tables pad each column so that, for values of the
// usual widths, the digits stand under their headings. A longer value moves
// the rest of its line to the right.
//
// A unit in the unit tray has no map position: it is reported "in unit
// tray". An element whose catalogue entry is missing is reported as
// "(unknown element <n>)".
#include <QByteArray>
#include <QString>

struct CampaignState;

namespace overview_report {

// A number as the report writes it: " 12 ", "-3 "; a speed with a fraction
// takes the decimal separator of the user's locale (QLocale()).
QString number(double v);
// The count of characters of number(v) without its sign position and its
// trailing blank: 1 for 7 and for -7, 3 for 250.
int digit_count(double v);

// The description of a force element in the report: the catalogue entry at
// position Index of colForceElements, the free text of a free-text element
// (Index 999), or "(unknown element <n>)".
QString element_description(const CampaignState &s, int index, const QString &free_text);

// The whole report of the campaign, encoded. Raises on a position that
// cannot be turned into a grid reference.
QByteArray report_bytes(const CampaignState &s);

// Reports > "List all units...": the save dialog (Cancel ends silently),
// ".txt" added to a name without an extension, the file written at once.
// Reports its own errors: "Error <n> when writing the report. Nothing was
// saved."; the old file is left as it was.
void mnuListUnits_Click();

}  // namespace overview_report
