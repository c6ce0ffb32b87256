/*
 * Keeps the grid of which card lies where, the top of each pile and a running count of face-down
 * tableau cards, and carries out card moves on both the grid and the table surface. MoveCard
 * drives a move: it logs through the installed MoveFollowUp, lets PlaceCard draw and re-file the
 * card and its followers, sets both tops, then calls the follow-up for automatic play and the win
 * check. setCard, setTop and CardTurned share the face-down count, so they must agree on when a
 * card belongs to a pile. A follow-up must be installed before the first logged move.
 */
#include "play/pile_store.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "catalogue/slot_geometry.h"
#include "play/card_controls.h"
#include "play/game_state.h"
#include "play/table_surface.h"

#include <stdexcept>
#include <string>

cArray CurDeal;

void ThrowNoPile(int16_t Cell, int16_t Pile)
{
    throw std::out_of_range("no pile " + std::to_string(Cell) + "/" + std::to_string(Pile));
}

void ThrowNoPosition(int16_t Pos) { throw std::out_of_range("no position " + std::to_string(Pos)); }

namespace {
// Constant-initialized, so a follow-up installed by another file's static initializer cannot be
// overwritten by a later initialization here.
constinit MoveFollowUp* g_followUp = nullptr;

MoveFollowUp& followUp()
{
    if (!g_followUp) [[unlikely]]
        throw std::logic_error("no follow-up of a card move installed");
    return *g_followUp;
}

// The card controls and the slot geometry lie below the store: they reach
// it through these.
void cardTurned(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, bool wasDown, bool isDown)
{
    CurDeal.CardTurned(PicID, Cell, Pile, Pos, wasDown, isDown);
}
int16_t closedCards(int16_t Pile) { return CurDeal.ClosedCards(Pile); }
// The value is unused; initializing it installs both hooks during static initialization.
[[maybe_unused]] const bool g_installed = [] {
    InstallCardTurned(&cardTurned);
    SlotGeometry::InstallClosedCards(&closedCards);
    return true;
}();

// Whether a grid entry names a card of the table that lies face down.
bool faceDown(const ControlArrayOf<sgCard>& cards, int16_t PicID)
{
    // Exists comes first because an emptied slot holds -1, which names no card.
    return cards.Exists(PicID) && cards[PicID].FaceMode() == 1;
}
} // namespace

inline void cArray::setCard(int16_t Cell, int16_t Pile, int16_t Pos, int16_t PicID)
{
    const size_t pile = pileIndex(Cell, Pile);
    int16_t& entry = PileCards[slotIndex(Cell, Pile, Pos)];
    // Only positions up to the top are counted here; a card written above it is counted when
    // setTop raises the top.
    if (Cell == CellKind::Home && Pos <= PileTops[pile]) {
        const auto& cards = Controls().PicCards;
        m_closed[pile] = int16_t(m_closed[pile] - faceDown(cards, entry) + faceDown(cards, PicID));
    }
    entry = PicID;
    // One past the highest position given a card; writing -1 does not lower it.
    if (PicID >= 0 && Pos >= m_written[pile])
        m_written[pile] = int16_t(Pos + 1);
}

inline void cArray::setTop(int16_t Cell, int16_t Pile, int16_t Top)
{
    const size_t pile = pileIndex(Cell, Pile);
    int16_t& top = PileTops.at(pile);
    if (Cell == CellKind::Home && Top != top) {
        // The cards that come into the pile or leave it, as the grid names them.
        if (Top >= m_positions) [[unlikely]]
            ThrowNoPosition(Top);
        const auto& cards = Controls().PicCards;
        const int16_t* row = &PileCards[pile * size_t(m_positions)];
        int32_t closed = m_closed[pile];
        // At most one of the two loops runs: going from top 4 to 6 adds positions 5 and 6, going
        // back subtracts them.
        for (int32_t pos = top + 1; pos <= Top; ++pos)
            closed += faceDown(cards, row[pos]);
        for (int32_t pos = Top + 1; pos <= top; ++pos)
            closed -= faceDown(cards, row[pos]);
        m_closed[pile] = int16_t(closed);
    }
    top = Top;
}

void cArray::CardTurned(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, bool wasDown, bool isDown)
{
    // A turn counts only if the grid names this card at that tableau position, at or below the
    // top. Otherwise setTop reads its face when the card joins the pile.
    if (wasDown == isDown || Cell != CellKind::Home || Pile < 0 || Pile >= PilesPerKind || Pos < 0
        || size_t(Pile) >= PileTops.size() || Pos > PileTops[size_t(Pile)] || cardAt(Cell, Pile, Pos) != PicID)
        return;
    m_closed[size_t(Pile)] = num::Narrow16(m_closed[size_t(Pile)] + (isDown ? 1 : -1));
}

// Stores the bare pointer without taking ownership, so the object must outlive the moves that use
// it.
void InstallMoveFollowUp(MoveFollowUp* followUp) { g_followUp = followUp; }

void cArray::AddtoWaste(int16_t PicID)
{
    // An empty waste has top -1, so its first card goes to position 0. The mode makes Undo turn
    // the card face down again.
    MoveCard(PicID, CellKind::Waste, 0, num::Narrow16(GetTop(CellKind::Waste, 0) + 1), MoveMode::MoveFromFaceDown,
             3, 0, 0);
}

void cArray::MoveWasteStock()
{
    // Taking from the top reverses the order: waste cards A, B, C enter the stock as C, B, A,
    // leaving A on top. MoveDeal keeps these moves out of the log.
    for (int16_t i = GetTop(CellKind::Waste, 0); i >= 0; --i)
        MoveCard(GetTopPicID(CellKind::Waste, 0), CellKind::Stock, 0, num::Narrow16(GetTop(CellKind::Stock, 0) + 1),
                 MoveMode::MoveDeal, 0, 0, 1);
}

void cArray::MoveCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int32_t& tMod, int16_t Speed,
                      int16_t mCards, int32_t DFace)
{
    // Other rule families keep thirteen cards at most on a foundation.
    if (!CurGame.SpiderTag() && DCell == CellKind::Goal && GetTop(CellKind::Goal, DPile) == 12)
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

    // Logged before anything is placed, because SaveTrans reads the source slot from the card, and
    // after the uncovering, so the record carries the changed tMod.
    if (tMod != MoveMode::MoveReplay && tMod != MoveMode::MoveDeal)
        followUp().LogMove(PicID, DCell, DPile, DPos, mCards, tMod);

    PlaceCard(card, DCell, DPile, DPos, tMod, Speed, DFace);
    for (int16_t i = 1; i <= mCards; ++i) {
        // The source pile still names the followers here. With Pos 3, DPos 7 and mCards 2, cards 4
        // and 5 go to 8 and 9, and the tops become 2 and 9.
        const int16_t follower = GetPicID(Cell, Pile, num::Narrow16(Pos + i));
        PlaceCard(Controls().PicCards[follower], DCell, DPile, num::Narrow16(DPos + i), tMod, 0, DFace);
    }

    // Source first: when Undo places a card back into its own slot, the destination's top must be
    // the one that stands.
    setTop(Cell, Pile, num::Narrow16(Pos - 1));
    setTop(DCell, DPile, num::Narrow16(DPos + mCards));

    // Complete runs go to the foundations after every logged move.
    if (tMod != MoveMode::MoveReplay && tMod != MoveMode::MoveDeal)
        followUp().AutoPlay();

    // Replayed moves get here too and may end the game, hence the serial checks in Undo and Redo.
    if (mGen::GameInProgress == -1)
        followUp().CheckWin();
}

void cArray::PlaceCard(sgCard& card, int16_t DCell, int16_t DPile, int16_t DPos, int32_t tMod, int16_t Speed,
                       int32_t DFace)
{
    // The slot's position is taken before the store changes.
    const SlotPoint at = CurGame.GetCordXY(DCell, DPile, DPos);
    const double X = at.X;
    const double Y = at.Y;
    const ControlId id = card.Id();
    TableSurface& surface = Surface();

    surface.BringToFront(id);
    surface.SetVisible(id, true);
    if (Speed >= 1) {
        const double L0 = surface.Left(id);
        const double T0 = surface.Top(id);
        for (int i = 1; i <= Speed; ++i) {
            // Steps are measured from the starting point: from 100 to 180 at Speed 4 gives 120,
            // 140, 160, 180.
            surface.Move(id, L0 + (X - L0) * i / Speed, T0 + (Y - T0) * i / Speed);
            surface.RepaintTable();
        }
    }
    surface.Move(id, X, Y);
    surface.RepaintTable();

    // The card still reports its old slot here, so a turn adjusts the count there before the slot
    // is cleared.
    card.SetFaceMode(DFace != 0 ? 1 : 0);
    // Cleared before the new entry is written, so a card placed into its own slot does not end up
    // erased.
    if (tMod != MoveMode::MoveDeal)
        setCard(card.Cell(), card.Pile(), card.Pos(), -1);
    card.SetLoc(DCell, DPile, DPos);
    setCard(DCell, DPile, DPos, id.index);

    // Queued events run before MoveCard has set the tops for this card.
    if (tMod == MoveMode::MoveDeal)
        surface.ProcessEvents();
}

int16_t cArray::TotalGoalCards() const
{
    int32_t total = 0;
    // Top -1 adds nothing: tops 12, 4, -1, -1 give 13 + 5 = 18.
    for (int16_t p = 0; p <= 3; ++p)
        total += GetTop(CellKind::Goal, p) + 1;
    return num::Narrow16(total);
}
