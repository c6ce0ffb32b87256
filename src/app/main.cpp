#include "app/main_window.h"
#include "app/splash.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrenne"));
    QApplication::setApplicationName(QStringLiteral("Tavrenne"));
    // The splash comes first and alone; the main window is built on its
    // 26th tick. Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* splash = new frmSplash([] { frmMain::ShowMain(); });
    splash->show();
    const int result = app.exec();
    delete frmMain::Instance();
    return result;
}
