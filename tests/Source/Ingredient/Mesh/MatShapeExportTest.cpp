/*
 * Checks the arrays a MatShape hands to an exporter: positions, normals, texture coordinates and
 * triangle indices. Most tests build a ClothShape over a Pattern or PrintTexture, add it to the
 * Library's shape list, wrap it in a MatShape and compare the results with hand-worked numbers.
 * Pattern results also depend on Library state, namely the cloth controller, the display's render
 * mode and switch 120. Calls that return an array leave the caller to delete it, which Take does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "support/DocumentPatternEditor.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

const float kTriangle[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
const uint32_t kFront[] = {0, 1, 2};

// Takes over a new array of count items (count read after the call that
// set it).
template <class T>
std::vector<T> Take(T* array, const uint32_t& count)
{
    // A null result becomes an empty vector, so a test can check the size before it indexes.
    std::vector<T> out;
    if (array != nullptr)
        out.assign(array, array + count);
    delete[] array;
    return out;
}

// The tolerance is absolute. Near 200, neighbouring floats are about 1.5e-5 apart, so there the
// match has to be exact.
void ExpectNear(const vec3& a, const vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// gtest makes a new fixture for each test, but the Library is shared by them all. TearDown does
// not take out the fabrics, shapes, materials or colourways a test added, so do not count on those
// lists being empty.
class MatShapeExport : public ::testing::Test {
protected:
    // Patterns take the document's fabric.
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
    // Runs even when a fatal assertion ends the test early. The controller is a local of the test
    // body, so the Library's pointer to it has to be cleared before the next test.
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        Library::GetInstance()->GetClothDisplayState().SetRenderMode(savedMode);
        Library::GetInstance()->SetPlugInEnabled(120, false);
    }
    // The feature switches exist once the program made them.
    static void EnableUnifiedLayout()
    {
        Library* library = Library::GetInstance();
        // Sets the switch and reads it back. If the setting did not take, InitPlugIns has to run
        // first and the switch is set again; a table that already works is left as it is.
        library->SetPlugInEnabled(120, true);
        if (!library->IsPlugInEnabled(120)) {
            library->InitPlugIns(0);
            library->SetPlugInEnabled(120, true);
        }
    }
    // Read while the fixture is constructed, before the test body can change the mode.
    int savedMode = Library::GetInstance()->GetClothDisplayState().GetClothRenderMode();
};

// A print's points move along their normal by 0.33, or by 0.63 when the shape has a ThickRegion.
// The normal's length plays no part: the ones here are 2 and 3 long, yet the lift is the same. A
// vertex with a zero normal moves along +x instead.
TEST_F(MatShapeExport, PrintsAreLiftedAlongTheirNormalAndAxesAreMapped)
{
    // Normal +z on vertex 0, none (zero) on vertex 1, -y on vertex 2.
    const float normals[] = {0, 0, 2, 0, 0, 0, 0, -3, 0};
    PrintTexture print;
    auto* cloth = new ClothShape(3, kTriangle, normals, nullptr, {3}, {kFront}, nullptr, &print, nullptr);
    Library::GetInstance()->GetShapes().push_back(cloth);
    const std::vector<Material*> materials{Library::GetInstance()->NewMaterial()};
    MeshExportOptions options;
    for (bool thick : {false, true}) {
        auto region = std::make_unique<ThickRegion>();
        MatShape render(cloth, &materials, thick ? region.get() : nullptr);
        Transformer3D node;
        node.SetLocalMatrix(Mat4Translation(vec3(10.0f, 0.0f, 0.0f)));
        node.AddSceneObject(&render);
        const float lift = thick ? 0.63f : 0.33f;
        uint32_t count = 99;
        const std::vector<vec3> points = Take(render.GetTransformedPositions(options, count), count);
        ASSERT_EQ(count, 3u);
        ExpectNear(points[0], vec3(10.0f, 0.0f, lift));
        ExpectNear(points[1], vec3(11.0f + lift, 0.0f, 0.0f));
        ExpectNear(points[2], vec3(10.0f, 1.0f - lift, 0.0f));
        // node was declared after render and is destroyed first, so the link between them is
        // undone while both still exist.
        node.DetachSceneObjects();
    }

    // Output x is -z × scale; y and z swap in.
    MatShape plain(std::vector<vec3>{vec3(1, 2, 3), vec3(4, 2, 3), vec3(1, 5, 3)}, {0, 1, 2});
    options.scale = 10.0f;
    // Each axis option names the source component for one output. Point (1, 2, 3) gives x = -(3 ×
    // 10) = -30, y = 1 × 10 = 10 and z = 2 × 10 = 20.
    options.axisX = 2;
    options.invertX = true;
    options.axisY = 0;
    options.axisZ = 1;
    uint32_t count = 0;
    const std::vector<vec3> mapped = Take(plain.GetTransformedPositions(options, count), count);
    ASSERT_EQ(mapped.size(), 3u);
    ExpectNear(mapped[0], vec3(-30.0f, 10.0f, 20.0f));
    // Normals are axis-mapped only.
    const std::vector<vec3> turned = Take(plain.GetNormals(options, count), count);
    ASSERT_EQ(turned.size(), 3u);
    ExpectNear(turned[0], vec3(-1.0f, 0.0f, 0.0f));
}

// GetExportPositions reports two numbers: count is set to the vertex count of the source mesh,
// while total grows by the number of vertices written.
TEST_F(MatShapeExport, PatternPositionsFollowTheRenderModeAndTheFilter)
{
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    // The filter receives this index as patternIndex, and it also picks the pattern's entry in
    // normalArrays.
    pattern.SetSelfIndex(3);
    // The render shape: the square's corners at z = 7.
    const float corners[] = {0, 0, 7, 100, 0, 7, 100, 100, 7, 0, 100, 7};
    const float up[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    auto* cloth = new ClothShape(4, corners, up, nullptr, {6}, {triangles}, nullptr, &pattern, &pattern);
    Library::GetInstance()->GetShapes().push_back(cloth);
    MatShape render(cloth, nullptr, nullptr);
    ASSERT_EQ(pattern.GetRenderMesh(), &render);
    MeshExportOptions options;
    options.scale = 2.0f;
    const ExportVertexFilter odd = [](unsigned int patternIndex, uint32_t vertex) {
        return patternIndex == 3 && vertex % 2 == 1;
    };

    // Nothing to export without a cloth.
    uint32_t count = 0;
    // A non-zero start shows that total is added to and that a refused call leaves it alone: it
    // stays 5 here and becomes 5 + 4 = 9 in render mode 0.
    uint32_t total = 5;
    EXPECT_EQ(render.GetExportPositions(count, odd, options, false, total), nullptr);
    EXPECT_EQ(total, 5u);

    Controller controller;
    Library::GetInstance()->SetClothController(&controller);
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // Render mode 0: the render shape, every vertex.
    display.SetRenderMode(0);
    std::vector<vec3> points = Take(render.GetExportPositions(count, odd, options, false, total), count);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(total, 9u);
    ASSERT_EQ(points.size(), 4u);
    ExpectNear(points[2], vec3(200.0f, 200.0f, 14.0f));
    // Render mode 1: the simulation mesh, only what the filter accepts.
    display.SetRenderMode(1);
    total = 0;
    vec3* array = render.GetExportPositions(count, odd, options, false, total);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(total, 2u);
    // Accepted vertices are packed without gaps: vertex 1 becomes entry 0 and vertex 3 entry 1.
    // count is still 4, so the length has to come from total, which started at 0.
    points = Take(array, total);
    ExpectNear(points[0], vec3(200.0f, 0.0f, 10.0f));
    ExpectNear(points[1], vec3(0.0f, 200.0f, 10.0f));

    // Normals: the caller's array for the pattern in modes 1 to 3.
    const vec3 simulated[] = {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), vec3(1, 1, 0)};
    std::vector<const vec3*> normalArrays(4, nullptr);
    normalArrays[3] = simulated;
    total = 0;
    points = Take(render.GetExportNormals(count, normalArrays, odd, options, total), 2);
    EXPECT_EQ(total, 2u);
    // Entry 1 is the normal of vertex 3, copied as it stands: neither scaled by 2 nor brought to
    // unit length.
    ExpectNear(points[1], vec3(1.0f, 1.0f, 0.0f));
    // In mode 1 a pattern without an array gives null. Mode 0 needs none: it uses the shape's own
    // normals and ignores the filter, so all four vertices come out.
    normalArrays[3] = nullptr;
    EXPECT_EQ(render.GetExportNormals(count, normalArrays, odd, options, total), nullptr);
    display.SetRenderMode(0);
    total = 0;
    points = Take(render.GetExportNormals(count, normalArrays, odd, options, total), 4);
    EXPECT_EQ(total, 4u);
    ExpectNear(points[3], vec3(0.0f, 0.0f, 1.0f));

    std::vector<vec3> collected;
    // The second argument runs the other way round from the render mode above: 1 reads the render
    // shape (7 × 0.5 = 3.5) and 0 the simulation mesh (z = 5). The return value is the list's size
    // after appending, hence 8 on the second call.
    EXPECT_EQ(render.CollectPatternPositions(collected, 1, 0.5f), 4u);
    ExpectNear(collected[1], vec3(50.0f, 0.0f, 3.5f));
    EXPECT_EQ(render.CollectPatternPositions(collected, 0, 1.0f), 8u);
    ExpectNear(collected[5], vec3(100.0f, 0.0f, 5.0f));

    std::vector<uint32_t> indices{42};
    pattern.SetTriangles({0, 1, 2, 0, 2, 3});
    // Here the return value is the number of indices added, 6, not the list's size of 7. They are
    // appended with no offset for what was already there.
    EXPECT_EQ(render.CollectPatternTriangleIndices(indices), 6u);
    EXPECT_EQ(indices, (std::vector<uint32_t>{42, 0, 1, 2, 0, 2, 3}));
}

// A render vertex goes through the vertex map, its 2D position, the UV transform and a division by
// 1000. Vertex 0 maps to 2D vertex 3 at (0, 100), the transform moves that to (500, 100), and the
// result is (0.5, 0.1).
TEST_F(MatShapeExport, UnifiedCoordinatesThroughTheUVTransform)
{
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    const float corners[] = {0, 0, 7, 100, 0, 7, 100, 100, 7, 0, 100, 7};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    auto* cloth = new ClothShape(4, corners, nullptr, nullptr, {6}, {triangles}, nullptr, &pattern, &pattern);
    Library::GetInstance()->GetShapes().push_back(cloth);
    MatShape render(cloth, nullptr, nullptr);
    // The vertex map points render vertex i at 2D vertex 3 − i.
    cloth->GetRenderToPatternMap() = {3, 2, 1, 0};
    mat3 toUV = Mat3Identity();
    toUV[6] = 500.0f;
    pattern.SetUVTransform(toUV);
    EnableUnifiedLayout();
    MeshExportOptions options;
    uint32_t count = 1;
    vec2* pairs = render.GetPatternUnifiedTexCoords(count, true, options);
    ASSERT_NE(pairs, nullptr);
    // The four vertices are added to count, 1 + 4 = 5, but the returned array holds just those
    // four, starting at index 0.
    EXPECT_EQ(count, 5u);
    EXPECT_FLOAT_EQ(pairs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(pairs[0].y, 0.1f);
    EXPECT_FLOAT_EQ(pairs[2].x, 0.6f);
    EXPECT_FLOAT_EQ(pairs[2].y, 0.0f);
    delete[] pairs;
}

void ExpectPair(const vec2& pair, float u, float v)
{
    EXPECT_NEAR(pair.x, u, 1e-5f);
    EXPECT_NEAR(pair.y, v, 1e-5f);
}

// The render-shape form maps the shape's own set through the fabric's
// texture matrix; the simulation form takes the pattern's coordinates
// through the vertex map. The export picks the form by the render mode.
TEST_F(MatShapeExport, PatternCoordinatesByRenderShapeOrByThePatternsOwn)
{
    // The grain lives in the current colourway.
    Library::GetInstance()->GetColorwaysRef().emplace_back(QStringLiteral("Colorway"), QImage(), 0);
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    pattern.SetGrainAngle(90.0f);
    pattern.SetGrainTranslation(vec2(1.0f, 2.0f));
    pattern.ReplaceBuffer({vec2(0.0f, 0.1f), vec2(1.0f, 0.1f), vec2(1.0f, 0.9f), vec2(0.0f, 0.9f)});
    const float corners[] = {0, 0, 7, 100, 0, 7, 100, 100, 7, 0, 100, 7};
    const float uvs[] = {1, 2, 1, 3, 2, 2, 0, 0};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    auto* cloth =
        new ClothShape(4, corners, nullptr, uvs, nullptr, nullptr, {6}, {triangles}, &pattern, &pattern, {}, {}, false);
    Library::GetInstance()->GetShapes().push_back(cloth);
    const std::vector<Material*> materials{Library::GetInstance()->NewMaterial()};
    MatShape render(cloth, &materials, nullptr);
    // Render vertex 0 has no pattern vertex behind it.
    cloth->GetRenderToPatternMap() = {7, 2, 1, 0};

    // The expected values use the pattern's own matrix, so the check covers which coordinates are
    // mapped, not how the matrix is made.
    const mat3 toTexture = pattern.GetFaceTextureMatrix(0);
    uint32_t count = 1;
    std::vector<vec2> pairs = Take(render.GetPatternTexCoords(count, true, 0), 4);
    EXPECT_EQ(count, 5u);
    ASSERT_EQ(pairs.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const vec2 expected = LineDetail::Map2D(toTexture, vec2(uvs[2 * i], uvs[2 * i + 1]));
        ExpectPair(pairs[i], expected.x, expected.y);
    }
    count = 0;
    pairs = Take(render.GetPatternTexCoords(count, false, 0), 4);
    EXPECT_EQ(count, 4u);
    ASSERT_EQ(pairs.size(), 4u);
    // Map entry 7 is beyond the pattern's four vertices, so the pair falls back to (0, 0). Render
    // vertex 1 maps to 2D vertex 2 and gets (1, 0.9).
    ExpectPair(pairs[0], 0.0f, 0.0f);
    ExpectPair(pairs[1], 1.0f, 0.9f);
    ExpectPair(pairs[3], 0.0f, 0.1f);

    // The export list: nothing without a cloth; mode 1 the render-shape
    // form, other modes the pattern's own.
    std::vector<vec2> collected;
    EXPECT_EQ(render.CollectExportTexCoords(collected, 1), 0u);
    Controller controller;
    Library::GetInstance()->SetClothController(&controller);
    EXPECT_EQ(render.CollectExportTexCoords(collected, 0), 4u);
    ExpectPair(collected[2], 1.0f, 0.1f);
    // This mode argument is reversed against the display's render mode: 1 collects the
    // render-shape form here, whereas GetPatternExportTexCoords below uses that form in mode 0.
    // Entry 5 is vertex 1 of the second batch.
    EXPECT_EQ(render.CollectExportTexCoords(collected, 1), 8u);
    const vec2 mapped = LineDetail::Map2D(toTexture, vec2(1.0f, 3.0f));
    ExpectPair(collected[5], mapped.x, mapped.y);

    // The export form needs a pattern editor and a cloth controller.
    MeshExportOptions options;
    count = 0;
    EXPECT_EQ(render.GetPatternExportTexCoords(options, count, 0), nullptr);
    QuilvanixTest::DocumentPatternEditor editor;
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.SetRenderMode(0);
    pairs = Take(render.GetPatternExportTexCoords(options, count, 0), 4);
    ASSERT_EQ(pairs.size(), 4u);
    ExpectPair(pairs[1], mapped.x, mapped.y);
    display.SetRenderMode(1);
    pairs = Take(render.GetPatternExportTexCoords(options, count, 0), 4);
    ASSERT_EQ(pairs.size(), 4u);
    ExpectPair(pairs[1], 1.0f, 0.9f);
    // Two successful calls added 4 each; the refused one below adds nothing.
    EXPECT_EQ(count, 8u);
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_EQ(render.GetPatternExportTexCoords(options, count, 0), nullptr);
    EXPECT_EQ(count, 8u);
}

// A print is placed by its own 2D mesh, whatever its shape holds.
TEST_F(MatShapeExport, PrintsTakeTheirOwnMeshCoordinates)
{
    PrintTexture print;
    // Assigning through the base reference replaces just the Mesh2D part and leaves the members
    // PrintTexture itself adds alone.
    static_cast<Mesh2D&>(print) = Mesh2D({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
    print.ReplaceBuffer({vec2(0.5f, 0.5f), vec2(0.75f, 0.5f), vec2(0.5f, 0.75f)});
    const float uvs[] = {9, 9, 9, 9, 9, 9};
    auto* cloth = new ClothShape(3, kTriangle, nullptr, uvs, {3}, {kFront}, nullptr, &print, nullptr);
    Library::GetInstance()->GetShapes().push_back(cloth);
    const std::vector<Material*> materials{Library::GetInstance()->NewMaterial()};
    MatShape overlay(cloth, &materials, nullptr);
    std::vector<vec2> pairs{vec2(1, 1)};
    // The pair already in the list stays in front, and the return value is the new size, 1 + 3 =
    // 4. The nines of the shape's own set do not show up.
    EXPECT_EQ(overlay.CollectTexCoords(pairs), 4u);
    ExpectPair(pairs[0], 1.0f, 1.0f);
    ExpectPair(pairs[2], 0.75f, 0.5f);
    ExpectPair(pairs[3], 0.5f, 0.75f);
}

// An overlay is dropped only when both switch 120 and unifiedUV are on. The first check needs the
// switch to be off, so it relies on earlier tests having turned it off again. The shapes that
// remain keep their order.
TEST_F(MatShapeExport, PrintOverlaysLeaveTheUnifiedExport)
{
    PrintTexture print;
    auto* cloth = new ClothShape(3, kTriangle, nullptr, nullptr, {3}, {kFront}, nullptr, &print, nullptr);
    Library::GetInstance()->GetShapes().push_back(cloth);
    const std::vector<Material*> materials{Library::GetInstance()->NewMaterial()};
    MatShape overlay(cloth, &materials, nullptr);
    MatShape first(std::vector<vec3>{vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    MatShape last(std::vector<vec3>{vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    MeshExportOptions options;
    options.matShapes = {&first, &overlay, &last};
    options.unifiedUV = true;
    RemovePrintOverlayShapes(options);
    EXPECT_EQ(options.matShapes.size(), 3u);
    EnableUnifiedLayout();
    options.unifiedUV = false;
    RemovePrintOverlayShapes(options);
    EXPECT_EQ(options.matShapes.size(), 3u);
    options.unifiedUV = true;
    RemovePrintOverlayShapes(options);
    EXPECT_EQ(options.matShapes, (std::vector<MatShape*>{&first, &last}));
}

} // namespace
