#pragma once
// frmStatistics ("Game Statistics"): sums and averages across every player,
// the running game's score and moves, the current player's games, and a row
// for each player. It reads the store once, when it opens, and writes
// nothing.

#include <QDialog>
#include <QString>

#include <cstdint>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// The sums over the used slots, in 64 bits: ten slots cannot leave that range.
struct PlayerTotals {
    int64_t Games = 0;
    int64_t Wins = 0;
    int64_t Score = 0;
    int64_t Moves = 0;

    static PlayerTotals OfUsedSlots();
    // total / games rounded down (toward minus infinity); with no games the
    // divisor is 1.
    static int64_t Average(int64_t total, int64_t games);
};

class frmStatistics : public QDialog {
    Q_OBJECT
public:
    explicit frmStatistics(QWidget* owner = nullptr);

    // The seven summary lines and the five labels.
    void FillSummary();
    // A row for each slot that holds a player, lowest slot first.
    void Create_PlayerLV();

    QTabWidget* SSTab1 = nullptr;
    QListWidget* LVGen = nullptr;
    QGroupBox* frameGame = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lblMoves = nullptr;
    QGroupBox* framePlayer = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblWon = nullptr;
    QLabel* lblLost = nullptr;
    QTreeWidget* lvPlayer = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeTabControls();
    bool m_placed = false;
};
