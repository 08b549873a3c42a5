/*
 * Removes selected garment measures, trims and zippers as undoable steps. Measures and trims go
 * through RecordRemoval, whose callback moves the pointers from the editor's list to the removed
 * set that the undo record is made from. Zippers take another way: they leave their list first,
 * their teeth patterns are selected, and the general deletion then finds the missing zippers by
 * comparing the garment with a snapshot.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The slider can be selected alone, and that is enough to make the whole zipper go.
bool IsZipperSelected(const Zipper* zipper)
{
    return zipper && (zipper->IsSelected() || zipper->IsSliderSelected());
}

} // namespace

void PatternEditor::DeleteSelectedGarmentMeasures()
{
    std::vector<GarmentMeasure*>& measures = GetGarmentMeasures();
    // Without this test a step that removes nothing would reach the undo stack.
    if (std::none_of(measures.begin(), measures.end(),
                     [](const GarmentMeasure* measure) { return measure && measure->IsSelected(); }))
        return;
    // The measures tools keep their selection.
    AddUndo(
        RecordRemoval(QCoreApplication::translate("PatternEditor", "Delete"), false, [&measures](ClothItems& removed) {
            std::erase_if(measures, [&removed](GarmentMeasure* measure) {
                if (!measure || !measure->IsSelected())
                    return false;
                // The pointer moves over and the measure is not freed, since undo has to put the
                // same object back.
                removed.GetGarmentMeasures().push_back(measure);
                return true;
            });
        }).release());
}

void PatternEditor::DeleteTrims(std::vector<TrimObject*> trims, UnReMultipleOperations* parent)
{
    if (trims.empty())
        return;
    std::unique_ptr<UnReFunction> record =
        RecordRemoval(QCoreApplication::translate("PatternEditor", "Delete Trim"), true, [&](ClothItems& removed) {
            std::vector<TrimObject*>& list = GetKindItems<TrimObject>();
            // Only a trim that was really in the garment's list is noted as removed. If the same
            // trim is passed twice, the second erase returns 0 and it is not listed again.
            for (TrimObject* trim : trims)
                if (std::erase(list, trim) > 0)
                    removed.GetKindItems<TrimObject>().push_back(trim);
        });
    if (parent)
        parent->Add(std::move(record));
    else
        AddUndo(record.release());
}

bool PatternEditor::HasSelectedTrim() const
{
    const std::vector<TrimObject*>& trims = GetKindItems<TrimObject>();
    return std::any_of(trims.begin(), trims.end(), [](const TrimObject* trim) { return trim && trim->IsSelected(); });
}

void PatternEditor::DeleteSelectedTrims()
{
    std::vector<TrimObject*> selected;
    for (TrimObject* trim : GetKindItems<TrimObject>())
        if (trim && trim->IsSelected())
            selected.push_back(trim);
    DeleteTrims(std::move(selected), nullptr);
}

bool PatternEditor::HasSelectedZipper() const
{
    const std::vector<Zipper*>& zippers = GetKindItems<Zipper>();
    return std::any_of(zippers.begin(), zippers.end(), IsZipperSelected);
}

void PatternEditor::DeleteSelectedZippers()
{
    std::vector<SelectedElement> before;
    Library::GetInstance()->CollectSelectedElements(before);
    // Has to be taken while the zippers are still listed: DeleteClothItems treats as removed
    // whatever the snapshot holds and the garment no longer does.
    const ClothItems snapshot(*this);
    // The zippers leave before the deletion, which records them with the
    // rest as removed since the snapshot; their teeth strips, selected, go
    // in it with what hangs on them.
    std::erase_if(GetKindItems<Zipper>(), [](Zipper* zipper) {
        if (!IsZipperSelected(zipper))
            return false;
        for (int side = 0; side < Zipper::kSideCount; ++side)
            if (Pattern* teeth = zipper->GetTeethPattern(side))
                teeth->SelectUnlessLinkedSelected();
        return true;
    });
    // The selection passed was collected before the teeth strips joined it, so the strips are not
    // part of it unless they were selected already.
    DeleteClothItems(snapshot, before, nullptr);
}

} // namespace Quilvane
