/*
 * Plays cards on a headless table through the global CurGame, CurDeal, Controls() and TransLog,
 * then undoes and redoes the logged moves and compares the results with text snapshots of the
 * piles. The surface turns drawing calls into lists, so a test can also check how many repaints a
 * move took and in which order cards, faces and sounds changed. Most tests build a LogTable first,
 * which sets up the game and replaces the log; because that state is global, a test depends on
 * starting with its own table or fixture. Cards are laid in a mode that is not logged, so record
 * numbers count just the moves under test.
 */
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "records/sound_requests.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QTest>
#include <functional>
#include <vector>

namespace {

// Counts the repaints of every card placement (speed s gives s + 1 repaints,
// below 1 one) and keeps the order of placements, face changes and sounds.
class RecordingSurface : public HeadlessSurface {
public:
    struct Placement {
        int16_t card;
        int repaints;
    };

    // Bringing a card to the front is taken as the start of its placement: a new entry opens with
    // no repaints, and the repaints that follow are counted on it.
    void BringToFront(ControlId id) override
    {
        HeadlessSurface::BringToFront(id);
        if (id.array != ControlArray::Cards || !recording)
            return;
        placements.push_back({id.index, 0});
        events << QStringLiteral("place %1").arg(id.index);
    }
    void RepaintTable() override
    {
        HeadlessSurface::RepaintTable();
        // A repaint belongs to the latest placement, so one that comes before any placement is not
        // counted.
        if (recording && !placements.empty())
            ++placements.back().repaints;
        // The hook runs after the count and even with recording off. It lets a test act in the
        // middle of a move, while the card is still being placed.
        if (onRepaint)
            onRepaint();
    }
    void ShowPicture(ControlId id, int number, bool inverted) override
    {
        HeadlessSurface::ShowPicture(id, number, inverted);
        // A picture number above 100 is noted as face down, any other as face up.
        if (id.array == ControlArray::Cards && recording)
            events << QStringLiteral("card %1 %2").arg(id.index).arg(number > 100 ? "down" : "up");
    }

    // Leaves the hook, the recording switch and the table's separate list of sounds as they are;
    // tests that check sounds twice empty that list themselves.
    void clear()
    {
        placements.clear();
        events.clear();
    }
    std::vector<int> repaintsPerPlacement() const
    {
        std::vector<int> r;
        for (const Placement& p : placements)
            r.push_back(p.repaints);
        return r;
    }

    // Switched off for very long runs, where the lists would grow with each move.
    bool recording = true;
    std::vector<Placement> placements;
    QStringList events;
    std::function<void()> onRepaint;
};

// A 52-card table: ten tableau piles, a stock, a waste and eight foundations.
// Nothing builds on anything, so automatic play never moves a card.
struct LogTable {
    PlayFixture f;
    RecordingSurface surface;
    QStringList sounds;

    LogTable()
    {
        // The surface is installed by address and the sound handler below captures this, so a
        // table must stay where it was built for as long as it is used.
        InstallSurface(&surface);
        ResetTableControls();
        mGen::GameInProgress = 0;
        CurGame.Base(QStringLiteral("Log test"), 10000, 200, 52);
        CurGame.Home(10, 0, 0, false, 0, true, 0, 0, 1100, 200);
        CurGame.Stock(1, 0, 1, 0, 7000);
        CurGame.Waste(1, 1200, 7000);
        CurGame.Goal(8, 0, 0, 0, false, 2400, 7000, 1100);
        CurGame.Ext(QStringLiteral("Spider"));
        CurDeal.Init(GameNumberValue(1.0));
        // Loads indexes 1 to 51; card 0 is used by the tests without being loaded here.
        for (int16_t i = 1; i < 52; ++i)
            Controls().PicCards.Load(i);
        // Each request goes into two lists: the plain names for counting, and the surface's
        // events, where its order against placements and face changes shows.
        mSound::SetSoundRequestHandler([this](const QString& name) {
            sounds << name;
            surface.events << QStringLiteral("sound ") + name;
        });
        // Done last, so each test starts with an empty log whatever ran before it.
        TransLog = cTrans();
    }
    // The handler points into this object and has to go before the members it writes to are
    // destroyed; the destructor body runs ahead of them.
    ~LogTable() { mSound::SetSoundRequestHandler({}); }

    // Lays a card on top of a pile without logging it.
    void lay(int16_t PicID, int16_t Cell, int16_t Pile, bool faceDown = false)
    {
        // A move takes its source from the card's own control. Naming a reserve slot first keeps
        // the lay from starting at whatever slot the control named before, which could belong to a
        // pile in use.
        Controls().PicCards[PicID].SetLoc(CellKind::Res, 20, 0);
        CurDeal.MoveCard(PicID, Cell, Pile, above(CurDeal.GetTop(Cell, Pile)), MoveMode::MoveDeal, 0, 0,
                         faceDown ? 1 : 0);
    }
    // Moves a card (and mCards above it) onto the top of a pile, logged.
    void move(int16_t PicID, int16_t Cell, int16_t Pile, int32_t tMod = MoveMode::MoveNormal, int16_t Speed = 0,
              int16_t mCards = 0)
    {
        // The mode is this function's own copy, so a mode rewritten by MoveCard shows in the
        // record but does not reach the caller.
        CurDeal.MoveCard(PicID, Cell, Pile, above(CurDeal.GetTop(Cell, Pile)), tMod, Speed, mCards);
    }
    // The next free position of a pile: an empty pile has top -1 and gives 0, a pile of three has
    // top 2 and gives 3.
    static int16_t above(int16_t top) { return num::Narrow16(top + 1); }

    // Every pile bottom first, with each card's face; a card whose control
    // does not name its slot is marked with "!".
    static QString snapshot()
    {
        QStringList piles;
        for (int16_t c = 0; c < PileKinds; ++c)
            for (int16_t p = 0; p < PilesPerKind; ++p) {
                const int16_t top = CurDeal.GetTop(c, p);
                // Empty piles are left out, so a table with just card 25 face up in tableau pile 1
                // reads "0/1: 25u".
                if (top < 0)
                    continue;
                QStringList cards;
                for (int16_t pos = 0; pos <= top; ++pos) {
                    const int16_t id = CurDeal.GetPicID(c, p, pos);
                    const sgCard& card = Controls().PicCards[id];
                    QString s = QString::number(id) + (card.FaceMode() == 1 ? "d" : "u");
                    // The pile store and the card control each hold the location. The mark makes a
                    // snapshot differ when the two disagree, even if the pile order is right.
                    if (card.Cell() != c || card.Pile() != p || card.Pos() != pos)
                        s += "!";
                    cards << s;
                }
                piles << QStringLiteral("%1/%2: %3").arg(c).arg(p).arg(cards.join(' '));
            }
        return piles.join(QStringLiteral(" | "));
    }
};

// Saves a record for a card placed at a slot, without moving anything.
void saveAt(int16_t PicID, int16_t Pos, int16_t DPos)
{
    // SaveTrans reads the source from the control, so Pos ends up as the record's FromPos, while
    // DPos is passed in directly.
    Controls().PicCards[PicID].SetLoc(CellKind::Home, 0, Pos);
    TransLog.SaveTrans(PicID, CellKind::Home, 1, DPos, 0, MoveMode::MoveNormal);
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestMoveLog : public QObject {
    Q_OBJECT
private slots:
    void newLogIsEmpty()
    {
        LogTable t;
        QCOMPARE(TransLog.GetTransID(), int16_t(0));
        QVERIFY(!TransLog.UndoPossible());
        QVERIFY(!TransLog.RedoPossible());
        QCOMPARE(TransLog.Capacity(), int16_t(100));
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        // Undo and Redo take the speed by reference and may change it. With nothing to replay it
        // has to come back as it was, which is checked after all four calls.
        int16_t speed = 5;
        QVERIFY(!TransLog.Undo(speed));
        QVERIFY(!TransLog.Redo(speed));
        TransLog.UndoAll(speed);
        TransLog.RedoAll(speed);
        QCOMPARE(speed, int16_t(5));
        QVERIFY(t.sounds.isEmpty());
        QVERIFY(t.surface.placements.empty());
        // Record 0 is a blank entry that stands for the state before the first move; real moves
        // are numbered from 1.
        QCOMPARE(TransLog.Record(0), TransRecord{});
    }

    void logsOnlyPlayerModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("logged");
        QTest::newRow("normal") << int(MoveMode::MoveNormal) << true;
        QTest::newRow("from face down") << int(MoveMode::MoveFromFaceDown) << true;
        QTest::newRow("replay") << int(MoveMode::MoveReplay) << false;
        QTest::newRow("deal") << int(MoveMode::MoveDeal) << false;
    }
    void logsOnlyPlayerModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, logged);
        LogTable t;
        // Cards 7, 8 and 9 take positions 0, 1 and 2. Moving card 8 with one card above it should
        // therefore log source position 1, target position 0 in the empty pile and a count of 1.
        t.lay(7, CellKind::Home, 2);
        t.lay(8, CellKind::Home, 2);
        t.lay(9, CellKind::Home, 2);
        t.move(8, CellKind::Home, 5, mode, 3, 1);
        QCOMPARE(TransLog.GetTransID(), int16_t(logged ? 1 : 0));
        // An unlogged move leaves no record 1 to compare.
        if (!logged)
            return;
        // The source comes from the card control before the card left it.
        const TransRecord expected{8, CellKind::Home, 2, 1, CellKind::Home, 5, 0, 1, mode, 0};
        QCOMPARE(TransLog.Record(1), expected);
    }

    void uncoveringMoveIsLoggedAsUncovered()
    {
        LogTable t;
        t.lay(3, CellKind::Home, 0, true);
        t.lay(4, CellKind::Home, 0);
        // A variable passed directly to MoveCard, not through move(), because the rewritten mode
        // is to be seen here: lifting card 4 turns up card 3, and both the caller and the log must
        // learn of it.
        int32_t mode = MoveMode::MoveNormal;
        CurDeal.MoveCard(4, CellKind::Home, 1, 0, mode, 0);
        QCOMPARE(mode, MoveMode::MoveUncovered);
        QCOMPARE(TransLog.Record(1).tMod, MoveMode::MoveUncovered);
        QCOMPARE(TransLog.Record(1).FromPos, int16_t(1));
    }

    void undoThenNewMoveDropsRedoTail()
    {
        LogTable t;
        for (int16_t id = 0; id < 5; ++id)
            t.lay(id, CellKind::Home, 0);
        const QString start = LogTable::snapshot();
        // Leaves cards 0 and 1 in pile 0. The next two moves take them away one at a time, giving
        // three records with different sources.
        t.move(2, CellKind::Home, 1, MoveMode::MoveNormal, 0, 2);  // a run of three
        const QString afterOne = LogTable::snapshot();
        t.move(1, CellKind::Home, 2);
        t.move(0, CellKind::Home, 3);
        const QString afterThree = LogTable::snapshot();

        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        // Undo moves just the current position back, from 3 to 2. Record 3 stays in the log, which
        // is what makes the redo possible.
        QCOMPARE(TransLog.GetTransID(), int16_t(2));
        QVERIFY(TransLog.UndoPossible());
        QVERIFY(TransLog.RedoPossible());
        QCOMPARE(TransLog.LastTrans(), int16_t(3));
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(LogTable::snapshot(), afterThree);
        QVERIFY(TransLog.Undo(speed));
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(LogTable::snapshot(), afterOne);
        QVERIFY(TransLog.Redo(speed));

        // A new move drops the one still undone.
        t.move(4, CellKind::Home, 9);
        // The position was 2 with one move still undone, so the new move becomes record 3 in place
        // of the move of card 0, and the last record is again the current one.
        QCOMPARE(TransLog.CurTrans(), int16_t(3));
        QCOMPARE(TransLog.LastTrans(), int16_t(3));
        QVERIFY(!TransLog.RedoPossible());
        QCOMPARE(TransLog.Record(3).PicID, int16_t(4));
        QVERIFY(!TransLog.Redo(speed));

        // Going all the way back shows that the overwritten record fits the two before it: a
        // leftover field of the old move would put a card in the wrong place.
        TransLog.UndoAll(speed);
        QCOMPARE(LogTable::snapshot(), start);
        QCOMPARE(TransLog.GetTransID(), int16_t(0));
    }

    void undoOfOnlyMoveLandsOnRecordZero()
    {
        LogTable t;
        t.lay(5, CellKind::Home, 4);
        t.move(5, CellKind::Home, 6);
        int16_t speed = 3;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        // The position can rest on record 0, but the record itself must stay blank.
        QCOMPARE(TransLog.Record(0), TransRecord{});
        QVERIFY(!TransLog.UndoPossible());
        QVERIFY(TransLog.RedoPossible());
        // A refused undo must not touch the table either, so card 5 is still looked for in its
        // first pile afterwards.
        QVERIFY(!TransLog.Undo(speed));
        QCOMPARE(CurDeal.GetTopPicID(CellKind::Home, 4), int16_t(5));
    }

    void capacityGrowsInStepsKeepingRecords()
    {
        // The plain fixture is enough here, since records are saved without moving cards. The
        // counts below rely on the log being empty at the start.
        PlayFixture f;
        Controls().PicCards.Load(1);
        for (int16_t n = 1; n <= 201; ++n) {
            // The target position is twice the source position, so records that were shifted,
            // swapped or lost while the list grew would show up.
            saveAt(1, n, num::Narrow16(n * 2));
            // The list grows when a record no longer fits: record 100 still fits in 100, record
            // 101 raises the capacity to 200 and record 201 raises it to 300.
            const int16_t expected = n <= 100 ? 100 : n <= 200 ? 200 : 300;
            QCOMPARE(TransLog.Capacity(), expected);
        }
        // One entry more than the capacity, because record 0 takes a place without counting as a
        // move.
        QCOMPARE(TransLog.TransList().size(), size_t(301));
        for (int16_t n = 1; n <= 201; ++n) {
            QCOMPARE(TransLog.Record(n).FromPos, n);
            QCOMPARE(TransLog.Record(n).DPos, int16_t(n * 2));
        }
        QCOMPARE(TransLog.GetTransID(), int16_t(201));
    }

    void cardFromFaceDownStockGoesBackFaceDown_data()
    {
        QTest::addColumn<bool>("toWaste");
        QTest::newRow("dealt onto the tableau") << false;
        QTest::newRow("turned onto the waste") << true;
    }
    void cardFromFaceDownStockGoesBackFaceDown()
    {
        QFETCH(bool, toWaste);
        LogTable t;
        t.lay(30, CellKind::Stock, 0, true);
        // Card 30 stays below, so undo has to put card 31 back at position 1 as well as turn it.
        t.lay(31, CellKind::Stock, 0, true);
        const QString start = LogTable::snapshot();
        // Both ways out of the stock have to log that the card lay face down, or undo would return
        // it face up.
        if (toWaste)
            CurDeal.AddtoWaste(31);
        else
            t.move(31, CellKind::Home, 3, MoveMode::MoveFromFaceDown, 5);
        const QString after = LogTable::snapshot();
        QCOMPARE(Controls().PicCards[31].FaceMode(), 0);

        int16_t speed = 0;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(LogTable::snapshot(), start);
        QCOMPARE(Controls().PicCards[31].FaceMode(), 1);
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(LogTable::snapshot(), after);
        QCOMPARE(Controls().PicCards[31].FaceMode(), 0);
    }

    void uncoveredCardTurnsBackAroundTheMove()
    {
        LogTable t;
        t.lay(10, CellKind::Home, 0, true);
        t.lay(11, CellKind::Home, 0);
        const QString start = LogTable::snapshot();
        t.move(11, CellKind::Home, 1);
        const QString after = LogTable::snapshot();
        // Card 10 has turned up because card 11 left it. That turn has no record of its own and
        // must be undone and redone together with the move.
        QCOMPARE(Controls().PicCards[10].FaceMode(), 0);

        t.surface.clear();
        int16_t speed = 2;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(LogTable::snapshot(), start);
        // Face down before the moved card comes back onto it.
        QCOMPARE(t.surface.events.first(), QStringLiteral("card 10 down"));
        QCOMPARE(t.surface.events.indexOf(QStringLiteral("place 11")), 1);

        t.surface.clear();
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(LogTable::snapshot(), after);
        // Face up only after the card has left it.
        QCOMPARE(t.surface.events.first(), QStringLiteral("place 11"));
        QCOMPARE(t.surface.events.last(), QStringLiteral("card 10 up"));
        // Turning card 10 is no placement: just card 11 is moved by the redo.
        QCOMPARE(t.surface.placements.size(), size_t(1));
    }

    void singleMoveSpeedAndSound_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("repaints");
        QTest::addColumn<bool>("sound");
        // The repaints follow from the speed, with 1 as the least: -1 and 0 both give 1, and 4
        // gives 5. The sound starts at speed 5.
        QTest::newRow("-1") << -1 << 1 << false;
        QTest::newRow("0") << 0 << 1 << false;
        QTest::newRow("4") << 4 << 5 << false;
        QTest::newRow("5") << 5 << 6 << true;
        QTest::newRow("7") << 7 << 8 << true;
    }
    void singleMoveSpeedAndSound()
    {
        QFETCH(int, speed);
        QFETCH(int, repaints);
        QFETCH(bool, sound);
        LogTable t;
        t.lay(12, CellKind::Home, 0);
        t.move(12, CellKind::Home, 1);
        t.surface.clear();

        int16_t s = int16_t(speed);
        QVERIFY(TransLog.Undo(s));
        // Replaying a single move keeps the caller's speed; groups behave differently, as the
        // tests below show.
        QCOMPARE(s, int16_t(speed));
        QCOMPARE(t.surface.repaintsPerPlacement(), std::vector<int>{repaints});
        QCOMPARE(t.sounds, sound ? QStringList{"Undo"} : QStringList{});

        t.sounds.clear();
        t.surface.clear();
        QVERIFY(TransLog.Redo(s));
        QCOMPARE(s, int16_t(speed));
        QCOMPARE(t.surface.repaintsPerPlacement(), std::vector<int>{repaints});
        QCOMPARE(t.sounds, sound ? QStringList{"Redo"} : QStringList{});
    }

    void groupOfThirteenIsOneStep()
    {
        LogTable t;
        t.lay(20, CellKind::Home, 5);
        t.lay(40, CellKind::Home, 2, true);  // the King's move turns it up
        for (int16_t id = 12; id >= 0; --id)
            t.lay(id, CellKind::Home, 2);
        // Becomes record 1, outside the group, so that an undo running past the group's start
        // would be noticed.
        t.move(20, CellKind::Home, 6);
        const QString before = LogTable::snapshot();

        TransLog.StartMulti();
        // The top card is looked up for each move, so the cards leave from 0 up to 12, and the
        // last of them uncovers card 40.
        for (int i = 0; i < 13; ++i)
            t.move(CurDeal.GetTopPicID(CellKind::Home, 2), CellKind::Goal, 0, MoveMode::MoveNormal, 3);
        TransLog.EndMulti();
        const QString after = LogTable::snapshot();
        QCOMPARE(TransLog.CurTrans(), int16_t(14));
        // A record with Multi 1 is joined to the one after it; the last record of a group has 0.
        // Records 2 to 14 thus form one step, and record 1 stands alone.
        for (int16_t n = 2; n <= 13; ++n)
            QCOMPARE(TransLog.Record(n).Multi, int16_t(1));
        QCOMPARE(TransLog.Record(14).Multi, int16_t(0));
        QCOMPARE(TransLog.Record(14).tMod, MoveMode::MoveUncovered);

        // The first card of the replay runs at the given speed 5 and makes 6 repaints; the other
        // twelve run at 4 and make 5 each. The lowered speed is handed back to the caller.
        const std::vector<int> speeds{6, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
        t.surface.clear();
        int16_t speed = 5;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(speed, int16_t(4));
        QCOMPARE(TransLog.CurTrans(), int16_t(1));
        // One sound for the whole step, not one per card.
        QCOMPARE(t.sounds, QStringList{"Undo"});
        QCOMPARE(t.surface.repaintsPerPlacement(), speeds);
        QCOMPARE(t.surface.placements.front().card, int16_t(12));  // the King first
        QCOMPARE(LogTable::snapshot(), before);

        t.sounds.clear();
        t.surface.clear();
        // Has to be set again, because the undo left it at 4 and redo would then start slower and
        // without a sound.
        speed = 5;
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(speed, int16_t(4));
        QCOMPARE(TransLog.GetTransID(), int16_t(14));
        QCOMPARE(t.sounds, QStringList{"Redo"});
        QCOMPARE(t.surface.repaintsPerPlacement(), speeds);
        QCOMPARE(t.surface.placements.front().card, int16_t(0));  // the Ace first
        QCOMPARE(LogTable::snapshot(), after);
        QVERIFY(!TransLog.RedoPossible());
    }

    void undoAllAndRedoAllSlowDownAtTheFirstGroup()
    {
        LogTable t;
        // Cards 0 to 5 lie in piles 0 to 5 and all go to pile 9. The six moves make records 1 to
        // 6, with 3 to 5 as the group.
        for (int16_t id = 0; id < 6; ++id)
            t.lay(id, CellKind::Home, id);
        const QString start = LogTable::snapshot();
        t.move(0, CellKind::Home, 9);
        t.move(1, CellKind::Home, 9);
        TransLog.StartMulti();
        t.move(2, CellKind::Home, 9);
        t.move(3, CellKind::Home, 9);
        t.move(4, CellKind::Home, 9);
        TransLog.EndMulti();
        t.move(5, CellKind::Home, 9);
        const QString end = LogTable::snapshot();

        t.surface.clear();
        int16_t speed = 2;
        TransLog.UndoAll(speed);
        // Within a group the speed becomes 4, so here it rises from 2, while the group of thirteen
        // saw it fall from 5.
        QCOMPARE(speed, int16_t(4));
        QVERIFY(t.sounds.isEmpty());
        // The group's last record still runs at 2, the rest of the group and
        // everything after it at 4.
        QCOMPARE(t.surface.repaintsPerPlacement(), (std::vector<int>{3, 3, 5, 5, 5, 5}));
        QCOMPARE(LogTable::snapshot(), start);

        t.surface.clear();
        speed = 2;
        TransLog.RedoAll(speed);
        QCOMPARE(speed, int16_t(4));
        QVERIFY(t.sounds.isEmpty());
        // Records 1 and 2 and the first of the group, record 3, run at 2 and make 3 repaints each;
        // records 4 to 6 run at 4 and make 5.
        QCOMPARE(t.surface.repaintsPerPlacement(), (std::vector<int>{3, 3, 3, 5, 5, 5}));
        QCOMPARE(LogTable::snapshot(), end);
        QCOMPARE(TransLog.GetTransID(), int16_t(6));
    }

    // A dealt row in which a dealt card completes a run: the run's group
    // lies inside the row's and must not close it.
    void groupInsideGroupIsOneStep()
    {
        LogTable t;
        // Laid from 51 down, so card 42 is on top and is dealt first, to pile 0; pile 4 receives
        // card 46.
        for (int16_t id = 51; id >= 42; --id)
            t.lay(id, CellKind::Stock, 0, true);
        // Twelve cards, so the card dealt to pile 4 is the thirteenth and the run's moves empty
        // the pile.
        for (int16_t id = 12; id >= 1; --id)
            t.lay(id, CellKind::Home, 4);
        const QString start = LogTable::snapshot();

        TransLog.StartMulti();
        for (int16_t p = 0; p < 10; ++p) {
            t.move(CurDeal.GetTopPicID(CellKind::Stock, 0), CellKind::Home, p, MoveMode::MoveFromFaceDown, 5);
            if (p == 4) {
                TransLog.StartMulti();
                for (int i = 0; i < 13; ++i)
                    t.move(CurDeal.GetTopPicID(CellKind::Home, 4), CellKind::Goal, 1, MoveMode::MoveNormal, 3);
                TransLog.EndMulti();
                // Ending the inner group just steps the nesting back; records that follow must
                // still be joined to the row.
                QCOMPARE(TransLog.MultiFlag(), int16_t(1));
            }
        }
        TransLog.EndMulti();
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        QCOMPARE(TransLog.MultiDepth(), 0);
        const QString end = LogTable::snapshot();
        // Ten dealt cards and thirteen moves of the run.
        QCOMPARE(TransLog.CurTrans(), int16_t(23));
        // This includes record 18, the last move of the run (5 dealt cards, then 13). Were its
        // flag 0, one undo would stop there and leave the row half dealt.
        for (int16_t n = 1; n <= 22; ++n)
            QCOMPARE(TransLog.Record(n).Multi, int16_t(1));
        QCOMPARE(TransLog.Record(23).Multi, int16_t(0));

        int16_t speed = 5;
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(LogTable::snapshot(), start);
        QCOMPARE(t.sounds, QStringList{"Undo"});
        speed = 5;
        QVERIFY(TransLog.Redo(speed));
        QCOMPARE(TransLog.CurTrans(), int16_t(23));
        QCOMPARE(LogTable::snapshot(), end);
    }

    void emptyGroupsChangeNoRecord()
    {
        PlayFixture f;
        Controls().PicCards.Load(1);

        // On a new log.
        TransLog.StartMulti();
        TransLog.EndMulti();
        // No move was made, so ending the group must not write a flag into record 0.
        QCOMPARE(TransLog.Record(0), TransRecord{});

        // After a closed group.
        TransLog.StartMulti();
        for (int16_t n = 1; n <= 3; ++n)
            saveAt(1, n, n);
        TransLog.EndMulti();
        // A copy of the whole list, so that a change to any field of any record is found, not just
        // to the flag.
        const std::vector<TransRecord> closed = TransLog.TransList();
        TransLog.StartMulti();
        TransLog.StartMulti();
        TransLog.EndMulti();
        TransLog.EndMulti();
        // The current record is the last of an earlier group. Nested starts and ends around
        // nothing must not reopen it or alter it in another way.
        QVERIFY(TransLog.TransList() == closed);
        QCOMPARE(TransLog.MultiFlag(), int16_t(0));
        saveAt(1, 4, 4);
        QCOMPARE(TransLog.Record(4).Multi, int16_t(0));

        // An empty group inside an open one leaves it open.
        TransLog.StartMulti();
        saveAt(1, 5, 5);
        TransLog.StartMulti();
        TransLog.EndMulti();
        // The record was saved while the outer group was open and has to stay joined to the next
        // one; clearing it here would split records 5 and 6 into two steps.
        QCOMPARE(TransLog.Record(5).Multi, int16_t(1));
        QCOMPARE(TransLog.MultiFlag(), int16_t(1));
        saveAt(1, 6, 6);
        TransLog.EndMulti();
        QCOMPARE(TransLog.Record(5).Multi, int16_t(1));
        QCOMPARE(TransLog.Record(6).Multi, int16_t(0));

        // An end without a start (the log was replaced inside a group).
        const std::vector<TransRecord> now = TransLog.TransList();
        TransLog.EndMulti();
        QVERIFY(TransLog.TransList() == now);
        // The depth must stop at 0 and not go below, and the move saved next must be a single one.
        QCOMPARE(TransLog.MultiDepth(), 0);
        saveAt(1, 7, 7);
        QCOMPARE(TransLog.Record(7).Multi, int16_t(0));
    }

    // A replayed move can end the game (the win) and so replace the log;
    // the replay must then leave the new deal and the new log alone.
    void replayThatReplacesTheLogStops_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("undo") << true;
        QTest::newRow("redo") << false;
    }
    void replayThatReplacesTheLogStops()
    {
        QFETCH(bool, undo);
        LogTable t;
        t.lay(10, CellKind::Home, 0, true);
        t.lay(11, CellKind::Home, 0);
        t.lay(31, CellKind::Stock, 0, true);
        TransLog.StartMulti();
        t.move(11, CellKind::Home, 1);                                 // turns card 10 up
        t.move(31, CellKind::Home, 2, MoveMode::MoveFromFaceDown);    // from the stock
        TransLog.EndMulti();
        int16_t speed = 0;
        // The redo row needs the group undone first, before the hook is set, so that this undo
        // runs to its end.
        if (!undo)
            QVERIFY(TransLog.Undo(speed));
        t.surface.clear();

        bool replaced = false;
        // Replaces the log at the first repaint, while the first of the group's two cards is being
        // placed. The flag limits this to one time, since later repaints call the hook too.
        t.surface.onRepaint = [&] {
            if (!replaced) {
                replaced = true;
                TransLog = cTrans();
            }
        };
        // The call still reports success, although it stops after one of the two records.
        QVERIFY(undo ? TransLog.Undo(speed) : TransLog.Redo(speed));
        // The hook refers to a local variable that is gone before the table is destroyed.
        t.surface.onRepaint = nullptr;
        QVERIFY(replaced);
        // Carrying on with the old group would have moved the position of the new log, which has
        // no records.
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
        QCOMPARE(TransLog.GetTransID(), int16_t(0));
        // One placement is the move that was under way; a second would mean that the group's other
        // record was replayed too. Neither card 10 nor card 31 may change its face after the swap.
        QCOMPARE(t.surface.placements.size(), size_t(1));
        QCOMPARE(t.surface.events.filter(QStringLiteral("card ")), QStringList{});
    }

    // Record numbers are 16-bit: a full log drops its oldest whole groups,
    // undo and redo stay correct for what it keeps, and the move count goes on.
    void fullLogDropsOldestGroups()
    {
        LogTable t;
        // Placements and events are not needed here, and there are more than 32,000 moves.
        t.surface.recording = false;
        t.lay(25, CellKind::Home, 0);
        // Move i takes the card from pile (i - 1) % 2 to pile i % 2.
        const auto step = [&](int i) { t.move(25, CellKind::Home, int16_t(i % 2)); };
        // Chosen above 32767, the largest 16-bit value, and far enough past the capacity for two
        // drops.
        constexpr int total = 32850;
        for (int i = 1; i <= total; ++i) {
            // A group straddling the first drop's boundary (record 100)...
            if (i == 95)
                TransLog.StartMulti();
            // ...and one that is open when the second drop happens (move 32808).
            if (i == 32800)
                TransLog.StartMulti();
            step(i);
            if (i == 107 || i == 32815)
                TransLog.EndMulti();
            QVERIFY(TransLog.Capacity() <= cTrans::MaxCapacity);
            if (i == cTrans::MaxCapacity) {
                QCOMPARE(TransLog.CurTrans(), cTrans::MaxCapacity);
                QCOMPARE(TransLog.DroppedTrans(), 0);
            }
            if (i == cTrans::MaxCapacity + 1) {
                // Moves 1 to 107 went: up to the end of the group that
                // crosses record 100.
                QCOMPARE(TransLog.DroppedTrans(), 107);
                // Record numbers shift down by the dropped moves, while the number shown to the
                // player goes on counting from the start of the deal.
                QCOMPARE(TransLog.CurTrans(), int16_t(i - 107));
                QCOMPARE(TransLog.GetTransID(), int16_t(i));
            }
        }
        QCOMPARE(TransLog.Capacity(), cTrans::MaxCapacity);
        // The second drop finds no group across record 100 and takes exactly 100 moves: 107 + 100
        // = 207.
        QCOMPARE(TransLog.DroppedTrans(), 207);
        QCOMPARE(TransLog.CurTrans(), int16_t(total - 207));
        QCOMPARE(TransLog.LastTrans(), TransLog.CurTrans());
        QCOMPARE(TransLog.MoveCount(), total);
        // The full count of 32850 does not fit in 16 bits, so GetTransID stops at the largest
        // value, while MoveCount goes on.
        QCOMPARE(TransLog.GetTransID(), int16_t(32767));
        QCOMPARE(TransLog.Record(0), TransRecord{});

        // The last 35 moves are single, then comes the group of 16.
        int16_t speed = 0;
        // Moves 32816 to 32850 came after the group ended.
        for (int i = 0; i < 35; ++i)
            QVERIFY(TransLog.Undo(speed));
        const int16_t beforeGroup = TransLog.CurTrans();
        QVERIFY(TransLog.Undo(speed));
        // Moves 32800 to 32815 are still one step, although the second drop shifted the records
        // while their group was open.
        QCOMPARE(TransLog.CurTrans(), int16_t(beforeGroup - 16));

        speed = 0;
        TransLog.UndoAll(speed);
        QVERIFY(!TransLog.UndoPossible());
        // The dropped moves cannot be undone, so the count stops at 207 and not at 0, and the card
        // lies where move 207, an odd one, put it: pile 1.
        QCOMPARE(TransLog.MoveCount(), 207);
        QCOMPARE(TransLog.GetTransID(), int16_t(207));
        QCOMPARE(mFunc::GetCardPile(25), int16_t(207 % 2));
        QCOMPARE(LogTable::snapshot(), QStringLiteral("0/1: 25u"));

        TransLog.RedoAll(speed);
        QCOMPARE(TransLog.MoveCount(), total);
        // Move 32850 is even, so the card ends in pile 0.
        QCOMPARE(LogTable::snapshot(), QStringLiteral("0/0: 25u"));

        // The log goes on taking moves.
        step(total + 1);
        QCOMPARE(TransLog.MoveCount(), total + 1);
        // The extra move took the card to pile 1; undoing it brings the card back to pile 0.
        QVERIFY(TransLog.Undo(speed));
        QCOMPARE(LogTable::snapshot(), QStringLiteral("0/0: 25u"));
    }

    void soundRequestsReachTheHandler()
    {
        QStringList heard;
        // Relies on earlier tests having removed their handler, which the table does when it is
        // destroyed.
        mSound::PlaySound(QStringLiteral("Win"));  // no handler: nothing happens
        mSound::SetSoundRequestHandler([&](const QString& name) { heard << name; });
        mSound::PlaySound(QStringLiteral("Undo"));
        mSound::PlaySound(QStringLiteral("Redo"));
        // The handler writes to a local list, so it is removed before the function ends; the
        // request after it must not be heard.
        mSound::SetSoundRequestHandler({});
        mSound::PlaySound(QStringLiteral("Undo"));
        QCOMPARE(heard, (QStringList{"Undo", "Redo"}));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file: its
// generated code needs the full class and has to come after it.
TAVRENNE_TEST(TestMoveLog)
#include "tst_move_log.moc"
