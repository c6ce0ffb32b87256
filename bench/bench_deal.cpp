// Dealing each game type on a headless table: the deal sequence of a game
// start (controls, shuffle, foundations, markers, stock, waste, reserve and
// tableau) and the unloading of the controls at the game's end. The headless
// surface only counts repaints and event pumps, so what is measured is the
// logic and the bookkeeping of the animation steps.

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/deal.h"
#include "play/game_number.h"
#include "play/game_state.h"
#include "play/goal_base.h"
#include "play/headless_surface.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/shuffle.h"

#include <benchmark/benchmark.h>

namespace {

void dealOneGame(int16_t id, double number)
{
    mGames::LoadGame(id);
    mGen::GameNumber = GameNumberValue(number);
    mLoad::LayOutDeal();
}

// Argument: the game type, 1 to 35. Each iteration deals the next game number.
void BM_DealGame(benchmark::State& state)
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
    for (auto _ : state) {
        dealOneGame(id, number);
        benchmark::DoNotOptimize(CurDeal.GetTop(CellKind::Stock, 0));
        mCards::UnloadTableControls();
        number += 1;
    }

    state.SetLabel(CurGame.Name().toStdString());
    state.counters["repaints"] = benchmark::Counter(surface.repaints, benchmark::Counter::kAvgIterations);
    state.counters["pumps"] = benchmark::Counter(surface.eventPumps, benchmark::Counter::kAvgIterations);
    InstallSurface(nullptr);
}

} // namespace

BENCHMARK(BM_DealGame)->DenseRange(1, 35)->Unit(benchmark::kMicrosecond);
