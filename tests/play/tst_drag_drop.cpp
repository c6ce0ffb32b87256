/*
 * Lays out tables by hand, sends mouse events to the cards and checks where the cards end up, in
 * the pile store, on the drawing surface and in the move log. A test mostly follows one path: a
 * Scene places the cards while no game is in progress, its destructor puts the game in progress, a
 * Mouse presses, moves and releases, and a TableState taken earlier is compared with one taken
 * afterwards. CurGame, CurDeal, TransLog, Surface() and the mFunc and mGen variables are shared by
 * all of this, so the order matters: a press sent while the Scene still lives would do nothing.
 * Refused drops must leave the store and the log as they were, while accepted ones add one record
 * for the whole run. The later tests cover stock presses, rounding and range limits, drags that
 * are overtaken by other commands, and winning.
 */
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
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
#include "play/window_hooks.h"
#include "play_fixture.h"
#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "test_registry.h"

#include <QTest>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace {

using namespace CellKind;

// Game type ids used below.
using GameID::Arena;
using GameID::FanSpider;
using GameID::Fortune;
using GameID::Galaxy;
using GameID::KlondikeSpider;
using GameID::Scorpion;
using GameID::SingleSpider;
using GameID::Spider;
using GameID::Spidercells;
using GameID::VerticalScorpion;

// Suits and ranks (0 Ace ... 12 King).
constexpr int16_t H = CardSuit::Hearts;
constexpr int16_t S = CardSuit::Spades;
constexpr int16_t D = CardSuit::Diamonds;
constexpr int16_t C = CardSuit::Clubs;
constexpr int16_t Ace = 0, Two = 1, Three = 2, Five = 4, Six = 5, Seven = 6, Eight = 7, Nine = 8, Ten = 9,
                  Jack = 10, Queen = 11, King = 12;

ControlId cardId(int16_t id) { return {ControlArray::Cards, id}; }
sgCard& card(int16_t id) { return Controls().PicCards[id]; }
// leftOf and topOf read where a card is drawn, while slotX and slotY below compute where the
// layout wants a slot. The two differ during a drag, and also after a refused run whose slots are
// not spaced like the drag.
double leftOf(int16_t id) { return Surface().Left(cardId(id)); }
double topOf(int16_t id) { return Surface().Top(cardId(id)); }
// pos may be -1, the top index of an empty pile. The scenes use that to aim at an empty tableau
// pile.
double slotX(int16_t cell, int16_t pile, int16_t pos) { return CurGame.GetCordX(cell, pile, pos); }
double slotY(int16_t cell, int16_t pile, int16_t pos) { return CurGame.GetCordY(cell, pile, pos); }

struct Slot {
    int16_t cell = 0, pile = 0, pos = 0;
    bool operator==(const Slot&) const = default;
};
// Reads the slot the card's own control claims. slotsConsistent compares this with what the pile
// store says.
Slot slotOf(int16_t id) { return {card(id).Cell(), card(id).Pile(), card(id).Pos()}; }

// A started game whose cards are laid out by hand. The constructor deals the
// game and stacks every card on the stock; put() lays the stock's top card,
// with the value given, on top of a pile. These moves are replay moves: not
// logged, no automatic play, no win check.
class Scene {
public:
    // The default game number is fixed, so each run of a test starts from the same deal. Which
    // card number put() returns still depends on the deal, so tests keep the returned number and
    // do not assume one.
    explicit Scene(int16_t gameID, double number = 7)
    {
        mGen::StartGame(gameID, GameNumberValue(number));
        // Closes the game for the time of the layout. The loops below then take cards off the top
        // of each pile until GetTop gives -1, turning them face down on stock pile 0.
        mGen::GameInProgress = 0;
        for (int16_t cell : {Home, Waste, Goal, Res})
            for (int16_t pile = 0; pile < PilesPerKind; ++pile)
                while (CurDeal.GetTop(cell, pile) >= 0)
                    move(CurDeal.GetTopPicID(cell, pile), Stock, 0, true);
    }
    // Puts the game in progress, and mouse events act on cards only then. Tests therefore end the
    // Scene, by closing its block or by resetting its pointer, before they press anything.
    ~Scene() { mGen::GameInProgress = -1; }
    // Copying is ruled out because the destructor changes global state: the end of a copy would
    // open the game while the original was still laying out cards.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Takes whatever card is on top of the stock and overwrites its suit and rank, so the same
    // value can be laid out several times. The stock must still hold a card. The returned number
    // identifies the card from here on.
    int16_t put(int16_t cell, int16_t pile, int16_t suit, int16_t num, bool faceDown = false)
    {
        const int16_t id = CurDeal.GetTopPicID(Stock, 0);
        card(id).SetValue(suit, num, suit);
        move(id, cell, pile, faceDown);
        return id;
    }
    // One face-up card of rank num on every tableau pile but those named.
    void base(int16_t num, std::initializer_list<int16_t> except = {})
    {
        // base(Three) gives each pile a Three of Hearts, which takes none of the Eights, Sevens or
        // Kings that the scenes drag around. The piles in except stay empty until the caller fills
        // them.
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
            if (std::find(except.begin(), except.end(), p) == except.end())
                put(Home, p, H, num);
    }
    void fullSuit(int16_t goal, int16_t suit, int16_t upTo = King)
    {
        // Ranks run from 0 to 12, so the default lays 13 cards, and upTo = Queen leaves the
        // foundation one card short.
        for (int16_t n = Ace; n <= upTo; ++n)
            put(Goal, goal, suit, n);
    }

private:
    static void move(int16_t id, int16_t cell, int16_t pile, bool faceDown)
    {
        // The new position is one above the current top. For an empty pile that is -1 + 1 = 0.
        CurDeal.MoveCard(id, cell, pile, int16_t(CurDeal.GetTop(cell, pile) + 1), MoveMode::MoveReplay, 0, 0,
                         faceDown ? 1 : 0);
    }
};

// The mouse on one card, through the window's entry points. The pointer is
// pressed at (gx, gy) inside the card; moveCardTo puts the pointer where the
// card's top-left corner lands on (L, T).
struct Mouse {
    int16_t id = -1;
    float gx = 400, gy = 300;

    // The default grab point, 400 across and 300 down, lies well inside a card of 1065 by 1440
    // twips.
    void press(int16_t card, float x = 400, float y = 300)
    {
        id = card;
        gx = x;
        gy = y;
        mMouse::CardMouseDown(id, gx, gy);
    }
    void moveCardTo(double L, double T)
    {
        // Event coordinates are relative to the card as it lies now, so the distance still to go
        // is added to the grab point. With the card at 1000, a target of 1500 and gx 400, the
        // event carries 900 and the card moves by 900 - 400 = 500. Reading leftOf on each call
        // lets several moves follow one another.
        mMouse::CardMouseMove(id, float(gx + (L - leftOf(id))), float(gy + (T - topOf(id))));
    }
    // The card has followed the pointer, so the pointer is still at the grab point relative to it.
    // Releasing there drops the card where the last move left it.
    void release() { mMouse::CardMouseUp(id, gx, gy); }
    void drop(int16_t card, double L, double T)
    {
        press(card);
        moveCardTo(L, T);
        release();
    }
};

// Where every card lies, in the store and on the table, and the log.
struct TableState {
    // By card number: cell, pile, position, face, left, top. withoutPlaceOf relies on left and top
    // being elements 4 and 5.
    std::vector<std::tuple<int16_t, int16_t, int16_t, int32_t, double, double>> cards;
    int16_t lastTrans = 0;
    int16_t curTrans = 0;

    // ignoringPlaceOf: cards whose place on the table is left out.
    static TableState take(const std::vector<int16_t>& ignoringPlaceOf = {})
    {
        // A card whose place is ignored gets 0 for left and top, while its slot and face are still
        // recorded. For a useful comparison the other side must leave out the same cards, either
        // through take or through withoutPlaceOf.
        TableState s;
        for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
            const sgCard& c = card(id);
            const bool ignore =
                std::find(ignoringPlaceOf.begin(), ignoringPlaceOf.end(), id) != ignoringPlaceOf.end();
            s.cards.emplace_back(c.Cell(), c.Pile(), c.Pos(), c.FaceMode(), ignore ? 0.0 : leftOf(id),
                                 ignore ? 0.0 : topOf(id));
        }
        s.lastTrans = TransLog.LastTrans();
        s.curTrans = TransLog.CurTrans();
        return s;
    }
    TableState withoutPlaceOf(const std::vector<int16_t>& ids) const
    {
        TableState s = *this;
        for (int16_t id : ids) {
            std::get<4>(s.cards[size_t(id)]) = 0;
            std::get<5>(s.cards[size_t(id)]) = 0;
        }
        return s;
    }
    // Compares the places as plain doubles, without tolerance, so a card that comes back one twip
    // off makes the states differ.
    bool operator==(const TableState&) const = default;
};

// Every card in exactly one slot (positions 0 to the top of each pile), store
// and controls agreeing. Returns what is wrong, or an empty text.
QString slotsConsistent()
{
    // Counts how many slots hold each card. Walking the piles finds wrong numbers and disagreeing
    // controls; the counts then find cards that are missing (0) or present twice (2).
    std::vector<int> seen(size_t(CurGame.TotalCards()), 0);
    for (int16_t cell = 0; cell < PileKinds; ++cell)
        for (int16_t pile = 0; pile < PilesPerKind; ++pile)
            for (int16_t pos = 0; pos <= CurDeal.GetTop(cell, pile); ++pos) {
                const int16_t id = CurDeal.GetPicID(cell, pile, pos);
                const QString where = QStringLiteral("%1/%2/%3").arg(cell).arg(pile).arg(pos);
                // The range check has to come before the number is used as an index into seen.
                if (id < 0 || id >= CurGame.TotalCards())
                    return where + QStringLiteral(" holds %1").arg(id);
                ++seen[size_t(id)];
                if (!(slotOf(id) == Slot{cell, pile, pos}))
                    return where + QStringLiteral(": card %1 names another slot").arg(id);
            }
    for (size_t id = 0; id < seen.size(); ++id)
        if (seen[id] != 1)
            return QStringLiteral("card %1 lies in %2 slots").arg(id).arg(seen[id]);
    return {};
}

// Holds for a card lying exactly on the slot its control names. Refused followers can fail this,
// so it is asked of cards that were dropped, dealt or moved by an undo.
bool atSlotPosition(int16_t id)
{
    const Slot s = slotOf(id);
    return leftOf(id) == slotX(s.cell, s.pile, s.pos) && topOf(id) == slotY(s.cell, s.pile, s.pos);
}

// A drop case: the card pressed and where its top-left corner is released.
struct DropCase {
    // Stays -1 when dropScene does not know the name, which drop() checks before it goes on.
    int16_t card = -1;
    double L = 0, T = 0;
};

// Each scene lays out a table and names the drag. The expected outcome is in
// the rows of drop_data.
DropCase dropScene(const QString& name, std::unique_ptr<Scene>& scene)
{
    // Stores the Scene in the caller's pointer, so it outlives dropScene. The caller resets the
    // pointer when it is ready to use the mouse.
    const auto start = [&scene](int16_t id) { scene = std::make_unique<Scene>(id); };
    const auto top = [](int16_t pile) { return CurDeal.GetTop(Home, pile); };
    // Looks up the top card when called, so it must come after the put() calls that shape the
    // target pile. dx and dy shift the release point away from that card's corner.
    const auto atTop = [&](int16_t pile, double dx = 0, double dy = 0) {
        return std::pair{slotX(Home, pile, top(pile)) + dx, slotY(Home, pile, top(pile)) + dy};
    };

    // Spider: tableau piles 1165 twips apart, each with one card; piles 2
    // and 3 take an Eight, the others do not.
    if (name.startsWith(QLatin1String("spider/"))) {
        // The slash in each prefix matters: without it, the "spidercells/" and "spider goals/"
        // names would enter this branch too. In the same way "refusing" below matches one row,
        // while the row ending in "refuses" takes the last branch, with Nines on piles 2 and 3.
        start(Spider);
        if (name.contains(QLatin1String("refusing")))
            scene->base(Three, {3}), scene->put(Home, 3, C, Nine);
        else if (name.contains(QLatin1String("empty pile")))
            scene->base(Three, {3});
        else
            scene->base(Three, {2, 3}), scene->put(Home, 2, D, Nine), scene->put(Home, 3, C, Nine);
    }

    if (name == QLatin1String("spider/centre in a later pile beats overlap with an earlier one")) {
        const int16_t id = scene->put(Home, 6, S, Eight);
        // Released 400 left of pile 3, the card's centre is about 132 inside pile 3, and its left
        // part still overlaps pile 2 by 300, since pile 2 ends 100 before pile 3 starts. Both
        // piles would take the Eight, so the outcome shows which test goes first.
        const auto [x, y] = atTop(3, -400);
        return {id, x, y};
    }
    if (name == QLatin1String("spider/overlap alone: the first overlapping pile that takes it")
        || name == QLatin1String("spider/overlap alone: a refusing pile is passed over")) {
        const int16_t id = scene->put(Home, 6, S, Eight);
        // With the card 600 right of pile 2, its centre is about 1132 from that pile's left edge,
        // in the gap between 1065 and 1165. No pile holds the centre, yet the card overlaps pile 2
        // by 465 and pile 3 by 500, which leaves the choice to the overlap test.
        const auto [x, y] = atTop(2, 600);
        return {id, x, y};
    }
    if (name.startsWith(QLatin1String("spider/own pile"))) {
        // With the order set to any card, the building rule no longer refuses the card's own pile.
        // The refusal expected by this row must then come from leaving out the pile the card was
        // lifted from.
        if (name.contains(QLatin1String("any card")))  // the top card of a pile takes itself
            CurGame.Home(10, BuildOrder::AnyCard, 44, false, 1, true, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 10);
        const int16_t id = scene->put(Home, 2, S, Eight);  // on the Nine of pile 2
        // A shift of 50 stays clear of the neighbours, which lie 100 away. A shift of 300 reaches
        // 200 into pile 3, whose Nine takes the Eight, and -300 reaches 200 into pile 1, whose
        // Three refuses it. In all three cases the card's centre stays over its own pile.
        const double dx = name.contains(QLatin1String("alone")) ? 50
                          : name.endsWith(QLatin1String("takes it")) ? 300 : -300;
        return {id, leftOf(id) + dx, topOf(id) + 30};
    }
    if (name == QLatin1String("spider/any card onto an empty pile")) {
        const int16_t id = scene->put(Home, 6, S, Seven);
        return {id, slotX(Home, 3, -1), slotY(Home, 3, -1)};
    }
    if (name == QLatin1String("spider/far off the table")) {
        const int16_t id = scene->put(Home, 6, S, Eight);
        // Far enough away that the card overlaps no pile at all.
        return {id, -20000, -20000};
    }

    // Galaxy: four reserve cells along the top left, the foundations right of
    // them, the tableau below.
    if (name.startsWith(QLatin1String("galaxy/"))) {
        start(Galaxy);
        scene->base(Three, {0});
        scene->put(Home, 0, S, Nine);
        const int16_t id = name.contains(QLatin1String("foundation")) ? scene->put(Home, 7, S, Ace)
                                                                      : scene->put(Home, 7, S, Eight);
        const double tY = slotY(Home, 0, 0);
        if (name.contains(QLatin1String("centre in a reserve cell")))
            return {id, slotX(Res, 0, 0), tY - 1140};  // centre 420 above the tableau slot
        if (name.contains(QLatin1String("tableau before reserve")))
            return {id, slotX(Res, 0, 0), tY - 740};   // centre between the two slots
        // The card starts 865 right of cell 3 and is 1065 wide, so 200 twips of the cell remain
        // covered, while its centre lies beyond the cell's right edge.
        return {id, slotX(Res, 3, 0) + 865, slotY(Res, 3, 0)};  // reserve cell 3 and foundation 0
    }

    // Scorpion: only a King, or a run from a King, fills an empty pile.
    if (name.startsWith(QLatin1String("scorpion/"))) {
        start(Scorpion);
        scene->base(Five, {3});
        const int16_t bottom = name.contains(QLatin1String("King")) ? King : Queen;
        // id is the lowest card of the run, so pressing it lifts whatever is laid on it next:
        // King, Queen, Jack or Queen, Jack, Ten. Pile 3 stays empty as the target.
        const int16_t id = scene->put(Home, 0, S, bottom);
        if (name.contains(QLatin1String("run"))) {
            scene->put(Home, 0, S, int16_t(bottom - 1));
            scene->put(Home, 0, S, int16_t(bottom - 2));
        }
        return {id, slotX(Home, 3, -1), slotY(Home, 3, -1)};
    }

    // Spidercells: runs alternate in colour; the foundations build up in
    // alternate colours.
    if (name.startsWith(QLatin1String("spidercells/"))) {
        start(Spidercells);
        scene->base(Three, {2});
        scene->put(Home, 2, C, Eight);
        if (name.contains(QLatin1String("reserve card"))) {
            // A red Seven above a black Eight, as alternate colours ask. The card starts in a
            // reserve cell, which shows that such cells can be a source as well.
            const int16_t id = scene->put(Res, 1, D, Seven);
            const auto [x, y] = atTop(2);
            return {id, x, y};
        }
        scene->put(Goal, 0, C, Ace);
        const bool run = name.contains(QLatin1String("run"));
        // The red Two fits the black Ace on the foundation by itself. With the Ace of Spades on
        // top it becomes a run, and the same target must refuse it, so the number of cards decides
        // and not the building order.
        const int16_t id = scene->put(Home, 0, H, Two);
        if (run)
            scene->put(Home, 0, S, Ace);
        if (name.contains(QLatin1String("reserve cell")))
            return {id, slotX(Res, 0, 0), slotY(Res, 0, 0)};
        return {id, slotX(Goal, 0, 0), slotY(Goal, 0, 0)};
    }

    // Spider's foundations build up in suit from the Ace.
    if (name.startsWith(QLatin1String("spider goals/"))) {
        start(Spider);
        scene->base(Three, {4});
        // The Six is what the foundation's Five of Spades goes back onto. Its suit differs, which
        // Spider's tableau accepts.
        scene->put(Home, 4, H, Six);
        if (name.contains(QLatin1String("back onto the tableau"))) {
            scene->fullSuit(0, S, Five);
            const int16_t id = CurDeal.GetTopPicID(Goal, 0);
            const auto [x, y] = atTop(4);
            return {id, x, y};
        }
        if (name.contains(QLatin1String("own foundation"))) {
            // Lets the foundations take any card, so the top Five would accept itself by the rule.
            // Moved by only 40 and 20 twips, the card still lies over its own foundation and has
            // to be refused.
            CurGame.Goal(8, BuildOrder::AnyCard, 0, 13, false, 2130, 0, 1115);
            scene->fullSuit(0, S, Five);
            const int16_t id = CurDeal.GetTopPicID(Goal, 0);
            return {id, leftOf(id) + 40, topOf(id) + 20};
        }
        if (name.contains(QLatin1String("onto an Ace")))
            scene->put(Goal, 0, S, Ace);
        // The tests run in order and rely on the wording: "Ace onto" is found in the row with the
        // empty foundation, not in the rows that say "onto an Ace".
        const int16_t id = name.contains(QLatin1String("Ace onto")) ? scene->put(Home, 6, H, Ace)
                           : name.contains(QLatin1String("same-suit")) ? scene->put(Home, 6, S, Two)
                                                                       : scene->put(Home, 6, H, Two);
        return {id, slotX(Goal, 0, 0), slotY(Goal, 0, 0)};
    }

    // Vertical Scorpion's foundations build down in suit: a full one would
    // take the next card by that order.
    if (name.startsWith(QLatin1String("vertical scorpion/"))) {
        start(VerticalScorpion);
        scene->base(Three);
        const bool full = name.contains(QLatin1String("full"));
        // Replay moves place cards without asking the building rules, so the foundation can be
        // filled from the Ace up, against its own order. Its top is then a King at 13 cards, which
        // a Queen would follow, or a Queen at 12 cards, which a Jack would follow. The refusal of
        // the Queen therefore comes from the full foundation.
        for (int16_t n = Ace; n <= (full ? King : Queen); ++n)
            scene->put(Goal, 0, S, n);
        const int16_t id = scene->put(Home, 1, S, full ? Queen : Jack);
        return {id, slotX(Goal, 0, 0), slotY(Goal, 0, 0)};
    }
    return {};
}

// The recording hooks of the window: the game-won dialog ends the game.
struct WinHooks : WindowHooks {
    // Counts the calls so that a win announced twice is noticed.
    int shown = 0;
    int16_t goalCards = 0;
    void SetTitle(const QString&) override {}
    void ShowGameWon() override
    {
        ++shown;
        // Read before EndGame, so it shows how many cards had reached the foundations when the win
        // was announced.
        goalCards = CurDeal.TotalGoalCards();
        mGen::EndGame(1);
    }
};

} // namespace

// Every test sets up a fixture and a settings sandbox of its own before it starts a game. Most
// come as a pair, where the function ending in _data supplies the rows and the other one runs once
// per row.
class TestDragDrop : public QObject {
    Q_OBJECT
private slots:
    // What a press lifts. A press that lifts nothing leaves the moves and the
    // release without effect; a release where the cards were lifted puts them
    // back unchanged.
    void press_data()
    {
        QTest::addColumn<QString>("scene");
        // mFunc::Dragging is -1 while cards are lifted and 0 otherwise. DragCount is the number of
        // cards above the pressed one, so a run of three gives 2.
        QTest::addColumn<int>("dragging");
        QTest::addColumn<int>("dragCount");
        QTest::newRow("top card of a tableau pile") << "top" << -1 << 0;
        QTest::newRow("third from the top of a same-suit run") << "run" << -1 << 2;
        // The count is expected to be 2 even though nothing is lifted: DragCount alone does not
        // tell whether a drag is open.
        QTest::newRow("cards above out of the arranging order") << "broken run" << 0 << 2;
        QTest::newRow("face-down card followed by value") << "face-down run" << -1 << 2;
        QTest::newRow("top waste card") << "waste top" << -1 << 0;
        QTest::newRow("waste card under the top one") << "waste under" << 0 << 0;
        QTest::newRow("reserve card") << "reserve" << -1 << 0;
        QTest::newRow("top foundation card") << "goal top" << -1 << 0;
        QTest::newRow("foundation card under the top one") << "goal under" << 0 << 0;
        QTest::newRow("face-up stock: the top card") << "stock top" << -1 << 0;
        QTest::newRow("face-up stock: a card under the top one") << "stock under" << 0 << 0;
    }
    void press()
    {
        QFETCH(QString, scene);
        QFETCH(int, dragging);
        QFETCH(int, dragCount);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());

        // The scene needs a game type that has the pile in question: one with a waste pile, one
        // with reserve cells, or Spider for the rest.
        const int16_t game = scene.startsWith(QLatin1String("waste")) ? KlondikeSpider
                             : scene == QLatin1String("reserve")       ? Spidercells
                                                                       : Spider;
        int16_t pressed = -1;
        std::vector<int16_t> lifted;
        {
            Scene s(game);
            s.base(Three);
            if (scene == QLatin1String("top")) {
                pressed = s.put(Home, 0, H, Nine);
            } else if (scene.contains(QLatin1String("run"))) {
                s.put(Home, 0, H, King);
                pressed = s.put(Home, 0, S, Seven, scene == QLatin1String("face-down run"));
                // Elements of a braced list are evaluated from left to right, so the Six is laid
                // before the Five. In the broken run the Six has the right rank but the wrong
                // suit.
                lifted = {pressed, s.put(Home, 0, scene == QLatin1String("broken run") ? H : S, Six),
                          s.put(Home, 0, S, Five)};
            } else if (scene.startsWith(QLatin1String("waste"))) {
                const int16_t under = s.put(Waste, 0, C, Three);
                const int16_t top = s.put(Waste, 0, D, Eight);
                pressed = scene == QLatin1String("waste top") ? top : under;
            } else if (scene == QLatin1String("reserve")) {
                pressed = s.put(Res, 0, C, Queen);
            } else if (scene.startsWith(QLatin1String("stock"))) {
                // No game type has a face-up stock: its cards are lifted like waste cards.
                CurGame.Stock(1, StockKind::StockFaceUp, StockAction::StockDealRow, 532, 0, 30);
                const bool top = scene == QLatin1String("stock top");
                // Position 0 is the bottom card of the stock, covered by all the others.
                pressed = CurDeal.GetPicID(Stock, 0, top ? CurDeal.GetTop(Stock, 0) : int16_t(0));
            } else {
                const int16_t under = s.put(Goal, 0, S, Ace);
                const int16_t top = s.put(Goal, 0, S, Two);
                pressed = scene == QLatin1String("goal top") ? top : under;
            }
        }
        const TableState before = TableState::take();

        Mouse m;
        m.press(pressed);
        QCOMPARE(int(mFunc::Dragging), dragging);
        QCOMPARE(int(mFunc::DragCount), dragCount);
        // Pressing may change the stacking order, but no card moves to another slot or place and
        // nothing is logged.
        QCOMPARE(TableState::take(), before);

        if (dragging != 0 && !lifted.empty()) {
            // Each lifted card is in front of the one it lay on, and the
            // pressed card in front of every card not lifted.
            for (size_t i = 1; i < lifted.size(); ++i)
                QVERIFY(f.surface.InFrontOf(cardId(lifted[i]), cardId(lifted[i - 1])));
            // Together with the loop above this puts the whole lifted run in front: the pressed
            // card is ahead of every card left behind, and each follower is ahead of the card
            // before it.
            for (int16_t id = 0; id < CurGame.TotalCards(); ++id)
                if (std::find(lifted.begin(), lifted.end(), id) == lifted.end())
                    QVERIFY(f.surface.InFrontOf(cardId(lifted[0]), cardId(id)));
        }

        // Away and back again, then the release where the cards were lifted.
        const double L0 = leftOf(pressed), T0 = topOf(pressed);
        // Sent in the refused cases too. There the card has to stay put, which the comparison at
        // the end of the test shows.
        m.moveCardTo(L0 + 2000, T0 + 1000);
        if (dragging != 0) {
            QCOMPARE(leftOf(pressed), L0 + 2000);
            m.moveCardTo(L0, T0);
        }
        m.release();
        // Followers come back at fixed spacings, not at their slots' (a face-down card spaces closer).
        const std::vector<int16_t> followers(lifted.size() > 1 ? lifted.begin() + 1 : lifted.end(), lifted.end());
        QCOMPARE(int(mFunc::Dragging), 0);
        // Slots, faces and the log must match for all cards, and places for all but the followers.
        // The pressed card itself has to be back exactly.
        QCOMPARE(TableState::take(followers), before.withoutPlaceOf(followers));
    }

    // A dragged run keeps fixed steps from its first card (250 down, or 180
    // right on fanned tables), not its slots' spacing. Refused, each card is
    // put back in one placement at those same steps, and nothing is logged.
    void dragAndRefuseRun_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<double>("stepX");
        QTest::addColumn<double>("stepY");
        QTest::newRow("Spider: columns, 250 below") << int(Spider) << 0.0 << 250.0;
        QTest::newRow("Fan Spider: fanned rows, 180 right") << int(FanSpider) << 180.0 << 0.0;
        QTest::newRow("Arena: fanned stacks, 180 right") << int(Arena) << 180.0 << 0.0;
        QTest::newRow("Fortune: slots 200 apart, run 250") << int(Fortune) << 0.0 << 250.0;
    }
    void dragAndRefuseRun()
    {
        QFETCH(int, game);
        QFETCH(double, stepX);
        QFETCH(double, stepY);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        std::vector<int16_t> run;
        {
            Scene s{int16_t(game)};
            s.base(Three);
            for (int16_t n : {Nine, Eight, Seven})
                run.push_back(s.put(Home, 1, S, n));
        }
        const double oL = leftOf(run[0]), oT = topOf(run[0]);
        // Makes sure this row still tests something: Fortune's slots are 200 apart while a dragged
        // run uses 250, so a run drawn at its slots would be told apart from one drawn at drag
        // steps.
        if (game == Fortune)
            QCOMPARE(topOf(run[1]) - oT, 200.0);
        const TableState before = TableState::take();

        Mouse m;
        m.press(run[0]);
        QCOMPARE(int(mFunc::DragCount), 2);
        // Taken after the press, so the count below covers the three moves alone: one repaint for
        // each, however many cards are in the run.
        const int repaints = f.surface.repaints;
        for (int k = 1; k <= 3; ++k)
            m.moveCardTo(oL + 1234.0 * k / 3, oT + 567.0 * k / 3);
        QCOMPARE(f.surface.repaints, repaints + 3);
        QCOMPARE(leftOf(run[0]), oL + 1234);
        QCOMPARE(topOf(run[0]), oT + 567);
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(leftOf(run[size_t(i)]), oL + 1234 + stepX * i);
            QCOMPARE(topOf(run[size_t(i)]), oT + 567 + stepY * i);
            QVERIFY(f.surface.InFrontOf(cardId(run[size_t(i)]), cardId(run[size_t(i) - 1])));
        }
        for (int16_t id = 0; id < CurGame.TotalCards(); ++id)
            if (std::find(run.begin(), run.end(), id) == run.end())
                QVERIFY(f.surface.InFrontOf(cardId(run[0]), cardId(id)));

        m.moveCardTo(-20000, -20000);
        // Read after the last move and before the release, so only the placements made by the
        // release are counted.
        const int moves = f.surface.moves;
        m.release();
        QCOMPARE(f.surface.moves, moves + 3);  // one placement each, no animation
        for (int i = 0; i <= 2; ++i) {
            QCOMPARE(leftOf(run[size_t(i)]), oL + stepX * i);
            // In Fortune this leaves the second card 250 below the first although its slot is 200
            // below. That is why the comparison of states that follows leaves out the places of
            // the two followers.
            QCOMPARE(topOf(run[size_t(i)]), oT + stepY * i);
        }
        QCOMPARE(TableState::take({run[1], run[2]}), before.withoutPlaceOf({run[1], run[2]}));
    }

    // Where a released card lands: centre test before overlap test, piles
    // tried in the order tableau, reserve, foundations; the building rules,
    // the empty-pile rule, single cards only for reserve and foundations.
    void drop_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("cell");  // -1: refused
        QTest::addColumn<int>("pile");
        // The row's name is also the scene's name, and dropScene chooses the layout by searching
        // it for words. Rewording a row can therefore change the table it is tested on.
        const auto row = [](const char* scene, int cell, int pile) {
            QTest::newRow(scene) << QString::fromLatin1(scene) << cell << pile;
        };
        row("spider/centre in a later pile beats overlap with an earlier one", Home, 3);
        row("spider/overlap alone: the first overlapping pile that takes it", Home, 2);
        row("spider/overlap alone: a refusing pile is passed over", Home, 3);
        row("spider/own pile alone", -1, 0);
        row("spider/own pile alone, its top card would take it (any card)", -1, 0);
        row("spider/own pile and a neighbour that takes it", Home, 3);
        row("spider/own pile and a neighbour that refuses", -1, 0);
        row("spider/any card onto an empty pile", Home, 3);
        row("spider/far off the table", -1, 0);
        row("galaxy/centre in a reserve cell beats overlap with the tableau", Res, 0);
        row("galaxy/overlap: tableau before reserve", Home, 0);
        row("galaxy/overlap: reserve before foundation", Res, 3);
        row("scorpion/King onto an empty pile", Home, 3);
        row("scorpion/run from a King onto an empty pile", Home, 3);
        row("scorpion/Queen onto an empty pile", -1, 0);
        row("scorpion/run from a Queen onto an empty pile", -1, 0);
        row("spidercells/run over an empty reserve cell", -1, 0);
        row("spidercells/single card onto an empty reserve cell", Res, 0);
        row("spidercells/run over a foundation that takes its bottom card", -1, 0);
        row("spidercells/single card onto that foundation", Goal, 0);
        row("spidercells/reserve card back onto the tableau", Home, 2);
        row("spider goals/Ace onto an empty foundation", Goal, 0);
        row("spider goals/Two onto an empty foundation", -1, 0);
        row("spider goals/same-suit Two onto an Ace", Goal, 0);
        row("spider goals/Two of another suit onto an Ace", -1, 0);
        row("spider goals/foundation card back onto the tableau", Home, 4);
        row("spider goals/own foundation, its top card would take it (any card)", -1, 0);
        row("vertical scorpion/Jack onto twelve cards", Goal, 0);
        row("vertical scorpion/Queen onto a full foundation", -1, 0);
    }
    void drop()
    {
        QFETCH(QString, scene);
        QFETCH(int, cell);
        QFETCH(int, pile);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        std::unique_ptr<Scene> s;
        const DropCase c = dropScene(scene, s);
        QVERIFY(c.card >= 0);
        // Ends the Scene, which puts the game in progress. Until then the press below would be
        // ignored. Changes a scene made to CurGame stay in force.
        s.reset();

        const Slot from = slotOf(c.card);
        std::vector<int16_t> lifted;
        // Collects the pressed card and everything above it, bottom first. This list is worked out
        // from the pile store, so it checks DragCount independently.
        for (int16_t pos = from.pos; pos <= CurDeal.GetTop(from.cell, from.pile); ++pos)
            lifted.push_back(CurDeal.GetPicID(from.cell, from.pile, pos));
        // Taken before the drop, because the drop raises the top of the target pile. For an empty
        // target it is -1, which makes 0 the expected position. In refused rows the value is not
        // used.
        const int16_t targetTop = cell < 0 ? 0 : CurDeal.GetTop(int16_t(cell), int16_t(pile));
        const double oL = leftOf(c.card), oT = topOf(c.card);
        const TableState before = TableState::take();

        Mouse m;
        m.press(c.card);
        QCOMPARE(int(mFunc::Dragging), -1);
        QCOMPARE(size_t(mFunc::DragCount) + 1, lifted.size());
        m.moveCardTo(c.L, c.T);
        const int moves = f.surface.moves;
        m.release();
        QCOMPARE(int(mFunc::Dragging), 0);
        QCOMPARE(slotsConsistent(), QString());

        if (cell < 0) {
            // One placement for each lifted card and no others, so the return is not animated.
            QCOMPARE(f.surface.moves, moves + int(lifted.size()));
            QCOMPARE(leftOf(c.card), oL);
            QCOMPARE(topOf(c.card), oT);
            const std::vector<int16_t> followers(lifted.begin() + 1, lifted.end());
            for (size_t i = 1; i < lifted.size(); ++i) {
                QCOMPARE(leftOf(lifted[i]), oL);
                QCOMPARE(topOf(lifted[i]), oT + 250.0 * double(i));
            }
            QCOMPARE(TableState::take(followers), before.withoutPlaceOf(followers));
            return;
        }
        // A whole run makes one record. For the three cards from a King onto empty pile 3, it
        // names the King, position 0 and a count of 2 further cards.
        QCOMPARE(TransLog.LastTrans(), int16_t(before.lastTrans + 1));
        const TransRecord& r = TransLog.Record(TransLog.LastTrans());
        const int16_t dPos = int16_t(targetTop + 1);
        QCOMPARE(r, (TransRecord{c.card, from.cell, from.pile, from.pos, int16_t(cell), int16_t(pile), dPos,
                                 int16_t(lifted.size() - 1), MoveMode::MoveNormal, 0}));
        for (size_t i = 0; i < lifted.size(); ++i) {
            // The cards keep their order, filling consecutive positions from dPos up. Unlike a
            // refused run, each one must lie exactly on its slot.
            QCOMPARE(slotOf(lifted[i]), (Slot{int16_t(cell), int16_t(pile), int16_t(dPos + int(i))}));
            QVERIFY(atSlotPosition(lifted[i]));
            QCOMPARE(card(lifted[i]).FaceMode(), 0);
        }
    }

    // The hit test's strict edges and the rounding of the centre, on a
    // reserve cell placed where each row needs it.
    void hitTest_data()
    {
        QTest::addColumn<int>("slotX");
        QTest::addColumn<int>("slotY");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // 0 asks for the centre test, -1 for the overlap test.
        QTest::addColumn<int>("overlap");
        QTest::addColumn<bool>("over");
        // Left 1000 gives the centre X 1532, Left 1001 gives 1534.
        QTest::newRow("Left 1000: centre 1532 inside a slot to 1533") << 468 << 2000 << 1000 << 2000 << 0 << true;
        // The slot spans 467 to 467 + 1065 = 1532, so the centre falls on the edge and does not
        // count. The centre itself is 1000 + 532.5, where the half goes to the even number 1532;
        // for Left 1001 the half at 1533.5 goes up to 1534.
        QTest::newRow("Left 1000: centre 1532 on a slot's right edge") << 467 << 2000 << 1000 << 2000 << 0 << false;
        QTest::newRow("Left 1000: centre 1532 on a slot's left edge") << 1532 << 2000 << 1000 << 2000 << 0 << false;
        QTest::newRow("Left 1000: centre 1532 inside the left edge") << 1531 << 2000 << 1000 << 2000 << 0 << true;
        QTest::newRow("Left 1001: centre 1534 inside a slot to 1535") << 470 << 2000 << 1001 << 2000 << 0 << true;
        QTest::newRow("Left 1001: centre 1534 on a slot's right edge") << 469 << 2000 << 1001 << 2000 << 0 << false;
        QTest::newRow("Left 1001: centre 1534 on a slot's left edge") << 1534 << 2000 << 1001 << 2000 << 0 << false;
        // Half the height is 720, so a top of 1280 puts the centre at 2000, exactly on the slot's
        // upper edge.
        QTest::newRow("centre Y on the top edge") << 1000 << 2000 << 1000 << 1280 << 0 << false;
        QTest::newRow("centre Y just below the top edge") << 1000 << 2000 << 1000 << 1281 << 0 << true;
        QTest::newRow("centre Y on the bottom edge") << 1000 << 2000 << 1000 << 2720 << 0 << false;
        QTest::newRow("centre Y just above the bottom edge") << 1000 << 2000 << 1000 << 2719 << 0 << true;
        QTest::newRow("overlapping by one twip is no centre hit") << 3000 << 2000 << 1936 << 2000 << 0 << false;
        // 1935 + 1065 = 3000, so the two only touch. One twip further right they overlap.
        QTest::newRow("right edge touches the slot's left edge") << 3000 << 2000 << 1935 << 2000 << -1 << false;
        QTest::newRow("right edge one twip into the slot") << 3000 << 2000 << 1936 << 2000 << -1 << true;
        QTest::newRow("left edge touches the slot's right edge") << 3000 << 2000 << 4065 << 2000 << -1 << false;
        QTest::newRow("left edge one twip inside the slot") << 3000 << 2000 << 4064 << 2000 << -1 << true;
        QTest::newRow("bottom edge touches the slot's top edge") << 3000 << 2000 << 3000 << 560 << -1 << false;
        QTest::newRow("bottom edge one twip into the slot") << 3000 << 2000 << 3000 << 561 << -1 << true;
        QTest::newRow("top edge touches the slot's bottom edge") << 3000 << 2000 << 3000 << 3440 << -1 << false;
        QTest::newRow("top edge one twip inside the slot") << 3000 << 2000 << 3000 << 3439 << -1 << true;
    }
    void hitTest()
    {
        QFETCH(int, slotX);
        QFETCH(int, slotY);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, overlap);
        QFETCH(bool, over);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        mGen::StartGame(Spider, GameNumberValue(3.0));
        // Gives Spider a reserve cell with no offset, to learn where the layout puts it. The
        // difference to the wanted place is then passed in the second call, and the two checks
        // after it confirm that the cell landed there. The rows can thus name absolute coordinates
        // without knowing the base position.
        CurGame.Res(1, 0, 0, 0, 1115, 0);
        const int16_t dx = int16_t(slotX - CurGame.GetCordX(Res, 0, 0));
        const int16_t dy = int16_t(slotY - CurGame.GetCordY(Res, 0, 0));
        CurGame.Res(1, 0, dx, dy, 1115, 0);
        QCOMPARE(int(CurGame.GetCordX(Res, 0, 0)), slotX);
        QCOMPARE(int(CurGame.GetCordY(Res, 0, 0)), slotY);

        // The card is placed directly on the surface and IsCardOver is asked at once, with no
        // press or drag involved.
        Surface().Move(cardId(5), left, top);
        QCOMPARE(mFunc::IsCardOver(5, Res, 0, 0, int16_t(overlap)), over);
    }

    // A press on the stock acts on the stock, whichever of its cards is
    // pressed, and lifts nothing.
    void stockPress_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<bool>("pressTop");
        QTest::newRow("deal a row: a card under the top") << int(Spider) << false;
        QTest::newRow("deal a row: the top card") << int(Spider) << true;
        QTest::newRow("turn to the waste: a card under the top") << int(KlondikeSpider) << false;
        QTest::newRow("turn to the waste: the top card") << int(KlondikeSpider) << true;
    }
    void stockPress()
    {
        QFETCH(int, game);
        QFETCH(bool, pressTop);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        // A started game is already in progress, so no Scene is needed here and the press acts at
        // once.
        mGen::StartGame(int16_t(game), GameNumberValue(11.0));
        const int16_t stockTop = CurDeal.GetTop(Stock, 0);
        // A top index of 11 means at least 12 cards. After a row of ten the bottom card is still
        // there, which the check on the pressed card depends on.
        QVERIFY(stockTop >= 11);
        const int16_t pressed = CurDeal.GetPicID(Stock, 0, pressTop ? stockTop : 0);
        std::vector<int16_t> expectedMoved;
        // Lists the cards that should leave the stock, from the top down: ten for a dealt row, one
        // for the turn to the waste.
        for (int16_t pos = stockTop; expectedMoved.size() < (game == Spider ? 10u : 1u); --pos)
            expectedMoved.push_back(CurDeal.GetPicID(Stock, 0, pos));
        const int16_t records = TransLog.LastTrans();
        std::vector<int16_t> homeTops;
        for (int16_t p = 0; p < CurGame.Piles(Home); ++p)
            homeTops.push_back(CurDeal.GetTop(Home, p));
        const int16_t wasteTop = CurDeal.GetTop(Waste, 0);

        Mouse m;
        m.press(pressed);
        QCOMPARE(int(mFunc::Dragging), 0);
        QCOMPARE(slotsConsistent(), QString());
        QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(stockTop - int16_t(expectedMoved.size())));
        QCOMPARE(TransLog.LastTrans(), int16_t(records + int16_t(expectedMoved.size())));
        for (size_t i = 0; i < expectedMoved.size(); ++i) {
            const int16_t id = expectedMoved[i];
            // The first card off the stock goes to pile 0, the next to pile 1 and so on, each one
            // position above the old top. In the other game the single card lands on the waste.
            const Slot expected = game == Spider ? Slot{Home, int16_t(i), int16_t(homeTops[i] + 1)}
                                                 : Slot{Waste, 0, int16_t(wasteTop + 1)};
            QCOMPARE(slotOf(id), expected);
            QCOMPARE(card(id).FaceMode(), 0);
            QVERIFY(atSlotPosition(id));
            // Records are numbered on from the last one before the press, so card i has number
            // records + 1 + i.
            const TransRecord& r = TransLog.Record(int16_t(records + 1 + int16_t(i)));
            QCOMPARE(r.PicID, id);
            QCOMPARE(r.tMod, MoveMode::MoveFromFaceDown);
            // A dealt row is one group: every record but its last is marked.
            QCOMPARE(int(r.Multi), i + 1 < expectedMoved.size() ? 1 : 0);
        }
        // The pressed bottom card did not move, so it was the stock that reacted and not the card
        // under the pointer.
        if (!pressTop)
            QCOMPARE(slotOf(pressed), (Slot{Stock, 0, 0}));

        // Taken after the deal. No drag was opened, so the move and the release that follow must
        // leave this state as it is.
        const TableState after = TableState::take();
        m.moveCardTo(leftOf(pressed) + 3000, topOf(pressed) + 3000);
        m.release();
        QCOMPARE(TableState::take(), after);
    }

    // While no game is in progress (during a deal, after its end) the card
    // events change nothing, the drag state included.
    void noGameInProgress_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::newRow("cards on the table, no game in progress") << false;
        QTest::newRow("after the game ended") << true;
    }
    void noGameInProgress()
    {
        QFETCH(bool, ended);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        mGen::StartGame(Spider, GameNumberValue(5.0));
        if (ended)
            mGen::EndGame(0);
        else
            mGen::GameInProgress = 0;
        const int16_t id = ended ? int16_t(0) : CurDeal.GetTopPicID(Home, 0);
        // Five different values, so a write to one of these variables, or a mix-up between them,
        // shows in the checks below.
        mFunc::GrabX = 11;
        mFunc::GrabY = 12;
        mFunc::OriginLeft = 13;
        mFunc::OriginTop = 14;
        mFunc::DragCount = 15;
        const double L = leftOf(id), T = topOf(id);
        const int16_t records = TransLog.LastTrans();

        mMouse::CardMouseDown(id, 532.5f, 700.f);
        mFunc::Dragging = -1;  // as if a drag were open: the events still do nothing
        mMouse::CardMouseMove(id, 3000.f, 3000.f);
        mMouse::CardMouseUp(id, 3000.f, 3000.f);
        QCOMPARE(mFunc::GrabX, int16_t(11));
        QCOMPARE(mFunc::GrabY, int16_t(12));
        QCOMPARE(mFunc::OriginLeft, int16_t(13));
        QCOMPARE(mFunc::OriginTop, int16_t(14));
        QCOMPARE(mFunc::DragCount, int16_t(15));
        // Still -1: even the release must not clear the drag flag while no game is in progress.
        QCOMPARE(mFunc::Dragging, int16_t(-1));
        QCOMPARE(leftOf(id), L);
        QCOMPARE(topOf(id), T);
        QCOMPARE(TransLog.LastTrans(), records);
    }

    // The grab point is rounded halves to even and held to 16 bits; the
    // origin is where the card lies.
    void grabPoint_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("grabX");
        QTest::addColumn<int>("grabY");
        QTest::newRow("532.5 to 532, 720.5 to 720") << 532.5f << 720.5f << 532 << 720;
        QTest::newRow("533.5 to 534, 719.5 to 720") << 533.5f << 719.5f << 534 << 720;
        // Halves go to the even neighbour on the negative side as well: -0.5 gives 0 and -1.5
        // gives -2.
        QTest::newRow("-0.5 to 0") << -0.5f << -1.5f << 0 << -2;
        QTest::newRow("far outside: held to 16 bits") << 1e6f << -1e6f << 32767 << -32768;
    }
    void grabPoint()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, grabX);
        QFETCH(int, grabY);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        mGen::StartGame(Spider, GameNumberValue(5.0));
        const int16_t id = CurDeal.GetTopPicID(Home, 4);
        mMouse::CardMouseDown(id, x, y);
        QCOMPARE(int(mFunc::GrabX), grabX);
        QCOMPARE(int(mFunc::GrabY), grabY);
        // The origin is compared with the card's place and not with the pointer, so it must not
        // depend on x and y.
        QCOMPARE(double(mFunc::OriginLeft), leftOf(id));
        QCOMPARE(double(mFunc::OriginTop), topOf(id));
        QCOMPARE(int(mFunc::Dragging), -1);
    }

    // Far beyond the table the dragged card stops where its edges still fit
    // 16-bit twips; it follows the pointer back, and a release out there
    // returns it.
    void farOutside_data()
    {
        QTest::addColumn<double>("pointer");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // The right and bottom edges set the limit: 32767 - 1065 = 31702 for the left and 32767 -
        // 1440 = 31327 for the top. On the other side the corner itself stops at -32768.
        QTest::newRow("1e6 twips right and down") << 1e6 << 32767.0 - 1065 << 32767.0 - 1440;
        QTest::newRow("1e6 twips left and up") << -1e6 << -32768.0 << -32768.0;
    }
    void farOutside()
    {
        QFETCH(double, pointer);
        QFETCH(double, left);
        QFETCH(double, top);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        std::vector<int16_t> run;
        {
            Scene s(Spider);
            s.base(Three);
            run = {s.put(Home, 5, D, Ten), s.put(Home, 5, D, Nine)};
        }
        const double oL = leftOf(run[0]), oT = topOf(run[0]);
        const TableState before = TableState::take();

        Mouse m;
        m.press(run[0], 400, 300);
        mMouse::CardMouseMove(run[0], float(pointer), float(pointer));
        QCOMPARE(leftOf(run[0]), left);
        QCOMPARE(topOf(run[0]), top);
        QCOMPARE(leftOf(run[1]), left);
        // The limit applies to the first card alone. Its follower keeps the step of 250, even
        // where that takes its lower edge beyond the limit: 31327 + 250 + 1440 = 33017.
        QCOMPARE(topOf(run[1]), top + 250);
        mMouse::CardMouseMove(run[0], float(pointer), float(pointer));  // again: it stays
        QCOMPARE(leftOf(run[0]), left);
        // moveCardTo starts from where the card was stopped, not from where the pointer went, so
        // the next event brings it back to the table.
        m.moveCardTo(oL + 10, oT + 20);
        QCOMPARE(leftOf(run[0]), oL + 10);
        QCOMPARE(topOf(run[0]), oT + 20);
        mMouse::CardMouseMove(run[0], float(pointer), float(pointer));
        m.release();
        // The followers' places are compared here too, because face-up cards in Spider lie 250
        // apart, the same as the drag step.
        QCOMPARE(TableState::take(), before);
    }

    // Timer ticks and commands run while the button is held. When they move
    // the lifted cards or lay a card on them, the drag is abandoned at its
    // next event: nothing is dropped, and the cards lie where the table says.
    void changedDuringDrag_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("an undo takes the lifted card back to its pile") << "undo moves it";
        QTest::newRow("an undo lays a card on the lifted card") << "undo covers it";
        QTest::newRow("a new deal replaces the table") << "new deal";
        QTest::newRow("the release was lost: a press on another card") << "lost release";
    }
    void changedDuringDrag()
    {
        QFETCH(QString, change);
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        // Pile 2: Ten of Hearts under the Eight of Spades; pile 5 takes the
        // Eight, pile 7 the Ten.
        int16_t ten = -1, eight = -1;
        {
            // An Eight does not continue a Ten, so the two are no run and the Eight is lifted
            // alone. Once it has gone to pile 5, the Ten is on top and can be lifted as well.
            Scene s(Spider);
            s.base(Three, {2, 5, 7});
            s.put(Home, 5, C, Nine);
            s.put(Home, 7, C, Jack);
            ten = s.put(Home, 2, H, Ten);
            eight = s.put(Home, 2, S, Eight);
        }
        Mouse m;
        int16_t lifted = eight;
        if (change.startsWith(QLatin1String("undo"))) {
            // Makes a logged move, so there is something to undo while the button is held.
            m.drop(eight, slotX(Home, 5, 0), slotY(Home, 5, 0));
            QCOMPARE(slotOf(eight), (Slot{Home, 5, 1}));
            if (change == QLatin1String("undo covers it"))
                lifted = ten;
        }
        const int16_t records = TransLog.LastTrans();
        const double oL = leftOf(lifted), oT = topOf(lifted);

        m.press(lifted);
        QCOMPARE(int(mFunc::Dragging), -1);
        // Over pile 7 the Jack of Clubs would take the Ten. In the row where the undo covers the
        // Ten, a release that ignored the change would therefore drop it there.
        m.moveCardTo(slotX(Home, 7, 0), slotY(Home, 7, 0));

        if (change == QLatin1String("lost release")) {
            const int16_t other = CurDeal.GetTopPicID(Home, 0);
            const double L0 = leftOf(other), T0 = topOf(other);
            // A press while a drag is open first returns the old card and then starts a drag of
            // its own. The checks below look at both: the first card is back at its origin, and
            // the new origin belongs to the second card.
            m.press(other);
            QCOMPARE(leftOf(lifted), oL);  // back where it was lifted
            QCOMPARE(topOf(lifted), oT);
            QCOMPARE(int(mFunc::Dragging), -1);
            QCOMPARE(double(mFunc::OriginLeft), L0);
            m.moveCardTo(-20000, -20000);
            QCOMPARE(leftOf(lifted), oL);
            m.release();
            QCOMPARE(leftOf(other), L0);
            QCOMPARE(topOf(other), T0);
            QCOMPARE(TransLog.LastTrans(), records);
            QCOMPARE(slotsConsistent(), QString());
            return;
        }

        int16_t speed = 0;
        if (change == QLatin1String("new deal"))
            mGen::StartGame(Spider, GameNumberValue(8.0));
        else
            QVERIFY(TransLog.Undo(speed));
        // Two snapshots of the changed table. The first leaves out where the lifted card is drawn,
        // since that may still be corrected when the drag is abandoned. The second is complete,
        // for the new deal, where the card with the old number must not be touched.
        const TableState changed = TableState::take({lifted});
        const TableState changedAll = TableState::take();
        m.moveCardTo(slotX(Home, 7, 0) + 5, slotY(Home, 7, 0));
        m.release();
        QCOMPARE(int(mFunc::Dragging), 0);
        QCOMPARE(slotsConsistent(), QString());
        QCOMPARE(TableState::take({lifted}), changed);
        if (change == QLatin1String("new deal")) {
            QCOMPARE(TableState::take(), changedAll);  // the card of that number in the new deal stays put
            return;
        }
        // Nothing was dropped: the log is as the undo left it.
        QCOMPARE(TransLog.LastTrans(), records);
        // An undo steps CurTrans back by one and leaves LastTrans, so the undone move is still in
        // the log. A drop or a second undo would change one of the two.
        QCOMPARE(TransLog.CurTrans(), int16_t(records - 1));
        // Both undo rows end with the same slots: the Eight back on the Ten in pile 2. They differ
        // in which of the two cards was being dragged.
        QCOMPARE(slotOf(eight), (Slot{Home, 2, 1}));
        QCOMPARE(slotOf(ten), (Slot{Home, 2, 0}));
        if (change == QLatin1String("undo moves it")) {
            QVERIFY(atSlotPosition(eight));  // where the undo put it
        } else {
            QCOMPARE(leftOf(ten), oL);  // back where it was lifted
            QCOMPARE(topOf(ten), oT);
        }
    }

    // One card short of a win, the drop wins: the game-won dialog (here a
    // hook that ends the game as the dialog does) opens once, and the
    // player's record gains the game, the win, the score and the moves.
    void winByDrop_data()
    {
        QTest::addColumn<bool>("viaRun");
        QTest::addColumn<int>("moves");
        QTest::newRow("the King onto its foundation") << false << 1;
        // One drop and 13 automatic moves make 14, since every card of the suit goes to the
        // foundation separately.
        QTest::newRow("the Ace completing a run that automatic play takes") << true << 14;
    }
    void winByDrop()
    {
        QFETCH(bool, viaRun);
        QFETCH(int, moves);
        // Declared before the fixture, so it is destroyed after it, and the installed pointer
        // stays valid until the fixture is gone.
        WinHooks hooks;
        PlayFixture f;
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        const QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
        // The clock stands still, so no time passes between deal and win and the expected score
        // can be a fixed number.
        mFunc::SetClock([now] { return now; });

        int16_t last = -1;
        {
            Scene s(SingleSpider);
            s.fullSuit(0, H);
            s.fullSuit(1, S);
            s.fullSuit(2, D);
            if (viaRun) {
                // Twelve Clubs from King to Two fill positions 0 to 11 of pile 0. The Ace waits
                // alone on pile 1, where it cannot yet be part of the run.
                for (int16_t n = King; n >= Two; --n)
                    s.put(Home, 0, C, n);
                last = s.put(Home, 1, C, Ace);
            } else {
                s.fullSuit(3, C, Queen);
                last = s.put(Home, 0, C, King);
            }
            // Three full suits and the 13 Clubs use up all 52 cards, so nothing outside the layout
            // could keep the game from being won.
            QCOMPARE(CurDeal.GetTop(Stock, 0), int16_t(-1));
        }
        QCOMPARE(slotsConsistent(), QString());
        InstallWindowHooks(&hooks);
        const PlayerSlot p = 1;
        // Read before the drop, because the checks below look at what this game adds to the record
        // and not at the totals.
        const int16_t games = Registry.GetPlayerGames(p), wins = Registry.GetPlayerWin(p);
        const int32_t score = Registry.GetPlayerScore(p), playerMoves = Registry.GetPlayerMoves(p);

        Mouse m;
        // The Ace is released on slot 11, where the Two lies. In the other row the King is
        // released on foundation 3, which holds the Clubs up to the Queen.
        if (viaRun)
            m.drop(last, slotX(Home, 0, 11), slotY(Home, 0, 11));
        else
            m.drop(last, slotX(Goal, 3, 0), slotY(Goal, 3, 0));

        QCOMPARE(hooks.shown, 1);
        // At the moment of the announcement all 52 cards are on the foundations, so the automatic
        // moves were finished before the dialog opened.
        QCOMPARE(hooks.goalCards, int16_t(52));
        QCOMPARE(mGen::GameInProgress, int16_t(0));
        QCOMPARE(int(mFunc::Dragging), 0);
        QCOMPARE(Registry.GetPlayerGames(p), int16_t(games + 1));
        QCOMPARE(Registry.GetPlayerWin(p), int16_t(wins + 1));
        QCOMPARE(Registry.GetPlayerScore(p), score + 520);  // 10 a card, no time passed
        QCOMPARE(Registry.GetPlayerMoves(p), playerMoves + moves);
    }
};

TAVRENNE_TEST(TestDragDrop)
#include "tst_drag_drop.moc"
