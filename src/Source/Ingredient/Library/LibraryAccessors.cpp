// The Library's accessors of its records, kept out of its header so that a
// change of a record rebuilds only the files that use it.
#include "Source/Ingredient/Library/Library.h"

#include "Source/Ingredient/Library/LibraryCounters.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Library/LibraryGraphicCard.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Library/LibraryViewStates.h"

namespace Quilvane {

// Hands out and changes the Library's state, which lives in separate records reached through
// pointers, so a record must exist before its accessors are called. Getters return a copy, a
// pointer, or a reference into the record; through a non-const reference the caller edits the
// Library's own data. Setters assign and do no more: they check no range, tell nobody and take no
// lock, so range checks, refreshes and thread order are up to the caller. Some fields are reached
// under two names, so a change to one accessor can concern callers of another.
static_assert(Library::kFileRecordCount == LibraryFileState::kFileRecordCount);
// The count exists both in Library and in the record. Comparing them here, where both headers are
// included, stops the build when one is changed without the other.
static_assert(Library::kProjectLoadFlagCount == LibraryCounters::kProjectLoadFlagCount);

Controller* Library::GetClothController() const
{
    return simulationState->clothController;
}

// Returned as a pointer because the store may hold none, in which case the result is null. The
// record keeps ownership, so the caller must not delete it.
TopStitchStylePropertyLibrary* Library::GetTopStitchStore() const
{
    return stores->topStitchStore.get();
}

PuckeringPropertyLibrary* Library::GetPuckeringStore() const
{
    return stores->puckeringStore.get();
}

// The stored pointer is dereferenced without a test, so the listed styles must have been created
// before this call. This differs from GetTopStitchStore, whose null result the caller can check.
TopStitchStylePropertyLibrary& Library::GetListedTopStitchStyles()
{
    return *stores->listedTopStitchStyles;
}

PuckeringPropertyLibrary& Library::GetListedPuckeringStyles()
{
    return *stores->listedPuckeringStyles;
}

const FabricLibrary& Library::GetFabrics() const
{
    return *stores->fabrics;
}

const FabricLibrary& Library::GetListedFabrics() const
{
    return *stores->listedFabrics;
}

// Returned as a shared pointer by value, so the caller becomes a co-owner: the fabric stays alive
// while the result is held, even if another fabric becomes current meanwhile.
std::shared_ptr<Fabric> Library::GetCurrentFabric() const
{
    return stores->currentFabric;
}

const FabricLibrary& Library::GetFabricsBeingWritten() const
{
    return *stores->fabricsBeingWritten;
}

bool Library::IsMaterialTextureListWritten() const
{
    return fileState->materialTextureListWritten;
}

void Library::WriteMaterialTextureList(bool on)
{
    fileState->materialTextureListWritten = on;
}

int Library::GetTopStitchIndexBase() const
{
    return counters->topStitchIndexBase;
}

int Library::GetPuckeringIndexBase() const
{
    return counters->puckeringIndexBase;
}

// Both bases go back to 0 in one call, so neither keeps a value from earlier work while the other
// starts afresh.
void Library::ResetStyleIndexBases()
{
    counters->topStitchIndexBase = counters->puckeringIndexBase = 0;
}

// The map is const, so operator[] won't compile on it; look a key up with find, which also copes
// with a key that has no link.
const std::map<uint32_t, QString>& Library::GetScenePropLinks() const
{
    return stores->scenePropLinks;
}

const ColorWay& Library::GetColorways() const
{
    return *stores->colorways;
}

// Same object as GetColorways returns, but open to change; a reference obtained from that one sees
// the edits made through this one.
ColorWay& Library::GetColorwaysRef()
{
    return *stores->colorways;
}

// Held through its own pointer, separate from the one behind GetColorways and GetColorwaysRef.
ColorWay& Library::GetSavedColorways()
{
    return *stores->savedColorways;
}

// The index is not compared with the contents of the colorways, so check it before using it to
// reach one.
int Library::GetCurrentColorwayIndex() const
{
    return stores->currentColorwayIndex;
}

Material* Library::GetDefaultMaterial() const
{
    return stores->defaultMaterial.get();
}

Transformer3D* Library::GetSketchDesignRoot() const
{
    return stores->sketchDesignRoot.get();
}

// This is the list itself, not a copy: adding or removing here changes what later callers get. The
// same holds for the other lists returned by non-const reference below.
SceneObjectVector<Camera*>& Library::GetCameras()
{
    return stores->cameras;
}

SceneObjectVector<MatShape*>& Library::GetMaterialShapes()
{
    return stores->materialShapes;
}

ImageLibrary& Library::GetImages()
{
    return stores->images;
}

ElementVector<Shape*>& Library::GetShapes()
{
    return stores->shapes;
}

ElementVector<Material*>& Library::GetMaterials()
{
    return stores->materials;
}

ElementVector<Texture*>& Library::GetTextures()
{
    return stores->textures;
}

ElementVector<Element*>& Library::GetPatterns()
{
    return stores->patterns;
}

ElementVector<Element*>& Library::GetSewingGroups()
{
    return stores->sewingGroups;
}

// The pending groups are in the field secondSewingGroups. Adding a group here does not add it to
// the list that GetSewingGroups returns.
ElementVector<Element*>& Library::GetPendingSewingGroups()
{
    return stores->secondSewingGroups;
}

ElementVector<Element*>& Library::GetPatternBlocks()
{
    return stores->patternBlocks;
}

ElementVector<Pan*>& Library::GetPans()
{
    return stores->pans;
}

ElementVector<Arrangement*>& Library::GetArrangements()
{
    return stores->arrangements;
}

// This is buttonStyles, not the listed styles. SetButtonHeadStyles and CopyButtonHeadStyles work
// on listedButtonStyles, so neither of them changes or reads this list.
ButtonHeadStyleLibrary& Library::GetButtonHeadStyles()
{
    return stores->buttonStyles;
}

// As with the button heads, SetButtonHoleStyles and CopyButtonHoleStyles leave this list alone and
// use listedButtonHoleStyles.
ButtonHoleStyleLibrary& Library::GetButtonHoleStyles()
{
    return stores->buttonHoleStyles;
}

const ButtonHeadStyleLibrary& Library::GetListedButtonHeadStyles() const
{
    return stores->listedButtonStyles;
}

const ButtonHoleStyleLibrary& Library::GetListedButtonHoleStyles() const
{
    return stores->listedButtonHoleStyles;
}

ButtonHeadStyle* Library::GetCurrentButtonHeadStyle() const
{
    return stores->currentButtonStyle;
}

ButtonHoleStyle* Library::GetCurrentButtonHoleStyle() const
{
    return stores->currentButtonHoleStyle;
}

// The vector owns its presets. Erasing or resetting an entry destroys the style, so raw pointers
// taken from it must be dropped first; an entry can be moved but not copied.
std::vector<std::unique_ptr<ButtonHeadStyle>>& Library::GetButtonPresets()
{
    return stores->buttonPresets;
}

std::vector<std::unique_ptr<ButtonHoleStyle>>& Library::GetButtonHolePresets()
{
    return stores->buttonHolePresets;
}

std::vector<std::unique_ptr<ZipperSliderInfo>>& Library::GetZipperSliderPresets()
{
    return stores->zipperSliderPresets;
}

std::vector<std::unique_ptr<ZipperSliderInfo>>& Library::GetZipperPullerPresets()
{
    return stores->zipperPullerPresets;
}

std::vector<std::unique_ptr<StitchProperty>>& Library::GetStitchPresets()
{
    return stores->stitchPresets;
}

// Const covers the vector, not the objects: the list can't grow or shrink through this reference,
// but the properties its pointers lead to can still be changed.
const std::vector<SeamAllowanceProperty*>& Library::GetSeamAllowancePresets() const
{
    return stores->seamAllowancePresets;
}

const std::vector<PuckeringProperty*>& Library::GetPuckeringPresets() const
{
    return stores->puckeringPresets;
}

const std::vector<TopStitchStyleProperty*>& Library::GetTopStitchPresets() const
{
    return stores->topStitchPresets;
}

const QStringList& Library::GetMultiStitchPresetFiles() const
{
    return stores->multiStitchPresetFiles;
}

const QStringList& Library::GetFabricPresetNames() const
{
    return stores->fabricPresetNames;
}

// Any value other than 0 picks the second list, so the index stays at 0 or 1: 0 gives entry 0,
// while 1, 7 and -1 all give entry 1. The chosen entry must already point to a library, as it is
// dereferenced untested.
FabricLibrary& Library::GetFabricPresets(int which)
{
    return *stores->fabricPresets[which == 0 ? 0 : 1];
}

bool Library::IsLigneSizeUsed() const
{
    return preferences->useLigneSize;
}

void Library::SetLigneSizeUsed(bool on)
{
    preferences->useLigneSize = on;
}

// Call this before a pass that counts invalid thick lines; otherwise the total carries on from the
// previous pass. After a reset and three calls of CountInvalidThickLine, GetInvalidThickLineCount
// returns 3.
void Library::ResetInvalidThickLineCount()
{
    counters->invalidThickLineCount = 0;
}

void Library::CountInvalidThickLine()
{
    ++counters->invalidThickLineCount;
}

uint32_t Library::GetInvalidThickLineCount() const
{
    return counters->invalidThickLineCount;
}

uint32_t Library::GetStyleMode() const
{
    return counters->styleMode;
}

void Library::SetStyleMode(uint32_t mode)
{
    counters->styleMode = mode;
}

int Library::GetSeamLineCounter() const
{
    return counters->seamLineCounter;
}

void Library::SetSeamLineCounter(int value)
{
    counters->seamLineCounter = value;
}

// Assigns the listed styles to the caller's list, replacing what it held rather than adding to it.
void Library::CopyButtonHeadStyles(ButtonHeadStyleLibrary& out) const
{
    out = stores->listedButtonStyles;
}

void Library::CopyButtonHoleStyles(ButtonHoleStyleLibrary& out) const
{
    out = stores->listedButtonHoleStyles;
}

// Replaces the listed styles as a whole. With CopyButtonHeadStyles it can serve to take the list
// out, edit it and put it back.
void Library::SetButtonHeadStyles(const ButtonHeadStyleLibrary& list)
{
    stores->listedButtonStyles = list;
}

void Library::SetButtonHoleStyles(const ButtonHoleStyleLibrary& list)
{
    stores->listedButtonHoleStyles = list;
}

void Library::SetResolutionItemsPending(bool pending)
{
    counters->resolutionItemsPending = pending;
}

const std::vector<std::unique_ptr<ResGarmentData>>& Library::GetGarmentResolutions() const
{
    return stores->garmentResolutions;
}

int Library::GetHeldKeyBits() const
{
    return interfaceState->heldKeyBits;
}

// Replaces the whole set of bits, so the caller must merge. With bit 1 held and bit 4 newly
// pressed, pass 1 | 4 = 5; passing 4 alone would drop the first.
void Library::SetHeldKeyBits(int bits)
{
    interfaceState->heldKeyBits = bits;
}

// The container's unsigned size is cast to int to match the return type, which lets callers
// compare it with signed indexes without a warning.
int Library::GetScenePropCount() const
{
    return static_cast<int>(stores->sceneProps.size());
}

SketchEditor* Library::GetCurrentSketchEditor() const
{
    return stores->currentSketchEditor;
}

// Returned by value, so the caller's text stays as it was when SetPublicAddressText is called
// later. QString shares its data until written to, which keeps the copy cheap.
QString Library::GetPublicAddressText() const
{
    return preferences->publicAddressText;
}

void Library::SetPublicAddressText(const QString& text)
{
    preferences->publicAddressText = text;
}

void Library::SetDataFolder(const QString& folder)
{
    preferences->dataFolder = folder;
}

SimulationProperties& Library::GetSimulationProperties()
{
    return simulationState->simulationProperties;
}

// Chosen by the compiler when the Library is const; it gives the same object as the overload
// above, but read-only.
const SimulationProperties& Library::GetSimulationProperties() const
{
    return simulationState->simulationProperties;
}

// A second, separate set of properties; writing to it leaves the one from GetSimulationProperties
// as it was.
SimulationProperties& Library::GetSecondSimulationProperties()
{
    return simulationState->secondSimulationProperties;
}

RenderProperties& Library::GetRenderProperties()
{
    return viewStates->renderProperties;
}

bool Library::IsApplyingImageSettings() const
{
    return viewStates->applyingImageSettings;
}

void Library::SetApplyingImageSettings(bool on)
{
    viewStates->applyingImageSettings = on;
}

Editing3DProperties& Library::GetEditing3DProperties()
{
    return viewStates->editing3DProperties;
}

std::vector<std::unique_ptr<SimulationProperties>>& Library::GetSimulationPresets()
{
    return simulationState->simulationPresets;
}

// Writes simulationQuality, the very field that GetSimulationQuality reads, so the preset kind and
// the quality are one number and can't be set apart from each other.
void Library::SetSimulationPresetKind(int kind)
{
    simulationState->simulationQuality = kind;
}

bool Library::IsLoadingSimulationPresets() const
{
    return simulationState->loadingSimulationPresets;
}

void Library::SetLoadingSimulationPresets(bool loading)
{
    simulationState->loadingSimulationPresets = loading;
}

// The record owns the meshes. Callers can't add or remove colliders here, yet a const unique_ptr
// still gives a non-const Mesh, so the meshes themselves can be altered.
const std::vector<std::unique_ptr<Mesh>>& Library::GetColliders() const
{
    return simulationState->colliders;
}

ElementVector<Controller*>& Library::GetControllers()
{
    return simulationState->controllers;
}

Controller* Library::GetWindController() const
{
    return simulationState->windController;
}

// Overwrites the pointer without deleting the controller it pointed to, and doesn't add the new
// one to the list that GetControllers returns.
void Library::SetWindController(Controller* controller)
{
    simulationState->windController = controller;
}

// Returns the timeline held in animationEditor, which is a different field from the one behind
// GetSceneAnimation. Both stay owned by the record and come back null when not set.
AnimationTimeline* Library::GetAnimationController() const
{
    return simulationState->animationEditor.get();
}

AnimationTimeline* Library::GetSceneAnimation() const
{
    return simulationState->sceneAnimation.get();
}

double Library::GetLastSkinTime() const
{
    return simulationState->lastSkinTime;
}

int Library::GetCurrent3DTool() const
{
    return interfaceState->current3DTool;
}

void Library::SetCurrent3DTool(int tool)
{
    interfaceState->current3DTool = tool;
}

// Derived from the play mode rather than stored, so SetPlayMode is what turns it on or off. It
// can't be true together with IsUVEditorMode, as both test the same field for different values.
bool Library::IsPlacementOnFabricMode() const
{
    return simulationState->playMode == PlayModePlacementOnFabric;
}

// Needs both the mode and the flag. If the flag is set and the play mode then changes, this turns
// false while the flag stays set, so going back to the placement mode makes it true again without
// another SetPlacementFlag.
bool Library::IsPlacementSnapshot() const
{
    return IsPlacementOnFabricMode() && interfaceState->patternSnapshotShown;
}

bool Library::IsUVEditorMode() const
{
    return simulationState->playMode == PlayModeUVEditor;
}

// A released key keeps its entry, with the value false. The bits from GetHeldKeyBits are stored
// apart and are not updated here, so code that relies on both must set both.
void Library::SetKeyHeld(int key, bool held)
{
    interfaceState->keyMap[key] = held;
}

int Library::GetCurrentAction() const
{
    return interfaceState->currentCommandAction;
}

void Library::SetCurrentAction(int action)
{
    interfaceState->currentCommandAction = action;
}

// 0 is the value for no current action; this is the same as SetCurrentAction(0).
void Library::ClearCurrentAction()
{
    interfaceState->currentCommandAction = 0;
}

// Records the action for a mode, replacing an earlier one for the same mode. It does not make the
// action current, which takes SetCurrentAction.
void Library::SetModeAction(short mode, int action)
{
    interfaceState->modeActions[mode] = action;
}

void Library::SetToolAction(int tool, int action)
{
    interfaceState->toolActions[tool] = action;
}

int Library::GetSimulationQuality() const
{
    return simulationState->simulationQuality;
}

// Gives read access to the whole record, for callers that need several preferences at once. They
// must include LibraryPreferences.h to use its fields, and changes go through the setters.
const LibraryPreferences& Library::GetPreferences() const
{
    return *preferences;
}

bool Library::GetQuadMeshPreference() const
{
    return preferences->quadMeshPreference;
}

void Library::SetQuadMeshPreference(bool quad)
{
    preferences->quadMeshPreference = quad;
}

float Library::GetDefaultParticleDistance() const
{
    return preferences->defaultParticleDistance;
}

// The distance is kept in millimetres and is not converted, whatever length unit is chosen through
// SetUnitCode.
void Library::SetDefaultParticleDistance(float millimetres)
{
    preferences->defaultParticleDistance = millimetres;
}

// Despite the name nothing is advanced here: the caller gets a reference and must increment it. At
// 4, NextPinGroupIndex()++ yields 4 and leaves 5, while a plain read leaves 4 and the next caller
// would get the same index.
unsigned int& Library::NextPinGroupIndex()
{
    return counters->nextPinGroupIndex;
}

int Library::GetRefreshTextureType() const
{
    return preferences->refreshTextureType;
}

void Library::SetRefreshTextureType(int type)
{
    preferences->refreshTextureType = type;
}

bool Library::IsModalDialogOpen() const
{
    return interfaceState->modalDialogOpen;
}

void Library::SetModalDialogOpen(bool open)
{
    interfaceState->modalDialogOpen = open;
}

bool Library::IsScriptConsoleOpen() const
{
    return interfaceState->scriptConsoleOpen;
}

void Library::SetScriptConsoleOpen(bool open)
{
    interfaceState->scriptConsoleOpen = open;
}

float Library::GetIconScale3D() const
{
    return interfaceState->iconScale3D;
}

void Library::SetIconScale3D(float scale)
{
    interfaceState->iconScale3D = scale;
}

bool Library::GetImageLibraryFlag() const
{
    return counters->imageLibraryFlag;
}

void Library::SetImageLibraryFlag(bool flag)
{
    counters->imageLibraryFlag = flag;
}

ProgressManagerBase* Library::GetProgressManager() const
{
    return interfaceState->progressManager;
}

// Stores the pointer and deletes nothing. Replace it or set it to null before the manager is
// destroyed, since GetProgressManager returns it untested.
void Library::SetProgressManager(ProgressManagerBase* manager)
{
    interfaceState->progressManager = manager;
}

int Library::GetGizmoType() const
{
    return preferences->gizmoType;
}

short Library::GetSketchEditorState() const
{
    return viewStates->sketchDisplayState;
}

Texture* Library::GetWebcamTexture() const
{
    return stores->webcamTexture;
}

void Library::SetWebcamTexture(Texture* texture)
{
    stores->webcamTexture = texture;
}

// Reads the same field as AreMessageBoxesEnabled, so either setter changes the answer of both.
bool Library::IsMessageBoxEnabled() const
{
    return interfaceState->messageBoxesEnabled;
}

void Library::SetMessageBoxEnabled(bool enabled)
{
    interfaceState->messageBoxesEnabled = enabled;
}

bool Library::IsViewDrawingEnabled() const
{
    return interfaceState->viewInteractionEnabled;
}

// Shares its field with SetViewInteractionEnabled: switching drawing off here also makes
// IsViewInteractionEnabled return false.
void Library::SetViewDrawingEnabled(bool enabled)
{
    interfaceState->viewInteractionEnabled = enabled;
}

bool Library::GetRenderFlag2D() const
{
    return interfaceState->renderFlag2D;
}

void Library::SetRenderFlag2D(bool value)
{
    interfaceState->renderFlag2D = value;
}

bool Library::IsPopupOpen() const
{
    return interfaceState->popupOpen;
}

void Library::SetPopupOpen(bool open)
{
    interfaceState->popupOpen = open;
}

// The bare flag, whatever the play mode. IsPlacementSnapshot is the one that also asks for the
// placement mode.
bool Library::GetPlacementFlag() const
{
    return interfaceState->patternSnapshotShown;
}

void Library::SetPlacementFlag(bool shown)
{
    interfaceState->patternSnapshotShown = shown;
}

bool Library::GetMultiViewCaptureClipboardCopy() const
{
    return interfaceState->multiViewCaptureClipboardCopy;
}

void Library::SetMultiViewCaptureClipboardCopy(bool value)
{
    interfaceState->multiViewCaptureClipboardCopy = value;
}

bool Library::IsSmartPanningEnabled() const
{
    return interfaceState->smartPanning;
}

void Library::SetSmartPanningEnabled(bool enabled)
{
    interfaceState->smartPanning = enabled;
}

// The interface scale is the screen resolution ratio, so it changes through
// SetScreenResolutionRatio. SetScreenScale writes another field and has no effect here.
float Library::GetInterfaceScale() const
{
    return interfaceState->screenResolutionRatio;
}

int Library::GetScreenNumber() const
{
    return interfaceState->lastScreenNumber;
}

void Library::SetScreenNumber(int number)
{
    interfaceState->lastScreenNumber = number;
}

// Reads resizingUIEnabled, as IsResizingUIEnabled does. It is not the flag behind
// GetWidgetResizing, which is stored separately, so setting one leaves the other alone.
bool Library::IsWidgetResizingEnabled() const
{
    return interfaceState->resizingUIEnabled;
}

void Library::SetWidgetResizingEnabled(bool enabled)
{
    interfaceState->resizingUIEnabled = enabled;
}

bool Library::GetWidgetResizing() const
{
    return interfaceState->widgetResizing;
}

void Library::SetWidgetResizing(bool enabled)
{
    interfaceState->widgetResizing = enabled;
}

double Library::GetScreenScale() const
{
    return interfaceState->screenScale;
}

void Library::SetScreenScale(double scale)
{
    interfaceState->screenScale = scale;
}

int Library::GetStyleImportMode() const
{
    return counters->styleImportMode;
}

void Library::SetStyleImportMode(int mode)
{
    counters->styleImportMode = mode;
}

void Library::ClearStyleImportMode()
{
    counters->styleImportMode = 0;
}

double Library::GetAutoSaveInterval() const
{
    return preferences->autoSaveInterval;
}

int Library::GetAutoSaveFileType() const
{
    return preferences->autoSaveFileType;
}

void Library::SetAutoSaveFileType(int type)
{
    preferences->autoSaveFileType = type;
}

// The post-increment returns the number before it is advanced: at 7 the caller gets 7 and the next
// one 8. Calling it merely to look uses up a number.
int Library::NextFolderNumber()
{
    return counters->folderCounter++;
}

int Library::NextTextureFileNumber()
{
    return counters->textureFileCounter++;
}

// The value given is the next one handed out, so to continue after folder 7 pass 8.
void Library::SetFolderCounter(int value)
{
    counters->folderCounter = value;
}

void Library::SetTextureFileCounter(int value)
{
    counters->textureFileCounter = value;
}

// Adds to a running tally that GetSeamStitchChanges reads without clearing; it grows until
// ResetSeamStitchChanges is called.
void Library::CountSeamStitchChange()
{
    ++counters->seamStitchChanges;
}

int Library::GetSeamStitchChanges() const
{
    return counters->seamStitchChanges;
}

void Library::ResetSeamStitchChanges()
{
    counters->seamStitchChanges = 0;
}

// Gives direct write access to the unit code, so the unit can change without a call of
// SetUnitCode. Anything added to that setter would be skipped by callers that write here.
int& Library::GetCurrentUnitRef()
{
    return preferences->lengthUnit;
}

// Changes the code alone; lengths already stored in the preferences keep their values.
void Library::SetUnitCode(int unit)
{
    preferences->lengthUnit = unit;
}

MainFrameBase* Library::GetMainFrame() const
{
    return interfaceState->mainFrame;
}

void Library::SetMainFrame(MainFrameBase* frame)
{
    interfaceState->mainFrame = frame;
}

bool Library::AreMessageBoxesEnabled() const
{
    return interfaceState->messageBoxesEnabled;
}

void Library::SetMessageBoxesEnabled(bool enabled)
{
    interfaceState->messageBoxesEnabled = enabled;
}

bool Library::IsViewInteractionEnabled() const
{
    return interfaceState->viewInteractionEnabled;
}

void Library::SetViewInteractionEnabled(bool enabled)
{
    interfaceState->viewInteractionEnabled = enabled;
}

bool Library::IsResizingUIEnabled() const
{
    return interfaceState->resizingUIEnabled;
}

void Library::SetResizingUIEnabled(bool enabled)
{
    interfaceState->resizingUIEnabled = enabled;
}

bool Library::IsAutoScreenResolution() const
{
    return interfaceState->autoScreenResolution;
}

// Sets the flag alone. The ratio is not recomputed here, so it keeps its value until
// SetScreenResolutionRatio is called.
void Library::SetAutoScreenResolution(bool enabled)
{
    interfaceState->autoScreenResolution = enabled;
}

float Library::GetScreenResolutionRatio() const
{
    return interfaceState->screenResolutionRatio;
}

void Library::SetScreenResolutionRatio(float ratio)
{
    interfaceState->screenResolutionRatio = ratio;
}

int Library::GetLastScreenNumber() const
{
    return interfaceState->lastScreenNumber;
}

void Library::SetLastScreenNumber(int number)
{
    interfaceState->lastScreenNumber = number;
}

PlayMode Library::GetPlayMode() const
{
    return simulationState->playMode;
}

// Also decides the results of IsPlacementOnFabricMode, IsPlacementSnapshot and IsUVEditorMode,
// which compare this field each time they are called.
void Library::SetPlayMode(PlayMode mode)
{
    simulationState->playMode = mode;
}

// The address of a member of the record, so the result needs no null test, must not be deleted and
// is valid as long as the record is.
LightProperties* Library::GetLightProperties()
{
    return &viewStates->lightProperties;
}

// This and the support getters after it read stored results and don't query the driver, so calling
// them needs no current graphics context.
bool Library::IsGraphicCardChecked() const
{
    return graphicCard->graphicCardChecked;
}

bool Library::IsShaderSupported() const
{
    return graphicCard->shaderSupported;
}

bool Library::IsShadowSupported() const
{
    return graphicCard->shadowSupported;
}

bool Library::IsNormalMapSupported() const
{
    return graphicCard->normalMapSupported;
}

bool Library::IsVBOSupported() const
{
    return graphicCard->vboSupported;
}

int Library::GetMaxTextureSize() const
{
    return graphicCard->maxTextureSize;
}

ClothControllerDisplayState& Library::GetClothDisplayState()
{
    return viewStates->clothDisplayState;
}

AvatarDisplayState& Library::GetAvatarDisplayState()
{
    return viewStates->avatarDisplayState;
}

AVPreset* Library::GetAVPreset() const
{
    return interfaceState->viewControlPreset.get();
}

int Library::GetHeldMouseButtons() const
{
    return interfaceState->heldMouseButtons;
}

void Library::SetHeldMouseButtons(int buttons)
{
    interfaceState->heldMouseButtons = buttons;
}

bool Library::IsContextMenuSuppressed() const
{
    return interfaceState->contextMenuSuppressed;
}

void Library::SetContextMenuSuppressed(bool on)
{
    interfaceState->contextMenuSuppressed = on;
}

// A list apart from the one GetPans returns; filling it leaves the pans in use unchanged.
ElementVector<Pan*>& Library::GetLoadedPans()
{
    return stores->loadedPans;
}

ElementVector<Arrangement*>& Library::GetLoadedArrangements()
{
    return stores->loadedArrangements;
}

// A third list of styles, distinct from those of GetButtonHeadStyles and
// GetListedButtonHeadStyles, so a change to it shows in neither.
ButtonHeadStyleLibrary& Library::GetThirdButtonHeadStyles()
{
    return stores->thirdButtonStyles;
}

ButtonHoleStyleLibrary& Library::GetThirdButtonHoleStyles()
{
    return stores->thirdButtonHoleStyles;
}

const QStringList& Library::GetStitchPresetFiles() const
{
    return stores->stitchPresetFiles;
}

void Library::SetStitchPresetFiles(const QStringList& files)
{
    stores->stitchPresetFiles = files;
}

const QStringList& Library::GetZipperSizeNames() const
{
    return stores->zipperSizeNames;
}

void Library::SetZipperSizeNames(const QStringList& names)
{
    stores->zipperSizeNames = names;
}

float Library::GetSewingLengthTolerance() const
{
    return preferences->sewingLengthTolerance;
}

void Library::SetSewingLengthTolerance(float millimetres)
{
    preferences->sewingLengthTolerance = millimetres;
}

float Library::GetSewingRatioTolerance() const
{
    return preferences->sewingRatioTolerance;
}

void Library::SetSewingRatioTolerance(float ratio)
{
    preferences->sewingRatioTolerance = ratio;
}

bool Library::IsSewingLengthChecked() const
{
    return preferences->checkSewingLength;
}

// Switches the check without touching the tolerance, so a value set earlier is still there when
// the check is turned on again.
void Library::SetSewingLengthChecked(bool on)
{
    preferences->checkSewingLength = on;
}

bool Library::IsSewingRatioChecked() const
{
    return preferences->checkSewingRatio;
}

void Library::SetSewingRatioChecked(bool on)
{
    preferences->checkSewingRatio = on;
}

bool Library::IsRenderInitialising() const
{
    return interfaceState->renderInitialising;
}

void Library::SetRenderInitialising(bool on)
{
    interfaceState->renderInitialising = on;
}

bool Library::AreModularHiddenFunctionsOn() const
{
    return preferences->modularHiddenFunctions;
}

void Library::SetModularHiddenFunctions(bool on)
{
    preferences->modularHiddenFunctions = on;
}

bool Library::AreAutomaticDrapingFunctionsOn() const
{
    return preferences->automaticDrapingFunctions;
}

void Library::SetAutomaticDrapingFunctions(bool on)
{
    preferences->automaticDrapingFunctions = on;
}

int Library::GetArrangementType() const
{
    return preferences->arrangementType;
}

void Library::SetArrangementType(int type)
{
    preferences->arrangementType = type;
}

float Library::GetArrangementPointRadius() const
{
    return preferences->arrangementPointRadius;
}

void Library::SetArrangementPointRadius(float millimetres)
{
    preferences->arrangementPointRadius = millimetres;
}

// A reference to the stored text, so it shows the new text after SetClothFileInfoText. Copy it if
// the old text is still needed.
const QString& Library::GetClothFileInfoText() const
{
    return fileState->clothFileInfoText;
}

void Library::SetClothFileInfoText(const QString& text)
{
    fileState->clothFileInfoText = text;
}

int Library::GetAnimationCounter() const
{
    return counters->animationCounter;
}

// The pre-increment returns the new value: at 4 it stores and returns 5. NextFolderNumber does the
// opposite and returns the value before the step.
int Library::IncrementAnimationCounter()
{
    return ++counters->animationCounter;
}

void Library::SetAnimationCounter(int value)
{
    counters->animationCounter = value;
}

bool Library::IsThreadSeamLineColour() const
{
    return preferences->threadSeamLineColour;
}

void Library::SetThreadSeamLineColour(bool on)
{
    preferences->threadSeamLineColour = on;
}

bool Library::IsDropEnabled() const
{
    return interfaceState->dropEnabled;
}

void Library::SetDropEnabled(bool enabled)
{
    interfaceState->dropEnabled = enabled;
}

const QString& Library::GetBugReportPath() const
{
    return fileState->bugReportPath;
}

void Library::SetBugReportPath(const QString& path)
{
    fileState->bugReportPath = path;
}

double Library::GetLastAutoSaveTime() const
{
    return preferences->lastAutoSaveTime;
}

// The time is in milliseconds; make sure GetAutoSaveInterval is brought to the same unit before
// the two are compared.
void Library::SetLastAutoSaveTime(double milliseconds)
{
    preferences->lastAutoSaveTime = milliseconds;
}

int Library::GetGizmoHandleSet() const
{
    return preferences->gizmoHandleSet;
}

void Library::SetGizmoHandleSet(int handles)
{
    preferences->gizmoHandleSet = handles;
}

float Library::GetGizmoScale() const
{
    return preferences->gizmoScale;
}

void Library::SetGizmoScale(float scale)
{
    preferences->gizmoScale = scale;
}

bool Library::IsAutoSaveEnabled() const
{
    return preferences->autoSaveEnabled;
}

// Leaves the last auto-save time as it is, so after a long pause the time elapsed since then may
// already exceed the interval.
void Library::SetAutoSaveEnabled(bool enabled)
{
    preferences->autoSaveEnabled = enabled;
}

QDateTime Library::GetSessionTime() const
{
    return fileState->sessionTime;
}

bool Library::GetMaterialRefresh() const
{
    return preferences->materialRefresh;
}

void Library::SetMaterialRefresh(bool on)
{
    preferences->materialRefresh = on;
}

// Reading doesn't advance the number, unlike NextFolderNumber. After using it the caller must pass
// the following one to SetNextButtonStyleNumber, or two styles get the same number.
int Library::GetNextButtonStyleNumber() const
{
    return counters->nextButtonStyleNumber;
}

void Library::SetNextButtonStyleNumber(int number)
{
    counters->nextButtonStyleNumber = number;
}

int Library::GetNextButtonHoleStyleNumber() const
{
    return counters->nextButtonHoleStyleNumber;
}

void Library::SetNextButtonHoleStyleNumber(int number)
{
    counters->nextButtonHoleStyleNumber = number;
}

bool Library::IsTitleBarSettingMode() const
{
    return interfaceState->titleBarSettingMode;
}

void Library::SetTitleBarSettingMode(bool on)
{
    interfaceState->titleBarSettingMode = on;
}

bool Library::IsSpreadCutPatternsAutomatically() const
{
    return preferences->spreadCutPatternsAutomatically;
}

void Library::SetSpreadCutPatternsAutomatically(bool on)
{
    preferences->spreadCutPatternsAutomatically = on;
}

MediumProperties* Library::GetMediumProperties() const
{
    return fileState->mediumProperties.get();
}

RenderingProperties* Library::GetRenderingProperties() const
{
    return fileState->renderingProperties.get();
}

FitmapProperties& Library::GetFitmapProperties()
{
    return viewStates->fitmapProperties;
}

// The vector is reached through a pointer that must be set. Adding items may move them in memory,
// so don't keep pointers or references to single items across a change.
std::vector<OnlineAssetItem>& Library::GetAssetItems()
{
    return *fileState->assetItems;
}

int Library::GetCurrentAssetItem() const
{
    return fileState->currentAssetItem;
}

// The index is stored unchecked, and it is not adjusted when items are removed from the list, so
// set it again after such a change.
void Library::SetCurrentAssetItem(int index)
{
    fileState->currentAssetItem = index;
}

// A stored number, not the size of the vector from GetAssetItems: adding an item there leaves it
// unchanged until SetAssetItemCount is called.
int Library::GetAssetItemCount() const
{
    return fileState->assetItemCount;
}

void Library::SetAssetItemCount(int count)
{
    fileState->assetItemCount = count;
}

PointCacheOptions& Library::GetPointCacheOptions()
{
    return fileState->pointCacheOptions;
}

Image* Library::GetCurrentImage() const
{
    return stores->currentImage;
}

ButtonPieces& Library::GetButtonPieces()
{
    return stores->buttonPieces;
}

} // namespace Quilvane
