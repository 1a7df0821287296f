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

// Ends every tool (the given endings first), frees every map control, empties the map collections,
// the selection and the range circles, forgets every current object and
// pick, starts the control counters again at 1, releases the tool bar lock
// and the tools' pressed buttons, empties the panel slot and repaints.
void clear_everything();

// A tool that outlives the lock's holders (a dialog open beside the map)
// gives here how it ends; clear_everything ends it first. One ending per
// name: a feature installed again replaces its own.
void set_tool_ending(const QString &name, std::function<void()> end);

// The menu command: asks "Delete everything on the map?" and clears on Yes.
// Reports its own errors.
void mnuDeleteAll_Click();

}  // namespace delete_everything
