#pragma once
// Automatic play of complete runs, and dealing a row from the stock.

#include <cstdint>

namespace mPlay {
// Sends every complete run on top of a tableau pile to a foundation, each as
// one group of logged moves. Under other rule families, offers the top cards
// of the tableau, the reserve, the waste and a face-up stock to the foundations.
// Stops when the game ends inside one of its moves.
void AutoPlay();
// Moves the card onto the first foundation that takes it; true when it moved
// it, or tried to and the full foundation refused it.
bool PlayToGoal(int16_t PicID);
// Deals one card from the stock, face up, onto every tableau pile, as one
// group; a short stock ends the row early, and so does the end of the game.
void DealRow();
}
