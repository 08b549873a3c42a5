/*
 * Keeps the wind's direction and position vectors and its 4 × 4 matrix in step, whichever side
 * changes. RebuildMatrix derives the matrix from the vectors, while SetMatrix stores a matrix and
 * derives the vectors from it. After setting a vector, call RebuildMatrix before reading the
 * matrix.
 */
#include "Source/Ingredient/Animation/WindController.h"

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/ElementType.h"

namespace Quilvane {

namespace {

// Normalised cross product of a and b; (1, 0, 0) when it is degenerate.
vec3 UnitCrossOrX(const vec3& a, const vec3& b)
{
    vec3 c = Vec3Cross(a, b);
    const float length = Vec3Length(c);
    if (length < 1e-5f)
        return vec3(1.0f, 0.0f, 0.0f);
    return c * (1.0f / length);
}

} // namespace

WindController::WindController() : matrix(Mat4Identity())
{
    SetTypeAndName(ELEMENT_WIND_CONTROLLER, QStringLiteral("Wind Controller"));
    SetVisible(false);
    RebuildMatrix();
}

WindController::~WindController() = default;

void WindController::RebuildMatrix()
{
    const vec3 d = vWindDirection;
    // Crossing (0, 1, 0) with a straight-up direction gives zero, so X takes over: d = (0, 1, 0)
    // yields x = (0, 0, 1) and y = (1, 0, 0).
    const vec3 reference = std::fabs(d.y - 1.0f) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : vec3(0.0f, 1.0f, 0.0f);
    const vec3 x = UnitCrossOrX(reference, d);
    const vec3 y = UnitCrossOrX(d, x);
    const float columns[4][3] = {
        {x.x, x.y, x.z}, {y.x, y.y, y.z}, {d.x, d.y, d.z}, {vPosition.x, vPosition.y, vPosition.z}};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r)
            matrix[c * 4 + r] = columns[c][r];
        matrix[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
}

void WindController::SetMatrix(const mat4& m)
{
    matrix = m;
    SyncFromMatrix();
}

void WindController::SyncFromMatrix()
{
    vPosition = Mat4GetTranslation(matrix);
    // Normalising drops any scale carried by the third column.
    vWindDirection = Vec3Normalized(vec3(matrix[8], matrix[9], matrix[10]));
}

} // namespace Quilvane
