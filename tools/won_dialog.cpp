// won_dialog: shows the main window, starts a game from a typed game number
// and opens frmFinishGame over it the way a winning move does, to look at.
//
//   won_dialog [number [game id]]   (default: 000000000000000000000000012, Spider)
//
// The dialog ends the game as won, so the win goes into the current player's
// record in the user's settings store: run it with a throwaway home (as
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
