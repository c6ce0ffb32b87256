#pragma once
// The shuffle: the game number decides which deck value each card gets
// (cArray::Init and cArray::RandomInit are defined in shuffle.cpp), and the
// deck value decides the card's rank, suit and 13-card block.
//
// Deck values run from 0 to TotalCards - 1. For a value v: Num = v % 13 (Ace
// is 0, King 12); Suitpile = v / 13, integer division; Suit from DeckSuit.

#include "catalogue/definition_codes.h"

#include <cstdint>

namespace mCards {
// The suit of deck value v in a game of suit set `suitSet`; any other suit
// set deals Hearts only. Deck values are 0 or more.
inline int16_t DeckSuit(int16_t v, int32_t suitSet)
{
    switch (suitSet) {
    case SuitSet::TwoSuits:
        return int16_t((v % 52) / 26);
    case SuitSet::FourSuits:
        return int16_t((v % 52) / 13);
    default:
        return 0;  // Hearts
    }
}
inline int16_t DeckNum(int16_t v) { return int16_t(v % 13); }
inline int16_t DeckSuitpile(int16_t v) { return int16_t(v / 13); }

// Shuffles CurDeal by mGen::GameNumber, sets the value of cards 0 to
// TotalCards - 1 (their controls must exist already) raising each in turn,
// then starts an empty move log.
void ShuffleDeck();
}

namespace mFunc {
// Re-seeds the shared generator from the clock and draws a whole number in
// [0, 10^15 - 1].
double NewGameNumber();
}
