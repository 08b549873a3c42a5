// Linked lines: pairing and ringing a line's control points and notches with
// its twins', repeating control-point and type edits on the twins, and the
// line's selection and unlinking overrides.

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// A copy of a control point for a twin line: owned by the source point's
// instance list, and not selected.
Point* MakeTwinCopy(Point* source)
{
    Point* copy = new Point(*source);
    source->Items().push_back(copy);
    copy->DeselectPartial();
    return copy;
}

} // namespace

void Line::CollectLinkedLines(bool withPartner, std::vector<Line*>& out)
{
    GetLinkedPrimitives<Line>(this, withPartner, true, out);
}

void Line::SetSymmetryPartner(Symmetry* other)
{
    Symmetry::SetPartner(other);
    Line* line = dynamic_cast<Line*>(other);
    if (!line)
        return;
    const unsigned int n = GetCurvePointCount();
    if (n == line->GetCurvePointCount()) {
        for (unsigned int i = 0; i < n; ++i)
            listPoint[i]->SetPartner(line->listPoint[i]);
    }
    if (!listNotch.empty() && listNotch.size() == line->listNotch.size()) {
        for (size_t i = 0; i < listNotch.size(); ++i)
            listNotch[i]->SetPartner(line->listNotch[i]);
    }
}

void Line::LinkInstanceWith(Instance* other)
{
    Instance::LinkWith(other);
    Line* line = dynamic_cast<Line*>(other);
    if (!line)
        return;
    const unsigned int n = GetCurvePointCount();
    if (n == line->GetCurvePointCount()) {
        for (unsigned int i = 0; i < n; ++i)
            static_cast<Instance*>(listPoint[i])->LinkWith(line->listPoint[i]);
    }
    if (!listNotch.empty() && listNotch.size() == line->listNotch.size()) {
        for (size_t i = 0; i < listNotch.size(); ++i)
            static_cast<Instance*>(listNotch[i])->LinkWith(line->listNotch[i]);
    }
}

void Line::SetPartner(Symmetry* other)
{
    SetSymmetryPartner(other);
}

void Line::LinkWith(Instance* other)
{
    LinkInstanceWith(other);
}

Symmetry* Line::Unlink(SymmetryPairVector& record)
{
    Line* partner = dynamic_cast<Line*>(GetPartner());
    if (!partner)
        return nullptr;
    Symmetry::Unlink(record);
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i)
        static_cast<Symmetry*>(listPoint[i])->Unlink(record);
    for (Notch* notch : listNotch)
        static_cast<Symmetry*>(notch)->Unlink(record);
    return partner;
}

void Line::Unlink(bool all)
{
    Instance::Unlink(all);
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i)
        static_cast<Instance*>(listPoint[i])->Unlink(all);
    for (Notch* notch : listNotch)
        static_cast<Instance*>(notch)->Unlink(all);
}

void Line::GetLinkedNotches(Notch* notch, std::vector<Notch*>& out)
{
    if (!notch || listNotch.empty())
        return;
    out.clear();
    const auto found = std::find(listNotch.begin(), listNotch.end(), notch);
    if (found == listNotch.end())
        return;
    const size_t index = static_cast<size_t>(found - listNotch.begin());
    std::vector<Line*> lines;
    CollectLinkedLines(true, lines);
    for (Line* line : lines) {
        if (line->listNotch.size() == listNotch.size())
            out.push_back(line->listNotch[index]);
    }
}

Line* Line::FindLinkedLineInShape(Line* line, Shape2D* shape)
{
    if (!line || !shape)
        return nullptr;
    std::vector<Line*> lines;
    line->CollectLinkedLines(true, lines);
    const LineList& outline = shape->GetLineList();
    for (Line* candidate : lines) {
        if (std::find(outline.begin(), outline.end(), candidate) != outline.end())
            return candidate;
    }
    return nullptr;
}

void Line::InsertControlPoint(unsigned int index, Point* point)
{
    const size_t at = std::min<size_t>(index, listPoint.size());
    listPoint.insert(listPoint.begin() + static_cast<std::ptrdiff_t>(at), point);
}

void Line::InsertControlPointLinked(Line* line, unsigned int index, Point* point)
{
    std::vector<Line*> lines;
    line->CollectLinkedLines(true, lines);
    line->InsertControlPoint(index, point);
    for (size_t i = 1; i < lines.size(); ++i)
        lines[i]->InsertControlPoint(index, MakeTwinCopy(point));
}

void Line::AppendControlPoint(Point* point)
{
    listPoint.push_back(point);
}

void Line::AppendControlPointLinked(Line* line, Point* point)
{
    std::vector<Line*> lines;
    line->CollectLinkedLines(true, lines);
    line->AppendControlPoint(point);
    for (size_t i = 1; i < lines.size(); ++i)
        lines[i]->AppendControlPoint(MakeTwinCopy(point));
}

void Line::SetTypeOnLinkedLines(int type, bool withLinked)
{
    std::vector<Line*> lines;
    GetLinkedPrimitives<Line>(this, withLinked, withLinked, lines);
    for (Line* line : lines)
        line->iLineType = type;
}

void Line::SetControlPointsLinked(const PointList& points, bool withLinked)
{
    if (&points != &listPoint) {
        listPoint.assign(points.begin(), points.end());
        listPoint.SetOwnsItems(points.OwnsItems());
    }
    UpdateControlPointSizePositions();
    if (!withLinked)
        return;
    std::vector<Line*> lines;
    CollectLinkedLines(true, lines);
    for (size_t i = 1; i < lines.size(); ++i) {
        Line* twin = lines[i];
        twin->listPoint.clear();
        twin->listPoint.SetOwnsItems(false);
        for (Point* point : points)
            twin->listPoint.push_back(MakeTwinCopy(point));
        twin->UpdateControlPointSizePositions();
    }
}

void Line::ReplaceControlPointLinked(unsigned int index, Point* point, bool withLinked)
{
    if (index < listPoint.size())
        listPoint[index] = point;
    if (!withLinked)
        return;
    std::vector<Line*> lines;
    CollectLinkedLines(true, lines);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (index < lines[i]->listPoint.size())
            lines[i]->listPoint[index] = MakeTwinCopy(point);
    }
}

void Line::ApplySizeToControlPoints(unsigned int sizeIndex, bool withPartner)
{
    std::vector<Line*> lines;
    CollectLinkedLines(withPartner, lines);
    for (Line* line : lines) {
        for (Point* point : line->listPoint)
            point->SelectSize(sizeIndex);
    }
}

void Line::RenumberControlPointsLinked(bool withPartner)
{
    std::vector<Line*> lines;
    CollectLinkedLines(withPartner, lines);
    for (Line* line : lines)
        line->listPoint.UpdatePointIndices();
}

void Line::DeselectControlPointsLinked(bool withLinked)
{
    std::vector<Line*> lines;
    GetLinkedPrimitives<Line>(this, withLinked, withLinked, lines);
    for (Line* line : lines) {
        for (Point* point : line->listPoint)
            point->Deselect();
    }
}

void Line::SelectHeadControlPoint()
{
    Element::Deselect();
    if (iLineType == 1 && !listPoint.empty())
        listPoint[0]->SelectUnlessLinkedSelected();
}

Point* Line::GetBezierHandle(unsigned int index, bool select, bool binding)
{
    if (iLineType != 3 || listPoint.size() != 2 || index >= 2)
        return nullptr;
    Point* handle = listPoint[index];
    if (handle->IsHandleBinded() != binding)
        return nullptr;
    if (select)
        handle->Select();
    return handle;
}

void Line::CollectOverlaps(std::vector<Segment*>& collection) const
{
    collection.insert(collection.end(), segmentLinks.begin(), segmentLinks.end());
}

void Line::UpdateMeasures(Shape2D* shape)
{
    measure2D.BuildForLine(shape, this, false);
    const mat3 world = shape ? shape->GetWorldMatrix() : Mat3Identity();
    const unsigned int count = GetPointCount();
    for (unsigned int i = 0; i < count; ++i) {
        if (Point* point = GetPoint(i))
            point->GetMeasure().BuildForPoint(shape, Map2D(world, point->GetPosition2D()), false);
    }
}

bool Line::SelectWithoutControlPoints()
{
    return Element::SelectUnlessLinkedSelected();
}

bool Line::SelectUnlessLinkedSelected()
{
    const bool linkedSelected = Element::SelectUnlessLinkedSelected();
    if (iLineType != 3) {
        const unsigned int n = GetCurvePointCount();
        for (unsigned int i = 0; i < n; ++i)
            listPoint[i]->SelectUnlessLinkedSelected();
    }
    return linkedSelected;
}

void Line::Deselect()
{
    Element::Deselect();
    for (Point* point : listPoint)
        point->Deselect();
}

void Line::DeselectPartial()
{
    Element::DeselectPartial();
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i)
        listPoint[i]->DeselectPartial();
}

void Line::CollectSelectionStates(std::vector<SelectedElement>&) {}

} // namespace Quilvane
