// Undo All and Redo All of a long game on a headless table: a "Spider One
// Suit" deal played by a seeded random player until the log holds the
// argument's number of moves (runs, rows and single moves), taken back and
// made again at speed 0 (speed 4 inside groups, as the log sets it).

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/building_rules.h"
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

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace CellKind;

// Nothing here should reach the settings store; if anything does, it lands
// in a folder of this run.
void keepSettingsAside()
{
    static QTemporaryDir folder;
    static const bool moved = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)moved;
}

// The surface of the table that the long game was played on.
std::unique_ptr<HeadlessSurface>& table()
{
    static std::unique_ptr<HeadlessSurface> s;
    return s;
}

int16_t gameId(const QString& name)
{
    for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
        mGames::LoadGame(id);
        if (CurGame.Name() == name)
            return id;
    }
    return FirstGameID;
}

// A fresh table with a dealt game in progress, as the game start leaves it.
void dealGame(const QString& name, double number)
{
    keepSettingsAside();
    auto fresh = std::make_unique<HeadlessSurface>();
    InstallSurface(fresh.get());
    table() = std::move(fresh);
    CurGame = cGames();
    CurDeal = cArray();
    mLoad::GoalBaseNum = 0;
    TransLog = cTrans();
    mGen::GameInProgress = 0;
    ResetTableControls();

    mGames::LoadGame(gameId(name));
    mGen::GameNumber = GameNumberValue(number);
    mLoad::LayOutDeal();
    mPlay::AutoPlay();
    mGen::GameInProgress = -1;
}

struct TableauMove {
    int16_t card;
    int16_t pile;
    int16_t pos;
    int16_t above;
};

// One legal move of a card or run onto a tableau pile, now and then a row
// from the stock; false when there is neither.
bool playOne(std::mt19937& rng)
{
    std::vector<TableauMove> moves;
    const int16_t piles = CurGame.Piles(Home);
    const int16_t wrap = mFunc::WrapFlag(CurGame.AK(Home));
    for (int16_t p = 0; p < piles; ++p) {
        const int16_t top = CurDeal.GetTop(Home, p);
        for (int16_t pos = top; pos >= 0; --pos) {
            const int16_t card = CurDeal.GetPicID(Home, p, pos);
            const int16_t above = num::Narrow16(top - pos);
            if (above > 0 && !mFunc::IsMovableRun(card, above))
                break;
            for (int16_t q = 0; q < piles; ++q) {
                if (q == p)
                    continue;
                const int16_t t = CurDeal.GetTop(Home, q);
                const bool takes = t < 0 ? CurGame.EmptyCardNum() == -1
                                               || mFunc::GetCardNum(card) == CurGame.EmptyCardNum()
                                         : mFunc::CanBuild(CurDeal.GetTopPicID(Home, q), card,
                                                           CurGame.Order(Home, 0), wrap);
                if (takes)
                    moves.push_back({card, q, num::Narrow16(t + 1), above});
            }
        }
    }
    if (CurDeal.GetTop(Stock, 0) >= 0 && (moves.empty() || rng() % 25 == 0)) {
        mPlay::DealRow();
        return true;
    }
    if (moves.empty())
        return false;
    const TableauMove& m = moves[rng() % moves.size()];
    CurDeal.MoveCard(m.card, Home, m.pile, m.pos, MoveMode::MoveNormal, 0, m.above, 0);
    return true;
}

// The long game of `target` logged moves, built once per size and left at
// the end of its log by every benchmark; built again when another benchmark
// has replaced the table or the log meanwhile.
void longGame(int target)
{
    static int built = -1;
    static uint64_t log = 0;
    if (built == target && log == TransLog.Serial() && table() && TransLog.CurTrans() == TransLog.LastTrans()) {
        InstallSurface(table().get());
        return;
    }
    dealGame(QStringLiteral("Spider One Suit"), 1.0);
    std::mt19937 rng(20240611u);
    while (TransLog.GetTransID() < target && playOne(rng)) {
    }
    built = target;
    log = TransLog.Serial();
}

// Moves per iteration, and how many of them dealt rows or sent runs home.
void finish(benchmark::State& state)
{
    int fromStock = 0;
    int toGoal = 0;
    for (int16_t n = 1; n <= TransLog.LastTrans(); ++n) {
        fromStock += TransLog.Record(n).FromCell == Stock ? 1 : 0;
        toGoal += TransLog.Record(n).DCell == Goal ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations() * TransLog.LastTrans());
    state.counters["moves"] = TransLog.LastTrans();
    state.counters["dealt"] = fromStock;
    state.counters["home"] = toGoal;
    // The table stays as it is for the next run; the surface is kept aside.
    InstallSurface(nullptr);
}

void BM_UndoAllLongGame(benchmark::State& state)
{
    longGame(num::Narrow32(state.range(0)));
    for (auto _ : state) {
        int16_t speed = 0;
        TransLog.UndoAll(speed);
        benchmark::DoNotOptimize(TransLog.GetTransID());
        state.PauseTiming();
        speed = 0;
        TransLog.RedoAll(speed);
        state.ResumeTiming();
    }
    finish(state);
}
BENCHMARK(BM_UndoAllLongGame)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_RedoAllLongGame(benchmark::State& state)
{
    longGame(num::Narrow32(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        int16_t speed = 0;
        TransLog.UndoAll(speed);
        state.ResumeTiming();
        speed = 0;
        TransLog.RedoAll(speed);
        benchmark::DoNotOptimize(TransLog.GetTransID());
    }
    finish(state);
}
BENCHMARK(BM_RedoAllLongGame)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
