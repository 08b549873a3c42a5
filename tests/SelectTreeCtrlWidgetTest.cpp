// The object tree: the scene listing, the selection in both directions with
// its undo step, renaming in place, the sort rule, the header guard and the
// right-click menus; and the avatar editor's flat lists with their buttons.
#include <memory>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "SelectTreeCtrl.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/TapeMeasure.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Records the two menus a right click on the tree may open.
class MenuFrame : public RecordingMainFrame {
public:
    // The bools go through arg as 0 or 1, so a call with (100, 200, false, true) is kept as
    // "sewing 100 200 0 1". The camera menu lands in the same list, which lets a test check the
    // order of the two.
    void ShowSeamGroupContextMenu2D(int x, int y, bool a, bool b) override
    {
        menus << QStringLiteral("sewing %1 %2 %3 %4").arg(x).arg(y).arg(a).arg(b);
    }
    void ShowCameraContextMenu3D(int x, int y) override { menus << QStringLiteral("camera %1 %2").arg(x).arg(y); }
    // Replaces the list instead of adding to it, so shown holds what the latest call passed and
    // becomes empty when that call passed nothing.
    void ShowProperties(const std::vector<Element*>& elements) override { shown = elements; }
    void OpenFileByKind(int kind, bool /*add*/, bool /*update*/) override { openedKinds.push_back(kind); }
    std::vector<int> openedKinds;
    QStringList menus;
    std::vector<Element*> shown;
};

// A 3D window that answers the two measure commands by name.
class MeasureView : public QObject, public View3DBase {
    Q_OBJECT

public Q_SLOTS:
    // Being slots of a Q_OBJECT class, these can be invoked by their names. Since the class is
    // declared in a .cpp file, its moc output has to be included at the end of that file, or the
    // meta-object code is not compiled in.
    void OnShowMeasure() { calls << QStringLiteral("show"); }
    void OnHideMeasure() { calls << QStringLiteral("hide"); }

public:
    QStringList calls;
};

// Wires a tree to a document with two square patterns, Front and Back. The tree gets its undo
// recording by way of the frame, the frame's 2D view and that view's editor; a gap in this chain
// is a case of its own below.
class SelectTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Set2DView(&view);
        view.SetPatternEditor(&editor);
        editor.SetName(QStringLiteral("Pattern Editor"));
        front = AddSquareToEditor(editor, owned, 0.0f);
        front->SetName(QStringLiteral("Front"));
        back = AddSquareToEditor(editor, owned, 200.0f);
        back->SetName(QStringLiteral("Back"));
        // The library is one instance shared by the tests of the process, so a selection left
        // behind by an earlier test would otherwise show up in this one.
        Library::GetInstance()->ClearSelection();
        // One column is enough for the names. Tests that deal with the second section, or with
        // clicks in the second column, raise the count to 2 themselves.
        tree.setColumnCount(1);
    }
    // Runs before the fixture's members are destroyed: the items go while their elements still
    // exist, and the editor's list is emptied before owned frees the patterns it names.
    void TearDown() override
    {
        tree.clear();
        editor.GetPatterns().clear();
    }

    void Rebuild(Element* focus = nullptr) { tree.RebuildSceneTree(&Library::GetInstance()->GetDocumentRoot(), focus); }
    // Looks the item up by element ID, so it gives null for an element that the last build did not
    // list. A rebuild replaces the items, so fetch them anew after it and keep no pointer across
    // it.
    QTreeWidgetItem* ItemOf(const Element* element) const { return tree.FindItem(element->GetID()); }
    // Selects exactly the items, as a click and a ctrl-click would.
    void SelectItems(std::initializer_list<QTreeWidgetItem*> items)
    {
        // Clearing is a selection change of its own, and each Select below adds one item to what
        // is already selected. With the signals connected the document may therefore follow in
        // several steps, not in one.
        tree.selectionModel()->clearSelection();
        for (QTreeWidgetItem* item : items)
            tree.setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
    // Stops at the first unselected point or line. A pattern with no points and no lines would
    // pass, so this says something just for patterns that have an outline, such as the squares.
    static bool AllPointsAndLinesSelected(const Pattern& pattern)
    {
        for (const Point* point : pattern.GetPointList())
            if (!point->IsSelected())
                return false;
        for (const Line* line : pattern.GetLineList())
            if (!line->IsSelected())
                return false;
        return true;
    }

    // Members are destroyed from the last to the first. The tree goes first, while the frame it
    // was given is still there, and the patterns in owned go before the editor.
    MenuFrame frame;
    QtView2D view{nullptr};
    DocumentPatternEditor editor;
    std::vector<std::unique_ptr<Pattern>> owned;
    Pattern* front = nullptr;
    Pattern* back = nullptr;
    SelectTreeCtrl tree{nullptr, &frame};
};

} // namespace

TEST_F(SelectTree, TheSceneListsTheRootItsNodesAndThePatternsUnderThePatternEditor)
{
    // The flag is the one difference between the patterns that matters to the text colour: Front
    // comes out dimmed and Back in the list colour.
    front->SetMarkFlag(1);
    Rebuild();
    EXPECT_EQ(SelectTreeCtrl::ItemID(tree.invisibleRootItem()), Library::GetInstance()->GetDocumentRoot().GetID())
        << "the invisible root stands for the document root";
    QTreeWidgetItem* editorItem = ItemOf(&editor);
    ASSERT_NE(editorItem, nullptr);
    EXPECT_EQ(editorItem->parent(), nullptr) << "the document's nodes are top-level items";
    EXPECT_TRUE(editorItem->isExpanded());
    for (Pattern* pattern : {front, back}) {
        QTreeWidgetItem* item = ItemOf(pattern);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->parent(), editorItem);
        EXPECT_EQ(item->text(0), pattern->GetName());
        EXPECT_EQ(SelectTreeCtrl::ItemElement(item), pattern);
        EXPECT_FALSE(item->isExpanded()) << "a pattern without a selected child stays collapsed";
    }
    EXPECT_EQ(ItemOf(front)->foreground(0).color(), tree.GetDimmedTextColor());
    EXPECT_EQ(ItemOf(back)->foreground(0).color(), tree.GetListTextColor());
    // 0 is the ID read from an item that stands for no element, such as the heading of a flat
    // list, so looking it up must find nothing.
    EXPECT_EQ(tree.FindItem(0), nullptr);

    // A rebuild lists the document as it is now; an unfocused tree leaves
    // selected nodes to the selection sync that follows.
    Pattern* added = AddSquareToEditor(editor, owned, 400.0f);
    front->Select();
    Rebuild();
    ASSERT_NE(ItemOf(added), nullptr);
    EXPECT_FALSE(ItemOf(front)->isSelected());
    // Null means no element to make current; the selection is still read from the document. Front
    // was selected before the rebuild and gets its mark here, not there.
    tree.SyncSelectionFromModel(nullptr);
    EXPECT_TRUE(ItemOf(front)->isSelected());
    EXPECT_FALSE(ItemOf(back)->isSelected());
}

TEST_F(SelectTree, ASelectedDecorativeStitchExpandsItsPatternWhileASelectedPuckeringLineDoesNot)
{
    ThickParametricLine stitch;
    stitch.SetName(QStringLiteral("Stitch"));
    ThickParametricLine puckering;
    puckering.SetName(QStringLiteral("Puckering"));
    front->GetDecorStitches().push_back(&stitch);
    back->GetOuterPuckering().push_back(&puckering);
    stitch.Select();
    puckering.Select();
    // Both lines must really be selected, or the collapsed Back would prove nothing about
    // puckering lines.
    ASSERT_TRUE(stitch.IsSelected());
    ASSERT_TRUE(puckering.IsSelected());
    Rebuild();
    EXPECT_TRUE(ItemOf(front)->isExpanded());
    EXPECT_FALSE(ItemOf(back)->isExpanded());
    ASSERT_NE(ItemOf(&stitch), nullptr);
    ASSERT_NE(ItemOf(&puckering), nullptr);
    EXPECT_EQ(ItemOf(&stitch)->parent(), ItemOf(front));
    EXPECT_EQ(ItemOf(&puckering)->parent(), ItemOf(back));
    EXPECT_TRUE(ItemOf(&stitch)->isSelected()) << "an unfocused tree marks its selected entries";
    // The selected lines of all the patterns are edited together.
    EXPECT_EQ(tree.CollectSelectedCousins(&stitch), std::vector<Element*>({&stitch, &puckering}));
    // The two lines are locals and are gone before TearDown runs, so the patterns must let go of
    // their addresses here.
    front->GetDecorStitches().clear();
    back->GetOuterPuckering().clear();
}

TEST_F(SelectTree, AZippersTapeLineFindsTheZippersItemWhichFollowsTheTapesSelection)
{
    Zipper zipper;
    editor.GetKindItems<Zipper>().push_back(&zipper);
    Rebuild();
    QTreeWidgetItem* item = ItemOf(&zipper);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), ItemOf(&editor));
    // A tape line has an ID of its own but no item of its own. Looking up the ID of tape 1 leads
    // to the item of the zipper that carries it.
    EXPECT_EQ(tree.FindItem(zipper.GetTapeLine(1).GetID()), item);

    SelectItems({item});
    EXPECT_TRUE(zipper.IsTapeSelected()) << "the zipper's item selects its tapes";
    // Deselecting the zipper leaves the item alone until the sync, which reads the tapes and takes
    // the mark off.
    zipper.Deselect();
    tree.SyncSelectionFromModel(nullptr);
    EXPECT_FALSE(item->isSelected());
    // The qualified name calls Element's Select directly, without virtual dispatch, on tape 0. The
    // next sync must see that tape and mark the zipper's item again.
    zipper.GetTapeLine(0).Element::Select();
    tree.SyncSelectionFromModel(nullptr);
    EXPECT_TRUE(item->isSelected());
    // Empties the tree while the zipper still exists, then takes the local zipper out of the
    // editor, which outlives it.
    tree.clear();
    editor.GetKindItems<Zipper>().clear();
}

TEST_F(SelectTree, OnlySeamGroupsTheUserAddedAreListedWithTheirShownState)
{
    // The two groups differ in who made them: the one added by the user gets an item, the other
    // gets none. The first starts hidden and inactive, so its row begins dimmed.
    SeamLinePairGroup added;
    added.SetName(QStringLiteral("Seam 1"));
    added.SetAddedByUser(true);
    added.SetShow(false);
    added.SetActive(false);
    SeamLinePairGroup made;
    made.SetAddedByUser(false);
    editor.GetSeamLinePairGroups().push_back(&added);
    editor.GetSeamLinePairGroups().push_back(&made);
    Rebuild();
    QTreeWidgetItem* item = ItemOf(&added);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), ItemOf(&editor));
    EXPECT_EQ(ItemOf(&made), nullptr);
    EXPECT_EQ(item->foreground(0).color(), tree.GetDimmedTextColor());
    // A leaf paints its icon's off state: the hide image while hidden.
    const QImage hiddenPicture = item->icon(1).pixmap(10, 10, QIcon::Normal, QIcon::Off).toImage();
    added.SetShow(true);
    added.SetActive(true);
    // The refresh updates the row in place, so item stays valid without a rebuild. The list also
    // holds a group that has no item and a null entry, and both must be passed over.
    tree.RefreshSewingItems({&added, &made, nullptr});
    EXPECT_EQ(item->foreground(0).color(), tree.GetListTextColor());
    // QIcon has no equality operator, so the rendered images are compared. The check asks for a
    // different picture, not for a particular one.
    EXPECT_NE(item->icon(1).pixmap(10, 10, QIcon::Normal, QIcon::Off).toImage(), hiddenPicture);
    editor.GetSeamLinePairGroups().clear();
}

TEST_F(SelectTree, SelectingItemsSelectsTheirElementsAsOneUndoStep)
{
    Rebuild();
    const size_t records = editor.GetUndoRecordCount();
    SelectItems({ItemOf(front)});
    EXPECT_TRUE(AllPointsAndLinesSelected(*front)) << "a pattern's item selects its points and lines";
    EXPECT_FALSE(back->IsSelected());
    // Records are indexed from 0: with 3 records before the selection, the new one is at index 3
    // and the count is 4. The assertion also keeps the lookup on the next line in range.
    ASSERT_EQ(editor.GetUndoRecordCount(), records + 1);
    EXPECT_EQ(editor.GetUndoRecord(records)->GetText(), QStringLiteral("Select"));

    // The same selection again records nothing.
    tree.OnUpdateSelectedItem();
    EXPECT_EQ(editor.GetUndoRecordCount(), records + 1);

    SelectItems({ItemOf(front), ItemOf(back)});
    EXPECT_TRUE(back->IsSelected());
    // The helper clears first and then adds two items one by one, so the number of steps is not
    // fixed; it is just known to have grown.
    EXPECT_GT(editor.GetUndoRecordCount(), records + 1);
    // Goes back until one "Select" step is left. The position is tested as well as the count,
    // because a stack that keeps undone records for redo would never shrink and the loop would not
    // end. With no earlier records the loop runs while the position is at least 1. The cast keeps
    // the comparison signed, so a position of -1 ends the loop instead of wrapping to a huge
    // number.
    while (editor.GetUndoRecordCount() > records + 1 && editor.GetCurrentStackPosition() >= int(records + 1))
        editor.Undo();
    EXPECT_TRUE(front->IsSelected());
    EXPECT_FALSE(back->IsSelected()) << "undo gives the selection before the step back";
}

TEST_F(SelectTree, WithoutTheEditorThatRecordsTheStepTheSelectionStays)
{
    Rebuild();
    // Without a 2D view there is no editor to take the undo step, and the document must then stay
    // as it is, so that no selection change exists that undo cannot take back.
    frame.Set2DView(nullptr);
    SelectItems({ItemOf(front)});
    EXPECT_FALSE(front->IsSelected());
    // The same rule one link earlier: this tree has no frame at all. It can still be built and
    // searched, but selecting its item must not reach the pattern.
    SelectTreeCtrl orphan(nullptr, nullptr);
    orphan.RebuildSceneTree(&Library::GetInstance()->GetDocumentRoot(), front);
    orphan.setCurrentItem(orphan.FindItem(front->GetID()), 0, QItemSelectionModel::Select);
    EXPECT_FALSE(front->IsSelected());
}

TEST_F(SelectTree, TheItemsFollowTheDocumentsSelection)
{
    Rebuild();
    const size_t records = editor.GetUndoRecordCount();
    back->Select();
    // The argument is the element whose item becomes the current one. Its selected state comes
    // from the document, which is why Back is selected on the line before.
    tree.SyncSelectionFromModel(back);
    EXPECT_TRUE(ItemOf(back)->isSelected());
    EXPECT_FALSE(ItemOf(front)->isSelected());
    EXPECT_EQ(tree.currentItem(), ItemOf(back));
    // The sync changes the item selection, and that must not run back through the path a user's
    // click takes, or each change in the document would add a "Select" step of its own.
    EXPECT_EQ(editor.GetUndoRecordCount(), records) << "following the document records nothing";

    back->Deselect();
    front->Select();
    tree.SyncSelectionFromModel(nullptr);
    EXPECT_FALSE(ItemOf(back)->isSelected());
    EXPECT_TRUE(ItemOf(front)->isSelected());
    // Two views of the same selection: elements for callers that use them at once, and IDs for
    // callers that must look the element up again.
    EXPECT_EQ(tree.GetSelectedElements(), std::vector<Element*>({front}));
    EXPECT_EQ(tree.GetSelectedItemIDs(), std::vector<uint32_t>({front->GetID()}));

    // Items of collapsed parents are left as they are.
    ItemOf(&editor)->setExpanded(false);
    // Document and tree now differ: Front is deselected, but its item sits under the collapsed
    // editor item and the sync passes it over, so the old mark remains.
    front->Deselect();
    tree.SyncSelectionFromModel(nullptr);
    EXPECT_TRUE(ItemOf(front)->isSelected());
}

TEST_F(SelectTree, AFocusedTreeWidensItsColumnInsteadOfSelectingAndTheReleaseScrolls)
{
    Rebuild();
    // The tree is made narrow so that the long name set below needs more width than the viewport
    // has, which gives the horizontal scroll bar something to scroll.
    tree.resize(60, 200);
    tree.show();
    QApplication::setActiveWindow(&tree);
    tree.setFocus();
    // Whether a window can take the focus depends on the platform, and the rest of the test
    // describes a focused tree, so it is skipped and not failed.
    if (!tree.hasFocus())
        GTEST_SKIP() << "the platform gives the tree no focus";
    front->SetName(QStringLiteral("A rather long pattern name to show"));
    // The item's text is set by hand because no rebuild follows the new name; the column can be
    // widened just for text that the item already holds.
    ItemOf(front)->setText(0, front->GetName());
    front->Select();
    tree.SyncSelectionFromModel(front);
    // While the tree has the focus, the sync leaves the item selection alone. It widens the column
    // and remembers that in the fitted state, which the next mouse release uses up.
    EXPECT_FALSE(ItemOf(front)->isSelected());
    EXPECT_TRUE(tree.IsColumnFitted());
    EXPECT_GT(tree.header()->sectionSize(0), 18 * 2 + 5);

    // Lets pending layout work finish, so the scroll bar has the range of the widened column
    // before the release reads it.
    QApplication::processEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), tree.viewport()->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &release);
    EXPECT_FALSE(tree.IsColumnFitted());
    QScrollBar* bar = tree.horizontalScrollBar();
    // The release scrolls to four fifths of the range in integer arithmetic: a maximum of 103
    // gives 412 / 5 = 82. With a maximum of 0 both sides are 0.
    EXPECT_EQ(bar->value(), 4 * bar->maximum() / 5);

    // A focused rebuild adds selected nodes to the item selection, not
    // selected entries.
    ThickParametricLine stitch;
    back->GetDecorStitches().push_back(&stitch);
    stitch.Select();
    // Front has been selected in the document since before the sync, and the stitch is selected
    // now. The rebuild marks the pattern's item but not the stitch's, unlike an unfocused tree,
    // which marks such an entry.
    Rebuild();
    EXPECT_TRUE(ItemOf(front)->isSelected());
    ASSERT_NE(ItemOf(&stitch), nullptr);
    EXPECT_FALSE(ItemOf(&stitch)->isSelected());
    back->GetDecorStitches().clear();
}

TEST_F(SelectTree, TheSameKindSelectionIsTheSelectedSiblingsOfTheElementsType)
{
    Rebuild();
    front->Select();
    back->Select();
    // The result follows the order of the sibling items, Front before Back, and not the element
    // that was passed in.
    EXPECT_EQ(tree.CollectSameKindSelection(back), std::vector<Element*>({front, back}));
    back->Deselect();
    // The argument just names the parent item and the type to look for. Back is no longer
    // selected, so it is missing from its own result.
    EXPECT_EQ(tree.CollectSameKindSelection(back), std::vector<Element*>({front}));
    EXPECT_TRUE(tree.CollectSameKindSelection(&editor).empty()) << "a top-level item has no parent item";
    EXPECT_TRUE(tree.CollectPropertyElements(nullptr).empty());
    // A shape asks the 2D view's editor for its selected shapes.
    EXPECT_EQ(tree.CollectPropertyElements(back), std::vector<Element*>({front}));
}

TEST_F(SelectTree, NamesSortByPrefixThenTrailingNumber)
{
    struct Case {
        const char* less;
        const char* more;
    };
    // "Shirt 9" and "Shirt 10" share the prefix, so 9 < 10 decides where plain text order would
    // put the 10 first. "Shirt 10" precedes "Skirt 1" because the prefix counts before the number.
    // "9a" has no trailing number and is all prefix, while "10" has an empty prefix and so comes
    // first.
    const Case cases[] = {
        {"Shirt 9", "Shirt 10"}, {"Shirt 10", "Skirt 1"}, {"10", "9a"}, {"Back", "Front"}, {"Pattern", "Pattern 1"},
    };
    for (const Case& c : cases) {
        SelectTreeCtrlItem a(&tree);
        SelectTreeCtrlItem b(&tree);
        a.setText(0, QString::fromLatin1(c.less));
        b.setText(0, QString::fromLatin1(c.more));
        EXPECT_TRUE(a < b) << c.less << " < " << c.more;
        // The reverse must be false too; a comparison that holds both ways is no valid order for
        // sorting.
        EXPECT_FALSE(b < a) << c.more << " < " << c.less;
        // A tree deletes the items it holds, and these two live on the stack, so they are taken
        // out before the pass ends.
        tree.invisibleRootItem()->removeChild(&a);
        tree.invisibleRootItem()->removeChild(&b);
    }
}

TEST_F(SelectTree, SecondLevelItemsKeepTheDocumentRootsChildOrderBothWays)
{
    // The names run against the child order: the root gets "Z node" first and "A node" second, so
    // sorting by name would swap them.
    Transformer first;
    first.SetName(QStringLiteral("Z node"));
    Transformer second;
    second.SetName(QStringLiteral("A node"));
    Transformer& root = Library::GetInstance()->GetDocumentRoot();
    root.AddChild(&first);
    root.AddChild(&second);
    tree.setSortingEnabled(true);
    Rebuild();
    // The second level is built by hand under a heading, with the nodes added in reverse. Neither
    // the order of insertion nor that of the names gives the expected result, which leaves the
    // root's child order.
    auto* heading = new SelectTreeCtrlItem(&tree);
    heading->setText(0, QStringLiteral("Nodes"));
    for (Transformer* node : {&second, &first}) {
        auto* item = new SelectTreeCtrlItem(heading);
        item->setText(0, node->GetName());
        // The element's ID is kept in the first column's user data. It is the link from an item
        // back to its element.
        item->setData(0, Qt::UserRole, node->GetID());
    }
    // For a descending sort Qt swaps the comparison, so the item's operator has to take the sort
    // order into account to keep "Z node" first both times.
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        tree.sortItems(0, order);
        ASSERT_EQ(heading->childCount(), 2);
        EXPECT_EQ(heading->child(0)->text(0), QStringLiteral("Z node")) << "order " << order;
        EXPECT_EQ(heading->child(1)->text(0), QStringLiteral("A node")) << "order " << order;
    }
    tree.clear();
    // The document root outlives this test, so the local nodes must leave it before they are
    // destroyed.
    first.DetachFromParent();
    second.DetachFromParent();
}

TEST_F(SelectTree, TheSortIndicatorNeverRestsOnTheSecondSection)
{
    tree.setColumnCount(2);
    tree.setSortingEnabled(true);
    QHeaderView* header = tree.header();
    QObject::connect(header, &QHeaderView::sortIndicatorChanged, &tree,
                     &SelectTreeCtrl::OnTreeCtrlSortIndicatorChanged);
    // The header starts descending; the slot keeps the order it last took.
    header->setSortIndicator(0, Qt::AscendingOrder);
    // The header signals just real changes, so the ascending call before this one makes the
    // descending order a change that the slot gets to see.
    header->setSortIndicator(0, Qt::DescendingOrder);
    // Asks for section 1, ascending. The slot must send the indicator back to section 0 with the
    // order it last took there, so the result is descending and the ascending request is dropped.
    header->setSortIndicator(1, Qt::AscendingOrder);
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(SelectTree, ClickingTheOnlySelectedItemOpensItsNameEditorAndTheCommitIsOneStep)
{
    Rebuild();
    tree.show();
    // The name editor opens on a click on an item that is already the only one selected, so that
    // state has to exist before the press.
    front->Select();
    tree.SyncSelectionFromModel(front);
    const QRect rect = tree.visualItemRect(ItemOf(front));
    ASSERT_TRUE(rect.isValid());
    // Item views take their mouse events through the viewport, so the events go there and their
    // positions are in viewport coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, rect.center(), tree.viewport()->mapToGlobal(rect.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, rect.center(), tree.viewport()->mapToGlobal(rect.center()),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &release);
    auto* line = tree.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr) << "the click opens the name editor";
    QApplication::processEvents();
    // The whole name is selected once the pending events have run, so typing replaces it.
    EXPECT_EQ(line->selectedText(), QStringLiteral("Front"));
    // The editor is open although the item is not flagged as editable at this point, so Qt's
    // ordinary edit triggers find nothing to edit.
    EXPECT_FALSE(ItemOf(front)->flags() & Qt::ItemIsEditable);

    const size_t records = editor.GetUndoRecordCount();
    line->setText(QStringLiteral("Front Panel"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(line, &enter);
    // Qt's item delegate commits on Return through a queued call, so the new name reaches the
    // pattern when events are processed, not inside sendEvent.
    QApplication::processEvents();
    EXPECT_EQ(front->GetName(), QStringLiteral("Front Panel"));
    ASSERT_EQ(editor.GetUndoRecordCount(), records + 1);
    EXPECT_EQ(editor.GetUndoRecord(records)->GetText(), QStringLiteral("Edit Name"));
    editor.Undo();
    EXPECT_EQ(front->GetName(), QStringLiteral("Front"));
}

TEST_F(SelectTree, FixedNamesAndUnselectedItemsOpenNoNameEditor)
{
    // The pattern is selected and pressed just as in a click that opens the editor, so the name is
    // the one thing left to prevent it.
    for (const char* name : {"Render Property", "Simulation Property", "Cloth Controller"}) {
        front->SetName(QString::fromLatin1(name));
        Rebuild();
        front->Select();
        tree.SyncSelectionFromModel(front);
        const QRect rect = tree.visualItemRect(ItemOf(front));
        QMouseEvent press(QEvent::MouseButtonPress, rect.center(), rect.center(), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        tree.show();
        QApplication::sendEvent(tree.viewport(), &press);
        // The slot is called directly after the press, in place of a full click; the state noted
        // at the press decides what it does.
        tree.OnCheckedForEditItemsName(ItemOf(front), 0);
        EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr) << name;
        front->Deselect();
    }
    // Nothing selected at the press: the click only selects.
    front->SetName(QStringLiteral("Front"));
    Rebuild();
    tree.show();
    const QRect rect = tree.visualItemRect(ItemOf(back));
    QMouseEvent press(QEvent::MouseButtonPress, rect.center(), rect.center(), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &press);
    tree.OnCheckedForEditItemsName(ItemOf(back), 0);
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);
    // Shows that the press did arrive and selected the pattern, so the missing editor is not due
    // to an event that got lost.
    EXPECT_TRUE(back->IsSelected());
}

TEST_F(SelectTree, ARightClickOpensTheSewingMenuThenTheCameraMenu)
{
    Camera camera;
    camera.SetName(QStringLiteral("Camera"));
    SeamLinePairGroup group;
    group.SetName(QStringLiteral("Seam"));
    group.SetAddedByUser(true);
    editor.GetSeamLinePairGroups().push_back(&group);
    Rebuild();
    auto* cameraItem = new SelectTreeCtrlItem(&tree);
    cameraItem->setText(0, camera.GetName());
    cameraItem->setData(0, Qt::UserRole, camera.GetID());
    // With the signals off, selecting changes the items alone. Neither the document's selection
    // nor the undo records take part, and the menus have to be chosen from the selected items.
    tree.DisconnectSignals();
    SelectItems({cameraItem, ItemOf(&group)});
    tree.ConnectSignals();
    tree.show();
    const QPoint at(3, 3);
    // The local position is (3, 3) and the global one (100, 200). The recorded menus carry the
    // second, which is the one a popup needs.
    QMouseEvent press(QEvent::MouseButtonPress, at, QPoint(100, 200), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &press);
    EXPECT_EQ(frame.menus, QStringList({"sewing 100 200 0 1", "camera 100 200"}));
    tree.clear();
    editor.GetSeamLinePairGroups().clear();
}

TEST_F(SelectTree, TheFlatListsShowAHeadingOverTheirElementsWithTheSelectedOnesCurrent)
{
    ElementVector<Arrangement*> points(false);
    Arrangement left;
    left.SetName(QStringLiteral("Left"));
    Arrangement right;
    right.SetName(QStringLiteral("Right"));
    points.push_back(&left);
    points.push_back(&right);
    right.Select();
    tree.BuildArrangementPointList(points, &right);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* heading = tree.topLevelItem(0);
    EXPECT_EQ(heading->text(0), QStringLiteral("Placement"));
    // Type and ID set a heading apart from element items: it has a type of its own and the ID 0,
    // so no element is found for it.
    EXPECT_EQ(heading->type(), int(QTreeWidgetItem::UserType));
    EXPECT_EQ(SelectTreeCtrl::ItemID(heading), 0u);
    EXPECT_TRUE(heading->isExpanded());
    ASSERT_EQ(heading->childCount(), 2);
    EXPECT_EQ(heading->child(0), ItemOf(&left));
    EXPECT_EQ(tree.currentItem(), ItemOf(&right));
    EXPECT_EQ(frame.shown, std::vector<Element*>({&right})) << "the focus element's selected siblings";

    ElementVector<Pan*> pans(false);
    Pan board;
    pans.push_back(&board);
    tree.BuildBoundingVolumeList(pans, nullptr);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Board"));
    EXPECT_EQ(ItemOf(&left), nullptr) << "a rebuild forgets the items before";
    ASSERT_NE(ItemOf(&board), nullptr);
    // Without a focus element the frame is handed an empty list, which replaces the one recorded
    // for the arrangement points.
    EXPECT_TRUE(frame.shown.empty());
    tree.clear();
}

TEST_F(SelectTree, MeasuresShowTheirKindWhileShownAndTheHideImageWhileHidden)
{
    tree.setColumnCount(2);
    HeightMeasure height;
    TapeMeasure tape;
    TapeMeasure hidden;
    hidden.SetVisible(false);
    height.Select();
    tape.Select();
    tree.BuildMeasureList({&height, &tape, &hidden}, nullptr);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Measure"));
    EXPECT_TRUE(ItemOf(&height)->isSelected());
    EXPECT_TRUE(ItemOf(&tape)->isSelected()) << "several measures stay selected";
    EXPECT_FALSE(ItemOf(&hidden)->isSelected());
    const auto picture = [this](const Measure& measure) {
        return ItemOf(&measure)->icon(1).pixmap(10, 10, QIcon::Normal, QIcon::Off).toImage();
    };
    // Makes sure a picture exists at all before pictures are compared; a missing image would also
    // differ from a real one.
    EXPECT_FALSE(picture(height).isNull());
    EXPECT_NE(picture(height), picture(tape));
    EXPECT_NE(picture(tape), picture(hidden));

    tape.SetVisible(false);
    // Updates the icon of the existing item and passes over the null entry. Tape and hidden are of
    // one kind and now both hidden, so their pictures must match.
    tree.RefreshMeasureIcons({&tape, nullptr});
    EXPECT_EQ(picture(tape), picture(hidden));
    tree.clear();
}

TEST_F(SelectTree, TheListButtonsAskTheMainFrameForTheirFileKindsAndDoNothingWithoutIt)
{
    tree.OnSave();
    tree.OnSavePan();
    tree.OnSaveMeasure();
    tree.OnLoad();
    tree.OnLoadPan();
    tree.OnLoadMeasure();
    // The kinds follow the order of the calls: arrangement points are 10, pans 9 and measures 11,
    // with the same number for saving and loading.
    EXPECT_EQ(frame.savedKinds, std::vector<int>({10, 9, 11}));
    EXPECT_EQ(frame.openedKinds, std::vector<int>({10, 9, 11}));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Measure")) << "a measure load rebuilds the list";

    SelectTreeCtrl orphan(nullptr, nullptr);
    // Runs the nine slots through member pointers on a tree without a frame. They must return
    // without a crash, and the counts below stay at three because the orphan has no way to the
    // frame.
    for (void (SelectTreeCtrl::*slot)() :
         {&SelectTreeCtrl::OnSave, &SelectTreeCtrl::OnLoad, &SelectTreeCtrl::OnSavePan, &SelectTreeCtrl::OnLoadPan,
          &SelectTreeCtrl::OnFitPan, &SelectTreeCtrl::OnSaveMeasure, &SelectTreeCtrl::OnLoadMeasure,
          &SelectTreeCtrl::OnDeleteMeasure, &SelectTreeCtrl::OnFittingMeasure})
        (orphan.*slot)();
    EXPECT_EQ(frame.savedKinds.size(), 3u);
    EXPECT_EQ(frame.openedKinds.size(), 3u);
}

TEST_F(SelectTree, AClickInAMeasuresSecondColumnShowsOrHidesThroughThe3DWindow)
{
    MeasureView view3D;
    frame.Set3DView(&view3D);
    tree.setColumnCount(2);
    TapeMeasure shown;
    TapeMeasure hidden;
    hidden.SetVisible(false);
    tree.BuildMeasureList({&shown, &hidden}, nullptr);
    // Of these five calls two count: the visible measure asks for "hide" and the hidden one for
    // "show". The first column, the heading and a null item must not reach the 3D window.
    tree.OnValueChanged(ItemOf(&shown), 1);
    tree.OnValueChanged(ItemOf(&hidden), 1);
    tree.OnValueChanged(ItemOf(&shown), 0);
    tree.OnValueChanged(tree.topLevelItem(0), 1);
    tree.OnValueChanged(nullptr, 1);
    EXPECT_EQ(view3D.calls, QStringList({"hide", "show"}));

    // An item whose element is gone does nothing.
    auto gone = std::make_unique<TapeMeasure>();
    tree.BuildMeasureList({gone.get()}, nullptr);
    QTreeWidgetItem* item = ItemOf(gone.get());
    // The item outlives its element here. It keeps an ID and not a pointer, so the lookup finds
    // nothing and the click adds no third call.
    gone.reset();
    tree.OnValueChanged(item, 1);
    EXPECT_EQ(view3D.calls.size(), 2);
    tree.clear();
    // The view is a local and the frame outlives it, so the frame must drop the pointer before the
    // test returns.
    frame.Set3DView(nullptr);
}

#include "SelectTreeCtrlWidgetTest.moc"
