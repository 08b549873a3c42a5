#include "Source/DXF/DXFPointThinning.h"

namespace Quilvane {

std::vector<bool> MarkCloseDXFPoints(const std::vector<DXFPoint>& run, float /*tolerance*/, bool /*thinTwoVertexRuns*/)
{
    return std::vector<bool>(run.size(), false);
}

bool ThinDXFCurveRuns(const std::vector<DXFPoint>& vertices, std::vector<DXFPoint>& kept, std::vector<bool>& dropMask,
                      bool /*closedOutline*/, float /*tolerance*/, bool /*thinTwoVertexRuns*/)
{
    kept = vertices;
    dropMask.assign(vertices.size(), false);
    return true;
}

} // namespace Quilvane
