#pragma once
// The game selection dialog: the sorted tree of the 35 game types, the shown
// type's preview, name, deck and orders, the player box, Rules, Cancel and
// Play. It exists once (Dialogs::OpenSelectModeless / OpenSelectModal).
//
// Browsing reads each type's definition on its own (mGames::Definition): the
// definition of a game in progress is never touched until Play starts the
// next game.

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
    // The GameID shown, 0 for none.
    int16_t Shown() const { return m_shown; }
    // The decoded picture (null when none is shown).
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
    // The load: fills the tree, selects the last type played, fills the
    // player box and shows the last type's information.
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
    // Preview, name, orders and deck of a game type.
    void ShowGameInfo(int16_t GameID);
    void ShowGameInfo(int16_t GameID, const cGames& definition);

    // The buttons.
    void cmdPlay_Click();
    void cmdRules_Click();
    void cmdCancel_Click();

private:
    void widenForNames();
    void placeValue(QLabel* caption, QLabel* value, int designLeft);
};
