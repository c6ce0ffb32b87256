#include "play/drag_drop.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_state.h"
#include "play/pile_store.h"
#include "play/table_surface.h"

#include <algorithm>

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

bool fanned() { return CurGame.HomePileOrder() == 2 || CurGame.HomePileOrder() == 3; }

// Where the i-th card above a lifted card hangs.
void placeFollower(int16_t PicID, double left, double top, int i)
{
    if (fanned())
        Surface().Move({ControlArray::Cards, PicID}, left + 180.0 * i, top);
    else
        Surface().Move({ControlArray::Cards, PicID}, left, top + 250.0 * i);
}

bool tryTableau(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Overlap)
{
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
        const int16_t t = CurDeal.GetTop(Home, p);
        if (!mFunc::IsCardOver(PicID, Home, p, t, Overlap))
            continue;
        if (t == -1) {
            if (CurGame.EmptyCardNum() != -1 && mFunc::GetCardNum(PicID) != CurGame.EmptyCardNum())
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

bool tryGoals(int16_t PicID, int16_t Overlap)
{
    if (mFunc::DragCount != 0)
        return false;
    for (int16_t p = 0; p < CurGame.Piles(Goal); ++p) {
        if (!mFunc::IsCardOver(PicID, Goal, p, 0, Overlap))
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
        if (Pos == top) {
            Dragging = -1;
            return;
        }
        DragCount = num::Narrow16(top - Pos);
        if (!IsMovableRun(PicID, DragCount))
            return;
        Dragging = -1;
        for (int16_t i = 0; i <= DragCount; ++i)
            Surface().BringToFront({ControlArray::Cards, CurDeal.GetPicID(Home, Pile, num::Narrow16(Pos + i))});
        return;
    }
    // The lower cards of a stack show only an edge: a press there never pulls
    // a card from under the others.
    const bool isTop = CurDeal.GetTop(Cell, Pile) == Pos;
    if (Cell == Stock && CurGame.StockType() != StockKind::StockFaceUp) {
        // A press anywhere on the stock acts on the stock.
        if (CurGame.StockMove() == StockAction::StockDealRow)
            mPlay::DealRow();
        else
            CurDeal.AddtoWaste(CurDeal.GetTopPicID(Stock, 0));
        return;
    }
    if (isTop)
        Dragging = -1;
}

void DragCards(int16_t PicID, int16_t Pile, int16_t Pos, float X, float Y)
{
    const int16_t L = clampLeft(double(GetCardLeft(PicID)) + X - GrabX);
    const int16_t T = clampTop(double(GetCardTop(PicID)) + Y - GrabY);
    Surface().Move({ControlArray::Cards, PicID}, L, T);
    Surface().BringToFront({ControlArray::Cards, PicID});
    for (int16_t i = 1; i <= DragCount; ++i) {
        const int16_t follower = CurDeal.GetPicID(Home, Pile, num::Narrow16(Pos + i));
        placeFollower(follower, L, T, i);
        Surface().BringToFront({ControlArray::Cards, follower});
    }
    Surface().RepaintTable();
}

bool IsCardOver(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, int16_t Overlap)
{
    const Point card = MakePoint(GetCardLeft(PicID), GetCardTop(PicID));
    const Point slot = MakePoint(CurGame.GetCordX(Cell, Pile, Pos), CurGame.GetCordY(Cell, Pile, Pos));
    const int32_t L = card.X, T = card.Y, SX = slot.X, SY = slot.Y;
    if (Overlap == 0) {
        const int32_t CX = num::ToInt32(L + 532.5);
        const int32_t CY = T + 720;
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
        if (tryTableau(PicID, Cell, Pile, Overlap) || tryReserve(PicID, Overlap) || tryGoals(PicID, Overlap))
            return;
    }
    ReturnCards(PicID, Pile, Pos);
}

void ReturnCards(int16_t PicID, int16_t Pile, int16_t Pos)
{
    using namespace mFunc;
    Surface().Move({ControlArray::Cards, PicID}, OriginLeft, OriginTop);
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
    DragCount = 0;
    GrabX = num::Saturate16(int64_t(num::RoundHalfEven(std::clamp(double(X), -32768.0, 32767.0))));
    GrabY = num::Saturate16(int64_t(num::RoundHalfEven(std::clamp(double(Y), -32768.0, 32767.0))));
    OriginLeft = GetCardLeft(Index);
    OriginTop = GetCardTop(Index);
    PickUpCard(Index, GetCardCell(Index), GetCardPile(Index), GetCardPos(Index));
}

void CardMouseMove(int16_t Index, float X, float Y)
{
    using namespace mFunc;
    if (Dragging == 0 || mGen::GameInProgress == 0)
        return;
    DragCards(Index, GetCardPile(Index), GetCardPos(Index), X, Y);
}

void CardMouseUp(int16_t Index, float X, float Y)
{
    using namespace mFunc;
    (void)X;
    (void)Y;
    if (Dragging == 0 || mGen::GameInProgress == 0)
        return;
    Dragging = 0;
    mPlay::DropCard(Index, GetCardCell(Index), GetCardPile(Index), GetCardPos(Index));
}

} // namespace mMouse
