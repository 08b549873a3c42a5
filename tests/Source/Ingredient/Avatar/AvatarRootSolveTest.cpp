/*
 * Checks that sizing an avatar brings its skeleton and skin to the body values it is given, and
 * that refused input leaves both as they were. A shared fixture puts a four-vertex skin with
 * weights, bind matrices and two body segments on an avatar whose sample bodies form a 2 by 2
 * grid. The tests load a current body, call ApplyBodySize and compare joint matrices, bind
 * matrices and rest positions. The fixture chooses the main skin, sets the segments and stores the
 * default pose before that call, because displacements are measured from the stored pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/CapsuleBody.h"
#include "support/SizedAvatar.h"

using namespace Quilvane;
using QuilvanixTest::SizedAvatar;

namespace {

// The sized test avatar with a real skin: vertices 0 and 1 on joint1,
// vertex 2 on joint2, vertex 3 in no segment.
struct SkinnedSizedAvatar {
    SkinnedSizedAvatar() : sized(2, 2)
    {
        InstallAvatarSkinQueries();
        shapeNode = sized.root->GetChild3D(1);
        // The stand-alone skin that comes with the avatar leaves the node first, so that the main
        // skin search below settles on the one built here.
        shapeNode->RemoveController(sized.skin.get());
        shape = QuilvanixTest::MakeShape(SizedAvatar::MakeBody(0, 0).listVertexPosition, {0, 1, 2, 0, 2, 3});
        skin = std::make_unique<SkinController>();
        skin->BuildFromShape(shape.get());
        shapeNode->AddController(skin.get());
        std::vector<JointWeight> weights(4);
        // Vertex 3 is weighted to joint 2 like vertex 2, yet no segment lists it. Skin weights and
        // segment membership are separate tables, and the solve builds rest positions from the
        // segments.
        const uint32_t anchors[4] = {1, 1, 2, 2};
        for (size_t v = 0; v < 4; ++v) {
            weights[v].uiInfluenceCount = 1;
            weights[v].arrJointIndex = {anchors[v]};
            weights[v].arrWeight = {1.0f};
        }
        // Each bind matrix is the inverse of its joint's current world matrix, so world times bind
        // is the identity here and the skin starts undeformed.
        std::vector<mat4> bind;
        for (Transformer3D* joint : sized.joints)
            bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
        skin->SetJoints(sized.joints, bind, {sized.joints[0]}, std::move(weights));
        root().FindMainSkinController();

        BodySegment upper;
        upper.arrVertexIndex = {0, 1};
        upper.arrVertexWeight = {1.0f, 1.0f};
        upper.iBodyJointIndex0 = 1;
        upper.iBodyJointIndex1 = 2;
        upper.uiBodyFatnessMeasurementIndex = 5;
        // The neck leaves iBodyJointIndex1 at its default: one anchor joint is enough, since
        // vertex 2 is still rebuilt in the sample test.
        BodySegment neck;
        neck.arrVertexIndex = {2};
        neck.arrVertexWeight = {1.0f};
        neck.iBodyJointIndex0 = 2;
        neck.uiBodyFatnessMeasurementIndex = 1;
        root().GetBodySegments() = {upper, neck};
        // Must follow the joint setup, as later solves keep whatever offset the pelvis has from
        // this stored pose.
        root().StoreDefaultPose();
    }

    // The node holds a plain pointer to the skin, so the skin is detached before it is destroyed.
    // The shape and the avatar, being members, are still alive at that point.
    ~SkinnedSizedAvatar()
    {
        shapeNode->RemoveController(skin.get());
        skin.reset();
    }

    AvatarRoot& root() { return *sized.root; }

    // Values of sample (r, c) on joints of another sample, so that the
    // solve must move them.
    void SetCurrentBody(size_t r, size_t c)
    {
        Body body = SizedAvatar::MakeBody(r, c);
        // The joints come from the opposite corner of the grid: sample (0, 1) gets the joints of
        // (1, 0). Both indices must be 0 or 1, as 1 - r is unsigned and would wrap for anything
        // larger.
        body.listBodyJoint = SizedAvatar::MakeBody(1 - r, 1 - c).listBodyJoint;
        root().GetCurrentBody() = body;
    }

    // Returns copies in the order of sized.joints, so a snapshot stays unchanged when a later
    // solve moves the joints.
    std::vector<mat4> Locals() const
    {
        std::vector<mat4> out;
        for (Transformer3D* joint : sized.joints)
            out.push_back(joint->GetLocalMatrix());
        return out;
    }

    SizedAvatar sized;
    Transformer3D* shapeNode = nullptr;
    std::unique_ptr<Shape> shape;
    std::unique_ptr<SkinController> skin;
};

// Compares element by element with an absolute tolerance. A tolerance of 0 demands equal values,
// which the refusal test uses to prove that nothing was written.
void ExpectNear(const mat4& a, const mat4& b, float tolerance = 1e-3f)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(a[k], b[k], tolerance) << "element " << k;
}

void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(AvatarRootSolve, SampleValuesReproduceTheSampleSkeletonAndSkin)
{
    // All four corners of the grid, each on a fresh avatar so that no solve starts from the result
    // of another.
    for (auto [r, c] : {std::pair<size_t, size_t>{0, 0}, {1, 1}, {0, 1}, {1, 0}}) {
        SCOPED_TRACE(testing::Message() << "sample " << r << ", " << c);
        SkinnedSizedAvatar avatar;
        ASSERT_TRUE(avatar.root().IsBodyMatrixValid());
        avatar.SetCurrentBody(r, c);
        ASSERT_TRUE(avatar.root().ApplyBodySize());

        const Body sample = SizedAvatar::MakeBody(r, c);
        for (size_t j = 0; j < SizedAvatar::kJoints; ++j) {
            ExpectNear(avatar.sized.joints[j]->GetWorldMatrix(), sample.listBodyJoint[j].m4LtoW);
            ExpectNear(avatar.root().GetCurrentBody().listBodyJoint[j].m4LtoW, sample.listBodyJoint[j].m4LtoW);
            ExpectNear(avatar.skin->GetBindMatrices()[j], Mat4Inverse(sample.listBodyJoint[j].m4LtoW));
        }
        const std::vector<vec3>& rest = avatar.skin->GetBindPositions();
        for (size_t v = 0; v < 3; ++v)
            ExpectNear(rest[v], sample.listVertexPosition[v]);
        // In no segment: nothing builds it.
        ExpectNear(rest[3], vec3(0.0f, 0.0f, 0.0f));
        // The skin is deformed by the new binding: in the default pose it is
        // its rest shape.
        ExpectNear(avatar.skin->arrPosition[1], sample.listVertexPosition[1]);
    }
}

TEST(AvatarRootSolve, PoseAndPelvisDisplacementSurviveRepeatedSolves)
{
    SkinnedSizedAvatar avatar;
    Transformer3D* pelvis = avatar.sized.joints[0];
    Transformer3D* knee = avatar.sized.joints[1];
    ASSERT_EQ(avatar.root().GetReferencedTransformer3D(), pelvis);
    mat4 moved = pelvis->GetLocalMatrix();
    // Element 12 is the x translation and 13 the y translation, so this pushes the pelvis 5
    // sideways from its default pose.
    moved[12] += 5.0f;
    pelvis->SetLocalMatrix(moved);
    // A turn about z changes only elements 0, 1, 4 and 5, which are the ones compared after the
    // solve.
    const mat4 bend = QuilvanixTest::RotationZ(0.3f);
    knee->SetLocalMatrix(Mat4Multiply(knee->GetLocalMatrix(), bend));

    avatar.SetCurrentBody(1, 1);
    ASSERT_TRUE(avatar.root().ApplyBodySize());
    const std::vector<mat4> first = avatar.Locals();
    // The pelvis keeps its displacement from the default pose.
    EXPECT_NEAR(first[0][12], 5.0f, 1e-3f);
    EXPECT_NEAR(first[0][13], 900.0f, 1e-3f);
    // The knee keeps its rotation and takes the new bone length (sample
    // row 1: 0.75 of 1400 above the origin, the pelvis at 900).
    for (int k : {0, 1, 4, 5})
        EXPECT_NEAR(first[1][k], bend[k], 1e-4f);
    EXPECT_NEAR(first[1][13], 1050.0f - 900.0f, 1e-3f);

    // Solving again with the same body must change nothing. If the offset were added to an already
    // displaced pelvis, its x would go from 5 to 10.
    ASSERT_TRUE(avatar.root().ApplyBodySize());
    const std::vector<mat4> second = avatar.Locals();
    for (size_t j = 0; j < first.size(); ++j)
        ExpectNear(second[j], first[j]);
}

TEST(AvatarRootSolve, InvalidSizingDataIsRefusedBeforeAnythingChanges)
{
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*damage)(AvatarRoot&);
    };
    const Case cases[] = {
        {"ragged row", [](AvatarRoot& root) { root.GetBodyMatrix()[1].pop_back(); }},
        {"one row", [](AvatarRoot& root) { root.GetBodyMatrix().pop_back(); }},
        {"segment vertex outside the skin", [](AvatarRoot& root) { root.GetBodySegments()[0].arrVertexIndex[1] = 9; }},
        {"segment without its anchor", [](AvatarRoot& root) { root.GetBodySegments()[1].iBodyJointIndex0 = 7; }},
        {"missing joints in a sample", [](AvatarRoot& root) { root.GetBodyMatrix()[0][1].listBodyJoint.pop_back(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SkinnedSizedAvatar avatar;
        avatar.SetCurrentBody(1, 1);
        each.damage(avatar.root());
        // Taken after the damage and before the solve. The vectors are copies; references into the
        // skin would compare its data with itself.
        const std::vector<mat4> locals = avatar.Locals();
        const std::vector<vec3> rest = avatar.skin->GetBindPositions();
        const std::vector<mat4> bind = avatar.skin->GetBindMatrices();
        const Transformer3D* defaultPose = avatar.root().GetDefaultPoseCopy();

        EXPECT_FALSE(avatar.root().ApplyBodySize());
        const std::vector<mat4> after = avatar.Locals();
        for (size_t j = 0; j < locals.size(); ++j)
            ExpectNear(after[j], locals[j], 0.0f);
        for (size_t v = 0; v < rest.size(); ++v)
            ExpectNear(avatar.skin->GetBindPositions()[v], rest[v], 0.0f);
        for (size_t j = 0; j < bind.size(); ++j)
            ExpectNear(avatar.skin->GetBindMatrices()[j], bind[j], 0.0f);
        // The same pointer means that the stored pose was not replaced, and empty offsets mean
        // that the refusal came before any were recorded.
        EXPECT_EQ(avatar.root().GetDefaultPoseCopy(), defaultPose);
        EXPECT_TRUE(avatar.root().GetPoseOffsets().empty());
    }
}

TEST(AvatarRootSolve, SegmentVerticesOutsideTheBodyAreEmpty)
{
    SkinnedSizedAvatar avatar;
    avatar.SetCurrentBody(0, 0);
    EXPECT_EQ(avatar.root().ComputeSegmentVertices(0).size(), 2u);
    // There are two segments, so index 2 is one past the end. An out-of-range index gives an empty
    // result, as does the negative anchor joint set next.
    EXPECT_TRUE(avatar.root().ComputeSegmentVertices(2).empty());
    avatar.root().GetBodySegments()[0].iBodyJointIndex0 = -1;
    EXPECT_TRUE(avatar.root().ComputeSegmentVertices(0).empty());
}

TEST(AvatarRootSolve, InstalledSkinQueriesAnswerForSkinControllers)
{
    SkinnedSizedAvatar avatar;
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    EXPECT_EQ(queries.jointCount(avatar.skin.get()), 3u);
    EXPECT_EQ(queries.vertexCount(avatar.skin.get()), 4u);
    // Two triangles come from the six indices passed to MakeShape.
    EXPECT_EQ(queries.triangleCount(avatar.skin.get()), 2u);
    EXPECT_EQ(avatar.root().GetSkinController(), avatar.skin.get());
}
