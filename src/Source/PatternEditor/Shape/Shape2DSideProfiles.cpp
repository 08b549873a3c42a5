// The side-geometry profile of a shape's rim, line by line along the outline.

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void Shape2D::AppendSideProfiles(std::vector<float>& radii, uint32_t stride, float width, int n, uint32_t& column) const
{
    const size_t count = listLine.size();
    if (count == 0)
        return;
    Line::SideRimSetting setting;
    setting.stride = stride;
    setting.width = width;
    setting.counterClockwise = IsOutlineCounterClockwise(true);
    setting.hole = bHole;
    for (size_t i = 0; i < count; ++i) {
        setting.previous = listLine[(i + count - 1) % count];
        setting.next = listLine[(i + 1) % count];
        listLine[i]->AppendSideProfile(radii, setting, n, column);
    }
}

} // namespace Quilvane
