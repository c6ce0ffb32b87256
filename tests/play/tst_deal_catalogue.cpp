// All 35 game types dealt for a few game numbers each: how many cards are
// dealt, face down and left on the stock, the tableau's pile sizes, and the
// markers that show on the empty piles.

#include "catalogue/numeric.h"
#include "deal_sequence.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace deal_test;

namespace {

// Ties a marker control to the pile it belongs to and to the place of that pile's slot 0. The test
// fills these in before the tableau is dealt and reads them back after the deal. cell and pile are
// kept beside the place because the later checks use them to choose the expected picture and to
// look up a card that may cover the marker.
struct MarkerSlot {
    ControlId id;
    int16_t cell;
    int16_t pile;
    double left;
    double top;
};

} // namespace

// One data-driven test. Qt Test calls catalogueDeal_data first and then runs catalogueDeal once
// for each row it added, so a failure names a single game type and game number.
class TestDealCatalogue : public QObject {
    Q_OBJECT
private slots:
    void catalogueDeal_data()
    {
        // Column names and types must agree with the QFETCH lines of catalogueDeal, and the values
        // streamed into a row must follow this order. A new expectation therefore needs a change
        // in four places: here, in Row, in the stream and in the fetches.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("dealt");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("shape");  // "random": random pile sizes, all face up
        QTest::addColumn<int>("goalPiles");
        QTest::addColumn<int>("goalMarker");
        QTest::addColumn<int>("homeMarker");
        QTest::addColumn<int>("reservePiles");
        QTest::addColumn<bool>("waste");
        QTest::addColumn<bool>("stop");

        // What is expected of one game type, whatever the game number. shape lists groups of piles
        // as count*cards/down, where a missing count means one pile: "14*7/6 6/5" is fourteen
        // piles of 7 with 6 down and one pile of 6 with 5 down. That gives 14*7 + 6 = 104 cards
        // dealt and 14*6 + 5 = 89 face down, the figures of its row.
        struct Row {
            int id;
            const char* name;
            // dealt and left together make the whole deck of the game type: 44 + 60 = 104 for
            // Spider, 28 + 24 = 52 for Spiderette. Both have to change if one does.
            int dealt, down, left;
            const char* shape;
            int goalPiles, goalMarker, homeMarker, reservePiles;
            // stop is a column of its own because it does not follow from left: Epic leaves no
            // card on the stock, yet its stop marker shows.
            bool waste, stop;
        };
        const int S = SuitsMarker, A = AceMarker, K = KingMarker, B = BlankMarker;
        const Row rows[] = {
            {1, "Arena", 52, 0, 0, "4*7/0 4*6/0", 4, S, B, 0, false, false},
            {2, "Baker's Spider", 52, 0, 0, "4*7/0 4*6/0", 4, S, B, 4, false, false},
            {3, "Beetle", 44, 0, 60, "4*5/0 6*4/0", 8, S, B, 0, false, true},
            {4, "Cone Spider", 34, 0, 18, "2/0 3/0 4/0 5/0 6/0 5/0 4/0 3/0 2/0", 4, S, B, 0, false, true},
            {5, "Double Baker's Spider", 104, 0, 0, "4*11/0 6*10/0", 4, A, B, 6, false, false},
            {6, "Double Fan Spider", 104, 89, 0, "14*7/6 6/5", 1, S, B, 0, false, false},
            {7, "Double Galaxy", 104, 0, 0, "4*11/0 6*10/0", 4, A, B, 6, false, false},
            {8, "Double Klondike Spider", 55, 0, 49, "1/0 2/0 3/0 4/0 5/0 6/0 7/0 8/0 9/0 10/0", 8, S, B, 0, true,
             true},
            {9, "Double Scorpion", 104, 12, 0, "4*12/3 12/0 4*11/0", 4, S, K, 0, false, false},
            {10, "Double Simon", 55, 0, 49, "10/0 9/0 8/0 7/0 6/0 5/0 4/0 3/0 2/0 1/0", 8, S, B, 0, true, true},
            {11, "Double Spidercells", 104, 0, 0, "4*11/0 6*10/0", 4, S, B, 6, false, false},
            {12, "Double Spiderette", 55, 45, 49, "1/0 2/1 3/2 4/3 5/4 6/5 7/6 8/7 9/8 10/9", 8, S, B, 0, false,
             true},
            {13, "Enigma", 63, 53, 41, "3*7/6 7*6/5", 8, S, B, 0, false, true},
            {14, "Epic", 104, 0, 0, "5*12/0 4*11/0", 4, S, B, 0, false, true},
            {15, "Fan Spider", 52, 40, 0, "4*5/4 8*4/3", 4, S, B, 0, false, false},
            {16, "Fortune", 52, 34, 0, "16*3/2 2*2/1", 4, S, B, 0, false, false},
            {17, "Galaxy", 52, 0, 0, "4*7/0 4*6/0", 4, S, B, 4, false, false},
            {18, "Klondike Spider", 36, 0, 16, "1/0 2/0 3/0 4/0 5/0 6/0 7/0 8/0", 4, S, B, 0, true, true},
            {19, "Meadow", 44, 34, 60, "4*5/4 6*4/3", 4, S, B, 4, false, true},
            {20, "Pendulum", 44, 34, 60, "4*5/4 6*4/3", 8, S, B, 0, true, true},
            {21, "Plaza", 44, 34, 60, "4*5/4 6*4/3", 8, S, B, 0, false, true},
            {22, "Scarab", 44, 34, 60, "4*5/4 6*4/3", 8, S, B, 0, false, true},
            {23, "Scorpion", 49, 12, 3, "4*7/3 3*7/0", 4, S, K, 0, false, true},
            {24, "See-Saw Spider", 52, 0, 0, "random", 4, S, B, 0, false, false},
            {25, "Simple Simon", 52, 0, 0, "3*8/0 7/0 6/0 5/0 4/0 3/0 2/0 1/0", 4, S, B, 0, false, false},
            {26, "Single Spider", 52, 0, 0, "3*8/0 4*7/0", 4, S, B, 0, false, false},
            {27, "Spider", 44, 34, 60, "4*5/4 6*4/3", 8, S, B, 0, false, true},
            {28, "Spidercells", 52, 0, 0, "4*7/0 4*6/0", 4, S, B, 4, false, false},
            {29, "Spiderette", 28, 21, 24, "1/0 2/1 3/2 4/3 5/4 6/5 7/6", 4, S, B, 0, false, true},
            {30, "Spider One Suit", 44, 34, 60, "4*5/4 6*4/3", 8, S, B, 0, false, true},
            {31, "Spider Two Suit", 44, 34, 60, "4*5/4 6*4/3", 8, S, B, 0, false, true},
            {32, "Stripped Spider", 26, 0, 0, "2*5/0 4*4/0", 2, S, B, 0, false, false},
            {33, "Vertical Scorpion", 52, 0, 0, "4*13/0", 4, S, B, 0, false, false},
            {34, "Vertical Spider", 52, 0, 0, "4*7/0 4*6/0", 4, S, B, 0, false, false},
            {35, "Will o' the Wisp", 21, 14, 31, "7*3/2", 4, S, B, 0, false, true},
        };
        // 35 types times 5 numbers make 175 rows. The numbers are whole and below 2 to the power
        // 53, so a double holds them exactly and "%.0f" prints them in full, which keeps the row
        // names distinct.
        const double numbers[] = {1, 12345, 999999999999998, 0, 271828182845904};
        for (const Row& r : rows)
            for (double number : numbers)
                QTest::addRow("%s #%.0f", r.name, number)
                    << r.id << QString::fromUtf8(r.name) << number << r.dealt << r.down << r.left
                    << QString::fromLatin1(r.shape) << r.goalPiles << r.goalMarker << r.homeMarker << r.reservePiles
                    << r.waste << r.stop;
    }

    // Runs the deal in two halves. The game is loaded, shuffled and stacked, the marker places are
    // noted, and only then does dealRest lay out the tableau. Stock, tableau and markers are
    // checked after that.
    void catalogueDeal()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(double, number);
        QFETCH(int, dealt);
        QFETCH(int, down);
        QFETCH(int, left);
        QFETCH(QString, shape);
        QFETCH(int, goalPiles);
        QFETCH(int, goalMarker);
        QFETCH(int, homeMarker);
        QFETCH(int, reservePiles);
        QFETCH(bool, waste);
        QFETCH(bool, stop);

        PlayFixture f;
        mGames::LoadGame(num::Narrow16(id));
        // Guards the table itself: if an id and a name were paired wrongly, the counts below would
        // be checked against another game type.
        QCOMPARE(CurGame.Name(), name);
        shuffled(GameNumberValue(number));
        markAndStack();

        // Slot 0 of every pile while the tableau is still empty.
        QList<MarkerSlot> markerSlots;
        // Notes the marker and the current place of slot 0 of its pile. It has to run before
        // dealRest, since the check is against the layout of the empty table.
        auto expectAt = [&](ControlId marker, int16_t cell, int16_t pile) {
            markerSlots << MarkerSlot{marker, cell, pile, double(CurGame.GetCordX(cell, pile, 0)),
                                double(CurGame.GetCordY(cell, pile, 0))};
        };
        for (int16_t g = 0; g < CurGame.Piles(CellKind::Goal); ++g)
            expectAt({ControlArray::Right, g}, CellKind::Goal, g);
        for (int16_t h = 0; h < CurGame.Piles(CellKind::Home); ++h)
            expectAt({ControlArray::Home, h}, CellKind::Home, h);
        for (int16_t r = 0; r < CurGame.Piles(CellKind::Res); ++r)
            expectAt({ControlArray::Res, r}, CellKind::Res, r);
        // Waste and stock have one marker each, and whether it is expected comes from the row.
        // When the flag is false nothing is noted here, and the last two checks of the test
        // require the control to be hidden.
        if (waste)
            expectAt({ControlArray::Waste, 0}, CellKind::Waste, 0);
        if (stop)
            expectAt({ControlArray::Stop, 0}, CellKind::Stock, 0);

        dealRest();
        QCOMPARE(mGen::GameInProgress, int16_t(0));

        // The stock keeps the lowest cards face down, in order from the bottom.
        QCOMPARE(CurDeal.GetTop(CellKind::Stock, 0) + 1, left);
        // Card numbers equal positions: with 60 cards left, positions 0 to 59 hold cards 0 to 59,
        // so the tableau received numbers 60 to 103. FaceMode 1 is face down.
        for (int16_t pos = 0; pos < left; ++pos) {
            QCOMPARE(CurDeal.GetPicID(CellKind::Stock, 0, pos), pos);
            QCOMPARE(Controls().PicCards[pos].FaceMode(), 1);
        }

        // The tableau.
        QString order;
        // tableauShape hands back two things: the piles found, and in order a text that stays
        // empty when it has nothing to report. The text is checked first, so the counts below rest
        // on a sound tableau.
        const QList<PileShape> piles = tableauShape(&order);
        QVERIFY2(order.isEmpty(), qPrintable(order));
        // The totals are added up from the piles actually found, which also covers the "random"
        // row, where no fixed shape can be compared.
        int dealtCards = 0, downCards = 0;
        for (const PileShape& s : piles) {
            dealtCards += s.cards;
            downCards += s.down;
        }
        QCOMPARE(dealtCards, dealt);
        QCOMPARE(downCards, down);
        // See-Saw Spider's pile sizes change with the game number. What stays fixed is eight
        // piles, 52 cards and none face down.
        if (shape == QLatin1String("random"))
            QCOMPARE(piles.size(), 8);
        else
            QCOMPARE(describe(piles), describe(parseShape(shape)));
        // Goes through every possible pile index and not just the piles in use, so a card dealt to
        // a pile the game type lacks is found. Stock pile 0 is left out because its contents were
        // checked above.
        for (int16_t p = 0; p < PilesPerKind; ++p) {
            if (p >= piles.size())
                QCOMPARE(CurDeal.GetTop(CellKind::Home, p), int16_t(-1));
            QCOMPARE(CurDeal.GetTop(CellKind::Goal, p), int16_t(-1));
            QCOMPARE(CurDeal.GetTop(CellKind::Waste, p), int16_t(-1));
            QCOMPARE(CurDeal.GetTop(CellKind::Res, p), int16_t(-1));
            if (p > 0)
                QCOMPARE(CurDeal.GetTop(CellKind::Stock, p), int16_t(-1));
        }
        VERIFY_EMPTY(checkSlots(f.surface));

        // The markers: one control per pile, each at slot 0 of its pile.
        const TableControls& c = Controls();
        QCOMPARE(c.PicRight.Count(), int16_t(goalPiles));
        QCOMPARE(c.PicHome.Count(), int16_t(piles.size()));
        // One reserve control and one waste control exist even in game types without such piles,
        // hence at least 1 here. The checks at the end of the test require these spare controls to
        // be hidden.
        QCOMPARE(c.PicRes.Count(), int16_t(qMax(1, reservePiles)));
        QCOMPARE(c.PicWaste.Count(), int16_t(1));
        for (const MarkerSlot& m : markerSlots) {
            const HeadlessSurface::Element& e = f.surface.At(m.id);
            const QString what = QStringLiteral("marker of pile %1/%2").arg(m.cell).arg(m.pile);
            QVERIFY2(e.visible, qPrintable(what + QStringLiteral(" is hidden")));
            QCOMPARE(e.left, m.left);
            QCOMPARE(e.top, m.top);
            // Reserve and waste markers keep this blank picture. Foundations and tableau take
            // theirs from the row, and the stock shows the stop picture.
            int picture = BlankMarker;
            if (m.cell == CellKind::Goal)
                picture = goalMarker;
            else if (m.cell == CellKind::Home)
                picture = homeMarker;
            else if (m.cell == CellKind::Stock)
                picture = StopMarker;
            QCOMPARE(e.picture, picture);
            // A card in slot 0 covers the marker.
            if (CurDeal.GetTop(m.cell, m.pile) >= 0)
                QVERIFY2(f.surface.InFrontOf(cardId(CurDeal.GetPicID(m.cell, m.pile, 0)), m.id),
                         qPrintable(what + QStringLiteral(" lies above its card")));
        }
        if (reservePiles == 0)
            QVERIFY(!f.surface.At({ControlArray::Res, 0}).visible);
        QCOMPARE(f.surface.At({ControlArray::Waste, 0}).visible, waste);
        QCOMPARE(f.surface.At({ControlArray::Stop, 0}).visible, stop);
    }
};

TAVRENNE_TEST(TestDealCatalogue)
#include "tst_deal_catalogue.moc"
