/*
 * Checks the X and Y that the loaded game gives for a cell, pile and card position. loadTable()
 * fills the stock, layTableau() deals from it to a tableau pile, and slot() then asks for the
 * coordinates. The tests share the globals CurGame and CurDeal, and a tableau slot depends on how
 * many face-down cards its pile holds, so the cards have to lie before slot() is asked. Tests of
 * unusual layouts rewrite the loaded game's records through Base(), Home() and Goal().
 */
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QTest>

namespace {

using namespace CellKind;

using GameID::Arena;
using GameID::DoubleFanSpider;
using GameID::FanSpider;
using GameID::Spider;

// Loads a game type and stacks all its cards face down on the stock, as the
// deal does before it lays out the tableau.
void loadTable(int16_t GameID)
{
    mGames::LoadGame(GameID);
    CurDeal.Init(GameNumberValue(1.0));
    for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
        // Some tests call this more than once under one fixture, so a picture control may already
        // exist from an earlier game; just the missing ones are loaded.
        if (!Controls().PicCards.Exists(id))
            Controls().PicCards.Load(id);
        CurDeal.MoveCard(id, Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
    }
}

// Lays `down` face-down and then `up` face-up cards from the stock onto tableau pile `pile`.
void layTableau(int16_t pile, int down, int up)
{
    // Each pass puts the stock's top card one past the pile's current top, so repeated calls add
    // to what lies there. With down 4 and up 1, passes 0 to 3 lay face-down cards and pass 4 a
    // face-up one.
    for (int i = 0; i < down + up; ++i)
        CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Home, pile, int16_t(CurDeal.GetTop(Home, pile) + 1),
                         MoveMode::MoveDeal, 0, 0, i < down ? 1 : 0);
}

struct Point {
    int x;
    int y;
};
Point slot(int16_t Cell, int16_t Pile, int16_t Pos)
{
    return {CurGame.GetCordX(Cell, Pile, Pos), CurGame.GetCordY(Cell, Pile, Pos)};
}

} // namespace

class TestSlotGeometry : public QObject {
    Q_OBJECT
private slots:
    // A Spider tableau pile starts at 1840 and goes down 60 for each face-down card and 250 for
    // each face-up one: position 6 on four down and two up is 1840 + 4 * 60 + 2 * 250 = 2580. Its
    // foundations are 1115 apart, so number 7 is at 4095 + 7 * 1115 = 11900.
    void slotPositions_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pile");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("down");  // face-down cards laid on tableau pile `pile` first
        QTest::addColumn<int>("up");    // then face-up cards
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");

        QTest::newRow("Spider pile 0 pos 0, empty pile") << 27 << 0 << 0 << 0 << 0 << 0 << 1965 << 1840;
        QTest::newRow("Spider pile 0 pos 1 on one down") << 27 << 0 << 0 << 1 << 1 << 0 << 1965 << 1900;
        QTest::newRow("Spider pile 0 pos 2 on two down") << 27 << 0 << 0 << 2 << 2 << 0 << 1965 << 1960;
        QTest::newRow("Spider pile 0 pos 3 on three down") << 27 << 0 << 0 << 3 << 3 << 0 << 1965 << 2020;
        QTest::newRow("Spider pile 0 pos 4, first face up") << 27 << 0 << 0 << 4 << 4 << 0 << 1965 << 2080;
        QTest::newRow("Spider pile 0 pos 5") << 27 << 0 << 0 << 5 << 4 << 1 << 1965 << 2330;
        QTest::newRow("Spider pile 0 pos 6") << 27 << 0 << 0 << 6 << 4 << 2 << 1965 << 2580;
        QTest::newRow("Spider pile 9 pos 0") << 27 << 0 << 9 << 0 << 0 << 0 << 12450 << 1840;
        QTest::newRow("Spider pile 0 pos -1") << 27 << 0 << 0 << -1 << 0 << 0 << 1965 << 1590;
        QTest::newRow("Spider foundation 0 pos 0") << 27 << 3 << 0 << 0 << 0 << 0 << 4095 << 200;
        QTest::newRow("Spider foundation 0 pos 12") << 27 << 3 << 0 << 12 << 0 << 0 << 4095 << 200;
        QTest::newRow("Spider foundation 7 pos 0") << 27 << 3 << 7 << 0 << 0 << 0 << 11900 << 200;
        QTest::newRow("Spider foundation 7 pos 6") << 27 << 3 << 7 << 6 << 0 << 0 << 11900 << 200;
        // A foundation in columns ignores the face-down cards of the tableau pile of its number.
        QTest::newRow("Spider foundation 2 over face-down cards") << 27 << 3 << 2 << 3 << 3 << 0 << 6325 << 200;

        // Odd BaseX: every X is a half before rounding.
        QTest::newRow("Fan Spider pile 0 pos 0") << 15 << 0 << 0 << 0 << 0 << 0 << 2092 << 1565;
        QTest::newRow("Fan Spider pile 1 pos 0") << 15 << 0 << 1 << 0 << 0 << 0 << 5858 << 1565;
        QTest::newRow("Fan Spider pile 0 pos 1 on one down") << 15 << 0 << 0 << 1 << 1 << 0 << 2152 << 1565;
        // Fans spread sideways, so the steps go into X and Y stays: 2092 + 4 * 60 + 180 = 2512.
        QTest::newRow("Fan Spider pile 0 pos 5 on 4 down") << 15 << 0 << 0 << 5 << 4 << 1 << 2512 << 1565;
        QTest::newRow("Fan Spider pile 3 pos 0, second row") << 15 << 0 << 3 << 0 << 0 << 0 << 2092 << 3055;
        QTest::newRow("Fan Spider pile 0 pos -1") << 15 << 0 << 0 << -1 << 0 << 0 << 1912 << 1565;

        // Fan stacks: piles one below the other in columns of four.
        QTest::newRow("Arena pile 0 pos 0") << 1 << 0 << 0 << 0 << 0 << 0 << 2502 << 700;
        QTest::newRow("Arena pile 0 pos -1") << 1 << 0 << 0 << -1 << 0 << 0 << 2322 << 700;
        // The second column begins at 8372 with pile 4; two positions of 180 make 8732.
        QTest::newRow("Arena pile 4 pos 2, second column") << 1 << 0 << 4 << 2 << 0 << 0 << 8732 << 700;
        QTest::newRow("Arena pile 5 pos 0") << 1 << 0 << 5 << 0 << 0 << 0 << 8372 << 2240;
        QTest::newRow("Arena foundation 2") << 1 << 3 << 2 << 0 << 0 << 0 << 7108 << 3780;

        // A negative Y is a valid result here, not an error.
        QTest::newRow("Double Fan Spider foundation") << 6 << 3 << 0 << 0 << 0 << 0 << 9622 << -1590;
        QTest::newRow("Double Fan Spider stock pos 0") << 6 << 1 << 0 << 0 << 0 << 0 << 9622 << -1590;
        QTest::newRow("Double Fan Spider stock pos 103") << 6 << 1 << 0 << 103 << 0 << 0 << 9622 << -1590;
    }
    void slotPositions()
    {
        QFETCH(int, game);
        QFETCH(int, cell);
        QFETCH(int, pile);
        QFETCH(int, pos);
        QFETCH(int, down);
        QFETCH(int, up);
        QFETCH(int, x);
        QFETCH(int, y);
        PlayFixture f;
        loadTable(int16_t(game));
        layTableau(int16_t(pile), down, up);
        QCOMPARE(CurDeal.ClosedCards(int16_t(pile)), int16_t(down));
        const Point p = slot(int16_t(cell), int16_t(pile), int16_t(pos));
        QCOMPARE(p.x, x);
        QCOMPARE(p.y, y);
    }

    // At the position after each band's end, both X and Y drop by 30: position 2 is at 2497, 200
    // and position 3 at 2467, 170. Position 59 falls in the band from 57 to 90.
    void spiderStockBands()
    {
        PlayFixture f;
        loadTable(Spider);
        struct Band {
            int last;
            int x;
            int y;
        };
        const Band bands[] = {{2, 2497, 200}, {12, 2467, 170}, {30, 2437, 140},
                              {56, 2407, 110}, {90, 2377, 80}, {103, 2347, 50}};
        // Declared outside the loop so that each band goes on where the last one ended and no
        // position from 0 to 103 is skipped.
        int16_t pos = 0;
        for (const Band& b : bands) {
            for (; pos <= b.last; ++pos) {
                const Point p = slot(Stock, 0, pos);
                QVERIFY2(p.x == b.x && p.y == b.y, qPrintable(QString("stock position %1").arg(pos)));
            }
        }
        // The stock's pile number plays no part.
        QCOMPARE(slot(Stock, 3, 59).x, 2377);
    }

    // Position -1 lies one PosWidth before position 0, against the direction in which the layout
    // spreads its cards: higher up for columns, further left for fans. Spider gives 1840 - 250 =
    // 1590.
    void positionMinusOneEveryGame()
    {
        PlayFixture f;
        for (int16_t game = FirstGameID; game <= LastGameID; ++game) {
            loadTable(game);
            const PileDef& r = CurGame.Record(Home);
            const Point p0 = slot(Home, 0, 0);
            const Point before = slot(Home, 0, -1);
            // The bytes need a name of their own: constData() points into them, and a temporary
            // would be gone before QVERIFY2 reads the text.
            const QByteArray nameText = CurGame.Name().toUtf8();
            const char* name = nameText.constData();
            if (r.PileOrder == PileLayout::LayoutColumns) {
                QVERIFY2(before.x == p0.x && before.y == p0.y - r.PosWidth, name);
            } else {
                QVERIFY2(r.PileOrder == PileLayout::LayoutFanRows || r.PileOrder == PileLayout::LayoutFanStacks, name);
                // Both X values are already rounded. Since a half goes to the even neighbour,
                // plain subtraction holds for such an X only while PosWidth is even; an odd width
                // would round the two in opposite directions.
                QVERIFY2(before.x == p0.x - r.PosWidth && before.y == p0.y, name);
            }
        }
    }

    // The rows fit X = 7740 - BaseX / 2 with a half going to the even neighbour: 11295 gives
    // 2092.5 and so 2092, 11293 gives 2093.5 and so 2094.
    void unknownLayout_data()
    {
        QTest::addColumn<int>("baseX");
        QTest::addColumn<int>("baseY");
        QTest::addColumn<int>("x");
        QTest::newRow("BaseX 11550") << 11550 << 200 << 1965;
        QTest::newRow("BaseX 11295, half rounds down") << 11295 << 50 << 2092;
        QTest::newRow("BaseX 11293, half rounds up") << 11293 << -30 << 2094;
    }
    // A layout number that the geometry does not know raises no error: each slot falls back to the
    // game's base point, whatever the pile, position, start offset or face-down cards.
    void unknownLayout()
    {
        QFETCH(int, baseX);
        QFETCH(int, baseY);
        QFETCH(int, x);
        PlayFixture f;
        loadTable(Spider);
        layTableau(1, 3, 1);
        CurGame.Base(CurGame.Name(), int16_t(baseX), int16_t(baseY), CurGame.TotalCards());
        // A copy, so the old values can be handed back to Home() while it rewrites the record with
        // layout 7.
        const PileDef h = CurGame.Record(Home);
        CurGame.Home(h.Piles, h.Order, h.Cards, false, 1, true, h.StartX, h.StartY, h.PileWidth, h.PosWidth,
                     h.Div, h.DivWidth, 7);
        const PileDef g = CurGame.Record(Goal);
        CurGame.Goal(g.Piles, g.Order, g.Cards, 13, false, 500, 700, g.PileWidth, 250, g.Div, g.DivWidth, -1);
        for (int16_t cell : {Home, Goal})
            for (int16_t pile = 0; pile < 3; ++pile)
                for (int16_t pos = -1; pos <= 5; ++pos) {
                    const Point p = slot(cell, pile, pos);
                    QCOMPARE(p.x, x);
                    QCOMPARE(p.y, baseY);
                }
    }

    void goalInColumnsIgnoresFaceDownCards()
    {
        PlayFixture f;
        loadTable(Spider);
        // The PosWidth of 250 tells the foundation's own steps from the tableau's. Position 4 has
        // to be at 200 + 4 * 250 = 1200; counting the three face-down cards of tableau pile 2
        // would give 200 + 3 * 60 + 250 = 630.
        CurGame.Goal(8, 2, 0, 13, false, 2130, 0, 1115, 250);
        layTableau(2, 3, 0);
        for (int16_t pos = 0; pos <= 4; ++pos) {
            const Point p = slot(Goal, 2, pos);
            QCOMPARE(p.x, 6325);
            QCOMPARE(p.y, 200 + 250 * pos);
        }
    }

    void slotTakenBeforeTheCardArrives()
    {
        PlayFixture f;
        loadTable(Spider);
        layTableau(0, 4, 0);
        // The top face-down card turns up: later cards use the new count.
        const int16_t fourth = CurDeal.GetTopPicID(Home, 0);
        QCOMPARE(mFunc::GetCardTop(fourth), int16_t(2020));
        Controls().PicCards[fourth].SetFaceMode(0);
        QCOMPARE(CurDeal.ClosedCards(0), int16_t(3));
        // Three face-down steps and one face-up step make 2270. With four cards still face down it
        // would be 1840 + 4 * 60 = 2080.
        QCOMPARE(slot(Home, 0, 4).y, 1840 + 3 * 60 + 250);
        layTableau(0, 0, 1);
        QCOMPARE(mFunc::GetCardTop(CurDeal.GetTopPicID(Home, 0)), int16_t(2270));
        QCOMPARE(mFunc::GetCardTop(fourth), int16_t(2020));  // it stays where it was laid
    }

    void errors()
    {
        PlayFixture f;
        loadTable(Spider);
        // Div 0 is refused, not divided by.
        const PileDef h = CurGame.Record(Home);
        CurGame.Home(h.Piles, h.Order, h.Cards, false, 1, true, h.StartX, h.StartY, h.PileWidth, h.PosWidth, 0);
        // X and Y are asked for one by one, since slot() would stop at the first throw and leave Y
        // untested.
        QVERIFY_THROWS_EXCEPTION(std::domain_error, CurGame.GetCordX(Home, 3, 0));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, CurGame.GetCordY(Home, 3, 0));
        CurGame.Goal(8, 2, 0, 13, false, 2130, 0, 1115, 0, 0);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, CurGame.GetCordX(Goal, 1, 0));
        // The stock and the waste have no pile layout: Div plays no part.
        QCOMPARE(CurGame.Record(Stock).Div, int16_t(0));
        QCOMPARE(slot(Stock, 0, 0).x, 2497);

        loadTable(Spider);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, CurGame.GetCordX(Stock, 0, -1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurGame.GetCordX(6, 0, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurGame.GetCordY(-1, 0, 0));
        // Outside the 16-bit range.
        QVERIFY_THROWS_EXCEPTION(num::OverflowError, CurGame.GetCordY(Home, 0, 200));
        // The start of 30000 fits 16 bits by itself, but 1965 + 30000 + 1115 = 33080 is past
        // 32767. In the check before it, 1840 + 200 * 250 = 51840 is too.
        CurGame.Goal(8, 2, 0, 13, false, 30000, 0, 1115);
        QVERIFY_THROWS_EXCEPTION(num::OverflowError, CurGame.GetCordX(Goal, 1, 0));
    }
};

// The .moc include has to follow the class: Q_OBJECT in a source file needs its generated code
// compiled in this same unit.
TAVRENNE_TEST(TestSlotGeometry)
#include "tst_slot_geometry.moc"
