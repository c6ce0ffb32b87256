#include "dialogs/finish_game_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "dialogs/game_tree.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/shuffle.h"
#include "records/sound_requests.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "table/small_pictures.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

using DialogLayout::Px;
using DialogLayout::PxRect;

namespace {

// Draws each line of a list within the list's width, on as many rows as it
// needs: a long typed game number or player name wraps where the width ends
// and is never cut short.
class WrappedLines : public QStyledItemDelegate {
public:
    explicit WrappedLines(QListView* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize one = QStyledItemDelegate::sizeHint(option, index);
        const int width = textWidth();
        const int extra = textHeight(option, index, width) - option.fontMetrics.height();
        return QSize(width + 2 * margin(), one.height() + std::max(0, extra));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        if (textHeight(item, index, textWidth()) <= item.fontMetrics.height()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The item's background, selection and focus as usual, then the text.
        item.text.clear();
        QStyle* style = m_list->style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, m_list);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, m_list)
                               .adjusted(margin(), 0, -margin(), 0);
        painter->save();
        painter->setFont(item.font);
        const bool selected = item.state & QStyle::State_Selected;
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere, text);
        painter->restore();
    }

private:
    int margin() const { return m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1; }
    int textWidth() const { return std::max(1, m_list->viewport()->width() - 2 * margin()); }
    int textHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        return option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWrapAnywhere, text).height();
    }

    QListView* m_list;
};

} // namespace

frmFinishGame::frmFinishGame(QWidget* owner) : QDialog(owner)
{
    // The places are made for an 8-point font.
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("Congrats"), 5295, 3450, 8);

    TreeView1 = new QTreeWidget(this);
    // The tree gives up 135 twips to the result list, so that a fifteen-digit
    // game number fits on its line.
    TreeView1->setGeometry(PxRect(240, 120, 2400, 3135));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setIconSize(QSize(16, 16));

    ListView1 = new QListWidget(this);
    ListView1->setGeometry(PxRect(2760, 360, 2415, 1335));
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setItemDelegate(new WrappedLines(ListView1));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(PxRect(3600, 2160, 1095, 375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(PxRect(3600, 2640, 1095, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmFinishGame::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The game is still in progress: the time and the score are the won game's.
    // The moves are the count that the recording adds.
    const QString lines[] = {
        QStringLiteral(" Game :") + mGen::GameNumber.Text(),
        QStringLiteral(" Time Taken :") + mFunc::FormatTime(mFunc::ElapsedSeconds()),
        QStringLiteral(" Player :") + mScore::CurrentPlayerName(),
        QStringLiteral(" Score :") + QString::number(mScore::CurrentScore()),
        QStringLiteral(" Moves :") + QString::number(TransLog.MoveCount()),
    };
    for (const QString& line : lines)
        ListView1->addItem(line);
    fitResultLines();

    mSound::PlaySound(QStringLiteral("Win"));

    GameTree::Fill(TreeView1, SmallPictures::Icon(SmallPictures::Id::ProgramSmall));
    QTreeWidgetItem* node = GameTree::NodeOf(TreeView1, GameTree::LastPlayedGameID());
    if (node) {
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node, QAbstractItemView::PositionAtCenter);
    }

    mGen::EndGame(1);

    TreeView1->setFocus();
    DialogLayout::CentreOnScreen(this, owner);
}

void frmFinishGame::fitResultLines()
{
    // The viewport of the list as it is placed.
    ListView1->ensurePolished();
    ListView1->viewport()->resize(ListView1->maximumViewportSize());
    int needed = 2 * ListView1->frameWidth();
    for (int row = 0; row < ListView1->count(); ++row)
        needed += ListView1->sizeHintForRow(row);
    if (needed <= ListView1->height())
        return;
    // Wrapped lines take the room above the buttons first, then push the
    // buttons down and make the dialog taller, as far as the screen allows;
    // past that the list scrolls.
    const int gap = Px(120);
    int push = ListView1->y() + needed + gap - cmdOK->y();
    if (push > 0) {
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        const int spare = screen ? screen->availableGeometry().height() - Px(600) - height() : push;
        push = std::min(push, std::max(spare, 0));
        for (QWidget* w : {static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)})
            w->move(w->x(), w->y() + push);
        TreeView1->resize(TreeView1->width(), TreeView1->height() + push);
        setFixedSize(width(), height() + push);
    }
    const int room = cmdOK->y() - gap - ListView1->y();
    ListView1->resize(ListView1->width(), std::min(needed, room));
    if (needed > room)
        ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int16_t frmFinishGame::SelectedGameID() const
{
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (!selected.isEmpty())
        return GameTree::GameIdOf(selected.first());
    if (TreeView1->currentItem())
        return GameTree::GameIdOf(TreeView1->currentItem());
    return Registry.LastGameID();
}

void frmFinishGame::cmdOK_Click()
{
    hide();
    // A deal being laid out uses the random source: drawing a number now
    // would change it, and the start would be dropped anyway.
    if (!mGen::DealInProgress())
        mGen::StartGame(SelectedGameID(), mFunc::NewGameNumber());
    accept();
}

namespace Dialogs {
void OpenFinishGame(QWidget* owner)
{
    frmFinishGame dialog(owner);
    dialog.exec();
}
} // namespace Dialogs
