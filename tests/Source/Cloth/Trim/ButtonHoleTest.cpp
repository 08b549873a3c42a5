#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "support/PatternPoint.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::PointOn;

namespace {

// A 100 × 100 mm pattern on an 11 × 11 grid (10 mm cells), its 3D mesh the
// flat one lifted to z; shifted by dx in 3D only.
std::unique_ptr<Pattern> GridPattern(float z, float dx = 0.0f, float shift = 0.0f)
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    // The flat mesh lies in world coordinates: a pattern shifted by its own
    // matrix has its mesh shifted too.
    if (shift != 0.0f) {
        mat3 moved = Mat3Identity();
        moved[6] = shift;
        pattern->SetLocalMatrix(moved);
    }
    std::vector<vec2> rest;
    for (int j = 0; j < 11; ++j) {
        for (int i = 0; i < 11; ++i)
            rest.emplace_back(10.0f * static_cast<float>(i) + shift, 10.0f * static_cast<float>(j));
    }
    static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(11, 11));
    std::vector<vec3> positions;
    for (const vec2& p : rest)
        positions.emplace_back(p.x + dx, p.y, z);
    pattern->SetPositions(std::move(positions));
    pattern->RebuildVoxels();
    return pattern;
}

class ButtonHoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->CreateDefaultFabric();
        front = GridPattern(5.0f);
    }

    // A 20 × 6 mm hole centred at (50, 50) of the front pattern, with one
    // sewing area there per entry of layers (the front for the first).
    ButtonHole* MakeHole(const std::vector<Pattern*>& layers = {}, const std::vector<int>& sides = {})
    {
        auto* hole = new ButtonHole();
        hole->SetOwningPattern(front.get());
        hole->BuildPolygon(QuilvanixTest::Rect(40.0f, 47.0f, 60.0f, 53.0f), nullptr, true, false, false);
        front->listPrintTexture.push_back(hole);
        front->listPrintTextureOwned.SetOwnsItems(true);
        front->listPrintTextureOwned.push_back(hole);
        front->AddChild(hole);
        std::vector<ParametricPoint> centers = {PointOn(*front, vec2(50.0f, 50.0f))};
        for (Pattern* layer : layers)
            centers.push_back(PointOn(*layer, vec2(50.0f, 50.0f)));
        hole->InitFromStyle(&style, centers, sides);
        return hole;
    }

    // Declared first: the holes release their use of it before it goes.
    ButtonHoleStyle style;
    std::unique_ptr<Pattern> front;
};

void ExpectNear(const vec2& a, const vec2& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

} // namespace

TEST_F(ButtonHoleTest, ANewHoleIsNamedAfterItsIdAndBindsAtTheMiddle)
{
    ButtonHole hole;
    EXPECT_EQ(hole.GetName(), QString("ButtonHole_%1").arg(hole.GetID()));
    EXPECT_FLOAT_EQ(hole.GetBindPosition(), 50.0f);
    EXPECT_EQ(hole.GetAngle(), 0);
    EXPECT_FALSE(hole.GetStateFlag());
    EXPECT_EQ(hole.GetType(), PrintTexture::kElementType);
    EXPECT_FALSE(hole.IsPlaced());
    EXPECT_EQ(hole.GetBindPoint().GetTriangleIndex(), -1);
}

// The bind point runs along the slit: 0 at the middle of edge 0–3, 100 at
// the middle of edge 1–2, 50 at the centre; it lies on the pattern's mesh.
TEST_F(ButtonHoleTest, TheBindPointLiesAtItsPercentOfTheSlit)
{
    ButtonHole* hole = MakeHole();
    ASSERT_NE(hole->GetStyle(), nullptr);
    ASSERT_TRUE(hole->GetSewingAreas().front().center.IsValid());
    ASSERT_TRUE(hole->IsAnchoredOnLine());
    const struct {
        float percent;
        vec2 expected;
    } cases[] = {{0.0f, vec2(40.0f, 50.0f)}, {50.0f, vec2(50.0f, 50.0f)}, {100.0f, vec2(60.0f, 50.0f)}};
    for (const auto& c : cases) {
        hole->SetBindPosition(c.percent);
        hole->UpdateBindPoints(false);
        ExpectNear(hole->GetBindPoint2D(), c.expected, "2D");
        ASSERT_TRUE(hole->GetBindPoint().IsValid()) << c.percent;
        ExpectNear(hole->GetBindPoint().GetPosition2D(), c.expected, "on the mesh");
        EXPECT_NEAR(hole->GetBindPoint().GetPosition3D().z, 5.0f, 1e-4f);
        ExpectNear(hole->GetPosition2D(), c.expected, "position");
        // A single area: the layer bind point is the bind point.
        EXPECT_EQ(hole->GetLayerBindPoint().GetTriangleIndex(), hole->GetBindPoint().GetTriangleIndex());
        EXPECT_TRUE(hole->IsPlaced());
    }
    // Beyond the pattern's mesh no triangle holds the point: unplaced.
    hole->SetBindPosition(-400.0f);
    hole->UpdateBindPoints(false);
    EXPECT_FALSE(hole->GetBindPoint().IsValid());
    EXPECT_FALSE(hole->IsPlaced());
}

// With layers the layer bind point is where a ray from the bind point meets
// the last layer: along the way from area 0 to that layer, or along area 0's
// normal (reversed for side 0) when the layers coincide; a miss keeps the
// bind point.
TEST_F(ButtonHoleTest, TheLayerBindPointIsCarriedThroughTheLayers)
{
    auto below = GridPattern(0.0f);
    auto coincident = GridPattern(5.0f);
    const struct {
        Pattern* layer;
        vec2 layerAnchor;
        float bindPosition;
        bool hits;
        vec3 expected;
    } cases[] = {
        {below.get(), vec2(50.0f, 50.0f), 50.0f, true, vec3(50.0f, 50.0f, 0.0f)},
        {coincident.get(), vec2(50.0f, 50.0f), 50.0f, true, vec3(50.0f, 50.0f, 5.0f)},
        // The way to the layer's anchor runs off the layer's edge from the
        // slit's start.
        {below.get(), vec2(0.0f, 50.0f), 0.0f, false, vec3(40.0f, 50.0f, 5.0f)},
    };
    for (const auto& c : cases) {
        ButtonHole* hole = MakeHole({c.layer}, {0, 0});
        hole->GetSewingAreas()[1].center = PointOn(*c.layer, c.layerAnchor);
        hole->SetBindPosition(c.bindPosition);
        hole->UpdateBindPoints(false);
        const ParametricPoint& layer = hole->GetLayerBindPoint();
        ASSERT_TRUE(layer.IsValid()) << c.expected.z;
        EXPECT_EQ(layer.GetPattern(), c.hits ? c.layer : front.get()) << c.expected.z;
        const vec3 at = layer.GetPosition3D();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.expected.z;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.expected.z;
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f) << c.expected.z;
    }
}

// The rectangle turns about its centre to the angle, whatever the angle
// before; turning back restores the outline.
TEST_F(ButtonHoleTest, TurningToAnAngleAndBackRestoresTheOutline)
{
    ButtonHole* hole = MakeHole();
    const std::vector<vec2> before = hole->GetOutlineWorldPoints();
    EXPECT_FLOAT_EQ(hole->SetAngle(90), 90.0f);
    std::vector<vec2> turned = hole->GetOutlineWorldPoints();
    ExpectNear(turned[0], vec2(53.0f, 40.0f), "quarter turn");
    hole->SetAngle(-270);
    EXPECT_EQ(hole->GetAngle(), 90);
    ExpectNear(hole->GetOutlineWorldPoints()[0], vec2(53.0f, 40.0f), "same angle");
    hole->SetAngle(0);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(hole->GetOutlineWorldPoints()[i], before[i], "back");
    // The slit turned with it: the bind point follows.
    hole->SetBindPosition(100.0f);
    hole->SetAngle(90);
    ExpectNear(hole->GetBindPoint().GetPosition2D(), vec2(50.0f, 60.0f), "bind point");

    // A hole not hung under its pattern turns in the pattern's frame all the
    // same, so its bind point is found on a pattern moved by its own matrix;
    // it is not left hanging there.
    front = GridPattern(5.0f, 0.0f, 100.0f);
    ButtonHole* loose = MakeHole();
    loose->DetachFromParent();
    loose->SetAngle(90);
    EXPECT_EQ(loose->GetParent(), nullptr);
    ExpectNear(loose->GetOutlineWorldPoints()[0], vec2(53.0f, 40.0f), "loose quarter turn, own frame");
    ASSERT_TRUE(loose->GetBindPoint().IsValid());
    ExpectNear(loose->GetBindPoint().GetPosition2D(), vec2(150.0f, 50.0f), "loose bind point");
}

// Resizing lays the rectangle around area 0 at the given size; the texture
// keeps the style's image size whatever the arguments. Without sewing areas
// nothing changes.
TEST_F(ButtonHoleTest, ResizingCentresOnTheAnchorAndKeepsTheStyleImageSize)
{
    style.SetPrintSize(vec2(12.0f, 4.0f));
    ButtonHole* hole = MakeHole();
    hole->SetSize(30.0f, 8.0f);
    const std::vector<vec2> outline = hole->GetOutlineWorldPoints();
    ASSERT_EQ(outline.size(), 4u);
    const vec2 expected[] = {vec2(35.0f, 46.0f), vec2(65.0f, 46.0f), vec2(65.0f, 54.0f), vec2(35.0f, 54.0f)};
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(outline[i], expected[i], "outline");
    ExpectNear(hole->GetTextureSize(), vec2(12.0f, 4.0f), "texture size");
    ExpectNear(hole->GetBindPoint().GetPosition2D(), vec2(50.0f, 50.0f), "bind point");

    ButtonHole bare;
    bare.AssignStyle(&style);
    bare.SetSize(30.0f, 8.0f);
    EXPECT_TRUE(bare.GetOutlineWorldPoints().empty());
    ExpectNear(bare.GetTextureSize(), vec2(0.0f, 0.0f), "bare texture size");
}

// A copy for placing takes the source's turn and bind position at its new
// place; one that keeps the placement lies exactly on the source and is a
// preview. Both carry the source's stored angle and pending offset.
TEST_F(ButtonHoleTest, ACopyForPlacingTakesTheTurnOrLiesOnTheSource)
{
    style.SetPrintSize(vec2(20.0f, 6.0f));
    ButtonHole* source = MakeHole();
    source->SetAngle(30);
    source->SetBindPosition(25.0f);
    source->SetPendingOffset(vec2(2.0f, 3.0f));
    const std::vector<ParametricPoint> at = {PointOn(*front, vec2(30.0f, 30.0f))};

    ButtonHole moved(*source, at, {0}, vec2(30.0f, 30.0f), false);
    EXPECT_FALSE(moved.IsPreview());
    EXPECT_EQ(moved.GetAngle(), 30);
    EXPECT_FLOAT_EQ(moved.GetBindPosition(), 25.0f);
    ExpectNear(moved.GetPendingOffset(), vec2(2.0f, 3.0f), "offset");
    const std::vector<vec2> outline = moved.GetOutlineWorldPoints();
    ASSERT_EQ(outline.size(), 4u);
    const vec2 axis = outline[1] - outline[0];
    EXPECT_NEAR(std::atan2(axis.y, axis.x) * 180.0f / 3.14159265f, 30.0f, 1e-3f);
    EXPECT_NEAR(Vec2Length(axis), 20.0f, 1e-3f);
    // A quarter along the slit from its start: 5 mm back from the centre,
    // once the placing tool lays the bind points.
    moved.UpdateBindPoints(false);
    const float c = std::cos(30.0f * 3.14159265f / 180.0f);
    const float s = std::sin(30.0f * 3.14159265f / 180.0f);
    ASSERT_TRUE(moved.GetBindPoint().IsValid());
    ExpectNear(moved.GetBindPoint().GetPosition2D(), vec2(30.0f - 5.0f * c, 30.0f - 5.0f * s), "moved bind point");

    ButtonHole preview(*source, at, {0}, vec2(30.0f, 30.0f), true);
    EXPECT_TRUE(preview.IsPreview());
    EXPECT_EQ(preview.GetAngle(), 30);
    EXPECT_FLOAT_EQ(preview.GetBindPosition(), 25.0f);
    const std::vector<vec2> on = preview.GetOutlineWorldPoints();
    const std::vector<vec2> from = source->GetOutlineWorldPoints();
    ASSERT_EQ(on.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(on[i], from[i], "on the source");
}

// A pattern given a new transform carries its holes along: the hole lies on
// the same spot of the pattern, and area 0 keeps its point of the pattern.
TEST_F(ButtonHoleTest, AHoleMovesWithItsPatternsTransform)
{
    ButtonHole* hole = MakeHole();
    const std::vector<vec2> before = hole->GetOutlineWorldPoints();
    mat3 moved = Mat3Identity();
    moved[6] = 30.0f;
    moved[7] = 10.0f;
    front->SetTransforms({{front.get(), moved}}, false, true);
    const std::vector<vec2> after = hole->GetOutlineWorldPoints();
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(after[i], before[i] + vec2(30.0f, 10.0f), "outline");
    const ParametricPoint& anchor = hole->GetSewingAreas().front().center;
    ExpectNear(anchor.GetLocalPosition(), vec2(50.0f, 50.0f), "area 0 on the pattern");
    EXPECT_TRUE(anchor.IsValid());
}

TEST_F(ButtonHoleTest, PickingMeasuresToTheSlitTheShortEdgesAndTheLayerMarks)
{
    auto below = GridPattern(0.0f);
    ButtonHole* hole = MakeHole({below.get()}, {0, 0});
    EXPECT_NEAR(hole->GetPickDistance2D(vec2(50.0f, 50.0f), 0), 0.0f, 1e-5f);
    EXPECT_NEAR(hole->GetPickDistance2D(vec2(40.0f, 48.0f), 0), 0.0f, 1e-5f);
    EXPECT_NEAR(hole->GetPickDistance2D(vec2(50.0f, 58.0f), 0), 8.0f, 1e-4f);
    // Layer 1's mark: a horizontal segment through its anchor.
    EXPECT_NEAR(hole->GetPickDistance2D(vec2(52.0f, 51.0f), 1), 1.0f, 1e-4f);
    EXPECT_GT(hole->GetPickDistance2D(vec2(52.0f, 51.0f), 5), 1e30f);
}

// The layers are tacked in a chain from area 0, skipping invalid areas.
TEST_F(ButtonHoleTest, TacksChainTheValidLayers)
{
    auto a = GridPattern(3.0f);
    auto b = GridPattern(2.0f);
    auto c = GridPattern(1.0f);
    ButtonHole* hole = MakeHole({a.get(), b.get(), c.get()}, {0, 0, 0, 0});
    hole->GetSewingAreas()[2].center = ParametricPoint();
    hole->RebuildTacks();
    ASSERT_EQ(hole->GetTacks().size(), 2u);
    const auto ends = [&](size_t i) {
        const ParametricPointPair& pair = hole->GetTacks()[i]->GetPairs().front();
        return std::pair{pair.mapParamPoint0.GetPattern(), pair.mapParamPoint1.GetPattern()};
    };
    EXPECT_EQ(ends(0), (std::pair<IPatternPiece*, IPatternPiece*>{front.get(), a.get()}));
    EXPECT_EQ(ends(1), (std::pair<IPatternPiece*, IPatternPiece*>{a.get(), c.get()}));

    // Without a style the hole is not placed: the tacks stay as they are.
    hole->AssignStyle(nullptr);
    hole->GetSewingAreas()[2].center = PointOn(*b, vec2(50.0f, 50.0f));
    hole->RebuildTacks();
    EXPECT_EQ(hole->GetTacks().size(), 2u);
}

// The record: the style's listed position, the print, the shared button
// keys and the bind position. The bind points are found again, not read.
TEST_F(ButtonHoleTest, TheRecordKeepsTheHoleAndItsStyle)
{
    Library* library = Library::GetInstance();
    auto* listed = new ButtonHoleStyle();
    listed->IncreaseReferCount();
    library->AddButtonHoleStyle(listed, false, false);
    auto below = GridPattern(0.0f);
    front->SetSelfIndex(0);
    below->SetSelfIndex(1);
    ButtonHole* hole = MakeHole({below.get()}, {0, 1});
    hole->SetStyle(listed);
    hole->SetButtonName(QStringLiteral("Cuff"));
    hole->SetClosed(true);
    hole->SetBindPosition(25.0f);
    hole->SetAngle(30);
    KqVariantMap map;
    hole->SavePrint(map, PieceWriteStores::OfLibrary(*library));
    for (const char* key : {"uiButtonHeadStyleIndex", "mapPrintTexture", "mapButtoneBase", "fLockParameter"})
        EXPECT_TRUE(KqVariantMapContains(map, key)) << key;

    ButtonHole read;
    read.SetOwningPattern(front.get());
    front->AddChild(&read);
    ASSERT_TRUE(read.LoadPrint(map, 1000, QString(), 0));
    PatternList patterns;
    patterns.push_back(front.get());
    patterns.push_back(below.get());
    EXPECT_EQ(read.GetHoleStyle(), listed);
    EXPECT_EQ(read.GetButtonName(), QStringLiteral("Cuff"));
    EXPECT_TRUE(read.IsClosed());
    EXPECT_EQ(read.GetAngle(), 30);
    EXPECT_FLOAT_EQ(read.GetBindPosition(), 25.0f);
    ASSERT_EQ(read.GetSewingAreas().size(), 2u);
    EXPECT_EQ(read.GetSewingAreas()[1].attachedSide, 1);
    EXPECT_FALSE(read.GetBindPoint().IsValid());
    read.ResolveAnchor(patterns);
    read.RelocateAnchor();
    EXPECT_EQ(read.GetSewingAreas()[1].center.GetPattern(), below.get());
    ASSERT_TRUE(read.IsPlaced());
    ExpectNear(read.GetBindPoint().GetPosition2D(), hole->GetBindPoint().GetPosition2D(), "bind point");
    read.DetachFromParent();

    // A style position beyond the document's list: its current or first
    // style. No style at all: the reader drops the hole.
    KqVariantMap beyond = map;
    KqVariantMapRemove(beyond, "uiButtonHeadStyleIndex");
    KqVariantMapInsert(beyond, "uiButtonHeadStyleIndex", KqVariantFromUInt(7));
    ButtonHole fallback;
    ASSERT_TRUE(fallback.LoadPrint(beyond, 1000, QString(), 0));
    EXPECT_NE(fallback.GetHoleStyle(), nullptr);

    // A garment added behind the document's styles counts its style
    // positions from the styles listed before it.
    auto* added = new ButtonHoleStyle();
    added->IncreaseReferCount();
    library->AddButtonHoleStyle(added, false, false);
    ButtonHole behind;
    ASSERT_TRUE(behind.LoadPrint(map, 1000, QString(), 0, 1));
    EXPECT_EQ(behind.GetHoleStyle(), added);

    listed->DecreaseReferCount();
    added->DecreaseReferCount();
}

TEST_F(ButtonHoleTest, WithoutAnyStyleTheReaderDropsTheHole)
{
    Library* library = Library::GetInstance();
    ASSERT_TRUE(library->GetButtonHoleStyles().empty());
    ASSERT_EQ(library->GetCurrentButtonHoleStyle(), nullptr);
    ButtonHole* hole = MakeHole();
    KqVariantMap map;
    hole->SavePrint(map, PieceWriteStores::OfLibrary(*library));
    ButtonHole dropped;
    EXPECT_FALSE(dropped.LoadPrint(map, 1000, QString(), 0));
    EXPECT_EQ(dropped.GetHoleStyle(), nullptr);
    EXPECT_TRUE(dropped.GetSewingAreas().empty());
}
