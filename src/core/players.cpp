#include "core/players.h"

#include <QFileInfo>

#include "core/campaign_state.h"
#include "core/program_paths.h"
#include "core/ui.h"
#include "files/seq_text.h"

namespace refdata {
namespace {

template <typename Person>
void load_people(const QString &relative, Collection<Person> &col) {
    const QString path = program_paths::under_app(relative);
    if (!QFileInfo::exists(path)) return;
    auto in = seqtext::Reader::from_file(path);
    while (!in.at_end()) {
        auto p = std::make_shared<Person>();
        p->name = in.text();
        p->email = in.text();
        in.end_record();
        if (!col.contains(p->name)) col.add(p, p->name);
    }
}

}  // namespace

void load_user_data() {
    auto &s = state();
    try {
        load_people("data/axis players.txt", s.colGermanPlayers);
        load_people("data/allied players.txt", s.colRussianPlayers);
        load_people("data/game masters.txt", s.colGameMasters);
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when user data.", ui::Exclamation);
    }
}

}  // namespace refdata
