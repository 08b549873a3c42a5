#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Messages;
using QuilvanixTest::Rect;

namespace {

void MoveTo(Shape2D& shape, float x, float y)
{
    mat3 m = Mat3Identity();
    m[6] = x;
    m[7] = y;
    shape.SetLocalMatrix(m);
}

Line* LineOf(Shape2D& shape, size_t i)
{
    return shape.GetLineList()[i];
}

class PatternListPatternsTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

} // namespace

TEST_F(PatternListPatternsTest, ContainsPrintLooksAtEveryPatternsPrints)
{
    Pattern a(Rect(0, 0, 100, 100));
    Pattern b(Rect(0, 0, 100, 100));
    auto* print = new PrintTexture();
    print->BuildPolygon(Rect(10, 10, 20, 20), &b, true, false, false);
    b.listPrintTexture.push_back(print);
    b.listPrintTextureOwned.push_back(print);
    b.listPrintTextureOwned.SetOwnsItems(true);
    b.AddChild(print);
    PrintTexture elsewhere;

    PatternList list;
    list.push_back(&a);
    list.push_back(&b);
    EXPECT_TRUE(list.ContainsPrint(print));
    EXPECT_FALSE(list.ContainsPrint(&elsewhere));
    EXPECT_FALSE(list.ContainsPrint(nullptr));
    list.pop_back();
    EXPECT_FALSE(list.ContainsPrint(print));
}

// Only outline lines count for the pattern search; a parametric line and a
// cut piece are found the same way.
TEST_F(PatternListPatternsTest, FindPatternOfParametricLineSearchesOutlineLines)
{
    Pattern a(Rect(0, 0, 100, 100));
    Pattern b(Rect(0, 0, 100, 100));
    Shape2D* inner = AddInner(a, Rect(10, 10, 40, 40));
    ParametricLine onOutline;
    ParametricLine onInner;
    Segment piece;
    LineOf(b, 2)->GetAssociations().push_back(&onOutline);
    LineOf(b, 3)->GetAssociations().push_back(&piece);
    LineOf(*inner, 0)->GetAssociations().push_back(&onInner);

    PatternList list;
    list.push_back(&a);
    list.push_back(&b);
    EXPECT_EQ(list.FindPatternOfParametricLine(&onOutline), 1);
    EXPECT_EQ(list.FindPatternOfParametricLine(&piece), 1);
    EXPECT_EQ(list.FindPatternOfParametricLine(&onInner), -1);
    EXPECT_EQ(list.FindPatternOfParametricLine(static_cast<const ParametricLine*>(nullptr)), -1);
    EXPECT_EQ(list.FindPatternOfParametricLine(static_cast<const Segment*>(nullptr)), -1);
}

// The point is given in the frame of the line's own shape; the pattern must
// both carry the line on an internal shape and hold the point.
TEST_F(PatternListPatternsTest, LocateParametricLineNeedsCarrierAndContainment)
{
    Pattern source(Rect(0, 0, 50, 50));
    MoveTo(source, 400, 0);
    ParametricLine line;
    line.Initialize(&source, LineOf(source, 0), LineOf(source, 0), 0.0f, 0.5f, true);

    // Carries the line but lies away from the point.
    Pattern far(Rect(0, 0, 100, 100));
    LineOf(*AddInner(far, Rect(10, 10, 40, 40)), 0)->GetAssociations().push_back(&line);
    // Holds the point but carries nothing.
    Pattern bare(Rect(0, 0, 100, 100));
    MoveTo(bare, 500, 0);
    AddInner(bare, Rect(10, 10, 40, 40));
    // Holds the point and carries the line on its second internal shape.
    Pattern target(Rect(0, 0, 100, 100));
    MoveTo(target, 500, 0);
    AddInner(target, Rect(10, 10, 40, 40));
    LineOf(*AddInner(target, Rect(50, 50, 80, 80)), 1)->GetAssociations().push_back(&line);

    PatternList list;
    list.push_back(&far);
    list.push_back(&bare);
    list.push_back(&target);
    int patternIndex = 7;
    int innerIndex = 7;
    // (150, 50) in the source's frame is (550, 50) in the world.
    EXPECT_TRUE(list.LocateParametricLine(&line, vec2(150, 50), patternIndex, innerIndex));
    EXPECT_EQ(patternIndex, 2);
    EXPECT_EQ(innerIndex, 1);

    // Outside every pattern: both indices stay −1.
    EXPECT_FALSE(list.LocateParametricLine(&line, vec2(0, 300), patternIndex, innerIndex));
    EXPECT_EQ(patternIndex, -1);
    EXPECT_EQ(innerIndex, -1);

    patternIndex = innerIndex = 7;
    EXPECT_FALSE(list.LocateParametricLine(static_cast<const ParametricLine*>(nullptr), vec2(150, 50), patternIndex,
                                           innerIndex));
    EXPECT_EQ(patternIndex, -1);
    EXPECT_EQ(innerIndex, -1);
}

// Candidates in order: outline lines of each pattern, then its internal
// shapes' lines. A candidate pairs with every later unused one of the same
// set, so the first line can take part in several pairs.
TEST_F(PatternListPatternsTest, PairLinesByParametricLinesMatchesEqualSets)
{
    ParametricLine p1;
    ParametricLine p2;
    ParametricLine notAsked;
    Pattern a(Rect(0, 0, 100, 100));
    Pattern b(Rect(0, 0, 100, 100));
    Shape2D* inner = AddInner(a, Rect(10, 10, 40, 40));
    LineOf(a, 0)->GetAssociations() = {&p1};
    LineOf(a, 1)->GetAssociations() = {&p1, &p2};
    LineOf(a, 2)->GetAssociations() = {&notAsked};
    LineOf(a, 3)->GetAssociations() = {&notAsked};
    LineOf(*inner, 0)->GetAssociations() = {&p2, &p1};
    LineOf(*inner, 1)->GetAssociations() = {&p2, &notAsked};
    LineOf(b, 0)->GetAssociations() = {&p1};
    LineOf(b, 1)->GetAssociations() = {&p1};

    PatternList list;
    list.push_back(&a);
    list.push_back(&b);
    std::vector<Shape2D*> shapes;
    std::vector<Line*> lines;
    list.PairLinesByParametricLines({&p1, &p2}, shapes, lines);

    const std::vector<Line*> expectedLines = {LineOf(a, 0), LineOf(b, 0), LineOf(a, 0),
                                              LineOf(b, 1), LineOf(a, 1), LineOf(*inner, 0)};
    const std::vector<Shape2D*> expectedShapes = {&a, &b, &a, &b, &a, inner};
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(shapes, expectedShapes);

    shapes.clear();
    lines.clear();
    list.PairLinesByParametricLines({}, shapes, lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(shapes.empty());
}

TEST_F(PatternListPatternsTest, ValidateAllOutlinesStopsAtTheFirstInvalidPattern)
{
    PatternList list;
    EXPECT_TRUE(list.ValidateAllOutlines(true));

    Pattern clean(Rect(0, 0, 200, 100));
    Pattern crossing({vec2(0, 0), vec2(100, 100), vec2(100, 0), vec2(0, 100)});
    Pattern alsoCrossing({vec2(0, 0), vec2(100, 100), vec2(100, 0), vec2(0, 100)});
    list.push_back(&clean);
    EXPECT_TRUE(list.ValidateAllOutlines(true));
    EXPECT_EQ(Messages().Count(), 0);

    list.push_back(&crossing);
    list.push_back(&alsoCrossing);
    EXPECT_FALSE(list.ValidateAllOutlines(false));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(list.ValidateAllOutlines(true));
    // One message: the check stops at the first invalid pattern.
    EXPECT_EQ(Messages().Count(), 1);
}

TEST_F(PatternListPatternsTest, CopyMeshesReplacesTheVectorsWithCopiesInListOrder)
{
    Pattern meshed(Rect(0, 0, 100, 50));
    ASSERT_TRUE(meshed.Remesh(false, false));
    ASSERT_GT(meshed.GetMesh3DVertexCount(), 0);
    Shape2D plain(Rect(0, 0, 10, 10), nullptr, true, false, false);

    PatternList list;
    list.push_back(&plain);
    list.push_back(&meshed);
    // Objects already there are the function's to delete (checked by the
    // sanitiser builds).
    std::vector<Mesh2D*> flat = {new Mesh2D(), new Mesh2D(), new Mesh2D()};
    std::vector<Mesh3D*> spatial = {new Mesh3D()};
    list.CopyMeshes(flat, spatial);

    ASSERT_EQ(flat.size(), 2u);
    ASSERT_EQ(spatial.size(), 2u);
    EXPECT_EQ(flat[0]->uiVertexCount2D, 0u);
    EXPECT_EQ(spatial[0]->GetVertexCount(), 0u);
    EXPECT_NE(flat[1], static_cast<Mesh2D*>(&meshed));
    EXPECT_EQ(flat[1]->uiVertexCount2D, meshed.uiVertexCount2D);
    EXPECT_EQ(flat[1]->baTri, meshed.baTri);
    ASSERT_EQ(static_cast<int>(spatial[1]->GetVertexCount()), meshed.GetMesh3DVertexCount());
    const int last = meshed.GetMesh3DVertexCount() - 1;
    EXPECT_EQ(spatial[1]->GetPositions()[last].x, meshed.GetMesh3DPosition(last).x);
    EXPECT_EQ(spatial[1]->GetPositions()[last].y, meshed.GetMesh3DPosition(last).y);

    // The copies are independent of the pattern.
    flat[1]->baRest[0] = vec2(-5, -5);
    EXPECT_NE(meshed.baRest[0].x, -5.0f);

    list.CopyMeshes(flat, spatial);
    EXPECT_EQ(flat.size(), 2u);
    for (Mesh2D* mesh : flat)
        delete mesh;
    for (Mesh3D* mesh : spatial)
        delete mesh;
}

// A weld group is kept at its representative (the whole group) and at each
// member (the representative alone): from any member the value reaches the
// whole group.
TEST_F(PatternListPatternsTest, SetVertexValueLinkedReachesTheWholeWeldGroup)
{
    Pattern a(Rect(0, 0, 100, 50));
    Pattern b(Rect(0, 0, 100, 50));
    ASSERT_TRUE(a.Remesh(false, false));
    ASSERT_TRUE(b.Remesh(false, false));
    PatternList list;
    list.push_back(&a);
    list.push_back(&b);

    a.arrVertexLink.assign(a.GetMesh3DVertexCount(), {});
    b.arrVertexLink.assign(b.GetMesh3DVertexCount(), {});
    a.arrVertexLink[2] = {{0u, 2u}, {0u, 4u}, {1u, 3u}};
    a.arrVertexLink[4] = {{0u, 2u}};
    b.arrVertexLink[3] = {{0u, 2u}};

    EXPECT_EQ(list.SetVertexValueLinked(&b, 3, 9), 3u);
    ASSERT_EQ(static_cast<int>(a.arrVertexIntLegacy.size()), a.GetMesh2DVertexCount());
    ASSERT_EQ(static_cast<int>(b.arrVertexIntLegacy.size()), b.GetMesh2DVertexCount());
    EXPECT_EQ(a.arrVertexIntLegacy[2], 9);
    EXPECT_EQ(a.arrVertexIntLegacy[4], 9);
    EXPECT_EQ(b.arrVertexIntLegacy[3], 9);
    EXPECT_EQ(a.arrVertexIntLegacy[3], 0);

    // Unwelded vertex: itself only.
    EXPECT_EQ(list.SetVertexValueLinked(&a, 5, 4), 1u);
    EXPECT_EQ(a.arrVertexIntLegacy[5], 4);

    // A link naming a pattern or vertex that does not exist is passed over.
    a.arrVertexLink[6] = {{0u, 6u}, {7u, 1u}, {1u, 100000u}};
    EXPECT_EQ(list.SetVertexValueLinked(&a, 6, 1), 1u);
    EXPECT_EQ(list.SetVertexValueLinked(&a, 100000, 1), 0u);
    EXPECT_EQ(list.SetVertexValueLinked(nullptr, 0, 1), 0u);
}
