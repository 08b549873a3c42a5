// The default items of a new document, their release before a garment is
// replaced, and the switch of the current colourway.
#include <QCoreApplication>
#include <QFileInfo>

#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/Transformer3D.h"
#include "Source/PatternEditor/Coordination.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/FabricLibrary.h"
#include "Source/PatternEditor/PuckeringProperty.h"
#include "Source/PatternEditor/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/SeamAllowanceProperty.h"
#include "Source/PatternEditor/TopStitchStyleProperty.h"
#include "Source/PatternEditor/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnReSetCurrentCoordination.h"
#include "Source/PatternEditor/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/LibraryDefaults";

// Empties a style store down to one default entry: listed, current, and held
// once by the Library (the reference that releasing the default gives back).
template <class Store>
void ResetStoreToDefault(Store& store)
{
    // The front entry is taken to be the default, and the Library's reference to it is given back
    // before the store is emptied. A new store is empty and skips this.
    if (!store.empty() && store.front() != nullptr)
        store.front()->DecreaseReferCount();
    store.Clear(true);
    auto* style = store.CreateNew();
    style->SetListed(true);
    style->MarkDefault();
    // This reference keeps the default through purges while nothing in the garment uses it.
    style->IncreaseReferCount();
    store.push_back(style);
}

// A new owning store holding only its default entry.
template <class Store>
std::unique_ptr<Store> MakeStoreWithDefault()
{
    // The store is built as an owning one, unlike the listed views, which only borrow its entries.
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
    // The two parts are joined as they are, so the data folder's path has to end with a separator.
    const QString path = dataFolder + relativePath;
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

// Sets up a new document in dependency order: the first colourway, then the style stores, then the
// default items, which select from those stores.
void Library::InitializeDocument()
{
    EnsureFirstColorway();
    // The default styles and the seam-allowance presets the preset folders
    // start with.
    EnsureDefaultStyleStores();
    if (seamAllowancePresets.empty())
        AddNoneSeamAllowance();
    CreateDefaultItems();
    documentRoot.SetName(QStringLiteral("Root"));
    // One root per document: a second initialisation keeps the sketches.
    if (!sketchDesignRoot) {
        // The Library owns this node, while the document root gets only a plain pointer to it as a
        // child.
        sketchDesignRoot = std::make_unique<Transformer3D>();
        sketchDesignRoot->SetName(QStringLiteral("2D Sketch Design"));
        sketchDesignRoot->SetVisible(false);
        documentRoot.AddChild(sketchDesignRoot.get());
    }
}

// Creates only the stores that are absent, so styles already loaded survive. Library::Clear drops
// both stores, and the next initialisation builds them again here.
void Library::EnsureDefaultStyleStores()
{
    if (!topStitchStore)
        ResetTopStitchStyles();
    if (!puckeringStore)
        ResetPuckeringStyles();
}

// The default button and buttonhole expect empty style lists, so this belongs after Library::Clear
// or in a new Library. The fabric step has no such check: each call adds another fabric and makes
// it current.
void Library::CreateDefaultItems()
{
    if (!defaultMaterial)
        defaultMaterial = std::make_unique<Material>();
    SelectDefaultTopStitchStyle();
    SelectDefaultPuckeringStyle();
    CreateDefaultFabric();
    CreateDefaultButton();
    CreateDefaultButtonhole();
    if (mainFrame) {
        mainFrame->RefreshButtonStyleList();
        mainFrame->RefreshButtonHoleStyleList();
    }
}

// A document that already has colourways keeps both them and its current index.
void Library::EnsureFirstColorway()
{
    if (!colorways->empty())
        return;
    colorways->emplace_back(QStringLiteral("Colorway A"), QImage(), 0);
    currentColorwayIndex = 0;
}

// Loads the default button head from the preset folder. When the file is missing or does not hold
// a button head, the document simply has no default and the current style stays as it was.
void Library::CreateDefaultButton()
{
    kqAssert(buttonStyles.empty(), kSource, __LINE__);
    if (!buttonStyles.empty())
        return;
    const QString path = FindPresetFile(QStringLiteral("Preset/Button/Basic_Button.btn"));
    if (path.isEmpty())
        return;
    ButtonStyleBase* read = ReadButtonStyle(path, true, true);
    auto* style = dynamic_cast<ButtonHeadStyle*>(read);
    if (style == nullptr) {
        // The reader may have returned a style of another kind, which nothing else owns yet.
        // Deleting null is harmless when the read failed.
        delete read;
        return;
    }
    style->SetName(QStringLiteral("Default Button"));
    // The Library's own reference, taken before the style joins the lists, so that a purge does
    // not drop it while no pattern uses it.
    style->IncreaseReferCount();
    AddButtonHeadStyle(style, false, false);
    currentButtonStyle = style;
    if (mainFrame)
        mainFrame->RefreshButtonStyleList();
}

// Works as CreateDefaultButton does, with the hole file and the hole lists. The second argument of
// ReadButtonStyle is false here and true for heads, and the cast checks the kind that came back.
void Library::CreateDefaultButtonhole()
{
    kqAssert(buttonHoleStyles.empty(), kSource, __LINE__);
    if (!buttonHoleStyles.empty())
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
    currentButtonHoleStyle = style;
    if (mainFrame)
        mainFrame->RefreshButtonHoleStyleList();
}

// The style joins both the owning list and the listed one, which only borrows it, so the caller
// must not delete it afterwards. With record set the new style also becomes the selection; no undo
// step is added here.
void Library::AddButtonHeadStyle(ButtonHeadStyle* style, bool record, bool /*copy*/)
{
    kqAssert(style != nullptr, kSource, __LINE__);
    if (style == nullptr)
        return;
    buttonStyles.push_back(style);
    listedButtonStyles.push_back(style);
    style->RefreshColorwayMaterials();
    if (!record)
        return;
    ClearSelection();
    style->SelectUnlessLinkedSelected();
}

void Library::AddButtonHoleStyle(ButtonHoleStyle* style, bool record, bool /*copy*/)
{
    kqAssert(style != nullptr, kSource, __LINE__);
    if (style == nullptr)
        return;
    buttonHoleStyles.push_back(style);
    listedButtonHoleStyles.push_back(style);
    style->RefreshColorwayMaterials();
    if (!record)
        return;
    ClearSelection();
    style->SelectUnlessLinkedSelected();
}

// The old current fabric is let go first, then the new unnamed one is added to the document before
// it is made current.
void Library::CreateDefaultFabric()
{
    currentFabric.reset();
    auto fabric = std::make_shared<Fabric>();
    fabric->SetName(QString());
    fabric->SetFabricName(QString());
    AddFabric(fabric, false, false);
    SetCurrentFabric(fabric, false);
    if (mainFrame)
        mainFrame->RebuildFabricList(true);
}

void Library::SelectDefaultTopStitchStyle()
{
    if (mainFrame)
        mainFrame->ReloadTopStitchStyleList();
    // Preset 0 is chosen below, so there must be at least one preset file as well as a listed
    // style.
    if (listedTopStitchStyles->empty() || multiStitchPresetFiles.isEmpty())
        return;
    TopStitchStyleProperty* style = listedTopStitchStyles->front();
    if (style == nullptr)
        return;
    style->SelectMultiStitchPreset(0);
    style->UpdatePreviewPixmap(true);
}

// The icons are refreshed last, after the front style's textures have been updated. The texture
// step depends on plug-in 72 being enabled; the list and icons are refreshed either way.
void Library::SelectDefaultPuckeringStyle()
{
    if (mainFrame)
        mainFrame->ReloadPuckeringStyleList();
    if (!listedPuckeringStyles->empty() && listedPuckeringStyles->front() != nullptr && IsPlugInEnabled(72))
        listedPuckeringStyles->front()->UpdateTextures();
    if (mainFrame)
        mainFrame->RefreshPuckeringStyleIcons();
}

void Library::AddNoneSeamAllowance()
{
    // The preset list owns its entries through plain pointers, and Library::Clear deletes them.
    seamAllowancePresets.push_back(new SeamAllowanceProperty(QCoreApplication::translate("Library", "None")));
}

// Gives back one reference for each marked style. A style with a count of 1 drops to 0 and can be
// purged, while one with a count of 2 is still in use and stays. The purge also clears the listed
// list and the current style of anything deleted.
void Library::ReleaseDefaultButtonStyles()
{
    // Every default lets go first and one purge follows: a purge may delete
    // a style that a later step would still touch.
    bool released = false;
    for (ButtonHeadStyle* style : buttonStyles) {
        if (style != nullptr && style->HasDefaultMark()) {
            style->DecreaseReferCount();
            released = true;
        }
    }
    if (released)
        PurgeButtonHeadStylesAndDependents();
}

// The purge that follows covers only the hole styles and what borrows them; unlike the one for
// button heads, it leaves patterns, materials and textures alone.
void Library::ReleaseDefaultButtonholeStyles()
{
    bool released = false;
    for (ButtonHoleStyle* style : buttonHoleStyles) {
        if (style != nullptr && style->HasDefaultMark()) {
            style->DecreaseReferCount();
            released = true;
        }
    }
    if (released)
        PurgeButtonHoleStyles();
}

// The fabrics are held by shared pointers, so one that is still used elsewhere lives on after the
// lists are emptied. The current fabric has to be reset too, or it would keep its fabric alive.
void Library::ClearFabricLists()
{
    fabrics->Clear();
    listedFabrics->Clear();
    currentFabric.reset();
}

// Gives back the reference taken in ResetStoreToDefault, relying on the default still being the
// front entry. Styles are purged before materials, so that what a deleted style was using can go
// in the same call.
void Library::ReleaseDefaultTopStitchStyle()
{
    if (!topStitchStore || topStitchStore->empty())
        return;
    if (TopStitchStyleProperty* style = topStitchStore->front())
        style->DecreaseReferCount();
    PurgeTopStitchStore();
    PurgeMaterialsAndTextures();
}

void Library::ReleaseDefaultPuckeringStyle()
{
    if (!puckeringStore || puckeringStore->empty())
        return;
    if (PuckeringProperty* style = puckeringStore->front())
        style->DecreaseReferCount();
    PurgePuckeringStore();
    PurgeMaterialsAndTextures();
}


// Brings the top-stitch styles back to a single default, creating the store on first use.
void Library::ResetTopStitchStyles()
{
    if (!topStitchStore) {
        SetTopStitchStore(MakeStoreWithDefault<TopStitchStylePropertyLibrary>());
        // The view keeps a plain pointer to the store, so it has to be set again whenever a new
        // store is created.
        listedTopStitchStyles->SetCompanion(topStitchStore.get());
        RebuildListedTopStitchStyles();
        return;
    }
    // The view is emptied before the store, so that it holds no entry the reset is about to drop,
    // and is rebuilt once the new default is in place.
    listedTopStitchStyles->Clear(false);
    ResetStoreToDefault(*topStitchStore);
    RebuildListedTopStitchStyles();
}

// Follows the same steps as ResetTopStitchStyles: a new store is tied to its view as companion,
// while an existing one has its view emptied before the reset and rebuilt after it.
void Library::ResetPuckeringStyles()
{
    if (!puckeringStore) {
        SetPuckeringStore(MakeStoreWithDefault<PuckeringPropertyLibrary>());
        listedPuckeringStyles->SetCompanion(puckeringStore.get());
        RebuildListedPuckeringStyles();
        return;
    }
    listedPuckeringStyles->Clear(false);
    ResetStoreToDefault(*puckeringStore);
    RebuildListedPuckeringStyles();
}

// Makes a colourway current and brings the garment's materials in line with it. It fails without a
// pattern editor or when the index is past the end: with two colourways, 2 is refused. Choosing
// the colourway that is already current still runs all the steps.
bool Library::SetCurrentColorway(unsigned int index, bool record, bool refresh)
{
    if (GetPatternEditor() == nullptr || index >= colorways->size())
        return false;
    const int previous = currentColorwayIndex;
    // Stored before the steps below, since most of them take no index and can only learn of the
    // switch from this field.
    currentColorwayIndex = static_cast<int>(index);
    if (record) {
        for (TopStitchStyleProperty* style : *listedTopStitchStyles) {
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
    // The first selected element is shown again so that the property panel follows the switch; an
    // empty selection passes null.
    if (mainFrame)
        mainFrame->ShowItemProperties(selection.empty() ? nullptr : selection.front().GetElement());
    // The undo step keeps the index from before the switch, which is why it was saved before being
    // overwritten.
    if (record && undoStackHolder)
        undoStackHolder->AddUndo(std::make_unique<UnReSetCurrentCoordination>(nullptr, previous));
    // SwitchColorwayQuietly passes false and skips these list rebuilds, but the views are redrawn
    // in either case.
    if (refresh && mainFrame) {
        mainFrame->RebuildFabricList(true);
        mainFrame->RefreshButtonStyleList();
        mainFrame->RefreshButtonHoleStyleList();
        mainFrame->RebuildTopStitchStyleList();
        mainFrame->RebuildPuckeringStyleList();
    }
    RedrawViews();
    return true;
}

} // namespace Quilvane
