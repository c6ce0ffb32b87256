#include "dialogs/dialog_layout.h"

#include "catalogue/numeric.h"
#include "play/table_surface.h"
#include "table/small_pictures.h"

#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>

namespace DialogLayout {

int Px(int twips) { return num::ToInt32(twips / double(TwipsPerPixel)); }

QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

void SetUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips, qreal pointSize)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(SmallPictures::ProgramIcon());
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont font = dialog->font();
    font.setPointSizeF(pointSize);
    dialog->setFont(font);
    dialog->setFixedSize(Px(widthTwips), Px(heightTwips));
    dialog->setSizeGripEnabled(false);
}

std::optional<QPoint> TabPageOffset(const QTabWidget* tabs)
{
    const auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack)
        return std::nullopt;
    return stack->geometry().topLeft();
}

} // namespace DialogLayout
