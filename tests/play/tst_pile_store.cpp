/*
 * Drives the pile store through MoveCard and its helpers on a small solitaire table, then compares
 * pile entries, card controls, surface calls and the move log with worked-out values. The cases
 * build a PlayFixture first and a Table after it, which stacks the cards on the stock and hands
 * them out with lay(). They share the globals CurGame, CurDeal, TransLog and the card controls, so
 * the order of these steps matters. RecordingSurface and RecordingFollowUp write calls down as
 * text where the order counts; elsewhere the counters of the fixture's surface are enough. The
 * data-driven slots read their rows from the _data slot of the same name.
 */
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QStringList>
#include <QTest>

namespace {

using namespace CellKind;

// "Spider"'s table: tableau pile p, position 0 at (1965 + 1165 p, 1840), cards
// 250 apart, face-down ones 60 apart; eight foundations along the top.
void setUpGame(int16_t totalCards, const QString& tag = QStringLiteral("Spider"))
{
    CurGame.Base(QStringLiteral("Test"), 11550, 200, totalCards);
    // The expected coordinates in the cases are worked out by hand from the 1165 and 250 given
    // here. The third face-up card of an otherwise empty pile 1, for example, lies at (1965 +
    // 1165, 1840 + 2 * 250) = (3130, 2340). A change here has to be carried over to those cases.
    CurGame.Home(10, 7, 44, false, 1, true, 0, 1640, 1165, 250);
    CurGame.Goal(8, 2, 0, 13, false, 2130, 0, 1115);
    CurGame.Stock(1, 1, 1, 532, 0, 30);
    CurGame.Res(0, 0, 0, 0, 0, 0, 20, 0, 0);
    CurGame.Ext(tag, true, -1);
    CurDeal.Init(GameNumberValue(1.0));
}

// Lays out a position as the deal does: every card is stacked face down on
// stock pile 0 first, and lay() takes the stock's top card onto a pile.
// Every card is a King of Spades, so automatic play never moves one.
struct Table {
    // Position and id are the same number on the fresh stock, so the highest id lies on top. Each
    // card costs one event pump, because it is moved in deal mode; cases that count pumps, moves
    // or repaints therefore take their starting value after this has run.
    explicit Table(int16_t cards, const QString& tag = QStringLiteral("Spider"))
    {
        setUpGame(cards, tag);
        for (int16_t id = 0; id < cards; ++id) {
            // A control that exists already is kept, and its value is set again below in either
            // case.
            if (!Controls().PicCards.Exists(id))
                Controls().PicCards.Load(id);
            Controls().PicCards[id].SetValue(CardSuit::Spades, 12, 0);
            CurDeal.MoveCard(id, Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
        }
    }
    // Returns the id of the card it took, counting down from the top of the stock: with Table(3)
    // the first call gives 2 and the second gives 1. The stock must still hold a card, as asking
    // for the top card of an empty pile throws.
    static int16_t lay(int16_t cell, int16_t pile, bool faceDown = false)
    {
        const int16_t id = CurDeal.GetTopPicID(Stock, 0);
        // An empty pile has top -1, so its first card goes to position 0. Deal mode keeps the
        // layout out of the move log, since a card taken from the stock never uncovers the one
        // below it.
        CurDeal.MoveCard(id, cell, pile, int16_t(CurDeal.GetTop(cell, pile) + 1), MoveMode::MoveDeal, 0, 0,
                         faceDown ? 1 : 0);
        return id;
    }
};

ControlId cardId(int16_t PicID) { return {ControlArray::Cards, PicID}; }
// 1 is face down and 0 is face up, the same values that MoveCard takes as its last argument.
int32_t faceMode(int16_t PicID) { return Controls().PicCards[PicID].FaceMode(); }

// Keeps the order of moves, repaints and event pumps on the table.
class RecordingSurface : public HeadlessSurface {
public:
    // The base class runs first, so positions can still be read back from the surface after a
    // recorded move. Only the index of the control is written, not its array, which is enough
    // while cards are the only controls that move.
    void Move(ControlId id, double left, double top) override
    {
        HeadlessSurface::Move(id, left, top);
        calls << QStringLiteral("move %1 %2 %3").arg(id.index).arg(left, 0, 'f', 3).arg(top, 0, 'f', 3);
    }
    void RepaintTable() override
    {
        HeadlessSurface::RepaintTable();
        calls << QStringLiteral("repaint");
    }
    void ProcessEvents() override
    {
        HeadlessSurface::ProcessEvents();
        calls << QStringLiteral("events");
    }
    QStringList calls;
};

// Must give the same text as RecordingSurface::Move. Both round to three decimals, so a third of a
// distance compares equal as text, such as 1965 + 1165 / 3 as 2353.333.
QString moveCall(int16_t PicID, double left, double top)
{
    return QStringLiteral("move %1 %2 %3").arg(PicID).arg(left, 0, 'f', 3).arg(top, 0, 'f', 3);
}

// Writes down what MoveCard asks of its follow-up, with what the table shows
// at that moment: where the moved card lies by its control, and the top of
// tableau pile 1, where the cases move it.
struct RecordingFollowUp : MoveFollowUp {
    // The part after "from" is read from the card itself and not from the arguments. It names the
    // old slot only if the call comes before the card is moved in the store.
    void LogMove(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int16_t mCards, int32_t tMod) override
    {
        calls << QStringLiteral("log %1 to %2/%3/%4 +%5 mode %6 from %7/%8/%9")
                     .arg(PicID)
                     .arg(DCell)
                     .arg(DPile)
                     .arg(DPos)
                     .arg(mCards)
                     .arg(tMod)
                     .arg(mFunc::GetCardCell(PicID))
                     .arg(mFunc::GetCardPile(PicID))
                     .arg(mFunc::GetCardPos(PicID));
    }
    void AutoPlay() override { calls << QStringLiteral("autoplay, pile 1 top %1").arg(CurDeal.GetTop(Home, 1)); }
    void CheckWin() override { calls << QStringLiteral("win check, pile 1 top %1").arg(CurDeal.GetTop(Home, 1)); }
    QStringList calls;
};

// Installs a follow-up for one case and puts the game flow's back after it.
struct FollowUpScope {
    explicit FollowUpScope(MoveFollowUp* followUp) { InstallMoveFollowUp(followUp); }
    ~FollowUpScope() { mGen::InstallGameFollowUp(); }
    FollowUpScope(const FollowUpScope&) = delete;
    FollowUpScope& operator=(const FollowUpScope&) = delete;
};

} // namespace

class TestPileStore : public QObject {
    Q_OBJECT
private slots:
    // A face-down neighbour turns up in each mode listed except replay, and the mode then reads
    // MoveUncovered. With a neighbour that is face up already, the mode stays as it was passed.
    void uncover_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("belowFaceDown");
        QTest::addColumn<bool>("turnsUp");
        QTest::newRow("normal") << MoveMode::MoveNormal << true << true;
        QTest::newRow("from face-down") << MoveMode::MoveFromFaceDown << true << true;
        QTest::newRow("deal") << MoveMode::MoveDeal << true << true;
        QTest::newRow("replay") << MoveMode::MoveReplay << true << false;
        QTest::newRow("neighbour face up") << MoveMode::MoveNormal << false << false;
    }
    void uncover()
    {
        QFETCH(int, mode);
        QFETCH(bool, belowFaceDown);
        QFETCH(bool, turnsUp);
        PlayFixture f;
        Table t(4);
        const int16_t below = Table::lay(Home, 0, belowFaceDown);
        const int16_t moved = Table::lay(Home, 0);
        const double left = f.surface.Left(cardId(below));
        const double top = f.surface.Top(cardId(below));

        // MoveCard takes this variable by reference and writes the final mode back, so it has to
        // be a copy: the checks below still need the mode that was asked for.
        int32_t tMod = mode;
        CurDeal.MoveCard(moved, Home, 1, 0, tMod, 0);

        // The neighbour stays face down in one case only, when it began that way and the mode does
        // not turn it up.
        QCOMPARE(faceMode(below), belowFaceDown && !turnsUp ? 1 : 0);
        QCOMPARE(tMod, turnsUp ? MoveMode::MoveUncovered : mode);
        if (turnsUp)
            QCOMPARE(f.surface.At(cardId(below)).picture, 26);  // the King of Spades
        // It turns up where it lies.
        QCOMPARE(f.surface.Left(cardId(below)), left);
        QCOMPARE(f.surface.Top(cardId(below)), top);
        if (mode != MoveMode::MoveReplay && mode != MoveMode::MoveDeal) {
            // The two lay() calls left no entries, so the move under test is number 1; the log
            // counts from 1. The logged mode is the one after uncovering, not the one passed in.
            QCOMPARE(TransLog.LastTrans(), int16_t(1));
            QCOMPARE(TransLog.Record(1).tMod, tMod);
        }
    }

    // Without a mode argument the caller gets nothing written back, but the card below still turns
    // up and the log still holds MoveUncovered.
    void uncoverByValue()
    {
        PlayFixture f;
        Table t(3);
        const int16_t below = Table::lay(Home, 2, true);
        const int16_t moved = Table::lay(Home, 2);
        CurDeal.MoveCard(moved, Home, 3, 0);
        QCOMPARE(faceMode(below), 0);
        QCOMPARE(TransLog.Record(1).tMod, MoveMode::MoveUncovered);
    }

    void noUncoverOutsideTheTableau_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("mode");
        // The cell constants are cast because a row's value must have exactly the type its column
        // was declared with.
        QTest::newRow("stock, normal") << int(Stock) << MoveMode::MoveNormal;
        QTest::newRow("stock, from face-down") << int(Stock) << MoveMode::MoveFromFaceDown;
        QTest::newRow("stock, uncovered") << int(Stock) << MoveMode::MoveUncovered;
        QTest::newRow("stock, replay") << int(Stock) << MoveMode::MoveReplay;
        QTest::newRow("stock, deal") << int(Stock) << MoveMode::MoveDeal;
        QTest::newRow("waste, normal") << int(Waste) << MoveMode::MoveNormal;
        QTest::newRow("goal, normal") << int(Goal) << MoveMode::MoveNormal;
        QTest::newRow("reserve, normal") << int(Res) << MoveMode::MoveNormal;
    }
    void noUncoverOutsideTheTableau()
    {
        QFETCH(int, cell);
        QFETCH(int, mode);
        PlayFixture f;
        Table t(4);
        // The stock already holds face-down cards, so its two upper ones, at positions 2 and 3 of
        // four, serve as they are. For the other cells two face-down cards are laid first.
        int16_t below = CurDeal.GetPicID(Stock, 0, 2);
        int16_t moved = CurDeal.GetTopPicID(Stock, 0);
        if (cell != Stock) {
            below = Table::lay(int16_t(cell), 0, true);
            moved = Table::lay(int16_t(cell), 0, true);
        }
        int32_t tMod = mode;
        CurDeal.MoveCard(moved, Home, 0, 0, tMod, 0);
        QCOMPARE(faceMode(below), 1);
        QCOMPARE(tMod, mode);
    }

    // Checks the exact order of surface calls for a run of four: the lead card travels in steps,
    // then the others are placed once each behind it.
    void runMovesAfterItsCard()
    {
        PlayFixture f;
        RecordingSurface rec;
        // The recorder has to be installed before Table is built, so that the cards are laid out
        // on it and their starting positions can be read from it.
        InstallSurface(&rec);
        ResetTableControls();
        Table t(5);
        Table::lay(Home, 0, true);
        int16_t run[4];
        // With five cards, id 4 lies face down at the bottom and the run is 3, 2, 1, 0 from its
        // lead card upwards.
        for (int16_t& id : run)
            id = Table::lay(Home, 0);
        rec.calls.clear();

        // From pile 0 position 1, on one face-down card, to the empty pile 1.
        const double L0 = 1965, T0 = 1900, X = 3130, Y = 1840;
        QCOMPARE(rec.Left(cardId(run[0])), L0);
        QCOMPARE(rec.Top(cardId(run[0])), T0);
        // The first 3 is the number of steps and the second is the number of cards that follow the
        // lead card, so four cards move in all.
        CurDeal.MoveCard(run[0], Home, 1, 0, MoveMode::MoveNormal, 3, 3);

        QStringList expected;
        // The steps go to (2353.333, 1880), (2741.667, 1860) and (3130, 1840). The lead card is
        // then placed at the target once more, which makes four placements for three steps.
        // Turning up the card left on pile 0 adds no move or repaint to the list.
        for (int i = 1; i <= 3; ++i)
            expected << moveCall(run[0], L0 + (X - L0) * i / 3, T0 + (Y - T0) * i / 3) << "repaint";
        expected << moveCall(run[0], X, Y) << "repaint";
        // The followers skip the steps and land at tops 2090, 2340 and 2590, each with a repaint
        // of its own.
        for (int16_t i = 1; i <= 3; ++i)
            expected << moveCall(run[i], X, Y + 250 * i) << "repaint";
        QCOMPARE(rec.calls, expected);

        QCOMPARE(CurDeal.GetTop(Home, 1), int16_t(3));
        QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(0));
        for (int16_t i = 0; i < 4; ++i) {
            QCOMPARE(CurDeal.GetPicID(Home, 1, i), run[i]);
            // Outside deal mode the slots that were left are emptied to -1, for the followers as
            // well as for the lead card.
            QCOMPARE(CurDeal.GetPicID(Home, 0, int16_t(i + 1)), int16_t(-1));
            QCOMPARE(mFunc::GetCardPile(run[i]), int16_t(1));
            QCOMPARE(mFunc::GetCardPos(run[i]), i);
            QVERIFY(rec.IsVisible(cardId(run[i])));
            if (i > 0)
                QVERIFY(rec.InFrontOf(cardId(run[i]), cardId(run[i - 1])));
        }
        QCOMPARE(TransLog.LastTrans(), int16_t(1));
        // A run is a single log entry, and its count leaves out the lead card.
        QCOMPARE(TransLog.Record(1).mCards, int16_t(3));
    }

    // The card is placed speed + 1 times, the last time at the target. Zero and negative speeds
    // take no steps and leave just that one placement.
    void speed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("placements");
        QTest::newRow("-1") << -1 << 1;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("3") << 3 << 4;
        QTest::newRow("10") << 10 << 11;
    }
    void speed()
    {
        QFETCH(int, speed);
        QFETCH(int, placements);
        PlayFixture f;
        Table t(2);
        const int16_t id = Table::lay(Home, 4);
        // Laying out the cards has already raised these counters, so only the differences are
        // compared.
        const int moves = f.surface.moves;
        const int repaints = f.surface.repaints;
        const int pumps = f.surface.eventPumps;
        CurDeal.MoveCard(id, Home, 5, 0, MoveMode::MoveNormal, int16_t(speed));
        QCOMPARE(f.surface.moves - moves, placements);
        QCOMPARE(f.surface.repaints - repaints, placements);
        QCOMPARE(f.surface.eventPumps, pumps);
        QCOMPARE(mFunc::GetCardLeft(id), int16_t(1965 + 5 * 1165));
        QCOMPARE(mFunc::GetCardTop(id), int16_t(1840));
    }

    // Deal mode is the one mode here that keeps the entry in the slot the card left. The top of
    // the old pile drops in every row, so code that reads a pile must stop at its top and not at
    // the first -1.
    void oldEntry_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("normal") << MoveMode::MoveNormal << true;
        QTest::newRow("from face-down") << MoveMode::MoveFromFaceDown << true;
        QTest::newRow("uncovered") << MoveMode::MoveUncovered << true;
        QTest::newRow("replay") << MoveMode::MoveReplay << true;
        QTest::newRow("deal") << MoveMode::MoveDeal << false;
    }
    void oldEntry()
    {
        QFETCH(int, mode);
        QFETCH(bool, cleared);
        PlayFixture f;
        Table t(3);
        const int16_t id = CurDeal.GetTopPicID(Stock, 0);
        const int pumps = f.surface.eventPumps;
        CurDeal.MoveCard(id, Home, 0, 0, mode, 0);
        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(1));
        QCOMPARE(CurDeal.GetPicID(Stock, 0, 2), cleared ? int16_t(-1) : id);
        QCOMPARE(CurDeal.GetPicID(Home, 0, 0), id);
        // The event pump belongs to deal mode; a move in another mode repaints without one.
        QCOMPARE(f.surface.eventPumps - pumps, mode == MoveMode::MoveDeal ? 1 : 0);
    }

    void dealLeavesTheStockEntries()
    {
        PlayFixture f;
        Table t(10);
        QCOMPARE(f.surface.eventPumps, 10);
        QList<int> dealt, shown;
        // The hook captures this by reference and the loop below counts it up, so each pump looks
        // at the pile being dealt to. It must be declared outside the loop for that reason.
        int16_t pile = 0;
        // Each pump comes once the card lies in its slot (the pile's top
        // follows when the move is complete).
        f.surface.onProcessEvents = [&] {
            // A failed check in here returns from the hook alone, before the id is added to shown;
            // the comparison of shown with dealt then ends the case.
            const int16_t id = CurDeal.GetPicID(Home, pile, 0);
            QCOMPARE(mFunc::GetCardPile(id), pile);
            QCOMPARE(mFunc::GetCardLeft(id), int16_t(1965 + 1165 * pile));
            shown << id;
        };
        for (pile = 0; pile < 4; ++pile)
            dealt << Table::lay(Home, pile);
        QCOMPARE(shown, dealt);
        // Ten pumps came from stacking the stock and four from the deal.
        QCOMPARE(f.surface.eventPumps, 14);

        // Ids 9, 8, 7 and 6 are gone, so card 5 at position 5 is the new top. Position 9 still
        // names dealt[0], which is 9, and position 6 names dealt[3], which is 6.
        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(5));
        QCOMPARE(CurDeal.GetTopPicID(Stock, 0), int16_t(5));
        // Above the top the stock still names the dealt cards.
        for (int16_t pos = 6; pos <= 9; ++pos)
            QCOMPARE(int(CurDeal.GetPicID(Stock, 0, pos)), dealt.at(9 - pos));
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
    }

    void dealModeRunPumpsPerCard()
    {
        PlayFixture f;
        Table t(4);
        for (int i = 0; i < 3; ++i)
            Table::lay(Home, 0);
        const int pumps = f.surface.eventPumps;
        // Two followers and the lead card give three pumps, one for each card of the run and not
        // one for the call.
        CurDeal.MoveCard(CurDeal.GetPicID(Home, 0, 0), Home, 1, 0, MoveMode::MoveDeal, 0, 2);
        QCOMPARE(f.surface.eventPumps - pumps, 3);
        QCOMPARE(CurDeal.GetTop(Home, 1), int16_t(2));
        QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(-1));
    }

    void totalGoalCards()
    {
        PlayFixture f;
        Table t(12);
        // The first four piles hold 2 + 0 + 1 + 3 = 6 cards, while all eight hold 10. A total over
        // every pile would fail the first check.
        const int counts[8] = {2, 0, 1, 3, 0, 3, 0, 1};
        for (int16_t p = 0; p < 8; ++p)
            for (int i = 0; i < counts[p]; ++i)
                Table::lay(Goal, p);
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(6));

        // Only goal piles 0 to 3 count: a card moved onto pile 5 leaves the
        // total alone, one moved onto pile 1 adds to it.
        const int16_t id = Table::lay(Home, 0);
        // Position 3 is the next free one on pile 5, which holds three cards.
        CurDeal.MoveCard(id, Goal, 5, 3, MoveMode::MoveNormal, 0);
        QCOMPARE(CurDeal.GetTop(Goal, 5), int16_t(3));
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(6));
        // The card comes from pile 5, which is not counted, so the total rises to 7 with nothing
        // taken off elsewhere.
        CurDeal.MoveCard(id, Goal, 1, 0, MoveMode::MoveNormal, 0);
        QCOMPARE(CurDeal.TotalGoalCards(), int16_t(7));
    }

    // Thirteen cards fill positions 0 to 12. A fourteenth is accepted under the tag "Spider" and
    // refused under the other two; "SpiderAK" shows that the beginning of the tag is not enough.
    void fullFoundation_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("onGoal");
        QTest::addColumn<bool>("moves");
        QTest::newRow("Spider, fourteenth card") << "Spider" << 13 << true;
        QTest::newRow("no tag, fourteenth card") << "" << 13 << false;
        QTest::newRow("SpiderAK, fourteenth card") << "SpiderAK" << 13 << false;
        QTest::newRow("no tag, thirteenth card") << "" << 12 << true;
    }
    void fullFoundation()
    {
        QFETCH(QString, tag);
        QFETCH(int, onGoal);
        QFETCH(bool, moves);
        PlayFixture f;
        Table t(16);
        for (int i = 0; i < onGoal; ++i)
            Table::lay(Goal, 2);
        const int16_t below = Table::lay(Home, 3, true);
        const int16_t id = Table::lay(Home, 3);
        // The position is laid out under the tag "Spider", and the tag of the row takes effect
        // just before the move under test.
        CurGame.Ext(tag, true, -1);
        const double left = f.surface.Left(cardId(id));
        const int repaints = f.surface.repaints;

        int32_t tMod = MoveMode::MoveNormal;
        CurDeal.MoveCard(id, Goal, 2, int16_t(onGoal), tMod, 3);

        if (moves) {
            QCOMPARE(CurDeal.GetTop(Goal, 2), int16_t(onGoal));
            QCOMPARE(mFunc::GetCardCell(id), Goal);
            // The card left a face-down neighbour on the tableau, so an accepted move also reports
            // the uncovering.
            QCOMPARE(tMod, MoveMode::MoveUncovered);
            return;
        }
        // Refused before anything happens: the card below stays face down too.
        QCOMPARE(CurDeal.GetTop(Goal, 2), int16_t(12));
        QCOMPARE(CurDeal.GetTop(Home, 3), int16_t(1));
        QCOMPARE(CurDeal.GetPicID(Home, 3, 1), id);
        QCOMPARE(mFunc::GetCardCell(id), Home);
        QCOMPARE(mFunc::GetCardPos(id), int16_t(1));
        QCOMPARE(f.surface.Left(cardId(id)), left);
        QCOMPARE(f.surface.repaints, repaints);
        QCOMPARE(faceMode(below), 1);
        QCOMPARE(tMod, MoveMode::MoveNormal);
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
    }

    // Face-down cards count wherever they lie in the pile, as "UDU" shows, and not just as an
    // unbroken row from the bottom.
    void closedCards_data()
    {
        QTest::addColumn<QString>("faces");  // bottom first: D face down, U face up
        QTest::addColumn<int>("closed");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one up") << "U" << 0;
        QTest::newRow("DDDDU") << "DDDDU" << 4;
        QTest::newRow("UDU") << "UDU" << 1;
        QTest::newRow("DDD") << "DDD" << 3;
    }
    void closedCards()
    {
        QFETCH(QString, faces);
        QFETCH(int, closed);
        PlayFixture f;
        Table t(6);
        for (QChar c : faces)
            Table::lay(Home, 6, c == QLatin1Char('D'));
        QCOMPARE(CurDeal.ClosedCards(6), int16_t(closed));
        // A pile without cards gives 0, and so does pile 20, which lies beyond the ten tableau
        // piles of this game but still inside the grid.
        QCOMPARE(CurDeal.ClosedCards(7), int16_t(0));
        QCOMPARE(CurDeal.ClosedCards(20), int16_t(0));
    }

    // The pile is laid down, up, down, and its upper card then moves away in deal mode. Counting
    // on to the entry left at position 2 would give 2 instead of 1.
    void closedCardsStopAtTheTop()
    {
        PlayFixture f;
        Table t(4);
        Table::lay(Home, 0, true);
        Table::lay(Home, 0, false);
        const int16_t top = Table::lay(Home, 0, true);
        // A deal-mode move leaves its entry, which still names a face-down card.
        CurDeal.MoveCard(top, Home, 1, 0, MoveMode::MoveDeal, 0, 0, 1);
        QCOMPARE(CurDeal.GetPicID(Home, 0, 2), top);
        QCOMPARE(faceMode(top), 1);
        QCOMPARE(CurDeal.GetTop(Home, 0), int16_t(1));
        QCOMPARE(CurDeal.ClosedCards(0), int16_t(1));
    }

    void wasteAndBack()
    {
        PlayFixture f;
        Table t(5);
        const int16_t a = CurDeal.GetTopPicID(Stock, 0);
        const int moves = f.surface.moves;
        CurDeal.AddtoWaste(a);
        // Four placements, the number that a speed of 3 gives in speed().
        QCOMPARE(f.surface.moves - moves, 4);
        const int16_t b = CurDeal.GetTopPicID(Stock, 0);
        CurDeal.AddtoWaste(b);
        QCOMPARE(CurDeal.GetTop(Waste, 0), int16_t(1));
        QCOMPARE(CurDeal.GetPicID(Waste, 0, 0), a);
        QCOMPARE(CurDeal.GetTopPicID(Waste, 0), b);
        QCOMPARE(faceMode(a), 0);
        QCOMPARE(faceMode(b), 0);
        QCOMPARE(TransLog.Record(2).tMod, MoveMode::MoveFromFaceDown);

        const int pumps = f.surface.eventPumps;
        // The waste is emptied from its top, so b returns first, to position 3, and a follows to
        // 4. That is the order the stock had before. The cards are turned face down again with one
        // pump each, and the log stays at its two entries.
        CurDeal.MoveWasteStock();
        QCOMPARE(CurDeal.GetTop(Waste, 0), int16_t(-1));
        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(4));
        QCOMPARE(CurDeal.GetPicID(Stock, 0, 3), b);
        QCOMPARE(CurDeal.GetPicID(Stock, 0, 4), a);
        QCOMPARE(faceMode(a), 1);
        QCOMPARE(faceMode(b), 1);
        QCOMPARE(f.surface.eventPumps - pumps, 2);
        QCOMPARE(TransLog.LastTrans(), int16_t(2));
    }

    // The log comes before the card leaves its slot, automatic play after
    // the cards lie in their new slots, the win check last and only during
    // a game. The mode is taken after the uncovering: a deal move that turns
    // a card up is logged.
    void followUpOfAMove_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("onFaceDown");
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<QStringList>("calls");
        const QString log = QStringLiteral("log 1 to 0/1/0 +0 mode %1 from 0/0/1");
        const QString autoplay = QStringLiteral("autoplay, pile 1 top 0");
        const QString win = QStringLiteral("win check, pile 1 top 0");
        QTest::newRow("normal") << MoveMode::MoveNormal << false << false << QStringList{log.arg(0), autoplay};
        QTest::newRow("normal during a game")
            << MoveMode::MoveNormal << false << true << QStringList{log.arg(0), autoplay, win};
        QTest::newRow("from face-down") << MoveMode::MoveFromFaceDown << false << false
                                        << QStringList{log.arg(1), autoplay};
        QTest::newRow("normal, uncovering") << MoveMode::MoveNormal << true << false
                                            << QStringList{log.arg(3), autoplay};
        QTest::newRow("deal, uncovering") << MoveMode::MoveDeal << true << false << QStringList{log.arg(3), autoplay};
        QTest::newRow("deal") << MoveMode::MoveDeal << false << false << QStringList{};
        QTest::newRow("deal during a game") << MoveMode::MoveDeal << false << true << QStringList{win};
        QTest::newRow("replay, uncovering") << MoveMode::MoveReplay << true << false << QStringList{};
        QTest::newRow("replay during a game") << MoveMode::MoveReplay << true << true << QStringList{win};
    }
    void followUpOfAMove()
    {
        QFETCH(int, mode);
        QFETCH(bool, onFaceDown);
        QFETCH(bool, inProgress);
        QFETCH(QStringList, calls);
        PlayFixture f;
        Table t(3);
        Table::lay(Home, 0, onFaceDown);
        const int16_t card = Table::lay(Home, 0);
        QCOMPARE(card, int16_t(1));
        RecordingFollowUp followUp;
        const FollowUpScope scope(&followUp);
        // Set after the table is laid out, because a deal move made during a game asks for a win
        // check as well. True is -1 here.
        mGen::GameInProgress = inProgress ? -1 : 0;
        CurDeal.MoveCard(card, Home, 1, 0, mode, 0, 0, 0);
        QCOMPARE(followUp.calls, calls);
    }

    // Without a follow-up a move that needs one fails instead of going
    // unlogged; a deal with no game in progress needs none.
    void noFollowUpInstalled()
    {
        PlayFixture f;
        Table t(3);
        Table::lay(Home, 0);
        const FollowUpScope scope(nullptr);
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 CurDeal.MoveCard(CurDeal.GetTopPicID(Home, 0), Home, 1, 0, MoveMode::MoveNormal));
        CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Home, 2, 0, MoveMode::MoveDeal);
        QCOMPARE(CurDeal.GetTop(Home, 2), int16_t(0));
        mGen::GameInProgress = -1;
        // Replay needs no log entry, so it is the win check during a game that has no follow-up to
        // go to.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 CurDeal.MoveCard(CurDeal.GetTopPicID(Home, 2), Home, 3, 0, MoveMode::MoveReplay));
    }

    // Cells end at 4 and piles at 20. With three cards in the game, position 3 can still be read
    // and gives -1 for empty, while 4 and -1 throw.
    void indexesOutsideTheGrid()
    {
        PlayFixture f;
        Table t(3);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetTop(5, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetTop(0, 21));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetPicID(0, 0, 4));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetPicID(0, 0, -1));
        // An empty pile has top -1, which is not a position that can be read, so callers must
        // check GetTop before they ask for the top card.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CurDeal.GetTopPicID(Home, 0));
        QCOMPARE(CurDeal.GetPicID(Home, 20, 3), int16_t(-1));
    }
};

// The class with Q_OBJECT is defined in a source file, so moc's output for it has to be included
// below; its meta-object would otherwise be missing when the program is linked.
TAVRENNE_TEST(TestPileStore)
#include "tst_pile_store.moc"
