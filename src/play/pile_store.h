#pragma once
// cArray: which card lies in which slot for the current deal, and MoveCard,
// the single function that moves cards.

#include "play/game_number.h"
#include "play/random_source.h"

#include <array>
#include <cstdint>
#include <vector>

// The mode of a move.
namespace MoveMode {
constexpr int32_t MoveNormal = 0;
constexpr int32_t MoveFromFaceDown = 1;
constexpr int32_t MoveUncovered = 3;
constexpr int32_t MoveReplay = 4;
constexpr int32_t MoveDeal = 5;
}

constexpr int16_t PileKinds = 5;   // Cell 0 to 4
constexpr int16_t PilesPerKind = 21; // Pile 0 to 20

class sgCard;

class cArray {
public:
    int16_t GetTop(int16_t Cell, int16_t Pile = 0) const;
    // The pile must not be empty.
    int16_t GetTopPicID(int16_t Cell, int16_t Pile = 0) const;
    int16_t GetPicID(int16_t Cell, int16_t Pile, int16_t Pos) const;
    void AddtoWaste(int16_t PicID);
    // Not called: kept for the pile store's interface. It would turn the whole
    // waste back onto the stock, face down, but no game type redeals.
    void MoveWasteStock();

    // The move primitive, through which every card moves: the card and the
    // mCards cards above it go to (DCell, DPile, DPos) and the card controls
    // and the store follow. tMod is by reference: it becomes 3 when the move
    // turns up the face-down tableau card under the moved one. A move whose
    // mode is neither replay nor deal is also logged, before the card leaves
    // its slot, and runs automatic play once the cards lie in their new
    // slots; then, while a game is in progress, the win check runs, which
    // may open the game-won dialog, end the game and start the next one
    // before MoveCard returns. The log, automatic play and the win check are
    // the installed MoveFollowUp below, which the game flow installs.
    // Speed counts the animation steps of the moved card, with a repaint
    // after each; below 1 it is placed at once, and its followers always are.
    void MoveCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int32_t& tMod, int16_t Speed = 3,
                  int16_t mCards = 0, int32_t DFace = 0);
    // The same for a mode given as a value.
    void MoveCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, const int32_t& tMod = 0,
                  int16_t Speed = 3, int16_t mCards = 0, int32_t DFace = 0)
    {
        int32_t mode = tMod;
        MoveCard(PicID, DCell, DPile, DPos, mode, Speed, mCards, DFace);
    }

    // Shuffle (shuffle.cpp).
    int16_t GetRandom(int16_t PicID) const;
    void Init(const GameNumberValue& GameNo);
    void RandomInit(const GameNumberValue& GameNo);

    // The next draw of the random tableau pattern: the sequence that the
    // shuffle left, kept apart from the shared random source, so that nothing
    // that re-seeds or draws from that source meanwhile changes the deal.
    double DrawForDeal() { return m_dealDraws.Draw(); }

    int16_t TotalGoalCards() const;
    int16_t ClosedCards(int16_t Pile) const;

    // Number of positions of every pile (TotalCards + 1).
    int16_t PositionCount() const { return m_positions; }

    // Called by a card control of the table whose face mode changed, so that
    // the face-down count of the tableau pile it lies in follows.
    void CardTurned(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, bool wasDown, bool isDown);

private:
    void PlaceCard(sgCard& card, int16_t DCell, int16_t DPile, int16_t DPos, int32_t tMod, int16_t Speed,
                   int32_t DFace);
    static size_t pileIndex(int16_t Cell, int16_t Pile);  // throws std::out_of_range outside the grid
    size_t slotIndex(int16_t Cell, int16_t Pile, int16_t Pos) const;
    int16_t cardAt(int16_t Cell, int16_t Pile, int16_t Pos) const;
    int16_t topOf(int16_t Cell, int16_t Pile) const;
    // Every write of the grid and of the tops goes through these two, which
    // keep the face-down counts of the tableau piles.
    void setCard(int16_t Cell, int16_t Pile, int16_t Pos, int16_t PicID);
    void setTop(int16_t Cell, int16_t Pile, int16_t Top);

    int16_t m_positions = 0;
    std::vector<int16_t> PileCards;     // (Cell, Pile, Pos) -> PicID, -1 for none
    std::vector<int16_t> PileTops;      // (Cell, Pile) -> top position, -1 when empty
    std::vector<int16_t> RandomValues;  // PicID -> deck value
    // Per pile, one past the highest position ever given a card since the
    // grid was last cleared: a new deal clears no more than that.
    std::vector<int16_t> m_written;
    // Per tableau pile, how many of its cards, bottom to top position, lie
    // face down.
    std::array<int16_t, PilesPerKind> m_closed{};
    mRandom::Sequence m_dealDraws;
};

// What cArray::MoveCard does beyond the pile store, in this order: LogMove
// (TransLog.SaveTrans) before the card leaves its slot and AutoPlay
// (mPlay::AutoPlay) after the cards have moved, both for a move whose mode
// is neither replay nor deal; then CheckWin (mGen::CheckWin) while a game is
// in progress. The game flow installs its own (game_flow.h) before main()
// runs. Until one is installed, a move that needs it throws
// std::logic_error.
class MoveFollowUp {
public:
    virtual ~MoveFollowUp() = default;
    virtual void LogMove(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int16_t mCards,
                         int32_t tMod) = 0;
    virtual void AutoPlay() = 0;
    virtual void CheckWin() = 0;
};
void InstallMoveFollowUp(MoveFollowUp* followUp);

[[noreturn]] void ThrowNoPile(int16_t Cell, int16_t Pile);
[[noreturn]] void ThrowNoPosition(int16_t Pos);

inline size_t cArray::pileIndex(int16_t Cell, int16_t Pile)
{
    if (Cell < 0 || Cell >= PileKinds || Pile < 0 || Pile >= PilesPerKind) [[unlikely]]
        ThrowNoPile(Cell, Pile);
    return size_t(Cell) * PilesPerKind + size_t(Pile);
}

inline size_t cArray::slotIndex(int16_t Cell, int16_t Pile, int16_t Pos) const
{
    const size_t pile = pileIndex(Cell, Pile);
    if (Pos < 0 || Pos >= m_positions) [[unlikely]]
        ThrowNoPosition(Pos);
    return pile * size_t(m_positions) + size_t(Pos);
}

inline int16_t cArray::topOf(int16_t Cell, int16_t Pile) const
{
    const size_t pile = pileIndex(Cell, Pile);
    if (pile >= PileTops.size()) [[unlikely]]
        ThrowNoPile(Cell, Pile);  // not sized for a deal yet
    return PileTops[pile];
}

inline int16_t cArray::cardAt(int16_t Cell, int16_t Pile, int16_t Pos) const
{
    return PileCards[slotIndex(Cell, Pile, Pos)];
}

inline int16_t cArray::GetTop(int16_t Cell, int16_t Pile) const { return topOf(Cell, Pile); }

inline int16_t cArray::GetTopPicID(int16_t Cell, int16_t Pile) const { return cardAt(Cell, Pile, topOf(Cell, Pile)); }

inline int16_t cArray::GetPicID(int16_t Cell, int16_t Pile, int16_t Pos) const { return cardAt(Cell, Pile, Pos); }

inline int16_t cArray::ClosedCards(int16_t Pile) const
{
    (void)topOf(0, Pile);  // the tableau pile must exist
    return m_closed[size_t(Pile)];
}

// The pile store of the deal on the table.
extern cArray CurDeal;
