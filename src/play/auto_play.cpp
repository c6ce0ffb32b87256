#include "play/auto_play.h"

#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/move_log.h"
#include "play/pile_store.h"

namespace {

using namespace CellKind;

constexpr int16_t RunLength = 13;

// The win check inside a move may end the game and start the next one: the
// log is replaced then, and the cards on the table belong to another deal.
class LogWatch {
public:
    LogWatch() : m_serial(TransLog.Serial()) {}
    bool Replaced() const { return TransLog.Serial() != m_serial; }

private:
    uint64_t m_serial;
};

// One group of logged moves, closed on leaving; a replaced log is left alone.
class MoveGroup : public LogWatch {
public:
    MoveGroup() { TransLog.StartMulti(); }
    ~MoveGroup()
    {
        if (!Replaced())
            TransLog.EndMulti();
    }
    MoveGroup(const MoveGroup&) = delete;
    MoveGroup& operator=(const MoveGroup&) = delete;
};

// True when the thirteen cards on top of tableau pile p end in an Ace and
// follow one another by the arranging order, wrap off. Values only, not faces.
bool hasCompleteRun(int16_t p)
{
    const int16_t top = CurDeal.GetTop(Home, p);
    if (top < RunLength - 1)
        return false;
    if (mFunc::GetCardNum(CurDeal.GetTopPicID(Home, p)) != 0)
        return false;
    for (int16_t pos = top; pos > top - (RunLength - 1); --pos) {
        const int16_t lower = CurDeal.GetPicID(Home, p, num::Narrow16(pos - 1));
        const int16_t upper = CurDeal.GetPicID(Home, p, pos);
        if (!mFunc::CanBuild(lower, upper, CurGame.MultiOrder(), False16))
            return false;
    }
    return true;
}

// Moves pile p's complete run, top card (the Ace) first, to foundation
// Suitpile % 4 of that Ace. Returns false if one of the moves ended the game.
bool sendRunToGoal(int16_t p)
{
    const int16_t g = num::Narrow16(mFunc::GetCardSuitpile(CurDeal.GetTopPicID(Home, p)) % 4);
    const MoveGroup group;
    for (int16_t i = 0; i < RunLength; ++i) {
        // The nested automatic play of a move can take a second run off this
        // pile first (under AnyCard) and leave fewer cards than the run had.
        if (CurDeal.GetTop(Home, p) < 0)
            break;
        CurDeal.MoveCard(CurDeal.GetTopPicID(Home, p), Goal, g, num::Narrow16(CurDeal.GetTop(Goal, g) + 1),
                         MoveMode::MoveNormal, 3, 0, 0);
        if (group.Replaced())
            return false;
    }
    return true;
}

} // namespace

namespace mPlay {

void AutoPlay()
{
    // Before the first deal the pile store has no piles to play from.
    if (CurDeal.PositionCount() == 0)
        return;
    if (CurGame.SpiderTag()) {
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
            if (hasCompleteRun(p) && !sendRunToGoal(p))
                return;
        return;
    }

    const LogWatch watch;
    // Offers a pile's top card; false once the game has ended.
    const auto offer = [&watch](int16_t Cell, int16_t Pile) {
        if (CurDeal.GetTop(Cell, Pile) >= 0)
            PlayToGoal(CurDeal.GetTopPicID(Cell, Pile));
        return !watch.Replaced();
    };
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
        if (!offer(Home, p))
            return;
    for (int16_t p = 0; p < CurGame.Piles(Res); ++p)
        if (!offer(Res, p))
            return;
    if (!offer(Waste, 0))
        return;
    if (CurGame.StockType() == StockKind::StockFaceUp)
        offer(Stock, 0);
}

bool PlayToGoal(int16_t PicID)
{
    for (int16_t q = 0; q < CurGame.Piles(Goal); ++q) {
        const int16_t top = CurDeal.GetTop(Goal, q);
        if (top < 0) {
            if (mFunc::GetCardNum(PicID) == mLoad::GoalBaseNum) {
                CurDeal.MoveCard(PicID, Goal, q, 0, MoveMode::MoveNormal, 3, 0, 0);
                return true;
            }
            continue;
        }
        if (mFunc::CanBuild(CurDeal.GetTopPicID(Goal, q), PicID, CurGame.Order(Goal, q),
                            mFunc::WrapFlag(CurGame.AK(Goal)))) {
            // Refused by the move itself when the foundation is full.
            CurDeal.MoveCard(PicID, Goal, q, num::Narrow16(top + 1), MoveMode::MoveNormal, 3, 0, 0);
            return true;
        }
    }
    return false;
}

void DealRow()
{
    const MoveGroup row;
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
        if (CurDeal.GetTop(Stock, 0) < 0)
            break;
        CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Home, p, num::Narrow16(CurDeal.GetTop(Home, p) + 1),
                         MoveMode::MoveFromFaceDown, 5, 0, 0);
        // The dealt card won the game: the next one may be on the table now.
        if (row.Replaced())
            return;
    }
}

} // namespace mPlay
