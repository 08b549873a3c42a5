#include "AssetBrowser/FinderItemCommands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <array>
#include <utility>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "AssetBrowser/LibraryFileKinds.h"
#include "FileType.h"
#include "QuilvanixInterface.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ZipPackage.h"

namespace Quilvane {

namespace {

// The item's messages are plain information boxes.
constexpr int kInformationMessage = 0;
// Only entries listed from the local folders are activated.
constexpr int kLocalEntryType = 1;

const QString kParentEntryName = QStringLiteral("..");

// The kinds Add To Workspace opens; "zip" is handled apart (a Gerber zip
// adds nothing).
constexpr std::array<std::pair<const char*, int>, 10> kWorkspaceKinds = {{
    {"avt", FileType::Avatar},
    {"pacx", FileType::Pacx},
    {"pac", FileType::Garment},
    {"vadi", FileType::Garment},
    {"zprj", FileType::Project},
    {"dxf", FileType::Dxf},
    {"dae", FileType::Collada},
    {"obj", FileType::Obj},
    // An STL mesh goes in as an avatar, like an avatar file.
    {"stl", FileType::Avatar},
    {"zacs", FileType::Accessory},
}};

QString Translated(const char* text)
{
    return QCoreApplication::translate("FinderItemCommands", text);
}

void ShowItemMessage(const char* text)
{
    ShowTypedMessageBox(Translated(text), kInformationMessage);
}

// A drive ("C:", "C:\", "C:/") or the file system's root: the browser lists
// no folder above its favourites' drives.
bool IsRootFolder(const QString& folder)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]?$"));
    if (folder == QLatin1String("/") || drive.match(folder).hasMatch())
        return true;
    const QFileInfo info(folder);
    return info.isDir() && info.isRoot();
}

QString ExtensionOf(const QString& path)
{
    return GetFileExtension(GetPathFileName(path)).toLower();
}

} // namespace

QString FinderItemCommands::AddActionText(const QString& path)
{
    return IsSupportedImageExtension(ExtensionOf(path)) ? Translated("Add as Graphic") : Translated("Add To Workspace");
}

int FinderItemCommands::WorkspaceFileKind(const QString& path)
{
    const QString extension = ExtensionOf(path);
    if (extension == QLatin1String("zip"))
        return IsGerberZipFile(path) ? kNoFileKind : FileType::Obj;
    for (const auto& [kindExtension, kind] : kWorkspaceKinds) {
        if (extension == QLatin1String(kindExtension))
            return kind;
    }
    return kNoFileKind;
}

void FinderItemCommands::AddToWorkplace(QuilvanixInterface* mainWindow, const QString& path)
{
    if (mainWindow == nullptr || path.isEmpty())
        return;
    if (IsSupportedImageExtension(ExtensionOf(path))) {
        // The pattern editor takes the image as the graphic the next 2D
        // click places.
        mainWindow->InsertPrintTexture(path, -1);
        return;
    }
    const int kind = WorkspaceFileKind(path);
    if (kind != kNoFileKind)
        mainWindow->OpenFileOfKind(static_cast<unsigned int>(kind), path, false);
}

QString FinderItemCommands::CopyPathText(const QString& path)
{
    QString folder = GetPathFolder(path);
    return folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void FinderItemCommands::CopyPath(const QString& path)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(CopyPathText(path));
}

bool FinderItemCommands::FileHasMenu(const QString& path)
{
    return IsAssetMenuExtension(ExtensionOf(path));
}

bool FinderItemCommands::FileStartsDrag(const QString& path)
{
    const QString extension = ExtensionOf(path);
    return IsOpenableExtension(extension) || IsSupportedImageExtension(extension);
}

QString FinderItemCommands::FolderTarget(const QString& name, const QString& path)
{
    if (name != kParentEntryName)
        return path;
    // The path of ".." in folder B of A is A/B/..: dropping "/B/.." gives A.
    QString target = path;
    for (int section = 0; section < 2; ++section) {
        const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        target.truncate(slash);
    }
    if (target.isEmpty() && path.startsWith(QLatin1Char('/')))
        return QStringLiteral("/");
    if (target.size() == 2 && target.at(1) == QLatin1Char(':'))
        target += QLatin1Char('\\');
    return target;
}

void FinderItemCommands::Activate(const LibraryFileEntry& entry, FinderInterface* finder,
                                  QuilvanixInterface* mainWindow)
{
    if (entry.type != kLocalEntryType || entry.path.isEmpty())
        return;
    const bool parentEntry = entry.name == kParentEntryName;
    if (parentEntry || FinderFile::IsDirectoryPath(entry.path)) {
        const QString target = FolderTarget(entry.name, entry.path);
        if (IsRootFolder(target)) {
            ShowItemMessage("Cannot move to the root folder.");
            return;
        }
        if (!FinderFile::IsDirectoryPath(target))
            return;
        if (!FinderFile::IsReadablePath(target) || !QDir(target).isReadable()) {
            ShowItemMessage("No read permission.");
            return;
        }
        if (finder != nullptr) {
            // The browser resolves ".." itself: the entry keeps its path.
            FavoriteEntry favorite;
            favorite.name = entry.name;
            favorite.type = entry.type;
            favorite.path = entry.path;
            finder->OpenEntry(favorite);
        }
        return;
    }
    if (!FinderFile::IsFilePath(entry.path))
        return;
    const QString extension = GetFileExtension(entry.name).toLower();
    if (IsOpenableExtension(extension)) {
        if (mainWindow != nullptr)
            mainWindow->OpenFileFromPath(entry.path, false, false);
    } else if (IsSupportedImageExtension(extension)) {
        ShowItemMessage("Please apply the image directly onto a Pattern.");
    } else {
        ShowItemMessage("File type not supported.");
    }
}

QMimeData* FinderItemCommands::MakeDragData(const QString& path)
{
    // The path as HTML text, and as a local file address too: the program's
    // drop targets take paths only from addresses, never from HTML text.
    auto* data = new QMimeData;
    data->setHtml(path);
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

} // namespace Quilvane
