#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

// Every temporary file of a running instance lives below its process folder
// (the temporary root + the process id + "/"), one fresh numbered work folder
// per extraction or content copy. Folder paths returned here end with "/".

namespace Quilvane {

// Work-folder numbers: the document library installs its folder counter;
// until it does, a counter of this module that starts at 1000 serves.
using FolderNumberSource = std::function<int()>;
void SetFolderNumberSource(FolderNumberSource source);

// The interface layer installs a folder chooser (title, start folder → the
// chosen folder or ""). Without one (batch runs, tests) nobody can be asked
// for a temporary folder, and the lack of one is reported instead.
using TempFolderChooser = std::function<QString(const QString& title, const QString& startFolder)>;
void SetTempFolderChooser(TempFolderChooser chooser);

// Writes a test file of a fresh name ("checkpermissions-XXXXXX.txt") into
// the folder (which ends with "/"), reads it back and deletes it; failure
// tags go to the log. Only for the program's own folders: a save asks
// GetWriteAccessProblem, which writes nothing.
bool CheckReadWritePermission(const QString& folder, QString& log);

// The platform's per-user application data location + "/".
QString GetDefaultDataFolder();

// The program's own temporary root: the system temporary folder +
// "/<application>-<user id>/", private to the user. Created on demand;
// "" when it cannot be made or is not a private folder of this user.
QString GetTempRootFolder();

// The temporary root + the process id + "/"; with ensure set, the folder is
// also created and checked, asking for another folder when that fails.
QString GetProcessDataFolder(bool ensure);

// Makes a fresh, empty, writable work folder below the process folder.
bool GetWritableWorkFolder(QString& path);
QString GetWorkFolder();
// Removes a work folder with its content: only a real folder below this
// process's folder, never through a link; anything else is left alone.
// False when nothing was removed.
bool RemoveWorkFolder(const QString& folder);
// Removes the work folder that holds copyPath, the unpacked copy of
// openedPath; nothing when the copy is the opened file itself or its folder
// holds the opened file.
bool RemoveWorkCopy(const QString& openedPath, const QString& copyPath);

// A fresh work folder + the file name of path + ".tmp"; path + ".tmp" when
// no work folder can be made.
QString MakeTempFilePath(const QString& path);
// A fresh work folder + the file name of path; the bare file name when no
// work folder can be made.
QString MakeWorkCopyPath(const QString& path);
// A fresh work folder + the file name of path; "" when none can be made.
QString GetFilePathForMakeContentToFile(const QString& path);

// Asks until a writable temporary folder is chosen; returns it ("/temp/"
// below the chosen folder). Without a folder chooser the failure is
// reported with "E12014" and "" comes back.
QString AskTempFolder(const QString& startFolder);

QString GetTempCopyFolder();
bool EnsureTempCopyFolder();
void RemoveTempCopyFolder();

QString GetAssetsFolderPath();
// A file the program ships, by its path relative to both folders: the assets
// folder's copy, put there from the read-only data folder when the assets
// folder lacks it (the user may change that copy; the shipped one stays as
// it is); the data folder's own when it cannot be put there; "" without
// either.
QString PrepareAssetsCopy(const QString& relativePath);
// Puts the library files the program ships (the default avatar in the
// avatar folder, the start project in the garment folder) into the assets
// folder where they are missing, as an installation does, so that the
// asset browser shows them; a file the user has there stays as it is.
// The number of files copied.
int InstallShippedLibrary();
QString GetButtonPresetFolder();
QString GetRenderTempFolder();

// The autosave folder: the last-used folder of the autosave kind (by default
// the assets folder's "Autosave/"), ending with "/".
QString GetAutosaveFolder();
// This instance's autosave folder, ending with "/": autosave folder + process
// id, or + process id + "-" + a number when a folder of that name is there
// already (a later run can have the id of one that crashed, for example as
// process 1 of a container). The first call makes it and takes its lock
// file ("instance.lock"), held while the instance runs: the lock, not the
// id, tells a running instance's autosave from a dead one's. A null string
// when it cannot be made or a link stands in its place.
QString GetAutosaveProcessFolder();
// Gives the lock up and removes this instance's autosave folder; a folder
// this instance did not make is never touched.
void RemoveAutosaveProcessFolder();

// At start-up: autosaves of instances that no longer run, oldest first
// ("autosave.ZPrj" of a folder, else its "autosave.vadi"). An instance that
// holds its folder's lock runs, wherever it runs and whatever its id;
// a folder without a lock file (written before the lock came, or being
// made this moment) counts as running while a process of this program has
// the id of its name (runningIds, the decimal ids of the other processes of
// this program). Folders of dead instances without an autosave file are
// deleted. The user chooses the autosave folder, so only real folders (no
// links) named by a process id are touched.
bool FindRecoverableAutosaves(QStringList& paths);
bool FindRecoverableAutosaves(const QString& autosaveFolder, QStringList& paths);
bool FindRecoverableAutosaves(const QString& autosaveFolder, const QStringList& runningIds, QStringList& paths);
// Removes the process folder that holds a recovered autosave file: only a
// real folder named by a process id, never through a link. False when
// nothing was removed.
bool RemoveAutosaveFolderOf(const QString& autosavePath);
// An autosave the user declined goes into the desktop's trash with its
// folder, where it can still be got back; where there is no trash it stays
// and the next start offers it again. True when it was moved.
bool TrashAutosaveFolderOf(const QString& autosavePath);

// Removes the process folders (named by a process id) of instances that no
// longer run, never the parent itself and never through a link. Returns the
// number of folders removed.
int RemoveStaleProcessFolders();
int RemoveStaleProcessFolders(const QString& parentFolder);

// The id of this process, and whether a process of that id runs.
int64_t GetCurrentProcessId();
bool IsProcessRunning(int64_t processId);

// What the checked opening needs of a container-file reader.
class ContainerContentReader {
public:
    virtual ~ContainerContentReader() = default;
    // True when the file has the current container form.
    virtual bool IsHeaderValid() const = 0;
    virtual bool ReadContent(QByteArray& content) = 0;
};
// Makes the reader over a path (the container file with its access kind and
// file type, mode "r").
using ContainerReaderFactory = std::function<std::unique_ptr<ContainerContentReader>(const QString& path)>;

// Puts the content of a container file (or the whole file, for the older
// form) into a fresh work folder under the file's own name. contentPath is
// that copy, usedContentCopy whether it was made; false with tags in the log
// on failure.
bool CreateKqFileChecked(const QString& path, const ContainerReaderFactory& openReader, QString& contentPath,
                         bool& usedContentCopy, QString& log);

} // namespace Quilvane
