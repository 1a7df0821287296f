#pragma once
// The players of both sides and the game masters, each a name with an
// e-mail address, kept in data/axis players.txt, data/allied players.txt
// and data/game masters.txt.
#include <QString>

namespace refdata {

// Fills the three collections from the files that exist; a name already
// listed is skipped. Reports its own errors.
void load_user_data();

}  // namespace refdata
