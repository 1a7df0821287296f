/*
 * Reads the town list into colTowns, keeping the first town for each ID, and writes it back out.
 * Before writing, towns_file asks unsaved_town for any field the file cannot hold and throws with
 * that message, so save_towns writes nothing. Otherwise the writer emits the same seven fields in
 * the order read_towns reads them.
 */
#include "core/towns.h"

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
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
        // A repeated ID is skipped rather than replacing the town already kept, so the first
        // occurrence in the file wins.
        if (!state().colTowns.contains(t->ID)) state().colTowns.add(t, t->ID);
    }
}

void load_towns() {
    // The read runs inside trap_file, which is given the tail of the error message and the box's
    // icon and title.
    seqtext::trap_file(" when loading towns data.", [] {
        auto in = seqtext::Reader::from_file(program_paths::under_app("data/towns.txt"));
        read_towns(in);
    }, ui::NoIcon, ui::kTitle);
}

}  // namespace refdata

namespace refdata {

QString unsaved_town() {
    const char *edit = "Edit the town so that the file can hold it.";
    for (const auto &t : state().colTowns) {
        struct Field {
            const char *what;
            const QString &text;
            const char *remedy;
        };
        // In the editor's words; the ID is not the editor's to change.
        const Field fields[] = {
            {"German name", t->axis_name, edit},
            {"Soviet name", t->allied_name, edit},
            {"easting", t->xcoord, edit},
            {"northing", t->ycoord, edit},
            {"notes", t->notes, edit},
            {"ID", t->ID, "Delete the town and add it again."},
        };
        for (const auto &f : fields) {
            const QString why = entry_text::problem(f.text, entry_text::Field::Plain);
            if (why.isEmpty()) continue;
            // Only the first failing field of the first failing town is reported, and the town is
            // named by its German name even when that is the field at fault.
            return QStringLiteral("The %1 of the town '%2' cannot be saved: %3\n%4 Nothing was saved.")
                .arg(QLatin1String(f.what), t->axis_name, why, QLatin1String(f.remedy));
        }
    }
    return {};
}

QByteArray towns_file() {
    // Never a file that reads back as another list.
    if (const QString why = unsaved_town(); !why.isEmpty()) throw seqtext::FileError(err::TypeMismatch, why);
    seqtext::Writer w;
    for (const auto &t : state().colTowns)
        w.text(t->axis_name).text(t->allied_name).text(t->xcoord).text(t->ycoord).text(t->notes)
            .integer(t->population).text(t->ID).end_record();
    return w.bytes();
}

void save_towns() { seqtext::save_atomic(program_paths::under_app("data/towns.txt"), towns_file()); }

}  // namespace refdata
