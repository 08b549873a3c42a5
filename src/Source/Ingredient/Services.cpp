#include "Source/Ingredient/Services.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include <QtGlobal>

#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothControllerDrawing.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Cloth/ClothPinGroups.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHeadDrawing.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/TrimAnchors.h"
#include "Source/Common/ICrashHandleService.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Common/MeshExchange/ColladaLog.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/SendDefaultDataToServer.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/MaterialUsers.h"
#include "Source/Ingredient/Material/NormalMapHelper.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShapeDrawing.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/DocumentMaterialUsers.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

namespace {

constexpr ServiceInstaller kStartUp = ServiceInstaller::StartUp;
constexpr ServiceInstaller kLibrary = ServiceInstaller::Library;
constexpr ServiceInstaller kWaiting = ServiceInstaller::Waiting;

void InstallButtonLikeElementTest()
{
    SetButtonLikeElementTest(&IsButtonOrButtonHole);
}

void InstallButtonStyleReader()
{
    SetButtonStyleReader(&ReadButtonStylePackage);
}

void InstallReportSender()
{
    auto sender = std::make_unique<SendDefaultDataToServer>();
    sender->SetUserInfo(ReportUserInfo::FromSystem());
    Library::GetInstance()->SetReportSender(std::move(sender));
}

// A fabric's tech-pack block describes each face with the render material's
// own element, its maps and their files included.
void InstallMaterialXmlContentWriter()
{
    SetMaterialXmlContentWriter([](const Material& material, QXmlStreamWriter& writer, const QString& textureFolder,
                                   bool /*flag*/) { material.WriteMetaData(writer, textureFolder); });
}

void InstallColladaLogRecorder()
{
    Logger::SetRecorder(&WriteColladaLogLine);
}

void InstallFolderNumberSource()
{
    SetFolderNumberSource([] { return Library::GetInstance()->NextFolderNumber(); });
}

constexpr ServiceEntry kServices[] = {
    // Base layer.
    {"SetMessagePresenter", kStartUp, "the interface layer's message boxes (DialogMessagePresenter)",
     [] { SetMessagePresenter(nullptr); }},
    {"SetKqFileSnapshotSource", kStartUp, "the 3D view's thumbnails and previews (InstallView3DSnapshotSource)",
     [] { SetKqFileSnapshotSource(nullptr); }},
    // The test main turns failed assertions into test failures through it,
    // once per test program, so no reset here.
    {"SetAssertHandler", ServiceInstaller::Tests, "the test programs' assertion hook", nullptr},
    // The COLLADA reader's diagnostics go to the document's log; tests that
    // check them record them for one read.
    {"Logger::SetRecorder", kStartUp, "the document's log category (WriteColladaLogLine)",
     [] { Logger::SetRecorder(nullptr); }, &InstallColladaLogRecorder},
    // One crash handler per process; the pointer goes when its service does.
    {"SetCrashHandleService", ServiceInstaller::ProgramEntry, "the crash service that main creates first",
     [] { SetCrashHandleService(nullptr); }},
    {"SetFolderNumberSource", kStartUp, "the Library's folder counter", [] { SetFolderNumberSource(nullptr); },
     &InstallFolderNumberSource},
    {"SetTempFolderChooser", kStartUp, "the interface layer's folder dialog", [] { SetTempFolderChooser(nullptr); }},
    // The document's part of reports and message boxes: it goes with the
    // Library, so no reset here.
    {"SetDocumentHooks", kLibrary, "the document library, while it exists", nullptr},

    // Model layer: the document library.
    // The Library owns its report sender and progress manager pointer, so
    // both go with it (no reset here). Reports leave only with the user's
    // consent; silent ones stay off until the user turns them on.
    {"Library::SetReportSender", kStartUp, "the report upload (SendDefaultDataToServer)", nullptr,
     &InstallReportSender},
    // The start-up object takes the window away again before the Library
    // goes (ReleaseProgressManager).
    {"Library::SetProgressManager", kStartUp, "the interface layer's progress window (InstallProgressManager)",
     nullptr},
    {"SetButtonLikeElementTest", kStartUp, "the trims (button heads, buttonholes and their overlay meshes)",
     [] { SetButtonLikeElementTest(nullptr); }, &InstallButtonLikeElementTest},
    {"SetButtonStyleReader", kStartUp, "the style packages (.btn, .bth) (ReadButtonStylePackage)",
     [] { SetButtonStyleReader(nullptr); }, &InstallButtonStyleReader},
    {"SetAvatarSkinQueries", kStartUp, "the skin controllers (InstallAvatarSkinQueries)",
     [] { SetAvatarSkinQueries({}); }, &InstallAvatarSkinQueries},
    {"SetAvatarReferenceHook", kStartUp, "the avatar roots' pelvis (InstallAvatarReferenceHook)",
     [] { SetAvatarReferenceHook(nullptr); }, &InstallAvatarReferenceHook},
    {"SetAvatarTapeSource", kStartUp, "the avatar manager (InstallAvatarManager)", [] { SetAvatarTapeSource(nullptr); },
     &InstallAvatarManager},
    {"TackOnAvatar::SetTapeSource", kStartUp, "the avatar manager (InstallAvatarManager)",
     [] { TackOnAvatar::SetTapeSource(nullptr); }, &InstallAvatarManager},
    // The manager fills the avatar-root queries; the joint solving, the
    // zipper parts, the edit mode and the pelvis test have no subsystem to
    // provide them and stay empty.
    {"SetTransformer3DHooks", kStartUp, "the avatar manager (InstallAvatarManager)", [] { SetTransformer3DHooks({}); },
     &InstallAvatarManager},
    {"SetTransformer3DDrawing", kStartUp, "the render layer's node drawing (InstallTransformer3DDrawing)",
     [] { SetTransformer3DDrawing(nullptr); }},
    {"SetJointCharacterHooks", kWaiting, "the character layer's solver per avatar", [] { SetJointCharacterHooks({}); }},
    {"AvatarRoot::SetPoseOptionsAsker", kWaiting, "the interface layer's pose options dialog",
     [] { AvatarRoot::SetPoseOptionsAsker(nullptr); }},
    {"SetAvatarCharacterModuleMaker", kWaiting, "the character layer's solver per avatar",
     [] { SetAvatarCharacterModuleMaker(nullptr); }},
    {"SetSkinOutlineDrawing", kStartUp, "the render layer (InstallSkinOutlineDrawing)",
     [] { SetSkinOutlineDrawing(nullptr); }},
    {"SetGizmoDrawing", kStartUp, "the render layer's gizmo drawing (InstallGizmoDrawing)",
     [] { SetGizmoDrawing(nullptr); }},
    {"SetMatShapeDrawing", kStartUp, "the render layer's shape drawing (InstallMatShapeDrawing)",
     [] { SetMatShapeDrawing(nullptr); }},
    {"SetClothControllerFactory", kStartUp, "the cloth controller (InstallClothControllerFactory)",
     [] { SetClothControllerFactory(nullptr); }, &InstallClothControllerFactory},
    {"SetClothControllerItemsQuery", kStartUp, "the cloth controller (InstallClothControllerItemsQuery)",
     [] { SetClothControllerItemsQuery(nullptr); }, &InstallClothControllerItemsQuery},
    {"SetClothControllerDrawing", kStartUp, "the render layer's garment drawing (InstallClothControllerDrawing)",
     [] { SetClothControllerDrawing(nullptr); }},
    {"SetButtonHoleDrawing", kStartUp, "the render layer's buttonhole tacks (InstallButtonHoleDrawing)",
     [] { SetButtonHoleDrawing(nullptr); }},
    {"SetPatternEditorCast", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetPatternEditorCast(nullptr); }, &InstallPatternEditorServices},
    {"SetPatternEditorItemsQuery", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetPatternEditorItemsQuery(nullptr); }, &InstallPatternEditorServices},
    {"SetPatternEditorModeQuery", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetPatternEditorModeQuery(nullptr); }, &InstallPatternEditorServices},
    {"SetPatternEditorUpdate", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetPatternEditorUpdate(nullptr); }, &InstallPatternEditorServices},
    {"SetPatternEditorSceneReset", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetPatternEditorSceneReset(nullptr); }, &InstallPatternEditorServices},
    {"SetPatternEditorClothSync", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetPatternEditorClothSync(nullptr); }, &InstallPatternEditorServices},
    {"SetPatternEditorBindingDataQuery", kStartUp, "the pattern editor's bindings (InstallBindingDataQuery)",
     [] { SetPatternEditorBindingDataQuery(nullptr); }, &PatternEditor::InstallBindingDataQuery},
    // The gizmo forward: Library::SetGizmoType hands the type to the main
    // frame, whose window gives it to the gizmo of the 3D view's tool.
    {"MainFrameBase::ApplyGizmoType", ServiceInstaller::ProgramEntry,
     "the main window the program's entry makes (Quilvanix::ApplyGizmoType)", nullptr},

    // Whether an OpenGL context is current: the render layer's answer, set
    // once per process by the program (and the render tests' main).
    {"Library::SetGLContextQuery", kStartUp, "the render layer", nullptr},

    // Model layer: the animation time line.
    {"SetPinGroupAccess", kStartUp, "the cloth controller's pin groups (InstallClothPinGroups)",
     [] { SetPinGroupAccess(nullptr); }, &InstallClothPinGroups},
    {"AnimationController::SetAnimationMaker", kWaiting, "the deformable-body and camera animations",
     [] { AnimationController::SetAnimationMaker(nullptr); }},
    {"AnimationController::SetRecordingCacheMaker", kWaiting,
     "the garment's recording cache (a deformable-body animation)",
     [] { AnimationController::SetRecordingCacheMaker(nullptr); }},
    // Motion files onto the avatar: its own motions and BVH captures.
    {"SceneGraph::SetMotionFileReaders", kWaiting, "the avatar's motion (.mtn) and BVH (.bvh) readers",
     [] { SceneGraph::SetMotionFileReaders({}); }},
    // A new scene's defaults: the background image and the environment
    // cube maps, which need the render layer.
    {"SceneGraph::SetSceneDefaultsApplier", kStartUp,
     "the render layer's scene defaults with the environment maps (SceneGraph::ApplySceneDefaults)",
     [] { SceneGraph::SetSceneDefaultsApplier(nullptr); }},
    {"ButtonHead::SetPlacementHook", kStartUp, "the buttons' placement on their pattern point (InstallButtonPlacement)",
     [] { ButtonHead::SetPlacementHook(nullptr); }, &InstallButtonPlacement},
    {"SetButtonHeadDrawing", kStartUp, "the render layer's button marks and lock icons (InstallButtonHeadDrawing)",
     [] { SetButtonHeadDrawing(nullptr); }},
    {"MainFrameBase::SetTrimAnchorSource", kStartUp,
     "the trims' anchor points (button outlines, element points: InstallTrimAnchorSource)",
     [] { MainFrameBase::SetTrimAnchorSource(nullptr); }, &InstallTrimAnchorSource},

    // Model layer: images.
    {"SetImageTextureBuilder", kStartUp, "the render layer's image textures", [] { SetImageTextureBuilder(nullptr); }},
    {"SetTextureBinder", kStartUp, "the render layer's texture binding", [] { SetTextureBinder(nullptr); }},
    {"SetImagePixelHelpers", kStartUp, "the normal-map helpers (InstallNormalMapHelpers)",
     [] { SetImagePixelHelpers(nullptr); }, &InstallNormalMapHelpers},
    // Model layer: buffer objects of the render meshes.
    {"InstallRenderBufferBackend", kStartUp, "the render layer's vertex and index buffers",
     [] { InstallRenderBufferBackend(nullptr); }},
    {"SetMaterialUsers", kStartUp, "the document's fabrics, button styles, zippers and topstitch entries",
     [] { SetMaterialUsers(nullptr); }, &InstallDocumentMaterialUsers},
    {"SetMaterialXmlContentWriter", kStartUp, "the render material's tech-pack element (Material::WriteMetaData)",
     [] { SetMaterialXmlContentWriter(nullptr); }, &InstallMaterialXmlContentWriter},

    // Model layer: the 2D shapes.
    {"SetShape2DServices", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { SetShape2DServices(nullptr); }, &InstallPatternEditorServices},
    {"SetShapeLineColorSource", kStartUp, "the 2D view's colour settings (InstallShapeLineColorSettings)",
     [] { SetShapeLineColorSource(nullptr); }, &InstallShapeLineColorSettings},
    {"SetSeamAllowanceOutlineSource", kStartUp, "the thick lines' width bands (InstallSeamAllowanceOutlineSource)",
     [] { SetSeamAllowanceOutlineSource(nullptr); }, &InstallSeamAllowanceOutlineSource},

    // Model layer: the seam groups.
    // The editor installs every member: its view, the 3D redraw, the
    // forgetting, removal and addition of groups.
    {"SetSeamLinePairGroupEditorHooks", kStartUp, "the pattern editor (InstallPatternEditorServices)",
     [] { ResetSeamLinePairGroupEditorHooks(); }, &InstallPatternEditorServices},

    // Model layer: the pattern editor's moves of the selection.
    {"PatternEditor::SetEditButtonToolQuery", kStartUp,
     "the 3D window's edit-button tool (AvatarWindowEditButtonAction::InstallToolQuery)",
     [] { PatternEditor::SetEditButtonToolQuery(nullptr); }},
    {"PatternEditor::SetEditButtonToolRequest", kStartUp,
     "the 3D window's edit-button tool (AvatarWindowEditButtonAction::InstallToolQuery)",
     [] { PatternEditor::SetEditButtonToolRequest(nullptr); }},
    // The mode tools come from the window layer's factory, which the main
    // window fills with every 2D mode tool (RegisterPatternWindowModeTools);
    // the 3D mode, browser pages, 2D redraw and cursor message from the main
    // window. The brush panel stays empty: the program has no steam and
    // brush panel.
    {"PatternEditor::SetEditModeWindowHooks", kStartUp,
     "the main window and the mode tool factory (Quilvanix::InstallEditModeWindowHooks)",
     [] { PatternEditor::SetEditModeWindowHooks({}); }},
    {"PatternEditor::SetClothSyncWindowHooks", kStartUp,
     "the 3D window's cloth recreation and renderers (QtView3D::InstallClothSyncHooks)",
     [] { PatternEditor::SetClothSyncWindowHooks({}); }},
    {"PatternEditor::SetViewSettingHooks", kWaiting, "the 2D view's placing preview and the placement-on-fabric tool",
     [] { PatternEditor::SetViewSettingHooks({}); }},
    {"PatternEditor::SetOverlapChooser", kStartUp, "the 2D window's menu of stacked points, lines and shapes",
     [] { PatternEditor::SetOverlapChooser(nullptr); }},
    {"PatternEditor::SetSewingLayerAsker", kStartUp, "the interface layer's sewing-layer dialog",
     [] { PatternEditor::SetSewingLayerAsker(nullptr); }},

    // Render layer: the 3D view's tools come from the window layer's
    // factory. The tests set their own factory and take it away again.
    {"View3DBase::SetToolFactory", kStartUp, "the 3D tool factory (AvatarWindowToolFactory::InstallInView3D)", nullptr},

    // Model layer: the pattern piece.
    {"SetPatternDrawing", kStartUp, "the render library's pattern drawing", [] { SetPatternDrawing(nullptr); }},
};

// The install functions that higher layers registered, by entry.
std::array<void (*)(), std::size(kServices)>& RegisteredInstalls()
{
    static std::array<void (*)(), std::size(kServices)> installs{};
    return installs;
}

void (*InstallOf(size_t index))()
{
    return kServices[index].install != nullptr ? kServices[index].install : RegisteredInstalls()[index];
}

} // namespace

std::span<const ServiceEntry> GetServices()
{
    return kServices;
}

bool RegisterServiceInstall(std::string_view name, void (*install)())
{
    const auto found = std::find_if(std::begin(kServices), std::end(kServices),
                                    [name](const ServiceEntry& entry) { return name == entry.name; });
    const std::string text(name);
    if (found == std::end(kServices) || install == nullptr) {
        qCWarning(lcModel, "No install point %s to register an install function for", text.c_str());
        return false;
    }
    if (found->installer != kStartUp) {
        qCWarning(lcModel, "Install point %s is not installed at start-up; its install function is not taken",
                  text.c_str());
        return false;
    }
    const size_t index = static_cast<size_t>(found - std::begin(kServices));
    void (*current)() = InstallOf(index);
    if (current != nullptr && current != install) {
        qCWarning(lcModel, "Install point %s is installed by another function already; the first stays", text.c_str());
        return false;
    }
    RegisteredInstalls()[index] = install;
    return true;
}

std::vector<std::string> GetStartUpEntriesWithoutInstall()
{
    std::vector<std::string> missing;
    for (size_t i = 0; i < std::size(kServices); ++i) {
        if (kServices[i].installer == kStartUp && InstallOf(i) == nullptr)
            missing.emplace_back(kServices[i].name);
    }
    return missing;
}

std::vector<std::string> InstallStartUpServices()
{
    std::vector<void (*)()> done;
    for (size_t i = 0; i < std::size(kServices); ++i) {
        void (*install)() = InstallOf(i);
        if (kServices[i].installer != kStartUp || install == nullptr ||
            std::find(done.begin(), done.end(), install) != done.end())
            continue;
        install();
        done.push_back(install);
    }
    return GetStartUpEntriesWithoutInstall();
}

void ResetServices()
{
    for (const ServiceEntry& entry : kServices) {
        if (entry.reset)
            entry.reset();
    }
    RegisteredInstalls().fill(nullptr);
}

} // namespace Quilvane
