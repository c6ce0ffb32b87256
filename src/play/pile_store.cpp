#include "play/pile_store.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/table_surface.h"

#include <stdexcept>
#include <string>

cArray CurDeal;

namespace {
void checkSlot(int16_t Cell, int16_t Pile)
{
    if (Cell < 0 || Cell >= PileKinds || Pile < 0 || Pile >= PilesPerKind)
        throw std::out_of_range("no pile " + std::to_string(Cell) + "/" + std::to_string(Pile));
}
} // namespace

int16_t& cArray::topOf(int16_t Cell, int16_t Pile)
{
    checkSlot(Cell, Pile);
    return PileTops.at(size_t(Cell) * PilesPerKind + size_t(Pile));
}

int16_t cArray::topOf(int16_t Cell, int16_t Pile) const { return const_cast<cArray*>(this)->topOf(Cell, Pile); }

int16_t& cArray::cardAt(int16_t Cell, int16_t Pile, int16_t Pos)
{
    checkSlot(Cell, Pile);
    if (Pos < 0 || Pos >= m_positions)
        throw std::out_of_range("no position " + std::to_string(Pos));
    return PileCards.at((size_t(Cell) * PilesPerKind + size_t(Pile)) * size_t(m_positions) + size_t(Pos));
}

int16_t cArray::cardAt(int16_t Cell, int16_t Pile, int16_t Pos) const
{
    return const_cast<cArray*>(this)->cardAt(Cell, Pile, Pos);
}

int16_t cArray::GetTop(int16_t Cell, int16_t Pile) const { return topOf(Cell, Pile); }

int16_t cArray::GetTopPicID(int16_t Cell, int16_t Pile) const { return cardAt(Cell, Pile, topOf(Cell, Pile)); }

int16_t cArray::GetPicID(int16_t Cell, int16_t Pile, int16_t Pos) const { return cardAt(Cell, Pile, Pos); }

void cArray::AddtoWaste(int16_t PicID)
{
    MoveCard(PicID, CellKind::Waste, 0, num::Narrow16(GetTop(CellKind::Waste, 0) + 1), MoveMode::MoveFromFaceDown,
             3, 0, 0);
}

void cArray::MoveWasteStock()
{
    for (int16_t i = GetTop(CellKind::Waste, 0); i >= 0; --i)
        MoveCard(GetTopPicID(CellKind::Waste, 0), CellKind::Stock, 0, num::Narrow16(GetTop(CellKind::Stock, 0) + 1),
                 MoveMode::MoveDeal, 0, 0, 1);
}

void cArray::MoveCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, const int32_t& tMod, int16_t Speed,
                      int16_t mCards, int32_t DFace)
{
    int32_t mode = tMod;
    MoveCard(PicID, DCell, DPile, DPos, mode, Speed, mCards, DFace);
}

void cArray::MoveCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int32_t& tMod, int16_t Speed,
                      int16_t mCards, int32_t DFace)
{
    // Other rule families keep thirteen cards at most on a foundation.
    if (CurGame.Tag() != QLatin1String("Spider") && DCell == CellKind::Goal && GetTop(CellKind::Goal, DPile) == 12)
        return;

    sgCard& card = Controls().PicCards[PicID];
    const int16_t Cell = card.Cell();
    const int16_t Pile = card.Pile();
    const int16_t Pos = card.Pos();

    // Turn up the tableau card that this move uncovers, where it lies.
    if (tMod != MoveMode::MoveReplay && Cell == CellKind::Home && Pos > 0) {
        sgCard& below = Controls().PicCards[GetPicID(CellKind::Home, Pile, num::Narrow16(Pos - 1))];
        if (below.FaceMode() == 1) {
            tMod = MoveMode::MoveUncovered;
            below.SetFaceMode(0);
        }
    }

    if (tMod != MoveMode::MoveReplay && tMod != MoveMode::MoveDeal)
        TransLog.SaveTrans(PicID, DCell, DPile, DPos, mCards, tMod);

    PlaceCard(PicID, DCell, DPile, DPos, tMod, Speed, DFace);
    for (int16_t i = 1; i <= mCards; ++i) {
        const int16_t follower = GetPicID(Cell, Pile, num::Narrow16(Pos + i));
        PlaceCard(follower, DCell, DPile, num::Narrow16(DPos + i), tMod, 0, DFace);
    }

    topOf(Cell, Pile) = num::Narrow16(Pos - 1);
    topOf(DCell, DPile) = num::Narrow16(DPos + mCards);

    // Complete runs go to the foundations after every logged move.
    if (tMod != MoveMode::MoveReplay && tMod != MoveMode::MoveDeal)
        mPlay::AutoPlay();

    if (mGen::GameInProgress == -1)
        mGen::CheckWin();
}

void cArray::PlaceCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int32_t tMod, int16_t Speed,
                       int32_t DFace)
{
    // The slot's position is taken before the store changes.
    const double X = CurGame.GetCordX(DCell, DPile, DPos);
    const double Y = CurGame.GetCordY(DCell, DPile, DPos);
    const ControlId id{ControlArray::Cards, PicID};
    TableSurface& surface = Surface();

    surface.BringToFront(id);
    surface.SetVisible(id, true);
    if (Speed >= 1) {
        const double L0 = surface.Left(id);
        const double T0 = surface.Top(id);
        for (int i = 1; i <= Speed; ++i) {
            surface.Move(id, L0 + (X - L0) * i / Speed, T0 + (Y - T0) * i / Speed);
            surface.RepaintTable();
        }
    }
    surface.Move(id, X, Y);
    surface.RepaintTable();

    sgCard& card = Controls().PicCards[PicID];
    card.SetFaceMode(DFace != 0 ? 1 : 0);
    if (tMod != MoveMode::MoveDeal)
        cardAt(card.Cell(), card.Pile(), card.Pos()) = -1;
    card.SetLoc(DCell, DPile, DPos);
    cardAt(DCell, DPile, DPos) = PicID;

    if (tMod == MoveMode::MoveDeal)
        surface.ProcessEvents();
}

int16_t cArray::TotalGoalCards() const
{
    int32_t total = 0;
    for (int16_t p = 0; p <= 3; ++p)
        total += GetTop(CellKind::Goal, p) + 1;
    return num::Narrow16(total);
}

int16_t cArray::ClosedCards(int16_t Pile) const
{
    int16_t count = 0;
    const int16_t top = GetTop(CellKind::Home, Pile);
    for (int16_t pos = 0; pos <= top; ++pos)
        if (Controls().PicCards[GetPicID(CellKind::Home, Pile, pos)].FaceMode() == 1)
            ++count;
    return count;
}
