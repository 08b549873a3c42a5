/*
 * Packs files and folders into zip archives with minizip and unpacks them again, also telling zip,
 * gzip and plain packages apart by their first two bytes. When packing, the functions that add
 * entries share one archive handle by reference; it becomes null once an entry cannot be started,
 * and whoever owns the archive must test it before closing. A whole export is built in a temporary
 * file, checked, renamed into place, and only then are the loose source files deleted. When
 * unpacking, each entry passes the count, name, link and size checks before anything is written
 * for it, and its folders are made before its file is opened. Extraction reports through a log
 * string that the caller may write out.
 */
#include "Source/Common/ZipPackage.h"

#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <minizip/unzip.h>
#include <zlib.h>

namespace Quilvane {

namespace {

// Buffer sizes of the copy loops.
constexpr int kZipWriteBufferBytes = 4086;
// Also the largest piece by which an entry can run past its declared size before CopyEntryIntoFile
// notices; that piece is not written.
constexpr int kUnzipBufferBytes = 1024;
// Entries larger than this need the 64-bit size fields.
constexpr int64_t kZip64Threshold = 0xFFFFFFFF;
// Zip names carry a 16-bit length.
constexpr int kMaxEntryNameBytes = 0xFFFF;
// External attributes of the program's own folder entries.
constexpr unsigned kFolderEntryAttributes = 1;

QString Translate(const char* text)
{
    return QCoreApplication::translate("ZipPackage", text);
}

// The text must hold a %1, which takes the count: the size of the chunk at hand for a failed copy,
// or the zip code for a failed close.
void ReportWriteFailure(const char* text, int64_t count)
{
    WriteErrorLog(QString::fromLatin1(text).arg(count), QStringLiteral("E12016"), __FILE__, __LINE__);
}

// The DOS time fields hold the years 1980 to 2107.
zip_fileinfo MakeEntryInfo(const QDateTime& time, bool folder)
{
    // An invalid time, as for a file whose date cannot be read, becomes the current time. The
    // clamping below then keeps the year inside the seven bits that the DOS date has for it.
    QDateTime local = time.isValid() ? time.toLocalTime() : QDateTime::currentDateTime();
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
    // DOS times count seconds in steps of two, so 58 is the last second that can be stored.
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    if (local < first)
        local = first;
    else if (local > last)
        local = last;
    zip_fileinfo info;
    std::memset(&info, 0, sizeof(info));
    info.tmz_date.tm_sec = static_cast<uInt>(local.time().second());
    info.tmz_date.tm_min = static_cast<uInt>(local.time().minute());
    info.tmz_date.tm_hour = static_cast<uInt>(local.time().hour());
    info.tmz_date.tm_mday = static_cast<uInt>(local.date().day());
    // The month counts from 0 while the year is passed in full: 5 March 2024 gives tm_mon 2 and
    // tm_year 2024.
    info.tmz_date.tm_mon = static_cast<uInt>(local.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(local.date().year());
    // With dosDate at 0, minizip builds the stored time from tmz_date; any other value would take
    // precedence over the fields filled above.
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = folder ? kFolderEntryAttributes : 0;
    return info;
}

// Opens a deflated entry without password, extra fields or comment; the negative window bits
// select the raw deflate stream that zip uses. The zip64 choice must be made here, before any data
// is seen, because the local header is written now and its room for the sizes is fixed from then
// on.
int StartEntry(zipFile archive, const QString& name, const zip_fileinfo& info, bool zip64)
{
    const QByteArray encoded = ToLocal8Bit(name);
    return zipOpenNewFileInZip3_64(archive, encoded.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   zip64 ? 1 : 0);
}

// The archive cannot take another entry once starting one failed.
void CloseBrokenArchive(zipFile& archive)
{
    // Closing frees the handle, and clearing the caller's variable keeps WritePackageAtomically
    // from closing it a second time and makes later AddFiletoZip calls return false at once.
    zipClose(archive, nullptr);
    archive = nullptr;
}

// Bytes from the stream's position to its end; 0 when unknown.
int64_t RemainingBytes(FILE* stream)
{
    // Only a hint for the zip64 choice, so a stream whose size or position cannot be told counts
    // as small. A file of 1000 bytes read up to position 200 gives 800.
    struct stat info {};
    if (::fstat(::fileno(stream), &info) != 0)
        return 0;
    const off_t position = ::ftello(stream);
    if (position < 0 || info.st_size < position)
        return 0;
    return static_cast<int64_t>(info.st_size - position);
}

// Copies the stream to its end into the open entry. 0 when every byte was
// read and written; a read failure gives -1, a write failure the zip code.
int CopyStreamIntoEntry(FILE* source, zipFile archive, const char* failText)
{
    std::vector<char> buffer(kZipWriteBufferBytes);
    for (;;) {
        // A short read is normal at the end of the file, so only ferror makes it a failure. A file
        // of 10000 bytes arrives as 4086, 4086 and 1828 bytes, and the next read of 0 ends the
        // loop; an empty file ends it at once and leaves an entry without data.
        const size_t count = std::fread(buffer.data(), 1, buffer.size(), source);
        if (count < buffer.size() && std::ferror(source)) {
            ReportWriteFailure(failText, static_cast<int64_t>(count));
            return -1;
        }
        if (count == 0)
            return 0;
        const int written = zipWriteInFileInZip(archive, buffer.data(), static_cast<unsigned>(count));
        if (written < 0) {
            ReportWriteFailure(failText, static_cast<int64_t>(count));
            return written;
        }
    }
}

// ---- extraction ----

// The entry name as a relative path below the target folder: "\\" counts as
// "/", "." parts are dropped. False for names that could reach outside it:
// absolute names, drive names, ".." parts, embedded NUL characters.
bool ToRelativeEntryPath(const QString& name, QString& relative)
{
    // For example "a\\.\\b//c.txt" becomes "a/b/c.txt", while "a/../b" is refused even though it
    // would stay inside. A name such as "./" succeeds with an empty path: for a folder entry that
    // means the target itself, and UnzipToFolder refuses it for a file.
    relative.clear();
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    const QString slashed = ToForwardSlashes(name);
    if (slashed.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
        if (part == QLatin1String("."))
            continue;
        kept.append(part);
    }
    // Tested after the "." parts are gone, so that "./C:/x" is caught as well as "C:/x".
    if (!kept.isEmpty() && kept.first().size() == 2 && kept.first().at(1) == QLatin1Char(':')
        && kept.first().at(0).isLetter())
        return false;
    relative = kept.join(QLatin1Char('/'));
    return true;
}

// Whether the archive stores the entry as a symbolic link (Unix-made entries
// keep the file mode in the upper half of the external attributes).
bool IsLinkEntry(const unz_file_info64& info)
{
    // The upper byte of the version field names the system that made the entry: 3 is Unix and 19
    // is OS X. For other systems the upper attribute bits are no file mode and must not be read as
    // one.
    const unsigned host = static_cast<unsigned>(info.version >> 8) & 0xFF;
    if (host != 3 && host != 19)
        return false;
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & 0xFFFF;
    // Attributes of 0xA1FF0000 give the mode 0120777, whose type bits 0120000 mark a symbolic
    // link.
    return (mode & 0170000) == 0120000;
}

// The attribute value recognises the folder entries that MakeEntryInfo marks; the trailing slash
// or backslash recognises those of other zip programs.
bool IsFolderEntry(const unz_file_info64& info, const QString& name)
{
    return info.external_fa == kFolderEntryAttributes || name.endsWith(QLatin1Char('/'))
        || name.endsWith(QLatin1Char('\\'));
}

// Creates the folders of the relative path below root (which exists and
// ends with "/"), one part at a time. A part that exists must be a real
// folder: a link or a file on the way refuses the path.
bool MakeFoldersInside(const QString& root, const QString& relativeFolder)
{
    // An empty relative path creates nothing and succeeds. On failure the folders made so far stay
    // in place.
    QString current = root;
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += part;
        // The path is tested before its "/" is added: with a trailing slash, lstat would follow a
        // link and report the folder behind it.
        const QByteArray encoded = QFile::encodeName(current);
        struct stat info {};
        if (::lstat(encoded.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
        } else if (::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST) {
            // Reached when mkdir succeeded or found something there already. In the second case
            // another process may have put a link or a file in place since the first lstat, so the
            // type is read again.
            return false;
        } else if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
        current += QLatin1Char('/');
    }
    return true;
}

// Creates or replaces the file for writing; never through a link.
FILE* CreateEntryFile(const QString& path)
{
    // O_NOFOLLOW guards only the last part of the path; the folders above it are covered by
    // MakeFoldersInside, which must have run first. An existing file is emptied, not removed, so
    // it keeps its permissions.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    // Once fdopen succeeds, the stream owns the descriptor and fclose closes it too. Only after a
    // failure must it be closed by hand.
    FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

// Writes the current entry (opened) into the file; false with its tags in the
// log on a read or write failure, or when the entry does not inflate to its
// declared size.
bool CopyEntryIntoFile(unzFile archive, FILE* out, uint64_t declaredSize, QString& log)
{
    std::vector<char> buffer(kUnzipBufferBytes);
    uint64_t written = 0;
    for (;;) {
        const int count = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count < 0) {
            log += QStringLiteral("[len=%1],").arg(count);
            return false;
        }
        if (count == 0)
            break;
        written += static_cast<uint64_t>(count);
        // Checked before the write, so the file never grows past its declared size. UnzipToFolder
        // adds up declared sizes for its total limit, and this check is what makes that sum hold
        // for the real data.
        if (written > declaredSize) {
            log += QStringLiteral("[entry larger than declared=%1],").arg(declaredSize);
            return false;
        }
        if (std::fwrite(buffer.data(), 1, static_cast<size_t>(count), out) != static_cast<size_t>(count)) {
            log += QStringLiteral("[fwrite len=%1],").arg(count);
            return false;
        }
    }
    // The data may also end early: an entry declared as 1500 bytes that yields 1400 fails here.
    if (written != declaredSize) {
        log += QStringLiteral("[size mismatch=%1],").arg(written);
        return false;
    }
    return true;
}

// Extracts the current file entry; false ends the extraction.
bool ExtractFileEntry(unzFile archive, const QString& path, uint64_t declaredSize, QStringList& extractedPaths,
                      QString& log, bool& stop)
{
    // A failure to open the entry or create the file sets stop, which ends the whole extraction.
    // Bad data returns false with stop untouched, so the caller goes on with the next entry but
    // still fails in the end.
    const int opened = unzOpenCurrentFile(archive);
    if (opened != UNZ_OK) {
        log += QStringLiteral("[unzOpenCurrentFile ret=%1],").arg(opened);
        stop = true;
        return false;
    }
    FILE* out = CreateEntryFile(path);
    if (out == nullptr) {
        unzCloseCurrentFile(archive);
        log += QStringLiteral("[!fout],");
        stop = true;
        return false;
    }
    bool ok = CopyEntryIntoFile(archive, out, declaredSize, log);
    // Listed even if the copy failed, because the file now exists on disk and the caller may need
    // to know about it.
    extractedPaths.append(path);
    // Buffered data may reach the disk only here, so a full disk can show up first in fclose.
    // Testing fclose before ok makes sure the stream is closed in either case.
    if (std::fclose(out) != 0 && ok) {
        log += QStringLiteral("[fclose fail],");
        ok = false;
    }
    // After an entry has been read to its end, this call also compares the checksum, so damaged
    // data of the right length is found here.
    const int closed = unzCloseCurrentFile(archive);
    if (closed != UNZ_OK && ok) {
        log += QStringLiteral("[unzCloseCurrentFile ret=%1],").arg(closed);
        ok = false;
    }
    return ok;
}

QString ZipFolderOf(const QString& zipPath)
{
    return QFileInfo(ToForwardSlashes(zipPath)).absolutePath() + QLatin1Char('/');
}

// The first two bytes of the file; a shorter file leaves the missing ones 0.
// Files with the extension "zmdr" or "zblc" count as zip packages.
bool ReadPackageMagic(const QString& path, char magic[2])
{
    // Cleared first so that an empty or one-byte file gives defined values and is taken as plain
    // by UnpackPackageFile, unless its extension says otherwise.
    magic[0] = 0;
    magic[1] = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.read(magic, 2);
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("zmdr"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("zblc"), Qt::CaseInsensitive) == 0) {
        magic[0] = 'P';
        magic[1] = 'K';
    }
    return true;
}

// Writes a package through a temporary file beside it and puts it in place
// only when it was written completely and reads back as a zip archive.
bool WritePackageAtomically(const QString& packagePath, const std::function<bool(zipFile&)>& writeEntries)
{
    // The temporary file lies in the package's own folder, which keeps the later rename within one
    // file system; a rename across file systems would fail.
    QTemporaryFile temporary(packagePath + QStringLiteral(".XXXXXX"));
    // The file has to outlive this object, since it is either renamed to the package or removed
    // explicitly on each failure path below.
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return false;
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    // A temporary file is private; the package is an ordinary file.
    QFile::setPermissions(temporaryPath,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    zipFile archive = zipOpen64(QFile::encodeName(temporaryPath).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        QFile::remove(temporaryPath);
        return false;
    }
    bool ok = writeEntries(archive);
    // The central directory is written by zipClose, so its result decides whether the archive is
    // complete. The handle is null here if an entry could not be started; the archive is closed
    // already then.
    if (archive != nullptr && zipClose(archive, nullptr) != ZIP_OK)
        ok = false;
    // This needs the archive closed, and it fails for one without entries, so an empty package
    // never replaces an existing one.
    ok = ok && IsValidZipFile(temporaryPath);
    // The rename replaces an older package in one step: a reader sees either the old file or the
    // new one, and after a failure the old one is still there.
    if (ok)
        ok = ::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(packagePath).constData()) == 0;
    if (!ok)
        QFile::remove(temporaryPath);
    return ok;
}

} // namespace

// The data comes from filePath, but the entry is named after the file name part of nameSource,
// with the prefix put before it unchanged; a prefix meant as a folder must bring its own "/".
bool AddFiletoZip(zipFile& archive, const QString& filePath, const QString& nameSource, const QString& prefix)
{
    if (archive == nullptr)
        return false;
    FILE* source = OpenFileWide(filePath, "rb");
    if (source == nullptr)
        return false;
    const QFileInfo fileInfo(filePath);
    const zip_fileinfo info = MakeEntryInfo(fileInfo.lastModified(), false);
    const QString name = prefix + GetPathFileName(nameSource);
    if (StartEntry(archive, name, info, fileInfo.size() >= kZip64Threshold) != ZIP_OK) {
        CloseBrokenArchive(archive);
        std::fclose(source);
        ShowMessageBox(Translate("Failed to save. AddFiletoZip()."));
        return false;
    }
    bool ok = CopyStreamIntoEntry(source, archive, "Failed to save. AddFiletoZip(). %1") == 0;
    // The entry is closed even after a failed copy, so that the archive is ready for its owner to
    // close. Closing writes the rest of the compressed data and can fail by itself, which is
    // reported only if the copy has not already reported an error.
    const int closed = zipCloseFileInZip(archive);
    if (closed != ZIP_OK && ok) {
        ReportWriteFailure("Failed to save. AddFiletoZip(). %1", closed);
        ok = false;
    }
    std::fclose(source);
    return ok;
}

bool AddFiletoZip(zipFile& archive, const QString& filePath, const QString& prefix)
{
    return AddFiletoZip(archive, filePath, filePath, prefix);
}

// Entries carry no folder, so two files of the same name would collide: of "/a/x.png" and
// "/b/x.png" only the first is packed. A listed file that cannot be opened fails the whole call,
// while a missing image is just skipped.
bool AddFilesOncePerName(zipFile& archive, const QStringList& files, const QStringList& imagePaths)
{
    QSet<QString> names;
    for (const QString& file : files) {
        const QString name = GetPathFileName(file);
        if (names.contains(name))
            continue;
        names.insert(name);
        if (!AddFiletoZip(archive, file, QString()))
            return false;
    }
    for (const QString& image : imagePaths) {
        const QString name = GetPathFileName(image);
        if (names.contains(name) || !FileExists(image))
            continue;
        names.insert(name);
        if (!AddFiletoZip(archive, image, QString()))
            return false;
    }
    return true;
}

bool AddFolderToZip(zipFile& archive, const QString& folderPath, const QString& prefix, bool withFolderEntry)
{
    if (archive == nullptr)
        return false;
    // A folder that is missing or cannot be listed would pack as empty.
    const QFileInfo folderInfo(folderPath);
    if (!folderInfo.isDir() || !folderInfo.isReadable() || !folderInfo.isExecutable())
        return false;
    QString contentPrefix = prefix;
    if (withFolderEntry) {
        // Packing "/tmp/docs" with an empty prefix gives the entries "docs/" and "docs/a.txt";
        // without the folder entry the file is named "a.txt".
        contentPrefix = prefix + QDir(folderPath).dirName() + QLatin1Char('/');
        const zip_fileinfo info = MakeEntryInfo(folderInfo.lastModified(), true);
        if (StartEntry(archive, contentPrefix, info, false) != ZIP_OK) {
            CloseBrokenArchive(archive);
            ShowMessageBox(Translate("Failed to save. AddFiletoZip()."));
            return false;
        }
        if (zipCloseFileInZip(archive) != ZIP_OK)
            return false;
    }

    const QDir folder(folderPath);
    // Sorting gives the entries an order that does not depend on the file system. QDir::Hidden is
    // not asked for, so dot files are not packed.
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString fullPath = folderPath + QLatin1Char('/') + name;
        const QFileInfo entry(fullPath);
        // A link is not followed: a link to an enclosing folder would never end.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            // Subfolders always get an entry of their own, whatever the caller chose for the top
            // folder, so that empty ones survive packing.
            if (!AddFolderToZip(archive, fullPath, contentPrefix, true))
                return false;
        } else if (entry.isFile()) {
            if (!AddFiletoZip(archive, fullPath, fullPath, contentPrefix))
                return false;
        }
    }
    return true;
}

// Copies from the stream's current position, not from its start, and leaves the stream open for
// the caller. The entry also stays open on return; minizip closes it when the next entry is
// started or the archive is closed. The result is 0 on success, and dates.at(index) becomes the
// entry's time.
int WriteFileDataInZipFile(FILE* source, zipFile& archive, const QString& entryName, const QList<QDateTime>& dates,
                           int index)
{
    KQ_ASSERT(source != nullptr && index >= 0 && index < dates.size());
    if (source == nullptr || archive == nullptr || index < 0 || index >= dates.size())
        return -1;
    const zip_fileinfo info = MakeEntryInfo(dates.at(index), false);
    const int started = StartEntry(archive, entryName, info, RemainingBytes(source) >= kZip64Threshold);
    if (started != ZIP_OK) {
        CloseBrokenArchive(archive);
        ShowMessageBox(Translate("Failed to save. WriteFileDataInZipFile()."));
        return started;
    }
    return CopyStreamIntoEntry(source, archive, "Failed to save. WriteFileDataInZipFile(). %1");
}

// Reads the directory up to its first entry and inflates nothing, so damaged entry data is not
// noticed here.
bool IsValidZipFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (archive == nullptr)
        return false;
    const bool valid = unzGoToFirstFile(archive) == UNZ_OK;
    unzClose(archive);
    return valid;
}

bool UnzipToFolder(const QString& zipPath, QStringList& extractedPaths, QString& folder, QString& log,
                   bool intoWorkFolder, const UnzipLimits& limits)
{
    unzFile archive = zipPath.isEmpty() ? nullptr : unzOpen64(QFile::encodeName(zipPath).constData());
    if (archive == nullptr) {
        log += QStringLiteral("[uf==0],");
        return false;
    }
    if (unzGoToFirstFile(archive) != UNZ_OK) {
        unzClose(archive);
        return false;
    }
    unz_global_info64 global {};
    const int counted = unzGetGlobalInfo64(archive, &global);
    if (counted != UNZ_OK) {
        log += QStringLiteral("[unzGetGlobalInfo ret=%1],").arg(counted);
        unzClose(archive);
        return false;
    }
    // Refused before a target folder is chosen, so an archive that declares too many entries
    // leaves nothing on disk.
    if (global.number_entry > uint64_t(limits.maxEntries)) {
        log += QStringLiteral("[too many entries=%1],").arg(global.number_entry);
        unzClose(archive);
        return false;
    }

    QString target;
    if (intoWorkFolder) {
        if (!GetWritableWorkFolder(target))
            log += QStringLiteral("[Create temp folder fail=%1],").arg(target);
    } else {
        target = ZipFolderOf(zipPath);
    }
    // The target must end with "/", because entry paths are appended to it directly. ZipFolderOf
    // adds the slash itself.
    if (target.isEmpty()) {
        log += QStringLiteral("[Failed to create temporary folder.=%1],").arg(target);
        unzClose(archive);
        return false;
    }
    // Set before the first entry is read, so that the caller can name the folder in its error
    // report even if the extraction fails.
    folder = target;

    bool result = true;
    int64_t entryCount = 0;
    uint64_t totalBytes = 0;
    // One byte more than the longest name, so that minizip has room for the closing NUL.
    std::vector<char> nameBuffer(kMaxEntryNameBytes + 1);
    for (;;) {
        unz_file_info64 info {};
        const int got = unzGetCurrentFileInfo64(archive, &info, nameBuffer.data(),
                                                static_cast<uLong>(nameBuffer.size()), nullptr, 0, nullptr, 0);
        if (got != UNZ_OK) {
            log += QStringLiteral("[unzGetCurrentFileInfo ret=%1],").arg(got);
            result = false;
            break;
        }
        // The number in the archive's end record is only its own claim, so the entries actually
        // met are counted too. With a limit of 100 the 101st ends the loop before it is written.
        if (++entryCount > limits.maxEntries) {
            log += QStringLiteral("[too many entries=%1],").arg(entryCount);
            result = false;
            break;
        }
        // The name is built from its stored length, not up to the first NUL, so a NUL inside it
        // stays visible to the check of the raw bytes below.
        const qsizetype nameSize = std::min<qsizetype>(static_cast<qsizetype>(info.size_filename), kMaxEntryNameBytes);
        const QString name = FromLocal8Bit(QByteArray(nameBuffer.data(), nameSize));
        QString relative;
        if (std::memchr(nameBuffer.data(), 0, static_cast<size_t>(nameSize)) != nullptr
            || !ToRelativeEntryPath(name, relative)) {
            log += QStringLiteral("[unsafe entry=%1],").arg(name);
            result = false;
            break;
        }
        if (IsLinkEntry(info)) {
            log += QStringLiteral("[link entry=%1],").arg(name);
            result = false;
            break;
        }

        if (IsFolderEntry(info, name)) {
            if (!MakeFoldersInside(target, relative)) {
                log += QStringLiteral("[MakePath fail=%1],").arg(target + relative);
                result = false;
                break;
            }
        } else {
            if (relative.isEmpty()) {
                log += QStringLiteral("[unsafe entry=%1],").arg(name);
                result = false;
                break;
            }
            totalBytes += info.uncompressed_size;
            const uint64_t maxTotal = uint64_t(limits.maxTotalBytes);
            // The entry's own size is tested as well because a huge value could wrap the sum round
            // to a small one. With a limit of 1000, entries of 600 and 500 bytes stop at the
            // second, before any of it is written.
            if (info.uncompressed_size > maxTotal || totalBytes > maxTotal) {
                log += QStringLiteral("[too large=%1],").arg(name);
                result = false;
                break;
            }
            // Archives need not list folders before their files, so the parents are made here:
            // "a/b/c.txt" has its last slash at 3 and needs "a/b".
            const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
            if (slash > 0 && !MakeFoldersInside(target, relative.left(slash))) {
                log += QStringLiteral("[MakePath fail=%1],").arg(target + relative.left(slash));
                result = false;
                break;
            }
            bool stop = false;
            if (!ExtractFileEntry(archive, target + relative, info.uncompressed_size, extractedPaths, log, stop))
                result = false;
            if (stop)
                break;
        }

        // Reaching the end of the list is the normal way out and leaves the result as the entries
        // made it.
        const int next = unzGoToNextFile(archive);
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (next != UNZ_OK) {
            log += QStringLiteral("[unzGoToNextFile ret=%1],").arg(next);
            result = false;
            break;
        }
    }
    unzCloseCurrentFile(archive);
    unzClose(archive);
    return result;
}

// The kind stays as the caller set it if the file cannot be read. For gzip the content goes to
// gzipTempPath and the path list stays untouched; for zip the files are listed in extractedPaths;
// a plain file is left for the caller to read directly.
bool UnpackPackageFile(const QString& path, const QString& gzipTempPath, int& kind, QStringList& extractedPaths,
                       QString& folder, bool intoWorkFolder)
{
    char magic[2];
    if (!ReadPackageMagic(path, magic))
        return false;
    kind = kPackagePlain;
    if (IsGzipMagic(magic)) {
        kind = kPackageGzip;
        FILE* copy = InflateGzipToFile(path, gzipTempPath);
        if (copy == nullptr)
            return false;
        // A failed close can mean that the last data was not written, so the incomplete copy is
        // removed.
        if (std::fclose(copy) != 0) {
            QFile::remove(gzipTempPath);
            return false;
        }
        return true;
    }
    if (magic[0] == 'P' && magic[1] == 'K') {
        kind = kPackageZip;
        QString log;
        if (UnzipToFolder(path, extractedPaths, folder, log, intoWorkFolder))
            return true;
        WriteErrorLog(QStringLiteral("Failed to read the pac file. Unzip error - %1, log=%2").arg(folder, log),
                      QStringLiteral("W14009"), __FILE__, __LINE__);
        return false;
    }
    if (magic[0] == 's' && magic[1] == 'a') {
        kind = kPackageUnsupported;
        return false;
    }
    return true;
}

// The answer comes from the contents: the archive is unpacked into the work folder, and one
// extracted file with the extension "tmp" is enough. The call therefore writes files, and an
// archive that fails to unpack counts as no match.
bool IsGerberZipFile(const QString& path)
{
    if (!path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return false;
    QStringList extracted;
    QString folder;
    QString log;
    if (!UnzipToFolder(path, extracted, folder, log, true)) {
        WriteErrorLog(QStringLiteral("Failed to read the Gerber zip file. Unzip error - %1, log=%2").arg(folder, log),
                      QStringLiteral("W14009"), __FILE__, __LINE__);
        return false;
    }
    for (const QString& extractedPath : extracted) {
        if (GetFileExtension(GetPathFileName(extractedPath)).compare(QLatin1String("tmp"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ZipExportedFiles(const QString& mainPath, const QStringList& sideFiles, const QStringList& keptFiles,
                      const QStringList& imagePaths)
{
    QStringList files = QStringList{mainPath} + sideFiles + keptFiles;
    // Sorting also decides which of two files with the same name is packed, since
    // AddFilesOncePerName keeps the first.
    files.sort();
    files.removeDuplicates();
    const QString packagePath = ReplaceFileExtension(mainPath, QStringLiteral("zip"));

    const bool written = WritePackageAtomically(
        packagePath, [&](zipFile& archive) { return AddFilesOncePerName(archive, files, imagePaths); });
    if (!written)
        return false;

    // The package itself may carry the main path's name (an export to .zip).
    const QString packageKey = QFileInfo(packagePath).absoluteFilePath();
    for (const QString& file : QStringList{mainPath} + sideFiles) {
        // Runs only after the package is in place, so a failed export keeps its loose files. Kept
        // files are packed but stay on disk, as do the images; if the main path is the package
        // path itself, deleting it would remove the finished package.
        if (QFileInfo(file).absoluteFilePath() != packageKey && !keptFiles.contains(file))
            DeleteFileWide(file);
    }
    return true;
}

} // namespace Quilvane
