#pragma once
// Putting a fresh deal on the table: creating the controls it needs, the
// foundation bases and the empty-pile markers, filling the stock, then dealing
// from it to the waste, the reserve cells and the tableau.

#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "catalogue/goal_base.h"

#include <cstdint>

namespace mLoad {
// Calls lay(pile, row, face) for each tableau place of a fixed pattern (round
// robin, Scorpion, triangle, Simon, cone) in dealing order, face 1 meaning face
// down, and stops when lay returns false. For patterns that depend on the
// cards (random, by suit) and unknown codes it calls nothing and returns
// false. Both DealTableau and the rules help use it, so the help cannot drift
// from the real deal.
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
// Creates elements 1 and up of the card, tableau, foundation and reserve
// groups, as many as CurGame needs. Each group must hold only index 0.
void LoadTableControls();
// Destroys those elements again; index 0 of every group and the Stop marker
// are hidden, and card 0 goes back to slot (0, 0, 0) with value 0.
void UnloadTableControls();
}

namespace mLoad {
// StartGame's deal. The steps run in this order: create the controls,
// shuffle from mGen::GameNumber, SetupGoals, ShowPileMarkers, FillStock,
// DealWaste, DealReserve, DealTableau. StartGame runs AutoPlay afterwards.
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
