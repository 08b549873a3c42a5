// An internal line laid along a stretch of the outline is tied to it at
// both of its ends: the stretch between the two ties becomes a temporary
// seam, so that the outline and the line share their mesh points there.
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"
#include "support/SeamEditorTest.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

class VirtualSeamGroupsTest : public QuilvanixTest::SeamEditorTest {
protected:
    // A 100 mm square with an open internal line from a to b.
    Shape2D* MakePattern(const vec2& a, const vec2& b)
    {
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        return AddInner(*pattern, new Shape2D(std::vector<vec2>{a, b}, pattern.get(), false, false, false));
    }

    std::unique_ptr<Pattern> pattern;
};

struct GroupCase {
    vec2 a;
    vec2 b;
    size_t groups;
    const char* what;
};

} // namespace

TEST_F(VirtualSeamGroupsTest, TwoTiesOfTheSameLinesOverEqualStretchesMakeOneSeam)
{
    const GroupCase cases[] = {
        {vec2(20, 0.3f), vec2(80, 0.3f), 1, "parallel 0.3 mm above the bottom edge"},
        {vec2(20, 0.3f), vec2(80, 3.0f), 0, "only one end reaches the edge"},
        {vec2(20, 50), vec2(80, 50), 0, "neither end reaches the outline"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        Shape2D* inner = MakePattern(c.a, c.b);
        pattern->ApplyWorldTransformToLines(true);
        PatternEditor::BuildVirtualSeamPoints({pattern.get()}, {});
        SeamLinePairGroupList groups(true);
        pattern->CollectVirtualSeamGroups(groups);
        ASSERT_EQ(groups.size(), c.groups);
        if (c.groups == 0)
            continue;
        ASSERT_EQ(groups[0]->GetSeamLinePairs().size(), 1u);
        SeamLinePair& pair = *groups[0]->GetSeamLinePairs()[0];
        const SeamLine* onInner = &pair.GetSide1();
        const SeamLine* onOutline = &pair.GetSide2();
        if (onInner->GetShape() != inner)
            std::swap(onInner, onOutline);
        EXPECT_EQ(onInner->GetShape(), inner);
        EXPECT_EQ(onOutline->GetShape(), pattern.get());
        EXPECT_TRUE(onInner->IsVirtualSeam());
        EXPECT_TRUE(onOutline->IsVirtualSeam());
        EXPECT_NEAR(onInner->GetLength(false), 60.0f, 0.01f);
        EXPECT_NEAR(onOutline->GetLength(false), 60.0f, 0.01f);
        EXPECT_NEAR(onOutline->GetStartOutlineParameter(false), 0.05f, 1e-4f);
        EXPECT_NEAR(onOutline->GetEndOutlineParameter(false), 0.2f, 1e-4f);
        // The ties are spent: asking again makes no second seam.
        SeamLinePairGroupList again(true);
        pattern->CollectVirtualSeamGroups(again);
        EXPECT_TRUE(again.empty());
    }
}

// After the re-mesh the internal line's points are points of the outline:
// the temporary seam joined them pairwise.
TEST_F(VirtualSeamGroupsTest, RemeshJoinsTheLineToTheOutline)
{
    Shape2D* inner = MakePattern(vec2(20, 0.3f), vec2(80, 0.3f));
    const std::vector<Pattern*> patterns{pattern.get()};
    SeamLinePairGroupList groups(false);
    ASSERT_TRUE(editor().RemeshPatternsForSewing(true, patterns, groups));

    std::set<const UBP*> outline;
    for (const Segment* segment : pattern->GetSegmentList()) {
        for (const UBPOnSegment* place : segment->GetPlaces())
            outline.insert(place->GetUBP());
    }
    size_t places = 0;
    for (const Segment* segment : inner->GetSegmentList()) {
        for (const UBPOnSegment* place : segment->GetPlaces()) {
            ++places;
            EXPECT_TRUE(outline.count(place->GetUBP())) << "a point of the internal line is not on the outline";
        }
    }
    EXPECT_GT(places, 2u);
    EXPECT_TRUE(pattern->listVirtualSeamPointPair->empty());
}
