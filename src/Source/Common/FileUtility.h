#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

#include "Simulation/Base/MathTypes.h"

// Files and folders: existence checks, opening C streams with any Unicode
// path, creating, copying and listing folder trees, whole-file writes that
// never leave a half-written file, and finding a referenced file again after
// its document moved.

namespace Quilvane {

// True when the path is not empty and names an existing regular file.
bool FileExists(const QString& path);
// True when the path is not empty and names an existing folder.
bool FolderExists(const QString& path);
// True when the path, with the links of its existing part resolved, is the
// folder itself or lies below it (the path need not exist).
bool IsSameOrInside(const QString& path, const QString& folder);

// A C stream on the path (mode as for fopen: "rb", "wb", "wb+", "r", "w");
// none on failure or for an empty path.
FILE* OpenFileWide(const QString& path, const char* mode);

// Opens a file that a document, a setting or the user names, "rb", only when
// it is a regular file of at most maxBytes: never a folder, device or pipe
// (opening a pipe would wait for a writer for ever). The checks are made on
// the opened file, so the path cannot change between check and read. Null
// otherwise; a file that exists but is refused is named in a log line.
FILE* OpenRegularFileForReading(const QString& path, qint64 maxBytes);
// The whole content of such a file; false (bytes emptied) when it is refused,
// cannot be read or has grown past maxBytes since it was opened.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

// Opens the path "rb"; fileName receives the file-name part of the path.
FILE* OpenFileForReading(const QString& path, QString& fileName);

// Removes the file, clearing its read-only state first. False for "" and
// when the file did not exist or could not be removed. A symbolic link is
// removed itself; its target is never touched.
bool RemoveFileForced(const QString& path);

// Deletes the file (never a folder): 0 on success, -1 on failure.
int DeleteFileWide(const QString& path);

// Creates the folder and every missing parent; whether it exists afterwards.
bool MakePath(const QString& folder);

// Copies a file (failing when the target exists) or a whole folder tree
// (hidden entries included). Refuses a root folder as target and a target
// inside the source tree. Links to folders are not followed. Stops at the
// first failure.
bool CopyFolderRecursively(const QString& source, const QString& target);

// Copies every file of the source folder into the target folder (an existing
// target file is replaced only when replace is set, else kept), then every
// sub-folder the same way. Same refusals as CopyFolderRecursively.
bool CopyFolderContents(const QString& source, const QString& target, bool replace);

// Writes the bytes as the whole file, creating the parent folder when
// missing. The old file is replaced only once every byte was written, so a
// failure leaves it untouched. A read-only file is overwritten and keeps
// its mode, as does any file replaced. A null QByteArray gives false.
bool WriteBytesToFile(const QString& path, const QByteArray& bytes);
bool WriteBytesToFile(const QString& path, const std::string& bytes);

// Writes length bytes as the whole file (the folder must exist); false when
// the file cannot be written completely, the old file then stays as it was.
bool WriteBufferToFile(const QString& path, const char* bytes, qsizetype length);

// Replaces a path that names no file by an existing one found in the search
// folders: each folder F, then F + the digest folder of the recorded path
// (its MD5 hex digest) + "/", last the shipped topstitch image folder. In a
// candidate folder C the file is looked for as C + file name, then as C +
// "/" + the last folder of the recorded path + "/" + file name. The path is
// left unchanged when nothing is found.
void ResolveMissingFilePath(QString& path);
void ResolveMissingFilePath(QString& path, const QString& searchFolder);
void ResolveMissingFilePath(QString& path, const QStringList& searchFolders);

// The regular file that a document names as lying in the folder: only the
// file-name part of the recorded name counts ("\\" is a separator too), the
// exact name first, then one differing in letter case. Never a link, never
// "." or "..", and the result lies inside the folder. "" when there is none.
QString FindFileInFolder(const QString& folder, const QString& recordedName);

// The log gets "[IsReadableFilePath=<path>]," and, on failure, the reason.
// True when a regular file is at the path and opens for reading.
bool IsReadableFilePath(const QString& path, QString& log);

// 0 when a file with content is at the path. Otherwise shows "Failed to load.
// Invalid file path." (no file) or "Failed to load. Corrupted File." (an empty
// file) and returns 1.
int CheckLoadableFile(const QString& path);

// Why a file cannot be saved at the path ("<path or folder>: <the system's
// error text>"), or "" when it can: its folder must exist and take new
// files, and an existing file must be writable. Nothing is written to find
// out. folderMissing tells a folder that does not exist from one that
// refuses.
QString GetWriteAccessProblem(const QString& path, bool* folderMissing = nullptr);

// Whether a file can be written at the path (GetWriteAccessProblem finds
// nothing). False for a path without a folder.
bool IsWritableFilePath(const QString& path);

// Whether the folder part of the path (up to its last "/") takes new files;
// false when the path is empty or has no folder part.
bool IsFolderWritable(const QString& path);

// The file exists, has size 0 and is readable.
bool IsEmptyReadableFile(const QString& path);

// Twelve characters "r", "w", "x" or "-" for the owner, the user, the group
// and others.
QString GetPermissionString(const QString& path);

// ListFilesRecursively modes: folders after their contents (the order of a
// recursive removal), folders before their contents, or files of the top
// folder only (any other number).
constexpr int kListFoldersAfterContents = 0;
constexpr int kListFoldersBeforeContents = 0x2000000;

// Appends the entries below the folder (hidden ones included) in the order
// the file system gives: files, and folders as the mode says. A symbolic
// link is listed as an entry of its own and never entered, so a caller that
// removes the listed entries never reaches outside the folder. Always true.
bool ListFilesRecursively(const QString& folder, QStringList& list, int mode);

// Orders the paths from the oldest to the newest last-modified time. Paths of
// the same time keep their order; none is dropped. Always true.
bool SortFilesByModifiedTime(QStringList& paths);

// Reads up to the first CR or LF, then past every further CR and LF, and
// leaves the stream at the next other character (or at the end).
void SkipLineEnds(FILE* file);

// Copies a whole C stream into a gzip stream (and back) in 16384-byte
// pieces; false on a read error or a short write.
bool GzipFileToStream(FILE* file, gzFile stream);
bool GunzipStreamToFile(gzFile stream, FILE* file);

// Debug text files: the title line, then "index i: value+1" per integer, or
// "x: " and the coordinates (6 significant digits) per point.
bool WriteIndexListText(const QString& path, const QString& title, const std::vector<int>& values);
bool WritePointListText(const QString& path, const QString& title, const std::vector<vec2>& points);
bool WritePointListText(const QString& path, const QString& title, const std::vector<vec3>& points);

} // namespace Quilvane
