/*
 * Checks the rules that decide which card may lie on which: single pairs, runs of cards that move
 * together, and the helpers for suit, colour, wrap flag and order name. Cards are written as short
 * texts, turned into suit and rank numbers and stored in the shared card controls, where the mFunc
 * calls find them by PicID. The run test also depends on the shared CurGame and CurDeal, so it
 * defines the game, deals one pile and then asks.
 */
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QTest>

namespace {
// A card written as rank and suit: "7S", "TH" (ten), "AC", "KD".
struct CardValue {
    // Position in the suits text of parseCard: Hearts 0, Spades 1, Diamonds 2, Clubs 3.
    int16_t suit;
    // Zero-based rank, Ace 0 to King 12, so the wrap joins 12 and 0.
    int16_t num;
};

// Looks both characters up by position, so "TH" becomes suit 0, num 9. The text needs at least two
// characters, and a character that is not in the tables gives -1.
CardValue parseCard(const char* text)
{
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "HSDC";  // CardSuit order
    const QByteArray t(text);
    return {int16_t(QByteArray(suits).indexOf(t.at(1))), int16_t(QByteArray(ranks).indexOf(t.at(0)))};
}

// Gives control PicID the value of a card text. Load throws for an index that is already loaded,
// and card 0 exists from the start, hence the Exists check. A second call for the same PicID
// replaces the value.
void giveValue(int16_t PicID, const char* card)
{
    if (!Controls().PicCards.Exists(PicID))
        Controls().PicCards.Load(PicID);
    const CardValue v = parseCard(card);
    Controls().PicCards[PicID].SetValue(v.suit, v.num, 0);
}

struct BuildCase {
    int32_t order;
    const char* placed;
    const char* base;
    bool wrapOff;
    // Expected result for flag -1. It differs from wrapOff where an Ace and a King meet, as in
    // "KS" on "AS": one step down from 0 leads round to 12.
    bool wrapOn;
};

// Placed card on base card, and whether it may lie there with the wrap off and on.
const BuildCase buildCases[] = {
    {BuildOrder::DownSameSuit, "7S", "8S", true, true},
    {BuildOrder::DownSameSuit, "7C", "8S", false, false},
    {BuildOrder::DownSameSuit, "7H", "8S", false, false},
    {BuildOrder::DownSameSuit, "9S", "8S", false, false},
    {BuildOrder::DownSameSuit, "8S", "8S", false, false},
    {BuildOrder::DownSameSuit, "6S", "8S", false, false},
    {BuildOrder::DownSameSuit, "KS", "AS", false, true},
    {BuildOrder::DownSameSuit, "KH", "AS", false, false},
    {BuildOrder::DownSameSuit, "AS", "KS", false, false},

    {BuildOrder::UpSameSuit, "9S", "8S", true, true},
    {BuildOrder::UpSameSuit, "2H", "AH", true, true},
    {BuildOrder::UpSameSuit, "9C", "8S", false, false},
    {BuildOrder::UpSameSuit, "7S", "8S", false, false},
    {BuildOrder::UpSameSuit, "AS", "KS", false, true},
    {BuildOrder::UpSameSuit, "AH", "KS", false, false},
    {BuildOrder::UpSameSuit, "KS", "AS", false, false},

    {BuildOrder::UpDownSameSuit, "6S", "7S", true, true},
    {BuildOrder::UpDownSameSuit, "8S", "7S", true, true},
    {BuildOrder::UpDownSameSuit, "7S", "7S", false, false},
    {BuildOrder::UpDownSameSuit, "8C", "7S", false, false},
    {BuildOrder::UpDownSameSuit, "5S", "7S", false, false},
    {BuildOrder::UpDownSameSuit, "KD", "AD", false, true},
    {BuildOrder::UpDownSameSuit, "AD", "KD", false, true},
    {BuildOrder::UpDownSameSuit, "KH", "AD", false, false},

    {BuildOrder::DownAlternateColor, "7H", "8S", true, true},
    {BuildOrder::DownAlternateColor, "7D", "8C", true, true},
    {BuildOrder::DownAlternateColor, "7S", "8C", false, false},
    {BuildOrder::DownAlternateColor, "7C", "8S", false, false},
    {BuildOrder::DownAlternateColor, "7H", "8D", false, false},
    {BuildOrder::DownAlternateColor, "9H", "8S", false, false},
    {BuildOrder::DownAlternateColor, "KH", "AS", false, true},
    {BuildOrder::DownAlternateColor, "KC", "AS", false, false},
    {BuildOrder::DownAlternateColor, "AH", "KS", false, false},

    {BuildOrder::UpAlternateColor, "9H", "8S", true, true},
    {BuildOrder::UpAlternateColor, "9S", "8C", false, false},
    {BuildOrder::UpAlternateColor, "7H", "8S", false, false},
    {BuildOrder::UpAlternateColor, "AD", "KS", false, true},
    {BuildOrder::UpAlternateColor, "AC", "KS", false, false},

    {BuildOrder::UpDownAlternateColor, "6H", "7S", true, true},
    {BuildOrder::UpDownAlternateColor, "8D", "7S", true, true},
    {BuildOrder::UpDownAlternateColor, "8C", "7S", false, false},
    {BuildOrder::UpDownAlternateColor, "7H", "7S", false, false},
    {BuildOrder::UpDownAlternateColor, "KH", "AS", false, true},
    {BuildOrder::UpDownAlternateColor, "AH", "KS", false, true},
    {BuildOrder::UpDownAlternateColor, "AC", "KS", false, false},

    {BuildOrder::DownRegardlessOfSuit, "7S", "8S", true, true},
    {BuildOrder::DownRegardlessOfSuit, "7H", "8S", true, true},
    {BuildOrder::DownRegardlessOfSuit, "7C", "8S", true, true},
    {BuildOrder::DownRegardlessOfSuit, "9S", "8S", false, false},
    {BuildOrder::DownRegardlessOfSuit, "8H", "8S", false, false},
    {BuildOrder::DownRegardlessOfSuit, "KD", "AS", false, true},
    {BuildOrder::DownRegardlessOfSuit, "AS", "KS", false, false},

    {BuildOrder::UpRegardlessOfSuit, "2S", "AS", true, true},
    {BuildOrder::UpRegardlessOfSuit, "2H", "AS", true, true},
    {BuildOrder::UpRegardlessOfSuit, "2D", "AC", true, true},
    {BuildOrder::UpRegardlessOfSuit, "AS", "KS", false, true},
    {BuildOrder::UpRegardlessOfSuit, "AH", "KC", false, true},
    {BuildOrder::UpRegardlessOfSuit, "KS", "AS", false, false},
    {BuildOrder::UpRegardlessOfSuit, "AS", "AS", false, false},
    {BuildOrder::UpRegardlessOfSuit, "3S", "AS", false, false},

    {BuildOrder::UpDownRegardlessOfSuit, "6H", "7S", true, true},
    {BuildOrder::UpDownRegardlessOfSuit, "8C", "7S", true, true},
    {BuildOrder::UpDownRegardlessOfSuit, "7S", "7S", false, false},
    {BuildOrder::UpDownRegardlessOfSuit, "9S", "7S", false, false},
    {BuildOrder::UpDownRegardlessOfSuit, "KH", "AS", false, true},
    {BuildOrder::UpDownRegardlessOfSuit, "AD", "KS", false, true},
    {BuildOrder::UpDownRegardlessOfSuit, "QS", "AS", false, false},
};

// Deals cards into tableau pile 3 at positions 0, 1, ...: faces holds 'u' for a
// face-up and 'd' for a face-down card. PicID i is the card at position i.
void dealPile(const QStringList& cards, const QString& faces)
{
    CurDeal.Init(GameNumberValue(1.0));
    // faces is read with the same index as cards, so it must be at least as long.
    for (int16_t i = 0; i < cards.size(); ++i) {
        giveValue(i, cards.at(i).toLatin1().constData());
        const int32_t face = faces.at(i) == QLatin1Char('d') ? 1 : 0;
        // i is both the PicID and the position in the pile, which lets the run tests name their
        // start card by its position.
        CurDeal.MoveCard(i, CellKind::Home, 3, i, MoveMode::MoveDeal, 0, 0, face);
    }
}

// Pairs tried under the codes that accept everything or nothing.
const char* const anyPairs[][2] = {{"7S", "8S"}, {"9S", "8S"}, {"7H", "8S"}, {"8S", "8S"},
                                   {"8H", "8S"}, {"3D", "JC"}, {"KS", "AS"}, {"AS", "KS"}};
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table first, and its
// partner then runs once per row.
class TestBuildingRules : public QObject {
    Q_OBJECT
private slots:
    void canBuild_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("expected");

        // Flag 1 is not the truth value -1: the wrap stays off.
        const struct {
            int16_t flag;
            const char* name;
        } flags[] = {{0, "wrap off"}, {1, "flag 1"}, {-1, "wrap on"}};

        // Adds three rows for one pair. For "KS" on "AS" under DownSameSuit, off is false and on
        // is true, so flags 0 and 1 expect false and flag -1 expects true.
        auto add = [&](int32_t order, const char* placed, const char* base, bool off, bool on) {
            for (const auto& f : flags) {
                const QByteArray name = QByteArray::number(order) + ": " + placed + " on " + base + ", " + f.name;
                QTest::newRow(name.constData()) << int(order) << QString::fromLatin1(placed)
                                                << QString::fromLatin1(base) << int(f.flag)
                                                << (f.flag == -1 ? on : off);
            }
        };
        for (const BuildCase& c : buildCases)
            add(c.order, c.placed, c.base, c.wrapOff, c.wrapOn);
        // The pairs include equal cards, distant ranks and both King-Ace directions. AnyCard has
        // to accept them all, and the other codes have to refuse even "7S" on "8S", which fits
        // several real orders.
        for (const auto& pair : anyPairs) {
            add(BuildOrder::AnyCard, pair[0], pair[1], true, true);
            for (int32_t order : {BuildOrder::NoBuilding, int32_t(10), int32_t(11), int32_t(13), int32_t(-1)})
                add(order, pair[0], pair[1], false, false);
        }
    }
    void canBuild()
    {
        QFETCH(int, order);
        QFETCH(QString, placed);
        QFETCH(QString, base);
        QFETCH(int, flag);
        QFETCH(bool, expected);

        PlayFixture f;
        // Control 0 is the card already lying there and control 1 the one placed on it, in the
        // argument order of CanBuild.
        giveValue(0, base.toLatin1().constData());
        giveValue(1, placed.toLatin1().constData());
        QCOMPARE(mFunc::CanBuild(0, 1, order, int16_t(flag)), expected);
    }

    // Direction and suit-rule values that no building order passes.
    void fitsRankSuitOutsideValues_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("suitRule");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<bool>("expected");
        // The base is the Eight of Spades, num 7. Direction 2 means neither "both ways" nor "a
        // step of two": it refuses the Seven, num 6, as well as the Ten, num 9.
        QTest::newRow("direction 2") << 2 << 3 << "7S" << false;
        QTest::newRow("direction -2") << -2 << 3 << "7S" << false;
        QTest::newRow("direction 2, two up") << 2 << 3 << "TS" << false;
        // Suit rules 0 and 4 put no limit on the suit, but the rank must still fit: going down,
        // the Nine of Hearts, num 8, is refused on num 7.
        QTest::newRow("suit rule 0: no condition") << -1 << 0 << "7H" << true;
        QTest::newRow("suit rule 4: no condition") << -1 << 4 << "7C" << true;
        QTest::newRow("suit rule 0, rank fails") << -1 << 0 << "9H" << false;
    }
    void fitsRankSuitOutsideValues()
    {
        QFETCH(int, direction);
        QFETCH(int, suitRule);
        QFETCH(QString, placed);
        QFETCH(bool, expected);

        PlayFixture f;
        giveValue(0, "8S");
        giveValue(1, placed.toLatin1().constData());
        QCOMPARE(mFunc::FitsRankSuit(0, 1, direction, suitRule, -1), expected);
    }

    void suitAndColour()
    {
        PlayFixture f;
        // Card 0 meets a card of its colour but another suit, one of the other colour with the
        // same rank, and one of its own suit.
        giveValue(0, "5H");
        giveValue(1, "9D");
        giveValue(2, "5S");
        giveValue(3, "KH");
        QVERIFY(!mFunc::SameSuit(0, 1));
        QVERIFY(!mFunc::ColorsDiffer(0, 1));  // Hearts and Diamonds are both red
        QVERIFY(!mFunc::SameSuit(0, 2));
        QVERIFY(mFunc::ColorsDiffer(0, 2));
        QVERIFY(mFunc::SameSuit(0, 3));
        QVERIFY(!mFunc::ColorsDiffer(0, 3));
    }

    void isMovableRun_data()
    {
        QTest::addColumn<int>("order");       // the tableau's building order
        QTest::addColumn<int>("multiOrder");  // the arranging order, 0 for the building order
        QTest::addColumn<bool>("ak");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("faces");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("expected");

        const int down = BuildOrder::DownSameSuit;
        const QStringList hearts{"5C", "KH", "QH", "JH"};
        const QStringList mixed{"5C", "KH", "QH", "JS"};
        // With a count of 0 or less there is no pair to compare, so the result is true even at the
        // bottom of an unordered pile.
        QTest::newRow("count 0") << down << 0 << false << mixed << "uuuu" << 0 << 0 << true;
        QTest::newRow("count -1") << down << 0 << false << mixed << "uuuu" << 0 << -1 << true;
        // from is the start card and count the number of cards above it to check. From 1 with
        // count 2 compares QH on KH, num 11 on 12, then JH on QH, num 10 on 11.
        QTest::newRow("K-Q-J of Hearts from the King") << down << 0 << false << hearts << "uuuu" << 1 << 2 << true;
        QTest::newRow("Jack of Spades on top") << down << 0 << false << mixed << "uuuu" << 1 << 2 << false;
        QTest::newRow("only Count cards are checked") << down << 0 << false << mixed << "uuuu" << 1 << 1 << true;
        QTest::newRow("from the Queen under the Jack of Spades")
            << down << 0 << false << mixed << "uuuu" << 2 << 1 << false;
        QTest::newRow("from the bottom card") << down << 0 << false << hearts << "uuuu" << 0 << 3 << false;
        // Cards that are face down are compared like the others: this row and the next differ in
        // result because of the Jack's suit, not because of the faces.
        QTest::newRow("face-down cards judged by value")
            << down << 0 << false << hearts << "dddu" << 1 << 2 << true;
        QTest::newRow("face-down Jack of Spades") << down << 0 << false << mixed << "uudd" << 1 << 2 << false;
        // A non-zero arranging order replaces the building order: AnyCard would accept JS on QH,
        // but DownSameSuit does not.
        QTest::newRow("arranging order, not the building order")
            << int(BuildOrder::AnyCard) << down << false << mixed << "uuuu" << 1 << 2 << false;
        QTest::newRow("any card: every stack")
            << int(BuildOrder::AnyCard) << 0 << false << QStringList{"5C", "KH", "9D", "9D", "AS", "7H"}
            << "duuuuu" << 0 << 5 << true;
        // QH on KH would pass the building order, so the false comes from arranging order 10.
        QTest::newRow("no building: no run") << int(BuildOrder::DownRegardlessOfSuit) << 10 << false << hearts
                                             << "uuuu" << 1 << 1 << false;
        // AS on 2S and QS on KS fit with or without the wrap. KS on AS, num 12 on 0, is the one
        // pair that needs it.
        QTest::newRow("wrap off") << down << 0 << false << QStringList{"2S", "AS", "KS", "QS"} << "uuuu" << 0 << 3
                                  << false;
        QTest::newRow("wrap on") << down << 0 << true << QStringList{"2S", "AS", "KS", "QS"} << "uuuu" << 0 << 3
                                 << true;
    }
    void isMovableRun()
    {
        QFETCH(int, order);
        QFETCH(int, multiOrder);
        QFETCH(bool, ak);
        QFETCH(QStringList, cards);
        QFETCH(QString, faces);
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(bool, expected);

        PlayFixture f;
        CurGame.Base(QStringLiteral("Rules"));
        // IsMovableRun is given just a card and a count, so both orders and the wrap setting have
        // to come from the game defined here.
        CurGame.Home(10, order, 0, ak, 0, true, 100, 100, 1000, 200, 20, 0, 0, 0, multiOrder);
        dealPile(cards, faces);
        // Confirms that the deal left each card as faces asks. Otherwise the face-down rows could
        // pass with the cards face up.
        for (int16_t i = 0; i < cards.size(); ++i)
            QCOMPARE(Controls().PicCards[i].FaceMode(), faces.at(i) == QLatin1Char('d') ? 1 : 0);
        QCOMPARE(mFunc::GetCardPile(int16_t(from)), int16_t(3));
        QCOMPARE(mFunc::IsMovableRun(int16_t(from), int16_t(count)), expected);
    }

    // WrapFlag turns the non-zero values, up to both ends of int16_t, into -1, which CanBuild
    // takes as wrap on. A raw 1 passed to CanBuild would leave the wrap off.
    void wrapFlag_data()
    {
        QTest::addColumn<int>("ak");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 off") << 0 << 0;
        QTest::newRow("-1 on") << -1 << -1;
        QTest::newRow("1 on") << 1 << -1;
        QTest::newRow("32767 on") << 32767 << -1;
        QTest::newRow("-32768 on") << -32768 << -1;
    }
    void wrapFlag()
    {
        QFETCH(int, ak);
        QFETCH(int, expected);
        QCOMPARE(int(mFunc::WrapFlag(int16_t(ak))), expected);
    }

    // The codes are plain numbers, which ties each text to its number and not to a constant. A
    // code without a text, negative ones included, gives an empty string and not an error.
    void orderName_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "No Building";
        QTest::newRow("1") << 1 << "Down Same Suit";
        QTest::newRow("2") << 2 << "Up Same Suit";
        QTest::newRow("3") << 3 << "Up/Down Same Suit";
        QTest::newRow("4") << 4 << "Down Alternate Color";
        QTest::newRow("5") << 5 << "Up Alternate Color";
        QTest::newRow("6") << 6 << "Up/Down Alternate Color";
        QTest::newRow("7") << 7 << "Down Regardless of Suit";
        QTest::newRow("8") << 8 << "Up Regardless of Suit";
        QTest::newRow("9") << 9 << "Any Card";
        QTest::newRow("10") << 10 << "";
        QTest::newRow("11") << 11 << "";
        QTest::newRow("12 has no text") << 12 << "";
        QTest::newRow("13") << 13 << "";
        QTest::newRow("-1") << -1 << "";
        QTest::newRow("32767") << 32767 << "";
    }
    void orderName()
    {
        QFETCH(int, order);
        QFETCH(QString, expected);
        const QString name = mFunc::OrderName(int16_t(order));
        QCOMPARE(name, expected);
    }
};

TAVRENNE_TEST(TestBuildingRules)
#include "tst_building_rules.moc"
