/*
 * Takes a line's type and control points and exchanges them with the line's current ones, for the
 * line itself and for the line at the same index in each twin shape. The constructor records the
 * given shape first, then joins one child snapshot per twin into the instance ring. Every later
 * step looks the shape up again by ID and the line by index, so the line order must be the
 * recorded one whenever a swap runs. Swapping changes both sides, and a second swap reverses the
 * first.
 */
#include "Source/PatternEditor/UnRe/UndoLine.h"

#include <algorithm>

#include <QtGlobal>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// ID 0 stands for no shape, and an element of another type also gives null.
Shape2D* FindShape(uint32_t id)
{
    return id ? dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)) : nullptr;
}

} // namespace

UndoLine::UndoLine() = default;

UndoLine::UndoLine(Line* line, Shape2D* shape)
{
    kqAssert(line != nullptr && shape != nullptr, LineDetail::kSource, __LINE__);
    if (!line || !shape)
        return;
    shape->GetLineList().UpdateLineIndices();
    Record(line, shape);

    std::vector<Shape2D*> shapes;
    GetLinkedPrimitives<Shape2D>(shape, true, true, shapes);
    // Entry 0 is the shape recorded above, so the twins start at 1. They are read at the index
    // that Record has just set.
    for (size_t i = 1; i < shapes.size(); ++i) {
        LineList& lines = shapes[i]->GetLineList();
        kqAssert(uiLineIndex < lines.size(), LineDetail::kSource, __LINE__);
        if (uiLineIndex >= lines.size())
            continue;
        auto* child = new UndoLine();
        child->Record(lines[uiLineIndex], shapes[i]);
        // The item list owns the child, while the ring is only the path that SwapLinked and
        // AnyLineStores walk.
        Items().push_back(child);
        Instance::LinkWith(child);
    }
}

UndoLine::~UndoLine()
{
    // Out of the ring first, so that the children (deleted by the instance
    // part) unlink among themselves only.
    RemoveFromRing();
}

void UndoLine::Record(Line* line, Shape2D* shape)
{
    LineList& lines = shape->GetLineList();
    lines.UpdateLineIndices();
    uiLineIndex = line->GetListIndex();
    kqAssert(uiLineIndex < lines.size() && lines[uiLineIndex] == line, LineDetail::kSource, __LINE__);
    shapeID = shape->GetID();
    // The line's own points: the line keeps owning them.
    controlPoints.SetOwnsItems(false);
    controlPoints.assign(line->GetControlPoints().begin(), line->GetControlPoints().end());
    iLineType = line->GetType();
}

Shape2D* UndoLine::GetShape() const
{
    return FindShape(shapeID);
}

bool UndoLine::AnyLineStores(const Point* point) const
{
    // The walk tests the lines as they are now, not the recorded lists. A ring of one still gets
    // its single check.
    const Instance* member = this;
    do {
        if (const auto* snapshot = dynamic_cast<const UndoLine*>(member)) {
            Shape2D* shape = FindShape(snapshot->shapeID);
            if (shape && snapshot->uiLineIndex < shape->GetLineList().size() &&
                shape->GetLineList()[snapshot->uiLineIndex]->StoresControlPoint(point))
                return true;
        }
        member = member->GetNext();
    } while (member && member != this);
    return false;
}

void UndoLine::DeleteUnstoredPoints(PointList& points, const std::vector<std::unique_ptr<UndoLine>>& snapshots)
{
    // With points A and B where a line stores only A, B is deleted and A lives on. A point must be
    // listed once, since each unstored entry is deleted.
    for (Point* point : points) {
        const bool stored = std::any_of(snapshots.begin(), snapshots.end(), [point](const auto& snapshot) {
            return snapshot && snapshot->AnyLineStores(point);
        });
        if (!stored)
            delete point;
    }
    points.SetOwnsItems(false);
    points.clear();
}

bool UndoLine::Exchange()
{
    Shape2D* shape = FindShape(shapeID);
    // Tested before anything changes, so a skipped snapshot keeps its recorded state whole.
    if (!shape || uiLineIndex >= shape->GetLineList().size()) {
        qCWarning(lcModel, "Line snapshot skipped: its shape or line no longer exists");
        return false;
    }
    Line* line = shape->GetLineList()[uiLineIndex];
    // The two lists swap, each with its owning flag, so that the points
    // never have two owners.
    const std::vector<Point*> kept(line->GetControlPoints().begin(), line->GetControlPoints().end());
    const bool keptOwns = line->GetControlPoints().OwnsItems();
    const int keptType = line->GetType();
    line->SetTypeOnLinkedLines(iLineType, false);
    line->SetControlPointsLinked(controlPoints, false);
    line->DeselectControlPointsLinked(false);
    line->ClearSampledPoints();
    controlPoints.SetOwnsItems(false);
    controlPoints.assign(kept.begin(), kept.end());
    controlPoints.SetOwnsItems(keptOwns);
    // With type 1 recorded and the line now at 2, the line ends at 1 and the snapshot at 2.
    iLineType = keptType;
    return true;
}

void UndoLine::Swap(bool update)
{
    // Exchange succeeds only if the shape was found, so the second lookup needs no null test.
    if (Exchange() && update)
        FindShape(shapeID)->RebuildGeometryWithTwins(true, true);
}

void UndoLine::SwapLinked(bool update)
{
    Instance* member = this;
    do {
        if (auto* snapshot = dynamic_cast<UndoLine*>(member))
            snapshot->Exchange();
        member = member->GetNext();
    } while (member && member != this);
    // The ring covers the shape's twins, which the rebuild reaches too.
    if (Shape2D* shape = FindShape(shapeID); update && shape)
        shape->RebuildGeometryWithTwins(true, true);
}

} // namespace Quilvane
