#pragma once
// The start, end and win of a game, and the game clock.

#include "play/game_number.h"
#include "play/game_state.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace mGen {
// Ends a game in progress as not won, then loads the game type (an id outside
// 1 to 35 loads type 1), deals it from the number and starts the clock.
// Dropped while another start is still laying out its deal.
void StartGame(int16_t GameID, const GameNumberValue& GameNumber);
// Records the game in progress for the current player (Won 1: won), then
// clears the table. Does nothing while a start is still laying out its deal
// or when no game is in progress.
void EndGame(int16_t Won);
// Opens the game-won dialog when every card lies on the foundations.
void CheckWin();
// True while a start is laying out its deal and running its first automatic
// play (window events are processed after each dealt card).
bool DealInProgress();
// "Tavrenne [Name] [Player] [Number]".
QString WindowTitle();
} // namespace mGen

namespace mFunc {
// Whole seconds since the game started; 0 when no game is in progress or the
// clock has been set back before the start.
int32_t ElapsedSeconds();
// "h:mm:ss", hours counted on past a day ("25:00:00"); "0:00:00" below 0.
QString FormatTime(int32_t Seconds);

// The clock the game reads, in UTC so that a change of summer time does not
// move it; tests set their own (an empty one restores the system clock).
using Clock = std::function<QDateTime()>;
void SetClock(Clock clock);
QDateTime Now();
} // namespace mFunc
