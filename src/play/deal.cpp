/*
 * Builds a new table from CurGame's settings: it creates the controls, lets the foundations take
 * their cards first, piles the remaining ones on the stock and then deals from the stock's top to
 * the other cells. CurDeal holds the piles, and each step finds its next free position from
 * GetTop, which is -1 for an empty pile. The steps depend on each other through GoalBaseNum and
 * through the cell that each card records, so their order matters. When the stock runs out,
 * dealing simply ends.
 */
#include "play/deal.h"

#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/pile_store.h"
#include "play/shuffle.h"

namespace {

using namespace CellKind;

// Every card of the deal moves in deal mode, alone.
void dealCard(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int16_t Speed, int32_t DFace)
{
    CurDeal.MoveCard(PicID, DCell, DPile, DPos, MoveMode::MoveDeal, Speed, 0, DFace);
}

bool stockEmpty() { return CurDeal.GetTop(Stock, 0) < 0; }

// Deals the stock's top card; a pattern that asks for more cards than the
// stock holds ends there instead of reading an empty pile.
bool dealFromStock(int16_t DCell, int16_t DPile, int16_t DPos, int16_t Speed, int32_t DFace)
{
    if (stockEmpty())
        return false;
    dealCard(CurDeal.GetTopPicID(Stock, 0), DCell, DPile, DPos, Speed, DFace);
    return true;
}

// Position 0 of the pile is used, so the marker lies exactly where the pile's first card goes.
void placeMarker(sgPic& marker, int16_t Cell, int16_t Pile)
{
    const ControlId id = marker.Id();
    const SlotPoint at = CurGame.GetCordXY(Cell, Pile, 0);
    Surface().Move(id, at.X, at.Y);
    Surface().SetVisible(id, true);
}

// Element 0 exists from the start, so a count of 52 loads 1 to 51, and a count of 0 or 1 loads
// nothing.
template <typename Array>
void loadElements(Array& array, int16_t count)
{
    for (int16_t i = 1; i <= count - 1; ++i)
        array.Load(i);
}

template <typename Array>
void unloadElements(Array& array)
{
    // Read before the loop, because Count() falls with each Unload; testing it live would stop
    // about halfway.
    const int16_t count = array.Count();
    for (int16_t i = 1; i <= count - 1; ++i)
        array.Unload(i);
}

} // namespace

namespace mCards {

void LoadTableControls()
{
    // PicWaste is not loaded here, so element 0 is its only marker.
    TableControls& c = Controls();
    loadElements(c.PicCards, CurGame.TotalCards());
    loadElements(c.PicHome, CurGame.Piles(Home));
    loadElements(c.PicRight, CurGame.Piles(Goal));
    loadElements(c.PicRes, CurGame.Piles(Res));
}

void UnloadTableControls()
{
    TableControls& c = Controls();
    unloadElements(c.PicCards);
    unloadElements(c.PicHome);
    unloadElements(c.PicRight);
    unloadElements(c.PicRes);

    // Card 0 outlives the deal, so its old slot and value must be cleared by hand. FillStock reads
    // a card's cell to decide whether to skip it.
    sgCard& card0 = c.PicCards[0];
    card0.SetLoc(0, 0, 0);
    card0.SetValue(0, 0, 0);
    Surface().SetVisible(card0.Id(), false);

    Surface().SetVisible(c.PicRes[0].Id(), false);
    Surface().SetVisible(c.PicRight[0].Id(), false);
    Surface().SetVisible(c.PicHome[0].Id(), false);
    Surface().SetVisible(c.PicWaste[0].Id(), false);
    Surface().SetVisible(c.PicStop.Id(), false);
}

} // namespace mCards

namespace mLoad {

void LayOutDeal()
{
    // The cards must exist before they are shuffled. SetupGoals comes before ShowPileMarkers,
    // which may read GoalBaseNum, and before FillStock, which leaves out cards already on a
    // foundation. The last three steps draw from the filled stock.
    mCards::LoadTableControls();
    mCards::ShuffleDeck();
    SetupGoals();
    ShowPileMarkers();
    FillStock();
    DealWaste();
    DealReserve();
    DealTableau();
}

void ShowGoalMarker(int16_t Index, int16_t Pile, int32_t Mode)
{
    sgPic& marker = Controls().PicRight[Index];
    placeMarker(marker, Goal, Pile);
    marker.SetMode(Mode);
}

void ShowResMarker(int16_t Index, int16_t Pile) { placeMarker(Controls().PicRes[Index], Res, Pile); }

void ShowHomeMarker(int16_t Index, int16_t Pile) { ShowHomeMarker(Index, Pile, MarkerMode::MarkerBlank); }

void ShowHomeMarker(int16_t Index, int16_t Pile, int32_t Mode)
{
    sgPic& marker = Controls().PicHome[Index];
    marker.SetMode(Mode);
    placeMarker(marker, Home, Pile);
}

void ShowWasteMarker(int16_t Index, int16_t Pile) { placeMarker(Controls().PicWaste[Index], Waste, Pile); }

void SetupGoals()
{
    const int16_t c = CurGame.Cards(Goal);
    const int32_t t = CurGame.GoalType();
    // Splits the foundations between Aces and Kings. With c = 8, half is 4: Aces with Suitpile 0
    // to 3 and Kings with Suitpile 4 to 7 go to the piles of those numbers.
    const double half = c / 2.0;

    if (c > 0) {
        int16_t n = 0;  // goal piles filled under GoalFirstCardRank
        for (int16_t PicID = 0; PicID < CurGame.TotalCards(); ++PicID) {
            const int16_t Num = mFunc::GetCardNum(PicID);
            const int16_t Suitpile = mFunc::GetCardSuitpile(PicID);
            if ((Num == t && Suitpile < c) || (t == GoalSetup::GoalAceKingHalves && Num == 0 && Suitpile < half)
                || (t == GoalSetup::GoalAceKingHalves && Num == 12 && Suitpile >= half))
                dealCard(PicID, Goal, Suitpile, 0, 0, 0);
            // The first shuffled card sets the base rank, and later cards of that rank fill the
            // next piles until c are filled. With c = 4 and card 0 of rank 6, the next three cards
            // of rank 6 go to piles 1, 2 and 3.
            if (t == GoalSetup::GoalFirstCardRank) {
                if (PicID == 0) {
                    dealCard(PicID, Goal, 0, 0, 0, 0);
                    n = 1;
                    GoalBaseNum = Num;
                } else if (Num == GoalBaseNum && n < c) {
                    dealCard(PicID, Goal, n, 0, 0, 0);
                    ++n;
                }
            } else if (t == GoalSetup::GoalBlockRanks && Num == Suitpile) {
                // Rank 0 goes to pile 0, rank 1 to pile 1 and so on, using the copy whose Suitpile
                // equals its rank. Here c does not limit how many are placed.
                dealCard(PicID, Goal, Suitpile, 0, 0, 0);
                ShowGoalMarker(Suitpile, Suitpile, Suitpile);
            }
        }
    }

    // Covers all foundation piles, including those that got no card. In the first branch t itself
    // serves as the marker mode.
    for (int16_t g = 0; g < CurGame.Piles(Goal); ++g) {
        if (t == 0 || t == 1 || t == 12 || t == GoalSetup::GoalSuitMarkers)
            ShowGoalMarker(g, g, t);
        else if (t == GoalSetup::GoalAceKingHalves)
            ShowGoalMarker(g, g, g < half ? 0 : 12);
        else if (t == GoalSetup::GoalFirstCardRank)
            ShowGoalMarker(g, g, GoalBaseNum);
    }

    // The first c cards of the shuffled deck become the bases whatever their rank, so each marker
    // shows its own card's rank.
    if (t == GoalSetup::GoalFirstCards) {
        for (int16_t k = 0; k < c; ++k) {
            dealCard(k, Goal, k, 0, 0, 0);
            ShowGoalMarker(k, k, mFunc::GetCardNum(k));
        }
    }
}

void ShowPileMarkers()
{
    for (int16_t r = 0; r < CurGame.Piles(Res); ++r)
        ShowResMarker(r, r);

    // "Penguin": empty tableau piles accept only the rank one below
    // GoalBaseNum (a King when the base is an Ace).
    if (CurGame.Tag() == QLatin1String("Penguin"))
        CurGame.SetEmptyCardNum(GoalBaseNum == 0 ? 12 : num::Narrow16(GoalBaseNum - 1));

    for (int16_t h = 0; h < CurGame.Piles(Home); ++h) {
        // A negative number means no required rank, so the marker stays blank; otherwise it shows
        // the rank that an empty pile accepts.
        if (CurGame.EmptyCardNum() < 0)
            ShowHomeMarker(h, h);
        else
            ShowHomeMarker(h, h, CurGame.EmptyCardNum());
    }

    if (CurGame.Piles(Waste) > 0)
        ShowWasteMarker(0, 0);
}

void FillStock()
{
    const int32_t kind = CurGame.StockType();
    const int32_t face = kind == StockKind::StockFaceUp ? 0 : 1;

    // Done before the pile check below, so the Stop marker also appears when the game has no stock
    // pile.
    if (kind != StockKind::StockDealOnly && kind != StockKind::StockSelective) {
        sgPic& stop = Controls().PicStop;
        const SlotPoint at = CurGame.GetCordXY(Stock, 0, 0);
        Surface().Move(stop.Id(), at.X, at.Y);
        Surface().SetVisible(stop.Id(), true);
    }
    if (CurGame.Piles(Stock) <= 0)
        return;

    for (int16_t PicID = 0; PicID < CurGame.TotalCards(); ++PicID) {
        // Already dealt by SetupGoals; moving it again would take it off its foundation.
        if (Controls().PicCards[PicID].Cell() == Goal)
            continue;
        // Leaves Diamonds (2) and Clubs (3) out of the stock.
        if (kind == StockKind::StockSelective && mFunc::GetCardSuit(PicID) >= 2)
            continue;
        // An empty stock gives -1 + 1 = 0 for the first card. Cards go on in rising PicID order,
        // so the highest one ends on top and is dealt first.
        dealCard(PicID, Stock, 0, num::Narrow16(CurDeal.GetTop(Stock, 0) + 1), 0, face);
    }
}

void DealWaste()
{
    // Each card starts a waste pile of its own, at position 0.
    for (int16_t w = 0; w < CurGame.Cards(Waste); ++w)
        if (!dealFromStock(Waste, w, 0, 3, 0))
            return;
}

void DealReserve()
{
    const int16_t cards = CurGame.Cards(Res);
    for (int16_t i = 0; i < cards; ++i) {
        const int16_t P = CurGame.Piles(Res);
        // Guards the division below. Cards go round the cells in turn: with P = 4, card 5 lands in
        // pile 1 at position 1.
        if (P < 1)
            return;
        if (!dealFromStock(Res, num::Narrow16(i % P), num::Narrow16(i / P), 3, 0))
            return;
    }
}

void DealTableau()
{
    // True means that the pattern was a fixed one, even if the stock ran out partway; only the
    // patterns that depend on the cards go on to the switch.
    if (ForEachFixedTableauPlace(CurGame, [](int16_t pile, int16_t row, int32_t face) {
            return dealFromStock(Home, pile, row, 3, face);
        }))
        return;
    switch (CurGame.HomeType()) {
    case DealPattern::DealBySuit:
        // The suit number is the tableau pile, so piles 0 to 3 are needed. At most 52 cards are
        // dealt, and any beyond that stay on the stock.
        for (int i = 0; i < 52; ++i) {
            if (stockEmpty())
                return;
            const int16_t PicID = CurDeal.GetTopPicID(Stock, 0);
            const int16_t suit = mFunc::GetCardSuit(PicID);
            dealCard(PicID, Home, suit, num::Narrow16(CurDeal.GetTop(Home, suit) + 1), 3, 0);
        }
        return;
    case DealPattern::DealRandom:
        // Each pass takes one card off the stock, which ends the loop. One number is drawn per
        // card, so an extra or missing draw could change the piles of the cards after it.
        while (!stockEmpty()) {
            const int16_t P = CurGame.Piles(Home);
            if (P < 1)
                return;
            // P - 1 is taken as a single-precision number, the product in double.
            const double r = CurDeal.DrawForDeal();
            const int16_t p = num::ToInt16(r * double(float(P - 1)));
            dealFromStock(Home, p, num::Narrow16(CurDeal.GetTop(Home, p) + 1), 3, 0);
        }
        return;
    default:
        return;  // every card stays on the stock
    }
}

} // namespace mLoad
