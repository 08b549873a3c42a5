#include "Source/Common/WorkFolders.h"

#include "Source/Common/BaseLog.h"
#include "Source/Common/MessagePresenter.h"

#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProcessUtility.h"
#include "Source/Common/ProgramVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace Quilvane {

namespace {

const char* const kPermissionFilePattern = "checkpermissions-XXXXXX.txt";
const char* const kPermissionText = "read/write";
const char* const kProjectAutosaveName = "autosave.ZPrj";
const char* const kPackageAutosaveName = "autosave.vadi";
const char* const kInstanceLockName = "instance.lock";
// Folders "<id>-1" … of this many numbers are tried before giving up.
constexpr int kMaxAutosaveFolderNumbers = 1000;
// The version that names the assets folder: this build's.
QString AssetsVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(ProgramVersion::kBuildMajor)
        .arg(ProgramVersion::kBuildMinor)
        .arg(ProgramVersion::kBuildPatch);
}

// A drawn number whose folder exists is skipped; this many draws in a row
// without a free number means something else is wrong.
constexpr int kMaxWorkFolderDraws = 100000;

FolderNumberSource& NumberSource()
{
    static FolderNumberSource source;
    return source;
}

TempFolderChooser& FolderChooser()
{
    static TempFolderChooser chooser;
    return chooser;
}

int NextFolderNumber()
{
    if (NumberSource())
        return NumberSource()();
    static int counter = 1000;
    return counter++;
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("WorkFolders", text);
}

// A folder itself, not a link to one. A trailing "/" would make lstat look
// through a link, so it is dropped first.
bool IsRealFolder(const QString& path)
{
    QString bare = path;
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    struct stat info {};
    if (::lstat(QFile::encodeName(bare).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode);
}

// Removes a folder tree that the program made. A link is never followed:
// not as the folder itself, and not inside it (links are removed as entries).
bool RemoveFolderTree(const QString& folder)
{
    if (folder.isEmpty() || !IsRealFolder(folder))
        return false;
    return QDir(folder).removeRecursively();
}

// A process folder's name is the process id in decimal, exactly as this
// module writes it; any other name is not ours and is left alone.
bool ParseProcessFolderName(const QString& name, int64_t& processId)
{
    if (name.isEmpty() || name.size() > 18)
        return false;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qlonglong value = name.toLongLong(&ok);
    if (!ok || QString::number(value) != name)
        return false;
    processId = value;
    return true;
}

// An autosave folder's name: a process id, or a process id + "-" + a
// number for a later instance of the same id, exactly as written here.
bool ParseAutosaveFolderName(const QString& name, int64_t& processId)
{
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return ParseProcessFolderName(name, processId);
    int64_t number = 0;
    return ParseProcessFolderName(name.mid(dash + 1), number) && number > 0 &&
           ParseProcessFolderName(name.left(dash), processId);
}

// Process folders below parentFolder: real folders (no links) named by a
// process id (or, for autosave folders, as ParseAutosaveFolderName reads
// them), with their ids.
QList<std::pair<QString, int64_t>> ListProcessFolders(const QString& parentFolder, bool autosaveNames = false)
{
    QList<std::pair<QString, int64_t>> folders;
    const QDir parent(parentFolder);
    const QStringList names = parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        int64_t processId = 0;
        if (!(autosaveNames ? ParseAutosaveFolderName(name, processId) : ParseProcessFolderName(name, processId)))
            continue;
        const QString path = parent.filePath(name);
        if (!IsRealFolder(path))
            continue;
        folders.append({path, processId});
    }
    return folders;
}

// The file-name part of a path, never a name that leads out of a folder.
QString SafeFileName(const QString& path)
{
    QString name = GetPathFileName(ToForwardSlashes(path));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

QString ProcessFolderName()
{
    return QString::number(GetCurrentProcessId());
}

// A safe file-name component for the temporary root.
QString ApplicationFolderName()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Quilvanix");
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return name;
}

// Reports the missing temporary folder of a run that cannot ask anybody.
void ReportNoWritableFolder(const QString& folder, const QString& log)
{
    WriteErrorLog(QStringLiteral("There is no read/write permission in - %1, log=%2").arg(folder, log),
                  QStringLiteral("E12014"), __FILE__, __LINE__);
}

// The autosave folder this instance made, with the lock it holds there.
struct OwnAutosaveFolder {
    QString parent;
    QString path;
    std::unique_ptr<QLockFile> lock;
};

OwnAutosaveFolder& OwnAutosave()
{
    static OwnAutosaveFolder own;
    return own;
}

void ReleaseOwnAutosaveFolder()
{
    OwnAutosaveFolder& own = OwnAutosave();
    if (!own.lock)
        return;
    own.lock->unlock();
    own.lock.reset();
    RemoveFolderTree(own.path);
    own.parent.clear();
    own.path.clear();
}

bool IsOwnAutosaveFolder(const QString& folder)
{
    const OwnAutosaveFolder& own = OwnAutosave();
    return own.lock && QDir::cleanPath(folder) == QDir::cleanPath(own.path);
}

// Whether a running instance holds the lock file. The id written in it is
// not trusted: a later run can have the same one. So every lock file counts
// as stale by its age, and only the holder's file lock, which ends with its
// process, keeps it. A lock that is free is taken and given up again, which
// removes the file.
bool IsInstanceLockHeld(const QString& lockPath)
{
    QLockFile probe(lockPath);
    probe.setStaleLockTime(1);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    // A lock that cannot be judged (no rights in the folder) is left alone,
    // as a running instance's would be.
    return true;
}

QString AskTempFolderLoop(const QString& startFolder)
{
    const QString question =
        Translate("Access denied to the temporary folder path. Please select another folder to save the temporary "
                  "files. A temporary folder is required for the program to run properly.");
    for (;;) {
        // Kind 14: "OK" 0, "Cancel" 2; with message boxes off the answer is 0,
        // as if "OK" was pressed.
        if (ShowTypedMessageBox(question, 14) != 0)
            continue;
        const QString chosen = FolderChooser()(Translate("Temp Folder"), startFolder);
        if (chosen.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(chosen) + QStringLiteral("/temp/");
        QString log;
        if (MakePath(folder) && CheckReadWritePermission(folder, log))
            return folder;
    }
}

} // namespace

void SetFolderNumberSource(FolderNumberSource source)
{
    NumberSource() = std::move(source);
}

void SetTempFolderChooser(TempFolderChooser chooser)
{
    FolderChooser() = std::move(chooser);
}

bool CheckReadWritePermission(const QString& folder, QString& log)
{
    const QByteArray text = ToLocal8Bit(QLatin1String(kPermissionText));
    // A fresh name each time: a file of the folder's own is never touched.
    QTemporaryFile created(folder + QLatin1String(kPermissionFilePattern));
    created.setAutoRemove(false);
    if (!created.open()) {
        log += QStringLiteral("write file open fail,");
        return false;
    }
    const QString path = created.fileName();
    created.close();
    const struct RemoveAtEnd {
        QString path;
        ~RemoveAtEnd() { QFile::remove(path); }
    } removeAtEnd{path};
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            log += QStringLiteral("write file open fail,");
            return false;
        }
        uint8_t length[4];
        StoreLittleEndian<uint32_t>(length, static_cast<uint32_t>(text.size()));
        if (file.write(reinterpret_cast<const char*>(length), 4) != 4) {
            log += QStringLiteral("Error Writing unsigned int,");
            return false;
        }
        if (file.write(text) != text.size() || !file.flush()) {
            log += QStringLiteral("Error Writing,");
            return false;
        }
        file.close();
        if (file.error() != QFileDevice::NoError) {
            log += QStringLiteral("Error Writing,");
            return false;
        }
    }

    QByteArray readBack;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            log += QStringLiteral("read file open fail,");
            return false;
        }
        uint8_t length[4];
        if (file.read(reinterpret_cast<char*>(length), 4) != 4) {
            log += QStringLiteral("unsigned int reading error,");
            return false;
        }
        const uint32_t count = LoadLittleEndian<uint32_t>(length);
        // The length comes from the file: never read more than it holds.
        if (count > static_cast<uint64_t>(file.size())) {
            log += QStringLiteral("reading error,");
            return false;
        }
        readBack = file.read(count);
        if (readBack.size() != static_cast<qsizetype>(count)) {
            log += QStringLiteral("reading error,");
            return false;
        }
    }
    if (FromLocal8Bit(readBack) != QLatin1String(kPermissionText)) {
        log += QStringLiteral("write/read data not equal,");
        return false;
    }
    return true;
}

QString GetDefaultDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath() + QLatin1Char('/');
}

QString GetTempRootFolder()
{
    // An unusable system temporary folder comes back empty: never fall back
    // to the current folder.
    const QString systemTemp = QDir::tempPath();
    if (systemTemp.isEmpty() || !QDir::isAbsolutePath(systemTemp))
        return QString();
    const QString root = QDir::cleanPath(systemTemp) + QLatin1Char('/') + ApplicationFolderName() + QLatin1Char('-') +
                         QString::number(::geteuid());
    // Without a trailing "/": lstat would otherwise look through a link.
    const QByteArray encoded = QFile::encodeName(root);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // The system temporary folder is shared: use the root only when it is a
    // real folder of this user that nobody else can write into.
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QString();
    return root + QLatin1Char('/');
}

QString GetProcessDataFolder(bool ensure)
{
    const QString root = GetTempRootFolder();
    QString path = root.isEmpty() ? QString() : root + ProcessFolderName() + QLatin1Char('/');
    if (!ensure)
        return path;
    QString log;
    if (path.isEmpty())
        log = QStringLiteral("[temporary root unusable=%1],").arg(QDir::tempPath());
    else if (!MakePath(path))
        log = QStringLiteral("[MakePath fail=%1],").arg(path);
    else if (CheckReadWritePermission(path, log))
        return path;
    // Nobody can be asked in a run without a folder chooser or a message
    // presenter: fail with the error rather than wait for an answer that
    // never comes.
    if (!FolderChooser() || GetMessagePresenter() == nullptr) {
        ReportNoWritableFolder(path.isEmpty() ? QDir::tempPath() : path, log);
        return QString();
    }
    return AskTempFolderLoop(QString());
}

bool GetWritableWorkFolder(QString& path)
{
    path.clear();
    const QString base = GetProcessDataFolder(true);
    if (base.isEmpty())
        return false;
    QString candidate;
    for (int draw = 0;; ++draw) {
        if (draw == kMaxWorkFolderDraws)
            return false;
        candidate = base + QString::number(NextFolderNumber()) + QLatin1Char('/');
        const QFileInfo info(candidate);
        if (!info.exists() && !info.isSymLink())
            break;
    }
    if (!MakePath(candidate))
        return false;
    QString log;
    if (!CheckReadWritePermission(candidate, log)) {
        ReportNoWritableFolder(candidate, log);
        return false;
    }
    path = candidate;
    return true;
}

QString GetWorkFolder()
{
    QString path;
    GetWritableWorkFolder(path);
    return path;
}

bool RemoveWorkFolder(const QString& folder)
{
    const QString root = GetProcessDataFolder(false);
    if (folder.isEmpty() || root.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(folder);
    if (!clean.startsWith(QDir::cleanPath(root) + QLatin1Char('/')))
        return false;
    return RemoveFolderTree(clean);
}

bool RemoveWorkCopy(const QString& openedPath, const QString& copyPath)
{
    if (copyPath.isEmpty() || copyPath == openedPath)
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(GetPathFolder(copyPath)).absoluteFilePath());
    const QString opened = QDir::cleanPath(QFileInfo(openedPath).absoluteFilePath());
    if (opened == folder || opened.startsWith(folder + QLatin1Char('/')))
        return false;
    return RemoveWorkFolder(folder);
}

QString MakeTempFilePath(const QString& path)
{
    QString folder;
    if (!GetWritableWorkFolder(folder))
        return path + QStringLiteral(".tmp");
    return folder + SafeFileName(path) + QStringLiteral(".tmp");
}

QString MakeWorkCopyPath(const QString& path)
{
    QString folder;
    if (!GetWritableWorkFolder(folder))
        return SafeFileName(path);
    return folder + SafeFileName(path);
}

QString GetFilePathForMakeContentToFile(const QString& path)
{
    QString folder;
    if (!GetWritableWorkFolder(folder))
        return QString();
    return folder + SafeFileName(path);
}

QString AskTempFolder(const QString& startFolder)
{
    if (!FolderChooser()) {
        ReportNoWritableFolder(startFolder, QStringLiteral("[no folder chooser],"));
        return QString();
    }
    return AskTempFolderLoop(startFolder);
}

QString GetTempCopyFolder()
{
    QDir parent(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    parent.cdUp();
    return parent.absolutePath() + QStringLiteral("/Tmp_Copy/");
}

bool EnsureTempCopyFolder()
{
    const QString folder = GetTempCopyFolder();
    QString log;
    if (MakePath(folder) && CheckReadWritePermission(folder, log))
        return true;
    ShowMessageBox(Translate("Failed to copy to the temporary folder. Access denied."));
    return false;
}

void RemoveTempCopyFolder()
{
    RemoveFolderTree(GetTempCopyFolder());
}

QString GetAssetsFolderPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath() +
           QStringLiteral("/Assets_ver_") + AssetsVersion() + QLatin1Char('/');
}

QString PrepareAssetsCopy(const QString& relativePath)
{
    const QString assetsCopy = GetAssetsFolderPath() + relativePath;
    if (QFileInfo(assetsCopy).isFile())
        return assetsCopy;
    const QString dataFolder = GetReadOnlyDataPath();
    const QString shipped = dataFolder.isEmpty() ? QString() : dataFolder + relativePath;
    if (shipped.isEmpty() || !QFileInfo(shipped).isFile())
        return QString();
    if (QDir().mkpath(QFileInfo(assetsCopy).absolutePath()) && QFile::copy(shipped, assetsCopy))
        return assetsCopy;
    return shipped;
}

int InstallShippedLibrary()
{
    // Shipped path below the data folder, and its place in the library.
    struct ShippedFile {
        const char* shipped;
        const char* library;
    };
    static constexpr ShippedFile kShippedFiles[] = {
        {"Avatar/DefaultAvatar.avt", "Avatar/Avatar/DefaultAvatar.avt"},
        {"Project/Untitled_Tz.ZPrj", "Garment/Untitled_Tz.ZPrj"},
    };
    const QString dataFolder = GetReadOnlyDataPath();
    if (dataFolder.isEmpty())
        return 0;
    int copied = 0;
    for (const ShippedFile& file : kShippedFiles) {
        const QString source = dataFolder + QLatin1String(file.shipped);
        const QString target = GetAssetsFolderPath() + QLatin1String(file.library);
        if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
            continue;
        if (QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target))
            ++copied;
    }
    return copied;
}

QString GetButtonPresetFolder()
{
    return GetAssetsFolderPath() + QStringLiteral("Preferences/Button_Preset");
}

QString GetRenderTempFolder()
{
    const QString folder =
        GetAssetsFolderPath() + QStringLiteral("Render/TempFiles/") + ProcessFolderName() + QLatin1Char('/');
    MakePath(folder);
    return folder;
}

QString GetAutosaveFolder()
{
    return EnsureTrailingSlash(GetLastFolderPath(kFolderAutosave));
}

QString GetAutosaveProcessFolder()
{
    OwnAutosaveFolder& own = OwnAutosave();
    const QString parent = GetAutosaveFolder();
    if (own.lock) {
        if (own.parent == parent && IsRealFolder(own.path) &&
            QFileInfo::exists(own.path + QLatin1String(kInstanceLockName)))
            return own.path;
        // The user moved the autosave folder, or the folder went: the next
        // autosave goes into a new one.
        ReleaseOwnAutosaveFolder();
    }
    if (!MakePath(parent))
        return QString();
    const QString id = ProcessFolderName();
    for (int number = 0; number < kMaxAutosaveFolderNumbers; ++number) {
        const QString name = number == 0 ? id : id + QLatin1Char('-') + QString::number(number);
        const QString folder = parent + name + QLatin1Char('/');
        // Only a folder made here and now is this instance's: anything of
        // that name already there (another instance's, running or dead, or
        // a link) is passed over.
        if (!QDir().mkdir(folder)) {
            if (QFileInfo::exists(folder) || QFileInfo(parent + name).isSymLink())
                continue;
            return QString();
        }
        if (!IsRealFolder(folder))
            return QString();
        auto lock = std::make_unique<QLockFile>(folder + QLatin1String(kInstanceLockName));
        if (!lock->tryLock(0)) {
            // Another instance of the same id took it at the same moment.
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            RemoveFolderTree(folder);
            return QString();
        }
        own.parent = parent;
        own.path = folder;
        own.lock = std::move(lock);
        return folder;
    }
    return QString();
}

void RemoveAutosaveProcessFolder()
{
    ReleaseOwnAutosaveFolder();
}

bool FindRecoverableAutosaves(QStringList& paths)
{
    return FindRecoverableAutosaves(GetAutosaveFolder(), FindOtherProcessIds(), paths);
}

bool FindRecoverableAutosaves(const QString& autosaveFolder, QStringList& paths)
{
    return FindRecoverableAutosaves(autosaveFolder, FindOtherProcessIds(), paths);
}

bool FindRecoverableAutosaves(const QString& autosaveFolder, const QStringList& runningIds, QStringList& paths)
{
    QStringList found;
    for (const auto& [folder, processId] : ListProcessFolders(autosaveFolder, true)) {
        if (IsOwnAutosaveFolder(folder))
            continue;
        const QString lockPath = folder + QLatin1Char('/') + QLatin1String(kInstanceLockName);
        const QFileInfo lock(lockPath);
        if (lock.exists() || lock.isSymLink()) {
            if (IsInstanceLockHeld(lockPath))
                continue;
        } else if (runningIds.contains(QString::number(processId))) {
            // Only the id can tell: a running copy of this program keeps
            // its autosave, another program that took the id over does not.
            continue;
        }
        const QString project = folder + QLatin1Char('/') + QLatin1String(kProjectAutosaveName);
        const QString package = folder + QLatin1Char('/') + QLatin1String(kPackageAutosaveName);
        if (FileExists(project))
            found.append(project);
        else if (FileExists(package))
            found.append(package);
        else
            RemoveFolderTree(folder);
    }
    // Oldest first; autosaves of the same time are all kept.
    SortFilesByModifiedTime(found);
    paths.append(found);
    return !found.isEmpty();
}

namespace {

// The process folder that holds an autosave file; "" unless it is a real
// folder named as this module names them, and not this instance's own.
QString AutosaveFolderOf(const QString& autosavePath)
{
    if (autosavePath.isEmpty())
        return QString();
    const QString folder = QFileInfo(ToForwardSlashes(autosavePath)).path();
    int64_t processId = 0;
    if (!ParseAutosaveFolderName(QFileInfo(folder).fileName(), processId) || !IsRealFolder(folder) ||
        IsOwnAutosaveFolder(folder))
        return QString();
    return folder;
}

} // namespace

bool RemoveAutosaveFolderOf(const QString& autosavePath)
{
    const QString folder = AutosaveFolderOf(autosavePath);
    return !folder.isEmpty() && RemoveFolderTree(folder);
}

bool TrashAutosaveFolderOf(const QString& autosavePath)
{
    const QString folder = AutosaveFolderOf(autosavePath);
    if (folder.isEmpty())
        return false;
    QString trashed;
    if (!QFile::moveToTrash(folder, &trashed)) {
        qCWarning(lcBase).noquote()
            << "The declined autosave could not be moved to the trash and stays for the next start:" << folder;
        return false;
    }
    qCInfo(lcBase).noquote() << "The declined autosave was moved to the trash:" << trashed;
    return true;
}

int RemoveStaleProcessFolders()
{
    const QString root = GetTempRootFolder();
    return root.isEmpty() ? 0 : RemoveStaleProcessFolders(root);
}

int RemoveStaleProcessFolders(const QString& parentFolder)
{
    const int64_t ownId = GetCurrentProcessId();
    int removed = 0;
    for (const auto& [folder, processId] : ListProcessFolders(parentFolder)) {
        if (processId == ownId || IsProcessRunning(processId))
            continue;
        if (RemoveFolderTree(folder))
            ++removed;
    }
    return removed;
}

int64_t GetCurrentProcessId()
{
    return QCoreApplication::applicationPid();
}

bool IsProcessRunning(int64_t processId)
{
    if (processId <= 0)
        return false;
    struct stat info {};
    return ::stat(QFile::encodeName(QStringLiteral("/proc/%1").arg(processId)).constData(), &info) == 0;
}

bool CreateKqFileChecked(const QString& path, const ContainerReaderFactory& openReader, QString& contentPath,
                         bool& usedContentCopy, QString& log)
{
    contentPath = path;
    usedContentCopy = false;
    if (!FileExists(path)) {
        log += QStringLiteral("[Not exist=%1],").arg(path);
        return false;
    }
    if (!IsReadableFilePath(path, log)) {
        log += QStringLiteral("[IsReadableFilePath fail=%1],").arg(path);
        return false;
    }
    std::unique_ptr<ContainerContentReader> reader = openReader ? openReader(path) : nullptr;

    contentPath = GetFilePathForMakeContentToFile(path);
    if (contentPath.isEmpty()) {
        log += QStringLiteral("[GetFilePathForMakeContentToFile fail=%1],").arg(contentPath);
        return false;
    }
    // The work folder made for the copy goes again when the copy fails.
    const QString copyFolder = GetPathFolder(contentPath);
    const auto fail = [&copyFolder]() {
        RemoveWorkFolder(copyFolder);
        return false;
    };
    if (!QFileInfo::exists(contentPath)) {
        if (!CheckReadWritePermission(GetPathFolder(contentPath), log))
            return fail();
    } else if (!QFileInfo(contentPath).isWritable()) {
        log += QStringLiteral("[IsWritableFilePath fail #1=%1],").arg(contentPath);
        return fail();
    }

    if (reader && reader->IsHeaderValid()) {
        QByteArray content;
        if (!reader->ReadContent(content)) {
            log += QStringLiteral("[ReadContent fail=%1],").arg(path);
            return fail();
        }
        QFile out(contentPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            log += QStringLiteral("[isOpen fail=%1],").arg(contentPath);
            return fail();
        }
        if (out.write(content) != content.size() || !out.flush()) {
            out.close();
            QFile::remove(contentPath);
            log += QStringLiteral("[write fail=%1],").arg(contentPath);
            return fail();
        }
        out.close();
    } else {
        log += QStringLiteral("[old version file],");
        QFile::remove(contentPath);
        if (!QFile::copy(path, contentPath)) {
            log += QStringLiteral("[copy fail=%1],").arg(contentPath);
            return fail();
        }
    }
    usedContentCopy = true;
    return true;
}

} // namespace Quilvane
