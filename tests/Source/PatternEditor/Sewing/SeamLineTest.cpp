#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QXmlStreamWriter>

#include "Simulation/IndexPair.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

const vec3 kColor(1.0f, 0.0f, 0.0f);

class SeamLineTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // The square's outline cut at its corners (one segment per side, each
    // with `interior` points) and its boundary points built.
    static void CutOutline(Shape2D& shape, UBPList& points, uint32_t interior)
    {
        shape.RefreshLines();
        shape.CollectBreakParameters();
        shape.RebuildSegments();
        for (Segment* segment : shape.GetSegmentList())
            segment->SetMeshPointCount(interior);
        shape.BuildSegmentUBPs(points);
    }
};

Line* LineOf(Shape2D& shape, size_t i)
{
    return shape.GetLineList()[i];
}

// The mesh vertex numbers of a segment given directly: 10 × segment + place.
void NumberPlaces(Shape2D& shape)
{
    const SegmentList& segments = shape.GetSegmentList();
    for (size_t s = 0; s < segments.size(); ++s) {
        std::vector<uint32_t>& indices = segments[s]->GetMeshVertexIndices();
        indices.clear();
        for (size_t k = 0; k < segments[s]->GetPlaces().size(); ++k)
            indices.push_back(static_cast<uint32_t>(10 * s + k));
    }
}

TEST_F(SeamLineTest, WeldingFormKeepsItsPatternVerticesAndCopies)
{
    Pattern pattern(Rect(0, 0, 10, 10));
    SeamLine line(&pattern, {3, 4, 5});
    EXPECT_TRUE(line.IsValid());
    EXPECT_EQ(line.GetThickLineType(), 4);
    EXPECT_EQ(line.GetType(), 31);
    const SeamLine copy(line);
    EXPECT_EQ(copy.GetPattern(), &pattern);
    EXPECT_EQ(copy.GetMeshVertices(), (std::vector<unsigned int>{3, 4, 5}));
    EXPECT_TRUE(copy.IsValid());
    EXPECT_NE(copy.GetID(), line.GetID());
    EXPECT_FALSE(SeamLine().IsValid());
}

// Segments and indices run in seam direction: against the outline the
// segments come in reverse order and each segment's indices reversed; the
// vertex two segments share appears once.
TEST_F(SeamLineTest, SegmentsAndMeshPointsFollowTheSeamDirection)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    CutOutline(pattern, *pattern.listUBP, 1);
    NumberPlaces(pattern);

    SeamLine with;
    with.Setup(&pattern, kColor, LineOf(pattern, 1), LineOf(pattern, 2), 0.0f, 1.0f, true);
    ASSERT_TRUE(with.CollectSegments(false));
    ASSERT_EQ(with.GetCoveredSegments().size(), 2u);
    EXPECT_EQ(with.GetCoveredSegments()[0], pattern.GetSegmentList()[1]);
    with.BuildMeshPointIndices();
    // Segment 1 ends at vertex 12 and segment 2 starts at 20: both kept.
    EXPECT_EQ(with.GetMeshVertices(), (std::vector<unsigned int>{10, 11, 12, 20, 21, 22}));

    SeamLine against;
    against.Setup(&pattern, kColor, LineOf(pattern, 2), LineOf(pattern, 1), 1.0f, 0.0f, false);
    ASSERT_TRUE(against.CollectSegments(false));
    ASSERT_EQ(against.GetCoveredSegments().size(), 2u);
    EXPECT_EQ(against.GetCoveredSegments()[0], pattern.GetSegmentList()[2]);
    pattern.GetSegmentList()[2]->GetMeshVertexIndices() = {12, 21, 22};
    against.BuildMeshPointIndices();
    EXPECT_EQ(against.GetMeshVertices(), (std::vector<unsigned int>{22, 21, 12, 11, 10}));
    EXPECT_EQ(against.GetMeshPointIndex(1, 0), 12u);

    EXPECT_TRUE(with.HasMeshPoint(&pattern, 21));
    EXPECT_TRUE(with.HasMeshEdge(&pattern, 20, 12));
    EXPECT_FALSE(with.HasMeshEdge(&pattern, 10, 12));
    Pattern other(Rect(0, 0, 10, 10));
    EXPECT_FALSE(with.HasMeshPoint(&other, 21));
    SeamLine single(&pattern, {21});
    EXPECT_FALSE(single.HasMeshPoint(&pattern, 21));
    int edge = 0;
    float t = 0.0f;
    EXPECT_EQ(single.FindNearestMeshEdge(vec3(0, 0, 0), edge, t), 3.4028235e38f);
    EXPECT_EQ(edge, -1);
    EXPECT_EQ(t, -1.0f);
}

// A line whose start no segment begins at (the shape's segments are stale)
// gives an empty list, a flag and a log line instead of ending the program.
TEST_F(SeamLineTest, NoSegmentAtTheStartIsReportedNotFatal)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    CutOutline(pattern, *pattern.listUBP, 0);
    SeamLine line;
    line.Setup(&pattern, kColor, LineOf(pattern, 1), LineOf(pattern, 1), 0.5f, 1.0f, true);
    EXPECT_FALSE(line.CollectSegments(false));
    EXPECT_TRUE(line.HasSegmentMismatch());
    EXPECT_TRUE(line.GetCoveredSegments().empty());
    SegmentSetList sets(false);
    line.CollectSegmentSets(sets, false);
    EXPECT_TRUE(sets.empty());

    line.Setup(&pattern, kColor, LineOf(pattern, 1), LineOf(pattern, 1), 0.0f, 1.0f, true);
    EXPECT_TRUE(line.CollectSegments(false));
    EXPECT_FALSE(line.HasSegmentMismatch());
}

TEST_F(SeamLineTest, LineModeRatiosRunInSeamDirection)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    CutOutline(pattern, *pattern.listUBP, 0);
    SeamLine against;
    against.Setup(&pattern, kColor, LineOf(pattern, 3), LineOf(pattern, 1), 1.0f, 0.0f, false);
    std::vector<float> ratios;
    against.CollectSegmentRatios(ratios, false);
    ASSERT_EQ(ratios.size(), 3u);
    EXPECT_FLOAT_EQ(ratios[0], 0.0f);
    EXPECT_NEAR(ratios[1], 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(ratios[2], 2.0f / 3.0f, 1e-6f);
}

// On a seam round the whole loop the last place lies where the first does:
// it gets ratio 1, not 0.
TEST_F(SeamLineTest, ClosedLoopEndsAtRatioOne)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    CutOutline(pattern, *pattern.listUBP, 1);
    SeamLine loop;
    loop.Setup(&pattern, kColor, LineOf(pattern, 0), LineOf(pattern, 0), 0.0f, 0.0f, true);
    ASSERT_TRUE(loop.CollectSegments(false));
    ASSERT_EQ(loop.GetCoveredSegments().size(), 4u);
    loop.SetStartOutlineRatio(0.0f);
    loop.SetEndOutlineRatio(1.0f);
    loop.AssignRatiosFromOutline(true);
    const UBPOnSegmentList& last = loop.GetCoveredSegments().back()->GetPlaces();
    EXPECT_FLOAT_EQ(last.back()->GetSeamRatio(), 1.0f);
    EXPECT_FLOAT_EQ(last[1]->GetSeamRatio(), 0.875f);
    EXPECT_FLOAT_EQ(loop.GetCoveredSegments().front()->GetPlaces().front()->GetSeamRatio(), 0.0f);
    EXPECT_EQ(loop.GetFirstPoint(), loop.GetLastPoint());
    EXPECT_EQ(loop.GetPreviousSegment(loop.GetCoveredSegments()[0]), nullptr);
    EXPECT_EQ(loop.GetPreviousSegment(loop.GetCoveredSegments()[2]), loop.GetCoveredSegments()[1]);
}

// Anchored places between two free ones get ratios by 2D arc length; the
// free ones come from the outline.
TEST_F(SeamLineTest, AnchoredPlacesInterpolateByArcLength)
{
    Pattern shape(Rect(0, 0, 100, 100));
    CutOutline(shape, *shape.listUBP, 3);
    SeamLine line;
    line.Setup(&shape, kColor, LineOf(shape, 0), LineOf(shape, 0), 0.0f, 1.0f, true);
    ASSERT_TRUE(line.CollectSegments(false));
    line.SetStartOutlineRatio(0.0f);
    line.SetEndOutlineRatio(0.25f);
    UBPOnSegmentList& places = shape.GetSegmentList()[0]->GetPlaces();
    places.front()->SetAnchor(false);
    places.back()->SetAnchor(false);
    places[1]->SetAnchor(true);
    places[2]->SetAnchor(true);
    places[3]->SetAnchor(true);
    line.AssignRatiosFromOutline(false);
    EXPECT_EQ(places[2]->GetSeamRatio(), -1.0f);
    line.InterpolateAnchorRatios();
    EXPECT_FLOAT_EQ(places[1]->GetSeamRatio(), 0.25f);
    EXPECT_FLOAT_EQ(places[2]->GetSeamRatio(), 0.5f);
    EXPECT_FLOAT_EQ(places[3]->GetSeamRatio(), 0.75f);
}

// Every index is tried; the answer is whether the first and the last merge
// succeeded. A point made a neighbour of its partner refuses to merge.
TEST_F(SeamLineTest, MergePointsAnswersByTheEnds)
{
    struct Case {
        int blocked; // place of side a kept apart from its partner, −1 none
        bool merged;
    };
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        Shape2D a(Rect(0, 0, 100, 100), nullptr, true, false, false);
        Shape2D b(Rect(0, 200, 100, 300), nullptr, true, false, false);
        UBPList pointsA;
        UBPList pointsB;
        CutOutline(a, pointsA, 1);
        CutOutline(b, pointsB, 1);
        SeamLine la;
        SeamLine lb;
        la.Setup(&a, kColor, LineOf(a, 0), LineOf(a, 0), 0.0f, 1.0f, true);
        lb.Setup(&b, kColor, LineOf(b, 2), LineOf(b, 2), 0.0f, 1.0f, true);
        ASSERT_TRUE(la.CollectSegments(false));
        ASSERT_TRUE(lb.CollectSegments(false));
        const UBPOnSegmentList& placesA = a.GetSegmentList()[0]->GetPlaces();
        const UBPOnSegmentList& placesB = b.GetSegmentList()[2]->GetPlaces();
        if (c.blocked >= 0)
            placesA[static_cast<size_t>(c.blocked)]->GetRawUBP()->SetNeighbours(
                placesB[static_cast<size_t>(c.blocked)]->GetRawUBP(), nullptr);
        EXPECT_EQ(la.MergePointsWith(lb), c.merged) << c.blocked;
        for (size_t k = 0; k < 3; ++k) {
            const bool together = placesA[k]->GetUBP() == placesB[k]->GetUBP();
            EXPECT_EQ(together, static_cast<int>(k) != c.blocked) << c.blocked << " " << k;
        }
    }
}

TEST_F(SeamLineTest, SortIntoChain)
{
    struct Case {
        float a0, a1, b0, b1;
        bool chained;
        float start, end;
    };
    const Case cases[] = {
        {0.4005f, 0.6f, 0.2f, 0.4f, true, 0.2f, 0.6f},
        {0.2f, 0.4f, 0.402f, 0.6f, false, 0.0f, 0.0f},
        {0.0f, 0.5f, 0.5f, 1.0f, false, 0.0f, 0.0f},
    };
    Shape2D shape(Rect(0, 0, 100, 100), nullptr, true, false, false);
    shape.RefreshLines();
    for (const Case& c : cases) {
        // Each span on the outline line that holds it, by outline parameter.
        auto place = [&](SeamLine& line, float u0, float u1) {
            float t0 = 0.0f;
            float t1 = 0.0f;
            Line* l0 = shape.GetLineList().FindLineAt(u0, t0);
            Line* l1 = shape.GetLineList().FindLineAt(u1 - 1e-7f, t1);
            line.Setup(&shape, kColor, l0, l1, l0->FromOutlineParameter(u0), l1->FromOutlineParameter(u1), true);
        };
        SeamLine a;
        SeamLine b;
        place(a, c.a0, c.a1);
        place(b, c.b0, c.b1);
        SeamLineList list;
        list.push_back(&a);
        list.push_back(&b);
        float start = -1.0f;
        float end = -1.0f;
        EXPECT_EQ(list.SortIntoChain(start, end), c.chained) << c.a0;
        if (c.chained) {
            EXPECT_NEAR(start, c.start, 1e-5f);
            EXPECT_NEAR(end, c.end, 1e-5f);
            EXPECT_EQ(list[0], &b);
        }
    }
}

// Two rectangles meshed with different vertex spacings, sewn along one edge:
// the sewn segments are put into one set and given equal counts, then both
// patterns are meshed. The two seam lines then list equally many mesh
// vertices, and vertex i of each side lies at the same seam ratio.
TEST_F(SeamLineTest, SewnRectanglesGiveEqualIndexListsAtEqualRatios)
{
    Pattern a(Rect(0, 0, 100, 200));
    Pattern b(Rect(150, 0, 250, 200));
    a.SetEdgeLength(5.0f);
    b.SetEdgeLength(10.0f);
    // Segments with counts from each pattern's spacing; the boundary points
    // wait until the counts are equal.
    for (Pattern* pattern : {&a, &b}) {
        pattern->BuildSegmentGraph();
        for (Segment* segment : pattern->GetSegmentList())
            segment->GetPlaces().Clear(true);
        pattern->listUBP->Clear(true);
    }

    SegmentSetList sets;
    for (Pattern* pattern : {&a, &b}) {
        for (Segment* segment : pattern->GetSegmentList())
            sets.push_back(new SegmentSet(segment));
    }
    // a's right side upwards (with its outline), b's left side upwards
    // (against its outline).
    SeamLine side0;
    SeamLine side1;
    side0.Setup(&a, kColor, LineOf(a, 1), LineOf(a, 1), 0.0f, 1.0f, true);
    side1.Setup(&b, kColor, LineOf(b, 3), LineOf(b, 3), 1.0f, 0.0f, false);
    SegmentSetList under0(false);
    SegmentSetList under1(false);
    side0.CollectSegmentSets(under0, false);
    side1.CollectSegmentSets(under1, false);
    ASSERT_EQ(under0.size(), 1u);
    ASSERT_EQ(under1.size(), 1u);
    EXPECT_FALSE(under0.SharesSetWithSeams(under1, {&side1}, false));
    Segment* s0 = *under0[0]->GetSegments().begin();
    Segment* s1 = *under1[0]->GetSegments().begin();
    const uint32_t count = s0->GetMeshPointCount();
    ASSERT_GT(count, s1->GetMeshPointCount());
    const bool sameDirection =
        (side0.GetDirection() == s0->GetDirection()) == (side1.GetDirection() == s1->GetDirection());
    under0[0]->Merge(under1[0], sameDirection);
    under0[0]->EqualiseMeshPointCounts();
    EXPECT_EQ(s0->GetMeshPointCount(), count);
    EXPECT_EQ(s1->GetMeshPointCount(), count);

    // Boundary points from the equalised counts, then the meshes.
    for (Pattern* pattern : {&a, &b}) {
        pattern->listUBP->Clear(true);
        pattern->BuildSegmentUBPs(*pattern->listUBP);
        for (Segment* segment : pattern->GetSegmentList()) {
            for (UBPOnSegment* place : segment->GetPlaces())
                place->GetUBP()->SetInMesh(true);
        }
        ASSERT_TRUE(pattern->GenerateMesh());
    }

    for (SeamLine* side : {&side0, &side1}) {
        ASSERT_TRUE(side->CollectSegments(false));
        side->SnapEndsToSegments();
        ASSERT_TRUE(side->CollectSegments(true));
        EXPECT_TRUE(side->HasStartSegment());
        side->BuildMeshPointIndices();
        side->AssignRatiosFromOutline(true);
    }
    const std::vector<unsigned int>& i0 = side0.GetMeshVertices();
    const std::vector<unsigned int>& i1 = side1.GetMeshVertices();
    ASSERT_EQ(i0.size(), count + 2);
    ASSERT_EQ(i1.size(), i0.size());

    std::vector<float> r0;
    std::vector<float> r1;
    for (const Segment* segment : side0.GetCoveredSegments()) {
        for (const UBPOnSegment* place : segment->GetPlaces())
            r0.push_back(place->GetSeamRatio());
    }
    for (const Segment* segment : side1.GetCoveredSegments()) {
        const UBPOnSegmentList& places = segment->GetPlaces();
        for (auto it = places.rbegin(); it != places.rend(); ++it)
            r1.push_back((*it)->GetSeamRatio());
    }
    ASSERT_EQ(r0.size(), i0.size());
    ASSERT_EQ(r1.size(), i0.size());
    for (size_t i = 0; i < i0.size(); ++i) {
        EXPECT_NEAR(r0[i], r1[i], 1e-5f) << i;
        EXPECT_NEAR(r0[i], static_cast<float>(i) / static_cast<float>(count + 1), 1e-5f) << i;
        const vec2 p0 = a.GetMesh2DPosition(static_cast<int>(i0[i]));
        const vec2 p1 = b.GetMesh2DPosition(static_cast<int>(i1[i]));
        EXPECT_NEAR(p0.y, p1.y, 1e-3f) << i;
        EXPECT_NEAR(p0.x, 100.0f, 1e-3f);
        EXPECT_NEAR(p1.x, 150.0f, 1e-3f);
    }

    // Side 0's free places hand their ratios to side 1, which runs against
    // its outline; its end takes 1.
    for (SeamLine* side : {&side0, &side1}) {
        for (Segment* segment : side->GetCoveredSegments()) {
            for (UBPOnSegment* place : segment->GetPlaces()) {
                place->SetAnchor(false);
                place->SetSeamRatio(-1.0f);
            }
        }
    }
    side0.AssignRatiosFromOutline(false);
    side0.CopyRatiosTo(side1);
    const UBPOnSegmentList& places1 = side1.GetCoveredSegments().front()->GetPlaces();
    for (size_t i = 0; i < i0.size(); ++i)
        EXPECT_NEAR(places1[places1.size() - 1 - i]->GetSeamRatio(), r0[i], 1e-5f) << i;
    std::vector<float> firsts;
    side1.CollectSegmentRatios(firsts, true);
    EXPECT_EQ(firsts, std::vector<float>{0.0f});
}

TEST_F(SeamLineTest, SpansCoverageAndMappedCopies)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    pattern.RefreshLines();
    SeamLine side;
    SeamLine longer;
    SeamLine reversed;
    side.Setup(&pattern, kColor, LineOf(pattern, 1), LineOf(pattern, 1), 0.2f, 0.6f, true);
    longer.Setup(&pattern, kColor, LineOf(pattern, 1), LineOf(pattern, 2), 0.1f, 0.5f, true);
    reversed.Setup(&pattern, kColor, LineOf(pattern, 1), LineOf(pattern, 1), 0.6f, 0.2f, true);
    EXPECT_TRUE(side.IsCoveredBy(&longer));
    EXPECT_FALSE(longer.IsCoveredBy(&side));
    EXPECT_FALSE(side.IsCoveredBy(nullptr));
    EXPECT_TRUE(side.IsSameSpan(reversed));
    reversed.Reverse(false);
    EXPECT_FALSE(side.IsSameSpan(reversed));

    Pattern copy(Rect(0, 0, 100, 100));
    copy.RefreshLines();
    SeamLine mapped;
    ASSERT_TRUE(mapped.SetupOnMappedShape({&pattern}, side, {&copy}));
    EXPECT_EQ(mapped.GetShape(), &copy);
    EXPECT_EQ(mapped.GetStartLine(), LineOf(copy, 1));
    EXPECT_EQ(mapped.GetColor().x, 1.0f);
    EXPECT_EQ(mapped.GetName(), QStringLiteral("Seam Allowance%1").arg(mapped.GetID()));
}

// A stream holding the bytes given, read from the start.
std::unique_ptr<FILE, int (*)(FILE*)> StreamOf(const std::string& bytes)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return file;
}

TEST_F(SeamLineTest, OlderStreamMeshPointsByVersion)
{
    SeamLine text;
    EXPECT_TRUE(text.LoadLegacyMeshPoints(StreamOf("\nMeshPointCount: 3\n4 5 6 \n").get(), 40));
    EXPECT_EQ(text.GetMeshVertices(), (std::vector<unsigned int>{4, 5, 6}));

    std::string binary;
    for (uint32_t v : {2u, 9u, 8u})
        binary.append(reinterpret_cast<const char*>(&v), 4);
    SeamLine fromBinary;
    EXPECT_TRUE(fromBinary.LoadLegacyMeshPoints(StreamOf(binary).get(), 50));
    EXPECT_EQ(fromBinary.GetMeshVertices(), (std::vector<unsigned int>{9, 8}));

    SeamLine old;
    EXPECT_TRUE(old.LoadLegacyMeshPoints(StreamOf(binary).get(), 31));
    EXPECT_TRUE(old.GetMeshVertices().empty());

    // A count beyond the stream is refused before anything is read.
    const uint32_t huge = 0x40000000u;
    SeamLine refused;
    EXPECT_FALSE(refused.LoadLegacyMeshPoints(
        StreamOf(std::string(reinterpret_cast<const char*>(&huge), 4) + "abcd").get(), 228));
    EXPECT_TRUE(refused.GetMeshVertices().empty());
}

TEST_F(SeamLineTest, MetadataExportNumbersFromOneOn)
{
    Pattern pattern(Rect(0, 0, 10, 10));
    SeamLine line(&pattern, {4, 7});
    std::map<IndexPair, uint32_t> numbers{{IndexPair(2, 7), 40}};
    std::map<int, uint32_t> offsets{{2, 100}};
    QString xml;
    QXmlStreamWriter writer(&xml);
    line.WriteXml(writer, 2, numbers, offsets, true);
    line.WriteXml(writer, 2, numbers, offsets, false);
    SeamLine(&pattern, {4}).WriteXml(writer, 2, numbers, offsets, true);
    EXPECT_EQ(xml, QStringLiteral("<SeamLine MeshPointIndexes =\"105/108\"/><SeamLine MeshPointIndexes =\"1/41\"/>"));
    EXPECT_EQ(numbers.count(IndexPair(2, 4)), 1u);
}

// The two lines of a virtual seam share their ends: one line's points get
// ratios by its arc length, the other's own points are interpolated along
// it. The lists come one entry per covered segment, as the matching walks
// them, each telling whether the other line lacks that boundary.
TEST_F(SeamLineTest, VirtualSeamRatiosByArcLength)
{
    Shape2D a(Rect(0, 0, 100, 100), nullptr, true, false, false);
    Shape2D b(Rect(0, -50, 100, 0), nullptr, true, false, false);
    UBPList points;
    // The bottom edge of a is cut in two at its middle (outline 0.125).
    a.RefreshLines();
    a.CollectBreakParameters();
    a.GetDivisionParametersRef().insert(0.125f);
    a.RebuildSegments();
    for (Segment* segment : a.GetSegmentList())
        segment->SetMeshPointCount(0);
    a.BuildSegmentUBPs(points);
    CutOutline(b, points, 2);
    SeamLine la;
    SeamLine lb;
    la.Setup(&a, kColor, LineOf(a, 0), LineOf(a, 0), 0.0f, 1.0f, true);
    lb.Setup(&b, kColor, LineOf(b, 2), LineOf(b, 2), 1.0f, 0.0f, false);
    ASSERT_TRUE(la.CollectSegments(false));
    ASSERT_TRUE(lb.CollectSegments(false));
    ASSERT_EQ(la.GetCoveredSegments().size(), 2u);
    ASSERT_EQ(lb.GetCoveredSegments().size(), 1u);
    ASSERT_EQ(la.GetFirstPoint(), lb.GetFirstPoint());
    la.ResetPointRatios();
    lb.ResetPointRatios();
    std::vector<bool> flagsA;
    std::vector<bool> flagsB;
    std::vector<float> ratiosA;
    std::vector<float> ratiosB;
    la.AssignArcLengthRatios(lb, flagsA, flagsB, ratiosA, ratiosB);
    EXPECT_EQ(flagsA, (std::vector<bool>{false, true}));
    EXPECT_EQ(flagsB, (std::vector<bool>{false}));
    ASSERT_EQ(ratiosA.size(), 2u);
    EXPECT_FLOAT_EQ(ratiosA[0], 0.0f);
    EXPECT_FLOAT_EQ(ratiosA[1], 0.5f);
    EXPECT_EQ(ratiosB, (std::vector<float>{0.0f}));
    const UBPOnSegmentList& placesB = lb.GetCoveredSegments()[0]->GetPlaces();
    ASSERT_EQ(placesB.size(), 4u);
    // lb runs against its outline: its second point in seam order is the
    // segment's third place.
    EXPECT_NEAR(placesB[2]->GetUBP()->GetSeamRatio(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(placesB[1]->GetUBP()->GetSeamRatio(), 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(la.GetLastPoint()->GetSeamRatio(), 1.0f);
}

} // namespace

TEST_F(SeamLineTest, ASeamLineNeverJoinsASelectionByItself)
{
    SeamLine line;
    line.Select();
    std::vector<SelectedElement> states;
    line.CollectSelectionStates(states);
    EXPECT_TRUE(states.empty());
}
