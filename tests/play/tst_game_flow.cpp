#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_flow.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/shuffle.h"
#include "play/window_hooks.h"
#include "arranged_table.h"
#include "play_fixture.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "player_counts.h"
#include "test_registry.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace CellKind;

using GameID::Arena;
using GameID::Spider;
using GameID::VerticalScorpion;

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

const QDateTime Start(QDate(2024, 10, 27), QTime(0, 59, 30), Qt::UTC);

// The window above the play logic: it keeps every title and counts the
// game-won dialogs, noting whether the game was still in progress.
class RecordingHooks : public WindowHooks {
public:
    void SetTitle(const QString& title) override
    {
        titles << title;
        if (onTitle)
            onTitle();
    }
    void ShowGameWon() override
    {
        ++wins;
        progressAtWin = mGen::GameInProgress;
        if (onWin)
            onWin();
    }
    QStringList titles;
    int wins = 0;
    int progressAtWin = 0;
    std::function<void()> onTitle;
    std::function<void()> onWin;
};

// A play state with its own store (slot 1 "Player 1", current), window
// hooks and clock.
struct Flow {
    Flow()
    {
        InstallWindowHooks(&hooks);
        mFunc::SetClock([this] { return now; });
        mScore::EnsureDefaultPlayer();
    }
    ~Flow()
    {
        play.surface.onProcessEvents = {};
        InstallWindowHooks(nullptr);
        mFunc::SetClock({});
    }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    PlayFixture play;
    SettingsSandbox sandbox;
    RecordingHooks hooks;
    QDateTime now = Start;
};

Counts record(PlayerSlot s = 1) { return countsOf(s); }

constexpr ControlArray Arrays[] = {ControlArray::Cards, ControlArray::Home, ControlArray::Right,
                                   ControlArray::Res,   ControlArray::Waste, ControlArray::Stop};

QList<int> elementCounts(const HeadlessSurface& s)
{
    QList<int> counts;
    for (ControlArray a : Arrays)
        counts << s.CountElements(a);
    return counts;
}

// The Multi fields of records from..to, e.g. "1110".
QString multis(int from, int to)
{
    QString s;
    for (int n = from; n <= to; ++n)
        s += QString::number(TransLog.Record(int16_t(n)).Multi);
    return s;
}

// A Vertical Scorpion deal (four piles of thirteen, all face up, any card on
// any card) with an Ace on top of exactly one pile: that pile is a complete run.
struct DealtRun {
    double number = 0;
    int16_t pile = 0;
    QList<int> cards;  // bottom first
};

std::optional<DealtRun> findDealtRun()
{
    for (int n = 1; n <= 200; ++n) {
        mGames::LoadGame(VerticalScorpion);
        mGen::GameNumber = GameNumberValue(double(n));
        mLoad::LayOutDeal();
        std::optional<DealtRun> found;
        int aces = 0;
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
            if (CurDeal.GetTop(Home, p) != 12 || mFunc::GetCardNum(CurDeal.GetTopPicID(Home, p)) != 0)
                continue;
            ++aces;
            found = DealtRun{double(n), p, {}};
            for (int16_t pos = 0; pos <= 12; ++pos)
                found->cards << CurDeal.GetPicID(Home, p, pos);
        }
        mCards::UnloadTableControls();
        CurDeal = cArray();
        TransLog = cTrans();
        if (aces == 1)
            return found;
    }
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(Counts)

class TestGameFlow : public QObject {
    Q_OBJECT
private slots:
    // The title names the type, the player current at the start and the
    // number as it was given; the type is stored as the last one played.
    void title_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("typed");  // null: the number
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("title");
        QTest::newRow("drawn number") << int(Spider) << 12345.0 << QString() << 1
                                      << "Tavrenne [Spider] [Player 1] [12345]";
        QTest::newRow("typed number") << int(Spider) << 0.0 << "0012" << 1 << "Tavrenne [Spider] [Player 1] [0012]";
        QTest::newRow("fifteen digits") << int(VerticalScorpion) << 999999999999999.0 << QString() << 1
                                        << "Tavrenne [Vertical Scorpion] [Player 1] [999999999999999]";
        QTest::newRow("another player") << int(Arena) << 0.0 << QString() << 3 << "Tavrenne [Arena] [Eve] [0]";
    }
    void title()
    {
        QFETCH(int, id);
        QFETCH(double, number);
        QFETCH(QString, typed);
        QFETCH(int, slot);
        QFETCH(QString, title);
        Flow f;
        Registry.SetPlayerName(3, QStringLiteral("Eve"));
        Registry.SetCurPlayerInx(QString::number(slot));

        mGen::StartGame(int16_t(id), typed.isNull() ? GameNumberValue(number) : GameNumberValue::FromText(typed));

        QCOMPARE(f.hooks.titles, QStringList{title});
        QCOMPARE(mGen::WindowTitle(), title);
        QCOMPARE(Registry.LastGameID(), int16_t(id));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QVERIFY(!mGen::DealInProgress());
        QCOMPARE(Controls().PicCards.Count(), CurGame.TotalCards());
    }

    // An id that names no type (a value changed in the store) starts type 1.
    void unknownType_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("0") << 0;
        QTest::newRow("36") << 36;
        QTest::newRow("-1") << -1;
        QTest::newRow("32767") << 32767;
    }
    void unknownType()
    {
        QFETCH(int, id);
        Flow f;
        mGen::StartGame(int16_t(id), GameNumberValue(77.0));
        QCOMPARE(CurGame.Name(), QStringLiteral("Arena"));
        QCOMPARE(Registry.LastGameID(), Arena);
        QCOMPARE(f.hooks.titles, QStringList{QStringLiteral("Tavrenne [Arena] [Player 1] [77]")});
        const QStringList dealt = arranged::Layout();
        mGen::StartGame(Arena, GameNumberValue(77.0));
        QCOMPARE(arranged::Layout(), dealt);
    }

    // A typed number shows as typed, also at a restart with the number kept,
    // and deals the cards of its value.
    void typedNumber()
    {
        Flow f;
        mGen::StartGame(Spider, GameNumberValue::FromText(QStringLiteral("0012")));
        const QStringList typed = arranged::Layout();

        mGen::StartGame(Registry.LastGameID(), mGen::GameNumber);
        QVERIFY(mGen::GameNumber.IsText());
        QCOMPARE(arranged::Layout(), typed);

        mGen::StartGame(Spider, GameNumberValue(12.0));
        QCOMPARE(arranged::Layout(), typed);
        mGen::StartGame(Spider, GameNumberValue(13.0));
        QVERIFY(arranged::Layout() != typed);

        QCOMPARE(f.hooks.titles, (QStringList{QStringLiteral("Tavrenne [Spider] [Player 1] [0012]"),
                                              QStringLiteral("Tavrenne [Spider] [Player 1] [0012]"),
                                              QStringLiteral("Tavrenne [Spider] [Player 1] [12]"),
                                              QStringLiteral("Tavrenne [Spider] [Player 1] [13]")}));
        QCOMPARE(record().games, 3);
    }

    // A deal that completes a run starts with it on a foundation, moved as
    // one group of the new log, with no win check and the clock at 0.
    void runDealtAtStart()
    {
        Flow f;
        const std::optional<DealtRun> run = findDealtRun();
        QVERIFY2(run, "no Vertical Scorpion deal with exactly one run among numbers 1 to 200");

        mGen::StartGame(VerticalScorpion, GameNumberValue(run->number));

        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QCOMPARE(CurDeal.GetTop(Home, run->pile), int16_t(-1));
        const int16_t g = int16_t(mFunc::GetCardSuitpile(int16_t(run->cards.last())) % 4);
        QList<int> onGoal;
        for (int16_t pos = 0; pos <= CurDeal.GetTop(Goal, g); ++pos)
            onGoal << CurDeal.GetPicID(Goal, g, pos);
        QList<int> expected(run->cards.rbegin(), run->cards.rend());  // Ace first
        QCOMPARE(onGoal, expected);
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(13));
        QCOMPARE(TransLog.LastTrans(), int16_t(13));
        QCOMPARE(multis(1, 13), QStringLiteral("1111111111110"));
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        QCOMPARE(f.hooks.wins, 0);
        QCOMPARE(mFunc::ElapsedSeconds(), 0);
        QCOMPARE(mScore::CurrentScore(), int16_t(130));

        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(CurDeal.GetTop(Home, run->pile), int16_t(12));
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(0));
    }

    // A start during a game first records that game, not won, with its
    // running score and moves, before the new deal touches anything.
    void startDuringGame()
    {
        Flow f;
        const std::optional<DealtRun> run = findDealtRun();
        QVERIFY(run);
        mGen::StartGame(VerticalScorpion, GameNumberValue(run->number));
        f.now = f.now.addSecs(10);
        QCOMPARE(mScore::CurrentScore(), int16_t(127));
        QCOMPARE(TransLog.GetTransID(), int16_t(13));
        std::optional<Counts> atTitle;
        int progressAtTitle = 1;
        int logAtTitle = -1;
        f.hooks.onTitle = [&] {
            atTitle = record();
            progressAtTitle = mGen::GameInProgress;
            logAtTitle = TransLog.LastTrans();
        };

        mGen::StartGame(Spider, GameNumberValue(4711.0));

        QVERIFY(atTitle);
        QCOMPARE(*atTitle, (Counts{1, 0, 127, 13}));
        QCOMPARE(progressAtTitle, 0);
        QCOMPARE(logAtTitle, 0);
        QCOMPARE(record(), (Counts{1, 0, 127, 13}));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QCOMPARE(CurGame.Name(), QStringLiteral("Spider"));
        QCOMPARE(mGen::GameStartTime, f.now);
    }

    // The clock starts once the deal is laid out; it reads 0 during a deal
    // and with no game, whatever GameStartTime holds.
    void startTimeAfterDeal()
    {
        Flow f;
        mGen::GameStartTime = Start.addDays(-1);
        QCOMPARE(mFunc::ElapsedSeconds(), 0);
        int pumps = 0;
        int faults = 0;
        f.play.surface.onProcessEvents = [&] {
            ++pumps;
            if (mGen::GameInProgress != 0 || mFunc::ElapsedSeconds() != 0 || !mGen::DealInProgress())
                ++faults;
            f.now = f.now.addSecs(1);
        };

        mGen::StartGame(Spider, GameNumberValue(99.0));

        QVERIFY(pumps >= 104);
        QCOMPARE(faults, 0);
        QCOMPARE(mGen::GameStartTime, f.now);
        QCOMPARE(mFunc::ElapsedSeconds(), 0);
        f.now = f.now.addSecs(7);
        QCOMPARE(mFunc::FormatTime(mFunc::ElapsedSeconds()), QStringLiteral("0:00:07"));
        f.now = f.now.addSecs(3600);
        QCOMPARE(mFunc::ElapsedSeconds(), 3607);

        f.play.surface.onProcessEvents = {};
        const QDateTime started = mGen::GameStartTime;
        mGen::EndGame(0);
        QCOMPARE(mFunc::ElapsedSeconds(), 0);
        QCOMPARE(mGen::GameStartTime, started);
    }

    // Whole seconds from the start, truncated; held at the 32-bit end.
    void elapsed_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<int>("inProgress");
        QTest::addColumn<int>("seconds");
        QTest::newRow("at the start") << qint64(0) << qint64(0) << -1 << 0;
        QTest::newRow("2.999 s") << qint64(0) << qint64(2999) << -1 << 2;
        QTest::newRow("1.2 s across two second marks") << qint64(900) << qint64(2100) << -1 << 1;
        QTest::newRow("clock set back") << qint64(0) << qint64(-5000) << -1 << 0;
        QTest::newRow("no game") << qint64(0) << qint64(3600000) << 0 << 0;
        QTest::newRow("32-bit end") << qint64(0) << qint64(Max32) * 1000 << -1 << Max32;
        QTest::newRow("beyond 32 bits") << qint64(0) << (qint64(Max32) + 10) * 1000 << -1 << Max32;
    }
    void elapsed()
    {
        QFETCH(qint64, startMs);
        QFETCH(qint64, nowMs);
        QFETCH(int, inProgress);
        QFETCH(int, seconds);
        Flow f;
        mGen::GameInProgress = int16_t(inProgress);
        mGen::GameStartTime = Start.addMSecs(startMs);
        f.now = Start.addMSecs(nowMs);
        QCOMPARE(mFunc::ElapsedSeconds(), seconds);
    }

    // Without a clock of its own the game reads the system clock in UTC.
    void systemClock()
    {
        PlayFixture f;
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime now = mFunc::Now();
        QCOMPARE(now.timeSpec(), Qt::UTC);
        QVERIFY(before.msecsTo(now) >= 0);
        QVERIFY(now.msecsTo(QDateTime::currentDateTimeUtc()) >= 0);
    }

    void formatTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0:00:00";
        QTest::newRow("59") << 59 << "0:00:59";
        QTest::newRow("60") << 60 << "0:01:00";
        QTest::newRow("3725") << 3725 << "1:02:05";
        QTest::newRow("86399") << 86399 << "23:59:59";
        QTest::newRow("a day") << 86400 << "24:00:00";
        QTest::newRow("25 hours") << 90000 << "25:00:00";
        QTest::newRow("61 hours") << 219600 << "61:00:00";
        QTest::newRow("32-bit end") << Max32 << "596523:14:07";
        QTest::newRow("-1") << -1 << "0:00:00";
        QTest::newRow("32-bit start") << Min32 << "0:00:00";
    }
    void formatTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(mFunc::FormatTime(seconds), text);
    }

    // The end records the game, stops it, replaces the log and clears the
    // table; number, start time, definition and piles stay. A second end
    // finds no game and records nothing.
    void endGame()
    {
        Flow f;
        mGen::StartGame(Spider, GameNumberValue(4711.0));
        const int16_t top0 = CurDeal.GetTopPicID(Home, 0);
        CurDeal.MoveCard(top0, Home, 1, int16_t(CurDeal.GetTop(Home, 1) + 1), MoveMode::MoveNormal, 0, 0, 0);
        QCOMPARE(TransLog.GetTransID(), int16_t(1));
        f.now = f.now.addSecs(6);
        const uint64_t serial = TransLog.Serial();
        const QDateTime started = mGen::GameStartTime;
        const int16_t top1 = CurDeal.GetTop(Home, 1);

        mGen::EndGame(0);

        QCOMPARE(record(), (Counts{1, 0, -2, 1}));
        QCOMPARE(mGen::GameInProgress, int16_t(0));
        QVERIFY(TransLog.Serial() != serial);
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        for (ControlArray a : Arrays) {
            QCOMPARE(f.play.surface.CountElements(a), int16_t(1));
            QVERIFY(!f.play.surface.IsVisible({a, 0}));
        }
        QCOMPARE(Controls().PicCards.Count(), int16_t(1));
        QCOMPARE(Controls().PicHome.Count(), int16_t(1));
        QCOMPARE(Controls().PicRight.Count(), int16_t(1));
        QCOMPARE(Controls().PicRes.Count(), int16_t(1));
        QCOMPARE(Controls().PicWaste.Count(), int16_t(1));
        QCOMPARE(mGen::GameNumber.Text(), QStringLiteral("4711"));
        QCOMPARE(mGen::GameStartTime, started);
        QCOMPARE(CurGame.Name(), QStringLiteral("Spider"));
        QCOMPARE(CurDeal.GetTop(Home, 1), top1);
        QCOMPARE(CurDeal.GetTopPicID(Home, 1), top0);

        mGen::EndGame(0);
        mGen::EndGame(1);
        QCOMPARE(record(), (Counts{1, 0, -2, 1}));

        // The next start finds a clear table.
        mGen::StartGame(VerticalScorpion, GameNumberValue(1.0));
        QCOMPARE(f.play.surface.CountElements(ControlArray::Cards), int16_t(52));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
    }

    // The dialog opens when a move puts the last card on the foundations,
    // while the game is in progress, and once: here it ends the game as the
    // game-won dialog does.
    void winningMove_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("run");  // the last move completes a run
        QTest::addColumn<int>("inProgress");
        QTest::addColumn<int>("wins");
        QTest::newRow("last card onto the foundation") << 13 << false << -1 << 1;
        QTest::newRow("one card short") << 14 << false << -1 << 0;
        QTest::newRow("no game in progress") << 13 << false << 0 << 0;
        QTest::newRow("a run completes the game") << 13 << true << -1 << 1;
    }
    void winningMove()
    {
        QFETCH(int, cards);
        QFETCH(bool, run);
        QFETCH(int, inProgress);
        QFETCH(int, wins);
        Flow f;
        arranged::TableOf(int16_t(cards));
        int16_t last = -1;
        if (run) {
            for (int16_t n = 12; n >= 1; --n)
                arranged::Lay(Home, 0, CardSuit::Spades, n);
            last = arranged::Lay(Home, 1, CardSuit::Spades, 0);
        } else {
            for (int16_t i = 0; i < 12; ++i)
                arranged::Lay(Goal, 0, CardSuit::Hearts, i);
            while (CurDeal.GetTop(Stock, 0) >= 0)
                last = arranged::Lay(Home, 0, CardSuit::Hearts, 12);
        }
        mGen::GameInProgress = int16_t(inProgress);
        mGen::GameStartTime = Start;
        f.now = Start.addSecs(30);
        f.hooks.onWin = [] { mGen::EndGame(1); };

        CurDeal.MoveCard(last, run ? Home : Goal, 0, int16_t(CurDeal.GetTop(run ? Home : Goal, 0) + 1),
                         MoveMode::MoveNormal, 0, 0, 0);

        QCOMPARE(f.hooks.wins, wins);
        if (wins == 0) {
            QCOMPARE(mGen::GameInProgress, int16_t(inProgress));
            QCOMPARE(record(), Counts{});
            return;
        }
        QCOMPARE(f.hooks.progressAtWin, -1);
        // 13 cards after 30 s; the completing move and the run's records so far.
        QCOMPARE(record(), (Counts{1, 1, 120, run ? 14 : 1}));
        QCOMPARE(mGen::GameInProgress, int16_t(0));
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
    }

    // An undo or a redo can put the last card on the foundations: the
    // game-won dialog then ends the game and starts the next one inside the
    // move. Undo All and Redo All stop there and leave the next game's moves
    // alone (its deal put a run on a foundation: thirteen logged moves).
    void replayAllStopsAtTheEndOfItsGame_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("undo all") << true;
        QTest::newRow("redo all") << false;
    }
    void replayAllStopsAtTheEndOfItsGame()
    {
        QFETCH(bool, undo);
        Flow f;
        const std::optional<DealtRun> run = findDealtRun();
        QVERIFY2(run, "no Vertical Scorpion deal with exactly one run among numbers 1 to 200");

        // Twelve Hearts on a foundation and the King beside them; two moves
        // of the King, made while no game is in progress so that none wins.
        arranged::TableOf(13);
        for (int16_t i = 0; i < 12; ++i)
            arranged::Lay(Goal, 0, CardSuit::Hearts, i);
        const int16_t king = arranged::Lay(undo ? Goal : Home, 0, CardSuit::Hearts, 12);
        if (undo) {
            CurDeal.MoveCard(king, Home, 0, 0, MoveMode::MoveNormal, 0);
            CurDeal.MoveCard(king, Home, 1, 0, MoveMode::MoveNormal, 0);
        } else {
            CurDeal.MoveCard(king, Home, 1, 0, MoveMode::MoveNormal, 0);
            CurDeal.MoveCard(king, Goal, 0, 12, MoveMode::MoveNormal, 0);
            int16_t speed = 0;
            TransLog.UndoAll(speed);
        }
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(12));
        mGen::GameInProgress = -1;
        mGen::GameStartTime = Start;
        f.hooks.onWin = [&] {
            mGen::EndGame(1);
            mGen::StartGame(VerticalScorpion, GameNumberValue(run->number));
        };

        int16_t speed = 0;
        if (undo)
            TransLog.UndoAll(speed);
        else
            TransLog.RedoAll(speed);

        QCOMPARE(f.hooks.wins, 1);
        QCOMPARE(record().games, 1);
        QCOMPARE(record().wins, 1);
        QCOMPARE(CurGame.Name(), QStringLiteral("Vertical Scorpion"));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QCOMPARE(TransLog.CurTrans(), int16_t(13));
        QCOMPARE(TransLog.LastTrans(), int16_t(13));
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(13));
        QCOMPARE(CurDeal.GetTop(Home, run->pile), int16_t(-1));
    }

    // The check itself opens the dialog at every call that finds all cards
    // on the foundations, and at no other.
    void checkWin()
    {
        Flow f;
        arranged::TableOf(13);
        for (int16_t i = 0; i < 12; ++i)
            arranged::Lay(Goal, 0, CardSuit::Hearts, i);
        mGen::GameInProgress = -1;
        mGen::CheckWin();
        QCOMPARE(f.hooks.wins, 0);
        mGen::GameInProgress = 0;  // the move itself checks no win then
        arranged::Lay(Goal, 0, CardSuit::Hearts, 12);
        mGen::GameInProgress = -1;
        mGen::CheckWin();
        QCOMPARE(f.hooks.wins, 1);
        QCOMPARE(f.hooks.progressAtWin, -1);
    }

    // A start or an end of a game that arrives while a deal is laid out is
    // dropped: the deal finishes as it would alone, and nothing is recorded
    // beyond the game that the start itself ended.
    void commandsDuringDeal_data()
    {
        QTest::addColumn<bool>("gameBefore");
        QTest::newRow("no game before") << false;
        QTest::newRow("a game in progress before") << true;
    }
    void commandsDuringDeal()
    {
        QFETCH(bool, gameBefore);
        QStringList alone;
        QList<int> aloneCounts;
        int16_t aloneLog = 0;
        {
            Flow ref;
            mGen::StartGame(Spider, GameNumberValue(4711.0));
            alone = arranged::Layout();
            aloneCounts = elementCounts(ref.play.surface);
            aloneLog = TransLog.LastTrans();
        }

        Flow f;
        QStringList titles;
        Counts recorded;  // what the start itself records: the game it ends
        if (gameBefore) {
            mGen::StartGame(VerticalScorpion, GameNumberValue(5.0));
            titles << f.hooks.titles;
            f.now = f.now.addSecs(10);
            recorded = {1, 0, mScore::CurrentScore(), TransLog.GetTransID()};
        }
        int inside = 0;
        int faults = 0;
        f.play.surface.onProcessEvents = [&] {
            if (!mGen::DealInProgress()) {
                ++faults;
                return;
            }
            ++inside;
            mGen::StartGame(Arena, GameNumberValue(777.0));
            mGen::EndGame(0);
            if (mGen::GameInProgress != 0 || CurGame.Name() != QLatin1String("Spider"))
                ++faults;
        };

        mGen::StartGame(Spider, GameNumberValue(4711.0));
        f.play.surface.onProcessEvents = {};

        QVERIFY(inside >= 104);
        QCOMPARE(faults, 0);
        QVERIFY(!mGen::DealInProgress());
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QCOMPARE(CurGame.Name(), QStringLiteral("Spider"));
        QCOMPARE(Registry.LastGameID(), Spider);
        QCOMPARE(mGen::GameNumber.Text(), QStringLiteral("4711"));
        QCOMPARE(f.hooks.titles, titles << QStringLiteral("Tavrenne [Spider] [Player 1] [4711]"));
        QCOMPARE(arranged::Layout(), alone);
        QCOMPARE(elementCounts(f.play.surface), aloneCounts);
        QCOMPARE(TransLog.LastTrans(), aloneLog);
        QCOMPARE(record(), recorded);

        // Once the deal is done the commands work again.
        mGen::EndGame(0);
        QCOMPARE(record().games, recorded.games + 1);
        QCOMPARE(mGen::GameInProgress, int16_t(0));
    }
};

TAVRENNE_TEST(TestGameFlow)
#include "tst_game_flow.moc"
