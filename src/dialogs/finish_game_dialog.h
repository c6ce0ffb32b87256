#pragma once
// frmFinishGame ("Congrats"), opened by CheckWin while the winning move is
// still on the stack. The constructor does all the work except the buttons:
// it lists number, time, player, score and moves, requests the "Win" sound,
// fills the game list with the won type selected, and calls EndGame(1), which
// records the win and clears the table. OK deals the selected type with a new
// random number; Cancel, Esc or closing leave the table empty.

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
