/*
 * Carries out a drop on the folder tree. The hit under the point picks the new parent and place,
 * and placeNode moves the dragged node there while the tree's signals are blocked.
 * folderMoveRequested then reports the folder's name with its new parent's name, or
 * store::topLevelMarker. The dragged node is the first selected one. A drop onto the node itself
 * or into its subtree is refused before anything moves.
 */
#include "widgets/folder_node_drop.h"

#include "store/table_names.h"
#include "widgets/folder_tree_view.h"

#include <QSignalBlocker>

namespace quillox::widgets {
namespace {

// Walks up from the node through its parents; the root itself counts as within, so a drop on the
// dragged node is refused too.
bool withinSubtree(const QTreeWidgetItem* node, const QTreeWidgetItem* root) {
    for (const QTreeWidgetItem* at = node; at; at = at->parent()) {
        if (at == root)
            return true;
    }
    return false;
}

// Collects, depth first, each expanded node of the subtree, the node itself included, so that
// placeNode can expand them again once the subtree is back in the tree.
void expandedWithin(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& expanded) {
    if (node->isExpanded())
        expanded.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        expandedWithin(node->child(i), expanded);
}

// Moves the node with its subtree below the parent (the top level for none), in front of the
// sibling or last. The node stays selected, and its subtree keeps its expanded nodes.
void placeNode(FolderTreeView& tree, QTreeWidgetItem* node, QTreeWidgetItem* parent,
               QTreeWidgetItem* before) {
    // Blocks the tree's signals while the node is out of the tree and back, so no signal reports
    // the state in between.
    const QSignalBlocker quiet(tree);
    std::vector<QTreeWidgetItem*> expanded;
    expandedWithin(node, expanded);

    if (QTreeWidgetItem* oldParent = node->parent())
        oldParent->takeChild(oldParent->indexOfChild(node));
    else
        tree.takeTopLevelItem(tree.indexOfTopLevelItem(node));
    if (parent) {
        // The index of the sibling is read after the take, among the remaining nodes: moving the
        // first of children A, B, C before C finds C at 1, giving B, A, C.
        parent->insertChild(before ? parent->indexOfChild(before) : parent->childCount(), node);
        // The dropped folder stays in sight.
        parent->setExpanded(true);
    } else {
        tree.insertTopLevelItem(
            before ? tree.indexOfTopLevelItem(before) : tree.topLevelItemCount(), node);
    }
    // Re-expanded only after insertion, when the nodes are in the tree again.
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
    tree.setCurrentItem(node);
}

QString textOrTopLevel(const QTreeWidgetItem* node) {
    return node ? node->text(0) : QString(store::topLevelMarker);
}

} // namespace

void dropFolderNode(FolderTreeView& tree, const QPoint& point) {
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* dragged = selected.front();
    const FolderTreeView::Hit hit = tree.hitTest(point);
    // hit.item lies within the dragged subtree, or is the dragged node itself.
    if (hit.item && withinSubtree(hit.item, dragged))
        return;

    QTreeWidgetItem* parent = nullptr;
    switch (hit.area) {
    case FolderTreeView::HitArea::OnItem:
        parent = hit.item;
        placeNode(tree, dragged, parent, nullptr);
        break;
    case FolderTreeView::HitArea::Nowhere:
        placeNode(tree, dragged, nullptr, nullptr);
        break;
    case FolderTreeView::HitArea::OnIndent:
        // The drop goes before hit.item among its siblings, so the parent is hit.item's own, null
        // for a top-level node.
        parent = hit.item->parent();
        placeNode(tree, dragged, parent, hit.item);
        break;
    // Above, Below, ToLeft, ToRight, OnButton and OnRight move nothing and emit nothing.
    default:
        return;
    }
    // A null parent, from a top-level drop, is reported as the marker.
    emit tree.folderMoveRequested(dragged->text(0), textOrTopLevel(parent));
}

} // namespace quillox::widgets
