#pragma once

class QPoint;

namespace quillox::widgets {

class FolderTreeView;

// A drop of the tree's selected node at the point (viewport coordinates): on a node's label
// or icon it becomes that node's last child, below the last node the last top-level node, and
// on a node's indentation the sibling just before that node. The tree then asks, with
// folderMoveRequested, for the dragged node's folder to get the parent that it now shows. A
// drop onto the node itself or into its subtree, or anywhere else, changes nothing.
void dropFolderNode(FolderTreeView& tree, const QPoint& point);

} // namespace quillox::widgets
