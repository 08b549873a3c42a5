// Breaking instance rings and symmetric pairs as undoable steps, with the
// M:N sewing that hangs on the pairing.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::SewLines;

namespace {

// The tests link or pair patterns directly, read the undo count as a baseline where they need one,
// and then check both the objects and the count after the editor's call. Baselines are taken after
// the setup, because AddPatterns records a step of its own.
class UnlinkingTest : public QuilvanixTest::WithFabric {
protected:
    void TearDown() override
    {
        editor().ClearEditor();
        // The qualified name runs the ClothItems version of DeleteAll, even if the editor's own
        // class hides or overrides it.
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // Patterns with two bottom lines each, side by side, added as one step.
    std::vector<Pattern*> AddPatterns(int count)
    {
        PatternList list(false);
        std::vector<Pattern*> made;
        for (int i = 0; i < count; ++i) {
            // release() gives up the unique_ptr's hold, and the list and the returned vector then
            // carry the same raw pointers, so the tests do not delete a pattern themselves.
            // Pattern i moves right by 200 * i: three patterns 100 wide lie at 0, 200 and 400 and
            // do not overlap.
            Pattern* pattern = MakeEdgePattern({0, 50, 100}).release();
            pattern->TranslateByWorldOffset(vec2(200.0f * static_cast<float>(i), 0));
            list.push_back(pattern);
            made.push_back(pattern);
        }
        editor().AddPatterns(list, false, nullptr);
        return made;
    }

    static Instance* Ring(Pattern* pattern) { return static_cast<Instance*>(pattern); }

    // The members of the pattern's ring, counted by walking it.
    static int RingSize(Pattern* pattern)
    {
        // Starts at one for the pattern itself and stops only on coming back to it, so the ring
        // has to be closed. In a ring of three the loop passes the two others and the result is 3.
        int size = 1;
        for (Instance* it = Ring(pattern)->GetNext(); it != Ring(pattern); it = it->GetNext())
            ++size;
        return size;
    }

    // Two patterns paired with a group and its twin sewing them.
    SeamLinePairGroup* AddTwinSewing(Pattern* a, Pattern* b, Pattern* other)
    {
        // One group starts on each partner and both end on the same third pattern. The twin link
        // is set through the first group only, and the test reads it back with GetTwin before
        // relying on it.
        SeamLinePairGroup* group = SewLines(*a, 1, *other, 1);
        SeamLinePairGroup* twin = SewLines(*b, 1, *other, 1);
        group->SetPartner(twin);
        editor().GetSeamLinePairGroups().Append(group);
        editor().GetSeamLinePairGroups().Append(twin);
        return group;
    }

    size_t Steps() { return editor().GetUndoRecordCount(); }
    // The count is unsigned, so with no record at all the index would wrap to a huge number.
    // Callers first assert that the count has grown.
    QString LastStepText() { return editor().GetUndoRecord(Steps() - 1)->GetText(); }

    QuilvanixTest::LibraryPatternEditor garment;
};

TEST_F(UnlinkingTest, OneMemberLeavesItsRingAndUndoPutsItBack)
{
    std::vector<Pattern*> p = AddPatterns(3);
    Ring(p[0])->LinkWith(p[1]);
    Ring(p[0])->LinkWith(p[2]);
    ASSERT_EQ(RingSize(p[0]), 3);
    const size_t steps = Steps();

    // With false only the named member goes and the others close up, so the ring of three becomes
    // p[0] and p[2], each next to the other. The walks after undo and redo start from other
    // members, which shows that the links hold from there too.
    editor().RemoveInstance({p[1]}, false, nullptr);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepText(), QStringLiteral("Remove Instance"));
    EXPECT_FALSE(Ring(p[1])->IsLinked());
    EXPECT_EQ(RingSize(p[0]), 2);
    EXPECT_EQ(Ring(p[0])->GetNext(), Ring(p[2]));

    editor().Undo();
    EXPECT_EQ(RingSize(p[1]), 3);
    editor().Redo();
    EXPECT_FALSE(Ring(p[1])->IsLinked());
    EXPECT_EQ(RingSize(p[2]), 2);
}

TEST_F(UnlinkingTest, RemoveAllOnTwoMembersDissolvesTheRingOnce)
{
    std::vector<Pattern*> p = AddPatterns(3);
    Ring(p[0])->LinkWith(p[1]);
    Ring(p[0])->LinkWith(p[2]);

    // Given a parent, the editor puts its step in there. This parent is a local object, so the
    // test undoes and redoes it by hand and not through the editor's history.
    UnReMultipleOperations outer(&editor(), QStringLiteral("outer"));
    editor().RemoveInstance({p[0], p[2]}, true, &outer);
    ASSERT_EQ(outer.Count(), 1);
    const auto* step = dynamic_cast<const UnReMultipleOperations*>(outer.GetChild(0));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetText(), QStringLiteral("Remove Instance"));
    // Both named patterns share one ring, so the step holds one child, not two. p[1] was not named
    // but loses its link as well, because true takes the whole ring.
    EXPECT_EQ(step->Count(), 1);
    for (Pattern* pattern : p)
        EXPECT_FALSE(Ring(pattern)->IsLinked());

    outer.Undo(&editor());
    EXPECT_EQ(RingSize(p[2]), 3);
    outer.Redo(&editor());
    for (Pattern* pattern : p)
        EXPECT_FALSE(Ring(pattern)->IsLinked());
}

TEST_F(UnlinkingTest, UnlinkedPatternsStillGiveAnEmptyRemoveInstanceStep)
{
    std::vector<Pattern*> p = AddPatterns(2);
    const size_t steps = Steps();
    // The step is recorded even though no pattern was linked, unlike RemoveSymmetry, which adds
    // nothing when it finds no partner. Code that counts steps has to allow for that difference.
    editor().RemoveInstance(p, false, nullptr);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepText(), QStringLiteral("Remove Instance"));
}

TEST_F(UnlinkingTest, BothPartnersAreUnpairedOnceWithTheirSeamGroupTwins)
{
    std::vector<Pattern*> p = AddPatterns(3);
    p[0]->SetPartner(p[1]);
    SeamLinePairGroup* group = AddTwinSewing(p[0], p[1], p[2]);
    SeamLinePairGroup* twin = group->GetTwin();
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(p[0]->GetLineList()[0]->GetPartner(), p[1]->GetLineList()[0]);
    const size_t steps = Steps();

    // Both halves of the pair are named, yet it is cut in one step. That step also carries the
    // line partners and the twin link, since undo has to bring back patterns, lines and groups
    // together.
    EXPECT_TRUE(editor().RemoveSymmetry({p[0], p[1]}, nullptr));
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepText(), QStringLiteral("Remove Symmetry"));
    EXPECT_EQ(p[0]->GetPartner(), nullptr);
    EXPECT_EQ(p[1]->GetPartner(), nullptr);
    EXPECT_EQ(p[0]->GetLineList()[0]->GetPartner(), nullptr);
    EXPECT_EQ(group->GetTwin(), nullptr);
    EXPECT_EQ(twin->GetTwin(), nullptr);

    editor().Undo();
    EXPECT_EQ(p[0]->GetPartner(), p[1]);
    EXPECT_EQ(p[1]->GetPartner(), p[0]);
    EXPECT_EQ(p[0]->GetLineList()[0]->GetPartner(), p[1]->GetLineList()[0]);
    EXPECT_EQ(group->GetTwin(), twin);
    editor().Redo();
    EXPECT_EQ(p[0]->GetPartner(), nullptr);
    EXPECT_EQ(group->GetTwin(), nullptr);
}

TEST_F(UnlinkingTest, PatternsWithoutPartnersRecordNothing)
{
    std::vector<Pattern*> p = AddPatterns(2);
    const size_t steps = Steps();
    EXPECT_TRUE(editor().RemoveSymmetry(p, nullptr));
    EXPECT_EQ(Steps(), steps);
}

TEST_F(UnlinkingTest, LinkedEditingTakesTheSymmetryFirstThenTheRing)
{
    std::vector<Pattern*> p = AddPatterns(3);
    p[0]->SetPartner(p[1]);
    Ring(p[0])->LinkWith(p[2]);
    Library::GetInstance()->ClearSelection();
    p[0]->Select();
    const size_t steps = Steps();

    // The call works on the selection and takes one kind of link at a time: first the pairing with
    // p[1], then the ring with p[2]. The selection has to survive, or the next call would have no
    // pattern to work on.
    editor().RemoveLinkedEditing(nullptr);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepText(), QStringLiteral("Remove Linked Editing"));
    EXPECT_EQ(p[0]->GetPartner(), nullptr);
    EXPECT_TRUE(Ring(p[0])->IsLinked());
    // The selection is as the user left it.
    EXPECT_TRUE(p[0]->IsSelected());

    editor().RemoveLinkedEditing(nullptr);
    ASSERT_EQ(Steps(), steps + 2);
    EXPECT_FALSE(Ring(p[0])->IsLinked());
    EXPECT_FALSE(Ring(p[2])->IsLinked());

    // Nothing left to unlink: no step.
    editor().RemoveLinkedEditing(nullptr);
    EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(UnlinkingTest, ManyToManySewingOnThePairIsUnlinkedInTheSameStep)
{
    InstallPatternEditorServices();
    std::vector<Pattern*> p = AddPatterns(3);
    p[0]->SetPartner(p[1]);
    SeamLinePairGroup* manyToMany = SewLines(*p[0], 2, *p[2], 1);
    editor().GetSeamLinePairGroups().Append(manyToMany);
    const size_t steps = Steps();

    EXPECT_TRUE(editor().RemoveSymmetry({p[0]}, nullptr));
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(p[0]->GetPartner(), nullptr);
    EXPECT_FALSE(editor().GetSeamLinePairGroups().Contains(manyToMany));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(editor().GetSeamLinePairGroups().empty());
    for (SeamLinePairGroup* group : editor().GetSeamLinePairGroups())
        EXPECT_FALSE(group->IsManyToMany());

    editor().Undo();
    EXPECT_EQ(p[0]->GetPartner(), p[1]);
    // The lookup takes a pointer: undo has to put the very same group object back, so it must stay
    // alive while it is out of the list.
    EXPECT_TRUE(editor().GetSeamLinePairGroups().Contains(manyToMany));
}

TEST_F(UnlinkingTest, RefusedManyToManyUnlinkLeavesThePairAndRecordsNothing)
{
    // Without the editor's seam-group services the M:N sewing cannot be
    // split, so the removal must fail as a whole.
    std::vector<Pattern*> p = AddPatterns(3);
    p[0]->SetPartner(p[1]);
    SeamLinePairGroup* manyToMany = SewLines(*p[0], 2, *p[2], 1);
    editor().GetSeamLinePairGroups().Append(manyToMany);
    Library::GetInstance()->ClearSelection();
    // Selecting p[2] makes a side effect visible: after the failed attempt it must still be
    // selected, and the M:N group must not be.
    p[2]->Select();
    const size_t steps = Steps();
    // Messages may already be there, so the count is compared with its value before the call.
    // Exactly one may be added, although both partners are named.
    const int messages = QuilvanixTest::Messages().Count();

    EXPECT_FALSE(editor().RemoveSymmetry({p[0], p[1]}, nullptr));
    EXPECT_EQ(Steps(), steps);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), messages + 1);
    EXPECT_EQ(p[0]->GetPartner(), p[1]);
    EXPECT_TRUE(editor().GetSeamLinePairGroups().Contains(manyToMany));
    EXPECT_TRUE(p[2]->IsSelected());
    EXPECT_FALSE(manyToMany->IsSelected());
}

} // namespace
