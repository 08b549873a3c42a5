#pragma once

#include <QString>
#include <QStringList>

// Path texts: taking paths apart and putting them together. No file access
// unless a function says so. Paths use "/" between folders; folder paths made
// here end with "/".

namespace Quilvane {

// File name part of a path ("\\" counts as a separator, as stored paths may
// use it).
QString GetFileName(const QString& path);

// Folder of a file + "/" ("\\" counts as a separator).
QString GetFileDirectory(const QString& path);

// Last "/"-separated part without the text from its last "." on; "" for an
// empty path.
QString GetBaseNameFromPath(const QString& path);

// Text after the last "."; the whole name when it has no "."; "" for "".
QString GetFileExtension(const QString& name);

// Text after the last "."; "" when there is none.
QString GetFileExtensionIfAny(const QString& name);

// Text before the last "."; the whole name when it has no "." or its only "."
// is the first character.
QString RemoveFileExtension(const QString& name);

// The path with the extension of its file name replaced (the extension is
// given without "."). Only a "." of the file-name part counts: a file name
// without an extension gets "." + extension appended, so the result always
// names a file in the same folder. "" for an empty path.
QString ReplaceFileExtension(const QString& path, const QString& extension);

// Absolute folder + "/" + complete base name + suffix + "." + extension
// (coat.obj with "_1" gives <folder>/coat_1.obj).
QString AddFileNameSuffix(const QString& path, const QString& suffix);

// Every "\\" replaced by "/"; "" for an empty path.
QString ToForwardSlashes(const QString& path);

// Folder of the program file + "/".
QString GetApplicationDirPath();

// The folders where the read-only data may be, in the order they are tried:
// the folder named by the environment variable QV_DATA_DIR alone when it is
// not empty (it overrides the others), else <program folder>/../share/quilvanix
// (an installation) and <program folder>/quilvanix-data (the build tree,
// which links it to the source tree's data folder; a name that the test
// programs one folder down do not take for an installation).
QStringList GetReadOnlyDataSearchFolders();
// The first of those folders that exists, + "/"; "" when none does, so
// nothing is read from an arbitrary folder.
QString GetReadOnlyDataPath();
// The read-only data folder, or the program folder without one: where the
// shipped presets are looked for.
QString GetReadOnlyDataPathOrProgramFolder();

// Index of the first path whose file name equals the name exactly; the number
// of paths when none does.
int IndexOfFileName(const QString& name, const QStringList& paths);

// Text after the last "/" (the whole path without "/"; "" when the path ends
// with "/" or is empty).
QString GetPathFileName(const QString& path);

// The path up to and including its last "/"; "" without "/".
QString GetPathFolder(const QString& path);

// After dropping one trailing "/", the text before the last "/": a/b/c and
// a/b/c/ give a/b, /abc gives "". A path without "/" is returned whole.
QString GetParentPath(const QString& path);

// GetParentPath applied n times (the path itself for n <= 0).
QString GetAncestorPath(const QString& path, int n);

// Text between the first and the last double quote; after the only one when
// there is one; unchanged without any.
QString StripQuotes(const QString& text);

// Environment variable PUBLIC, or ALLUSERSPROFILE when PUBLIC is unset or
// empty; no "/" added, may be empty.
QString GetPublicFolderPath();

// Home folder + "/Documents/".
QString GetDocumentsFolderPath();

// Home folder + "/".
QString GetHomeFolderPath();

// Assets folder + "Render/TempFiles/" + process id + "/", not created.
QString GetRenderTempFolderPath();

} // namespace Quilvane
