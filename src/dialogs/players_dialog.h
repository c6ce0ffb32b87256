#pragma once
// frmPlayers ("Players"): a list of the players with New, Edit and Delete.
// Each button writes its change straight to cRegistry and refills the list;
// nothing can be taken back. A change is applied only if the player the row
// showed is still in that slot of the file.

#include "records/settings_store.h"

#include <QDialog>
#include <QString>

#include <functional>

class QToolButton;
class QPushButton;
class QTreeWidget;

namespace mPlayers {
// Where DrawPlayerID gets its number in [0, 1): by default the shared
// generator, re-seeded from the clock first. Tests install a sequence of
// their own; an empty function goes back to the default.
using IdDraw = std::function<double()>;
void SetIdDraw(IdDraw draw);
// A player ID from 1 to 10000 that no slot holds, free slots included.
int16_t DrawPlayerID();
} // namespace mPlayers

class frmPlayers : public QDialog {
    Q_OBJECT
public:
    explicit frmPlayers(QWidget* owner = nullptr);

    // Refills the list: a row for each slot that holds a player, lowest slot
    // first, with the current player's row selected.
    void FillPlayerList();
    // Writes a player named `name` into `slot`: a new ID from DrawPlayerID
    // and all counts 0.
    void CreatePlayer(PlayerSlot slot, const QString& name);
    // The selected row's slot (0 with no selection) and the player ID that
    // row was filled with.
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
    // A name typed into a QInputDialog titled "Tavrenne"; empty when cancelled.
    QString askName(const QString& prompt, const QString& preset);
    void notice(const QString& text);
};
