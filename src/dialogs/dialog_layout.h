#pragma once
// The dialogs are laid out in twips, as their designs give them: 15 twips a
// pixel, rounded half to even.

#include <QRect>
#include <QString>

class QDialog;

namespace DialogLayout {
int Px(int twips);
QRect PxRect(int left, int top, int width, int height);
// A fixed-size dialog with a close button and no minimise or maximise
// button: its caption, the program's icon, its inner size in twips, and the
// font size its twip layout is made for, whatever the desktop's.
void SetUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips, qreal pointSize);
} // namespace DialogLayout
