#include "PropertyGrid/KqSpinSliderListT.h"

#include <algorithm>

namespace Quilvane {

namespace SpinSliderListDetail {

void AppendOnce(PatternList& list, Shape2D* pattern)
{
    if (pattern != nullptr && std::find(list.begin(), list.end(), pattern) == list.end())
        list.push_back(pattern);
}

void AppendPartners(PatternList& list)
{
    // Partners appended here are walked too, so each one's own partner, if it
    // is another, follows as well.
    for (size_t i = 0; i < list.size(); ++i)
        AppendOnce(list, GetSymmetryTwin<Shape2D>(list[i], false));
}

} // namespace SpinSliderListDetail

} // namespace Quilvane
