#pragma once
// A player's four totals as the settings store holds them, for comparing in tests.

#include "records/settings_store.h"

#include <QString>
#include <QTest>

struct Counts {
    int games = 0;
    int wins = 0;
    qint64 score = 0;
    qint64 moves = 0;
    bool operator==(const Counts&) const = default;
};

inline char* toString(const Counts& c)
{
    return QTest::toString(QStringLiteral("games %1 wins %2 score %3 moves %4")
                               .arg(c.games).arg(c.wins).arg(c.score).arg(c.moves));
}

inline Counts countsOf(PlayerSlot s)
{
    return {Registry.GetPlayerGames(s), Registry.GetPlayerWin(s), Registry.GetPlayerScore(s),
            Registry.GetPlayerMoves(s)};
}
