#pragma once
// The codes that a game definition stores and the set-ups of the catalogue
// pass: building orders, pile layouts, deal patterns, foundation set-ups,
// stock kinds and actions, suit sets, and the tableau's few other codes. The
// play logic gives them their meaning. Every name is unique across the groups.

#include <cstdint>

// Which card may be laid on which (a pile kind's Order, the game's MultiOrder).
namespace BuildOrder {
constexpr int32_t NoBuilding = 0;
constexpr int32_t DownSameSuit = 1;
constexpr int32_t UpSameSuit = 2;
constexpr int32_t UpDownSameSuit = 3;
constexpr int32_t DownAlternateColor = 4;
constexpr int32_t UpAlternateColor = 5;
constexpr int32_t UpDownAlternateColor = 6;
constexpr int32_t DownRegardlessOfSuit = 7;
constexpr int32_t UpRegardlessOfSuit = 8;
constexpr int32_t AnyCard = 9;
constexpr int32_t UpDownRegardlessOfSuit = 12;
}

// The game's MultiOrder when runs keep to the tableau's own Order.
constexpr int32_t MultiOrderOfTableau = 0;

// Values of a pile kind's PileOrder: how cGames::GetCord places its piles and
// spreads their cards.
namespace PileLayout {
constexpr int32_t LayoutColumns = 0;
constexpr int32_t LayoutGroupedColumns = 1;
constexpr int32_t LayoutFanRows = 2;
constexpr int32_t LayoutFanStacks = 3;
}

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

// Foundation set-ups (the game's GoalType).
namespace GoalSetup {
// 0 to 12: GoalBaseRank + a rank deals that rank as base cards; 0 bases the
// foundations on Aces.
constexpr int32_t GoalBaseRank = 0;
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

// The game's StockMove: the effect of clicking the stock.
namespace StockAction {
constexpr int32_t StockTurnToWaste = 0;
constexpr int32_t StockDealRow = 1;
}

// The suits in play (the game's SuitType).
namespace SuitSet {
constexpr int32_t OneSuit = 0;
constexpr int32_t TwoSuits = 1;
constexpr int32_t FourSuits = 2;
}

// The only rank that an empty tableau pile takes (the game's EmptyCardNum):
// a rank from 0 (Ace) to 12 (King), or any card.
namespace EmptyCardRank {
constexpr int16_t AnyRank = -1;
constexpr int16_t KingOnly = 12;
}

// The tableau's EmptyMove of every game type; nothing reads it.
constexpr int32_t AnyEmptyMove = 1;
