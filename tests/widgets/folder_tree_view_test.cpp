/*
 * Tests FolderTreeView on its own: the hit test's area and node for each Spot, labels that cannot
 * be edited, a selection colour that stays the same without focus, and refusal of drags that do
 * not come from a tree view. The fixture builds an expanded TAX FOLDER with one child, followed by
 * HOUSE FOLDER.
 */
#include "tree_spots.h"
#include "widgets/folder_tree_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using quillox::widgets::FolderTreeView;
using Area = FolderTreeView::HitArea;

namespace {

class FolderTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        top->addChild(child);
        tree.addTopLevelItems({top, other});
        // Expanded so that the child has a visible row that spots can be measured on.
        top->setExpanded(true);
        tree.resize(300, 300);
        tree.show();
    }

    FolderTreeView tree;
    // Created raw. addChild and addTopLevelItems in SetUp hand the items to the tree, which
    // deletes them.
    QTreeWidgetItem* top = new QTreeWidgetItem(QStringList{"TAX FOLDER"});
    QTreeWidgetItem* child = new QTreeWidgetItem(QStringList{"2014 SUBFOLDER"});
    QTreeWidgetItem* other = new QTreeWidgetItem(QStringList{"HOUSE FOLDER"});
};

} // namespace

TEST_F(FolderTreeViewTest, HitTestTellsTheAreaAndTheNodeOfItsRow) {
    struct Case {
        Spot spot;
        QTreeWidgetItem* node;
        Area area;
    };
    // Only the row's label and its indentation count as hits on an item. Below the last node there
    // is no item, and each outside spot reports its own area.
    const Case cases[] = {
        {Spot::Label, child, Area::OnItem},
        {Spot::Label, top, Area::OnItem},
        {Spot::Indentation, child, Area::OnIndent},
        {Spot::Button, child, Area::OnButton},
        {Spot::Button, top, Area::OnButton},
        {Spot::RightOfLabel, other, Area::OnRight},
        {Spot::BelowLastNode, nullptr, Area::Nowhere},
        {Spot::AboveView, nullptr, Area::Above},
        {Spot::BelowView, nullptr, Area::Below},
        {Spot::LeftOfView, nullptr, Area::ToLeft},
        {Spot::RightOfView, nullptr, Area::ToRight},
    };
    for (const Case& expected : cases) {
        const QPoint point = spotPoint(tree, expected.spot, expected.node);
        const FolderTreeView::Hit hit = tree.hitTest(point);
        // The loop shares one test, so the spot number tells which case failed.
        EXPECT_EQ(hit.area, expected.area) << "spot " << static_cast<int>(expected.spot);
        EXPECT_EQ(hit.item, expected.node) << "spot " << static_cast<int>(expected.spot);
    }
}

TEST_F(FolderTreeViewTest, LabelsCannotBeEditedAndTheSelectionShowsWithoutFocus) {
    // The item is explicitly made editable, so a missing editor is the view's doing and not the
    // item's flags.
    child->setFlags(child->flags() | Qt::ItemIsEditable);
    tree.setCurrentItem(child);
    QTest::keyClick(&tree, Qt::Key_F2);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, spotPoint(tree, Spot::Label, child));
    // Neither F2 nor a double click on the label may create a line-edit editor.
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);

    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        EXPECT_EQ(tree.palette().color(QPalette::Inactive, role),
                  tree.palette().color(QPalette::Active, role));
    }
}

TEST_F(FolderTreeViewTest, RefusesWhatDoesNotComeFromATreeView) {
    bool dropped = false;
    tree.OnDragDrop = [&](const QPoint&) { dropped = true; };
    QMimeData files;
    // A local file URL stands for a drag from outside any tree view.
    files.setUrls({QUrl::fromLocalFile("/tmp/scan.pdf")});
    const QPointF point = spotPoint(tree, Spot::Label, child);

    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // The drop is sent as well, to show that it is refused and never reaches OnDragDrop, even if
    // the enter event were to be skipped.
    QDropEvent drop(point, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_FALSE(dropped);
}
