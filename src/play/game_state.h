#pragma once
// The state of the game start: whether a game is in progress, its number and
// when its start was complete.

#include "play/game_number.h"

#include <QDateTime>
#include <cstdint>

namespace mGen {
// -1 from the end of a game's start until the game ends; 0 otherwise,
// including while a deal is being laid out.
extern int16_t GameInProgress;
// The number of the current or last deal, in the form it was given.
extern GameNumberValue GameNumber;
// When the current game's start was complete, after its deal.
extern QDateTime GameStartTime;
}
