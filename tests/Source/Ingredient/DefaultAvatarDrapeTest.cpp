// The shipped default avatar wearing a front and a back panel sewn at the
// sides and shoulders, as a user dresses it: the avatar package loaded by the scene graph,
// the panels put on the avatar's own "Front" and "Back" points, the cloth
// built by the scene graph and stepped by the document for three seconds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/ArrangementByName.h"
#include "support/SewnPatterns.h"
#include "support/ShirtPanels.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;

namespace {

QString DefaultAvatarPath()
{
    return QStringLiteral(QV_TEST_DATA_DIR "/../../data/Avatar/DefaultAvatar.avt");
}

bool Finite(const vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A closed triangle surface: which points lie inside it, and how deep. The
// winding number (the solid angle the surface subtends, over 4π) is 1
// inside and 0 outside whatever the point's place relative to edges and
// vertices, where a ray's parity would miscount.
class ClosedSurface {
public:
    explicit ClosedSurface(const Mesh& mesh)
    {
        for (uint32_t v = 0; v < mesh.uiVertexCount; ++v)
            positions.push_back(mesh.GetVertexPosition(v));
        indices = mesh.arrIndex;
    }

    size_t TriangleCount() const { return indices.size() / 3; }

    double WindingNumber(const vec3& p) const
    {
        double sum = 0.0;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const vec3 a = positions[indices[t]] - p;
            const vec3 b = positions[indices[t + 1]] - p;
            const vec3 c = positions[indices[t + 2]] - p;
            const double la = Vec3Length(a), lb = Vec3Length(b), lc = Vec3Length(c);
            const double det = Vec3Dot(a, Vec3Cross(b, c));
            const double den = la * lb * lc + Vec3Dot(a, b) * lc + Vec3Dot(b, c) * la + Vec3Dot(c, a) * lb;
            sum += 2.0 * std::atan2(det, den);
        }
        return sum / (4.0 * 3.14159265358979323846);
    }

    float Distance(const vec3& p) const
    {
        float best = 1e30f;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            float s = 0.0f, u = 0.0f;
            best = std::fmin(best, Mesh::DistanceToCorners(positions[indices[t]], positions[indices[t + 1]],
                                                           positions[indices[t + 2]], p, s, u));
        }
        return best;
    }

    // How far p lies inside (0 outside).
    float Penetration(const vec3& p) const { return std::fabs(WindingNumber(p)) > 0.5 ? Distance(p) : 0.0f; }

private:
    std::vector<vec3> positions;
    std::vector<uint32_t> indices;
};

// The default avatar in a scene with the avatar manager, as the open-file
// command loads it, and the program's cloth controller factory.
class DefaultAvatarDrapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        InstallClothControllerFactory();
        InstallClothControllerItemsQuery();
        Library::GetInstance()->SetAvatar(&avatar);
    }
    void TearDown() override
    {
        // The cloth holds the panels and the skin; it goes before them.
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(false);
        seams.clear();
        front.reset();
        back.reset();
        avatar.Clear();
        Library::GetInstance()->SetAvatar(nullptr);
    }

    bool LoadDefaultAvatar()
    {
        std::map<uint32_t, Element*> remapA;
        std::map<unsigned int, Transformer3D*> remapB;
        return scene.LoadAvatarFile(DefaultAvatarPath(), false, false, 0, false, remapA, remapB, vec3(0.0f, 0.0f, 0.0f),
                                    false);
    }

    // The shirt panel meshed at 20 mm.
    static std::unique_ptr<Pattern> Panel()
    {
        auto panel = std::make_unique<Pattern>(QuilvanixTest::ShirtPanelOutline());
        panel->SetEdgeLength(20.0f);
        EXPECT_TRUE(panel->Remesh(false, false));
        return panel;
    }

    static constexpr float kWidth = 600.0f;
    static constexpr float kLength = QuilvanixTest::kShirtPanelLength;
    Avatar avatar;
    SceneGraph scene;
    std::unique_ptr<Pattern> front;
    std::unique_ptr<Pattern> back;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
};

} // namespace

// A panel new to the shipped avatar's scene stands where a user looks for
// it: upright before the body, clear of the skin and above the floor, not
// centred on the avatar's feet.
TEST_F(DefaultAvatarDrapeTest, ANewPanelStandsBeforeTheAvatarClearOfTheSkinAndTheFloor)
{
    ASSERT_TRUE(LoadDefaultAvatar());
    AvatarRoot* root = avatar.GetCurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    auto* skin = dynamic_cast<SkinController*>(root->GetSkinController());
    ASSERT_NE(skin, nullptr);
    vec3 minimum;
    vec3 maximum;
    ASSERT_TRUE(avatar.GetBoundingBox(minimum, maximum));
    ASSERT_GT(maximum.y - minimum.y, 1000.0f);

    front = Panel();
    ASSERT_GT(front->GetVertexCount(), 100u);
    const ClosedSurface body(*skin);
    float bottom = 1e30f;
    float top = -1e30f;
    float nearest = 1e30f;
    for (uint32_t v = 0; v < front->GetVertexCount(); ++v) {
        const vec3 p = front->GetPositions()[v];
        ASSERT_TRUE(Finite(p)) << v;
        EXPECT_GT(p.z, maximum.z) << v;
        EXPECT_FLOAT_EQ(p.z, front->GetPositions()[0].z) << v;
        EXPECT_EQ(body.Penetration(p), 0.0f) << v;
        nearest = std::fmin(nearest, body.Distance(p));
        bottom = std::fmin(bottom, p.y);
        top = std::fmax(top, p.y);
    }
    EXPECT_GT(nearest, 50.0f);
    EXPECT_GT(bottom, std::fmax(0.0f, minimum.y) + 50.0f);
    EXPECT_LE(top, maximum.y + 0.5f);
    EXPECT_NEAR(top - bottom, kLength, 0.5f);
}

TEST_F(DefaultAvatarDrapeTest, FrontAndBackPanelsWrapTheTorsoAndDrapeOutsideTheSkin)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "three seconds of draping take minutes under the sanitizers";
#endif
    ASSERT_TRUE(LoadDefaultAvatar());
    Library* library = Library::GetInstance();
    AvatarRoot* root = avatar.GetCurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    auto* skin = dynamic_cast<SkinController*>(root->GetSkinController());
    ASSERT_NE(skin, nullptr);
    const Pan* torso = library->FindPanByName(QStringLiteral("Torso"));
    ASSERT_NE(torso, nullptr);
    Arrangement* frontPoint = FindArrangement("Front");
    Arrangement* backPoint = FindArrangement("Back");
    ASSERT_NE(frontPoint, nullptr);
    ASSERT_NE(backPoint, nullptr);
    EXPECT_EQ(frontPoint->GetPanName(), QStringLiteral("Torso"));
    EXPECT_EQ(backPoint->GetPanName(), QStringLiteral("Torso"));

    front = Panel();
    back = Panel();
    front->AssignArrangement(*frontPoint, false, true);
    back->AssignArrangement(*backPoint, false, true);

    // Placed: on the torso volume grown by the point's offset, less the
    // wrap's pull towards the axis of at most 10 mm per perimeter of arc
    // from the panel's starting end; centred at the point's height; the
    // front panel before the body, the back one behind it; and, the volume
    // holding the torso, outside the skin.
    const float offset = frontPoint->GetOffset();
    EXPECT_GT(offset, 0.0f);
    const float grownX = torso->GetRadiusX() + offset;
    const float grownZ = torso->GetRadiusZ() + offset;
    const float perimeter = 2.0f * 3.14159265f * std::sqrt(0.5f * (grownX * grownX + grownZ * grownZ));
    const float pull = 10.0f * kWidth / perimeter + 0.5f;
    const mat4 toTorso = Mat4Inverse(torso->GetMatrix());
    const ClosedSurface placedOn(*skin);
    ASSERT_GT(placedOn.TriangleCount(), 1000u);
    for (const auto& [panel, point] : {std::pair{front.get(), frontPoint}, std::pair{back.get(), backPoint}}) {
        ASSERT_GT(panel->GetVertexCount(), 100u);
        EXPECT_EQ(panel->arrangement.GetName(), point->GetName());
        EXPECT_FLOAT_EQ(panel->arrangement.GetOffset(), point->GetOffset());
        float bottom = 1e30f;
        float top = -1e30f;
        double depthSum = 0.0;
        size_t inside = 0;
        for (uint32_t v = 0; v < panel->GetVertexCount(); ++v) {
            const vec3 p = Mat4TransformPoint(toTorso, panel->GetPositions()[v]);
            ASSERT_TRUE(Finite(p)) << v;
            // The radial scale of the point against the grown ellipse, 1 on it.
            const float level = std::hypot(p.x / grownX, p.z / grownZ);
            EXPECT_LE(level, 1.0f + 0.5f / grownZ) << v;
            EXPECT_GE(level, 1.0f - pull / grownZ) << v;
            bottom = std::fmin(bottom, p.y);
            top = std::fmax(top, p.y);
            depthSum += p.z;
            inside += placedOn.Penetration(panel->GetPositions()[v]) > 0.0f ? 1 : 0;
        }
        const char* name = panel == front.get() ? "front" : "back";
        EXPECT_NEAR(0.5f * (bottom + top), point->GetHeight() * torso->GetHeight(), 0.5f) << name;
        EXPECT_NEAR(top - bottom, kLength, 0.5f) << name;
        EXPECT_EQ(depthSum > 0.0, panel == front.get()) << name;
        EXPECT_EQ(inside, 0u) << name << " panel placed inside the skin";
    }

    // Each run against the other's direction.
    seams = QuilvanixTest::ShirtSeams(*front, *back);
    for (size_t k = 0; k < seams.size(); ++k)
        for (const SeamLinePair* pair : seams[k]->GetSeamLinePairs())
            EXPECT_GT(pair->GetSewnPointCount(), 4u) << QuilvanixTest::kShirtSeamLines[k].first;
    ClothItems garment;
    garment.GetPatterns().push_back(front.get());
    garment.GetPatterns().push_back(back.get());
    for (const auto& seam : seams)
        garment.GetSeamLinePairGroups().push_back(seam.get());

    scene.CreateClothController(&garment, &garment, false);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    ASSERT_TRUE(cloth->HasSimulationMesh());
    cloth->SetActive(true);
    // The garment made after the avatar collides with its skin.
    const auto skinEntries = [cloth, skin] {
        return std::count(cloth->listCollider.begin(), cloth->listCollider.end(), skin);
    };
    EXPECT_EQ(skinEntries(), 1);

    const auto started = std::chrono::steady_clock::now();
    // As the 3D view starts a simulation: while the sewing is not draped, 40
    // draping frames of 0.01 s under strong air damping bring the seams
    // together; then they are sewn.
    ASSERT_TRUE(cloth->NeedsArrangement());
    const unsigned subSteps = std::max(1u, library->GetSimulationProperties().GetSubStepCount());
    for (int frame = 0; frame < 40; ++frame) {
        if (!cloth->HasSimulationMesh())
            cloth->RebuildSimulationMesh();
        DeforQuilvaneProperty parameters = library->GetSimulationProperties().GetSolverParameters();
        parameters.fAirDamping = 10.0f;
        cloth->SimulateSteps(2, subSteps, 0.01f / static_cast<float>(subSteps), &parameters);
    }
    cloth->MarkSeamsSewn();
    if (!cloth->HasSimulationMesh())
        cloth->RebuildSimulationMesh();
    const float duration = 3.0f;
    float simulated = 0.0f;
    while (simulated < duration - 1e-4f) {
        float subStep = 0.0f;
        unsigned count = 0;
        float target = 0.0f;
        library->ComputeSubSteps(subStep, count, target);
        ASSERT_GT(count, 0u);
        bool reachedEnd = false;
        library->Simulate(count, subStep, reachedEnd);
        ASSERT_FALSE(cloth->bStepRefused) << "at " << simulated << " s";
        simulated += subStep * static_cast<float>(count);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The skin as the solver saw it at the end. Contacts hold the cloth on
    // the skin's collision surface, its surface offset outside the skin; a
    // vertex may still dip by the solver's contact tolerance and, between
    // the skin's vertices, by the faceting of its triangles, both well
    // below 1 mm. A vertex deeper than that went through the skin.
    const ClosedSurface body(*skin);
    ASSERT_GT(body.TriangleCount(), 1000u);
    float deepest = 0.0f;
    float closest = 1e30f;
    float lowest = 1e30f;
    float highest = -1e30f;
    size_t inside = 0;
    for (const Pattern* panel : {front.get(), back.get()}) {
        for (uint32_t v = 0; v < panel->GetVertexCount(); ++v) {
            const vec3 p = panel->GetPositions()[v];
            ASSERT_TRUE(Finite(p)) << v;
            const float depth = body.Penetration(p);
            inside += depth > 0.0f ? 1 : 0;
            deepest = std::fmax(deepest, depth);
            if (depth == 0.0f)
                closest = std::fmin(closest, body.Distance(p));
            lowest = std::fmin(lowest, p.y);
            highest = std::fmax(highest, p.y);
        }
    }
    float widestSeam = 0.0f;
    for (const auto& seam : seams)
        for (const SeamLinePair* pair : seam->GetSeamLinePairs())
            widestSeam = std::fmax(widestSeam, cloth->WidestSeamGap(*pair));
    std::printf("drape: %.2f s simulated (after the arrangement) in %.1f s, deepest %.3f mm (%zu vertices inside), "
                "closest outside %.2f mm, cloth height %.1f to %.1f mm, widest seam gap %.2f mm, skin offset %.2f mm\n",
                simulated, wall, deepest, inside, closest, lowest, highest, widestSeam, skin->GetSurfaceOffset());
    EXPECT_LT(deepest, 1.0f) << inside << " vertices inside";
    EXPECT_LT(widestSeam, 3.0f);
    // Hanging from the shoulders: its top above the torso volume's upper
    // joint, its hem above where the torso volume's lower end less a panel's
    // length would put it. Slid off, the top would come below the shoulders;
    // fallen off, the whole lies at the feet.
    const vec3 centre = torso->GetPosition();
    EXPECT_GT(highest, centre.y + torso->GetHeight() / 2.0f);
    EXPECT_LT(highest, centre.y + torso->GetHeight() / 2.0f + kLength / 2.0f);
    EXPECT_GT(lowest, centre.y - torso->GetHeight() / 2.0f - kLength / 2.0f);

    // The avatar joining the cloth again, as a restored one does, leaves
    // its skin listed once.
    avatar.AddSkinColliders(cloth, root);
    EXPECT_EQ(skinEntries(), 1);
}

// A garment whose cloth exists already, put on the points as the user picks
// them: the solver takes the placed positions and steps on from there.
TEST_F(DefaultAvatarDrapeTest, PanelsPutOnThePointsAfterTheClothWasMadeDrapeFromThere)
{
    ASSERT_TRUE(LoadDefaultAvatar());
    Library* library = Library::GetInstance();
    front = Panel();
    back = Panel();
    ClothItems garment;
    garment.GetPatterns().push_back(front.get());
    garment.GetPatterns().push_back(back.get());
    scene.CreateClothController(&garment, &garment, false);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    ASSERT_TRUE(cloth->HasSimulationMesh());
    cloth->SetActive(true);

    Arrangement* frontPoint = FindArrangement("Front");
    Arrangement* backPoint = FindArrangement("Back");
    ASSERT_NE(frontPoint, nullptr);
    ASSERT_NE(backPoint, nullptr);
    front->AssignArrangement(*frontPoint, false, true);
    back->AssignArrangement(*backPoint, false, true);
    std::vector<vec3> placed;
    for (const Pattern* panel : {front.get(), back.get()})
        placed.insert(placed.end(), panel->GetPositions(), panel->GetPositions() + panel->GetVertexCount());

    // One draping frame of 0.01 s moves a vertex by millimetres, not back to
    // the flat placement at the avatar's feet.
    DeforQuilvaneProperty parameters = library->GetSimulationProperties().GetSolverParameters();
    parameters.fAirDamping = 10.0f;
    cloth->SimulateSteps(2, 1, 0.01f, &parameters);
    float farthest = 0.0f;
    size_t k = 0;
    for (const Pattern* panel : {front.get(), back.get()})
        for (uint32_t v = 0; v < panel->GetVertexCount(); ++v)
            farthest = std::fmax(farthest, Vec3Length(panel->GetPositions()[v] - placed[k++]));
    EXPECT_LT(farthest, 5.0f);
}
