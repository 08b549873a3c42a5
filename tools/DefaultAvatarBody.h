#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Quilvane {

// The shipped default avatar's body, made from nothing but numbers: a
// skeleton of named joints in an A-pose (millimetres, Y up, the avatar
// facing +Z, its left side at +X) and a closed triangle surface around it,
// the zero level of a smooth union of rounded cones and ellipsoids sampled
// on a grid and polygonised by surface nets. Every vertex carries up to four
// joint weights that fall off smoothly with the distance to the parts each
// joint moves.
class DefaultAvatarBody {
public:
    struct Joint {
        const char* name;
        int parent; // index into the joint list, -1 for the pelvis
        double x, y, z; // world position in the bind pose
    };
    struct Weights {
        uint32_t count = 0;
        std::array<uint32_t, 4> joint{};
        std::array<float, 4> weight{};
    };

    // The skeleton, parents before children.
    static const std::vector<Joint>& Skeleton();
    static int JointIndex(const char* name);

    // Polygonises the body with grid cells of cellSize millimetres (about
    // 42,000 triangles at the default).
    explicit DefaultAvatarBody(double cellSize = 10.5);

    const std::vector<std::array<float, 3>>& Positions() const { return positions; }
    const std::vector<uint32_t>& Triangles() const { return triangles; }
    const std::vector<Weights>& VertexWeights() const { return weights; }

    // The body's field at p: negative inside, roughly the distance to the
    // surface near it.
    static double Field(double x, double y, double z);

private:
    std::vector<std::array<float, 3>> positions;
    std::vector<uint32_t> triangles;
    std::vector<Weights> weights;
};

} // namespace Quilvane
