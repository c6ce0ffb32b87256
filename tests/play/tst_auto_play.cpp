#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "play/auto_play.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_state.h"
#include "catalogue/goal_base.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/window_hooks.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QSet>
#include <QStringList>
#include <QTest>
#include <functional>
#include <vector>

namespace {

using namespace CellKind;
using namespace BuildOrder;

struct Card {
    int16_t suit;
    int16_t num;  // 0 Ace to 12 King
    int16_t suitpile;
};

constexpr Card Filler{CardSuit::Clubs, 12, 3};  // a King: it never tops a run
Card spade(int16_t num, int16_t block = 1) { return {CardSuit::Spades, num, block}; }
Card heart(int16_t num, int16_t block = 0) { return {CardSuit::Hearts, num, block}; }

struct TableSpec {
    int16_t cards = 104;
    int32_t multiOrder = DownSameSuit;
    int16_t piles = 10;
    int16_t goals = 8;
    QString tag = QStringLiteral("Spider");
    int32_t goalOrder = UpSameSuit;
    bool goalAK = false;
    int16_t reserves = 0;
    int32_t stockType = StockKind::StockPlayable;
    bool homeAK = false;
};

// Lays out a position as the deal does: every card is stacked face down on
// stock pile 0 first, and lay() takes the stock's top card onto a pile.
void setUp(const TableSpec& s)
{
    CurGame.Base(QStringLiteral("Test"), 11550, 200, s.cards);
    CurGame.Home(s.piles, s.multiOrder, 44, s.homeAK, 1, true, 0, 1640, 1165, 250, 20, 0, 0, 0, s.multiOrder, 2, 0);
    CurGame.Goal(s.goals, s.goalOrder, 0, 13, s.goalAK, 2130, 0, 1115);
    CurGame.Stock(1, s.stockType, 1, 532, 0, 30);
    CurGame.Waste(1, 532, 1500, 0, 0, 30);
    CurGame.Res(s.reserves, 0, 0, 4000, 1165, 0);
    CurGame.Ext(s.tag, true, -1);
    CurDeal.Init(GameNumberValue(1.0));
    for (int16_t id = 0; id < s.cards; ++id) {
        if (!Controls().PicCards.Exists(id))
            Controls().PicCards.Load(id);
        Controls().PicCards[id].SetValue(Filler.suit, Filler.num, Filler.suitpile);
        CurDeal.MoveCard(id, Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
    }
}

void setValue(int16_t id, Card c) { Controls().PicCards[id].SetValue(c.suit, c.num, c.suitpile); }

int16_t lay(int16_t cell, int16_t pile, Card c, bool faceDown = false)
{
    const int16_t id = CurDeal.GetTopPicID(Stock, 0);
    setValue(id, c);
    CurDeal.MoveCard(id, cell, pile, int16_t(CurDeal.GetTop(cell, pile) + 1), MoveMode::MoveDeal, 0, 0,
                     faceDown ? 1 : 0);
    return id;
}

// Lays the ranks from..to of a suit downward onto a tableau pile; their ids, bottom first.
std::vector<int16_t> layDown(int16_t pile, Card top, int16_t from, int16_t to)
{
    std::vector<int16_t> ids;
    for (int16_t n = from; n >= to; --n)
        ids.push_back(lay(Home, pile, {top.suit, n, top.suitpile}));
    return ids;
}

// The move of mode 0 that the player would make.
void play(int16_t id, int16_t cell, int16_t pile)
{
    CurDeal.MoveCard(id, cell, pile, int16_t(CurDeal.GetTop(cell, pile) + 1), MoveMode::MoveNormal, 0, 0, 0);
}

int32_t faceMode(int16_t id) { return Controls().PicCards[id].FaceMode(); }

// Slot and face of every card.
QStringList layout()
{
    QStringList l;
    for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
        const sgCard& c = Controls().PicCards[id];
        l << QStringLiteral("%1:%2/%3/%4%5").arg(id).arg(c.Cell()).arg(c.Pile()).arg(c.Pos()).arg(
                 c.FaceMode() == 1 ? QStringLiteral(" down") : QString());
    }
    return l;
}

// The store's piles against the card controls: every card in exactly one
// slot, no gaps. Empty when they agree.
QString storeFault()
{
    QSet<int16_t> seen;
    for (int16_t cell = 0; cell < PileKinds; ++cell)
        for (int16_t pile = 0; pile < PilesPerKind; ++pile)
            for (int16_t pos = 0; pos <= CurDeal.GetTop(cell, pile); ++pos) {
                const int16_t id = CurDeal.GetPicID(cell, pile, pos);
                const QString slot = QStringLiteral("%1/%2/%3").arg(cell).arg(pile).arg(pos);
                if (id < 0 || id >= CurGame.TotalCards() || seen.contains(id))
                    return QStringLiteral("bad card %1 at %2").arg(id).arg(slot);
                seen.insert(id);
                const sgCard& c = Controls().PicCards[id];
                if (c.Cell() != cell || c.Pile() != pile || c.Pos() != pos)
                    return QStringLiteral("card %1 at %2 names another slot").arg(id).arg(slot);
            }
    if (seen.size() != CurGame.TotalCards())
        return QStringLiteral("%1 cards in the piles").arg(seen.size());
    return QString();
}

// The Multi fields of records from..to, e.g. "1110".
QString multis(int from, int to)
{
    QString s;
    for (int n = from; n <= to; ++n)
        s += QString::number(TransLog.Record(int16_t(n)).Multi);
    return s;
}

QString groupOf(int records) { return QString(records - 1, QLatin1Char('1')) + QLatin1Char('0'); }

// Cards on goal pile g, bottom first.
std::vector<int16_t> goalCards(int16_t g)
{
    std::vector<int16_t> ids;
    for (int16_t pos = 0; pos <= CurDeal.GetTop(Goal, g); ++pos)
        ids.push_back(CurDeal.GetPicID(Goal, g, pos));
    return ids;
}

class CountingHooks : public WindowHooks {
public:
    void SetTitle(const QString&) override {}
    void ShowGameWon() override
    {
        ++wins;
        if (onWin)
            onWin();
    }
    int wins = 0;
    std::function<void()> onWin;
};

// What a game that is won inside a move and followed by the next one does to
// the state: a new log and other cards on the table. It moves `count` cards
// from goal pile `from` onto (cell, pile) as a new deal would.
void nextGame(int16_t from, int16_t count, int16_t cell, int16_t pile)
{
    mGen::GameInProgress = 0;
    TransLog = cTrans();
    for (int16_t i = 0; i < count; ++i)
        CurDeal.MoveCard(CurDeal.GetTopPicID(Goal, from), cell, pile, int16_t(CurDeal.GetTop(cell, pile) + 1),
                         MoveMode::MoveDeal, 0, 0, 1);
    mGen::GameInProgress = -1;
}

// Lays `count` cards onto tableau pile 0 for AnyCard, bottom first: no Aces
// except at the positions in `aces`; the cards below position
// `faceDownBelow` lie face down.
std::vector<int16_t> layAnyCardPile(int16_t count, const std::vector<std::pair<int16_t, Card>>& aces,
                                    int16_t faceDownBelow)
{
    std::vector<int16_t> ids;
    for (int16_t pos = 0; pos < count; ++pos) {
        Card c{CardSuit::Diamonds, int16_t(1 + pos % 12), 2};
        for (const auto& a : aces)
            if (a.first == pos)
                c = a.second;
        ids.push_back(lay(Home, 0, c, pos < faceDownBelow));
    }
    return ids;
}

} // namespace

class TestAutoPlay : public QObject {
    Q_OBJECT
private slots:
    // The move that completes a run is logged on its own; the run follows as
    // one group of thirteen, Ace first, onto goal pile Suitpile % 4.
    void completeRun_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("twelve");  // the twelve cards under the top card
        QTest::addColumn<int>("aceSuit");     // -1: a Six on top
        QTest::addColumn<bool>("onFaceDown");
        QTest::addColumn<bool>("complete");
        const int spades = CardSuit::Spades;
        const int hearts = CardSuit::Hearts;
        QTest::newRow("same suit") << DownSameSuit << "King down" << spades << false << true;
        QTest::newRow("on a face-down card") << DownSameSuit << "King down" << spades << true << true;
        QTest::newRow("Ace of another suit") << DownSameSuit << "King down" << hearts << false << false;
        QTest::newRow("another suit, regardless of suit")
            << DownRegardlessOfSuit << "King down" << hearts << false << true;
        QTest::newRow("King of another suit") << DownSameSuit << "odd King" << spades << false << false;
        QTest::newRow("any card, some face down") << AnyCard << "mixed" << hearts << true << true;
        QTest::newRow("any card, no Ace on top") << AnyCard << "mixed" << -1 << false << false;
        // Two up to King, then the Ace: only the King-Ace wrap would join them.
        QTest::newRow("no wrap") << UpSameSuit << "Two up" << spades << false << false;
    }
    void completeRun()
    {
        QFETCH(int, order);
        QFETCH(QString, twelve);
        QFETCH(int, aceSuit);
        QFETCH(bool, onFaceDown);
        QFETCH(bool, complete);
        PlayFixture f;
        setUp({.cards = 104, .multiOrder = order, .homeAK = true});

        const bool mixed = twelve == QLatin1String("mixed");
        const int16_t below = onFaceDown ? lay(Home, 0, heart(7), true) : -1;
        std::vector<int16_t> run;  // bottom first
        if (mixed) {
            // Values out of any order, every third card face down.
            for (int16_t i = 0; i < 12; ++i)
                run.push_back(lay(Home, 0, {int16_t(i % 4), int16_t((i * 5) % 12 + 1), int16_t(i % 4)}, i % 3 == 0));
        } else if (twelve == QLatin1String("Two up")) {
            for (int16_t n = 1; n <= 12; ++n)
                run.push_back(lay(Home, 0, spade(n)));
        } else {
            run = layDown(0, spade(12), 12, 1);
            if (twelve == QLatin1String("odd King"))
                setValue(run.front(), heart(12));
        }
        const Card top = aceSuit < 0 ? Card{CardSuit::Clubs, 5, 3}
                                     : Card{int16_t(aceSuit), 0, int16_t(aceSuit == CardSuit::Spades ? 5 : 4)};
        const int16_t ace = lay(Home, 3, top);
        run.push_back(ace);
        const int16_t g = int16_t(top.suitpile % 4);
        const QStringList before = layout();

        play(ace, Home, 0);

        if (!complete) {
            QCOMPARE(TransLog.LastTrans(), int16_t(1));
            QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(onFaceDown ? 13 : 12));
            QCOMPARE(CurDeal.TotalGoalCards(), int16_t(0));
            return;
        }
        QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(onFaceDown ? 0 : -1));
        const std::vector<int16_t> expected(run.rbegin(), run.rend());
        QCOMPARE(goalCards(g), expected);  // Ace at the bottom, the run's bottom card on top
        for (int16_t id : run)
            QCOMPARE(faceMode(id), 0);
        if (onFaceDown)
            QCOMPARE(faceMode(below), 0);

        QCOMPARE(TransLog.LastTrans(), int16_t(14));
        QCOMPARE(TransLog.Record(1).PicID, ace);
        QCOMPARE(TransLog.Record(1).Multi, int16_t(0));
        QCOMPARE(multis(2, 14), groupOf(13));
        for (int16_t n = 2; n <= 14; ++n) {
            const TransRecord& r = TransLog.Record(n);
            QCOMPARE(r.PicID, expected[size_t(n - 2)]);
            QCOMPARE(r.DCell, Goal);
            QCOMPARE(r.DPile, g);
            QCOMPARE(r.DPos, int16_t(n - 2));
            // tMod marks the moves that uncovered a face-down card: the last
            // one (the run's bottom card) the card below the run, the earlier
            // ones the face-down cards inside a mixed run.
            const bool turnsUp = n == 14 ? onFaceDown : mixed && (13 - n) % 3 == 0;
            QCOMPARE(r.tMod, turnsUp ? MoveMode::MoveUncovered : MoveMode::MoveNormal);
        }

        // One Undo takes the whole run back, a second the completing move.
        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(1));
        QCOMPARE(CurDeal.GetTopPicID(Home, 0), ace);
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(0));
        if (onFaceDown)
            QCOMPARE(faceMode(below), 1);
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(layout(), before);
        QVERIFY(TransLog.Redo(speed));
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(14));
        QCOMPARE(goalCards(g), expected);
        QCOMPARE(storeFault(), QString());
    }

    // With two decks both runs of a suit share goal pile Suitpile % 4.
    void eightFoundations()
    {
        PlayFixture f;
        setUp({.cards = 104, .multiOrder = DownSameSuit});
        layDown(0, spade(12, 1), 12, 1);
        const int16_t ace1 = lay(Home, 1, spade(0, 1));
        layDown(2, spade(12, 5), 12, 1);
        const int16_t ace5 = lay(Home, 3, spade(0, 5));
        layDown(4, heart(12, 6), 12, 1);
        const int16_t ace6 = lay(Home, 5, heart(0, 6));

        play(ace1, Home, 0);
        play(ace5, Home, 2);
        play(ace6, Home, 4);

        QCOMPARE(CurDeal.GetTop(Goal, 1), int16_t(25));
        QCOMPARE(CurDeal.GetPicID(Goal, 1, 0), ace1);
        QCOMPARE(CurDeal.GetPicID(Goal, 1, 13), ace5);
        QCOMPARE(CurDeal.GetTop(Goal, 2), int16_t(12));
        QCOMPARE(CurDeal.GetPicID(Goal, 2, 0), ace6);
        for (int16_t g = 4; g < 8; ++g)
            QCOMPARE(CurDeal.GetTop(Goal, g), int16_t(-1));
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(39));
        QCOMPARE(storeFault(), QString());
    }

    // The start of a game runs automatic play before the game is in
    // progress: no win check then, but a group that can be undone.
    void runDealtAtStart_data()
    {
        QTest::addColumn<int>("inProgress");
        QTest::addColumn<int>("wins");
        QTest::newRow("at the start") << 0 << 0;
        QTest::newRow("in progress") << -1 << 1;
    }
    void runDealtAtStart()
    {
        QFETCH(int, inProgress);
        QFETCH(int, wins);
        PlayFixture f;
        CountingHooks hooks;
        InstallWindowHooks(&hooks);
        setUp({.cards = 13, .multiOrder = DownSameSuit, .goals = 4});
        const std::vector<int16_t> run = layDown(0, spade(12), 12, 0);
        const QStringList dealt = layout();
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
        mGen::GameInProgress = int16_t(inProgress);

        mPlay::AutoPlay();

        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(13));
        QCOMPARE(hooks.wins, wins);
        QCOMPARE(TransLog.LastTrans(), int16_t(13));
        QCOMPARE(multis(1, 13), groupOf(13));
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(layout(), dealt);
    }

    // DealRow puts one stock card face up on each tableau pile, empty ones
    // too, logged as one group of ten; one Undo returns all ten to the
    // stock face down, one Redo deals them again.
    void dealRow()
    {
        PlayFixture f;
        setUp({.cards = 104, .multiOrder = DownSameSuit});
        for (int16_t p = 0; p < 10; p += 2)
            lay(Home, p, heart(int16_t(p + 2)));  // piles 1, 3, ... stay empty
        const QStringList before = layout();
        const int16_t stockTop = CurDeal.GetTop(Stock, 0);
        std::vector<int16_t> row;
        for (int16_t i = 0; i < 10; ++i)
            row.push_back(CurDeal.GetPicID(Stock, 0, int16_t(stockTop - i)));

        mPlay::DealRow();

        QCOMPARE(TransLog.LastTrans(), int16_t(10));
        QCOMPARE(multis(1, 10), groupOf(10));
        for (int16_t p = 0; p < 10; ++p) {
            QCOMPARE(CurDeal.GetTopPicID(Home, p), row[size_t(p)]);
            QCOMPARE(faceMode(row[size_t(p)]), 0);
            QCOMPARE(TransLog.Record(int16_t(p + 1)).tMod, MoveMode::MoveFromFaceDown);
        }
        const QStringList after = layout();

        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(layout(), before);
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(10));
        QCOMPARE(layout(), after);
        QCOMPARE(storeFault(), QString());
    }

    // A stock shorter than the row deals what it has and closes the group.
    void shortStock()
    {
        PlayFixture f;
        setUp({.cards = 52, .multiOrder = AnyCard, .piles = 7, .goals = 4});
        for (int16_t p = 0; p < 7; ++p)
            for (int16_t i = 0; i < 7; ++i)
                lay(Home, p, heart(int16_t(1 + i)));
        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(2));

        mPlay::DealRow();

        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(-1));
        for (int16_t p = 0; p < 7; ++p)
            QCOMPARE(CurDeal.GetTop(Home, p), int16_t(p < 3 ? 7 : 6));
        QCOMPARE(TransLog.LastTrans(), int16_t(3));
        QCOMPARE(multis(1, 3), QStringLiteral("110"));
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));

        play(CurDeal.GetTopPicID(Home, 6), Home, 5);
        QCOMPARE(TransLog.Record(4).Multi, int16_t(0));
        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(3));
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(2));
    }

    // A row card that completes a run: the run goes to its foundation before
    // the rest of the row is dealt, and row and run make one group of 23
    // records, for one Undo and one Redo.
    void dealtCardCompletesRun()
    {
        PlayFixture f;
        setUp({.cards = 104, .multiOrder = DownSameSuit});
        const std::vector<int16_t> run = layDown(4, spade(12), 12, 1);
        const int16_t stockTop = CurDeal.GetTop(Stock, 0);
        const int16_t ace = CurDeal.GetPicID(Stock, 0, int16_t(stockTop - 4));
        setValue(ace, spade(0));
        const QStringList before = layout();

        mPlay::DealRow();

        QCOMPARE(CurDeal.GetTop(Goal, 1), int16_t(12));
        QCOMPARE(CurDeal.GetPicID(Goal, 1, 0), ace);
        QCOMPARE(CurDeal.GetTop(Home, 4), int16_t(-1));
        for (int16_t p = 0; p < 10; ++p)
            QCOMPARE(CurDeal.GetTop(Home, p), int16_t(p == 4 ? -1 : 0));
        QCOMPARE(TransLog.LastTrans(), int16_t(23));
        QCOMPARE(multis(1, 23), groupOf(23));
        QCOMPARE(TransLog.Record(5).PicID, ace);
        QCOMPARE(TransLog.Record(6).PicID, ace);
        QCOMPARE(TransLog.Record(6).DCell, Goal);
        QCOMPARE(TransLog.Record(18).PicID, run.front());
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        const QStringList after = layout();

        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(layout(), before);
        QCOMPARE(storeFault(), QString());
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(23));
        QCOMPARE(layout(), after);
        QCOMPARE(storeFault(), QString());
    }

    // Under AnyCard the nested automatic play takes a second run off the same
    // pile; the outer transfer then goes on with the cards below it, and stops
    // when the pile has run empty.
    void nestedRunOnSamePile_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("outerCards");
        QTest::addColumn<int>("left");
        // 24 cards and the Ace played onto them: the nested run takes the
        // last thirteen, and the outer transfer still wants one.
        QTest::newRow("pile runs empty") << 25 << 12 << 0;
        QTest::newRow("one card below the second run") << 26 << 13 << 0;
        QTest::newRow("cards stay below") << 30 << 13 << 4;
    }
    void nestedRunOnSamePile()
    {
        QFETCH(int, cards);
        QFETCH(int, outerCards);
        QFETCH(int, left);
        PlayFixture f;
        setUp({.cards = int16_t(cards), .multiOrder = AnyCard, .piles = 4, .goals = 4});
        // The second Ace lies thirteen cards below the top once the played Ace is on.
        const int16_t second = int16_t(cards - 13);
        const std::vector<int16_t> pile =
            layAnyCardPile(int16_t(cards - 1), {{second, spade(0, 1)}}, int16_t(cards - 1 - 5));
        const int16_t ace = lay(Home, 2, heart(0, 0));
        const QStringList before = layout();

        try {
            play(ace, Home, 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }

        QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(left - 1));
        QCOMPARE(CurDeal.GetTop(Goal, 0), int16_t(outerCards - 1));
        QCOMPARE(CurDeal.GetTop(Goal, 1), int16_t(12));
        QCOMPARE(CurDeal.GetPicID(Goal, 0, 0), ace);
        QCOMPARE(CurDeal.GetPicID(Goal, 1, 0), pile[size_t(second)]);
        for (int16_t g = 0; g < 2; ++g)
            for (int16_t id : goalCards(g))
                QCOMPARE(faceMode(id), 0);
        const int moves = 1 + outerCards + 13;
        QCOMPARE(TransLog.LastTrans(), int16_t(moves));
        QCOMPARE(TransLog.Record(1).Multi, int16_t(0));
        QCOMPARE(multis(2, moves), groupOf(moves - 1));
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        QCOMPARE(storeFault(), QString());
        const QStringList after = layout();

        int16_t speed = 0;
        TransLog.UndoAll(speed);
        QCOMPARE(layout(), before);
        QCOMPARE(storeFault(), QString());
        TransLog.RedoAll(speed);
        QCOMPARE(layout(), after);
        QCOMPARE(storeFault(), QString());
    }

    // A move that wins the game may end it and start the next one before it
    // returns: the row or the transfer that it belonged to stops there and
    // leaves the next game's cards and log alone.
    void gameEndsInsideAMove_data()
    {
        QTest::addColumn<bool>("row");
        QTest::newRow("last card of a short row") << true;
        QTest::newRow("nested run empties the pile") << false;
    }
    void gameEndsInsideAMove()
    {
        QFETCH(bool, row);
        PlayFixture f;
        CountingHooks hooks;
        InstallWindowHooks(&hooks);
        if (row) {
            // Three piles of twelve and a stock of three Aces: each dealt Ace
            // completes a run, the third wins.
            setUp({.cards = 39, .multiOrder = AnyCard, .piles = 7, .goals = 4});
            for (int16_t p = 0; p < 3; ++p)
                for (int16_t i = 0; i < 12; ++i)
                    lay(Home, p, heart(int16_t(1 + i)));
            for (int16_t i = 0; i < 3; ++i)
                setValue(CurDeal.GetPicID(Stock, 0, i), {int16_t(i), 0, int16_t(i)});
            hooks.onWin = [] { nextGame(2, 4, Stock, 0); };
        } else {
            setUp({.cards = 25, .multiOrder = AnyCard, .piles = 4, .goals = 4});
            layAnyCardPile(24, {{12, spade(0, 1)}}, 0);
            lay(Home, 2, heart(0, 0));
            hooks.onWin = [] { nextGame(1, 3, Home, 0); };
        }
        mGen::GameInProgress = -1;

        try {
            if (row)
                mPlay::DealRow();
            else
                play(CurDeal.GetTopPicID(Home, 2), Home, 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }

        QCOMPARE(hooks.wins, 1);
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
        QCOMPARE(TransLog.MultiDepth(), 0);
        if (row) {
            QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(3));
            for (int16_t p = 3; p < 7; ++p)
                QCOMPARE(CurDeal.GetTop(Home, p), int16_t(-1));
        } else {
            QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(2));
            QCOMPARE(CurDeal.GetTop(Goal, 0), int16_t(11));
        }
        QCOMPARE(storeFault(), QString());
    }

    // Other rule families: each top card goes to the first foundation that
    // takes it, by the foundation's order and wrap.
    void playToGoal_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("base");
        QTest::addColumn<QList<int>>("heights");  // how many cards each goal pile holds
        QTest::addColumn<QList<int>>("tops");     // their top cards: suit * 100 + rank
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("pile");  // where the card ends, -1 where it was
        const QList<int> empty{0, 0, 0, 0};
        const QString k = QStringLiteral("Klondike");
        QTest::newRow("Ace on an empty foundation") << k << false << 0 << empty << empty << 100 << true << 0;
        QTest::newRow("empty takes the base rank only") << k << false << 0 << empty << empty << 101 << false << -1;
        QTest::newRow("base rank Four") << k << false << 3 << empty << empty << 103 << true << 0;
        QTest::newRow("base rank Four, an Ace") << k << false << 3 << empty << empty << 100 << false << -1;
        QTest::newRow("first that takes it")
            << k << false << 0 << QList<int>{1, 1, 0, 0} << QList<int>{4, 104, 0, 0} << 105 << true << 1;
        QTest::newRow("wrap: Ace on King")
            << k << true << 0 << QList<int>{1, 0, 0, 0} << QList<int>{112, 0, 0, 0} << 100 << true << 0;
        QTest::newRow("no wrap: Ace to an empty one")
            << k << false << 0 << QList<int>{1, 0, 0, 0} << QList<int>{112, 0, 0, 0} << 100 << true << 1;
        QTest::newRow("order of each foundation")
            << QStringLiteral("SpiderAK") << false << 0 << QList<int>{1, 1, 1, 1} << QList<int>{104, 104, 104, 104}
            << 103 << true << 2;
        QTest::newRow("no foundation takes it")
            << k << false << 0 << QList<int>{1, 1, 1, 1} << QList<int>{104, 104, 104, 104} << 103 << false << -1;
        QTest::newRow("full foundation refuses a fourteenth")
            << k << true << 0 << QList<int>{13, 0, 0, 0} << QList<int>{112, 0, 0, 0} << 100 << true << -1;
    }
    void playToGoal()
    {
        QFETCH(QString, tag);
        QFETCH(bool, wrap);
        QFETCH(int, base);
        QFETCH(QList<int>, heights);
        QFETCH(QList<int>, tops);
        QFETCH(int, card);
        QFETCH(bool, result);
        QFETCH(int, pile);
        PlayFixture f;
        setUp({.cards = 52, .multiOrder = DownSameSuit, .piles = 4, .goals = 4, .tag = tag, .goalAK = wrap});
        mLoad::GoalBaseNum = int16_t(base);
        const auto value = [](int c) { return Card{int16_t(c / 100), int16_t(c % 100), int16_t(c / 100)}; };
        for (int16_t q = 0; q < 4; ++q)
            for (int i = 0; i < heights[q]; ++i)
                lay(Goal, q, i + 1 == heights[q] ? value(tops[q]) : Filler);
        const int16_t id = lay(Home, 0, value(card));

        QCOMPARE(mPlay::PlayToGoal(id), result);

        if (pile < 0) {
            QCOMPARE(CurDeal.GetTopPicID(Home, 0), id);
            QCOMPARE(TransLog.LastTrans(), int16_t(0));
        } else {
            QCOMPARE(CurDeal.GetTopPicID(Goal, int16_t(pile)), id);
            QCOMPARE(TransLog.LastTrans(), int16_t(1));
        }
        for (int16_t q = 0; q < 4; ++q)
            QCOMPARE(CurDeal.GetTop(Goal, q), int16_t(heights[q] - 1 + (q == pile ? 1 : 0)));
    }

    // Other rule families offer the top cards of the tableau, the reserve,
    // the waste and a face-up stock, in that order.
    void offersTopCards_data()
    {
        QTest::addColumn<int>("stockType");
        QTest::newRow("face-up stock") << StockKind::StockFaceUp;
        QTest::newRow("playable stock") << StockKind::StockPlayable;
    }
    void offersTopCards()
    {
        QFETCH(int, stockType);
        PlayFixture f;
        setUp({.cards = 20,
               .multiOrder = DownSameSuit,
               .piles = 3,
               .goals = 4,
               .tag = QStringLiteral("Klondike"),
               .reserves = 2,
               .stockType = stockType});
        lay(Home, 0, heart(5));
        lay(Home, 1, heart(6));
        const int16_t home = lay(Home, 1, {CardSuit::Diamonds, 0, 2});
        lay(Res, 0, heart(5));
        const int16_t res = lay(Res, 1, {CardSuit::Clubs, 0, 3});
        const int16_t waste = lay(Waste, 0, heart(0));
        const int16_t stock = CurDeal.GetTopPicID(Stock, 0);
        setValue(stock, spade(0));

        mPlay::AutoPlay();

        const bool faceUp = stockType == StockKind::StockFaceUp;
        QCOMPARE(TransLog.LastTrans(), int16_t(faceUp ? 4 : 3));
        QCOMPARE(TransLog.Record(1).PicID, home);
        QCOMPARE(TransLog.Record(2).PicID, res);
        QCOMPARE(TransLog.Record(3).PicID, waste);
        for (int16_t q = 0; q < 3; ++q)
            QCOMPARE(TransLog.Record(int16_t(q + 1)).DPile, q);
        if (faceUp)
            QCOMPARE(CurDeal.GetTopPicID(Goal, 3), stock);
        else
            QCOMPARE(CurDeal.GetTopPicID(Stock, 0), stock);
        QCOMPARE(storeFault(), QString());
    }
};

TAVRENNE_TEST(TestAutoPlay)
#include "tst_auto_play.moc"
