#include "core/players.h"

#include <QFileInfo>

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/file_messages.h"
#include "core/program_paths.h"
#include "core/ui.h"

namespace refdata {
namespace {

// An entry of each list, as the messages name it.
constexpr const char *kGameMaster = "game master";
constexpr const char *kAlliedPlayer = "Allied player";
constexpr const char *kAxisPlayer = "Axis player";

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

// Why the first entry of a list that the file cannot hold as it stands
// cannot be saved, naming the entry; empty when every entry reads back as
// itself. A text field turns a double quote into an apostrophe (a hand-made
// file may hold one in a name without quotes), so two names could become
// one and the next start would drop the second.
template <typename Person>
QString people_problem(const Collection<Person> &col, const char *who) {
    for (const auto &p : col) {
        struct Field {
            const char *what;
            const QString &text;
            const char *remedy;
        };
        const Field fields[] = {
            {"name", p->name, "Delete the entry and add it again under a name the file can hold."},
            {"email address", p->email, "Give it a new address with \"Update email\"."},
        };
        for (const auto &f : fields) {
            const QString why = entry_text::problem(f.text, entry_text::Field::Plain);
            if (why.isEmpty()) continue;
            return QStringLiteral("The %1 of the %2 '%3' cannot be saved: %4\n%5 Nothing was saved.")
                .arg(QLatin1String(f.what), QLatin1String(who), p->name, why, QLatin1String(f.remedy));
        }
    }
    return {};
}

template <typename Person>
QByteArray people_file(const Collection<Person> &col, const char *who) {
    // Never a file that reads back as another list.
    if (const QString why = people_problem(col, who); !why.isEmpty()) throw seqtext::FileError(err::TypeMismatch, why);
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

QByteArray game_masters_file() { return people_file(state().colGameMasters, kGameMaster); }
QByteArray allied_players_file() { return people_file(state().colRussianPlayers, kAlliedPlayer); }
QByteArray axis_players_file() { return people_file(state().colGermanPlayers, kAxisPlayer); }

QString unsaved_entry() {
    const auto &s = state();
    QString why = people_problem(s.colGameMasters, kGameMaster);
    if (why.isEmpty()) why = people_problem(s.colRussianPlayers, kAlliedPlayer);
    if (why.isEmpty()) why = people_problem(s.colGermanPlayers, kAxisPlayer);
    return why;
}

void save_user_data() {
    // All bytes first, so nothing half-built reaches a file.
    const QByteArray gm = game_masters_file(), allied = allied_players_file(), axis = axis_players_file();
    seqtext::save_atomic(program_paths::under_app("data/game masters.txt"), gm);
    seqtext::save_atomic(program_paths::under_app("data/allied players.txt"), allied);
    seqtext::save_atomic(program_paths::under_app("data/axis players.txt"), axis);
}

}  // namespace refdata
