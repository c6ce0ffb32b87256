/*
 * Runs the main window, maximized, until the event loop ends; the window is destroyed before the
 * application object.
 */
#include "table/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrenne"));
    QApplication::setApplicationName(QStringLiteral("Tavrenne"));
    frmMain window;
    window.showMaximized();
    return app.exec();
}
