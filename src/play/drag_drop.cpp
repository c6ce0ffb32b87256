#include "play/drag_drop.h"

#include "catalogue/card_size.h"
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/table_surface.h"

#include <algorithm>
#include <vector>

namespace {

using namespace CellKind;

// A dragged card stays where its edges still fit 16-bit twips.
int16_t clampLeft(double left)
{
    return num::ToInt16(std::clamp(left, -32768.0, 32767.0 - CardWidthTwips));
}

int16_t clampTop(double top)
{
    return num::ToInt16(std::clamp(top, -32768.0, 32767.0 - CardHeightTwips));
}

// The pointer inside the card at the press, held to 16 bits.
int16_t grabPoint(float v)
{
    return num::ToInt16(std::clamp(double(v), -32768.0, 32767.0));
}

bool fanned()
{
    const int32_t layout = CurGame.HomePileOrder();
    return layout == PileLayout::LayoutFanRows || layout == PileLayout::LayoutFanStacks;
}

ControlId cardId(int16_t PicID) { return {ControlArray::Cards, PicID}; }

// Where the i-th card above a lifted card hangs.
void placeFollower(int16_t PicID, double left, double top, int i)
{
    if (fanned())
        Surface().Move(cardId(PicID), left + 180.0 * i, top);
    else
        Surface().Move(cardId(PicID), left, top + 250.0 * i);
}

// What the press lifted, to tell at every later event whether those cards
// still lie where they were lifted from. Timer ticks and commands run while
// the button is held: a replay step or an undo can move them, and a new deal
// can replace the table and swallow the release.
struct Lift {
    int16_t PicID = -1;
    int16_t Cell = 0;
    int16_t Pile = 0;
    int16_t Pos = 0;
    int16_t Top = -1;
    std::vector<int16_t> Cards;                  // the grabbed card first
    std::vector<std::pair<double, double>> From; // where each lay at the press
    uint64_t Log = 0;                            // the deal's move log
};

Lift g_lift;

void recordLift(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos)
{
    Lift lift;
    lift.PicID = PicID;
    lift.Cell = Cell;
    lift.Pile = Pile;
    lift.Pos = Pos;
    lift.Top = CurDeal.GetTop(Cell, Pile);
    lift.Log = TransLog.Serial();
    for (int16_t i = 0; i <= mFunc::DragCount; ++i) {
        const int16_t card = CurDeal.GetPicID(Cell, Pile, num::Narrow16(Pos + i));
        lift.Cards.push_back(card);
        lift.From.emplace_back(Surface().Left(cardId(card)), Surface().Top(cardId(card)));
    }
    g_lift = std::move(lift);
}

// Is lifted card i still in the slot it was lifted from?
bool stillInPlace(size_t i)
{
    const int16_t card = g_lift.Cards[i];
    const int32_t pos = g_lift.Pos + int32_t(i);
    if (!Controls().PicCards.Exists(card) || pos >= CurDeal.PositionCount())
        return false;
    const sgCard& c = Controls().PicCards[card];
    return c.Cell() == g_lift.Cell && c.Pile() == g_lift.Pile && c.Pos() == pos
           && CurDeal.GetPicID(g_lift.Cell, g_lift.Pile, num::Narrow16(pos)) == card;
}

// True while card Index is the one lifted and nothing has moved the lifted
// cards or put another card on them since the press.
bool liftHolds(int16_t Index)
{
    if (Index != g_lift.PicID || TransLog.Serial() != g_lift.Log
        || g_lift.Cards.size() != size_t(mFunc::DragCount) + 1)
        return false;
    for (size_t i = 0; i < g_lift.Cards.size(); ++i)
        if (!stillInPlace(i))
            return false;
    return CurDeal.GetTop(g_lift.Cell, g_lift.Pile) == g_lift.Top;
}

// Ends a drag that no longer holds: the lifted cards that still lie in their
// slots go back to where they were; the others were placed by whatever moved
// them. Nothing is dropped.
void abandonLift()
{
    mFunc::Dragging = 0;
    if (TransLog.Serial() == g_lift.Log) {
        for (size_t i = 0; i < g_lift.Cards.size(); ++i)
            if (stillInPlace(i))
                Surface().Move(cardId(g_lift.Cards[i]), g_lift.From[i].first, g_lift.From[i].second);
    }
    g_lift = Lift();
}

bool tryTableau(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Overlap)
{
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
        const int16_t t = CurDeal.GetTop(Home, p);
        if (!mFunc::IsCardOver(PicID, Home, p, t, Overlap))
            continue;
        if (t == -1) {
            if (CurGame.EmptyCardNum() != EmptyCardRank::AnyRank && mFunc::GetCardNum(PicID) != CurGame.EmptyCardNum())
                continue;
        } else {
            if (Cell == Home && p == Pile)
                continue;
            if (!mFunc::CanBuild(CurDeal.GetTopPicID(Home, p), PicID, CurGame.Order(Home, 0),
                                 mFunc::WrapFlag(CurGame.AK(Home))))
                continue;
        }
        CurDeal.MoveCard(PicID, Home, p, num::Narrow16(t + 1), MoveMode::MoveNormal, 3, mFunc::DragCount, 0);
        return true;
    }
    return false;
}

bool tryReserve(int16_t PicID, int16_t Overlap)
{
    for (int16_t p = 0; p < CurGame.Piles(Res); ++p) {
        if (mFunc::IsCardOver(PicID, Res, p, 0, Overlap) && CurDeal.GetPicID(Res, p, 0) == -1
            && mFunc::DragCount == 0) {
            CurDeal.MoveCard(PicID, Res, p, 0, MoveMode::MoveNormal, 3, 0, 0);
            return true;
        }
    }
    return false;
}

bool tryGoals(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Overlap)
{
    if (mFunc::DragCount != 0)
        return false;
    for (int16_t p = 0; p < CurGame.Piles(Goal); ++p) {
        if (!mFunc::IsCardOver(PicID, Goal, p, 0, Overlap))
            continue;
        // Its own foundation: under a building order that lets a card lie on
        // its like, the move would leave a hole in the pile.
        if (Cell == Goal && p == Pile)
            continue;
        const int16_t top = CurDeal.GetTop(Goal, p);
        if (top == -1) {
            if (mFunc::GetCardNum(PicID) == mLoad::GoalBaseNum) {
                CurDeal.MoveCard(PicID, Goal, p, 0, MoveMode::MoveNormal, 3, 0, 0);
                return true;
            }
            continue;  // an empty foundation that does not take this card
        }
        if (top == 12)
            continue;  // full
        if (mFunc::CanBuild(CurDeal.GetTopPicID(Goal, p), PicID, CurGame.Order(Goal, 0),
                            mFunc::WrapFlag(CurGame.AK(Goal)))) {
            CurDeal.MoveCard(PicID, Goal, p, num::Narrow16(top + 1), MoveMode::MoveNormal, 3, 0, 0);
            return true;
        }
    }
    return false;
}

} // namespace

namespace mFunc {

Point MakePoint(int16_t X, int16_t Y) { return Point{X, Y}; }

void PickUpCard(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos)
{
    if (Cell == Home) {
        const int16_t top = CurDeal.GetTop(Home, Pile);
        if (Pos != top) {
            DragCount = num::Narrow16(top - Pos);
            if (!IsMovableRun(PicID, DragCount))
                return;
        }
        Dragging = -1;
        recordLift(PicID, Cell, Pile, Pos);
        // Raise the run bottom card first, so that it stays stacked in order
        // above everything else.
        if (DragCount > 0)
            for (int16_t i = 0; i <= DragCount; ++i)
                Surface().BringToFront(cardId(CurDeal.GetPicID(Home, Pile, num::Narrow16(Pos + i))));
        return;
    }
    if (Cell == Stock && CurGame.StockType() != StockKind::StockFaceUp) {
        // A press anywhere on the stock acts on the stock and lifts nothing.
        if (CurGame.StockMove() == StockAction::StockDealRow)
            mPlay::DealRow();
        else
            CurDeal.AddtoWaste(CurDeal.GetTopPicID(Stock, 0));
        return;
    }
    // The lower cards of a stack show only an edge: a press there never pulls
    // a card from under the others.
    if (CurDeal.GetTop(Cell, Pile) != Pos)
        return;
    Dragging = -1;
    recordLift(PicID, Cell, Pile, Pos);
}

void DragCards(int16_t PicID, int16_t Pile, int16_t Pos, float X, float Y)
{
    const int16_t L = clampLeft(double(GetCardLeft(PicID)) + X - GrabX);
    const int16_t T = clampTop(double(GetCardTop(PicID)) + Y - GrabY);
    Surface().Move(cardId(PicID), L, T);
    Surface().BringToFront(cardId(PicID));
    for (int16_t i = 1; i <= DragCount; ++i) {
        const int16_t follower = CurDeal.GetPicID(Home, Pile, num::Narrow16(Pos + i));
        placeFollower(follower, L, T, i);
        Surface().BringToFront(cardId(follower));
    }
    Surface().RepaintTable();
}

bool IsCardOver(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, int16_t Overlap)
{
    const Point card = MakePoint(GetCardLeft(PicID), GetCardTop(PicID));
    const SlotPoint at = CurGame.GetCordXY(Cell, Pile, Pos);
    const Point slot = MakePoint(at.X, at.Y);
    const int32_t L = card.X, T = card.Y, SX = slot.X, SY = slot.Y;
    if (Overlap == 0) {
        const int32_t CX = num::ToInt32(L + CardWidthTwips / 2.0);
        const int32_t CY = T + CardHeightTwips / 2;
        return SX < CX && CX < SX + CardWidthTwips && SY < CY && CY < SY + CardHeightTwips;
    }
    return SX < L + CardWidthTwips && L < SX + CardWidthTwips && SY < T + CardHeightTwips
           && T < SY + CardHeightTwips;
}

} // namespace mFunc

namespace mPlay {

void DropCard(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos)
{
    for (int16_t Overlap : {int16_t(0), int16_t(-1)}) {
        if (tryTableau(PicID, Cell, Pile, Overlap) || tryReserve(PicID, Overlap)
            || tryGoals(PicID, Cell, Pile, Overlap))
            return;
    }
    ReturnCards(PicID, Pile, Pos);
}

void ReturnCards(int16_t PicID, int16_t Pile, int16_t Pos)
{
    using namespace mFunc;
    Surface().Move(cardId(PicID), OriginLeft, OriginTop);
    for (int16_t i = 1; i <= DragCount; ++i)
        placeFollower(CurDeal.GetPicID(Home, Pile, num::Narrow16(Pos + i)), OriginLeft, OriginTop, i);
}

} // namespace mPlay

namespace mMouse {

void CardMouseDown(int16_t Index, float X, float Y)
{
    using namespace mFunc;
    if (mGen::GameInProgress == 0)
        return;
    // A drag still open here lost its release (the card it lifted went away).
    if (Dragging != 0)
        abandonLift();
    DragCount = 0;
    GrabX = grabPoint(X);
    GrabY = grabPoint(Y);
    OriginLeft = GetCardLeft(Index);
    OriginTop = GetCardTop(Index);
    PickUpCard(Index, GetCardCell(Index), GetCardPile(Index), GetCardPos(Index));
}

void CardMouseMove(int16_t Index, float X, float Y)
{
    using namespace mFunc;
    if (Dragging == 0 || mGen::GameInProgress == 0)
        return;
    if (!liftHolds(Index)) {
        abandonLift();
        return;
    }
    DragCards(Index, GetCardPile(Index), GetCardPos(Index), X, Y);
}

void CardMouseUp(int16_t Index, float X, float Y)
{
    using namespace mFunc;
    (void)X;
    (void)Y;
    if (Dragging == 0 || mGen::GameInProgress == 0)
        return;
    if (!liftHolds(Index)) {
        abandonLift();
        return;
    }
    Dragging = 0;
    g_lift = Lift();
    mPlay::DropCard(Index, GetCardCell(Index), GetCardPile(Index), GetCardPos(Index));
}

} // namespace mMouse
