#pragma once
// The players of both sides and the game masters, each a name with an
// e-mail address, kept in data/axis players.txt, data/allied players.txt
// and data/game masters.txt.
#include <QByteArray>
#include <QString>

namespace seqtext {
class Reader;
}

namespace refdata {

// Fills the three collections from the files that exist; a name already
// listed is skipped. Each file reports its own errors, and a bad file does
// not keep the others from loading.
void load_user_data();

// The records of one file read into its collection; a name already listed
// is skipped. Raises on the first error, keeping the records before it.
void read_game_masters(seqtext::Reader &in);
void read_allied_players(seqtext::Reader &in);
void read_axis_players(seqtext::Reader &in);

// Why an entry cannot be saved as it stands, in a message that names it
// (the first one, in the order Save writes the files): a name or address
// that holds a double quote, which a text field cannot hold, or a character
// Windows-1252 has not. Empty when every entry would read back as itself.
QString unsaved_entry();

// The bytes of the three files as the collections stand: one record
// ("name","email") a line, CR LF; an empty list is an empty file. Raises
// seqtext::FileError 13 with unsaved_entry()'s message for a list holding
// such an entry.
QByteArray game_masters_file();
QByteArray allied_players_file();
QByteArray axis_players_file();

// Writes all three files (game masters, Allied players, Axis players), each
// through a temporary file and a rename; raises AppError on the first that
// fails, whose old contents stay. A list that cannot be saved (see
// unsaved_entry) raises before any file is written.
void save_user_data();

}  // namespace refdata
