// The shape's lifetime: construction, the reset of its own fields, the
// owning stores and the insertion of points and lines across linked twins.

#include "Source/PatternEditor/Shape/Shape2D.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

// The other constructors delegate here, so the builders start from reset fields. The shape begins
// as an inner shape named "Shape2D_<ID>".
Shape2D::Shape2D()
{
    ResetState(false, kInnerShapeType);
}

Shape2D::Shape2D(const ShapeOutline& outline, Transformer2D* owner, bool centre) : Shape2D()
{
    BuildFromOutline(outline, owner, centre);
}

Shape2D::Shape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, bool closed,
                 bool hole, bool centre)
    : Shape2D()
{
    // The sizes come after the build, once the outline exists. That step changes nothing unless
    // the owning pattern has more than one size.
    BuildFromPoints(positions, kinds, owner, closed, hole, centre);
    ApplyPatternSizes();
}

Shape2D::Shape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, bool closed,
                 bool hole, bool centre, const std::vector<std::vector<vec2>>& sizePositions)
    : Shape2D()
{
    // The caller supplies the positions for the sizes here, so ApplyPatternSizes is not called
    // afterwards.
    BuildFromPointsWithSizes(positions, kinds, owner, closed, hole, centre, sizePositions);
}

Shape2D::Shape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, bool closed,
                 bool hole, bool centre, const std::vector<ElementOrigin>& origins)
    : Shape2D()
{
    BuildFromPointsWithOrigins(positions, kinds, owner, closed, hole, centre, origins);
}

Shape2D::Shape2D(const std::vector<vec2>& positions, Transformer2D* owner, bool closed, bool hole, bool centre)
    : Shape2D()
{
    // One kind of 0 is made for each position, so the two vectors have the same length.
    BuildFromPoints(positions, std::vector<int>(positions.size(), 0), owner, closed, hole, centre);
    ApplyPatternSizes();
}

Shape2D::~Shape2D()
{
    // The geometry goes while the shape is still linked to its twins; the links come off last.
    ClearGeometry();
    DetachLinksBeforeDestruction(this, this);
}

// With keepName set, the type argument is ignored, and the name and the two fInner values survive.
// The pointers below are just set to null, nothing they point at is deleted, and the outline lists
// and their stores are not emptied here.
void Shape2D::ResetState(bool keepName, int type)
{
    if (!keepName) {
        const QString id = QString::number(GetID());
        QString name;
        if (type == kPatternType)
            name = QStringLiteral("Pattern2D_%1").arg(id);
        else if (type == kInnerShapeType)
            name = QStringLiteral("Shape2D_%1").arg(id);
        else
            name = id;
        SetTypeAndName(type, name);
        fInnerBKScale = 1.0f;
        fInnerRestSineAngle = 0.0f;
    }

    pickedPoint = nullptr;
    pickedLine = nullptr;
    hoverStitchLine = nullptr;
    hoverPuckeringLine = nullptr;
    hoverSeamAllowanceLine = nullptr;
    hoverStitchParam = 0.0f;
    hoverPuckeringParam = 0.0f;
    hoverSeamAllowanceParam = 0.0f;
    pickedLineParam = 0.0f;
    bHole = false;
    holeFlag2 = 0;
    bRenderFolded = true;
    ClearSelecting();
    updateLevel = 0;
    divisionParameters.clear();
    UpdateLineColor();
    fSketchThickness = 1.0f;
    sketchColor = vec4(50.0f / 255.0f, 5.0f / 255.0f, 105.0f / 255.0f, 1.0f);
    enSketchLineType = 0;
    bStrokeShape = false;
    strokeFlag2 = 0;
    bCommentPointingShape = false;
    comment = nullptr;
    uiCommentIndex = 0;
    listFileFlag = 0;
    overlayState = 0;
    markFlag = 0;
    linkID = 0;
    mapPartialFabric.reset();
    bAddPartialFabric = true;
    iShaveOffPercent = 100;
    pickFlag = 0;
    fabricRefreshFlag = 0;
    lengthDialogFlag = 0;
    highlightFlag = 0;
    selectHighlightFlag = 0;
    ownerPattern = nullptr;
    locked = false;
    bendingWingCounter = 0;
    bShowStyleLine = true;
    auxPointer = nullptr;
    auxByte = 0;
    measure2D.Clear();
    whollySelectedFlag = 0;
    whollySelectedFlag2 = 0;
    auxFlag = 0;
}

// The working lists hold the order in use, and the stores hold the ownership. Ownership is off
// during the assignment so that replacing a store's contents does not delete items the working
// list still uses. An item no longer in the working list also drops out of the store without being
// deleted.
void Shape2D::SyncOwningCopies()
{
    auto sync = [](auto& store, const auto& working) {
        store.SetOwnsItems(false);
        store = working;
        store.SetOwnsItems(true);
    };
    sync(pointStore, listPoint);
    sync(lineStore, listLine);
    sync(decorStitchStore, listDecorStitch);
    sync(instructionLineStore, listInstructionLine);
    sync(outerPuckeringStore, listOuterPuckering);
    sync(seamAllowanceStore, listOuterSeamAllowanceLine);
}

// The working lists are not touched and still hold the old pointers afterwards, so the caller has
// to empty them before anything reads them.
void Shape2D::DeleteStoredItems()
{
    // Thick lines name outline lines, lines name points: delete in that
    // order so that no destructor meets a deleted neighbour.
    for (ThickParametricLineList* store :
         {&decorStitchStore, &instructionLineStore, &outerPuckeringStore, &seamAllowanceStore}) {
        store->SetOwnsItems(true);
        store->Clear(true);
    }
    lineStore.SetOwnsItems(true);
    lineStore.Clear(true);
    pointStore.SetOwnsItems(true);
    pointStore.Clear(true);
}

// The point enters the working list and the store together, so the shape owns it at once without a
// SyncOwningCopies.
Point* Shape2D::AppendOutlinePoint(Point* point)
{
    listPoint.push_back(point);
    pointStore.push_back(point);
    return point;
}

Line* Shape2D::AppendOutlineLine(Line* line)
{
    listLine.push_back(line);
    lineStore.push_back(line);
    return line;
}

// The current size as index means insertion at the end. Either way the given point goes into the
// working list and not into this shape's pointStore; SyncOwningCopies can bring it in later.
void Shape2D::AppendPoint(Point* point, bool linked)
{
    if (linked)
        InsertPointAcrossTwins(this, static_cast<unsigned int>(listPoint.size()), point);
    else
        listPoint.push_back(point);
}

// The unlinked case also goes through InsertLine instead of a plain push_back, so that the line's
// control points get their size positions updated.
void Shape2D::AppendLine(Line* line, bool linked)
{
    if (linked)
        InsertLineAcrossTwins(this, static_cast<unsigned int>(listLine.size()), line);
    else
        InsertLine(static_cast<unsigned int>(listLine.size()), line);
}

// The working lists let go of their pointers before the stores delete the objects, and thick lines
// go before the outline lines they name. The picked and hovered lines are set to null because they
// could point at deleted lines.
void Shape2D::DiscardOutlineLines()
{
    for (ThickParametricLineList* list :
         {&listDecorStitch, &listInstructionLine, &listOuterPuckering, &listOuterSeamAllowanceLine})
        list->Clear(false);
    for (ThickParametricLineList* store :
         {&decorStitchStore, &instructionLineStore, &outerPuckeringStore, &seamAllowanceStore})
        store->Clear(true);
    listLine.Clear(false);
    lineStore.Clear(true);
    pickedLine = nullptr;
    hoverStitchLine = hoverPuckeringLine = hoverSeamAllowanceLine = nullptr;
}

// Lines name their points, so DiscardOutlineLines belongs before this call when lines still exist.
void Shape2D::DiscardOutlinePoints()
{
    listPoint.Clear(false);
    pointStore.Clear(true);
    pickedPoint = nullptr;
}

// The source list gives up ownership first, so that clearing it does not delete the points just
// handed over. The indices are renumbered once at the end instead of after each point.
void Shape2D::AdoptReadPoints(PointList& points, bool linked)
{
    points.SetOwnsItems(false);
    for (Point* point : points)
        AppendPoint(point, linked);
    points.clear();
    listPoint.UpdatePointIndices();
}

// Ownership passes as in AdoptReadPoints, but the lines are pushed directly: no twin gets a copy,
// no size positions are updated and no indices are renumbered.
void Shape2D::AdoptReadLines(LineList& lines)
{
    lines.SetOwnsItems(false);
    for (Line* line : lines)
        listLine.push_back(line);
    lines.clear();
}

void Shape2D::InsertPointEntry(unsigned int index, Point* point)
{
    // An index past the end is clamped and so appends: index 9 in a list of 4 inserts at 4. The
    // store and the list indices are left to the caller.
    const size_t at = std::min<size_t>(index, listPoint.size());
    listPoint.insert(listPoint.begin() + static_cast<std::ptrdiff_t>(at), point);
}

void Shape2D::InsertLine(unsigned int index, Line* line)
{
    const size_t at = std::min<size_t>(index, listLine.size());
    listLine.insert(listLine.begin() + static_cast<std::ptrdiff_t>(at), line);
    // A null line still takes its place in the list; just the update is skipped.
    if (line)
        line->UpdateControlPointSizePositions();
}

namespace {

// The shape's linked twins without the shape itself.
std::vector<Shape2D*> CollectOtherTwins(Shape2D* shape)
{
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
    // The first entry is the shape itself. Leaving it in would make the callers below insert into
    // the shape twice.
    if (!linked.empty())
        linked.erase(linked.begin());
    return linked;
}

// A copy of the point of the same class, not selected and not linked.
Point* CopyPointForTwin(const Point& point)
{
    Point* copy = nullptr;
    // The class is tested first because copying through Point alone would cut a
    // ParametricChalkPoint down to its base part.
    if (const auto* chalk = dynamic_cast<const ParametricChalkPoint*>(&point))
        copy = new ParametricChalkPoint(*chalk);
    else
        copy = new Point(point);
    copy->Deselect();
    return copy;
}

} // namespace

// The same index is used in the shape and its twins, which keeps matching points at matching
// places. Later linked edits rely on this, since they find a twin's point or line by index alone.
void Shape2D::InsertPointAcrossTwins(Shape2D* shape, unsigned int index, Point* point)
{
    kqAssert(shape != nullptr && point != nullptr, kSource, __LINE__);
    if (!shape || !point)
        return;
    const std::vector<Shape2D*> twins = CollectOtherTwins(shape);
    shape->InsertPointEntry(index, point);
    for (Shape2D* twin : twins) {
        Point* copy = CopyPointForTwin(*point);
        static_cast<Instance*>(copy)->LinkWith(point);
        twin->InsertPointEntry(index, copy);
        // The twin's store takes ownership of the copy. The original went just into the working
        // list of its own shape.
        twin->pointStore.push_back(copy);
    }
}

// Entries leave the working lists while pointStore stays as it is, so the point is still owned
// there. Unlike insertion, the index is not clamped: a member whose list is too short is skipped.
// The remaining points are not renumbered here.
void Shape2D::RemovePointAcrossTwins(Shape2D* shape, unsigned int index)
{
    if (!shape)
        return;
    std::vector<Shape2D*> members = CollectOtherTwins(shape);
    members.insert(members.begin(), shape);
    for (Shape2D* member : members) {
        PointList& points = member->GetPointList();
        if (index < points.size())
            points.erase(points.begin() + index);
    }
}

// Works like RemovePointAcrossTwins on the line lists. The line's end points stay in the outline,
// and lineStore keeps the line.
void Shape2D::RemoveLineAcrossTwins(Shape2D* shape, unsigned int index)
{
    if (!shape)
        return;
    std::vector<Shape2D*> members = CollectOtherTwins(shape);
    members.insert(members.begin(), shape);
    for (Shape2D* member : members) {
        LineList& lines = member->GetLineList();
        if (index < lines.size())
            lines.erase(lines.begin() + index);
    }
}

// A twin's copy must run between the twin's own points, so the ends are translated through their
// list indices: a line from point 2 to point 3 becomes a line between the twin's points 2 and 3.
// The end points therefore have to be inserted across the twins before the line is.
void Shape2D::InsertLineAcrossTwins(Shape2D* shape, unsigned int index, Line* line)
{
    kqAssert(shape != nullptr && line != nullptr, kSource, __LINE__);
    if (!shape || !line)
        return;
    const std::vector<Shape2D*> twins = CollectOtherTwins(shape);
    shape->InsertLine(index, line);
    // Unnumbered ends show up as −1 when they are not outline points.
    const uint32_t unnumbered = static_cast<uint32_t>(-1);
    // Clearing the numbers first matters because an old index on a point outside the outline would
    // otherwise pick an unrelated point in the twin. UpdatePointIndices then numbers the points
    // that are in the list.
    if (line->GetStartPoint())
        line->GetStartPoint()->SetListIndex(unnumbered);
    if (line->GetEndPoint())
        line->GetEndPoint()->SetListIndex(unnumbered);
    shape->listPoint.UpdatePointIndices();
    const uint32_t s = line->GetStartPoint() ? line->GetStartPoint()->GetListIndex() : unnumbered;
    const uint32_t e = line->GetEndPoint() ? line->GetEndPoint()->GetListIndex() : unnumbered;
    for (Shape2D* twin : twins) {
        // The unnumbered value is the largest uint32_t, so it fails the size test and the copy
        // gets a null end.
        Point* start = s < twin->listPoint.size() ? twin->listPoint[s] : nullptr;
        Point* end = e < twin->listPoint.size() ? twin->listPoint[e] : nullptr;
        Line* copy = new Line(*line, start, end);
        static_cast<Instance*>(copy)->LinkWith(line);
        copy->Deselect();
        // The copy goes through InsertLine as well, so its own control points get their size
        // positions updated.
        twin->InsertLine(index, copy);
        twin->lineStore.push_back(copy);
    }
}

// A null owner, or one that is not a pattern, leaves ownerPattern as it was.
void Shape2D::TakeOwnerPattern(Transformer2D* owner)
{
    auto* pattern = dynamic_cast<Shape2D*>(owner);
    if (pattern && pattern->IsPattern())
        ownerPattern = pattern;
}

void Shape2D::ApplyPatternSizes()
{
    const Shape2D* pattern = GetOwnerPattern();
    if (!pattern)
        return;
    // A pattern with a single size needs no separate positions, so the shape is left alone for a
    // count of 0 or 1.
    const unsigned int count = pattern->GetSizeCount();
    if (count > 1)
        ResetSizePositions(count);
}

// Inserting or erasing entries directly leaves the stored indices stale, so this has to follow
// such edits before code reads an index from a point or line.
void Shape2D::RenumberOutline()
{
    listPoint.UpdatePointIndices();
    listLine.UpdateLineIndices();
}

// Both directions point away from the corner, so a straight run gives −1, not 1: previous (0, 0),
// corner (1, 0) and next (2, 0) give (−1, 0) and (1, 0). A right angle gives 0, and an outline
// that doubles back gives 1.
float CornerCandidate::GetCosine() const
{
    const vec2 a = Unit(previous - corner);
    const vec2 b = Unit(next - corner);
    return Dot(a, b);
}

KqColor Shape2D::GetSketchColor() const
{
    KqColor color(sketchColor.x, sketchColor.y, sketchColor.z, sketchColor.w);
    color.SetName(sketchColorName);
    return color;
}

// The colour and its name are stored separately but set together, so that GetSketchColor returns a
// matching pair.
void Shape2D::SetSketchColor(const KqColor& color)
{
    sketchColor = color.GetColor();
    sketchColorName = color.GetName();
}

} // namespace Quilvane
