#pragma once
// cGames: one game type as the catalogue sets it up. A PileDef per pile kind
// (count, cards, building order, place and spread) plus the codes that hold for
// the whole game: how the tableau is dealt, how the stock behaves, which suits.

#include "catalogue/definition_codes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>

// Pile kinds. Every Cell argument takes one of these; it also indexes m_PileDefs.
namespace CellKind {
constexpr int16_t Home = 0;  // tableau
constexpr int16_t Stock = 1;
constexpr int16_t Waste = 2;
constexpr int16_t Goal = 3;  // foundations
constexpr int16_t Res = 4;   // reserve cells
}

// Truth values as the definition stores them.
constexpr int16_t True16 = -1;
constexpr int16_t False16 = 0;

struct PileDef {
    int16_t Piles = 0;
    int16_t Cards = 0;
    int32_t Order = 0;
    int16_t AK = 0;
    int16_t StartX = 0;
    int16_t StartY = 0;
    int16_t PileWidth = 0;
    int16_t PosWidth = 0;
    int16_t Div = 0;
    int16_t DivWidth = 0;
    int32_t PileOrder = 0;

    bool operator==(const PileDef&) const = default;
};

// A slot's place on the table, in twips.
struct SlotPoint {
    int16_t X = 0;
    int16_t Y = 0;
};

class cGames {
public:
    // Not called: kept for the game definition's interface (tests read them).
    // The program takes both coordinates from one GetCordXY call.
    int16_t GetCordX(int16_t Cell, int16_t Pile, int16_t Pos) const;
    int16_t GetCordY(int16_t Cell, int16_t Pile, int16_t Pos) const;
    // Top-left corner of a slot on the table, in twips (slot_geometry.cpp).
    SlotPoint GetCordXY(int16_t Cell, int16_t Pile, int16_t Pos) const;

    // Set-up operations, called by the catalogue.
    void Home(int16_t Piles, int32_t Order, int16_t Cards, bool AK, int32_t EmptyMove, bool MultiMove,
              int16_t StartX, int16_t StartY, int16_t PileWidth, int16_t PosWidth, int16_t Div = 20,
              int16_t DivWidth = 0, int32_t PileOrder = 0, int32_t cHomeType = 0, int32_t cMultiOrder = 0,
              int32_t SuitType = 2, int16_t cCardsOpen = 0);
    void Stock(int16_t Piles, int32_t StockType, int32_t StockMove, int16_t StartX, int16_t StartY,
               int16_t PosWidth = 30);
    void Waste(int16_t Piles, int16_t StartX, int16_t StartY, int16_t PileWidth = 0, int16_t Cards = 0,
               int16_t PosWidth = 30);
    void Goal(int16_t Piles, int32_t Order, int16_t Cards, int32_t GoalType, bool AK, int16_t StartX,
              int16_t StartY, int16_t PileWidth, int16_t PosWidth = 0, int16_t Div = 20, int16_t DivWidth = 0,
              int32_t PileOrder = 0);
    void Res(int16_t Piles, int16_t Cards, int16_t StartX, int16_t StartY, int16_t PileWidth, int16_t PosWidth,
             int16_t Div = 20, int16_t DivWidth = 0, int32_t PileOrder = 0);
    void Ext(const QString& Tag = QString(), bool cDisAutoPlay = false, int16_t cEmptyCardNum = -1);
    void Base(const QString& Name, int16_t BaseX = 10000, int16_t BaseY = 200, int16_t Cards = 52,
              int16_t Redeals = 0, int32_t GameTime = 0, int32_t DiffLevel = 0, int32_t SkillLevel = 0,
              int16_t WinPerc = 0);

    // Getters. Piles, Order, Cards and AK throw std::out_of_range for a Cell
    // outside 0..5.
    int16_t Piles(int16_t Cell) const;
    int32_t Order(int16_t Cell, int16_t Pile = 0) const;
    int32_t MultiOrder() const;
    int16_t Cards(int16_t Cell) const;
    int16_t AK(int16_t Cell) const;
    int32_t GoalType() const { return m_GoalType; }

    // Not called: kept for the game definition's record. Every set-up passes
    // AnyEmptyMove and MultiMoveOn; nothing ever sets Compare, so it stays false.
    int32_t EmptyMove() const { return m_EmptyMove; }
    bool MultiMove() const { return m_MultiMove != 0; }
    bool Compare() const { return m_Compare != 0; }

    int32_t StockType() const { return m_StockType; }
    int32_t StockMove() const { return m_StockMove; }
    QString Tag() const { return m_Tag; }
    // Tag() is exactly "Spider": the rules of the Spider family apply.
    bool SpiderTag() const { return m_SpiderTag; }
    int32_t HomeType() const { return m_HomeType; }
    int32_t HomePileOrder() const;
    int32_t SuitType() const { return m_SuitType; }
    int16_t TotalCards() const { return m_TotalCards; }
    QString Name() const { return m_Name; }
    int16_t BaseX() const { return m_BaseX; }
    int16_t BaseY() const { return m_BaseY; }

    // Not called: kept for the game definition's record. Base stores them and
    // every set-up leaves them at their defaults of 0.
    int16_t Redeals() const { return m_Redeals; }
    int32_t GameTime() const { return m_GameTime; }
    int32_t DiffLevel() const { return m_DiffLevel; }
    int32_t SkillLevel() const { return m_SkillLevel; }
    int16_t WinPerc() const { return m_WinPerc; }

    bool DisAutoPlay() const { return m_DisAutoPlay != 0; }
    int16_t EmptyCardNum() const { return m_EmptyCardNum; }
    void SetEmptyCardNum(int16_t value) { m_EmptyCardNum = value; }
    int16_t CardsOpen() const { return m_CardsOpen; }

    // The whole record of a pile kind, as stored (for checks and tests).
    const PileDef& Record(int16_t Cell) const { return m_PileDefs.at(Cell); }

private:
    std::pair<int16_t, int16_t> GetCord(int16_t Cell, int16_t Pile, int16_t Pos) const;

    int32_t m_GoalType = 0;
    int32_t m_EmptyMove = 0;
    int16_t m_MultiMove = 0;
    int16_t m_Compare = 0;
    int32_t m_StockType = 0;
    int32_t m_StockMove = 0;
    int32_t m_HomeType = 0;
    int32_t m_MultiOrder = 0;
    int32_t m_SuitType = 0;
    std::array<PileDef, 6> m_PileDefs{};
    QString m_Tag;
    bool m_SpiderTag = false;    // what the tag means, taken when it is set
    bool m_SpiderAKTag = false;
    int16_t m_EmptyCardNum = 0;
    int16_t m_CardsOpen = 0;
    int16_t m_TotalCards = 0;
    int16_t m_BaseX = 0;
    int16_t m_BaseY = 0;
    QString m_Name;
    int16_t m_Redeals = 0;
    int32_t m_GameTime = 0;
    int32_t m_SkillLevel = 0;
    int32_t m_DiffLevel = 0;
    int16_t m_WinPerc = 0;
    int16_t m_DisAutoPlay = 0;
};

// The one game definition of the program. Tests reset it with CurGame = cGames().
extern cGames CurGame;
