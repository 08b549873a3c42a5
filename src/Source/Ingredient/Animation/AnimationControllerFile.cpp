// The saved forms of the animation controller: the animation file (a
// container holding one value map, or the older binary form) and the motion
// body of the motion file.
#include <cmath>
#include <memory>
#include <vector>

#include <QDebug>
#include <QFileInfo>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationFileVersions.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/CameraAnimation.h"
#include "Source/Ingredient/Animation/DeformableBodyFrames.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Animation/MotionFileVersions.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

const QString kLoading = QStringLiteral("Loading Animation");
const QString kSaving = QStringLiteral("Save Animation");
const QString kCorrupted = QStringLiteral("Failed to load. Corrupted file.");

// The smallest instance record of the binary form: offset and kind.
constexpr uint64_t kMinBinaryRecord = 8;
// The smallest motion body record: an offset and an empty motion record.
constexpr uint64_t kMinMotionRecord = 4 + 12;
// Text motion bodies: an offset line and the shortest motion record.
constexpr uint64_t kMinTextMotionRecord = 30;

// Maps the loop position to a bar value from 5 up to, but not including, 90, since callers pass an
// index below the total. With 1 of 2 done it gives 0.5 * 85 + 5 = 47.5, cut to 47. A total of 0
// would divide by zero, so it yields 90 directly.
int LoadPercent(size_t done, size_t total)
{
    return total == 0 ? 90 : static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 85.0 + 5.0);
}

// Makes the given path the library's current animation file. Loading and saving both call this as
// a last step, after success. Without a record in the library nothing happens.
void SetAnimationFileRecord(const QString& path)
{
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord))
        record->SetFromPath(path);
}

// Keeps the trailing slash, so a relative name can be appended directly: "a/b.x" gives "a/". A
// path without a slash gives an empty string.
QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

// Gives the kind number that LoadInstance later uses to choose a class. Whatever is neither
// articulated nor a camera is saved as deformable, so a new kind of animation needs its own test
// before the last line.
uint32_t FileTypeOf(const Animation* animation)
{
    if (AnimationController::IsArticulated(animation))
        return AnimationController::kArticulatedFileType;
    if (AnimationController::IsCamera(animation))
        return AnimationController::kCameraFileType;
    return AnimationController::kDeformableFileType;
}

// Whether the skeletal record from start, which failed to read, reads
// whole when every joint it names stands for a node; the stream is then
// after the record. A record cut short or damaged fails this way too.
bool IsCompleteSkeletalRecord(FILE* file, off_t start, uint32_t version, JointNameTable& joints)
{
    // A stream error is ruled out first because seeking does not clear the error flag, and the
    // final test would then fail for a reason that has nothing to do with the record.
    if (start < 0 || std::ferror(file) || fseeko(file, start, SEEK_SET) != 0)
        return false;
    std::vector<std::unique_ptr<Transformer3D>> standIns;
    JointNameTable named = joints;
    for (auto& [name, node] : named) {
        if (node == nullptr) {
            standIns.push_back(std::make_unique<Transformer3D>(name));
            node = standIns.back().get();
        }
    }
    // The probe is thrown away. What counts is whether the read succeeds and where it leaves the
    // stream, since the caller goes on with the next record from there.
    ArticulatedBodyAnimation probe{QString()};
    return probe.ReadRecord(file, version, named) && !std::ferror(file);
}

} // namespace

// --- Reading. ---

bool AnimationController::LoadAnimationFile(const QString& path, const AnimationLoadContext& context, bool loadSkeletal,
                                            bool applyTime)
{
    Library* library = Library::GetInstance();
    // The path is tried as a container first. If its header is not that of an animation container,
    // the same path is opened again below as a plain or gzipped file.
    KqFile container(path, KQFILE_USING_FILEPOINTER, KqFileTypeAnimation, QStringLiteral("r"));
    library->SetProgress(kLoading, 5);

    FILE* file = nullptr;
    FILE* plainFile = nullptr;
    QString inflatedPath;
    const bool isContainer = container.IsHeaderValid() && container.GetType() == KqFileTypeAnimation;
    if (isContainer) {
        if (!container.GetContentFilePointer(&file))
            file = nullptr;
    } else {
        bool wasGzip = false;
        // The temporary path is remembered for deletion only if the file turned out to be gzipped;
        // otherwise inflatedPath stays empty and closePlain deletes nothing.
        const QString tempPath = MakeTempFilePath(path);
        plainFile = OpenFileMaybeGzipped(path, tempPath, wasGzip);
        if (wasGzip)
            inflatedPath = tempPath;
        file = plainFile;
    }
    // Each return after this point has to run this first. It closes just the stream opened here,
    // not the one obtained from the container, and closes it before deleting the inflated copy
    // behind it.
    const auto closePlain = [&] {
        if (plainFile != nullptr)
            std::fclose(plainFile);
        if (!inflatedPath.isEmpty())
            DeleteFileWide(inflatedPath);
    };
    if (file == nullptr) {
        closePlain();
        ShowMessageBox(path);
        return false;
    }

    // The first four bytes choose the form. A number below the record version means the binary
    // form, in a container or not; a higher one is accepted only in a container, whose content is
    // then read as a value map.
    uint32_t version = 0;
    if (!ReadStreamUInt32(file, version)) {
        closePlain();
        ShowMessageBox(kCorrupted);
        return false;
    }
    bool loaded = false;
    if (version < kAnimationFileRecordVersion) {
        loaded = LoadBinary(file, version, loadSkeletal, applyTime);
    } else if (isContainer) {
        QByteArray content;
        KqVariantMap map;
        if (container.ReadContent(content) &&
            KqVariantMapFromByteVector(map, std::vector<uint8_t>(content.begin(), content.end()))) {
            // The context is copied so that the folder of this file can be added without changing
            // the caller's context. The animations receive it through LoadInstance.
            AnimationLoadContext withFolder = context;
            withFolder.folder = FolderOf(path);
            loaded = LoadFromMap(map, withFolder, loadSkeletal, applyTime);
        } else {
            ShowMessageBox(kCorrupted);
        }
    } else {
        ShowMessageBox(kCorrupted);
    }
    // The record names the current file only when this file was read: a
    // later save must not overwrite a file that was never loaded (one of a
    // higher version included).
    if (loaded)
        SetAnimationFileRecord(path);
    closePlain();
    return loaded;
}

// The fields a file may set start as the controller's: a key the file
// lacks leaves its field as it is.
struct AnimationController::FileContent {
    // Staging area for a load. The readers fill it and CommitFileContent moves it into the
    // controller, so a load that fails half way leaves the controller untouched and the unique
    // pointers free what was already read.
    explicit FileContent(const AnimationController& controller)
        : start(controller.fStartTime)
        , end(controller.fEndTime)
        , current(controller.fCurrentTime)
        , fps(controller.uiFPS)
        , repeat(controller.bRepeat)
    {
    }
    struct Instance {
        float offset = 0.0f;
        std::unique_ptr<Animation> animation;
    };
    float start;
    float end;
    float current;
    uint32_t fps;
    // Set from the value map form only; the binary reader leaves it at the controller's own value.
    bool repeat;
    // Set when the file holds a key list: it replaces the controller's.
    bool hasKeyFrames = false;
    std::vector<std::unique_ptr<KeyFrame>> keyFrames;
    std::vector<Instance> instances;
    // The oldest form stores no range: its instances give it.
    bool updateRange = false;
};

// Runs only after a reader has accepted the whole file. The new instances are added to those the
// controller already has, while the key frames, if the file has a list of them, are replaced.
void AnimationController::CommitFileContent(FileContent& content)
{
    fStartTime = content.start;
    fEndTime = content.end;
    fCurrentTime = content.current;
    uiFPS = content.fps;
    bRepeat = content.repeat;
    if (content.hasKeyFrames)
        ReplaceKeyFrames(content.keyFrames);
    // The times are set before this loop because, with updateRange, adding an instance may work on
    // the range. Releasing the pointer hands the animation over to the controller; the staged
    // entries are then empty and are cleared.
    for (FileContent::Instance& instance : content.instances)
        AddAnimationAt(instance.animation.release(), instance.offset, content.updateRange, true);
    content.instances.clear();
}

// Reads everything into a FileContent first and commits afterwards, so one unreadable instance
// rejects the whole map without changing the controller.
bool AnimationController::LoadFromMap(const KqVariantMap& map, const AnimationLoadContext& context, bool loadSkeletal,
                                      bool applyTime)
{
    FileContent content(*this);
    if (!ReadMapContent(map, context, loadSkeletal, content)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Animation not loaded: an instance could not be read");
        return false;
    }
    CommitFileContent(content);
    // Morph frames need the time applied even when the caller did not ask for it. The search
    // covers the playback controller's instances, not just those that were loaded here.
    bool morph = false;
    if (const AnimationController* playback = GetPlaybackController()) {
        for (const AnimationInstance& instance : playback->instances) {
            const auto* frames = dynamic_cast<const DeformableBodyFrames*>(instance.animation);
            morph = morph || (frames != nullptr && frames->IsMorphAnimation());
        }
    }
    if (applyTime || morph)
        SetCurrentTime(kAllKinds, fCurrentTime, 1.0f / static_cast<float>(uiFPS));
    Library::GetInstance()->SetProgress(kLoading, 95);
    return true;
}

// Missing keys and unusable frame rates keep the staged defaults. An instance entry that is not a
// map is passed over, but one that is a map and yields no animation makes the result false, though
// the remaining entries are still read.
bool AnimationController::ReadMapContent(const KqVariantMap& map, const AnimationLoadContext& context,
                                         bool loadSkeletal, FileContent& content)
{
    Library* library = Library::GetInstance();
    const char* const record = "AnimationController";
    unsigned int version = 0;
    if (KqVariantMapContains(map, "uiVersion"))
        KqVariantMapGetUInt(map, "uiVersion", version);
    if (KqVariantMapContains(map, "fStartTime"))
        KqVariantMapGetFiniteFloat(map, "fStartTime", content.start, record);
    if (KqVariantMapContains(map, "fEndTime"))
        KqVariantMapGetFiniteFloat(map, "fEndTime", content.end, record);
    if (KqVariantMapContains(map, "fCurrentTime"))
        KqVariantMapGetFiniteFloat(map, "fCurrentTime", content.current, record);
    if (KqVariantMapContains(map, "bRepeat"))
        KqVariantMapGetBool(map, "bRepeat", content.repeat);
    if (KqVariantMapContains(map, "uiFPS")) {
        unsigned int fps = content.fps;
        // A frame rate of 0 would make every frame duration infinite.
        if (KqVariantMapGetUInt(map, "uiFPS", fps) && fps > 0)
            content.fps = fps;
    }
    KqVariantMap keyMap;
    if (KqVariantMapContains(map, "mapKeyFrame"))
        KqVariantMapGetMap(map, "mapKeyFrame", keyMap);
    // With no "mapKeyFrame" the map stays empty, ReadKeyFrames finds no list and returns false,
    // and the controller's keys survive. A list that is present but empty returns true and clears
    // them.
    content.hasKeyFrames = ReadKeyFrames(keyMap, content.keyFrames);

    bool failed = false;
    KqVariantArray list;
    if (KqVariantMapContains(map, "listAnimationInstance"))
        KqVariantMapGetList(map, "listAnimationInstance", list);
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap instanceMap;
        if (list[i].Kind() != KQVARIANT_MAP || !list[i].toMap(instanceMap))
            continue;
        AnimationInstance instance;
        if (Animation* animation = LoadInstance(instance, instanceMap, version, context, loadSkeletal))
            content.instances.push_back({instance.fOffsetTime, std::unique_ptr<Animation>(animation)});
        else
            failed = true;
        library->SetProgress(kLoading, LoadPercent(i, list.size()));
    }
    return !failed;
}

// Returns a new animation that the caller owns, or null when the body is missing, the kind is
// unknown or not wanted, or the animation rejects its map. ReadMapContent treats null as a failed
// load. The offset is written to the instance passed in.
Animation* AnimationController::LoadInstance(AnimationInstance& instance, const KqVariantMap& map, uint32_t version,
                                             const AnimationLoadContext& context, bool loadSkeletal)
{
    unsigned int type = 0;
    if (KqVariantMapContains(map, "uiType"))
        KqVariantMapGetUInt(map, "uiType", type);
    if (KqVariantMapContains(map, "fOffsetTime"))
        KqVariantMapGetFiniteFloat(map, "fOffsetTime", instance.fOffsetTime, "AnimationInstance");
    KqVariantMap animationMap;
    if (!KqVariantMapContains(map, "mapAnimaion") || !KqVariantMapGetMap(map, "mapAnimaion", animationMap))
        return nullptr;
    Animation* animation = nullptr;
    if (type == kArticulatedFileType) {
        if (!loadSkeletal)
            return nullptr;
        animation = new ArticulatedBodyAnimation(QString());
    } else if (type == kDeformableFileType || type == kCameraFileType) {
        // An installed maker comes first; without one a camera gets its own
        // class.
        animation = MakeAnimation(static_cast<int>(type));
        if (animation == nullptr && type == kCameraFileType)
            animation = new CameraAnimation(QString());
    }
    if (animation == nullptr)
        return nullptr;
    // The version comes from the controller's map and is passed down, so the animation can read
    // its own map by the same version.
    if (!animation->LoadFromMap(animationMap, version, context)) {
        delete animation;
        return nullptr;
    }
    return animation;
}

// Versions between the last binary one and the record version also arrive here, because
// LoadAnimationFile sends all numbers below the record version. They are refused before any
// further byte is read.
bool AnimationController::LoadBinary(FILE* file, uint32_t version, bool loadSkeletal, bool applyTime)
{
    if (version > kAnimationFileLastBinaryVersion) {
        ShowMessageBox(QStringLiteral("Failed to load. The file was created in a higher version."));
        return false;
    }
    FileContent content(*this);
    if (!ReadBinaryContent(file, version, loadSkeletal, content))
        return false;
    CommitFileContent(content);
    if (applyTime)
        SetCurrentTime(kAllKinds, fCurrentTime, 1.0f / static_cast<float>(uiFPS));
    Library::GetInstance()->SetProgress(kLoading, 95);
    return true;
}

// Reads fields strictly in stream order, as the form has no names or record lengths to find the
// next one by. After a false return the stream position is of no use, and the caller drops the
// staged content.
bool AnimationController::ReadBinaryContent(FILE* file, uint32_t version, bool loadSkeletal, FileContent& content)
{
    Library* library = Library::GetInstance();
    JointNameTable joints;
    if (AvatarManagerBase* avatar = library->GetAvatar())
        avatar->CollectJointNames(joints);

    // The header goes into locals first, so the staged values change only when the header as a
    // whole has proved readable and finite.
    float start = content.start;
    float end = content.end;
    float current = content.current;
    uint32_t fps = content.fps;
    uint32_t count = 0;
    bool ok = true;
    if (version >= kAnimationFileRangeVersion)
        ok = ReadStreamFloat(file, start) && ReadStreamFloat(file, end) && ReadStreamFloat(file, current);
    // One byte is passed over here in all versions. It has to be consumed, or the frame rate and
    // the count after it would be read from the wrong place.
    ok = ok && SkipStreamBytes(file, 1);
    if (ok && version >= kAnimationFileFpsVersion)
        ok = ReadStreamUInt32(file, fps);
    // Bounds the count by the bytes that are left, so a damaged number cannot start a huge loop.
    // With 80 bytes left, at most 80 / 8 = 10 instances are accepted.
    ok = ok && ReadStreamUInt32(file, count) && count <= StreamBytesLeft(file) / kMinBinaryRecord;
    if (!ok || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(current)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Animation file cut short or damaged in its header");
        ShowMessageBox(kCorrupted);
        return false;
    }
    content.start = start;
    content.end = end;
    content.current = current;
    // A stored rate of 0 keeps the controller's rate, because LoadBinary divides by it when it
    // applies the time.
    if (fps > 0)
        content.fps = fps;
    content.updateRange = version == kAnimationFileFirstVersion;

    for (uint32_t i = 0; i < count; ++i) {
        float offset = 0.0f;
        uint32_t kind = 0;
        if (!ReadStreamFloat(file, offset) || !ReadStreamUInt32(file, kind) ||
            (version >= kAnimationFileInstanceByteVersion && !SkipStreamBytes(file, 1)) || !std::isfinite(offset)) {
            qCWarning(lcModel).noquote() << QStringLiteral("Animation file cut short or damaged in an instance");
            return false;
        }
        std::unique_ptr<Animation> animation;
        bool keep = false;
        bool failed = false;
        if (kind == kArticulatedFileType) {
            animation = std::make_unique<ArticulatedBodyAnimation>(QString());
            const off_t recordStart = ftello(file);
            const bool read = animation->ReadRecord(file, version, joints);
            // The record is read even if skeletal animations are not wanted, because reading it is
            // the way to reach the next one. The result is then simply not kept.
            keep = read && loadSkeletal;
            // A record for joints this avatar lacks is dropped alone; one
            // that is damaged or cut short fails the load.
            failed = !read && !IsCompleteSkeletalRecord(file, recordStart, version, joints);
        } else if (kind == kDeformableFileType || kind == kCameraFileType) {
            // Without a reader the body cannot be skipped: the load fails.
            animation.reset(MakeAnimation(static_cast<int>(kind)));
            if (animation == nullptr && kind == kCameraFileType)
                animation = std::make_unique<CameraAnimation>(QString());
            if (animation != nullptr && animation->ReadRecord(file, version, joints)) {
                const auto* frames = dynamic_cast<const DeformableBodyFrames*>(animation.get());
                // Deformable frames without a target mesh are dropped without failing the load:
                // their record was read whole, so the stream stands at the next instance. A camera
                // is not of this class and is kept.
                keep = frames == nullptr || frames->HasTargetMesh();
            } else {
                failed = true;
            }
        }
        if (failed) {
            qCWarning(lcModel).noquote() << QStringLiteral("Animation file cut short or damaged in an instance");
            return false;
        }
        if (keep)
            content.instances.push_back({offset, std::move(animation)});
        library->SetProgress(kLoading, LoadPercent(i, count));
    }
    return true;
}

// --- Writing. ---

bool AnimationController::SaveAnimationFile(const QString& path, bool whole, AnimationSaveContext* context)
{
    KqFile container(path, KQFILE_USING_FILEPOINTER, KqFileTypeAnimation, QStringLiteral("w"));
    FILE* file = nullptr;
    // The container writes beside the target and replaces it only when
    // complete: a failure leaves the old file as it was.
    if (!container.GetContentFilePointer(&file) || file == nullptr) {
        qCWarning(lcModel).noquote() << QStringLiteral("Animation file not saved: %1 cannot be written").arg(path);
        return false;
    }
    if (!SaveToFile(file, whole, context) || !container.WriteContentSizeAndClose(file)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Animation file not saved: writing %1 failed").arg(path);
        return false;
    }
    SetAnimationFileRecord(path);
    return true;
}

// Writes the keys that ReadMapContent looks up, so a change of name or type here has to be made
// there too. With whole unset, instances outside the time range are left out.
void AnimationController::SaveToMap(KqVariantMap& map, bool whole, AnimationSaveContext* context)
{
    Library* library = Library::GetInstance();
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(kAnimationFileRecordVersion));
    KqVariantMapInsert(map, "fStartTime", KqVariantFromFloat(fStartTime));
    KqVariantMapInsert(map, "fEndTime", KqVariantFromFloat(fEndTime));
    KqVariantMapInsert(map, "fCurrentTime", KqVariantFromFloat(fCurrentTime));
    KqVariantMapInsert(map, "bRepeat", KqVariantFromBool(bRepeat));
    KqVariantMapInsert(map, "uiFPS", KqVariantFromUInt(uiFPS));
    KqVariantMap keyMap;
    SaveKeyFrames(keyMap);
    KqVariantMapInsert(map, "mapKeyFrame", KqVariantFromMap(keyMap));
    library->SetProgress(kSaving, 5);
    KqVariantArray list;
    for (size_t i = 0; i < instances.size(); ++i) {
        const AnimationInstance& instance = instances[i];
        if (instance.animation != nullptr && (whole || InstanceOverlaps(instance))) {
            KqVariantMap instanceMap;
            SaveInstance(instance, instanceMap, whole, fStartTime, fEndTime, context);
            list.push_back(KqVariantFromMap(instanceMap));
        }
        library->SetProgress(kSaving, static_cast<int>(static_cast<double>(i) / instances.size() * 90.0 + 5.0));
    }
    KqVariantMapInsert(map, "listAnimationInstance", KqVariantFromList(list));
}

// The stream's error flag is tested as well as the result of the write, to catch a failure the
// stream recorded along the way.
bool AnimationController::SaveToFile(FILE* file, bool whole, AnimationSaveContext* context)
{
    KqVariantMap map;
    SaveToMap(map, whole, context);
    return KqVariantMapWriteFile(map, file) && std::ferror(file) == 0;
}

void AnimationController::SaveInstance(const AnimationInstance& instance, KqVariantMap& map, bool whole, float start,
                                       float end, AnimationSaveContext* context)
{
    Animation* animation = instance.animation;
    KqVariantMapInsert(map, "uiType", KqVariantFromUInt(FileTypeOf(animation)));
    KqVariantMapInsert(map, "fOffsetTime", KqVariantFromFloat(instance.fOffsetTime));
    // The cut is given in the animation's own time, so the offset is taken off the controller's
    // range: a range of 2 to 5 and an offset of 1.5 give 0.5 to 3.5. The offset itself is saved
    // unchanged.
    const float from = whole ? animation->GetStartTime() : start - instance.fOffsetTime;
    const float to = whole ? animation->GetEndTime() : end - instance.fOffsetTime;
    KqVariantMap animationMap;
    animation->SaveToMap(animationMap, from, to, context);
    // The key is spelt so in every file.
    KqVariantMapInsert(map, "mapAnimaion", KqVariantFromMap(animationMap));
}

// Compares in the controller's time. Merely touching counts: an animation from 0 to 1 at offset 1
// ends at 2 and overlaps a range starting at 2. The tolerance keeps rounding from dropping such a
// case.
bool AnimationController::InstanceOverlaps(const AnimationInstance& instance) const
{
    const Animation* animation = instance.animation;
    return animation != nullptr && fStartTime <= animation->GetEndTime() + instance.fOffsetTime + kTolerance &&
           fEndTime >= animation->GetStartTime() + instance.fOffsetTime - kTolerance;
}

// --- The motion body. ---

bool AnimationController::LoadMotionBody(FILE* file, const QString& name, uint32_t version, JointNameTable& joints)
{
    // The old motions are removed before anything is read, and a failure further down does not
    // bring them back.
    RemoveMotionAnimations();
    Library* library = Library::GetInstance();
    library->SetProgress(QStringLiteral("Loading Motion"), 5);
    const bool binary = version >= kMotionFileBinaryVersion;
    // The separator becomes part of the scan formats below, so the same code reads the first
    // version, with line breaks, and the later text versions.
    const char* const separator = version == kMotionFileFirstVersion ? "\n" : "|^^|";
    float start = fStartTime;
    float end = fEndTime;
    int repeat = 0;
    int flag = 0;
    uint32_t count = 0;
    bool ok = false;
    if (binary) {
        int32_t repeatValue = 0;
        int32_t flagValue = 0;
        // The same order as SaveMotionBody writes. The count is bounded by the bytes left, here
        // with 16 bytes as the smallest record: 160 bytes allow at most 10 motions.
        ok = ReadStreamFloat(file, start) && ReadStreamFloat(file, end) && ReadStreamInt32(file, repeatValue) &&
             ReadStreamInt32(file, flagValue) && ReadStreamUInt32(file, count) &&
             count <= StreamBytesLeft(file) / kMinMotionRecord;
        flag = flagValue;
    } else {
        int textCount = 0;
        const QByteArray flags = QByteArray("%d %d") + separator;
        const QByteArray countLine = QByteArray("AnimationInstanceCount: %d") + separator;
        ok = ScanStreamText(file, "%f %f ", {&start, &end}) == 2 &&
             ScanStreamText(file, flags.constData(), {&repeat, &flag}) == 2 &&
             ScanStreamText(file, countLine.constData(), {&textCount}) == 1 && textCount >= 0 &&
             static_cast<uint64_t>(textCount) <= StreamBytesLeft(file) / kMinTextMotionRecord;
        count = ok ? static_cast<uint32_t>(textCount) : 0;
    }
    if (!ok || !std::isfinite(start) || !std::isfinite(end)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Motion \"%1\" cut short or damaged in its header").arg(name);
        return false;
    }
    // Range and flag are taken over once the header is sound, before the test for a count of 0. A
    // body without motions therefore returns false but has already set them.
    fStartTime = start;
    fEndTime = end;
    bMotionFlag = flag != 0;
    if (count == 0)
        return false;
    const QByteArray offsetLine = QByteArray("AnimationInstanceStartTime: %f") + separator;
    bool read = false;
    for (uint32_t i = 0; i < count; ++i) {
        float offset = 0.0f;
        const bool offsetRead =
            binary ? ReadStreamFloat(file, offset) : ScanStreamText(file, offsetLine.constData(), {&offset}) == 1;
        if (!offsetRead || !std::isfinite(offset)) {
            qCWarning(lcModel).noquote() << QStringLiteral("Motion \"%1\" cut short").arg(name);
            return false;
        }
        auto* animation = new ArticulatedBodyAnimation(name);
        // A motion that cannot be read is deleted and the loop goes on, whereas an unreadable
        // offset ends the load at once.
        read = animation->ReadMotionRecord(file, version, joints);
        if (read)
            AddAnimationAt(animation, offset, true, true);
        else
            delete animation;
    }
    return read;
}

// Writes the binary form only, in the order that LoadMotionBody expects.
bool AnimationController::SaveMotionBody(FILE* file, bool whole)
{
    // The motions are gathered first because their number stands in the header, ahead of the
    // records. The pointers lead into the instances vector, which must not change until the
    // writing is done.
    std::vector<const AnimationInstance*> written;
    for (const AnimationInstance& instance : instances) {
        if (IsArticulated(instance.animation) && (whole || InstanceOverlaps(instance)))
            written.push_back(&instance);
    }
    // A motion body needs at least one motion.
    if (written.empty()) {
        qCWarning(lcModel, "Motion not saved: no avatar motion lies in the range");
        return false;
    }
    bool ok = WriteStreamFloat(file, fStartTime) && WriteStreamFloat(file, fEndTime) &&
              WriteStreamInt32(file, bRepeat ? 1 : 0) && WriteStreamInt32(file, bMotionFlag ? 1 : 0) &&
              WriteStreamUInt32(file, static_cast<uint32_t>(written.size()));
    for (const AnimationInstance* instance : written) {
        if (!ok)
            break;
        Animation* animation = instance->animation;
        if (whole) {
            ok = WriteStreamFloat(file, instance->fOffsetTime);
            animation->WriteMotionRecord(file, animation->GetStartTime(), animation->GetEndTime(), true);
        } else {
            // A cut motion gets an offset relative to the start of the range: with a range of 2 to
            // 5, an offset of 3 is written as 1. The record itself covers -1 to 2 in the
            // animation's own time.
            ok = WriteStreamFloat(file, instance->fOffsetTime - fStartTime);
            animation->WriteMotionRecord(file, fStartTime - instance->fOffsetTime, fEndTime - instance->fOffsetTime,
                                         false);
        }
    }
    // WriteMotionRecord gives no result that is used here, so a failed write inside a record shows
    // up through the stream's error flag.
    return ok && std::ferror(file) == 0;
}

} // namespace Quilvane
