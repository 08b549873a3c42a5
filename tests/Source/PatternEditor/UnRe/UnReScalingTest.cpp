// The scaling record: undo and redo exchange the scaled shapes' matrices and
// load the patterns' meshes of the state they go to.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReScaling.h"
#include "support/PrintedRecord.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// Adds nothing to the mesh fixture; it gives these tests a suite name of their own.
class ScalingRecordTest : public QuilvanixTest::PatternMeshTest {};

// Compares the nine elements within float tolerance and names the index of a mismatch, going on to
// the rest after a failure.
void ExpectMatrix(const mat3& actual, const mat3& expected)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "element " << i;
}

} // namespace

TEST_F(ScalingRecordTest, UndoAndRedoExchangeTheMatrixAndTheMeshes)
{
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    const mat3 before = pattern.GetWorldMatrix();
    // Taken before the scaling, so it holds the old matrix that undo puts back.
    const ShapePointLine snapshot(&pattern, 0);
    // The command: snapshots first, then the meshes before the change, then
    // the scaling with its new mesh.
    UnReScaling scaling(nullptr, {&pattern}, {snapshot}, 0);
    pattern.ScaleAboutPoint(vec2(2, 2), vec2(0, 0), false, false, false);
    // The cast assigns the mesh part alone and leaves the matrix just scaled in place. The new
    // mesh has the four corners plus a centre point, 5 vertices in four triangles, so the vertex
    // count tells it from the 4-vertex mesh before.
    static_cast<Mesh2D&>(pattern) = Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100), vec2(50, 50)},
                                           {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
    const mat3 after = pattern.GetWorldMatrix();
    EXPECT_EQ(scaling.GetUpdateLevel(), 5);

    // The record was made before the new matrix and mesh existed, so the first undo has to store
    // them for redo. The second round checks that redo likewise stores what undo needs.
    for (int round = 0; round < 2; ++round) {
        scaling.Undo(nullptr);
        ExpectMatrix(pattern.GetWorldMatrix(), before);
        EXPECT_EQ(pattern.uiVertexCount2D, 4u);
        scaling.Redo(nullptr);
        ExpectMatrix(pattern.GetWorldMatrix(), after);
        EXPECT_EQ(pattern.uiVertexCount2D, 5u);
    }

    EXPECT_EQ(QuilvanixTest::PrintedRecord(scaling), "O class Quilvane::UnReScaling\n- shapePointLineListSize: 1\n");
}

namespace {

// Records the faces whose texture mapping it was asked to refresh.
class MappedPattern : public Pattern {
public:
    using Pattern::Pattern;
    using Pattern::UpdateTextureCoordinates;
    // Notes the face instead of computing a mapping. The using-declaration above keeps the base's
    // other overloads visible, which this override would otherwise hide.
    void UpdateTextureCoordinates(int face) override { faces.push_back(face); }
    std::vector<int> faces;
};

} // namespace

TEST_F(ScalingRecordTest, EveryScaledFabricShapeRefreshesTheMappingOfTheRecordsFace)
{
    MappedPattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    Shape2D plain;
    // The plain shape has no fabric mapping to refresh and must simply be passed over. The last
    // argument, 1, is the face expected in the calls.
    UnReScaling scaling(nullptr, {&pattern, &plain}, {ShapePointLine(&pattern, 0), ShapePointLine(&plain, 0)}, 1);
    // Drops calls made while the mesh and the record were set up, so the expected {1, 1} is one
    // from undo and one from redo.
    pattern.faces.clear();
    scaling.Undo(nullptr);
    scaling.Redo(nullptr);
    EXPECT_EQ(pattern.faces, (std::vector<int>{1, 1}));
}

TEST_F(ScalingRecordTest, APrintWithATextureOnTheRecordsFaceGetsItsTextureSizeBackOnUndo)
{
    Texture image(QStringLiteral("print.png"), 0);
    auto texturedFabric = std::make_shared<Fabric>();
    texturedFabric->GetFaceMaterial(kFaceFront)->SetBaseTexture(&image);
    auto plainFabric = std::make_shared<Fabric>();
    PrintTexture textured(true);
    textured.SetFabric(texturedFabric);
    PrintTexture untextured(true);
    untextured.SetFabric(plainFabric);
    const vec2 before = textured.GetFaceTextureSize(kFaceFront);
    // If the size were 40 from the start, the checks below could not tell the undone state from
    // the scaled one.
    ASSERT_FALSE(before.x == 40.0f);

    // Made before the size changes, so the record can take the original size along with the
    // snapshots.
    UnReScaling scaling(nullptr, {&textured, &untextured},
                        {ShapePointLine(&textured, 0), ShapePointLine(&untextured, 0)}, 0);
    // The scaling stretches the print's texture with its outline.
    textured.SetFaceTextureSize(kFaceFront, vec2(40.0f, 25.0f));
    // The size set through the print shows up in the fabric, so that is where undo has to take
    // effect.
    EXPECT_FLOAT_EQ(texturedFabric->GetFaceTextureSize(kFaceFront).x, 40.0f);

    for (int round = 0; round < 2; ++round) {
        scaling.Undo(nullptr);
        EXPECT_FLOAT_EQ(textured.GetFaceTextureSize(kFaceFront).x, before.x);
        EXPECT_FLOAT_EQ(textured.GetFaceTextureSize(kFaceFront).y, before.y);
        scaling.Redo(nullptr);
        EXPECT_FLOAT_EQ(textured.GetFaceTextureSize(kFaceFront).x, 40.0f);
        EXPECT_FLOAT_EQ(textured.GetFaceTextureSize(kFaceFront).y, 25.0f);
    }
    // Without a texture there is no size: (1, 1) throughout.
    EXPECT_FLOAT_EQ(untextured.GetFaceTextureSize(kFaceFront).x, 1.0f);
    // The texture is a local, so the material lets go of it before the test ends.
    texturedFabric->GetFaceMaterial(kFaceFront)->SetBaseTexture(nullptr);
}
