// Taking a pattern's selected inner items out for the deletion of the
// selection, each removal recorded in the snapshot taken before it.

#include <algorithm>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Annotation2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

// The selection takes the whole shape: all of it, or so much that too few
// outline points would remain.
bool GoesWhole(Shape2D& shape)
{
    return shape.IsWhollySelected(false) || !shape.IsNotWhollySelected();
}

bool InnerShapeGoes(Shape2D* shape)
{
    return shape && !shape->IsLocked() && GoesWhole(*shape);
}

bool PrintGoes(const PrintTexture* print)
{
    // Button holes leave with their buttons.
    return print && !print->IsButtonHole() && print->IsSelected();
}

bool DummyShapeGoes(DummyShape2D* dummy)
{
    return dummy && GoesWhole(*dummy);
}

bool AnnotationGoes(const Annotation2D* annotation)
{
    return annotation && annotation->IsSelected();
}

// Whether a snapshot ring of the list already holds the item (the ring of a
// twin captured earlier covers this one).
template <class Snapshot, class Item, class Get>
bool Covered(const std::vector<std::unique_ptr<Snapshot>>& snapshots, const Item* item, Get get)
{
    for (const std::unique_ptr<Snapshot>& head : snapshots) {
        std::vector<Snapshot*> ring;
        GetInstanceTwins<Snapshot>(head.get(), ring);
        for (const Snapshot* member : ring)
            if (member && get(*member) == item)
                return true;
    }
    return false;
}

bool HasSelectedOutline(const Shape2D& shape)
{
    return shape.HasSelectedPoint() || shape.HasSelectedLine();
}

// Takes the list's entries that go out of it and out of the pattern's
// children, appending them to removed.
template <class List, class Removed, class Goes>
void TakeOut(List& list, Removed& removed, Goes goes)
{
    const std::vector<typename Removed::value_type> items(list.begin(), list.end());
    for (auto* item : items) {
        if (!goes(item))
            continue;
        std::erase(static_cast<typename List::Base&>(list), item);
        item->DetachFromParent();
        removed.push_back(item);
    }
}

} // namespace

void Pattern::CaptureSelectedInnerItems(std::vector<std::unique_ptr<UndoPatternAndShape>>& patternSnapshots,
                                        std::vector<std::unique_ptr<UndoShapePointLine>>& shapeSnapshots)
{
    const bool innerItemsGo = std::any_of(listInnerShape.begin(), listInnerShape.end(), InnerShapeGoes) ||
                              std::any_of(listPrintTexture.begin(), listPrintTexture.end(), PrintGoes) ||
                              std::any_of(listDummyShape.begin(), listDummyShape.end(), DummyShapeGoes) ||
                              std::any_of(listMemo.begin(), listMemo.end(), AnnotationGoes);
    if (innerItemsGo &&
        !Covered(patternSnapshots, this, [](const UndoPatternAndShape& snapshot) { return snapshot.GetPattern(); }))
        patternSnapshots.push_back(std::make_unique<UndoPatternAndShape>(this));

    std::vector<Shape2D*> shapes{this};
    shapes.insert(shapes.end(), listInnerShape.begin(), listInnerShape.end());
    shapes.insert(shapes.end(), listDummyShape.begin(), listDummyShape.end());
    for (Shape2D* shape : shapes) {
        // A locked shape keeps its outline; one that goes whole needs none.
        if (!shape || shape->IsLocked() || !HasSelectedOutline(*shape) || !shape->IsNotWhollySelected())
            continue;
        if (!Covered(shapeSnapshots, shape, [](const UndoShapePointLine& snapshot) { return snapshot.GetShape(); }))
            shapeSnapshots.push_back(std::make_unique<UndoShapePointLine>(shape));
    }
}

void Pattern::RemoveSelectedInternalShapes(UndoPatternAndShape& snapshot)
{
    TakeOut(listInnerShape, snapshot.GetRemovedInnerShapes(), InnerShapeGoes);
}

void Pattern::RemoveLinkedInternalShapes(UndoPatternAndShape& snapshot, bool symmetric, bool instanced)
{
    std::vector<UndoPatternAndShape*> ring;
    GetInstanceTwins<UndoPatternAndShape>(&snapshot, ring);
    const std::vector<Shape2D*> removed(snapshot.GetRemovedInnerShapes().begin(),
                                        snapshot.GetRemovedInnerShapes().end());
    for (Shape2D* shape : removed) {
        std::vector<Shape2D*> linked;
        GetLinkedPrimitives<Shape2D>(shape, symmetric, instanced, linked);
        for (Shape2D* twin : linked) {
            auto* owner = twin ? dynamic_cast<Pattern*>(twin->GetParent()) : nullptr;
            if (!owner || owner->listInnerShape.IndexOf(twin) == static_cast<unsigned int>(-1))
                continue;
            std::erase(static_cast<Shape2DList::Base&>(owner->listInnerShape), twin);
            twin->DetachFromParent();
            // Kept with the snapshot of the twin's pattern when the ring has one.
            UndoPatternAndShape* keeper = &snapshot;
            for (UndoPatternAndShape* member : ring)
                if (member && member->GetPattern() == owner)
                    keeper = member;
            keeper->GetRemovedInnerShapes().push_back(twin);
        }
    }
}

void Pattern::RemoveSelectedPrintTextures(UndoPatternAndShape& snapshot)
{
    TakeOut(listPrintTexture, snapshot.GetRemovedPrintTextures(), PrintGoes);
}

void Pattern::RemoveSelectedDummyShapes(UndoPatternAndShape& snapshot)
{
    const std::vector<DummyShape2D*> dummies(listDummyShape.begin(), listDummyShape.end());
    for (DummyShape2D* dummy : dummies) {
        if (!DummyShapeGoes(dummy))
            continue;
        std::erase(listDummyShape, dummy);
        dummy->DetachFromParent();
        snapshot.GetRemovedDummyShapes().push_back(dummy);
    }
}

void Pattern::RemoveSelectedAnnotations(UndoPatternAndShape& snapshot)
{
    TakeOut(listMemo, snapshot.GetRemovedAnnotations(), AnnotationGoes);
}

} // namespace Quilvane
