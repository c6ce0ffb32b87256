#pragma once
// The statistics dialog "Game Statistics": totals and averages over all
// players, the game on the table, the current player, and one row per
// player. It only reads, once, when it opens.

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
    // The largest whole number not greater than total / games, dividing by 1
    // when no game was played.
    static int64_t Average(int64_t total, int64_t games);
};

class frmStatistics : public QDialog {
    Q_OBJECT
public:
    explicit frmStatistics(QWidget* owner = nullptr);

    // The seven summary lines and the five labels.
    void FillSummary();
    // One row per used slot, in slot order.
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
