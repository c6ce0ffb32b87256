#include "play_fixture.h"

#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/goal_base.h"
#include "play/pile_store.h"

PlayFixture::PlayFixture()
{
    InstallSurface(&surface);
    CurGame = cGames();
    CurDeal = cArray();
    mLoad::GoalBaseNum = 0;
    ResetTableControls();
}

PlayFixture::~PlayFixture() { InstallSurface(nullptr); }
