/*
 * Swaps whole dummy-shape lists between patterns and the undo record, so that undo and redo are
 * one operation run on opposite data. The constructor takes the lists from before the change,
 * while the patterns already hold the new ones; each Exchange then leaves the state not shown in
 * exchangedLists. Patterns and marks are looked up by ID each time, so one that has gone is passed
 * over. The destructor frees added marks only if the record ends while it owns them.
 */
#include "Source/PatternEditor/UnRe/UnReChangeChalkShape.h"

#include <algorithm>

#include <QDebug>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

namespace {

const char* const kSource = "UndoFunctions";

template <typename T>
T* FindElement(uint32_t id)
{
    return dynamic_cast<T*>(UIDElement::GetInstance()->Find(id));
}

} // namespace

UnReChangeChalkShape::UnReChangeChalkShape(Editor2D* editor, std::unique_ptr<HierarchyDeposit> before,
                                           std::unique_ptr<HierarchyDeposit> after,
                                           const std::vector<Pattern*>& patterns,
                                           std::vector<DummyShape2DList> listsBefore,
                                           const std::vector<DummyShape2DList>& newLists,
                                           std::vector<SelectedElement> selectionBefore,
                                           std::vector<SelectedElement> selectionAfter)
    : UnReFunctionCloth(editor)
    , selectionBefore(std::move(selectionBefore))
    , selectionAfter(std::move(selectionAfter))
    , hierarchyBefore(std::move(before))
    , hierarchyAfter(std::move(after))
{
    // Checked before anything is indexed: Exchange uses one index for patternIds and
    // exchangedLists. Returning here leaves both empty, and newShapeIds too, so the loops of
    // Exchange and the destructor have nothing to visit.
    if (listsBefore.size() != patterns.size() || newLists.size() != patterns.size() ||
        std::find(patterns.begin(), patterns.end(), nullptr) != patterns.end()) {
        qCWarning(lcModel) << "UnReChangeChalkShape: the lists do not match the patterns; nothing is recorded";
        return;
    }
    for (Pattern* pattern : patterns)
        patternIds.push_back(pattern->GetID());
    exchangedLists = std::move(listsBefore);
    for (const DummyShape2DList& list : newLists) {
        for (DummyShape2D* shape : list) {
            if (shape)
                newShapeIds.push_back(shape->GetID());
        }
    }
    RestoreSelectionInViews(editor, this->selectionAfter);
}

UnReChangeChalkShape::~UnReChangeChalkShape()
{
    // While the change is in force the patterns list the marks, so the record must not free them.
    if (!OwnsAddedItems())
        return;
    // Undone: the added marks are in no pattern's list, but a pattern's own
    // store may still hold them and frees them itself.
    std::vector<DummyShape2D*> held;
    // The stores of all recorded patterns are gathered before the first delete, since a mark found
    // in any of them would otherwise be freed twice.
    for (uint32_t id : patternIds) {
        if (auto* pattern = FindElement<Pattern>(id))
            held.insert(held.end(), pattern->listDummyShapeOwned.begin(), pattern->listDummyShapeOwned.end());
    }
    for (uint32_t id : newShapeIds) {
        auto* shape = FindElement<DummyShape2D>(id);
        if (shape && std::find(held.begin(), held.end(), shape) == held.end())
            delete shape;
    }
}

void UnReChangeChalkShape::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

void UnReChangeChalkShape::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Exchange(editor, true);
}

void UnReChangeChalkShape::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Exchange(editor, false);
}

void UnReChangeChalkShape::Exchange(Editor2D* editor, bool undo)
{
    // The deposit belongs to the state being entered; without one the transformer tree stays as it
    // is.
    if (const HierarchyDeposit* deposit = undo ? hierarchyBefore.get() : hierarchyAfter.get())
        deposit->Restore();
    // The marks are reached by ID, so this works in both directions, whether or not a pattern
    // lists them at the moment.
    for (uint32_t id : newShapeIds) {
        if (auto* shape = FindElement<DummyShape2D>(id)) {
            for (Line* line : shape->GetLineList())
                line->ClearMeshPoints();
        }
    }
    for (size_t i = 0; i < patternIds.size(); ++i) {
        auto* pattern = FindElement<Pattern>(patternIds[i]);
        // Skipping keeps the index in step, so later patterns still meet their own lists.
        if (!pattern)
            continue;
        kqAssert(!pattern->listInnerShape.OwnsItems(), kSource, __LINE__);
        // With [a] before and [a, b] after, the record starts with [a]; undo gives the pattern [a]
        // and keeps [a, b], and redo swaps them back. Undo and redo must therefore alternate.
        pattern->listDummyShape.swap(exchangedLists[i]);
    }
    RestoreSelectionInViews(editor, undo ? selectionBefore : selectionAfter);
}

} // namespace Quilvane
