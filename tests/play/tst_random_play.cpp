// A seeded random player on every game type. After each legal move, stock
// click, undo and redo: every card lies in exactly one slot, each tableau
// pile's face-down count is right and the move log is at a closed group; an
// undo or redo gives back the table it had at that move count. Undo All gives
// back the deal as it lay before its first automatic play, Redo All the last
// table.

#include "catalogue/catalogue.h"
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/drag_drop.h"
#include "play/game_flow.h"
#include "play/game_state.h"
#include "catalogue/goal_base.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/shuffle.h"
#include "play/window_hooks.h"
#include "deal_sequence.h"
#include "play_fixture.h"
#include "settings_sandbox.h"
#include "test_registry.h"

#include <QStringList>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace {

using namespace CellKind;

constexpr int Steps = 300;

// Keeps the game on the table when it is won.
class RecordingHooks : public WindowHooks {
public:
    void SetTitle(const QString& title) override { this->title = title; }
    void ShowGameWon() override { ++wins; }
    QString title;
    int wins = 0;
};

// Where a card lies, its face and its place on the table.
struct CardPlace {
    int16_t cell = 0;
    int16_t pile = 0;
    int16_t pos = 0;
    int32_t face = 0;
    double left = 0;
    double top = 0;
    bool operator==(const CardPlace&) const = default;
};
using Layout = std::vector<CardPlace>;

Layout layoutNow(const HeadlessSurface& surface)
{
    Layout l;
    for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
        const sgCard& c = Controls().PicCards[id];
        const HeadlessSurface::Element& e = surface.At(deal_test::cardId(id));
        l.push_back({c.Cell(), c.Pile(), c.Pos(), c.FaceMode(), e.left, e.top});
    }
    return l;
}

QString cardName(int16_t id)
{
    static const char* const suits = "HSDC";
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const sgCard& c = Controls().PicCards[id];
    return QStringLiteral("%1%2 (card %3)").arg(QLatin1String(ranks[c.Num()])).arg(QLatin1Char(suits[c.Suit()])).arg(id);
}

QString placeText(const CardPlace& p)
{
    return QStringLiteral("%1/%2/%3 %4 at (%5, %6)")
        .arg(p.cell).arg(p.pile).arg(p.pos)
        .arg(p.face == 1 ? QStringLiteral("down") : QStringLiteral("up"))
        .arg(p.left).arg(p.top);
}

// The first card that lies elsewhere, or an empty text.
QString difference(const Layout& want, const Layout& got)
{
    if (want.size() != got.size())
        return QStringLiteral("%1 cards, expected %2").arg(got.size()).arg(want.size());
    for (size_t i = 0; i < want.size(); ++i)
        if (!(want[i] == got[i]))
            return QStringLiteral("%1 lies at %2, expected %3")
                .arg(cardName(num::Narrow16(int64_t(i))), placeText(got[i]), placeText(want[i]));
    return {};
}

// What must hold between any two actions of the player: the slots (every
// card in exactly one, store and controls agreeing, no gap, each card showing
// the picture of its face), each pile's cards stacked upward on the table,
// and the log at a closed group.
QString checkTable(const HeadlessSurface& surface)
{
    QString error = deal_test::checkSlots(surface);
    if (!error.isEmpty())
        return error;
    for (int16_t cell = 0; cell < PileKinds; ++cell)
        for (int16_t pile = 0; pile < PilesPerKind; ++pile)
            for (int16_t pos = 1; pos <= CurDeal.GetTop(cell, pile); ++pos) {
                const int16_t lower = CurDeal.GetPicID(cell, pile, num::Narrow16(pos - 1));
                const int16_t upper = CurDeal.GetPicID(cell, pile, pos);
                if (!surface.InFrontOf(deal_test::cardId(upper), deal_test::cardId(lower)))
                    return QStringLiteral("slot %1/%2/%3: %4 lies under %5")
                        .arg(cell).arg(pile).arg(pos).arg(cardName(upper), cardName(lower));
            }
    // The face-down count by which the slot geometry spaces a tableau pile.
    for (int16_t pile = 0; pile < PilesPerKind; ++pile) {
        int down = 0;
        for (int16_t pos = 0; pos <= CurDeal.GetTop(Home, pile); ++pos)
            down += Controls().PicCards[CurDeal.GetPicID(Home, pile, pos)].FaceMode() == 1 ? 1 : 0;
        if (CurDeal.ClosedCards(pile) != down)
            return QStringLiteral("tableau pile %1 counts %2 face-down cards and holds %3")
                .arg(pile).arg(CurDeal.ClosedCards(pile)).arg(down);
    }
    if (TransLog.MultiDepth() != 0 || TransLog.MultiFlag() != 0)
        return QStringLiteral("a group of moves is still open (depth %1)").arg(TransLog.MultiDepth());
    if (TransLog.CurTrans() > TransLog.LastTrans())
        return QStringLiteral("log position %1 beyond its end %2").arg(TransLog.CurTrans()).arg(TransLog.LastTrans());
    if (TransLog.Record(TransLog.CurTrans()).Multi != 0)
        return QStringLiteral("the last move done (%1) does not close its group").arg(TransLog.CurTrans());
    if (TransLog.Record(TransLog.LastTrans()).Multi != 0)
        return QStringLiteral("the last move logged (%1) does not close its group").arg(TransLog.LastTrans());
    return {};
}

// One action of the player other than undo and redo: a card, with the cards
// above it, onto a slot, or a press on the stock.
struct Move {
    bool stock = false;
    int16_t card = -1;
    int16_t cell = 0;
    int16_t pile = 0;
    int16_t pos = 0;
    int16_t above = 0;
    // Builds on a card by the arranging order: what a player aiming at
    // complete runs would rather do.
    bool arranges = false;
};

int16_t wrap(int16_t cell) { return mFunc::WrapFlag(CurGame.AK(cell)); }

// Every place that the drop would give the card (and `above` cards on it)
// lifted from pile (fromCell, fromPile).
void addDrops(std::vector<Move>& moves, int16_t card, int16_t above, int16_t fromCell, int16_t fromPile)
{
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
        const int16_t t = CurDeal.GetTop(Home, p);
        if (t == -1) {
            if (CurGame.EmptyCardNum() == -1 || mFunc::GetCardNum(card) == CurGame.EmptyCardNum())
                moves.push_back({false, card, Home, p, 0, above, false});
            continue;
        }
        if (fromCell == Home && p == fromPile)
            continue;
        const int16_t base = CurDeal.GetTopPicID(Home, p);
        if (mFunc::CanBuild(base, card, CurGame.Order(Home, 0), wrap(Home)))
            moves.push_back({false, card, Home, p, num::Narrow16(t + 1), above,
                             mFunc::CanBuild(base, card, CurGame.MultiOrder(), wrap(Home))});
    }
    if (above != 0)
        return;
    for (int16_t p = 0; p < CurGame.Piles(Res); ++p)
        if (CurDeal.GetPicID(Res, p, 0) == -1)
            moves.push_back({false, card, Res, p, 0, 0, false});
    for (int16_t p = 0; p < CurGame.Piles(Goal); ++p) {
        if (fromCell == Goal && p == fromPile)
            continue;
        const int16_t t = CurDeal.GetTop(Goal, p);
        if (t == -1) {
            if (mFunc::GetCardNum(card) == mLoad::GoalBaseNum)
                moves.push_back({false, card, Goal, p, 0, 0, fromCell != Goal});
        } else if (t != 12
                   && mFunc::CanBuild(CurDeal.GetTopPicID(Goal, p), card, CurGame.Order(Goal, 0), wrap(Goal))) {
            moves.push_back({false, card, Goal, p, num::Narrow16(t + 1), 0, fromCell != Goal});
        }
    }
}

// The legal actions: every card or run that a press lifts, onto every place
// the drop gives it, and a press on a stock that holds a card.
std::vector<Move> legalMoves()
{
    std::vector<Move> moves;
    for (int16_t pile = 0; pile < PilesPerKind; ++pile) {
        const int16_t top = CurDeal.GetTop(Home, pile);
        for (int16_t pos = top; pos >= 0; --pos) {
            const int16_t card = CurDeal.GetPicID(Home, pile, pos);
            const int16_t above = num::Narrow16(top - pos);
            if (above > 0 && !mFunc::IsMovableRun(card, above))
                break;  // a run from lower down holds this pair too
            addDrops(moves, card, above, Home, pile);
        }
    }
    for (int16_t cell : {Waste, Goal, Res})
        for (int16_t pile = 0; pile < PilesPerKind; ++pile)
            if (CurDeal.GetTop(cell, pile) >= 0)
                addDrops(moves, CurDeal.GetTopPicID(cell, pile), 0, cell, pile);
    if (CurDeal.GetTop(Stock, 0) >= 0 && CurGame.StockType() != StockKind::StockFaceUp)
        moves.push_back({true});
    return moves;
}

QString moveText(const Move& m)
{
    if (m.stock)
        return CurGame.StockMove() == StockAction::StockDealRow
                   ? QStringLiteral("deal a row")
                   : QStringLiteral("turn %1 onto the waste").arg(cardName(CurDeal.GetTopPicID(Stock, 0)));
    const sgCard& c = Controls().PicCards[m.card];
    return QStringLiteral("%1 from %2/%3/%4 with %5 above onto %6/%7/%8")
        .arg(cardName(m.card))
        .arg(c.Cell()).arg(c.Pile()).arg(c.Pos()).arg(m.above)
        .arg(m.cell).arg(m.pile).arg(m.pos);
}

int16_t gameId(const QString& name)
{
    for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
        mGames::LoadGame(id);
        if (CurGame.Name() == name)
            return id;
    }
    return 0;
}

// The deal of a game start, as mGen::StartGame lays it out, up to its first
// automatic play.
void dealWithoutAutoPlay(int16_t id, double number)
{
    mGames::LoadGame(id);
    mGen::GameNumber = GameNumberValue(number);
    mLoad::LayOutDeal();
}

} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT

private slots:
    void randomPlayKeepsSlotsAndLog_data();
    void randomPlayKeepsSlotsAndLog();
    void undoTurnsALiftedFaceDownRunDownAgain();
};

void TestRandomPlay::randomPlayKeepsSlotsAndLog_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("seed");
    const cGames saved = CurGame;
    const int16_t savedBase = mLoad::GoalBaseNum;
    for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
        mGames::LoadGame(id);
        int seed = id * 10;
        for (double number : {7.0, 4242.0, 987654321012345.0})
            QTest::addRow("%s #%.0f", qPrintable(CurGame.Name()), number) << int(id) << number << ++seed;
    }
    CurGame = saved;
    mLoad::GoalBaseNum = savedBase;
}

void TestRandomPlay::randomPlayKeepsSlotsAndLog()
{
    QFETCH(int, id);
    QFETCH(double, number);
    QFETCH(int, seed);
    PlayFixture f;
    SettingsSandbox sandbox;
    QVERIFY(sandbox.isValid());
    RecordingHooks hooks;
    InstallWindowHooks(&hooks);

    // The game start as the program runs it.
    mGen::StartGame(num::Narrow16(id), GameNumberValue(number));
    QCOMPARE(mGen::GameInProgress, int16_t(-1));
    const Layout started = layoutNow(f.surface);
    const int16_t startMoves = TransLog.GetTransID();
    mGen::EndGame(0);

    // The same start step by step, to see the deal before its automatic play.
    dealWithoutAutoPlay(num::Narrow16(id), number);
    QCOMPARE(TransLog.GetTransID(), int16_t(0));
    const Layout dealt = layoutNow(f.surface);
    mPlay::AutoPlay();
    mGen::GameInProgress = -1;
    QCOMPARE(difference(started, layoutNow(f.surface)), QString());
    QCOMPARE(TransLog.GetTransID(), startMoves);
    QCOMPARE(checkTable(f.surface), QString());

    // The table at each move count that the player has seen, on the line of
    // moves that the log holds.
    std::map<int16_t, Layout> seen{{int16_t(0), dealt}, {TransLog.CurTrans(), layoutNow(f.surface)}};
    QStringList actions;
    const auto failure = [&](const QString& what) {
        const qsizetype from = std::max<qsizetype>(0, actions.size() - 12);
        return QStringLiteral("%1\nafter:\n  %2").arg(what, actions.mid(from).join(QStringLiteral("\n  "))).toUtf8();
    };
    // The message is built only when the check fails.
#define CHECK_STEP(condition, what)                  \
    do {                                             \
        if (!(condition))                            \
            QFAIL(failure(what).constData());        \
    } while (false)

    std::mt19937 rng(static_cast<uint32_t>(seed));
    const auto chance = [&rng](uint32_t percent) { return rng() % 100 < percent; };
    const int16_t speeds[] = {0, 0, 0, 0, 0, 2, 3, 5};

    for (int step = 0; step < Steps && CurDeal.TotalGoalCards() != CurGame.TotalCards(); ++step) {
        int16_t speed = speeds[rng() % std::size(speeds)];
        const int16_t before = TransLog.CurTrans();
        std::vector<Move> moves = legalMoves();
        if (TransLog.UndoPossible() && (moves.empty() || chance(10))) {
            actions << QStringLiteral("%1: undo at %2").arg(step).arg(before);
            QVERIFY(TransLog.Undo(speed));
        } else if (TransLog.RedoPossible() && chance(8)) {
            actions << QStringLiteral("%1: redo at %2").arg(step).arg(before);
            QVERIFY(TransLog.Redo(speed));
        } else {
            if (moves.empty())
                break;
            // Mostly moves that arrange cards, so that runs complete now and then.
            std::vector<Move> arranging;
            for (const Move& m : moves)
                if (m.arranges)
                    arranging.push_back(m);
            const std::vector<Move>& pool = !arranging.empty() && chance(70) ? arranging : moves;
            const Move m = pool[rng() % pool.size()];
            actions << QStringLiteral("%1: %2").arg(step).arg(moveText(m));
            if (m.stock && CurGame.StockMove() == StockAction::StockDealRow)
                mPlay::DealRow();
            else if (m.stock)
                CurDeal.AddtoWaste(CurDeal.GetTopPicID(Stock, 0));
            else
                CurDeal.MoveCard(m.card, m.cell, m.pile, m.pos, MoveMode::MoveNormal, speed, m.above, 0);
            CHECK_STEP(TransLog.CurTrans() > before, QStringLiteral("the move was not logged"));
            // A new move drops the moves that were undone.
            seen.erase(seen.upper_bound(before), seen.end());
            seen[TransLog.CurTrans()] = layoutNow(f.surface);
        }

        const QString error = checkTable(f.surface);
        CHECK_STEP(error.isEmpty(), error);
        const auto known = seen.find(TransLog.CurTrans());
        if (known != seen.end()) {
            const QString moved = difference(known->second, layoutNow(f.surface));
            CHECK_STEP(moved.isEmpty(), QStringLiteral("at move count %1: %2").arg(TransLog.CurTrans()).arg(moved));
        }
        const bool won = CurDeal.TotalGoalCards() == CurGame.TotalCards();
        CHECK_STEP((hooks.wins > 0) == won, QStringLiteral("%1 win reports").arg(hooks.wins));
    }
#undef CHECK_STEP
    QVERIFY(hooks.title.startsWith(QStringLiteral("Tavrenne [")));

    // The end of the line of moves that the log holds.
    int16_t speed = 0;
    TransLog.RedoAll(speed);
    QCOMPARE(TransLog.CurTrans(), TransLog.LastTrans());
    QCOMPARE(checkTable(f.surface), QString());
    const Layout last = layoutNow(f.surface);
    QVERIFY(seen.count(TransLog.CurTrans()) == 1);
    QCOMPARE(difference(seen[TransLog.CurTrans()], last), QString());
    const int16_t moveCount = TransLog.GetTransID();

    speed = 0;
    TransLog.UndoAll(speed);
    QCOMPARE(TransLog.GetTransID(), int16_t(0));
    QVERIFY(!TransLog.UndoPossible());
    QCOMPARE(checkTable(f.surface), QString());
    QCOMPARE(difference(dealt, layoutNow(f.surface)), QString());

    speed = 0;
    TransLog.RedoAll(speed);
    QCOMPARE(TransLog.GetTransID(), moveCount);
    QVERIFY(!TransLog.RedoPossible());
    QCOMPARE(checkTable(f.surface), QString());
    QCOMPARE(difference(last, layoutNow(f.surface)), QString());
}

// Under AnyCard every stack is a run, so a press on a face-down card lifts it
// with the cards above it, and they land face up. Taking the move back puts
// them down again where they lay; the pile's other cards keep their places.
void TestRandomPlay::undoTurnsALiftedFaceDownRunDownAgain()
{
    PlayFixture f;
    SettingsSandbox sandbox;
    QVERIFY(sandbox.isValid());
    RecordingHooks hooks;
    InstallWindowHooks(&hooks);
    mGen::StartGame(gameId(QStringLiteral("Scorpion")), GameNumberValue(7.0));
    QCOMPARE(TransLog.GetTransID(), int16_t(0));
    // Pile 0 holds seven cards, the lowest three face down.
    QCOMPARE(deal_test::tableauShape().value(0), (deal_test::PileShape{7, 3}));
    const Layout before = layoutNow(f.surface);

    const int16_t card = CurDeal.GetPicID(Home, 0, 1);
    QVERIFY(mFunc::IsMovableRun(card, 5));
    CurDeal.MoveCard(card, Home, 3, num::Narrow16(CurDeal.GetTop(Home, 3) + 1), MoveMode::MoveNormal, 0, 5, 0);
    QCOMPARE(Controls().PicCards[card].FaceMode(), 0);
    QCOMPARE(Controls().PicCards[CurDeal.GetPicID(Home, 0, 0)].FaceMode(), 0);
    QCOMPARE(checkTable(f.surface), QString());
    const Layout moved = layoutNow(f.surface);
    const int16_t moveCount = TransLog.GetTransID();

    int16_t speed = 0;
    TransLog.UndoAll(speed);
    QCOMPARE(checkTable(f.surface), QString());
    QCOMPARE(difference(before, layoutNow(f.surface)), QString());
    QCOMPARE(deal_test::tableauShape().value(0), (deal_test::PileShape{7, 3}));

    speed = 0;
    TransLog.RedoAll(speed);
    QCOMPARE(TransLog.GetTransID(), moveCount);
    QCOMPARE(checkTable(f.surface), QString());
    QCOMPARE(difference(moved, layoutNow(f.surface)), QString());
}

TAVRENNE_TEST(TestRandomPlay)
#include "tst_random_play.moc"
