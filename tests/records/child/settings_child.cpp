// Helper program of the settings tests: another instance of the program on
// the same settings file. It points the user settings at the folder given
// first, then:
//
//   kill                writes three values, prints "written", SIGKILL
//   loop                writes PlayerMoves1 as 1, 2, 3 ..., printing "written N" after each
//   print               prints SoundUndo, PlayerScore10, PlayerName4, ReplaySpeed
//   record N            records N won games for the current player, each of
//                       them 3 moves and a score of -2, printing "recorded K"
//                       after each; N 0 records until it is killed
//   cannot-save         with a notice that prints "told FILE": ensures the
//                       default player, writes SoundUndo 0 and ColorIndex 5,
//                       records one game, prints what it then reads
//   hold-lock FILE      takes FILE as a lock file, prints "locked", SIGKILL
//   players S:NAME:ID   for each argument, in turn, one change of a player
//                       slot: its name and ID (an empty name frees the slot)

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/headless_surface.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/scoring.h"
#include "records/settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A game in progress of three logged moves, 7 seconds old, no card on the
// foundations: its score is -2.
void gameOfThreeMoves(HeadlessSurface& surface)
{
    InstallSurface(&surface);
    ResetTableControls();
    mGames::LoadGame(1);
    CurDeal = cArray();
    CurDeal.Init(GameNumberValue(1.0));
    if (!Controls().PicCards.Exists(0))
        Controls().PicCards.Load(0);
    TransLog = cTrans();
    for (int i = 0; i < 3; ++i)
        TransLog.SaveTrans(0, 0, 0, int16_t(i), 0, 0);
    const QDateTime start(QDate(2024, 3, 31), QTime(12, 0), Qt::UTC);
    mFunc::SetClock([start] { return start.addSecs(7); });
    mGen::GameStartTime = start;
    mGen::GameInProgress = -1;
}

int record(long count)
{
    HeadlessSurface surface;
    gameOfThreeMoves(surface);
    // Bounded, in case the test is gone before it kills this program.
    const long last = count > 0 ? count : 100000;
    for (long k = 1; k <= last; ++k) {
        mScore::RecordGameResult(1);
        say(QStringLiteral("recorded %1").arg(k));
    }
    return 0;
}

int cannotSave()
{
    InstallCannotSaveNotice([](const QString& file) { say(QStringLiteral("told ") + file); });
    mScore::EnsureDefaultPlayer();
    Registry.SetSoundUndo(0);
    Registry.SetColorIndex(5);
    HeadlessSurface surface;
    gameOfThreeMoves(surface);
    mScore::RecordGameResult(1);
    say(QStringLiteral("name1 %1").arg(Registry.GetPlayerName(1)));
    say(QStringLiteral("sound %1 color %2").arg(Registry.SoundUndo()).arg(Registry.ColorIndex()));
    const PlayerSlot s = mScore::CurrentPlayerSlot();
    say(QStringLiteral("record %1 %2 %3 %4")
            .arg(Registry.GetPlayerGames(s))
            .arg(Registry.GetPlayerWin(s))
            .arg(Registry.GetPlayerScore(s))
            .arg(Registry.GetPlayerMoves(s)));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Without a folder this program would write the user's own settings.
    if (argc < 3 || argv[1][0] == '\0')
        return 2;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);

    const char* mode = argv[2];
    if (std::strcmp(mode, "kill") == 0) {
        Registry.SetSoundUndo(0);
        Registry.SetPlayerName(4, QStringLiteral("Kim, Lee"));
        Registry.SetPlayerScore(10, -250);
        say(QStringLiteral("written"));
        std::raise(SIGKILL);
        return 3;
    }
    if (std::strcmp(mode, "loop") == 0) {
        // Bounded, in case the test is gone before it kills this program.
        for (int32_t moves = 1; moves <= 100000; ++moves) {
            Registry.SetPlayerMoves(1, moves);
            say(QStringLiteral("written %1").arg(moves));
        }
        return 0;
    }
    if (std::strcmp(mode, "print") == 0) {
        std::printf("%d %d %s %d\n", int(Registry.SoundUndo()), int(Registry.GetPlayerScore(10)),
                    qPrintable(Registry.GetPlayerName(4)), int(Registry.ReplaySpeed()));
        return 0;
    }
    if (std::strcmp(mode, "record") == 0 && argc == 4)
        return record(std::atol(argv[3]));
    if (std::strcmp(mode, "cannot-save") == 0)
        return cannotSave();
    if (std::strcmp(mode, "hold-lock") == 0 && argc == 4) {
        QLockFile lock(QString::fromLocal8Bit(argv[3]));
        if (!lock.tryLock(0))
            return 4;
        say(QStringLiteral("locked"));
        std::raise(SIGKILL);
        return 3;
    }
    if (std::strcmp(mode, "players") == 0) {
        for (int i = 3; i < argc; ++i) {
            const QStringList f = QString::fromLocal8Bit(argv[i]).split(u':');
            if (f.size() != 3)
                return 2;
            const auto slot = PlayerSlot(f[0].toInt());
            SettingsTransaction change;
            Registry.SetPlayerName(slot, f[1]);
            if (!f[1].isEmpty()) {
                Registry.SetPlayerUID(slot, int16_t(f[2].toInt()));
                mScore::ResetPlayerStats(slot);
            }
            change.Commit();
        }
        say(QStringLiteral("changed"));
        return 0;
    }
    return 2;
}
