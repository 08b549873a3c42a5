// The two readers of the pattern-and-cloth file. Both read and check
// everything before the garment first, so that a refused file changes
// nothing of the document; every folder and copy they make is removed when
// they return, and nothing else is.
#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph.h"
#include "Source/PatternEditor/ClothItems.h"
#include "Source/PatternEditor/DXFImportOption.h"
#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("SceneGraph", text);
}

// Inside a project the project reader speaks for the whole file: a garment
// that fails is a log line there, a message box on its own.
void Report(const QString& text, bool withinProject, const QString& path)
{
    if (withinProject)
        qWarning("Garment \"%s\" not loaded: %s", qUtf8Printable(path), qUtf8Printable(text));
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

} // namespace

bool SceneGraph::LoadPatternClothFileEx(const QString& path, PatternEditor* editor, bool addMode,
                                        std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList,
                                        bool controllerOption, int /*unused*/, bool withinProject,
                                        int /*garmentReadOption*/, const vec3& offset,
                                        QString& seamPuckeringTexturePath)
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

    std::vector<Mesh*> colliders;
    DXFImportOption options;
    PrepareGarmentPlacement(form.map, opening.contentPath, path, opening.package.unpackFolder, offset,
                            opening.usedContentCopy, addMode ? 1 : 0, colliders, options, false);
    const ClothItems snapshot(*editor);
    library->SetProgressValue(40);
    editor->ReadGarmentMap(form.map, opening.package.chosenPath, int(form.version), options, false, nullptr);
    ClothItems newItems;
    ReadGarmentPackageSettings(form.map, int(form.version), &snapshot, path, addMode, controllerOption, withinProject,
                               options, colliders, newItems, false);
    library->SetProgressValue(70);
    FinishGarmentLoad(int(form.version), path, addMode, controllerOption, withinProject, opening.package.posePath,
                      opening.usedContentCopy, GetPathFolder(opening.contentPath), newItems, options, false, &snapshot);
    library->SetProgressValue(90);
    if (!withinProject)
        FitCameraToScene(true);
    return true;
}

bool SceneGraph::LoadPatternClothFile(const QString& path, PatternEditor* editor, bool /*addMode*/,
                                      std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList,
                                      bool /*controllerOption*/, int /*unused*/, bool withinProject,
                                      int /*garmentReadOption*/, const vec3& /*offset*/)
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
    clothIdList = header.clothIdList;
    FillHistory(clothInfoList, header.history);
    if (header.oldVersion)
        Report(Tr("This file was created in an old version. For stable simulation of internal shape details, such "
                  "as pockets, reset the pattern arrangement."),
               withinProject, path);
    // The 2D garment and cloth controller streams that follow have no
    // reader in this version: the file is refused before the document
    // changes.
    if (withinProject)
        qWarning("Garment \"%s\" not loaded: the pattern-and-cloth stream form (version %u) is not supported yet",
                 qUtf8Printable(path), header.version);
    else
        ShowFormatNotSupportedYet(Tr("Pattern-and-cloth streams (.pac)"), path);
    return false;
}

} // namespace Quilvane
