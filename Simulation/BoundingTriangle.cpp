/*
 * Represents a plane as one triangle, stored in a rotated frame where the plane's normal is the y
 * axis. The plane's position is then a single height, and the getters turn results back with the
 * inverse rotation.
 */
#include "Simulation/BoundingTriangle.h"

#include <cmath>

#include "Simulation/BlockSparseMatrix.h"
#include "Simulation/MatrixMath.h"
#include "Simulation/Quaternion.h"
#include "Simulation/VectorMath.h"

namespace Quilvane {

BoundingTriangle::BoundingTriangle(const vec3& point, const vec3& direction)
{
    vec3 n = direction;
    const float length = Vec3Length(n);
    // A direction too short to normalise falls back to the x axis.
    n = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : n * (1.0f / length);

    m3Rotation = Mat3Identity();
    // a = n × (0, 1, 0): the axis that turns n onto the y axis.
    const vec3 axis(-n.z, 0.0f, n.x);
    if (Vec3Length(axis) < 1e-4f) {
        // n is already along y here; for a downward n, negating the middle diagonal entry maps it
        // to +y.
        if (n.y < 0.0f)
            m3Rotation[4] = -1.0f;
    } else {
        // Rounding can push n.y just past 1, where acos gives NaN.
        const float c = std::fmax(-1.0f, std::fmin(1.0f, n.y));
        m3Rotation = Mat3FromQuaternion(quat(axis, std::acos(c)));
    }
    // For point (5, 0, 0) and direction (2, 0, 0), n is (1, 0, 0) and the height is 5.
    fHeight = Mat3Apply(m3Rotation, point).y;

    const float h = fHeight;
    const vec3 corners[3] = {vec3(0.0f, h, 0.0f), vec3(1.0f, h, 0.0f), vec3(0.0f, h, -1.0f)};
    const uint32_t indices[3] = {0, 1, 2};
    // Also sets the frictions 0.8 and 0.05 and the collidable flag.
    SetGeometry(std::vector<vec3>(corners, corners + 3), std::vector<uint32_t>(indices, indices + 3));
}

void BoundingTriangle::SetHeight(float h)
{
    fHeight = h;
    if (arrPosition.size() < 3)
        return;
    // Only y changes, so the stored normal stays valid.
    arrPosition[0] = vec3(0.0f, h, 0.0f);
    arrPosition[1] = vec3(1.0f, h, 0.0f);
    arrPosition[2] = vec3(0.0f, h, -1.0f);
}

vec3 BoundingTriangle::GetVertexPosition(uint32_t i) const
{
    return Mat3Apply(Mat3Inverse(m3Rotation), arrPosition[i]);
}

vec3 BoundingTriangle::GetTriangleNormal(uint32_t t) const
{
    return Mat3Apply(Mat3Inverse(m3Rotation), arrTriangleNormal[t]);
}

} // namespace Quilvane
