// The loader's kinds that add to the scene or the application instead of
// replacing the document: avatars, scene props, meshes, caches, cameras,
// arrangement files, settings and the background image.
#include <cmath>
#include <map>

#include <QCoreApplication>
#include <QSettings>

#include "Dialog/DialogImportOBJ.h"
#include "FileType.h"
#include "KqWidget/DialogMessageBox.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "SelectTreeCtrl.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

// The import options dialog's modes: the mesh exchange kind codes, the
// add kind of a pair one above the open kind.
constexpr int kModeColladaAvatar = 0;
// The add code of this kind is 3, which is why the next constant is 4. The two environment codes
// are neighbours but not a pair: 5 is the OBJ environment, not the add form of 4, so 1 must not be
// added to them.
constexpr int kModeObjAvatar = 2;
constexpr int kModeColladaEnvironment = 4;
constexpr int kModeObjEnvironment = 5;
constexpr int kModeMorphTarget = 7;
constexpr int kModeObjToGarment = 8;
// Codes 9 to 12 belong to the general Collada and OBJ imports: 9 and 10 open and add Collada, 11
// and 12 open and add OBJ. The range tests below rely on these four staying next to each other.
constexpr int kModeColladaAny = 9;
constexpr int kModeObjAny = 11;
constexpr int kModeFbx = 20;
constexpr int kModeAlembicImport = 21;

// The switch of the default arrangement of a new avatar.
constexpr int kDefaultArrangementSwitch = 110;

// The open-or-add kinds of a whole avatar or scene.
bool IsOpenOrAddMode(int mode)
{
    // The + 1 takes in the add code of the last kind in each range, so the modes accepted are 0 to
    // 3 and 9 to 12.
    return (mode >= kModeColladaAvatar && mode <= kModeObjAvatar + 1) ||
           (mode >= kModeColladaAny && mode <= kModeObjAny + 1);
}

// What the accepted dialog hands to the loaders, as each kind reads it.
Quilvanix::ImportOptions ReadImportOptions(const DialogImportOBJ& dialog, int mode, bool add)
{
    // Call this only after the dialog was accepted, since it marks the options as accepted without
    // a test. Fields that the mode does not use keep the defaults of ImportOptions.
    const Ui_ImportOBJ& form = *dialog.GetForm();
    Quilvanix::ImportOptions options;
    options.accepted = true;
    options.add = add;
    options.scale = dialog.m_Option.scale;
    options.autoScale = form.checkBoxAutoScale->isChecked();
    for (int axis = 0; axis < 3; ++axis)
        options.axis[axis] = dialog.m_AxisIndex[axis];
    options.invert[0] = form.checkBoxInvertX->isChecked();
    options.invert[1] = form.checkBoxInvertY->isChecked();
    options.invert[2] = form.checkBoxInvertZ->isChecked();
    // For modes 9 to 12 the dialog's own open-or-add choice replaces the one passed in. This has
    // to come before the placement test below, which reads options.add.
    if (mode >= kModeColladaAny && mode <= kModeObjAny + 1) {
        // These kinds let the user switch between open and add.
        options.add = dialog.IsAddMode();
        // LoadImportKind reads this number as 0 for an avatar, 1 for a scene prop and 2 for a
        // garment; another value means a morph target for OBJ, while Collada loads a prop for
        // anything but 0.
        options.objectType = dialog.m_Option.loadObjectType;
        options.moveGarment = form.moveGarment_Checkbox->isChecked();
    }
    // Only something added next to the existing scene takes the dialog's translation. Mode 3
    // passes with add set, mode 2 opened without add does not, and an environment never does.
    if (IsOpenOrAddMode(mode) && options.add)
        options.placement = dialog.GetTranslation();
    // The frame count matters to morph targets alone: either the mode of their own, or a general
    // OBJ import whose object type is 3. The type was read above, so this test must stay after it.
    if (mode == kModeMorphTarget || ((mode == kModeObjAny || mode == kModeObjAny + 1) && options.objectType == 3))
        options.frameCount = form.ui_editFrameCount->value();
    if (mode == kModeFbx) {
        options.moveGarment = form.moveGarment_Checkbox->isChecked();
        options.cacheAnimation = form.cacheAnimationCheckBox->isChecked();
        options.animation = form.animationCheckBox->isChecked();
        options.light = form.lightCheckBox->isChecked();
        options.camera = form.cameraCheckBox->isChecked();
    }
    if (mode == kModeAlembicImport) {
        options.framesPerSecond = dialog.GetFps();
        options.moveGarment = form.moveGarment_Checkbox->isChecked();
    }
    return options;
}

bool EndsWithSuffix(const QString& path, const char* suffix)
{
    // The dot is part of the comparison: "scarf.OBJ" ends with the suffix "obj", a file named
    // "scarfobj" does not.
    return path.endsWith(QLatin1Char('.') + QLatin1String(suffix), Qt::CaseInsensitive);
}

// A kind whose reader this version lacks: the user is told, nothing is
// read.
void ReaderMissing(const QString& formatName, const QString& path, bool& result)
{
    ShowFormatNotSupportedYet(formatName, path);
    result = false;
}

// The add and moveGarment arguments decide here, not the fields of the same names in the options.
// The placement is passed on as it is, so a caller that opens instead of adding has to zero it
// first.
bool LoadAvatarMesh(SceneGraph& scene, const QString& path, const Quilvanix::ImportOptions& options, bool add,
                    bool moveGarment)
{
    return scene.LoadAvatar(path, options.scale, options.autoScale, options.axis[0], options.axis[1], options.axis[2],
                            options.invert[0], options.invert[1], options.invert[2], 3.0f, 0.8f, 0.05f, false, false,
                            add, options.placement, QString(), true, true, 30, 0, moveGarment ? 1 : 0, true);
}

// Reads the OBJ file with the dialog's scale and axes and turns its meshes
// into one garment pattern. A file that does not read is reported with the
// reader's reason and changes nothing.
bool ConvertObjFileToGarment(const QString& path, const Quilvanix::ImportOptions& options)
{
    // Carries the dialog's choices over to the OBJ reader's own option type. The axis indexes
    // become unsigned on the way, so they must not be negative.
    ObjReadOptions placement;
    placement.autoUnits = options.autoScale;
    placement.axisX = static_cast<unsigned int>(options.axis[0]);
    placement.axisY = static_cast<unsigned int>(options.axis[1]);
    placement.axisZ = static_cast<unsigned int>(options.axis[2]);
    placement.negateX = options.invert[0];
    placement.negateY = options.invert[1];
    placement.negateZ = options.invert[2];
    // The reading is done by the time the constructor returns, so IsLoaded can be asked at once.
    // The loader lives on the stack and is lent to the editor only for the conversion call below.
    ObjLoader loader(path, options.scale, placement, ObjLoader::GeneralMode, true, true);
    if (!loader.IsLoaded()) {
        ShowMessageBox(loader.GetError());
        return false;
    }
    // Without a pattern editor there is nothing to convert into; this case returns false with no
    // message, unlike the two failures that are reported to the user.
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return false;
    if (!editor->ConvertObjToGarment(&loader, false)) {
        ShowMessageBox(QCoreApplication::translate("Quilvanix", "The OBJ file holds no mesh to make a garment of."));
        return false;
    }
    return true;
}

// The placement becomes a translation matrix, so a zero placement leaves the prop at the origin. A
// null return is what the general import counts as a failed load.
Transformer3D* LoadProp(SceneGraph& scene, const QString& path, const Quilvanix::ImportOptions& options)
{
    const mat4 transform = Mat4Translation(options.placement);
    return scene.LoadSceneProp(path, options.scale, options.autoScale, options.axis[0], options.axis[1],
                               options.axis[2], options.invert[0], options.invert[1], options.invert[2], transform);
}

} // namespace

// The way to import options for the loaders here. The askImportOptions hook, when set, answers in
// place of the dialog, and both answers go through the same scale check. Callers must test
// accepted before using any other field.
Quilvanix::ImportOptions Quilvanix::AskImportOptions(int mode, const QString& path, bool add)
{
    ImportOptions options =
        askImportOptions ? askImportOptions(mode, path, add) : RunImportOptionsDialog(mode, path, add);
    // A loader given no scale would collapse the mesh to a point.
    if (options.accepted && !options.autoScale && !(std::isfinite(options.scale) && options.scale > 0.0f)) {
        ShowMessageBox(tr("The scale must be greater than 0."));
        options.accepted = false;
    }
    return options;
}

// Runs the modal dialog and turns its answer into options. Mode 3 already means adding an OBJ
// avatar, so the dialog gets false for its add choice even though add is true; mode 12 passes add
// on as the starting choice.
Quilvanix::ImportOptions Quilvanix::RunImportOptionsDialog(int mode, const QString& path, bool add)
{
    // The avatar kinds say open or add by their code; the others take the
    // command's choice as the dialog's first one.
    const bool dialogAdd = mode >= kModeColladaAny && mode <= kModeObjAny + 1 ? add : false;
    DialogImportOBJ dialog(ProgramDialogContext(), this, mode, nullptr, path, false, dialogAdd);
    // Only this process's own start in the automatic test mode presses OK
    // by itself.
    if (IsMessageBoxAutoAccept())
        dialog.SetAutoAccept(true);
    ImportOptions options;
    options.add = add;
    // A cancelled dialog returns before the form is read, so scale, axes and the rest hold no
    // answer of the user.
    if (dialog.exec() != QDialog::Accepted) {
        options.accepted = false;
        return options;
    }
    return ReadImportOptions(dialog, mode, add);
}

// Gives an avatar the default arrangement points and bounding volumes. Callers run it after a
// successful load, and the checks here decide whether it applies: the switch is on, both lists are
// empty and there is a current avatar. Entries in just one of the lists are enough to keep both
// defaults out.
void Quilvanix::LoadDefaultArrangement()
{
    Library* library = Library::GetInstance();
    if (!library->IsPlugInEnabled(kDefaultArrangementSwitch))
        return;
    // An avatar that has its own arrangement keeps it.
    if (!library->GetArrangements().empty() || !library->GetPans().empty())
        return;
    const AvatarManagerBase* avatars = library->GetAvatar();
    if (avatars == nullptr || avatars->GetCurrentAvatarRoot() == nullptr)
        return;
    // Each reader keeps the file in its record when it read it; a missing
    // or broken default leaves the lists as they are.
    const QString folder = GetAssetsFolderPath() + QStringLiteral("Avatar/Arrangement/Default/");
    library->LoadArrangementFile(folder + QStringLiteral("Default_Arrangement_Point.arr"), true);
    library->LoadPanFile(folder + QStringLiteral("Default_Arrangement_Bounding_Volume.pan"), true);
    if (IsAvatarEditorShown())
        ShowAvatarEditorArrangement();
}

// Chooses the reader by the file's ending: DAE and OBJ go through the import options dialog, AVT
// through the question about adding to existing avatars. Here result is written only when a load
// was tried or its reader is missing. Cancelling the AVT question sets stop, which LoadImportKind
// turns into its false return; cancelling the options dialog does not.
void Quilvanix::LoadAvatarKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result,
                               bool& stop)
{
    SceneGraph* scene = Get3DSceneGraph();
    Library* library = Library::GetInstance();
    const bool dae = EndsWithSuffix(path, "dae");
    if (dae || EndsWithSuffix(path, "obj")) {
        // The base code is 0 for DAE and 2 for OBJ, plus 1 for adding: an OBJ file that is added
        // asks with mode 3.
        const ImportOptions options =
            AskImportOptions((dae ? kModeColladaAvatar : kModeObjAvatar) + (add ? 1 : 0), path, add);
        if (options.accepted) {
            // Progress starts after the question has been answered, so that it does not stand over
            // the modal dialog.
            library->BeginProgress();
            ImportOptions placed = options;
            // A copy is made because the options are const. An opened avatar stands at the origin
            // whatever placement came back, also when the hook supplied the answer.
            if (!add)
                placed.placement = vec3(0.0f, 0.0f, 0.0f);
            const bool loaded = LoadAvatarMesh(*scene, path, placed, add, false);
            // The folder is remembered before the outcome is looked at, so a file that failed to
            // load still sets it.
            RememberFolder(settings, "CurrentAvatarFilePath", folder);
            if (loaded)
                LoadDefaultArrangement();
            result = loaded;
            RefreshAfterLoad();
        }
    } else if (EndsWithSuffix(path, "avt")) {
        // These values serve unchanged when the scene has no avatar yet: the question is skipped,
        // and the file loads at the origin with the caller's add choice.
        bool accepted = true;
        bool morph = false;
        vec3 position(0.0f, 0.0f, 0.0f);
        float frames = 30.0f;
        const AvatarManagerBase* avatars = library->GetAvatar();
        if (avatars != nullptr && avatars->HasAvatarRoots()) {
            if (askAddAvatar)
                askAddAvatar(accepted, add, morph, position, frames);
            else
                AskAddAvatar(accepted, add, morph, position, frames);
            // Returning here also skips the avatar editor's refresh at the end, as nothing in the
            // scene has changed.
            if (!accepted) {
                stop = true;
                return;
            }
        }
        if (morph) {
            // The program has no morph target reader.
            ReaderMissing(tr("Morph targets"), path, result);
        } else {
            library->BeginProgress();
            std::map<uint32_t, Element*> elements;
            std::map<unsigned int, Transformer3D*> transformers;
            const bool loaded =
                scene->LoadAvatarFile(path, add, false, 0, false, elements, transformers, position, true);
            RememberFolder(settings, "CurrentAvatarFilePath", folder);
            if (loaded)
                LoadDefaultArrangement();
            result = loaded;
            RefreshAfterLoad();
        }
    }
    // Another ending (an avatar archive among them) loads nothing.
    RefreshAvatarEditor();
}

// Runs the import of one kind. The return value is false only when the user cancels the question
// about adding an avatar; failures are reported through result. Several branches leave result
// alone, for example after a cancelled dialog, so the caller has to give it a value beforehand.
bool Quilvanix::LoadImportKind(int kind, const QString& path, bool add, QSettings* settings, const QString& folder,
                               bool& result)
{
    SceneGraph* scene = Get3DSceneGraph();
    Library* library = Library::GetInstance();
    switch (kind) {
    case FileType::Avatar: {
        bool stop = false;
        LoadAvatarKind(path, add, settings, folder, result, stop);
        return !stop;
    }
    case FileType::AvatarSize:
        // The cast yields null both when there is no avatar and when it is of another type, so
        // either case skips the file quietly.
        if (auto* avatar = dynamic_cast<Avatar*>(library->GetAvatar())) {
            avatar->LoadAvatarSizeFile(path, true, false);
            RefreshAvatarEditor();
        }
        break;
    case FileType::Measure:
        if (const AvatarManagerBase* avatars = library->GetAvatar())
            if (auto* root = dynamic_cast<AvatarRoot*>(avatars->GetCurrentAvatarRoot()))
                if (root->LoadMeasureFile(path, true))
                    Repaint3DWidget();
        break;
    case FileType::Motion:
    case FileType::Animation: {
        library->BeginProgress();
        // Both kinds share one reader and differ only in the settings key under which the folder
        // is kept.
        RememberFolder(settings, kind == FileType::Motion ? "CurrentMotionFilePath" : "CurrentAnimationFilePath",
                       folder);
        // The scene's animation reader takes both; a motion asks its own
        // options.
        AnimationLoadContext context;
        context.folder = folder;
        scene->LoadAnimation(path, context, 1.0f, SceneGraph::BvhOptions(), SceneGraph::AnmLoadOptions());
        RefreshAfterLoad();
        // The animation player has no reset.
        break;
    }
    case FileType::Pose:
        library->BeginProgress();
        RememberFolder(settings, "CurrentPoseFilePath", folder);
        // The scene has no pose file reader.
        ReaderMissing(tr("Pose files (.pos)"), path, result);
        break;
    case FileType::Environment: {
        // An environment has no add code, so the mode is 4 for DAE and 5 for any other ending,
        // with nothing added for add.
        const ImportOptions options =
            AskImportOptions(EndsWithSuffix(path, "dae") ? kModeColladaEnvironment : kModeObjEnvironment, path, add);
        if (options.accepted) {
            library->BeginProgress();
            // The prop goes in without a translation: the placement is cleared in a copy before
            // LoadProp builds its matrix from it.
            ImportOptions unplaced = options;
            unplaced.placement = vec3(0.0f, 0.0f, 0.0f);
            LoadProp(*scene, path, unplaced);
            RememberFolder(settings, "CurrentEnvironmentFilePath", folder);
            RefreshAfterLoad();
        }
        break;
    }
    case FileType::Collada:
    case FileType::Obj: {
        const bool collada = kind == FileType::Collada;
        // Gives 9 or 10 for Collada and 11 or 12 for OBJ. The code only sets the dialog's starting
        // choice, since the user can still switch between open and add.
        ImportOptions options = AskImportOptions((collada ? kModeColladaAny : kModeObjAny) + (add ? 1 : 0), path, add);
        if (!options.accepted)
            break;
        // From here on the dialog's choice counts, not the command's. If the command said open and
        // the user switched to add, add becomes true and the placement survives the next test; the
        // other way round it is zeroed.
        add = options.add;
        if (!add)
            options.placement = vec3(0.0f, 0.0f, 0.0f);
        library->BeginProgress();
        bool loaded = false;
        if (options.objectType == 0) {
            // Only Collada passes on the wish to move the garment; for OBJ the argument is false
            // whatever the box says.
            loaded = LoadAvatarMesh(*scene, path, options, add, collada && options.moveGarment);
            RefreshAvatarEditor();
        } else if (options.objectType == 1 || collada) {
            loaded = LoadProp(*scene, path, options) != nullptr;
        } else if (options.objectType == 2) {
            loaded = ConvertObjFileToGarment(path, options);
            if (!loaded)
                result = false;
        } else {
            // The program has no morph target reader.
            ReaderMissing(tr("Morph targets"), path, result);
        }
        RememberFolder(settings, collada ? "CurrentColladaFilePath" : "CurrentOBJFilePath", folder);
        // This also runs after a prop or a garment was loaded. LoadDefaultArrangement checks for
        // itself, so it reads nothing when there is no current avatar or an arrangement is already
        // there.
        if (loaded)
            LoadDefaultArrangement();
        RefreshAfterLoad();
        break;
    }
    case FileType::MorphTarget:
        // The program has no morph target reader.
        ReaderMissing(tr("Morph targets"), path, result);
        break;
    case FileType::ObjToGarment: {
        const ImportOptions options = AskImportOptions(kModeObjToGarment, path, add);
        if (!options.accepted)
            break;
        library->BeginProgress();
        // Here result takes the outcome either way, and the folder is remembered only on success,
        // unlike the general OBJ import above. The views are refreshed in both cases.
        result = ConvertObjFileToGarment(path, options);
        if (result)
            RememberFolder(settings, "CurrentOBJFilePath", folder);
        RefreshAfterLoad();
        break;
    }
    case FileType::MayaCacheMc:
    case FileType::MayaCacheMcx:
    case FileType::PointCache:
    case FileType::MddMayaMax:
    case FileType::MddLightWave: {
        // The program has no point cache readers; the folder is remembered
        // whatever the import does.
        const char* key = kind == FileType::PointCache                                     ? "CurrentPointCacheFilePath"
                          : kind == FileType::MddMayaMax || kind == FileType::MddLightWave ? "CurrentMddCacheFilePath"
                                                                                           : "CurrentMayaCacheFilePath";
        ReaderMissing(tr("Point caches"), path, result);
        RememberFolder(settings, key, folder);
        break;
    }
    case FileType::Fbx: {
        const ImportOptions options = AskImportOptions(kModeFbx, path, add);
        if (options.accepted) {
            library->BeginProgress();
            // The FBX reader gets the scale and the content choices, but no axes, inversions or
            // placement from the options.
            const bool loaded = scene->LoadAvatarFbx(path, options.scale, options.autoScale ? 1 : 0, options.camera,
                                                     options.light ? 1 : 0, options.animation, options.cacheAnimation,
                                                     options.moveGarment, false);
            RefreshAvatarEditor();
            if (loaded)
                LoadDefaultArrangement();
        }
        // These two steps stand outside the accepted test, so the folder is remembered and the
        // views refreshed after a cancelled dialog too.
        RememberFolder(settings, "CurrentFbxFilePath", folder);
        RefreshAfterLoad();
        break;
    }
    case FileType::AlembicHdf5:
    case FileType::AlembicOgawa: LoadAlembicKind(path, add, settings, folder, result); break;
    case FileType::Dxf: LoadDxfKind(path, add, settings, folder, result); break;
    case FileType::Accessory:
        // The scene has no accessory reader.
        ReaderMissing(tr("Accessory files (.zacs)"), path, result);
        break;
    case FileType::ArrangementBoundingVolume:
    case FileType::ArrangementPoint: {
        library->BeginProgress();
        // The two arrangement kinds differ in the settings key and the reader: bounding volumes go
        // to the pan reader, points to the arrangement reader.
        const bool volume = kind == FileType::ArrangementBoundingVolume;
        RememberFolder(settings, volume ? "CurrentBoardFilePath" : "CurrentPlacementFilePath", folder);
        if (volume)
            library->LoadPanFile(path, true);
        else
            library->LoadArrangementFile(path, true);
        RefreshAfterLoad();
        break;
    }
    case FileType::BackgroundImage:
        library->BeginProgress();
        RememberFolder(settings, "LastImageFilePath", folder);
        scene->SetBackgroundImage(path, true);
        RefreshAfterLoad();
        break;
    case FileType::CameraProjection:
    case FileType::CameraTransformation: {
        library->BeginProgress();
        const bool projection = kind == FileType::CameraProjection;
        // Without a current camera the file is not read, but its folder is still remembered.
        if (Camera* camera = scene->GetCurrentCamera()) {
            if (projection)
                camera->LoadProjection(path);
            else
                camera->LoadTransformation(path);
        }
        RememberFolder(settings, projection ? "CurrentCameraProjectionFilePath" : "CurrentCameraTransformationFilePath",
                       folder);
        break;
    }
    case FileType::SimulationSettings: {
        // Read into a copy: a file that does not read changes nothing.
        SimulationProperties read = library->GetSimulationProperties();
        if (!LoadSimulationPropertyFile(read, path))
            break;
        // The assignment writes through the reference into the library's own properties. The
        // preset kind is updated after it, so that it sees the new values, and the object browser
        // gets the library's object, because the local copy ends with this block.
        library->GetSimulationProperties() = read;
        library->UpdateSimulationPresetKind();
        SyncObjectBrowser(&library->GetSimulationProperties());
        RefreshAfterLoad();
        break;
    }
    case FileType::CameraSettings:
        // The file is read first, so the tree selection and the object browser then show the
        // camera with its new values. The tree may be missing, the camera is still shown in the
        // browser.
        if (Camera* camera = scene->GetCurrentCamera()) {
            camera->LoadCameraProperty(path);
            if (SelectTreeCtrl* tree = GetSceneTree())
                tree->SyncSelectionFromModel(camera);
            SyncObjectBrowser(camera);
        }
        break;
    case FileType::Configuration:
        RememberFolder(settings, "UserSettingsFilePath", folder);
        // The program has no configuration reader.
        ReaderMissing(tr("Configuration files (.cfg)"), path, result);
        break;
    case FileType::PythonScript: result = RunPythonScriptFile(path, false); break;
    default:
        // The other pattern importers (AI, MYU, PACX, TCO, Gerber, Lectra,
        // Optitex, LXO) have a dialog but no loading step here.
        break;
    }
    // Kinds without a branch of their own arrive here as well, with result untouched, so a true
    // return does not mean that something was loaded.
    return true;
}

} // namespace Quilvane
