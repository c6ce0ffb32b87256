#pragma once
// Moves the program makes by itself: cards sent to the foundations, and the
// row that a click on the stock deals.

#include <cstdint>

namespace mPlay {
// Spider-tagged games: every tableau pile whose top thirteen cards end in an
// Ace and each fit the card below by MultiOrder (no King-Ace wrap) sends them
// to a foundation, one undo group per run. Other games: each tableau pile's
// top card, then each reserve cell's, the waste's and a face-up stock's, is
// handed to PlayToGoal. Returns early once one of these moves ends the game.
void AutoPlay();
// Walks the foundations in order; the first that accepts the card (empty and
// the card has rank GoalBaseNum, or its top card takes the card by the
// foundation's Order) gets it. True once a move was tried, even when MoveCard
// then refused it because that foundation already holds 13 cards.
bool PlayToGoal(int16_t PicID);
// One stock card, face up, to each tableau pile from pile 0 on, logged as a
// single undo group. Stops early when the stock runs out or a dealt card
// ends the game.
void DealRow();
}
