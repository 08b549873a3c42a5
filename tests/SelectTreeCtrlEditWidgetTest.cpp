// The add and delete buttons of the avatar editor's arrangement-point and
// bounding-volume lists: the lists they rebuild and their undo steps.
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "SelectTreeCtrl.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Records the elements handed to SyncSelection in call order, so that a test can count the
// notifications as well as see their target. The pointers are not owned.
class ListFrame : public RecordingMainFrame {
public:
    void SyncSelection(Element* element) override { synced.push_back(element); }
    std::vector<Element*> synced;
};

// Connects the tree widget to an undo stack: the tree is given the frame, the frame the view, and
// the view the pattern editor. The two points and the volume are members of the fixture, while the
// lists that point to them belong to the library singleton, so TearDown has to take them out
// again.
class SelectTreeEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Set2DView(&view);
        view.SetPatternEditor(&editor);
        left.SetName(QStringLiteral("Left"));
        right.SetName(QStringLiteral("Right"));
        left.SetPartner(&right);
        library->GetArrangements().push_back(&left);
        library->GetArrangements().push_back(&right);
        board.SetName(QStringLiteral("Board A"));
        library->GetPans().push_back(&board);
        // The library outlives a single test; a leftover selection would otherwise be mixed into
        // what the undo steps save and restore.
        library->ClearSelection();
        tree.setColumnCount(1);
    }
    void TearDown() override
    {
        tree.clear();
        library->ClearSelection();
        // The stack's records give back what they added before the lists go.
        editor.ClearEditor();
        // Passing false keeps the list from deleting its elements, which are members of this
        // fixture and not heap objects.
        library->GetArrangements().Clear(false);
        library->GetPans().Clear(false);
    }
    QString UndoText() const
    {
        // Reads the newest record, so it is meant to be called right after a step. With no records
        // it returns a null string instead of indexing at count - 1.
        const size_t count = editor.GetUndoRecordCount();
        return count == 0 ? QString() : editor.GetUndoRecord(count - 1)->GetText();
    }
    QStringList ItemNames() const
    {
        QStringList names;
        // The entries hang below one heading item. A tree without a heading and a heading without
        // entries both give an empty list.
        const QTreeWidgetItem* heading = tree.topLevelItem(0);
        for (int i = 0; heading != nullptr && i < heading->childCount(); ++i)
            names << heading->child(i)->text(0);
        return names;
    }
    // Goes through the tree's own selection, as a user would, and so relies on the widget to pass
    // it on to the elements. The list must have been built before, since the items are looked up
    // by element ID.
    void SelectItemsOf(std::initializer_list<const Element*> elements)
    {
        tree.selectionModel()->clearSelection();
        // The Select flag adds to the selection without clearing it, so with several elements the
        // earlier items stay selected.
        for (const Element* element : elements)
            tree.setCurrentItem(tree.FindItem(element->GetID()), 0, QItemSelectionModel::Select);
    }

    Library* library = Library::GetInstance();
    ListFrame frame;
    QtView2D view{nullptr};
    DocumentPatternEditor editor;
    Arrangement left;
    Arrangement right;
    Pan board;
    // Declared last and therefore destroyed first, while the frame and the elements it works with
    // still exist.
    SelectTreeCtrl tree{nullptr, &frame};
};

} // namespace

TEST_F(SelectTreeEdit, AddingAPointSelectsItAndUndoRestoresListAndSelectionRedoBringsItBack)
{
    // Gives the undo step an earlier selection to restore; without it the check after Undo would
    // have nothing to find.
    left.Select();
    tree.OnAdd();
    ASSERT_EQ(library->GetArrangements().size(), 3u);
    Arrangement* added = library->GetArrangements()[2];
    EXPECT_EQ(added->GetName(), QStringLiteral("Arrangement Point"));
    EXPECT_TRUE(added->IsSelected());
    EXPECT_FALSE(left.IsSelected());
    EXPECT_EQ(UndoText(), QStringLiteral("Add Point"));
    EXPECT_EQ(ItemNames(), (QStringList{"Left", "Right", "Arrangement Point"}));
    // Exactly one notification per added point, and it names the new point rather than the one
    // selected before.
    ASSERT_EQ(frame.synced.size(), 1u);
    EXPECT_EQ(frame.synced[0], added);

    editor.Undo();
    ASSERT_EQ(library->GetArrangements().size(), 2u);
    EXPECT_TRUE(left.IsSelected());
    EXPECT_FALSE(added->IsSelected());

    editor.Redo();
    ASSERT_EQ(library->GetArrangements().size(), 3u);
    // The same pointer comes back: the undo record keeps the removed point alive, and redo inserts
    // it again instead of creating another.
    EXPECT_EQ(library->GetArrangements()[2], added);
    EXPECT_TRUE(added->IsSelected());
}

TEST_F(SelectTreeEdit, AddingABoundingVolumeIsOneUndoStep)
{
    tree.OnAddPan();
    ASSERT_EQ(library->GetPans().size(), 2u);
    Pan* added = library->GetPans()[1];
    EXPECT_EQ(added->GetName(), QStringLiteral("Pan"));
    EXPECT_EQ(UndoText(), QStringLiteral("Add Bounding Volume"));
    EXPECT_EQ(ItemNames(), (QStringList{"Board A", "Pan"}));
    editor.Undo();
    EXPECT_EQ(library->GetPans().size(), 1u);
    // A new step discards the undone one, and with it the volume.
    tree.OnAddPan();
    ASSERT_EQ(library->GetPans().size(), 2u);
    // The count is 1 and not 2 because the second addition took the place of the undone record.
    // The pointer to the first added volume is not used beyond this point.
    EXPECT_EQ(editor.GetUndoRecordCount(), 1u);
}

TEST_F(SelectTreeEdit, DeletingTwoSymmetricPartnersIsOneStepThatRestoresBothAndTheirLink)
{
    // Deletion works on what is selected in the tree, so the list has to be built before items can
    // be picked.
    tree.BuildArrangementPointList(library->GetArrangements(), nullptr);
    SelectItemsOf({&left, &right});
    ASSERT_TRUE(left.IsSelected());
    // Of two twins only the first takes the selection.
    const bool rightSelected = right.IsSelected();
    // Taken after the selection was made, so that the difference measures the deletion alone: two
    // points, one record.
    const size_t steps = editor.GetUndoRecordCount();
    tree.OnDelete();
    EXPECT_TRUE(library->GetArrangements().empty());
    EXPECT_EQ(left.GetPartner(), nullptr);
    EXPECT_TRUE(ItemNames().isEmpty());
    ASSERT_EQ(editor.GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(UndoText(), QStringLiteral("Delete Arrangement Point"));

    editor.Undo();
    ASSERT_EQ(library->GetArrangements().size(), 2u);
    EXPECT_EQ(library->GetArrangements()[0], &left);
    // The link is checked from both sides, since restoring the list alone would leave two
    // unrelated points.
    EXPECT_EQ(left.GetPartner(), &right);
    EXPECT_EQ(right.GetPartner(), &left);
    EXPECT_TRUE(left.IsSelected());
    EXPECT_EQ(right.IsSelected(), rightSelected);

    // Redo has to cut the link again as well as empty the list.
    editor.Redo();
    EXPECT_TRUE(library->GetArrangements().empty());
    EXPECT_EQ(left.GetPartner(), nullptr);
}

TEST_F(SelectTreeEdit, DeletingWithOnlyTheHeadingSelectedRecordsUnchangedLists)
{
    for (bool pans : {false, true}) {
        SCOPED_TRACE(pans ? "bounding volumes" : "arrangement points");
        if (pans)
            tree.BuildBoundingVolumeList(library->GetPans(), nullptr);
        else
            tree.BuildArrangementPointList(library->GetArrangements(), nullptr);
        tree.selectionModel()->clearSelection();
        tree.setCurrentItem(tree.topLevelItem(0), 0, QItemSelectionModel::Select);
        // The position is compared because the number of records would not grow in the second
        // pass. The first pass leaves one undone record, the next step replaces it, and the count
        // stays 1 while the position again goes from 0 to 1.
        const size_t position = editor.GetUndoPosition();
        pans ? tree.OnDeletePan() : tree.OnDelete();
        ASSERT_EQ(editor.GetUndoPosition(), position + 1);
        EXPECT_EQ(UndoText(),
                  pans ? QStringLiteral("Delete Bounding Volume") : QStringLiteral("Delete Arrangement Point"));
        EXPECT_EQ(library->GetArrangements().size(), 2u);
        EXPECT_EQ(library->GetPans().size(), 1u);
        editor.Undo();
        EXPECT_EQ(library->GetArrangements().size(), 2u);
        EXPECT_EQ(library->GetPans().size(), 1u);
        // Deleting with no entry chosen must not unlink the partners either.
        EXPECT_EQ(left.GetPartner(), &right);
    }
}

TEST_F(SelectTreeEdit, DeletingABoundingVolumeAndUndoingPutsTheListBackInOrder)
{
    Pan second;
    second.SetName(QStringLiteral("Board B"));
    library->GetPans().push_back(&second);
    tree.BuildBoundingVolumeList(library->GetPans(), nullptr);
    SelectItemsOf({&board});
    tree.OnDeletePan();
    ASSERT_EQ(library->GetPans().size(), 1u);
    EXPECT_EQ(library->GetPans()[0], &second);
    EXPECT_EQ(ItemNames(), QStringList{"Board B"});
    editor.Undo();
    ASSERT_EQ(library->GetPans().size(), 2u);
    // Board A has to return to index 0, in front of Board B; a restore that merely appended it
    // would swap the two.
    EXPECT_EQ(library->GetPans()[0], &board);
    EXPECT_TRUE(board.IsSelected());
    editor.ClearEditor();
}

TEST_F(SelectTreeEdit, WithoutAPatternEditorTheButtonsChangeNothing)
{
    // The view remains but leads to no editor, so there is no undo stack to record a step on. The
    // handlers then leave the lists alone rather than make a change that could not be undone.
    view.SetPatternEditor(nullptr);
    tree.BuildArrangementPointList(library->GetArrangements(), nullptr);
    // With a point selected the delete handler has something it could remove, so the unchanged
    // size is not due to an empty selection.
    SelectItemsOf({&left});
    tree.OnAdd();
    tree.OnDelete();
    tree.OnAddPan();
    tree.OnDeletePan();
    EXPECT_EQ(library->GetArrangements().size(), 2u);
    EXPECT_EQ(library->GetPans().size(), 1u);
    EXPECT_EQ(left.GetPartner(), &right);

    // Nor without a main window.
    SelectTreeCtrl alone(nullptr, nullptr);
    alone.OnAdd();
    alone.OnDelete();
    alone.OnAddPan();
    alone.OnDeletePan();
    EXPECT_EQ(library->GetArrangements().size(), 2u);
    EXPECT_EQ(library->GetPans().size(), 1u);
}
