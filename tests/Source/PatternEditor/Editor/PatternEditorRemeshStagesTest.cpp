// The stages of the re-mesh for sewing that look after the seams' covered
// segments and the inner shapes' segments: temporary seams between segments
// that run between the same points, inner-shape pieces left out of the
// cloth, and seam segments dropped where there is no cloth.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"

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
#include "support/SeamEditorTest.h"
#include "support/WarningCapture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::Rect;

namespace {

using RemeshStagesTest = QuilvanixTest::SeamEditorTest;

// Checks how the sewing re-mesh decides which segments are sewn and which are left out of the
// cloth. Patterns are built from plain points and cut into segments by BuildSegmentGraph, then one
// stage of the editor or the whole re-mesh runs and the covered segments of the seam sides are
// read back. The mark on a segment links the stages: UpdateInternalShapeSegments sets it where
// there is no cloth, and PruneSeamSegments takes marked segments out of a seam. Seam sides hold
// plain pointers to segments, so a new cut of the outlines makes an earlier collection stale.
Shape2D* AddOpenLine(Pattern& pattern, const std::vector<vec2>& points)
{
    return AddInner(pattern, new Shape2D(points, &pattern, false, false, false));
}

// The point of the shape's segments at the position (world), null when none.
UBP* PointAt(Shape2D& shape, const vec2& position)
{
    for (Segment* segment : shape.GetSegmentList()) {
        for (UBPOnSegment* place : segment->GetPlaces()) {
            const vec2 d = place->GetPosition() - position;
            // Positions are floats, so a place counts as a match within 0.01 of the one asked for,
            // and the first match ends the search.
            if (std::hypot(d.x, d.y) < 0.01f)
                return place->GetUBP();
        }
    }
    return nullptr;
}

// Compares pointers without following them, so it may be asked about segments that are already
// deleted. A side that covers nothing passes.
bool CoversOnlyLiveSegments(const SeamLine& line)
{
    const SegmentList& live = line.GetShape()->GetSegmentList();
    return std::all_of(line.GetCoveredSegments().begin(), line.GetCoveredSegments().end(), [&live](Segment* segment) {
        return std::find(live.begin(), live.end(), segment) != live.end();
    });
}

struct CoincidentCase {
    std::vector<vec2> line;
    // Inner points laid on the line's segments and on the outline's
    // stretch from x = 20 to 60; -1 keeps the particle distance's.
    int linePoints;
    int outlinePoints;
    size_t groups;
    const char* what;
};

} // namespace

TEST_F(RemeshStagesTest, SegmentsBetweenTheSamePointsAlongOneCourseAreSewnOnce)
{
    // A seam takes two shared ends, the same course and at least one side without inner points: 0
    // against 3 gives one group, 2 against 3 gives none. The line over (40, 10) shares both ends
    // but not the course; the one to (60, 5) shares only its start.
    const CoincidentCase cases[] = {
        {{vec2(20, 0), vec2(60, 0)}, 0, 0, 1, "a line on the outline, neither with points inside: one seam, not two"},
        {{vec2(60, 0), vec2(20, 0)}, 0, 0, 1, "the line runs against the outline"},
        {{vec2(20, 0), vec2(60, 0)}, 0, 3, 1, "the outline has points inside, the line none"},
        {{vec2(20, 0), vec2(60, 0)}, 2, 3, 0, "both have points inside: each is meshed from its own"},
        {{vec2(20, 0), vec2(40, 10), vec2(60, 0)}, 0, 0, 0, "the line leaves the chord between the points"},
        {{vec2(20, 0), vec2(60, 5)}, 0, 0, 0, "only one end is shared"},
    };
    for (const CoincidentCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Pattern> pattern = MakeEdgePattern({0, 20, 60, 100});
        Shape2D* inner = AddOpenLine(*pattern, c.line);
        // The order matters: the segments must exist before a point count can be set on them, and
        // the counts must stand before LaySegmentPoints lays the points.
        pattern->BuildSegmentGraph();
        for (Segment* segment : inner->GetSegmentList())
            segment->SetMeshPointCount(static_cast<uint32_t>(c.linePoints));
        for (Segment* segment : pattern->GetSegmentList()) {
            if (segment->GetLine() == pattern->GetLineList()[1])
                segment->SetMeshPointCount(static_cast<uint32_t>(c.outlinePoints));
        }
        pattern->LaySegmentPoints();

        SeamLinePairGroupList groups(true);
        editor().CollectOutlineSeamGroups({pattern.get()}, groups);
        ASSERT_EQ(groups.size(), c.groups);
        for (SeamLinePairGroup* group : groups) {
            ASSERT_EQ(group->GetSeamLinePairs().size(), 1u);
            SeamLinePair& pair = *group->GetSeamLinePairs()[0];
            SeamLine& a = pair.GetSide1();
            SeamLine& b = pair.GetSide2();
            // One side lies on the inner line and the other on the outline; a seam of a shape with
            // itself would not tie the two together.
            EXPECT_NE(a.GetShape(), b.GetShape());
            ASSERT_TRUE(a.CollectSegments(true));
            ASSERT_TRUE(b.CollectSegments(true));
            // Both sides run from the same point to the same point.
            EXPECT_EQ(a.GetFirstPoint(), b.GetFirstPoint());
            EXPECT_EQ(a.GetLastPoint(), b.GetLastPoint());
            // 40 is the stretch from x = 20 to x = 60.
            EXPECT_NEAR(a.GetLength(false), 40.0f, 0.01f);
            EXPECT_NEAR(b.GetLength(false), 40.0f, 0.01f);
            EXPECT_TRUE(pair.IsUsable(true, true));
        }
    }
}

// Inner lines that reach out of the pattern or into a hole are no cloth:
// those pieces and their points stay out of the mesh, the points they share
// with the outline or the hole stay in.
TEST_F(RemeshStagesTest, InnerShapePiecesOutsideThePatternOrInAHoleAreLeftOutOfTheMesh)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    // The last argument makes the inner square a hole, so there is no cloth between 40 and 60 in
    // both directions.
    AddInner(pattern, Rect(40, 40, 60, 60), true);
    struct LineCase {
        vec2 a;
        vec2 b;
        // The mark expected on the line's segments: true where they run over no cloth.
        bool marked;
        const char* what;
    };
    const LineCase lines[] = {
        {vec2(10, 10), vec2(30, 30), false, "inside the pattern"},
        {vec2(120, 10), vec2(130, 30), true, "beside the pattern"},
        {vec2(45, 45), vec2(55, 55), true, "inside the hole"},
        {vec2(0, 0), vec2(-20, -20), true, "from a corner of the outline outwards"},
        {vec2(40, 40), vec2(20, 20), false, "from a corner of the hole into the cloth"},
        {vec2(60, 60), vec2(50, 50), true, "from a corner of the hole into it"},
    };
    // Kept in the order of the cases, so that index i below names the same line in both lists.
    std::vector<Shape2D*> shapes;
    for (const LineCase& line : lines)
        shapes.push_back(AddOpenLine(pattern, {line.a, line.b}));
    pattern.BuildSegmentGraph();
    // The matching leaves marks on the points it laid.
    UBP* inside = PointAt(*shapes[0], vec2(10, 10));
    ASSERT_NE(inside, nullptr);
    // This point lies on the cloth, so the stage has to clear old marks as well as set new ones.
    inside->SetMarked(true);

    pattern.UpdateInternalShapeSegments();

    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(lines[i].what);
        // Without segments the loop below would check nothing and the case would pass.
        ASSERT_FALSE(shapes[i]->GetSegmentList().empty());
        for (const Segment* segment : shapes[i]->GetSegmentList())
            EXPECT_EQ(segment->IsMarked(), lines[i].marked);
    }
    EXPECT_FALSE(inside->IsMarked());
    // A marked segment does not pass its mark to both ends. The line from (0, 0) to (-20, -20) is
    // marked together with its outer end, but the outline still needs the corner they share. The
    // same goes for (60, 60) on the hole's edge against (50, 50) inside it.
    EXPECT_TRUE(PointAt(*shapes[3], vec2(-20, -20))->IsMarked());
    EXPECT_FALSE(PointAt(pattern, vec2(0, 0))->IsMarked());
    EXPECT_TRUE(PointAt(*shapes[5], vec2(50, 50))->IsMarked());
    EXPECT_FALSE(PointAt(*shapes[5], vec2(60, 60))->IsMarked());

    ASSERT_TRUE(pattern.GenerateMesh());
    for (int v = 0; v < pattern.GetMesh2DVertexCount(); ++v) {
        const vec2 p = pattern.GetMesh2DPosition(v);
        // The bounds are widened by 0.01 so that vertices on the outline pass despite rounding.
        EXPECT_TRUE(p.x >= -0.01f && p.x <= 100.01f && p.y >= -0.01f && p.y <= 100.01f) << p.x << ", " << p.y;
        // The hole is narrowed by 0.01 instead: a vertex on its edge at x = 40 is allowed, one at
        // (50, 50) is not.
        EXPECT_FALSE(p.x > 40.01f && p.x < 59.99f && p.y > 40.01f && p.y < 59.99f) << p.x << ", " << p.y;
    }
}

namespace {

// One pair along the bottoms of two edge patterns, with its segments laid
// and collected.
class SeamSegmentsTest : public RemeshStagesTest {
protected:
    // May be called again within a test; the earlier seam is dropped first, and pointers taken
    // from it are no longer valid.
    void Sew(const std::vector<float>& edgeA, const std::vector<float>& edgeB)
    {
        // The group goes before the patterns its lines lie on.
        groups.Clear(false);
        group.reset();
        a = MakeEdgePattern(edgeA);
        b = MakeEdgePattern(edgeB);
        a->BuildSegmentGraph();
        b->BuildSegmentGraph();
        // A run is given by its first and last line. Four edge points make three lines, so the
        // last index is 4 - 2 = 2.
        group = QuilvanixTest::SewRuns(*a, 0, edgeA.size() - 2, *b, 0, edgeB.size() - 2);
        groups.push_back(group.get());
        pair = group->GetSeamLinePairs()[0];
        ASSERT_TRUE(pair->GetSide1().CollectSegments(false));
        ASSERT_TRUE(pair->GetSide2().CollectSegments(false));
    }
    void TearDown() override
    {
        groups.Clear(false);
        RemeshStagesTest::TearDown();
    }

    // Members are destroyed in reverse order, so the group still goes before the patterns when a
    // test ends.
    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<SeamLinePairGroup> group;
    // The unique_ptr above owns the group, so the list is built and cleared with false and must
    // not delete it.
    SeamLinePairGroupList groups{false};
    SeamLinePair* pair = nullptr;
};

} // namespace

TEST_F(SeamSegmentsTest, MarkedSegmentsLeaveBothSidesAtTheSamePositions)
{
    Sew({0, 30, 60, 100}, {0, 30, 60, 100});
    // Copies, because the pruning changes the lists the sides hand out.
    const std::vector<Segment*> sideA = pair->GetSide1().GetCoveredSegments();
    const std::vector<Segment*> sideB = pair->GetSide2().GetCoveredSegments();
    ASSERT_EQ(sideA.size(), 3u);
    ASSERT_EQ(sideB.size(), 3u);
    // Only side 2 is marked, yet position 1 has to leave side 1 as well: segments are sewn by
    // position, and dropping one alone would join the third segment of one side to the second of
    // the other.
    sideB[1]->SetMarked(true);

    EXPECT_TRUE(editor().PruneSeamSegments(true, groups));
    EXPECT_EQ(pair->GetSide1().GetCoveredSegments(), (std::vector<Segment*>{sideA[0], sideA[2]}));
    EXPECT_EQ(pair->GetSide2().GetCoveredSegments(), (std::vector<Segment*>{sideB[0], sideB[2]}));
}

TEST_F(SeamSegmentsTest, SidesOfUnequalSegmentCountsAreLeftUnsewnAndFailOnlyWhenEveryPairWasMatched)
{
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "all" : "changed patterns only");
        // Sewn anew on each pass, since the pass before emptied both sides. The cuts give three
        // segments against two, which cannot be paired by position.
        Sew({0, 30, 60, 100}, {0, 50, 100});
        QuilvanixTest::WarningCapture warnings;
        ASSERT_EQ(pair->GetSide1().GetCoveredSegments().size(), 3u);
        ASSERT_EQ(pair->GetSide2().GetCoveredSegments().size(), 2u);
        // The flag changes only the result: with true the mismatch is a failure, with false the
        // call succeeds. The warning and the emptied sides are the same in both passes.
        EXPECT_EQ(editor().PruneSeamSegments(all, groups), !all);
        EXPECT_TRUE(warnings.Contains(QStringLiteral("left unsewn")));
        EXPECT_TRUE(pair->GetSide1().GetCoveredSegments().empty());
        EXPECT_TRUE(pair->GetSide2().GetCoveredSegments().empty());
    }
}

TEST_F(SeamSegmentsTest, OnlyPairsThatAreNotUsableLoseTheirSegments)
{
    Sew({0, 30, 60, 100}, {0, 30, 60, 100});
    // The first call finds a usable pair and must leave its three segments alone; the failed merge
    // then makes the same pair unusable.
    editor().ClearUnusableSeamSegments(groups, true);
    EXPECT_EQ(pair->GetSide1().GetCoveredSegments().size(), 3u);
    pair->SetPointMergeFailed(true);
    editor().ClearUnusableSeamSegments(groups, true);
    EXPECT_TRUE(pair->GetSide1().GetCoveredSegments().empty());
    EXPECT_TRUE(pair->GetSide2().GetCoveredSegments().empty());
}

// A pair switched off keeps nothing of an earlier re-mesh: its segments
// were deleted when the outlines were cut again.
TEST_F(SeamSegmentsTest, APairSwitchedOffCoversNoSegmentOfAnEarlierRemesh)
{
    // The cuts at 30 and 60 do not meet the one at 40, so the re-mesh has to cut the outlines
    // again, which replaces the segments collected by Sew.
    Sew({0, 30, 60, 100}, {0, 40, 100});
    const std::vector<Pattern*> patterns{a.get(), b.get()};
    ASSERT_TRUE(editor().RemeshPatternsForSewing(true, patterns, groups));
    // Makes sure the side holds segments that can go stale; otherwise the checks at the end would
    // prove nothing.
    ASSERT_FALSE(pair->GetSide1().GetCoveredSegments().empty());
    pair->SetPointMergeFailed(true);
    // The result is left unchecked, as this test is about the pointers left in the two sides.
    editor().RemeshPatternsForSewing(true, patterns, groups);
    EXPECT_TRUE(CoversOnlyLiveSegments(pair->GetSide1()));
    EXPECT_TRUE(CoversOnlyLiveSegments(pair->GetSide2()));
}

// A seam over an internal line that runs on beyond its pattern sews only the
// piece on the cloth: the piece outside has no mesh vertices to sew.
TEST_F(RemeshStagesTest, ASeamOverAnInnerLineLeavingThePatternSewsOnlyThePieceOnTheCloth)
{
    Pattern a(Rect(0, 0, 100, 100));
    // The middle point lies on the pattern's right edge at x = 100, so the first line is on the
    // cloth and the second, from 100 to 140, is outside.
    Shape2D* inner = AddOpenLine(a, {vec2(60, 50), vec2(100, 50), vec2(140, 50)});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0, 40, 80});
    SeamLine m;
    SeamLine l;
    const vec3 color(0.0f, 0.0f, 1.0f);
    // The seam covers both inner lines from start to end, 80 long, against an edge of the same
    // length cut at 40. The pieces therefore match one to one.
    m.Setup(inner, color, inner->GetLineList()[0], inner->GetLineList()[1], 0.0f, 1.0f, true);
    l.Setup(b.get(), color, b->GetLineList()[0], b->GetLineList()[1], 0.0f, 1.0f, true);
    SeamLinePairGroup group;
    group.AddSeamLinePair(new SeamLinePair(m, l));
    SeamLinePairGroupList groups(false);
    groups.push_back(&group);
    const std::vector<Pattern*> patterns{&a, b.get()};

    ASSERT_TRUE(editor().RemeshPatternsForSewing(true, patterns, groups));
    SeamLinePair* pair = group.GetSeamLinePairs()[0];
    // Losing the piece from 100 to 140 takes its partner, the edge from 40 to 80, out of the other
    // side too.
    ASSERT_EQ(pair->GetSide1().GetCoveredSegments().size(), 1u);
    ASSERT_EQ(pair->GetSide2().GetCoveredSegments().size(), 1u);
    const Segment* onCloth = pair->GetSide1().GetCoveredSegments()[0];
    EXPECT_FALSE(onCloth->IsMarked());
    // Both meshes must exist before the pair looks up its vertex indices.
    for (Pattern* pattern : patterns)
        ASSERT_TRUE(pattern->GenerateMesh());
    pair->RebuildMeshPointIndices(nullptr);
    // One sewn point for each place on the remaining piece, its two ends included.
    EXPECT_EQ(pair->GetSewnPointCount(), onCloth->GetPlaces().size());
    // The group is a local object, so the list lets go of it without deleting.
    groups.Clear(false);
}
