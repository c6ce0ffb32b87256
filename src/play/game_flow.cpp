#include "play/game_flow.h"

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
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

// What a card move does beyond the pile store.
class GameFollowUp : public MoveFollowUp {
public:
    void LogMove(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int16_t mCards, int32_t tMod) override
    {
        TransLog.SaveTrans(PicID, DCell, DPile, DPos, mCards, tMod);
    }
    void AutoPlay() override { mPlay::AutoPlay(); }
    void CheckWin() override { mGen::CheckWin(); }
};
constinit GameFollowUp g_followUp;

// Marks a start as under way until its deal and first automatic play are
// done, also when it leaves by an exception.
struct DealScope {
    DealScope() { g_dealing = true; }
    ~DealScope() { g_dealing = false; }
};

} // namespace

namespace mGen {

bool InstallGameFollowUp()
{
    InstallMoveFollowUp(&g_followUp);
    return true;
}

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

