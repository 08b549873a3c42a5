#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

constexpr float kTorsoRadius = 150.0f;
constexpr float kOffset = 20.0f;

float AxisDistance(const vec3& p)
{
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// A cylinder torso: a round volume of radius 150 mm, 600 mm high, its axis
// upright through (0, 1200, 0).
class PatternArrangementPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        torso.SetName(QStringLiteral("Torso"));
        torso.SetRadiusX(kTorsoRadius);
        torso.SetRadiusZ(kTorsoRadius);
        torso.SetHeight(600.0f);
        torso.SetPlacement(Mat4Translation(vec3(0.0f, 1200.0f, 0.0f)));
        Library::GetInstance()->GetPans().push_back(&torso);
    }
    void TearDown() override { Library::GetInstance()->GetPans().clear(); }

    // A 300 × 400 mm panel, meshed.
    static std::unique_ptr<Pattern> Panel()
    {
        auto pattern = std::make_unique<Pattern>(Rect(0, 0, 300, 400));
        pattern->SetEdgeLength(25.0f);
        EXPECT_TRUE(pattern->Remesh(false, false));
        return pattern;
    }

    static Arrangement Point(const char* name, float arc, int type)
    {
        Arrangement point;
        point.SetName(QString::fromLatin1(name));
        point.SetPanName(QStringLiteral("Torso"));
        point.SetShapeType(type);
        point.SetArcLength(arc);
        point.SetOffset(kOffset);
        return point;
    }

    Pan torso;
};

} // namespace

// A front and a back panel on the front and back points wrap around the
// torso at the point's offset from its surface, each on its own side.
TEST_F(PatternArrangementPlacementTest, FrontAndBackPanelsWrapAroundTheTorsoAtTheOffset)
{
    auto front = Panel();
    auto back = Panel();
    front->SetArrangement(Point("Front", 0.0f, Arrangement::kTypeCurved), Mat4Identity(), true);
    back->SetArrangement(Point("Back", 0.5f, Arrangement::kTypeCurved), Mat4Identity(), true);
    ASSERT_GT(front->GetVertexCount(), 20u);
    const float perimeter = 2.0f * 3.14159265f * (kTorsoRadius + kOffset);
    // The wrap pulls a vertex inwards by 10 mm per perimeter of arc from its
    // starting end: at most 300 / P × 10 mm here.
    const float pull = 300.0f / perimeter * 10.0f + 0.5f;
    float frontMin = 1e9f;
    float frontMax = -1e9f;
    for (uint32_t i = 0; i < front->GetVertexCount(); ++i) {
        const vec3 f = front->GetPositions()[i];
        const vec3 b = back->GetPositions()[i];
        for (const vec3& p : {f, b}) {
            EXPECT_LE(AxisDistance(p), kTorsoRadius + kOffset + 0.5f) << i;
            EXPECT_GE(AxisDistance(p), kTorsoRadius + kOffset - pull) << i;
            EXPECT_GT(AxisDistance(p), kTorsoRadius) << i; // never inside the body
            EXPECT_GE(p.y, 1200.0f - 200.5f);
            EXPECT_LE(p.y, 1200.0f + 200.5f);
        }
        EXPECT_GT(f.z, 0.0f) << i;
        EXPECT_LT(b.z, 0.0f) << i;
        frontMin = std::min(frontMin, f.x);
        frontMax = std::max(frontMax, f.x);
    }
    // Wrapped, not flat: the panel's 300 mm span less than its chord.
    EXPECT_LT(frontMax - frontMin, 299.0f);
    EXPECT_GT(frontMax - frontMin, 250.0f);
    EXPECT_FALSE(front->bDraped);
}

TEST_F(PatternArrangementPlacementTest, FlatPlacementLiesOnTheTangentPlaneTurnedAndMirrored)
{
    auto pattern = Panel();
    Arrangement point = Point("Side_L", 0.25f, Arrangement::kTypeFlat);
    pattern->SetArrangement(point, Mat4Identity(), true);
    // A quarter turn towards +X: the plane x = radius + offset.
    const mat4 frame = pattern->GetArrangementFrame();
    EXPECT_NEAR(frame[12], kTorsoRadius + kOffset, 1.0f);
    EXPECT_NEAR(frame[13], 1200.0f, 1e-3f);
    for (uint32_t i = 0; i < pattern->GetVertexCount(); ++i)
        EXPECT_NEAR(pattern->GetPositions()[i].x, frame[12], 1e-2f) << i;

    // Turned by 90 degrees and mirrored left-right, the outline's right end
    // points the other way along the axis.
    std::vector<vec3> plain;
    pattern->PlaceOnArrangement(point, plain, false);
    point.SetAngle(90.0f);
    std::vector<vec3> turned;
    pattern->PlaceOnArrangement(point, turned, false);
    point.SetAngle(0.0f);
    point.SetLeftRightReverse(true);
    std::vector<vec3> mirrored;
    pattern->PlaceOnArrangement(point, mirrored, false);
    const vec2 centre(150.0f, 200.0f);
    for (size_t i = 0; i < plain.size(); ++i) {
        const vec2 r(pattern->baRest[i].x - centre.x, pattern->baRest[i].y - centre.y);
        EXPECT_NEAR(plain[i].y - 1200.0f, r.y, 1e-2f);
        EXPECT_NEAR(turned[i].y - 1200.0f, -r.x, 1e-2f); // clockwise for +90
        EXPECT_NEAR(mirrored[i].z, -plain[i].z, 1e-2f);
    }
}

// Without its volume, or with the flat flag, the placement is the flat one
// through the offset matrix; the frame is then the identity.
TEST_F(PatternArrangementPlacementTest, MissingVolumeOrFlatFlagFallsBackToTheOffsetMatrix)
{
    auto pattern = Panel();
    pattern->m4OffsetMatrix = Mat4Translation(vec3(0.0f, 0.0f, 5.0f));
    for (const char* pan : {"torso", "Nowhere"}) {
        Arrangement point = Point("Front", 0.0f, Arrangement::kTypeCurved);
        point.SetPanName(QString::fromLatin1(pan));
        std::vector<vec3> out;
        pattern->PlaceOnArrangement(point, out, false);
        ASSERT_EQ(out.size(), pattern->GetVertexCount());
        EXPECT_FLOAT_EQ(out[0].z, 5.0f) << pan;
    }
    std::vector<vec3> flat;
    pattern->PlaceOnArrangement(Point("Front", 0.0f, Arrangement::kTypeCurved), flat, true);
    EXPECT_FLOAT_EQ(flat[0].z, 5.0f);
    pattern->arrangement.SetPanName(QStringLiteral("Nowhere"));
    const mat4 frame = pattern->GetArrangementFrame();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(frame[i], Mat4Identity()[i]);
}

// The up spiral starts the wrap from the other end: the pull towards the
// axis grows the other way across the panel.
TEST_F(PatternArrangementPlacementTest, SpiralTypeChoosesTheEndTheWrapStartsFrom)
{
    auto pattern = Panel();
    Arrangement point = Point("Front", 0.0f, Arrangement::kTypeCurved);
    std::vector<vec3> down;
    pattern->PlaceOnArrangement(point, down, false);
    point.SetSpiralType(Arrangement::kSpiralUp);
    std::vector<vec3> up;
    pattern->PlaceOnArrangement(point, up, false);
    uint32_t left = 0;
    uint32_t right = 0;
    for (uint32_t i = 0; i < pattern->GetVertexCount(); ++i) {
        if (pattern->baRest[i].x < pattern->baRest[left].x)
            left = i;
        if (pattern->baRest[i].x > pattern->baRest[right].x)
            right = i;
    }
    EXPECT_GT(AxisDistance(down[left]), AxisDistance(down[right]));
    EXPECT_LT(AxisDistance(up[left]), AxisDistance(up[right]));
}

TEST_F(PatternArrangementPlacementTest, AngleWrapsOnceAndThePageCentresOn180)
{
    auto pattern = Panel();
    struct Case {
        float given;
        float stored;
    };
    for (const Case& c : {Case{190, -170}, Case{-200, 160}, Case{180, 180}, Case{-180, -180}, Case{600, 240}}) {
        pattern->SetArrangementAngle(c.given, false);
        EXPECT_FLOAT_EQ(pattern->arrangement.GetAngle(), c.stored) << c.given;
    }
    pattern->SetArrangementAngleFromPage(0);
    EXPECT_FLOAT_EQ(pattern->arrangement.GetAngle(), -180.0f);
    pattern->SetArrangementAngleFromPage(180);
    EXPECT_FLOAT_EQ(pattern->arrangement.GetAngle(), 0.0f);

    // Without apply only the value is stored; with it the pattern moves.
    pattern->SetArrangement(Point("Front", 0.0f, Arrangement::kTypeFlat), Mat4Identity(), true);
    pattern->bDraped = true;
    const vec3 before = pattern->GetPositions()[0];
    pattern->SetArrangementOffset(50.0f, false);
    EXPECT_TRUE(pattern->bDraped);
    EXPECT_FLOAT_EQ(pattern->GetPositions()[0].z, before.z);
    pattern->SetArrangementHeight(0.0f, true);
    EXPECT_FALSE(pattern->bDraped);
    EXPECT_NEAR(pattern->GetPositions()[0].z, kTorsoRadius + 50.0f, 1e-2f);
}

TEST_F(PatternArrangementPlacementTest, TwinTakesTheMirroredAngleOnlyOnMirroredPoints)
{
    struct Case {
        const char* mine;
        const char* twins;
        float twinAngle;
    };
    for (const Case& c : {Case{"Chest_R", "Chest_L", -30.0f}, Case{"Front", "Back", 5.0f}}) {
        auto a = Panel();
        auto b = Panel();
        a->SetPartner(b.get());
        a->arrangement.SetName(QString::fromLatin1(c.mine));
        b->arrangement.SetName(QString::fromLatin1(c.twins));
        b->arrangement.SetAngle(5.0f);
        a->SetArrangementAngle(30.0f, false);
        EXPECT_FLOAT_EQ(a->arrangement.GetAngle(), 30.0f);
        EXPECT_FLOAT_EQ(b->arrangement.GetAngle(), c.twinAngle) << c.mine;
        a->SetPartnerPointer(nullptr);
        b->SetPartnerPointer(nullptr);
    }
}

TEST_F(PatternArrangementPlacementTest, ChoosingAPointPlacesTheTwinOnlyOnThePointsTwin)
{
    Library* library = Library::GetInstance();
    Arrangement right = Point("Chest_R", 0.1f, Arrangement::kTypeCurved);
    Arrangement left = Point("Chest_L", -0.1f, Arrangement::kTypeCurved);
    Arrangement front = Point("Front", 0.0f, Arrangement::kTypeCurved);
    right.SetPartner(&left);
    for (Arrangement* point : {&right, &left, &front})
        library->GetArrangements().push_back(point);
    auto a = Panel();
    auto b = Panel();
    a->SetPartner(b.get());

    a->SetArrangementIndex(0);
    EXPECT_EQ(a->arrangement.GetName(), QStringLiteral("Chest_R"));
    EXPECT_EQ(b->arrangement.GetName(), QStringLiteral("Chest_L"));
    EXPECT_GT(a->GetPositions()[0].x, b->GetPositions()[0].x - 1e-3f);

    // A point without a twin leaves the twin pattern where it is.
    a->SetArrangementIndex(2);
    EXPECT_EQ(a->arrangement.GetName(), QStringLiteral("Front"));
    EXPECT_EQ(b->arrangement.GetName(), QStringLiteral("Chest_L"));

    // Outside the list both go back to a default point, laid flat.
    a->SetArrangementIndex(-1);
    EXPECT_EQ(a->arrangement.GetName(), QStringLiteral("Arrangement Point"));
    EXPECT_EQ(b->arrangement.GetName(), QStringLiteral("Arrangement Point"));
    EXPECT_FLOAT_EQ(a->GetPositions()[0].z, 0.0f);

    // Into the buffer only the preview is made.
    a->AssignArrangement(front, true, true);
    EXPECT_EQ(a->arrArrangedPosition3D.size(), a->GetVertexCount());
    EXPECT_EQ(a->arrangement.GetName(), QStringLiteral("Arrangement Point"));

    a->SetPartnerPointer(nullptr);
    b->SetPartnerPointer(nullptr);
    right.SetPartnerPointer(nullptr);
    left.SetPartnerPointer(nullptr);
    library->GetArrangements().clear();
}
