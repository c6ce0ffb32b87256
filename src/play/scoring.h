#pragma once
// Scores and player records: the score of the running game, adding a
// finished game's result to the totals of the player now current, and
// creating a first player when there is none.

#include "records/settings_store.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace mScore {
// Slot 1 becomes "Player 1" with ID 100 when no slot of the file is in use.
void EnsureDefaultPlayer();
// 10 points a card on the foundations, less one every 3 seconds; 0 with no
// game in progress. Held at the end of the 16-bit range.
int16_t CurrentScore();
// Adds the game to the current player's games (and wins when Won is 1), its
// running score and the moves up to the log position; totals are held at the
// end of their range. The slot need not be in use. The four figures are read
// from the file as it is now and written back in one replacement of it.
void RecordGameResult(int16_t Won);
// The slots whose name is not empty, lowest first.
QList<PlayerSlot> UsedSlots();
int16_t PlayerCount();
// The current player's name; empty when the slot is free.
QString CurrentPlayerName();
// Games, moves, score and wins of the slot become 0; name and ID stay.
void ResetPlayerStats(PlayerSlot slot);
// The lowest slot with a player in it, 0 when none is used.
PlayerSlot FirstUsedSlot();
// The current player's slot: the stored one when a player lives there, else
// the first used slot (1 when none is used).
PlayerSlot CurrentPlayerSlot();
} // namespace mScore
