#include "play/game_flow.h"

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/auto_play.h"
#include "play/deal.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/shuffle.h"
#include "play/window_hooks.h"
#include "play/scoring.h"
#include "records/settings_store.h"

namespace {

bool g_dealing = false;

mFunc::Clock& gameClock()
{
    static mFunc::Clock c;
    return c;
}

// Marks a start as under way until its deal and first automatic play are
// done, also when it leaves by an exception.
struct DealScope {
    DealScope() { g_dealing = true; }
    ~DealScope() { g_dealing = false; }
};

} // namespace

namespace mGen {

bool DealInProgress() { return g_dealing; }

QString WindowTitle()
{
    return QStringLiteral("Tavrenne [") + CurGame.Name() + QStringLiteral("] [") + mScore::CurrentPlayerName()
           + QStringLiteral("] [") + GameNumber.Text() + QStringLiteral("]");
}

void StartGame(int16_t GameID, const GameNumberValue& Number)
{
    if (g_dealing)
        return;
    if (GameInProgress == -1)
        EndGame(0);

    // The id comes from the store (the last type played): one that names no
    // type starts the first, as a missing one would.
    const int16_t id = GameID >= FirstGameID && GameID <= LastGameID ? GameID : FirstGameID;

    {
        const DealScope starting;
        GameNumber = Number;
        mGames::LoadGame(id);
        Registry.SetLastGameID(id);
        Window().SetTitle(WindowTitle());

        mLoad::LayOutDeal();
        mPlay::AutoPlay();
    }

    GameInProgress = -1;
    GameStartTime = mFunc::Now();
}

void EndGame(int16_t Won)
{
    // A game is recorded once: a second Close Game that arrives before the
    // commands are disabled finds no game and does nothing.
    if (g_dealing || GameInProgress != -1)
        return;
    mScore::RecordGameResult(Won);
    GameInProgress = 0;
    TransLog = cTrans();
    mCards::UnloadTableControls();
}

void CheckWin()
{
    if (CurDeal.TotalGoalCards() == CurGame.TotalCards())
        Window().ShowGameWon();
}

} // namespace mGen

namespace mFunc {

void SetClock(Clock c) { gameClock() = std::move(c); }

QDateTime Now() { return gameClock() ? gameClock()() : QDateTime::currentDateTimeUtc(); }

int32_t ElapsedSeconds()
{
    if (mGen::GameInProgress == 0)
        return 0;
    // A clock set back before the start counts no time rather than a gain.
    const qint64 seconds = mGen::GameStartTime.secsTo(Now());
    return seconds < 0 ? 0 : num::Saturate32(seconds);
}

QString FormatTime(int32_t Seconds)
{
    // A clock set back shows no time rather than a negative one.
    const int64_t s = Seconds < 0 ? 0 : Seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace mFunc
