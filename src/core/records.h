#pragma once
// The campaign's record types: plain records with public fields in their
// declared order, no behaviour and no defaults beyond the empty value of each
// field (empty text, 0, False). Whoever creates a record gives its collection
// fields their content. Records are shared by reference (std::shared_ptr).
#include <QString>
#include <optional>
#include <cstdint>
#include <memory>

#include "base/shared_text.h"
#include "core/collection.h"

struct oUnits;

struct oChildren {
    // The unit the ID named the last time it was looked up among the
    // campaign's units (linked_unit() in campaign_state.h), with the stamp
    // of their keys then and the ID it was looked up by. Not part of the
    // record's value. (First, next to the ID: a walk of a large tree reads
    // these fields of every link.)
    struct Lookup {
        const oUnits *unit = nullptr;
        uint64_t stamp = 0;
        QString id;
    };
    mutable Lookup looked_up;

    QString ID;    // the referenced unit's ID (empty in a list's divider row)
    QString name;  // subordinate's name, or a list row's depth / "<divider>"
};

struct oCoordinates {
    int32_t x_cor = 0;
    int32_t y_cor = 0;
};
// Points are listed in order, never under a key.
template <>
struct collection_keyed<oCoordinates> : std::false_type {};

struct oUnitForceElements {
    QString ID;
    int16_t Index = 0;  // catalogue number, or 999 for a free-text element
    int16_t quantity = 0;
    QString experience;
    int16_t ammo = 0;
    int16_t FireFanAngle = 0;
    int16_t KIA = 0;
    int16_t MIA = 0;
    QString free_text;
};

// Accumulated totals of the elements of one Index and experience.
struct oAccuUFE : oUnitForceElements {};

struct oWaypoint {
    QString ID;
    double speed = 0;
    // The dates recur from waypoint to waypoint: copies share their text.
    SharedText start_year, start_month, start_day, start_hour, start_minute;
    SharedText end_year, end_month, end_day, end_hour, end_minute;
    QString notes;
    float X = 0;
    float Y = 0;
    int16_t range = 0;
};

struct oUnits {
    QString ID;
    QString unittype;
    QString symbol;     // "\data\forces\...", relative to the program folder
    int32_t color = 0;  // 24-bit RGB, red in the low byte
    int16_t xcoord = 0;
    int16_t ycoord = 0;
    // Next to the position: walks of the HQ tree read both of every unit.
    Collection<oChildren> children;  // keyed by subordinate ID
    QString name;
    QString echelon;
    QString nationality;
    QString affiliation;  // "Allied" or "Axis"
    QString player_name, player_email;
    QString gm_name, gm_email;
    QString parent_ID;
    QString parent_name;
    Collection<oUnitForceElements> force_elements;  // keyed by element ID
    int16_t img_index = 0;
    Collection<oCoordinates> area_of_opeartion;  // relative to the unit
    int16_t supply_req = 0;
    int16_t current_supply = 0;
    QString op_status;
    QString fitness;
    QString order_id;
    Collection<oWaypoint> waypoints;  // keyed by waypoint ID, route order
    int16_t state = 0;                // 0 none, 1 good, 2 moderate, 3 bad, 4 critical

    // The colour's number as a file gave it, when it was not whole (255.5):
    // a save writes it back as read while `color` is still its rounding.
    // Everything that draws uses `color`.
    std::optional<double> color_as_read;

    // What the fire fans read of the unit's elements (firefans.cpp), kept
    // while the stamp of the elements' keys and the catalogue (its keys and
    // entries) are those it was made under: elements get their catalogue
    // number before they join a unit. Not part of the record's value.
    struct FanSummary {
        uint64_t elements = 0, catalogue = 0;  // 0: never made
        float reach = 0;        // the largest fan radius in map pixels (0: none shows)
        bool artillery = false;  // an element draws a fan
        bool missing = false;    // an element's number is not in the catalogue
    };
    mutable FanSummary fan_summary;
};

struct oForceElements {
    int16_t ID = 0;
    int16_t affiliation = 0;  // 0 Allied, 1 Axis
    int16_t force_type = 0;   // 0 Infantry ... 4 Artillery ... 6 Headquarter
    QString description;
    bool firefan = false;
    int16_t min_range = 0;
    int16_t max_range = 0;
    int16_t rof = 0;
    int16_t max_ammo = 0;
};

struct oUnitTypes {
    QString unittype;
    QString echelon;
    QString nationality;  // "Allied" or "Axis"
    QString fullname;     // "\data\forces\<side> forces\<file>.gif"
};

struct oLines {
    int32_t linecolor = 0;
    int16_t linestyle = 0;  // 1 solid ... 5 dash-dot-dot
    int16_t linewidth = 0;
    Collection<oCoordinates> colCoords;
    bool is_arrow = false;
    bool is_polyline = false;
    bool is_boundry = false;
    QString boundry_size;
    int32_t arrow1_x = 0, arrow2_x = 0, arrow1_y = 0, arrow2_y = 0;
};

struct oPolygons {
    QString ID;
    int32_t bordercolor = 0;
    int16_t borderwidth = 0;
    int32_t fillcolor = 0;
    int16_t drawmode = 0;  // 13 copy pen, 9 mask pen
    QString notes;
    int32_t fontcolor = 0;
    Collection<oCoordinates> coordinates;
};

struct oShapes {
    QString ID;
    int16_t shape_index = 0;
    int16_t xcoord = 0, ycoord = 0;
    int32_t bordercolor = 0;
    int16_t borderwidth = 0;
    int32_t fillcolor = 0;
    int16_t width = 0, height = 0;
    QString notes;
    int32_t notescolor = 0;
    QString notesfont;
    int16_t notesfontsize = 0;
    bool notesfontbold = false, notesfontitalic = false;
    int16_t drawmode = 0;
    int16_t shape = 0;  // 0 rectangle ... 5 rounded square
};

struct oLabels {
    QString ID;
    int16_t xcoord = 0, ycoord = 0;
    QString text;
    QString font_name;
    int32_t font_color = 0;
    bool font_bold = false, font_italic = false, font_underline = false, font_strikethru = false;
    int16_t font_size = 0;
    int32_t backcolor = 0;
    int16_t borderstyle = 0;
    int16_t backstyle = 0;
};

struct oFireMission {
    QString ID;
    QString notes;
    int16_t missionclass = 0;
    int16_t missiontype = 0;
    QString start_year, start_month, start_day, start_hour, start_minute;
    QString end_year, end_month, end_day, end_hour, end_minute;
    QString numbtarget_id;
    int16_t pattern = 0;
    int16_t line_length = 0;
    int16_t line_angle = 0;
    int16_t xcoord = 0, ycoord = 0;
    QString assigned_to;
    QString affiliation;
    int16_t rate = 0;
    int16_t shells = 0;
};

struct oTowns {
    QString axis_name;
    QString allied_name;
    int16_t population = 0;
    QString notes;
    QString xcoord;  // easting, four digits EEee
    QString ycoord;  // northing, four digits NNnn
    QString ID;
};

// A person with a mail address; keyed by name in its collection.
struct oPerson {
    QString name;
    QString email;
};
struct oGermanPlayers : oPerson {};   // Axis players
struct oRussianPlayers : oPerson {};  // Allied players
struct oGameMasters : oPerson {};
