#pragma once
// The sample campaign for new users, "Upper Vosk": a Soviet rifle division
// with a tank brigade attacking across the Vosk against a German infantry
// division with a panzer battalion, late November 1942. Both orders of
// battle with their HQ links, force elements, areas of operation and a
// route, map labels, shapes, lines, polygons and fire missions, placed at
// the towns of the program folder's town list.
//
// Deterministic: object IDs are name-based, positions come from the town
// list, so the same program folder always gives the same file.

namespace sample_campaign {

// Replaces the campaign in state() by the sample. state().app_path must be
// a program folder holding data/towns.txt, data/forces/elements.txt and the
// unit symbols; a town, catalogue entry or symbol that is not there raises
// AppError (53 for a file, 5 for an entry), naming it.
void build();

}  // namespace sample_campaign
