// Before meshing, the outline points are laid so that both sides of every
// seam pair carry the same points at corresponding places, whatever the
// patterns' particle distances and line breaks.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/SeamLine.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Segment.h"
#include "Source/PatternEditor/SegmentSet.h"
#include "Source/PatternEditor/UBP.h"
#include "support/SeamEditorTest.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;

namespace {

const vec3 kColor(0.0f, 0.0f, 1.0f);

// Side 0 over the bottom lines of a, side 1 over those of b, in the given
// directions.
std::unique_ptr<SeamLinePairGroup> SewBottoms(Pattern& a, size_t linesA, Pattern& b, size_t linesB, bool forwardB)
{
    return QuilvanixTest::SewRuns(a, 0, linesA - 1, b, 0, linesB - 1, forwardB, 0.0f, kColor);
}

// The points along the side: each covered segment's places, a place the
// next segment starts with counted once.
size_t PointsAlong(SeamLine& line)
{
    size_t points = 1;
    for (const Segment* segment : line.GetCoveredSegments())
        points += segment->GetPlaces().size() - 1;
    return points;
}

using RemeshingTest = QuilvanixTest::SeamEditorTest;

struct RemeshCase {
    std::vector<float> edgeA;
    std::vector<float> edgeB;
    float distanceB;
    bool forwardB;
    const char* what;
};

} // namespace

TEST_F(RemeshingTest, EverySeamPairSeesEqualPointsOnBothSides)
{
    const RemeshCase cases[] = {
        {{0, 100}, {0, 100}, 10.0f, true, "one line each, the same particle distance"},
        {{0, 100}, {0, 30, 100}, 5.0f, true, "a break on one side and a finer distance"},
        {{0, 60, 100}, {0, 25, 100}, 10.0f, false, "breaks on both sides, the second side reversed"},
        {{0, 100}, {0, 35, 70, 120}, 3.0f, true, "a longer side with two breaks"},
    };
    for (const RemeshCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Pattern> a = MakeEdgePattern(c.edgeA);
        std::unique_ptr<Pattern> b = MakeEdgePattern(c.edgeB);
        b->SetEdgeLength(c.distanceB);
        const std::vector<Pattern*> patterns{a.get(), b.get()};
        std::unique_ptr<SeamLinePairGroup> group =
            SewBottoms(*a, c.edgeA.size() - 1, *b, c.edgeB.size() - 1, c.forwardB);
        SeamLinePairGroupList groups(false);
        groups.push_back(group.get());

        ASSERT_TRUE(editor().RemeshPatternsForSewing(true, patterns, groups));
        SeamLinePair* pair = group->GetSeamLinePairs()[0];
        EXPECT_FALSE(pair->HasPointMergeFailed());
        SeamLine& m = pair->GetSide1();
        SeamLine& l = pair->GetSide2();
        ASSERT_TRUE(m.CollectSegments(true));
        ASSERT_TRUE(l.CollectSegments(true));
        ASSERT_EQ(m.GetCoveredSegments().size(), l.GetCoveredSegments().size());
        // The second matching starts from one set per segment and joins the
        // sides' segments again; the laid points stay marked as laid.
        for (size_t k = 0; k < m.GetCoveredSegments().size(); ++k) {
            const Segment* sm = m.GetCoveredSegments()[k];
            const Segment* sl = l.GetCoveredSegments()[k];
            EXPECT_EQ(sm->GetPlaces().size(), sl->GetPlaces().size());
            EXPECT_EQ(sm->GetSegmentSet(), sl->GetSegmentSet());
            for (const Segment* segment : {sm, sl}) {
                for (const UBPOnSegment* place : segment->GetPlaces())
                    EXPECT_TRUE(place->GetUBP()->IsMarked());
            }
        }
        EXPECT_EQ(PointsAlong(m), PointsAlong(l));
        EXPECT_GT(PointsAlong(m), 2u);
        // Each segment then counts its inner points.
        for (const Pattern* pattern : patterns) {
            for (const Segment* segment : pattern->GetSegmentList())
                EXPECT_EQ(segment->GetMeshPointCount() + 2, segment->GetPlaces().size());
        }
        // Meshed from there, the pair sews every point of one side to one of
        // the other.
        for (Pattern* pattern : patterns)
            ASSERT_TRUE(pattern->GenerateMesh());
        pair->RebuildMeshPointIndices(nullptr);
        EXPECT_EQ(pair->GetSewnPointCount(), PointsAlong(m));
        groups.Clear(false);
    }
}

// A file can hold an outline with two points in one place: the line between
// them has no length and no segment to lie on, and its points coincide. The
// sewing then fails with a log line instead of stopping the program on an
// assertion.
TEST_F(RemeshingTest, CoincidingOutlinePointsFailTheSewing)
{
    std::unique_ptr<Pattern> a = MakeEdgePattern({0, 100});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0, 50, 50, 100});
    const std::vector<Pattern*> patterns{a.get(), b.get()};
    std::unique_ptr<SeamLinePairGroup> group = SewBottoms(*a, 1, *b, 3, true);
    SeamLinePairGroupList groups(false);
    groups.push_back(group.get());
    QuilvanixTest::WarningCapture warnings;
    EXPECT_FALSE(editor().RemeshPatternsForSewing(true, patterns, groups));
    EXPECT_TRUE(warnings.Contains(QStringLiteral("two outline points in one place")));
    groups.Clear(false);
}

// Meshing a pattern again after the re-mesh for sewing keeps the point
// counts that both sides of a seam were given, rather than cutting each
// outline anew at its own particle distance (7 points on one side against
// 35 on the other); an edit that needs a re-mesh lets the pattern cut it anew.
TEST_F(RemeshingTest, MeshingAgainKeepsTheUnifiedPointCounts)
{
    std::unique_ptr<Pattern> a = MakeEdgePattern({0, 100});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0, 100});
    b->SetEdgeLength(3.0f);
    const std::vector<Pattern*> patterns{a.get(), b.get()};
    std::unique_ptr<SeamLinePairGroup> group = SewBottoms(*a, 1, *b, 1, true);
    SeamLinePairGroupList groups(false);
    groups.push_back(group.get());
    ASSERT_TRUE(editor().RemeshPatternsForSewing(true, patterns, groups));
    for (Pattern* pattern : patterns)
        ASSERT_TRUE(pattern->Remesh(false, false));
    SeamLinePair* pair = group->GetSeamLinePairs()[0];
    ASSERT_TRUE(pair->GetSide1().CollectSegments(true));
    ASSERT_TRUE(pair->GetSide2().CollectSegments(true));
    EXPECT_EQ(PointsAlong(pair->GetSide1()), PointsAlong(pair->GetSide2()));
    pair->RebuildMeshPointIndices(nullptr);
    EXPECT_EQ(pair->GetSewnPointCount(), PointsAlong(pair->GetSide1()));

    // Marked for a re-mesh, the pattern no longer trusts the laid points.
    Shape2D::MarkForUpdateDefault(a.get(), 5);
    EXPECT_FALSE(a->HasSegmentsLaidForSewing());
    EXPECT_TRUE(b->HasSegmentsLaidForSewing());
    ASSERT_TRUE(a->Remesh(false, false));
    ASSERT_FALSE(a->GetSegmentList().empty());
    EXPECT_EQ(a->GetSegmentList()[0]->GetMeshPointCount(), 5u);
    groups.Clear(false);
}
