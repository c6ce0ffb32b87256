// The move primitive on a headless table: one card (also with a move log
// that stays full), a run of thirteen, and the stacking of a whole 104-card
// deck on the stock as the deal does it.

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/game_state.h"
#include "play/headless_surface.h"
#include "play/move_log.h"
#include "play/pile_store.h"

#include <benchmark/benchmark.h>

namespace {

using namespace CellKind;

// A "Spider" table with its 104 cards stacked face down on the stock. Every
// card is a King, so automatic play finds no run to take away.
class SpiderTable {
public:
    SpiderTable()
    {
        InstallSurface(&m_surface);
        mGames::LoadGame(GameID::Spider);
        TransLog = cTrans();
        mGen::GameInProgress = 0;
        ResetTableControls();
        CurDeal.Init(GameNumberValue(1.0));
        for (int16_t id = 0; id < CurGame.TotalCards(); ++id) {
            if (!Controls().PicCards.Exists(id))
                Controls().PicCards.Load(id);
            Controls().PicCards[id].SetValue(CardSuit::Spades, 12, 0);
            CurDeal.MoveCard(id, Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
        }
    }
    ~SpiderTable() { InstallSurface(nullptr); }
    SpiderTable(const SpiderTable&) = delete;
    SpiderTable& operator=(const SpiderTable&) = delete;

    // Deals `count` cards face up from the stock onto tableau pile `pile`.
    static void lay(int16_t pile, int count)
    {
        for (int i = 0; i < count; ++i)
            CurDeal.MoveCard(CurDeal.GetTopPicID(Stock, 0), Home, pile,
                             static_cast<int16_t>(CurDeal.GetTop(Home, pile) + 1), MoveMode::MoveDeal, 0, 0, 0);
    }

private:
    HeadlessSurface m_surface;
};

// One card from pile 0 to pile 1 and back, animated in three steps.
void BM_MoveSingleCard(benchmark::State& state)
{
    SpiderTable table;
    SpiderTable::lay(0, 1);
    const int16_t card = CurDeal.GetTopPicID(Home, 0);
    for (auto _ : state) {
        CurDeal.MoveCard(card, Home, 1, 0, MoveMode::MoveNormal, 3);
        CurDeal.MoveCard(card, Home, 0, 0, MoveMode::MoveNormal, 3);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MoveSingleCard);

// The same single move with a log that is full before the first one and
// stays full: every move drops the oldest records now and then.
void BM_MoveSingleCardFullLog(benchmark::State& state)
{
    SpiderTable table;
    SpiderTable::lay(0, 1);
    const int16_t card = CurDeal.GetTopPicID(Home, 0);
    int16_t pile = 0;
    const auto step = [&] {
        pile = static_cast<int16_t>(1 - pile);
        CurDeal.MoveCard(card, Home, pile, 0, MoveMode::MoveNormal, 3);
    };
    while (TransLog.CurTrans() < cTrans::MaxCapacity)
        step();
    for (auto _ : state)
        step();
    if (TransLog.CurTrans() < cTrans::MaxCapacity - cTrans::DropStep)
        state.SkipWithError("the log did not stay full");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveSingleCardFullLog);

// A run of thirteen (the card and twelve followers) to pile 1 and back.
void BM_MoveRunOfThirteen(benchmark::State& state)
{
    SpiderTable table;
    SpiderTable::lay(0, 13);
    const int16_t card = CurDeal.GetPicID(Home, 0, 0);
    for (auto _ : state) {
        CurDeal.MoveCard(card, Home, 1, 0, MoveMode::MoveNormal, 3, 12);
        CurDeal.MoveCard(card, Home, 0, 0, MoveMode::MoveNormal, 3, 12);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MoveRunOfThirteen);

// All 104 cards stacked on a stock pile in deal mode, placed at once; each
// iteration moves the deck over to the other stock pile.
void BM_StackDeckOnStock(benchmark::State& state)
{
    SpiderTable table;
    const int16_t cards = CurGame.TotalCards();
    int16_t pile = 0;
    for (auto _ : state) {
        pile = static_cast<int16_t>(1 - pile);
        for (int16_t id = 0; id < cards; ++id)
            CurDeal.MoveCard(id, Stock, pile, id, MoveMode::MoveDeal, 0, 0, 1);
    }
    benchmark::DoNotOptimize(CurDeal.GetTop(Stock, pile));
    state.SetItemsProcessed(state.iterations() * cards);
}
BENCHMARK(BM_StackDeckOnStock);

} // namespace
