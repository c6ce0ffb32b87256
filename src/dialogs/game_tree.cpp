#include "dialogs/game_tree.h"

#include <QTreeWidget>

namespace GameTree {
std::vector<int16_t> SortedGameIDs() { return {}; }
void Fill(QTreeWidget* tree) { tree->clear(); }
int16_t GameIdOf(const QTreeWidgetItem*) { return 0; }
QTreeWidgetItem* NodeOf(QTreeWidget*, int16_t) { return nullptr; }
} // namespace GameTree
