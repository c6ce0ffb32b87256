#include "catalogue/catalogue.h"

#include "catalogue/games.h"
#include "play/goal_base.h"

namespace mGames {

void LoadGame(int16_t GameID)
{
    CurGame.Res(0, 0, 0, 0, 0, 0, 20, 0, 0);
    CurGame.Ext(QString(), false, -1);
    mLoad::GoalBaseNum = 0;
    (void)GameID;
}

} // namespace mGames
