#pragma once
// The main window's menus, their items and shortcut keys: the window builds
// its menu bar from them and the rules help lists them.

#include <QKeySequence>
#include <QString>

namespace MenuBar {

struct MenuItemDef {
    char menu;
    int index;
    const char* caption;  // "-" is a separator
    QKeySequence key;
};

// The five menus, their items and shortcut keys; the code is the menu letter
// and the index.
inline const MenuItemDef MenuItems[] = {
    {'F', 1, "&New Game", QKeySequence(Qt::Key_F2)},
    {'F', 2, "&Select Game", QKeySequence(Qt::Key_F3)},
    {'F', 3, "-", {}},
    {'F', 4, "&Restart Game", QKeySequence(Qt::CTRL | Qt::Key_F2)},
    {'F', 5, "&Close Game", QKeySequence(Qt::Key_F12)},
    {'F', 6, "-", {}},
    {'F', 7, "Select a Number", QKeySequence(Qt::CTRL | Qt::Key_F12)},
    {'F', 8, "-", {}},
    {'F', 9, "E&xit", {}},
    {'G', 1, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {'G', 2, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_X)},
    {'G', 3, "-", {}},
    {'G', 4, "Autoplay", QKeySequence(Qt::Key_F7)},
    {'G', 5, "-", {}},
    {'G', 6, "U&ndo All", QKeySequence(Qt::CTRL | Qt::Key_C)},
    {'G', 7, "R&edo All", QKeySequence(Qt::CTRL | Qt::Key_V)},
    {'G', 8, "-", {}},
    {'G', 9, "View Toolbar", {}},
    {'R', 1, "&Forward", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
    {'R', 2, "&Back", QKeySequence(Qt::SHIFT | Qt::Key_F2)},
    {'R', 3, "-", {}},
    {'R', 4, "Replay &All", {}},
    {'R', 5, "-", {}},
    {'R', 6, "Sto&p", {}},
    {'T', 1, "Customize", QKeySequence(Qt::CTRL | Qt::Key_U)},
    {'T', 2, "-", {}},
    {'T', 3, "Players", {}},
    {'T', 4, "-", {}},
    {'T', 5, "Statistics", QKeySequence(Qt::Key_F4)},
    {'H', 1, "Rules", QKeySequence(Qt::Key_F1)},
    {'H', 2, "Contents", {}},
    {'H', 3, "-", {}},
    {'H', 6, "About Tavrenne...", {}},
};

struct MenuDef {
    char letter;
    const char* caption;
    const char* objectName;
};
inline const MenuDef Menus[] = {
    {'F', "&File", "mnuFile"},   {'G', "&Game", "mnuGame"}, {'R', "&Replay", "mnuReplay"},
    {'T', "&Tools", "mnuTools"}, {'H', "&Help", "mnuHelp"},
};

// A caption as the reader sees it, without its access-key mark.
inline QString PlainCaption(const char* caption) { return QString::fromLatin1(caption).remove(QLatin1Char('&')); }

} // namespace MenuBar
