#include "Source/Common/ZipPackage.h"

#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

void ReportWriteFailure(const char* text, int64_t count)
{
    WriteErrorLog(QString::fromLatin1(text).arg(count), QStringLiteral("E12016"), __FILE__, __LINE__);
}

// The DOS time fields hold the years 1980 to 2107.
zip_fileinfo MakeEntryInfo(const QDateTime& time, bool folder)
{
    QDateTime local = time.isValid() ? time.toLocalTime() : QDateTime::currentDateTime();
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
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
    info.tmz_date.tm_mon = static_cast<uInt>(local.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(local.date().year());
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = folder ? kFolderEntryAttributes : 0;
    return info;
}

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
    zipClose(archive, nullptr);
    archive = nullptr;
}

// Bytes from the stream's position to its end; 0 when unknown.
int64_t RemainingBytes(FILE* stream)
{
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

// The longest chain of folders (and the file) an entry name may hold.
constexpr int kMaxEntryDepth = 64;
// Entry names in log tags are cut to this many characters.
constexpr int kMaxLoggedNameChars = 260;
// A 32-bit size field with this value defers to the zip64 extra field.
constexpr uint64_t kZip64Marker = 0xFFFFFFFF;
constexpr uint16_t kZip64ExtraId = 0x0001;
// DOS attribute bit of a folder (0x01, read-only, belongs to files too).
constexpr unsigned kDosDirectoryAttribute = 0x10;
// Prefix of the private folder an archive is extracted into before its
// content is moved into place.
constexpr const char* kStagingPrefix = ".unzip-";
// Declared to inflate to this many times its compressed size or more, an
// entry is checked without writing first. Real members rarely pass it; a
// stream of zeros, the usual filler of a forged one, far exceeds it.
constexpr uint64_t kDryRunRatio = 32;

QString LoggedName(const QString& name)
{
    return name.size() <= kMaxLoggedNameChars ? name : name.left(kMaxLoggedNameChars) + QStringLiteral("...");
}

// The entry name as a relative path below the target folder: "\\" counts as
// "/", "." parts are dropped. False for names that could reach outside it:
// absolute names, drive names, ".." parts, embedded NUL characters.
bool ToRelativeEntryPath(const QString& name, QString& relative)
{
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
    if (!kept.isEmpty() && kept.first().size() == 2 && kept.first().at(1) == QLatin1Char(':') &&
        kept.first().at(0).isLetter())
        return false;
    relative = kept.join(QLatin1Char('/'));
    return true;
}

// Whether the archive stores the entry as a symbolic link (Unix-made entries
// keep the file mode in the upper half of the external attributes).
bool IsLinkEntry(const unz_file_info64& info)
{
    const unsigned host = static_cast<unsigned>(info.version >> 8) & 0xFF;
    if (host != 3 && host != 19)
        return false;
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & 0xFFFF;
    return (mode & 0170000) == 0120000;
}

// A folder is named with a trailing "/" (older writers: "\\") or carries the
// DOS folder bit. The program's own folder entries carry 0x01 as well, but
// that bit alone is the read-only mark of a file.
bool IsFolderEntry(const unz_file_info64& info, const QString& name)
{
    return (info.external_fa & kDosDirectoryAttribute) != 0 || name.endsWith(QLatin1Char('/')) ||
           name.endsWith(QLatin1Char('\\'));
}

// Replaces 32-bit size fields marked 0xFFFFFFFF with the 64-bit sizes of the
// central record's zip64 extra field. This minizip leaves the marker in place
// (it would pass a 4 GiB cap as a size just under it). Each 64-bit field is
// present only when its 32-bit field holds the marker, uncompressed size
// first. False when a marked size has no value there.
bool ReadZip64Sizes(const QByteArray& extra, unz_file_info64& info)
{
    const bool uncompressedMarked = info.uncompressed_size == kZip64Marker;
    const bool compressedMarked = info.compressed_size == kZip64Marker;
    if (!uncompressedMarked && !compressedMarked)
        return true;
    const auto* bytes = reinterpret_cast<const uint8_t*>(extra.constData());
    const qsizetype size = extra.size();
    for (qsizetype at = 0; at + 4 <= size;) {
        const uint16_t id = LoadLittleEndian<uint16_t>(bytes + at);
        const qsizetype length = LoadLittleEndian<uint16_t>(bytes + at + 2);
        at += 4;
        if (length > size - at)
            return false;
        if (id != kZip64ExtraId) {
            at += length;
            continue;
        }
        qsizetype field = at;
        for (ZPOS64_T* target : {&info.uncompressed_size, &info.compressed_size}) {
            if (*target != kZip64Marker)
                continue;
            if (field + 8 > at + length)
                return false;
            *target = LoadLittleEndian<uint64_t>(bytes + field);
            field += 8;
        }
        return true;
    }
    return false;
}

// Creates the folders of the relative path below root (which exists and
// ends with "/"), one part at a time. A part that exists must be a real
// folder: a link or a file on the way refuses the path.
bool MakeFoldersInside(const QString& root, const QString& relativeFolder)
{
    QString current = root;
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += part;
        const QByteArray encoded = QFile::encodeName(current);
        struct stat info {};
        if (::lstat(encoded.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
        } else if (::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST) {
            return false;
        } else if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
        current += QLatin1Char('/');
    }
    return true;
}

// Creates a new file for writing; an existing name (a second entry of the
// same name) or a link is refused.
FILE* CreateEntryFile(const QString& path)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

// Writes the current entry (opened raw) into the file, never more than its
// declared size, which the caller has checked against the cap: whatever the
// data holds, the bytes written stay within both. The entry is inflated here
// rather than by minizip, which stops at the declared size and so would let
// data that goes on past it through to the CRC check: output is asked for
// one byte past the declared size, and the entry is refused as soon as it
// comes. A null out checks the entry without writing it. False with its tags
// in the log on a read, inflate or write failure, data longer or shorter than
// declared, or a CRC other than the recorded one.
bool CopyEntryIntoFile(unzFile archive, FILE* out, const unz_file_info64& info, uint64_t& written, QString& log)
{
    const uint64_t declaredSize = info.uncompressed_size;
    const bool deflated = info.compression_method == Z_DEFLATED;
    written = 0;
    if (!deflated && info.compression_method != 0) {
        log += QStringLiteral("[method=%1],").arg(info.compression_method);
        return false;
    }
    if ((info.flag & 1u) != 0) {
        log += QStringLiteral("[encrypted],");
        return false;
    }
    z_stream stream{};
    if (deflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        log += QStringLiteral("[inflateInit],");
        return false;
    }
    std::vector<char> input(kUnzipBufferBytes);
    std::vector<char> output(kUnzipBufferBytes);
    uLong crc = crc32(0, nullptr, 0);
    bool ok = true;
    bool ended = false;
    while (ok && !ended) {
        if (stream.avail_in == 0) {
            const int count = unzReadCurrentFile(archive, input.data(), static_cast<unsigned>(input.size()));
            if (count < 0) {
                log += QStringLiteral("[len=%1],").arg(count);
                ok = false;
                break;
            }
            if (count == 0)
                break;
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = static_cast<uInt>(count);
        }
        const uint64_t room = std::min<uint64_t>(output.size(), declaredSize - written + 1);
        uint64_t produced = 0;
        if (deflated) {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = static_cast<uInt>(room);
            const uInt inputBefore = stream.avail_in;
            const int status = inflate(&stream, Z_NO_FLUSH);
            produced = room - stream.avail_out;
            if (status == Z_STREAM_END) {
                ended = true;
            } else if (status != Z_OK && !(status == Z_BUF_ERROR && stream.avail_in == 0)) {
                log += QStringLiteral("[inflate ret=%1],").arg(status);
                ok = false;
                break;
            } else if (produced == 0 && stream.avail_in == inputBefore) {
                log += QStringLiteral("[inflate stalled],");
                ok = false;
                break;
            }
        } else {
            produced = std::min<uint64_t>(room, stream.avail_in);
            std::memcpy(output.data(), stream.next_in, static_cast<size_t>(produced));
            stream.next_in += produced;
            stream.avail_in -= static_cast<uInt>(produced);
        }
        if (written + produced > declaredSize) {
            log += QStringLiteral("[entry larger than declared=%1],").arg(declaredSize);
            ok = false;
            break;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(output.data()), static_cast<uInt>(produced));
        if (out != nullptr &&
            std::fwrite(output.data(), 1, static_cast<size_t>(produced), out) != static_cast<size_t>(produced)) {
            log += QStringLiteral("[fwrite len=%1],").arg(produced);
            ok = false;
            break;
        }
        written += produced;
    }
    if (deflated)
        inflateEnd(&stream);
    if (!ok)
        return false;
    if (written != declaredSize) {
        log += QStringLiteral("[size mismatch=%1],").arg(written);
        return false;
    }
    // A deflated entry ends only at the end of its stream.
    if (deflated && !ended) {
        log += QStringLiteral("[stream cut],");
        return false;
    }
    if (crc != info.crc) {
        log += QStringLiteral("[crc=%1],").arg(crc, 8, 16, QLatin1Char('0'));
        return false;
    }
    return true;
}

// Whether an entry's output may pass its compressed size so far that it is
// inflated once without writing before it is written: a header that
// understates such data would otherwise have its whole declared size
// written before it is refused.
bool NeedsDryRun(const unz_file_info64& info, const UnzipLimits& limits)
{
    return info.uncompressed_size > uint64_t(std::max<int64_t>(limits.dryRunAboveBytes, 0)) &&
           info.uncompressed_size / std::max<uint64_t>(info.compressed_size, 1) >= kDryRunRatio;
}

// Extracts the current file entry into a new file at path; false ends the
// extraction. written gets the bytes written.
bool ExtractFileEntry(unzFile archive, const QString& path, const unz_file_info64& info, const UnzipLimits& limits,
                      uint64_t& written, QString& log)
{
    written = 0;
    int method = 0;
    int level = 0;
    if (NeedsDryRun(info, limits)) {
        const int opened = unzOpenCurrentFile2(archive, &method, &level, 1);
        if (opened != UNZ_OK) {
            log += QStringLiteral("[unzOpenCurrentFile ret=%1],").arg(opened);
            return false;
        }
        uint64_t checked = 0;
        const bool sound = CopyEntryIntoFile(archive, nullptr, info, checked, log);
        unzCloseCurrentFile(archive);
        if (!sound)
            return false;
    }
    const int opened = unzOpenCurrentFile2(archive, &method, &level, 1);
    if (opened != UNZ_OK) {
        log += QStringLiteral("[unzOpenCurrentFile ret=%1],").arg(opened);
        return false;
    }
    FILE* out = CreateEntryFile(path);
    if (out == nullptr) {
        unzCloseCurrentFile(archive);
        log += QStringLiteral("[!fout],");
        return false;
    }
    bool ok = CopyEntryIntoFile(archive, out, info, written, log);
    if (std::fclose(out) != 0 && ok) {
        log += QStringLiteral("[fclose fail],");
        ok = false;
    }
    const int closed = unzCloseCurrentFile(archive);
    if (closed != UNZ_OK && ok) {
        log += QStringLiteral("[unzCloseCurrentFile ret=%1],").arg(closed);
        ok = false;
    }
    return ok;
}

// One entry as the checking pass found it.
struct CheckedEntry {
    unz_file_info64 info{};
    QString relative;
    bool folder = false;
};

// Reads and checks every entry's record, in archive order, before anything
// is written: names, depth, links, sizes against the cap. False with its
// tags in the log at the first entry that is refused; total gets the sum of
// the files' declared sizes.
bool CheckEntries(unzFile archive, const UnzipLimits& limits, std::vector<CheckedEntry>& entries, uint64_t& total,
                  QString& log)
{
    const uint64_t maxTotal = limits.maxTotalBytes > 0 ? uint64_t(limits.maxTotalBytes) : 0;
    total = 0;
    std::vector<char> nameBuffer(kMaxEntryNameBytes + 1);
    QByteArray extra(kMaxEntryNameBytes, Qt::Uninitialized);
    for (;;) {
        CheckedEntry entry;
        unz_file_info64& info = entry.info;
        const int got =
            unzGetCurrentFileInfo64(archive, &info, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()),
                                    extra.data(), static_cast<uLong>(extra.size()), nullptr, 0);
        if (got != UNZ_OK) {
            log += QStringLiteral("[unzGetCurrentFileInfo ret=%1],").arg(got);
            return false;
        }
        if (int64_t(entries.size()) >= limits.maxEntries) {
            log += QStringLiteral("[too many entries=%1],").arg(entries.size() + 1);
            return false;
        }
        const qsizetype nameSize = std::min<qsizetype>(static_cast<qsizetype>(info.size_filename), kMaxEntryNameBytes);
        const QString name = FromLocal8Bit(QByteArray(nameBuffer.data(), nameSize));
        QString& relative = entry.relative;
        if (std::memchr(nameBuffer.data(), 0, static_cast<size_t>(nameSize)) != nullptr ||
            !ToRelativeEntryPath(name, relative)) {
            log += QStringLiteral("[unsafe entry=%1],").arg(LoggedName(name));
            return false;
        }
        if (relative.count(QLatin1Char('/')) >= kMaxEntryDepth) {
            log += QStringLiteral("[too deep=%1],").arg(LoggedName(name));
            return false;
        }
        if (IsLinkEntry(info)) {
            log += QStringLiteral("[link entry=%1],").arg(LoggedName(name));
            return false;
        }
        entry.folder = IsFolderEntry(info, name);
        if (!entry.folder) {
            if (relative.isEmpty()) {
                log += QStringLiteral("[unsafe entry=%1],").arg(LoggedName(name));
                return false;
            }
            const qsizetype extraSize = std::min<qsizetype>(static_cast<qsizetype>(info.size_file_extra), extra.size());
            if (!ReadZip64Sizes(extra.left(extraSize), info)) {
                log += QStringLiteral("[bad zip64 size=%1],").arg(LoggedName(name));
                return false;
            }
            if (info.uncompressed_size > maxTotal - total) {
                log += QStringLiteral("[too large=%1],").arg(LoggedName(name));
                return false;
            }
            total += info.uncompressed_size;
        }
        entries.push_back(std::move(entry));

        const int next = unzGoToNextFile(archive);
        if (next == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (next != UNZ_OK) {
            log += QStringLiteral("[unzGoToNextFile ret=%1],").arg(next);
            return false;
        }
    }
}

// Extracts the checked entries, in archive order, into the staging folder
// (which ends with "/"), appending the files' relative paths. Stops with
// false and its tags in the log at the first entry that fails.
bool ExtractEntries(unzFile archive, const QString& stage, const UnzipLimits& limits,
                    const std::vector<CheckedEntry>& entries, QStringList& relativeFiles, QString& log)
{
    int position = unzGoToFirstFile(archive);
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index > 0)
            position = unzGoToNextFile(archive);
        if (position != UNZ_OK) {
            log += QStringLiteral("[unzGoToNextFile ret=%1],").arg(position);
            return false;
        }
        const CheckedEntry& entry = entries[index];
        const QString& relative = entry.relative;
        if (entry.folder) {
            if (!MakeFoldersInside(stage, relative)) {
                log += QStringLiteral("[MakePath fail=%1],").arg(LoggedName(relative));
                return false;
            }
            continue;
        }
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        if (slash > 0 && !MakeFoldersInside(stage, relative.left(slash))) {
            log += QStringLiteral("[MakePath fail=%1],").arg(LoggedName(relative.left(slash)));
            return false;
        }
        uint64_t written = 0;
        if (!ExtractFileEntry(archive, stage + relative, entry.info, limits, written, log))
            return false;
        relativeFiles.append(relative);
    }
    return true;
}

// Whether the declared sizes fit on the staging folder's file system with
// limits.keepFreeBytes to spare. An unknown free space lets them through.
bool FitsOnDisk(const QString& stage, uint64_t total, const UnzipLimits& limits, QString& log)
{
    const QStorageInfo storage(stage);
    const int64_t available = storage.isValid() ? storage.bytesAvailable() : -1;
    if (available < 0)
        return true;
    const uint64_t reserve = uint64_t(std::max<int64_t>(limits.keepFreeBytes, 0));
    if (total <= uint64_t(available) && uint64_t(available) - total >= reserve)
        return true;
    log += QStringLiteral("[no room=%1/%2],").arg(total).arg(available);
    return false;
}

// Renames without ever replacing what is at the destination.
bool RenameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace flag: look first.
    struct stat info {};
    if (::lstat(target.constData(), &info) == 0 || errno != ENOENT)
        return false;
    return ::rename(source.constData(), target.constData()) == 0;
}

bool IsRealFolderPath(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct PlannedMove {
    QString from;
    QString to;
};

// Plans how the staged content of from moves into to (both end with "/"): a
// name missing there moves whole; a staged folder meeting a real folder is
// merged into it; anything else that exists there (a file, a link, the
// staging folder itself) is never replaced and refuses the extraction.
bool PlanMoves(const QString& from, const QString& to, const QString& stage, std::vector<PlannedMove>& moves,
               QString& log)
{
    const QStringList names =
        QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString source = from + name;
        const QString target = to + name;
        struct stat info {};
        if (::lstat(QFile::encodeName(target).constData(), &info) != 0) {
            if (errno != ENOENT) {
                log += QStringLiteral("[exists=%1],").arg(LoggedName(target));
                return false;
            }
            moves.push_back({source, target});
            continue;
        }
        if (!S_ISDIR(info.st_mode) || !IsRealFolderPath(source) || target + QLatin1Char('/') == stage) {
            log += QStringLiteral("[exists=%1],").arg(LoggedName(target));
            return false;
        }
        if (!PlanMoves(source + QLatin1Char('/'), target + QLatin1Char('/'), stage, moves, log))
            return false;
    }
    return true;
}

// Moves the staged content into the target folder, all of it or nothing:
// when one move fails, those done are moved back.
bool MoveIntoPlace(const QString& stage, const QString& target, QString& log)
{
    std::vector<PlannedMove> moves;
    if (!PlanMoves(stage, target, stage, moves, log))
        return false;
    for (size_t done = 0; done < moves.size(); ++done) {
        if (RenameWithoutReplacing(moves[done].from, moves[done].to))
            continue;
        log += QStringLiteral("[move fail=%1],").arg(LoggedName(moves[done].to));
        while (done > 0) {
            --done;
            RenameWithoutReplacing(moves[done].to, moves[done].from);
        }
        return false;
    }
    return true;
}

QString ZipFolderOf(const QString& zipPath)
{
    return QFileInfo(ToForwardSlashes(zipPath)).absolutePath() + QLatin1Char('/');
}

// The first two bytes of the file; a shorter file leaves the missing ones 0.
// Files with the extension "zmdr" or "zblc" count as zip packages.
bool ReadPackageMagic(const QString& path, char magic[2])
{
    magic[0] = 0;
    magic[1] = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.read(magic, 2);
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("zmdr"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("zblc"), Qt::CaseInsensitive) == 0) {
        magic[0] = 'P';
        magic[1] = 'K';
    }
    return true;
}

// Pushes a written file's bytes (or a folder's names) to the disk. Without
// it a crash soon after a rename can leave the new name on an empty file.
bool SyncToDisk(const QString& path, int extraFlags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

} // namespace

// Writes a package through a temporary file beside it and puts it in place
// only when it was written completely, reads back as a zip archive and is on
// the disk: a crash leaves the old package or the new one.
bool WritePackageAtomically(const QString& packagePath, const std::function<bool(zipFile&)>& writeEntries)
{
    QTemporaryFile temporary(packagePath + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return false;
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    // A temporary file is private; the package is an ordinary file.
    QFile::setPermissions(temporaryPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    zipFile archive = zipOpen64(QFile::encodeName(temporaryPath).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        QFile::remove(temporaryPath);
        return false;
    }
    bool ok = writeEntries(archive);
    if (archive != nullptr && zipClose(archive, nullptr) != ZIP_OK)
        ok = false;
    ok = ok && IsValidZipFile(temporaryPath) && SyncToDisk(temporaryPath, O_NOFOLLOW);
    if (ok)
        ok = ::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(packagePath).constData()) == 0;
    if (!ok) {
        QFile::remove(temporaryPath);
        return false;
    }
    // The rename itself lasts once the folder is on the disk; the package is
    // complete either way, so a folder that cannot be synced is no failure.
    SyncToDisk(QFileInfo(packagePath).absolutePath(), O_DIRECTORY);
    return true;
}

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
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString fullPath = folderPath + QLatin1Char('/') + name;
        const QFileInfo entry(fullPath);
        // A link is not followed: a link to an enclosing folder would never end.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (!AddFolderToZip(archive, fullPath, contentPrefix, true))
                return false;
        } else if (entry.isFile()) {
            if (!AddFiletoZip(archive, fullPath, fullPath, contentPrefix))
                return false;
        }
    }
    return true;
}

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
    unz_global_info64 global{};
    const int counted = unzGetGlobalInfo64(archive, &global);
    if (counted != UNZ_OK) {
        log += QStringLiteral("[unzGetGlobalInfo ret=%1],").arg(counted);
        unzClose(archive);
        return false;
    }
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
    if (target.isEmpty()) {
        log += QStringLiteral("[Failed to create temporary folder.=%1],").arg(target);
        unzClose(archive);
        return false;
    }
    folder = target;

    // Everything is extracted into a fresh private folder inside the target
    // first, so that no file already there is ever opened, and moved into
    // place only once every entry succeeded. The staging folder is removed
    // whatever happens.
    QStringList relativeFiles;
    bool result = false;
    {
        QTemporaryDir stage(target + QLatin1String(kStagingPrefix) + QStringLiteral("XXXXXX"));
        if (!stage.isValid()) {
            log += QStringLiteral("[Create temp folder fail=%1],").arg(stage.path());
        } else {
            const QString stageRoot = stage.path() + QLatin1Char('/');
            std::vector<CheckedEntry> entries;
            uint64_t total = 0;
            result = CheckEntries(archive, limits, entries, total, log) && FitsOnDisk(stageRoot, total, limits, log) &&
                     ExtractEntries(archive, stageRoot, limits, entries, relativeFiles, log);
            unzCloseCurrentFile(archive);
            result = result && MoveIntoPlace(stageRoot, target, log);
        }
    }
    unzClose(archive);
    if (!result) {
        // A work folder made for this call goes with it.
        if (intoWorkFolder)
            RemoveWorkFolder(target);
        return false;
    }
    for (const QString& relative : relativeFiles)
        extractedPaths.append(target + relative);
    return true;
}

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
        if (QFileInfo(file).absoluteFilePath() != packageKey && !keptFiles.contains(file))
            DeleteFileWide(file);
    }
    return true;
}

} // namespace Quilvane
