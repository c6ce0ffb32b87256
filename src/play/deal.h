#pragma once
// Laying a new deal out on the table: the per-deal controls, the foundation
// set-up and the markers of the empty piles, the stock, and the deal of the
// waste, the reserve and the tableau.

#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "catalogue/goal_base.h"

#include <cstdint>

namespace mLoad {
// The tableau places of the fixed deal patterns (round robin, Scorpion,
// triangle, Simon, cone) in dealing order: lay(pile, row, face) for each, face
// 1 face down, until lay returns false. Returns false for a pattern that
// depends on the cards (random, by suit) or none, laying nothing. The deal and
// the rules help both walk it, so that the help describes the real deal.
template <class Lay>
bool ForEachFixedTableauPlace(const cGames& g, Lay&& lay)
{
    switch (g.HomeType()) {
    case DealPattern::DealRoundRobin:
    case DealPattern::DealScorpion: {
        const bool scorpion = g.HomeType() == DealPattern::DealScorpion;
        const int16_t cards = g.Cards(CellKind::Home);
        for (int16_t i = 0; i < cards; ++i) {
            const int16_t P = g.Piles(CellKind::Home);
            if (P < 1)
                return true;
            const int16_t pile = num::Narrow16(i % P);
            const int16_t row = num::Narrow16(i / P);
            int32_t face = 0;
            if (scorpion)
                face = (row < 3 && pile < 4) ? 1 : 0;
            else if (g.CardsOpen() != 0)
                face = i < cards - g.CardsOpen() ? 1 : 0;
            if (!lay(pile, row, face))
                return true;
        }
        return true;
    }
    case DealPattern::DealTriangle:
    case DealPattern::DealSimon: {
        const bool simon = g.HomeType() == DealPattern::DealSimon;
        for (int16_t r = 0; r < g.Piles(CellKind::Home); ++r) {
            for (int16_t j = 0; j <= g.Piles(CellKind::Home) - 1 - r; ++j) {
                const int32_t face = (j == 0 || g.CardsOpen() <= 0) ? 0 : 1;
                const int16_t pile = simon ? j : num::Narrow16(r + j);
                if (!lay(pile, r, face))
                    return true;
            }
        }
        return true;
    }
    case DealPattern::DealCone: {
        static constexpr int16_t last[9] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
        for (int16_t i = 0; i < 9; ++i)
            for (int16_t j = 0; j <= last[i]; ++j)
                if (!lay(i, j, 0))
                    return true;
        return true;
    }
    default:
        return false;
    }
}
} // namespace mLoad

namespace mCards {
// Loads the card and marker controls of the deal beyond element 0. The arrays
// must hold element 0 only.
void LoadTableControls();
// Unloads them again and resets and hides every element 0 and the STOP marker.
void UnloadTableControls();
}

namespace mLoad {
// The deal of a game start, in its fixed order: loads the controls, shuffles
// by mGen::GameNumber, sets up the foundations and the markers, stacks the
// stock and deals the waste, the reserve and the tableau. The start then runs
// automatic play once.
void LayOutDeal();

void SetupGoals();
void ShowPileMarkers();
void FillStock();
void DealWaste();
void DealReserve();
void DealTableau();

void ShowGoalMarker(int16_t Index, int16_t Pile, int32_t Mode);
void ShowResMarker(int16_t Index, int16_t Pile);
void ShowHomeMarker(int16_t Index, int16_t Pile);
void ShowHomeMarker(int16_t Index, int16_t Pile, int32_t Mode);
void ShowWasteMarker(int16_t Index, int16_t Pile);
}
