#pragma once
// How the tools that outlive the holds Delete everything can see end: a
// dialog open beside the map, a tool panel with its buttons. Each feature
// gives its ending here, as its own Exit does; Delete everything runs every
// ending before it clears the map.
#include <QString>
#include <functional>

namespace tool_endings {

// One ending per name: a feature installed again (a new window) replaces
// its own.
void set(const QString &name, std::function<void()> end);

// Runs every ending given, in the order of their names.
void end_all();

}  // namespace tool_endings
