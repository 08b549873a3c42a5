#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <functional>

#include <minizip/zip.h>

// Zip packages: writing files and folder trees as entries of an archive that
// the caller opened, extracting an archive into a folder, and sorting a
// package file into its kind. Entry names are relative paths with "/"
// between folders, stored as local 8-bit text.

namespace Quilvane {

// Package kinds, by the first two bytes of a package file.
enum PackageKind : int {
    kPackagePlain = 0, // anything else: read unchanged
    kPackageGzip = 2, // 1F 8B: inflated into a temporary copy
    kPackageZip = 3, // "PK": extracted into a folder
    kPackageUnsupported = 4, // "sa": a kind this version does not read
};

// Bounds on what one extraction may write, against archives built to fill
// the disk: the number of entries and the bytes written in all. Every
// entry's 64-bit size is checked before the first is written: their sum
// against the cap and against the free space of the target, less
// keepFreeBytes. No entry is ever written beyond its size, whatever its data
// holds, and one that is larger than dryRunAboveBytes and declares far more
// than its compressed size is inflated once without writing first, so that
// data longer than declared is refused before any of it is on the disk.
struct UnzipLimits {
    int64_t maxEntries = 100000;
    int64_t maxTotalBytes = int64_t(4) << 30;
    int64_t keepFreeBytes = 0;
    int64_t dryRunAboveBytes = int64_t(1) << 20;
};

// Adds the file as one entry named prefix + the last "/"-separated part of
// nameSource. False when the file cannot be opened or read, or the entry
// cannot be started or written. When the entry cannot be started the archive
// is closed and archive becomes null: nothing may write into it again.
bool AddFiletoZip(zipFile& archive, const QString& filePath, const QString& nameSource, const QString& prefix);
bool AddFiletoZip(zipFile& archive, const QString& filePath, const QString& prefix);

// Adds a folder tree (sorted by name ignoring case, hidden entries and links
// left out). With withFolderEntry the folder is stored as its own folder
// entry (prefix + folder name + "/") before its contents. Stops with false
// at the first entry that cannot be added.
// Adds the files, then the images that exist, one entry per file name (the
// first path of a name wins; a missing image is left out). False when an
// entry cannot be written.
bool AddFilesOncePerName(zipFile& archive, const QStringList& files, const QStringList& imagePaths);
bool AddFolderToZip(zipFile& archive, const QString& folderPath, const QString& prefix, bool withFolderEntry);

// Copies the stream from its current position to its end into a new entry
// stamped with dates[index]. 0 on success, non-zero on failure. The stream
// and the entry stay open.
int WriteFileDataInZipFile(FILE* source, zipFile& archive, const QString& entryName, const QList<QDateTime>& dates,
                           int index);

// Writes a package through a temporary file beside packagePath, filled by
// writeEntries (which may close the archive and null it on a broken entry),
// and puts it in place only when it was written completely and reads back as
// a zip archive: a failure leaves the old file untouched.
bool WritePackageAtomically(const QString& packagePath, const std::function<bool(zipFile&)>& writeEntries);

// True when the file opens as a zip archive and has a first entry.
bool IsValidZipFile(const QString& path);

// Extracts every entry into the zip file's own folder, or into a fresh work
// folder with intoWorkFolder. Appends the extracted files' paths (archive
// order) and sets folder to the one used; failure tags go to the log. Each
// file's folders are created. A folder entry is named with a trailing "/" or
// carries the DOS folder attribute (0x10); any other entry is a file.
// All or nothing: the entries are extracted into a private folder inside the
// target and moved into place only when every one succeeded. On failure
// nothing the call made is left (a work folder made for it included) and no
// path is appended. Refused, ending the extraction with false:
// - an entry that would land outside the folder (an absolute name, a ".."
//   part, a link), more than 64 levels deep, or named twice;
// - the limits;
// - a name that exists in the target as a file or link (the archive itself
//   too): nothing there is ever replaced. An existing folder is kept, and
//   the package's files are added into it.
bool UnzipToFolder(const QString& zipPath, QStringList& extractedPaths, QString& folder, QString& log,
                   bool intoWorkFolder, const UnzipLimits& limits = UnzipLimits());

// Sorts the file by its first two bytes, sets the kind, and inflates a gzip
// file into gzipTempPath or extracts a zip package. False when the file
// cannot be read, cannot be unpacked, or is of the unsupported kind.
bool UnpackPackageFile(const QString& path, const QString& gzipTempPath, int& kind, QStringList& extractedPaths,
                       QString& folder, bool intoWorkFolder);

// True for a file whose name ends with ".zip" (any case) holding an entry
// with the extension "tmp" (any case). Extracts into a fresh work folder.
bool IsGerberZipFile(const QString& path);

// Packs the exported file with its side files, the kept files and the image
// files into a zip beside it (the main path with the extension "zip"). Once
// the package is complete, the main path and the side files are deleted; the
// kept files never are.
bool ZipExportedFiles(const QString& mainPath, const QStringList& sideFiles, const QStringList& keptFiles,
                      const QStringList& imagePaths);

} // namespace Quilvane
