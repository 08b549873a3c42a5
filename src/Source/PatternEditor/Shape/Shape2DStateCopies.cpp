// Per-element state moved between a shape and its twins or between two shapes
// of the same structure: grading-size positions, highlight, positions,
// selection, measure display and the matrices of the linked copies.

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

// Brings the points, lines and control points of a shape into a given state, either from one value
// or from a second shape. The copying methods walk both shapes in parallel and pair elements
// purely by index, so both must list their outline in the same order. They differ on unequal
// counts: positions are copied for the common part, selection and measure display are refused.
// Changes to size or position end in a geometry rebuild, the others only set flags.
void Shape2D::SetSizeIndex(int sizeIndex)
{
    // A negative index is past every entry: the last size is taken.
    const unsigned int index = sizeIndex < 0 ? ~0u : static_cast<unsigned int>(sizeIndex);
    for (Point* point : listPoint)
        point->SelectSize(index);
    for (Line* line : listLine) {
        std::vector<Line*> linked;
        GetLinkedPrimitives<Line>(line, true, true, linked);
        for (Line* twin : linked) {
            for (Point* control : twin->GetControlPoints())
                control->SelectSize(index);
        }
    }
    RebuildGeometryWithTwins(true, true);
}

// Recurses through the child shapes, so one call on the root clears the whole tree. Children that
// are not shapes are passed over, along with anything below them.
void Shape2D::ClearHighlightAll()
{
    ClearSelecting();
    for (Point* point : listPoint)
        point->ClearSelecting();
    for (Line* line : listLine) {
        line->ClearSelecting();
        for (Point* control : line->GetControlPoints())
            control->ClearSelecting();
    }
    for (Transformer* child : GetChildren()) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            shape->ClearHighlightAll();
    }
}

void Shape2D::CopyPositionsFrom(const Shape2D& source, bool withTwins, bool withSymmetry)
{
    // Symmetry is only passed on through the linked copy, so asking for it without twins would
    // have no effect.
    kqAssert(withTwins || !withSymmetry, kSource, __LINE__);
    auto copy = [&](Point* point, const Point& from) {
        if (withTwins)
            Point::CopyPositionsLinked(point, from, withSymmetry);
        else
            point->CopyPositionsFrom(from);
    };
    // With unequal counts only the common front part is copied: 5 points here and 4 in the source
    // leave the fifth where it was.
    const size_t points = std::min(listPoint.size(), source.listPoint.size());
    for (size_t i = 0; i < points; ++i)
        copy(listPoint[i], *source.listPoint[i]);
    const size_t lines = std::min(listLine.size(), source.listLine.size());
    for (size_t i = 0; i < lines; ++i) {
        const PointList& own = listLine[i]->GetControlPoints();
        const PointList& from = source.listLine[i]->GetControlPoints();
        for (size_t j = 0; j < own.size() && j < from.size(); ++j)
            copy(own[j], *from[j]);
    }
    // The rebuild waits until every point and control point has moved, and it must reach as far as
    // the copy did, or twins would keep geometry from their old positions.
    if (withTwins)
        RebuildGeometryWithTwins(false, withSymmetry);
    else
        RebuildGeometry(false);
}

void Shape2D::CopySelectionFrom(const Shape2D* source, bool deselectFirst)
{
    kqAssert(source != nullptr, kSource, __LINE__);
    if (!source)
        return;
    // The counts are compared before anything is deselected, so a mismatch leaves the present
    // selection untouched.
    const bool same = source->listPoint.size() == listPoint.size() && source->listLine.size() == listLine.size();
    kqAssert(same, kSource, __LINE__);
    if (!same)
        return;
    // Without this step the source's selection is added to what is already selected here.
    if (deselectFirst)
        DeselectTree();
    for (size_t i = 0; i < listPoint.size(); ++i) {
        if (source->listPoint[i]->IsSelected())
            listPoint[i]->SelectUnlessLinkedSelected();
    }
    for (size_t i = 0; i < listLine.size(); ++i) {
        const Line* from = source->listLine[i];
        Line* line = listLine[i];
        if (from->IsSelected())
            line->SelectUnlessLinkedSelected();
        const PointList& fromControls = from->GetControlPoints();
        const PointList& controls = line->GetControlPoints();
        // A differing number of control points is asserted but does not end the copy; the loop
        // bound keeps to the indexes both lines have.
        kqAssert(fromControls.size() == controls.size(), kSource, __LINE__);
        for (size_t j = 0; j < controls.size() && j < fromControls.size(); ++j) {
            if (fromControls[j]->IsSelected())
                controls[j]->SelectUnlessLinkedSelected();
        }
    }
}

namespace {

// Copies the four direction flags only; the out-measure flags are copied for the shape's own
// measure alone.
void CopyShowFlags(Measure2D& to, const Measure2D& from)
{
    for (int d = 0; d < 4; ++d)
        to.SetDirectionShown(d, from.IsDirectionShown(d));
}

} // namespace

void Shape2D::CopyMeasureDisplayFrom(const Shape2D* source)
{
    if (!source || source->holeFlag2 || listLine.empty() || source->listLine.empty() ||
        listLine.size() != source->listLine.size())
        return;
    for (int d = 0; d < 4; ++d) {
        measure2D.SetDirectionShown(d, source->measure2D.IsDirectionShown(d));
        measure2D.SetOutMeasureShown(d, source->measure2D.IsOutMeasureShown(d));
    }
    for (size_t i = 0; i < listLine.size(); ++i) {
        Line* line = listLine[i];
        Line* from = source->listLine[i];
        if (!line || !from)
            continue;
        CopyShowFlags(line->GetMeasure(), from->GetMeasure());
        // Lines of different kinds mean the shapes do not match after all. The shape's own measure
        // is cleared and the copy stops, but flags already copied to this line and earlier ones
        // stay.
        if (line->GetControlPoints().size() != from->GetControlPoints().size()) {
            measure2D.Clear();
            return;
        }
        // GetPoint counts two points besides the control points, so a line with 2 control points
        // is walked over indexes 0 to 3.
        const unsigned int count = static_cast<unsigned int>(line->GetControlPoints().size()) + 2;
        for (unsigned int j = 0; j < count; ++j) {
            Point* point = line->GetPoint(j);
            const Point* fromPoint = from->GetPoint(j);
            if (point && fromPoint)
                CopyShowFlags(point->GetMeasure(), fromPoint->GetMeasure());
        }
    }
}

// Stores each linked shape's local matrix by value, so the entries keep their state when the
// shapes move later. Earlier contents of the map are dropped; the keys are plain pointers and own
// nothing.
void Shape2D::CollectTransforms(Shape2D* shape, std::map<const Shape2D*, mat3>& transforms)
{
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
    transforms.clear();
    for (Shape2D* member : linked)
        transforms[member] = member->GetLocalMatrix();
}

} // namespace Quilvane
