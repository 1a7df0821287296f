#pragma once
// Unit symbol pictures, 29 x 31 pixels: a frame whose inside is pure white
// (the program paints the unit's colour over exactly those pixels), a black
// branch sign inside it and the echelon mark above it. Drawn pixel by pixel
// with no smoothing, so every pixel is one of three exact colours.
#include <QRgb>
#include <QString>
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
    Echelon echelon;   // the mark drawn; batteries and squadrons carry the company mark
};

// The symbols written for one side.
std::vector<SymbolDef> symbol_list(Side side);

IndexedImage draw_symbol(Side side, Branch branch, Echelon echelon);
// The plain frame, white inside, with no sign and no mark.
IndexedImage draw_blank_symbol();

// Whether (x, y) lies inside the side's frame (frame line included).
bool in_frame(Side side, int x, int y);

}  // namespace refgen
