#pragma once
// Laying a new deal out on the table: the per-deal controls, the foundation
// set-up and the markers of the empty piles, the stock, and the deal of the
// waste, the reserve and the tableau.

#include "play/goal_base.h"

#include <cstdint>

// Tableau deal patterns (the game's HomeType).
namespace DealPattern {
constexpr int32_t DealRoundRobin = 0;
constexpr int32_t DealTriangle = 1;
constexpr int32_t DealBySuit = 2;
constexpr int32_t DealCone = 3;
constexpr int32_t DealRandom = 4;
constexpr int32_t DealScorpion = 5;
constexpr int32_t DealSimon = 6;
}

// Foundation set-ups (the game's GoalType). 0 to 12 deal that rank as base cards.
namespace GoalSetup {
constexpr int32_t GoalSuitMarkers = 13;
constexpr int32_t GoalAceKingHalves = 14;
constexpr int32_t GoalBlockRanks = 15;
constexpr int32_t GoalFirstCardRank = 16;
constexpr int32_t GoalFirstCards = 17;
}

// Stock kinds (the game's StockType).
namespace StockKind {
constexpr int32_t StockDealOnly = 0;
constexpr int32_t StockPlayable = 1;
constexpr int32_t StockFaceUp = 2;
constexpr int32_t StockSelective = 3;
}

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
