#pragma once
// The tree of the 35 game types that the selection and game-won dialogs show:
// one root node per type, sorted by name ignoring case (a blank before any
// letter), each carrying its GameID.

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
