/*
 * Checks how a game number becomes a deal: the number fixes a permutation of 0 to cards-1, and
 * each value fixes a card's rank, suit and suit pile. The tests work on program-wide objects:
 * CurGame gives the card count, CurDeal holds the permutation, and Controls().PicCards shows it.
 * The order therefore matters: CurGame first, then the card controls, then the game number, then
 * the shuffle. The number type itself, typed or numeric, and the drawing of new numbers are tested
 * on their own.
 */
#include "catalogue/catalogue.h"
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/game_number.h"
#include "play/game_state.h"
#include "play/pile_store.h"
#include "play/random_source.h"
#include "play/shuffle.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <stdexcept>

namespace {
// The two calls belong together: Base gives the card count, and the last argument of Home gives
// the suit set by which ShuffleDeck picks suits.
void setGame(int16_t cards, int32_t suitSet)
{
    CurGame.Base(QStringLiteral("Test"), 10000, 200, cards);
    CurGame.Home(10, 0, 0, false, 0, false, 0, 0, 0, 0, 20, 0, 0, 0, 0, suitSet);
}

// Starts at 1, so control 0 must exist already; dealtDeck reads PicCards[0] too. For 52 cards this
// loads 1 to 51.
void loadCards(int16_t cards)
{
    for (int16_t i = 1; i < cards; ++i)
        Controls().PicCards.Load(i);
}

// Deals without any card controls: Init takes the card count from CurGame, so Base has to come
// first. The suit set plays no part, as only the raw values are read.
QList<int> permutation(int16_t cards, const GameNumberValue& number)
{
    CurGame.Base(QStringLiteral("Test"), 10000, 200, cards);
    CurDeal.Init(number);
    QList<int> out;
    for (int16_t i = 0; i < cards; ++i)
        out << CurDeal.GetRandom(i);
    return out;
}

// Takes a copy because it sorts. Once sorted, value i must stand at index i, which rules out gaps,
// duplicates and values out of range at once: {2, 0, 1} passes, {0, 0, 2} fails at index 1. An
// empty list passes.
bool isPermutation(QList<int> values)
{
    std::sort(values.begin(), values.end());
    for (int i = 0; i < values.size(); ++i)
        if (values[i] != i)
            return false;
    return true;
}
} // namespace

class TestShuffle : public QObject {
    Q_OBJECT
private slots:
    void deckValues()
    {
        // Num = v % 13, Suitpile = v / 13 (integer division), Suit from the suit set.
        QCOMPARE(mCards::DeckNum(0), int16_t(0));
        // 103 is the last value of a double deck: 7 * 13 + 12, so rank 12 in suit pile 7.
        QCOMPARE(mCards::DeckNum(103), int16_t(12));
        QCOMPARE(mCards::DeckNum(53), int16_t(1));
        QCOMPARE(mCards::DeckSuitpile(12), int16_t(0));
        QCOMPARE(mCards::DeckSuitpile(13), int16_t(1));
        QCOMPARE(mCards::DeckSuitpile(103), int16_t(7));
        // The suit follows from the block v / 13, repeating every four blocks: 38 is in block 2,
        // and 52 + 38 = 90 is in block 6, again Diamonds.
        QCOMPARE(mCards::DeckSuit(38, SuitSet::FourSuits), CardSuit::Diamonds);
        QCOMPARE(mCards::DeckSuit(51, SuitSet::FourSuits), CardSuit::Clubs);
        QCOMPARE(mCards::DeckSuit(52 + 38, SuitSet::FourSuits), CardSuit::Diamonds);
        // With two suits, blocks 0 and 1 are Hearts and blocks 2 and 3 are Spades, so the suit
        // changes between 25 and 26.
        QCOMPARE(mCards::DeckSuit(25, SuitSet::TwoSuits), CardSuit::Hearts);
        QCOMPARE(mCards::DeckSuit(26, SuitSet::TwoSuits), CardSuit::Spades);
        QCOMPARE(mCards::DeckSuit(52 + 26, SuitSet::TwoSuits), CardSuit::Spades);
        QCOMPARE(mCards::DeckSuit(51, SuitSet::OneSuit), CardSuit::Hearts);
        // A bare number as suit set; value 51 must still come out as Hearts, as it does with one
        // suit.
        QCOMPARE(mCards::DeckSuit(51, 7), CardSuit::Hearts);
    }

    // The cards of a shuffled deal: each suit holds every rank `perSuit` times.
    void dealtDeck_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("suitSet");
        QTest::addColumn<QList<int>>("perSuit");  // Hearts, Spades, Diamonds, Clubs
        QTest::newRow("104 four suits") << 104 << int(SuitSet::FourSuits) << QList<int>{2, 2, 2, 2};
        QTest::newRow("104 two suits") << 104 << int(SuitSet::TwoSuits) << QList<int>{4, 4, 0, 0};
        QTest::newRow("104 one suit") << 104 << int(SuitSet::OneSuit) << QList<int>{8, 0, 0, 0};
        QTest::newRow("52 four suits") << 52 << int(SuitSet::FourSuits) << QList<int>{1, 1, 1, 1};
        QTest::newRow("52 two suits") << 52 << int(SuitSet::TwoSuits) << QList<int>{2, 2, 0, 0};
        QTest::newRow("52 one suit") << 52 << int(SuitSet::OneSuit) << QList<int>{4, 0, 0, 0};
        // Values 0 to 25 fill only blocks 0 and 1, so a four-suit set yields just Hearts and
        // Spades here.
        QTest::newRow("26 four suits") << 26 << int(SuitSet::FourSuits) << QList<int>{1, 1, 0, 0};
    }
    void dealtDeck()
    {
        QFETCH(int, cards);
        QFETCH(int, suitSet);
        QFETCH(QList<int>, perSuit);
        PlayFixture f;
        const int16_t n = int16_t(cards);
        setGame(n, suitSet);
        loadCards(n);
        // ShuffleDeck deals by this number, so it is set first. The test never calls CurDeal.Init
        // itself; the permutation read below is the one ShuffleDeck left.
        mGen::GameNumber = GameNumberValue(4711);
        mCards::ShuffleDeck();

        int count[4][13] = {};
        QList<int> perBlock(8, 0);
        for (int16_t id = 0; id < n; ++id) {
            // For example, v = 53 with four suits must show rank 1, suit pile 4 and Hearts.
            const int16_t v = CurDeal.GetRandom(id);
            const sgCard& card = Controls().PicCards[id];
            QCOMPARE(card.Num(), int16_t(v % 13));
            QCOMPARE(card.Suitpile(), int16_t(v / 13));
            QCOMPARE(card.Suit(), mCards::DeckSuit(v, suitSet));
            QCOMPARE(card.FaceMode(), 1);  // the value alone changes, the back still shows
            // The suit serves as row index, so the rows have the same order as perSuit.
            ++count[card.Suit()][card.Num()];
            ++perBlock[card.Suitpile()];
            // Each card goes in front of the ones before it.
            if (id > 0)
                QVERIFY(f.surface.InFrontOf({ControlArray::Cards, id}, {ControlArray::Cards, int16_t(id - 1)}));
        }
        for (int s = 0; s < 4; ++s)
            for (int rank = 0; rank < 13; ++rank)
                QCOMPARE(count[s][rank], perSuit[s]);
        // 52 cards fill blocks 0 to 3 with 13 cards each and leave 4 to 7 empty.
        for (int b = 0; b < 8; ++b)
            QCOMPARE(perBlock[b], b < n / 13 ? 13 : 0);
    }

    // Every game type of the catalogue deals a full deck of its suit set.
    void catalogueDecks_data()
    {
        QTest::addColumn<int>("id");
        for (int id = FirstGameID; id <= LastGameID; ++id)
            QTest::addRow("game %d", id) << id;
    }
    void catalogueDecks()
    {
        QFETCH(int, id);
        PlayFixture f;
        mGames::LoadGame(int16_t(id));
        const int16_t n = CurGame.TotalCards();
        const QMap<QPair<int, int>, QList<int>> perSuitOf{
            {{104, SuitSet::FourSuits}, {2, 2, 2, 2}}, {{104, SuitSet::TwoSuits}, {4, 4, 0, 0}},
            {{104, SuitSet::OneSuit}, {8, 0, 0, 0}},   {{52, SuitSet::FourSuits}, {1, 1, 1, 1}},
            {{52, SuitSet::TwoSuits}, {2, 2, 0, 0}},   {{52, SuitSet::OneSuit}, {4, 0, 0, 0}},
            {{26, SuitSet::FourSuits}, {1, 1, 0, 0}}};
        const QPair<int, int> kind{n, CurGame.SuitType()};
        // Must come before the lookup at the end: for a missing key a const QMap returns an empty
        // list, and indexing that would be out of range.
        QVERIFY2(perSuitOf.contains(kind), qPrintable(QStringLiteral("%1 cards, suit set %2").arg(n).arg(kind.second)));
        loadCards(n);
        mGen::GameNumber = GameNumberValue::FromText(QStringLiteral("31337"));
        mCards::ShuffleDeck();
        int count[4][13] = {};
        for (int16_t i = 0; i < n; ++i)
            ++count[mFunc::GetCardSuit(i)][mFunc::GetCardNum(i)];
        for (int s = 0; s < 4; ++s)
            for (int rank = 0; rank < 13; ++rank)
                QCOMPARE(count[s][rank], perSuitOf[kind][s]);
    }

    // Deals 104 cards and then 52, so the second Init must also shrink the store and clear what
    // the larger deal left.
    void initPreparesAnEmptyStore()
    {
        PlayFixture f;
        CurGame.Base(QStringLiteral("Test"), 10000, 200, 104);
        CurDeal.Init(GameNumberValue(1));
        CurGame.Base(QStringLiteral("Test"), 10000, 200, 52);
        CurDeal.Init(GameNumberValue(2));
        // One position more than there are cards: 0 to 52 are valid, and 53 must throw.
        QCOMPARE(CurDeal.PositionCount(), int16_t(53));
        for (int16_t cell = 0; cell < PileKinds; ++cell)
            for (int16_t pile = 0; pile < PilesPerKind; ++pile) {
                QCOMPARE(CurDeal.GetTop(cell, pile), int16_t(-1));
                for (int16_t pos = 0; pos <= 52; ++pos)
                    QCOMPARE(CurDeal.GetPicID(cell, pile, pos), int16_t(-1));
            }
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetPicID(0, 0, 53));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetRandom(53));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetRandom(-1));
    }

    void permutationForEveryNumber_data()
    {
        QTest::addColumn<int>("cards");
        // A double, since the largest numbers here do not fit in an int.
        QTest::addColumn<double>("number");
        for (int cards : {26, 52, 104})
            for (double number : {0.0, 1.0, 12.0, 65536.0, 123456789.0, 999999999999998.0, 999999999999999.0})
                QTest::addRow("%d cards, %.0f", cards, number) << cards << number;
    }
    void permutationForEveryNumber()
    {
        QFETCH(int, cards);
        QFETCH(double, number);
        PlayFixture f;
        QVERIFY(isPermutation(permutation(int16_t(cards), GameNumberValue(number))));
    }

    // Clock seeding, extra draws, a deal of another size and a fixed seed all disturb the
    // generator in between. The last deal equals the first only if Init seeds it from the game
    // number alone.
    void sameNumberSameDealWhateverCameBefore()
    {
        PlayFixture f;
        const QList<int> first = permutation(104, GameNumberValue(777));
        mRandom::ReseedFromClock();
        for (int i = 0; i < 100; ++i)
            mRandom::Draw();
        permutation(52, GameNumberValue(778));
        mRandom::Reseed(3);
        QCOMPARE(permutation(104, GameNumberValue(777)), first);
    }

    void typedNumberDealsAsItsValue()
    {
        PlayFixture f;
        const QList<int> drawn = permutation(104, GameNumberValue(12));
        QCOMPARE(permutation(104, GameNumberValue::FromText(QStringLiteral("12"))), drawn);
        QCOMPARE(permutation(104, GameNumberValue::FromText(QStringLiteral("0012"))), drawn);
        QCOMPARE(permutation(104, GameNumberValue::FromText(QStringLiteral(" 12 "))), drawn);
        // Guards against the comparisons above passing because every number gives the same deal.
        QVERIFY(permutation(104, GameNumberValue(13)) != drawn);
    }

    void gameNumberForms()
    {
        // A typed number keeps its text as entered, zeros included, while Value() gives the 12
        // that decides the deal. Text that is no number counts as 0.
        const GameNumberValue typed = GameNumberValue::FromText(QStringLiteral("0012"));
        QVERIFY(typed.IsText());
        QCOMPARE(typed.Value(), 12.0);
        QCOMPARE(typed.Text(), QStringLiteral("0012"));
        QCOMPARE(GameNumberValue::FromText(QStringLiteral("abc")).Value(), 0.0);

        QVERIFY(!GameNumberValue(12).IsText());
        QCOMPARE(GameNumberValue(0).Text(), QStringLiteral("0"));
        // Large numbers must print all their digits, without an exponent. Fifteen digits stay
        // below 2^53, so a double holds them exactly.
        QCOMPARE(GameNumberValue(100000000000000.0).Text(), QStringLiteral("100000000000000"));
        QCOMPARE(GameNumberValue(999999999999999.0).Text(), QStringLiteral("999999999999999"));
        QCOMPARE(GameNumberValue(123456789012345.0).Text(), QStringLiteral("123456789012345"));
    }

    // Any change here changes the deal of every game number.
    void goldenDeals()
    {
        PlayFixture f;
        // The draw checked next must follow this deal directly, since another permutation() would
        // seed the generator anew. Scaling it by 2^53 lets it be compared as a whole number.
        QCOMPARE(permutation(104, GameNumberValue(12345)).mid(0, 10),
                 (QList<int>{24, 50, 74, 95, 30, 38, 1, 25, 62, 2}));
        // The random tableau pattern draws on from where the shuffle left the generator.
        QCOMPARE(uint64_t(mRandom::Draw() * 0x1.0p53), uint64_t(4535196226824402));
        QCOMPARE(permutation(52, GameNumberValue(1)).mid(0, 10), (QList<int>{23, 27, 26, 10, 17, 40, 1, 2, 13, 32}));
        // From index 42 on, these are the last ten of the 52 cards, so both ends of the deal are
        // pinned.
        QCOMPARE(permutation(52, GameNumberValue(1)).mid(42), (QList<int>{28, 12, 48, 21, 38, 36, 5, 6, 49, 43}));
    }

    // Game numbers do not fall into a few patterns: the first card takes every
    // value, and no two numbers give the same deal.
    void numbersSpreadOverTheDeals()
    {
        PlayFixture f;
        QSet<int> firstValues;
        QSet<QList<int>> deals;
        for (int number = 1; number <= 1000; ++number) {
            const QList<int> deal = permutation(52, GameNumberValue(number));
            firstValues.insert(deal.first());
            deals.insert(deal);
        }
        // 1000 deals give about 19 per first value, so a value that never appears points to poor
        // spreading.
        QCOMPARE(firstValues.size(), 52);
        QCOMPARE(deals.size(), 1000);
    }

    void newGameNumberIsWholeAndInRange()
    {
        QSet<double> seen;
        for (int i = 0; i < 1000; ++i) {
            const double g = mFunc::NewGameNumber();
            QVERIFY(g >= 0 && g <= 999999999999999.0);
            QCOMPARE(num::RoundHalfEven(g), g);
            seen.insert(g);
        }
        // With evenly spread numbers, a repeat among 1000 out of 10^15 has a chance of about 5 in
        // 10^10, so a failure here is hardly bad luck.
        QCOMPARE(seen.size(), 1000);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below,
// after the class.
TAVRENNE_TEST(TestShuffle)
#include "tst_shuffle.moc"
