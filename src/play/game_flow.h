#pragma once
// The start, end and win of a game, and the game clock.

#include "play/game_number.h"
#include "play/game_state.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace mGen {
// Ends a game in progress as not won, then loads the game type, deals it from
// the number and starts the clock. Dropped while another start is still
// laying out its deal.
void StartGame(int16_t GameID, const GameNumberValue& GameNumber);
// Records the game for the current player (Won 1: won), then clears the
// table. Dropped while a start is still laying out its deal.
void EndGame(int16_t Won);
// Opens the game-won dialog when every card lies on the foundations.
void CheckWin();
// True while a start is laying out its deal (events are processed meanwhile).
bool DealInProgress();
// "Tavrenne [Name] [Player] [Number]".
QString WindowTitle();
} // namespace mGen

namespace mFunc {
// Whole seconds since the game started; 0 when no game is in progress.
int32_t ElapsedSeconds();
// "h:mm:ss", hours counted on past a day ("25:00:00").
QString FormatTime(int32_t Seconds);

// The clock the game reads; tests set their own.
using Clock = std::function<QDateTime()>;
void SetClock(Clock clock);
QDateTime Now();
} // namespace mFunc
