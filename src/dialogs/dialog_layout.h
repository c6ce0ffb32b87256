#pragma once
// The dialogs are laid out in twips, as their designs give them: 15 twips a
// pixel, rounded half to even.

#include <QRect>
#include <QString>

#include <optional>

class QDialog;
class QTabWidget;
class QTreeView;
class QWidget;

namespace DialogLayout {
int Px(int twips);
QRect PxRect(int left, int top, int width, int height);
// A fixed-size dialog with a close button and no minimise or maximise
// button: its caption, the program's icon, its inner size in twips, and, when
// given, the font size its twip layout is made for, whatever the desktop's.
void SetUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips,
                      std::optional<qreal> pointSize = std::nullopt);
// Centres a dialog on its owner's screen (the primary screen without one).
void CentreOnScreen(QWidget* dialog, QWidget* owner);
// Where the pages of a tab control start inside it, below its tab row; right
// only once the control has been shown.
QPoint TabPageOffset(const QTabWidget* tabs);
// Narrows `column` of a list with column headers, as placed, so that all its
// columns fit beside a vertical scroll bar: a list that fills up scrolls
// down, never sideways, and cuts no column.
void FitColumnsBesideScrollBar(QTreeView* view, int column);
// A tool tip that shows `text` as it is, never as markup, with its blanks,
// in lines no wider than `maxWidth` pixels (broken between words where it
// can, anywhere else where it must). Empty for the empty text.
QString PlainToolTip(const QString& text, int maxWidth);
} // namespace DialogLayout
