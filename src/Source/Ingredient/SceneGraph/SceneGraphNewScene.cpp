// A new scene (optionally opening a project file into it), the default
// background image and the replacement of the animation controller's
// animation.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include "Source/Common/ErrorReport.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/SceneGraphNewScene";
const QString kBackgroundImage = QStringLiteral("Preferences/3D_Background_Image/img_3dwindow_bg_Tz5.png");

// The first 3D-state record of the new document, and recording on.
void StartStateRecording()
{
    // Both steps are skipped when there is no main frame. The records are reset before recording
    // is switched on, so recording starts on a clean list.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        frame->ResetStateRecords(0, QString());
        frame->Set3DStateRecording(true);
    }
}

// Returns full paths in name order, because entryList gives bare names. A missing folder gives an
// empty list, and a file that matches several patterns is listed once.
QStringList ListFiles(const QString& folder, const QStringList& patterns)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Readable, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Shared by all scene graphs of the process. While it is null, NewScene falls back to the default
// background image.
SceneGraph::SceneDefaultsApplier sceneDefaultsApplier = nullptr;

} // namespace

// The last applier set wins, and nullptr brings the default background back for later new scenes.
void SceneGraph::SetSceneDefaultsApplier(SceneDefaultsApplier applier)
{
    sceneDefaultsApplier = applier;
}

// The document is reset before the path is looked at, so a file that cannot be opened still leaves
// a new scene with its wind and light, not the former document.
void SceneGraph::NewScene(const QString& path, PatternEditor* editor, std::vector<ClothFileInfo>* clothInfoList,
                          QString& clothIdList, bool openFile, bool option, bool fashionShow)
{
    Library* library = Library::GetInstance();
    // The fashion-show stages and avatars that hang nowhere are this
    // scene's own; an avatar in the tree goes with the avatars below.
    SwitchStage(static_cast<unsigned>(stages.size()) + 3u);
    DeleteSceneOwned();
    library->ResetDocument();
    // An installed applier runs instead of the default background, not in addition to it, and it
    // sees the document already reset.
    if (sceneDefaultsApplier != nullptr)
        sceneDefaultsApplier(*this);
    else
        ApplyDefaultBackgroundImage();

    simulationRoot->AddSceneObject(&library->GetSimulationProperties());
    // The same wind controller goes to the Library and to the simulation root, so both refer to
    // one object.
    auto* wind = new WindController();
    library->AddController(wind);
    simulationRoot->AddController(wind);
    SetLightPreset(0);

    // openFile is tested first, so fashionShow has no effect without it. A fashion show takes its
    // files from the data folder and does not use path.
    if (!openFile) {
        StartStateRecording();
        return;
    }
    if (fashionShow) {
        LoadFashionShow(editor);
        library->GetClothDisplayState().ShowInternalLine = false;
        SetGroundPlaneShown(false);
        return;
    }
    // Also true for an empty path or a folder. The user keeps an empty scene, with recording
    // started just as if no file had been asked for.
    if (!QFileInfo(path).isFile()) {
        ShowMessageBox(QStringLiteral("Failed to read the ZPrj file, %1 file is not exist.").arg(path));
        StartStateRecording();
        return;
    }

    // Every way out below this call has to reach EndProgress, the failure return included.
    library->BeginProgress();
    QString contentPath;
    bool usedContentCopy = false;
    QString log;
    if (!CreateKqFileChecked(path, 0, 1, QStringLiteral("r"), contentPath, usedContentCopy, log)) {
        WriteErrorLog(QStringLiteral("Failed to read the ZPrj file - %1, log=%2").arg(path, log),
                      QStringLiteral("E12013"), kSource, __LINE__);
        library->EndProgress(false);
        return;
    }
    bool addMode = false;
    QString seamPuckeringTexturePath;
    LoadProjectFile(contentPath, editor, clothInfoList, clothIdList, false, false, option, true, addMode, true, true,
                    seamPuckeringTexturePath);
    // The record takes the path the user opened, not contentPath, which may be a work copy that is
    // removed below.
    if (FileRecord* record = library->GetFileRecord(Library::kProjectFileRecord))
        record->SetFromPath(path);
    library->EndProgress(false);
    if (usedContentCopy)
        RemoveWorkCopy(path, contentPath);
}

// Takes over the animation: it ends up in the controller or is deleted here, so the caller must
// not delete it after the call.
void SceneGraph::ReplaceAnimation(Animation* animation)
{
    if (animation == nullptr)
        return;
    Library* library = Library::GetInstance();
    // A controller of another kind gives null here, just as a missing one does.
    auto* controller = dynamic_cast<AnimationController*>(library->GetAnimationController());
    if (controller == nullptr) {
        // Handed over to be played: with nothing to play it, it goes.
        qCWarning(lcModel, "Animation not replaced: there is no animation controller");
        delete animation;
        return;
    }

    controller->Clear();
    // The copy holds only the status part of the controller. It is taken before Reset and written
    // back through a reference to that base, so the settings survive while the rest stays as Reset
    // left it.
    const AnimationControllerStatus status = *controller;
    controller->Reset();
    static_cast<AnimationControllerStatus&>(*controller) = status;
    // The new animation plays once from its start.
    controller->bRepeat = false;
    controller->AddAnimation(animation, true, true);
    // Adding adopts the animation's own frame rate; the user's speed and
    // frame rate are what a replacement keeps.
    controller->fSpeed = status.fSpeed;
    controller->uiFPS = status.uiFPS;
    // Comes after AddAnimation, because the start time is asked of the controller once it holds
    // the new animation.
    controller->SetCurrentTime(AnimationController::kAllKinds, controller->GetStartTime(),
                               library->GetSimulationProperties().GetTimeStep());

    SaveSimulationState();
    library->MarkCurrentPatternModified(1, 0, false);
    if (Controller* cloth = library->GetClothController()) {
        AvatarManagerBase* avatar = library->GetAvatar();
        // Without a cloth controller neither the arrangement points nor the simulation state is
        // touched.
        if (avatar != nullptr && avatar->IsShowArrangementPoint())
            avatar->SetShowArrangementPoint(false);
        cloth->SetActive(true);
    }
}

void SceneGraph::LoadFashionShow(PatternEditor* /*editor*/)
{
    // With two stages the index is 5, past the last valid one (1), so no stage of the list is
    // selected while they are deleted.
    SwitchStage(static_cast<unsigned>(stages.size()) + 3u);
    DeleteSceneOwned();
    showGarmentFiles.clear();
    stageFiles.clear();
    const QString dataFolder = GetReadOnlyDataPath();
    if (dataFolder.isEmpty())
        return;
    // The folder is appended without a separator, so the data path has to end in one.
    const QString root = dataFolder + QStringLiteral("FashionShowView/Model/");
    for (const QString& file :
         ListFiles(root + QStringLiteral("Cloth"), {QStringLiteral("*.zprj"), QStringLiteral("*.ZPRJ")}))
        showGarmentFiles.push_back(file);

    Library* library = Library::GetInstance();
    for (const QString& file :
         ListFiles(root + QStringLiteral("Stage"), {QStringLiteral("*.obj"), QStringLiteral("*.OBJ")})) {
        // The whole model is read before it joins the scene; one that
        // yields nothing is left out and the others still come.
        ObjLoader loader(file);
        if (!loader.IsLoaded() || loader.GetMeshes().empty() || loader.CountFaces(false) == 0) {
            qCWarning(lcModel, "Stage model left out: %s gives no faces", qUtf8Printable(file));
            continue;
        }
        // The name keeps all but the last extension: "hall.v2.obj" becomes "hall.v2".
        auto* stage = new Transformer3D(QFileInfo(file).completeBaseName());
        auto* shape = new MatShape(loader, false, false);
        stage->AddSceneObject(shape);
        library->GetMaterialShapes().push_back(shape);
        if (Shape* geometry = shape->GetShape()) {
            geometry->ComputeNormals(true, true);
            geometry->CreateVertexBuffers();
        }
        // Both lists grow together, so one index names a stage and its file. A model left out
        // above enters neither.
        stages.push_back(stage);
        stageFiles.push_back(file);
    }
    // The first stage is shown; the show switches between them.
    SwitchStage(0);
    // front() must not be called on an empty list, so a show without stages gets null.
    currentStage = stages.empty() ? nullptr : stages.front();
}

void SceneGraph::ApplyDefaultBackgroundImage()
{
    // The settings and the scene are given the same prepared path, so they name the same image.
    const QString background = PrepareDefaultBackgroundImage();
    SetSettingValue(QStringLiteral("Path"), QStringLiteral("InitBgTextureImageFilePath"), background);
    SetBackgroundImage(background, false);
}

QString SceneGraph::PrepareDefaultBackgroundImage()
{
    return PrepareAssetsCopy(kBackgroundImage);
}

} // namespace Quilvane
