#pragma once
// Deck values and the shuffle: a game number fixes a permutation of the deck
// values (cArray::Init and cArray::RandomInit, in shuffle.cpp), and the deck
// values give every card control its suit, rank and block.
//
// A deck value v runs from 0 to TotalCards - 1: Num = v mod 13, Suitpile =
// v \ 13, and the suit by the game's suit set.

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

// Shuffles CurDeal from mGen::GameNumber and gives every card control of the
// deal (0 to TotalCards - 1, which must exist) its value, bringing each to
// the front in turn.
void ShuffleDeck();
}

namespace mFunc {
// A new random game number: a whole number from 0 to 999,999,999,999,999.
double NewGameNumber();
}
