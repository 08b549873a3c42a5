// Which 2D measure the measure page switches for a shape, and switching it.

#include <vector>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/MeasureTarget.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

using Owner = MeasureTarget::Owner;

PatternEditor* CurrentPatternEditor()
{
    return Library::GetInstance()->GetPatternEditor();
}

// Id 0 means no element. The cast also gives null when the id belongs to an element of another
// class, so one null test covers both cases.
template <class T>
T* FindAs(uint32_t id)
{
    return id == 0 ? nullptr : dynamic_cast<T*>(UIDElement::GetInstance()->Find(id));
}

// The selected anchors of the garment's buttons, then of its buttonholes.
void CollectSelectedAnchors(PatternEditor& editor, std::vector<MeasureTarget>& out)
{
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* button = dynamic_cast<ButtonHead*>(shape);
        if (!button)
            continue;
        // An area is recorded as the button's id plus its index in this vector, not as a pointer,
        // because a target is looked up again each time it is used. The shape id stays 0, since no
        // outline shape is involved.
        const std::vector<ButtonSewingArea>& areas = button->GetSewingAreas();
        for (size_t i = 0; i < areas.size(); ++i) {
            if (areas[i].selected)
                out.push_back({Owner::ButtonArea, button->GetID(), 0, static_cast<int>(i)});
        }
    }
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole && hole->IsSelected())
                out.push_back({Owner::Hole, hole->GetID()});
        }
    }
}

} // namespace

// The first group that yields something wins: selected button areas and buttonholes anywhere in
// the garment, then the shape as a whole, then its single lines and points. One selected
// buttonhole therefore hides a selected line of this shape. Without an editor the list is empty.
std::vector<MeasureTarget> CollectMeasureTargets(Shape2D& shape)
{
    std::vector<MeasureTarget> out;
    PatternEditor* editor = CurrentPatternEditor();
    if (!editor)
        return out;
    CollectSelectedAnchors(*editor, out);
    if (!out.empty())
        return out;
    const uint32_t shapeId = shape.GetID();
    // A whole selection gives one target, with the shape's id in both fields, so its lines and
    // points are not listed beside it.
    if (shape.IsWhollySelected(false)) {
        out.push_back({Owner::Shape, shapeId, shapeId});
        return out;
    }
    for (Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        const bool lineSelected = line->IsSelected();
        if (lineSelected)
            out.push_back({Owner::Line, line->GetID(), shapeId});
        const unsigned int count = line->GetPointCount();
        for (unsigned int i = 0; i < count; ++i) {
            Point* point = line->GetPoint(i);
            if (!point || !point->IsSelected())
                continue;
            // A selected line stands for its curve points.
            const bool endPoint = point == line->GetStartPoint() || point == line->GetEndPoint();
            if (lineSelected && !endPoint)
                continue;
            out.push_back({Owner::Point, point->GetID(), shapeId});
        }
    }
    return out;
}

// Looks the element up by id on each call, so a target whose id no longer resolves gives null. For
// a button area the result points into the button's vector of areas and holds only until that
// vector changes.
Measure2D* FindMeasureTarget(const MeasureTarget& target)
{
    switch (target.owner) {
    case Owner::ButtonArea: {
        auto* button = FindAs<ButtonHead>(target.elementId);
        if (!button || target.areaIndex < 0 || static_cast<size_t>(target.areaIndex) >= button->GetSewingAreas().size())
            return nullptr;
        return &button->GetSewingAreas()[static_cast<size_t>(target.areaIndex)].measure;
    }
    case Owner::Hole: {
        auto* hole = FindAs<ButtonHole>(target.elementId);
        return hole ? &hole->GetAnchorMeasure() : nullptr;
    }
    case Owner::Shape: {
        auto* shape = FindAs<Shape2D>(target.elementId);
        return shape ? &shape->GetMeasure() : nullptr;
    }
    case Owner::Line: {
        auto* line = FindAs<Line>(target.elementId);
        // Lines and points need their shape to exist as well, because SetMeasureTargetFlag passes
        // it on when it rebuilds their measure.
        return line && FindAs<Shape2D>(target.shapeId) ? &line->GetMeasure() : nullptr;
    }
    case Owner::Point: {
        auto* point = FindAs<Point>(target.elementId);
        return point && FindAs<Shape2D>(target.shapeId) ? &point->GetMeasure() : nullptr;
    }
    }
    return nullptr;
}

bool SetMeasureTargetFlag(const MeasureTarget& target, int code, bool shown)
{
    Measure2D* measure = FindMeasureTarget(target);
    if (!measure)
        return false;
    // The flag is changed before the measure is built, so the build below runs with the new
    // choice.
    measure->SetDirectionShown(code, shown);
    // This is null for button areas and buttonholes, whose shape id is 0, and their cases do not
    // use it. For lines and points FindMeasureTarget has already found the shape.
    Shape2D* shape = FindAs<Shape2D>(target.shapeId);
    switch (target.owner) {
    case Owner::ButtonArea: {
        // The button and index need no second check, as FindMeasureTarget resolved the same pair
        // just above.
        const ButtonSewingArea& area =
            FindAs<ButtonHead>(target.elementId)->GetSewingAreas()[static_cast<size_t>(target.areaIndex)];
        IPatternPiece* pattern = area.center.GetPattern();
        // An area without a pattern or a valid centre keeps its new flag, but its measure is not
        // rebuilt, and the call still returns true.
        if (pattern && area.center.IsValid())
            measure->BuildForPoint(pattern->GetPatternShape(), area.center.GetPosition2D(), false);
        break;
    }
    case Owner::Hole: FindAs<ButtonHole>(target.elementId)->UpdateMeasures(); break;
    case Owner::Shape: measure->BuildForShapeCenter(shape, false); break;
    case Owner::Line: measure->BuildForLine(shape, FindAs<Line>(target.elementId), false); break;
    case Owner::Point: {
        const Point* point = FindAs<Point>(target.elementId);
        // The point's position is local to the shape, so the shape's world matrix is applied
        // before the build.
        measure->BuildForPoint(shape, ShapeDetail::Map2D(shape->GetWorldMatrix(), point->GetPosition2D()), false);
        break;
    }
    }
    return true;
}

// Answers for the first target only, while SetMeasureDirectionShown changes them all. With two
// selected lines that differ, the first one in outline order decides. Codes outside 0 to 7 and an
// empty selection read as not shown.
bool Shape2D::IsMeasureDirectionShown(int code) const
{
    if (code < 0 || code > 7)
        return false;
    // The walk only reads.
    const std::vector<MeasureTarget> targets = CollectMeasureTargets(const_cast<Shape2D&>(*this));
    const Measure2D* measure = targets.empty() ? nullptr : FindMeasureTarget(targets.front());
    return measure != nullptr && measure->IsDirectionShown(code);
}

void Shape2D::SetMeasureDirectionShown(int code, bool shown)
{
    if (code < 0 || code > 7)
        return;
    for (const MeasureTarget& target : CollectMeasureTargets(*this))
        SetMeasureTargetFlag(target, code, shown);
}

} // namespace Quilvane
