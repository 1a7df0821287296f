/*
 * Reads the force-element catalogue file record by record into colForceElements, keyed by a text
 * form of each number. Loading runs the reader inside trap_file, so a failure becomes one message
 * box while earlier entries stay.
 */
#include "core/force_element_catalogue.h"

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_messages.h"
#include "core/program_paths.h"
#include "core/ui.h"

namespace refdata {

QString force_element_key(int number) {
    // The space puts non-negative numbers in the form a minus sign gives negative ones, so 12 and
    // -12 get distinct keys of equal length.
    return number < 0 ? QString::number(number) : " " + QString::number(number);
}

void read_force_element_types(seqtext::Reader &in) {
    while (!in.at_end()) {
        auto fe = std::make_shared<oForceElements>();
        fe->ID = in.int16();
        fe->affiliation = in.int16();
        fe->force_type = in.int16();
        fe->description = in.text();
        fe->firefan = in.boolean();
        fe->min_range = in.int16();
        fe->max_range = in.int16();
        fe->rof = in.int16();
        fe->max_ammo = in.int16();
        in.int16();  // tenth field, not used
        // The duplicate check comes after the record's ten fields and its end are read.
        in.end_record();
        if (state().colForceElements.contains(force_element_key(fe->ID)))
            in.refuse(err::DuplicateKey, QStringLiteral("the number %1 is listed twice").arg(fe->ID));
        state().colForceElements.add(fe, force_element_key(fe->ID));
    }
}

void load_force_element_types() {
    // The text users know; the file and line, or the system's reason, below.
    seqtext::trap_file(" when loading force element types.", [] {
        auto in = seqtext::Reader::from_file(program_paths::under_app("data/forces/elements.txt"));
        read_force_element_types(in);
    }, ui::Exclamation, ui::kTitle);
}

}  // namespace refdata
