#pragma once
// The players dialog "Players": the list of players with New, Edit and
// Delete. Every change goes to the settings store at once and the list is
// filled again; there is no undo. A change acts on a slot only while the
// file still holds there the player that the list showed.

#include "records/settings_store.h"

#include <QDialog>
#include <QString>

#include <functional>

class QToolButton;
class QPushButton;
class QTreeWidget;

namespace mPlayers {
// The draw behind a new player ID: re-seed from the clock, then one draw in
// [0, 1). Tests put a sequence of their own in its place (an empty function
// restores the random source).
using IdDraw = std::function<double()>;
void SetIdDraw(IdDraw draw);
// A player ID from 1 to 10000 that no slot holds, free slots included.
int16_t DrawPlayerID();
} // namespace mPlayers

class frmPlayers : public QDialog {
    Q_OBJECT
public:
    explicit frmPlayers(QWidget* owner = nullptr);

    // One row per used slot in slot order, the current player's selected.
    void FillPlayerList();
    // Stores a new player in `slot` with a fresh ID and zeroed numbers.
    void CreatePlayer(PlayerSlot slot, const QString& name);
    // The slot of the selected row, 0 when none is selected, and the player ID
    // the row showed.
    PlayerSlot SelectedSlot() const;
    int16_t SelectedUid() const;

    QTreeWidget* ListView1 = nullptr;
    QToolButton* cmdAdd = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

    // The slot each row carries, and the player ID it showed.
    static constexpr int SlotRole = Qt::UserRole;
    static constexpr int UidRole = Qt::UserRole + 1;

private:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void updateButtons();
    // Another instance changed the row's slot: the list is filled again and the player told.
    void listChanged();
    void fitColumns();
    // A name typed into an input box titled "Tavrenne"; empty when cancelled.
    QString askName(const QString& prompt, const QString& preset);
    void notice(const QString& text);
};
