#include "dialogs/finish_game_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "dialogs/game_tree.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/shuffle.h"
#include "play/sound_requests.h"
#include "records/scoring.h"
#include "records/settings_store.h"
#include "table/small_pictures.h"

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using DialogLayout::PxRect;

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
    ListView1->setTextElideMode(Qt::ElideRight);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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
