// Adding cloth items to the garment: one undo step that hands the same
// elements back and forth, the selection and the selection box.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// Adds 100-unit squares to a garment's editor and checks what the addition records and what undo
// and redo then restore. The fixture makes the squares and keeps raw pointers to them, and the
// tests compare those pointers, so a copy in place of the same object would fail. Clean-up has an
// order: the squares leave their parent first, then the editor is cleared, then the garment gives
// up its references.
class AddingTest : public ::testing::Test {
protected:
    // Registered once added, the pattern is the document's: the Library
    // deletes it with its lists.
    Pattern* MakeSquareAt(float x)
    {
        Pattern* pattern = MakeSquarePattern(100.0f).release();
        made.push_back(pattern);
        pattern->TranslateByWorldOffset(vec2(x, 0));
        pattern->RefreshBounds(true, false);
        return pattern;
    }

    void TearDown() override
    {
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The garment's references, not the editor's own release (its destructor runs that).
        editor().ClothItems::ReleaseAll();
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    // Does not own the squares. TearDown calls through every entry, so one whose square is freed
    // earlier has to be taken out first.
    std::vector<Pattern*> made;
};

std::vector<Shape2D*> PatternsOf(PatternEditor& editor)
{
    // Copied into a plain vector so that EXPECT_EQ can compare both the pointers and their order.
    return std::vector<Shape2D*>(editor.GetPatterns().begin(), editor.GetPatterns().end());
}

} // namespace

TEST_F(AddingTest, AddedPatternsAreOneStepThatUndoAndRedoHandBack)
{
    Pattern* first = MakeSquareAt(0);
    Pattern* second = MakeSquareAt(200);
    PatternList patterns(false);
    patterns.push_back(first);
    patterns.push_back(second);
    editor().AddPatterns(patterns, true, nullptr);

    ASSERT_EQ(editor().GetUndoRecordCount(), 1);
    const std::vector<Shape2D*> added{first, second};
    EXPECT_EQ(PatternsOf(editor()), added);
    EXPECT_EQ(first->GetParent(), &editor());
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    // The editor's list and the record's added items.
    EXPECT_EQ(first->GetReferCount(), 2u);
    // The box around both squares, its points at its centre.
    EXPECT_NEAR(editor().GetSelectionBox().GetMin().x, 0.0f, 1e-3f);
    // The second square is moved to 200 and is 100 wide, so the right side lies at 300 and the
    // centre at (0 + 300) / 2 = 150.
    EXPECT_NEAR(editor().GetSelectionBox().GetMax().x, 300.0f, 1e-3f);
    EXPECT_NEAR(editor().GetSelectionBox().GetPointA().x, 150.0f, 1e-3f);

    // The second round shows that a redo leaves the record fit to be undone again.
    for (int round = 0; round < 2; ++round) {
        editor().Undo();
        EXPECT_TRUE(editor().GetPatterns().empty());
        EXPECT_TRUE(editor().GetChildren().empty());
        editor().Redo();
        EXPECT_EQ(PatternsOf(editor()), added);
        EXPECT_EQ(editor().GetChildren().size(), 2u);
    }
}

TEST_F(AddingTest, AnEmptyAdditionIsStillOneStep)
{
    ClothItems items;
    editor().AddClothItems(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                           PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), 1);
}

TEST_F(AddingTest, ANameRenamesTheOuterGroupNotTheInnerOne)
{
    UnReMultipleOperations outer(&editor(), QStringLiteral("Outer"));
    ClothItems items;
    items.GetPatterns().push_back(MakeSquareAt(0));
    // With outer given as the parent, the record becomes its single child and the editor's own
    // count stays at 0. The name changes outer's text from "Outer" to "Named", while the child's
    // text stays empty.
    editor().AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                                PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), false, &outer,
                                QStringLiteral("Named"));
    EXPECT_EQ(outer.GetText(), QStringLiteral("Named"));
    ASSERT_EQ(outer.Count(), 1);
    EXPECT_TRUE(outer.GetChild(0)->GetText().isEmpty());
    EXPECT_EQ(editor().GetUndoRecordCount(), 0);
}

TEST_F(AddingTest, ALinkedInstanceLosesItsTwinUntilUndo)
{
    Pattern* pattern = MakeSquareAt(0);
    // The twin and the copy are never added to the editor, so the test has to own them itself.
    std::unique_ptr<Pattern> twinOwned(MakeSquareAt(200));
    std::unique_ptr<Pattern> copyOwned(MakeSquareAt(400));
    Pattern* twin = twinOwned.get();
    Pattern* copy = copyOwned.get();
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    static_cast<Instance*>(pattern)->LinkWith(copy);
    editor().AddPattern(pattern, false, nullptr);
    EXPECT_EQ(pattern->GetPartner(), nullptr);
    EXPECT_EQ(twin->GetPartner(), nullptr);
    editor().Undo();
    EXPECT_EQ(pattern->GetPartner(), twin);
    EXPECT_EQ(twin->GetPartner(), pattern);
    // Ending on a redo leaves the pattern without a partner, so it holds no link to the twin when
    // that is freed at the end of the test.
    editor().Redo();
    EXPECT_EQ(pattern->GetPartner(), nullptr);
    static_cast<Instance*>(copy)->Unlink(false);
    // The twin and the copy die with their unique_ptrs before TearDown runs. Keeping just the
    // first entry stops TearDown from calling DetachFromParent on freed squares.
    made.resize(1);
}
