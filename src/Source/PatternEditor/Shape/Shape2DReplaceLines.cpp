// Replacing a run of outline lines with copies of another shape's lines, on
// the shape and its linked twins.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Each line starts where the one before it ends.
bool IsChained(const std::vector<Line*>& run)
{
    for (size_t i = 0; i < run.size(); ++i) {
        if (!run[i] || !run[i]->GetStartPoint() || !run[i]->GetEndPoint())
            return false;
        if (i > 0 && run[i - 1]->GetEndPoint() != run[i]->GetStartPoint())
            return false;
    }
    return !run.empty();
}

struct CarriedNotch {
    vec2 position{0.0f, 0.0f};
    NotchInfo info;
};

} // namespace

bool Shape2D::CollectSelectedLineRun(std::vector<Line*>& run) const
{
    run.clear();
    const size_t n = listLine.size();
    std::vector<bool> selected(n);
    for (size_t i = 0; i < n; ++i)
        selected[i] = listLine[i] && listLine[i]->IsSelected();
    const size_t count = static_cast<size_t>(std::count(selected.begin(), selected.end(), true));
    if (count == 0)
        return false;
    const bool closed = listLine.IsClosed();
    size_t start = 0;
    if (count < n) {
        size_t starts = 0;
        for (size_t i = 0; i < n; ++i) {
            const bool before = i > 0 ? selected[i - 1] : (closed && selected[n - 1]);
            if (selected[i] && !before) {
                start = i;
                ++starts;
            }
        }
        if (starts != 1)
            return false;
    }
    for (size_t k = 0; k < count; ++k)
        run.push_back(listLine[(start + k) % n]);
    if (!IsChained(run)) {
        run.clear();
        return false;
    }
    return true;
}

bool Shape2D::ReplaceLinesFromShape(Shape2D* other, const std::vector<Line*>& runA, const std::vector<Line*>& runB,
                                    bool forward, std::vector<Line*>& newLines, std::vector<Point*>& newPoints)
{
    newLines.clear();
    newPoints.clear();
    if (!other || other == this || !IsChained(runA) || !IsChained(runB))
        return false;
    for (Line* line : runA) {
        if (std::find(listLine.begin(), listLine.end(), line) == listLine.end())
            return false;
    }
    // A run that closes on itself would leave no end points to keep.
    Point* first = runA.front()->GetStartPoint();
    Point* last = runA.back()->GetEndPoint();
    if (first == last)
        return false;
    RenumberOutline();

    // The other shape's lines in the order they take here.
    std::vector<Line*> source = runB;
    if (!forward)
        std::reverse(source.begin(), source.end());
    const mat3 fromOther = other->GetWorldMatrix();
    const mat3 toHere = Mat3Inverse(GetWorldMatrix());
    const auto carry = [&](const vec2& p) { return LineDetail::Map2D(toHere, LineDetail::Map2D(fromOther, p)); };
    const bool allSelected = std::all_of(runA.begin(), runA.end(), [](const Line* line) { return line->IsSelected(); });

    Point* previous = first;
    for (size_t k = 0; k < source.size(); ++k) {
        const Line* from = source[k];
        Point* end = last;
        if (k + 1 < source.size()) {
            const Point* inner = forward ? from->GetEndPoint() : from->GetStartPoint();
            end = new Point(carry(inner->GetPosition2D()), false);
            newPoints.push_back(end);
        }
        std::vector<vec2> controls;
        for (const Point* control : from->GetControlPoints())
            controls.push_back(carry(control->GetPosition2D()));
        if (!forward)
            std::reverse(controls.begin(), controls.end());
        auto* line = new Line(previous, end, controls, from->GetType(), false, ElementOrigin(), ElementOrigin());
        if (allSelected)
            line->SelectUnlessLinkedSelected();
        newLines.push_back(line);
        previous = end;
    }

    std::vector<CarriedNotch> notches;
    for (const Line* line : runA) {
        for (const Notch* notch : line->GetNotches()) {
            if (notch)
                notches.push_back({notch->GetPosition2D(), notch->GetNotchInfo()});
        }
    }

    // The run's inner points leave, then its lines.
    for (size_t k = 1; k < runA.size(); ++k) {
        listPoint.UpdatePointIndices();
        const unsigned int index = listPoint.IndexOf(runA[k]->GetStartPoint());
        if (index < listPoint.size())
            RemovePointAcrossTwins(this, index);
    }
    for (Line* line : runA) {
        listLine.UpdateLineIndices();
        const unsigned int index = listLine.IndexOf(line);
        if (index < listLine.size())
            RemoveLineAcrossTwins(this, index);
    }

    listPoint.UpdatePointIndices();
    const unsigned int firstIndex = listPoint.IndexOf(first);
    for (size_t j = 0; j < newPoints.size(); ++j) {
        InsertPointAcrossTwins(this, firstIndex + static_cast<unsigned int>(j) + 1, newPoints[j]);
        pointStore.push_back(newPoints[j]);
    }
    listLine.UpdateLineIndices();
    unsigned int at = 0;
    if (!listLine.empty()) {
        Line* endingAtFirst = listLine.FindLastLineWithEndPoint(first, false);
        const bool wrapsToStart = endingAtFirst == listLine.back() && listLine.front()->GetStartPoint() == last;
        if (endingAtFirst && !wrapsToStart)
            at = listLine.IndexOf(endingAtFirst) + 1;
    }
    for (size_t j = 0; j < newLines.size(); ++j) {
        InsertLineAcrossTwins(this, at + static_cast<unsigned int>(j), newLines[j]);
        lineStore.push_back(newLines[j]);
    }
    RenumberOutline();

    RelinkTwins();
    CarrySeamAllowanceOver(newLines, first, last, true);
    DropDetachedSeamAllowanceLines();
    CarryInstructionLinesOver(newLines, true);
    DropDetachedInstructionLines();
    RebuildGeometryWithTwins(false, true);

    // Each notch goes to the nearest point of the new lines.
    for (const CarriedNotch& notch : notches) {
        Line* best = nullptr;
        float bestParameter = 0.0f;
        float bestDistance = 0.0f;
        for (Line* line : newLines) {
            vec2 nearest(0.0f, 0.0f);
            float parameter = 0.0f;
            line->GetNearestPoint(notch.position, nearest, parameter);
            const vec2 d = nearest - notch.position;
            const float distance = d.x * d.x + d.y * d.y;
            if (!best || distance < bestDistance) {
                best = line;
                bestParameter = parameter;
                bestDistance = distance;
            }
        }
        if (!best)
            break;
        std::vector<Line*> linked;
        GetLinkedPrimitives<Line>(best, true, true, linked);
        if (std::find(linked.begin(), linked.end(), best) == linked.end())
            linked.push_back(best);
        for (Line* line : linked)
            line->AddNotch(bestParameter, notch.info);
    }
    return true;
}

void Shape2D::OffsetOutlinePoints(int, const std::vector<int>& codes, const std::vector<vec2>& offsets)
{
    const size_t n = listPoint.size();
    const bool matches = n > 0 && listLine.size() == n && codes.size() == n && offsets.size() == 2 * n;
    kqAssert(matches, "Shape2D", __LINE__);
    if (!matches)
        return;
    size_t start = n;
    for (size_t i = 0; i < n; ++i) {
        if (codes[i] == static_cast<int>((i + 1) % n)) {
            start = i;
            break;
        }
    }
    constexpr float kDegrees = 3.14159265f / 180.0f;
    std::vector<bool> moved(n, false);
    for (size_t j = 0; j < n; ++j) {
        if (j == start || moved[j])
            continue;
        const size_t p = (j + n - 1) % n;
        if (codes[p] == -1 && codes[j] == -1)
            continue;
        vec2 direction(0.0f, 0.0f);
        if (codes[p] == -1) {
            direction = offsets[2 * p + 1];
        } else if (codes[j] == -1) {
            direction = offsets[2 * j];
        } else {
            const vec2 before = offsets[2 * p + 1];
            const float a = std::trunc(Vec2AngleDegrees(-before.x, -before.y));
            const float b = std::trunc(Vec2AngleDegrees(offsets[2 * j].x, offsets[2 * j].y));
            float d = b - a;
            if (std::fabs(d) != 180.0f) {
                if (d > 180.0f)
                    d -= 360.0f;
                else if (d < -180.0f)
                    d += 360.0f;
                const float theta = (a + 90.0f + d / 2.0f) * kDegrees;
                direction = vec2(std::cos(theta), std::sin(theta));
            }
        }
        Point* point = listPoint[j];
        if (!point)
            continue;
        const vec2 position = point->GetPosition2D();
        Point::MoveLinked(point, vec2(position.x + 0.5f * direction.x, position.y + 0.5f * direction.y), true);
        moved[j] = true;
    }
    RebuildGeometryWithTwins(false, true);
}

} // namespace Quilvane
