/*
 * Gives a test case a known start state by resetting the play logic's globals, and detaches the
 * surface, handlers and hooks again when the case ends.
 */
#include "play_fixture.h"

#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/drag_drop.h"
#include "play/game_flow.h"
#include "catalogue/goal_base.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "records/sound_requests.h"
#include "play/window_hooks.h"

PlayFixture::PlayFixture()
{
    InstallSurface(&surface);
    CurGame = cGames();
    CurDeal = cArray();
    mLoad::GoalBaseNum = 0;
    TransLog = cTrans();
    mSound::SetSoundRequestHandler({});
    mGen::GameInProgress = 0;
    mGen::GameNumber = GameNumberValue();
    mGen::GameStartTime = QDateTime();
    mFunc::GrabX = mFunc::GrabY = mFunc::OriginLeft = mFunc::OriginTop = 0;
    mFunc::DragCount = mFunc::Dragging = 0;
    mFunc::SetClock({});
    InstallWindowHooks(nullptr);
    ResetTableControls();
}

PlayFixture::~PlayFixture()
{
    mSound::SetSoundRequestHandler({});
    mFunc::SetClock({});
    InstallWindowHooks(nullptr);
    // The surface is a member and dies right after this body, so the global must let go of it
    // here.
    InstallSurface(nullptr);
}
