// The seam-line operations the seam pairs rely on.
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLine.h"

namespace Quilvane {

SeamLine::SeamLine() { ResetAsSeamLine(); }

// Valid from the start when an owner is given; the reset in the body leaves bValid, the pattern
// and the vertices alone.
SeamLine::SeamLine(Pattern* owner, std::vector<unsigned int> meshVertices)
    : pattern(owner), arrMeshPointIndex(std::move(meshVertices)), bValid(owner != nullptr)
{
    ResetAsSeamLine();
}

Pattern* SeamLine::GetPattern() const
{
    if (pattern)
        return pattern;
    // The cast gives null when the shape's owner is not a Pattern, and IsValid() then answers
    // false.
    return dynamic_cast<Pattern*>(ParametricLine::GetPattern());
}

void SeamLine::ResetAsSeamLine()
{
    bVirtualSeam = false;
    SetThickLineType(4);
}

void SeamLine::Setup(Shape2D* shape, const vec3& colour, Line* start, Line* end, float tStart, float tEnd,
                     bool direction)
{
    // The pattern member is not touched here, so one given earlier still wins over the shape's
    // owner in GetPattern.
    ResetAsSeamLine();
    Initialize(shape, start, end, tStart, tEnd, direction);
    bValid = true;
    SetColor(colour);
}

void SeamLine::CopyFrom(const SeamLine* source, bool withTwin)
{
    if (!source)
        return;
    // The first-side flag and the line visibility are not copied; they stay as this line's own
    // pair set them.
    ParametricLine::CopyFrom(*source, withTwin);
    SetColor(source->GetColor());
    pattern = source->pattern;
    arrMeshPointIndex = source->arrMeshPointIndex;
    bValid = source->bValid;
    bVirtualSeam = source->bVirtualSeam;
}

bool SeamLine::IsSameSpan(const SeamLine& other) const
{
    if (GetDirection() != other.GetDirection())
        return false;
    if (GetStartLine() == other.GetStartLine() && GetStartRatio() == other.GetStartRatio() &&
        GetEndLine() == other.GetEndLine() && GetEndRatio() == other.GetEndRatio())
        return true;
    // The same stretch with its ends swapped; the directions were already found equal above.
    return GetStartLine() == other.GetEndLine() && GetStartRatio() == other.GetEndRatio() &&
           GetEndLine() == other.GetStartLine() && GetEndRatio() == other.GetStartRatio();
}

bool SeamLine::IsCoveredBy(const SeamLine* other) const
{
    if (!other || other->GetShape() != GetShape())
        return false;
    const float s = GetStartOutlineParameter(false);
    const float e = GetEndOutlineParameter(false);
    // Both ends can lie on the other line while the stretch between them does not, so the mean is
    // tested too: for 2.0 and 5.0 that is 3.5.
    return other->ContainsOutlineParameter(s, true, false) && other->ContainsOutlineParameter(e, true, false) &&
           other->ContainsOutlineParameter((s + e) / 2.0f, true, false);
}

} // namespace Quilvane
