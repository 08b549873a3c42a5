// The binding's upkeep queries and its segment bookkeeping against the
// pattern editor's garment.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// Each test gets a fresh editor that lists the patterns, seam groups and bindings the helpers make
// with plain new. A test that takes a pattern or binding out of those lists must settle its fate
// itself: put it back before TearDown, or delete it.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        // The fabric and the services are set up before the editor is made and before a test adds
        // its first pattern.
        InstallPatternEditorServices();
        editor = std::make_unique<PatternEditor>();
    }

    void TearDown() override
    {
        // The garment is emptied while the editor is still alive; only then does the editor itself
        // go.
        editor->DeleteAll();
        editor.reset();
    }

    Pattern* AddPattern()
    {
        auto* pattern = new Pattern(QuilvanixTest::kSquare);
        editor->GetPatterns().AddPattern(pattern, editor.get());
        return pattern;
    }

    // The same outline edge serves as start and end line, so start and end are ratios along that
    // one edge, and 0 to 1 covers it whole. The direction is passed separately: a line running
    // backwards needs 1, 0 and false together.
    static ThickParametricLine* LineOn(Pattern* pattern, size_t index, float start, float end, bool direction)
    {
        Line* edge = pattern->GetLineList()[index];
        auto* line = new ThickParametricLine();
        line->Initialize(pattern, edge, edge, start, end, direction);
        return line;
    }

    // A segment on the line with every part; strip false leaves the strip
    // out.
    void AddSegment(Binding& binding, ThickParametricLine* line, bool strip = true)
    {
        auto* pattern = dynamic_cast<Pattern*>(line->GetPattern());
        BindingShape2D* shape = nullptr;
        if (strip) {
            // The strip is entered in two lists of the pattern, its inner shapes and its children.
            // SegmentsOwnTheirLinesAndStrips checks that it leaves both.
            shape = new BindingShape2D({vec2(0, 6), vec2(100, 6)}, {0, 0}, pattern, false);
            pattern->listInnerShape.push_back(shape);
            pattern->AddChild(shape);
        }
        auto* group = new SeamLinePairGroup();
        editor->GetSeamLinePairGroups().Append(group);
        binding.GetLines().AddLine(line);
        // AddPattern here puts one more pattern into the editor, the segment's own piece; the line
        // stays on the pattern it was made for.
        binding.AddSegment(std::make_unique<BindingSegment>(line, AddPattern(), shape, group));
    }

    Binding* NewBinding()
    {
        auto* binding = new Binding();
        editor->GetBindings().push_back(binding);
        return binding;
    }

    std::unique_ptr<PatternEditor> editor;
};

} // namespace

TEST_F(BindingTest, SegmentsAreValidOverWholeOutlineLinesOnTheGarment)
{
    struct Case {
        const char* name;
        float start;
        float end;
        bool direction;
        bool strip;
        bool onGarment;
        bool valid;
    };
    // The first two rows cover the line in both directions. In the third each end falls short by
    // 0.000005, half the tolerance of 0.00001, and still counts as whole. The last three each
    // break one condition.
    const Case cases[] = {
        {"whole line forwards", 0.0f, 1.0f, true, true, true, true},
        {"whole line backwards", 1.0f, 0.0f, false, true, true, true},
        {"ends within 1e-5", 0.000005f, 0.999995f, true, true, true, true},
        {"stops inside the line", 0.0f, 0.5f, true, true, true, false},
        {"no strip", 0.0f, 1.0f, true, false, true, false},
        {"pattern left the garment", 0.0f, 1.0f, true, true, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Pattern* pattern = AddPattern();
        Binding* binding = NewBinding();
        AddSegment(*binding, LineOn(pattern, 1, test.start, test.end, test.direction), test.strip);
        if (!test.onGarment)
            editor->GetPatterns().Erase(pattern);
        EXPECT_EQ(binding->GetSegments()[0]->IsValid(), test.valid);
        EXPECT_EQ(binding->IsValid(), test.valid);
        // The erased pattern goes back into the list so that DeleteAll in TearDown finds it.
        if (!test.onGarment)
            editor->GetPatterns().push_back(pattern);
    }
    // A binding without segments is not valid, although it holds no invalid segment either.
    EXPECT_FALSE(NewBinding()->IsValid());
}

TEST_F(BindingTest, IsOnPatternsCountsThePatternsCarryingSegments)
{
    Pattern* a = AddPattern();
    Pattern* b = AddPattern();
    Pattern* elsewhere = AddPattern();
    Binding* binding = NewBinding();
    AddSegment(*binding, LineOn(a, 0, 0, 1, true));
    AddSegment(*binding, LineOn(b, 0, 0, 1, true));
    // The flag is an output. It starts true, so the false after the first call proves that the
    // call wrote it: a is only one of the two carrying patterns. The second call names both, in
    // another order, and sets it back to true.
    bool all = true;
    EXPECT_TRUE(binding->IsOnPatterns({a, elsewhere}, all));
    EXPECT_FALSE(all);
    EXPECT_TRUE(binding->IsOnPatterns({b, a}, all));
    EXPECT_TRUE(all);
    EXPECT_FALSE(binding->IsOnPatterns({elsewhere}, all));
    EXPECT_FALSE(all);
}

// A linked copy without a line of the binding gets one over the same
// outline line; a line off the garment is dropped.
TEST_F(BindingTest, LineChangesFollowTheLinkedCopiesOfThePatterns)
{
    Pattern* a = AddPattern();
    Pattern* copy = AddPattern();
    Pattern* gone = AddPattern();
    a->LinkWith(copy);
    Binding* binding = NewBinding();
    ThickParametricLine* onA = LineOn(a, 2, 1, 0, false);
    ThickParametricLine* onGone = LineOn(gone, 0, 0, 1, true);
    AddSegment(*binding, onA);
    AddSegment(*binding, onGone);
    // Now two things are out of step: the linked copy has no line of the binding, and onGone lies
    // on a pattern outside the garment.
    editor->GetPatterns().Erase(gone);
    EXPECT_TRUE(binding->NeedsRebuild());

    std::vector<ThickParametricLine*> add;
    std::vector<ThickParametricLine*> drop;
    binding->CollectLineChanges(add, drop);
    EXPECT_EQ(drop, std::vector<ThickParametricLine*>{onGone});
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0]->GetShape(), copy);
    EXPECT_EQ(add[0]->GetStartLine(), copy->GetLineList()[2]);
    EXPECT_EQ(add[0]->GetEndLine(), copy->GetLineList()[2]);
    // onA runs backwards over edge 2, from 1 to 0. The new line takes over ratio and direction, so
    // the copy is bound the same way round.
    EXPECT_EQ(add[0]->GetStartRatio(), 1.0f);
    EXPECT_FALSE(add[0]->GetDirection());

    // Once the copy carries a line of the binding it gets no other.
    binding->GetLines().AddLine(add[0]);
    add.clear();
    drop.clear();
    binding->CollectLineChanges(add, drop);
    EXPECT_TRUE(add.empty());
    // The link is undone, and the erased pattern put back, before TearDown deletes the patterns.
    static_cast<Instance*>(a)->Unlink(true);
    editor->GetPatterns().push_back(gone);
}

// A removed segment takes its sewing group along and is the caller's; the
// binding deletes the segments it holds, whose strips leave their patterns.
TEST_F(BindingTest, SegmentsOwnTheirLinesAndStrips)
{
    Pattern* a = AddPattern();
    Pattern* b = AddPattern();
    Binding* binding = NewBinding();
    AddSegment(*binding, LineOn(a, 0, 0, 1, true));
    AddSegment(*binding, LineOn(b, 0, 0, 1, true));
    BindingSegment* first = binding->GetSegments()[0].get();
    SeamLinePairGroup* group = first->GetSeamGroup();

    // Ownership passes to the caller, so the segment outlives its removal. A second removal with
    // the same pointer finds nothing and gives null.
    std::unique_ptr<BindingSegment> taken = binding->RemoveSegment(first);
    EXPECT_EQ(taken.get(), first);
    EXPECT_FALSE(binding->GetSeamGroups().Contains(group));
    EXPECT_EQ(binding->RemoveSegment(first), nullptr);
    binding->AddSegment(std::move(taken));
    // Added again, the segment's group goes to the end of the binding's groups, behind that of the
    // second segment.
    EXPECT_EQ(binding->GetSeamGroups().back(), group);

    // The binding leaves the editor's list before it is deleted by hand; otherwise DeleteAll in
    // TearDown would meet a dangling pointer.
    editor->GetBindings().clear();
    delete binding;
    EXPECT_TRUE(a->listInnerShape.empty());
    EXPECT_TRUE(b->listInnerShape.empty());
    EXPECT_TRUE(a->GetChildren().empty());
}
