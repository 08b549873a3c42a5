// Small questions about the open document: cameras, centres, units, the
// seam-line palette, fabrics and button styles by position, presets.
#include <algorithm>
#include <array>

#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryCounters.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Material/SeamLinePalette.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"

namespace Quilvane {

namespace {

// Answers queries from the state in stores, counters, preferences and interfaceState, mostly
// without changing it. Lookups that find nothing return null, -1 or a stated fallback. Some
// results are made on demand and kept: stitch presets load at the first request for their slot,
// and the pair of custom resolutions is created once. The seam-line colours come from a running
// counter over a fixed palette. The main frame may be null and is tested before use.
constexpr const char* kSource = "Source/Ingredient/LibraryDocument";

// The colours new seam lines take in turn (bytes).
constexpr std::array<std::array<int, 3>, 23> kSeamLinePalette = {{
    {184, 38, 71},  {11, 109, 183}, {249, 105, 55}, {22, 170, 82},  {109, 27, 67},  {241, 91, 91},
    {0, 181, 227},  {156, 73, 152}, {159, 73, 76},  {0, 166, 208},  {46, 103, 78},  {45, 122, 255},
    {186, 65, 96},  {255, 70, 217}, {68, 140, 203}, {219, 78, 156}, {246, 58, 8},   {105, 121, 187},
    {154, 107, 49}, {93, 52, 98},   {24, 180, 233}, {111, 96, 110}, {49, 182, 117},
}};

// Looks up by position, then falls back to the current style, then to the front entry, then to
// null. In a list of 3, index 1 sets found to true, while index 5 or -1 sets it to false and gives
// the current style if there is one. A hit returns the entry as it stands, even a null one.
template <class Style, class List>
Style* StyleAt(const List& list, Style* current, int index, bool& found)
{
    if (index >= 0 && static_cast<size_t>(index) < list.size()) {
        found = true;
        return list[static_cast<size_t>(index)];
    }
    found = false;
    if (current != nullptr)
        return current;
    return list.empty() ? nullptr : list.front();
}

// Returns the first match in list order. Styles that are not listed are passed over even when they
// are equal, and a null style matches nothing.
template <class Style, class List>
Style* FindEquivalentStyle(const Style* style, const List& list)
{
    if (style == nullptr)
        return nullptr;
    for (Style* candidate : list) {
        if (candidate != nullptr && candidate->IsListed() && candidate->IsSameAsWithFabric(*style))
            return candidate;
    }
    return nullptr;
}

} // namespace

// Null has two causes: no main frame, which is an accepted state, and a main frame with no active
// camera, which also asserts.
Camera* Library::GetActive3DCamera() const
{
    if (interfaceState->mainFrame == nullptr)
        return nullptr;
    for (Camera* camera : interfaceState->mainFrame->GetView3DCameras()) {
        if (camera != nullptr && camera->IsActive())
            return camera;
    }
    kqAssert(false, kSource, __LINE__);
    return nullptr;
}

// Falls back to the origin while there is no cloth controller.
vec3 Library::GetSceneCenter() const
{
    return simulationState->clothController ? simulationState->clothController->GetCenter() : vec3(0.0f, 0.0f, 0.0f);
}

// A cloth centre of (0, 100, 0) gives (0, 50, 0).
vec3 Library::GetSceneMidpoint() const
{
    // Halfway between the avatar's centre, (0, 0, 0) while this layer has
    // no avatar, and the cloth's.
    return GetSceneCenter() * 0.5f;
}

// A null shape still gets an entry, false, so that flag i always belongs to shape i.
std::vector<bool> Library::GetMaterialShapeFlags() const
{
    std::vector<bool> flags;
    flags.reserve(stores->materialShapes.size());
    for (const MatShape* shape : stores->materialShapes)
        flags.push_back(shape != nullptr && shape->IsVisible());
    return flags;
}

void Library::RefreshPans()
{
    // The nodes of every avatar by name; where two avatars share a name the
    // current avatar's node is taken, since the volumes are laid on it.
    Pan::ItemMap items;
    if (Avatar* avatar = Avatar::GetInstalled()) {
        std::vector<Transformer3D*> roots;
        avatar->CollectAvatarRootTransformers(roots);
        Transformer3D* current = avatar->GetCurrentAvatarRoot();
        // Moves the current root to the end, so its nodes are written to the map last and replace
        // others of the same name. Roots A, current, B become A, B, current; between A and B the
        // later one wins.
        std::stable_partition(roots.begin(), roots.end(), [current](Transformer3D* root) { return root != current; });
        for (Transformer3D* root : roots) {
            std::vector<Transformer3D*> nodes;
            if (root != nullptr)
                root->CollectSubtree(nodes);
            for (Transformer3D* node : nodes) {
                if (node != nullptr)
                    items[node->GetName()] = node;
            }
        }
    }
    // Runs without an avatar too; the pans then receive an empty map.
    for (Pan* pan : stores->pans) {
        if (pan != nullptr)
            pan->RefreshLinks(items);
    }
}

// Upper and lower case are treated alike, and the first match in list order is returned.
Pan* Library::FindPanByName(const QString& name) const
{
    for (Pan* pan : stores->pans) {
        if (pan != nullptr && pan->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return pan;
    }
    return nullptr;
}

// Null is ignored. The old selection is cleared first, so that the new arrangement does not join
// it.
void Library::AddArrangement(Arrangement* arrangement)
{
    if (arrangement == nullptr)
        return;
    ClearSelection();
    stores->arrangements.push_back(arrangement);
    arrangement->SelectUnlessLinkedSelected();
}

QString Library::GetUnitName() const
{
    switch (preferences->lengthUnit) {
    case kUnitMillimetre: return QStringLiteral("mm");
    case kUnitCentimetre: return QStringLiteral("cm");
    case kUnitInch: return QStringLiteral("in");
    // An unknown unit gives an empty name without an assertion, unlike the two methods below.
    default: return QString();
    }
}

// Must agree with GetUnitPrecision, whose step is one unit in the last decimal: 2 decimals for
// centimetres go with 0.01.
int Library::GetUnitDecimals() const
{
    switch (preferences->lengthUnit) {
    case kUnitMillimetre: return 1;
    case kUnitCentimetre: return 2;
    case kUnitInch: return 3;
    default: kqAssert(false, kSource, __LINE__); return 0;
    }
}

float Library::GetUnitPrecision() const
{
    switch (preferences->lengthUnit) {
    case kUnitMillimetre: return 0.1f;
    case kUnitCentimetre: return 0.01f;
    case kUnitInch: return 0.001f;
    default: kqAssert(false, kSource, __LINE__); return 0.0f;
    }
}

// The ligne preference wins over the length unit, which is used only when it is off.
QString Library::GetButtonSizeUnitName() const
{
    return preferences->useLigneSize ? QStringLiteral("L") : GetUnitName();
}

// Only the exact text "Divided" gives the divided gizmo. A missing setting converts to an empty
// string and so gives the unified one.
int Library::GetGizmoTypePreference() const
{
    const QVariant value = ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/GizmoType"));
    return value.toString() == QStringLiteral("Divided") ? kGizmoDivided : kGizmoUnified;
}

QStringList Library::GetFinishConditionNames() const
{
    return {QStringLiteral("Iteration"), QStringLiteral("Residual")};
}

// Returns the colour of the counter as it was before the step, so a call with advance false shows
// the colour that the next call will give. A counter of 24 gives entry 1, since 24 % 23 = 1, and
// leaves 25 when advancing.
vec3 Library::NextPaletteColor(bool advance)
{
    // The counter is read unsigned, so a counter that went negative still
    // names a palette colour.
    const uint32_t counter = static_cast<uint32_t>(counters->seamLineCounter);
    // The sum is made unsigned because adding to the largest int would be signed overflow.
    if (advance)
        counters->seamLineCounter = static_cast<int>(counter + 1u);
    return GetSeamLinePaletteColor(counter);
}

unsigned int GetSeamLinePaletteSize()
{
    return static_cast<unsigned int>(kSeamLinePalette.size());
}

// Any index is valid because it wraps at the palette size: 23 gives entry 0 again. Bytes become
// fractions, so 255 turns into 1.0 and 0 stays 0.
vec3 GetSeamLinePaletteColor(unsigned int index)
{
    const std::array<int, 3>& rgb = kSeamLinePalette[index % kSeamLinePalette.size()];
    return vec3(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
}

bool IsSeamLinePaletteColor(const vec3& color)
{
    for (unsigned int i = 0; i < GetSeamLinePaletteSize(); ++i) {
        const vec3 entry = GetSeamLinePaletteColor(i);
        // Exact comparison works for colours that came from GetSeamLinePaletteColor, as the same
        // division yields the same floats. A colour that is even slightly off does not match.
        if (entry.x == color.x && entry.y == color.y && entry.z == color.z)
            return true;
    }
    return false;
}

// Turns a plain pointer into the shared one held by the document, so the caller shares ownership.
// The result is null for a fabric that is not in the document's list.
std::shared_ptr<Fabric> Library::FindFabricReference(const Fabric* fabric) const
{
    const int index = stores->fabrics->IndexOf(fabric);
    return (fabric != nullptr && index >= 0) ? (*stores->fabrics)[static_cast<size_t>(index)] : nullptr;
}

// Gives the position in the document's own list; GetFabricPanelIndex asks the main frame for its
// position instead, and the two need not agree.
int Library::GetFabricIndex(const std::shared_ptr<Fabric>& fabric) const
{
    return fabric ? stores->fabrics->IndexOf(fabric.get()) : -1;
}

int Library::GetFabricPanelIndex(const std::shared_ptr<Fabric>& fabric) const
{
    return interfaceState->mainFrame ? interfaceState->mainFrame->GetFabricIndex(fabric.get()) : -1;
}

// Appends to out without clearing it and skips fabrics that are already there. Listed fabrics come
// first, followed by those that only a pattern still uses.
void Library::CollectAllFabrics(std::vector<std::shared_ptr<Fabric>>& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : *stores->listedFabrics) {
        if (fabric && std::find(out.begin(), out.end(), fabric) == out.end())
            out.push_back(fabric);
    }
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (const FabricShape2D* shape : shapes) {
        if (!shape->HasFabric())
            continue;
        std::shared_ptr<Fabric> fabric = shape->GetFabricConst();
        if (std::find(out.begin(), out.end(), fabric) == out.end())
            out.push_back(fabric);
    }
}

// When found is false the result is a substitute or null, so a caller that needs this exact
// position must test found.
ButtonHeadStyle* Library::GetButtonHeadStyleAt(int index, bool& found) const
{
    return StyleAt<ButtonHeadStyle>(stores->buttonStyles, stores->currentButtonStyle, index, found);
}

// Uses the same fallback order as GetButtonHeadStyleAt, over the buttonhole styles.
ButtonHoleStyle* Library::GetButtonHoleStyleAt(int index, bool& found) const
{
    return StyleAt<ButtonHoleStyle>(stores->buttonHoleStyles, stores->currentButtonHoleStyle, index, found);
}

ButtonHeadStyle* Library::FindEquivalentButtonHeadStyle(const ButtonHeadStyle* style,
                                                        const ButtonHeadStyleLibrary& list)
{
    return FindEquivalentStyle<ButtonHeadStyle>(style, list);
}

ButtonHoleStyle* Library::FindEquivalentButtonHoleStyle(const ButtonHoleStyle* style,
                                                        const ButtonHoleStyleLibrary& list)
{
    return FindEquivalentStyle<ButtonHoleStyle>(style, list);
}

// Keeps one empty slot per file, at the same index. Presets loaded earlier are destroyed, so
// pointers obtained from GetMultiStitchPreset must not be used after this call.
void Library::SetMultiStitchPresetFiles(const QStringList& files)
{
    stores->multiStitchPresetFiles = files;
    stores->multiStitchPresets.clear();
    stores->multiStitchPresets.resize(static_cast<size_t>(files.size()));
}

// Loads a preset at its first request and returns the kept object afterwards. The pointer is
// borrowed from the slot; it is null for an index out of range or a file that does not read.
MultiStitchProperty* Library::GetMultiStitchPreset(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= stores->multiStitchPresets.size())
        return nullptr;
    std::unique_ptr<MultiStitchProperty>& slot = stores->multiStitchPresets[static_cast<size_t>(index)];
    if (!slot && index < stores->multiStitchPresetFiles.size()) {
        auto preset = std::make_unique<MultiStitchProperty>();
        // The folder is looked up at load time and not stored with the names, so the file list
        // must belong to the folder in use then.
        const QString path =
            EnsureTrailingSlash(GetLastFolderPath(kFolderTopstitchPreset)) + stores->multiStitchPresetFiles[index];
        // A preset that does not read leaves the slot empty for a later try.
        if (preset->LoadPreset(path))
            slot = std::move(preset);
    }
    return slot.get();
}

void Library::ReloadImages()
{
    for (Texture* texture : stores->textures) {
        if (texture != nullptr)
            texture->ReloadImage();
    }
    for (Image* image : stores->images) {
        if (image != nullptr)
            image->Refresh();
    }
}

int Library::GetCutLineToolKind() const
{
    switch (interfaceState->current3DTool) {
    case 26:
    case 28:
    case 39:
    case 41: return 1;
    case 40:
    case 42: return 2;
    case 43: return 4;
    // This tool depends on what is being picked: either surface gives 2, neither gives 1. Without
    // a main frame to ask, the answer is 0.
    case 27: {
        bool first = false;
        bool second = false;
        if (interfaceState->mainFrame == nullptr || !interfaceState->mainFrame->GetPickingToolSurfaces(first, second))
            return 0;
        return (first || second) ? 2 : 1;
    }
    default: return 0;
    }
}

ResGarmentData* Library::GetDefaultResolutionItem(bool first)
{
    // Without a main frame the flag stays set, so a later call can still create the pair.
    if (counters->resolutionItemsPending) {
        if (interfaceState->mainFrame == nullptr)
            return nullptr;
        const int number = interfaceState->mainFrame->GetNextCustomResolutionNumber();
        // Two items with consecutive numbers: a next number of 3 gives Custom_3 and Custom_4.
        for (int n : {number, number + 1}) {
            stores->garmentResolutions.push_back(
                std::make_unique<ResGarmentData>(QStringLiteral("Custom_") + QString::number(n)));
            // The main frame is handed a plain pointer; stores remains the owner.
            interfaceState->mainFrame->AddResolutionItem(stores->garmentResolutions.back().get());
        }
        counters->resolutionItemsPending = false;
    }
    const size_t count = stores->garmentResolutions.size();
    kqAssert(count >= 2, kSource, __LINE__);
    if (count < 2)
        return nullptr;
    // Takes the pair from the end of the list: with 5 entries, first gives index 3 and otherwise
    // index 4. This relies on the pair staying last.
    return stores->garmentResolutions[first ? count - 2 : count - 1].get();
}

// The result is the constant 0, not the bits that were held.
int Library::ClearHeldKeys()
{
    interfaceState->heldKeyBits = 0;
    return 0;
}

// Repaints both views, and does nothing while there is no main frame.
void Library::RedrawViews()
{
    if (!interfaceState->mainFrame)
        return;
    interfaceState->mainFrame->Repaint2DWidget();
    interfaceState->mainFrame->Repaint3DWidget();
}

void Library::RefreshTopStitchStylePanel()
{
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshTopStitchStylePanel();
}

// The list refreshed here is the one of puckering styles.
void Library::RefreshSecondLibraryList()
{
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshPuckeringStyleList();
}

} // namespace Quilvane
