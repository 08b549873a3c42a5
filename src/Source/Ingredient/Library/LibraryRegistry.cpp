// Registering the items other subsystems create in the document's lists.
#include <algorithm>

#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPurge.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

// The latest cloth or wind controller becomes the current one, while earlier ones stay listed. Add
// a controller only once: the list is not checked, and a purge would delete a repeated entry
// twice.
void Library::AddController(Controller* controller)
{
    if (controller == nullptr)
        return;
    if (controller->GetType() == ELEMENT_CLOTH_CONTROLLER)
        SetClothController(controller);
    else if (controller->GetType() == ELEMENT_WIND_CONTROLLER)
        simulationState->windController = controller;
    simulationState->controllers.push_back(controller);
}

// The new material is selected after the others are deselected; the other way round, DeselectAll
// would undo its selection.
void Library::AddMaterial(Material* material)
{
    if (material == nullptr)
        return;
    stores->materials.DeselectAll();
    stores->materials.push_back(material);
    material->SelectUnlessLinkedSelected();
}

void Library::AppendTexture(Texture* texture)
{
    if (texture != nullptr)
        stores->textures.push_back(texture);
}

// Returns null when the image is missing, and then neither the texture list nor the remembered
// folder changes. On success the folder of path is stored, not the file itself.
Texture* Library::AddTexture(const QString& path, const QString& folder)
{
    auto* texture = new Texture(path, folder);
    DeleteTextureIfImageMissing(texture);
    if (texture == nullptr)
        return nullptr;
    AppendTexture(texture);
    SetSettingValue(QStringLiteral("Path"), QStringLiteral("LastLoadedTextureImageFilePath"), GetFileDirectory(path));
    return texture;
}

// All or nothing: one texture is made for each entry before any list or material is touched. If
// the second of three fails, the first is deleted and the document stays as it was. An empty list
// succeeds.
bool Library::LoadTextureToMaterials(const std::vector<Material*>& materials, const QString& path)
{
    std::vector<Texture*> made;
    for (size_t i = 0; i < materials.size(); ++i) {
        auto* texture = new Texture(path, QString());
        DeleteTextureIfImageMissing(texture);
        if (texture == nullptr) {
            for (Texture* unused : made)
                delete unused;
            return false;
        }
        made.push_back(texture);
    }
    // The textures match the materials by index. A null material still gets its texture put in the
    // document's list, only attached to nothing.
    for (size_t i = 0; i < materials.size(); ++i) {
        Texture* texture = made[i];
        AppendTexture(texture);
        const vec2 size = texture->GetImageSizeMM();
        // An image without a usable size in millimetres leaves the texture's size as it was made.
        if (size.x > 0.0f && size.y > 0.0f)
            texture->SetSize(size);
        if (materials[i] != nullptr)
            materials[i]->AddTexture(texture);
    }
    return true;
}

// The new pan replaces the whole selection, and the avatars' arrangement volumes are switched on
// when there is an avatar manager.
void Library::AddPan(Pan* pan)
{
    if (pan == nullptr)
        return;
    ClearSelection();
    stores->pans.push_back(pan);
    pan->SelectUnlessLinkedSelected();
    if (avatarManager != nullptr)
        avatarManager->SetShowArrangementVolume(true);
}

void Library::AddPattern(Element* pattern)
{
    if (pattern != nullptr)
        stores->patterns.push_back(pattern);
}

void Library::AddSeamLinePairGroup(Element* group)
{
    if (group != nullptr)
        stores->sewingGroups.push_back(group);
}

// Pending groups are kept in a list apart from the one AddSeamLinePairGroup fills.
void Library::AddPendingSeamLinePairGroup(Element* group)
{
    if (group != nullptr)
        stores->secondSewingGroups.push_back(group);
}

void Library::AddPatternBlock(Element* block)
{
    if (block != nullptr)
        stores->patternBlocks.push_back(block);
}

// The editor added last becomes the current one and also hangs below the document root.
void Library::AddSketchEditor(SketchEditor* editor)
{
    if (editor == nullptr)
        return;
    stores->sketchEditors->push_back(editor);
    stores->currentSketchEditor = editor;
    documentRoot.AddChild(editor);
}

// Compares pointers, not values: the same preset is listed once, but two presets with equal
// settings are both kept.
void Library::AddSeamAllowancePreset(SeamAllowanceProperty* preset)
{
    if (preset == nullptr)
        return;
    if (std::find(stores->seamAllowancePresets.begin(), stores->seamAllowancePresets.end(), preset) ==
        stores->seamAllowancePresets.end())
        stores->seamAllowancePresets.push_back(preset);
}

namespace {

// Compares by value, so a different object with equal settings counts as present. Null entries are
// skipped.
template <class T>
bool ContainsEqual(const std::vector<T*>& list, const T& value)
{
    return std::any_of(list.begin(), list.end(), [&value](const T* item) { return item && *item == value; });
}

} // namespace

// On false the list has not taken the pointer, so it stays with the caller.
bool Library::AddPuckeringPreset(PuckeringProperty* preset)
{
    if (preset == nullptr || ContainsEqual(stores->puckeringPresets, *preset))
        return false;
    stores->puckeringPresets.push_back(preset);
    return true;
}

bool Library::AddTopStitchPreset(TopStitchStyleProperty* preset)
{
    if (preset == nullptr || ContainsEqual(stores->topStitchPresets, *preset))
        return false;
    stores->topStitchPresets.push_back(preset);
    // The preset list holds a reference of its own, so a purge by reference count leaves a listed
    // preset alone.
    preset->IncreaseReferCount();
    return true;
}

// The store must exist before the style is added, as the reset that makes it sets the styles back
// to the default. The same pointer goes into both lists.
void Library::AddReadTopStitchStyle(TopStitchStyleProperty* style)
{
    if (style == nullptr)
        return;
    // Without a store the document's styles start as the default one.
    if (!stores->topStitchStore)
        ResetTopStitchStyles();
    stores->listedTopStitchStyles->push_back(style);
    stores->topStitchStore->push_back(style);
}

// A prop already stored under this ID is destroyed and replaced, and its path is overwritten with
// it.
void Library::SetSceneProp(uint32_t elementID, const QString& path)
{
    stores->sceneProps[elementID] = std::make_unique<SceneProp>(elementID);
    stores->scenePropLinks[elementID] = path;
}

// The listed styles are rebuilt last, because the purge deletes styles that list may still point
// to.
void Library::PurgeAfterImport()
{
    if (stores->topStitchStore)
        PurgeUnreferenced(*stores->topStitchStore);
    PurgeMaterialsAndTextures();
    RebuildListedTopStitchStyles();
}

} // namespace Quilvane
