#pragma once
// Writes the program's reference data into a program folder: map/ (the map
// picture, its overviews, splash, legend and about card) and data/ (unit
// symbols, force-element catalogue, towns, players).
#include <QString>
#include <functional>

namespace refgen {

// Called with a short step name and the seconds it took.
using StepReport = std::function<void(const QString &step, double seconds)>;

// Everything, deterministically. Needs a QGuiApplication (for fonts).
// Returns false and sets *error when a folder or file cannot be written.
bool write_reference_data(const QString &folder, QString *error, const StepReport &report = {});

// Only the parts that need no map: symbols and the text files.
bool write_symbols(const QString &folder, QString *error);
bool write_text_files(const QString &folder, QString *error);

}  // namespace refgen
