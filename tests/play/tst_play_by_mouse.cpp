/*
 * Plays each game type with seeded random mouse gestures and checks the table after each one.
 * Player takes a Snapshot, works out by the building rules which units can be lifted and which
 * piles take them, then sends press, move and release events through mMouse. Most gestures compare
 * the outcome with a prediction of their own, and checkTable then compares the pile store, the
 * card controls and the surface. The deal and the move log are global, so old state has to be read
 * before the press.
 */
#include "catalogue/catalogue.h"
#include "catalogue/card_size.h"
#include "catalogue/definition_codes.h"
#include "catalogue/games.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/drag_drop.h"
#include "play/game_flow.h"
#include "catalogue/goal_base.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "settings_sandbox.h"
#include "test_registry.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <vector>

namespace {

using namespace CellKind;

constexpr int Gestures = 400;

ControlId cardId(int16_t id) { return {ControlArray::Cards, id}; }
const sgCard& card(int16_t id) { return Controls().PicCards[id]; }
double leftOf(int16_t id) { return Surface().Left(cardId(id)); }
double topOf(int16_t id) { return Surface().Top(cardId(id)); }

struct Slot {
    int16_t cell = 0, pile = 0, pos = 0;
    bool operator==(const Slot&) const = default;
};
// Reads the slot that the card control itself records, not the pile store; checkTable compares the
// two.
Slot slotOf(int16_t id) { return {card(id).Cell(), card(id).Pile(), card(id).Pos()}; }

// Where every card lies in the store and on the table, and the log's length.
struct Snapshot {
    std::vector<Slot> where;
    std::vector<std::pair<double, double>> places;
    int16_t lastTrans = 0;

    static Snapshot take()
    {
        Snapshot s;
        for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
            s.where.push_back(slotOf(id));
            s.places.emplace_back(leftOf(id), topOf(id));
        }
        s.lastTrans = TransLog.LastTrans();
        return s;
    }
};

// A card that a press lifts, with the cards above it that move along.
struct Unit {
    int16_t card = -1;
    // The lifted card itself is not counted: 0 is a single card, 2 a run of three.
    int16_t count = 0;
};

// A pile that a released card may land on, and the slot its hit test uses.
struct Target {
    int16_t cell = 0, pile = 0, pos = 0;
};

// The cards a press lifts, by the building rules.
std::vector<Unit> liftableUnits()
{
    std::vector<Unit> units;
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
        const int16_t top = CurDeal.GetTop(Home, p);
        // The top card needs no run test. With top 6, pos 4 gives a count of 2, a unit of three
        // cards. The first card that heads no movable run ends the pile, since longer units would
        // contain the same break. An empty pile has top -1 and adds nothing.
        for (int16_t pos = top; pos >= 0; --pos) {
            const int16_t id = CurDeal.GetPicID(Home, p, pos);
            const int16_t count = int16_t(top - pos);
            if (count > 0 && !mFunc::IsMovableRun(id, count))
                break;
            units.push_back({id, count});
        }
    }
    const auto topOfPile = [&units](int16_t cell, int16_t pile) {
        if (CurDeal.GetTop(cell, pile) >= 0)
            units.push_back({CurDeal.GetTopPicID(cell, pile), 0});
    };
    topOfPile(Waste, 0);
    for (int16_t p = 0; p < CurGame.Piles(Res); ++p)
        topOfPile(Res, p);
    for (int16_t p = 0; p < CurGame.Piles(Goal); ++p)
        topOfPile(Goal, p);
    return units;
}

// The piles in the order the drop tries them.
std::vector<Target> dropOrder()
{
    std::vector<Target> order;
    // A Home pile carries its present top position, -1 when empty, which takes() reads as the sign
    // of an empty pile. The other two kinds use position 0 whatever they hold.
    for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
        order.push_back({Home, p, CurDeal.GetTop(Home, p)});
    for (int16_t p = 0; p < CurGame.Piles(Res); ++p)
        order.push_back({Res, p, 0});
    for (int16_t p = 0; p < CurGame.Piles(Goal); ++p)
        order.push_back({Goal, p, 0});
    return order;
}

// Does pile t take unit u by the rules of the game?
bool takes(const Target& t, const Unit& u)
{
    const Slot from = slotOf(u.card);
    const int16_t num = card(u.card).Num();
    if (t.cell == Home) {
        // An EmptyCardNum of -1 lets any card into an empty pile; otherwise only a card of that
        // number may go there.
        if (t.pos < 0)
            return CurGame.EmptyCardNum() == -1 || num == CurGame.EmptyCardNum();
        // The pile the unit comes from is ruled out first, because its top card is part of the
        // unit itself.
        return !(from.cell == Home && from.pile == t.pile)
               && mFunc::CanBuild(CurDeal.GetTopPicID(Home, t.pile), u.card, CurGame.Order(Home, 0),
                                  mFunc::WrapFlag(CurGame.AK(Home)));
    }
    if (u.count != 0)
        return false;
    if (t.cell == Res)
        return CurDeal.GetTop(Res, t.pile) < 0;
    if (from.cell == Goal && from.pile == t.pile)
        return false;
    const int16_t top = CurDeal.GetTop(Goal, t.pile);
    if (top < 0)
        return num == mLoad::GoalBaseNum;
    // Positions count from 0, so a top of 12 means thirteen cards: the pile is full and takes no
    // more, even if a wrapping order would let another card follow.
    return top != 12
           && mFunc::CanBuild(CurDeal.GetTopPicID(Goal, t.pile), u.card, CurGame.Order(Goal, 0),
                              mFunc::WrapFlag(CurGame.AK(Goal)));
}

bool centreInside(double L, double T, const Target& t)
{
    // The x offset depends on the parity of the left edge's whole part: L = 1000 gives 1532, while
    // L = 1001 gives 1534.
    const double cx = L + ((int64_t(L) % 2 == 0) ? 532 : 533);
    const double cy = T + 720;
    const double sx = CurGame.GetCordX(t.cell, t.pile, t.pos), sy = CurGame.GetCordY(t.cell, t.pile, t.pos);
    return sx < cx && cx < sx + CardWidthTwips && sy < cy && cy < sy + CardHeightTwips;
}

// Plays one game by random mouse gestures and checks the table after each.
class Player {
public:
    // The seed depends only on the game id (game 3 seeds with 23757), so a failing gesture can be
    // reached again by running the same game's row.
    Player(int16_t game, HeadlessSurface& surface)
        : m_rng(uint32_t(game) * 7919u)
        , m_surface(surface)
    {
    }

    // Returns what went wrong, or an empty text.
    QString play()
    {
        for (int g = 0; g < Gestures; ++g) {
            const Snapshot before = Snapshot::take();
            QString what;
            try {
                what = gesture(before);
                if (what.isEmpty())
                    what = checkTable(before);
            } catch (const std::exception& e) {
                what = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
            }
            if (!what.isEmpty())
                return QStringLiteral("gesture %1 (%2): %3").arg(g).arg(m_last, what);
        }
        return {};
    }

    int drops = 0, refused = 0, stockPresses = 0, deadPresses = 0;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    double within(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    // Press on a card at a random point of it, wander over the table, and
    // end with its top-left corner on (L, T).
    void pressAndMove(int16_t id, double L, double T)
    {
        // The grab point is kept in members because the moves and the release must refer to the
        // same point of the card.
        m_gx = float(pick(CardWidthTwips));
        m_gy = float(pick(CardHeightTwips));
        mMouse::CardMouseDown(id, m_gx, m_gy);
        for (int k = pick(3); k > 0; --k)
            moveTo(id, within(-1000, TableWidthTwips), within(-1000, TableHeightTwips));
        moveTo(id, L, T);
    }
    void moveTo(int16_t id, double L, double T)
    {
        // Event coordinates are relative to the card's corner, so the distance still to go is
        // added to the grab point: grabbed at 300 on a card with left 2000, a target of 2500 gives
        // x = 800. The card's place is read anew on each call because an earlier move may have
        // shifted it.
        mMouse::CardMouseMove(id, float(m_gx + std::round(L - leftOf(id))), float(m_gy + std::round(T - topOf(id))));
    }
    void release(int16_t id) { mMouse::CardMouseUp(id, m_gx, m_gy); }

    QString gesture(const Snapshot& before)
    {
        const std::vector<Unit> units = liftableUnits();
        std::vector<std::pair<Unit, Target>> legal;
        for (const Unit& u : units)
            for (const Target& t : dropOrder())
                if (takes(t, u))
                    legal.push_back({u, t});
        const bool stockPressable = CurDeal.GetTop(Stock, 0) >= 0 && CurGame.StockType() != StockKind::StockFaceUp;

        const int r = pick(100);
        // One roll selects the gesture by rising limits: 12 in 100 for the stock, then 10, 8 and
        // 6, and the remaining 64 for legal drops. An impossible choice falls through to the next:
        // with an empty stock, a roll of 5 fails here but passes r < 22.
        if (r < 12 && stockPressable)
            return pressStock(before);
        if (r < 22 && !units.empty())
            return dropFarAway(units[size_t(pick(int(units.size())))], before);
        if (r < 30)
            return pressDeadCard(before);
        if (r < 36 && !units.empty())
            return dropAnywhere(units[size_t(pick(int(units.size())))]);
        if (!legal.empty())
            return dropLegal(legal[size_t(pick(int(legal.size())))]);
        if (stockPressable)
            return pressStock(before);
        return pressDeadCard(before);
    }

    QString dropLegal(const std::pair<Unit, Target>& move)
    {
        const auto [u, t] = move;
        const Slot from = slotOf(u.card);
        const double L = CurGame.GetCordX(t.cell, t.pile, t.pos), T = CurGame.GetCordY(t.cell, t.pile, t.pos);
        // The first pile in drop order whose slot holds the centre and that takes the card.
        Target expected = t;
        // Aiming at t does not guarantee landing there, as an earlier pile whose slot also holds
        // the centre wins. If no pile matches, the expectation stays t. The search must run before
        // the press, since takes() reads the cards' present slots.
        for (const Target& o : dropOrder())
            if (centreInside(L, T, o) && takes(o, u)) {
                expected = o;
                break;
            }
        m_last = QStringLiteral("drop card %1 (%2/%3/%4, %5 above) onto %6/%7")
                     .arg(u.card).arg(from.cell).arg(from.pile).arg(from.pos).arg(u.count).arg(t.cell).arg(t.pile);
        const int16_t last = TransLog.LastTrans();
        pressAndMove(u.card, L, T);
        // Dragging is -1 while cards are held and 0 otherwise. It has to be read before the
        // release, after which checkTable expects 0.
        if (mFunc::Dragging != -1 || mFunc::DragCount != u.count)
            return QStringLiteral("not lifted as a unit of %1").arg(u.count + 1);
        release(u.card);
        ++drops;
        if (TransLog.LastTrans() <= last)
            return QStringLiteral("no move logged");
        // The log may grow by more than one record after a drop, so only the first new one, at
        // last + 1, is compared with the prediction.
        const TransRecord& r = TransLog.Record(int16_t(last + 1));
        if (r.PicID != u.card || r.DCell != expected.cell || r.DPile != expected.pile || r.mCards != u.count)
            return QStringLiteral("logged card %1 to %2/%3 with %4 above, expected %5/%6")
                .arg(r.PicID).arg(r.DCell).arg(r.DPile).arg(r.mCards).arg(expected.cell).arg(expected.pile);
        const Slot now = slotOf(u.card);
        // A card on a Goal pile passes even when another pile was expected, because it may have
        // been moved on after the drop; the record above has already confirmed the drop itself.
        if (!(now.cell == expected.cell && now.pile == expected.pile) && now.cell != Goal)
            return QStringLiteral("card lies in %1/%2").arg(now.cell).arg(now.pile);
        return {};
    }

    QString dropFarAway(const Unit& u, const Snapshot& before)
    {
        m_last = QStringLiteral("drop card %1 far off the table").arg(u.card);
        // Each axis picks its side separately, so the card ends off one of the table's four
        // corners.
        const double L = pick(2) ? within(-9000, -2000) : within(TableWidthTwips + 1000, 30000);
        const double T = pick(2) ? within(-9000, -2000) : within(TableHeightTwips + 1000, 30000);
        const Slot from = slotOf(u.card);
        pressAndMove(u.card, L, T);
        release(u.card);
        ++refused;
        if (TransLog.LastTrans() != before.lastTrans)
            return QStringLiteral("a refused drop was logged");
        for (int16_t id = 0; id < CurGame.TotalCards(); ++id)
            if (!(slotOf(id) == before.where[size_t(id)]))
                return QStringLiteral("card %1 changed its slot").arg(id);
        const auto [oL, oT] = before.places[size_t(u.card)];
        // With HomePileOrder 2 or 3 the lifted cards are expected side by side, otherwise one
        // below another. Three cards lifted from (1000, 2000) must return to lefts 1000, 1180 and
        // 1360 in the first case, and to tops 2000, 2250 and 2500 in the second.
        const bool fanned = CurGame.HomePileOrder() == 2 || CurGame.HomePileOrder() == 3;
        for (int16_t i = 0; i <= u.count; ++i) {
            // checkTable skips cards whose slot is unchanged, so the places of the returned cards
            // are tested here.
            const int16_t id = CurDeal.GetPicID(from.cell, from.pile, int16_t(from.pos + i));
            const double eL = oL + (fanned ? 180.0 * i : 0), eT = oT + (fanned ? 0 : 250.0 * i);
            if (leftOf(id) != eL || topOf(id) != eT)
                return QStringLiteral("card %1 came back to (%2, %3), not (%4, %5)")
                    .arg(id).arg(leftOf(id)).arg(topOf(id)).arg(eL).arg(eT);
        }
        return {};
    }

    // A release over a random place: wherever the card goes, the table must
    // stay sound.
    QString dropAnywhere(const Unit& u)
    {
        m_last = QStringLiteral("drop card %1 anywhere").arg(u.card);
        pressAndMove(u.card, within(0, TableWidthTwips - CardWidthTwips),
                     within(0, TableHeightTwips - CardHeightTwips));
        release(u.card);
        return {};
    }

    QString pressStock(const Snapshot& before)
    {
        const int16_t top = CurDeal.GetTop(Stock, 0);
        const int16_t pressed = CurDeal.GetPicID(Stock, 0, int16_t(pick(top + 1)));
        m_last = QStringLiteral("press stock card %1 of %2").arg(pressed).arg(top + 1);
        pressAndMove(pressed, within(0, 10000), within(0, 8000));
        if (mFunc::Dragging != 0)
            return QStringLiteral("a stock card was lifted");
        release(pressed);
        ++stockPresses;
        // Dealing a row takes one card for each Home pile while the stock lasts: with ten piles a
        // top of 49 becomes 39, and a top of 3 becomes -1, an empty stock. Otherwise one card
        // goes, 49 to 48.
        const int16_t expected = CurGame.StockMove() == StockAction::StockDealRow
                                     ? int16_t(std::max(-1, top - CurGame.Piles(Home)))
                                     : int16_t(top - 1);
        if (CurDeal.GetTop(Stock, 0) != expected)
            return QStringLiteral("stock top %1, expected %2").arg(CurDeal.GetTop(Stock, 0)).arg(expected);
        if (TransLog.LastTrans() <= before.lastTrans)
            return QStringLiteral("no move logged");
        return {};
    }

    // A press on a card that lifts nothing: the moves and the release that
    // follow change nothing.
    QString pressDeadCard(const Snapshot& before)
    {
        std::vector<int16_t> dead;
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p) {
            const int16_t top = CurDeal.GetTop(Home, p);
            for (int16_t pos = 0; pos < top; ++pos) {
                const int16_t id = CurDeal.GetPicID(Home, p, pos);
                if (!mFunc::IsMovableRun(id, int16_t(top - pos)))
                    dead.push_back(id);
            }
        }
        for (int16_t cell : {Waste, Goal})
            for (int16_t p = 0; p < CurGame.Piles(cell); ++p)
                for (int16_t pos = 0; pos < CurDeal.GetTop(cell, p); ++pos)
                    dead.push_back(CurDeal.GetPicID(cell, p, pos));
        if (dead.empty())
            return {};
        const int16_t id = dead[size_t(pick(int(dead.size())))];
        m_last = QStringLiteral("press card %1 that lifts nothing").arg(id);
        pressAndMove(id, within(0, 10000), within(0, 8000));
        release(id);
        ++deadPresses;
        // Places are compared for all cards here, because checkTable looks at them only for cards
        // with a new slot.
        for (int16_t c = 0; c < CurGame.TotalCards(); ++c)
            if (!(slotOf(c) == before.where[size_t(c)]) || std::pair{leftOf(c), topOf(c)} != before.places[size_t(c)])
                return QStringLiteral("card %1 moved").arg(c);
        if (TransLog.LastTrans() != before.lastTrans)
            return QStringLiteral("a move was logged");
        return {};
    }

    // The slot invariant, and the place and face of every card that changed
    // its slot in this gesture.
    QString checkTable(const Snapshot& before)
    {
        if (mFunc::Dragging != 0)
            return QStringLiteral("still dragging after the release");
        const int n = CurGame.TotalCards();
        std::vector<int> seen(size_t(n), 0);
        // Goes through every pile of every kind, not just those the game uses, so that a card
        // stored in a pile foreign to the game is found too.
        for (int16_t cell = 0; cell < PileKinds; ++cell)
            for (int16_t pile = 0; pile < PilesPerKind; ++pile)
                for (int16_t pos = 0; pos <= CurDeal.GetTop(cell, pile); ++pos) {
                    const int16_t id = CurDeal.GetPicID(cell, pile, pos);
                    // The range test must come before the id is used as an index into seen.
                    if (id < 0 || id >= n)
                        return QStringLiteral("slot %1/%2/%3 holds %4").arg(cell).arg(pile).arg(pos).arg(id);
                    ++seen[size_t(id)];
                    if (!(slotOf(id) == Slot{cell, pile, pos}))
                        return QStringLiteral("card %1 in slot %2/%3/%4 names another")
                            .arg(id).arg(cell).arg(pile).arg(pos);
                }
        for (int id = 0; id < n; ++id)
            if (seen[size_t(id)] != 1)
                return QStringLiteral("card %1 lies in %2 slots").arg(id).arg(seen[size_t(id)]);
        for (int16_t id = 0; id < n; ++id) {
            const Slot s = slotOf(id);
            if (s == before.where[size_t(id)])
                continue;
            const double sx = CurGame.GetCordX(s.cell, s.pile, s.pos), sy = CurGame.GetCordY(s.cell, s.pile, s.pos);
            if (leftOf(id) != sx || topOf(id) != sy)
                return QStringLiteral("card %1 moved to %2/%3/%4 lies at (%5, %6), not at its slot (%7, %8)")
                    .arg(id).arg(s.cell).arg(s.pile).arg(s.pos).arg(leftOf(id)).arg(topOf(id)).arg(sx).arg(sy);
            if (card(id).FaceMode() != 0 || !m_surface.At(cardId(id)).visible)
                return QStringLiteral("card %1 moved face down or hidden").arg(id);
        }
        // A card uncovered by the gesture keeps its slot and so escapes the loop above; the top
        // cards therefore get their own face test.
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
            if (CurDeal.GetTop(Home, p) >= 0 && card(CurDeal.GetTopPicID(Home, p)).FaceMode() != 0)
                return QStringLiteral("the top card of pile %1 is face down").arg(p);
        return {};
    }

    std::mt19937 m_rng;
    HeadlessSurface& m_surface;
    float m_gx = 0, m_gy = 0;
    // Set before the events are sent, so that a failure or an exception can be reported with the
    // gesture that led to it.
    QString m_last;
};

} // namespace

class TestPlayByMouse : public QObject {
    Q_OBJECT
private slots:
    // Every game type played from a fresh deal by a few hundred random
    // gestures through the card mouse events: legal drops, stock presses,
    // refused drops, presses that lift nothing and releases anywhere.
    void randomGestures_data()
    {
        QTest::addColumn<int>("game");
        for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
            mGames::LoadGame(id);
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id).arg(CurGame.Name()))) << int(id);
        }
    }
    void randomGestures()
    {
        QFETCH(int, game);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        // The game number follows from the game id (game 3 gets 1003), so together with the
        // player's seed each row has a fixed deal and a fixed source of gestures.
        mGen::StartGame(int16_t(game), GameNumberValue(double(1000 + game)));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));

        Player player(int16_t(game), f.surface);
        const QString failure = player.play();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(player.drops > 0 || player.stockPresses > 0);
        // At least one roll in ten asks for a far drop if a card can be lifted, so a count of zero
        // after 400 gestures points to a fault in lifting or choosing cards.
        QVERIFY(player.refused > 0);
    }
};

TAVRENNE_TEST(TestPlayByMouse)
#include "tst_play_by_mouse.moc"
