/*
 * Computes the running score and adds finished games to the totals of the slot CurrentPlayerSlot
 * picks. A slot counts as used only when its name is not empty. Record a result while the game is
 * still marked in progress, since the score reads 0 otherwise.
 */
#include "records/scoring.h"

#include "catalogue/numeric.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/pile_store.h"

namespace mScore {

PlayerSlot CurrentPlayerSlot()
{
    // Stored text "2.4" rounds to slot 2; text that is no number, or "11", falls back to slot 1.
    const std::optional<int16_t> slot = StoredInt16(Registry.CurPlayerInx());
    if (!slot || *slot < 1 || *slot > 10)
        return 1;
    return *slot;
}

int16_t CurrentScore()
{
    if (mGen::GameInProgress != -1)
        return 0;
    const int32_t e = mFunc::ElapsedSeconds();
    const int16_t tenG = num::Narrow16(10 * int32_t(CurDeal.TotalGoalCards()));
    // With 20 foundation cards after 100 seconds, 200 - 33.33 gives 166.67, rounded to 167.
    const double score = num::RoundHalfEven(double(tenG) - double(e) / 3.0);
    return num::Saturate16(int64_t(score));
}

void RecordGameResult(int16_t Won)
{
    const PlayerSlot s = CurrentPlayerSlot();
    // Widened before the addition, so a count of 32767 stays there instead of wrapping.
    Registry.SetPlayerGames(s, num::Saturate16(int64_t(Registry.GetPlayerGames(s)) + 1));
    if (Won == 1)
        Registry.SetPlayerWin(s, num::Saturate16(int64_t(Registry.GetPlayerWin(s)) + 1));
    Registry.SetPlayerScore(s, num::Saturate32(int64_t(Registry.GetPlayerScore(s)) + CurrentScore()));
    Registry.SetPlayerMoves(s, num::Saturate32(int64_t(Registry.GetPlayerMoves(s)) + TransLog.GetTransID()));
}

int16_t PlayerCount()
{
    int16_t count = 0;
    for (PlayerSlot slot = 1; slot <= 10; ++slot)
        if (!Registry.GetPlayerName(slot).isEmpty())
            ++count;
    return count;
}

QString CurrentPlayerName() { return Registry.GetPlayerName(CurrentPlayerSlot()); }

void ResetPlayerStats(PlayerSlot slot)
{
    Registry.SetPlayerGames(slot, 0);
    Registry.SetPlayerMoves(slot, 0);
    Registry.SetPlayerScore(slot, 0);
    Registry.SetPlayerWin(slot, 0);
}

void EnsureDefaultPlayer()
{
    if (PlayerCount() != 0)
        return;
    Registry.SetPlayerName(1, QStringLiteral("Player 1"));
    Registry.SetPlayerUID(1, 100);
    // An unnamed slot can still hold figures, which the new player would otherwise inherit.
    ResetPlayerStats(1);
}

} // namespace mScore
