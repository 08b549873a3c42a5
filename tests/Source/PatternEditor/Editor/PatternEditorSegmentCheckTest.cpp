/*
 * Runs the segment check on small hand-built patterns and reads the outcome back from the vertices
 * of their segments. A pattern gets a name and a very large edge length, then an optional hole or
 * open lines, and Check builds the segment graph before it calls the check, because the check
 * works on that graph. The table covers the refusal messages and the joining of a line's end to
 * the outline, while the separate tests look at vertices shared between internal lines and at an
 * empty list. A check that passes has to leave the caller's message as it was.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

// Both texts end with the name that MakePattern sets, so changing the name there breaks these
// comparisons.
const QString kTooClose = QStringLiteral(
    "Pattern segments are too close. Please move them further apart from each other.Pattern Name: Front");
const QString kIntersecting = QStringLiteral(
    "Pattern outlines are intersecting. Please decrease the Particle Distance of the Pattern. Pattern Name: Front");

// A named pattern whose segments have no interior points, so that every
// vertex is a line end or one the check made.
std::unique_ptr<Pattern> MakePattern(const std::vector<vec2>& outline)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    auto pattern = std::make_unique<Pattern>(outline);
    pattern->SetName(QStringLiteral("Front"));
    // The longest side in these tests is about 111.8 mm, the slanted ones of the tooClose outline,
    // so at 1000 mm no side is long enough to be divided.
    pattern->SetEdgeLength(1000.0f);
    return pattern;
}

Shape2D* AddOpenLine(Pattern& pattern, const std::vector<vec2>& points)
{
    return AddInner(pattern, new Shape2D(points, &pattern, false, false, false));
}

// On an open line this is its end point, or the vertex that the check joined the end to. It needs
// a built segment graph, since back() on an empty list is undefined.
UBP* LastVertex(Shape2D& shape)
{
    return shape.GetSegmentList().back()->GetPlaces().back()->GetUBP();
}

bool Check(Pattern& pattern, QString& message)
{
    pattern.BuildSegmentGraph();
    return PatternEditor::CheckPatternSegments({&pattern}, message);
}

// An empty hole or line means that no such shape is added. The message counts only when passes is
// false, and end only when there is a line, so the other rows leave them blank.
struct Case {
    const char* name;
    std::vector<vec2> outline;
    std::vector<vec2> hole;
    std::vector<vec2> line;
    bool passes;
    QString message;
    // Where the internal line's end vertex is afterwards.
    vec2 end;
};

class PatternEditorSegmentCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(PatternEditorSegmentCheckTest, ChecksAndJoins)
{
    const Case& c = GetParam();
    auto pattern = MakePattern(c.outline);
    if (!c.hole.empty())
        AddInner(*pattern, c.hole, true);
    Shape2D* line = c.line.empty() ? nullptr : AddOpenLine(*pattern, c.line);
    // The text put in beforehand shows whether a passing check writes to the message.
    QString message = QStringLiteral("old");
    EXPECT_EQ(Check(*pattern, message), c.passes);
    EXPECT_EQ(message, c.passes ? QStringLiteral("old") : c.message);
    if (line) {
        const vec2 end = LastVertex(*line)->GetPosition();
        EXPECT_NEAR(end.x, c.end.x, 1e-4f);
        EXPECT_NEAR(end.y, c.end.y, 1e-4f);
    }
}

const std::vector<vec2> kSquare = Rect(0, 0, 100, 100);

// The joining distance lies between the two rows around it: an end 0.4 mm below the top edge moves
// to y = 100, one 0.6 mm below stays at 99.4. The corner row ends about 0.32 mm from (100, 100),
// the root of 0.2² + 0.25².
INSTANTIATE_TEST_SUITE_P(
    Table, PatternEditorSegmentCheckTest,
    ::testing::Values(Case{"plain", kSquare, {}, {}, true, {}, {}},
                      // An outline point pulled onto the bottom edge, which does not
                      // neighbour it.
                      Case{"tooClose",
                           {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(50, 0), vec2(0, 100)},
                           {},
                           {},
                           false,
                           kTooClose,
                           {}},
                      Case{"holeCrossesOutline", kSquare, Rect(90, 40, 110, 60), {}, false, kIntersecting, {}},
                      Case{"holeInside", kSquare, Rect(40, 40, 60, 60), {}, true, {}, {}},
                      Case{"joinAt04", kSquare, {}, {vec2(50, 50), vec2(50, 99.6f)}, true, {}, vec2(50, 100)},
                      Case{"noJoinAt06", kSquare, {}, {vec2(50, 50), vec2(50, 99.4f)}, true, {}, vec2(50, 99.4f)},
                      // 0.2 mm from the right edge and 0.25 mm from the top: the corner
                      // is taken, not the nearer edge's closest point.
                      Case{"corner", kSquare, {}, {vec2(50, 50), vec2(99.8f, 99.75f)}, true, {}, vec2(100, 100)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PatternEditorSegmentCheck, CrossingInternalLinesShareOneVertex)
{
    auto pattern = MakePattern(kSquare);
    Shape2D* a = AddOpenLine(*pattern, {vec2(20, 50), vec2(80, 50)});
    Shape2D* b = AddOpenLine(*pattern, {vec2(50, 20), vec2(50, 80)});
    QString message;
    ASSERT_TRUE(Check(*pattern, message));
    const UBPOnSegmentList& placesA = a->GetSegmentList().front()->GetPlaces();
    const UBPOnSegmentList& placesB = b->GetSegmentList().front()->GetPlaces();
    ASSERT_EQ(placesA.size(), 3u);
    ASSERT_EQ(placesB.size(), 3u);
    // The pointers are compared, not just the positions: two vertices lying on the same spot would
    // leave the lines unconnected.
    EXPECT_EQ(placesA[1]->GetUBP(), placesB[1]->GetUBP());
    EXPECT_NEAR(placesA[1]->GetPosition().x, 50.0f, 1e-4f);
    EXPECT_NEAR(placesA[1]->GetPosition().y, 50.0f, 1e-4f);
}

// The lines cross at x = 50, only 0.05 mm from the corner of a at 50.05, so the crossing takes
// over that corner.
TEST(PatternEditorSegmentCheck, NearbyVertexIsSharedByACrossingLine)
{
    auto pattern = MakePattern(kSquare);
    Shape2D* a = AddOpenLine(*pattern, {vec2(20, 50), vec2(50.05f, 50), vec2(80, 50)});
    Shape2D* b = AddOpenLine(*pattern, {vec2(50, 20), vec2(50, 80)});
    QString message;
    ASSERT_TRUE(Check(*pattern, message));
    size_t placesA = 0;
    for (const Segment* segment : a->GetSegmentList())
        placesA += segment->GetPlaces().size();
    // Two segments of two places each: no vertex was added on a.
    EXPECT_EQ(placesA, 4u);
    const UBP* corner = a->GetSegmentList().front()->GetPlaces().back()->GetUBP();
    EXPECT_EQ(b->GetSegmentList().front()->GetPlaces()[1]->GetUBP(), corner);
}

TEST(PatternEditorSegmentCheck, EmptyListPasses)
{
    QString message = QStringLiteral("kept");
    EXPECT_TRUE(PatternEditor::CheckPatternSegments({}, message));
    EXPECT_EQ(message, QStringLiteral("kept"));
}

} // namespace
