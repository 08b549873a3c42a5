// What the modular design drops from the document when it deletes the
// library items its blocks no longer use: fabrics, button and buttonhole
// styles and topstitch styles leave their lists as records of the caller's
// group, which undo and redo as one step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// A document with two fabrics, a default and a second button and buttonhole
// style, and a topstitch store whose first entry is the default style (held
// by the Library) followed by two more. Nothing is used by any line or
// pattern.
class LibraryModularDesignDeletion : public ::testing::Test {
protected:
    // Members are already built when this body runs, so the garment's editor exists before the
    // first item is added. The test's pointers stay beside the library's own lists, which lets a
    // test look at an item after it has left them.
    LibraryModularDesignDeletion()
    {
        Library* library = Library::GetInstance();
        garment.KeepLibraryUndoStack();
        for (auto& fabric : fabrics) {
            fabric = std::make_shared<Fabric>();
            library->AddFabric(fabric, false, false);
        }
        for (auto& style : heads) {
            style = new ButtonHeadStyle();
            library->AddButtonHeadStyle(style, false, false);
        }
        // The first style of each button kind is made current. Deleting index 1 therefore leaves
        // the current style alone, while deleting index 0 forces the library to pick another.
        library->SetCurrentButtonHeadStyle(heads[0]);
        for (auto& style : holes) {
            style = new ButtonHoleStyle();
            library->AddButtonHoleStyle(style, false, false);
        }
        library->SetCurrentButtonHoleStyle(holes[0]);

        // The store is filled before it is moved into the library. It holds pointers, so the
        // entries of stitches still point at the same styles after the move.
        auto store = std::make_unique<TopStitchStylePropertyLibrary>(true);
        for (auto& style : stitches) {
            style = new TopStitchStyleProperty(QStringLiteral("Topstitch"));
            store->push_back(style);
        }
        // This reference stands for the hold on the default style. The destructor gives it back,
        // so the two calls must stay paired.
        stitches[0]->IncreaseReferCount();
        stitches[0]->MarkDefault();
        library->SetTopStitchStore(std::move(store));
        // The companion is read back from the library, so the store must have been handed over
        // first. The rebuild comes last and fills the listed styles from it.
        library->GetListedTopStitchStyles().SetCompanion(library->GetTopStitchStore());
        library->RebuildListedTopStitchStyles();
    }
    // The editor is cleared before the default style's reference is given back. The undo stack
    // holder is reset here because the garment is destroyed only after this body ends, and the
    // library instance must not keep pointing at it.
    ~LibraryModularDesignDeletion() override
    {
        garment.editor.ClearEditor();
        stitches[0]->DecreaseReferCount();
        Library::GetInstance()->SetUndoStackHolder(nullptr);
    }

    // Returns a reference, so what a test pushes into these lists is what the editor's design
    // works on.
    PatternBlockManager& Design() { return garment.editor.GetPatternBlocks(); }

    // Deletes through a group of the caller's, pushed as one step.
    template <class Deletion>
    void DeleteAsOneStep(Deletion deletion)
    {
        // The deletion only borrows the group and adds its records to it. It must run before the
        // move, after which this pointer is empty and the editor owns the step.
        auto group = std::make_unique<UnReMultipleOperations>(&garment.editor, QStringLiteral("Delete Unused"));
        deletion(group.get());
        garment.editor.AddUndo(std::move(group));
    }

    // The order is fabrics at 0 and 1, heads at 2 and 3, holes at 4 and 5, stitches at 6 to 8.
    // Expected lists in the tests rely on it.
    std::vector<bool> ListedFlags() const
    {
        return {fabrics[0]->IsListed(),  fabrics[1]->IsListed(),  heads[0]->IsListed(),
                heads[1]->IsListed(),    holes[0]->IsListed(),    holes[1]->IsListed(),
                stitches[0]->IsListed(), stitches[1]->IsListed(), stitches[2]->IsListed()};
    }

    // Declared first, so it is built before the fabrics and destroyed after them.
    QuilvanixTest::LibraryPatternEditor garment;
    std::shared_ptr<Fabric> fabrics[2];
    // The fixture never deletes these styles. Tests read them after a deletion, which works only
    // while something else keeps them alive.
    ButtonHeadStyle* heads[2] = {};
    ButtonHoleStyle* holes[2] = {};
    TopStitchStyleProperty* stitches[3] = {};
};

} // namespace

TEST_F(LibraryModularDesignDeletion, UnusedItemsOfTheDesignLeaveAndComeBackAsOneStep)
{
    // Only the second item of each kind is entered in the design, so the first ones and the third
    // topstitch style must stay listed.
    Design().GetFabrics().push_back(fabrics[1]);
    Design().GetButtonHeadStyles().push_back(heads[1]);
    Design().GetButtonHoleStyles().push_back(holes[1]);
    Design().GetTopStitchStyles().push_back(stitches[1]);
    const int64_t stepsBefore = garment.editor.GetUndoRecordCount();

    DeleteAsOneStep([this](UnReMultipleOperations* group) { Design().DeleteUnusedLibraryItems(group); });

    // Four kinds of item are deleted, yet the count grows by one, since the records sit inside the
    // group.
    EXPECT_EQ(garment.editor.GetUndoRecordCount(), stepsBefore + 1);
    // False at 1, 3, 5 and 7 stands for the second fabric, head, hole and topstitch style.
    const std::vector<bool> deleted{true, false, true, false, true, false, true, false, true};
    EXPECT_EQ(ListedFlags(), deleted);
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetListedButtonHeadStyles().IndexOf(heads[1]), -1);
    // This list reports a missing entry as an unsigned value, so -1 is cast before comparing. The
    // button list above returns a signed -1.
    EXPECT_EQ(library->GetListedTopStitchStyles().IndexOf(stitches[1]), static_cast<unsigned int>(-1));

    garment.editor.Undo();
    EXPECT_EQ(ListedFlags(), std::vector<bool>(9, true));
    // Undo must restore the place in the list as well as the flag: the style is back at index 1,
    // behind heads[0].
    EXPECT_EQ(library->GetListedButtonHeadStyles().IndexOf(heads[1]), 1);
    EXPECT_EQ(library->GetListedTopStitchStyles().size(), 3u);

    garment.editor.Redo();
    EXPECT_EQ(ListedFlags(), deleted);
}

TEST_F(LibraryModularDesignDeletion, TheDefaultTopstitchStyleStaysAndTakesOverTheCurrentMark)
{
    Library* library = Library::GetInstance();
    // The default mark moves to the third style, which is also selected. The first style still
    // survives the deletion below, so the mark is not what keeps it.
    stitches[0]->UnmarkDefault();
    stitches[2]->MarkDefault();
    stitches[2]->SelectUnlessLinkedSelected();

    DeleteAsOneStep([&](UnReMultipleOperations* group) {
        library->DeleteTopStitchStyles({stitches[0], stitches[2]}, group);
    });
    EXPECT_TRUE(stitches[0]->IsListed());
    EXPECT_FALSE(stitches[2]->IsListed());
    EXPECT_TRUE(stitches[0]->IsDefault());
    EXPECT_TRUE(stitches[0]->IsSelected());
    EXPECT_FALSE(stitches[2]->IsDefault());

    // Undo has to reverse the handover of the marks too, or two styles would be default at once.
    garment.editor.Undo();
    EXPECT_TRUE(stitches[2]->IsListed());
    EXPECT_TRUE(stitches[2]->IsDefault());
    EXPECT_TRUE(stitches[2]->IsSelected());
    EXPECT_FALSE(stitches[0]->IsDefault());

    // Redo unlists only what was deleted: the default style is not among it.
    garment.editor.Redo();
    EXPECT_TRUE(stitches[0]->IsListed());
    EXPECT_TRUE(stitches[0]->IsDefault());
    EXPECT_FALSE(stitches[2]->IsListed());
}

TEST_F(LibraryModularDesignDeletion, DeletedStylesOutliveAPurgeWhileTheStepCanBringThemBack)
{
    Library* library = Library::GetInstance();
    // The IDs are read before the deletion, so the lookup after the purge does not have to go
    // through pointers that might no longer be valid.
    const uint32_t stitchID = stitches[1]->GetID();
    const uint32_t headID = heads[1]->GetID();
    DeleteAsOneStep([&](UnReMultipleOperations* group) {
        library->DeleteTopStitchStyles({stitches[1]}, group);
        library->DeleteButtonStyles({heads[1]}, group);
    });

    library->PurgeTopStitchStyles();
    library->PurgeButtonHeadStylesAndDependents();
    // These are asserts because the checks after them dereference the styles; going on with a
    // purged one would read freed memory.
    ASSERT_NE(UIDElement::GetInstance()->Find(stitchID), nullptr);
    ASSERT_NE(UIDElement::GetInstance()->Find(headID), nullptr);

    garment.editor.Undo();
    EXPECT_TRUE(stitches[1]->IsListed());
    EXPECT_EQ(library->GetListedButtonHeadStyles().IndexOf(heads[1]), 1);
}

TEST_F(LibraryModularDesignDeletion, DeletingTheCurrentButtonStyleMakesTheFirstOneCurrent)
{
    Library* library = Library::GetInstance();
    DeleteAsOneStep([&](UnReMultipleOperations* group) { library->DeleteButtonHoleStyles({holes[0]}, group); });
    // With holes[0] gone, holes[1] is the first of the remaining list and becomes current. Undo
    // must bring back both the entry and the earlier choice.
    EXPECT_EQ(library->GetCurrentButtonHoleStyle(), holes[1]);
    EXPECT_EQ(library->GetListedButtonHoleStyles().size(), 1u);

    garment.editor.Undo();
    EXPECT_EQ(library->GetCurrentButtonHoleStyle(), holes[0]);
    EXPECT_EQ(library->GetListedButtonHoleStyles().size(), 2u);
}

TEST_F(LibraryModularDesignDeletion, EmptyListsRecordNothing)
{
    Library* library = Library::GetInstance();
    // The group is not pushed as a step here, because the test needs to read its record count
    // afterwards.
    auto group = std::make_unique<UnReMultipleOperations>(&garment.editor, QStringLiteral("Delete Unused"));
    library->DeleteFabrics({}, group.get());
    library->DeleteButtonStyles({}, group.get());
    library->DeleteButtonHoleStyles({}, group.get());
    library->DeleteTopStitchStyles({}, group.get());
    // The default topstitch style alone is no deletion either.
    library->DeleteTopStitchStyles({stitches[0]}, group.get());
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(ListedFlags(), std::vector<bool>(9, true));
}
