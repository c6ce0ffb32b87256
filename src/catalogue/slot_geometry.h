#pragma once
// What the slot geometry asks of the deal on the table: the tableau layouts
// space a pile's face-down cards closer, so cGames::GetCord needs the number
// of face-down cards in a tableau pile. The pile store installs its count
// (cArray::ClosedCards); without one every pile counts none.

#include <cstdint>

namespace SlotGeometry {
// A plain function pointer: it is read for every tableau slot that is placed.
using ClosedCardsFn = int16_t (*)(int16_t Pile);
// nullptr puts back the count of none.
void InstallClosedCards(ClosedCardsFn closedCards);
} // namespace SlotGeometry
