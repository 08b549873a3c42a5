// Sewing enters the garment as one undo step with its twins; sewing that
// would overlap is refused and leaves no step.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::SewLines;

namespace {

// Provides three patterns with the same bottom edge from 0 to 100. They are owned here and never
// added to the editor, so undo counts start at 0 and can be checked as plain numbers.
class SeamGroupsTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        // The override replaces the base fixture's SetUp, which therefore has to be called
        // explicitly, here before the patterns are made.
        WithFabric::SetUp();
        a = MakeEdgePattern({0, 100});
        b = MakeEdgePattern({0, 100});
        c = MakeEdgePattern({0, 100});
    }

    void TearDown() override
    {
        editor().ClearEditor();
        // The garment's references, not the editor's own release (its destructor runs that).
        editor().ClothItems::ReleaseAll();
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    // Declared after the garment, so the patterns are destroyed before it. TearDown must therefore
    // have emptied the editor by then, or its sewing would still refer to deleted patterns.
    std::unique_ptr<Pattern> a, b, c;
};

} // namespace

// With the flag set, the new group becomes both the selected and the current one. Undo and redo
// must take out and put back the same group object.
TEST_F(SeamGroupsTest, AddedSewingIsOneStepAndTheSelection)
{
    SeamLinePairGroup* group = SewLines(*a, 1, *b, 1);
    SeamLinePairGroupList groups(false);
    groups.push_back(group);
    ASSERT_TRUE(editor().AddSeamLines(groups, true, nullptr));
    EXPECT_EQ(editor().GetUndoRecordCount(), 1);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    EXPECT_EQ(editor().GetSeamLinePairGroups()[0], group);
    EXPECT_EQ(editor().GetCurrentSeamLinePairGroup(), group);
    EXPECT_TRUE(group->IsSelected());

    editor().Undo();
    EXPECT_TRUE(editor().GetSeamLinePairGroups().empty());
    editor().Redo();
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    EXPECT_EQ(editor().GetSeamLinePairGroups()[0], group);
}

TEST_F(SeamGroupsTest, OverlappingSewingLeavesNoUndoStep)
{
    SeamLinePairGroupList first(false);
    first.push_back(SewLines(*a, 1, *b, 1));
    ASSERT_TRUE(editor().AddSeamLines(first, true, nullptr));
    // Clears the messages of the setup, so the counts below are exact.
    QuilvanixTest::Messages().Reset();

    // The same edges sewn a second time: a's edge would be sewn onto
    // itself through b's. (One edge sewn to two others is three layers, not
    // an overlap.) The refused group is not the garment's, so none is named.
    std::unique_ptr<SeamLinePairGroup> overlapping(SewLines(*a, 1, *b, 1));
    SeamLinePairGroupList second(false);
    second.push_back(overlapping.get());
    EXPECT_FALSE(editor().AddSeamLines(second, true, nullptr));
    EXPECT_EQ(editor().GetUndoRecordCount(), 1);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    EXPECT_EQ(editor().GetFaultySeamGroup(), nullptr);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Overlapping Sewing Line"));

    // Without the message flag nothing is shown; with an outer group the
    // refusal adds nothing to it either.
    UnReMultipleOperations outer(&editor(), QString());
    EXPECT_FALSE(editor().AddSeamLines(second, false, &outer));
    EXPECT_EQ(outer.Count(), 0);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
}

TEST_F(SeamGroupsTest, ThePleatsSewingLengthIsASideOfTheEditedGroup)
{
    // Without an edited group the length is 0.
    EXPECT_EQ(editor().GetPleatsSewingLength(true), 0.0f);
    SeamLinePairGroup* group = SewLines(*a, 1, *b, 1);
    SeamLinePairGroupList groups(false);
    groups.push_back(group);
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    editor().SetEditedSeamGroup(group);
    // Checked first so that the comparisons below cannot pass with zero on both sides. The flag
    // chooses the side: true reads side 0, false reads side 1.
    EXPECT_GT(editor().GetPleatsSewingLength(true), 0.0f);
    EXPECT_EQ(editor().GetPleatsSewingLength(true), group->GetSideLength(0, false, false));
    EXPECT_EQ(editor().GetPleatsSewingLength(false), group->GetSideLength(1, false, false));
    editor().SetEditedSeamGroup(nullptr);
}

// An empty list counts as success, not as a refusal: the outer group gains one operation, where an
// overlap adds none. The editor's own count stays 0 because the step went into the outer group.
TEST_F(SeamGroupsTest, AnEmptyAdditionIntoAnOuterGroupIsStillAdded)
{
    SeamLinePairGroupList none(false);
    UnReMultipleOperations outer(&editor(), QString());
    EXPECT_TRUE(editor().AddSeamLines(none, false, &outer));
    EXPECT_EQ(outer.Count(), 1);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0);
}

// The direct path puts the group into the garment but records nothing to undo, and with the flag
// off it leaves the group unselected.
TEST_F(SeamGroupsTest, TheReadersAddWithoutAStep)
{
    SeamLinePairGroup* group = SewLines(*a, 1, *b, 1);
    SeamLinePairGroupList groups(false);
    groups.push_back(group);
    editor().AddSeamLinePairGroupsDirect(groups, false);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    EXPECT_FALSE(group->IsSelected());
}

TEST_F(SeamGroupsTest, GroupsAmongPatternsNeedBothSidesOnListedPatterns)
{
    SeamLinePairGroupList groups(false);
    groups.push_back(SewLines(*a, 1, *b, 1));
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    // Starts with a null entry, so an empty result shows that the call replaces the content of the
    // list instead of appending to it.
    std::vector<SeamLinePairGroup*> out{nullptr};
    // The group joins a and b. Listing a and c covers only one of its sides, so it is left out.
    editor().CollectGroupsAmongPatterns({a.get(), c.get()}, out);
    EXPECT_TRUE(out.empty());
    // Now both sides are listed, in the opposite order to the sewing, which must make no
    // difference.
    editor().CollectGroupsAmongPatterns({b.get(), a.get()}, out);
    EXPECT_EQ(out, std::vector<SeamLinePairGroup*>{groups[0]});
    // The list still holds the group from the call above. It must come back empty, since the
    // shapes given cover only one side here as well.
    editor().CollectGroupsOnShapes({a.get()}, out);
    EXPECT_TRUE(out.empty());
}
