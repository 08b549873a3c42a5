/*
 * Moves patterns between their old fabrics and a new one. The fabric list and the current fabric
 * are swapped with the record's copies, so undo and redo must alternate. The patterns' fabrics are
 * instead looked up by index from one of two kept lists. These indices count in the fabric list of
 * their own state, which is why the list is exchanged before any pattern is set.
 */
#include "Source/PatternEditor/UnRe/UnReAssignToNewFabric.h"

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/UnRe/UnReFabricList.h"

namespace Quilvane {

namespace {

// Front, back and side.
constexpr int kFaceCount = 3;

void RefreshTextureMapping(FabricShape2D& shape)
{
    // Done for all three faces whenever a shape's fabric has changed, as the texture coordinates
    // are to fit the new fabric.
    for (int face = 0; face < kFaceCount; ++face)
        shape.UpdateTextureCoordinates(face);
}

void ShowSelection(const std::vector<SelectedElement>& selection)
{
    // An empty selection passes null, so the panel does not go on showing an element of the state
    // just left.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->ShowItemProperties(selection.empty() ? nullptr : selection.front().GetElement());
}

void RebuildLists()
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        frame->RebuildFabricList(true);
        frame->RebuildColorwayList(true);
    }
}

} // namespace

UnReAssignToNewFabric::UnReAssignToNewFabric(
    Editor2D* editor, const FabricLibrary& listedBefore, const std::shared_ptr<Fabric>& newFabric,
    const std::shared_ptr<Fabric>& currentBefore, const std::vector<int>& indicesBefore,
    const std::vector<int>& indicesAfter, const std::vector<FabricShape2D*>& changed,
    const std::vector<SelectedElement>& selectionBefore, const std::vector<SelectedElement>& selectionAfter)
    : UnReFunctionCloth(editor, QCoreApplication::translate("Library", "Assign to New Fabric"))
    , otherFabricList(listedBefore)
    , newFabric(newFabric)
    , otherCurrentFabric(currentBefore)
    , indicesBefore(indicesBefore)
    , indicesAfter(indicesAfter)
    , selectionBefore(selectionBefore)
    , selectionAfter(selectionAfter)
{
    // A null shape still gets an entry, so patterns[i] keeps matching index i of both index lists.
    for (FabricShape2D* shape : changed) {
        patterns.emplace_back(shape);
        if (shape != nullptr)
            RefreshTextureMapping(*shape);
    }
    ShowSelection(selectionAfter);
    RebuildLists();
}

void UnReAssignToNewFabric::UndoChange(Editor2D* /*editor*/)
{
    Exchange(indicesBefore, selectionBefore);
}

void UnReAssignToNewFabric::RedoChange(Editor2D* /*editor*/)
{
    Exchange(indicesAfter, selectionAfter);
}

void UnReAssignToNewFabric::Exchange(const std::vector<int>& indices, const std::vector<SelectedElement>& selection)
{
    // Has to come first. If the new fabric is the fifth in the list, index 4 finds it on redo just
    // because the list has been exchanged by then.
    ExchangeFabricListAndCurrent(otherFabricList, otherCurrentFabric);
    Library* library = Library::GetInstance();

    // Stops at the shorter of the two lists, so a pattern without an index keeps its fabric.
    for (size_t i = 0; i < patterns.size() && i < indices.size(); ++i) {
        // An element that is gone or is no fabric shape is skipped; the others still use their own
        // index.
        auto* shape = dynamic_cast<FabricShape2D*>(patterns[i].GetElement());
        if (shape == nullptr)
            continue;
        // A pattern that had no fabric of the list keeps the one it has now.
        std::shared_ptr<Fabric> fabric = library->GetFabric(indices[i]);
        if (!fabric)
            continue;
        shape->SetFabric(fabric);
        RefreshTextureMapping(*shape);
    }

    // Selection and panels come after the fabrics, so they show the values of the restored state.
    Quilvane::RestoreSelection(selection);
    ShowSelection(selection);
    RebuildLists();
}

} // namespace Quilvane
