// Dealing each game type on a headless table: the deal sequence of a game
// start (controls, shuffle, foundations, markers, stock, waste, reserve and
// tableau) and the unloading of the controls at the game's end, with and
// without the first automatic play that the start runs after the deal. The
// headless surface only counts repaints and event pumps, so what is measured
// is the logic and the bookkeeping of the animation steps.

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_flow.h"
#include "play/game_number.h"
#include "play/game_state.h"
#include "catalogue/goal_base.h"
#include "play/headless_surface.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/shuffle.h"

#include <benchmark/benchmark.h>

namespace {

// Kept out of line, so that a profiler sees one call per deal.
[[gnu::noinline]] void dealOneGame(int16_t id, double number, bool autoPlay)
{
    mGames::LoadGame(id);
    mGen::GameNumber = GameNumberValue(number);
    mLoad::LayOutDeal();
    if (autoPlay)
        mPlay::AutoPlay();
    benchmark::DoNotOptimize(CurDeal.GetTop(CellKind::Stock, 0));
}

[[gnu::noinline]] void unloadGame() { mCards::UnloadTableControls(); }

// Argument: the game type, 1 to 35. Each iteration deals the next game number.
void dealGames(benchmark::State& state, bool autoPlay)
{
    const int16_t id = num::Narrow16(state.range(0));
    HeadlessSurface surface;
    InstallSurface(&surface);
    CurGame = cGames();
    CurDeal = cArray();
    mLoad::GoalBaseNum = 0;
    TransLog = cTrans();
    mGen::GameInProgress = 0;
    ResetTableControls();

    double number = 1;
    long long logged = 0;  // moves of the automatic play: runs the deal completed
    for (auto _ : state) {
        dealOneGame(id, number, autoPlay);
        logged += TransLog.LastTrans();
        unloadGame();
        number += 1;
    }

    state.SetLabel(CurGame.Name().toStdString());
    state.counters["repaints"] = benchmark::Counter(surface.repaints, benchmark::Counter::kAvgIterations);
    state.counters["pumps"] = benchmark::Counter(surface.eventPumps, benchmark::Counter::kAvgIterations);
    if (autoPlay)
        state.counters["logged"] = benchmark::Counter(double(logged), benchmark::Counter::kAvgIterations);
    InstallSurface(nullptr);
}

void BM_DealGame(benchmark::State& state) { dealGames(state, false); }

// The deal as the game start runs it: the deal, then the first automatic play.
void BM_StartGameDeal(benchmark::State& state) { dealGames(state, true); }

} // namespace

BENCHMARK(BM_DealGame)->DenseRange(1, 35)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartGameDeal)->DenseRange(1, 35)->Unit(benchmark::kMicrosecond);
