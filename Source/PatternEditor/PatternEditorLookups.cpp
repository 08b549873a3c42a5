/*
 * Answers read-only questions about the editor's state: which element carries an ID, whether the
 * current shape still belongs to the garment, which piping lies on a pattern, and what the undo
 * stack and copied lists hold. The lookups walk the live pattern, seam group and item lists on
 * each call and keep no index of their own. The two current-shape queries share one search through
 * the patterns' internal shapes.
 */
#include <algorithm>

#include "Source/Cloth/Trim/Piping.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

namespace {

// The pattern of the garment that keeps the shape among its internal
// shapes; null when none does.
Shape2D* OwnerOfInternalShape(const PatternList& patterns, const Shape2D* shape)
{
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : patterns) {
        if (!pattern)
            continue;
        inner.clear();
        pattern->CollectInnerShapes(inner);
        if (std::find(inner.begin(), inner.end(), shape) != inner.end())
            return pattern;
    }
    return nullptr;
}

} // namespace

// Tries the editor's own ID first, then the seam groups, and falls back to the children last, so
// an earlier stage wins if an ID occurs twice.
Element* PatternEditor::FindByID(unsigned int id)
{
    if (id == GetID())
        return static_cast<Transformer2D*>(this);
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        if (Element* found = group->FindByID(id))
            return found;
    }
    return FindInChildren(id);
}

// Compares currentShape by address and does not dereference it, so a pointer whose shape has left
// the garment gives null. For a current internal shape the result is the pattern that holds it.
Shape2D* PatternEditor::GetCurrentPatternIfValid() const
{
    if (!currentShape)
        return nullptr;
    const PatternList& patterns = GetPatterns();
    if (std::find(patterns.begin(), patterns.end(), currentShape) != patterns.end())
        return currentShape;
    return OwnerOfInternalShape(patterns, currentShape);
}

Shape2D* PatternEditor::GetCurrentInternalShapeIfValid() const
{
    if (!currentShape || !OwnerOfInternalShape(GetPatterns(), currentShape))
        return nullptr;
    return currentShape;
}

Piping* PatternEditor::FindPipingByPattern(const Element* pattern)
{
    for (Piping* piping : GetKindItems<Piping>()) {
        if (piping && piping->GetPattern() == pattern)
            return piping;
    }
    return nullptr;
}

float PatternEditor::GetPleatsSewingLength(bool firstSide) const
{
    return editedSeamGroup ? editedSeamGroup->GetSideLength(firstSide ? 0 : 1, false, false) : 0.0f;
}

// A bad index counts as level 0. With withPending the higher level wins: pending 1 and record 3
// give 3, while a negative index gives the pending level alone.
int PatternEditor::GetUndoRecordLevel(bool withPending, int index) const
{
    const UnReFunction* record = index >= 0 && static_cast<size_t>(index) < undoStack.size()
                                     ? undoStack[static_cast<size_t>(index)].get()
                                     : nullptr;
    if (!withPending)
        return record ? record->GetUpdateLevel() : 0;
    if (index < 0)
        return pendingUpdateLevel;
    return std::max(pendingUpdateLevel, record ? record->GetUpdateLevel() : 0);
}

// Appends without clearing out, patterns before internal shapes.
void PatternEditor::GetCopiedShapes(std::vector<Shape2D*>& out) const
{
    out.insert(out.end(), copiedPatterns.begin(), copiedPatterns.end());
    out.insert(out.end(), copiedShapes.begin(), copiedShapes.end());
}

bool PatternEditor::HasSelectedClosedInternalShapeOnly() const
{
    bool closedFound = false;
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        // One selected pattern rejects the whole answer, even after a closed shape was found, so
        // the loop must visit every pattern. Selected open shapes do not reject it.
        if (pattern->IsSelected())
            return false;
        inner.clear();
        pattern->CollectInnerShapes(inner);
        for (const Shape2D* shape : inner)
            closedFound = closedFound || (shape && shape->IsSelected() && shape->GetLineList().IsClosed());
    }
    return closedFound;
}

} // namespace Quilvane
