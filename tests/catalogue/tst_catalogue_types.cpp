/*
 * Loads game types through mGames::LoadGame and compares what ends up in the shared CurGame with
 * four parallel tables, in which entry id - 1 of each describes the same type. loadedDefinition
 * checks every field of a load made over junk, while definitionFitsTheDeal checks the ranges that
 * the deal and the layout depend on. The remaining tests follow sequences of loads: one type after
 * another, an id outside 1 to 35, or a field changed by hand between two loads. CurGame and
 * mLoad::GoalBaseNum outlive a test, so init clears both before each test row, and several tests
 * then set GoalBaseNum to a nonzero value so that a reset to 0 can be seen.
 */
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "definition_text.h"
#include "catalogue/goal_base.h"
#include "test_registry.h"

#include <QTest>

// The 35 game types as loaded by mGames::LoadGame, checked against their
// tables below, and what a load keeps and resets.
namespace {

// The letter in calls steers loadedDefinition: with 'B' it builds the expected reserve from
// GoalTable, with 'C' the expected waste from StockTable, and otherwise it expects NoReserve and
// NoWaste.
struct BaseRow {
    int id;
    const char* name;
    char calls;  // A: no reserve, no waste; B: with reserve; C: with waste
    int totalCards, baseX, baseY;
};

// Order comes before cards here, while pile() takes cards before order. Row 27 starts 27, 10, 7,
// 44 and so means 10 piles, Order 7 and 44 cards. All the fields are int, so a swapped pair would
// still compile and only show up as a failed comparison.
struct HomeRow {
    int id, piles, order, cards, startX, startY, pileWidth, posWidth, div, divWidth, pileOrder;
    int homeType, multiOrder, suitType, cardsOpen;
};

// There is no column for the foundations' Cards and PosWidth because both are expected to be 0 for
// every type. The three res fields belong to another record, the reserve, whose other expected
// values are fixed: StartY 0 and Div 20.
struct GoalRow {
    int id, piles, order, goalType, startX, startY, pileWidth, div, divWidth, pileOrder;
    int resPiles, resStartX, resPileWidth;
};

// The stock's pile count has no column since it is 1 for every type, even where StockType is 0.
// The last column is neither a stock nor a waste value; it is compared with EmptyCardNum, which is
// 12 for types 9 and 23 and -1 for the others.
struct StockRow {
    int id, stockType, stockMove, startX, startY, posWidth, wastePiles, wasteStartX, emptyCardNum;
};

// GameID, name, call sequence, TotalCards, BaseX, BaseY
const BaseRow BaseTable[] = {
    {1, "Arena", 'A', 52, 10475, 200},
    {2, "Baker's Spider", 'B', 52, 9220, 200},
    {3, "Beetle", 'A', 104, 11550, 200},
    {4, "Cone Spider", 'A', 52, 10385, 200},
    {5, "Double Baker's Spider", 'B', 104, 11550, 200},
    {6, "Double Fan Spider", 'A', 104, 11295, 50},
    {7, "Double Galaxy", 'B', 104, 11550, 200},
    {8, "Double Klondike Spider", 'C', 104, 11550, 200},
    {9, "Double Scorpion", 'A', 104, 11550, 200},
    {10, "Double Simon", 'C', 104, 11550, 200},
    {11, "Double Spidercells", 'B', 104, 11550, 200},
    {12, "Double Spiderette", 'A', 104, 11550, 200},
    {13, "Enigma", 'A', 104, 11550, 200},
    {14, "Epic", 'A', 104, 11550, 200},
    {15, "Fan Spider", 'A', 52, 11295, 50},
    {16, "Fortune", 'A', 52, 11550, 200},
    {17, "Galaxy", 'B', 52, 9220, 200},
    {18, "Klondike Spider", 'C', 52, 9220, 200},
    {19, "Meadow", 'B', 104, 11550, 200},
    {20, "Pendulum", 'C', 104, 11550, 200},
    {21, "Plaza", 'A', 104, 11550, 200},
    {22, "Scarab", 'A', 104, 11550, 200},
    {23, "Scorpion", 'A', 52, 10585, 200},
    {24, "See-Saw Spider", 'A', 52, 9220, 200},
    {25, "Simple Simon", 'A', 52, 11550, 200},
    {26, "Single Spider", 'A', 52, 8055, 200},
    {27, "Spider", 'A', 104, 11550, 200},
    {28, "Spidercells", 'B', 52, 9220, 200},
    {29, "Spiderette", 'A', 52, 8055, 200},
    {30, "Spider One Suit", 'A', 104, 11550, 200},
    {31, "Spider Two Suit", 'A', 104, 11550, 200},
    {32, "Stripped Spider", 'A', 26, 6890, 200},
    {33, "Vertical Scorpion", 'A', 52, 9020, 200},
    {34, "Vertical Spider", 'A', 52, 10420, 200},
    {35, "Will o' the Wisp", 'A', 52, 8055, 200},
};

// One row per game type: what its set-up hands to cGames::Home, that is the
// tableau's PileDef fields from Piles to PileOrder, then the deal pattern
// (cHomeType), the order runs are lifted by (cMultiOrder, 0 for the building
// order), SuitType, and cCardsOpen, which the deal pattern reads for faces.
const HomeRow HomeTable[] = {
    {1, 8, 1, 52, 0, 500, 1540, 180, 4, 5870, 3, 0, 1, 0, 0},
    {2, 8, 7, 52, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0},
    {3, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0},
    {4, 9, 7, 32, 0, 1640, 1165, 250, 20, 0, 0, 3, 1, 2, 0},
    {5, 10, 7, 104, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0},
    {6, 15, 7, 104, 0, 0, 3765, 180, 3, 1490, 2, 0, 1, 2, 15},
    {7, 10, 1, 104, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 0, 0},
    {8, 10, 7, 45, 0, 1640, 1165, 250, 20, 0, 0, 1, 1, 2, 0},
    {9, 9, 1, 104, 0, 0, 1165, 250, 20, 0, 0, 5, 9, 2, 0},
    {10, 10, 7, 36, 0, 1640, 1165, 250, 20, 0, 0, 6, 1, 2, 0},
    {11, 10, 7, 104, 0, 1640, 1165, 250, 20, 0, 0, 0, 4, 2, 0},
    {12, 10, 7, 36, 0, 1640, 1165, 250, 20, 0, 0, 1, 1, 2, 7},
    {13, 10, 7, 63, 0, 0, 1165, 250, 20, 0, 0, 0, 1, 2, 10},
    {14, 9, 7, 104, 0, 0, 1165, 250, 20, 0, 0, 0, 1, 2, 0},
    {15, 12, 7, 52, 0, 1515, 3765, 180, 3, 1490, 2, 0, 1, 2, 12},
    {16, 18, 7, 52, 0, 0, 1165, 200, 9, 4000, 0, 0, 1, 2, 18},
    {17, 8, 1, 52, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 0, 0},
    {18, 8, 7, 36, 0, 1640, 1165, 250, 20, 0, 0, 1, 1, 2, 0},
    {19, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 10},
    {20, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 10},
    {21, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 4, 2, 10},
    {22, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 7, 2, 10},
    {23, 7, 1, 49, 1265, 0, 1165, 250, 20, 0, 0, 5, 9, 2, 0},
    {24, 8, 7, 52, 0, 1640, 1165, 250, 20, 0, 0, 4, 1, 2, 0},
    {25, 10, 7, 36, 0, 1640, 1165, 250, 20, 0, 0, 6, 1, 2, 0},
    {26, 7, 7, 52, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0},
    {27, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 10},
    {28, 8, 7, 52, 0, 1640, 1165, 250, 20, 0, 0, 0, 4, 2, 0},
    {29, 7, 7, 36, 0, 1640, 1165, 250, 20, 0, 0, 1, 1, 2, 7},
    {30, 10, 1, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 0, 10},
    {31, 10, 7, 44, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 1, 10},
    {32, 6, 7, 26, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0},
    {33, 4, 1, 52, 0, 500, 1540, 180, 4, 4000, 3, 0, 9, 2, 0},
    {34, 8, 7, 52, 1265, 500, 1540, 180, 4, 5210, 3, 0, 1, 2, 0},
    {35, 7, 7, 21, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 7},
};

// One row per game type: the foundations as the set-up describes them (pile
// count, Order and GoalType, the start point and PileWidth, then the layout's
// Div, DivWidth and PileOrder), followed by the reserve's pile count, StartX
// and PileWidth, all 0 when the game type has no reserve.
const GoalRow GoalTable[] = {
    {1, 4, 2, 13, 4605, 500, 1540, 20, 0, 3, 0, 0, 0},
    {2, 4, 2, 13, 4960, 0, 1115, 20, 0, 0, 4, -150, 1115},
    {3, 8, 2, 13, 2130, 0, 1115, 20, 0, 0, 0, 0, 0},
    {4, 4, 2, 13, 5825, 0, 1165, 20, 0, 0, 0, 0, 0},
    {5, 4, 2, 0, 7140, 0, 1115, 20, 0, 0, 6, 0, 1115},
    {6, 1, 5, 13, 7530, -1640, 0, 20, 0, 0, 0, 0, 0},
    {7, 4, 2, 0, 7140, 0, 1115, 20, 0, 0, 6, 0, 1115},
    {8, 8, 2, 13, 2680, 0, 1115, 20, 0, 0, 0, 0, 0},
    {9, 4, 2, 13, 10485, 500, 0, 1, 1540, 0, 0, 0, 0},
    {10, 8, 2, 13, 2680, 0, 1115, 20, 0, 0, 0, 0, 0},
    {11, 4, 2, 13, 7140, 0, 1115, 20, 0, 0, 6, 0, 1115},
    {12, 8, 2, 13, 2330, 0, 1165, 20, 0, 0, 0, 0, 0},
    {13, 8, 2, 13, 2030, 5760, 1165, 20, 0, 0, 0, 0, 0},
    {14, 4, 2, 13, 10485, 500, 0, 1, 1540, 0, 0, 0, 0},
    {15, 4, 5, 13, 3367, 0, 1165, 20, 0, 0, 0, 0, 0},
    {16, 4, 2, 13, 10485, 500, 1540, 20, 0, 3, 0, 0, 0},
    {17, 4, 2, 13, 4960, 0, 1115, 20, 0, 0, 4, -150, 1115},
    {18, 4, 2, 13, 4660, 0, 1165, 20, 0, 0, 0, 0, 0},
    {19, 4, 2, 13, 7140, 0, 1115, 20, 0, 0, 4, 0, 1115},
    {20, 8, 2, 13, 2680, 0, 1115, 20, 0, 0, 0, 0, 0},
    {21, 8, 2, 13, 2130, 0, 1115, 20, 0, 0, 0, 0, 0},
    {22, 8, 2, 13, 2130, 0, 1115, 20, 0, 0, 0, 0, 0},
    {23, 4, 2, 13, 9520, 0, 0, 20, 0, 0, 0, 0, 0},
    {24, 4, 2, 13, 2330, 0, 1165, 20, 0, 0, 0, 0, 0},
    {25, 4, 2, 13, 6990, 0, 1165, 20, 0, 0, 0, 0, 0},
    {26, 4, 2, 13, 3495, 0, 1165, 20, 0, 0, 0, 0, 0},
    {27, 8, 2, 13, 2130, 0, 1115, 20, 0, 0, 0, 0, 0},
    {28, 4, 5, 13, 4960, 0, 1115, 20, 0, 0, 4, -150, 1115},
    {29, 4, 2, 13, 3495, 0, 1165, 20, 0, 0, 0, 0, 0},
    {30, 8, 2, 13, 2130, 0, 1115, 20, 0, 0, 0, 0, 0},
    {31, 8, 2, 13, 2130, 0, 1115, 20, 0, 0, 0, 0, 0},
    {32, 2, 2, 13, 2330, 0, 1165, 20, 0, 0, 0, 0, 0},
    {33, 4, 7, 13, 7955, 500, 1540, 20, 0, 3, 0, 0, 0},
    {34, 4, 2, 13, 5210, 500, 1540, 20, 0, 3, 0, 0, 0},
    {35, 4, 2, 13, 3495, 0, 1165, 20, 0, 0, 0, 0, 0},
};

// One row per game type: StockType and StockMove, the stock's StartX, StartY
// and PosWidth, the waste's Piles and StartX (both 0 when there is no
// waste), and the cEmptyCardNum handed to Ext (-1: any rank).
const StockRow StockTable[] = {
    {1, 0, 0, 0, 500, 0, 0, 0, -1},
    {2, 0, 0, -150, 0, 0, 0, 0, -1},
    {3, 1, 1, 532, 0, 30, 0, 0, -1},
    {4, 1, 1, 0, 0, 30, 0, 0, -1},
    {5, 0, 0, 0, 0, 0, 0, 0, -1},
    {6, 0, 0, 7530, -1640, 0, 0, 0, -1},
    {7, 0, 0, 0, 0, 0, 0, 0, -1},
    {8, 1, 0, 0, 0, 30, 1, 1265, -1},
    {9, 0, 0, 10485, 500, 0, 0, 0, 12},
    {10, 1, 0, 0, 0, 30, 1, 1265, -1},
    {11, 0, 0, 0, 0, 0, 0, 0, -1},
    {12, 1, 1, 0, 0, 30, 0, 0, -1},
    {13, 1, 1, 400, 5760, 30, 0, 0, -1},
    {14, 1, 1, 0, 0, 0, 0, 0, -1},
    {15, 0, 0, 3367, 0, 0, 0, 0, -1},
    {16, 0, 0, 10485, 500, 0, 0, 0, -1},
    {17, 0, 0, -150, 0, 0, 0, 0, -1},
    {18, 1, 0, 0, 0, 30, 1, 1365, -1},
    {19, 1, 1, 5192, 0, 30, 0, 0, -1},
    {20, 1, 0, 0, 0, 30, 1, 1365, -1},
    {21, 1, 1, 532, 0, 30, 0, 0, -1},
    {22, 1, 1, 532, 0, 30, 0, 0, -1},
    {23, 1, 1, 0, 0, 30, 0, 0, 12},
    {24, 0, 0, 2330, 0, 0, 0, 0, -1},
    {25, 0, 0, 6990, 0, 0, 0, 0, -1},
    {26, 0, 0, 3495, 0, 0, 0, 0, -1},
    {27, 1, 1, 532, 0, 30, 0, 0, -1},
    {28, 0, 0, -150, 0, 0, 0, 0, -1},
    {29, 1, 1, 0, 0, 30, 0, 0, -1},
    {30, 1, 1, 532, 0, 30, 0, 0, -1},
    {31, 1, 1, 532, 0, 30, 0, 0, -1},
    {32, 0, 0, 2330, 0, 30, 0, 0, -1},
    {33, 0, 0, 0, 500, 0, 0, 0, -1},
    {34, 0, 0, 5210, 500, 0, 0, 0, -1},
    {35, 1, 1, 0, 0, 30, 0, 0, -1},
};

// Builds an expected record from plain table numbers so that a whole PileDef can be compared at
// once. The ten arguments are all int, so their order is the only guard against mixing them up:
// the 20 in NoReserve is the eighth and lands in Div, the 30 in NoWaste is the seventh and lands
// in PosWidth.
PileDef pile(int piles, int cards, int order, int startX, int startY, int pileWidth, int posWidth, int div,
             int divWidth, int pileOrder)
{
    PileDef r;
    r.Piles = num::Narrow16(piles);
    r.Cards = num::Narrow16(cards);
    r.Order = order;
    // No table has an AK column. Fixing it at 0 here means that a load which left another AK in
    // one of the compared records would fail the test.
    r.AK = 0;
    r.StartX = num::Narrow16(startX);
    r.StartY = num::Narrow16(startY);
    r.PileWidth = num::Narrow16(pileWidth);
    r.PosWidth = num::Narrow16(posWidth);
    r.Div = num::Narrow16(div);
    r.DivWidth = num::Narrow16(divWidth);
    r.PileOrder = pileOrder;
    return r;
}

// The reserve of every load before the game type's own set-up.
const PileDef NoReserve = pile(0, 0, 0, 0, 0, 0, 0, 20, 0, 0);
// The waste that the stock's set-up leaves.
const PileDef NoWaste = pile(0, 0, 0, 0, 0, 0, 30, 0, 0, 0);

// A definition with a value in every field that no game type uses, so that a
// field a set-up forgets to write shows up.
void fillWithJunk(cGames& g)
{
    // The numbers fall within each call and differ from one call to the next, so a leftover in a
    // failure message can be traced to the call that put it there: 39 to 31 come from Res, 49 to
    // 44 from Stock.
    g.Base(QStringLiteral("junk"), 1111, 2222, 3333, 4, 5, 6, 7, 8);
    g.Home(19, 18, 17, true, 16, false, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5);
    g.Goal(29, 28, 27, 26, true, 25, 24, 23, 22, 21, 20, 19);
    g.Res(39, 38, 37, 36, 35, 34, 33, 32, 31);
    g.Stock(49, 48, 47, 46, 45, 44);
    g.Waste(59, 58, 57, 56, 55, 54);
    g.Ext(QStringLiteral("junk"), false, 77);
    g.SetEmptyCardNum(66);
}

// Gives a data-driven test one row per game type, tagged with the type's name so that a failure is
// reported by name. The column is int like BaseRow::id, which is why the tests fetch an int and
// pass it through num::Narrow16 before loading.
void addGameRows()
{
    QTest::addColumn<int>("id");
    for (const BaseRow& row : BaseTable)
        QTest::newRow(row.name) << row.id;
}

} // namespace

// Qt Test runs the private slots below as tests, except init and cleanupTestCase, which it calls
// itself, and the slots ending in _data, which supply the rows for the test of the same name.
class TestCatalogueTypes : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and again before each data row, so no case inherits a
    // definition from the one before. zeroOnANeverLoadedDefinition depends on this, since it needs
    // a CurGame that no load has touched.
    void init() { CurGame = cGames(); mLoad::GoalBaseNum = 0; }
    // Leaves the shared state cleared for whatever runs in the same process after this class.
    void cleanupTestCase() { CurGame = cGames(); mLoad::GoalBaseNum = 0; }

    // Guards the indexing used elsewhere: the tests reach a row with id - 1 and do not search for
    // it. A row that is missing, doubled or out of place would compare one game type with
    // another's numbers.
    void tablesAreComplete()
    {
        // The lengths come first because a failed QCOMPARE leaves the function, so the loop below
        // does not read past the end of a table that is too short.
        QCOMPARE(std::size(BaseTable), size_t(LastGameID));
        QCOMPARE(std::size(HomeTable), size_t(LastGameID));
        QCOMPARE(std::size(GoalTable), size_t(LastGameID));
        QCOMPARE(std::size(StockTable), size_t(LastGameID));
        for (int i = 0; i < LastGameID; ++i) {
            QCOMPARE(BaseTable[i].id, i + 1);
            QCOMPARE(HomeTable[i].id, i + 1);
            QCOMPARE(GoalTable[i].id, i + 1);
            // Ties the tables together in both directions: a 'B' type must have reserve piles, and
            // a type with reserve piles must be 'B'. Type 2 has 4 and is 'B', type 27 has 0 and is
            // 'A'. The next comparison does the same for 'C' and the waste.
            QCOMPARE(StockTable[i].id, i + 1);
            // A reserve only with sequence B, a waste only with sequence C.
            QCOMPARE(GoalTable[i].resPiles > 0, BaseTable[i].calls == 'B');
            QCOMPARE(StockTable[i].wastePiles > 0, BaseTable[i].calls == 'C');
        }
    }

    // Each named id loads the game type of that name.
    void namedIds_data()
    {
        // The column has to be int16_t because Qt Test insists that a streamed value and the
        // QFETCH in namedIds have exactly the column's type. Each tag doubles as the expected
        // name, so its spelling matters, apostrophes included.
        QTest::addColumn<int16_t>("id");
        QTest::newRow("Arena") << GameID::Arena;
        QTest::newRow("Baker's Spider") << GameID::BakersSpider;
        QTest::newRow("Beetle") << GameID::Beetle;
        QTest::newRow("Cone Spider") << GameID::ConeSpider;
        QTest::newRow("Double Baker's Spider") << GameID::DoubleBakersSpider;
        QTest::newRow("Double Fan Spider") << GameID::DoubleFanSpider;
        QTest::newRow("Double Galaxy") << GameID::DoubleGalaxy;
        QTest::newRow("Double Klondike Spider") << GameID::DoubleKlondikeSpider;
        QTest::newRow("Double Scorpion") << GameID::DoubleScorpion;
        QTest::newRow("Double Simon") << GameID::DoubleSimon;
        QTest::newRow("Double Spidercells") << GameID::DoubleSpidercells;
        QTest::newRow("Double Spiderette") << GameID::DoubleSpiderette;
        QTest::newRow("Enigma") << GameID::Enigma;
        QTest::newRow("Epic") << GameID::Epic;
        QTest::newRow("Fan Spider") << GameID::FanSpider;
        QTest::newRow("Fortune") << GameID::Fortune;
        QTest::newRow("Galaxy") << GameID::Galaxy;
        QTest::newRow("Klondike Spider") << GameID::KlondikeSpider;
        QTest::newRow("Meadow") << GameID::Meadow;
        QTest::newRow("Pendulum") << GameID::Pendulum;
        QTest::newRow("Plaza") << GameID::Plaza;
        QTest::newRow("Scarab") << GameID::Scarab;
        QTest::newRow("Scorpion") << GameID::Scorpion;
        QTest::newRow("See-Saw Spider") << GameID::SeeSawSpider;
        QTest::newRow("Simple Simon") << GameID::SimpleSimon;
        QTest::newRow("Single Spider") << GameID::SingleSpider;
        QTest::newRow("Spider") << GameID::Spider;
        QTest::newRow("Spidercells") << GameID::Spidercells;
        QTest::newRow("Spiderette") << GameID::Spiderette;
        QTest::newRow("Spider One Suit") << GameID::SpiderOneSuit;
        QTest::newRow("Spider Two Suit") << GameID::SpiderTwoSuit;
        QTest::newRow("Stripped Spider") << GameID::StrippedSpider;
        QTest::newRow("Vertical Scorpion") << GameID::VerticalScorpion;
        QTest::newRow("Vertical Spider") << GameID::VerticalSpider;
        QTest::newRow("Will o' the Wisp") << GameID::WillOTheWisp;
    }
    void namedIds()
    {
        QFETCH(int16_t, id);
        // Must stay ahead of the lookup in BaseTable, as an id of 0 would index entry -1.
        QVERIFY(id >= FirstGameID && id <= LastGameID);
        // The tag is checked against two sources, the definition itself and then the table's name.
        // This way a constant that points at a neighbouring id fails even if the table and the
        // definitions agree with each other.
        QCOMPARE(mGames::Definition(id).Name(), QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(QString::fromUtf8(BaseTable[id - 1].name), QString::fromUtf8(QTest::currentDataTag()));
    }

    void loadedDefinition_data() { addGameRows(); }
    void loadedDefinition()
    {
        QFETCH(int, id);
        // Subtracting 1 turns the id into an index, so id 9 reads entry 8, "Double Scorpion".
        // tablesAreComplete checks that this holds for all four tables.
        const BaseRow& b = BaseTable[id - 1];
        const HomeRow& h = HomeTable[id - 1];
        const GoalRow& f = GoalTable[id - 1];
        const StockRow& s = StockTable[id - 1];

        // The junk and the 9 have to be in place before the load. On the cleared CurGame that init
        // leaves, a set-up that forgot to write a 0 would go unnoticed.
        fillWithJunk(CurGame);
        mLoad::GoalBaseNum = 9;
        mGames::LoadGame(num::Narrow16(id));

        QCOMPARE(CurGame.Name(), QString::fromUtf8(b.name));
        // The casts bring the getter's value to the int of the table columns, so that both sides
        // of QCOMPARE have one type.
        QCOMPARE(int(CurGame.TotalCards()), b.totalCards);
        QCOMPARE(int(CurGame.BaseX()), b.baseX);
        QCOMPARE(int(CurGame.BaseY()), b.baseY);
        // From here to WinPerc the expected value is 0 for every game type, so these fields have
        // no column in BaseTable.
        QCOMPARE(int(CurGame.Redeals()), 0);
        QCOMPARE(CurGame.GameTime(), 0);
        QCOMPARE(CurGame.DiffLevel(), 0);
        QCOMPARE(CurGame.SkillLevel(), 0);
        QCOMPARE(int(CurGame.WinPerc()), 0);

        // Compares the whole record in one step. On a mismatch the toString overload from
        // definition_text.h prints both records field by field, which shows the one that differs.
        QCOMPARE(CurGame.Record(CellKind::Home),
                 pile(h.piles, h.cards, h.order, h.startX, h.startY, h.pileWidth, h.posWidth, h.div, h.divWidth,
                      h.pileOrder));
        QCOMPARE(CurGame.EmptyMove(), 1);
        QCOMPARE(CurGame.MultiMove(), true);
        QCOMPARE(CurGame.HomeType(), h.homeType);
        // A 0 in the table stands for the tableau's own Order. Type 7 has multiOrder 0 and order
        // 1, so 1 is expected; type 9 has multiOrder 9, so 9 is expected although its order is 1
        // as well.
        QCOMPARE(CurGame.MultiOrder(), h.multiOrder != 0 ? h.multiOrder : h.order);
        QCOMPARE(CurGame.SuitType(), h.suitType);
        QCOMPARE(int(CurGame.CardsOpen()), h.cardsOpen);
        QCOMPARE(CurGame.HomePileOrder(), h.pileOrder);

        QCOMPARE(CurGame.Record(CellKind::Goal),
                 pile(f.piles, 0, f.order, f.startX, f.startY, f.pileWidth, 0, f.div, f.divWidth, f.pileOrder));
        QCOMPARE(CurGame.GoalType(), f.goalType);

        // With a reserve, only Piles, StartX and PileWidth depend on the type. Type 2 expects 4,
        // -150 and 1115. The Div of 20 is the same as in NoReserve, so it holds with or without a
        // reserve.
        QCOMPARE(CurGame.Record(CellKind::Res),
                 b.calls == 'B' ? pile(f.resPiles, 0, 0, f.resStartX, 0, f.resPileWidth, 0, 20, 0, 0) : NoReserve);

        QCOMPARE(CurGame.Record(CellKind::Stock), pile(1, 0, 0, s.startX, s.startY, 0, s.posWidth, 0, 0, 0));
        QCOMPARE(CurGame.StockType(), s.stockType);
        QCOMPARE(CurGame.StockMove(), s.stockMove);

        // PosWidth is 30 whether or not there is a waste, so only Piles and StartX tell the two
        // cases apart: type 8 expects 1 and 1265, type 27 expects 0 and 0.
        QCOMPARE(CurGame.Record(CellKind::Waste),
                 b.calls == 'C' ? pile(s.wastePiles, 0, 0, s.wasteStartX, 0, 0, 30, 0, 0, 0) : NoWaste);

        // Record 5 must still equal a default PileDef after both the junk and the load.
        QCOMPARE(CurGame.Record(5), PileDef{});

        QCOMPARE(CurGame.Tag(), QStringLiteral("Spider"));
        QCOMPARE(CurGame.DisAutoPlay(), true);
        QCOMPARE(int(CurGame.EmptyCardNum()), s.emptyCardNum);
        // Compare and the foundation base below have one expected value for all types. GoalBaseNum
        // was set to 9 before the load, so the 0 shows that the load itself wrote it.
        QCOMPARE(CurGame.Compare(), false);
        QCOMPARE(mLoad::GoalBaseNum, int16_t(0));

        // The getters answer what the records hold; no foundation pile has
        // an order of its own under this tag.
        for (int16_t cell = 0; cell <= 5; ++cell) {
            const PileDef& r = CurGame.Record(cell);
            QCOMPARE(CurGame.Piles(cell), r.Piles);
            QCOMPARE(CurGame.Cards(cell), r.Cards);
            QCOMPARE(CurGame.Order(cell), r.Order);
            QCOMPARE(CurGame.AK(cell), r.AK);
        }
        // The upper bound is inclusive, so for Spider with its 8 foundations the pile numbers 0 to
        // 8 are asked for, and each must answer the Order of the whole foundation record.
        for (int16_t p = 0; p <= CurGame.Piles(CellKind::Goal); ++p)
            QCOMPARE(CurGame.Order(CellKind::Goal, p), f.order);
    }

    // The limits that the deal, the layout and the pile store rely on.
    void definitionFitsTheDeal_data() { addGameRows(); }
    // Uses no table: it asks whether a loaded definition stays within its limits, whatever its
    // exact numbers are. A new or changed game type can match its table rows and still fail here.
    void definitionFitsTheDeal()
    {
        QFETCH(int, id);
        mGames::LoadGame(num::Narrow16(id));
        const int total = CurGame.TotalCards();
        const int piles = CurGame.Piles(CellKind::Home);
        QVERIFY(total == 26 || total == 52 || total == 104);
        // Stock and waste are left out on purpose of the check, since loadedDefinition expects a
        // Div of 0 for both. The reserve is included even for types without one, which is why an
        // empty reserve still carries 20.
        for (int16_t cell : {CellKind::Home, CellKind::Goal, CellKind::Res})
            QVERIFY2(CurGame.Record(cell).Div >= 1, "a layout divides by Div");
        // A count of 21 is the largest that fits, because the piles are numbered from 0.
        for (int16_t cell = 0; cell <= 4; ++cell)
            QVERIFY2(CurGame.Piles(cell) >= 0 && CurGame.Piles(cell) <= 21, "the pile store holds piles 0 to 20");
        QVERIFY(piles >= 1);
        QVERIFY(CurGame.Piles(CellKind::Goal) >= 1);
        QCOMPARE(CurGame.Piles(CellKind::Stock), int16_t(1));
        QVERIFY(CurGame.Piles(CellKind::Waste) <= 1);
        QCOMPARE(CurGame.Cards(CellKind::Goal), int16_t(0));
        QCOMPARE(CurGame.Cards(CellKind::Waste), int16_t(0));
        QCOMPARE(CurGame.Cards(CellKind::Res), int16_t(0));
        // The deal pattern decides which further limits apply, as each one uses the pile count,
        // Cards and CardsOpen differently.
        switch (CurGame.HomeType()) {
        case 0:
            // For Spider this means 44 cards dealt out of 104, with CardsOpen at 10, between 0 and
            // 44. Equality is allowed: type 7 deals all of its 104 cards.
            QVERIFY(CurGame.Cards(CellKind::Home) <= total);
            QVERIFY(CurGame.CardsOpen() >= 0 && CurGame.CardsOpen() <= CurGame.Cards(CellKind::Home));
            break;
        case 5:
            QVERIFY(CurGame.Cards(CellKind::Home) <= total);
            break;
        case 1:
            // The limit is the triangle of 1 + 2 + ... + piles cards, not the Cards field. Type 8
            // has 10 piles, so 55 of its 104 cards are needed, while its Cards is 45.
            QVERIFY(piles * (piles + 1) / 2 <= total);
            break;
        case 3:
            // Only type 4 has this pattern in HomeTable, with 52 cards and 9 piles, so it sits
            // exactly on the lower bound for piles.
            QVERIFY(total >= 34 && piles >= 9);
            break;
        case 4:
        // Patterns 4 and 6 have no limits beyond the common ones tested above the switch.
        case 6:
            break;
        default:
            // A type that brings in a new pattern number stops here until a case with its limits
            // is added.
            QFAIL("no such deal pattern in the catalogue");
        }
    }

    // Takes the text of a load into an empty definition as the reference, then repeats the load
    // over itself and over each of the 35 types. That makes 1225 ordered pairs, needed because a
    // leftover may show only after one particular predecessor. GoalBaseNum is not part of the text
    // and is covered by everyLoadResetsTheFoundationBase.
    void loadIgnoresWhatWasLoadedBefore()
    {
        for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
            CurGame = cGames();
            mGames::LoadGame(id);
            const QString fresh = definitionText(CurGame);
            mGames::LoadGame(id);
            QCOMPARE(definitionText(CurGame), fresh);
            for (int16_t before = FirstGameID; before <= LastGameID; ++before) {
                mGames::LoadGame(before);
                mGames::LoadGame(id);
                QCOMPARE(definitionText(CurGame), fresh);
            }
        }
    }

    // Type 27 has neither a reserve nor a waste, so loading it after type 2 or type 8 shows
    // whether those piles are cleared. The full records are compared too, since a pile count of 0
    // alone would not reveal an old StartX or PileWidth.
    void reserveAndWasteDoNotCarryOver()
    {
        mGames::LoadGame(2);
        QCOMPARE(CurGame.Piles(CellKind::Res), int16_t(4));
        mGames::LoadGame(27);
        QCOMPARE(CurGame.Piles(CellKind::Res), int16_t(0));
        QCOMPARE(CurGame.Record(CellKind::Res), NoReserve);

        mGames::LoadGame(8);
        QCOMPARE(CurGame.Piles(CellKind::Waste), int16_t(1));
        mGames::LoadGame(27);
        QCOMPARE(CurGame.Piles(CellKind::Waste), int16_t(0));
        QCOMPARE(CurGame.Record(CellKind::Waste), NoWaste);
    }

    void idOutsideTheCatalogue_data()
    {
        // The ids are the nearest ones on either side of the catalogue and the two ends of the
        // 16-bit range. The type loaded before varies so that a reserve (2), a waste (8) and an
        // EmptyCardNum other than -1 (9) have each been set up first.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("id");
        QTest::newRow("36 after Spider") << 27 << 36;
        QTest::newRow("0 after Spider") << 27 << 0;
        QTest::newRow("-1 after Spider") << 27 << -1;
        QTest::newRow("32767 after Spider") << 27 << 32767;
        QTest::newRow("-32768 after Spider") << 27 << -32768;
        QTest::newRow("36 after Baker's Spider") << 2 << 36;
        QTest::newRow("36 after Double Klondike Spider") << 8 << 36;
        QTest::newRow("36 after Double Scorpion") << 9 << 36;
    }
    void idOutsideTheCatalogue()
    {
        QFETCH(int, before);
        QFETCH(int, id);
        mGames::LoadGame(num::Narrow16(before));
        // Type 27 already leaves -1 in this field, so without the 3 the later check for -1 would
        // pass even if nothing had been reset.
        CurGame.SetEmptyCardNum(3);
        // Has to be a copy, because the next load changes CurGame in place and a reference would
        // compare it with itself.
        const cGames loaded = CurGame;
        mLoad::GoalBaseNum = 5;

        mGames::LoadGame(num::Narrow16(id));

        // First come the parts that an unknown id leaves as the previous type set them, the waste
        // included: after type 8 it still has its 1 pile.
        QCOMPARE(CurGame.Name(), loaded.Name());
        QCOMPARE(CurGame.TotalCards(), loaded.TotalCards());
        QCOMPARE(CurGame.BaseX(), loaded.BaseX());
        QCOMPARE(CurGame.BaseY(), loaded.BaseY());
        for (int16_t cell : {CellKind::Home, CellKind::Stock, CellKind::Waste, CellKind::Goal})
            QCOMPARE(CurGame.Record(cell), loaded.Record(cell));
        QCOMPARE(CurGame.HomeType(), loaded.HomeType());
        QCOMPARE(CurGame.MultiOrder(), loaded.MultiOrder());
        QCOMPARE(CurGame.StockType(), loaded.StockType());
        QCOMPARE(CurGame.GoalType(), loaded.GoalType());
        QCOMPARE(CurGame.CardsOpen(), loaded.CardsOpen());

        // These parts are reset even though no game type is set up. After type 2 the tableau is
        // therefore kept while its 4 reserve piles are gone, so the result is a mixture and not
        // the previous definition.
        QVERIFY(CurGame.Tag().isEmpty());
        QCOMPARE(CurGame.DisAutoPlay(), false);
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(-1));
        QCOMPARE(CurGame.Record(CellKind::Res), NoReserve);
        QCOMPARE(mLoad::GoalBaseNum, int16_t(0));
    }

    // Spells out one case of idOutsideTheCatalogue in literal values. That test compares with a
    // copy and would also pass if the first load had gone wrong; this one would not.
    void spiderThen36()
    {
        mGames::LoadGame(27);
        mGames::LoadGame(36);
        QCOMPARE(CurGame.Name(), QStringLiteral("Spider"));
        QCOMPARE(CurGame.TotalCards(), int16_t(104));
        QCOMPARE(CurGame.Piles(CellKind::Home), int16_t(10));
        QCOMPARE(CurGame.Piles(CellKind::Goal), int16_t(8));
        QCOMPARE(CurGame.Piles(CellKind::Stock), int16_t(1));
        QCOMPARE(CurGame.Piles(CellKind::Res), int16_t(0));
        // The empty reserve keeps a Div of 20 because a layout divides by it.
        QCOMPARE(CurGame.Record(CellKind::Res).Div, int16_t(20));
        QVERIFY(CurGame.Tag().isEmpty());
        QCOMPARE(CurGame.DisAutoPlay(), false);
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(-1));
    }

    // With no earlier type to hide behind, this shows exactly what a load writes before any
    // set-up: a reserve with Div 20 and an EmptyCardNum of -1. Everything else compared here stays
    // empty, 0 or false, including EmptyMove and MultiMove, which are 1 and true after a real
    // load.
    void zeroOnANeverLoadedDefinition()
    {
        mGames::LoadGame(0);
        for (int16_t cell = 0; cell <= 5; ++cell)
            QCOMPARE(CurGame.Record(cell), cell == CellKind::Res ? NoReserve : PileDef{});
        QVERIFY(CurGame.Name().isEmpty());
        QVERIFY(CurGame.Tag().isEmpty());
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(-1));
        QCOMPARE(CurGame.DisAutoPlay(), false);
        QCOMPARE(CurGame.MultiMove(), false);
        QCOMPARE(CurGame.MultiOrder(), 0);
        // The values are joined with a bitwise or, which is 0 only if every one of them is 0. A
        // sum would not do, since a negative and a positive value could cancel out.
        QCOMPARE(CurGame.GoalType() | CurGame.EmptyMove() | CurGame.StockType() | CurGame.StockMove() |
                     CurGame.HomeType() | CurGame.SuitType(),
                 0);
        QCOMPARE(CurGame.TotalCards() | CurGame.BaseX() | CurGame.BaseY() | CurGame.CardsOpen() |
                     CurGame.Redeals() | CurGame.WinPerc(),
                 0);
        QCOMPARE(CurGame.GameTime() | CurGame.DiffLevel() | CurGame.SkillLevel(), 0);
    }

    void everyLoadResetsTheFoundationBase_data()
    {
        QTest::addColumn<int>("id");
        // Mixes ids from inside the catalogue with 0, 36 and -1, because the reset must not depend
        // on a set-up being found.
        for (int id : {1, 5, 9, 27, 35, 0, 36, -1})
            QTest::newRow(QByteArray::number(id).constData()) << id;
    }
    void everyLoadResetsTheFoundationBase()
    {
        QFETCH(int, id);
        // init has just set this to 0, so another value is needed for the reset to be visible.
        mLoad::GoalBaseNum = 6;
        mGames::LoadGame(num::Narrow16(id));
        QCOMPARE(mLoad::GoalBaseNum, int16_t(0));
    }

    // A value set by hand must survive neither a reload of the same type, where 5 goes back to 12,
    // nor a change of type, where it becomes -1. The second SetEmptyCardNum is needed because the
    // reload has already replaced the first 5.
    void emptyCardNumChangedAfterALoadIsSetAfresh()
    {
        mGames::LoadGame(9);
        CurGame.SetEmptyCardNum(5);
        mGames::LoadGame(9);
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(12));
        CurGame.SetEmptyCardNum(5);
        mGames::LoadGame(27);
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(-1));
    }

    // Half a card's width rounds to the even 532.
    void computedStockStart()
    {
        mGames::LoadGame(3);
        QCOMPARE(CurGame.Record(CellKind::Stock).StartX, int16_t(532));
        mGames::LoadGame(19);
        QCOMPARE(CurGame.Record(CellKind::Stock).StartX, int16_t(5192));
        // These types share the start of type 3. The expected numbers are written out here, so a
        // change made to both the code and StockTable is still caught.
        for (int16_t id : {21, 22, 27, 30, 31}) {
            mGames::LoadGame(id);
            QCOMPARE(CurGame.Record(CellKind::Stock).StartX, int16_t(532));
        }
    }

    // Pins the result for the two types whose multiOrder in HomeTable is 0. loadedDefinition
    // derives its expectation from the tableau's order, while here the 1 is stated outright.
    void galaxiesLiftRunsByTheirTableauOrder()
    {
        for (int16_t id : {7, 17}) {
            mGames::LoadGame(id);
            QCOMPARE(CurGame.MultiOrder(), 1);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc file included next has to come
// after it; without it the class would have no meta-object and Qt Test could not find its slots.
TAVRENNE_TEST(TestCatalogueTypes)
#include "tst_catalogue_types.moc"
