#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"

using namespace Quilvane;

namespace {

// Two flat squares side by side, a at x 0..10 and b at x 20..30, with a
// stand-in solver mesh numbering a's vertices 0-3 and b's 4-7.
class ClothControllerVertexMovesTest : public QuilvanixTest::ClothControllerFixture {
protected:
    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        a = MakeFlatSquare(0.0f);
        b = MakeSquare({{20, 0, 0}, {30, 0, 0}, {20, 10, 0}, {30, 10, 0}});
        cloth = Adopt({a.get(), b.get()});
        FakeSimulationMesh(*cloth);
    }

    static vec3 At(const Pattern& pattern, int v) { return pattern.GetMesh3DPosition(v); }
    vec3 Solver(int s) const { return cloth->arrPosition[static_cast<size_t>(s)]; }
};

} // namespace

// An arrow-key step in vertex mode drags at most 100 mm; the pattern mode
// moves the selected pattern the whole way and leaves the other alone.
TEST_F(ClothControllerVertexMovesTest, VertexModeStepsAtMostOneHundredMillimetres)
{
    struct Case {
        vec3 delta;
        bool vertexMode;
        vec3 moved;
    };
    for (const Case& c : {Case{{250, 0, 0}, true, {100, 0, 0}}, Case{{0, 30, 40}, true, {0, 30, 40}},
                          Case{{0, 0, -250}, false, {0, 0, -250}}}) {
        SCOPED_TRACE(c.vertexMode);
        a->setSelectedVertex = {3};
        const vec3 before3 = At(*a, 3);
        const vec3 before0 = At(*a, 0);
        cloth->Translate(c.delta, c.vertexMode);
        EXPECT_NEAR(Vec3Length(At(*a, 3) - (before3 + c.moved)), 0.0f, 1e-4f);
        EXPECT_NEAR(Vec3Length(Solver(3) - At(*a, 3)), 0.0f, 1e-4f);
        // Vertex mode moves the selected vertex only; pattern mode the
        // whole selected pattern.
        EXPECT_NEAR(Vec3Length(At(*a, 0) - (c.vertexMode ? before0 : before0 + c.moved)), 0.0f, 1e-4f);
        EXPECT_EQ(Vec3Length(At(*b, 0) - vec3(20, 0, 0)), 0.0f);
    }
}

// With nothing selected the pattern mode moves the whole garment.
TEST_F(ClothControllerVertexMovesTest, NothingSelectedMovesTheWholeGarment)
{
    cloth->Translate(vec3(0, 0, 250), false);
    EXPECT_EQ(Vec3Length(At(*a, 1) - vec3(10, 0, 250)), 0.0f);
    EXPECT_EQ(Vec3Length(At(*b, 2) - vec3(20, 10, 250)), 0.0f);
}

// A welded partner on the other pattern moves with the vertex; a weld to a
// pin or to an inactive pattern holds the vertex, unless the dragged vertex
// carries the pin itself.
TEST_F(ClothControllerVertexMovesTest, WeldedVerticesMoveTogetherUnlessHeld)
{
    cloth->LinkVertices({0, 1}, {1, 0});
    const vec3 up(0, 0, 5);
    a->setSelectedVertex = {1};
    cloth->Translate(up, true);
    EXPECT_EQ(Vec3Length(At(*a, 1) - vec3(10, 0, 5)), 0.0f);
    EXPECT_EQ(Vec3Length(At(*b, 0) - vec3(10, 0, 5)), 0.0f);
    EXPECT_EQ(Vec3Length(Solver(4) - vec3(10, 0, 5)), 0.0f);

    b->arrPinnedVertex[0] = 1;
    cloth->Translate(up, true);
    EXPECT_EQ(At(*a, 1).z, 5.0f);
    EXPECT_EQ(At(*b, 0).z, 5.0f);

    // Dragging the pinned vertex itself takes its partner along.
    a->setSelectedVertex.clear();
    b->setSelectedVertex = {0};
    cloth->Translate(up, true);
    EXPECT_EQ(At(*b, 0).z, 10.0f);
    EXPECT_EQ(At(*a, 1).z, 10.0f);

    b->arrPinnedVertex[0] = 0;
    b->setSelectedVertex.clear();
    b->SetActiveFlag(false);
    a->setSelectedVertex = {1};
    cloth->Translate(up, true);
    EXPECT_EQ(At(*a, 1).z, 10.0f);
}

// Without a selection the picked vertex drags, unless a pin holds it.
TEST_F(ClothControllerVertexMovesTest, PickedVertexDragsWhenNothingIsSelected)
{
    cloth->SetPickedVertex({1, 2});
    cloth->Translate(vec3(0, 0, 7), true);
    EXPECT_EQ(At(*b, 2).z, 7.0f);
    b->arrPinnedVertex[2] = 1;
    cloth->Translate(vec3(0, 0, 7), true);
    EXPECT_EQ(At(*b, 2).z, 7.0f);
    // A pick that names no vertex moves nothing.
    cloth->SetPickedVertex({1, 9});
    cloth->Translate(vec3(0, 0, 7), true);
    EXPECT_EQ(At(*b, 3).z, 0.0f);
}

// A half turn about the vertical through the pivot.
TEST_F(ClothControllerVertexMovesTest, RotationTurnsAboutThePivot)
{
    a->setSelectedVertex = {0, 3};
    cloth->Rotate(vec3(0, 0, 1), 3.14159265f, vec3(10, 10, 0), true);
    EXPECT_NEAR(Vec3Length(At(*a, 0) - vec3(20, 20, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(Vec3Length(At(*a, 3) - vec3(10, 10, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(Vec3Length(At(*a, 1) - vec3(10, 0, 0)), 0.0f);
}

// A direct position reaches the solver only while the cloth runs.
TEST_F(ClothControllerVertexMovesTest, DirectVertexPositionReachesTheRunningSolver)
{
    cloth->SetPatternVertexPosition({1, 1}, vec3(1, 2, 3));
    EXPECT_EQ(Vec3Length(At(*b, 1) - vec3(1, 2, 3)), 0.0f);
    EXPECT_EQ(Vec3Length(Solver(5) - vec3(30, 0, 0)), 0.0f);
    cloth->Controller::SetActive(true);
    cloth->SetPatternVertexPosition({1, 1}, vec3(4, 5, 6));
    EXPECT_EQ(Vec3Length(Solver(5) - vec3(4, 5, 6)), 0.0f);
    // An index outside the pattern changes nothing.
    cloth->SetPatternVertexPosition({1, 4}, vec3(9, 9, 9));
    cloth->SetPatternVertexPosition({2, 0}, vec3(9, 9, 9));
    for (int v = 0; v < 4; ++v)
        EXPECT_NE(At(*b, v).x, 9.0f);
}

namespace {

// A one-triangle button at the given height, sewn on the pattern when one
// is given.
std::unique_ptr<ButtonHead> MakeButton(Pattern* base, float z)
{
    auto head = std::make_unique<ButtonHead>();
    static_cast<Mesh2D&>(*head) = Mesh2D({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
    head->SetPositions({vec3(0, 0, z), vec3(1, 0, z), vec3(0, 1, z)});
    if (base)
        head->GetSewingAreas().emplace_back().center = ParametricPoint(base, 0, vec3(1, 0, 0));
    return head;
}

} // namespace

// Buttons sewn on a moved pattern go with it, a selected button on an
// unselected pattern moves alone, and a button sewn on nothing stays; the
// whole garment's move takes every sewn button along.
TEST_F(ClothControllerVertexMovesTest, ButtonsMoveWithThePatternTheyAreSewnOn)
{
    std::unique_ptr<ButtonHead> onA = MakeButton(a.get(), 1.0f);
    std::unique_ptr<ButtonHead> onB = MakeButton(b.get(), 2.0f);
    std::unique_ptr<ButtonHead> loose = MakeButton(nullptr, 3.0f);
    cloth = Adopt({a.get(), b.get(), onA.get(), onB.get(), loose.get()});
    const auto z = [](const Pattern& p) { return p.GetMesh3DPosition(2).z; };

    a->setSelectedVertex = {0};
    cloth->Translate(vec3(0, 0, 10), false);
    EXPECT_EQ(z(*onA), 11.0f);
    EXPECT_EQ(z(*onB), 2.0f);
    a->setSelectedVertex.clear();
    onB->setSelectedVertex = {0};
    cloth->Translate(vec3(0, 0, 10), false);
    EXPECT_EQ(z(*onB), 12.0f);
    EXPECT_EQ(z(*b), 0.0f);
    onB->setSelectedVertex.clear();
    loose->setSelectedVertex = {0};
    cloth->Translate(vec3(0, 0, 10), false);
    EXPECT_EQ(z(*loose), 3.0f);
    loose->setSelectedVertex.clear();

    cloth->TransformPatterns(Mat4Translation(vec3(0, 0, 100)));
    EXPECT_EQ(z(*onA), 111.0f);
    EXPECT_EQ(z(*onB), 112.0f);
    EXPECT_EQ(z(*loose), 3.0f);
    EXPECT_EQ(z(*a), 110.0f);
    // The controller refers to the buttons, which go first.
    cloth.reset();
}
