#pragma once
// The work of the players and game masters editor on the three lists of the
// campaign state: listing, adding, deleting, giving a new address, saving.
// The dialog (widgets/edit_players.h) holds only its boxes and the
// data_saved flag; everything that changes a list is here.
#include <QString>
#include <vector>

namespace players_editor {

// The editor's classes, as its option buttons number them. No class chosen
// is -1; any index other than 0 and 1 lists the Axis players.
enum Kind { NoKind = -1, GameMasters = 0, AlliedPlayers = 1, AxisPlayers = 2 };

struct Row {
    QString key;   // the entry's name, the key of its collection
    QString line;  // "<name>, <email>"
};
// The list lines of a class, in collection order.
std::vector<Row> rows(int kind);

struct Person {
    QString name, email;
};
// The entry of the class under that key (letter case ignored); raises 5
// when there is none.
Person lookup(int kind, const QString &key);

// Adds an entry as typed. Shows the refusal (no name, no class, a text the
// file cannot hold, a name the class already has) and answers false; raises
// AppError on any other failure.
bool add(int kind, const QString &name, const QString &email);

// Removes the entry with that key; raises 5 when there is none.
void remove(int kind, const QString &key);

// Gives the entry named `name` the address `email`. Shows the refusal (an
// address the file cannot hold, a name the class does not have) and answers
// false.
bool update(int kind, const QString &name, const QString &email);

// Rewrites the three files. An entry the files cannot hold as it stands
// (refdata::unsaved_entry) is refused in a box that names it, and nothing
// is written: answers false. Raises AppError when a file cannot be written.
bool save();

}  // namespace players_editor
