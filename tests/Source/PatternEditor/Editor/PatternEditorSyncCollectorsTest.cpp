// What the cloth synchronisation rebuilds: patterns by their update levels,
// seam groups on recreated patterns, and bindings sewn to taped outlines.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/FreshPatternEditorTest.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using QuilvanixTest::SewLines;

namespace {

class SyncCollectorsTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    // The level stands in for an earlier edit: it tells the collectors how much of this pattern
    // must be made again. At 5 and above the pattern is recreated, at 4 it counts as changed, and
    // at 3 it is left out of both lists.
    Pattern* AddPattern(int level)
    {
        Pattern* pattern = FreshPatternEditorTest::AddPattern();
        pattern->SetUpdateLevel(level);
        return pattern;
    }

    // The new group starts without built pairs. They appear when CollectPatternsToRecreate next
    // runs, so tests that need a quiet start make one collection and then put the levels back to
    // 0.
    SeamLinePairGroup* Sew(Pattern* a, Pattern* b)
    {
        SeamLinePairGroup* group = SewLines(*a, 1, *b, 1);
        editor->GetSeamLinePairGroups().Append(group);
        return group;
    }

    // level goes both ways: the collector raises it to the highest level it meets and otherwise
    // leaves the caller's value as it was. The call also builds missing seam pairs, which is why
    // some tests ignore its result.
    std::vector<Shape2D*> Recreated(int& level, bool all)
    {
        PatternList patterns(false);
        editor->CollectPatternsToRecreate(patterns, level, all);
        return std::vector<Shape2D*>(patterns.begin(), patterns.end());
    }

    std::vector<SeamLinePairGroup*> Rebuilt(bool all)
    {
        SeamLinePairGroupList groups(false);
        editor->CollectSeamGroupsToRebuild(groups, all);
        return std::vector<SeamLinePairGroup*>(groups.begin(), groups.end());
    }
};

} // namespace

TEST_F(SyncCollectorsTest, LevelsChooseWhatIsRecreatedAndWhatIsUpdated)
{
    Pattern* low = AddPattern(3);
    Pattern* changed = AddPattern(4);
    Pattern* recreated = AddPattern(5);
    Pattern* highest = AddPattern(7);

    int level = 0;
    // Only 5 and 7 reach the threshold, and level takes the higher of the two.
    EXPECT_EQ(Recreated(level, false), (std::vector<Shape2D*>{recreated, highest}));
    EXPECT_EQ(level, 7);
    level = 0;
    // With all set, even the pattern at 3 is listed, while level is still the highest found and
    // not a fixed value.
    EXPECT_EQ(Recreated(level, true), (std::vector<Shape2D*>{low, changed, recreated, highest}));
    EXPECT_EQ(level, 7);

    PatternList patterns(false);
    editor->CollectChangedPatterns(patterns);
    EXPECT_EQ(std::vector<Shape2D*>(patterns.begin(), patterns.end()),
              (std::vector<Shape2D*>{changed, recreated, highest}));

    // A pattern at 4 alone is updated in place: it neither is recreated nor
    // raises the level.
    recreated->SetUpdateLevel(0);
    highest->SetUpdateLevel(0);
    // Starting from 2 instead of 0 shows that the collector does not reset the level.
    level = 2;
    EXPECT_TRUE(Recreated(level, false).empty());
    EXPECT_EQ(level, 2);
}

TEST_F(SyncCollectorsTest, SeamGroupsFollowTheirPatternsAndPairsBuiltNowRaiseTheLevel)
{
    Pattern* a = AddPattern(0);
    Pattern* b = AddPattern(0);
    Pattern* c = AddPattern(0);
    SeamLinePairGroup* ab = Sew(a, b);
    SeamLinePairGroup* bc = Sew(b, c);
    ASSERT_TRUE(ab->GetBuiltPairs().empty());

    // No pattern changed, but the groups had no pairs yet.
    int level = 0;
    // All the patterns are at 0, so the 5 can come only from building the pairs of the two groups.
    Recreated(level, false);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(ab->GetBuiltPairs().size(), 1u);
    EXPECT_EQ(bc->GetBuiltPairs().size(), 1u);
    // Built pairs raise nothing the next time.
    for (Pattern* pattern : {a, b, c})
        pattern->SetUpdateLevel(0);
    level = 0;
    EXPECT_TRUE(Recreated(level, false).empty());
    EXPECT_EQ(level, 0);

    // Level 4 is under the threshold for recreation, so ab is not rebuilt on account of a.
    a->SetUpdateLevel(4);
    EXPECT_TRUE(Rebuilt(false).empty());
    EXPECT_EQ(Rebuilt(true), (std::vector<SeamLinePairGroup*>{ab, bc}));
    // Both sides of bc on recreated patterns: listed once.
    b->SetUpdateLevel(5);
    c->SetUpdateLevel(6);
    EXPECT_EQ(Rebuilt(false), (std::vector<SeamLinePairGroup*>{ab, bc}));
    // Now ab has sides at 4 and 0 and drops out, while bc stays because c is still at 6. One
    // recreated side is enough.
    b->SetUpdateLevel(0);
    EXPECT_EQ(Rebuilt(false), std::vector<SeamLinePairGroup*>{bc});
}

TEST_F(SyncCollectorsTest, ATapedOutlineMarksTheBindingsSewnToItsPattern)
{
    Pattern* taped = AddPattern(0);
    Pattern* plain = AddPattern(0);
    Pattern* other = AddPattern(0);
    Pattern* apart = AddPattern(0);
    auto* onTaped = new Binding();
    onTaped->GetSeamGroups().push_back(Sew(taped, plain));
    editor->GetBindings().push_back(onTaped);
    auto* elsewhere = new Binding();
    elsewhere->GetSeamGroups().push_back(Sew(other, apart));
    editor->GetBindings().push_back(elsewhere);
    // The groups' pairs are built first; then no pattern has changed.
    int level = 0;
    Recreated(level, false);
    for (Pattern* pattern : {taped, plain, other, apart})
        pattern->SetUpdateLevel(0);
    // A second collection with the pairs in place leaves plain at 0, so whatever rises below is
    // due to the tape.
    Recreated(level, false);
    ASSERT_EQ(plain->GetUpdateLevel(), 0);

    taped->GetLineList()[2]->SetSeamTaping(true);
    level = 0;
    // Only taped has the tape, but plain is sewn to it by the binding's group and is recreated
    // with it. The other binding has no taped outline, so its two patterns stay at 0.
    EXPECT_EQ(Recreated(level, false), (std::vector<Shape2D*>{taped, plain}));
    EXPECT_EQ(level, 5);
    EXPECT_EQ(other->GetUpdateLevel(), 0);
    EXPECT_EQ(apart->GetUpdateLevel(), 0);
}

TEST_F(SyncCollectorsTest, AnEmptyGarmentGivesNothing)
{
    // A level of 3 that comes back unchanged shows that asking for everything raises nothing when
    // there are no patterns.
    int level = 3;
    EXPECT_TRUE(Recreated(level, true).empty());
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(Rebuilt(true).empty());
    PatternList patterns(false);
    editor->CollectChangedPatterns(patterns);
    EXPECT_TRUE(patterns.empty());
}
