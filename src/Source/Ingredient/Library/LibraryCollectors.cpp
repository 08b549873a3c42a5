// Collectors of the selection and of the document's lists, scene props and
// sketch editors. Collectors append to the caller's vector in the order of
// the list they walk.
#include <algorithm>

#include "Source/Common/FileUtility.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"

namespace Quilvane {

namespace {

// T comes from the output vector, so the list may be of any type whose items convert to T*. Empty
// entries are skipped, and what the vector already holds stays in front.
template <class T, class List>
void CollectSelected(const List& list, std::vector<T*>& out)
{
    for (T* item : list) {
        if (item != nullptr && item->IsSelected())
            out.push_back(item);
    }
}

// The template parameter hides the class of the same name here and stands for a style list. IsUsed
// is only read, so its marks must be current before the call; both callers refresh them first.
template <class Library>
void CollectListedUsed(const Library& list, Library& out)
{
    for (auto* style : list) {
        if (style != nullptr && style->IsListed() && style->IsUsed())
            out.push_back(style);
    }
}

} // namespace

// The walk covers the UIDElement registry instead of the document's own lists, and each element
// decides itself what it adds to the vector.
void Library::CollectSelectedElements(std::vector<SelectedElement>& out) const
{
    for (const auto& [id, element] : UIDElement::GetInstance()->Elements()) {
        if (element != nullptr)
            element->CollectSelectionStates(out);
    }
}

void Library::CollectSelectedPans(std::vector<Pan*>& out) const
{
    CollectSelected(stores->pans, out);
}

void Library::CollectSelectedArrangements(std::vector<Arrangement*>& out) const
{
    CollectSelected(stores->arrangements, out);
}

void Library::SetArrangementsState(int value)
{
    for (Arrangement* arrangement : stores->arrangements) {
        if (arrangement != nullptr)
            arrangement->SetActiveMark(value);
    }
}

void Library::CollectSelectedFabrics(FabricLibrary& out) const
{
    stores->fabrics->CollectSelected(out);
}

// Walks the full fabric list and tests IsListed on each entry, whereas
// CollectSelectedListedFabrics walks the separate listed list. The used marks are taken as they
// stand; unlike the button style collectors, nothing is refreshed here.
void Library::CollectUsedFabrics(FabricLibrary& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabrics) {
        if (fabric && fabric->IsListed() && fabric->IsUsed())
            out.push_back(fabric);
    }
}

void Library::CollectFlaggedFabrics(FabricLibrary& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabrics) {
        if (fabric && fabric->IsListed() && fabric->IsMarkedForSaving())
            out.push_back(fabric);
    }
}

void Library::CollectSelectedListedFabrics(FabricLibrary& out) const
{
    stores->listedFabrics->CollectSelected(out);
}

// Empties only the listed view; the document's full fabric list keeps its entries.
void Library::ClearListedFabrics()
{
    stores->listedFabrics->Clear();
}

void Library::SetFabricPresetNames(const QStringList& names)
{
    stores->fabricPresetNames = names;
    // The first preset list caches the presets read, one slot per name.
    stores->fabricPresets[0]->Clear();
    // The list must be cleared before this resize, which alone would keep old slots: after five
    // cached presets and three new names, slots 0 to 2 would still answer with fabrics read under
    // the old names.
    stores->fabricPresets[0]->resize(static_cast<size_t>(names.size()));
}

// Presets are read on first request and then served from the cache, so callers asking for the same
// index share one Fabric. The result is null only when there are no preset names.
std::shared_ptr<Fabric> Library::GetFabricPreset(int index)
{
    if (stores->fabricPresetNames.isEmpty())
        return nullptr;
    // An index out of range falls back to the first preset: with three names, both -1 and 3 give
    // preset 0.
    if (index < 0 || index >= stores->fabricPresetNames.size())
        index = 0;
    FabricLibrary& cache = *stores->fabricPresets[0];
    // Clear() empties the preset lists but leaves the names, so the cache can be shorter than the
    // name list. Without growing it the slot access below would run past its end.
    if (cache.size() < static_cast<size_t>(stores->fabricPresetNames.size()))
        cache.resize(static_cast<size_t>(stores->fabricPresetNames.size()));
    // Held by reference so that the assignment below fills the cache itself.
    std::shared_ptr<Fabric>& slot = cache[static_cast<size_t>(index)];
    if (!slot) {
        auto fabric = std::make_shared<Fabric>();
        fabric->ReadFabricFile(EnsureTrailingSlash(GetLastFolderPath(kFolderPhysicalPropertyPreset)) +
                                   stores->fabricPresetNames[index],
                               true);
        slot = fabric;
    }
    return slot;
}

// Compares against the file name without its last extension, with case respected: "Denim.v2.fab"
// is found as "Denim.v2", not as "Denim". The index returned fits GetFabricPreset, but -1 must be
// caught first, since that method would turn it into the first preset.
int Library::FindFabricPreset(const QString& name) const
{
    for (qsizetype i = 0; i < stores->fabricPresetNames.size(); ++i) {
        const QString& file = stores->fabricPresetNames[i];
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        if ((dot < 0 ? file : file.left(dot)) == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Searches the second preset list by the name each fabric carries, not by file name. The index is
// a position in that list and does not fit GetFabricPreset, which serves the first one.
int Library::FindFabricFileIndex(const QString& name) const
{
    const FabricLibrary& list = *stores->fabricPresets[1];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->GetFabricName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Asks the document's full style list; GetSelectedButtonHeadStyles puts the same question to the
// listed view.
void Library::CollectSelectedButtonStyles(std::vector<ButtonHeadStyle*>& out) const
{
    stores->buttonStyles.CollectListedSelected(out);
}

void Library::CollectSelectedButtonHoleStyles(std::vector<ButtonHoleStyle*>& out) const
{
    stores->buttonHoleStyles.CollectListedSelected(out);
}

void Library::CollectSelectedTrimStyles(std::vector<ButtonStyleBase*>& out) const
{
    // Typed vectors are needed because a vector of base pointers cannot be passed where a vector
    // of derived pointers is expected. The inserts below convert each pointer and put heads before
    // holes.
    std::vector<ButtonHeadStyle*> heads;
    std::vector<ButtonHoleStyle*> holes;
    CollectSelectedButtonStyles(heads);
    CollectSelectedButtonHoleStyles(holes);
    out.insert(out.end(), heads.begin(), heads.end());
    out.insert(out.end(), holes.begin(), holes.end());
}

void Library::GetSelectedButtonHeadStyles(std::vector<ButtonHeadStyle*>& out) const
{
    stores->listedButtonStyles.CollectListedSelected(out);
}

void Library::GetSelectedButtonHoleStyles(std::vector<ButtonHoleStyle*>& out) const
{
    stores->listedButtonHoleStyles.CollectListedSelected(out);
}

// The in-use marks are computed afresh, over the cloth too, so that a save
// stores exactly the styles the garment's buttons and buttonholes use.
void Library::CollectUsedButtonStyles(ButtonHeadStyleLibrary& out) const
{
    // Must run before the collecting, which reads the marks this call brings up to date.
    stores->buttonStyles.RefreshStyles(false);
    CollectListedUsed(stores->buttonStyles, out);
}

void Library::CollectUsedButtonHoleStyles(ButtonHoleStyleLibrary& out) const
{
    stores->buttonHoleStyles.RefreshStyles(false);
    CollectListedUsed(stores->buttonHoleStyles, out);
}

// The lookup inserts an entry for an unknown ID, so the map can grow here and the positions that
// GetScenePropIdAt counts can shift.
SceneProp* Library::GetScenePropById(uint32_t id)
{
    // An unknown ID gets an empty entry, as lookups of the prop map always did.
    return stores->sceneProps[id].get();
}

// Here n is a position in the map's own order, not an ID. A result of 0 covers both a position out
// of range and an empty entry. The iterator is stepped n times, so the cost grows with n.
uint32_t Library::GetScenePropIdAt(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= stores->sceneProps.size())
        return 0;
    auto it = stores->sceneProps.begin();
    std::advance(it, n);
    // An empty entry has no record to name an ID.
    return it->second ? it->second->GetElementID() : 0;
}

SketchEditor* Library::GetSketchEditor(int index) const
{
    if (index < 0 || index >= GetSketchEditorCount())
        return nullptr;
    return (*stores->sketchEditors)[static_cast<size_t>(index)];
}

int Library::GetSketchEditorCount() const
{
    return static_cast<int>(stores->sketchEditors->size());
}

void Library::SetCurrentSketchEditor(SketchEditor* editor)
{
    // The editor being left is handled while it is still the current one; choosing the current
    // editor again skips this step.
    if (stores->currentSketchEditor != nullptr && stores->currentSketchEditor != editor) {
        if (interfaceState->mainFrame)
            interfaceState->mainFrame->LeaveSketchEditor(stores->currentSketchEditor);
        stores->currentSketchEditor->HideComments();
    }
    for (SketchEditor* each : *stores->sketchEditors) {
        if (each == nullptr)
            continue;
        if (each == editor) {
            each->SelectUnlessLinkedSelected();
            // Set only when the editor is met in the list, so the current pointer never takes an
            // editor the document does not hold.
            stores->currentSketchEditor = editor;
        } else {
            each->DeselectItems();
            each->Deselect();
        }
    }
}

void Library::HideSketchComments()
{
    for (SketchEditor* editor : *stores->sketchEditors) {
        if (editor != nullptr)
            editor->HideComments();
    }
}

// A stored folder that no longer exists is replaced in the preferences themselves, so later
// readers of the preference see the default too.
QString Library::GetDataFolder()
{
    if (!FolderExists(preferences->dataFolder))
        preferences->dataFolder = GetDefaultDataFolder();
    return preferences->dataFolder;
}

// Content means pattern blocks, a cloth controller or an avatar; fabrics, styles or sketches alone
// do not count.
bool Library::HasDocumentContent() const
{
    if (const PatternBlockManager* design = GetModularDesign(); design && design->HasBlocks())
        return true;
    return simulationState->clothController != nullptr || (avatarManager != nullptr && avatarManager->HasAvatarRoots());
}

} // namespace Quilvane
