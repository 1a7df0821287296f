#include "core/towns.h"

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_messages.h"
#include "core/program_paths.h"
#include "core/ui.h"

namespace refdata {

void read_towns(seqtext::Reader &in) {
    while (!in.at_end()) {
        auto t = std::make_shared<oTowns>();
        t->axis_name = in.text();
        t->allied_name = in.text();
        t->xcoord = in.text();
        t->ycoord = in.text();
        t->notes = in.text();
        t->population = in.int16();
        t->ID = in.text();
        in.end_record();
        if (!state().colTowns.contains(t->ID)) state().colTowns.add(t, t->ID);
    }
}

void load_towns() {
    seqtext::trap_file(" when loading towns data.", [] {
        auto in = seqtext::Reader::from_file(program_paths::under_app("data/towns.txt"));
        read_towns(in);
    }, ui::NoIcon, ui::kTitle);
}

}  // namespace refdata

namespace refdata {

QByteArray towns_file() {
    seqtext::Writer w;
    for (const auto &t : state().colTowns)
        w.text(t->axis_name).text(t->allied_name).text(t->xcoord).text(t->ycoord).text(t->notes)
            .integer(t->population).text(t->ID).end_record();
    return w.bytes();
}

void save_towns() { seqtext::save_atomic(program_paths::under_app("data/towns.txt"), towns_file()); }

}  // namespace refdata
