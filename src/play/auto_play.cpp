#include "play/auto_play.h"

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

// True when the thirteen cards on top of tableau pile p end in an Ace and
// follow one another by the arranging order.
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
        if (!mFunc::CanBuild(lower, upper, CurGame.MultiOrder(), 0))
            return false;
    }
    return true;
}

void sendRunToGoal(int16_t p)
{
    const int16_t g = int16_t(mFunc::GetCardSuitpile(CurDeal.GetTopPicID(Home, p)) % 4);
    TransLog.StartMulti();
    for (int i = 0; i < RunLength; ++i) {
        // Nested automatic play may empty the pile under AnyCard: stop there.
        if (CurDeal.GetTop(Home, p) < 0)
            break;
        const int16_t card = CurDeal.GetTopPicID(Home, p);
        CurDeal.MoveCard(card, Goal, g, num::Narrow16(CurDeal.GetTop(Goal, g) + 1), MoveMode::MoveNormal, 3, 0, 0);
    }
    TransLog.EndMulti();
}

void offerTop(int16_t Cell, int16_t Pile)
{
    if (CurDeal.GetTop(Cell, Pile) >= 0)
        mPlay::PlayToGoal(CurDeal.GetTopPicID(Cell, Pile));
}

} // namespace

namespace mPlay {

void AutoPlay()
{
    if (CurGame.Tag() == QLatin1String("Spider")) {
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
            if (hasCompleteRun(p))
                sendRunToGoal(p);
        return;
    }
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
        offerTop(Home, p);
    for (int16_t p = 0; p < CurGame.Piles(Res); ++p)
        offerTop(Res, p);
    offerTop(Waste, 0);
    if (CurGame.StockType() == StockKind::StockFaceUp)
        offerTop(Stock, 0);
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
            CurDeal.MoveCard(PicID, Goal, q, num::Narrow16(top + 1), MoveMode::MoveNormal, 3, 0, 0);
            return true;
        }
    }
    return false;
}

void DealRow()
{
    TransLog.StartMulti();
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
        if (CurDeal.GetTop(Stock, 0) < 0)
            break;
        CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Home, p, num::Narrow16(CurDeal.GetTop(Home, p) + 1),
                         MoveMode::MoveFromFaceDown, 5, 0, 0);
    }
    TransLog.EndMulti();
}

} // namespace mPlay
