/*
 * Builds a skinned leg from generated geometry. The joints are placed and their world matrices
 * updated first, because the bind matrices are inverses of them. Both capsules go into one pair of
 * arrays, from which the shape and then the skin are made. The body keeps the skin even when the
 * joint tree is handed over, so teardown takes the skin off its parent before the tree is deleted.
 */
#include "support/CapsuleBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

using namespace Quilvane;

namespace QuilvanixTest {

// The positions must not be empty, as the address of the first one is taken. Empty indices give a
// shape without a triangle list.
std::unique_ptr<Shape> MakeShape(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices)
{
    auto shape = std::make_unique<Shape>();
    std::vector<uint32_t> counts;
    std::vector<const uint32_t*> lists;
    if (!indices.empty()) {
        counts.push_back(static_cast<uint32_t>(indices.size()));
        lists.push_back(indices.data());
    }
    shape->BuildFromArrays(static_cast<uint32_t>(positions.size()), &positions.front().x, nullptr, nullptr, counts,
                           lists);
    return shape;
}

std::vector<vec3> PositionsOf(const Shape& shape)
{
    std::vector<vec3> out(shape.GetVertexCount());
    if (!out.empty())
        std::memcpy(out.data(), shape.GetPositionData(), out.size() * sizeof(vec3));
    return out;
}

// The points a and b must differ, since the axis is divided by its length, and rings must be at
// least 2 so that there is a ring between the poles.
void AppendCapsule(std::vector<vec3>& positions, std::vector<uint32_t>& indices, const vec3& a, const vec3& b,
                   float radius, int rings, int segments)
{
    const vec3 axis = b - a;
    const float length = std::sqrt(Vec3Dot(axis, axis));
    const vec3 d = axis * (1.0f / length);
    // Two directions across the axis.
    const vec3 helper = std::fabs(d.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    // A helper parallel to the axis would give a zero cross product, hence the switch to y for
    // axes close to x. The second direction is already of unit length, being the product of two
    // perpendicular unit vectors.
    const vec3 u = Vec3Normalized(Vec3Cross(d, helper));
    const vec3 v = Vec3Cross(d, u);
    const auto base = static_cast<uint32_t>(positions.size());
    const float pi = 3.14159265f;
    // Pole, rings over the first cap, the cylinder and the second cap, pole.
    positions.push_back(a - radius * d);
    for (int r = 1; r < rings; ++r) {
        const float phi = pi * r / rings; // 0 at the first pole, π at the second
        // Rings up to the half turn surround a, later ones are shifted to b, and the step between
        // them forms the cylinder. With 8 rings, radius 60 and length 400, ring 4 lies at 0 and
        // ring 5 at about 423.
        const float along = -radius * std::cos(phi) + (phi > pi / 2 ? length : 0.0f);
        const float across = radius * std::sin(phi);
        for (int s = 0; s < segments; ++s) {
            const float theta = 2.0f * pi * s / segments;
            positions.push_back(a + along * d + across * std::cos(theta) * u + across * std::sin(theta) * v);
        }
    }
    positions.push_back(b + radius * d);
    const uint32_t last = static_cast<uint32_t>(positions.size()) - 1;
    // Skips the vertices already in the array and the first pole. The remainder joins the last
    // segment to the first.
    const auto ring = [&](int r, int s) { return base + 1 + static_cast<uint32_t>((r - 1) * segments + s % segments); };
    for (int s = 0; s < segments; ++s) {
        indices.insert(indices.end(), {base, ring(1, s + 1), ring(1, s)});
        for (int r = 1; r + 1 < rings; ++r) {
            indices.insert(indices.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1)});
            indices.insert(indices.end(), {ring(r, s), ring(r + 1, s + 1), ring(r + 1, s)});
        }
        indices.insert(indices.end(), {ring(rings - 1, s), ring(rings - 1, s + 1), last});
    }
}

mat4 RotationZ(float angle)
{
    mat4 m = Mat4Identity();
    m[0] = std::cos(angle);
    m[1] = std::sin(angle);
    m[4] = -std::sin(angle);
    m[5] = std::cos(angle);
    return m;
}

CapsuleBody::CapsuleBody(int rings, int segments)
{
    root = new AvatarRoot(QStringLiteral("CapsuleBody"));
    hip = new Joint(QStringLiteral("Hip"));
    knee = new Joint(QStringLiteral("Knee"));
    ankle = new Joint(QStringLiteral("Ankle"));
    root->AddChild(hip);
    hip->AddChild(knee);
    knee->AddChild(ankle);
    // Local matrices are relative to the parent, so the joints stand at heights 900, 500 and 100,
    // the ends of the capsule axes below.
    hip->SetLocalMatrix(Mat4Translation(vec3(0, 900, 0)));
    knee->SetLocalMatrix(Mat4Translation(vec3(0, -400, 0)));
    ankle->SetLocalMatrix(Mat4Translation(vec3(0, -400, 0)));
    root->UpdateWorldMatrix();

    AppendCapsule(positions, indices, vec3(0, 900, 0), vec3(0, 500, 0), 60.0f, rings, segments);
    AppendCapsule(positions, indices, vec3(0, 500, 0), vec3(0, 100, 0), 50.0f, rings, segments);
    shape = MakeShape(positions, indices);

    skin = std::make_unique<SkinController>();
    skin->SetName(QStringLiteral("Body"));
    skin->BuildFromShape(shape.get());
    root->AddController(skin.get());
    // Above 550 mm the thigh, below 450 the shin, blended in between.
    std::vector<JointWeight> weights(skin->uiVertexCount);
    for (uint32_t i = 0; i < skin->uiVertexCount; ++i) {
        const float y = skin->GetBindPositions()[i].y;
        // A vertex at height 520 gets 0.3 for the shin and 0.7 for the thigh.
        const float shin = std::clamp((550.0f - y) / 100.0f, 0.0f, 1.0f);
        JointWeight& w = weights[i];
        w.uiInfluenceCount = 2;
        w.arrJointIndex = {0, 1};
        w.arrWeight = {1.0f - shin, shin};
    }
    // The order matters: weight indices 0 and 1 mean hip and knee here. The ankle gets no weight.
    const std::vector<Transformer3D*> joints = {hip, knee, ankle};
    std::vector<mat4> bind;
    for (Transformer3D* joint : joints)
        bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
    skin->SetJoints(joints, bind, {hip}, std::move(weights));
}

// The skin is detached first, so the tree is not deleted while it still refers to the skin. A
// released tree is left to its new owner.
CapsuleBody::~CapsuleBody()
{
    if (auto* parent = dynamic_cast<Transformer3D*>(skin->GetParent()))
        parent->RemoveController(skin.get());
    if (ownsRoot) {
        Transformer3D* node = root;
        Transformer3D::DeleteOwned(node);
    }
    skin.reset();
}

AvatarRoot* CapsuleBody::ReleaseRoot()
{
    ownsRoot = false;
    return root;
}

} // namespace QuilvanixTest
