/*
 * Holds the definitions of the solitaire games and loads one into the global CurGame by its
 * number. A set-up writes the name, tableau, foundations and stock, and a reserve or waste where
 * the game has one, with positions in twips. LoadGame first resets some parts to defaults and then
 * calls the set-up through a table indexed by game number. Definition borrows CurGame for such a
 * load and restores it afterwards, and SortedGameIDs uses that to read the names for a sorted
 * list. CurGame and mLoad::GoalBaseNum are shared state, so a direct load replaces the running
 * game's definition.
 */
#include "catalogue/catalogue.h"

#include "catalogue/card_size.h"
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "catalogue/goal_base.h"

#include <algorithm>
#include <array>

namespace mGames {
namespace {

// The set-ups name the codes without their groups: no two groups share a name.
using namespace BuildOrder;
using namespace PileLayout;
using namespace DealPattern;
using namespace GoalSetup;
using namespace StockKind;
using namespace StockAction;
using namespace SuitSet;
using namespace EmptyCardRank;

// Values shared by every game type.
constexpr bool NoWrap = false;          // AK of tableau and foundations
constexpr bool MultiMoveOn = true;      // MultiMove of the tableau
constexpr int16_t NoCards = 0;          // Cards of foundations, reserve and waste
constexpr int16_t OneStock = 1;
constexpr int16_t OneWaste = 1;
constexpr bool AutoPlayOff = true;      // cDisAutoPlay

QString SpiderTag() { return QStringLiteral("Spider"); }

// The stock of the ten-pile Spider layouts lies half a card in from the left.
int16_t HalfCardStockX() { return num::ToInt16(CardWidthTwips / 2.0); }

// Two banks of four sideways piles with the foundations between them. The foundation column at
// 4605 is one card wide and ends at 5670, 200 short of the second bank at 5870; that bank has 4605
// of room up to the table width of 10475. Piles in a bank are 1540 apart, a card height of 1440
// plus 100.
void SetArena()
{
    CurGame.Base(QStringLiteral("Arena"), 10475, 200, 52);
    CurGame.Home(8, DownSameSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 500, 1540, 180, 4, 5870,
                 LayoutFanStacks, DealRoundRobin, DownSameSuit, OneSuit, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 4605, 500, 1540, 0, 20, 0, LayoutFanStacks);
    // All 52 cards go to the tableau, so the stock has no place of its own: it shares 0, 500 with
    // the first pile.
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 0, 500, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Shows how the column layouts are measured: piles are 1165 apart, a card width of 1065 plus 100,
// so eight piles need 7 * 1165 + 1065 = 9220, the width given to Base. The tableau starts at 1640,
// a card height plus 200, which leaves room for the row above it. The 20 is a row limit above the
// pile count, so the row does not break.
void SetBakersSpider()
{
    CurGame.Base(QStringLiteral("Baker's Spider"), 9220, 200, 52);
    CurGame.Home(8, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 4960, 0, 1115, 0, 20, 0, LayoutColumns);
    // Reserve and foundations together are wider than the tableau, so they overhang it by 150 on
    // both sides: the reserve starts at -150 and the foundations end at 4960 + 3 * 1115 + 1065 =
    // 9370.
    CurGame.Res(4, NoCards, -150, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, -150, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Equal to SetSpider except for the last tableau value, 0 here and 10 there. A change of the
// layout usually belongs in both.
void SetBeetle()
{
    CurGame.Base(QStringLiteral("Beetle"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 0);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2130, 0, 1115, 0, 20, 0, LayoutColumns);
    // The position is half of 1065, that is 532.5. Dividing by 2.0 keeps the fraction, so
    // num::ToInt16 decides the rounding and not an integer division.
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, HalfCardStockX(), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Nine piles need 8 * 1165 + 1065 = 10385. The foundations use the same step as the piles and
// start at 5 * 1165 = 5825, so they stand above the last four piles and end flush with them.
void SetConeSpider()
{
    CurGame.Base(QStringLiteral("Cone Spider"), 10385, 200, 52);
    CurGame.Home(9, DownRegardlessOfSuit, 32, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealCone, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 5825, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 0, 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Ten piles need 9 * 1165 + 1065 = 11550. The six reserve places end at 5 * 1115 + 1065 = 6640 and
// the foundations fill 7140 to 11550, which leaves a gap of 500 between the two groups.
void SetDoubleBakersSpider()
{
    CurGame.Base(QStringLiteral("Double Baker's Spider"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 104, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 0);
    // This game and Double Galaxy are the two that pass GoalBaseRank; the other set-ups pass
    // GoalSuitMarkers.
    CurGame.Goal(4, UpSameSuit, NoCards, GoalBaseRank, NoWrap, 7140, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Res(6, NoCards, 0, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 0, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Fifteen fans in rows of three, which makes five rows. Fans are 3765 apart, so the width is 3 *
// 3765 = 11295, and rows are 1490 apart, a card height plus 50.
void SetDoubleFanSpider()
{
    CurGame.Base(QStringLiteral("Double Fan Spider"), 11295, 50, 104);
    CurGame.Home(15, DownRegardlessOfSuit, 104, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 0, 3765, 180, 3, 1490,
                 LayoutFanRows, DealRoundRobin, DownSameSuit, FourSuits, 15);
    // The tableau starts at 0, so the single foundation lies above it at a negative height: -1640
    // is a card height plus 200. Its left edge, 7530, is that of the third fan column, 2 * 3765.
    CurGame.Goal(1, UpAlternateColor, NoCards, GoalSuitMarkers, NoWrap, 7530, -1640, 0, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 7530, -1640, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Shares the places of tableau, foundations, reserve and stock with SetDoubleBakersSpider. The
// build order, the order for moving several cards and the suit set differ.
void SetDoubleGalaxy()
{
    CurGame.Base(QStringLiteral("Double Galaxy"), 11550, 200, 104);
    CurGame.Home(10, DownSameSuit, 104, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, MultiOrderOfTableau, OneSuit, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalBaseRank, NoWrap, 7140, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Res(6, NoCards, 0, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 0, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Stock, waste and foundations share the top row. The waste at 1265 leaves 200 after the stock,
// and the eight foundations from 2680 end at 2680 + 7 * 1115 + 1065 = 11550, flush with the
// tableau.
void SetDoubleKlondikeSpider()
{
    CurGame.Base(QStringLiteral("Double Klondike Spider"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 45, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealTriangle, DownSameSuit, FourSuits, 0);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2680, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockTurnToWaste, 0, 0, 30);
    CurGame.Waste(OneWaste, 1265, 0, 0, NoCards, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Nine piles take up 9 * 1165 = 10485 including the last gap, and the foundations use the tenth
// column from there to 11550. With no top row the tableau can start at 0.
void SetDoubleScorpion()
{
    CurGame.Base(QStringLiteral("Double Scorpion"), 11550, 200, 104);
    CurGame.Home(9, DownSameSuit, 104, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 0, 1165, 250, 20, 0,
                 LayoutColumns, DealScorpion, AnyCard, FourSuits, 0);
    // The row limit of 1 turns the column layout into a vertical one: each foundation starts a new
    // row 1540 further down, at 500, 2040, 3580 and 5120.
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 10485, 500, 0, 0, 1, 1540, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 10485, 500, 0);
    // KingOnly is passed by this game and Scorpion alone; the others accept any rank on an empty
    // pile.
    CurGame.Ext(SpiderTag(), AutoPlayOff, KingOnly);
}

// Has the same places, stock and waste as SetDoubleKlondikeSpider; the deal pattern and the
// tableau's card number are what differ.
void SetDoubleSimon()
{
    CurGame.Base(QStringLiteral("Double Simon"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 36, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealSimon, DownSameSuit, FourSuits, 0);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2680, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockTurnToWaste, 0, 0, 30);
    CurGame.Waste(OneWaste, 1265, 0, 0, NoCards, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Uses the table of SetDoubleBakersSpider, but several cards move together in alternating colours,
// and the foundations are set up with GoalSuitMarkers.
void SetDoubleSpidercells()
{
    CurGame.Base(QStringLiteral("Double Spidercells"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 104, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownAlternateColor, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 7140, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Res(6, NoCards, 0, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 0, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The eight foundations use the tableau's step of 1165 and start at 2 * 1165 = 2330, so each
// stands exactly above one of the last eight piles. The stock takes the free corner at the left.
void SetDoubleSpiderette()
{
    CurGame.Base(QStringLiteral("Double Spiderette"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 36, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealTriangle, DownSameSuit, FourSuits, 7);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2330, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 0, 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The tableau starts at 0 and the other piles lie below it at 5760. The stock at 400 ends at 1465,
// and the foundations run from 2030 to 2030 + 7 * 1165 + 1065 = 11250.
void SetEnigma()
{
    CurGame.Base(QStringLiteral("Enigma"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 63, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 0, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2030, 5760, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 400, 5760, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Nine piles with the foundations in a column at the right, placed as in SetDoubleScorpion.
void SetEpic()
{
    CurGame.Base(QStringLiteral("Epic"), 11550, 200, 104);
    CurGame.Home(9, DownRegardlessOfSuit, 104, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 0, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 10485, 500, 0, 0, 1, 1540, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 0, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Twelve fans in rows of three make four rows, starting at 1515 to leave room for the foundations
// above. Those four are 3 * 1165 + 1065 = 4560 wide and so are centred at (11295 - 4560) / 2, cut
// to 3367.
void SetFanSpider()
{
    CurGame.Base(QStringLiteral("Fan Spider"), 11295, 50, 52);
    CurGame.Home(12, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1515, 3765, 180, 3, 1490,
                 LayoutFanRows, DealRoundRobin, DownSameSuit, FourSuits, 12);
    CurGame.Goal(4, UpAlternateColor, NoCards, GoalSuitMarkers, NoWrap, 3367, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 3367, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Eighteen piles do not fit one row, so the row limit of 9 breaks them into two, the second one
// 4000 further down. The foundations stand in the tenth column at 9 * 1165 = 10485, and cards in a
// pile are 200 apart instead of the usual 250.
void SetFortune()
{
    CurGame.Base(QStringLiteral("Fortune"), 11550, 200, 52);
    CurGame.Home(18, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 0, 1165, 200, 9, 4000,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 18);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 10485, 500, 1540, 0, 20, 0, LayoutFanStacks);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 10485, 500, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Shares its places with SetBakersSpider, overhang of 150 included. The build order, the order for
// moving several cards and the suit set are its own.
void SetGalaxy()
{
    CurGame.Base(QStringLiteral("Galaxy"), 9220, 200, 52);
    CurGame.Home(8, DownSameSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, MultiOrderOfTableau, OneSuit, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 4960, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Res(4, NoCards, -150, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, -150, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The triangle deal gives the eight piles 1 + 2 + ... + 8 = 36 cards and leaves 16 of the 52 for
// the stock. The foundations start at 4 * 1165 = 4660, above the last four piles.
void SetKlondikeSpider()
{
    CurGame.Base(QStringLiteral("Klondike Spider"), 9220, 200, 52);
    CurGame.Home(8, DownRegardlessOfSuit, 36, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealTriangle, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 4660, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockTurnToWaste, 0, 0, 30);
    CurGame.Waste(OneWaste, 1365, 0, 0, NoCards, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

void SetMeadow()
{
    CurGame.Base(QStringLiteral("Meadow"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 10);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 7140, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Res(4, NoCards, 0, 0, 1115, 0, 20, 0, LayoutColumns);
    // The stock stands between the reserve, which ends at 3 * 1115 + 1065 = 4410, and the
    // foundations at 7140. The 4660 is the left edge of the fifth pile, 4 * 1165, and half a card
    // is added to it.
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, num::ToInt16(CardWidthTwips / 2.0 + 4660), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Has the tableau of SetSpider, but the stock turns cards to a waste instead of dealing a row.
// That waste needs room at the left, so the foundations start at 2680 and not at 2130.
void SetPendulum()
{
    CurGame.Base(QStringLiteral("Pendulum"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2680, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockTurnToWaste, 0, 0, 30);
    CurGame.Waste(OneWaste, 1365, 0, 0, NoCards, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Equal to SetSpider except that several cards move together in alternating colours and not in one
// suit.
void SetPlaza()
{
    CurGame.Base(QStringLiteral("Plaza"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownAlternateColor, FourSuits, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2130, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, HalfCardStockX(), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Equal to SetSpider except that several cards may move together whatever their suits.
void SetScarab()
{
    CurGame.Base(QStringLiteral("Scarab"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownRegardlessOfSuit, FourSuits, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2130, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, HalfCardStockX(), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The tableau gets 49 cards, seven for each of the seven piles, and the remaining three stay in
// the stock. The stock takes the left column, so the piles start at 1265, a card width plus 200.
void SetScorpion()
{
    CurGame.Base(QStringLiteral("Scorpion"), 10585, 200, 52);
    CurGame.Home(7, DownSameSuit, 49, NoWrap, AnyEmptyMove, MultiMoveOn, 1265, 0, 1165, 250, 20, 0,
                 LayoutColumns, DealScorpion, AnyCard, FourSuits, 0);
    // The step of 0 puts all four foundations on one place. The last pile ends at 1265 + 6 * 1165
    // + 1065 = 9320; 200 further on, a card at 9520 ends at the table width of 10585.
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 9520, 0, 0, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 0, 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, KingOnly);
}

// The four foundations are centred above the eight piles: 2330 is free on the left, and 9220 -
// (2330 + 4560) = 2330 on the right. The stock shares the first foundation's place.
void SetSeeSawSpider()
{
    CurGame.Base(QStringLiteral("See-Saw Spider"), 9220, 200, 52);
    CurGame.Home(8, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRandom, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2330, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 2330, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The foundations start at 6 * 1165 = 6990 and stand above the last four of the ten piles. The
// stock shares the first foundation's place.
void SetSimpleSimon()
{
    CurGame.Base(QStringLiteral("Simple Simon"), 11550, 200, 52);
    CurGame.Home(10, DownRegardlessOfSuit, 36, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealSimon, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 6990, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 6990, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Seven piles need 6 * 1165 + 1065 = 8055, and the foundations stand above the last four, from 3 *
// 1165 = 3495.
void SetSingleSpider()
{
    CurGame.Base(QStringLiteral("Single Spider"), 8055, 200, 52);
    CurGame.Home(7, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 3495, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 3495, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The pattern for several other games: Beetle, Plaza, Scarab and the one-suit and two-suit forms
// repeat these lines with one or two values changed, so a new position here must be carried over
// by hand. The foundations run from 2130 to 2130 + 7 * 1115 + 1065 = 11000, and the stock is set
// in from the left by half a card.
void SetSpider()
{
    CurGame.Base(QStringLiteral("Spider"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2130, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, HalfCardStockX(), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Differs from SetBakersSpider in two orders: both the cards moved together and the foundations go
// by alternating colour.
void SetSpidercells()
{
    CurGame.Base(QStringLiteral("Spidercells"), 9220, 200, 52);
    CurGame.Home(8, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownAlternateColor, FourSuits, 0);
    CurGame.Goal(4, UpAlternateColor, NoCards, GoalSuitMarkers, NoWrap, 4960, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Res(4, NoCards, -150, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, -150, 0, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Has the width and foundation places of SetSingleSpider, but the stock is in play and deals rows,
// so it stands apart in the left corner.
void SetSpiderette()
{
    CurGame.Base(QStringLiteral("Spiderette"), 8055, 200, 52);
    CurGame.Home(7, DownRegardlessOfSuit, 36, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealTriangle, DownSameSuit, FourSuits, 7);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 3495, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 0, 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The SetSpider table with a single suit, which is why the tableau's build order can be by suit as
// well.
void SetSpiderOneSuit()
{
    CurGame.Base(QStringLiteral("Spider One Suit"), 11550, 200, 104);
    CurGame.Home(10, DownSameSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, OneSuit, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2130, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, HalfCardStockX(), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Equal to SetSpider except for the suit set.
void SetSpiderTwoSuit()
{
    CurGame.Base(QStringLiteral("Spider Two Suit"), 11550, 200, 104);
    CurGame.Home(10, DownRegardlessOfSuit, 44, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, TwoSuits, 10);
    CurGame.Goal(8, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2130, 0, 1115, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, HalfCardStockX(), 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The only game with 26 cards, and so with two foundations. Six piles need 5 * 1165 + 1065 = 6890,
// and the foundations from 2330 to 4560 leave 2330 free on either side.
void SetStrippedSpider()
{
    CurGame.Base(QStringLiteral("Stripped Spider"), 6890, 200, 26);
    CurGame.Home(6, DownRegardlessOfSuit, 26, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 0);
    CurGame.Goal(2, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 2330, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 2330, 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// One bank of four sideways piles at the left and the foundations in a column at the right, where
// 7955 + 1065 gives the width of 9020. Both use the step of 1540 from 500, so each foundation is
// level with a pile.
void SetVerticalScorpion()
{
    CurGame.Base(QStringLiteral("Vertical Scorpion"), 9020, 200, 52);
    CurGame.Home(4, DownSameSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 500, 1540, 180, 4, 4000,
                 LayoutFanStacks, DealRoundRobin, AnyCard, FourSuits, 0);
    CurGame.Goal(4, DownRegardlessOfSuit, NoCards, GoalSuitMarkers, NoWrap, 7955, 500, 1540, 0, 20, 0, LayoutFanStacks);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 0, 500, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Two banks of four sideways piles with the foundation column between them. The second bank starts
// at 1265 + 5210 = 6475, which is 200 after the foundations end at 5210 + 1065 = 6275. Each bank
// has 3945 of room: 1265 to 5210 and 6475 to 10420.
void SetVerticalSpider()
{
    CurGame.Base(QStringLiteral("Vertical Spider"), 10420, 200, 52);
    CurGame.Home(8, DownRegardlessOfSuit, 52, NoWrap, AnyEmptyMove, MultiMoveOn, 1265, 500, 1540, 180, 4, 5210,
                 LayoutFanStacks, DealRoundRobin, DownSameSuit, FourSuits, 0);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 5210, 500, 1540, 0, 20, 0, LayoutFanStacks);
    CurGame.Stock(OneStock, StockDealOnly, StockTurnToWaste, 5210, 500, 0);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// Has the places of SetSpiderette; the deal is row by row instead of a triangle, with 21 as the
// tableau's card number.
void SetWillOTheWisp()
{
    CurGame.Base(QStringLiteral("Will o' the Wisp"), 8055, 200, 52);
    CurGame.Home(7, DownRegardlessOfSuit, 21, NoWrap, AnyEmptyMove, MultiMoveOn, 0, 1640, 1165, 250, 20, 0,
                 LayoutColumns, DealRoundRobin, DownSameSuit, FourSuits, 7);
    CurGame.Goal(4, UpSameSuit, NoCards, GoalSuitMarkers, NoWrap, 3495, 0, 1165, 0, 20, 0, LayoutColumns);
    CurGame.Stock(OneStock, StockPlayable, StockDealRow, 0, 0, 30);
    CurGame.Ext(SpiderTag(), AutoPlayOff, AnyRank);
}

// The set-up of game type id, at index id - 1.
using SetUp = void (*)();
// The position in this list is the game's number: SetSpider at index 26 is game 27. Inserting or
// reordering entries changes the numbers of the games behind them. With fewer entries than
// LastGameID the last ones would be null and LoadGame would call through a null pointer; with more
// it does not compile.
constexpr std::array<SetUp, LastGameID> SetUps = {
    SetArena, SetBakersSpider, SetBeetle, SetConeSpider,
    SetDoubleBakersSpider, SetDoubleFanSpider, SetDoubleGalaxy, SetDoubleKlondikeSpider,
    SetDoubleScorpion, SetDoubleSimon, SetDoubleSpidercells, SetDoubleSpiderette,
    SetEnigma, SetEpic, SetFanSpider, SetFortune,
    SetGalaxy, SetKlondikeSpider, SetMeadow, SetPendulum,
    SetPlaza, SetScarab, SetScorpion, SetSeeSawSpider,
    SetSimpleSimon, SetSingleSpider, SetSpider, SetSpidercells,
    SetSpiderette, SetSpiderOneSuit, SetSpiderTwoSuit, SetStrippedSpider,
    SetVerticalScorpion, SetVerticalSpider, SetWillOTheWisp,
};

} // namespace

void LoadGame(int16_t GameID)
{
    // Every load starts with no reserve, no tag and the foundations based on Aces.
    CurGame.Res(0, NoCards, 0, 0, 0, 0, 20, 0, LayoutColumns);
    // The set-ups replace these values in their own Ext call; they remain only when the number is
    // out of range.
    CurGame.Ext(QString(), false, AnyRank);
    // This base lies outside CurGame, so assigning a fresh cGames does not reset it.
    mLoad::GoalBaseNum = 0;

    // Any other id is not refused: the rest of the definition stays as it was.
    if (GameID >= FirstGameID && GameID <= LastGameID)
        SetUps[static_cast<size_t>(GameID - FirstGameID)]();
}

// Knows the three totals that the set-ups pass to Base; any other number gives a null string, not
// an error.
QString DeckName(int16_t TotalCards)
{
    switch (TotalCards) {
    case 52: return QStringLiteral("One (52 Cards)");
    case 104: return QStringLiteral("Two (104 Cards)");
    case 26: return QStringLiteral("Stripped (26 Cards)");
    default: return QString();
    }
}

// Returns a copy, so the caller may keep it while CurGame changes. For a number out of range it is
// a fresh cGames with just the defaults that LoadGame writes.
cGames Definition(int16_t GameID)
{
    // The set-ups write CurGame: load into a fresh one and put the running
    // game's definition and foundation base back.
    const cGames running = CurGame;
    const int16_t goalBase = mLoad::GoalBaseNum;
    // From here until the copy back, CurGame does not describe the running game, so nothing called
    // in between may rely on it.
    CurGame = cGames();
    LoadGame(GameID);
    cGames loaded = CurGame;
    CurGame = running;
    mLoad::GoalBaseNum = goalBase;
    return loaded;
}

// Loads each definition once just to read its name, so the order follows the names in the set-ups
// and needs no second list.
std::vector<int16_t> SortedGameIDs()
{
    std::vector<std::pair<QString, int16_t>> named;
    for (int16_t id = FirstGameID; id <= LastGameID; ++id)
        named.emplace_back(Definition(id).Name(), id);
    // Compares character codes without regard to case, not by the rules of a language. A space
    // sorts before letters, so "Spider Two Suit" comes before "Spidercells". The stable sort keeps
    // equal names in the order of their numbers.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    std::vector<int16_t> ids;
    for (const auto& [name, id] : named)
        ids.push_back(id);
    return ids;
}

} // namespace mGames
