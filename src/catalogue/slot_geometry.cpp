// Where each slot of the current game lies on the table.

#include "catalogue/slot_geometry.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"

#include <cmath>
#include <stdexcept>

namespace {
// 16-bit signed arithmetic: every step must fit.
int16_t add(int32_t a, int32_t b) { return num::Narrow16(a + b); }
int16_t mul(int32_t a, int32_t b) { return num::Narrow16(a * b); }
int16_t sub(int32_t a, int32_t b) { return num::Narrow16(a - b); }

int16_t noClosedCards(int16_t) { return 0; }
constinit SlotGeometry::ClosedCardsFn g_closedCards = &noClosedCards;
} // namespace

void SlotGeometry::InstallClosedCards(ClosedCardsFn closedCards)
{
    g_closedCards = closedCards ? closedCards : &noClosedCards;
}

inline std::pair<int16_t, int16_t> cGames::GetCord(int16_t Cell, int16_t Pile, int16_t Pos) const
{
    const PileDef& r = m_PileDefs.at(Cell);

    if (Cell == CellKind::Stock || Cell == CellKind::Waste) {
        // One stack that steps up and to the left as it grows.
        if (Pos < 0)
            throw std::domain_error("stock and waste positions start at 0");
        // s: the square root of Pos to the nearest whole number; the root of a
        // whole number is never a half, so there is no tie to round.
        int32_t s = int32_t(std::sqrt(double(Pos)));  // rounded down, exact for squares
        if (Pos > s * s + s)
            ++s;
        const int32_t k = s / 2;
        return {num::Narrow16(r.StartX - k * r.PosWidth), num::Narrow16(r.StartY - k * r.PosWidth)};
    }

    if (r.PileOrder < PileLayout::LayoutColumns || r.PileOrder > PileLayout::LayoutFanStacks)
        return {0, 0};
    if (r.Div == 0)
        throw std::domain_error("a pile kind laid out with Div 0");

    // Most kinds keep all their piles in the first group: no division then.
    const bool firstGroup = Pile >= 0 && Pile < r.Div;
    const int16_t m = firstGroup ? Pile : num::Narrow16(Pile % r.Div);
    const int16_t q = firstGroup ? int16_t(0) : num::Narrow16(Pile / r.Div);

    switch (r.PileOrder) {
    case PileLayout::LayoutColumns: {
        const int16_t X = add(mul(m, r.PileWidth), r.StartX);
        const int16_t c = Cell == CellKind::Home ? g_closedCards(Pile) : 0;
        if (c > 0)
            return {X, add(add(mul(sub(Pos, c), r.PosWidth), add(r.StartY, mul(c, 60))), mul(q, r.DivWidth))};
        return {X, add(add(mul(r.PosWidth, Pos), r.StartY), mul(q, r.DivWidth))};
    }
    case PileLayout::LayoutGroupedColumns:
        return {add(add(mul(m, r.PileWidth), r.StartX), mul(q, r.DivWidth)), add(mul(r.PosWidth, Pos), r.StartY)};
    case PileLayout::LayoutFanRows: {
        const int16_t c = g_closedCards(Pile);
        const int16_t Y = add(mul(q, r.DivWidth), r.StartY);
        if (c > 0)
            return {add(add(add(mul(m, r.PileWidth), r.StartX), mul(c, 60)), mul(sub(Pos, c), r.PosWidth)), Y};
        return {add(add(mul(m, r.PileWidth), r.StartX), mul(r.PosWidth, Pos)), Y};
    }
    default: // LayoutFanStacks
        return {add(add(mul(r.PosWidth, Pos), r.StartX), mul(q, r.DivWidth)), add(mul(m, r.PileWidth), r.StartY)};
    }
}

SlotPoint cGames::GetCordXY(int16_t Cell, int16_t Pile, int16_t Pos) const
{
    const auto [X, Y] = GetCord(Cell, Pile, Pos);
    // Centres the layout (BaseX twips across) horizontally: the result is
    // d / 2 + 1790 + X, which ends in a half when d is odd; that half goes to
    // the even neighbour.
    const int16_t d = sub(11900, m_BaseX);
    const int32_t twice = d + 2 * (1790 + int32_t(X));
    const int32_t whole = twice >> 1;  // rounded down
    return {num::Narrow16(whole + (twice & whole & 1)), add(m_BaseY, Y)};
}

int16_t cGames::GetCordX(int16_t Cell, int16_t Pile, int16_t Pos) const { return GetCordXY(Cell, Pile, Pos).X; }

int16_t cGames::GetCordY(int16_t Cell, int16_t Pile, int16_t Pos) const { return GetCordXY(Cell, Pile, Pos).Y; }
