#pragma once
// The program's small pictures, drawn by its own code: the toolbar's eleven
// pictures, the pictures of the dialogs' lists and buttons, the program's icon
// and the splash pictures. Each is drawn for the device pixel ratio asked for,
// so it stays sharp on high-density screens.

#include <QIcon>
#include <QPixmap>

namespace SmallPictures {

enum class Id {
    // The toolbar, in the order of its image list.
    New, Select, Restart, Autoplay, Redo, Undo, Stop, Back, Forward, Statistics, Help,
    // The dialogs' lists and buttons (16 x 16).
    Document,     // a sheet of paper: a game type, a summary line
    Player,       // a person's head
    ProgramSmall, // the program's small green icon
    Arrow,        // before the lines of the selection dialog's panel
    Colour,       // an item of the colour list
    Sound,        // an item of the sound list
    NewPlayer, EditPlayer, DeletePlayer,
};

// A 16 x 16 logical-pixel picture drawn at devicePixelRatio.
QPixmap Pixmap(Id id, qreal devicePixelRatio);
// The same picture with sizes for ratios 1, 1.5, 2 and 3.
QIcon Icon(Id id);
// The program's icon (window icon) in several sizes.
QIcon ProgramIcon();

} // namespace SmallPictures
