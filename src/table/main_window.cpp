/*
 * Sets the main window's title and its size while not maximized.
 */
#include "table/main_window.h"

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tavrenne"));
    resize(1032, 747);
}
