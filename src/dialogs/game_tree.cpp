/*
 * Fills a tree with one node per game type and keeps the type's ID in the node's data, so lookups
 * in both directions go by ID and never by row or name.
 */
#include "dialogs/game_tree.h"

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "records/settings_store.h"

#include <QTreeWidget>


namespace GameTree {
namespace {
constexpr int GameIdRole = Qt::UserRole;

} // namespace

void Fill(QTreeWidget* tree, const QIcon& icon)
{
    tree->clear();
    for (int16_t id : mGames::SortedGameIDs()) {
        // The tree owns its nodes, and the next Fill deletes them: a pointer from NodeOf must not
        // be kept past it.
        auto* node = new QTreeWidgetItem(tree, QStringList(mGames::Definition(id).Name()));
        node->setData(0, GameIdRole, int(id));
        node->setIcon(0, icon);
    }
}

int16_t LastPlayedGameID()
{
    const int16_t id = Registry.LastGameID();
    return id >= FirstGameID && id <= LastGameID ? id : FirstGameID;
}

int16_t GameIdOf(const QTreeWidgetItem* node)
{
    return node ? int16_t(node->data(0, GameIdRole).toInt()) : int16_t(0);
}

QTreeWidgetItem* NodeOf(QTreeWidget* tree, int16_t GameID)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (GameIdOf(tree->topLevelItem(i)) == GameID)
            return tree->topLevelItem(i);
    return nullptr;
}
} // namespace GameTree
