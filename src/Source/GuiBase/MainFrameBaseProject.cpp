/*
 * Saves the open document as one project package: each part is written as a file of its own in a
 * temporary work folder, and the files are then compressed into a container that takes the target
 * path. SaveProjectFile sets the order and the rules for names, WriteProjectMember picks the
 * writer for one part, and WriteProjectMetaRecord writes the record that ties the parts together.
 * One ProjectMemberContext passes through these steps, collecting the names of what was packed, so
 * the record has to come after the other members. MemberNames keeps the flat package free of
 * clashes, and the helpers for scene props rename and rewrite model files where a clash would
 * arise. A failed member ends the save, and the cleanup then removes the work folder and restores
 * the library's file records.
 */
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <set>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/SavedStateKeeper.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"

namespace Quilvane {

namespace {

// Stands in the meta record wherever a path is absent. Empty paths are turned into it before the
// record is written.
const QString kNull = QStringLiteral("NULL");

// The feature switch of the meta record's garment resolution list.
constexpr int kResGarmentSwitch = 75;

// Package members are stored under their file name alone, so two files of
// the same name would share one entry and the second would be lost. Names
// are compared without case: the package may be unpacked on a file system
// that ignores it.
class MemberNames {
public:
    // Names are lowered both here and in Take, so "Chair.obj" and "chair.OBJ" count as one entry.
    bool IsTaken(const QString& name) const { return taken.contains(name.toLower()); }
    void Take(const QString& name) { taken.insert(name.toLower()); }
    // The name itself when free, else "<base>_<n>.<extension>" with the
    // smallest free n from 1.
    QString Free(const QString& name) const
    {
        // The name is only looked up, not reserved. The caller must pass the result to Take before
        // asking for another, or two files could get the same answer.
        if (!IsTaken(name))
            return name;
        // With "chair.obj" taken, the dot is at 4, so base is "chair", extension is ".obj" and the
        // first candidate is "chair_1.obj". A dot at position 0 does not start an extension:
        // ".obj" becomes ".obj_1".
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString base = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        for (int n = 1;; ++n) {
            const QString candidate = QStringLiteral("%1_%2%3").arg(base).arg(n).arg(extension);
            if (!IsTaken(candidate))
                return candidate;
        }
    }

private:
    // Holds lower-case names only; Take and IsTaken are the two places that touch it, so the rule
    // is kept there.
    QSet<QString> taken;
};

bool IsObjFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".obj"), Qt::CaseInsensitive);
}

// The material files that go with an OBJ model: the ".mtl" of the same name
// beside it, or, when that is missing, every ".mtl" file of its folder.
QStringList MaterialFilesOf(const QString& modelPath)
{
    const QString beside = ReplaceFileExtension(modelPath, QStringLiteral("mtl"));
    // A material file of the model's own name ends the search, so other material files in the
    // folder are then not packed.
    if (QFileInfo(beside).isFile())
        return {beside};
    QStringList found;
    const QFileInfo model(modelPath);
    // Sorting by name makes the order of the result, and with it the numbers given to clashing
    // names, independent of the order in which the file system lists the folder.
    const QFileInfoList entries = model.dir().entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().compare(QStringLiteral("mtl"), Qt::CaseInsensitive) == 0)
            found << entry.filePath();
    }
    return found;
}

// The OBJ text with every "mtllib" name found in renamed replaced by its new
// name, so that a model packed under another name still finds its own
// materials.
QByteArray RewriteMaterialLibraries(const QByteArray& text, const std::map<QString, QString>& renamed)
{
    // Splitting and joining on the same character keeps the line count and a final line break:
    // "a\n" splits into "a" and an empty piece, which join back to "a\n".
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        // The keyword has six characters, so the size test must come before at(6) is read. The
        // space test keeps longer words that merely begin with the keyword from being changed.
        if (!trimmed.startsWith("mtllib") || trimmed.size() == 6 || !QChar::isSpace(trimmed.at(6)))
            continue;
        // In a file with Windows line ends each piece still ends in a carriage return, which
        // trimmed() drops. It is noted here and put back after the words are joined.
        const bool carriageReturn = line.endsWith('\r');
        // Runs of white space shrink to one blank, so each word after the first is treated as one
        // library name. The line is rebuilt this way even if none of its names was renamed.
        QList<QByteArray> words = trimmed.simplified().split(' ');
        for (int i = 1; i < words.size(); ++i) {
            // The lookup is in lower case because AddScenePropFiles stores its keys that way. A
            // match replaces the whole word, so a folder written before the name goes too, which
            // suits a package without folders.
            const auto found = renamed.find(GetFileName(QString::fromUtf8(words[i])).toLower());
            if (found != renamed.end())
                words[i] = found->second.toUtf8();
        }
        line = words.join(' ');
        if (carriageReturn)
            line += '\r';
    }
    return lines.join('\n');
}

// Reports success only if the file opened, took all the bytes and could be flushed. A short write,
// as on a full disk, therefore counts as a failure; an existing file is overwritten.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// Packs the model files of one scene prop: under their own names where those
// are free, else as copies under free names in the work folder. Appends the
// packed paths to members. False when a copy cannot be made.
bool AddScenePropFiles(const QString& modelPath, const QString& workFolder, MemberNames& names,
                       std::map<QString, QString>& packedAs, std::set<QString>& members, QString& modelName)
{
    // The model comes first, so it has first claim on its name, but its content is handled only in
    // the second loop, once the new names of its materials are known.
    QStringList sources{modelPath};
    if (IsObjFile(modelPath))
        sources << MaterialFilesOf(modelPath);

    // The member name of every source file; a file that another prop
    // already packed keeps the entry it has.
    std::map<QString, QString> renamedMaterials; // old name (lower case) → new name
    // Only files not packed by an earlier prop are listed here. When two props use the same model,
    // the second adds no files and just gets the name of the existing entry.
    std::vector<std::pair<QString, QString>> fresh; // source → member name
    QString memberOfModel;
    for (const QString& source : sources) {
        // The absolute path identifies the file, so the same file reached through different
        // relative paths is packed once, while equal names in different folders stay separate.
        const QString key = QFileInfo(source).absoluteFilePath();
        QString name;
        if (const auto known = packedAs.find(key); known != packedAs.end()) {
            name = known->second;
        } else {
            name = names.Free(GetPathFileName(source));
            // Reserved at once, so that the next source in this same loop already sees the name as
            // used.
            names.Take(name);
            packedAs[key] = name;
            fresh.emplace_back(source, name);
        }
        // Materials packed earlier under another name are recorded too, since this model must
        // refer to that entry. For example, if another folder's "wood.mtl" was packed first, this
        // one becomes "wood_1.mtl" and the map holds "wood.mtl" → "wood_1.mtl".
        if (source == modelPath)
            memberOfModel = name;
        else if (name != GetPathFileName(source))
            renamedMaterials[GetPathFileName(source).toLower()] = name;
    }

    for (const auto& [source, name] : fresh) {
        const bool isModel = source == modelPath;
        // A model with renamed materials needs new text even if its own name was free. The new
        // text goes to the work folder, and the user's file is only read.
        if (isModel && !renamedMaterials.empty()) {
            QFile model(source);
            if (!model.open(QIODevice::ReadOnly))
                return false;
            if (!WriteBytes(workFolder + name, RewriteMaterialLibraries(model.readAll(), renamedMaterials)))
                return false;
            members.insert(workFolder + name);
        } else if (name != GetPathFileName(source)) {
            // QFile::copy does not overwrite, so it fails if the work folder already has a file of
            // that name.
            if (!QFile::copy(source, workFolder + name))
                return false;
            members.insert(workFolder + name);
        } else {
            // A file that keeps its name and content is packed straight from where it lies,
            // without a copy.
            members.insert(source);
        }
    }
    // Set only on success. After a failure names and packedAs keep the entries made so far, so the
    // caller has to give up the save rather than try the next prop.
    modelName = memberOfModel;
    return true;
}

// Collects what the record stores for one placed prop. A prop without a transformer leaves the
// transform at the default of ProjectSceneProp.
ProjectSceneProp MetaOfSceneProp(const QString& fileName, const SceneProp& prop)
{
    ProjectSceneProp meta;
    meta.fileName = fileName;
    if (prop.GetTransformer() != nullptr)
        meta.transform = prop.GetMatrix();
    meta.parameters.scale = prop.GetScale();
    meta.parameters.autoScale = prop.GetAutoScale();
    meta.parameters.toX = prop.GetToX();
    meta.parameters.toY = prop.GetToY();
    meta.parameters.toZ = prop.GetToZ();
    meta.parameters.invertX = prop.GetInvertX();
    meta.parameters.invertY = prop.GetInvertY();
    meta.parameters.invertZ = prop.GetInvertZ();
    return meta;
}

// "Failed to save ZPRJ file" with what went wrong where.
void ShowProjectSaveFailure(const QString& detail)
{
    ShowTypedMessageBox(QStringLiteral("Failed to save ZPRJ file") + QStringLiteral(" : ") + detail, 2);
}

} // namespace

// Returns true only after the container has been saved. Both paths matter when makeCurrent is set:
// settingsPath is stored in the settings, while path goes into the project file record.
bool MainFrameBase::SaveProjectFile(const QString& path, const QString& settingsPath, bool makeCurrent,
                                    bool withAnimation, bool garmentThumbnails, bool packageThumbnails)
{
    Library* library = Library::GetInstance();
    const QString fileName = GetPathFileName(path);
    // The base ends at the first dot, so "dress.v2.zprj" gives "dress". A name such as ".zprj"
    // gives an empty base and is refused.
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    if (fileName.isEmpty() || base.isEmpty()) {
        ShowProjectSaveFailure(QStringLiteral("%1: the file has no name").arg(path));
        return false;
    }
    // The folder is joined to file names below without a separator, so the returned text has to
    // end with one.
    const QString workFolder = GetWorkFolder();
    if (workFolder.isEmpty()) {
        ShowProjectSaveFailure(QStringLiteral("%1: no temporary work folder could be made").arg(path));
        return false;
    }
    // Declared before cleanup and so destroyed after it: the file records are already restored
    // when this object's destructor runs.
    SavedStateKeeper savedState;
    // The members live only while the package is made. Their writers set
    // the document's file records to them; the records keep naming the
    // user's files instead.
    struct Cleanup {
        QString folder;
        std::vector<FileRecord> records;
        // Runs on every return from here on, early failures included. The container is declared
        // later and is therefore destroyed before the work folder is removed.
        ~Cleanup()
        {
            RemoveWorkFolder(folder);
            Library* library = Library::GetInstance();
            for (int i = 0; i < static_cast<int>(records.size()); ++i) {
                if (FileRecord* record = library->GetFileRecord(i))
                    *record = records[static_cast<size_t>(i)];
            }
        }
    } cleanup{workFolder, {}};
    // Taken before any writer runs. The position in the vector is the record number, which both
    // the restoring loop and the makeCurrent step rely on.
    for (int i = 0; i < Library::kFileRecordCount; ++i)
        cleanup.records.push_back(*library->GetFileRecord(i));

    // The container replaces the target only when it is saved, so every
    // failure below leaves an existing package as it was.
    KqFile container(path, KQFILE_USING_FILEPATH, KqFileTypeProject, QStringLiteral("w"), packageThumbnails);

    // Saving to "dress.zprj" makes memberPath("xml") the path of "dress.xml" in the work folder.
    const QString name = workFolder + RemoveFileExtension(fileName);
    const auto memberPath = [&](const QString& extension) { return name + QLatin1Char('.') + extension; };

    // Holds full paths, not entry names. A set keeps a path from being handed to the container
    // twice.
    std::set<QString> members;
    MemberNames names;
    // Our own members are named first: a model file of the same name gets
    // another one.
    for (const char* extension : {"osw", "xml", "cmt", "cmp", "cpt", "vadi", "anm", "smp", "rmp", "rlp"})
        names.Take(GetPathFileName(memberPath(QString::fromLatin1(extension))));
    Avatar* avatars = Avatar::GetInstalled();
    const bool hasAvatarContainer = avatars != nullptr && avatars->GetAvatarContainer() != nullptr;
    int avatarCount = 0;
    if (hasAvatarContainer) {
        // Avatars are counted up to the first index that gives null, so the indexes used below run
        // from 0 without gaps.
        while (avatars->GetAvatarRootAt(static_cast<unsigned>(avatarCount)) != nullptr)
            ++avatarCount;
    }
    // With base "dress" and two avatars this reserves "dress_0.avt" and "dress_1.avt", the names
    // the avatar loop uses later.
    for (int i = 0; i < avatarCount; ++i)
        names.Take(QStringLiteral("%1_%2.avt").arg(base).arg(i));

    ProjectMemberContext context;
    context.garmentThumbnails = garmentThumbnails;
    // Each member is written whole or the save ends there: a package that
    // lacks a member would load as another document. The meta record's
    // writer tells the user itself.
    const auto write = [&](ProjectMember member, const QString& memberFile) {
        // A writer's true is not enough: the file must also exist, because its path is passed on
        // to the container. Taking a name that was reserved earlier changes nothing.
        if (WriteProjectMember(member, memberFile, context) && QFileInfo(memberFile).isFile()) {
            members.insert(memberFile);
            names.Take(GetPathFileName(memberFile));
            return true;
        }
        if (member != ProjectMember::Meta)
            ShowMessageBox(QStringLiteral("Failed to save ZPrj file - ") + memberFile);
        return false;
    };

    // Without a scene the environment and camera members are left out and the save goes on. With a
    // scene but no current camera, WriteProjectMember returns false and the save ends.
    SceneGraph* scene = Get3DSceneGraph();
    if (scene != nullptr) {
        if (!write(ProjectMember::Environment, memberPath(QStringLiteral("xml"))))
            return false;
        const QString background = scene->GetBackgroundImage() != nullptr ? scene->GetBackgroundImagePath() : QString();
        if (!background.isEmpty() && QFileInfo(background).isFile()) {
            // The loader takes the image under its own name, so it keeps it.
            if (names.IsTaken(GetPathFileName(background))) {
                qCWarning(lcModel).noquote()
                    << "Project package: background image left out, its name is taken:" << background;
            } else {
                members.insert(background);
                names.Take(GetPathFileName(background));
            }
        }
        if (!write(ProjectMember::CameraTransformation, memberPath(QStringLiteral("cmt"))) ||
            !write(ProjectMember::CameraProjection, memberPath(QStringLiteral("cmp"))) ||
            !write(ProjectMember::CameraProperty, memberPath(QStringLiteral("cpt"))))
            return false;
    }

    if (hasAvatarContainer) {
        for (int i = 0; i < avatarCount; ++i) {
            const QString avatarPath = workFolder + QStringLiteral("%1_%2.avt").arg(base).arg(i);
            // Only the file name is recorded, since the work folder is gone after the save.
            context.avatarPaths << GetPathFileName(avatarPath);
            // Tells WriteProjectMember which avatar to write; the index must be set before each
            // call.
            context.avatarIndex = i;
            if (!write(ProjectMember::Avatar, avatarPath))
                return false;
        }
        // Back to the value for which WriteProjectMember refuses to write an avatar.
        context.avatarIndex = -1;
    }
    if (context.avatarPaths.isEmpty())
        context.avatarPaths << kNull;

    context.garmentPath = kNull;
    const ClothItems* garment = library->GetPatternEditorItems();
    if (garment != nullptr && !garment->GetPatterns().empty()) {
        const QString garmentPath = memberPath(QStringLiteral("vadi"));
        // Has to be set before the write below, which passes it on to SaveGarmentPackage.
        context.garmentThumbnailPath = memberPath(QStringLiteral("png"));
        if (!write(ProjectMember::Garment, garmentPath))
            return false;
        context.garmentPath = GetPathFileName(garmentPath);
    }

    context.animationPath = kNull;
    const AnimationController* animation = AnimationController::GetPlaybackController();
    if (withAnimation && animation != nullptr && animation->GetInstanceCount() > 0) {
        const QString animationPath = memberPath(QStringLiteral("anm"));
        // This call also fills context.animationSideFiles, so it must come before the loop over
        // them.
        if (!write(ProjectMember::Animation, animationPath))
            return false;
        // The animation names its side files by the names in its record.
        for (const auto& [sideName, sidePath] : context.animationSideFiles) {
            const QString entry = GetPathFileName(ToForwardSlashes(sideName));
            // If the record says "walk.dat" but the file on disk is "tmp1.dat", a copy named
            // "walk.dat" is packed. If the names agree, the file is packed from its own place.
            QString packed = sidePath;
            if (entry != GetPathFileName(sidePath))
                packed = workFolder + entry;
            // A side file cannot be given a free name as a model can, so a clash ends the save.
            // The copy is tested last and is made only if the other checks have passed.
            if (entry.isEmpty() || names.IsTaken(entry) || !QFileInfo(sidePath).isFile() ||
                (packed != sidePath && !QFile::copy(sidePath, packed))) {
                ShowMessageBox(QStringLiteral("Failed to save ZPrj file - ") + sidePath);
                return false;
            }
            members.insert(packed);
            names.Take(entry);
        }
        context.animationPath = GetPathFileName(animationPath);
    }

    if (!write(ProjectMember::SimulationProperties, memberPath(QStringLiteral("smp"))))
        return false;

    const std::map<uint32_t, QString> propFiles = GetScenePropFilePaths();
    if (propFiles.empty()) {
        context.scenePropFileNames << kNull;
    } else {
        // Shared by all props of this save, which is how AddScenePropFiles recognises files an
        // earlier prop has packed.
        std::map<QString, QString> packedAs;
        for (int n = 0; n < library->GetScenePropCount(); ++n) {
            const uint32_t id = library->GetScenePropIdAt(n);
            SceneProp* prop = id != 0 ? library->GetScenePropById(id) : nullptr;
            if (prop == nullptr)
                continue;
            const auto found = propFiles.find(id);
            const QString modelPath = found != propFiles.end() ? found->second : QString();
            // A prop whose model file is missing is skipped rather than failing the save; it then
            // gets no entry in the meta record either.
            if (modelPath.isEmpty() || !QFileInfo(modelPath).isFile())
                continue;
            QString modelName;
            if (!AddScenePropFiles(modelPath, workFolder, names, packedAs, members, modelName)) {
                ShowMessageBox(QStringLiteral("Failed to save ZPrj file - ") + modelPath);
                return false;
            }
            // The two lists grow together, because the meta record pairs them by position.
            context.scenePropFileNames << modelName;
            context.sceneProps.push_back(prop);
        }
    }

    // A document without medium properties simply has no such member; if they exist, failing to
    // write them ends the save.
    if (library->GetMediumProperties() != nullptr &&
        !write(ProjectMember::RenderMedium, memberPath(QStringLiteral("rmp"))))
        return false;
    // The light package carries its environment image; without one there is
    // no package to make, and the lighting loads with its defaults.
    if (QFileInfo(library->GetLightProperties()->GetHdriPath()).isFile()) {
        if (!write(ProjectMember::RenderLight, memberPath(QStringLiteral("rlp"))))
            return false;
    } else {
        qCWarning(lcModel).noquote()
            << "Project package: render light settings left out, there is no environment image";
    }

    // Written last: it names what was packed.
    if (!write(ProjectMember::Meta, memberPath(QStringLiteral("osw"))))
        return false;

    QStringList memberList;
    for (const QString& member : members)
        memberList << member;
    // Compress reads the members from disk, so the work folder and the user's own files must still
    // be in place here.
    if (!container.Compress(path, memberList)) {
        ShowMessageBox(QStringLiteral("Failed to save Project file during compression") + QStringLiteral(" : ") + path);
        return false;
    }
    if (!container.SaveFile()) {
        ShowProjectSaveFailure(container.GetErrorString().isEmpty() ? path : container.GetErrorString());
        return false;
    }
    // Reached only after SaveFile has succeeded; the failure returns above skip it.
    savedState.Reached();

    if (makeCurrent) {
        // The record is changed in the saved copy, not in the library, because the cleanup would
        // overwrite a direct change when the function returns.
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentProjectFilePath"), settingsPath);
        // The records are put back as the save ends.
        cleanup.records[Library::kProjectFileRecord].SetFromPath(path);
    }
    return true;
}

// Writes one member to path and returns false if the object it needs is absent. Some cases read
// the context and the animation case also fills it, so the caller prepares it before each call.
bool MainFrameBase::WriteProjectMember(ProjectMember member, const QString& path, ProjectMemberContext& context)
{
    Library* library = Library::GetInstance();
    SceneGraph* scene = Get3DSceneGraph();
    Camera* camera = scene != nullptr ? scene->GetCurrentCamera() : nullptr;
    switch (member) {
    case ProjectMember::Environment: return scene != nullptr && WriteEnvironmentXml(scene, path);
    case ProjectMember::CameraTransformation: return camera != nullptr && camera->SaveTransformation(path);
    case ProjectMember::CameraProjection: return camera != nullptr && camera->SaveProjection(path);
    case ProjectMember::CameraProperty: return camera != nullptr && camera->SaveCameraProperty(path);
    case ProjectMember::Avatar: {
        Avatar* avatars = Avatar::GetInstalled();
        // The index is tested before the cast, since -1 as an unsigned value would become a huge
        // index.
        AvatarRoot* root = avatars != nullptr && context.avatarIndex >= 0
                               ? avatars->GetAvatarRootAt(static_cast<unsigned>(context.avatarIndex))
                               : nullptr;
        return root != nullptr && WriteAvatarPackage(*root, path);
    }
    case ProjectMember::Garment:
        return SaveGarmentPackage(path, context.garmentThumbnailPath, context.garmentThumbnails);
    case ProjectMember::Animation: {
        AnimationController* animation = AnimationController::GetPlaybackController();
        AnimationSaveContext saveContext;
        if (animation == nullptr || !animation->SaveAnimationFile(path, true, &saveContext))
            return false;
        // Handed over only when the animation was saved, so a failed write leaves the context's
        // list unchanged.
        context.animationSideFiles = saveContext.sideFiles;
        return true;
    }
    case ProjectMember::SimulationProperties:
        return SaveSimulationPropertyFile(library->GetSimulationProperties(), path);
    case ProjectMember::RenderMedium:
        return library->GetMediumProperties() != nullptr && library->GetMediumProperties()->SaveFile(path);
    case ProjectMember::RenderLight: return library->GetLightProperties()->Save(path);
    case ProjectMember::Meta:
        return WriteProjectMetaRecord(path, context.avatarPaths, context.garmentPath, context.animationPath,
                                      context.scenePropFileNames, context.sceneProps);
    }
    return false;
}

std::map<uint32_t, QString> MainFrameBase::GetScenePropFilePaths() const
{
    return Library::GetInstance()->GetScenePropLinks();
}

// Can be given empty paths and lists, which become the "NULL" text. It reports a failed write to
// the user itself, which is why SaveProjectFile shows no second message for this member.
bool MainFrameBase::WriteProjectMetaRecord(const QString& metaPath, const QStringList& avatarPaths,
                                           const QString& garmentPath, const QString& animationPath,
                                           const QStringList& scenePropFileNames,
                                           const std::vector<SceneProp*>& sceneProps)
{
    Library* library = Library::GetInstance();
    ProjectMeta meta;
    // The four link fields are set even when the matching path is "NULL".
    meta.avatarLink = 1;
    meta.clothLink = 1;
    meta.scenePropLink = 1;
    meta.animationLink = 1;
    meta.avatarPaths = avatarPaths.isEmpty() ? QStringList{kNull} : avatarPaths;
    meta.clothPath = garmentPath.isEmpty() ? kNull : garmentPath;
    meta.animationPath = animationPath.isEmpty() ? kNull : animationPath;
    // The shorter list sets the count. A save without prop files passes one name, "NULL", and no
    // props, so the count is 0 and the loop does not run.
    const size_t propCount = std::min(static_cast<size_t>(scenePropFileNames.size()), sceneProps.size());
    for (size_t i = 0; i < propCount; ++i) {
        if (sceneProps[i] != nullptr)
            meta.sceneProps.push_back(MetaOfSceneProp(scenePropFileNames[static_cast<qsizetype>(i)], *sceneProps[i]));
    }
    // The single path is used only when no prop was listed: with names {"chair.obj"} and no props
    // it becomes "chair.obj". Once props are listed it is "NULL" and their names stand in their
    // own entries.
    meta.scenePropPath = meta.sceneProps.empty() && !scenePropFileNames.isEmpty() ? scenePropFileNames.front() : kNull;
    if (const Controller* wind = library->GetWindController())
        meta.windVisible = wind->IsVisible();

    if (library->IsPlugInEnabled(kResGarmentSwitch)) {
        const ClothItems* garment = library->GetPatternEditorItems();
        std::vector<Element*> avatarRoots;
        if (Avatar* avatars = Avatar::GetInstalled()) {
            // The loop stops at the first null, so a root's position in the vector equals its
            // avatar index.
            for (unsigned i = 0; AvatarRoot* root = avatars->GetAvatarRootAt(i); ++i)
                avatarRoots.push_back(root);
        }
        // An item that is null or whose Save returns false is left out, and the record is still
        // written without it. The same happens to all items when there is no garment.
        for (const auto& item : library->GetGarmentResolutions()) {
            KqVariantMap map;
            if (item != nullptr && garment != nullptr && item->Save(map, garment->GetPatterns(), avatarRoots))
                meta.resGarmentItems.push_back(map);
        }
    }

    if (!WriteProjectMetaFile(meta, metaPath)) {
        ShowMessageBox(QStringLiteral("Failed to save ZPrj file - ") + metaPath);
        return false;
    }
    return true;
}

} // namespace Quilvane
