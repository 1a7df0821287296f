#include "core/towns_editor.h"

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/grid.h"
#include "core/object_ids.h"
#include "core/towns.h"
#include "core/ui.h"

namespace towns_editor {
namespace {

bool all_digits(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The first two and the last two characters of a box, joined.
QString four_digits(const QString &box) { return box.left(2) + box.right(2); }

// Where a character sorts: its Windows-1252 code, the names' code in the
// towns file. A character 1252 cannot hold (it never comes from the file,
// and the editor refuses it) sorts after all of them, by its Unicode value.
char32_t sort_key(char32_t c) {
    const int code = seqtext::code_1252(c);
    return code >= 0 ? char32_t(code) : 0x100 + c;
}

// Binary order of the Windows-1252 codes, character by character, no
// locale: capitals before small letters, a name before its longer names.
bool sorts_before(const QString &a, const QString &b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ka = sort_key(seqtext::next_char(a, i)), kb = sort_key(seqtext::next_char(b, j));
        if (ka != kb) return ka < kb;
    }
    return i == a.size() && j < b.size();
}

void refuse(const QString &text) { ui::msgbox(text, ui::OkOnly, ui::Exclamation, ui::kProgramTitle); }

}  // namespace

void sort_towns() {
    auto &col = state().colTowns;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 1; i < col.count(); ++i) {
            const auto a = col.item(i);
            const auto b = col.item(i + 1);
            if (sorts_before(b->axis_name, a->axis_name)) {
                col.remove(i + 1);
                col.add(b, b->ID, i);
                swapped = true;
            }
        }
    }
}

QString shown(const QString &stored) { return stored.left(2) + "." + stored.right(2); }

std::shared_ptr<oTowns> town_at(int position) {
    const auto &col = state().colTowns;
    if (position < 1 || position > col.count()) return nullptr;
    return col.item(position);
}

bool check(const Fields &f) {
    const QString east = four_digits(f.east), north = four_digits(f.north);
    if (east.size() != 4 || north.size() != 4 || !all_digits(east) || !all_digits(north)) {
        refuse("Please enter town coordinates using the format NN.NN!");
        return false;
    }
    if (!all_digits(f.population)) {
        refuse("Please use only digits in the population field!");
        return false;
    }
    bool ok = false;
    const qulonglong people = f.population.toULongLong(&ok);
    if (!ok || people > 32767) {
        refuse("The population must be a number from 0 to 32,767.");
        return false;
    }
    // In a box titled as the dialog's others.
    auto storable = [](const QString &text, const QString &what) {
        return entry_text::check(text, what, entry_text::Field::Plain, ui::kProgramTitle);
    };
    return storable(f.german_name, "The German name") && storable(f.soviet_name, "The Soviet name") &&
           storable(f.notes, "The notes");
}

void apply(const QString &new_edit, const Fields &f) {
    auto &s = state();
    std::shared_ptr<oTowns> t;
    if (new_edit == QLatin1String("new")) {
        t = std::make_shared<oTowns>();
    } else {
        if (!s.current_town) raise_error(err::ObjectNotSet);
        t = s.current_town;
    }
    t->allied_name = f.soviet_name;
    t->axis_name = f.german_name;
    t->notes = f.notes;
    t->population = static_cast<int16_t>(f.population.toInt());
    t->xcoord = four_digits(f.east);
    t->ycoord = four_digits(f.north);
    if (new_edit == QLatin1String("new")) {
        t->ID = object_ids::new_guid();
        s.colTowns.add(t, t->ID);
        s.current_town = t;
    }
}

bool save() {
    const QString why = refdata::unsaved_town();
    if (!why.isEmpty()) {
        refuse(why);
        return false;
    }
    refdata::save_towns();
    return true;
}

QPoint position(const oTowns &t) {
    if (!all_digits(t.xcoord) || !all_digits(t.ycoord)) raise_error(err::TypeMismatch);
    int16_t x = 0, y = 0;
    grid::grid_to_pixel(x, y, t.xcoord, t.ycoord);
    return {x, y};
}

}  // namespace towns_editor
