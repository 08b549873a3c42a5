// Control points by line type, their removal on a line and its linked
// lines, their per-size positions, the grab and shaping points offered for
// editing, and the notches of a line.

#include <algorithm>
#include <unordered_set>

#include <QtGlobal>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

using namespace LineDetail;

unsigned int Line::GetCurvePointCount() const
{
    const unsigned int stored = GetStoredControlPointCount();
    // A Bezier line keeps only its first two handles in the curve.
    return iLineType == 3 && stored >= 3 ? 2u : stored;
}

Point*& Line::GetControlPointSlot(unsigned int index)
{
    kqAssert(index < listPoint.size(), kSource, __LINE__);
    if (index >= listPoint.size()) {
        // Bad indices share this one slot. It is cleared on each such call because an earlier
        // caller may have written through the reference it got.
        static Point* none = nullptr;
        none = nullptr;
        return none;
    }
    return listPoint[index];
}

void Line::SetTypeLinked(int type, const PointList& newPoints, bool applyToLinked)
{
    SetTypeOnLinkedLines(type, applyToLinked);
    SetControlPointsLinked(newPoints, applyToLinked);
}

void Line::ClearControlPointsLinked(bool withPartner)
{
    std::vector<Line*> lines;
    CollectLinkedLines(withPartner, lines);
    for (Line* line : lines)
        line->ClearControlPoints();
}

void Line::ClearControlPoints()
{
    listPoint.clear();
}

void Line::RemoveControlPointLinked(unsigned int index, bool withPartner)
{
    std::vector<Line*> lines;
    CollectLinkedLines(withPartner, lines);
    // The same index goes from each collected line; a line with fewer points is left as it is by
    // the range check in RemoveControlPoint.
    for (Line* line : lines)
        line->RemoveControlPoint(index);
}

void Line::RemoveControlPoint(unsigned int index)
{
    // The store keeps the point; removal never deletes.
    if (index < listPoint.size())
        listPoint.erase(listPoint.begin() + index);
}

void Line::DeleteSelectedControlPoints()
{
    kqAssert(!listPoint.empty(), kSource, __LINE__);
    const size_t stored = listPoint.size();
    unsigned int i = 0;
    // A removal moves the next point into slot i, so i advances only past points that stay. With A
    // and B of A, B, C selected, two passes remove at slot 0 and the third steps over C. The pass
    // limit ends the loop even if a removal should not shorten this list.
    for (size_t pass = 0; pass < stored && i < listPoint.size(); ++pass) {
        if (listPoint[i]->IsSelected())
            RemoveControlPointLinked(i, true);
        else
            ++i;
    }
    if (listPoint.empty()) {
        SetTypeOnLinkedLines(0, true);
        Deselect();
    }
}

void Line::DeleteControlPoints(const std::vector<unsigned int>& indices)
{
    // The given indices refer to the list before any removal, so each point is stamped with its
    // index first. For indices 0 and 2, removing the first point moves the one stamped 2 to slot
    // 1, where its stamp still matches the mark.
    listPoint.UpdatePointIndices();
    std::vector<bool> marked(listPoint.size(), false);
    // Marking first makes the order of the indices irrelevant: duplicates mark the same entry
    // once, and those past the end are ignored.
    for (unsigned int index : indices) {
        if (index < marked.size())
            marked[index] = true;
    }
    unsigned int j = 0;
    while (j < listPoint.size()) {
        const uint32_t before = listPoint[j]->GetListIndex();
        if (before < marked.size() && marked[before])
            RemoveControlPointLinked(j, true);
        else
            ++j;
    }
    if (listPoint.empty()) {
        SetTypeOnLinkedLines(0, false);
        Deselect();
    }
}

void Line::DeleteSelectedBezierHandles()
{
    kqAssert(!listPoint.empty(), kSource, __LINE__);
    if (iLineType != 3)
        return;
    // The two handles go only as a pair; with just one of them selected the curve stays as it is.
    if (listPoint.size() >= 2 && listPoint[0]->IsSelected() && listPoint[1]->IsSelected()) {
        // The count is taken before the list shrinks. Removing slot 0 that many times also drops
        // points stored beyond the first two.
        const size_t stored = listPoint.size();
        for (size_t i = 0; i < stored; ++i)
            RemoveControlPointLinked(0, true);
        if (startPoint)
            Point::SetHandleSharedLinked(startPoint, false);
        if (endPoint)
            Point::SetHandleSharedLinked(endPoint, false);
    }
    if (listPoint.empty()) {
        SetTypeOnLinkedLines(0, true);
        Deselect();
    }
}

void Line::Select()
{
    Element::Select();
    // Selecting a Bezier line leaves its handles' selection alone, so it does not by itself make
    // DeleteSelectedBezierHandles remove them.
    if (iLineType == 3)
        return;
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i)
        listPoint[i]->Select();
}

void Line::UpdateControlPointSizePositions()
{
    if (!startPoint || !endPoint || listPoint.empty())
        return;
    // With fewer than two size positions at either end there is nothing to spread, and the control
    // points keep the sizes they have.
    if (startPoint->GetSizePositions().size() < 2 || endPoint->GetSizePositions().size() < 2)
        return;
    listPoint.UpdatePointIndices();
    std::vector<vec2> startOffsets;
    std::vector<vec2> endOffsets;
    GetOffsetsFrom(startPoint, startPoint->GetSizePositions(), startOffsets);
    GetOffsetsFrom(endPoint, endPoint->GetSizePositions(), endOffsets);
    // The shorter list borrows the longer one's further sizes.
    for (size_t k = startOffsets.size(); k < endOffsets.size(); ++k)
        startOffsets.push_back(endOffsets[k]);
    // At most one of these two loops adds anything. Both lists must end up equally long, because
    // the blend below reads them with the same k.
    for (size_t k = endOffsets.size(); k < startOffsets.size(); ++k)
        endOffsets.push_back(startOffsets[k]);

    for (Point* point : listPoint) {
        vec2 nearest(0.0f, 0.0f);
        float t = 0.0f;
        // The parameter of the nearest curve point weighs the two ends. At t = 0.25, a start
        // offset of (4, 0) and an end offset of (0, 8) shift the control point by (3, 2) for that
        // size.
        GetNearestPoint(point->GetPosition2D(), nearest, t);
        std::vector<vec2> sizes;
        sizes.reserve(startOffsets.size());
        for (size_t k = 0; k < startOffsets.size(); ++k)
            sizes.push_back(point->GetPosition2D() + startOffsets[k] * (1.0f - t) + endOffsets[k] * t);
        point->SetSizePositions(sizes);
    }
}

float Line::GetControlPointParameter(unsigned int index) const
{
    kqAssert(index < listPoint.size(), kSource, __LINE__);
    if (index >= listPoint.size())
        return 0.0f;
    // Without cumulative lengths (a curve left without samples) the nearest
    // point is found on the chord.
    vec2 nearest(0.0f, 0.0f);
    float t = 0.0f;
    GetNearestPoint(listPoint[index]->GetPosition2D(), nearest, t);
    return t;
}

void Line::FindControlPointSpan(const vec2& position, unsigned int& index) const
{
    // For other line types the caller's index is left untouched.
    if (iLineType != 2)
        return;
    index = 0;
    vec2 nearest(0.0f, 0.0f);
    float t = 0.0f;
    GetNearestPoint(position, nearest, t);
    std::vector<float> parameters{0.0f};
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i) {
        float p = 0.0f;
        GetNearestPoint(listPoint[i]->GetPosition2D(), nearest, p);
        parameters.push_back(p);
    }
    parameters.push_back(1.0f);
    // The last parameter below t wins. With control points at 0.3 and 0.6 the list is 0, 0.3, 0.6,
    // 1, and t = 0.45 gives 1, the span between the two. The comparison is strict, so t = 0 gives
    // 0 and the closing 1 is not chosen for a t up to 1.
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (t > parameters[i])
            index = static_cast<unsigned int>(i);
    }
}

void Line::GetCurveHandlePositions(std::vector<vec2>& out) const
{
    kqAssert(iLineType != 0, kSource, __LINE__);
    const unsigned int n = GetCurvePointCount();
    if (iLineType == 2) {
        for (unsigned int i = 0; i < n; ++i)
            out.push_back(listPoint[i]->GetPosition2D());
        return;
    }
    if (iLineType == 1) {
        if (listPoint.empty())
            return;
        vec2 nearest(0.0f, 0.0f);
        float t = 0.0f;
        GetNearestPoint(listPoint[0]->GetPosition2D(), nearest, t);
        // A nearest point at parameter 0 or 1 would lie on an end of the line, so no separate grab
        // point is offered there.
        if (t > 0.0f && t < 1.0f)
            out.push_back(nearest);
        return;
    }
    if (iLineType != 3)
        return;
    // A Bezier of a document may hold other than two handles; the first two
    // shape the curve, and without two there is nothing to grab.
    if (listPoint.size() < 2) {
        qCWarning(lcModel, "Bezier line with %u handles offers no grab points",
                  static_cast<unsigned int>(listPoint.size()));
        return;
    }

    const vec2 start = StartPosition();
    const vec2 end = EndPosition();
    const vec2 h0 = listPoint[0]->GetPosition2D();
    const vec2 h1 = listPoint[1]->GetPosition2D();
    const vec2 chord = Unit(end - start);
    const vec2 d0 = Unit(h0 - start);
    const vec2 d1 = Unit(h1 - start);
    vec2 c0 = h0;
    vec2 c1 = h1;
    // Handles on opposite sides of the chord (an S curve): points on the
    // curve's two halves instead of the handles themselves.
    if (Cross(d0, chord) * Cross(d1, chord) < 0.0f) {
        c0 = start * 0.25f + h0 * 0.5f + h1 * 0.25f;
        c1 = end * 0.25f + h0 * 0.25f + h1 * 0.5f;
    }
    vec2 q0(0.0f, 0.0f), q1(0.0f, 0.0f);
    float t0 = 0.0f, t1 = 0.0f;
    GetNearestPoint(c0, q0, t0);
    GetNearestPoint(c1, q1, t1);
    // Handles can project onto the curve in reverse order. The swap keeps the gap below from being
    // negative and puts out the grab point nearer the start first.
    if (t1 < t0) {
        std::swap(q0, q1);
        std::swap(t0, t1);
    }
    // The gap decides how many grab points there are: 0.45 and 0.52 merge into one at 0.485, 0.3
    // and 0.6 give two, and 0.2 and 0.8 get a third at 0.5.
    const float mean = (t0 + t1) / 2.0f;
    if (t1 - t0 <= 0.1f) {
        out.push_back(EvaluateAt(mean));
        return;
    }
    out.push_back(q0);
    if (t1 - t0 > 0.5f)
        out.push_back(EvaluateAt(mean));
    out.push_back(q1);
}

void Line::CollectShapePoints(std::vector<vec2>& out) const
{
    switch (iLineType) {
    case 0: return;
    case 2: {
        const unsigned int n = GetCurvePointCount();
        for (unsigned int i = 0; i < n; ++i)
            out.push_back(listPoint[i]->GetPosition2D());
        return;
    }
    case 3: {
        std::vector<vec2> samples;
        for (const Point* point : sampledPoints)
            samples.push_back(point->GetPosition2D());
        std::vector<vec2> reduced;
        // Only the inner reduced points are offered, without the first and last. Testing i + 1
        // against the size also copes with an empty list, where size() - 1 would wrap around.
        ReduceCurvePoints(samples, reduced, 1.0f);
        // A curve left without samples (degenerate handles) offers none.
        for (size_t i = 1; i + 1 < reduced.size(); ++i)
            out.push_back(reduced[i]);
        return;
    }
    default:
        out.push_back(EvaluateAt(0.25f));
        out.push_back(EvaluateAt(0.5f));
        out.push_back(EvaluateAt(0.75f));
        return;
    }
}

void Line::GetOffsetsFrom(const Point* point, const std::vector<vec2>& positions, std::vector<vec2>& out)
{
    if (!point)
        return;
    for (const vec2& position : positions)
        out.push_back(position - point->GetPosition2D());
}

Notch* Line::AddNotch(float parameter, const NotchInfo& style)
{
    Notch* notch = new Notch(this, parameter, style);
    listNotch.push_back(notch);
    // DeleteSelectedNotches takes notches out of listNotch alone, so this second list still holds
    // them afterwards.
    addedNotches.push_back(notch);
    return notch;
}

bool Line::DeleteSelectedNotches()
{
    if (listNotch.empty())
        return false;
    const size_t count = listNotch.size();
    std::vector<bool> flagged(count, false);
    std::vector<Line*> lines;
    CollectLinkedLines(true, lines);
    for (Line* line : lines) {
        // Notches of linked lines are paired by index, which means something only when the counts
        // agree; a line with another count is skipped in both passes.
        if (line->listNotch.size() != count)
            continue;
        for (size_t i = 0; i < count; ++i) {
            // One selected twin is enough: if notch 1 is selected on a single linked line, notch 1
            // goes from each line with a matching count.
            if (line->listNotch[i]->IsSelected())
                flagged[i] = true;
        }
    }
    for (Line* line : lines) {
        if (line->listNotch.size() != count)
            continue;
        std::vector<Notch*> kept;
        for (size_t i = 0; i < count; ++i) {
            if (!flagged[i])
                kept.push_back(line->listNotch[i]);
        }
        // Notches left out of the new list are not deleted here.
        line->listNotch = kept;
    }
    // True means the line had notches, even if none was selected and nothing was removed.
    return true;
}

} // namespace Quilvane
