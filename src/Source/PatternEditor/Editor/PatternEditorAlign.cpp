// The align commands of the pattern window: the selection onto an edge or a
// centre line of its own bounding box.
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Manager/KqAlignManager.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

namespace {

// The box of what the entries align: whole shapes by their outlines,
// others by their selected points.
BoundingRectangle ReferenceBox(const std::vector<ShapePointLine>& entries)
{
    BoundingRectangle box;
    for (const ShapePointLine& entry : entries) {
        Shape2D* shape = entry.shape;
        if (shape == nullptr)
            continue;
        if (KqAlignManager::IsWholeEntry(entry)) {
            BoundingRectangle withControls;
            BoundingRectangle outline;
            shape->ComputeBoundsInto(withControls, outline, false);
            // An empty box would stretch the reference to the extremes.
            if (outline.GetMin().x <= outline.GetMax().x && outline.GetMin().y <= outline.GetMax().y)
                box.Extend(outline);
            continue;
        }
        const mat3 world = shape->GetWorldMatrix();
        for (const Point* point : ShapePointLine::CollectSelectedPoints(shape))
            box.Extend(LineDetail::Map2D(world, point->GetPosition2D()));
    }
    return box;
}

} // namespace

void PatternEditor::AlignItems(int kind)
{
    if (kind < 0 || kind > 5)
        return;
    // The snapshots hold the state before the move, which the step puts back.
    std::vector<ShapePointLine> entries;
    CollectAlignItems(entries);
    if (entries.empty())
        return;
    const BoundingRectangle box = ReferenceBox(entries);
    if (box.GetMin().x > box.GetMax().x || box.GetMin().y > box.GetMax().y)
        return;
    const std::vector<mat3> matrices(entries.size(), Mat3Identity());
    KqAlignManager manager(entries, matrices, box, static_cast<uint16_t>(kind));
    manager.Align();
    std::vector<vec2> offsets;
    manager.CollectOffsets(offsets);
    bool moves = false;
    for (const vec2& offset : offsets)
        moves = moves || offset.x != 0.0f || offset.y != 0.0f;
    if (!moves)
        return;
    std::vector<Shape2D*> shapes;
    for (const ShapePointLine& entry : entries)
        if (entry.shape != nullptr)
            shapes.push_back(entry.shape);
    MoveShapesByOffsets(0, shapes, offsets);
    auto step = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Translate"));
    step->Add(std::make_unique<UnReTranslation>(this, entries));
    AddUndo(step.release());
    for (Shape2D* shape : shapes)
        if (shape != nullptr)
            shape->RefreshBounds(true, false);
}

} // namespace Quilvane
