// Which 2D measure the measure page switches for a shape, and switching it.

#include <vector>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

// What owns a designated measure, which decides how it is rebuilt.
enum class MeasureOwner { ButtonArea, Hole, Shape, Line, Point };

struct DesignatedMeasure {
    Measure2D* measure = nullptr;
    MeasureOwner owner = MeasureOwner::Shape;
    ButtonSewingArea* area = nullptr;
    ButtonHole* hole = nullptr;
    Line* line = nullptr;
    Point* point = nullptr;
};

PatternEditor* CurrentPatternEditor()
{
    return Library::GetInstance()->GetPatternEditor();
}

// The selected anchors of the garment's buttons, then of its buttonholes.
void CollectSelectedAnchors(PatternEditor& editor, std::vector<DesignatedMeasure>& out)
{
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* button = dynamic_cast<ButtonHead*>(shape);
        if (!button)
            continue;
        for (ButtonSewingArea& area : button->GetSewingAreas()) {
            if (area.selected)
                out.push_back({&area.measure, MeasureOwner::ButtonArea, &area});
        }
    }
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole && hole->IsSelected())
                out.push_back({&hole->GetAnchorMeasure(), MeasureOwner::Hole, nullptr, hole});
        }
    }
}

// Every measure the selection designates for the shape, in the order the
// getter reads them.
std::vector<DesignatedMeasure> CollectDesignated(PatternEditor& editor, Shape2D& shape)
{
    std::vector<DesignatedMeasure> out;
    CollectSelectedAnchors(editor, out);
    if (!out.empty())
        return out;
    if (shape.IsWhollySelected(false)) {
        out.push_back({&shape.GetMeasure(), MeasureOwner::Shape});
        return out;
    }
    for (Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        const bool lineSelected = line->IsSelected();
        if (lineSelected)
            out.push_back({&line->GetMeasure(), MeasureOwner::Line, nullptr, nullptr, line});
        const unsigned int count = line->GetPointCount();
        for (unsigned int i = 0; i < count; ++i) {
            Point* point = line->GetPoint(i);
            if (!point || !point->IsSelected())
                continue;
            // A selected line stands for its curve points.
            const bool endPoint = point == line->GetStartPoint() || point == line->GetEndPoint();
            if (lineSelected && !endPoint)
                continue;
            out.push_back({&point->GetMeasure(), MeasureOwner::Point, nullptr, nullptr, line, point});
        }
    }
    return out;
}

void Rebuild(const DesignatedMeasure& entry, Shape2D& shape)
{
    switch (entry.owner) {
    case MeasureOwner::ButtonArea: {
        IPatternPiece* pattern = entry.area->center.GetPattern();
        if (pattern && entry.area->center.IsValid())
            entry.measure->BuildForPoint(pattern->GetPatternShape(), entry.area->center.GetPosition2D(), false);
        break;
    }
    case MeasureOwner::Hole: entry.hole->UpdateMeasures(); break;
    case MeasureOwner::Shape: entry.measure->BuildForShapeCenter(&shape, false); break;
    case MeasureOwner::Line: entry.measure->BuildForLine(&shape, entry.line, false); break;
    case MeasureOwner::Point:
        entry.measure->BuildForPoint(&shape, ShapeDetail::Map2D(shape.GetWorldMatrix(), entry.point->GetPosition2D()),
                                     false);
        break;
    }
}

} // namespace

bool Shape2D::IsMeasureDirectionShown(int code) const
{
    if (code < 0 || code > 7)
        return false;
    PatternEditor* editor = CurrentPatternEditor();
    if (!editor)
        return false;
    // The walk only reads; it shares the setter's collection.
    const std::vector<DesignatedMeasure> designated = CollectDesignated(*editor, const_cast<Shape2D&>(*this));
    return !designated.empty() && designated.front().measure->IsDirectionShown(code);
}

void Shape2D::SetMeasureDirectionShown(int code, bool shown)
{
    if (code < 0 || code > 7)
        return;
    PatternEditor* editor = CurrentPatternEditor();
    if (!editor)
        return;
    for (const DesignatedMeasure& entry : CollectDesignated(*editor, *this)) {
        entry.measure->SetDirectionShown(code, shown);
        Rebuild(entry, *this);
    }
}

} // namespace Quilvane
