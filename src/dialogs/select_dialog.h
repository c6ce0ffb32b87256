#pragma once
// frmSelect: the sorted list of game types, a panel with the highlighted
// type's preview, name, deck and building orders, the player box, and Rules,
// Cancel and Play. At most one exists (Dialogs::OpenSelectModeless and
// OpenSelectModal).
//
// Browsing fetches each type with mGames::Definition, so CurGame, and with it
// a game in progress, stays as it is until Play starts a new game.

#include "catalogue/games.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The preview of one game type, decoded from the resources when shown; only
// the shown one is held. The pictures are kept at ratio 2 and scaled
// smoothly for other ratios.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(QWidget* parent);
    // Shows the preview of GameID; one without a picture shows the panel.
    void Show(int16_t GameID);
    // Not called: kept for the tests. The GameID shown, 0 for none.
    int16_t Shown() const { return m_shown; }
    // Not called: kept for the tests. The decoded picture (null when none is
    // shown).
    const QImage& Source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int16_t m_shown = 0;
    QImage m_source;
    QPixmap m_scaled;  // m_source for the ratio last painted
};

class frmSelect : public QDialog {
    Q_OBJECT
public:
    // Fills the tree, selects the last type played, fills the player box and
    // shows that type in the panel.
    explicit frmSelect(QWidget* owner);
    ~frmSelect() override;

    QTreeWidget* TreeView1 = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* lblName = nullptr;
    PreviewPicture* imgPick = nullptr;
    std::array<QWidget*, 3> Image1{};
    QLabel* Label1 = nullptr;
    QLabel* lblDeck = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblHomeOrder = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblGoalOrder = nullptr;
    QComboBox* imcPlayer = nullptr;
    QPushButton* cmdRules = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPlay = nullptr;

    // The player slot Play stores, and the type the panel and Rules show.
    int16_t SelectedPlayer = 1;
    int16_t SelectedGame = 1;

    // Lists the used player slots and selects the current player (the first
    // listed one when the current slot is not listed).
    void FillPlayers();
    // Puts a game type's preview, name, deck and building orders in the panel.
    void ShowGameInfo(int16_t GameID);
    void ShowGameInfo(int16_t GameID, const cGames& definition);

    // The handlers of the three buttons.
    void cmdPlay_Click();
    void cmdRules_Click();
    void cmdCancel_Click();

private:
    void widenForNames();
    void placeValue(QLabel* caption, QLabel* value, int designLeft);
};
