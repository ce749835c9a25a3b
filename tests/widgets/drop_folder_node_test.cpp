/*
 * Tests dropping a dragged folder node at a point in a FolderTreeView. Each test appends folder
 * rows to the data.tFolders table, loads the tree from that table, selects the dragged node and
 * calls dropFolderNode at the point of a Spot, which is measured from a target node when there is
 * one. The tree emits folderMoveRequested. The fixture's handler records each request as "folder <
 * parent" and, while ownerApplies is set, applies it to the table with setFolderParent. Moving
 * drops must change the tree, the selection, the requests and the table consistently, while
 * refused drops must change none of them.
 */
#include "folder_fixtures.h"
#include "store/set_folder_parent.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "tree_fixtures.h"
#include "tree_spots.h"
#include "widgets/folder_node_drop.h"
#include "widgets/folder_tree_loading.h"
#include "widgets/folder_tree_view.h"

#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace quillox;

namespace {

// Rows are {name, parent} with "-" for no parent: three top-level folders, X and Y under A, and Z
// under X.
const std::vector<FolderRow> folders = {
    {"A", "-"}, {"B", "-"}, {"C", "-"}, {"X", "A"}, {"Y", "A"}, {"Z", "X"},
};
// The string treeShape gives right after folders are loaded, compared verbatim; every refused drop
// must leave it unchanged.
const QString loadedShape = "C, B, A+[X+[Z], Y]";

struct Drop {
    const char* dragged; // none for no selected node
    Spot spot;
    const char* target; // the node of the spot, if it has one
};

class DropFolderNode : public ::testing::Test {
protected:
    // The data module is created before any load writes to tFolders, and the tree is sized and
    // shown so its rows have on-screen geometry for spotPoint to measure.
    void SetUp() override {
        data.DataModuleCreate();
        tree.resize(300, 400);
        tree.show();
        // As the windows that own a folder tree do.
        QObject::connect(&tree, &widgets::FolderTreeView::folderMoveRequested,
                         [this](const QString& folder, const QString& parent) {
                             // Recorded before the ownerApplies check, so a test that clears it
                             // still sees what the tree asked for.
                             requests << folder + " < " + parent;
                             if (ownerApplies)
                                 store::setFolderParent(data.tFolders, folder, parent);
                         });
    }

    // Appends to the table rather than replacing it, then builds the tree from the whole table.
    void load(const std::vector<FolderRow>& rows) {
        appendFolders(data.tFolders, rows);
        widgets::loadFolderTree(tree, data.tFolders);
    }

    // With no dragged name nothing is selected, which is the no_selected_node refusal.
    void drop(const Drop& drop) {
        if (drop.dragged)
            findNode(tree, drop.dragged)->setSelected(true);
        // Spots that belong to no row, such as BelowLastNode or the four outside the view, pass a
        // null target.
        const QTreeWidgetItem* target = drop.target ? findNode(tree, drop.target) : nullptr;
        widgets::dropFolderNode(tree, spotPoint(tree, drop.spot, target));
    }

    // Members are built in declaration order, so the temporary home exists before the data module
    // and the tree and is destroyed after them.
    quillox::testing::TempHome home;
    store::TdmData data;
    widgets::FolderTreeView tree;
    QStringList requests; // each as "folder < parent"
    bool ownerApplies = true;
};

// Each node with the text of its parent, "-" at the top level; sorted.
QStringList parentLinks(const QTreeWidget& tree) {
    QStringList links;
    // Visits every node depth first, not only the top level.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        const QTreeWidgetItem* parent = (*it)->parent();
        links.append((*it)->text(0) + " < " + (parent ? parent->text(0) : "-"));
    }
    // Sorting makes the comparison depend only on who is whose parent, not on sibling order. For
    // example, C dropped on X gives "C < X" wherever C sits among X's children.
    links.sort();
    return links;
}

struct MovingCase {
    Drop drop;
    QString shape;
    FolderRow row; // the dragged folder's row afterwards
};

void PrintTo(const MovingCase& moving, std::ostream* out) {
    *out << moving.drop.dragged << " to " << moving.shape.toStdString();
}

class DropThatMoves : public DropFolderNode, public ::testing::WithParamInterface<MovingCase> {};

struct RefusedCase {
    const char* what;
    Drop drop;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.what;
}

class DropThatIsRefused : public DropFolderNode,
                          public ::testing::WithParamInterface<RefusedCase> {};

} // namespace

TEST_P(DropThatMoves, RearrangesTheTreeAndTheTableAlike) {
    const MovingCase& expected = GetParam();
    load(folders);
    drop(expected.drop);

    EXPECT_EQ(treeShape(tree), expected.shape);
    // Asserted rather than expected, because front() on an empty selection would not be valid.
    ASSERT_EQ(tree.selectedItems().size(), 1);
    EXPECT_EQ(tree.selectedItems().front()->text(0), expected.drop.dragged);
    // Exactly one request per drop, naming the dragged folder and its new parent.
    EXPECT_EQ(requests, QStringList({expected.row.name + " < " + expected.row.parent}));
    const std::vector<FolderRow> rows = folderRows(data.tFolders);
    EXPECT_NE(std::find(rows.begin(), rows.end(), expected.row), rows.end());

    // The tree is not reloaded after a drop, so what it shows must be what a load would show.
    widgets::FolderTreeView reloaded;
    widgets::loadFolderTree(reloaded, data.tFolders);
    EXPECT_EQ(parentLinks(tree), parentLinks(reloaded));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropThatMoves,
    ::testing::Values(MovingCase{{"C", Spot::Label, "X"}, "B, A+[X+[Z, C], Y]", {"C", "X"}},
                      // The moved subtree keeps its expanded nodes, and the node dropped on opens.
                      MovingCase{{"A", Spot::Label, "B"}, "C, B+[A+[X+[Z], Y]]", {"A", "B"}},
                      MovingCase{
                          {"Z", Spot::BelowLastNode, nullptr}, "C, B, A+[X+, Y], Z", {"Z", "-"}},
                      MovingCase{{"C", Spot::Indentation, "Y"}, "B, A+[X+[Z], C, Y]", {"C", "A"}}));

TEST_P(DropThatIsRefused, ChangesNeitherTreeNorTable) {
    load(folders);
    drop(GetParam().drop);
    EXPECT_EQ(treeShape(tree), loadedShape);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(folderRows(data.tFolders), folders);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropThatIsRefused,
    ::testing::Values(RefusedCase{"no_selected_node", {nullptr, Spot::Label, "B"}},
                      RefusedCase{"onto_itself", {"X", Spot::Label, "X"}},
                      RefusedCase{"onto_its_grandchild", {"A", Spot::Label, "Z"}},
                      RefusedCase{"beside_its_child", {"A", Spot::Indentation, "Y"}},
                      RefusedCase{"on_a_button", {"C", Spot::Button, "Y"}},
                      RefusedCase{"right_of_a_label", {"C", Spot::RightOfLabel, "Y"}},
                      RefusedCase{"above_the_view", {"C", Spot::AboveView, nullptr}},
                      RefusedCase{"below_the_view", {"C", Spot::BelowView, nullptr}},
                      RefusedCase{"left_of_the_view", {"C", Spot::LeftOfView, nullptr}},
                      RefusedCase{"right_of_the_view", {"C", Spot::RightOfView, nullptr}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.what; });

TEST_F(DropFolderNode, EveryRowOfTheDraggedNameTakesTheNewParent) {
    // Two rows share the name C, one at the top and one under A. The tree shows both.
    load({{"A", "-"}, {"C", "-"}, {"B", "-"}, {"C", "A"}});
    ASSERT_EQ(treeShape(tree), "B, C, A+[C]");
    drop({"C", Spot::Label, "B"});
    // Both C rows, including the one under A, now have B as their parent, and their table order is
    // unchanged.
    EXPECT_EQ(folderRows(data.tFolders),
              std::vector<FolderRow>({{"A", "-"}, {"C", "B"}, {"B", "-"}, {"C", "B"}}));
}

TEST_F(DropFolderNode, TheTreeLeavesTheTableToItsOwner) {
    load(folders);
    // With the owner not applying the request, the tree still moves its own node, but the table
    // keeps the loaded rows.
    ownerApplies = false;
    drop({"C", Spot::Label, "X"});
    EXPECT_EQ(treeShape(tree), "B, A+[X+[Z, C], Y]");
    EXPECT_EQ(requests, QStringList({"C < X"}));
    EXPECT_EQ(folderRows(data.tFolders), folders);
}
