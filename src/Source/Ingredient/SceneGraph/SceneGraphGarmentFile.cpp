// The two readers of the pattern-and-cloth file. Both read and check
// everything before the garment first, so that a file refused there changes
// nothing of the document. The stream form's sections can only be checked
// as they are read: a garment refused among them leaves an empty document,
// never part of a garment. Every folder and copy they make is removed when
// they return, and nothing else is.
#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"

namespace Quilvane {

namespace {

// The last stream version whose cloth is set up the older way.
constexpr unsigned kClothSetUpOldUpTo = 42;

QString Tr(const char* text)
{
    return QCoreApplication::translate("SceneGraph", text);
}

// Inside a project the project reader speaks for the whole file: a garment
// that fails is a log line there, a message box on its own.
void Report(const QString& text, bool withinProject, const QString& path)
{
    if (withinProject)
        qCWarning(lcModel, "Garment \"%s\" not loaded: %s", qUtf8Printable(path), qUtf8Printable(text));
    else
        ShowMessageBox(text);
}

struct FileCloser {
    void operator()(FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// What the common start made: the container's content copy and the
// unpacked package. Everything is removed when the reader returns.
struct GarmentFileOpening {
    QString contentPath;
    bool usedContentCopy = false;
    GarmentPackageContent package;
    // The caller reads the seam puckering texture member later; its folder
    // (below this process's folder) stays for it.
    bool keepPackageFolder = false;

    ~GarmentFileOpening()
    {
        package.ReleaseTemporaryFiles();
        if (!keepPackageFolder)
            package.RemoveMadeFolder();
        if (usedContentCopy)
            RemoveWorkFolder(GetPathFolder(contentPath));
    }
};

// Steps 2 to 5 of the common start. False when the reader must stop.
bool OpenGarmentFile(const QString& path, PatternEditor* editor, bool withinProject, GarmentFileOpening& opening)
{
    QString log;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeVadi, QStringLiteral("r"), opening.contentPath,
                             opening.usedContentCopy, log)) {
        WriteErrorLog(
            QStringLiteral("Failed to read the VAdi file - unzip error - %1, log=%2").arg(opening.contentPath, log),
            QStringLiteral("E12013"), __FILE__, __LINE__);
        return false;
    }
    if (editor == nullptr)
        return false;
    Library::GetInstance()->SetProgress(Tr("Loading Cloth"), 1);
    GarmentUnpackFailure failure = GarmentUnpackFailure::None;
    if (!UnpackGarmentPackage(opening.contentPath, opening.package, failure)) {
        Report(GarmentUnpackMessage(failure), withinProject, path);
        return false;
    }
    return true;
}

void FillHistory(std::vector<ClothFileInfo>* clothInfoList, const std::vector<ClothFileInfo>& history)
{
    if (clothInfoList == nullptr)
        return;
    clothInfoList->clear();
    clothInfoList->insert(clothInfoList->end(), history.begin(), history.end());
}

// The items the file brought: those appended after the snapshot when
// adding, the whole garment otherwise.
void CollectLoadedItems(PatternEditor& editor, const ClothItems& snapshot, bool addMode, ClothItems& newItems)
{
    newItems.Clear(false);
    if (addMode)
        newItems.CollectNewItems(snapshot, editor);
    else
        newItems.AssignFrom(editor, false);
}

// A garment refused after the document changed goes whole. Inside a project
// only the garment goes: the project reader has placed the avatars and the
// rest of the scene already.
void DiscardRefusedGarment(PatternEditor& editor, bool withinProject)
{
    Library* library = Library::GetInstance();
    if (!withinProject) {
        editor.ClearGarment();
        library->ResetDocument();
        return;
    }
    // The cloth's render shapes go with it, before the patterns they show.
    if (ClothControllerFactory* factory = GetClothControllerFactory())
        factory->DeleteClothController(true);
    editor.ClearGarment();
    library->DeleteAllSketchEditors();
}

// What the two readers share around the 2D garment: the placement record
// and colliders before it, the snapshot of the garment items it is added to,
// the items it brought, and the finishing steps.
struct GarmentSteps {
    SceneGraph& scene;
    const QString& path;
    const GarmentFileOpening& opening;
    bool addMode;
    bool controllerOption;
    bool withinProject;
    std::vector<Mesh*> colliders;
    DXFImportOption options;
    const ClothItems snapshot;
    ClothItems newItems;

    GarmentSteps(SceneGraph& scene, const QString& path, const GarmentFileOpening& opening, PatternEditor& editor,
                 bool addMode, bool controllerOption, bool withinProject, const KqVariantMap& map, const vec3& offset)
        : scene(scene)
        , path(path)
        , opening(opening)
        , addMode(addMode)
        , controllerOption(controllerOption)
        , withinProject(withinProject)
        , snapshot(editor)
    {
        scene.PrepareGarmentPlacement(map, opening.contentPath, path, opening.package.unpackFolder, offset,
                                      opening.usedContentCopy, addMode ? 1 : 0, colliders, options, false);
    }

    void Finish(int version)
    {
        scene.FinishGarmentLoad(version, path, addMode, controllerOption, withinProject, opening.package.posePath,
                                opening.usedContentCopy, GetPathFolder(opening.contentPath), newItems, options, false,
                                &snapshot);
        Library::GetInstance()->SetProgressValue(90);
        if (!withinProject)
            scene.FitCameraToScene(true);
    }
};

} // namespace

bool SceneGraph::LoadPatternClothFileEx(const QString& path, PatternEditor* editor, bool addMode,
                                        std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList,
                                        bool controllerOption, int /*unused*/, bool withinProject,
                                        int garmentReadOption, const vec3& offset, QString& seamPuckeringTexturePath)
{
    if (GetFileExtension(GetPathFileName(path)).compare(QLatin1String("pac"), Qt::CaseInsensitive) == 0)
        return false;
    GarmentFileOpening opening;
    if (!OpenGarmentFile(path, editor, withinProject, opening))
        return false;
    PatternClothMapForm form;
    {
        FileHandle file(OpenFileWide(opening.package.chosenPath, "rb"));
        if (!file)
            return false;
        // Any failure of this form is silent: the caller tries the stream
        // reader next, which speaks for the file.
        if (ReadPatternClothMapForm(file.get(), form) != MapFormResult::Read)
            return false;
    }
    KqVariantMap garmentMap;
    if (!KqVariantMapGetMap(form.map, "mapPatternEditor", garmentMap)) {
        Report(Tr("Failed to load. Corrupted file."), withinProject, path);
        return false;
    }
    Library* library = Library::GetInstance();
    // From here on the document changes; everything before was read whole.
    clothIdList = form.clothIdList;
    FillHistory(clothInfoList, form.history);
    seamPuckeringTexturePath = opening.package.seamPuckeringTexturePath;
    opening.keepPackageFolder = !seamPuckeringTexturePath.isEmpty();
    if (!addMode)
        editor->SetSaveType(form.saveType);

    GarmentSteps steps(*this, path, opening, *editor, addMode, controllerOption, withinProject, form.map, offset);
    library->SetProgressValue(40);
    editor->ReadGarmentMap(form.map, opening.package.chosenPath, int(form.version), steps.options,
                           garmentReadOption != 0, nullptr);
    ReadGarmentPackageSettings(form.map, int(form.version), &steps.snapshot, path, addMode, controllerOption,
                               withinProject, steps.options, steps.colliders, steps.newItems, false);
    library->SetProgressValue(70);
    steps.Finish(int(form.version));
    return true;
}

bool SceneGraph::LoadPatternClothFile(const QString& path, PatternEditor* editor, bool addMode,
                                      std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList,
                                      bool controllerOption, int /*unused*/, bool withinProject, int garmentReadOption,
                                      const vec3& offset)
{
    GarmentFileOpening opening;
    if (!OpenGarmentFile(path, editor, withinProject, opening))
        return false;
    FileHandle file(OpenFileWide(opening.package.chosenPath, "rb"));
    if (!file) {
        // Nothing was read, so nothing was loaded.
        Report(Tr("Failed to load the file."), withinProject, path);
        return false;
    }
    PatternClothStreamHeader header;
    const StreamHeaderResult result =
        ReadPatternClothStreamHeader(file.get(), opening.package.kind == kPackageGzip, header);
    if (result != StreamHeaderResult::Read) {
        Report(StreamHeaderMessage(result), withinProject, path);
        return false;
    }
    Library* library = Library::GetInstance();
    const int version = int(header.version);
    // From here on the document changes; everything before was read whole.
    clothIdList = header.clothIdList;
    FillHistory(clothInfoList, header.history);
    if (header.oldVersion)
        Report(Tr("This file was created in an old version. For stable simulation of internal shape details, such "
                  "as pockets, reset the pattern arrangement."),
               withinProject, path);
    // Inside a project the project reader has made the document new; the
    // reset goes before the colliders are collected, since it removes the
    // avatars that give them.
    if (!addMode && !withinProject)
        library->ResetDocument();

    GarmentSteps steps(*this, path, opening, *editor, addMode, controllerOption, withinProject, KqVariantMap(), offset);
    // What a refused section leaves is not a garment: the garment goes.
    const auto refuse = [&](const char* why) {
        qCWarning(lcModel, "Garment \"%s\" refused: %s", qUtf8Printable(path), why);
        file.reset();
        DiscardRefusedGarment(*editor, withinProject);
        Report(Tr("Failed to load. Corrupted file."), withinProject, path);
        return false;
    };

    if (!editor->ReadGarmentStream(file.get(), version, steps.options, garmentReadOption != 0))
        return refuse("the 2D garment does not read");
    if (!addMode)
        editor->SetSaveType(header.saveType);
    library->SetProgressValue(40);
    if (header.version <= kPatternClothSolverMarkerUpTo && !MatchStreamText(file.get(), kPatternClothSolverMarker))
        return refuse("the solver marker line is missing");

    CollectLoadedItems(*editor, steps.snapshot, addMode, steps.newItems);
    const bool merging = addMode && library->GetClothController() != nullptr;
    if (merging || !editor->GetPatterns().empty()) {
        ClothControllerFactory* factory = GetClothControllerFactory();
        if (factory == nullptr)
            return refuse("there is no cloth controller factory to read the cloth");
        bool avatarMismatch = false;
        Controller* cloth = factory->ReadClothController(
            file.get(), version, merging ? &steps.newItems : static_cast<ClothItems*>(editor), steps.colliders,
            library->GetSimulationProperties().GetSolverParameters(), merging ? false : controllerOption,
            avatarMismatch);
        if (cloth == nullptr)
            return refuse("the cloth controller stream does not read");
        AttachClothController(editor, cloth, &steps.newItems, addMode, header.version > kClothSetUpOldUpTo,
                              avatarMismatch);
    }
    library->SetProgressValue(70);

    if (header.version >= kPatternClothSketchEditorsVersion) {
        // The sketch layers come last: a file cut among them keeps its
        // garment and loses only them.
        if (!library->ReadSketchEditors(file.get(), version, addMode))
            Report(Tr("The sketches of this file could not be read and were left out."), withinProject, path);
    } else if (!addMode) {
        library->DeleteAllSketchEditors();
    }
    file.reset();
    opening.package.ReleaseTemporaryFiles();

    steps.Finish(version);
    return true;
}

} // namespace Quilvane
