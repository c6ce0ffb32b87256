// Laying out a deal: a "Spider" deal stage by stage, the foundation set-ups,
// the stock kinds, the tableau patterns at their limits, the waste and
// reserve, and the loading and unloading of the per-deal controls.

#include "catalogue/definition_codes.h"
#include "catalogue/game_ids.h"
#include "catalogue/numeric.h"
#include "deal_sequence.h"
#include "catalogue/goal_base.h"
#include "play/random_source.h"
#include "arranged_table.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QStringList>
#include <QTest>

using namespace deal_test;

namespace {

// goalMarkers puts this in its list in place of the picture, so one list comparison checks
// visibility and picture together. A visible marker whose picture were 0 would look the same as a
// hidden one.
constexpr int Hidden = 0;  // a marker that does not show

// A game definition of our own, with the fields a deal reads.
struct Definition {
    // The defaults already make a complete deal, so a test sets just the fields it is about and
    // leaves the others. Several tests rely on them unspoken, such as the 8 goal piles in
    // firstCardRank and the 44 tableau cards in goalSetup.
    int16_t cards = 104;
    int32_t suitType = SuitSet::FourSuits;
    int16_t piles = 10;
    // Dealt in rows over 10 piles, 44 cards make four full rows and four more cards, so piles 0 to
    // 3 get five cards and the others four.
    int16_t homeCards = 44;
    int32_t homeType = DealPattern::DealRoundRobin;
    // What this means depends on the pattern. For the round robin it is how many of the last dealt
    // cards lie face up, with 0 turning up the whole tableau; the patternFaces rows list the other
    // cases.
    int16_t cardsOpen = 0;
    int16_t goalPiles = 8;
    // The value c of the foundation set-ups. For a fixed rank it is the number of goal piles that
    // get a base card, but the set-ups with halves and with block ranks read it differently, as
    // the goalSetup rows show.
    int16_t goalCards = 0;
    int32_t goalType = GoalSetup::GoalSuitMarkers;
    int16_t stockPiles = 1;
    int32_t stockType = StockKind::StockPlayable;
    int16_t wastePiles = 0;
    int16_t wasteCards = 0;
    int16_t resPiles = 0;
    int16_t resCards = 0;
    QString tag = QStringLiteral("Spider");

    // Copies the fields into the global CurGame. The tests call it before they shuffle and lay
    // out, because those steps and the loops over CurGame.Piles work from what is stored there.
    void apply() const
    {
        CurGame.Base(QStringLiteral("Test"), 11550, 200, cards);
        CurGame.Home(piles, 7, homeCards, false, 1, true, 0, 1640, 1165, 250, 20, 0, 0, homeType, 1, suitType,
                     cardsOpen);
        CurGame.Goal(goalPiles, 2, goalCards, goalType, false, 2130, 0, 1115);
        CurGame.Res(resPiles, resCards, 0, 0, 1115, 0);
        CurGame.Stock(stockPiles, stockType, 1, 532, 0, 30);
        // wasteCards travels with this call alone, so setting it while wastePiles is 0 passes
        // nothing on. That is why beyondTheStock derives wastePiles from wasteCards.
        if (wastePiles > 0)
            CurGame.Waste(wastePiles, 1265, 0, 0, wasteCards);
        // The tag is compared exactly when the markers are chosen: "Penguin" switches on the rule
        // that penguinRule tests, and "penguin" does not.
        CurGame.Ext(tag, true, -1);
        // GoalBaseNum is shared by all deals and GoalFirstCardRank writes a rank into it. It goes
        // back to 0 here so that goalSetup, which expects 0 after its rows, does not see the rank
        // of an earlier test.
        mLoad::GoalBaseNum = 0;
    }
};

// Returns a reference and not a copy, so a caller that keeps it, as spiderDeal does with the STOP
// marker, can look at the same element again after later stages.
const HeadlessSurface::Element& marker(const HeadlessSurface& s, ControlArray array, int16_t index)
{
    return s.At({array, index});
}

// Swaps the values of two cards, so that the deck keeps its cards.
void swapValues(int16_t a, int16_t b)
{
    sgCard& x = Controls().PicCards[a];
    sgCard& y = Controls().PicCards[b];
    // x and y refer to the cards themselves, so the values of x have to be saved before the first
    // SetValue overwrites them. The block number moves along with suit and rank; left behind, it
    // would give the deck one card twice and another not at all. The PicIDs stay where they are.
    const int16_t suit = x.Suit(), num = x.Num(), block = x.Suitpile();
    x.SetValue(y.Suit(), y.Num(), y.Suitpile());
    y.SetValue(suit, num, block);
}

// Gives card 0 the rank `num` by trading values with a card of that rank.
void makeCardZero(int16_t num)
{
    // Belongs between the shuffle, which would undo the trade, and markAndStack, which reads the
    // rank of card 0 to set up the goals.
    if (mFunc::GetCardNum(0) == num)
        return;
    // Takes the lowest PicID that has the rank. If no card has it the deck stays as it was and
    // nothing is reported, so penguinRule checks the rank of card 0 afterwards.
    for (int16_t id = 1; id < CurGame.TotalCards(); ++id)
        if (mFunc::GetCardNum(id) == num) {
            swapValues(0, id);
            return;
        }
}

// The cards of the goal piles, "rank/block" or "-" for an empty pile.
QString goalCards()
{
    QStringList out;
    for (int16_t g = 0; g < CurGame.Piles(CellKind::Goal); ++g) {
        // GetTop is the position of the last card and not a count: -1 means an empty pile, 0 one
        // card. Hence the loops up to and including top, and the + 1 wherever this file counts
        // cards.
        const int16_t top = CurDeal.GetTop(CellKind::Goal, g);
        if (top < 0) {
            out << QStringLiteral("-");
            continue;
        }
        // All the cards of the pile are listed, not just the lowest, so a stray second card shows
        // up as "0/0+3/5" and fails the comparison.
        QStringList pile;
        for (int16_t pos = 0; pos <= top; ++pos) {
            const int16_t id = CurDeal.GetPicID(CellKind::Goal, g, pos);
            // The block tells equal ranks apart, since 104 cards hold eight of each rank: "12/3"
            // is the King of block 3, and "0/0" the Ace of block 0.
            pile << QStringLiteral("%1/%2").arg(mFunc::GetCardNum(id)).arg(mFunc::GetCardSuitpile(id));
        }
        out << pile.join(QLatin1Char('+'));
    }
    return out.join(QLatin1Char(' '));
}

// The picture of each goal marker, 0 where it does not show.
QList<int> goalMarkers(const HeadlessSurface& s)
{
    QList<int> out;
    for (int16_t g = 0; g < CurGame.Piles(CellKind::Goal); ++g) {
        const HeadlessSurface::Element& e = marker(s, ControlArray::Right, g);
        out << (e.visible ? e.picture : Hidden);
    }
    return out;
}

// The parentheses pick the constructor that repeats a value. With braces, times(4, Hidden) would
// be a list of the two numbers 4 and 0 instead of four zeros.
QList<int> times(int n, int value) { return QList<int>(n, value); }

// Every base card lies face up at slot 0 of its goal pile, and the stock
// holds every other card of the deal, by increasing PicID.
QString checkBaseCardsAndStock(const HeadlessSurface& s)
{
    // Filled in rising PicID order, which is also the order expected in the stock from the bottom
    // up. This holds only between markAndStack and dealRest, and only for a stock that takes every
    // card left over; a selective stock would fail here.
    QList<int> expectedStock;
    for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
        const sgCard& c = Controls().PicCards[id];
        // The card's own Cell decides which rule applies to it, so the same check serves any
        // number of base cards, none included.
        if (c.Cell() != CellKind::Goal) {
            expectedStock << id;
            continue;
        }
        // FaceMode 0 is face up and 1 is face down. Position 0 also means that no goal pile holds
        // two base cards.
        if (c.Pos() != 0 || c.FaceMode() != 0)
            return QStringLiteral("base card %1 at position %2, face %3").arg(id).arg(c.Pos()).arg(c.FaceMode());
        const HeadlessSurface::Element& e = s.At(cardId(id));
        if (e.left != CurGame.GetCordX(CellKind::Goal, c.Pile(), 0)
            || e.top != CurGame.GetCordY(CellKind::Goal, c.Pile(), 0))
            return QStringLiteral("base card %1 is not at slot 0 of goal pile %2").arg(id).arg(c.Pile());
    }
    if (pileCards(CellKind::Stock, 0) != expectedStock)
        return QStringLiteral("the stock does not hold exactly the other cards");
    // An empty string means success, as VERIFY_EMPTY expects, so the result of the general slot
    // check can be passed straight on.
    return checkSlots(s);
}

} // namespace

// Each test builds a PlayFixture, describes or loads a game, shuffles, and then runs the stages.
// The game, the deal, the controls and the random source are global, so the order of those steps
// matters. Most expected numbers rest on one rule: the stock is stacked by rising PicID and dealt
// from the top, so a full stock of 52 gives out card 51 first, then 50, and so on. The slots
// ending in _data supply the rows for the test of the same name.
class TestDeal : public QObject {
    Q_OBJECT
private slots:
    // "Spider" dealt from game number 12345, checked after each stage.
    void spiderDeal()
    {
        PlayFixture f;
        mGames::LoadGame(GameID::Spider);
        shuffled(GameNumberValue(12345));
        // Here the stages are called one at a time, so that the state between the markers and the
        // stock can be checked. The other tests go through markAndStack, layOut or dealGame.
        mLoad::SetupGoals();
        mLoad::ShowPileMarkers();

        // The markers show before any card moves.
        for (int16_t g = 0; g < 8; ++g) {
            QVERIFY(marker(f.surface, ControlArray::Right, g).visible);
            QCOMPARE(marker(f.surface, ControlArray::Right, g).picture, SuitsMarker);
        }
        for (int16_t h = 0; h < 10; ++h) {
            const HeadlessSurface::Element& e = marker(f.surface, ControlArray::Home, h);
            QVERIFY(e.visible);
            QCOMPARE(e.picture, BlankMarker);
            // Element positions are double and the game's coordinates are not; QCOMPARE needs both
            // sides to have the same type, hence the casts here and the int16_t ones further on.
            QCOMPARE(e.left, double(CurGame.GetCordX(CellKind::Home, h, 0)));
            QCOMPARE(e.top, double(CurGame.GetCordY(CellKind::Home, h, 0)));
        }
        QVERIFY(!marker(f.surface, ControlArray::Res, 0).visible);
        QVERIFY(!marker(f.surface, ControlArray::Waste, 0).visible);
        QVERIFY(!marker(f.surface, ControlArray::Stop, 0).visible);
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(-1));

        // The surface counts over the whole life of the fixture, so each stage is measured as a
        // difference from a value noted just before it.
        const int repaintsBefore = f.surface.repaints;
        const int pumpsBefore = f.surface.eventPumps;
        mLoad::FillStock();
        const HeadlessSurface::Element& stop = marker(f.surface, ControlArray::Stop, 0);
        QVERIFY(stop.visible);
        QCOMPARE(stop.picture, StopMarker);
        QCOMPARE(stop.left, double(CurGame.GetCordX(CellKind::Stock, 0, 0)));
        QCOMPARE(stop.top, double(CurGame.GetCordY(CellKind::Stock, 0, 0)));
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(103));
        // No card went to the goals, so the position in the stock equals the PicID: card 0 lies at
        // the bottom and card 103 on top.
        for (int16_t pos = 0; pos <= 103; ++pos) {
            QCOMPARE(CurDeal.GetPicID(CellKind::Stock, 0, pos), pos);
            QCOMPARE(Controls().PicCards[pos].FaceMode(), 1);
        }
        // Stacked at once: one repaint and one event pump per card.
        QCOMPARE(f.surface.repaints - repaintsBefore, 104);
        QCOMPARE(f.surface.eventPumps - pumpsBefore, 104);

        // Only the repaint count gets a new starting point. The pump count below still runs from
        // pumpsBefore and therefore covers stacking and dealing together.
        const int repaintsStacked = f.surface.repaints;
        dealRest();
        // Each tableau card is animated through three steps, then placed.
        QCOMPARE(f.surface.repaints - repaintsStacked, 44 * 4);
        // The steps of the animation repaint without processing events: 44 cards add 176 repaints
        // but just 44 pumps.
        QCOMPARE(f.surface.eventPumps - pumpsBefore, 104 + 44);

        int down = 0;
        for (int16_t p = 0; p < 10; ++p) {
            // The first row uses cards 103 to 94, so pile p gets 103 - p, and each further row
            // lies 10 lower. The fifth row has cards 63 to 60 for piles 0 to 3; pile 3 thus holds
            // 100, 90, 80, 70, 60.
            QList<int> expected{103 - p, 93 - p, 83 - p, 73 - p};
            if (p < 4)
                expected << 63 - p;
            QCOMPARE(pileCards(CellKind::Home, p), expected);
            for (int i = 0; i < expected.size(); ++i) {
                const int face = Controls().PicCards[num::Narrow16(expected[i])].FaceMode();
                // The last card of each pile is face up and those under it are face down. Adding
                // the face values therefore counts the hidden cards: 44 dealt less 10 on top gives
                // 34.
                QCOMPARE(face, i + 1 < expected.size() ? 1 : 0);
                down += face;
            }
        }
        QCOMPARE(down, 34);

        // 104 - 44 leaves 60 cards, so the top position is 59. Nothing below the dealt cards
        // moved, and position still equals PicID.
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(59));
        QCOMPARE(CurDeal.GetTopPicID(CellKind::Stock, 0), int16_t(59));
        for (int16_t pos = 0; pos <= 59; ++pos)
            QCOMPARE(Controls().PicCards[pos].FaceMode(), 1);
        // The slots above the top still name the dealt cards.
        for (int16_t pos = 60; pos <= 103; ++pos)
            QCOMPARE(CurDeal.GetPicID(CellKind::Stock, 0, pos), pos);
        VERIFY_EMPTY(checkSlots(f.surface));
        QVERIFY(stop.visible);
    }

    // The random pattern follows from the game number alone.
    void seeSawRepeats()
    {
        PlayFixture f;
        // Reads the global deal at the moment of the call, so the result has to be stored before
        // the next deal replaces it.
        auto piles = [] {
            QList<QList<int>> out;
            for (int16_t p = 0; p < CurGame.Piles(CellKind::Home); ++p)
                out << pileCards(CellKind::Home, p);
            return out;
        };
        dealGame(GameID::SeeSawSpider, GameNumberValue(424242));
        const QList<QList<int>> first = piles();
        // The random pattern deals until the stock is empty, so the piles compared below account
        // for the whole deck.
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(-1));

        mCards::UnloadTableControls();
        // Moves the shared random source on by a few draws. An equal second deal then shows that
        // dealing starts again from the game number and not from wherever the source stood.
        for (int i = 0; i < 5; ++i)
            (void)mRandom::Draw();
        dealGame(GameID::SeeSawSpider, GameNumberValue(424242));
        QCOMPARE(piles(), first);

        mCards::UnloadTableControls();
        // The same check from a different seed, and with the number read from text, which has to
        // lead to the same deal as the numeric value.
        mRandom::Reseed(99);
        dealGame(GameID::SeeSawSpider, GameNumberValue::FromText(QStringLiteral("424242")));
        QCOMPARE(piles(), first);

        mCards::UnloadTableControls();
        dealGame(GameID::SeeSawSpider, GameNumberValue(424243));
        // Guards the comparisons above: a deal that ignored its number would pass those too.
        QVERIFY(piles() != first);
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // Commands run while the deal processes events after each card; a new
    // game number re-seeds the shared random source. The deal of every game
    // type, the random tableau pattern included, is the same as without them.
    void reseedDuringDeal_data()
    {
        QTest::addColumn<int>("id");
        // Game numbers are held as double, and %.0f prints them without decimals, so a row is
        // named like "type 10 #424242".
        QTest::addColumn<double>("number");
        for (int id = FirstGameID; id <= LastGameID; ++id)
            for (double number : {1.0, 424242.0})
                QTest::addRow("type %d #%.0f", id, number) << id << number;
    }
    void reseedDuringDeal()
    {
        QFETCH(int, id);
        QFETCH(double, number);
        PlayFixture f;
        // Describes each card by its entry in the layout and its place on the surface, so a card
        // drawn in the wrong spot counts as a difference even when the piles agree. The index c
        // picks both the layout entry and the card control.
        const auto table = [&f] {
            QStringList cards = arranged::Layout();
            for (int16_t c = 0; c < cards.size(); ++c) {
                const HeadlessSurface::Element& e = f.surface.At(cardId(c));
                cards[c] += QStringLiteral(" (%1,%2)").arg(e.left).arg(e.top);
            }
            return cards;
        };
        // The reference deal, made while no handler is set. The controls are unloaded after it so
        // that the second deal starts from the same state.
        dealGame(num::Narrow16(id), GameNumberValue(number));
        const QStringList alone = table();
        mCards::UnloadTableControls();

        int pumps = 0;
        // Runs inside the deal each time it processes events, and leaves the shared source with
        // seed 1, then 2, then 3. A deal that went back to that source between two cards would go
        // a different way from the first one.
        f.surface.onProcessEvents = [&pumps] {
            ++pumps;
            (void)mFunc::NewGameNumber();
            mRandom::Reseed(pumps);
        };
        dealGame(num::Narrow16(id), GameNumberValue(number));
        // The handler holds a reference to pumps, which is declared after f and so is destroyed
        // before it. Clearing the handler here makes sure it cannot run while the fixture is taken
        // down.
        f.surface.onProcessEvents = {};
        // If the handler had never run, the two deals would match without proving anything.
        QVERIFY(pumps > 0);
        QCOMPARE(table(), alone);
    }

    // Base cards and goal markers of the foundation set-ups.
    void goalSetup_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("goalPiles");
        // The set-up code: 0 to 12 name a fixed rank, 0 for the Ace and 12 for the King. 13 shows
        // suit markers, 14 splits the piles into Aces and Kings, 15 goes by block, 16 and 17 start
        // from the first cards of the deck.
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("base");  // rank/block per goal pile
        QTest::addColumn<QList<int>>("markers");

        // c limits the cards and not the markers: four piles get an Ace, while all eight show the
        // Ace marker.
        QTest::newRow("Aces of blocks 0-3")
            << 104 << 8 << 0 << 4 << QStringLiteral("0/0 0/1 0/2 0/3 - - - -") << times(8, AceMarker);
        QTest::newRow("Twos of every block")
            << 104 << 8 << 1 << 8 << QStringLiteral("1/0 1/1 1/2 1/3 1/4 1/5 1/6 1/7") << times(8, AceMarker + 1);
        // Placing cards and showing a marker are separate results. Rank 5 deals its two base cards
        // like any other rank, but the markers stay hidden.
        QTest::newRow("Sixes: no marker") << 52 << 4 << 5 << 2 << QStringLiteral("5/0 5/1 - -") << times(4, Hidden);
        QTest::newRow("Kings of blocks 0-2")
            << 52 << 4 << 12 << 3 << QStringLiteral("12/0 12/1 12/2 -") << times(4, KingMarker);
        QTest::newRow("Aces with c 0: marker only")
            << 104 << 8 << 0 << 0 << QStringLiteral("- - - - - - - -") << times(8, AceMarker);
        QTest::newRow("rank 5 with c 0") << 52 << 4 << 5 << 0 << QStringLiteral("- - - -") << times(4, Hidden);
        QTest::newRow("suit markers ignore c")
            << 52 << 4 << 13 << 3 << QStringLiteral("- - - -") << times(4, SuitsMarker);

        // The Aces take the first (c + 1) / 2 piles, in whole numbers: c 5 gives 6 / 2 = 3. Kings
        // fill the piles after them up to the last one, and not just up to c, so piles 5 to 7 get
        // a King here too.
        QTest::newRow("halves c 5") << 104 << 8 << 14 << 5 << QStringLiteral("0/0 0/1 0/2 12/3 12/4 12/5 12/6 12/7")
                                    << QList<int>{AceMarker, AceMarker, AceMarker, KingMarker, KingMarker,
                                                  KingMarker, KingMarker, KingMarker};
        QTest::newRow("halves c 4") << 52 << 4 << 14 << 4 << QStringLiteral("0/0 0/1 12/2 12/3")
                                    << QList<int>{AceMarker, AceMarker, KingMarker, KingMarker};
        // (1 + 1) / 2 gives one Ace, and the other seven piles get Kings although c is 1.
        QTest::newRow("halves c 1: Kings beyond c")
            << 104 << 8 << 14 << 1 << QStringLiteral("0/0 12/1 12/2 12/3 12/4 12/5 12/6 12/7")
            << (QList<int>{AceMarker} + times(7, KingMarker));
        // With c 0 no card is placed and the Ace half is empty, so all the markers show the King.
        QTest::newRow("halves c 0") << 52 << 4 << 14 << 0 << QStringLiteral("- - - -") << times(4, KingMarker);

        // Pile g gets the card of rank g from block g. c only has to differ from 0: the value 1
        // still fills eight piles.
        QTest::newRow("block ranks, 8 blocks")
            << 104 << 8 << 15 << 1 << QStringLiteral("0/0 1/1 2/2 3/3 4/4 5/5 6/6 7/7")
            << QList<int>{201, 202, 203, 204, 205, 206, 207, 208};
        // 52 cards have just four blocks, so piles 4 to 7 find no card and their markers stay
        // hidden.
        QTest::newRow("block ranks, 4 blocks on 8 piles")
            << 52 << 8 << 15 << 4 << QStringLiteral("0/0 1/1 2/2 3/3 - - - -")
            << QList<int>{201, 202, 203, 204, Hidden, Hidden, Hidden, Hidden};
        QTest::newRow("block ranks with c 0")
            << 104 << 8 << 15 << 0 << QStringLiteral("- - - - - - - -") << times(8, Hidden);
        // No card is drawn for the base, so GoalBaseNum keeps its 0 and the markers show the rank
        // for 0, the Ace.
        QTest::newRow("first card rank with c 0")
            << 104 << 8 << 16 << 0 << QStringLiteral("- - - - - - - -") << times(8, AceMarker);
        QTest::newRow("first cards with c 0")
            << 104 << 8 << 17 << 0 << QStringLiteral("- - - - - - - -") << times(8, Hidden);
        // A code outside the known range places no cards and shows no markers, and the deal goes
        // on as usual, with all 52 cards in the stock. The next row checks the same below 0.
        QTest::newRow("unknown set-up") << 52 << 4 << 18 << 4 << QStringLiteral("- - - -") << times(4, Hidden);
        QTest::newRow("negative set-up") << 52 << 4 << -1 << 4 << QStringLiteral("- - - -") << times(4, Hidden);
    }
    void goalSetup()
    {
        QFETCH(int, cards);
        QFETCH(int, goalPiles);
        QFETCH(int, t);
        QFETCH(int, c);
        QFETCH(QString, base);
        QFETCH(QList<int>, markers);

        PlayFixture f;
        Definition d;
        d.cards = num::Narrow16(cards);
        d.goalPiles = num::Narrow16(goalPiles);
        d.goalCards = num::Narrow16(c);
        d.goalType = t;
        d.apply();
        shuffled(GameNumberValue(777));
        // One repaint is expected per card whichever way the deck is split: with four base cards
        // out of 104 that is 4 for the goals and 100 for the stock.
        const int repaintsBefore = f.surface.repaints;
        markAndStack();
        // Base cards and stacked cards are placed at once.
        QCOMPARE(f.surface.repaints - repaintsBefore, cards);

        QCOMPARE(goalCards(), base);
        QCOMPARE(goalMarkers(f.surface), markers);
        for (int16_t g = 0; g < goalPiles; ++g)
            if (const HeadlessSurface::Element& e = marker(f.surface, ControlArray::Right, g); e.visible) {
                QCOMPARE(e.left, double(CurGame.GetCordX(CellKind::Goal, g, 0)));
                QCOMPARE(e.top, double(CurGame.GetCordY(CellKind::Goal, g, 0)));
            }
        QCOMPARE(mLoad::GoalBaseNum, int16_t(0));
        // Has to come before dealRest, since it expects every card outside the goals to be in the
        // stock still.
        VERIFY_EMPTY(checkBaseCardsAndStock(f.surface));

        // The 44 tableau cards of the default definition fit every row: the smallest stock here is
        // 52 - 4 = 48 cards.
        dealRest();
        // Dealing the tableau must leave the foundations as the set-up made them.
        QCOMPARE(goalCards(), base);
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // GoalFirstCardRank: card 0, then the other cards of its rank by PicID,
    // one a goal pile, until c piles hold one or the rank runs out; that
    // rank becomes GoalBaseNum.
    void firstCardRank_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("rank");  // given to card 0
        QTest::addColumn<int>("filled");
        QTest::newRow("8 of 104 cards") << 104 << 8 << 6 << 8;
        QTest::newRow("3 of 104 cards") << 104 << 3 << 0 << 3;
        QTest::newRow("card 0 alone") << 104 << 1 << 12 << 1;
        // One deck has four cards of each rank, so asking for eight ends at four and leaves the
        // other piles empty without an error.
        QTest::newRow("only 4 of a rank in 52 cards") << 52 << 8 << 9 << 4;
    }
    void firstCardRank()
    {
        QFETCH(int, cards);
        QFETCH(int, c);
        QFETCH(int, rank);
        QFETCH(int, filled);

        PlayFixture f;
        Definition d;
        d.cards = num::Narrow16(cards);
        d.goalCards = num::Narrow16(c);
        d.goalType = GoalSetup::GoalFirstCardRank;
        d.apply();
        shuffled(GameNumberValue(31337));
        makeCardZero(num::Narrow16(rank));
        // Card 0 is always the first base card. The loop tests the size before it adds, so with c
        // 1 it stops at once and the list stays at card 0.
        QList<int> expected{0};
        for (int16_t id = 1; id < cards && expected.size() < c; ++id)
            if (mFunc::GetCardNum(id) == rank)
                expected << id;
        // Checks the list built above against the row, so that a wrong expectation fails here and
        // is not blamed on the deal.
        QCOMPARE(expected.size(), filled);

        markAndStack();
        QCOMPARE(mLoad::GoalBaseNum, int16_t(rank));
        for (int16_t g = 0; g < 8; ++g) {
            if (g < filled)
                QCOMPARE(pileCards(CellKind::Goal, g), QList<int>{expected[g]});
            else
                QCOMPARE(CurDeal.GetTop(CellKind::Goal, g), int16_t(-1));
        }
        // The markers of all eight piles show the rank, including the piles that got no card.
        QCOMPARE(goalMarkers(f.surface), times(8, AceMarker + rank));
        VERIFY_EMPTY(checkBaseCardsAndStock(f.surface));
        // Without the "Penguin" tag the tableau markers stay blank.
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(-1));
        QCOMPARE(marker(f.surface, ControlArray::Home, 0).picture, BlankMarker);
    }

    // With the "Penguin" tag EmptyCardNum becomes the rank below the
    // foundation base (the King below an Ace) and every tableau marker shows
    // it; any other tag, "penguin" too, keeps -1 and blank markers.
    void penguinRule_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("rank");  // of card 0
        // The rank below wraps around, like (rank + 12) % 13: 6 gives 18 % 13 = 5, 0 gives 12, and
        // 12 gives 24 % 13 = 11. A value of -1 means that the rule is off.
        QTest::addColumn<int>("emptyCardNum");
        QTest::addColumn<int>("homeMarker");
        QTest::newRow("Seven base, Six fills") << QStringLiteral("Penguin") << 6 << 5 << AceMarker + 5;
        QTest::newRow("Ace base, King fills") << QStringLiteral("Penguin") << 0 << 12 << KingMarker;
        QTest::newRow("King base, Queen fills") << QStringLiteral("Penguin") << 12 << 11 << AceMarker + 11;
        QTest::newRow("tag compared exactly") << QStringLiteral("penguin") << 6 << -1 << BlankMarker;
        QTest::newRow("other tag") << QStringLiteral("Spider") << 6 << -1 << BlankMarker;
    }
    void penguinRule()
    {
        QFETCH(QString, tag);
        QFETCH(int, rank);
        QFETCH(int, emptyCardNum);
        QFETCH(int, homeMarker);

        PlayFixture f;
        Definition d;
        d.cards = 52;
        d.goalPiles = 4;
        d.goalCards = 4;
        d.goalType = GoalSetup::GoalFirstCardRank;
        d.tag = tag;
        d.apply();
        shuffled(GameNumberValue(8));
        makeCardZero(num::Narrow16(rank));
        // makeCardZero says nothing when it finds no card of the rank, so the starting point is
        // confirmed before the rule is tested.
        QCOMPARE(mFunc::GetCardNum(0), int16_t(rank));
        markAndStack();
        dealRest();

        QCOMPARE(mLoad::GoalBaseNum, int16_t(rank));
        QCOMPARE(goalMarkers(f.surface), times(4, AceMarker + rank));
        QCOMPARE(CurGame.EmptyCardNum(), int16_t(emptyCardNum));
        // Looked at after the tableau has been dealt: the markers have to stay visible and keep
        // their picture with cards lying on them.
        for (int16_t h = 0; h < CurGame.Piles(CellKind::Home); ++h) {
            QVERIFY(marker(f.surface, ControlArray::Home, h).visible);
            QCOMPARE(marker(f.surface, ControlArray::Home, h).picture, homeMarker);
        }
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // GoalFirstCards: goal pile g below c gets card g and the marker of that
    // card's rank; the piles from c on stay empty, their markers hidden.
    void firstCards_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("goalPiles");
        QTest::addColumn<int>("c");
        QTest::newRow("3 of 4 piles") << 52 << 4 << 3;
        QTest::newRow("8 of 8 piles") << 104 << 8 << 8;
    }
    void firstCards()
    {
        QFETCH(int, cards);
        QFETCH(int, goalPiles);
        QFETCH(int, c);

        PlayFixture f;
        Definition d;
        d.cards = num::Narrow16(cards);
        d.goalPiles = num::Narrow16(goalPiles);
        d.goalCards = num::Narrow16(c);
        d.goalType = GoalSetup::GoalFirstCards;
        d.apply();
        shuffled(GameNumberValue(2024));
        markAndStack();

        QList<int> expectedMarkers;
        for (int16_t g = 0; g < goalPiles; ++g) {
            if (g < c) {
                // The base cards are taken by PicID, whatever their rank. With c 3 the cards 0 to
                // 2 leave the deck, so the stock starts with card 3 at position 0.
                QCOMPARE(pileCards(CellKind::Goal, g), QList<int>{g});
                // Ranks depend on the shuffle, so the expected markers are worked out from the
                // dealt cards and not written into the rows.
                expectedMarkers << AceMarker + mFunc::GetCardNum(g);
            } else {
                QCOMPARE(CurDeal.GetTop(CellKind::Goal, g), int16_t(-1));
                expectedMarkers << Hidden;
            }
        }
        QCOMPARE(goalMarkers(f.surface), expectedMarkers);
        VERIFY_EMPTY(checkBaseCardsAndStock(f.surface));
        dealRest();
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // How the stock is built, and whether the STOP marker shows.
    void stockKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("face");
        // True where the stock takes only part of the deck. The test then works out for itself
        // which cards are left out.
        QTest::addColumn<bool>("selective");
        QTest::newRow("deal only") << 0 << false << 1 << false;
        QTest::newRow("playable") << 1 << true << 1 << false;
        QTest::newRow("face up") << 2 << true << 0 << false;
        QTest::newRow("Hearts and Spades only") << 3 << false << 1 << true;
        // Unknown kinds behave like the playable stock: a face-down pile with the STOP marker.
        QTest::newRow("unknown kind 7") << 7 << true << 1 << false;
        QTest::newRow("unknown kind -1") << -1 << true << 1 << false;
    }
    void stockKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, stop);
        QFETCH(int, face);
        QFETCH(bool, selective);

        PlayFixture f;
        Definition d;
        d.cards = 52;
        d.goalPiles = 4;
        d.piles = 10;
        // As many cards as piles means a single row, so each pile shows exactly one card from the
        // top of the stock.
        d.homeCards = 10;
        d.stockType = kind;
        d.apply();
        shuffled(GameNumberValue(55));
        markAndStack();

        QList<int> stacked;
        QSet<int> outside;
        for (int16_t id = 0; id < 52; ++id) {
            // The suits from Diamonds on are left out of a selective stock, which keeps 2 * 13 =
            // 26 cards. The ones left out have no place on the table and are handed to checkSlots
            // as exceptions.
            if (selective && mFunc::GetCardSuit(id) >= CardSuit::Diamonds)
                outside << id;
            else
                stacked << id;
        }
        if (selective)
            QCOMPARE(stacked.size(), 26);
        QCOMPARE(pileCards(CellKind::Stock, 0), stacked);
        for (int id : stacked)
            QCOMPARE(Controls().PicCards[num::Narrow16(id)].FaceMode(), face);

        dealRest();
        const HeadlessSurface::Element& e = marker(f.surface, ControlArray::Stop, 0);
        // Checked after the deal, so the marker also has to survive the cards leaving the stock.
        QCOMPARE(e.visible, stop);
        if (stop) {
            QCOMPARE(e.picture, StopMarker);
            QCOMPARE(e.left, double(CurGame.GetCordX(CellKind::Stock, 0, 0)));
            QCOMPARE(e.top, double(CurGame.GetCordY(CellKind::Stock, 0, 0)));
        }
        // The ten dealt cards come off the end of the list. With 26 stacked cards, 16 remain, and
        // pile 0 gets the entry at index 25.
        QCOMPARE(pileCards(CellKind::Stock, 0), stacked.mid(0, stacked.size() - 10));
        for (int16_t p = 0; p < 10; ++p)
            QCOMPARE(pileCards(CellKind::Home, p), QList<int>{stacked[stacked.size() - 1 - p]});
        // In a selective stock the position no longer equals the PicID, so the card has to be
        // looked up. The cards that remain keep the face they were stacked with.
        for (int16_t pos = 0; pos <= CurDeal.GetTop(CellKind::Stock, 0); ++pos)
            QCOMPARE(Controls().PicCards[CurDeal.GetPicID(CellKind::Stock, 0, pos)].FaceMode(), face);
        VERIFY_EMPTY(checkSlots(f.surface, outside));
    }

    // Face rules of the patterns, where CardsOpen differs from the pile count.
    void patternFaces_data()
    {
        QTest::addColumn<int>("homeType");
        QTest::addColumn<int>("piles");
        QTest::addColumn<int>("homeCards");
        QTest::addColumn<int>("cardsOpen");
        // One "cards/face-down" pair per pile: "3/2" is three cards with two of them hidden.
        QTest::addColumn<QString>("shape");
        // Ten cards on four piles make 3, 3, 2 and 2. The last three dealt are the second card of
        // pile 3 and the third cards of piles 0 and 1, so pile 2 is the one that shows nothing.
        QTest::newRow("round robin, last 3 up") << 0 << 4 << 10 << 3 << QStringLiteral("3/2 3/2 2/2 2/1");
        QTest::newRow("round robin, last 1 up") << 0 << 4 << 10 << 1 << QStringLiteral("3/3 3/2 2/2 2/2");
        QTest::newRow("round robin, all open") << 0 << 4 << 10 << 10 << QStringLiteral("3/0 3/0 2/0 2/0");
        // 0 does not hide the tableau: it gives the same result as opening all ten cards.
        QTest::newRow("round robin, none open") << 0 << 4 << 10 << 0 << QStringLiteral("3/0 3/0 2/0 2/0");
        // The first three rows are hidden on the first four piles at most. Three piles give 9
        // hidden cards; six piles, in the next row, give 4 * 3 = 12 and leave piles 4 and 5 fully
        // open.
        QTest::newRow("scorpion, 3 piles") << 5 << 3 << 12 << 0 << QStringLiteral("4/3 4/3 4/3");
        QTest::newRow("scorpion ignores CardsOpen") << 5 << 6 << 20 << 5
                                                    << QStringLiteral("4/3 4/3 3/3 3/3 3/0 3/0");
        // Pile p holds p + 1 cards. With 1 open, the last card of each pile shows; with -1, in the
        // next row, everything does.
        QTest::newRow("triangle, open 1") << 1 << 4 << 0 << 1 << QStringLiteral("1/0 2/1 3/2 4/3");
        QTest::newRow("triangle, open -1") << 1 << 4 << 0 << -1 << QStringLiteral("1/0 2/0 3/0 4/0");
        // Pile p holds 4 - p cards. With 2 open, pile 0 shows all its cards and the other piles
        // show none.
        QTest::newRow("simon, open 2") << 6 << 4 << 0 << 2 << QStringLiteral("4/0 3/3 2/2 1/1");
        QTest::newRow("simon, open 0") << 6 << 4 << 0 << 0 << QStringLiteral("4/0 3/0 2/0 1/0");
        // An unknown pattern deals nothing, so the whole deck stays in the stock with its top at
        // 51.
        QTest::newRow("unknown pattern") << 9 << 4 << 10 << 0 << QStringLiteral("0/0 0/0 0/0 0/0");
    }
    void patternFaces()
    {
        QFETCH(int, homeType);
        QFETCH(int, piles);
        QFETCH(int, homeCards);
        QFETCH(int, cardsOpen);
        QFETCH(QString, shape);

        PlayFixture f;
        Definition d;
        d.cards = 52;
        d.goalPiles = 4;
        d.piles = num::Narrow16(piles);
        d.homeCards = num::Narrow16(homeCards);
        d.homeType = homeType;
        d.cardsOpen = num::Narrow16(cardsOpen);
        d.apply();
        layOut(GameNumberValue(6));

        QString order;
        const QList<PileShape> dealt = tableauShape(&order);
        // Both sides go through describe, so they are compared, and reported on failure, in the
        // same notation.
        QCOMPARE(describe(dealt), describe(parseShape(shape)));
        // tableauShape fills this text when it objects to the order of the cards, and the text
        // then becomes the failure message.
        QVERIFY2(order.isEmpty(), qPrintable(order));
        int total = 0;
        for (const PileShape& s : dealt)
            total += s.cards;
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(51 - total));
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // The random pattern gives the end piles half the chance of an inner one.
    void randomPileOdds()
    {
        QList<int> perPile(8, 0);
        // The game numbers 1 to 200 are fixed and each deal follows from its number, so the totals
        // are the same on every run and the limits below cannot fail by chance.
        for (int n = 1; n <= 200; ++n) {
            PlayFixture f;
            Definition d;
            d.cards = 52;
            d.goalPiles = 4;
            d.piles = 8;
            d.homeType = DealPattern::DealRandom;
            d.apply();
            layOut(GameNumberValue(n));
            // The pattern deals the whole deck, which gives the 200 * 52 = 10400 cards used below.
            QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(-1));
            for (int16_t p = 0; p < 8; ++p) {
                perPile[p] += CurDeal.GetTop(CellKind::Home, p) + 1;
                for (int id : pileCards(CellKind::Home, p))
                    QCOMPARE(Controls().PicCards[num::Narrow16(id)].FaceMode(), 0);
            }
        }
        // 10400 cards: 1/14 to each end pile, 1/7 to each inner one.
        const double inner = 10400.0 / 7;
        // Six inner piles and two halves make seven shares, so about 1486 cards are expected on an
        // inner pile and 743 on an end pile, with 10 percent allowed either way. An even spread
        // would put 1300 on each pile, which is 0.875 of an inner share and fails.
        for (int p = 0; p < 8; ++p) {
            const double share = perPile[p] / ((p == 0 || p == 7) ? inner / 2 : inner);
            const QString what = QStringLiteral("pile %1: %2 cards").arg(p).arg(perPile[p]);
            QVERIFY2(share > 0.9 && share < 1.1, qPrintable(what));
        }
    }

    // Each card onto the pile of its suit.
    void dealBySuit_data()
    {
        QTest::addColumn<int>("cards");
        QTest::newRow("52 cards") << 52;
        QTest::newRow("104 cards") << 104;
    }
    void dealBySuit()
    {
        QFETCH(int, cards);
        PlayFixture f;
        Definition d;
        d.cards = num::Narrow16(cards);
        d.piles = 4;
        d.homeType = DealPattern::DealBySuit;
        d.apply();
        layOut(GameNumberValue(9));

        QList<QList<int>> expected(4);
        // The pattern deals 52 cards however large the deck is: 103 down to 52 out of 104, or 51
        // down to 0. In the second case id ends at -1, so it has to be a signed type.
        for (int16_t id = num::Narrow16(cards - 1); id >= cards - 52; --id)
            expected[mFunc::GetCardSuit(id)] << id;
        for (int16_t p = 0; p < 4; ++p) {
            QCOMPARE(pileCards(CellKind::Home, p), expected[p]);
            for (int id : expected[p])
                QCOMPARE(Controls().PicCards[num::Narrow16(id)].FaceMode(), 0);
        }
        // Only a single full deck is sure to give 13 cards a suit. From 104 cards the upper half
        // is dealt, and its suits can be uneven.
        if (cards == 52)
            for (int16_t p = 0; p < 4; ++p)
                QCOMPARE(expected[p].size(), 13);
        // 104 cards leave 52 with the top at 51, and 52 cards leave none, with the top at -1.
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(cards - 53));
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // A deal that asks for more cards than the stock holds ends at the empty
    // stock, and one without a stock pile deals nothing.
    void beyondTheStock_data()
    {
        QTest::addColumn<int>("homeType");
        QTest::addColumn<int>("piles");
        QTest::addColumn<int>("homeCards");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("stockType");
        QTest::addColumn<int>("stockPiles");
        QTest::addColumn<int>("resPiles");
        QTest::addColumn<int>("resCards");
        QTest::addColumn<int>("wasteCards");
        // The last three columns are the numbers of cards that should reach the tableau, the
        // reserve and the waste.
        QTest::addColumn<int>("tableau");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<int>("waste");

        QTest::newRow("round robin") << 0 << 10 << 60 << 52 << 1 << 1 << 0 << 0 << 0 << 52 << 0 << 0;
        QTest::newRow("scorpion") << 5 << 7 << 60 << 52 << 1 << 1 << 0 << 0 << 0 << 52 << 0 << 0;
        // Ten piles of 1 to 10 cards would need 55, three more than the deck has.
        QTest::newRow("triangle") << 1 << 10 << 0 << 52 << 1 << 1 << 0 << 0 << 0 << 52 << 0 << 0;
        QTest::newRow("cone") << 3 << 9 << 0 << 26 << 1 << 1 << 0 << 0 << 0 << 26 << 0 << 0;
        QTest::newRow("by suit") << 2 << 4 << 0 << 26 << 1 << 1 << 0 << 0 << 0 << 26 << 0 << 0;
        // The selective stock holds 26 cards, so the 44 asked for end there.
        QTest::newRow("round robin on a selective stock") << 0 << 10 << 44 << 52 << 3 << 1 << 0 << 0 << 0 << 26
                                                          << 0 << 0;
        QTest::newRow("random on a selective stock") << 4 << 8 << 0 << 52 << 3 << 1 << 0 << 0 << 0 << 26 << 0 << 0;
        // The reserve is dealt before the tableau, so its 60 cards use up the stock and the
        // tableau gets nothing.
        QTest::newRow("reserve") << 0 << 10 << 44 << 52 << 1 << 1 << 4 << 60 << 0 << 0 << 52 << 0;
        // Without a stock pile there is nothing to deal from, so the waste, the reserve and the
        // tableau all stay empty although each asks for cards.
        QTest::newRow("no stock pile") << 0 << 10 << 44 << 52 << 1 << 0 << 4 << 6 << 1 << 0 << 0 << 0;
        QTest::newRow("no stock pile, triangle") << 1 << 7 << 0 << 52 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("no stock pile, cone") << 3 << 9 << 0 << 52 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("no stock pile, by suit") << 2 << 4 << 0 << 52 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("no stock pile, random") << 4 << 8 << 0 << 52 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("no stock pile, simon") << 6 << 10 << 0 << 52 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
    }
    void beyondTheStock()
    {
        QFETCH(int, homeType);
        QFETCH(int, piles);
        QFETCH(int, homeCards);
        QFETCH(int, cards);
        QFETCH(int, stockType);
        QFETCH(int, stockPiles);
        QFETCH(int, resPiles);
        QFETCH(int, resCards);
        QFETCH(int, wasteCards);
        QFETCH(int, tableau);
        QFETCH(int, reserve);
        QFETCH(int, waste);

        PlayFixture f;
        Definition d;
        d.cards = num::Narrow16(cards);
        d.goalPiles = 4;
        d.piles = num::Narrow16(piles);
        d.homeCards = num::Narrow16(homeCards);
        d.homeType = homeType;
        d.stockType = stockType;
        d.stockPiles = num::Narrow16(stockPiles);
        d.resPiles = num::Narrow16(resPiles);
        d.resCards = num::Narrow16(resCards);
        d.wastePiles = wasteCards > 0 ? 1 : 0;
        d.wasteCards = num::Narrow16(wasteCards);
        d.apply();
        layOut(GameNumberValue(4711));

        // Walks through all the piles a kind can have and not just those the game defines, so a
        // card put on a pile beyond the definition is counted as well.
        auto count = [](int16_t cell) {
            int n = 0;
            for (int16_t p = 0; p < PilesPerKind; ++p)
                n += CurDeal.GetTop(cell, p) + 1;
            return n;
        };
        QCOMPARE(count(CellKind::Home), tableau);
        QCOMPARE(count(CellKind::Res), reserve);
        QCOMPARE(count(CellKind::Waste), waste);
        // -1 covers both outcomes: a stock dealt to its end and one that was never filled.
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(-1));

        // Cards that never entered the stock have no slot to be checked against: the whole deck
        // without a stock pile, or the suits from 2 up with a selective stock.
        QSet<int> outside;
        for (int16_t id = 0; id < cards; ++id)
            if (stockPiles == 0 || (stockType == StockKind::StockSelective && mFunc::GetCardSuit(id) >= 2))
                outside << id;
        VERIFY_EMPTY(checkSlots(f.surface, outside));
    }

    // DealWaste, DealReserve, DealTableau, each from the stock's top: the
    // waste gets 51 and 50, the reserve 49 to 44 row by row, the tableau 43
    // to 34, all face up.
    void wasteAndReserve()
    {
        PlayFixture f;
        Definition d;
        d.cards = 52;
        d.goalPiles = 4;
        d.piles = 10;
        d.homeCards = 10;
        // Two cards on two waste piles means one for each, so this also shows that the waste is
        // dealt across its piles.
        d.wastePiles = 2;
        d.wasteCards = 2;
        d.resPiles = 4;
        // Six cards on four piles make one full row, 49 to 46, and a second row of 45 and 44 on
        // piles 0 and 1.
        d.resCards = 6;
        d.apply();
        shuffled(GameNumberValue(3));
        markAndStack();
        for (int16_t r = 0; r < 4; ++r) {
            const HeadlessSurface::Element& e = marker(f.surface, ControlArray::Res, r);
            QVERIFY(e.visible);
            QCOMPARE(e.picture, BlankMarker);
            QCOMPARE(e.left, double(CurGame.GetCordX(CellKind::Res, r, 0)));
            QCOMPARE(e.top, double(CurGame.GetCordY(CellKind::Res, r, 0)));
        }
        const HeadlessSurface::Element& w = marker(f.surface, ControlArray::Waste, 0);
        QVERIFY(w.visible);
        QCOMPARE(w.picture, BlankMarker);
        QCOMPARE(w.left, double(CurGame.GetCordX(CellKind::Waste, 0, 0)));
        QCOMPARE(w.top, double(CurGame.GetCordY(CellKind::Waste, 0, 0)));
        // One waste marker, whatever the number of waste piles.
        QCOMPARE(Controls().PicWaste.Count(), int16_t(1));

        const int repaintsBefore = f.surface.repaints;
        dealRest();
        // Every card is animated through three steps, then placed.
        QCOMPARE(f.surface.repaints - repaintsBefore, (2 + 6 + 10) * 4);
        QCOMPARE(pileCards(CellKind::Waste, 0), QList<int>{51});
        QCOMPARE(pileCards(CellKind::Waste, 1), QList<int>{50});
        // The extra parentheses keep the comma inside the braces from being read as a separator
        // between macro arguments.
        QCOMPARE(pileCards(CellKind::Res, 0), (QList<int>{49, 45}));
        QCOMPARE(pileCards(CellKind::Res, 1), (QList<int>{48, 44}));
        QCOMPARE(pileCards(CellKind::Res, 2), QList<int>{47});
        QCOMPARE(pileCards(CellKind::Res, 3), QList<int>{46});
        // The 2 + 6 + 10 = 18 dealt cards are the ones numbered 34 to 51; the stock below them
        // ends at 33.
        for (int16_t id = 34; id <= 51; ++id)
            QCOMPARE(Controls().PicCards[id].FaceMode(), 0);
        for (int16_t p = 0; p < 10; ++p)
            QCOMPARE(pileCards(CellKind::Home, p), QList<int>{43 - p});
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0), int16_t(33));
        VERIFY_EMPTY(checkSlots(f.surface));
    }

    // UnloadTableControls keeps only control 0 of each ControlArray, hidden,
    // card 0 at slot 0/0/0 with value 0; LoadTableControls then makes as
    // many as the next game needs.
    void loadAndUnload()
    {
        PlayFixture f;
        // The same controls object serves all the games of this test, so one reference sees every
        // load and unload.
        TableControls& c = Controls();
        // "Double Simon" shows the STOP and the waste marker, "Meadow" reserve markers.
        for (int16_t id : {int16_t(10), int16_t(19)}) {
            dealGame(id, GameNumberValue(1));
            QCOMPARE(c.PicCards.Count(), int16_t(104));
            QVERIFY(f.surface.At({ControlArray::Stop, 0}).visible);
            QVERIFY(f.surface.At(cardId(0)).visible);

            mCards::UnloadTableControls();
            const ControlArray arrays[] = {ControlArray::Cards, ControlArray::Home, ControlArray::Right,
                                           ControlArray::Res, ControlArray::Waste, ControlArray::Stop};
            // The surface and the control arrays keep their own counts. The loop checks the
            // elements on the surface, and the lines after it the arrays, so that neither side
            // keeps controls the other has dropped.
            for (ControlArray a : arrays) {
                QCOMPARE(f.surface.CountElements(a), int16_t(1));
                QVERIFY(!f.surface.At({a, 0}).visible);
            }
            QCOMPARE(c.PicCards.Count(), int16_t(1));
            QCOMPARE(c.PicHome.Count(), int16_t(1));
            QCOMPARE(c.PicRight.Count(), int16_t(1));
            QCOMPARE(c.PicRes.Count(), int16_t(1));
            QCOMPARE(c.PicWaste.Count(), int16_t(1));
            // Card 0 survives the unloading, so its place and value have to be cleared or the next
            // game would start with those of the last one.
            const sgCard& card0 = c.PicCards[0];
            QCOMPARE(card0.Cell(), int16_t(0));
            QCOMPARE(card0.Pile(), int16_t(0));
            QCOMPARE(card0.Pos(), int16_t(0));
            QCOMPARE(card0.Suit(), int16_t(0));
            QCOMPARE(card0.Num(), int16_t(0));
            QCOMPARE(card0.Suitpile(), int16_t(0));
        }

        mGames::LoadGame(GameID::SingleSpider);  // "Single Spider": 52 cards, 7 piles, 4 goals, no reserve
        // The loading is called directly here, so the fresh controls can be examined before any
        // card is placed.
        mCards::LoadTableControls();
        QCOMPARE(c.PicCards.Count(), int16_t(52));
        QCOMPARE(f.surface.CountElements(ControlArray::Cards), int16_t(52));
        QCOMPARE(c.PicHome.Count(), int16_t(7));
        QCOMPARE(c.PicRight.Count(), int16_t(4));
        // The game has no reserve, yet control 0 remains: an array never drops below one control.
        QCOMPARE(c.PicRes.Count(), int16_t(1));
        // Starts at 1 because card 0 was kept and not newly made. New cards stay hidden and in no
        // cell until the stock is stacked.
        for (int16_t i = 1; i < 52; ++i) {
            QVERIFY(!f.surface.At(cardId(i)).visible);
            QCOMPARE(c.PicCards[i].Cell(), int16_t(0));
        }
        // Shuffles without setting a game number first; the checks that follow do not depend on
        // which cards come up.
        mCards::ShuffleDeck();
        markAndStack();
        dealRest();
        // A complete deal shows that the controls loaded after an unload can be used, not just
        // that their number is right.
        VERIFY_EMPTY(checkSlots(f.surface));
    }
};

// The moc output is included after this because a Q_OBJECT class defined in a .cpp file needs it
// in the same file; without it the class has no meta-object code and does not link.
TAVRENNE_TEST(TestDeal)
#include "tst_deal.moc"
