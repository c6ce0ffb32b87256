#pragma once
// The 35 game types and the loading of one of them into CurGame.

#include "catalogue/game_ids.h"
#include "catalogue/games.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace mGames {
// Loads game type GameID into CurGame. An id outside FirstGameID..LastGameID
// is accepted too: then only the resets at the top of LoadGame run (no
// reserve, no tag, GoalBaseNum 0) and the rest of CurGame keeps its values.
void LoadGame(int16_t GameID);
// The definition of game type GameID as LoadGame would leave it after a load
// from a fresh definition, for listing and showing game types. CurGame and
// every other value a load resets stay untouched.
cGames Definition(int16_t GameID);
// How a deck of TotalCards cards is named: "One (52 Cards)", "Two (104 Cards)"
// or "Stripped (26 Cards)"; empty for any other count.
QString DeckName(int16_t TotalCards);
// The 35 ids in the order of their names, case ignored and a blank before
// any letter ("Spider One Suit" before "Spidercells"): the order in which
// the dialogs and the rules help list the game types.
std::vector<int16_t> SortedGameIDs();
}
