/*
 * Turns the 2D points of a trim element into 3D points with z = 0 and offers this to the main
 * frame as a callback. One static vector holds the answer and is cleared and refilled by each
 * call, so calls must come one at a time and their points be read before the next.
 */
#include "Source/Cloth/Trim/TrimAnchors.h"

#include <vector>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The answer of the last call: callers read the points at once.
std::vector<vec3>& AnswerPoints()
{
    static std::vector<vec3> points;
    return points;
}

const vec3* Answer(int& count)
{
    const std::vector<vec3>& points = AnswerPoints();
    count = static_cast<int>(points.size());
    return points.empty() ? nullptr : points.data();
}

} // namespace

const vec3* GetTrimAnchorPoints(const Element* element, int& count, mat4& placement)
{
    std::vector<vec3>& points = AnswerPoints();
    points.clear();
    count = 0;
    // Tested before the general shape case, because a button answers with its last line alone and
    // not with its whole outline.
    if (const auto* button = dynamic_cast<const ButtonHead*>(element)) {
        const LineList& lines = button->GetLineList();
        const Line* last = lines.empty() ? nullptr : lines.back();
        if (last == nullptr)
            return nullptr;
        for (unsigned int i = 0, n = last->GetPointCount(); i < n; ++i)
            if (const Point* point = last->GetPoint(i))
                points.emplace_back(point->GetPosition2D().x, point->GetPosition2D().y, 0.0f);
        // Written only for a button, so the caller must set a placement beforehand that suits the
        // other shapes.
        placement = button->GetTransformMatrix();
        return Answer(count);
    }
    if (const auto* shape = dynamic_cast<const Shape2D*>(element)) {
        for (const Point* point : shape->GetPointList())
            if (point != nullptr)
                points.emplace_back(point->GetPosition2D().x, point->GetPosition2D().y, 0.0f);
    }
    return Answer(count);
}

void InstallTrimAnchorSource()
{
    MainFrameBase::SetTrimAnchorSource(&GetTrimAnchorPoints);
}

} // namespace Quilvane
