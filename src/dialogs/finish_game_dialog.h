#pragma once
// The game-won dialog "Congrats". The win check opens it from inside the move
// that completed the game. Loading it does everything but the buttons: it
// lists the result, asks for the "Win" sound, fills the sorted tree with the
// type just won selected, and ends the game as won (recorded for the current
// player, the table cleared). OK starts the selected type with a new number;
// Cancel, Esc and the close button leave the empty table.

#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;
class QTreeWidget;

class frmFinishGame : public QDialog {
    Q_OBJECT
public:
    explicit frmFinishGame(QWidget* owner = nullptr);

    // The GameID of the selected node (the type just won until the player
    // picks another).
    int16_t SelectedGameID() const;

    QTreeWidget* TreeView1 = nullptr;
    QListWidget* ListView1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdOK_Click();
    // Makes the list tall enough for its wrapped lines.
    void fitResultLines();
};
