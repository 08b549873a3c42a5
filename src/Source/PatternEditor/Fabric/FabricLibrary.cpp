/*
 * Works on ordered lists of shared fabrics: lookup, selection, usage flags, reset, and loading one
 * file into a whole list. Entries are references, so a change made through one list shows in each
 * other list holding that fabric. Usage flags are rebuilt by clearing them first and then walking
 * the patterns that GarmentPatterns gathers. Reset and load keep the old values beside the changed
 * fabrics and give them to the undo stack, if there is one, as a single record. While a load
 * collects states it moves the Library's current colourway, so it has to switch back before going
 * on.
 */
#include "Source/PatternEditor/Fabric/FabricLibrary.h"

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/FabricLibrary";

// The patterns of the pattern editor, then (withController) those of the
// cloth controller.
std::vector<Pattern*> GarmentPatterns(bool withController)
{
    const Library* library = Library::GetInstance();
    std::vector<Pattern*> patterns;
    library->CollectPatternEditorPatterns(patterns);
    // The controller is tested before its items are asked for; otherwise cloth stays null and the
    // result holds the editor's patterns alone.
    const ClothItems* cloth =
        withController && library->GetClothController() != nullptr ? library->GetClothControllerItems() : nullptr;
    if (cloth != nullptr) {
        for (Shape2D* shape : cloth->GetPatterns()) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                patterns.push_back(pattern);
        }
    }
    return patterns;
}

// The current colourway's raw face entries of every fabric, colourway by
// colourway within a fabric; the current colourway is left at the last.
void CollectFaceEntries(const Fabric& fabric, UnReLoadFAB::State& state)
{
    Library* library = Library::GetInstance();
    // At least one round runs, so a count of 0 still collects colourway 0. The caller must switch
    // back afterwards.
    const int colorways = std::max(1, ColorwayInfoList::ColorwayCount());
    for (int i = 0; i < colorways; ++i) {
        library->SwitchColorwayQuietly(i);
        fabric.CollectRawFaceMaterials(state.front, state.back, state.side);
    }
}

} // namespace

FabricLibrary::~FabricLibrary()
{
    // Going through Clear empties each slot before its fabric is released here too, which the
    // vector's own destructor would not do.
    Clear();
}

void FabricLibrary::Clear()
{
    // Each reference is moved out before it is released, so that a fabric
    // that goes never sees itself still listed here.
    for (std::shared_ptr<Fabric>& entry : *this) {
        std::shared_ptr<Fabric> released = std::move(entry);
        released.reset();
    }
    clear();
}

int FabricLibrary::IndexOf(const Fabric* fabric) const
{
    // Compares addresses, not contents; a null argument finds the first null entry.
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i].get() == fabric)
            return static_cast<int>(i);
    }
    return -1;
}

void FabricLibrary::RemoveAt(int index)
{
    // With 3 entries, 0 to 2 are valid. The result is tested again after the assert, so a bad
    // index leaves the list as it is should execution continue.
    const bool valid = index >= 0 && static_cast<size_t>(index) < size();
    kqAssert(valid, kSource, __LINE__);
    if (valid)
        erase(begin() + index);
}

void FabricLibrary::InsertAt(int index, std::shared_ptr<Fabric> fabric)
{
    const bool valid = index >= 0 && static_cast<size_t>(index) <= size();
    kqAssert(valid, kSource, __LINE__);
    if (valid)
        insert(begin() + index, std::move(fabric));
}

void FabricLibrary::CollectSelected(FabricLibrary& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        // A fabric that is selected but not listed is left out. out must be a different list, as
        // appending to the one being walked would invalidate the loop.
        if (fabric && fabric->IsListed() && fabric->IsSelected())
            out.push_back(fabric);
    }
}

void FabricLibrary::DeselectAll()
{
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        if (fabric)
            fabric->Deselect();
    }
}

void FabricLibrary::UpdateInUseFlags(bool editorOnly)
{
    // The clearing is a pass of its own, before any marking. With editorOnly, a listed fabric used
    // just by the cloth controller therefore ends unmarked.
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        if (fabric)
            fabric->SetUsed(false);
    }
    for (Pattern* pattern : GarmentPatterns(!editorOnly)) {
        if (const std::shared_ptr<Fabric> fabric = pattern->GetFabricConst())
            fabric->SetUsed(true);
    }
}

void FabricLibrary::UpdatePatternUsageFlags()
{
    for (const std::shared_ptr<Fabric>& fabric : Library::GetInstance()->GetFabrics()) {
        if (fabric) {
            fabric->SetUsedBySelectedPattern(false);
            fabric->SetUsedBySnapshotPattern(false);
        }
    }
    for (Pattern* pattern : GarmentPatterns(true)) {
        const std::shared_ptr<Fabric> fabric = pattern->GetFabricConst();
        // The flag is only ever raised here, so one selected pattern is enough, whatever the
        // fabric's other patterns say.
        if (fabric && pattern->IsSelected())
            fabric->SetUsedBySelectedPattern(true);
    }
}

void FabricLibrary::ResetFabrics()
{
    FabricLibrary copies;
    FabricLibrary originals;
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        if (!fabric)
            continue;
        // Copied before Reset, since the copy is what the undo record has of the old values. Null
        // entries are skipped for both lists, so copies and originals match index by index.
        copies.push_back(std::make_shared<Fabric>(fabric, false));
        fabric->Reset();
        originals.push_back(fabric);
    }
    Library* library = Library::GetInstance();
    if (!originals.empty()) {
        if (UndoStackHolder* stack = library->GetUndoStackHolder())
            stack->AddUndo(std::make_unique<UnReResetFabric>(nullptr, copies, originals));
    }
}

bool FabricLibrary::LoadFabricFileIntoAll(const QString& path, bool recordUndo, bool showInBrowser, bool physicalOnly)
{
    Library* library = Library::GetInstance();
    {
        // A file that cannot be read is found out before any fabric is
        // touched: nothing changes and no step is recorded.
        Fabric probe;
        // Keeps the user from being told twice: the message box appears only if the read left this
        // false.
        bool reported = false;
        if (!probe.ReadFabricFile(path, physicalOnly, &reported)) {
            if (!reported)
                ShowTypedMessageBox(
                    QCoreApplication::translate("Fabric", "The fabric file could not be read: %1").arg(path), 2);
            return false;
        }
    }
    MainFrameBase* frame = library->GetMainFrame();
    // Remembered so that the end restores the former setting instead of simply switching it on.
    // The early return above comes before this change.
    const bool interaction = library->IsViewInteractionEnabled();
    library->SetViewInteractionEnabled(false);
    const int previous = library->GetCurrentColorwayIndex();
    // One pair of states serves the whole list, and both are filled in the same fabric order.
    UnReLoadFAB::State before;
    UnReLoadFAB::State after;
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        if (recordUndo) {
            UnReLoadFAB::Describe(*fabric, before);
            CollectFaceEntries(*fabric, before);
            // Collecting leaves the last colourway current: with 3 colourways and 1 current, it
            // ends at 2. The file must be read with 1 current again.
            library->SwitchColorwayQuietly(previous);
        }
        // Each fabric reads into a scratch fabric and changes only when the
        // whole file was read.
        fabric->ReadFabricFile(path, physicalOnly);
        fabric->ApplyPhysicalPropertyToPatterns();
        if (recordUndo) {
            UnReLoadFAB::Describe(*fabric, after);
            CollectFaceEntries(*fabric, after);
            library->SwitchColorwayQuietly(previous);
        }
        // Done after the switch back, so that materials and swatches are refreshed under the
        // colourway that was current at the start.
        fabric->UpdatePatternMaterials();
        fabric->RefreshSwatches();
        if (frame != nullptr)
            frame->RefreshFabricItem(fabric.get());
    }
    if (frame != nullptr)
        frame->RebuildColorwayList(true);
    // An empty list with a readable file gets this far and returns true, but leaves no undo step.
    if (recordUndo && !empty()) {
        if (UndoStackHolder* stack = library->GetUndoStackHolder())
            stack->AddUndo(std::make_unique<UnReLoadFAB>(nullptr, *this, before, after, showInBrowser));
    }
    library->SetViewInteractionEnabled(interaction);
    if (frame != nullptr && library->IsPlacementOnFabricMode()) {
        frame->RefreshPlacementFabricList();
        if (!empty())
            frame->SelectPlacementFabric(front());
    }
    return true;
}

} // namespace Quilvane
