#pragma once
// The program's small pictures, drawn by its own code: the toolbar's eleven
// pictures, the pictures of the dialogs' lists and buttons, the program's icon
// and the splash pictures. Each is drawn for the device pixel ratio asked for,
// so it stays sharp on high-density screens.

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

namespace SmallPictures {

enum class Id {
    // The toolbar, in the order of its image list.
    New, Select, Restart, Autoplay, Redo, Undo, Stop, Back, Forward, Statistics, Help,
    // The dialogs' lists and buttons (16 x 16).
    Document,     // a sheet of paper: a game type, a summary line
    Player,       // a person's head
    ProgramSmall, // the program's small green icon
    Arrow,        // before the lines of the selection dialog's panel (32 x 14)
    Colour,       // an item of the colour list
    Sound,        // an item of the sound list
    NewPlayer, EditPlayer, DeletePlayer,
};
constexpr int Count = int(Id::DeletePlayer) + 1;

// The picture's size in logical pixels: 16 x 16, the arrow 32 x 14.
QSize LogicalSize(Id id);
// The picture at its logical size, drawn at devicePixelRatio.
QPixmap Pixmap(Id id, qreal devicePixelRatio);
// The same picture as an icon, drawn afresh for every size and ratio asked
// of it; the disabled look is a faded grey.
QIcon Icon(Id id);
// The program's icon (window icon) in sizes from 16 to 256.
QIcon ProgramIcon();
// Not called: kept for the tests. The program's icon as one picture, side
// pixels square, at the ratio.
QPixmap ProgramPixmap(int side, qreal devicePixelRatio);

// Pictures for the splash, each drawn to fill the given box.
void DrawSpiderEmblem(QPainter& painter, const QRectF& box);  // a spider in its web
void DrawCardFan(QPainter& painter, const QRectF& box);       // a fan of five cards

} // namespace SmallPictures
