/*
 * Opens a project package: it is unzipped into a work folder, its meta member is read, and the
 * avatars, garment, animation, props and scene settings it names are loaded. LoadProjectFile works
 * in two halves. The first finds the members, resolves the recorded paths and may ask the user
 * what to add; it can still refuse and remove the work folder. The second changes the scene, in an
 * order that matters: avatars come before the animation, which looks up their elements. The
 * project version decides which members are used, and the Library's file records let unchanged
 * files be skipped.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <minizip/unzip.h>

#include "Source/Avatar/Avatar.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/SceneGraph/ProjectFileVersions.h"
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"

namespace Quilvane {

namespace {

// Stands for "no file" in the meta's paths. ResolvePath writes it and IsRegularFile rejects it, so
// the load steps pass over such a path without a test of their own.
const QString kNull = QStringLiteral("NULL");
// A meta member holds a few lists and maps; anything larger is no meta member.
constexpr qint64 kMaxMetaBytes = qint64(64) << 20;

// Only the part after the last dot counts, in lower case: "Coat.V2.OSW" gives "osw". A name
// without a dot, or with nothing after it, gives an empty string.
QString ExtensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// The file-name part of a path a meta member names; "\\" is a separator too.
QString RecordedFileName(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a separator lastIndexOf gives -1, so mid(0) returns the whole text. A path that ends
    // in a separator gives an empty name.
    return normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
}

// A regular file, never a link, a folder or a device.
bool IsRegularFile(const QString& path)
{
    if (path.isEmpty() || path == kNull)
        return false;
    // isFile() follows a link to its target, so a link to a regular file would pass without the
    // separate isSymLink() test.
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isSymLink();
}

// The member whose file name equals the path's file name, the exact name
// first, then one differing in letter case; "" when there is none.
QString FindMemberByFileName(const QString& path, const QStringList& members)
{
    const QString name = RecordedFileName(path);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // The exact pass covers all members before letter case is ignored. With "Body.avt" and
    // "body.avt" in the package, a recorded "body.avt" gets the second one, not the first.
    for (const QString& member : members) {
        if (QFileInfo(member).fileName() == name)
            return member;
    }
    for (const QString& member : members) {
        if (QFileInfo(member).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return member;
    }
    return QString();
}

// The extracted members carry their entries' dates, so that an unchanged
// member of a project opened again compares equal with the record of the
// file it came from.
void StampMemberDates(const QString& zipPath, const QString& folder, const QStringList& members)
{
    // Failing here is harmless to the load: the members merely keep the dates they were extracted
    // with.
    unzFile archive = unzOpen64(QFile::encodeName(zipPath).constData());
    if (archive == nullptr)
        return;
    // Keyed by cleaned path, because the entry paths built below are cleaned too and both sides
    // have to be spelled alike to match.
    std::map<QString, QString> byName;
    for (const QString& member : members)
        byName[QDir::cleanPath(member)] = member;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        // minizip does not terminate a name that fills the buffer. The zeroed array and the size
        // less one keep a final zero; a longer name is cut and then normally matches no member.
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        QString entry = FromLocal8Bit(name, qsizetype(std::strlen(name)));
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const auto found = byName.find(QDir::cleanPath(QDir(folder).filePath(entry)));
        // Only files in the member list are touched, whatever name an entry carries.
        if (found == byName.end())
            continue;
        const tm_unz& d = info.tmu_date;
        // minizip counts months from 0 and QDate from 1, so March arrives as 2 and is passed as 3.
        // The year is already complete.
        const QDateTime time(QDate(int(d.tm_year), int(d.tm_mon) + 1, int(d.tm_mday)),
                             QTime(int(d.tm_hour), int(d.tm_min), int(d.tm_sec)));
        // An entry without a usable date, such as one with day 0, leaves its file's time alone.
        if (!time.isValid())
            continue;
        QFile file(found->second);
        // setFileTime needs an open file. ReadWrite keeps the contents, while WriteOnly alone
        // would empty the file.
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(time, QFileDevice::FileModificationTime);
    }
    unzClose(archive);
}

// Without a record the answer is false, so the file is loaded rather than skipped.
bool IsCurrentFile(int record, const QString& path)
{
    const FileRecord* current = Library::GetInstance()->GetFileRecord(record);
    return current != nullptr && FileRecord::MatchesFile(*current, QFileInfo(path));
}

// The counterpart of IsCurrentFile: after a load it notes the file, so that the next load can
// recognise it.
void SetCurrentFile(int record, const QString& path)
{
    if (FileRecord* current = Library::GetInstance()->GetFileRecord(record))
        current->SetFromPath(path);
}

// Sets the Library's flag from the meta value; a flag the meta does not
// carry (-1) stays as it was. The flag then decides how the path resolves.
bool ApplyLink(int link, int value)
{
    Library* library = Library::GetInstance();
    // Any value above 0 counts as linked. For -1 the result below is whatever the Library held
    // before this project.
    if (value >= 0)
        library->SetProjectLinked(link, value != 0);
    return library->IsProjectLinked(link);
}

// A linked path becomes its member; without one it becomes "NULL", so that
// a name meant for the package never opens a file elsewhere on the disk. An
// unlinked one must name a regular file, else the message is shown.
void ResolvePath(QString& path, bool linked, const QStringList& members, const char* message)
{
    if (path == kNull)
        return;
    // A linked file that is not in the package is dropped without a message; only unlinked paths
    // are reported.
    if (linked) {
        const QString member = FindMemberByFileName(path, members);
        path = member.isEmpty() ? kNull : member;
        return;
    }
    // The path is left as it is after the message. The load steps test it with IsRegularFile again
    // and pass over it there.
    if (!IsRegularFile(path))
        ShowMessageBox(QLatin1String(message));
}

} // namespace

// Returns null when the load is refused, and the simulation root once loading has begun, even if a
// single avatar, prop or garment failed. addMode goes both ways: it is the preset for the question
// and returns the answer. beforeChanges runs once, after the last point where the load can be
// refused, so a refused project never triggers it.
Transformer3D* SceneGraph::LoadProjectFile(const QString& packagePath, PatternEditor* patternEditor,
                                           std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList,
                                           bool animationOption, bool animationRangeOption, bool /*prepareWorkFolder*/,
                                           bool garmentReadOption, bool& addMode, bool recordHistory,
                                           bool askWhenNotEmpty, QString& seamPuckeringTexturePath,
                                           const std::function<void()>& beforeChanges)
{
    Library* library = Library::GetInstance();
    if (!IsRegularFile(packagePath)) {
        ShowMessageBox(QStringLiteral("Failed to read the ZPrj file, %1 file is not exist.").arg(packagePath));
        return nullptr;
    }

    // Always a fresh work folder of this process: the members never land
    // beside the package, and the only folder ever removed here is that one.
    QStringList members;
    QString folder;
    QString log;
    if (!UnzipToFolder(packagePath, members, folder, log, true)) {
        WriteErrorLog(QStringLiteral("Failed to read the Project file : ") +
                          QStringLiteral("Unzip error - %1, log=%2").arg(folder, log),
                      QStringLiteral("W14009"), __FILE__, __LINE__);
        return nullptr;
    }
    // For every exit between unzipping and the first change of the scene; an empty message leaves
    // quietly. Once loading has begun the folder is kept, since file records may point to members
    // inside it.
    const auto refuse = [&folder](const QString& message) -> Transformer3D* {
        if (!message.isEmpty())
            ShowMessageBox(message);
        RemoveWorkFolder(folder);
        return nullptr;
    };
    if (members.isEmpty()) {
        qCWarning(lcModel).noquote() << "The project package holds no member:" << packagePath;
        return refuse(QString());
    }
    // Has to come before the IsCurrentFile tests further down, which rely on the members' dates.
    StampMemberDates(packagePath, folder, members);

    // By extension; the last member of each wins.
    QString metaPath;
    QString mediumPath;
    QString lightPath;
    // These three are looked for in projects of every version, unlike the scene members collected
    // below.
    for (const QString& member : members) {
        const QString extension = ExtensionOf(member);
        if (extension == QLatin1String("osw"))
            metaPath = member;
        else if (extension == QLatin1String("rmp"))
            mediumPath = member;
        else if (extension == QLatin1String("rlp"))
            lightPath = member;
    }

    QByteArray bytes;
    // A package without an "osw" member leaves metaPath empty, which fails the first test and is
    // refused here. The size limit is 64 << 20, or 67,108,864 bytes.
    if (!IsRegularFile(metaPath) || !ReadRegularFile(metaPath, kMaxMetaBytes, bytes))
        return refuse(QLatin1String(kProjectFileUnreadable) + metaPath);
    ProjectMeta meta;
    QString failure;
    if (!ReadProjectMeta(bytes, meta, failure, metaPath))
        return refuse(failure);
    for (const QString& path : meta.avatarPaths)
        qCDebug(lcModel, "SceneGraph AvatarPath %s", ToLocal8Bit(path).constData());
    const unsigned int version = meta.version;

    // Members by kind, in archive order (the first of each kind wins).
    QString environmentPath;
    QString cameraTransformPath;
    QString cameraSettingsPath;
    QString backgroundPath;
    QStringList simulationPaths;
    // In older projects these paths stay empty, and the steps that use them are skipped.
    if (version >= kProjectSceneMembersVersion) {
        for (const QString& member : members) {
            const QString extension = ExtensionOf(member);
            if (extension == QLatin1String("xml")) {
                if (environmentPath.isEmpty())
                    environmentPath = member;
            } else if (extension == QLatin1String("cmt")) {
                if (cameraTransformPath.isEmpty())
                    cameraTransformPath = member;
            } else if (extension == QLatin1String("cpt")) {
                if (cameraSettingsPath.isEmpty())
                    cameraSettingsPath = member;
            } else if (extension == QLatin1String("smp")) {
                // All of them are kept, in archive order, because the meta's hdGarmentMode may
                // pick one by its position.
                simulationPaths << member;
            } else if (backgroundPath.isEmpty() && extension != QLatin1String("cmp") &&
                       QImageReader::supportedImageFormats().contains(extension.toLatin1()) &&
                       !QImageReader::imageFormat(member).isEmpty()) {
                // Reached only when the extension is one Qt can read and the content is recognised
                // as an image, so a text file named "a.png" is passed over.
                backgroundPath = member;
            }
        }
    }

    // Resolve the paths to members or files.
    QStringList avatarsToLoad;
    // Each link flag is applied just before its path is resolved, since the flag decides between a
    // package member and a file on the disk. Paths of older projects stay as recorded.
    if (version >= kProjectLinkVersion) {
        const bool avatarLinked = ApplyLink(Library::kAvatarLink, meta.avatarLink);
        for (QString& path : meta.avatarPaths) {
            if (path == kNull)
                continue;
            if (avatarLinked) {
                const QString member = FindMemberByFileName(path, members);
                if (!member.isEmpty())
                    avatarsToLoad << member;
            } else if (IsRegularFile(path)) {
                avatarsToLoad << path;
            } else {
                // An unlinked avatar that is missing gets a message, while a linked one that is
                // not in the package is simply left out.
                ShowMessageBox(QStringLiteral("Invalid Avatar file path."));
                path = kNull;
            }
        }
        ResolvePath(meta.avatarSizePath, ApplyLink(Library::kAvatarSizeLink, meta.avatarSizeLink), members,
                    "Invalid Avatar Size file path.");
        ResolvePath(meta.panPath, ApplyLink(Library::kPanLink, meta.panLink), members,
                    "Invalid Arrangement Bounding Volume file path.");
        ResolvePath(meta.arrangementPath, ApplyLink(Library::kArrangementLink, meta.arrangementLink), members,
                    "Invalid Arrangement Point file path.");
        ResolvePath(meta.clothPath, ApplyLink(Library::kClothLink, meta.clothLink), members,
                    "Invalid Garment file path.");
        const bool propLinked = ApplyLink(Library::kScenePropLink, meta.scenePropLink);
        // Collected over all props, so that several missing files give one message instead of one
        // each.
        bool propMissing = false;
        for (ProjectSceneProp& prop : meta.sceneProps) {
            if (prop.fileName == kNull)
                continue;
            if (propLinked) {
                const QString member = FindMemberByFileName(prop.fileName, members);
                prop.fileName = member.isEmpty() ? kNull : member;
            } else if (!IsRegularFile(prop.fileName)) {
                propMissing = true;
            }
        }
        if (propMissing)
            ShowMessageBox(QStringLiteral("Invalid Scenes & Props file path."));
        ResolvePath(meta.animationPath, ApplyLink(Library::kAnimationLink, meta.animationLink), members,
                    "Invalid Animation file path.");
    }

    // What to load, and how, when the document holds something already.
    bool loadGarment = true;
    bool loadAvatar = true;
    vec3 offset(0.0f, 0.0f, 0.0f);
    // An empty document needs no question: everything is loaded with a zero offset and the
    // caller's addMode.
    if (askWhenNotEmpty && library->HasDocumentContent()) {
        loadGarment = meta.clothPath != kNull;
        loadAvatar = !avatarsToLoad.isEmpty();
        if (!loadGarment && !loadAvatar) {
            ShowTypedMessageBox(QStringLiteral("There is nothing to add as Avatar and Garment files do not exist."), 0);
            return refuse(QString());
        }
        MainFrameBase* frame = library->GetMainFrame();
        // A copy is offered to the dialog and written back only after it is accepted, so
        // cancelling leaves the caller's addMode unchanged. Without a main frame the load goes on
        // with the preset.
        bool add = addMode;
        if (frame != nullptr && !frame->AskAddFileOptions(loadGarment, loadAvatar, add, offset))
            return refuse(QString());
        addMode = add;
        // An offset only makes sense beside existing content; a replacing load stays at the
        // project's own place.
        if (!addMode)
            offset = vec3(0.0f, 0.0f, 0.0f);
    }

    // Everything before was read whole; from here on the document changes.
    if (beforeChanges)
        beforeChanges();
    SetGroundPlaneShown(true);
    // An exact match, not a minimum: later versions do not load their avatars with this flag set.
    const bool hdGarment = version == kProjectHdGarmentVersion && loadGarment;
    Avatar* avatar = Avatar::GetInstalled();
    std::vector<AvatarRoot*> loadedRoots;
    LoadedElementTable loadedElements;
    // Each root is kept once. The offset is applied to every root in this list, so a root listed
    // twice would be moved twice.
    const auto rememberCurrentRoot = [&loadedRoots, avatar] {
        AvatarRoot* root = avatar != nullptr ? avatar->GetCurrentAvatarRoot() : nullptr;
        if (root != nullptr && std::find(loadedRoots.begin(), loadedRoots.end(), root) == loadedRoots.end())
            loadedRoots.push_back(root);
    };
    if (loadAvatar) {
        for (int i = 0; i < avatarsToLoad.size(); ++i) {
            const QString& path = avatarsToLoad[i];
            // Only the first avatar may replace what is there. With three avatars and addMode
            // false the values are false, true, true; otherwise each avatar would replace the one
            // before it.
            const bool add = addMode || i > 0;
            if (!IsRegularFile(path))
                continue;
            // The model files of the old forms are compared here; the avatar
            // packages of the later ones by their own loader.
            if (version < kProjectAvatarPackageVersion && IsCurrentFile(Library::kAvatarFileRecord, path))
                continue;
            bool loaded = false;
            if (version < kProjectAvatarPackageVersion) {
                const ProjectModelParameters& p = meta.avatarParameters;
                loaded = LoadAvatar(path, p.scale, p.autoScale, p.toX, p.toY, p.toZ, p.invertX, p.invertY, p.invertZ,
                                    3.0f, 0.8f, 0.05f, true, hdGarment, add, vec3(0.0f, 0.0f, 0.0f), QString(), true,
                                    true, 30, false, false, true);
            } else {
                // Each avatar relinks through tables of its own, so that two
                // packages with the same element IDs never meet; the
                // animation then finds the elements of all of them.
                LoadedElementTable elements;
                std::map<unsigned int, Transformer3D*> transformers;
                loaded = LoadAvatarFile(path, add, true, 0, hdGarment, elements, transformers, vec3(0.0f, 0.0f, 0.0f),
                                        false);
                // The nodes (the joints an avatar motion moves) are elements
                // of the package as well.
                if (loaded) {
                    // Neither insert nor emplace overwrites, so when an ID occurs again the entry
                    // that came first stays, and an element goes before a node with the same ID.
                    loadedElements.insert(elements.begin(), elements.end());
                    for (const auto& [id, node] : transformers)
                        loadedElements.emplace(id, node);
                }
            }
            if (loaded) {
                rememberCurrentRoot();
                if (version < kProjectAvatarPackageVersion)
                    SetCurrentFile(Library::kAvatarFileRecord, path);
            }
        }
        // Comes after the loop, so that the size file is applied to the avatar just loaded and not
        // to the one it replaced.
        if (version < kProjectAvatarPackageVersion && avatar != nullptr && IsRegularFile(meta.avatarSizePath) &&
            !IsCurrentFile(Library::kAvatarSizeFileRecord, meta.avatarSizePath))
            avatar->LoadAvatarSizeFile(meta.avatarSizePath, true, true);
        if (version >= kProjectLinkVersion && version < kProjectAvatarPackageVersion) {
            if (IsRegularFile(meta.panPath) && !IsCurrentFile(Library::kPanFileRecord, meta.panPath))
                library->LoadPanFile(meta.panPath, false);
            if (IsRegularFile(meta.arrangementPath) &&
                !IsCurrentFile(Library::kArrangementFileRecord, meta.arrangementPath))
                library->LoadArrangementFile(meta.arrangementPath, false);
        }
    }

    bool garmentLoaded = false;
    if (loadGarment && patternEditor != nullptr && IsRegularFile(meta.clothPath) &&
        !IsCurrentFile(Library::kGarmentFileRecord, meta.clothPath)) {
        // The second loader runs only when the first returns false. Both get the same arguments,
        // except that only the first can fill in the seam puckering texture path.
        garmentLoaded =
            LoadPatternClothFileEx(meta.clothPath, patternEditor, addMode, clothInfoList, clothIdList, false, 0, true,
                                   garmentReadOption ? 1 : 0, offset, seamPuckeringTexturePath) ||
            LoadPatternClothFile(meta.clothPath, patternEditor, addMode, clothInfoList, clothIdList, false, 0, true,
                                 garmentReadOption ? 1 : 0, offset);
        // The loaders keep no record inside a project; the member is the
        // current garment, so that an unchanged one is not read again.
        if (garmentLoaded && !addMode)
            SetCurrentFile(Library::kGarmentFileRecord, meta.clothPath);
    }

    AnimationController* animation = dynamic_cast<AnimationController*>(library->GetAnimationController());
    // Adding takes only avatars and garment: the roots are moved here, while the garment received
    // its offset in its loader. The project's animation, props, background, camera, environment
    // and simulation settings are used only when replacing.
    if (addMode) {
        for (AvatarRoot* root : loadedRoots)
            root->MoveAvatar(offset, false);
        if (animation != nullptr)
            animation->Clear();
    } else {
        if (IsRegularFile(meta.animationPath) && !IsCurrentFile(Library::kAnimationFileRecord, meta.animationPath)) {
            AnimationLoadContext context;
            // absolutePath() ends without a slash, so one is added for names to be appended
            // directly.
            context.folder = QFileInfo(meta.animationPath).absolutePath() + QLatin1Char('/');
            // Filled by the avatar packages above, which is why the animation is loaded after
            // them.
            context.loadedElements = loadedElements;
            const ProjectAnimationParameters& a = meta.animation;
            BvhOptions bvh;
            bvh.leading = a.createTransformAnimation;
            // Three target axes, then three flags as 0 or 1. Axes 0, 2, 1 with only Z inverted
            // give {0, 2, 1, 0, 0, 1}.
            const int values[6] = {a.toX, a.toY, a.toZ, a.invertX ? 1 : 0, a.invertY ? 1 : 0, a.invertZ ? 1 : 0};
            std::copy(values, values + 6, bvh.values);
            AnmLoadOptions options;
            options.loadSkeletal = animationOption;
            options.updateTimeRange = animationRangeOption;
            LoadAnimation(meta.animationPath, context, a.scale, bvh, options);
        }
        for (const ProjectSceneProp& prop : meta.sceneProps) {
            // Skips "NULL" as well as the unlinked props already reported as missing.
            if (!IsRegularFile(prop.fileName))
                continue;
            const ProjectModelParameters& p = prop.parameters;
            LoadSceneProp(prop.fileName, p.scale, p.autoScale, p.toX, p.toY, p.toZ, p.invertX, p.invertY, p.invertZ,
                          prop.transform);
        }
        SetCurrentFile(Library::kAnimationFileRecord, meta.animationPath);
        if (version >= kProjectSceneMembersVersion) {
            if (!backgroundPath.isEmpty())
                SetBackgroundImage(backgroundPath, false);
            if (Camera* camera = GetCurrentCamera()) {
                if (!cameraTransformPath.isEmpty())
                    camera->LoadTransformation(cameraTransformPath);
                if (!cameraSettingsPath.isEmpty())
                    camera->LoadCameraProperty(cameraSettingsPath);
            }
            if (!environmentPath.isEmpty())
                LoadEnvironmentFile(environmentPath);
            if (!simulationPaths.isEmpty()) {
                // Before the HD garment version the first file is applied in any case; after it,
                // only when no garment was loaded here. At exactly that version hdGarmentMode is
                // the index: mode 1 takes the second of two files, but with a single file 1 < 1
                // fails and the properties stay.
                if (version < kProjectHdGarmentVersion || (version > kProjectHdGarmentVersion && !garmentLoaded)) {
                    if (LoadSimulationPropertyFile(library->GetSimulationProperties(), simulationPaths.first()))
                        library->UpdateSimulationPresetKind();
                } else if (version == kProjectHdGarmentVersion && !garmentLoaded &&
                           meta.hdGarmentMode < simulationPaths.size()) {
                    // Read into a separate object first, so that a file that fails to load leaves
                    // the properties in use untouched.
                    SimulationProperties chosen;
                    if (LoadSimulationPropertyFile(chosen, simulationPaths[meta.hdGarmentMode]))
                        library->GetSimulationProperties().Assign(chosen);
                }
            }
        }
    }

    // From here to the wind the steps run for an adding load too, so the project's medium, light
    // and wind visibility replace the current ones in both modes.
    if (!mediumPath.isEmpty() && library->GetMediumProperties() != nullptr)
        library->GetMediumProperties()->LoadFile(mediumPath);
    if (!lightPath.isEmpty())
        library->GetLightProperties()->Load(lightPath);
    if (Controller* wind = library->GetWindController())
        wind->SetVisible(meta.windVisible);
    // A replacing load starts the 3D-state history anew from the project.
    if (!addMode && recordHistory)
        if (MainFrameBase* frame = library->GetMainFrame())
            frame->ResetStateRecords(1, packagePath);
    return GetSimulationRoot();
}

} // namespace Quilvane
