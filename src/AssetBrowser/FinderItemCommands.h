#pragma once

#include <QString>

class QMimeData;
class QWidget;

namespace Quilvane {

class FinderInterface;
class LibraryFileEntry;
class QuilvanixInterface;

// What the user does with one entry of the folder view, the same for an
// icon item and a list row: the item's events call these.
class FinderItemCommands {
public:
    // The open-or-import kinds the browser hands to the main window.
    static constexpr int kNoFileKind = -1;

    // The add action's text: "Add as Graphic" for pictures that patterns
    // take, else "Add To Workspace".
    static QString AddActionText(const QString& path);
    // The main window's kind for Add To Workspace; kNoFileKind for none.
    static int WorkspaceFileKind(const QString& path);
    // Add as Graphic or Add To Workspace.
    static void AddToWorkplace(QuilvanixInterface* mainWindow, const QString& path);
    // The folder of path with backslashes, as the clipboard receives it.
    static QString CopyPathText(const QString& path);
    static void CopyPath(const QString& path);
    // A right click on the file (not a folder) opens the item menu.
    static bool FileHasMenu(const QString& path);
    // A left release on the file remembers the drag origin.
    static bool FileStartsDrag(const QString& path);
    // The double click: enters a folder through the browser or opens a file
    // through the main window; refusals are told in a message.
    static void Activate(const LibraryFileEntry& entry, FinderInterface* finder, QuilvanixInterface* mainWindow);
    // The folder a double click on a folder entry goes to.
    static QString FolderTarget(const QString& name, const QString& path);
    // The drag data of an entry: its full path as "text/html" and as a
    // local file address.
    static QMimeData* MakeDragData(const QString& path);
};

} // namespace Quilvane
