// The cloth-mesh place of an outline parameter, through the line that holds it.

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"

namespace Quilvane {

vec3 LineList::EvaluateOnMeshAt(float t, std::span<const vec3> positions, bool flat, int& a, int& b) const
{
    a = b = -1;
    float local = 0.0f;
    const Line* line = FindLineAt(t, local);
    if (!line)
        return vec3(0.0f, 0.0f, 0.0f);
    float s = 0.0f;
    return line->EvaluateOnMesh(local, positions, flat, a, b, s);
}

} // namespace Quilvane
