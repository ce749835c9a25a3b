/*
 * Builds folder listings and display paths from the folders table, where each row's Parent holds
 * the Name of its parent and topLevelMarker ends the chain. Both forms of folderDisplayPath share
 * one walk that climbs through a parent-lookup function. The table form passes a lookup that moves
 * the table's cursor onto each ancestor's row.
 */
#include "store/folder_tree.h"

#include "db/tdb_table.h"
#include "store/locate_row.h"
#include "store/table_names.h"

#include <QSet>
#include <optional>

namespace quillox::store {
namespace {

// The Parent of the first row of the name, leaving the table on that row.
std::optional<QString> parentOf(db::TDbTable& folders, const QString& name) {
    if (!locateRow(folders, nameColumn, name))
        return std::nullopt;
    return folders.FieldByName(parentColumn).AsString();
}

} // namespace

std::vector<FolderLink> folderLinks(db::TDbTable& folders) {
    // With the filter off, every row is listed, not only those of the current view.
    folders.SetFiltered(false);
    db::TDbField& name = folders.FieldByName(nameColumn);
    db::TDbField& parent = folders.FieldByName(parentColumn);
    std::vector<FolderLink> links;
    for (folders.First(); !folders.Eof(); folders.Next())
        links.push_back({name.AsString(), parent.AsString()});
    return links;
}

QString folderDisplayPath(db::TDbTable& folders, const QString& name) {
    folders.SetFiltered(false);
    return folderDisplayPath([&](const QString& child) { return parentOf(folders, child); }, name);
}

QString folderDisplayPath(const ParentLookup& parentOf, const QString& name) {
    // The seen set starts with the folder itself, so a parent chain leading back to it also stops.
    QStringList path{name};
    QSet<QString> seen{name};
    for (;;) {
        const std::optional<QString> parent = parentOf(path.front());
        // A cycle: if A's parent is B and B's parent is A, the walk from A gives "B - A" and stops
        // when A's name comes back.
        if (!parent || *parent == topLevelMarker || seen.contains(*parent))
            break;
        path.prepend(*parent);
        seen.insert(*parent);
    }
    return path.join(" - ");
}

} // namespace quillox::store
