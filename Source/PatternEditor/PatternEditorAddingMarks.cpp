// The adders through which the tools put single kinds of items into the
// garment: bastings and tacks, 3D measures, button arbiters and cut lines;
// and the sewing of one shape along another.
#include <memory>

#include <QCoreApplication>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Symmetry.h"
#include "Source/PatternEditor/Basting.h"
#include "Source/PatternEditor/CutLineShape.h"
#include "Source/PatternEditor/FabricLibrary.h"
#include "Source/PatternEditor/GarmentMeasure.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/SeamLine.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnReAddDeleteCutLineShapeOnAvatar.h"
#include "Source/PatternEditor/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnReSelectionAvatar.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/PatternEditorAddingMarks";

// The items of the set enter the garment selected, with no fabrics, styles
// or symmetry links of their own.
void AddThroughContainer(PatternEditor& editor, ClothItems& items, UnReMultipleOperations* outer)
{
    editor.AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                              PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, outer, QString());
}

// A seam line along the whole open outline of the shape.
SeamLine AlongWholeShape(Shape2D* shape)
{
    SeamLine line;
    const LineList& outline = shape->GetLineList();
    // front() and back() need at least one line, so a shape with an empty outline gives back the
    // default-constructed seam line, with Setup never called on it.
    if (!outline.empty())
        line.Setup(shape, vec3(0.0f, 0.0f, 0.0f), outline.front(), outline.back(), 0.0f, 1.0f, true);
    return line;
}

} // namespace

// The whole list goes through one container call, and outer is handed on unchanged. An empty list
// returns first, so it touches neither the garment nor outer.
void PatternEditor::AddBastings(const std::vector<Basting*>& bastings, UnReMultipleOperations* outer)
{
    if (bastings.empty())
        return;
    ClothItems items;
    items.GetBastings() = bastings;
    AddThroughContainer(*this, items, outer);
}

void PatternEditor::AddBasting(Basting* basting, UnReMultipleOperations* outer)
{
    AddBastings({basting}, outer);
}

void PatternEditor::Add3DGarmentMeasures(const std::vector<GarmentMeasure*>& measures, UnReMultipleOperations* outer)
{
    if (measures.empty())
        return;
    ClothItems items;
    items.GetGarmentMeasures() = measures;
    AddThroughContainer(*this, items, outer);
}

void PatternEditor::Add3DGarmentMeasure(GarmentMeasure* measure, UnReMultipleOperations* outer)
{
    Add3DGarmentMeasures({measure}, outer);
}

void PatternEditor::AddButtonArbiters(const std::vector<ButtonArbiter*>& arbiters, UnReMultipleOperations* outer)
{
    if (arbiters.empty())
        return;
    // The container call records into this local group whether or not there is an outer one; where
    // the group ends up is decided afterwards.
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    ClothItems items;
    items.GetKindItems<ButtonArbiter>() = arbiters;
    AddThroughContainer(*this, items, group.get());
    // The arbiters hold no button items yet: no 3D button position to reset.
    if (outer) {
        outer->Add(std::move(group));
        return;
    }
    // Without an outer group, the step is recorded only if the container call put something into
    // it. An empty group is destroyed with the unique_ptr, so no undo step appears that changes
    // nothing. release() gives the group up to AddUndo.
    if (group->Count() > 0)
        AddUndo(group.release());
}

void PatternEditor::AddCutLineShapes(const std::vector<CutLineShape*>& shapes, UnReMultipleOperations* outer)
{
    // Each shape goes where it lies: a tool may hand shapes on an avatar and
    // on the cloth together.
    std::vector<CutLineShape*> onAvatar;
    ClothItems onCloth;
    for (CutLineShape* shape : shapes) {
        if (!shape)
            continue;
        if (shape->IsOnAvatar())
            onAvatar.push_back(shape);
        else
            onCloth.GetCutLineShapes().push_back(shape);
    }
    // A list that is empty or holds only nulls ends here, before any selection changes or any
    // record is made.
    if (onAvatar.empty() && onCloth.GetCutLineShapes().empty())
        return;

    // Both kinds at once make one step.
    std::unique_ptr<UnReMultipleOperations> both;
    // A null target leaves the recording to the one call that runs. With two shapes on an avatar,
    // one on the cloth and no outer, both calls record into the new group and AddUndo runs once
    // below. With only the two avatar shapes, target stays null and AddCutLineShapesOnAvatar adds
    // its own step.
    UnReMultipleOperations* target = outer;
    if (!outer && !onAvatar.empty() && !onCloth.GetCutLineShapes().empty()) {
        both = std::make_unique<UnReMultipleOperations>(this, QString());
        target = both.get();
    }
    if (!onAvatar.empty())
        AddCutLineShapesOnAvatar(onAvatar, target);
    if (!onCloth.GetCutLineShapes().empty())
        AddThroughContainer(*this, onCloth, target);
    // The group exists only when outer is null, so a caller's group never gets the same change a
    // second time as a separate step.
    if (both)
        AddUndo(both.release());
}

// A null shape becomes a list of one null, which the sorting loop skips, so nothing is added or
// recorded.
void PatternEditor::AddCutLineShape(CutLineShape* shape, UnReMultipleOperations* outer)
{
    AddCutLineShapes({shape}, outer);
}

// The shapes are dereferenced without a test, so the list must hold no nulls; AddCutLineShapes
// filters them out before calling. The avatar's shapes are added directly to its root here instead
// of through ClothItems, so this method also builds its own records for the addition and for the
// selection change.
void PatternEditor::AddCutLineShapesOnAvatar(const std::vector<CutLineShape*>& shapes, UnReMultipleOperations* outer)
{
    Library* library = Library::GetInstance();
    // The old selection has to be collected before ClearSelection, or the selection record would
    // have nothing to go back to.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (CutLineShape* shape : shapes) {
        AvatarRoot* root = shape->GetAvatarRoot();
        kqAssert(root != nullptr, kSource, __LINE__);
        if (!root)
            continue;
        root->AddCutLineShape(shape);
        shape->Select();
    }
    // Collected only after the loop, so that it holds the newly selected shapes.
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);

    auto group =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("PatternEditor", "Line (Avatar)"));
    // The addition and the selection change share one group, so they are undone and redone as a
    // single step. The two lists are moved because nothing reads them afterwards.
    group->Add(std::make_unique<UnReAddDeleteCutLineShapeOnAvatar>(this, QString(), shapes, true));
    group->Add(std::make_unique<UnReSelectionAvatar>(this, std::move(before), std::move(after)));
    if (outer)
        outer->Add(std::move(group));
    else
        AddUndo(group.release());
}

// This only builds the seam group and appends it to out; it neither puts it into the garment nor
// records undo, which is left to the caller. LayerClone, for one, collects the groups in its
// ClothItems and adds them together with the clones. It calls this once for the pattern and once
// for each child shape, so a pattern with two cloneable children yields three groups. If either
// shape is null, out stays as it was.
void PatternEditor::SewLinePair(Shape2D* first, Shape2D* second, SeamLinePairGroupList& out)
{
    if (!first || !second)
        return;
    auto* pair = new SeamLinePair(AlongWholeShape(first), AlongWholeShape(second));
    SeamLinePairGroup* group = SeamLinePairGroup::ConstructFromPair(pair, false, true);
    // Each call asks the library for the next palette colour, so the colour is chosen per group
    // and not per batch.
    group->SetColor(Library::GetInstance()->NextPaletteColor(true));
    group->SetShowSeam(true);
    out.push_back(group);
}

} // namespace Quilvane
