// Before meshing, the outline points are laid so that both sides of every
// seam pair carry the same points at corresponding places, whatever the
// patterns' particle distances and line breaks.
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/SeamEditorTest.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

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
        // Each segment then counts its inner points, its outline range is
        // that of its end points and its points' parameters rise along it.
        for (const Pattern* pattern : patterns) {
            for (const Segment* segment : pattern->GetSegmentList()) {
                EXPECT_EQ(segment->GetMeshPointCount() + 2, segment->GetPlaces().size());
                EXPECT_EQ(segment->GetStart(false), segment->GetStart(true));
                EXPECT_EQ(segment->GetEnd(false), segment->GetEnd(true));
                const UBPOnSegmentList& places = segment->GetPlaces();
                for (size_t i = 1; i < places.size(); ++i)
                    EXPECT_LT(places[i - 1]->GetOutlineParam(), places[i]->GetOutlineParam());
            }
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

// An internal line along the bottom edge shares its points with the outline
// (a temporary seam joins them); the matching on the laid points puts the
// line's segments in one set with the pieces of the outline they lie on.
// Both sides hold several points on one segment each: the matched positions
// must come one per covered segment, as the walk takes them, or the seam is
// left out.
TEST_F(RemeshingTest, AnInternalLineAlongTheOutlineSharesItsSetWithTheOutline)
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0, 0, 100, 100));
    Shape2D* inner = QuilvanixTest::AddInner(
        *pattern, new Shape2D(std::vector<vec2>{vec2(20, 0.3f), vec2(80, 0.3f)}, pattern.get(), false, false, false));
    const std::vector<Pattern*> patterns{pattern.get()};
    SeamLinePairGroupList groups(false);
    ASSERT_TRUE(editor().RemeshPatternsForSewing(true, patterns, groups));

    ASSERT_FALSE(inner->GetSegmentList().empty());
    for (const Segment* segment : inner->GetSegmentList()) {
        const SegmentSet* set = segment->GetSegmentSet();
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(set->HasSegmentOnShape(pattern.get())) << "the line shares no set with the outline";
    }
    EXPECT_TRUE(pattern->CheckSegmentPoints());
    EXPECT_TRUE(pattern->GenerateMesh());
}

// Two internal lines joined at inner points of both: each is cut there, so
// that the joint is a boundary of their segments; the outline, which holds
// no joint, keeps its segments.
TEST_F(RemeshingTest, RecuttingCutsBothLinesAtTheirJoint)
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0, 0, 100, 100));
    Shape2D* across = QuilvanixTest::AddInner(
        *pattern, new Shape2D(std::vector<vec2>{vec2(20, 50), vec2(80, 50)}, pattern.get(), false, false, false));
    Shape2D* down = QuilvanixTest::AddInner(
        *pattern, new Shape2D(std::vector<vec2>{vec2(30, 20), vec2(30, 80)}, pattern.get(), false, false, false));
    pattern->BuildSegmentGraph();
    ASSERT_EQ(across->GetSegmentList().size(), 1u);
    ASSERT_EQ(down->GetSegmentList().size(), 1u);
    const size_t outline = pattern->GetSegmentList().size();
    const size_t placesAcross = across->GetSegmentList()[0]->GetPlaces().size();
    ASSERT_GT(placesAcross, 2u);
    UBP* joint = across->GetSegmentList()[0]->GetPlaces()[1]->GetUBP();
    down->GetSegmentList()[0]->GetPlaces()[1]->GetUBP()->MergeInto(joint);

    pattern->RecutSegments(1);
    EXPECT_EQ(pattern->GetSegmentList().size(), outline);
    for (Shape2D* line : {across, down}) {
        ASSERT_EQ(line->GetSegmentList().size(), 2u);
        const Segment* first = line->GetSegmentList()[0];
        const Segment* second = line->GetSegmentList()[1];
        EXPECT_EQ(first->GetPlaces().back()->GetUBP(), joint);
        EXPECT_EQ(second->GetPlaces().front()->GetUBP(), joint);
        EXPECT_EQ(first->GetMeshPointCount() + 2, first->GetPlaces().size());
        EXPECT_EQ(second->GetMeshPointCount() + 2, second->GetPlaces().size());
        EXPECT_EQ(first->GetEnd(false), second->GetStart(false));
    }
    EXPECT_EQ(across->GetSegmentList()[0]->GetPlaces().size() + across->GetSegmentList()[1]->GetPlaces().size(),
              placesAcross + 1);
    EXPECT_TRUE(pattern->CheckSegmentPoints());
}

// Re-cutting first drops a place that repeats its predecessor's point (a
// join can leave one behind), which the later stage leaves to the check.
TEST_F(RemeshingTest, RecuttingDropsARepeatedPlaceOnlyInTheFirstStage)
{
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        std::unique_ptr<Pattern> pattern = MakeEdgePattern({0, 100});
        pattern->BuildSegmentGraph();
        Segment* bottom = pattern->GetSegmentList()[0];
        const size_t places = bottom->GetPlaces().size();
        ASSERT_GT(places, 3u);
        bottom->GetPlaces().insert(bottom->GetPlaces().begin() + 2, new UBPOnSegment(*bottom->GetPlaces()[1]));
        pattern->RecutSegments(stage);
        EXPECT_EQ(bottom->GetPlaces().size(), stage == 0 ? places : places + 1);
        EXPECT_EQ(pattern->CheckSegmentPoints(), stage == 0);
        // No point of the outline is held by two segments, so nothing is cut.
        EXPECT_EQ(pattern->GetSegmentList().size(), 4u);
    }
}
