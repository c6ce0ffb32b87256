#pragma once
// The state of the game start: whether a game is in progress, its number and
// when its start was complete; and the game clock that counts from then.

#include "play/game_number.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace mGen {
// -1 from the end of a game's start until the game ends; 0 otherwise,
// including while a deal is being laid out.
extern int16_t GameInProgress;
// The number of the current or last deal, in the form it was given.
extern GameNumberValue GameNumber;
// When the current game's start was complete, after its deal.
extern QDateTime GameStartTime;
}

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
