#pragma once
// The deal as the game start runs it, in stages, and checks of what it leaves
// on the table. For the deal tests; needs a PlayFixture.

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_number.h"
#include "play/game_state.h"
#include "play/headless_surface.h"
#include "play/pile_store.h"
#include "play/shuffle.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace deal_test {

// The pictures a marker shows, as the deal leaves them on the table.
constexpr int AceMarker = 201;
constexpr int KingMarker = 213;
constexpr int SuitsMarker = 214;
constexpr int BlankMarker = 215;
constexpr int StopMarker = 218;

// Per-deal controls and card values for the game number.
inline void shuffled(const GameNumberValue& number)
{
    mGen::GameNumber = number;
    mCards::LoadTableControls();
    mCards::ShuffleDeck();
}

// Foundations, markers and the stock.
inline void markAndStack()
{
    mLoad::SetupGoals();
    mLoad::ShowPileMarkers();
    mLoad::FillStock();
}

// Waste, reserve and tableau from the stock.
inline void dealRest()
{
    mLoad::DealWaste();
    mLoad::DealReserve();
    mLoad::DealTableau();
}

// The whole deal of the definition in CurGame.
inline void layOut(const GameNumberValue& number)
{
    mGen::GameNumber = number;
    mLoad::LayOutDeal();
}

inline void dealGame(int16_t id, const GameNumberValue& number)
{
    mGames::LoadGame(id);
    layOut(number);
}

inline ControlId cardId(int16_t PicID) { return {ControlArray::Cards, PicID}; }

// The picture a card control must show for its face mode and value.
inline int expectedPicture(const sgCard& c)
{
    return c.FaceMode() == 1 ? 100 + c.DeckIndex() : c.Suit() * 13 + c.Num() + 1;
}

// Every card lies in exactly one slot of the store, except the cards of
// `outside`, which lie in none and stay hidden. The store and the card
// controls agree on every slot, and every placed card shows with the picture
// of its face mode. Returns what is wrong, or an empty text.
inline QString checkSlots(const HeadlessSurface& surface, const QSet<int>& outside = {})
{
    const int n = CurGame.TotalCards();
    QList<int> seen(n, 0);
    for (int16_t cell = 0; cell < PileKinds; ++cell) {
        for (int16_t pile = 0; pile < PilesPerKind; ++pile) {
            const int16_t top = CurDeal.GetTop(cell, pile);
            for (int16_t pos = 0; pos <= top; ++pos) {
                const int16_t id = CurDeal.GetPicID(cell, pile, pos);
                const QString where = QStringLiteral("slot %1/%2/%3").arg(cell).arg(pile).arg(pos);
                if (id < 0 || id >= n)
                    return where + QStringLiteral(" names card %1").arg(id);
                ++seen[id];
                const sgCard& c = Controls().PicCards[id];
                if (c.Cell() != cell || c.Pile() != pile || c.Pos() != pos)
                    return where + QStringLiteral(" holds card %1 whose control says %2/%3/%4")
                                       .arg(id).arg(c.Cell()).arg(c.Pile()).arg(c.Pos());
                if (!surface.At(cardId(id)).visible)
                    return where + QStringLiteral(": card %1 is hidden").arg(id);
                if (surface.At(cardId(id)).picture != expectedPicture(c))
                    return where + QStringLiteral(": card %1 shows bitmap %2")
                                       .arg(id).arg(surface.At(cardId(id)).picture);
            }
        }
    }
    for (int16_t id = 0; id < n; ++id) {
        const int expected = outside.contains(id) ? 0 : 1;
        if (seen[id] != expected)
            return QStringLiteral("card %1 lies in %2 slots").arg(id).arg(seen[id]);
        if (expected == 0 && surface.At(cardId(id)).visible)
            return QStringLiteral("card %1 lies in no pile but shows").arg(id);
    }
    return {};
}

// Cards and face-down cards of each tableau pile 0 to Piles(0) - 1; a
// face-down card above a face-up one is reported in `error`.
struct PileShape {
    int cards = 0;
    int down = 0;
    bool operator==(const PileShape&) const = default;
};

inline QList<PileShape> tableauShape(QString* error = nullptr)
{
    QList<PileShape> shape;
    for (int16_t p = 0; p < CurGame.Piles(CellKind::Home); ++p) {
        PileShape s;
        s.cards = CurDeal.GetTop(CellKind::Home, p) + 1;
        for (int16_t pos = 0; pos < s.cards; ++pos) {
            const bool down = Controls().PicCards[CurDeal.GetPicID(CellKind::Home, p, pos)].FaceMode() == 1;
            if (down && pos != s.down && error)
                *error = QStringLiteral("pile %1: face-down card at %2 above a face-up one").arg(p).arg(pos);
            s.down += down ? 1 : 0;
        }
        shape << s;
    }
    return shape;
}

// "4*7/3 6/0": four piles of 7 cards, the first 3 face down, then a pile of
// 6 cards all face up.
inline QList<PileShape> parseShape(const QString& text)
{
    QList<PileShape> shape;
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString rest = token;
        int times = 1;
        if (rest.contains(QLatin1Char('*'))) {
            times = rest.section(QLatin1Char('*'), 0, 0).toInt();
            rest = rest.section(QLatin1Char('*'), 1);
        }
        const PileShape s{rest.section(QLatin1Char('/'), 0, 0).toInt(), rest.section(QLatin1Char('/'), 1).toInt()};
        for (int i = 0; i < times; ++i)
            shape << s;
    }
    return shape;
}

inline QString describe(const QList<PileShape>& shape)
{
    QStringList parts;
    for (const PileShape& s : shape)
        parts << QStringLiteral("%1/%2").arg(s.cards).arg(s.down);
    return parts.join(QLatin1Char(' '));
}

// The cards of one pile from position 0 up.
inline QList<int> pileCards(int16_t cell, int16_t pile)
{
    QList<int> cards;
    for (int16_t pos = 0; pos <= CurDeal.GetTop(cell, pile); ++pos)
        cards << CurDeal.GetPicID(cell, pile, pos);
    return cards;
}

} // namespace deal_test

// Fails the test with the checker's message when it reports a fault, e.g.
// VERIFY_EMPTY(deal_test::checkSlots(f.surface)).
#define VERIFY_EMPTY(check)                               \
    do {                                                  \
        const QString problem_ = (check);                 \
        QVERIFY2(problem_.isEmpty(), qPrintable(problem_)); \
    } while (false)
