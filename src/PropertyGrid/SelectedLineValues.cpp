/*
 * Turns a line into the values its property rows show, and picks the selected outline lines out of
 * an element. The readers keep no state; some scale or gate what the line returns.
 * HasSelectedOutlineLine tests the list SelectedOutlineLines builds, so both agree on what counts.
 */
#include "PropertyGrid/SelectedLineValues.h"

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane::SelectedLineValues {

bool RubberBand(const Line& line)
{
    return line.IsRubberBand();
}

int RubberBandStrength(const Line& line)
{
    // The cast drops the fraction: 2,500,000 reads 2.
    return static_cast<int>(line.GetRubberBandK() / 1000000.0f);
}

int RubberBandRatio(const Line& line)
{
    return static_cast<int>(line.GetRubberBandRatio() * 100.0f);
}

bool SeamTaping(const Line& line)
{
    return line.IsSeamTaping();
}

float SeamTapingWidth(const Line& line)
{
    return line.GetSeamTapingWidth();
}

bool SideGeometry(const Line& line)
{
    return line.HasSideGeometry();
}

int SideRadiusPercent(const Line& line)
{
    return line.HasSideGeometry() ? line.GetSideRadiusPercent() : 0;
}

bool DoubleSide(const Line& line)
{
    return line.GetDoubleSide() != 0;
}

std::vector<const Line*> SelectedOutlineLines(const Element* element)
{
    std::vector<const Line*> lines;
    // The cast also gives null for a null element, so that ends in an empty list too.
    const auto* shape = dynamic_cast<const Shape2D*>(element);
    if (shape == nullptr)
        return lines;
    for (const Line* line : shape->GetLineList())
        if (line != nullptr && line->IsSelected())
            lines.push_back(line);
    return lines;
}

bool HasSelectedOutlineLine(const Element* element)
{
    return !SelectedOutlineLines(element).empty();
}

} // namespace Quilvane::SelectedLineValues
