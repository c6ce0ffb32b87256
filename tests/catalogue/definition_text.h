#pragma once
// Readable forms of a game definition for comparisons in the catalogue tests.

#include "catalogue/games.h"

#include <QString>
#include <QTest>

// One pile record, field by field (QCOMPARE prints it on a mismatch).
static inline QString recordText(const PileDef& r)
{
    return QStringLiteral("Piles %1 Cards %2 Order %3 AK %4 StartX %5 StartY %6 PileWidth %7 PosWidth %8 "
                          "Div %9 DivWidth %10 PileOrder %11")
        .arg(r.Piles).arg(r.Cards).arg(r.Order).arg(r.AK).arg(r.StartX).arg(r.StartY).arg(r.PileWidth)
        .arg(r.PosWidth).arg(r.Div).arg(r.DivWidth).arg(r.PileOrder);
}

static inline char* toString(const PileDef& r) { return QTest::toString(recordText(r)); }

// Every field of a definition, as the getters and the records give it.
static inline QString definitionText(const cGames& g)
{
    QString text = QStringLiteral("Name '%1' Tag '%2' TotalCards %3 BaseX %4 BaseY %5 Redeals %6 GameTime %7 "
                                  "DiffLevel %8 SkillLevel %9 WinPerc %10\n")
                       .arg(g.Name(), g.Tag())
                       .arg(g.TotalCards()).arg(g.BaseX()).arg(g.BaseY()).arg(g.Redeals()).arg(g.GameTime())
                       .arg(g.DiffLevel()).arg(g.SkillLevel()).arg(g.WinPerc());
    text += QStringLiteral("GoalType %1 EmptyMove %2 MultiMove %3 Compare %4 StockType %5 StockMove %6 "
                           "HomeType %7 MultiOrder %8 SuitType %9 EmptyCardNum %10 CardsOpen %11 "
                           "DisAutoPlay %12\n")
                .arg(g.GoalType()).arg(g.EmptyMove()).arg(g.MultiMove()).arg(g.Compare()).arg(g.StockType())
                .arg(g.StockMove()).arg(g.HomeType()).arg(g.MultiOrder()).arg(g.SuitType())
                .arg(g.EmptyCardNum()).arg(g.CardsOpen()).arg(g.DisAutoPlay());
    for (int16_t cell = 0; cell <= 5; ++cell)
        text += QStringLiteral("record %1: %2\n").arg(cell).arg(recordText(g.Record(cell)));
    return text;
}
