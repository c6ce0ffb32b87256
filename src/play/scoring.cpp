#include "play/scoring.h"

#include "catalogue/numeric.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/pile_store.h"

namespace mScore {

QList<PlayerSlot> UsedSlots()
{
    QList<PlayerSlot> used;
    for (PlayerSlot slot = FirstPlayerSlot; slot <= LastPlayerSlot; ++slot)
        if (!Registry.GetPlayerName(slot).isEmpty())
            used.append(slot);
    return used;
}

PlayerSlot FirstUsedSlot()
{
    const QList<PlayerSlot> used = UsedSlots();
    return used.isEmpty() ? PlayerSlot(0) : used.first();
}

PlayerSlot CurrentPlayerSlot()
{
    const std::optional<int16_t> slot = StoredInt16(Registry.CurPlayerInx());
    if (slot && *slot >= FirstPlayerSlot && *slot <= LastPlayerSlot && !Registry.GetPlayerName(*slot).isEmpty())
        return *slot;
    // No player lives there: the first used slot, so that no game is ever
    // shown or recorded for a free one.
    const PlayerSlot first = FirstUsedSlot();
    return first != 0 ? first : FirstPlayerSlot;
}

int16_t CurrentScore()
{
    if (mGen::GameInProgress != -1)
        return 0;
    const int32_t e = mFunc::ElapsedSeconds();
    const int16_t tenG = num::Narrow16(10 * int32_t(CurDeal.TotalGoalCards()));
    // e / 3 never ends in a half, so rounding has no tie. After about 27 hours
    // the score would drop below -32768; Saturate16 keeps it there.
    return num::Saturate16(num::ToInt32(double(tenG) - double(e) / 3.0));
}

void RecordGameResult(int16_t Won)
{
    // Read fresh and written whole: another instance may record at the same
    // moment, and a kill leaves the record all there or not at all.
    SettingsTransaction record;
    const PlayerSlot s = CurrentPlayerSlot();
    Registry.SetPlayerGames(s, num::Saturate16(int64_t(Registry.GetPlayerGames(s)) + 1));
    if (Won == 1)
        Registry.SetPlayerWin(s, num::Saturate16(int64_t(Registry.GetPlayerWin(s)) + 1));
    Registry.SetPlayerScore(s, num::Saturate32(int64_t(Registry.GetPlayerScore(s)) + CurrentScore()));
    // The 32-bit move count: the 16-bit one stops at 32767 moves.
    Registry.SetPlayerMoves(s, num::Saturate32(int64_t(Registry.GetPlayerMoves(s)) + TransLog.MoveCount()));
    record.Commit();
}

int16_t PlayerCount() { return int16_t(UsedSlots().size()); }

QString CurrentPlayerName() { return Registry.GetPlayerName(CurrentPlayerSlot()); }

void ResetPlayerStats(PlayerSlot slot)
{
    SettingsTransaction reset;
    Registry.SetPlayerGames(slot, 0);
    Registry.SetPlayerMoves(slot, 0);
    Registry.SetPlayerScore(slot, 0);
    Registry.SetPlayerWin(slot, 0);
    reset.Commit();
}

void EnsureDefaultPlayer()
{
    // Counted on the file as it is now; a file that cannot be read stops the
    // store writing, so the default player never replaces stored ones.
    SettingsTransaction ensure;
    if (PlayerCount() != 0)
        return;
    Registry.SetPlayerName(1, QStringLiteral("Player 1"));
    Registry.SetPlayerUID(1, 100);
    ResetPlayerStats(1);
    ensure.Commit();
}

} // namespace mScore
