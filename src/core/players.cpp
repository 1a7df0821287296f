#include "core/players.h"

#include <QFileInfo>

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/file_messages.h"
#include "core/program_paths.h"
#include "core/ui.h"

namespace refdata {
namespace {

template <typename Person>
void read_people(seqtext::Reader &in, Collection<Person> &col) {
    while (!in.at_end()) {
        auto p = std::make_shared<Person>();
        p->name = in.text();
        p->email = in.text();
        in.end_record();
        if (!col.contains(p->name)) col.add(p, p->name);
    }
}

template <typename Person>
void load_people(const QString &relative, Collection<Person> &col) {
    const QString path = program_paths::under_app(relative);
    if (!QFileInfo::exists(path)) return;
    auto in = seqtext::Reader::from_file(path);
    read_people(in, col);
}

template <typename Person>
void load_reported(const QString &relative, Collection<Person> &col) {
    seqtext::trap_file(" when user data.", [&] { load_people(relative, col); }, ui::Exclamation, ui::kTitle);
}

template <typename Person>
QByteArray people_file(const Collection<Person> &col) {
    seqtext::Writer w;
    for (const auto &p : col) w.text(p->name).text(p->email).end_record();
    return w.bytes();
}

}  // namespace

void load_user_data() {
    auto &s = state();
    load_reported("data/axis players.txt", s.colGermanPlayers);
    load_reported("data/allied players.txt", s.colRussianPlayers);
    load_reported("data/game masters.txt", s.colGameMasters);
}

void read_game_masters(seqtext::Reader &in) { read_people(in, state().colGameMasters); }
void read_allied_players(seqtext::Reader &in) { read_people(in, state().colRussianPlayers); }
void read_axis_players(seqtext::Reader &in) { read_people(in, state().colGermanPlayers); }

QByteArray game_masters_file() { return people_file(state().colGameMasters); }
QByteArray allied_players_file() { return people_file(state().colRussianPlayers); }
QByteArray axis_players_file() { return people_file(state().colGermanPlayers); }

void save_user_data() {
    // All bytes first, so nothing half-built reaches a file.
    const QByteArray gm = game_masters_file(), allied = allied_players_file(), axis = axis_players_file();
    seqtext::save_atomic(program_paths::under_app("data/game masters.txt"), gm);
    seqtext::save_atomic(program_paths::under_app("data/allied players.txt"), allied);
    seqtext::save_atomic(program_paths::under_app("data/axis players.txt"), axis);
}

}  // namespace refdata
