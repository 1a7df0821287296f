#pragma once
// Edit > "Delete everything...": clears the map of every campaign object
// while the reference data (towns, catalogues, players), the clock, the
// display options and the save choices stay.
#include <QStringList>

namespace delete_everything {

// The tool bar buttons whose pressed look belongs to a tool that Delete
// everything ends.
const QStringList &tool_buttons();

// Ends every tool (first the endings the features gave `tool_endings`),
// frees every map control, empties the map collections, the selection and
// the range circles, forgets every current object and pick, starts the
// control counters again at 1, frees every hold of the tool bar lock,
// releases the tools' pressed buttons and rubber lines, empties the panel
// slot and repaints.
void clear_everything();

// The menu command: asks "Delete everything on the map?" and clears on Yes.
// Reports its own errors.
void mnuDeleteAll_Click();

}  // namespace delete_everything
