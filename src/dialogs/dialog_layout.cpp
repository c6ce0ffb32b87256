/*
 * Gives the dialogs their pixel sizes, window frame and screen position, and measures the room
 * that Qt's own parts take inside tabs and lists. The functions share no state, but order matters
 * to the callers: CentreOnScreen reads the dialog's current size, so SetUpFixedDialog has to come
 * first.
 */
#include "dialogs/dialog_layout.h"

#include "play/table_surface.h"
#include "table/small_pictures.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScrollBar>
#include <QScreen>
#include <QStackedWidget>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace DialogLayout {

int Px(int twips) { return TwipsToPixels(twips); }

// Each value is rounded by itself, so a right edge can differ from its own conversion: left 8 and
// width 8 give 1 + 1 = 2 pixels, while 16 twips give 1.
QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

void SetUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips,
                      std::optional<qreal> pointSize)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(SmallPictures::ProgramIcon());
    // Replaces all window flags, which hides a window already on screen, so call this before
    // showing the dialog.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (pointSize) {
        QFont font = dialog->font();
        font.setPointSizeF(*pointSize);
        dialog->setFont(font);
    }
    dialog->setFixedSize(Px(widthTwips), Px(heightTwips));
    dialog->setSizeGripEnabled(false);
}

void CentreOnScreen(QWidget* dialog, QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // With 1920 x 1040 pixels available from 0,0 and a 292 x 167 dialog, this moves it to (959 -
    // 145, 519 - 83) = (814, 436). Without a screen the dialog stays where it is.
    if (screen)
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

QPoint TabPageOffset(const QTabWidget* tabs)
{
    // A QTabWidget holds its pages in a QStackedWidget of its own.
    return tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)->geometry().topLeft();
}

int VerticalScrollBarRoom(const QAbstractScrollArea* view)
{
    const QStyle* style = view->style();
    int room = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    // Such styles draw the scroll bar outside the frame, with a gap that costs width as well.
    if (style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, view))
        room += style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, view);
    return room;
}

void FitColumnsBesideScrollBar(QTreeView* view, int column)
{
    // Example: width 300, frame 1 and scroll bar 17 leave 281; columns totalling 300 are 19 too
    // wide, so a column of 100 becomes 81. A column narrower than the excess stops at 0, and the
    // others keep their widths.
    const int room = view->width() - 2 * view->frameWidth() - VerticalScrollBarRoom(view);
    const int excess = view->header()->length() - room;
    if (excess > 0)
        view->setColumnWidth(column, std::max(view->columnWidth(column) - excess, 0));
}

QString PlainToolTip(const QString& text, int maxWidth)
{
    // Without this the paragraph markup would make an empty text a non-empty tip.
    if (text.isEmpty())
        return {};
    // Qt takes a tip that looks like markup for rich text: this one is
    // markup, holding the text escaped, its lines broken here.
    QTextLayout layout(text, QToolTip::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(maxWidth, 1));
        // Escaped only after the break, so lines are measured as displayed and no escape sequence
        // is split.
        lines << text.mid(line.textStart(), line.textLength()).toHtmlEscaped();
    }
    layout.endLayout();
    // The "pre" style keeps runs of blanks and stops Qt from wrapping the lines a second time.
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>"))
           + QStringLiteral("</p>");
}

} // namespace DialogLayout
