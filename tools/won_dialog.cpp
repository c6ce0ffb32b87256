// won_dialog: the main window with a game started from a typed game number,
// and the game-won dialog opened over it as a win opens it, to look at.
//
//   won_dialog [number [game id]]   (default: 000000000000000000000000012, Spider)
//
// It records the game as won for the current player in the user's settings
// store, as a real win does: run it with a throwaway home (as
// real-window.sh does).

#include "catalogue/game_ids.h"
#include "dialogs/dialogs.h"
#include "play/game_flow.h"
#include "play/scoring.h"
#include "app/main_window.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrenne"));
    QApplication::setApplicationName(QStringLiteral("Tavrenne"));
    const QString number = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("000000000000000000000000012");
    const int16_t game = argc > 2 ? int16_t(QString::fromLocal8Bit(argv[2]).toInt()) : GameID::Spider;

    mScore::EnsureDefaultPlayer();
    frmMain window;
    window.show();
    QTimer::singleShot(300, &window, [&] {
        mGen::StartGame(game, GameNumberValue::FromText(number));
        Dialogs::OpenFinishGame(&window);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
