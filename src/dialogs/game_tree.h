#pragma once
// The list of game types in frmSelect and frmFinishGame: 35 top-level nodes
// in mGames::SortedGameIDs order, each holding its GameID.

#include <cstdint>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace GameTree {
// Clears `tree` and fills it with the 35 nodes in shown order, each with `icon`.
void Fill(QTreeWidget* tree, const QIcon& icon);
// The last game type played, type 1 when the stored id names none.
int16_t LastPlayedGameID();
// The GameID a node carries (0 for null).
int16_t GameIdOf(const QTreeWidgetItem* node);
// The node of GameID, or null.
QTreeWidgetItem* NodeOf(QTreeWidget* tree, int16_t GameID);
} // namespace GameTree
