#pragma once
// Unit symbol pictures, 29 x 31 pixels: a frame whose inside is pure white
// (the program paints the unit's colour over exactly those pixels), a black
// branch sign inside it and the echelon mark above it. Drawn pixel by pixel
// with no smoothing, so every pixel is one of three exact colours.
#include <QRgb>
#include <QString>
#include <QStringList>
#include <vector>

#include "gif_writer.h"

namespace refgen {

constexpr int kSymbolWidth = 29;
constexpr int kSymbolHeight = 31;

// Palette of every symbol picture.
constexpr uint8_t kSymbolBackground = 0;
constexpr uint8_t kSymbolWhite = 1;
constexpr uint8_t kSymbolInk = 2;
constexpr QRgb kSymbolBackgroundColour = 0xFFF0F0F0;  // light grey: never coloured by the program

enum class Side { Allied, Axis };
enum class Echelon { None, Team, Squad, Platoon, Company, Battalion, Regiment, Brigade, Division, Corps, Army };
enum class Branch {
    None, Infantry, Armour, Mechanised, Motorised, Artillery, Rocket, Mortar, Recon, Cavalry,
    AntiTank, AntiAir, Engineer, Headquarters, Observation, Sniper, Supply
};

struct SymbolDef {
    QString name;      // file name without ".gif"
    Branch branch;
    Echelon echelon;   // the mark drawn; batteries carry the company mark
};

// The symbols written for one side. The program reads meaning from the
// names, so each name is chosen for those readings:
// - the fire-mission window lists units whose symbol path holds "Artillery"
//   (same case): every gun, howitzer and rocket battery has that word, and
//   no other type;
// - the security zones' keyword test (case-sensitive substrings such as
//   "Mortar", "Flak", "Artillery", "AT", "AA", "IG"): every fire-support
//   type (artillery, rockets, mortars, flak, anti-tank guns) passes it and
//   no other type does, so no other name may hold "AT", "AA" or "IG" in
//   capitals, not even inside a word;
// - the echelon read from the name (the first of army, corps, division,
//   brigade, regiment, battalion, company, platoon, squad, team, battery,
//   lower case or capitalised, anywhere in the name) is the mark drawn, or
//   "Battery" for a battery; so no "Squadron" (it reads as a squad);
// - the recon zone: the types with the recon sign hold "Recon".
std::vector<SymbolDef> symbol_list(Side side);

// Names the side folders held before (without ".gif"). The generator
// removes them from a program folder it writes again, so that the unit
// type catalogue, made from every picture there, does not list them; the
// campaign reader turns a stored unit of such a type into its new type.
const QStringList &retired_symbol_names();

IndexedImage draw_symbol(Side side, Branch branch, Echelon echelon);
// The plain frame, white inside, with no sign and no mark.
IndexedImage draw_blank_symbol();

// Whether (x, y) lies inside the side's frame (frame line included).
bool in_frame(Side side, int x, int y);

}  // namespace refgen
