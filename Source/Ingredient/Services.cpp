/*
 * Keeps one table of the points where higher layers plug code into the base and model layers, and
 * the means to empty them. GetServices hands the table out for reading, and ResetServices walks it
 * and runs the reset of each entry that has one. The services themselves are not stored here: the
 * resets call setters declared in the included headers, and the state lives behind those. The
 * table is fixed at compile time, so its install states are statements kept by hand, not readings
 * of what is installed at the moment.
 */
#include "Source/Ingredient/Services.h"

#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/AnimationController.h"
#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/AvatarTapeSource.h"
#include "Source/Ingredient/ButtonStyleBase.h"
#include "Source/Ingredient/ClothControllerFactory.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Image.h"
#include "Source/Ingredient/KeyFrame.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MaterialUsers.h"
#include "Source/Ingredient/RenderBufferBackend.h"
#include "Source/Ingredient/Texture.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/Shape2DServices.h"
#include "Source/PatternEditor/TackOnAvatar.h"

namespace Quilvane {

namespace {

// Short forms of the two states for the table rows. They steer nothing here: ResetServices does
// not look at them.
constexpr ServiceInstaller kStartUp = ServiceInstaller::StartUp;
// When a waiting service gets a provider that installs it at start-up, its row has to be changed
// to kStartUp by hand, since no code here derives the state.
constexpr ServiceInstaller kWaiting = ServiceInstaller::Waiting;

// Each row follows the field order of ServiceEntry, which this positional initialisation depends
// on. The resets are lambdas without captures, so they convert to plain function pointers and the
// table can be constexpr. Most pass nullptr to a setter, but SetAvatarSkinQueries takes an empty
// value and the seam group hooks have a reset function of their own. The name is text only and
// need not match the call: the SetTrimAnchorSource row calls MainFrameBase::SetTrimAnchorSource. A
// new install point needs a row here, or ResetServices leaves it filled.
constexpr ServiceEntry kServices[] = {
    // Base layer.
    {"SetMessagePresenter", kWaiting, "the interface layer's message boxes", [] { SetMessagePresenter(nullptr); }},
    {"SetKqFileSnapshotSource", kWaiting, "the 3D view's thumbnails and previews",
     [] { SetKqFileSnapshotSource(nullptr); }},
    {"SetFolderNumberSource", kStartUp, "the Library's folder counter", [] { SetFolderNumberSource(nullptr); }},
    {"SetTempFolderChooser", kStartUp, "the interface layer's folder dialog", [] { SetTempFolderChooser(nullptr); }},
    // The document's part of reports and message boxes: the Library installs
    // it when it is made and removes it when it goes, so no reset here.
    {"SetDocumentHooks", kStartUp, "the document library, while it exists", nullptr},

    // Model layer: the document library.
    {"SetButtonLikeElementTest", kStartUp, "the trims (button heads, buttonholes and their overlay meshes)",
     [] { SetButtonLikeElementTest(nullptr); }},
    {"SetButtonStyleReader", kWaiting, "the trims' style file reader (.btn, .bth)",
     [] { SetButtonStyleReader(nullptr); }},
    {"SetAvatarSkinQueries", kStartUp, "the skin controllers (InstallAvatarSkinQueries)",
     [] { SetAvatarSkinQueries({}); }},
    {"SetAvatarReferenceHook", kStartUp, "the avatar roots' pelvis (InstallAvatarReferenceHook)",
     [] { SetAvatarReferenceHook(nullptr); }},
    {"SetAvatarTapeSource", kStartUp, "the avatar manager (InstallAvatarManager)",
     [] { SetAvatarTapeSource(nullptr); }},
    {"TackOnAvatar::SetTapeSource", kStartUp, "the avatar manager (InstallAvatarManager)",
     [] { TackOnAvatar::SetTapeSource(nullptr); }},
    {"SetAvatarCharacterModuleMaker", kWaiting, "the character layer's solver per avatar",
     [] { SetAvatarCharacterModuleMaker(nullptr); }},
    {"SetSkinOutlineDrawing", kStartUp, "the render layer (InstallSkinOutlineDrawing)",
     [] { SetSkinOutlineDrawing(nullptr); }},
    {"SetClothControllerFactory", kStartUp, "the cloth controller", [] { SetClothControllerFactory(nullptr); }},
    {"SetClothControllerItemsQuery", kStartUp, "the cloth controller (InstallClothControllerItemsQuery)",
     [] { SetClothControllerItemsQuery(nullptr); }},
    {"SetPatternEditorCast", kWaiting, "the pattern editor", [] { SetPatternEditorCast(nullptr); }},
    {"SetPatternEditorItemsQuery", kWaiting, "the pattern editor", [] { SetPatternEditorItemsQuery(nullptr); }},
    {"SetPatternEditorModeQuery", kWaiting, "the pattern editor", [] { SetPatternEditorModeQuery(nullptr); }},
    {"SetPatternEditorUpdate", kWaiting, "the pattern editor (the modified-pattern forward)",
     [] { SetPatternEditorUpdate(nullptr); }},
    {"SetPatternEditorSceneReset", kWaiting, "the pattern editor", [] { SetPatternEditorSceneReset(nullptr); }},
    {"SetPatternEditorClothSync", kWaiting, "the pattern editor", [] { SetPatternEditorClothSync(nullptr); }},
    {"SetPatternEditorBindingDataQuery", kWaiting, "the pattern editor's bindings",
     [] { SetPatternEditorBindingDataQuery(nullptr); }},
    // The gizmo forward: Library::SetGizmoType hands the type to the main
    // frame, whose window does nothing with it until its 3D view has one.
    {"MainFrameBase::ApplyGizmoType", kWaiting, "the 3D view's gizmo tool", nullptr},

    // Whether an OpenGL context is current: the render layer's answer, set
    // once per process by the program (and the render tests' main).
    {"Library::SetGLContextQuery", kStartUp, "the render layer", nullptr},

    // Model layer: the animation time line.
    {"SetPinGroupAccess", kStartUp, "the cloth controller's pin groups (InstallClothPinGroups)",
     [] { SetPinGroupAccess(nullptr); }},
    {"AnimationController::SetAnimationMaker", kWaiting, "the deformable-body and camera animations",
     [] { AnimationController::SetAnimationMaker(nullptr); }},
    {"AnimationController::SetRecordingCacheMaker", kWaiting,
     "the garment's recording cache (a deformable-body animation)",
     [] { AnimationController::SetRecordingCacheMaker(nullptr); }},
    {"ButtonHead::SetPlacementHook", kWaiting, "the buttons' placement on their pattern point",
     [] { ButtonHead::SetPlacementHook(nullptr); }},
    {"SetTrimAnchorSource", kWaiting, "the trims' anchor points (button outlines, element points)",
     [] { MainFrameBase::SetTrimAnchorSource(nullptr); }},

    // Model layer: images.
    {"SetImageTextureBuilder", kStartUp, "the render layer's image textures", [] { SetImageTextureBuilder(nullptr); }},
    {"SetTextureBinder", kStartUp, "the render layer's texture binding", [] { SetTextureBinder(nullptr); }},
    {"SetImagePixelHelpers", kStartUp, "the normal-map helpers", [] { SetImagePixelHelpers(nullptr); }},
    // Model layer: buffer objects of the render meshes.
    {"InstallRenderBufferBackend", kStartUp, "the render layer's vertex and index buffers",
     [] { InstallRenderBufferBackend(nullptr); }},
    {"SetMaterialUsers", kStartUp, "the document's fabrics, button styles, zippers and topstitch entries",
     [] { SetMaterialUsers(nullptr); }},

    // Model layer: the 2D shapes.
    {"SetShape2DServices", kWaiting, "the pattern editor", [] { SetShape2DServices(nullptr); }},
    {"SetShapeLineColorSource", kWaiting, "the 2D view's colour settings", [] { SetShapeLineColorSource(nullptr); }},
    {"SetSeamAllowanceOutlineSource", kWaiting, "the thick lines' seam-allowance outline",
     [] { SetSeamAllowanceOutlineSource(nullptr); }},

    // Model layer: the seam groups.
    {"SetSeamLinePairGroupEditorHooks", kWaiting, "the pattern editor and its block manager",
     [] { ResetSeamLinePairGroupEditorHooks(); }},

    // Model layer: the pattern piece.
    {"SetPatternDrawing", kStartUp, "the render library's pattern drawing", [] { SetPatternDrawing(nullptr); }},
};

} // namespace

std::span<const ServiceEntry> GetServices()
{
    // The span views the static table and copies nothing, so it stays valid for the whole run. Its
    // length comes from the array type, so a new row reaches callers without a count to update.
    return kServices;
}

// Rows in both states are emptied, so a fake that a test put into a waiting point goes away as
// well. Nothing is installed again afterwards: a caller that still needs the start-up services has
// to install them once more.
void ResetServices()
{
    for (const ServiceEntry& entry : kServices) {
        // Three rows have no reset: SetDocumentHooks, MainFrameBase::ApplyGizmoType and
        // Library::SetGLContextQuery. Without this test the loop would call a null function
        // pointer at the first of them, the fifth row.
        if (entry.reset)
            entry.reset();
    }
}

} // namespace Quilvane
