#pragma once
// The dialogs place their widgets from coordinates in twips: 15 twips make a
// pixel, rounded half to even.

#include <QRect>
#include <QString>

#include <optional>

class QAbstractScrollArea;
class QDialog;
class QTabWidget;
class QTreeView;
class QWidget;

namespace DialogLayout {
int Px(int twips);
QRect PxRect(int left, int top, int width, int height);
// Makes a dialog of fixed size whose title bar offers only a close button,
// with its window title, program icon, inner size in twips and, if given, the
// point size its twip coordinates assume, whatever the desktop's font.
void SetUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips,
                      std::optional<qreal> pointSize = std::nullopt);
// Centres a dialog on its owner's screen (the primary screen without one).
void CentreOnScreen(QWidget* dialog, QWidget* owner);
// Where the pages of a QTabWidget start inside it, below its tab row; only
// right once the widget has been shown.
QPoint TabPageOffset(const QTabWidget* tabs);
// The width a list's vertical scroll bar takes from its contents when shown.
int VerticalScrollBarRoom(const QAbstractScrollArea* view);
// Narrows `column` of a list with column headers, as placed, so that all its
// columns fit beside a vertical scroll bar: a list that fills up scrolls
// down, never sideways, and cuts no column.
void FitColumnsBesideScrollBar(QTreeView* view, int column);
// A tool tip that shows `text` as it is, never as markup, with its blanks,
// in lines no wider than `maxWidth` pixels (broken between words where it
// can, anywhere else where it must). Empty for the empty text.
QString PlainToolTip(const QString& text, int maxWidth);
} // namespace DialogLayout
