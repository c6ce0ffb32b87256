#pragma once
// The one thing the slot geometry needs from the pile store. Tableau layouts
// put a pile's face-down cards closer together, so cGames::GetCord asks how
// many a tableau pile holds. The pile store installs cArray::ClosedCards;
// until it does, every pile reports 0.

#include <cstdint>

namespace SlotGeometry {
// A plain function pointer: it is read for every tableau slot that is placed.
using ClosedCardsFn = int16_t (*)(int16_t Pile);
// nullptr puts back the count of none.
void InstallClosedCards(ClosedCardsFn closedCards);
} // namespace SlotGeometry
