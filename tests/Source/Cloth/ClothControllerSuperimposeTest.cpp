// Superimposing a pocket onto the panel it is sewn to, and the best-fit
// rotations it starts from.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/RecordingUndoStack.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// A 5 × 5 panel of 10 mm cells in the plane z = 0 (or bent about the y axis)
// and a 3 × 3 pocket floating 8 mm in front of its middle, the pocket's left
// and right columns sewn to the panel's columns x = 10 and x = 30 (or only
// its left column, to the column x = 20).
class ClothControllerSuperimposeTest : public QuilvanixTest::ClothControllerFixture {
protected:
    std::unique_ptr<Pattern> panel;
    std::unique_ptr<Pattern> pocket;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    std::unique_ptr<ClothController> cloth;

    static vec3 Bent(float x, float y) { return vec3(x, y, -0.004f * (x - 20.0f) * (x - 20.0f)); }

    // With a radius, Build wraps the panel round a cylinder along y through
    // its middle column, bulging towards the pocket (+z) or hollow towards it,
    // keeping the lengths along the panel.
    float cylinderRadius = 0.0f;
    bool hollow = false;
    float Bulge() const { return hollow ? 1.0f : -1.0f; }
    vec3 OnCylinder(float x, float y) const
    {
        const float angle = (x - 20.0f) / cylinderRadius;
        return vec3(20.0f + cylinderRadius * std::sin(angle), y, Bulge() * cylinderRadius * (1.0f - std::cos(angle)));
    }
    // The cylinder's unit normal facing the pocket's side at panel column x.
    vec3 CylinderNormal(float x) const
    {
        const float angle = (x - 20.0f) / cylinderRadius;
        return vec3(-Bulge() * std::sin(angle), 0.0f, std::cos(angle));
    }

    void Build(bool bent, bool bothSides = true)
    {
        cloth.reset();
        seams.clear();
        panel = QuilvanixTest::MakePanel(5, 5, 10.0f, vec3(0.0f, 0.0f, 0.0f));
        if (bent) {
            for (uint32_t v = 0; v < panel->GetVertexCount(); ++v) {
                const vec3 p = panel->GetPositions()[v];
                panel->GetPositions()[v] = Bent(p.x, p.y);
            }
        }
        if (cylinderRadius > 0.0f) {
            for (uint32_t v = 0; v < panel->GetVertexCount(); ++v) {
                const vec3 p = panel->GetPositions()[v];
                panel->GetPositions()[v] = OnCylinder(p.x, p.y);
            }
        }
        pocket = QuilvanixTest::MakePanel(3, 3, 10.0f, vec3(bothSides ? 10.0f : 20.0f, 10.0f, 8.0f));
        panel->fAdditionalCollisionThickness = 1.0f;
        pocket->fAdditionalCollisionThickness = 3.0f;
        if (bothSides)
            seams.push_back(QuilvanixTest::MakeDrapedSeam(pocket.get(), {0, 3, 6}, panel.get(), {6, 11, 16}));
        else
            seams.push_back(QuilvanixTest::MakeDrapedSeam(pocket.get(), {0, 3, 6}, panel.get(), {7, 12, 17}));
        if (bothSides)
            seams.push_back(QuilvanixTest::MakeDrapedSeam(pocket.get(), {2, 5, 8}, panel.get(), {8, 13, 18}));
        ClothItems items;
        items.GetPatterns().push_back(panel.get());
        items.GetPatterns().push_back(pocket.get());
        for (const auto& seam : seams) {
            seam->SetDraped(false);
            items.GetSeamLinePairGroups().push_back(seam.get());
        }
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->GetPatterns().RenumberSelfIndex();
        // The undo of the cloth shape restores through the document's cloth.
        Library::GetInstance()->SetClothController(cloth.get());
    }
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        ClothControllerFixture::TearDown();
    }

    // Half the summed collision thicknesses of the panel and the pocket.
    float Half() const { return (panel->GetCollisionThickness() + pocket->GetCollisionThickness()) * 0.5f; }

    // The panel vertex under pocket vertex k.
    int PanelVertexUnder(int k) const { return (k / 3 + 1) * 5 + (k % 3 + 1); }

    std::vector<vec3> PocketPositions() const
    {
        return std::vector<vec3>(pocket->GetPositions(), pocket->GetPositions() + pocket->GetVertexCount());
    }
};

TEST_F(ClothControllerSuperimposeTest, ModesLayThePocketOverUnderOrBesideTheFlatPanel)
{
    // Over and under: the pocket's flat shape on the panel, half the summed
    // collision thicknesses (1 + 3) / 2 above or below it. Side: on the
    // surface, unrolled away from the seam (sewn on its left side only to the
    // panel's middle column, its mirror image left of the seam).
    const struct {
        int mode;
        bool bothSides;
        float lift;
        float xScale;
    } cases[] = {{0, true, 1.0f, 1.0f}, {1, true, -1.0f, 1.0f}, {0, false, 1.0f, 1.0f}, {2, false, 0.0f, -1.0f}};
    for (const auto& c : cases) {
        Build(false, c.bothSides);
        ASSERT_GT(Half(), 0.0f);
        SelectPattern(*pocket);
        QuilvanixTest::RecordingUndoStack stack;
        cloth->SuperimposeSelected(c.mode);
        ASSERT_EQ(stack.records.size(), 1u) << "mode " << c.mode;
        for (int k = 0; k < 9; ++k) {
            const vec3 p = pocket->GetPositions()[k];
            const vec3 expected((c.bothSides ? 10.0f : 20.0f) + c.xScale * 10.0f * static_cast<float>(k % 3),
                                10.0f + 10.0f * static_cast<float>(k / 3), c.lift * Half());
            EXPECT_LT(Vec3Length(p - expected), 1e-3f) << "mode " << c.mode << " both " << c.bothSides << " vertex "
                                                       << k << " at " << p.x << " " << p.y << " " << p.z;
        }
        EXPECT_TRUE(pocket->IsSuperimposed());
        EXPECT_FALSE(panel->IsSuperimposed());
    }
}

TEST_F(ClothControllerSuperimposeTest, SideModeSewnOnBothSidesStaysOnTheSurface)
{
    Build(false);
    SelectPattern(*pocket);
    cloth->SuperimposeSelected(2);
    for (int k = 0; k < 9; ++k) {
        const vec3 p = pocket->GetPositions()[k];
        EXPECT_NEAR(p.z, 0.0f, 1e-4f) << k;
        EXPECT_GE(p.x, -1e-3f) << k;
        EXPECT_LE(p.x, 40.001f) << k;
    }
}

TEST_F(ClothControllerSuperimposeTest, OverABentPanelFollowsItsSurface)
{
    Build(true);
    SelectPattern(*pocket);
    QuilvanixTest::RecordingUndoStack stack;
    cloth->SuperimposeSelected(0);
    for (int k = 0; k < 9; ++k) {
        const vec3 p = pocket->GetPositions()[k];
        const vec3 under = panel->GetPositions()[PanelVertexUnder(k)];
        EXPECT_NEAR(Vec3Length(p - under), Half(), 1e-3f) << "vertex " << k;
        // Raised on the front of the panel, towards +z.
        EXPECT_GT(p.z, under.z) << "vertex " << k;
    }
    // A second run lays it the same way.
    const std::vector<vec3> first = PocketPositions();
    cloth->SuperimposeSelected(0);
    for (int k = 0; k < 9; ++k)
        EXPECT_LT(Vec3Length(pocket->GetPositions()[k] - first[static_cast<size_t>(k)]), 1e-4f) << k;
}

// On a strongly curved partner (a 40 mm panel wrapped two thirds round a
// cylinder of radius 10 mm), bulging towards the pocket or hollow towards
// it: over and under lay each pocket vertex half the summed thicknesses off
// the panel vertex under it, on the pocket's side of the surface or behind
// it (the facets' normals lean up to half a radian off the cylinder's); side
// unrolls it onto the surface away from its single seam.
TEST_F(ClothControllerSuperimposeTest, ModesFollowACurvedPanelToTheirSide)
{
    const struct {
        int mode;
        bool bothSides;
        float lift; // +1 over, -1 under, 0 on the surface
        bool mirrored; // laid across the seam, away from the pocket's side
    } cases[] = {{0, true, 1.0f, false},
                 {1, true, -1.0f, false},
                 {0, false, 1.0f, false},
                 {1, false, -1.0f, false},
                 {2, false, 0.0f, true}};
    for (const bool concave : {false, true}) {
        for (const auto& c : cases) {
            cylinderRadius = 10.0f;
            hollow = concave;
            Build(false, c.bothSides);
            SelectPattern(*pocket);
            QuilvanixTest::RecordingUndoStack stack;
            cloth->SuperimposeSelected(c.mode);
            ASSERT_EQ(stack.records.size(), 1u);
            for (int k = 0; k < 9; ++k) {
                const int row = k / 3 + 1;
                const int column = c.bothSides ? k % 3 + 1 : (c.mirrored ? 2 - k % 3 : 2 + k % 3);
                const vec3 under = panel->GetPositions()[row * 5 + column];
                const vec3 off = pocket->GetPositions()[k] - under;
                const std::string where = "hollow " + std::to_string(concave) + " mode " + std::to_string(c.mode) +
                                          " both " + std::to_string(c.bothSides) + " vertex " + std::to_string(k);
                EXPECT_NEAR(Vec3Length(off), std::fabs(c.lift) * Half(), 1e-3f) << where;
                if (c.lift != 0.0f) {
                    const float along = Vec3Dot(off, CylinderNormal(10.0f * static_cast<float>(column)));
                    EXPECT_GT(along * c.lift, 0.5f * Half()) << where;
                }
            }
        }
    }
}

TEST_F(ClothControllerSuperimposeTest, UndoPutsTheShapeAndTheFlagBack)
{
    Build(false);
    SelectPattern(*pocket);
    const std::vector<vec3> before = PocketPositions();
    QuilvanixTest::RecordingUndoStack stack;
    cloth->SuperimposeSelected(0);
    ASSERT_EQ(stack.records.size(), 1u);
    const std::vector<vec3> placed = PocketPositions();
    stack.records[0]->Undo(nullptr);
    EXPECT_FALSE(pocket->IsSuperimposed());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Vec3Length(pocket->GetPositions()[k] - before[static_cast<size_t>(k)]), 0.0f) << k;
    stack.records[0]->Redo(nullptr);
    EXPECT_TRUE(pocket->IsSuperimposed());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Vec3Length(pocket->GetPositions()[k] - placed[static_cast<size_t>(k)]), 0.0f) << k;
}

TEST_F(ClothControllerSuperimposeTest, PatternsSewnOnlyToEachOtherBothSelectedStayPut)
{
    Build(false);
    SelectPattern(*pocket);
    SelectPattern(*panel);
    const std::vector<vec3> before = PocketPositions();
    QuilvanixTest::RecordingUndoStack stack;
    cloth->SuperimposeSelected(0);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_FALSE(pocket->IsSuperimposed());
    EXPECT_FALSE(panel->IsSuperimposed());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Vec3Length(pocket->GetPositions()[k] - before[static_cast<size_t>(k)]), 0.0f) << k;
    EXPECT_FALSE(cloth->Superimpose(panel.get(), 0));
    cloth->SuperimposePattern(nullptr, 0);
}

// Seam points that skip along the lines follow no mesh edge: nothing to start
// the walk from, so the pocket is not placed and no step is recorded.
TEST_F(ClothControllerSuperimposeTest, SeamPointsOffTheMeshEdgesPlaceNothing)
{
    Build(false, false);
    seams.front()->GetSeamLinePairs().front()->GetSide1().GetMeshVertices() = {0, 6};
    seams.front()->GetSeamLinePairs().front()->GetSide2().GetMeshVertices() = {7, 17};
    SelectPattern(*pocket);
    const std::vector<vec3> before = PocketPositions();
    QuilvanixTest::RecordingUndoStack stack;
    cloth->SuperimposeSelected(0);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_FALSE(pocket->IsSuperimposed());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Vec3Length(pocket->GetPositions()[k] - before[static_cast<size_t>(k)]), 0.0f) << k;
}

TEST_F(ClothControllerSuperimposeTest, SuperimposePatternPlacesWithoutUndo)
{
    Build(false);
    QuilvanixTest::RecordingUndoStack stack;
    cloth->SuperimposePattern(pocket.get(), 1);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_TRUE(pocket->IsSuperimposed());
    EXPECT_NEAR(pocket->GetPositions()[4].z, -Half(), 1e-3f);
}

TEST(ClothControllerSeamFit, PointSetsFitOnTheAngleGrid)
{
    const std::vector<vec3> a = {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {3, 3, 4}};
    // Shifted only: identity and the shift.
    std::vector<vec3> shifted;
    for (const vec3& p : a)
        shifted.push_back(p + vec3(1.0f, 2.0f, 3.0f));
    mat4 m;
    ClothController::FitPointSetRotation(a, shifted, m);
    const mat4 identity = Mat4Identity();
    for (int e = 0; e < 12; ++e)
        EXPECT_EQ(m[e], identity[e]) << e;
    EXPECT_FLOAT_EQ(m[12], 1.0f);
    EXPECT_FLOAT_EQ(m[13], 2.0f);
    EXPECT_FLOAT_EQ(m[14], 3.0f);

    // Turned 90° and 10° about z around the centroid: the grid gives 90° and
    // the nearest step, 11.25°.
    for (const float degrees : {90.0f, 10.0f}) {
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        vec3 centroid(0.0f, 0.0f, 0.0f);
        for (const vec3& p : a)
            centroid += p * 0.25f;
        std::vector<vec3> turned;
        for (const vec3& p : a) {
            const vec3 d = p - centroid;
            turned.push_back(centroid + vec3(std::cos(angle) * d.x - std::sin(angle) * d.y,
                                             std::sin(angle) * d.x + std::cos(angle) * d.y, d.z));
        }
        ClothController::FitPointSetRotation(a, turned, m);
        const float expected = degrees == 90.0f ? angle : 11.25f * std::numbers::pi_v<float> / 180.0f;
        // Column x of the rotation is (cos, sin, 0).
        EXPECT_NEAR(m[0], std::cos(expected), 1e-5f) << degrees;
        EXPECT_NEAR(m[1], std::sin(expected), 1e-5f) << degrees;
        EXPECT_NEAR(m[10], 1.0f, 1e-5f) << degrees;
    }
}

TEST_F(ClothControllerSuperimposeTest, SeamFitTurnsThePocketOntoItsSeams)
{
    Build(false);
    // The pocket turned a quarter about z around its centre.
    const vec3 centre = pocket->GetCenter();
    for (uint32_t v = 0; v < pocket->GetVertexCount(); ++v) {
        const vec3 d = pocket->GetPositions()[v] - centre;
        pocket->GetPositions()[v] = centre + vec3(-d.y, d.x, d.z);
    }
    std::vector<SeamLinePair*> pairs;
    cloth->CollectSeamPairsToUnselected(pocket.get(), pairs);
    ASSERT_EQ(pairs.size(), 2u);
    mat4 m;
    vec3 displacement;
    vec3 c;
    cloth->FitPatternToSeams(pocket.get(), pairs, m, displacement, c);
    // The turn back: a quarter the other way, then the mean shift down.
    EXPECT_NEAR(m[0], 0.0f, 1e-5f);
    EXPECT_NEAR(m[1], -1.0f, 1e-5f);
    EXPECT_NEAR(displacement.z, -8.0f, 1e-4f);
    // And the superimposed pocket lands as if it had not been turned.
    SelectPattern(*pocket);
    cloth->SuperimposeSelected(0);
    for (int k = 0; k < 9; ++k) {
        const vec3 expected = panel->GetPositions()[PanelVertexUnder(k)] + vec3(0.0f, 0.0f, Half());
        EXPECT_LT(Vec3Length(pocket->GetPositions()[k] - expected), 1e-3f) << k;
    }
}

} // namespace
