// The shipped default avatar and environment images, as the program reads
// them from the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <QFile>
#include <QImageReader>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/PortableFloatMap.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/RecordAvatar.h"
#include "support/ShippedDefaultAvatar.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tools/MakeDefaultAvatarFiles.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The relative path is simply appended after the trailing slash, so it is given without a leading
// one. QV_TEST_DATA_DIR has to be a string literal macro, because it is joined to the literal
// beside it at compile time.
QString DataPath(const QString& relative)
{
    return QStringLiteral(QV_TEST_DATA_DIR "/../../data/") + relative;
}

bool Finite(const vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
float Distance(const vec3& a, const vec3& b)
{
    return std::sqrt(Vec3Dot(a - b, a - b));
}

// The record of the shipped avatar package, loaded as the package loader
// loads it.
struct ShippedAvatar : ShippedDefaultAvatar {
    ShippedAvatar() : ShippedDefaultAvatar(DataPath(kDefaultAvatarPackagePath)) {}
};

} // namespace

TEST(DefaultAvatar, IsAClosedBodyOfPlausibleSizeWithAFullSkeletonAndNormalisedWeights)
{
    ShippedAvatar avatar;
    // A failed ASSERT leaves the test at once, and the lines after it depend on that: the skin is
    // dereferenced only once the record was read and a skin was found.
    ASSERT_TRUE(avatar.read);
    ASSERT_NE(avatar.skin, nullptr);
    SkinController& skin = *avatar.skin;
    ASSERT_TRUE(skin.IsValid());
    EXPECT_GE(skin.uiTriangleCount, 20000u);
    EXPECT_LE(skin.uiTriangleCount, 50000u);

    std::vector<Transformer3D*> nodes;
    avatar.loaded.root->CollectSubtree(nodes);
    std::vector<Transformer3D*> skeleton;
    for (Transformer3D* node : nodes)
        if (dynamic_cast<Joint*>(node) != nullptr)
            skeleton.push_back(node);
    EXPECT_GE(skeleton.size(), 20u);
    // The equal counts and the loop below belong together: the skin has as many joints as the
    // tree, and each of them is a Joint found in this avatar's own tree.
    ASSERT_EQ(skin.GetJointCount(), skeleton.size());
    for (Transformer3D* joint : skin.GetJoints())
        EXPECT_NE(std::find(skeleton.begin(), skeleton.end(), joint), skeleton.end());
    // The names the character solver and the accessories look for.
    for (const char* name :
         {"j_c_all", "j_c_spineA", "j_c_spineB", "j_c_spineC", "j_c_neckA", "j_c_head", "j_l_shoulder", "j_r_uparm",
          "j_l_lowarm", "j_r_wrist", "j_l_thigh", "j_r_shin", "j_l_ankle", "j_r_ankle", "j_c_headTip"})
        EXPECT_TRUE(std::any_of(skeleton.begin(), skeleton.end(), [&](Transformer3D* j) {
            return j->GetName() == QLatin1String(name);
        })) << name;
    EXPECT_EQ(avatar.loaded.root->GetReferencedTransformer3D()->GetName(), QStringLiteral("j_c_all"));

    // Weights: 1 to 4 influences on existing joints, summing to 1.
    ASSERT_EQ(skin.GetWeights().size(), skin.uiVertexCount);
    // The vertex whose sum lies farthest from 1 is remembered and checked once after the loop, so
    // a bad set of weights gives one message naming the worst vertex instead of thousands.
    size_t worstVertex = 0;
    double worstSum = 1.0;
    for (size_t v = 0; v < skin.uiVertexCount; ++v) {
        const JointWeight& w = skin.GetWeights()[v];
        ASSERT_GE(w.GetUsableCount(), 1u);
        ASSERT_LE(w.GetUsableCount(), 4u);
        double sum = 0;
        for (uint32_t k = 0; k < w.GetUsableCount(); ++k) {
            // The index is checked against the joint count because it selects a joint of the skin.
            // A slot counted as usable must also carry some weight, so a zero entry fails.
            ASSERT_LT(w.arrJointIndex[k], skin.GetJointCount());
            ASSERT_GT(w.arrWeight[k], 0.0f);
            sum += w.arrWeight[k];
        }
        if (std::abs(sum - 1.0) > std::abs(worstSum - 1.0)) {
            worstSum = sum;
            worstVertex = v;
        }
    }
    EXPECT_NEAR(worstSum, 1.0, 1e-5) << "vertex " << worstVertex;

    // Closed: every edge is met once in each direction, so the surface has
    // neither holes nor folds, and its triangles face one way.
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    // Counts edges by direction, with % 3 closing the triangle from its last corner to its first.
    // Triangles (0,1,2) and (2,1,3) share an edge: the first walks it as 1 to 2, the second as 2
    // to 1, as neighbours with the same winding do.
    for (uint32_t t = 0; t < skin.uiTriangleCount; ++t)
        for (int c = 0; c < 3; ++c)
            ++directed[{skin.arrIndex[3 * t + c], skin.arrIndex[3 * t + (c + 1) % 3]}];
    size_t open = 0;
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        // A count above 1 means two triangles walk the edge the same way, so one is flipped or a
        // further triangle hangs on it. A missing reverse edge is the rim of a hole.
        if (count != 1 || back == directed.end() || back->second != 1)
            ++open;
    }
    EXPECT_EQ(open, 0u);
    // One piece: no part of the body floats apart from the rest.
    std::vector<uint32_t> group(skin.uiVertexCount);
    for (uint32_t v = 0; v < skin.uiVertexCount; ++v)
        group[v] = v;
    // Finds the representative of v's group. On the way, each visited vertex is linked to its
    // grandparent, which keeps the chains short over tens of thousands of triangles.
    const auto find = [&](uint32_t v) {
        while (group[v] != v)
            v = group[v] = group[group[v]];
        return v;
    };
    // Joining corners 1 and 2 to corner 0 is enough to put all three in one group. Roots are
    // linked, not the vertices themselves, so whole groups merge; if both are already the same
    // root, nothing changes.
    for (uint32_t t = 0; t < skin.uiTriangleCount; ++t)
        for (int c = 1; c < 3; ++c)
            group[find(skin.arrIndex[3 * t + c])] = find(skin.arrIndex[3 * t]);
    // Every group has exactly one vertex that is its own root, so counting roots counts pieces. A
    // vertex that no triangle uses stays its own root and fails the check too.
    size_t pieces = 0;
    for (uint32_t v = 0; v < skin.uiVertexCount; ++v)
        pieces += find(v) == v ? 1 : 0;
    EXPECT_EQ(pieces, 1u);

    // No NaN, the height of an adult, standing on the floor, arms out of
    // the sides, and facing +Z with the outward normals pointing out.
    vec3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    for (size_t v = 0; v < skin.uiVertexCount; ++v) {
        const vec3& p = skin.arrPosition[v];
        ASSERT_TRUE(Finite(p)) << "vertex " << v;
        low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    EXPECT_NEAR(high.y - low.y, 1700.0f, 40.0f);
    EXPECT_NEAR(low.y, 0.0f, 10.0f);
    EXPECT_GT(high.x - low.x, 900.0f);
    EXPECT_LT(high.z - low.z, 450.0f);
    // Sums the signed volumes of the tetrahedra between the origin and each triangle. The parts
    // outside the body cancel only because the surface is closed, as checked above. Positions are
    // in millimetres, so one litre is 1e6, and triangles wound inwards would make the sum
    // negative.
    double volume = 0;
    for (uint32_t t = 0; t < skin.uiTriangleCount; ++t) {
        const vec3& a = skin.arrPosition[skin.arrIndex[3 * t]];
        const vec3& b = skin.arrPosition[skin.arrIndex[3 * t + 1]];
        const vec3& c = skin.arrPosition[skin.arrIndex[3 * t + 2]];
        volume += Vec3Dot(a, Vec3Cross(b, c)) / 6.0;
    }
    // Outward triangles give a positive volume: some 55 to 75 litres.
    EXPECT_GT(volume, 50e6);
    EXPECT_LT(volume, 80e6);
}

TEST(DefaultAvatar, IdleMotionPosesWithoutNaNAndTheSkinStaysOnTheSkeleton)
{
    ShippedAvatar avatar;
    ASSERT_TRUE(avatar.read);
    SkinController& skin = *avatar.skin;
    skin.ForceUpdate();
    // A copy, since the skin writes each later pose into arrPosition. The update just before makes
    // these the positions of the avatar as loaded, which all moves and stretches below are
    // measured from.
    const std::vector<vec3> bind(skin.arrPosition.begin(), skin.arrPosition.begin() + skin.uiVertexCount);
    std::vector<float> bindEdges;
    for (uint32_t t = 0; t < skin.uiTriangleCount; ++t)
        for (int c = 0; c < 3; ++c)
            bindEdges.push_back(Distance(bind[skin.arrIndex[3 * t + c]], bind[skin.arrIndex[3 * t + (c + 1) % 3]]));

    // Hands the animation loader this avatar's nodes by their ids, so that what the file refers to
    // can be matched to the joints that move this skin.
    AnimationLoadContext context;
    for (const auto& [id, node] : avatar.loaded.nodes)
        context.loadedElements[id] = node;
    AnimationController controller;
    ASSERT_TRUE(controller.LoadAnimationFile(DataPath(kDefaultAvatarIdlePath), context, true, true));
    ASSERT_EQ(controller.GetInstances().size(), 1u);
    auto* idle = dynamic_cast<ArticulatedBodyAnimation*>(controller.GetInstances().front().animation);
    ASSERT_NE(idle, nullptr);
    EXPECT_GE(idle->GetTransformerAnimationCount(), 10u);
    EXPECT_NEAR(idle->GetStartTime(), 0.0f, 1e-6f);
    EXPECT_GE(idle->GetEndTime(), 3.0f);

    // Both start at 0, so a motion that reaches no joint leaves largestMove there and fails the
    // lower bound at the end.
    float largestMove = 0, largestStretch = 0;
    // The small allowance keeps the last pose when the rounding of the summed steps overshoots the
    // end. A motion of 3 s is sampled 91 times, from frame 0 to frame 90.
    for (float time = 0; time <= idle->GetEndTime() + 1e-4f; time += 1.0f / 30.0f) {
        // The order matters: the motion poses the joints, the tree then recomputes its world
        // matrices, and the skin is updated last. Updating the skin earlier would measure the pose
        // of the step before.
        idle->Apply(time, 1.0f / 30.0f, nullptr);
        idle->Commit();
        avatar.loaded.root->UpdateWorldMatrix();
        skin.ForceUpdate();
        for (const mat4& m : skin.GetJointMatrices())
            ASSERT_TRUE(IsFinite(m)) << "at " << time << " s";
        for (size_t v = 0; v < bind.size(); ++v) {
            ASSERT_TRUE(Finite(skin.arrPosition[v]));
            largestMove = std::max(largestMove, Distance(skin.arrPosition[v], bind[v]));
        }
        // Runs in step with the triangle and corner loops, in the same order that filled
        // bindEdges, so e picks the loaded length of the very edge being measured.
        size_t e = 0;
        for (uint32_t t = 0; t < skin.uiTriangleCount; ++t)
            for (int c = 0; c < 3; ++c, ++e) {
                const float now = Distance(skin.arrPosition[skin.arrIndex[3 * t + c]],
                                           skin.arrPosition[skin.arrIndex[3 * t + (c + 1) % 3]]);
                // Relative change in either direction: an edge of 10 that becomes 11 or 9 counts
                // as 0.1.
                largestStretch = std::max(largestStretch, std::abs(now - bindEdges[e]) / bindEdges[e]);
            }
    }
    // The idle motion moves the body visibly but gently; no vertex leaves
    // its neighbours behind.
    EXPECT_GT(largestMove, 3.0f);
    EXPECT_LT(largestMove, 40.0f);
    EXPECT_LT(largestStretch, 0.15f);
}

TEST(DefaultEnvironment, EveryImageTheSceneDefaultsReadLoadsWithItsMipSize)
{
    const auto read = [](const QString& relative, int& width, int& height, std::vector<float>& rgb) {
        QFile file(DataPath(relative));
        return file.open(QIODevice::ReadOnly) && ParsePortableFloatMap(file.readAll(), width, height, rgb);
    };
    // Zero is refused as well as negative values, since the spread further down divides by the
    // smallest value.
    const auto positiveAndFinite = [](const std::vector<float>& rgb) {
        return std::all_of(rgb.begin(), rgb.end(), [](float v) { return std::isfinite(v) && v > 0.0f; });
    };
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        int width = 0, height = 0;
        std::vector<float> rgb;
        ASSERT_TRUE(read(QStringLiteral("Preset/DefaultImage/Environment_c0%1.pfm").arg(face), width, height, rgb));
        EXPECT_EQ(width, height);
        EXPECT_TRUE(positiveAndFinite(rgb));
        // Each level blurs more: the spread of brightness over the face
        // shrinks from the sharp level to the roughest.
        float firstSpread = 0, lastSpread = 0;
        for (int level = 0; level < 8; ++level) {
            // arg fills the lowest numbered marker first, so the face goes to %1 and the level to
            // %2 although %2 stands first in the name: face 3 at level 2 reads
            // Environment_m02_c03.pfm.
            ASSERT_TRUE(read(QStringLiteral("Preset/DefaultImage/Environment_m0%2_c0%1.pfm").arg(face).arg(level),
                             width, height, rgb));
            // A complete mip chain: 128 halved down to 1.
            EXPECT_EQ(width, 128 >> level);
            EXPECT_EQ(height, 128 >> level);
            EXPECT_TRUE(positiveAndFinite(rgb));
            // The ratio of the largest to the smallest value over all channels. Levels 1 to 7 each
            // overwrite lastSpread, so it ends as that of the 1 × 1 level, and the levels between
            // are not compared.
            const auto [low, high] = std::minmax_element(rgb.begin(), rgb.end());
            (level == 0 ? firstSpread : lastSpread) = *high / *low;
        }
        EXPECT_LT(lastSpread, firstSpread);
    }
    QImageReader background(DataPath(kDefaultBackgroundPath));
    // canRead goes by the format alone; the read after it decodes the pixels, so a truncated image
    // can pass the first and fail the second.
    EXPECT_TRUE(background.canRead());
    EXPECT_FALSE(background.read().isNull());
}

// A front and a back panel put on the shipped avatar's front and back points
// wrap around its torso, outside the torso's volume, each on its own side.
TEST(DefaultAvatar, FrontAndBackPanelsWrapAroundTheTorsoOutsideItsVolume)
{
    QuilvanixTest::AddTestFabric();
    ShippedAvatar shipped;
    ASSERT_TRUE(shipped.read);
    // The avatar's pans and arrangement points are looked up in the shared Library, which is why
    // the avatar is loaded before this.
    Library* library = Library::GetInstance();
    Pan* torso = library->FindPanByName(QStringLiteral("Torso"));
    ASSERT_NE(torso, nullptr);
    // The return type is spelled out because a pointer and nullptr would otherwise deduce two
    // different types. The first point of the name wins, and null entries are passed over.
    auto findPoint = [library](const char* name) -> Arrangement* {
        for (Arrangement* point : library->GetArrangements())
            if (point != nullptr && point->GetName() == QLatin1String(name))
                return point;
        return nullptr;
    };
    Arrangement* front = findPoint("Front");
    Arrangement* back = findPoint("Back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    for (const char* name : {"Side_L", "Side_R", "Arm_Front_L", "Arm_Back_R", "Leg_Front_L", "Leg_Back_R"})
        EXPECT_NE(findPoint(name), nullptr) << name;

    // Takes world points into the torso's own frame, where its cross-section is an ellipse in x
    // and z around the origin.
    const mat4 toTorso = Mat4Inverse(torso->GetJointFrame());
    auto place = [](Arrangement& point) {
        auto panel = std::make_unique<Pattern>(Rect(0, 0, 300, 400));
        panel->SetEdgeLength(25.0f);
        // EXPECT and not ASSERT, because ASSERT can only leave a function that returns nothing,
        // and this lambda returns the panel.
        EXPECT_TRUE(panel->Remesh(false, false));
        panel->SetArrangement(point, Mat4Identity(), true);
        return panel;
    };
    const auto frontPanel = place(*front);
    const auto backPanel = place(*back);
    ASSERT_GT(frontPanel->GetVertexCount(), 20u);
    // Sums of z over each panel's vertices, so their signs tell the side where a panel lies on the
    // whole. Single vertices near the wrapped side edges may cross the middle.
    float frontDepth = 0.0f;
    float backDepth = 0.0f;
    for (const auto* panel : {frontPanel.get(), backPanel.get()}) {
        for (uint32_t i = 0; i < panel->GetVertexCount(); ++i) {
            const vec3 p = Mat4TransformPoint(toTorso, panel->GetPositions()[i]);
            ASSERT_TRUE(Finite(p)) << i;
            const float x = p.x / torso->GetRadiusX();
            const float z = p.z / torso->GetRadiusZ();
            // Dividing by the radii turns the ellipse into a unit circle. With radii 150 and 100,
            // the point (90, 70) gives 0.36 + 0.49 = 0.85 and is inside, while (0, 120) gives
            // 1.44. Height is left out, so the torso counts as endless along y.
            EXPECT_GT(x * x + z * z, 1.0f) << "inside the torso at vertex " << i;
            (panel == frontPanel.get() ? frontDepth : backDepth) += p.z;
        }
    }
    // The front panel lies on the side the body faces.
    EXPECT_GT(frontDepth, 0.0f);
    EXPECT_LT(backDepth, 0.0f);
}
