/*
 * Finds the pattern a node is glued to and computes the transform from world space into the frame
 * of a triangle on its mesh.
 */
#include "Source/Ingredient/Trim/GlueData.h"

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

// Weights (1, 0, 0) put the point on the triangle's first corner.
GlueData::GlueData()
    : v3GluedPatternTriangleABC(1.0f, 0.0f, 0.0f)
    , m4LocalMatrixOnGluedPatternTriangle(Mat4Identity())
    , v2LocalPositionOnGluedPattern(0.0f, 0.0f)
    , v2LocalAxisXOnGluedPattern(1.0f, 0.0f)
{
}

IPatternPiece* GlueData::GetGluedPatternPiece() const
{
    if (patternID == 0)
        return nullptr;
    auto* pattern = dynamic_cast<IPatternPiece*>(UIDElement::GetInstance()->Find(patternID));
    if (pattern == nullptr)
        return nullptr;
    const Controller* cloth = Library::GetInstance()->GetClothController();
    const PatternList* patterns = cloth != nullptr ? cloth->GetSimulationPatternList() : nullptr;
    // An ID can still be found after its pattern has left the cloth, so membership is checked too.
    if (patterns == nullptr || !patterns->Contains(pattern->GetPatternShape()))
        return nullptr;
    return pattern;
}

mat4 GetTriangleFrameInverse(const IPatternPiece& pattern, int triangle, const vec3& abc)
{
    int corners[3] = {0, 0, 0};
    if (!pattern.GetTriangleVertices(triangle, corners))
        return Mat4Identity();
    const vec3 q0 = pattern.GetMesh3DPosition(corners[0]);
    const vec3 q1 = pattern.GetMesh3DPosition(corners[1]);
    const vec3 q2 = pattern.GetMesh3DPosition(corners[2]);
    const vec3 x = Vec3Normalized(q1 - q0);
    const vec3 side = q2 - q0;
    // Removing the part along x makes y perpendicular: corners (0,0,0), (2,0,0), (1,3,0) give x =
    // (1,0,0), side = (1,3,0) and y = (0,1,0).
    const vec3 y = Vec3Normalized(side - x * Vec3Dot(side, x));
    const vec3 z = Vec3Normalized(Vec3Cross(x, y));
    const vec3 o = q0 * abc.x + q1 * abc.y + q2 * abc.z;
    mat4 frame = Mat4Identity();
    const vec3 columns[4] = {x, y, z, o};
    for (int c = 0; c < 4; ++c) {
        // Columns lie four apart, so the origin fills entries 12 to 14.
        frame[c * 4 + 0] = columns[c].x;
        frame[c * 4 + 1] = columns[c].y;
        frame[c * 4 + 2] = columns[c].z;
    }
    // The rigid inverse relies on the axes being unit length and perpendicular.
    return Mat4InverseRigid(frame);
}

} // namespace Quilvane
