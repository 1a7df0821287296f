// A unit's block of a campaign or unit-list file (campaign_reader.h).
#include "files/campaign_reader.h"

#include "base/error.h"
#include "base/rounding.h"
#include "base/seq_text.h"
#include "files/campaign_reader_parts.h"
#include "files/renamed_unit_types.h"

namespace campaign_file {

using namespace reading;

std::shared_ptr<oUnits> read_unit_block(seqtext::Reader &r, const Layout &layout, SharedTexts *shared) {
    // Without a SharedTexts, as for unit list files, each text is kept as read.
    auto share = [shared](QString text) { return shared ? shared->take(std::move(text)) : text; };
    auto u = std::make_shared<oUnits>();
    u->affiliation = r.text();
    {
        // Kept as read; drawing uses the rounded colour.
        const double c = r.dbl();
        try {
            // An out-of-range colour is raised again through the reader with the same error
            // number.
            u->color = rounding::to_int32(c);
        } catch (const AppError &e) {
            r.refuse(e.number(), QStringLiteral("a number out of range"));
        }
        // The fraction is kept only when there is one. For example, 255.5 is stored in
        // color_as_read, while 255.0 leaves it unset.
        if (c != std::floor(c)) u->color_as_read = c;
    }
    u->echelon = r.text();
    u->gm_email = r.text();
    u->gm_name = r.text_escaped();
    u->ID = share(r.text());
    u->name = share(r.text_escaped());
    u->nationality = r.text();
    u->parent_ID = share(r.text());
    u->parent_name = share(r.text_escaped());
    u->player_email = r.text();
    u->player_name = r.text_escaped();
    u->symbol = share(r.text());
    u->unittype = r.text();
    u->xcoord = r.int16();
    u->ycoord = r.int16();
    u->supply_req = r.int16();
    u->current_supply = r.int16();
    u->op_status = r.text();
    u->fitness = r.text();
    u->order_id = r.text();
    if (layout.unit_state) u->state = r.int16();
    r.end_record();

    // This needs both the class and the echelon, so it runs after the whole line has been read.
    u->order_id = normalised_unit_class(u->order_id, u->echelon);
    // The cut comes before renew, so renew sees the cut path.
    if (layout.cut_symbol_path) u->symbol = cut_symbol_path(u->symbol);
    // A symbol that renew changed is shared again so it matches equal texts read later.
    if (renamed_unit_types::renew(*u)) u->symbol = share(u->symbol);

    int n = read_count(r);
    u->children.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<oChildren>();
        c->ID = share(r.text());
        c->name = share(r.text_escaped());
        r.end_record();
        // When a subordinate ID repeats, the first entry is kept and later ones are dropped. The
        // same holds for force elements and waypoints.
        add_unless_present(u->children, c);
    }

    n = read_count(r);
    u->force_elements.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = r.text();
        fe->ammo = r.int16();
        fe->experience = r.text();
        fe->Index = r.int16();
        fe->quantity = r.int16();
        fe->FireFanAngle = r.int16();
        fe->MIA = r.int16();
        fe->KIA = r.int16();
        // Layouts without free text leave this field at its default.
        if (layout.fe_free_text) fe->free_text = r.text();
        r.end_record();
        add_unless_present(u->force_elements, fe);
    }

    // The area of operation is a counted point list that lies between the force elements and the
    // waypoints.
    read_points(r, u->area_of_opeartion);

    n = read_count(r);
    u->waypoints.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto w = std::make_shared<oWaypoint>();
        w->end_day = r.text_shared();
        w->end_hour = r.text_shared();
        w->end_minute = r.text_shared();
        w->end_month = r.text_shared();
        w->end_year = r.text_shared();
        w->ID = r.text();
        w->notes = r.text_escaped();
        // Empty notes are not shared, so only notes with text go into the set.
        if (!w->notes.isEmpty()) w->notes = share(w->notes);
        w->speed = r.dbl();
        w->start_day = r.text_shared();
        w->start_hour = r.text_shared();
        w->start_minute = r.text_shared();
        w->start_month = r.text_shared();
        w->start_year = r.text_shared();
        w->X = r.single();
        w->Y = r.single();
        w->range = r.int16();
        r.end_record();
        add_unless_present(u->waypoints, w);
    }
    return u;
}

}  // namespace campaign_file
