/*
 * Deletes fabrics, puts an image on one face of them and assigns a fabric to patterns, each as one
 * undoable step. The input is sifted first: null, repeated or unaffected entries drop out, and if
 * none remain the edit returns false with nothing changed or recorded. What the undo record needs
 * from before is captured ahead of the change, so the order of steps matters throughout.
 * DeleteFabric refuses to remove the last listed fabric and otherwise relies on DeleteFabrics,
 * which can also add its record to a caller's group.
 */
#include "Source/PatternEditor/Fabric/FabricListEdits.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeFabric.h"
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"
#include "Source/PatternEditor/UnRe/UnReDeleteFabricList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// With a group the record becomes part of that larger step and the stack is not touched. With
// neither group nor stack it is destroyed on return, and the edit stands without undo.
void Push(std::unique_ptr<UnReFunction> record, UnReMultipleOperations* group)
{
    if (group != nullptr) {
        group->Add(std::move(record));
        return;
    }
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::move(record));
}

} // namespace

int CountListedFabrics()
{
    const FabricLibrary& listed = Library::GetInstance()->GetListedFabrics();
    // Entries can be null or no longer listed, so the list's size is not the answer: 4 entries
    // with one null and one unlisted count as 2.
    return static_cast<int>(std::count_if(listed.begin(), listed.end(), [](const std::shared_ptr<Fabric>& fabric) {
        return fabric && fabric->IsListed();
    }));
}

void SelectAsCurrentFabric(Fabric& fabric)
{
    // The select operation passes over a fabric that is selected already.
    if (fabric.IsSelected())
        fabric.Deselect();
    fabric.SelectUnlessLinkedSelected();
}

bool DeleteFabrics(const FabricLibrary& fabrics, UnReMultipleOperations* group)
{
    FabricLibrary deleted;
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        // Keeps the order and drops repeats: {A, null, B, A} with A and B listed gives {A, B}.
        if (fabric && fabric->IsListed() && std::find(deleted.begin(), deleted.end(), fabric) == deleted.end())
            deleted.push_back(fabric);
    }
    if (deleted.empty())
        return false;

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> selectionBefore;
    library->CollectSelectedElements(selectionBefore);
    const std::shared_ptr<Fabric> currentBefore = library->GetCurrentFabric();
    // Asked before ClearSelection below, after which the answer would be lost.
    const bool anySelected = std::any_of(deleted.begin(), deleted.end(),
                                         [](const std::shared_ptr<Fabric>& fabric) { return fabric->IsSelected(); });
    // True for each entry, because only listed fabrics got into deleted.
    std::vector<bool> listedBefore(deleted.size(), true);

    library->ClearSelection();
    UnReDeleteFabricList::Unlist(deleted);
    MainFrameBase* frame = library->GetMainFrame();
    if (anySelected && frame != nullptr)
        frame->ClearFabricCurrent();
    // If the current fabric was deleted, the first one still listed takes over. This must follow
    // Unlist, or the search could pick a deleted fabric: deleting A and B from {A, B, C} with A
    // current selects C. If none is left, nothing is selected.
    if (std::find(deleted.begin(), deleted.end(), currentBefore) != deleted.end()) {
        const FabricLibrary& listed = library->GetListedFabrics();
        auto next = std::find_if(listed.begin(), listed.end(),
                                 [](const std::shared_ptr<Fabric>& fabric) { return fabric && fabric->IsListed(); });
        if (next != listed.end())
            (*next)->SelectUnlessLinkedSelected();
    }
    // Taken after the replacement is selected, so the record's later state includes it, as does
    // the current fabric read below.
    std::vector<SelectedElement> selectionAfter;
    library->CollectSelectedElements(selectionAfter);

    Push(std::make_unique<UnReDeleteFabricList>(library->GetPatternEditor(), deleted, listedBefore, currentBefore,
                                                library->GetCurrentFabric(), selectionBefore, selectionAfter),
         group);
    if (frame != nullptr) {
        frame->RebuildFabricList(true);
        frame->RebuildColorwayList(true);
    }
    return true;
}

bool DeleteFabric(const std::shared_ptr<Fabric>& fabric)
{
    // The count looks at the whole list, not at the argument; a null or unlisted fabric passes
    // here and is turned down by DeleteFabrics.
    if (CountListedFabrics() < 2)
        return false;
    return DeleteFabrics(FabricLibrary{fabric});
}

bool ApplyImageToFabrics(const QString& path, const FabricLibrary& fabrics, unsigned int face)
{
    std::vector<FaceMaterial*> materials;
    FabricLibrary changedFabrics;
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        FaceMaterial* material = fabric ? fabric->GetFaceMaterial(face) : nullptr;
        // Repeats are judged by face material, not by fabric, so a material reached twice gets the
        // image once. Both lists grow together and match index by index.
        if (material == nullptr || std::find(materials.begin(), materials.end(), material) != materials.end())
            continue;
        materials.push_back(material);
        changedFabrics.push_back(fabric);
    }
    if (materials.empty())
        return false;

    Library* library = Library::GetInstance();
    std::vector<Texture*> loaded;
    // Every texture is loaded before any material changes. If the third of three fails, the counts
    // taken on the first two are given back and the faces are still as they were.
    for (size_t i = 0; i < materials.size(); ++i) {
        Texture* texture = library->AddTexture(path);
        if (texture == nullptr) {
            for (Texture* taken : loaded)
                taken->DecreaseReferCount();
            library->PurgeUnreferencedTextures();
            qCWarning(lcModel, "Image not applied to the fabrics (it cannot be read): %s", qUtf8Printable(path));
            return false;
        }
        // The record's count.
        texture->IncreaseReferCount();
        loaded.push_back(texture);
    }

    std::vector<Texture*> oldTextures;
    std::vector<UnReChangeFaceMaterialTexture::NormalMapState> statesBefore;
    // The old textures are counted before AddTexture replaces them, so they stay referenced for
    // the undo record. A face without a texture adds a null, which keeps the indices in step with
    // materials.
    for (FaceMaterial* material : materials) {
        Texture* old = material->GetBaseTexture();
        if (old != nullptr)
            old->IncreaseReferCount();
        oldTextures.push_back(old);
        statesBefore.push_back(UnReChangeFaceMaterialTexture::StateOf(*material));
    }
    for (size_t i = 0; i < materials.size(); ++i) {
        loaded[i]->SetTextureType(kTextureBaseColor);
        materials[i]->AddTexture(loaded[i], true);
    }
    for (const std::shared_ptr<Fabric>& fabric : changedFabrics) {
        fabric->UpdatePatternMaterials();
        fabric->RefreshSwatches();
    }

    if (UndoStackHolder* stack = library->GetUndoStackHolder()) {
        // The texture lists are moved into the record together with the counts taken above, so
        // this branch must not decrease them.
        stack->AddUndo(std::make_unique<UnReChangeFaceMaterialTexture>(
            library->GetPatternEditor(), QCoreApplication::translate("Library", "Change Texture"), materials,
            std::vector<FaceMaterial*>{}, std::move(oldTextures), std::move(loaded), std::move(statesBefore),
            kTextureBaseColor, static_cast<int>(face)));
    } else {
        // No record will hold the counts, so they are given back here, before the purge looks for
        // textures without references.
        for (Texture* texture : oldTextures) {
            if (texture != nullptr)
                texture->DecreaseReferCount();
        }
        for (Texture* texture : loaded)
            texture->DecreaseReferCount();
        library->PurgeUnreferencedTextures();
    }
    library->RedrawViews();
    return true;
}

bool AssignFabricToPatterns(const std::vector<FabricShape2D*>& patterns, const std::shared_ptr<Fabric>& fabric)
{
    if (!fabric)
        return false;
    Library* library = Library::GetInstance();
    // The five lists are parallel: entry i of each belongs to the same pattern.
    std::vector<FabricShape2D*> shapes;
    std::vector<int> indicesBefore;
    std::vector<int> indicesAfter;
    std::vector<std::shared_ptr<Fabric>> fabricsBefore;
    std::vector<std::shared_ptr<Fabric>> fabricsAfter;
    for (FabricShape2D* pattern : patterns) {
        if (pattern == nullptr || std::find(shapes.begin(), shapes.end(), pattern) != shapes.end())
            continue;
        const std::shared_ptr<Fabric> before = pattern->HasFabric() ? pattern->GetFabric() : nullptr;
        // A pattern that already has this fabric is passed over, so assigning it again makes no
        // undo step.
        if (before == fabric)
            continue;
        pattern->SetFabric(fabric);
        shapes.push_back(pattern);
        // The old index is looked up from the saved reference, as the pattern itself already
        // answers with the new fabric.
        indicesBefore.push_back(library->GetFabricIndex(before));
        indicesAfter.push_back(pattern->GetFabricIndex());
        fabricsBefore.push_back(before);
        fabricsAfter.push_back(fabric);
    }
    if (shapes.empty())
        return false;
    if (UndoStackHolder* stack = library->GetUndoStackHolder()) {
        stack->AddUndo(std::make_unique<UnReChangeFabric>(library->GetPatternEditor(), indicesBefore, indicesAfter,
                                                          shapes, fabricsBefore, fabricsAfter));
    }
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshFabricListState();
    library->RedrawViews();
    return true;
}

} // namespace Quilvane
