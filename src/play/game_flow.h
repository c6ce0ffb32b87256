#pragma once
// Starting and ending games, and the check for a win. The clock lives in
// game_state.h.

#include "play/game_number.h"
#include "play/game_state.h"

#include <QString>
#include <cstdint>

namespace mGen {
// Ends a running game as lost, then loads the game type (an id outside
// FirstGameID..LastGameID loads the first), stores it as LastGameID, sets the
// title, deals from the number and starts the clock. Ignored while another
// start is still laying out its deal.
void StartGame(int16_t GameID, const GameNumberValue& GameNumber);
// Records the game in progress for the current player (Won 1: won), then
// clears the table. Does nothing while a start is still laying out its deal
// or when no game is in progress.
void EndGame(int16_t Won);
// Calls Window().ShowGameWon() once the foundations hold all TotalCards cards.
void CheckWin();
// True while a start is laying out its deal and running its first automatic
// play (window events are processed after each dealt card).
bool DealInProgress();
// "Tavrenne [Name] [Player] [Number]".
QString WindowTitle();

// Installs the game flow's MoveFollowUp into the pile store (pile_store.h):
// a logged move goes into TransLog and runs mPlay::AutoPlay, and every move
// during a game runs CheckWin. Every program that includes this header runs
// it before main(), so that the follow-up is linked and installed wherever
// cards are played; it returns true.
bool InstallGameFollowUp();
[[maybe_unused]] inline const bool GameFollowUpInstalled = InstallGameFollowUp();
} // namespace mGen
