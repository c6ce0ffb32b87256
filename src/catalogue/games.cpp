/*
 * Fills in a game definition and answers questions about it. Home, Stock, Waste, Goal and Res each
 * write the PileDef of their pile kind, while Ext and Base, with some of the others, set values
 * that hold for the whole game. Nothing here resets the object first, so a field that a set-up
 * doesn't write keeps its earlier value. Order and MultiOrder don't just return a stored number:
 * they combine it with the tag or with the tableau's record.
 */
#include "catalogue/games.h"

cGames CurGame;

namespace {
// True is stored as -1, so test a stored flag against 0, never against 1.
int16_t truth(bool value) { return value ? True16 : False16; }
}

void cGames::Home(int16_t Piles, int32_t Order, int16_t Cards, bool AK, int32_t EmptyMove, bool MultiMove,
                  int16_t StartX, int16_t StartY, int16_t PileWidth, int16_t PosWidth, int16_t Div,
                  int16_t DivWidth, int32_t PileOrder, int32_t cHomeType, int32_t cMultiOrder, int32_t SuitType,
                  int16_t cCardsOpen)
{
    // The initialiser is positional and follows PileDef, where Cards precedes Order; the
    // parameters have them the other way round.
    m_PileDefs[CellKind::Home] = PileDef{Piles,  Cards,    Order,     truth(AK), StartX,   StartY,
                                         PileWidth, PosWidth, Div,       DivWidth,  PileOrder};
    m_EmptyMove = EmptyMove;
    m_MultiMove = truth(MultiMove);
    m_HomeType = cHomeType;
    m_MultiOrder = cMultiOrder;
    m_SuitType = SuitType;
    m_CardsOpen = cCardsOpen;
}

void cGames::Stock(int16_t Piles, int32_t StockType, int32_t StockMove, int16_t StartX, int16_t StartY,
                   int16_t PosWidth)
{
    // Only four fields are written, so Cards, Order and the rest stay 0 in a fresh definition.
    PileDef& r = m_PileDefs[CellKind::Stock];
    r.Piles = Piles;
    r.StartX = StartX;
    r.StartY = StartY;
    r.PosWidth = PosWidth;
    m_StockType = StockType;
    m_StockMove = StockMove;
    // Clears the waste; a set-up that has one calls Waste after Stock.
    Waste(0, 0, 0, 0, 0, 30);
}

void cGames::Waste(int16_t Piles, int16_t StartX, int16_t StartY, int16_t PileWidth, int16_t Cards,
                   int16_t PosWidth)
{
    PileDef& r = m_PileDefs[CellKind::Waste];
    r.Piles = Piles;
    r.Cards = Cards;
    r.StartX = StartX;
    r.StartY = StartY;
    r.PileWidth = PileWidth;
    r.PosWidth = PosWidth;
}

void cGames::Goal(int16_t Piles, int32_t Order, int16_t Cards, int32_t GoalType, bool AK, int16_t StartX,
                  int16_t StartY, int16_t PileWidth, int16_t PosWidth, int16_t Div, int16_t DivWidth,
                  int32_t PileOrder)
{
    m_PileDefs[CellKind::Goal] = PileDef{Piles,  Cards,    Order,     truth(AK), StartX,   StartY,
                                         PileWidth, PosWidth, Div,       DivWidth,  PileOrder};
    m_GoalType = GoalType;
}

void cGames::Res(int16_t Piles, int16_t Cards, int16_t StartX, int16_t StartY, int16_t PileWidth,
                 int16_t PosWidth, int16_t Div, int16_t DivWidth, int32_t PileOrder)
{
    // Order and AK of the reserve are never written: they stay 0.
    PileDef& r = m_PileDefs[CellKind::Res];
    r.Piles = Piles;
    r.Cards = Cards;
    r.StartX = StartX;
    r.StartY = StartY;
    r.PileWidth = PileWidth;
    r.PosWidth = PosWidth;
    r.Div = Div;
    r.DivWidth = DivWidth;
    r.PileOrder = PileOrder;
}

void cGames::Ext(const QString& Tag, bool cDisAutoPlay, int16_t cEmptyCardNum)
{
    m_Tag = Tag;
    // Exact, case-sensitive matches: "SpiderAK" sets only the second flag, and an empty tag clears
    // both. Order relies on these flags, so the tag must change only together with them.
    m_SpiderTag = Tag == QLatin1String("Spider");
    m_SpiderAKTag = Tag == QLatin1String("SpiderAK");
    m_DisAutoPlay = truth(cDisAutoPlay);
    m_EmptyCardNum = cEmptyCardNum;
}

void cGames::Base(const QString& Name, int16_t BaseX, int16_t BaseY, int16_t Cards, int16_t Redeals,
                  int32_t GameTime, int32_t DiffLevel, int32_t SkillLevel, int16_t WinPerc)
{
    m_Name = Name;
    m_BaseX = BaseX;
    m_BaseY = BaseY;
    m_TotalCards = Cards;
    m_Redeals = Redeals;
    m_GameTime = GameTime;
    m_DiffLevel = DiffLevel;
    m_SkillLevel = SkillLevel;
    m_WinPerc = WinPerc;
}

int16_t cGames::Piles(int16_t Cell) const { return m_PileDefs.at(Cell).Piles; }

int32_t cGames::Order(int16_t Cell, int16_t Pile) const
{
    // Pile counts from 0. Under "SpiderAK", foundations 0 and 1 keep the stored order and 2
    // onwards give DownSameSuit; leaving Pile at its default therefore shows only the stored one.
    const int32_t order = m_PileDefs.at(Cell).Order;
    // "SpiderAK" builds its foundations from the third on down in suit.
    if (m_SpiderAKTag && Cell == CellKind::Goal && Pile >= 2)
        return BuildOrder::DownSameSuit;
    return order;
}

int32_t cGames::MultiOrder() const
{
    // 0 means "same as the tableau", not NoBuilding: a stored 0 with a tableau order of 7 gives 7,
    // a stored 1 gives 1.
    return m_MultiOrder != MultiOrderOfTableau ? m_MultiOrder : m_PileDefs[CellKind::Home].Order;
}

int16_t cGames::Cards(int16_t Cell) const { return m_PileDefs.at(Cell).Cards; }

int16_t cGames::AK(int16_t Cell) const { return m_PileDefs.at(Cell).AK; }

int32_t cGames::HomePileOrder() const { return m_PileDefs[CellKind::Home].PileOrder; }
