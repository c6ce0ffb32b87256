/*
 * Sums and averages the used player slots' figures and shows them beside the running game's and
 * the current player's. The constructor creates the widgets first and fills them second, because
 * FillSummary and Create_PlayerLV write straight through the member pointers. The widgets on the
 * two tabs get their final places at the first show event, and the figure columns are then widened
 * to fit the rows already filled in. Both fill methods empty their list before adding to it, so a
 * repeated call replaces the figures.
 */
#include "dialogs/statistics_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "table/small_pictures.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

using DialogLayout::PxRect;

namespace {
// The frame must have its final size before this is called, because the label's width is taken
// from it once: the frame's width less the left margin on both sides. The frame owns the label.
QLabel* frameLabel(QGroupBox* frame, const QString& text, int topTwips)
{
    auto* label = new QLabel(text, frame);
    label->setTextFormat(Qt::PlainText);
    // The group box's title stands above its border here, not on it: the
    // lines start below the title, 16 pixels apart.
    const QRect at = PxRect(240, topTwips - 240, 0, 0);
    // A topTwips of 240 stands for the first line, so 240, 480 and 720 give offsets of 0, 16 and
    // 32 pixels.
    const int top = frame->contentsRect().top() + 1 + at.top();
    label->setGeometry(at.left(), top, frame->width() - 2 * at.left(), label->sizeHint().height());
    return label;
}
} // namespace

// With no used slots the four sums stay 0, and Average then divides by 1 and gives 0.
PlayerTotals PlayerTotals::OfUsedSlots()
{
    PlayerTotals t;
    for (PlayerSlot slot : mScore::UsedSlots()) {
        t.Games += Registry.GetPlayerGames(slot);
        t.Wins += Registry.GetPlayerWin(slot);
        t.Score += Registry.GetPlayerScore(slot);
        t.Moves += Registry.GetPlayerMoves(slot);
    }
    return t;
}

int64_t PlayerTotals::Average(int64_t total, int64_t games)
{
    const int64_t d = games >= 1 ? games : 1;
    // Whole-number division toward minus infinity: -7 / 2 gives -4.
    int64_t q = total / d;
    // C++ division cuts toward zero, so a negative total with a remainder is one too high: -7 / 2
    // gives -3 with remainder -1 and drops to -4, while -8 / 2 has no remainder and stays -4. The
    // divisor is at least 1, so the sign of the total alone decides.
    if (total % d != 0 && total < 0)
        --q;
    return q;
}

frmStatistics::frmStatistics(QWidget* owner) : QDialog(owner)
{
    // The places are made for an 8-point font.
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("Game Statistics"), 5805, 4125, 8);

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(PxRect(120, 120, 5535, 3375));
    // The pages start without a parent; addTab hands them to the tab widget, which deletes them
    // together with what stands on them.
    auto* general = new QWidget;
    auto* players = new QWidget;
    SSTab1->addTab(general, QStringLiteral("General"));
    SSTab1->addTab(players, QStringLiteral("Players"));

    LVGen = new QListWidget(general);
    LVGen->setIconSize(QSize(16, 16));
    LVGen->setSelectionMode(QAbstractItemView::SingleSelection);
    // A line too long for the list's width goes on over a second row rather
    // than lose the last digits of its total.
    LVGen->setTextElideMode(Qt::ElideNone);
    LVGen->setWordWrap(true);
    LVGen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lines are added before placeTabControls gives the list its size, so they must be laid
    // out again on a resize for the wrapping to match the final width.
    LVGen->setResizeMode(QListView::Adjust);

    frameGame = new QGroupBox(QStringLiteral("Current Game"), general);
    // Only the size is set here, for frameLabel to read; placeTabControls moves the frame to its
    // place.
    frameGame->resize(PxRect(0, 0, 2055, 855).size());
    lblScore = frameLabel(frameGame, QStringLiteral("Score : 0"), 240);
    lblMoves = frameLabel(frameGame, QStringLiteral("Moves : 0"), 480);

    framePlayer = new QGroupBox(QStringLiteral("Current Player"), general);
    framePlayer->resize(PxRect(0, 0, 2055, 1095).size());
    lblTotal = frameLabel(framePlayer, QStringLiteral("Total : 0"), 240);
    lblWon = frameLabel(framePlayer, QStringLiteral("Won : 0"), 480);
    lblLost = frameLabel(framePlayer, QStringLiteral("Lost : 0"), 720);

    lvPlayer = new QTreeWidget(players);
    lvPlayer->setRootIsDecorated(false);
    lvPlayer->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPlayer->setAllColumnsShowFocus(true);
    lvPlayer->setIconSize(QSize(16, 16));
    lvPlayer->setHeaderLabels({QStringLiteral("Player"), QStringLiteral("Total"), QStringLiteral("Won"),
                               QStringLiteral("Lost"), QStringLiteral("Score"), QStringLiteral("Moves")});
    // A stretched last section would override the width worked out for the Moves column.
    lvPlayer->header()->setStretchLastSection(false);
    lvPlayer->header()->setSectionsMovable(false);
    // In twips, 4900 in all, against the 5055 that placeTabControls gives the list.
    const int widths[] = {1500, 600, 600, 600, 800, 800};
    for (int column = 0; column < 6; ++column) {
        lvPlayer->setColumnWidth(column, DialogLayout::Px(widths[column]));
        if (column > 0)
            lvPlayer->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setGeometry(PxRect(4560, 3600, 975, 375));
    // Push buttons in a QDialog are auto-default, which would let Enter close the window from a
    // list.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    FillSummary();
    Create_PlayerLV();
    // The figures are still filled in without a game, only greyed. The labels carry their own
    // disabled flag, so enabling the frame alone would not bring them back.
    if (mGen::GameInProgress == 0) {
        frameGame->setEnabled(false);
        lblMoves->setEnabled(false);
        lblScore->setEnabled(false);
    }

    DialogLayout::CentreOnScreen(this, owner);
}

void frmStatistics::FillSummary()
{
    const PlayerTotals t = PlayerTotals::OfUsedSlots();
    const QIcon sheet = SmallPictures::Icon(SmallPictures::Id::Document);
    // Lost games are derived as games less wins. With 10 games, 4 wins and a total score of -25
    // the lines show 6 lost and an average score of -3.
    const std::pair<const char*, int64_t> lines[] = {
        {"Games Played : ", t.Games},
        {"Games Won : ", t.Wins},
        {"Games Lost : ", t.Games - t.Wins},
        {"Total Score : ", t.Score},
        {"Total Moves : ", t.Moves},
        {"Average Score : ", PlayerTotals::Average(t.Score, t.Games)},
        {"Average Moves : ", PlayerTotals::Average(t.Moves, t.Games)},
    };
    LVGen->clear();
    // An item built with the list as its parent adds itself to the end and belongs to the list.
    for (const auto& [text, value] : lines)
        new QListWidgetItem(sheet, QLatin1String(text) + QString::number(value), LVGen);

    lblScore->setText(QStringLiteral("Score : ") + QString::number(mScore::CurrentScore()));
    lblMoves->setText(QStringLiteral("Moves : ") + QString::number(TransLog.MoveCount()));
    const PlayerSlot current = mScore::CurrentPlayerSlot();
    const int games = Registry.GetPlayerGames(current);
    const int wins = Registry.GetPlayerWin(current);
    lblTotal->setText(QStringLiteral("Total : ") + QString::number(games));
    lblWon->setText(QStringLiteral("Won : ") + QString::number(wins));
    lblLost->setText(QStringLiteral("Lost : ") + QString::number(games - wins));
}

void frmStatistics::Create_PlayerLV()
{
    lvPlayer->clear();
    const QIcon head = SmallPictures::Icon(SmallPictures::Id::Player);
    for (PlayerSlot slot : mScore::UsedSlots()) {
        const QString name = Registry.GetPlayerName(slot);
        const int games = Registry.GetPlayerGames(slot);
        const int wins = Registry.GetPlayerWin(slot);
        // The figures are stored as text. Rows keep the order of UsedSlots because sorting is not
        // switched on; sorting these strings would put 10 before 9.
        auto* row = new QTreeWidgetItem(lvPlayer, {name, QString::number(games), QString::number(wins),
                                                   QString::number(games - wins),
                                                   QString::number(Registry.GetPlayerScore(slot)),
                                                   QString::number(Registry.GetPlayerMoves(slot))});
        row->setIcon(0, head);
        for (int column = 1; column < 6; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmStatistics::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeTabControls();
}

// The twip positions of the widgets on the tabs are relative to the whole
// QTabWidget; its pages begin below the tab row, known only once it is shown.
void frmStatistics::placeTabControls()
{
    // Show events come again, for instance when a minimised window is restored; later ones must
    // not undo column widths the player has changed.
    if (m_placed)
        return;
    m_placed = true;
    const QPoint page = DialogLayout::TabPageOffset(SSTab1);
    // Subtracting the page's offset turns a place in the tab widget into one on the page. If the
    // page began 2 pixels in and 25 down, the list's 32, 56 would become 30, 31.
    LVGen->setGeometry(PxRect(480, 840, 2295, 2055).translated(-page));
    frameGame->move(PxRect(3000, 720, 0, 0).topLeft() - page);
    framePlayer->move(PxRect(3000, 1800, 0, 0).topLeft() - page);
    lvPlayer->setGeometry(PxRect(240, 480, 5055, 2655).translated(-page));
    // A figure too wide for its column widens it, never cut with "…"; the
    // names give up that room and what ten players' scroll bar needs.
    for (int column = 1; column < lvPlayer->columnCount(); ++column) {
        // Starting from the present width means a column can grow but never shrink below its
        // designed width.
        int needed = lvPlayer->columnWidth(column);
        for (int row = 0; row < lvPlayer->topLevelItemCount(); ++row)
            needed = std::max(needed, lvPlayer->sizeHintForIndex(lvPlayer->model()->index(row, column)).width());
        lvPlayer->setColumnWidth(column, needed);
    }
    // Must follow the widening, since the room left for the names in column 0 depends on the other
    // columns.
    DialogLayout::FitColumnsBesideScrollBar(lvPlayer, 0);
}

namespace Dialogs {
// Blocks until the dialog is closed; the result is ignored because nothing here is to be stored.
void OpenStatistics(QWidget* owner)
{
    frmStatistics dialog(owner);
    dialog.exec();
}
} // namespace Dialogs
