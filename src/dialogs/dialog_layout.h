#pragma once
// The dialogs are laid out in twips, as their designs give them: 15 twips a
// pixel, rounded half to even.

#include <QRect>
#include <QString>

#include <optional>

class QDialog;
class QTabWidget;

namespace DialogLayout {
int Px(int twips);
QRect PxRect(int left, int top, int width, int height);
// A fixed-size dialog with a close button and no minimise or maximise
// button: its caption, the program's icon, its inner size in twips, and the
// font size its twip layout is made for, whatever the desktop's.
void SetUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips, qreal pointSize);
// Where the pages of a tab control start inside it, below its tab row: known
// once the control is shown, nullopt before.
std::optional<QPoint> TabPageOffset(const QTabWidget* tabs);
} // namespace DialogLayout
