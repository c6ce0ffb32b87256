#pragma once
// Globals that describe the game on the table (running or not, its number,
// when it began) and the clock that times it.

#include "play/game_number.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace mGen {
// -1 (true) once StartGame has laid out the deal and run its first automatic
// play; 0 again when EndGame runs. It is still 0 during the deal itself, so
// card presses do nothing then.
extern int16_t GameInProgress;
// The number of the deal on the table (or of the last one, once the game
// has ended), kept as typed or as drawn.
extern GameNumberValue GameNumber;
// Set by StartGame after the deal; ElapsedSeconds counts from here.
extern QDateTime GameStartTime;
}

namespace mFunc {
// Whole seconds from GameStartTime to Now(), held at the 32-bit maximum. 0
// while GameInProgress is 0, and 0 when Now() reads earlier than the start.
int32_t ElapsedSeconds();
// "h:mm:ss", hours counted on past a day ("25:00:00"); "0:00:00" below 0.
QString FormatTime(int32_t Seconds);

// The clock the game reads, in UTC so that a change of summer time does not
// move it; tests set their own (an empty one restores the system clock).
using Clock = std::function<QDateTime()>;
void SetClock(Clock clock);
QDateTime Now();
} // namespace mFunc
