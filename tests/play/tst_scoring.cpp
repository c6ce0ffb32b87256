#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "player_counts.h"
#include "test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTest>
#include <limits>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace CellKind;

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

const QDateTime Start(QDate(2024, 3, 31), QTime(0, 30), Qt::UTC);

// A play state with a clock of its own and a store in a fresh folder.
struct ScoreFixture {
    ScoreFixture() { mFunc::SetClock([this] { return now; }); }
    ~ScoreFixture() { mFunc::SetClock({}); }
    ScoreFixture(const ScoreFixture&) = delete;
    ScoreFixture& operator=(const ScoreFixture&) = delete;

    // A Spider-family table of 104 cards, all face down on the stock, with
    // `goalCards` of them dealt onto goal piles 0 to 3 in turn.
    void table(int goalCards)
    {
        CurGame.Base(QStringLiteral("Test"), 11550, 200, 104);
        CurGame.Home(10, 1, 44, false, 1, true, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0);
        CurGame.Goal(8, 2, 0, 13, false, 2130, 0, 1115);
        CurGame.Stock(1, 1, 1, 532, 0, 30);
        CurGame.Waste(1, 532, 1500, 0, 0, 30);
        CurGame.Ext(QStringLiteral("Spider"), true, -1);
        CurDeal.Init(GameNumberValue(1.0));
        for (int16_t id = 0; id < 104; ++id) {
            if (!Controls().PicCards.Exists(id))
                Controls().PicCards.Load(id);
            // Ranks that never make a run.
            Controls().PicCards[id].SetValue(CardSuit::Clubs, int16_t(1 + id % 12), 3);
            CurDeal.MoveCard(id, Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
        }
        for (int i = 0; i < goalCards; ++i) {
            const int16_t g = int16_t(i % 4);
            CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Goal, g, int16_t(CurDeal.GetTop(Goal, g) + 1),
                             MoveMode::MoveDeal, 0, 0, 0);
        }
    }

    // Logged moves of the stock's top card onto tableau pile 1.
    static void play(int moves)
    {
        for (int i = 0; i < moves; ++i)
            CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Home, 1, int16_t(CurDeal.GetTop(Home, 1) + 1),
                             MoveMode::MoveNormal, 0, 0, 0);
    }

    // A game in progress for `seconds`.
    void running(qint64 seconds, int16_t inProgress = -1)
    {
        mGen::GameInProgress = inProgress;
        mGen::GameStartTime = Start;
        now = Start.addSecs(seconds);
    }

    PlayFixture play_;
    SettingsSandbox sandbox;
    QDateTime now = Start;
};


void setCounts(PlayerSlot s, const Counts& c)
{
    Registry.SetPlayerGames(s, int16_t(c.games));
    Registry.SetPlayerWin(s, int16_t(c.wins));
    Registry.SetPlayerScore(s, int32_t(c.score));
    Registry.SetPlayerMoves(s, int32_t(c.moves));
}

QString playerText(const QString& key)
{
    return SettingsSandbox::readText(QStringLiteral("Players"), key).value_or(QStringLiteral("<missing>"));
}

QString childProgram() { return QStringLiteral(TAVRENNE_SETTINGS_CHILD); }

QString dataText(const QString& key)
{
    return SettingsSandbox::readText(QStringLiteral("Data"), key).value_or(QStringLiteral("<missing>"));
}


// Counts the new versions of one file while it lives: files that appear under
// its name, made or moved there, as the kernel reports them for its folder.
class FileWrites {
public:
    explicit FileWrites(const QString& file)
        : m_name(QFile::encodeName(QFileInfo(file).fileName()))
    {
        const QString folder = QFileInfo(file).path();
        QDir().mkpath(folder);
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE);
    }
    ~FileWrites() { ::close(m_fd); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    int count()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t got = 0;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && QByteArray(event->name) == m_name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};

} // namespace

Q_DECLARE_METATYPE(Counts)

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    // 10 points a foundation card, less a third of a point a second, rounded.
    void runningScore_data()
    {
        QTest::addColumn<int>("goalCards");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("score");
        QTest::newRow("0 s") << 0 << qint64(0) << 0;
        QTest::newRow("1 s") << 0 << qint64(1) << 0;
        QTest::newRow("2 s") << 0 << qint64(2) << -1;
        QTest::newRow("3 s") << 0 << qint64(3) << -1;
        QTest::newRow("4 s") << 0 << qint64(4) << -1;
        QTest::newRow("5 s") << 0 << qint64(5) << -2;
        QTest::newRow("13 cards, 100 s") << 13 << qint64(100) << 97;
        QTest::newRow("52 cards, 600 s") << 52 << qint64(600) << 320;
        QTest::newRow("104 cards, 300 s") << 104 << qint64(300) << 940;
        // 32768 points lost exactly, then beyond the 16-bit range.
        QTest::newRow("98304 s") << 0 << qint64(98304) << -32768;
        QTest::newRow("200000 s") << 0 << qint64(200000) << -32768;
        QTest::newRow("68 years") << 104 << qint64(Max32) << -32768;
        // A clock set back before the start counts no time.
        QTest::newRow("clock set back") << 13 << qint64(-100) << 130;
    }
    void runningScore()
    {
        QFETCH(int, goalCards);
        QFETCH(qint64, seconds);
        QFETCH(int, score);
        ScoreFixture f;
        f.table(goalCards);
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(goalCards));
        f.running(seconds);
        try {
            QCOMPARE(mScore::CurrentScore(), int16_t(score));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Only a game in progress (exactly -1) has a score.
    void noGameNoScore_data()
    {
        QTest::addColumn<int>("inProgress");
        QTest::newRow("no game") << 0;
        QTest::newRow("not exactly -1") << 1;
    }
    void noGameNoScore()
    {
        QFETCH(int, inProgress);
        ScoreFixture f;
        f.table(52);
        f.running(600, int16_t(inProgress));
        QCOMPARE(mScore::CurrentScore(), int16_t(0));
    }

    // One game more, a win only for Won 1, the running score and the moves up
    // to the log position; the other slots and the game are left alone.
    void recordGame_data()
    {
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("goalCards");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<Counts>("added");
        QTest::newRow("not won, slow start") << 0 << 0 << 10 << Counts{1, 0, -3, 2};
        QTest::newRow("won") << 1 << 13 << 100 << Counts{1, 1, 97, 2};
        QTest::newRow("Won -1") << -1 << 13 << 100 << Counts{1, 0, 97, 2};
        QTest::newRow("Won 2") << 2 << 0 << 10 << Counts{1, 0, -3, 2};
    }
    void recordGame()
    {
        QFETCH(int, won);
        QFETCH(int, goalCards);
        QFETCH(int, seconds);
        QFETCH(Counts, added);
        ScoreFixture f;
        QVERIFY(f.sandbox.isValid());
        Registry.SetPlayerName(1, QStringLiteral("Ann"));
        Registry.SetPlayerName(2, QStringLiteral("Bo"));
        const Counts before{5, 2, 100, 40};
        setCounts(1, before);
        setCounts(2, {7, 7, 7, 7});
        f.table(goalCards);
        f.play(3);
        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.GetTransID(), int16_t(2));
        f.running(seconds);
        const int16_t lastTrans = TransLog.LastTrans();
        FileWrites writes(SettingsSandbox::storeFile());

        mScore::RecordGameResult(int16_t(won));

        // One replacement of the file: a kill leaves all four figures or none.
        QCOMPARE(writes.count(), 1);
        QCOMPARE(countsOf(1), (Counts{before.games + added.games, before.wins + added.wins,
                                      before.score + added.score, before.moves + added.moves}));
        QCOMPARE(countsOf(2), (Counts{7, 7, 7, 7}));
        QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Ann"));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QCOMPARE(TransLog.LastTrans(), lastTrans);
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(goalCards));
    }

    // Two instances on one settings file record games at the same moment:
    // every game counts, each with all four figures.
    void twoInstancesRecordAtOnce()
    {
        SettingsSandbox sandbox;
        setCounts(1, {3, 2, 40, 50});
        Registry.SetPlayerName(1, QStringLiteral("Ann"));
        const int each = 40;
        QProcess first, second;
        for (QProcess* child : {&first, &second})
            child->start(childProgram(), {sandbox.path(), QStringLiteral("record"), QString::number(each)});
        for (QProcess* child : {&first, &second}) {
            QVERIFY(child->waitForFinished(120000));
            QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0,
                     child->readAllStandardError().constData());
        }
        Registry.Refresh();
        // Each game: one win, a score of -2 and 3 moves.
        QCOMPARE(countsOf(1), (Counts{3 + 2 * each, 2 + 2 * each, 40 - 2 * 2 * each, 50 + 3 * 2 * each}));
        QVERIFY(Registry.CanSave());
    }

    // An instance killed at any moment of recording leaves each record whole
    // or not there, and the file writable at once.
    void killedWhileRecording()
    {
        SettingsSandbox sandbox;
        Registry.SetPlayerName(1, QStringLiteral("Ann"));
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int recorded = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.start(childProgram(), {sandbox.path(), QStringLiteral("record"), QStringLiteral("0")});
            QVERIFY(child.waitForStarted());
            // Killed after some records, at a moment within the next one.
            const int wait = int(random.bounded(1, 4));
            QByteArray output;
            while (output.count("recorded ") < wait && child.waitForReadyRead(30000))
                output += child.readAllStandardOutput();
            QThread::usleep(random.bounded(3000));
            child.kill();
            QVERIFY(child.waitForFinished(30000));
            output += child.readAllStandardOutput();
            const int reported = int(output.count("recorded "));

            Registry.Refresh();
            const Counts now = countsOf(1);
            const QString at = QStringLiteral("round %1 (seed %2): games %3 wins %4 score %5 moves %6")
                                   .arg(round).arg(seed).arg(now.games).arg(now.wins).arg(now.score).arg(now.moves);
            QVERIFY2(now.games >= recorded + reported && now.games <= recorded + reported + 1, qPrintable(at));
            QVERIFY2(now == (Counts{now.games, now.games, -2LL * now.games, 3LL * now.games}), qPrintable(at));
            recorded = now.games;
        }
        Registry.SetPlayerGames(1, 0);
        QVERIFY(Registry.CanSave());
        QCOMPARE(SettingsSandbox::readText(QStringLiteral("Players"), QStringLiteral("PlayerGames1")),
                 std::optional<QString>(QStringLiteral("0")));
    }

    // A game of more moves than the 16-bit move count shows is recorded in full.
    void longMoveLog()
    {
        ScoreFixture f;
        f.table(0);
        f.play(1);
        const int16_t id = CurDeal.GetTopPicID(Home, 1);
        for (int i = 1; i < 33000; ++i)
            CurDeal.MoveCard(id, Home, int16_t(1 + i % 2), 0, MoveMode::MoveNormal, 0, 0, 0);
        QCOMPARE(TransLog.GetTransID(), int16_t(32767));
        QCOMPARE(TransLog.MoveCount(), 33000);
        f.running(0);

        mScore::RecordGameResult(0);

        QCOMPARE(Registry.GetPlayerMoves(1), 33000);
    }

    // A current slot that is free gets nothing: the game goes to the first
    // used slot, whose player is the one shown as current.
    void freeCurrentSlot()
    {
        ScoreFixture f;
        Registry.SetPlayerName(1, QStringLiteral("Ann"));
        setCounts(1, {1, 1, 1, 1});
        setCounts(4, {3, 1, -50, 9});
        Registry.SetCurPlayerInx(QStringLiteral("4"));
        f.table(0);
        f.running(10);

        mScore::RecordGameResult(0);

        QCOMPARE(countsOf(4), (Counts{3, 1, -50, 9}));
        QCOMPARE(countsOf(1), (Counts{2, 1, -2, 1}));
        QCOMPARE(Registry.GetPlayerName(4), QString());
        QCOMPARE(mScore::CurrentPlayerName(), QStringLiteral("Ann"));
    }

    // A CurPlayerInx that names no slot 1 to 10 reads as slot 1; a number
    // with a fraction is rounded as every stored number is.
    void currentSlot_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("slot");
        QTest::newRow("missing") << QString() << 1;
        QTest::newRow("abc") << "abc" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("11") << "11" << 1;
        QTest::newRow("-3") << "-3" << 1;
        QTest::newRow("70000") << "70000" << 1;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
    }
    void currentSlot()
    {
        QFETCH(QString, stored);
        QFETCH(int, slot);
        ScoreFixture f;
        for (PlayerSlot s = 1; s <= 10; ++s)
            Registry.SetPlayerName(s, QStringLiteral("P%1").arg(s));
        if (!stored.isNull())
            SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("CurPlayerInx"), stored);
        f.table(0);
        f.running(0);

        QCOMPARE(mScore::CurrentPlayerSlot(), PlayerSlot(slot));
        QCOMPARE(mScore::CurrentPlayerName(), QStringLiteral("P%1").arg(slot));
        try {
            mScore::RecordGameResult(0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        for (PlayerSlot s = 1; s <= 10; ++s)
            QCOMPARE(Registry.GetPlayerGames(s), int16_t(s == slot ? 1 : 0));
        // The stored text itself is not rewritten.
        QCOMPARE(dataText(QStringLiteral("CurPlayerInx")), stored.isNull() ? QStringLiteral("<missing>") : stored);
    }

    // A stored slot with no player in it falls back to the first used slot,
    // for the name and for the recording alike.
    void currentSlotWithoutPlayer_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("slot");
        QTest::newRow("a free slot") << "3" << QList<int>{2, 4} << 2;
        QTest::newRow("free slot 1") << "1" << QList<int>{5} << 5;
        QTest::newRow("not a number") << "abc" << QList<int>{4, 7} << 4;
        QTest::newRow("out of range") << "12" << QList<int>{9} << 9;
        QTest::newRow("a used slot") << "7" << QList<int>{4, 7} << 7;
        QTest::newRow("no player at all") << "3" << QList<int>{} << 1;
    }
    void currentSlotWithoutPlayer()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, used);
        QFETCH(int, slot);
        ScoreFixture f;
        for (int s : used)
            Registry.SetPlayerName(PlayerSlot(s), QStringLiteral("P%1").arg(s));
        SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("CurPlayerInx"), stored);
        f.table(0);
        f.running(0);
        QCOMPARE(mScore::CurrentPlayerSlot(), PlayerSlot(slot));
        mScore::RecordGameResult(0);
        QCOMPARE(Registry.GetPlayerGames(PlayerSlot(slot)), int16_t(1));
    }

    // Totals at the end of their width stay there.
    void heldTotals_data()
    {
        QTest::addColumn<Counts>("before");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("goalCards");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<Counts>("after");
        QTest::newRow("at the top") << Counts{32767, 32767, Max32, Max32} << 1 << 13 << 100
                                    << Counts{32767, 32767, Max32, Max32};
        QTest::newRow("score at the bottom, a very long game")
            << Counts{0, 0, Min32, Max32 - 1} << 0 << 0 << 200000 << Counts{1, 0, Min32, Max32};
    }
    void heldTotals()
    {
        QFETCH(Counts, before);
        QFETCH(int, won);
        QFETCH(int, goalCards);
        QFETCH(int, seconds);
        QFETCH(Counts, after);
        ScoreFixture f;
        setCounts(1, before);
        f.table(goalCards);
        f.play(2);
        f.running(seconds);
        try {
            mScore::RecordGameResult(int16_t(won));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(countsOf(1), after);
    }

    // EnsureDefaultPlayer on a store without players: one write puts
    // "Player 1", ID 100 and four zero counts into slot 1, over any counts a
    // freed slot left there. CurPlayerInx stays unwritten: its default is 1.
    void defaultPlayer_data()
    {
        QTest::addColumn<bool>("staleCounts");
        QTest::newRow("empty store") << false;
        QTest::newRow("freed slot 1 with counts") << true;
    }
    void defaultPlayer()
    {
        QFETCH(bool, staleCounts);
        ScoreFixture f;
        if (staleCounts) {
            Registry.SetPlayerName(1, QString());
            setCounts(1, {9, 4, -700, 300});
        }
        QCOMPARE(mScore::PlayerCount(), int16_t(0));
        FileWrites writes(SettingsSandbox::storeFile());

        mScore::EnsureDefaultPlayer();

        QCOMPARE(writes.count(), 1);
        QCOMPARE(playerText(QStringLiteral("PlayerName1")), QStringLiteral("Player 1"));
        QCOMPARE(playerText(QStringLiteral("PlayerUID1")), QStringLiteral("100"));
        for (const char* key : {"PlayerGames1", "PlayerWin1", "PlayerScore1", "PlayerMoves1"})
            QCOMPARE(playerText(QLatin1String(key)), QStringLiteral("0"));
        QCOMPARE(dataText(QStringLiteral("CurPlayerInx")), QStringLiteral("<missing>"));
        QCOMPARE(mScore::PlayerCount(), int16_t(1));
        QCOMPARE(mScore::CurrentPlayerName(), QStringLiteral("Player 1"));

        // A second call finds the player.
        Registry.SetPlayerGames(1, 3);
        mScore::EnsureDefaultPlayer();
        QCOMPARE(Registry.GetPlayerGames(1), int16_t(3));
    }

    // Any player in any slot, even a name of blanks, leaves the store alone.
    void existingPlayer_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::newRow("slot 7") << 7 << "Cy";
        QTest::newRow("blanks in slot 10") << 10 << "  ";
    }
    void existingPlayer()
    {
        QFETCH(int, slot);
        QFETCH(QString, name);
        ScoreFixture f;
        Registry.SetPlayerName(PlayerSlot(slot), name);

        mScore::EnsureDefaultPlayer();

        QCOMPARE(mScore::PlayerCount(), int16_t(1));
        QCOMPARE(playerText(QStringLiteral("PlayerName1")), QStringLiteral("<missing>"));
        QCOMPARE(playerText(QStringLiteral("PlayerUID1")), QStringLiteral("<missing>"));
        QCOMPARE(mScore::CurrentPlayerName(), name);  // slot 1 is free: the first used one
    }

    void playerCount()
    {
        ScoreFixture f;
        for (int s : {1, 4, 10})
            Registry.SetPlayerName(PlayerSlot(s), QStringLiteral("P%1").arg(s));
        Registry.SetPlayerName(5, QString());
        QCOMPARE(mScore::PlayerCount(), int16_t(3));
        for (PlayerSlot s = 1; s <= 10; ++s)
            Registry.SetPlayerName(s, QStringLiteral("P%1").arg(s));
        QCOMPARE(mScore::PlayerCount(), int16_t(10));
    }

    // The four counts become 0; name and ID stay.
    void resetStats()
    {
        ScoreFixture f;
        Registry.SetPlayerName(5, QStringLiteral("Di"));
        Registry.SetPlayerUID(5, 4321);
        setCounts(5, {8, 3, -12, 77});
        setCounts(6, {1, 1, 1, 1});

        mScore::ResetPlayerStats(5);

        QCOMPARE(countsOf(5), Counts{});
        for (const char* key : {"PlayerGames5", "PlayerWin5", "PlayerScore5", "PlayerMoves5"})
            QCOMPARE(playerText(QLatin1String(key)), QStringLiteral("0"));
        QCOMPARE(Registry.GetPlayerName(5), QStringLiteral("Di"));
        QCOMPARE(Registry.GetPlayerUID(5), int16_t(4321));
        QCOMPARE(countsOf(6), (Counts{1, 1, 1, 1}));
    }
};

TAVRENNE_TEST(TestScoring)
#include "tst_scoring.moc"
