// Helper program of the settings store test: it points the user settings at
// the folder given first, changes the store and dies by SIGKILL, or keeps
// changing it until the test kills it, or prints what it reads.
//
//   settings_child <folder> kill    lets three values, prints "written", SIGKILL
//   settings_child <folder> loop    lets PlayerMoves1 to 1, 2, 3 ..., printing "written N" after each
//   settings_child <folder> print   prints SoundUndo, PlayerScore10, PlayerName4, ReplaySpeed

#include "records/settings_store.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Without a folder this program would write the user's own settings.
    if (argc != 3 || argv[1][0] == '\0')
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
        std::puts("written");
        std::fflush(stdout);
        std::raise(SIGKILL);
        return 3;
    }
    if (std::strcmp(mode, "loop") == 0) {
        // Bounded, in case the test is gone before it kills this program.
        for (int32_t moves = 1; moves <= 100000; ++moves) {
            Registry.SetPlayerMoves(1, moves);
            std::printf("written %d\n", int(moves));
            std::fflush(stdout);
        }
        return 0;
    }
    if (std::strcmp(mode, "print") == 0) {
        std::printf("%d %d %s %d\n", int(Registry.SoundUndo()), int(Registry.GetPlayerScore(10)),
                    qPrintable(Registry.GetPlayerName(4)), int(Registry.ReplaySpeed()));
        return 0;
    }
    return 2;
}
