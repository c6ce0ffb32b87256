/*
 * Checks how a game definition stores what its set-up operations are given and returns it through
 * its getters. Home, Goal, Stock, Waste and Res each fill a pile record, some of them with
 * game-wide fields as well, while Base and Ext set game-wide values. The calls are not
 * independent: Stock clears the waste record, so Waste has to follow it. Order can answer
 * differently from the stored record, depending on the tag set by Ext. Each test builds its own
 * definition, so no state passes between them.
 */
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "definition_text.h"
#include "test_registry.h"

#include <QTest>
#include <stdexcept>

// The game definition on its own, filled by hand through its set-up operations.
class TestGames : public QObject {
    Q_OBJECT
private slots:
    void freshDefinitionIsEmpty()
    {
        const cGames g;
        // Cell 5 has a record although no set-up operation fills it, so the loop includes it; 6 is
        // the first cell that throws.
        for (int16_t cell = 0; cell <= 5; ++cell) {
            QCOMPARE(g.Record(cell), PileDef{});
            QCOMPARE(g.Piles(cell), int16_t(0));
            QCOMPARE(g.Cards(cell), int16_t(0));
            QCOMPARE(g.Order(cell), 0);
            QCOMPARE(g.AK(cell), int16_t(0));
        }
        QVERIFY(g.Name().isEmpty());
        QVERIFY(g.Tag().isEmpty());
        QCOMPARE(g.TotalCards(), int16_t(0));
        QCOMPARE(g.MultiOrder(), 0);
        QCOMPARE(g.EmptyCardNum(), int16_t(0));
        QCOMPARE(g.DisAutoPlay(), false);
        QCOMPARE(g.MultiMove(), false);
        QCOMPARE(g.Compare(), false);
        // Or-ing gives 0 only when each value is 0, so one comparison covers them all, but a
        // failure does not tell which getter was wrong.
        QCOMPARE(g.GoalType() | g.EmptyMove() | g.StockType() | g.StockMove() | g.HomeType() | g.SuitType(), 0);
        QCOMPARE(g.BaseX() | g.BaseY() | g.CardsOpen() | g.Redeals() | g.WinPerc(), 0);
        QCOMPARE(g.GameTime() | g.DiffLevel() | g.SkillLevel() | g.HomePileOrder(), 0);
    }

    // Each operation writes exactly its fields, in the order of its parameters.
    void setUpOperationsWriteTheirFields()
    {
        cGames g;
        // The numbers are all different, so a swap would show. Order comes before Cards here but
        // after it in the record, which is why 4 and 5 change places below. The first true is
        // stored as an AK of -1.
        g.Home(3, 4, 5, true, 6, true, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17);
        // Without the parentheses around PileDef the preprocessor would split the macro argument
        // at the commas inside the braces.
        QCOMPARE(g.Record(CellKind::Home), (PileDef{3, 5, 4, -1, 7, 8, 9, 10, 11, 12, 13}));
        QCOMPARE(g.EmptyMove(), 6);
        QCOMPARE(g.MultiMove(), true);
        QCOMPARE(g.HomeType(), 14);
        QCOMPARE(g.MultiOrder(), 15);
        QCOMPARE(g.SuitType(), 16);
        QCOMPARE(g.CardsOpen(), int16_t(17));
        QCOMPARE(g.HomePileOrder(), 13);

        g.Goal(21, 22, 23, 24, true, 25, 26, 27, 28, 29, 30, 31);
        QCOMPARE(g.Record(CellKind::Goal), (PileDef{21, 23, 22, -1, 25, 26, 27, 28, 29, 30, 31}));
        QCOMPARE(g.GoalType(), 24);
        QCOMPARE(g.AK(CellKind::Goal), int16_t(-1));

        // This has to run before Waste, whose record it clears. The last argument lands in
        // PosWidth; 42 and 43 go to the game instead of the record.
        g.Stock(41, 42, 43, 44, 45, 46);
        QCOMPARE(g.Record(CellKind::Stock), (PileDef{41, 0, 0, 0, 44, 45, 0, 46, 0, 0, 0}));
        QCOMPARE(g.StockType(), 42);
        QCOMPARE(g.StockMove(), 43);

        g.Waste(51, 52, 53, 54, 55, 56);
        QCOMPARE(g.Record(CellKind::Waste), (PileDef{51, 55, 0, 0, 52, 53, 54, 56, 0, 0, 0}));

        g.Res(61, 62, 63, 64, 65, 66, 67, 68, 69);
        QCOMPARE(g.Record(CellKind::Res), (PileDef{61, 62, 0, 0, 63, 64, 65, 66, 67, 68, 69}));

        g.Ext(QStringLiteral("Tag"), true, 5);
        QCOMPARE(g.Tag(), QStringLiteral("Tag"));
        QCOMPARE(g.DisAutoPlay(), true);
        QCOMPARE(g.EmptyCardNum(), int16_t(5));
        g.SetEmptyCardNum(11);
        QCOMPARE(g.EmptyCardNum(), int16_t(11));

        g.Base(QStringLiteral("Name"), 71, 72, 73, 74, 75, 76, 77, 78);
        QCOMPARE(g.Name(), QStringLiteral("Name"));
        QCOMPARE(g.BaseX(), int16_t(71));
        QCOMPARE(g.BaseY(), int16_t(72));
        QCOMPARE(g.TotalCards(), int16_t(73));
        QCOMPARE(g.Redeals(), int16_t(74));
        QCOMPARE(g.GameTime(), 75);
        QCOMPARE(g.DiffLevel(), 76);
        QCOMPARE(g.SkillLevel(), 77);
        QCOMPARE(g.WinPerc(), int16_t(78));

        // No operation touches the sixth record or Compare.
        QCOMPARE(g.Record(5), PileDef{});
        QCOMPARE(g.Compare(), false);
    }

    void defaultsOfTheSetUpOperations()
    {
        cGames g;
        g.Base(QStringLiteral("Only a name"));
        QCOMPARE(g.BaseX(), int16_t(10000));
        QCOMPARE(g.BaseY(), int16_t(200));
        QCOMPARE(g.TotalCards(), int16_t(52));
        QCOMPARE(g.Redeals(), int16_t(0));
        QCOMPARE(g.GameTime(), 0);
        QCOMPARE(g.DiffLevel(), 0);
        QCOMPARE(g.SkillLevel(), 0);
        QCOMPARE(g.WinPerc(), int16_t(0));

        // The arguments after PosWidth are left out: Div becomes 20 and SuitType 2. A Div other
        // than 0 matters, because pile coordinates cannot be computed with 0.
        g.Home(1, 7, 2, false, 1, false, 3, 4, 5, 6);
        QCOMPARE(g.Record(CellKind::Home), (PileDef{1, 2, 7, 0, 3, 4, 5, 6, 20, 0, 0}));
        QCOMPARE(g.HomeType(), 0);
        QCOMPARE(g.SuitType(), 2);
        QCOMPARE(g.CardsOpen(), int16_t(0));
        QCOMPARE(g.MultiMove(), false);

        g.Goal(4, 2, 0, 13, false, 8, 9, 10);
        QCOMPARE(g.Record(CellKind::Goal), (PileDef{4, 0, 2, 0, 8, 9, 10, 0, 20, 0, 0}));

        g.Res(2, 0, 11, 12, 13, 14);
        QCOMPARE(g.Record(CellKind::Res), (PileDef{2, 0, 0, 0, 11, 12, 13, 14, 20, 0, 0}));

        g.Stock(1, 1, 1, 15, 16);
        QCOMPARE(g.Record(CellKind::Stock).PosWidth, int16_t(30));
        g.Waste(1, 17, 18);
        QCOMPARE(g.Record(CellKind::Waste), (PileDef{1, 0, 0, 0, 17, 18, 0, 30, 0, 0, 0}));

        g.Ext(QStringLiteral("Spider"), true, 12);
        // Ext without arguments is a full reset: the tag, the flag and the 12 are replaced by
        // empty, false and -1.
        g.Ext();
        QVERIFY(g.Tag().isEmpty());
        QCOMPARE(g.DisAutoPlay(), false);
        QCOMPARE(g.EmptyCardNum(), int16_t(-1));
    }

    void stockResetsTheWaste()
    {
        cGames g;
        // This is the order of calls that loses data: the later Stock sets the pile count, start,
        // width and card count of the waste to 0 and its spacing from 20 to 30.
        g.Waste(1, 1265, 40, 5, 3, 20);
        g.Stock(1, 1, 0, 0, 0, 30);
        QCOMPARE(g.Piles(CellKind::Waste), int16_t(0));
        QCOMPARE(g.Record(CellKind::Waste), (PileDef{0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0}));

        g.Waste(1, 1365, 0);
        QCOMPARE(g.Piles(CellKind::Waste), int16_t(1));
        QCOMPARE(g.Record(CellKind::Waste).StartX, int16_t(1365));
        // The stock itself is untouched by Waste.
        QCOMPARE(g.Record(CellKind::Stock), (PileDef{1, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0}));
    }

    void multiOrderFallsBackToTheTableauOrder()
    {
        cGames g;
        // The last argument is MultiOrder. A 0 there means that the tableau order, the second
        // argument, is used, here 7; the 9 in the next call is kept as given.
        g.Home(10, 7, 44, false, 1, true, 0, 0, 0, 0, 20, 0, 0, 0, 0);
        QCOMPARE(g.MultiOrder(), 7);
        g.Home(10, 7, 44, false, 1, true, 0, 0, 0, 0, 20, 0, 0, 0, 9);
        QCOMPARE(g.MultiOrder(), 9);
        // The foundation exception of "SpiderAK" does not reach it.
        g.Ext(QStringLiteral("SpiderAK"));
        g.Home(10, 4, 44, false, 1, true, 0, 0, 0, 0, 20, 0, 0, 0, 0);
        QCOMPARE(g.MultiOrder(), 4);
    }

    void spiderAKOrder_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("exception");
        // The tag has to match exactly: another case, a trailing blank or a mere prefix leaves the
        // exception off.
        QTest::newRow("SpiderAK") << QStringLiteral("SpiderAK") << true;
        QTest::newRow("spiderak") << QStringLiteral("spiderak") << false;
        QTest::newRow("SPIDERAK") << QStringLiteral("SPIDERAK") << false;
        QTest::newRow("SpiderAK with a blank") << QStringLiteral("SpiderAK ") << false;
        QTest::newRow("Spider") << QStringLiteral("Spider") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void spiderAKOrder()
    {
        QFETCH(QString, tag);
        QFETCH(bool, exception);
        cGames g;
        g.Home(10, 7, 44, false, 1, true, 0, 1640, 1165, 250);
        g.Goal(8, 2, 0, 13, false, 2130, 0, 1115);
        g.Ext(tag, true, -1);

        // With the matching tag, foundations from pile 2 up answer 1 in place of the stored 2.
        // Piles 0 and 1, a negative pile and a call without a pile number keep 2.
        QCOMPARE(g.Order(CellKind::Goal), 2);
        QCOMPARE(g.Order(CellKind::Goal, 0), 2);
        QCOMPARE(g.Order(CellKind::Goal, 1), 2);
        QCOMPARE(g.Order(CellKind::Goal, 2), exception ? 1 : 2);
        QCOMPARE(g.Order(CellKind::Goal, 7), exception ? 1 : 2);
        QCOMPARE(g.Order(CellKind::Goal, 32767), exception ? 1 : 2);
        QCOMPARE(g.Order(CellKind::Goal, -1), 2);
        // Only the foundations have the exception.
        QCOMPARE(g.Order(CellKind::Home, 5), 7);
        QCOMPARE(g.Order(CellKind::Res, 5), 0);
        // The stored value stays.
        QCOMPARE(g.Record(CellKind::Goal).Order, 2);
    }

    void reserveNeverGetsAnOrderOrWrap()
    {
        cGames g;
        // Home and Goal get orders 7 and 5 and a set AK, so a value leaking into the reserve or
        // the sixth record would show.
        g.Home(8, 7, 52, true, 1, true, 0, 1640, 1165, 250);
        g.Goal(4, 5, 0, 13, true, 4960, 0, 1115);
        g.Res(4, 3, -150, 0, 1115, 0);
        QCOMPARE(g.Order(CellKind::Res), 0);
        QCOMPARE(g.AK(CellKind::Res), int16_t(0));
        QCOMPARE(g.Piles(CellKind::Res), int16_t(4));
        QCOMPARE(g.Cards(CellKind::Res), int16_t(3));
        QCOMPARE(g.Piles(5), int16_t(0));
        QCOMPARE(g.Cards(5), int16_t(0));
        QCOMPARE(g.Order(5), 0);
        QCOMPARE(g.AK(5), int16_t(0));
    }

    void cellOutsideTheRecordsThrows_data()
    {
        QTest::addColumn<int>("cell");
        // -1 and 6 are the nearest cells outside the valid 0 to 5, and the other two are the ends
        // of int16_t. Narrow16 therefore accepts all four, and the exception has to come from the
        // getter.
        QTest::newRow("-1") << -1;
        QTest::newRow("6") << 6;
        QTest::newRow("-32768") << -32768;
        QTest::newRow("32767") << 32767;
    }
    void cellOutsideTheRecordsThrows()
    {
        QFETCH(int, cell);
        cGames g;
        // This tag gives Order its special case for piles above 1; a bad cell must still throw
        // when pile 3 is passed.
        g.Ext(QStringLiteral("SpiderAK"));
        const int16_t c = num::Narrow16(cell);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.Piles(c));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.Order(c));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.Order(c, 3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.Cards(c));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.AK(c));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.Record(c));
    }

    void setUpStoresAnyValueUnchecked()
    {
        cGames g;
        // Set-up neither checks nor clamps, so even a Div of 0 is stored. Such a value surfaces
        // later, as a std::domain_error when a pile coordinate is asked for.
        g.Home(-5, -1, 32767, false, -9, false, -32768, 32767, -1, -2, 0, -3, 99, 98, 97, -4, -5);
        QCOMPARE(g.Record(CellKind::Home), (PileDef{-5, 32767, -1, 0, -32768, 32767, -1, -2, 0, -3, 99}));
        QCOMPARE(g.MultiOrder(), 97);
        QCOMPARE(g.SuitType(), -4);
        QCOMPARE(g.CardsOpen(), int16_t(-5));
        g.Base(QString(), -1, -2, -3);
        QVERIFY(g.Name().isEmpty());
        QCOMPARE(g.TotalCards(), int16_t(-3));
    }

    void textIsCopied()
    {
        cGames g;
        QString name = QStringLiteral("Spider");
        g.Base(name);
        g.Ext(name);
        // QString shares its buffer until one side writes, so this assignment detaches the local
        // string and the definition keeps its text.
        name[0] = QLatin1Char('X');
        QCOMPARE(g.Name(), QStringLiteral("Spider"));
        QCOMPARE(g.Tag(), QStringLiteral("Spider"));
        QString out = g.Name();
        out.append(QLatin1Char('!'));
        QCOMPARE(g.Name(), QStringLiteral("Spider"));
    }
};

TAVRENNE_TEST(TestGames)
#include "tst_games.moc"
