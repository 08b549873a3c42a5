/*
 * Checks how a SkinController turns a bind pose into a deformed mesh, and what can be asked of
 * that mesh. BuildFromShape supplies positions and triangles, SetJoints or the capsule body
 * supplies joints and weights, and ForceUpdate then derives the joint matrices and writes
 * arrPosition. In map mode the vertices instead ride on another skin's triangles or follow one
 * joint. Most expected positions are worked out again here from world matrices and bind positions.
 * Further tests cover the step flags, the triangle queries, the bounding box and the outline
 * edges.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/CapsuleBody.h"

using namespace Quilvane;
using QuilvanixTest::CapsuleBody;
using QuilvanixTest::MakeShape;
using QuilvanixTest::PositionsOf;
using QuilvanixTest::RotationZ;

namespace {

class SkinControllerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The Library's pointer is cleared before the avatar is emptied, so that the next test
        // does not find the avatar of a fixture that is gone.
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
    }

    Avatar avatar;
};

// The default tolerance leaves room for float rounding on coordinates that reach the hundreds. A
// tolerance of 0 asks for exact equality.
void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

bool SameBits(const std::vector<vec3>& a, const std::vector<vec3>& b)
{
    // Sizes are compared first, so memcmp cannot read past the shorter array. Comparing bits is
    // stricter than comparing values: 0 and -0 count as different.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(vec3)) == 0;
}

TEST_F(SkinControllerTest, BuildFromShapeTakesTheMeshAsBindPose)
{
    CapsuleBody body;
    SkinController& skin = *body.skin;
    EXPECT_TRUE(skin.IsValid());
    EXPECT_EQ(skin.GetType(), 7);
    EXPECT_EQ(skin.uiVertexCount, body.positions.size());
    EXPECT_EQ(skin.uiTriangleCount, body.indices.size() / 3);
    // Building a skin from a shape does not enter the skin as that shape's controller, whereas
    // loading one from a record does.
    EXPECT_EQ(body.shape->GetController(), nullptr);
    EXPECT_TRUE(SameBits(skin.GetBindPositions(), body.positions));
    EXPECT_FLOAT_EQ(skin.GetBoxMaximum().y, 960.0f);
    EXPECT_FLOAT_EQ(skin.GetBoxMinimum().y, 50.0f);

    // A shape whose mesh is not ready: false, and the skin stays unbound.
    // A shape without positions gives no mesh.
    Shape pending;
    SkinController other;
    EXPECT_FALSE(other.BuildFromShape(&pending));
    EXPECT_FALSE(other.IsValid());
    EXPECT_EQ(other.GetShape(), &pending);
}

TEST_F(SkinControllerTest, ParallelBlendEqualsSerialBlend)
{
    CapsuleBody body(24, 48);
    SkinController& skin = *body.skin;
    body.knee->SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(0, -400, 0)), RotationZ(0.7f)));
    body.hip->SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(5, 900, -3)), RotationZ(-0.2f)));
    skin.ForceUpdate();
    ASSERT_EQ(skin.GetJointMatrices().size(), 3u);

    // The single-threaded result is the reference. ForceUpdate has already made the joint
    // matrices, so each blend starts from the same input. Equal bits for 2, 3 and 8 threads mean
    // that a vertex must not depend on how the range is split.
    skin.BlendVertices(1);
    const std::vector<vec3> serial = skin.arrPosition;
    for (int threads : {2, 3, 8}) {
        skin.BlendVertices(threads);
        EXPECT_TRUE(SameBits(skin.arrPosition, serial)) << threads << " threads";
    }
    // The thigh's top follows the hip alone, the shin's bottom the knee.
    const mat4 hipWorld = body.hip->GetWorldMatrix();
    const mat4 kneeWorld = body.knee->GetWorldMatrix();
    for (uint32_t i = 0; i < skin.uiVertexCount; ++i) {
        const vec3& bind = skin.GetBindPositions()[i];
        // Vertices between 440 and 560 are passed over because they can mix both joints. Outside
        // that band one joint has full weight, and the position is joint world matrix times bind
        // matrix times bind position.
        if (bind.y > 560.0f)
            ExpectNear(serial[i], Mat4TransformPoint(Mat4Multiply(hipWorld, skin.GetBindMatrices()[0]), bind));
        if (bind.y < 440.0f)
            ExpectNear(serial[i], Mat4TransformPoint(Mat4Multiply(kneeWorld, skin.GetBindMatrices()[1]), bind));
    }
    // The render shape received the deformed mesh.
    EXPECT_TRUE(SameBits(PositionsOf(*body.shape), serial));
}

TEST_F(SkinControllerTest, DamagedWeightsAndUnresolvedJointsDeformTheRest)
{
    CapsuleBody body;
    SkinController& skin = *body.skin;
    std::vector<JointWeight> weights(skin.uiVertexCount);
    // Each vertex starts with one full influence of joint 0. The first five are then altered one
    // by one, and vertex 5 stays as the sound case to compare with.
    for (JointWeight& w : weights) {
        w.uiInfluenceCount = 1;
        w.arrJointIndex = {0};
        w.arrWeight = {1.0f};
    }
    weights[0] = JointWeight(); // no influence: the origin
    weights[1].arrWeight = {0.5f}; // weights that do not sum to one
    weights[2].arrJointIndex = {7}; // no such joint: passed over
    weights[3].uiInfluenceCount = 5; // more than the lists hold
    weights[4].arrJointIndex = {1}; // an unresolved joint: identity
    weights[4].uiInfluenceCount = 1;
    const mat4 moved = Mat4Translation(vec3(100, 0, 0));
    // With identity bind matrices, a vertex that follows the hip alone must land at the hip's
    // world matrix times its bind position. The null second joint stands for one that could not be
    // resolved.
    skin.SetJoints({body.hip, nullptr}, {Mat4Identity(), Mat4Identity()}, {body.hip}, weights);
    body.hip->SetLocalMatrix(Mat4Multiply(moved, Mat4Translation(vec3(0, 900, 0))));
    skin.ForceUpdate();

    const std::vector<vec3>& bind = skin.GetBindPositions();
    const mat4 hip = body.hip->GetWorldMatrix();
    ExpectNear(skin.arrPosition[0], vec3(0, 0, 0));
    // Weights are not scaled up to a sum of one: a lone weight of 0.5 gives half of the
    // transformed position.
    ExpectNear(skin.arrPosition[1], 0.5f * Mat4TransformPoint(hip, bind[1]));
    ExpectNear(skin.arrPosition[2], vec3(0, 0, 0));
    // The count of 5 is cut back to the single entry in the lists, so the vertex still follows the
    // hip with weight 1.
    ExpectNear(skin.arrPosition[3], Mat4TransformPoint(hip, bind[3]));
    ExpectNear(skin.arrPosition[4], bind[4]);
    ExpectNear(skin.arrPosition[5], Mat4TransformPoint(hip, bind[5]));
}

TEST_F(SkinControllerTest, CopyJointBindingLeavesTheSourceWithoutJoints)
{
    CapsuleBody body;
    SkinController copy;
    copy.BuildFromShape(body.shape.get());
    // This is a handover, not a duplicate: the joints move to the new skin, and the source is no
    // longer valid.
    copy.CopyJointBinding(*body.skin);
    EXPECT_EQ(copy.GetJointCount(), 3u);
    EXPECT_EQ(copy.GetJoints()[1], body.knee);
    EXPECT_EQ(copy.GetParent(), body.root);
    EXPECT_EQ(body.skin->GetJointCount(), 0u);
    EXPECT_TRUE(body.skin->GetJoints().empty());
    EXPECT_FALSE(body.skin->IsValid());

    // The source no longer deforms; nothing reads the joints it gave up.
    const std::vector<vec3> before = body.skin->arrPosition;
    body.hip->SetLocalMatrix(Mat4Translation(vec3(0, 950, 0)));
    body.skin->ForceUpdate();
    EXPECT_FALSE(body.skin->Simulate(0.01f, nullptr));
    EXPECT_TRUE(SameBits(body.skin->arrPosition, before));
    // The copy was declared after the body and is destroyed first, so it has to leave the root
    // that it now hangs on.
    body.root->RemoveController(&copy);
}

TEST_F(SkinControllerTest, BindRigidlyReproducesTheWorldPositions)
{
    Transformer3D parent(QStringLiteral("Prop"));
    // A parent that is both moved and turned makes local and world positions differ. With an
    // identity parent the two loops below could not tell one from the other.
    parent.SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(10, 20, 30)), RotationZ(0.5f)));
    std::vector<vec3> local;
    std::vector<uint32_t> indices;
    QuilvanixTest::AppendCapsule(local, indices, vec3(0, 0, 0), vec3(0, 50, 0), 10.0f, 6, 8);
    std::unique_ptr<Shape> shape = MakeShape(local, indices);
    auto* matShape = new MatShape;
    matShape->SetName(QStringLiteral("Button"));
    matShape->SetShape(shape.get());
    parent.AddSceneObject(matShape);

    SkinController skin;
    skin.BindRigidly(matShape, true);
    ASSERT_TRUE(skin.IsValid());
    EXPECT_EQ(skin.GetName(), QStringLiteral("Button"));
    EXPECT_EQ(skin.GetJointCount(), 1u);
    ASSERT_EQ(skin.GetBindPositions().size(), local.size());
    // The bind positions stay in the shape's local space. The parent's world matrix comes in
    // through the single joint when the skin is updated.
    for (size_t i = 0; i < local.size(); ++i)
        ExpectNear(skin.GetBindPositions()[i], local[i], 1e-3f);
    skin.ForceUpdate();
    for (size_t i = 0; i < local.size(); ++i)
        ExpectNear(skin.arrPosition[i], Mat4TransformPoint(parent.GetWorldMatrix(), local[i]), 1e-3f);
    // The MatShape was made with new and hangs on a parent that lives on the stack. It is taken
    // off the parent, and made to drop the shape that the unique_ptr owns, before it is deleted.
    parent.RemoveSceneObject(matShape);
    matShape->SetShape(nullptr);
    delete matShape;
}

TEST_F(SkinControllerTest, MapModeFollowsTheDemarcationLine)
{
    auto body = std::make_unique<CapsuleBody>();
    Library::GetInstance()->SetAvatar(&avatar);
    avatar.AddAvatarRoot(body->ReleaseRoot());
    // The accessory is placed on the body's deformed triangles, so the body must be posed before
    // the accessory is updated.
    body->skin->ForceUpdate();

    // Three accessory vertices over body triangle 40: on the line, just
    // beyond it, and not a number.
    std::unique_ptr<Shape> accessoryShape = MakeShape({vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    SkinController accessory;
    ASSERT_TRUE(accessory.BuildFromShape(accessoryShape.get()));
    accessory.SetUseMap(true);
    accessory.SetAvatarSkin(body->skin.get());
    accessory.SetParentJointID(body->knee->GetID());
    // The third number is the height above the triangle. At 25.0 a vertex still rides on the
    // surface, while at 25.001 it is past the line and follows the joint with its local position.
    // NaN must follow the joint too, or it would spread into the vertex.
    accessory.SetSurfaceMap({40, 40, 40}, {vec3(0.2f, 0.3f, 25.0f), vec3(0.2f, 0.3f, 25.001f), vec3(0, 0, NAN)});
    accessory.GetLocalPositions() = {vec3(1, 2, 3), vec3(4, 5, 6), vec3(7, 8, 9)};
    accessory.ForceUpdate();

    const SkinController& b = *body->skin;
    // Triangle 40 starts at index 40 * 3 = 120. The first vertex is then its first corner plus 0.2
    // and 0.3 of the two edges plus 25 along the normal.
    const vec3 p0 = b.arrPosition[b.arrIndex[120]];
    const vec3 e1 = b.arrPosition[b.arrIndex[121]] - p0;
    const vec3 e2 = b.arrPosition[b.arrIndex[122]] - p0;
    const vec3 n = Vec3Normalized(Vec3Cross(e1, e2));
    ExpectNear(accessory.arrPosition[0], p0 + 0.2f * e1 + 0.3f * e2 + 25.0f * n);
    const mat4 knee = body->knee->GetWorldMatrix();
    ExpectNear(accessory.arrPosition[1], Mat4TransformPoint(knee, vec3(4, 5, 6)));
    ExpectNear(accessory.arrPosition[2], Mat4TransformPoint(knee, vec3(7, 8, 9)));

    // A bent knee carries the far vertices along.
    body->knee->SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(0, -400, 0)), RotationZ(0.3f)));
    // Nothing on the accessory itself was set since its last update; the change of the followed
    // joint alone must be noticed.
    EXPECT_TRUE(accessory.NeedsUpdate());
    accessory.ForceUpdate();
    ExpectNear(accessory.arrPosition[1], Mat4TransformPoint(body->knee->GetWorldMatrix(), vec3(4, 5, 6)));

    // A followed joint the avatar does not have: the skin stays as it was.
    const std::vector<vec3> before = accessory.arrPosition;
    accessory.SetParentJointID(0xFFFFFFu);
    // The knee moves again so that unchanged positions prove the update was skipped, not that
    // there was nothing to do.
    body->knee->SetLocalMatrix(Mat4Translation(vec3(0, -300, 0)));
    accessory.ForceUpdate();
    EXPECT_TRUE(SameBits(accessory.arrPosition, before));
    body.reset();
}

TEST_F(SkinControllerTest, QueriesOverTheSkinMesh)
{
    std::unique_ptr<Shape> shape =
        MakeShape({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), vec3(10, 0, 0)}, {0, 1, 2, 1, 3, 2});
    SkinController skin;
    ASSERT_TRUE(skin.BuildFromShape(shape.get()));

    float a = -1.0f, b = -1.0f;
    // The edges are 10 long, so the point (2, 3, 0) gives a = 2 / 10 and b = 3 / 10. The return
    // value is the distance from the plane, 0 here and 7 for the raised point below.
    EXPECT_FLOAT_EQ(skin.ProjectOntoTriangle(0, vec3(2, 3, 0), a, b), 0.0f);
    EXPECT_FLOAT_EQ(a, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.3f);
    EXPECT_FLOAT_EQ(skin.ProjectOntoTriangle(0, vec3(2, 3, 7), a, b), 7.0f);
    a = b = -1.0f;
    // A triangle without area returns the largest float, which loses against any real distance in
    // a search for the nearest, and leaves a and b untouched.
    EXPECT_EQ(skin.ProjectOntoTriangle(1, vec3(2, 3, 0), a, b), 3.4028235e38f); // corners 1 and 3 coincide
    EXPECT_EQ(a, -1.0f);
    EXPECT_EQ(b, -1.0f);

    // The dominant corner's strongest joint.
    Transformer3D j0, j1, j2;
    std::vector<JointWeight> weights(4);
    for (uint32_t v = 0; v < 3; ++v) {
        // Corner v leans on joint v with 0.6 and on joint 2 with 0.4, so the joint returned tells
        // which corner was chosen.
        weights[v].uiInfluenceCount = 2;
        weights[v].arrJointIndex = {v, 2};
        weights[v].arrWeight = {0.6f, 0.4f};
    }
    skin.SetJoints({&j0, &j1, &j2}, {}, {}, weights);
    struct Row {
        vec3 barycentric;
        Transformer3D* joint;
    };
    // The largest coordinate picks the corner: 0.5 in first place gives j0, 0.5 in second place
    // gives j1. When the first two tie at 0.4, the third corner's joint is the expected answer.
    for (const Row& row :
         {Row{vec3(0.4f, 0.4f, 0.2f), &j2}, Row{vec3(0.5f, 0.3f, 0.2f), &j0}, Row{vec3(0.2f, 0.5f, 0.3f), &j1}})
        EXPECT_EQ(skin.GetDominantJoint(0, row.barycentric), row.joint);
    // The mesh has triangles 0 and 1, so 2 is one past the end and -1 lies before the start. Both
    // must return null without reading the index list.
    EXPECT_EQ(skin.GetDominantJoint(2, vec3(1, 0, 0)), nullptr);
    EXPECT_EQ(skin.GetDominantJoint(-1, vec3(1, 0, 0)), nullptr);

    // A skin driven by an animation is left alone.
    skin.SetDriveMode(1);
    EXPECT_FALSE(skin.Simulate(0.01f, nullptr));
    skin.SetDriveMode(0);
    EXPECT_TRUE(skin.Simulate(0.01f, nullptr));
}

TEST_F(SkinControllerTest, BoundingBoxOfNoneAndOneVertex)
{
    // The shape outlives the skin that names it.
    std::unique_ptr<Shape> shape = MakeShape({vec3(3, -4, 5)}, {});
    SkinController skin;
    // A skin without vertices gets a box of zeros, not the extreme start values of a minimum and
    // maximum search.
    skin.UpdateBoundingBox();
    ExpectNear(skin.GetBoxMinimum(), vec3(0, 0, 0), 0.0f);
    ExpectNear(skin.GetBoxMaximum(), vec3(0, 0, 0), 0.0f);
    ASSERT_TRUE(skin.BuildFromShape(shape.get()));
    ExpectNear(skin.GetBoxMinimum(), vec3(3, -4, 5), 0.0f);
    ExpectNear(skin.GetBoxMaximum(), vec3(3, -4, 5), 0.0f);
}

TEST_F(SkinControllerTest, StepFlagsMoveTheSkinOncePerChange)
{
    CapsuleBody body;
    SkinController& skin = *body.skin;
    // Clears the flags left over from building the body, so that what follows reacts to changes
    // made by this test alone.
    skin.FinishStep();
    EXPECT_FALSE(skin.NeedsUpdate());
    EXPECT_FALSE(skin.PrepareStep());

    body.knee->SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(0, -400, 0)), RotationZ(0.1f)));
    // A step runs as PrepareStep, Simulate, FinishStep. PrepareStep reports whether there is work
    // to do.
    EXPECT_TRUE(skin.PrepareStep());
    EXPECT_TRUE(skin.Simulate(0.01f, nullptr));
    skin.FinishStep();
    EXPECT_FALSE(skin.NeedsUpdate());
    // The joint's own changed flag must be cleared along with the skin's, or the next step would
    // see the same movement again.
    EXPECT_FALSE(body.knee->IsMatrixChangedFlagSet());

    skin.SetSurfaceOffset(0.5f);
    EXPECT_TRUE(skin.NeedsUpdate());
}

} // namespace

TEST_F(SkinControllerTest, OutlineIsTheBorderAndTheFoldsSeenEdgeOn)
{
    // Two triangles over the square (0..10)²; the second folded up about
    // the shared diagonal, past upright, when fold is set.
    const auto outline = [](bool fold, const mat4& view) {
        // The first face's normal is (0, 0, 100). Flat, the second face's is the same. With the
        // corner at (2, 2, -1) it becomes (10, 10, -60), so the two depths along z have opposite
        // signs.
        std::unique_ptr<Shape> shape =
            MakeShape({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), fold ? vec3(2, 2, -1) : vec3(10, 10, 0)},
                      {0, 1, 2, 1, 3, 2});
        SkinController skin;
        EXPECT_TRUE(skin.BuildFromShape(shape.get()));
        // Whether the shared edge counts as a fold depends on the normals of its two faces, so
        // these are brought up to date before the edges are collected.
        skin.UpdateNormals();
        std::vector<std::pair<vec3, vec3>> edges;
        skin.CollectOutlineEdges(view, edges);
        return edges.size();
    };
    // Flat: only the four border edges. Folded so that, seen along z, the
    // two faces point towards and away from the eye: the diagonal too.
    EXPECT_EQ(outline(false, Mat4Identity()), 4u);
    EXPECT_EQ(outline(true, Mat4Identity()), 5u);
    // Seen along x, the flat pair's normals have no depth at all: their
    // product is 0, not negative, so the diagonal stays out.
    mat4 side = Mat4Identity();
    // These two entries make a direction's view depth its x component instead of its z. The flat
    // normals along z then have depth 0.
    side[2] = 1.0f;
    side[10] = 0.0f;
    EXPECT_EQ(outline(false, side), 4u);

    // Drawing goes through the installed drawing, with the outline flag.
    std::unique_ptr<Shape> shape = MakeShape({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0)}, {0, 1, 2});
    SkinController skin;
    ASSERT_TRUE(skin.BuildFromShape(shape.get()));
    size_t drawn = 0;
    SetSkinOutlineDrawing([&](const std::vector<std::pair<vec3, vec3>>& edges) { drawn = edges.size(); });
    Camera camera;
    skin.Draw(false, &camera, 0);
    EXPECT_EQ(drawn, 0u);
    // All three edges of a lone triangle are border edges, so the outline has 3. Without the flag,
    // above, the callback's count stayed at 0.
    skin.Draw(true, &camera, 0);
    EXPECT_EQ(drawn, 3u);
    // The installed drawing refers to a local of this test, so it has to be taken out before the
    // test returns.
    SetSkinOutlineDrawing(nullptr);
}
