#pragma once

#include <vector>

#include "PropertyGrid/KqSubPropertyItemT.h"

namespace Quilvane {

class Element;
class Line;

// The mixed test of the per-segment rows: the row's value of every outline
// segment that is selected itself, over every shape of the selection. It
// gathers nothing unless the first element is a shape with a selected
// outline segment; a segment selected only through its twin, and the inner
// shapes of a pattern, do not count.
template <class V, V (*Read)(const Line&)>
void CollectSelectedLineValues(KqSubPropertyItemT& item, PropertyValueSet<V>& values,
                               const std::vector<Element*>& elements);

// The rows' values of one segment, in the units the rows show.
namespace SelectedLineValues {
bool RubberBand(const Line& line);
// The stiffness in millions, truncated.
int RubberBandStrength(const Line& line);
// The ratio in percent, truncated.
int RubberBandRatio(const Line& line);
bool SeamTaping(const Line& line);
float SeamTapingWidth(const Line& line);
bool SideGeometry(const Line& line);
// 0 while the side geometry is off.
int SideRadiusPercent(const Line& line);
bool DoubleSide(const Line& line);

// Whether the element is a shape whose outline has a segment selected
// itself.
bool HasSelectedOutlineLine(const Element* element);
// The outline segments of the element, when it is a shape, that are
// selected themselves.
std::vector<const Line*> SelectedOutlineLines(const Element* element);
} // namespace SelectedLineValues

template <class V, V (*Read)(const Line&)>
void CollectSelectedLineValues(KqSubPropertyItemT& item, PropertyValueSet<V>& values,
                               const std::vector<Element*>& elements)
{
    (void)item;
    if (elements.empty() || !SelectedLineValues::HasSelectedOutlineLine(elements.front()))
        return;
    for (const Element* element : elements)
        for (const Line* line : SelectedLineValues::SelectedOutlineLines(element))
            values.insert(Read(*line));
}

} // namespace Quilvane
