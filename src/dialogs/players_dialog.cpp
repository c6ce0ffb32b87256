/*
 * Shows the player slots as rows and writes each addition, renaming or deletion to the Registry at
 * once. An action runs in three steps: refresh and check early, ask the user in a box, then check
 * again inside a SettingsTransaction and commit only if the check still passes. Afterwards the
 * list is refilled from the Registry, and any refusal is shown last. Rows carry the slot and the
 * player ID they were filled with, and that pair is what later checks compare. An empty name is
 * what marks a slot as free.
 */
#include "dialogs/players_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "play/random_source.h"
#include "play/scoring.h"
#include "table/small_pictures.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using DialogLayout::PxRect;

namespace mPlayers {
namespace {
IdDraw& idDraw()
{
    // Built on first use, and empty until SetIdDraw fills it; an empty function makes DrawPlayerID
    // use the shared generator.
    static IdDraw draw;
    return draw;
}
} // namespace

void SetIdDraw(IdDraw draw) { idDraw() = std::move(draw); }

int16_t DrawPlayerID()
{
    // Draws until the ID is held by no slot. An installed sequence must therefore yield a free ID
    // at some point, or the loop does not end.
    for (;;) {
        double r = 0;
        if (idDraw()) {
            r = idDraw()();
        } else {
            // Inside the loop, so each retry starts from a new seed too.
            mRandom::ReseedFromClock();
            r = mRandom::Draw();
        }
        // Worked in double: r just below 1 taken as a float would round to 1
        // and give 10001.
        const double whole = std::floor(r * 10000.0 + 1.0);
        // The range is tested before the cast, because converting a double that does not fit
        // int16_t is undefined. The negated test also turns NaN into 1. For example, r = 0.5 gives
        // 5001 and r = 0.99995 gives 10000.
        const int16_t id = !(whole >= 1.0) ? int16_t(1) : whole >= 10000.0 ? int16_t(10000) : int16_t(whole);
        bool taken = false;
        for (PlayerSlot slot = FirstPlayerSlot; slot <= LastPlayerSlot && !taken; ++slot)
            taken = Registry.GetPlayerUID(slot) == id;
        if (!taken)
            return id;
    }
}
} // namespace mPlayers

namespace {
const QString ProgramName = QStringLiteral("Tavrenne");

// Whether a slot of the file still holds the player that a row showed.
bool StillHolds(PlayerSlot slot, int16_t uid)
{
    // The name is tested as well as the ID, because deleting a player here clears only the name:
    // the slot's ID alone does not prove that somebody is still there.
    return slot != 0 && !Registry.GetPlayerName(slot).isEmpty() && Registry.GetPlayerUID(slot) == uid;
}
} // namespace

frmPlayers::frmPlayers(QWidget* owner) : QDialog(owner)
{
    // The places are made for an 8-point font.
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("Players"), 5205, 3750, 8);

    auto* frame = new QGroupBox(this);
    frame->setGeometry(PxRect(120, 0, 4935, 3135));

    ListView1 = new QTreeWidget(frame);
    ListView1->setGeometry(PxRect(240, 240, 3135, 2655));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Player Name"), QStringLiteral("Player ID")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setTextElideMode(Qt::ElideRight);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setStretchLastSection(false);
    // Needs the list's geometry and its two columns, both set above. It runs again whenever the
    // scroll bar's range changes.
    fitColumns();
    // Nine or ten players need the vertical scroll bar: the columns make room for it.
    connect(ListView1->verticalScrollBar(), &QScrollBar::rangeChanged, this, &frmPlayers::fitColumns);

    const auto makeButton = [frame](const QString& caption, SmallPictures::Id picture, QRect place) {
        auto* button = new QToolButton(frame);
        button->setText(caption);
        button->setIcon(SmallPictures::Icon(picture));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // A tool button takes the focus by Tab only unless told otherwise; this lets a click give
        // it the focus too.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setGeometry(place);
        return button;
    };
    cmdAdd = makeButton(QStringLiteral("New"), SmallPictures::Id::NewPlayer, PxRect(3720, 360, 855, 735));
    cmdEdit = makeButton(QStringLiteral("Edit"), SmallPictures::Id::EditPlayer, PxRect(3720, 1200, 855, 735));
    cmdDelete = makeButton(QStringLiteral("Delete"), SmallPictures::Id::DeletePlayer, PxRect(3720, 2040, 855, 735));

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setGeometry(PxRect(4080, 3240, 975, 375));
    // Otherwise Enter pressed in the list would click Close, as a dialog makes an auto-default
    // button its default.
    cmdClose->setAutoDefault(false);

    connect(cmdAdd, &QToolButton::clicked, this, &frmPlayers::cmdAdd_Click);
    connect(cmdEdit, &QToolButton::clicked, this, &frmPlayers::cmdEdit_Click);
    connect(cmdDelete, &QToolButton::clicked, this, &frmPlayers::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &frmPlayers::updateButtons);

    // Other instances may have changed the players since this one last read them.
    Registry.Refresh();
    // Must come after the buttons are made, since filling ends in updateButtons, which uses
    // cmdEdit and cmdDelete.
    FillPlayerList();
    ListView1->setFocus();

    DialogLayout::CentreOnScreen(this, owner);
}

void frmPlayers::FillPlayerList()
{
    ListView1->clear();
    const PlayerSlot current = mScore::CurrentPlayerSlot();
    const QIcon head = SmallPictures::Icon(SmallPictures::Id::Player);
    for (PlayerSlot slot : mScore::UsedSlots()) {
        auto* row = new QTreeWidgetItem(ListView1, {Registry.GetPlayerName(slot), QString::number(Registry.GetPlayerUID(slot))});
        row->setIcon(0, head);
        // The row number cannot stand in for the slot: with slots 1 and 3 in use, slot 3 is in row
        // 1.
        row->setData(0, SlotRole, int(slot));
        row->setData(0, UidRole, int(Registry.GetPlayerUID(slot)));
        if (slot == current) {
            ListView1->setCurrentItem(row);
            row->setSelected(true);
        }
    }
    // Called directly because a fill that selects nothing, where nothing was selected before,
    // sends no itemSelectionChanged.
    updateButtons();
}

void frmPlayers::CreatePlayer(PlayerSlot slot, const QString& name)
{
    // Drawn before anything is written to the slot. cmdAdd_Click calls this within its
    // transaction, so the check for a free ID and the write belong together.
    const int16_t id = mPlayers::DrawPlayerID();
    Registry.SetPlayerName(slot, name);
    Registry.SetPlayerUID(slot, id);
    mScore::ResetPlayerStats(slot);
}

PlayerSlot frmPlayers::SelectedSlot() const
{
    const QList<QTreeWidgetItem*> rows = ListView1->selectedItems();
    return rows.isEmpty() ? PlayerSlot(0) : PlayerSlot(rows.first()->data(0, SlotRole).toInt());
}

int16_t frmPlayers::SelectedUid() const
{
    // Reads the ID stored in the row, not the one in the Registry, so that StillHolds can tell
    // when the two have drifted apart.
    const QList<QTreeWidgetItem*> rows = ListView1->selectedItems();
    return rows.isEmpty() ? int16_t(0) : int16_t(rows.first()->data(0, UidRole).toInt());
}

// Each change reads the players afresh under the store's lock, so that
// another instance's change between the list and the action is never undone
// or taken for the player shown. No lock is held while a box is open.

void frmPlayers::cmdAdd_Click()
{
    Registry.Refresh();
    // An early answer that spares the user typing a name in vain. The count is not relied on
    // later: the slots are searched again under the transaction.
    if (mScore::PlayerCount() >= LastPlayerSlot) {
        FillPlayerList();
        notice(QStringLiteral("Maximum 10 Players Only!"));
        return;
    }
    const QString name = askName(QStringLiteral("Enter Player Name :"), QString());
    if (name.isEmpty())
        return;
    QString refused;
    {
        SettingsTransaction create;
        PlayerSlot free = 0;
        // Goes on past the first free slot, because a later slot may hold the same name. With
        // slots 1 and 3 used, a new name goes into slot 2, but the name held by slot 3 is refused.
        // Names are compared exactly, case included.
        for (PlayerSlot slot = FirstPlayerSlot; slot <= LastPlayerSlot && refused.isEmpty(); ++slot) {
            const QString held = Registry.GetPlayerName(slot);
            if (held == name)
                refused = QStringLiteral("Player Exists !");
            else if (held.isEmpty() && free == 0)
                free = slot;
        }
        // Tested after the loop, so a name that exists is reported as such even when all slots are
        // full.
        if (refused.isEmpty() && free == 0)
            refused = QStringLiteral("Maximum 10 Players Only!");
        if (refused.isEmpty()) {
            CreatePlayer(free, name);
            create.Commit();
        }
    }
    FillPlayerList();
    if (!refused.isEmpty())
        notice(refused);
}

void frmPlayers::cmdEdit_Click()
{
    const PlayerSlot slot = SelectedSlot();
    const int16_t id = SelectedUid();
    if (slot == 0)
        return;
    Registry.Refresh();
    if (!StillHolds(slot, id))
        return listChanged();
    const QString answer = askName(QStringLiteral("Edit Player"), Registry.GetPlayerName(slot));
    // Cancelling and clearing the field both end here, so an edit can never empty the name and
    // thereby free the slot.
    if (answer.isEmpty())
        return;
    bool renamed = false;
    {
        SettingsTransaction edit;
        // Checked a second time because the slot may have changed while the name box was open.
        renamed = StillHolds(slot, id);
        if (renamed) {
            Registry.SetPlayerName(slot, answer);
            // A renamed player keeps the ID, and the counts are not touched, unlike in
            // CreatePlayer.
            Registry.SetPlayerUID(slot, id);
            edit.Commit();
        }
    }
    if (!renamed)
        return listChanged();
    FillPlayerList();
}

void frmPlayers::cmdDelete_Click()
{
    Registry.Refresh();
    if (mScore::PlayerCount() <= 1) {
        FillPlayerList();
        notice(QStringLiteral("First Player Cannot be deleted"));
        return;
    }
    const PlayerSlot slot = SelectedSlot();
    const int16_t id = SelectedUid();
    if (slot == 0)
        return;
    if (!StillHolds(slot, id))
        return listChanged();
    QMessageBox question(QMessageBox::NoIcon, ProgramName, QStringLiteral("Are you sure you want to delete this player"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;
    // Decided inside the transaction and acted on after its block, where the message boxes can
    // open.
    enum class Outcome { Deleted, Changed, LastOne } outcome = Outcome::Deleted;
    bool wasCurrent = false;
    {
        SettingsTransaction remove;
        if (!StillHolds(slot, id)) {
            outcome = Outcome::Changed;
        } else if (mScore::PlayerCount() <= 1) {
            outcome = Outcome::LastOne;
        } else {
            // Read before the name is cleared: a current slot that is free reads as the first used
            // one, so afterwards the comparison could miss.
            wasCurrent = slot == mScore::CurrentPlayerSlot();
            // Frees the slot, and must come before FirstUsedSlot, which could otherwise return the
            // very slot being deleted. With players in slots 1 and 3, deleting a current slot 1
            // makes 3 current.
            Registry.SetPlayerName(slot, QString());
            // The current player must be a used slot: the first one left, not a free slot 1.
            if (wasCurrent)
                Registry.SetCurPlayerInx(QString::number(mScore::FirstUsedSlot()));
            remove.Commit();
        }
    }
    if (outcome == Outcome::Changed)
        return listChanged();
    FillPlayerList();
    if (outcome == Outcome::LastOne)
        return notice(QStringLiteral("First Player Cannot be deleted"));
    // The list is filled before the current player changes: no row is selected.
    if (wasCurrent) {
        // Sends itemSelectionChanged, so updateButtons turns Edit and Delete off until a row is
        // picked.
        ListView1->clearSelection();
        ListView1->setCurrentItem(nullptr);
    }
}

void frmPlayers::listChanged()
{
    // Filled first, so the new list is already visible behind the box, which blocks until it is
    // closed.
    FillPlayerList();
    notice(QStringLiteral("This player was changed in another window of Tavrenne. The list shows the players as they are now."));
}

void frmPlayers::fitColumns()
{
    // Three fifths and two fifths of the list's width less 100 twips, and
    // less the vertical scroll bar when it is shown.
    const QScrollBar* bar = ListView1->verticalScrollBar();
    const int barWidth = bar->maximum() > bar->minimum() ? DialogLayout::VerticalScrollBarRoom(ListView1) : 0;
    // Worked in twips, 15 to a pixel. A list 209 pixels wide without a scroll bar gives 3035, and
    // so columns of 121 and 81 pixels.
    const float w = float((ListView1->width() - barWidth) * 15 - 100);
    ListView1->setColumnWidth(0, qRound(3.0f * w / 5.0f / 15.0f));
    ListView1->setColumnWidth(1, qRound(2.0f * w / 5.0f / 15.0f));
}

void frmPlayers::updateButtons()
{
    const bool selected = SelectedSlot() != 0;
    cmdEdit->setEnabled(selected);
    cmdDelete->setEnabled(selected);
}

QString frmPlayers::askName(const QString& prompt, const QString& preset)
{
    QInputDialog box(this);
    box.setWindowTitle(ProgramName);
    box.setWindowFlags(box.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setTextValue(preset);
    // Cancelling and accepting an empty field return the same empty string; both callers take it
    // as no change.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void frmPlayers::notice(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, ProgramName, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

namespace Dialogs {
void OpenPlayers(QWidget* owner)
{
    frmPlayers dialog(owner);
    // Blocks until the dialog closes. The result is not needed, as every change has already been
    // written.
    dialog.exec();
}
} // namespace Dialogs
