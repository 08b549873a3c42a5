// The default items of a new document, their release before a garment is
// replaced, and the switch of the current colourway.
#include <QCoreApplication>
#include <QFileInfo>

#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReSetCurrentCoordination.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Sets up what a document starts with and later gives it back. InitializeDocument makes sure that
// a colourway and both style stores exist before CreateDefaultItems selects from them. The Library
// takes a reference of its own on the default styles it creates; the Release methods drop that
// reference and then purge. State is shared through stores, and the main frame is tested before
// each use, so the code also runs without a window.
constexpr const char* kSource = "Source/Ingredient/LibraryDefaults";

// Empties a style store down to one default entry: listed, current, and held
// once by the Library (the reference that releasing the default gives back).
template <class Store>
void ResetStoreToDefault(Store& store)
{
    // The front entry is taken to be the default, so the Library's reference on it is dropped
    // while the entry can still be reached. A store that was just made is empty and skips this.
    if (!store.empty() && store.front() != nullptr)
        store.front()->DecreaseReferCount();
    // Cleared before the new entry is pushed, so the default lands at the front, where the next
    // reset and the release methods look for it.
    store.Clear(true);
    auto* style = store.CreateNew();
    style->SetListed(true);
    style->MarkDefault();
    style->IncreaseReferCount();
    store.push_back(style);
}

// A new owning store holding only its default entry.
template <class Store>
std::unique_ptr<Store> MakeStoreWithDefault()
{
    auto store = std::make_unique<Store>(true);
    ResetStoreToDefault(*store);
    return store;
}

// The style file at the read-only data folder's relative path; "" when the
// data folder or the file is missing.
QString FindPresetFile(const QString& relativePath)
{
    const QString dataFolder = GetReadOnlyDataPath();
    if (dataFolder.isEmpty())
        return QString();
    // Joined without a separator, so the data folder path has to end in one already.
    const QString path = dataFolder + relativePath;
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

void Library::InitializeDocument()
{
    // Comes first because adding the default button styles refreshes their colourway materials,
    // and SetCurrentColorway accepts only an index into a filled list.
    EnsureFirstColorway();
    // The default styles and the seam-allowance presets the preset folders
    // start with.
    EnsureDefaultStyleStores();
    // Tested for empty so that a second initialisation does not add another "None" entry.
    if (stores->seamAllowancePresets.empty())
        AddNoneSeamAllowance();
    CreateDefaultItems();
    documentRoot.SetName(QStringLiteral("Root"));
    // One root per document: a second initialisation keeps the sketches.
    if (!stores->sketchDesignRoot) {
        stores->sketchDesignRoot = std::make_unique<Transformer3D>();
        stores->sketchDesignRoot->SetName(QStringLiteral("2D Sketch Design"));
        stores->sketchDesignRoot->SetVisible(false);
        // The document root gets a plain pointer while stores keeps the ownership, so the node
        // must stay in stores for as long as the root lists it as a child.
        documentRoot.AddChild(stores->sketchDesignRoot.get());
    }
}

// Fills in only the store that is missing. An existing store keeps its styles, because the reset
// methods, which would empty it, are not called for it.
void Library::EnsureDefaultStyleStores()
{
    if (!stores->topStitchStore)
        ResetTopStitchStyles();
    if (!stores->puckeringStore)
        ResetPuckeringStyles();
}

// The material is made once and kept, while each call makes a new default fabric. The button and
// buttonhole steps expect empty style lists.
void Library::CreateDefaultItems()
{
    if (!stores->defaultMaterial)
        stores->defaultMaterial = std::make_unique<Material>();
    SelectDefaultTopStitchStyle();
    SelectDefaultPuckeringStyle();
    CreateDefaultFabric();
    CreateDefaultButton();
    CreateDefaultButtonhole();
    // The button steps refresh these lists only when a preset was read. This refresh also covers
    // the case where the preset file is missing.
    if (interfaceState->mainFrame) {
        interfaceState->mainFrame->RefreshButtonStyleList();
        interfaceState->mainFrame->RefreshButtonHoleStyleList();
    }
}

void Library::EnsureFirstColorway()
{
    if (!stores->colorways->empty())
        return;
    stores->colorways->emplace_back(QStringLiteral("Colorway A"), QImage(), 0);
    // The index must name an existing entry, and the one just added is at 0.
    stores->currentColorwayIndex = 0;
}

// Expects an empty style list: with styles present it asserts and changes nothing. When the preset
// file is missing or holds another kind of style, no default is added and the current button style
// stays as it was.
void Library::CreateDefaultButton()
{
    kqAssert(stores->buttonStyles.empty(), kSource, __LINE__);
    if (!stores->buttonStyles.empty())
        return;
    const QString path = FindPresetFile(QStringLiteral("Preset/Button/Basic_Button.btn"));
    if (path.isEmpty())
        return;
    ButtonStyleBase* read = ReadButtonStyle(path, true, true);
    // The cast checks the kind of style and also lets a failed read through as null. Deleting
    // through the base pointer then frees a style of the wrong kind, and does nothing for null.
    auto* style = dynamic_cast<ButtonHeadStyle*>(read);
    if (style == nullptr) {
        delete read;
        return;
    }
    style->SetName(QStringLiteral("Default Button"));
    // The Library's own reference, taken before the style enters the lists.
    // ReleaseDefaultButtonStyles later drops one from each style that reports itself as a default.
    style->IncreaseReferCount();
    AddButtonHeadStyle(style, false, false);
    stores->currentButtonStyle = style;
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonStyleList();
}

// Follows the same steps as CreateDefaultButton, with the same early exits. The second argument of
// ReadButtonStyle is false here and true for a button.
void Library::CreateDefaultButtonhole()
{
    kqAssert(stores->buttonHoleStyles.empty(), kSource, __LINE__);
    if (!stores->buttonHoleStyles.empty())
        return;
    const QString path = FindPresetFile(QStringLiteral("Preset/Button/ButtonHole01.bth"));
    if (path.isEmpty())
        return;
    ButtonStyleBase* read = ReadButtonStyle(path, false, true);
    auto* style = dynamic_cast<ButtonHoleStyle*>(read);
    if (style == nullptr) {
        delete read;
        return;
    }
    style->SetName(QStringLiteral("Default Buttonhole"));
    style->IncreaseReferCount();
    AddButtonHoleStyle(style, false, false);
    stores->currentButtonHoleStyle = style;
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonHoleStyleList();
}

// Enters the style in both the full and the listed store, which keep plain pointers. With record
// set, the style also replaces the selection; the default is added with false and leaves the
// selection alone.
void Library::AddButtonHeadStyle(ButtonHeadStyle* style, bool record, bool /*copy*/)
{
    kqAssert(style != nullptr, kSource, __LINE__);
    if (style == nullptr)
        return;
    stores->buttonStyles.push_back(style);
    stores->listedButtonStyles.push_back(style);
    style->RefreshColorwayMaterials();
    if (!record)
        return;
    ClearSelection();
    style->SelectUnlessLinkedSelected();
}

// The buttonhole counterpart of AddButtonHeadStyle: both stores receive the pointer, and record
// decides whether the selection changes.
void Library::AddButtonHoleStyle(ButtonHoleStyle* style, bool record, bool /*copy*/)
{
    kqAssert(style != nullptr, kSource, __LINE__);
    if (style == nullptr)
        return;
    stores->buttonHoleStyles.push_back(style);
    stores->listedButtonHoleStyles.push_back(style);
    style->RefreshColorwayMaterials();
    if (!record)
        return;
    ClearSelection();
    style->SelectUnlessLinkedSelected();
}

// Drops the old current fabric, then adds the new one before making it current. The panel list is
// rebuilt last so that it shows both changes.
void Library::CreateDefaultFabric()
{
    stores->currentFabric.reset();
    auto fabric = std::make_shared<Fabric>();
    fabric->SetName(QString());
    fabric->SetFabricName(QString());
    AddFabric(fabric, false, false);
    SetCurrentFabric(fabric, false);
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RebuildFabricList(true);
}

void Library::SelectDefaultTopStitchStyle()
{
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ReloadTopStitchStyleList();
    // Preset 0 is selected below, so there must be a listed style to receive it and at least one
    // preset file.
    if (stores->listedTopStitchStyles->empty() || stores->multiStitchPresetFiles.isEmpty())
        return;
    TopStitchStyleProperty* style = stores->listedTopStitchStyles->front();
    if (style == nullptr)
        return;
    style->SelectMultiStitchPreset(0);
    // Drawn after the preset is selected, since an earlier preview would show the old stitch.
    style->UpdatePreviewPixmap(true);
}

void Library::SelectDefaultPuckeringStyle()
{
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ReloadPuckeringStyleList();
    if (!stores->listedPuckeringStyles->empty() && stores->listedPuckeringStyles->front() != nullptr &&
        IsPlugInEnabled(72))
        stores->listedPuckeringStyles->front()->UpdateTextures();
    // Runs whether or not the textures were updated, and after them, so the icons show the newest
    // textures.
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshPuckeringStyleIcons();
}

void Library::AddNoneSeamAllowance()
{
    stores->seamAllowancePresets.push_back(new SeamAllowanceProperty(QCoreApplication::translate("Library", "None")));
}

void Library::ReleaseDefaultButtonStyles()
{
    // Every default lets go first and one purge follows: a purge may delete
    // a style that a later step would still touch.
    bool released = false;
    for (ButtonHeadStyle* style : stores->buttonStyles) {
        if (style != nullptr && style->IsDefaultStyle()) {
            style->DecreaseReferCount();
            released = true;
        }
    }
    // With no default found, no count has changed and the purge is left out.
    if (released)
        PurgeButtonHeadStylesAndDependents();
}

// Works in the same two steps as ReleaseDefaultButtonStyles: drop the references first, purge once
// afterwards.
void Library::ReleaseDefaultButtonholeStyles()
{
    bool released = false;
    for (ButtonHoleStyle* style : stores->buttonHoleStyles) {
        if (style != nullptr && style->IsDefaultStyle()) {
            style->DecreaseReferCount();
            released = true;
        }
    }
    if (released)
        PurgeButtonHoleStyles();
}

void Library::ClearButtonStyles()
{
    // The release methods walk the full stores to find the defaults, so they must run before those
    // stores are cleared.
    ReleaseDefaultButtonStyles();
    ReleaseDefaultButtonholeStyles();
    stores->listedButtonStyles.Clear(false);
    stores->listedButtonHoleStyles.Clear(false);
    // The current styles are plain pointers and would dangle if the purge deleted their style.
    stores->currentButtonStyle = nullptr;
    stores->currentButtonHoleStyle = nullptr;
    stores->buttonStyles.Clear(false);
    stores->buttonHoleStyles.Clear(false);
}

// Fabrics are shared, so one that is still held elsewhere outlives both lists and the current
// pointer.
void Library::ClearFabricLists()
{
    stores->fabrics->Clear();
    stores->listedFabrics->Clear();
    stores->currentFabric.reset();
}

void Library::ReleaseDefaultTopStitchStyle()
{
    if (!stores->topStitchStore || stores->topStitchStore->empty())
        return;
    // ResetStoreToDefault leaves the default at the front, so its reference is the one given back
    // here.
    if (TopStitchStyleProperty* style = stores->topStitchStore->front())
        style->DecreaseReferCount();
    PurgeTopStitchStore();
    // Follows the style purge, because a purged style may have been the last user of a material or
    // texture.
    PurgeMaterialsAndTextures();
}

// Mirrors ReleaseDefaultTopStitchStyle: front entry, then store, then materials and textures. A
// missing or empty store is left alone.
void Library::ReleaseDefaultPuckeringStyle()
{
    if (!stores->puckeringStore || stores->puckeringStore->empty())
        return;
    if (PuckeringProperty* style = stores->puckeringStore->front())
        style->DecreaseReferCount();
    PurgePuckeringStore();
    PurgeMaterialsAndTextures();
}

// The first call builds the store and links the listed styles to it. Later calls empty and refill
// the same store object, so the companion pointer set the first time stays valid.
void Library::ResetTopStitchStyles()
{
    if (!stores->topStitchStore) {
        SetTopStitchStore(MakeStoreWithDefault<TopStitchStylePropertyLibrary>());
        // Read back from stores, which owns the new store by now.
        stores->listedTopStitchStyles->SetCompanion(stores->topStitchStore.get());
        RebuildListedTopStitchStyles();
        return;
    }
    // Emptied before the store is reset, so the list does not keep pointers to styles that the
    // reset may delete.
    stores->listedTopStitchStyles->Clear(false);
    ResetStoreToDefault(*stores->topStitchStore);
    RebuildListedTopStitchStyles();
}

// Has the same two paths as ResetTopStitchStyles, with the listed styles again cleared before the
// store they point into.
void Library::ResetPuckeringStyles()
{
    if (!stores->puckeringStore) {
        SetPuckeringStore(MakeStoreWithDefault<PuckeringPropertyLibrary>());
        stores->listedPuckeringStyles->SetCompanion(stores->puckeringStore.get());
        RebuildListedPuckeringStyles();
        return;
    }
    stores->listedPuckeringStyles->Clear(false);
    ResetStoreToDefault(*stores->puckeringStore);
    RebuildListedPuckeringStyles();
}

// Returns false and changes nothing without a pattern editor or for an index past the end: with 3
// colourways, 0 to 2 are accepted and 3 is refused.
bool Library::SetCurrentColorway(unsigned int index, bool record, bool refresh)
{
    if (GetPatternEditor() == nullptr || index >= stores->colorways->size())
        return false;
    const int previous = stores->currentColorwayIndex;
    // Stored before the refreshes below, since only the zipper step is handed the index.
    stores->currentColorwayIndex = static_cast<int>(index);
    if (record) {
        for (TopStitchStyleProperty* style : *stores->listedTopStitchStyles) {
            if (style != nullptr)
                style->UpdateTextures();
        }
    }
    ApplyButtonStyleMeshMaterials();
    ApplyPatternMeshMaterials();
    RefreshStitchLayersForColorway();
    RefreshPatternMaterialCaches();
    ApplyZipperColorwayMaterials(index);

    std::vector<SelectedElement> selection;
    CollectSelectedElements(selection);
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ShowItemProperties(selection.empty() ? nullptr : selection.front().GetElement());
    // The undo step carries the index from before the switch: going from 0 to 2 records 0. With
    // record false no step is added.
    if (record && undoStackHolder)
        undoStackHolder->AddUndo(std::make_unique<UnReSetCurrentCoordination>(nullptr, previous));
    if (refresh && interfaceState->mainFrame) {
        interfaceState->mainFrame->RebuildFabricList(true);
        interfaceState->mainFrame->RefreshButtonStyleList();
        interfaceState->mainFrame->RefreshButtonHoleStyleList();
        interfaceState->mainFrame->RebuildTopStitchStyleList();
        interfaceState->mainFrame->RebuildPuckeringStyleList();
    }
    RedrawViews();
    return true;
}

} // namespace Quilvane
