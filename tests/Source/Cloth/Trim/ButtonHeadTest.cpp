#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHeadDrawing.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/BoxButtonStyle.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/Cloth/Trim/LiftedSquare.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// A 20 × 20 mm pattern with a 3 × 3 grid mesh lifted to z = 5, cut from a
// fabric 1 mm thick with 0.4 mm of extra collision thickness.
std::unique_ptr<Pattern> LiftedSquare()
{
    std::unique_ptr<Pattern> pattern = QuilvanixTest::LiftedSquare();
    auto fabric = std::make_shared<Fabric>();
    fabric->SetThickness(1.0f);
    pattern->SetFabric(fabric);
    pattern->SetAdditionalCollisionThickness(0.4f);
    return pattern;
}

void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class ButtonHeadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->CreateDefaultFabric();
        pattern = LiftedSquare();
        Use(QuilvanixTest::MakeBoxButtonStyle());
        anchor = ParametricPoint(pattern.get(), 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    }

    void Use(std::unique_ptr<ButtonHeadStyle> made)
    {
        owned = std::move(made);
        style = owned.get();
    }

    std::unique_ptr<ButtonHead> MakeButton(float heightOffset = 0.0f)
    {
        style->SetHeightOffset(heightOffset);
        return std::make_unique<ButtonHead>(style, std::vector<ParametricPoint>{anchor}, std::vector<int>{0});
    }

    // The style's model vertex under the button's placement.
    vec3 Placed(const ButtonHead& button, uint32_t i) const
    {
        return Mat4TransformPoint(button.GetTransformMatrix(), style->GetPositions()[i]);
    }

    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ButtonHeadStyle> owned;
    ButtonHeadStyle* style = nullptr;
    ParametricPoint anchor;
};

} // namespace

// The button stands on its anchor with its axis along the surface normal,
// lifted by the thread length and half the cloth's collision thickness:
// 2 + 0.5 · (1 + 0.4) = 2.7 mm; its vertices are the model under the
// placement.
TEST_F(ButtonHeadTest, APlacedButtonStandsOffTheSurfaceByThreadLengthAndHalfTheClothThickness)
{
    auto button = MakeButton(2.0f);
    ASSERT_TRUE(button->IsAnchoredOnLine());
    EXPECT_EQ(button->GetType(), 15);
    EXPECT_EQ(button->GetName(), QStringLiteral("ButtonHead_%1").arg(button->GetID()));
    EXPECT_FLOAT_EQ(button->GetHeightOffset(), 2.0f);
    ASSERT_EQ(button->GetOwnVertexCount(), 8u);
    ASSERT_EQ(button->GetOwnTriangleCount(), 12u);

    const mat4& m = button->GetTransformMatrix();
    vec3 normal = anchor.GetNormal3D();
    Vec3Normalize(normal);
    ExpectNear(Mat4GetTranslation(m), anchor.GetPosition3D() + normal * 2.7f);
    ExpectNear(Vec3Normalized(vec3(m[4], m[5], m[6])), normal);
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(button->GetPositions()[i], Placed(*button, i));
    // The bottom of the model stands 2.7 mm above the cloth, its top one
    // thickness further.
    vec3 top;
    ASSERT_TRUE(button->GetTopPosition(top));
    ExpectNear(top, anchor.GetPosition3D() + normal * 4.7f);
}

// A wider style scales the model in the button's plane, not along its axis.
TEST_F(ButtonHeadTest, TheStyleScaleGrowsTheModelToThePlanarSize)
{
    Use(QuilvanixTest::MakeBoxButtonStyle(10.0f, 2.0f, 15.0f));
    auto button = MakeButton();
    ExpectNear(button->GetStyleScale(), vec3(1.5f, 1.0f, 1.5f));
    const vec3* p = button->GetPositions();
    EXPECT_NEAR(Vec3Length(p[2] - p[0]), 15.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(Vec3Length(p[4] - p[0]), 2.0f, 1e-4f);
    // The rotation with the scale divided out is a pure rotation.
    const mat3 r = button->GetUnscaledRotation();
    EXPECT_NEAR(Vec3Length(vec3(r[0], r[1], r[2])), 1.0f, 1e-4f);
    EXPECT_NEAR(Vec3Length(vec3(r[3], r[4], r[5])), 1.0f, 1e-4f);
}

// Turning goes by the change of angle about the axis; 390 after 30 stores 30
// and turns a full round.
TEST_F(ButtonHeadTest, TurningFollowsTheChangeOfAngleAboutTheAxis)
{
    auto button = MakeButton();
    button->SetAngle(30);
    const vec3 centre = Mat4GetTranslation(button->GetTransformMatrix());
    const vec3 rimBefore = button->GetPositions()[2] - centre;
    const std::vector<vec3> before(button->GetPositions(), button->GetPositions() + 8);

    EXPECT_FLOAT_EQ(button->SetAngle(90), 90.0f);
    const vec3 rimAfter = button->GetPositions()[2] - centre;
    const float turned = std::acos(Vec3Dot(Vec3Normalized(rimBefore), Vec3Normalized(rimAfter))) * 180.0f / 3.1415927f;
    EXPECT_NEAR(turned, 60.0f, 1e-2f);
    ExpectNear(Mat4GetTranslation(button->GetTransformMatrix()), centre);

    button->SetAngle(30);
    EXPECT_FLOAT_EQ(button->SetAngle(390), 30.0f);
    EXPECT_EQ(button->GetAngle(), 30);
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(button->GetPositions()[i], before[i], 1e-3f);
}

// The thread length is set in the display unit and stored in millimetres;
// the button moves by the change along its axis.
TEST_F(ButtonHeadTest, TheThreadLengthIsSetInTheDisplayUnitAndMovesTheButton)
{
    auto button = MakeButton();
    const vec3 before = Mat4GetTranslation(button->GetTransformMatrix());
    Library* library = Library::GetInstance();
    const int unit = library->GetCurrentUnitRef();
    library->SetUnitCode(3);
    button->SetHeightOffset(0.5f);
    EXPECT_FLOAT_EQ(button->GetHeightOffset(), 5.0f);
    EXPECT_FLOAT_EQ(button->GetHeightOffsetForDisplay(), 0.5f);
    library->SetUnitCode(unit);
    vec3 normal = anchor.GetNormal3D();
    Vec3Normalize(normal);
    ExpectNear(Mat4GetTranslation(button->GetTransformMatrix()), before + normal * 5.0f);
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(button->GetPositions()[i], Placed(*button, i));
}

// "Collision" off glues the button at its anchor's triangle, each weight a
// little below a third; on again frees it. A file without the flag gives a
// glued button.
TEST_F(ButtonHeadTest, CollisionOffGluesTheButtonAtItsAnchorTriangle)
{
    auto button = MakeButton();
    EXPECT_TRUE(button->IsSimulatable());
    EXPECT_FALSE(button->IsGlued());
    button->SetSimulatable(false);
    ASSERT_TRUE(button->IsGlued());
    EXPECT_EQ(button->GetGlueAnchor().GetPattern(), pattern.get());
    EXPECT_EQ(button->GetGlueAnchor().GetTriangleIndex(), 0);
    EXPECT_FLOAT_EQ(button->GetGlueAnchor().GetBarycentric().x, 0.33333299f);
    EXPECT_FLOAT_EQ(button->GetGlueAnchor().GetBarycentric().z, 0.33333299f);
    button->SetSimulatable(true);
    EXPECT_FALSE(button->IsGlued());
}

// Every triangle is laid flat on its own, keeping its edge lengths.
TEST_F(ButtonHeadTest, TheRestShapeLaysEveryTriangleFlatWithItsEdgeLengths)
{
    auto button = MakeButton();
    ASSERT_EQ(button->baTri.size(), 36u);
    ASSERT_EQ(button->baRest.size(), 36u);
    const uint32_t* t = button->GetOwnTriangleIndices();
    const vec3* p = button->GetPositions();
    for (uint32_t j = 0; j < 12; ++j) {
        const vec2 a = button->baRest[3 * j];
        const vec2 b = button->baRest[3 * j + 1];
        const vec2 c = button->baRest[3 * j + 2];
        EXPECT_NEAR(Vec2Distance(a, b), Vec3Length(p[t[3 * j + 1]] - p[t[3 * j]]), 1e-4f);
        EXPECT_NEAR(Vec2Distance(a, c), Vec3Length(p[t[3 * j + 2]] - p[t[3 * j]]), 1e-4f);
        EXPECT_NEAR(Vec2Distance(b, c), Vec3Length(p[t[3 * j + 2]] - p[t[3 * j + 1]]), 1e-4f);
    }
}

// Moving the placement without its vertices leaves the mesh where the
// simulation put it; a style without a model gives a button of no
// triangles, whose rest shape and 2D indices stay empty.
TEST_F(ButtonHeadTest, APlacementWithoutVerticesKeepsTheMeshAndAnEmptyModelGivesNoTriangles)
{
    auto button = MakeButton();
    const std::vector<vec3> before(button->GetPositions(), button->GetPositions() + 8);
    const mat4 moved = Mat4Multiply(Mat4Translation(vec3(4.0f, 0.0f, 0.0f)), button->GetTransformMatrix());
    button->ApplyTransform(moved, false);
    EXPECT_FLOAT_EQ(Mat4GetTranslation(button->GetTransformMatrix()).x, Mat4GetTranslation(moved).x);
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(button->GetPositions()[i], before[i]);
    button->ApplyTransform(moved, true);
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(button->GetPositions()[i], before[i] + vec3(4.0f, 0.0f, 0.0f));

    // Nor does an arrangement move it.
    const mat4 offset = button->m4OffsetMatrix;
    button->ResetArrangement();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(button->m4OffsetMatrix[i], offset[i]) << i;

    ButtonHeadStyle empty;
    ButtonHead bare(&empty, {anchor}, {0});
    EXPECT_EQ(bare.GetOwnVertexCount(), 0u);
    EXPECT_EQ(bare.GetOwnTriangleCount(), 0u);
    bare.RebuildFaceData();
    EXPECT_TRUE(bare.baRest.empty());
    EXPECT_TRUE(bare.baTri.empty());
}

// A ray along the axis hits the nearer face first; one whose model lies
// behind its origin hits nothing.
TEST_F(ButtonHeadTest, APickHitsTheNearestModelTriangleInFrontOfTheRay)
{
    auto button = MakeButton();
    vec3 normal = anchor.GetNormal3D();
    Vec3Normalize(normal);
    const vec3 centre = anchor.GetPosition3D() + vec3(0.3f, 0.2f, 0.0f);
    Mesh3DHit hit;
    const vec3 above = centre + normal * 50.0f;
    const int top = button->PickModelRay(above, -normal, hit);
    EXPECT_TRUE(top == 2 || top == 3);
    EXPECT_NEAR(hit.t, 50.0f - 0.7f - 2.0f, 1e-3f);
    const vec3 below = centre - normal * 50.0f;
    const int bottom = button->PickModelRay(below, normal, hit);
    EXPECT_TRUE(bottom == 0 || bottom == 1);
    EXPECT_EQ(button->PickModelRay(above, normal, hit), -1);
}

// The pick distance is to the cross and, for the main area, to the circle
// of the button's width: 0 at the centre and on the circle.
TEST_F(ButtonHeadTest, ThePickDistanceIsToTheCrossAndTheCircle)
{
    Use(QuilvanixTest::MakeBoxButtonStyle(10.0f, 2.0f, 12.0f));
    auto button = MakeButton();
    const vec2 q = anchor.GetPosition2D();
    const float r = ColorAndStyle::GetInstance()->ButtonHeadCrossLineLength;
    EXPECT_FLOAT_EQ(button->GetPickDistance2D(q, 0), 0.0f);
    EXPECT_NEAR(button->GetPickDistance2D(q + vec2(0.0f, 6.0f), 0), 0.0f, 1e-5f);
    // 2 mm off the centre on both axes: 2 from the cross, 6 − 2√2 from the
    // circle.
    EXPECT_NEAR(button->GetPickDistance2D(q + vec2(2.0f, 2.0f), 0), 2.0f, 1e-4f);
    (void)r;
    EXPECT_GT(button->GetPickDistance2D(q, 5), 1e30f);
}

// The 2D marks: a cross at the anchor and a closed strip of 50 points at
// radius planarSize / 2; none while buttons are hidden, without the flag,
// or for a button sewn onto another button.
TEST_F(ButtonHeadTest, TheMarksAreACrossAndACircleOfHalfTheWidth)
{
    Use(QuilvanixTest::MakeBoxButtonStyle(10.0f, 2.0f, 12.0f));
    auto button = MakeButton();
    ButtonMarks2D marks;
    ASSERT_TRUE(BuildButtonMarks2D(*button, 0x10000u, marks));
    const vec2 q = anchor.GetPosition2D();
    ASSERT_EQ(marks.circle.size(), 50u);
    for (const vec2& p : marks.circle)
        EXPECT_NEAR(Vec2Distance(p, q), 6.0f, 1e-4f);
    EXPECT_NEAR(Vec2Distance(marks.circle.front(), marks.circle.back()), 0.0f, 1e-3f);
    ASSERT_EQ(marks.mainCross.size(), 4u);
    EXPECT_NEAR(Vec2Distance(marks.mainCross[0], q), ColorAndStyle::GetInstance()->ButtonHeadCrossLineLength, 1e-4f);

    EXPECT_FALSE(BuildButtonMarks2D(*button, 0x1000u, marks));
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.ShowButton = false;
    EXPECT_FALSE(BuildButtonMarks2D(*button, 0x10000u, marks));
    display.ShowButton = true;

    ButtonHead onButton(style, {ParametricPoint(button.get(), 0, vec3(0.5f, 0.25f, 0.25f))}, {0});
    EXPECT_FALSE(BuildButtonMarks2D(onButton, 0x10000u, marks));
}

// The 3D threads: the tacks from the second on in blue and 3 wide; while
// selected the centre tack too, in red and 2 wide; none while buttons are
// hidden.
TEST_F(ButtonHeadTest, TheThreadsShowTheCentreTackOnlyWhileSelected)
{
    ButtonHead button(style, {anchor, ParametricPoint(pattern.get(), 3, vec3(0.2f, 0.3f, 0.5f))}, {0, 0});
    button.RebuildTacks();
    ASSERT_EQ(button.GetTacks().size(), 2u);
    ButtonThreads3D threads;
    ASSERT_TRUE(BuildButtonThreads3D(button, threads));
    ASSERT_EQ(threads.tacks.size(), 1u);
    EXPECT_EQ(threads.tacks[0], button.GetTacks()[1].get());
    EXPECT_EQ(threads.color.z, 1.0f);
    EXPECT_EQ(threads.color.x, 0.0f);
    EXPECT_EQ(threads.width, 3.0f);

    button.Select();
    ASSERT_TRUE(BuildButtonThreads3D(button, threads));
    ASSERT_EQ(threads.tacks.size(), 2u);
    EXPECT_EQ(threads.tacks[0], button.GetTacks()[0].get());
    EXPECT_EQ(threads.color.x, 1.0f);
    EXPECT_EQ(threads.color.z, 0.0f);
    EXPECT_EQ(threads.width, 2.0f);

    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.ShowButton = false;
    EXPECT_FALSE(BuildButtonThreads3D(button, threads));
    EXPECT_TRUE(threads.tacks.empty());
    display.ShowButton = true;
}

// Fastened through a buttonhole, the button stands on the hole's bind
// point; once that point is off the cloth the button is not ready for the
// simulation, has no top, shows no threads, and laying its model again
// leaves its mesh as it was.
TEST_F(ButtonHeadTest, AButtonFastenedThroughAHoleWithoutItsBindPointIsNotReadyAndKeepsItsMesh)
{
    QuilvanixTest::DocumentPatternEditor editor;
    auto button = MakeButton();
    ButtonHoleStyle holeStyle;
    ButtonHole hole;
    hole.GetSewingAreas().emplace_back();
    hole.GetSewingAreas()[0].center.SetFromMesh(pattern.get(), 3, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    hole.BuildPolygon({vec2(8, 8), vec2(12, 8), vec2(12, 12), vec2(8, 12)}, nullptr, true, false, false);
    hole.SetHoleStyle(&holeStyle);
    hole.AssignStyle(&holeStyle);
    hole.UpdateBindPoints(false);
    ASSERT_TRUE(hole.IsPlaced());
    ButtonArbiter arbiter(button.get(), &hole);
    editor.GetKindItems<ButtonArbiter>().push_back(&arbiter);
    ASSERT_EQ(button->GetPairedHole(), &hole);
    EXPECT_TRUE(button->IsReadyForSimulation());
    vec3 top;
    EXPECT_TRUE(button->GetTopPosition(top));
    ButtonThreads3D threads;
    EXPECT_TRUE(BuildButtonThreads3D(*button, threads));

    hole.SetBindPosition(900.0f);
    ASSERT_FALSE(hole.GetBindPoint().IsValid());
    EXPECT_FALSE(button->IsReadyForSimulation());
    EXPECT_FALSE(button->GetTopPosition(top));
    EXPECT_FALSE(BuildButtonThreads3D(*button, threads));
    // As the simulation leaves it.
    button->GetPositions()[0] = button->GetPositions()[0] + vec3(0.0f, 0.0f, 1.0f);
    const std::vector<vec3> before(button->GetPositions(), button->GetPositions() + button->GetOwnVertexCount());
    ParametricPoint none;
    button->ApplyStyleMesh(none);
    ASSERT_EQ(button->GetOwnVertexCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        ExpectNear(button->GetPositions()[i], before[i]);
    editor.GetKindItems<ButtonArbiter>().clear();
}

// Hiding the button hides the shape that draws it in 3D at once.
TEST_F(ButtonHeadTest, HidingTheButtonHidesItsRenderShape)
{
    auto button = MakeButton();
    auto shape = std::make_unique<MatShape>();
    button->SetRenderMesh(shape.get());
    button->SetVisible(false);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(shape->IsVisible());
    button->SetVisible(true);
    EXPECT_TRUE(shape->IsVisible());
    button->SetRenderMesh(nullptr);
}

// --- Record. ---

namespace {

class ButtonHeadRecordTest : public ButtonHeadTest {
protected:
    void SetUp() override
    {
        ButtonHeadTest::SetUp();
        // The document's lists own the style from here, held as a garment's
        // styles are.
        style->IncreaseReferCount();
        Library::GetInstance()->AddButtonHeadStyle(owned.release(), false, false);
        list.push_back(pattern.get());
    }
    void TearDown() override
    {
        list.clear();
        style->DecreaseReferCount();
    }

    std::unique_ptr<ButtonHead> Read(const KqVariantMap& map)
    {
        auto read = std::make_unique<ButtonHead>();
        PatternRecordOptions options;
        read->LoadRecord(map, 1000, options);
        read->ResolveAnchors(list);
        return read;
    }

    PatternList list;
};

} // namespace

// A button read back with its style keeps its saved placement, its thread
// length, angle and collision flag.
TEST_F(ButtonHeadRecordTest, ASavedButtonReadsBackWithItsPlacementAndSettings)
{
    auto button = MakeButton(1.5f);
    button->SetAngle(40);
    button->SetSimulatable(false);
    KqVariantMap map;
    button->SaveRecord(map, false, PieceWriteStores::OfLibrary(*Library::GetInstance()));
    unsigned int index = 99;
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiButtonHeadStyleIndex", index));
    EXPECT_EQ(Library::GetInstance()->GetListedButtonHeadStyles()[index], style);

    auto read = Read(map);
    EXPECT_TRUE(read->IsStyleFound());
    EXPECT_EQ(read->GetHeadStyle(), style);
    ASSERT_TRUE(read->IsAnchoredOnLine());
    EXPECT_EQ(read->GetSewingAreas().front().center.GetPattern(), pattern.get());
    EXPECT_FLOAT_EQ(read->GetHeightOffset(), 1.5f);
    EXPECT_EQ(read->GetAngle(), 40);
    EXPECT_FALSE(read->IsSimulatable());
    EXPECT_TRUE(read->IsGlued());
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(read->GetTransformMatrix()[i], button->GetTransformMatrix()[i], 1e-5f) << i;
    ASSERT_EQ(read->GetOwnVertexCount(), 8u);
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(read->GetPositions()[i], button->GetPositions()[i]);
}

// Saved vertices whose count is not the model's are dropped: the button is
// laid anew on its anchor. A map without the collision flag gives a glued
// button; one naming no style takes the current style and is placed anew.
TEST_F(ButtonHeadRecordTest, SavedVerticesStandOnlyWhenTheirCountIsTheModels)
{
    auto button = MakeButton();
    KqVariantMap map;
    button->SaveRecord(map, false, PieceWriteStores::OfLibrary(*Library::GetInstance()));
    KqVariantMapRemove(map, "uiVertexCount3D");
    KqVariantMapRemove(map, "baPosition3D");
    KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(5));
    std::vector<char> five(60, 0);
    KqVariantMapInsert(map, "baPosition3D", KqVariantFromByteArray(five.data(), five.size()));
    KqVariantMapRemove(map, "bSimulatable");

    auto read = Read(map);
    ASSERT_EQ(read->GetOwnVertexCount(), 8u);
    EXPECT_FALSE(read->IsStyleFound());
    for (uint32_t i = 0; i < 8; ++i)
        ExpectNear(read->GetPositions()[i], button->GetPositions()[i]);
    EXPECT_FALSE(read->IsSimulatable());

    KqVariantMapRemove(map, "uiButtonHeadStyleIndex");
    KqVariantMapInsert(map, "uiButtonHeadStyleIndex", KqVariantFromUInt(40));
    auto other = Read(map);
    EXPECT_FALSE(other->IsStyleFound());
    EXPECT_NE(other->GetHeadStyle(), nullptr);
}

// The older stream: a version of 250 carries the thread length and a
// vertex count but no vertices.
TEST_F(ButtonHeadRecordTest, TheOlderStreamOfVersion250HasNoVertices)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int32_t styleIndex = 0;
    std::fwrite(&styleIndex, 4, 1, file);
    // The shared part: an empty name, closed, the byte of old versions,
    // the angle, no areas.
    const uint32_t nameLength = 0;
    std::fwrite(&nameLength, 4, 1, file);
    const uint8_t closed = 0;
    std::fwrite(&closed, 1, 1, file);
    std::fwrite(&closed, 1, 1, file);
    const float angle = 15.0f;
    std::fwrite(&angle, 4, 1, file);
    const uint32_t areas = 0;
    std::fwrite(&areas, 4, 1, file);
    const float offset = 3.5f;
    std::fwrite(&offset, 4, 1, file);
    const uint32_t count = 8;
    std::fwrite(&count, 4, 1, file);
    const uint32_t after = 0xabcdef01u;
    std::fwrite(&after, 4, 1, file);
    std::rewind(file);

    ButtonHead read;
    ASSERT_TRUE(read.ReadLegacyStream(file, 250, PatternRecordOptions()));
    EXPECT_FLOAT_EQ(read.GetHeightOffset(), 3.5f);
    EXPECT_EQ(read.GetAngle(), 15);
    uint32_t next = 0;
    ASSERT_EQ(std::fread(&next, 4, 1, file), 1u);
    EXPECT_EQ(next, after);
    std::fclose(file);
}

// The program's placement: a glued button follows its anchor on the moved
// cloth; a free one takes the place its simulated mesh shows.
TEST_F(ButtonHeadTest, TheInstalledPlacementFollowsTheClothOrTheSimulatedMesh)
{
    InstallButtonPlacement();
    auto glued = MakeButton();
    glued->SetSimulatable(false);
    auto free = MakeButton();
    const vec3 gluedAt = Mat4GetTranslation(glued->GetTransformMatrix());
    const vec3 freeAt = Mat4GetTranslation(free->GetTransformMatrix());

    const vec3 shift(0.0f, 0.0f, 3.0f);
    for (uint32_t i = 0; i < pattern->GetOwnVertexCount(); ++i)
        pattern->GetPositions()[i] = pattern->GetPositions()[i] + shift;
    const vec3 drift(1.0f, -2.0f, 0.5f);
    for (uint32_t i = 0; i < free->GetOwnVertexCount(); ++i)
        free->GetPositions()[i] = free->GetPositions()[i] + drift;

    mat4 placement = Mat4Identity();
    ParametricPoint point;
    ASSERT_TRUE(glued->ComputePlacement(placement, 0, point));
    ExpectNear(Mat4GetTranslation(placement), gluedAt + shift);
    ParametricPoint other;
    ASSERT_TRUE(free->ComputePlacement(placement, 0, other));
    ExpectNear(Mat4GetTranslation(placement), freeAt + drift);
    ButtonHead::SetPlacementHook(nullptr);
}
