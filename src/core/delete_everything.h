#pragma once
// Edit > "Delete everything...": clears the map of every campaign object
// while the reference data (towns, catalogues, players), the clock, the
// display options and the save choices stay.
#include <QStringList>
#include <functional>

namespace delete_everything {

// The tool bar buttons whose pressed look belongs to a tool that Delete
// everything ends.
const QStringList &tool_buttons();

// Ends every tool (the features' endings first), frees every map control,
// empties the map collections, the selection and the range circles,
// forgets every current object and pick, starts the control counters again
// at 1, frees every hold of the tool bar lock, releases the tools' pressed
// buttons and rubber lines, empties the panel slot and repaints.
void clear_everything();

// A tool that its flags alone do not end (a dialog open beside the map, a
// tool panel with its buttons) gives here how it ends, as its own Exit
// does; clear_everything runs every ending first. One ending per name: a
// feature installed again (a new window) replaces its own.
void set_tool_ending(const QString &name, std::function<void()> end);

// The menu command: asks "Delete everything on the map?" and clears on Yes.
// Reports its own errors.
void mnuDeleteAll_Click();

}  // namespace delete_everything
