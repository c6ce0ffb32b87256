/*
 * Builds the sorted list of game types and the tree nodes that show it. Fill stores each GameID in
 * its node; GameIdOf reads it back and NodeOf searches by it, so Fill has to run before a node can
 * be found.
 */
#include "dialogs/game_tree.h"

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "records/settings_store.h"

#include <QTreeWidget>

#include <algorithm>

namespace GameTree {
namespace {
constexpr int GameIdRole = Qt::UserRole;

// Case is ignored; a blank sorts before any letter, as in "Spider One Suit"
// before "Spidercells".
bool NameBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

std::vector<int16_t> SortedGameIDs()
{
    std::vector<std::pair<QString, int16_t>> named;
    for (int16_t id = FirstGameID; id <= LastGameID; ++id)
        named.emplace_back(mGames::Definition(id).Name(), id);
    // Names that differ only in case keep their GameID order, since the sort is stable.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return NameBefore(a.first, b.first); });
    std::vector<int16_t> ids;
    for (const auto& [name, id] : named)
        ids.push_back(id);
    return ids;
}

void Fill(QTreeWidget* tree, const QIcon& icon)
{
    tree->clear();
    for (int16_t id : SortedGameIDs()) {
        auto* node = new QTreeWidgetItem(tree, QStringList(mGames::Definition(id).Name()));
        node->setData(0, GameIdRole, int(id));
        node->setIcon(0, icon);
    }
}

int16_t LastPlayedGameID()
{
    const int16_t id = Registry.LastGameID();
    // A stored id outside FirstGameID to LastGameID would have no node to select, so it falls back
    // to FirstGameID.
    return id >= FirstGameID && id <= LastGameID ? id : FirstGameID;
}

int16_t GameIdOf(const QTreeWidgetItem* node)
{
    // toInt gives 0 for a node that carries no id, the same answer as for null.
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
