/*
 * Holds the start state, initially with no game in progress.
 */
#include "play/game_state.h"

namespace mGen {
int16_t GameInProgress = 0;
GameNumberValue GameNumber;
QDateTime GameStartTime;
}
