#pragma once
// A table arranged card by card: a Spider-like definition of `cards` cards
// (ten tableau piles, four foundations, a stock that deals rows), every card
// on the stock, then laid face up where a test wants it with the value it
// wants. Needs a surface and the table's controls.

#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/pile_store.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace arranged {

inline void TableOf(int16_t cards)
{
    CurGame.Base(QStringLiteral("Test"), 11550, 200, cards);
    CurGame.Home(10, 1, 44, false, 1, true, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0);
    CurGame.Goal(4, 2, 0, 13, false, 2130, 0, 1115);
    CurGame.Stock(1, 1, 1, 532, 0, 30);
    CurGame.Waste(1, 532, 1500, 0, 0, 30);
    CurGame.Res(0, 0, 0, 4000, 1165, 0);
    CurGame.Ext(QStringLiteral("Spider"), true, -1);
    CurDeal.Init(GameNumberValue(1.0));
    for (int16_t id = 0; id < cards; ++id) {
        if (!Controls().PicCards.Exists(id))
            Controls().PicCards.Load(id);
        CurDeal.MoveCard(id, CellKind::Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
    }
}

// Deals the stock's top card face up onto a pile with a value; its PicID.
inline int16_t Lay(int16_t cell, int16_t pile, int16_t suit, int16_t num)
{
    const int16_t id = CurDeal.GetTopPicID(CellKind::Stock, 0);
    Controls().PicCards[id].SetValue(suit, num, suit);
    CurDeal.MoveCard(id, cell, pile, int16_t(CurDeal.GetTop(cell, pile) + 1), MoveMode::MoveDeal, 0, 0, 0);
    return id;
}

// Slot, face and value of every card of the game, one text a card.
inline QStringList Layout()
{
    QStringList l;
    for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
        const sgCard& c = Controls().PicCards[id];
        l << QStringLiteral("%1:%2/%3/%4 f%5 %6.%7")
                 .arg(id).arg(c.Cell()).arg(c.Pile()).arg(c.Pos()).arg(c.FaceMode()).arg(c.Suit()).arg(c.Num());
    }
    return l;
}

} // namespace arranged
