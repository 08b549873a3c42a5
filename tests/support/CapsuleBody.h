#pragma once

// A small jointed body made in the tests: a leg of two capsules (thigh and
// shin) under an avatar root, hip → knee → ankle joints, skinned with
// weights that blend across the knee. The skin deforms a render shape made
// from the capsules' arrays.

#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace QuilvanixTest {

// A render shape holding the positions and one triangle list.
std::unique_ptr<Quilvane::Shape> MakeShape(const std::vector<Quilvane::vec3>& positions,
                                           const std::vector<uint32_t>& indices);
// The shape's current positions.
std::vector<Quilvane::vec3> PositionsOf(const Quilvane::Shape& shape);

// A closed capsule around the segment from a to b (any direction), appended.
void AppendCapsule(std::vector<Quilvane::vec3>& positions, std::vector<uint32_t>& indices, const Quilvane::vec3& a,
                   const Quilvane::vec3& b, float radius, int rings, int segments);

// Rotation by angle (radians) about the z axis through the origin.
Quilvane::mat4 RotationZ(float angle);

struct CapsuleBody {
    // The body with its skin bound (valid) but not attached to an avatar
    // manager. rings/segments set the mesh density.
    explicit CapsuleBody(int rings = 8, int segments = 12);
    ~CapsuleBody();
    CapsuleBody(const CapsuleBody&) = delete;
    CapsuleBody& operator=(const CapsuleBody&) = delete;

    // Hands the avatar root over (an avatar manager then owns the tree).
    Quilvane::AvatarRoot* ReleaseRoot();

    Quilvane::AvatarRoot* root = nullptr;
    Quilvane::Joint* hip = nullptr;
    Quilvane::Joint* knee = nullptr;
    Quilvane::Joint* ankle = nullptr;
    std::vector<Quilvane::vec3> positions;
    std::vector<uint32_t> indices;
    std::unique_ptr<Quilvane::Shape> shape;
    std::unique_ptr<Quilvane::SkinController> skin;

private:
    bool ownsRoot = true;
};

} // namespace QuilvanixTest
