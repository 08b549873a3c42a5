/*
 * Finds, checks, reads, writes, copies, lists and compresses files for the rest of the program.
 * Whole-file writes meet in SaveWholeFile, which swaps a finished temporary file into place, and
 * the folder copies first pass a shared check of their target. Whether one place lies inside
 * another is decided on resolved locations, which the copies and the search for missing files both
 * rely on. Failures come back as false, null, -1, an empty string or a problem text; the functions
 * keep no state between calls. Streams that are handed out belong to the caller, who has to close
 * them.
 */
#include "Source/Common/FileUtility.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Source/Common/BaseLog.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/TextUtility.h"
#include "Source/Common/WorkFolders.h"

namespace Quilvane {

namespace {

// Piece size of the streaming copies, small enough for a buffer on the stack and for the int and
// unsigned counts that zlib takes.
constexpr int kStreamPieceBytes = 16384;

// An empty folder gives the bare name, not a path below the root.
QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// Absolute, cleaned location of a path that may not exist yet, with the part
// that exists resolved through its links, so that two spellings of one place
// compare equal.
QString ResolvedLocation(const QString& path)
{
    // Cuts parts off the end until something exists, then resolves that and puts the cut parts
    // back. If /a/link leads to /b and /b/new does not exist, /a/link/new/x is cut to /a/link with
    // the rest /new/x, and the result is /b/new/x.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        // Only the root is left to try, so there is nothing to resolve and the cleaned absolute
        // path is the answer.
        if (slash <= 0)
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

} // namespace

// The separator added to the base keeps /a/bc from counting as inside /a/b. The root already ends
// with one and gets no second.
bool IsSameOrInside(const QString& path, const QString& folder)
{
    const QString location = ResolvedLocation(path);
    const QString base = ResolvedLocation(folder);
    return location == base || location.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

namespace {

// Whether a folder entry takes part in a copy: regular files and real
// folders. Links to folders are not followed (a link may lead back into the
// tree or outside it); devices, pipes and broken links are skipped.
bool IsCopiedEntry(const QFileInfo& entry)
{
    // QFileInfo looks through a link here, so a link to a regular file passes and the copy
    // receives the contents of the file it leads to.
    if (entry.isSymLink() && (entry.isDir() || !entry.exists()))
        return false;
    return entry.isFile() || entry.isDir();
}

// Refusals shared by the folder copies: a root target, and a target inside
// the source folder (which would copy the copy again without end).
bool IsAcceptedCopyTarget(const QString& source, const QString& target)
{
    if (target.isEmpty() || QFileInfo(target).isRoot())
        return false;
    // Checked for folders only; when the source is a single file, nothing can nest.
    if (QFileInfo(source).isDir() && IsSameOrInside(target, source))
        return false;
    return true;
}

// Copies a file, or a folder with all that IsCopiedEntry admits, and stops at the first failure,
// leaving what was copied so far. QFile::copy does not overwrite, so a file already present in the
// target ends the copy with false.
bool CopyEntryRecursively(const QString& source, const QString& target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir())
        return QFile::copy(source, target);
    if (!MakePath(target))
        return false;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!IsCopiedEntry(entry))
            continue;
        if (!CopyEntryRecursively(entry.filePath(), JoinPath(target, entry.fileName())))
            return false;
    }
    return true;
}

// Writes bytes as the whole file through a temporary file that replaces the
// target only once complete.
bool SaveWholeFile(const QString& path, const char* bytes, qsizetype length)
{
    if (path.isEmpty() || length < 0 || (bytes == nullptr && length > 0))
        return false;
    // Overwriting a read-only file is what the callers expect; the save
    // itself needs the owner's write permission. Afterwards, whatever the
    // outcome, the file has its old mode again: the save file copies the
    // mode as the current user may use the file, which for a user who may
    // write anything adds the owner's write permission.
    const QFileInfo existing(path);
    const bool existed = existing.isFile();
    // The User flags describe what the current user may do, and on Unix setPermissions would turn
    // them into owner permissions. For a file of mode 0444 and a user who may write anything,
    // leaving them in would restore it as 0644.
    const QFileDevice::Permissions mode =
        existing.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    if (existed && !(mode & QFileDevice::WriteOwner))
        QFile::setPermissions(path, mode | QFileDevice::WriteOwner);
    QSaveFile file(path);
    // Each step runs only if the one before succeeded. A length of 0 skips the write, so a null
    // pointer is accepted there and the commit yields an empty file.
    bool saved = file.open(QIODevice::WriteOnly);
    // An unfinished copy is discarded with the save file.
    saved = saved && (length == 0 || file.write(bytes, length) == length);
    saved = saved && file.commit();
    if (!saved)
        file.cancelWriting();
    // Has to follow the commit: the commit puts a new file at this path, and a mode set earlier
    // would be lost with the old one.
    if (existed)
        QFile::setPermissions(path, mode);
    return saved;
}

// Streams the source in pieces instead of holding it in memory: 40000 bytes go over as 16384,
// 16384 and 7232, and a read of 0 ends the loop. The target keeps its old contents until the
// commit.
bool ReplaceByCopy(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    char buffer[kStreamPieceBytes];
    for (;;) {
        const qint64 count = input.read(buffer, kStreamPieceBytes);
        if (count < 0) {
            return false; // the unfinished copy is discarded with the save file
        }
        if (count == 0)
            break;
        if (output.write(buffer, count) != count) {
            return false; // the unfinished copy is discarded with the save file
        }
    }
    return output.commit();
}

// Merges one folder into another, files first and then each sub-folder by recursion. Files already
// present are replaced or kept depending on replace; keeping one is no failure. Only sub-folders
// are created, so the target must exist if the source has files directly in it.
bool CopyContents(const QString& source, const QString& target, bool replace)
{
    const QDir sourceFolder(source);
    const QFileInfoList files = sourceFolder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (!IsCopiedEntry(file))
            continue;
        const QString targetFile = JoinPath(target, file.fileName());
        if (QFileInfo::exists(targetFile)) {
            if (replace && !ReplaceByCopy(file.filePath(), targetFile))
                return false;
            continue;
        }
        if (!QFile::copy(file.filePath(), targetFile))
            return false;
    }
    const QFileInfoList folders = sourceFolder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (!IsCopiedEntry(folder))
            continue;
        const QString targetFolder = JoinPath(target, folder.fileName());
        if (!QDir().mkpath(targetFolder))
            return false;
        if (!CopyContents(folder.filePath(), targetFolder, replace))
            return false;
    }
    return true;
}

bool IsUsableNamePart(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

// Looks for the recorded file in one candidate; the found path or "".
QString FindInCandidate(const QString& candidate, const QString& fileName, const QString& lastFolderName)
{
    // Tries the candidate folder itself first and then its sub-folder named like the recorded
    // file's last folder. For a recorded /old/Tex/a.png and the candidate /p, that is /p/a.png and
    // then /p/Tex/a.png.
    const QString folder = StripQuotes(candidate);
    if (folder.isEmpty())
        return QString();
    // A candidate may also name a file; that file is then the result, whatever its name.
    if (!FolderExists(folder))
        return FileExists(folder) ? folder : QString();
    const QString direct = FindFileInFolder(folder, fileName);
    if (!direct.isEmpty() || lastFolderName.isEmpty())
        return direct;
    // A linked sub-folder could lead anywhere.
    const QString nestedFolder = JoinPath(folder, lastFolderName);
    if (QFileInfo(nestedFolder).isSymLink() || !IsSameOrInside(nestedFolder, folder))
        return QString();
    return FindFileInFolder(nestedFolder, fileName);
}

// Builds the title line and one line per item in memory and saves them in one go, so a failed
// write leaves no half list. writeItem gets the index and the item and returns the line without
// its end; an empty list leaves just the title.
template <typename Point, typename Writer>
bool WriteListText(const QString& path, const QString& title, const std::vector<Point>& items, Writer writeItem)
{
    QByteArray text = title.toUtf8() + '\n';
    for (std::size_t i = 0; i < items.size(); ++i)
        text += writeItem(i, items[i]).toUtf8() + '\n';
    return SaveWholeFile(path, text.constData(), text.size());
}

} // namespace

// Links are followed, so a link to a regular file counts as a file and a broken link does not.
bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The mode goes to fopen unchanged, and the caller closes the stream. Null stands for an empty
// path, a null mode or a failed open.
FILE* OpenFileWide(const QString& path, const char* mode)
{
    if (path.isEmpty() || mode == nullptr)
        return nullptr;
    return std::fopen(QFile::encodeName(path).constData(), mode);
}

// Opens first and then checks the descriptor, so the file that was checked is the very one that is
// read, even if the path is given to another file meanwhile. A file of exactly maxBytes still
// passes. The caller closes the returned stream.
FILE* OpenRegularFileForReading(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return nullptr;
    // Without waiting: a pipe or a device must not hold the open.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat info {};
    const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    // The value -1 covers both a file that is not regular and a failed query, and the last branch
    // below excludes both.
    const int flags = regular ? ::fcntl(descriptor, F_GETFL) : -1;
    FILE* stream = nullptr;
    if (!regular) {
        qCWarning(lcBase, "File not read, it is not a regular file: %s", qUtf8Printable(path));
    } else if (info.st_size > maxBytes) {
        qCWarning(lcBase, "File not read, it holds %lld bytes, more than the %lld allowed: %s",
                  static_cast<long long>(info.st_size), static_cast<long long>(maxBytes), qUtf8Printable(path));
    } else if (flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        // Reached only once waiting reads are restored, since the non-blocking flag was needed for
        // the open alone. From here the stream owns the descriptor.
        stream = ::fdopen(descriptor, "rb");
    }
    // Without a stream nobody else owns the descriptor, so it is closed here; with one, closing it
    // would pull the file from under the stream.
    if (stream == nullptr)
        ::close(descriptor);
    return stream;
}

// On false bytes is empty, but an empty file also gives empty bytes together with true, so callers
// must go by the result.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    FILE* stream = OpenRegularFileForReading(path, maxBytes);
    if (stream == nullptr)
        return false;
    QFile file;
    // With AutoCloseHandle the QFile closes the stream when it goes out of scope; only when this
    // open fails is the stream still to be closed by hand.
    if (!file.open(stream, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        std::fclose(stream);
        return false;
    }
    // As much as the file holds, not the cap: read() allocates what it is
    // asked for. One byte more shows a file that grew after the check.
    const qint64 expected = std::min(maxBytes, file.size());
    bytes = file.read(expected + 1);
    // For a file of 100 bytes 101 are asked for: up to 100 received bytes are accepted, while 101
    // mean that it grew, and the read is refused.
    const bool whole = file.error() == QFileDevice::NoError && bytes.size() <= expected;
    if (!whole)
        bytes.clear();
    return whole;
}

// fileName is set even when the open fails, so the caller can name the file in a message.
FILE* OpenFileForReading(const QString& path, QString& fileName)
{
    fileName = GetFileName(path);
    return OpenFileWide(path, "rb");
}

// Removes a file even if its owner lacks write permission, and a link as the link itself, broken
// or not. Real folders and missing paths are refused.
bool RemoveFileForced(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const bool isLink = info.isSymLink();
    if (!isLink && (!info.exists() || info.isDir()))
        return false;
    // Permissions asked or set through a link would be those of the file it leads to, so links are
    // left out of the permission steps.
    const QFileDevice::Permissions permissions = isLink ? QFileDevice::Permissions() : QFile::permissions(path);
    const bool madeWritable = !isLink && !(permissions & QFileDevice::WriteOwner) &&
                              QFile::setPermissions(path, permissions | QFileDevice::WriteOwner);
    if (QFile::remove(path))
        return true;
    // The file is still there, so it gets back the mode it had before the attempt.
    if (madeWritable)
        QFile::setPermissions(path, permissions);
    return false;
}

// Returns 0 on success and -1 otherwise. A folder is refused, but a link to one is removed as a
// link; unlike RemoveFileForced, no permissions are changed.
int DeleteFileWide(const QString& path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return -1;
    return QFile::remove(path) ? 0 : -1;
}

bool MakePath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // The result of mkpath is not used: what counts is that the folder is there afterwards,
    // whoever made it.
    QDir().mkpath(folder);
    return FolderExists(folder);
}

// The source may also be a single file, in which case target is the new file's full path and its
// folder must already exist. Files present in the target are not replaced; CopyFolderContents is
// the one that can merge.
bool CopyFolderRecursively(const QString& source, const QString& target)
{
    if (source.isEmpty() || !QFileInfo::exists(source) || !IsAcceptedCopyTarget(source, target))
        return false;
    return CopyEntryRecursively(source, target);
}

bool CopyFolderContents(const QString& source, const QString& target, bool replace)
{
    if (!FolderExists(source) || !IsAcceptedCopyTarget(source, target))
        return false;
    return CopyContents(source, target, replace);
}

bool WriteBytesToFile(const QString& path, const QByteArray& bytes)
{
    // A null array is refused as having no data, while an empty array that is not null writes an
    // empty file.
    if (bytes.isNull() || path.isEmpty())
        return false;
    if (!MakePath(GetFileDirectory(path)))
        return false;
    return SaveWholeFile(path, bytes.constData(), bytes.size());
}

// A std::string has no null state, so an empty one writes an empty file.
bool WriteBytesToFile(const QString& path, const std::string& bytes)
{
    if (path.isEmpty() || !MakePath(GetFileDirectory(path)))
        return false;
    return SaveWholeFile(path, bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Creates no folders, unlike WriteBytesToFile: the write fails if the folder of path is missing.
bool WriteBufferToFile(const QString& path, const char* bytes, qsizetype length)
{
    return SaveWholeFile(path, bytes, length);
}

void ResolveMissingFilePath(QString& path)
{
    ResolveMissingFilePath(path, QStringList());
}

void ResolveMissingFilePath(QString& path, const QString& searchFolder)
{
    ResolveMissingFilePath(path, QStringList{searchFolder});
}

// Changes path only when the file is found, either as recorded or in one of the candidates.
// Nothing is returned, so a caller has to test path afterwards to learn whether the search
// succeeded.
void ResolveMissingFilePath(QString& path, const QStringList& searchFolders)
{
    const QString recorded = StripQuotes(path);
    if (FileExists(recorded)) {
        path = recorded;
        return;
    }
    // Only the name parts of the recorded path are used in the search, so a
    // recorded path can never lead out of a search folder.
    const QString normalized = ToForwardSlashes(recorded);
    const QString fileName = GetFileName(normalized);
    if (!IsUsableNamePart(fileName))
        return;
    const QString recordedFolder = GetPathFolder(normalized);
    QString lastFolderName;
    if (!recordedFolder.isEmpty()) {
        // The name of the folder that held the file, such as Textures for /old/Textures/a.png;
        // FindInCandidate tries it as a sub-folder.
        lastFolderName = GetPathFileName(QFileInfo(normalized).absolutePath());
        if (!IsUsableNamePart(lastFolderName))
            lastFolderName.clear();
    }

    QStringList candidates;
    // The digest is taken over the whole recorded path, before the slashes are converted, so files
    // of the same name from different folders have different digest folders.
    const QString digestFolder = GetMD5HexString(recorded);
    for (const QString& folder : searchFolders) {
        if (folder.isEmpty())
            continue;
        // The order is the priority: each search folder comes directly before its own digest
        // folder, and the program's data folder is added last.
        candidates << folder << JoinPath(StripQuotes(folder), digestFolder) + QLatin1Char('/');
    }
    const QString dataPath = GetReadOnlyDataPath();
    if (!dataPath.isEmpty())
        candidates << dataPath + QStringLiteral("Preset/Sewing/Topstitch_Image/Tz/");

    for (const QString& candidate : candidates) {
        const QString found = FindInCandidate(candidate, fileName, lastFolderName);
        if (!found.isEmpty()) {
            path = found;
            return;
        }
    }
}

// Returns the path of a regular file directly in folder, or an empty string. The recorded name is
// reduced to its file name first, and links are refused even if they lead to a regular file.
QString FindFileInFolder(const QString& folder, const QString& recordedName)
{
    const QString name = GetFileName(StripQuotes(recordedName));
    if (folder.isEmpty() || !IsUsableNamePart(name) || name.contains(QChar(0)))
        return QString();
    const QDir dir(StripQuotes(folder));
    const auto usable = [&](const QString& path) {
        const QFileInfo info(path);
        return !info.isSymLink() && info.isFile() && IsSameOrInside(path, dir.path());
    };
    const QString exact = dir.filePath(name);
    // Anything that has the exact name ends the search, even a link or a folder that is then
    // refused; other spellings are tried only when the name is free.
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return usable(exact) ? exact : QString();
    // Finds logo.png for a recorded Logo.PNG on a file system that tells the two apart. If several
    // entries match, the first in listing order is taken.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && usable(dir.filePath(entry)))
            return dir.filePath(entry);
    }
    return QString();
}

// Appends its steps to log, each ending with a comma; on success only the first entry is added.
bool IsReadableFilePath(const QString& path, QString& log)
{
    log += QStringLiteral("[IsReadableFilePath=%1],").arg(path);
    if (path.isEmpty()) {
        log += QStringLiteral("path is empty,");
        return false;
    }
    const QFileInfo info(path);
    if (!(info.exists() && info.isFile())) {
        log += QStringLiteral("file_info.exists() && file_info.isFile() is false,");
        return false;
    }
    // Opening the file is the real test, as a file can exist without the user being allowed to
    // read it.
    FILE* file = OpenFileWide(path, "rb");
    if (file == nullptr) {
        log += QStringLiteral("testfile is null,");
        return false;
    }
    std::fclose(file);
    return true;
}

// Returns 0 for a file that can be loaded and 1 after telling the user why not. The path is tested
// before the size, so a missing file is reported as an invalid path and not as a corrupted file.
int CheckLoadableFile(const QString& path)
{
    const QFileInfo info(path);
    if (!FileExists(path)) {
        ShowMessageBox(QCoreApplication::translate("FileUtility", "Failed to load. Invalid file path."));
        return 1;
    }
    if (info.size() == 0) {
        ShowMessageBox(QCoreApplication::translate("FileUtility", "Failed to load. Corrupted File."));
        return 1;
    }
    return 0;
}

// An empty result means that path can be written; otherwise it is the place concerned followed by
// the system's error text. The folder is checked before the file, because a file cannot be judged
// in a folder that is missing or closed.
QString GetWriteAccessProblem(const QString& path, bool* folderMissing)
{
    if (folderMissing != nullptr)
        *folderMissing = false;
    const QString folder = GetPathFolder(path);
    if (path.isEmpty() || folder.isEmpty())
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(EINVAL)));
    // Asked of the system without writing anything: a test file would
    // replace a file of the user's that has its name.
    const auto problem = [](const QString& where, int errorNumber) {
        return QStringLiteral("%1: %2").arg(where, QString::fromLocal8Bit(std::strerror(errorNumber)));
    };
    const QByteArray encodedFolder = QFile::encodeName(folder);
    struct stat status {};
    int errorNumber = 0;
    if (::stat(encodedFolder.constData(), &status) != 0)
        errorNumber = errno;
    else if (!S_ISDIR(status.st_mode))
        errorNumber = ENOTDIR;
    if (errorNumber != 0) {
        // Other errors, such as a refused permission on the way, leave the flag false, so a caller
        // can tell a folder that is not there from one that cannot be reached.
        if (folderMissing != nullptr)
            *folderMissing = errorNumber == ENOENT || errorNumber == ENOTDIR;
        return problem(folder, errorNumber);
    }
    // A new entry needs both rights on the folder: writing to add it and searching to reach it.
    if (::access(encodedFolder.constData(), W_OK | X_OK) != 0)
        return problem(folder, errno);
    const QByteArray encodedPath = QFile::encodeName(path);
    // A path with nothing there passes, since the folder check already covers creating it. lstat
    // sees a link itself while access follows it, so a broken link is reported as a problem.
    if (::lstat(encodedPath.constData(), &status) == 0 && ::access(encodedPath.constData(), W_OK) != 0)
        return problem(path, errno);
    return QString();
}

bool IsWritableFilePath(const QString& path)
{
    return GetWriteAccessProblem(path).isEmpty();
}

// The folder tested is the one GetPathFolder takes from path, not path itself.
bool IsFolderWritable(const QString& path)
{
    const QString folder = GetPathFolder(path);
    if (folder.isEmpty())
        return false;
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 && QFileInfo(folder).isDir();
}

bool IsEmptyReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return FileExists(path) && info.size() == 0 && info.isReadable();
}

// Twelve characters in the order owner, current user, group, others, with i % 3 choosing r, w or
// x. A file of mode 0644 owned by the current user gives rw-rw-r--r--, and a missing file gives
// twelve dashes.
QString GetPermissionString(const QString& path)
{
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    const QFileDevice::Permission bits[12] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,   QFileDevice::ReadUser,
        QFileDevice::WriteUser, QFileDevice::ExeUser,    QFileDevice::ReadGroup,  QFileDevice::WriteGroup,
        QFileDevice::ExeGroup,  QFileDevice::ReadOther,  QFileDevice::WriteOther, QFileDevice::ExeOther,
    };
    const char letters[3] = {'r', 'w', 'x'};
    QString result;
    for (int i = 0; i < 12; ++i)
        result += (permissions & bits[i]) ? QLatin1Char(letters[i % 3]) : QLatin1Char('-');
    return result;
}

// Appends to list without clearing it. For a folder d holding f, kListFoldersAfterContents gives
// d/f and then d, which suits deleting in list order, and kListFoldersBeforeContents gives the
// reverse. With another mode real folders are neither listed nor entered. The result is true even
// if folder does not exist.
bool ListFilesRecursively(const QString& folder, QStringList& list, int mode)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const QString base = absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
    const QFileInfoList entries = QDir(absolute).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString path = base + entry.fileName();
        // A link to a folder is listed like a file and not entered, so a link back into the tree
        // cannot make the recursion endless.
        if (entry.isSymLink() || !entry.isDir()) {
            list.append(path);
            continue;
        }
        if (mode == kListFoldersAfterContents) {
            ListFilesRecursively(path + QLatin1Char('/'), list, mode);
            list.append(path);
        } else if (mode == kListFoldersBeforeContents) {
            list.append(path);
            ListFilesRecursively(path + QLatin1Char('/'), list, mode);
        }
    }
    return true;
}

// Sorts from oldest to newest. Missing files count as time 0 and so come before files dated after
// 1970, and equal times keep their order.
bool SortFilesByModifiedTime(QStringList& paths)
{
    // Each time is read once before sorting; a file changed during the sort could otherwise give
    // the comparison contradictory answers.
    std::vector<int64_t> times;
    times.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        const QFileInfo info(path);
        times.push_back(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    }
    std::vector<qsizetype> order(static_cast<std::size_t>(paths.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Sorts positions instead of paths, so the times stay matched by index: times 30, 0 and 20
    // give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&times](qsizetype a, qsizetype b) {
        return times[static_cast<std::size_t>(a)] < times[static_cast<std::size_t>(b)];
    });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const qsizetype index : order)
        sorted.append(paths[index]);
    paths = sorted;
    return true;
}

// Skips the rest of the current line and then all line ends that follow, blank lines included.
// From the start of ab, CR, LF, LF, cd, the next character read is c.
void SkipLineEnds(FILE* file)
{
    if (file == nullptr)
        return;
    int c = std::fgetc(file);
    while (c != EOF && c != '\r' && c != '\n')
        c = std::fgetc(file);
    while (c == '\r' || c == '\n')
        c = std::fgetc(file);
    // The first character of the next line was already taken to see that the line ends are over,
    // so it is put back.
    if (c != EOF)
        std::ungetc(c, file);
}

// Compresses from the current position of file to its end and closes neither stream; the caller's
// gzclose completes the gzip data.
bool GzipFileToStream(FILE* file, gzFile stream)
{
    if (file == nullptr || stream == nullptr)
        return false;
    char buffer[kStreamPieceBytes];
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof(buffer), file);
        // An empty last piece is not passed on, because gzwrite returns 0 for an error as well.
        if (count > 0 && gzwrite(stream, buffer, static_cast<unsigned>(count)) != static_cast<int>(count))
            return false;
        // A short piece means the end or a read error, and ferror tells which.
        if (count < sizeof(buffer))
            return std::ferror(file) == 0;
    }
}

// The reverse of GzipFileToStream: gzread gives a negative count for damaged data and 0 at the
// end. What was written before a failure stays in file.
bool GunzipStreamToFile(gzFile stream, FILE* file)
{
    if (file == nullptr || stream == nullptr)
        return false;
    char buffer[kStreamPieceBytes];
    for (;;) {
        const int count = gzread(stream, buffer, sizeof(buffer));
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(count), file) != static_cast<std::size_t>(count))
            return false;
    }
}

// Values are written one higher while the index counts from 0, so a first value of 4 gives index
// 0: 5. The sum is made in 64 bits because 2147483647 + 1 would overflow an int.
bool WriteIndexListText(const QString& path, const QString& title, const std::vector<int>& values)
{
    return WriteListText(path, title, values, [](std::size_t i, int value) {
        return QStringLiteral("index %1: %2").arg(i).arg(int64_t(value) + 1);
    });
}

// Numbers keep six significant digits, so the point (1.5, 1234567) becomes x: 1.5 1.23457e+06,
// which is too coarse to read the exact value back.
bool WritePointListText(const QString& path, const QString& title, const std::vector<vec2>& points)
{
    return WriteListText(path, title, points, [](std::size_t, const vec2& p) {
        return QStringLiteral("x: %1 %2").arg(QString::number(p.x, 'g', 6), QString::number(p.y, 'g', 6));
    });
}

bool WritePointListText(const QString& path, const QString& title, const std::vector<vec3>& points)
{
    return WriteListText(path, title, points, [](std::size_t, const vec3& p) {
        return QStringLiteral("x: %1 %2 %3")
            .arg(QString::number(p.x, 'g', 6), QString::number(p.y, 'g', 6), QString::number(p.z, 'g', 6));
    });
}

} // namespace Quilvane
