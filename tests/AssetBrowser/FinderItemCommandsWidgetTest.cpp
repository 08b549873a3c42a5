/*
 * Checks what a browser item does when it is added to the workspace, double-clicked, dragged or
 * asked for its path. The tests call the static functions of FinderItemCommands with a path or a
 * LibraryFileEntry and read the effects from recorders: the call strings of the main window
 * double, the entries kept by RecordingFinder and the messages behind Messages(). Real files are
 * written to a temporary folder where a test opens or adds them, while the text-only checks use
 * made-up paths. The recorders gather over several calls, so a test either clears them between
 * steps or compares with the total so far.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "AssetBrowser/BrowserTestDoubles.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderItemCommands.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "FileType.h"
#include "QuilvanixInterface.h"
#include "Source/GuiBase/ViewDrops.h"
#include "support/TestEnvironment.h"
#include "support/ZipBuilder.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Stands for the browser: keeps the folders it was asked to open.
class RecordingFinder : public QuilvanixTest::IdleFinder {
public:
    void OpenEntry(const FavoriteEntry& entry) override { opened.push_back(entry); }

    // In the order of the calls. Nothing empties it during a test, so a later check compares with
    // everything opened so far.
    std::vector<FavoriteEntry> opened;
};

// GoogleTest builds a new fixture for each test, so the folder starts empty and neither double
// carries calls over from another test.
class FinderItemCommandsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Only joins the name to the folder and creates nothing, which lets a test name a file that is
    // not there.
    QString Path(const QString& name) const { return folder.filePath(name); }

    // The one default byte is enough for tests that go by the extension. The destructor of QFile
    // closes the file on return, so the bytes are written out before the caller uses the path.
    QString Write(const QString& name, const QByteArray& bytes = QByteArray("x")) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    // The content is the same for each archive; the member's name is what the zip test varies.
    QString WriteZip(const QString& name, const QByteArray& member) const
    {
        return Write(name, QuilvanixTest::BuildZip({QuilvanixTest::MakeZipEntry(member, "data")}));
    }

    // Type 1 is the type that Activate acts on here. The double-click test changes it to 2 and
    // then expects nothing to happen.
    static LibraryFileEntry EntryOf(const QString& name, const QString& path)
    {
        LibraryFileEntry entry;
        entry.name = name;
        entry.type = 1;
        entry.path = path;
        return entry;
    }

    QTemporaryDir folder;
    QuilvanixTest::RecordingMainWindow mainWindow;
    RecordingFinder finder;
};

// Each row is checked twice: WorkspaceFileKind must give the kind, and AddToWorkplace must pass
// that kind and the path to the main window. The upper-case b.STL gets the same kind as a.avt. For
// k.txt and l.fbx there is no kind, so the main window must not be called at all.
TEST_F(FinderItemCommandsTest, AddToWorkspaceOpensTheKindOfTheExtensionAndPicturesBecomeGraphics)
{
    struct Case {
        QString name;
        int kind;
    };
    const std::vector<Case> cases = {
        {"a.avt", FileType::Avatar},
        {"b.STL", FileType::Avatar},
        {"c.pacx", FileType::Pacx},
        {"d.pac", FileType::Garment},
        {"e.vadi", FileType::Garment},
        {"f.zprj", FileType::Project},
        {"g.dxf", FileType::Dxf},
        {"h.dae", FileType::Collada},
        {"i.obj", FileType::Obj},
        {"j.zacs", FileType::Accessory},
        {"k.txt", FinderItemCommands::kNoFileKind},
        {"l.fbx", FinderItemCommands::kNoFileKind},
    };
    for (const Case& item : cases) {
        const QString path = Write(item.name);
        EXPECT_EQ(FinderItemCommands::WorkspaceFileKind(path), item.kind) << item.name.toStdString();
        // The double appends to its list, so without this the comparison would also see the calls
        // of the rows before.
        mainWindow.calls.clear();
        FinderItemCommands::AddToWorkplace(&mainWindow, path);
        // For b.STL, whose kind is 4, this is "kind 4", the full path and a closing 0. The path is
        // filled in last, so a percent sign in it cannot be taken for a place marker.
        const QStringList expected = item.kind == FinderItemCommands::kNoFileKind
                                         ? QStringList()
                                         : QStringList{QStringLiteral("kind %1 %2 0").arg(item.kind).arg(path)};
        EXPECT_EQ(mainWindow.calls, expected) << item.name.toStdString();
    }
    // The code values the main window's kinds are known by.
    EXPECT_EQ(FinderItemCommands::WorkspaceFileKind(Path("b.STL")), 4);

    mainWindow.calls.clear();
    // A picture takes another way: the main window gets one graphic call, ending in -1, and no
    // kind call. The extension is matched here too although it is in upper case.
    const QString picture = Write("print.JPG");
    FinderItemCommands::AddToWorkplace(&mainWindow, picture);
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("graphic %1 -1").arg(picture)});
    // Covers the whole test: even the unsupported extensions are passed over without a message,
    // unlike on a double click.
    EXPECT_EQ(Messages().Count(), 0);
}

// For a zip the extension alone does not decide. Both archives hold one member with equal content,
// and the one with PIECES.TMP counts as a Gerber package, which has no kind and is not added.
TEST_F(FinderItemCommandsTest, AZipIsAnObjArchiveUnlessItIsAGerberPackage)
{
    const QString objects = WriteZip("shirt.zip", "shirt.obj");
    const QString gerber = WriteZip("pieces.zip", "PIECES.TMP");
    EXPECT_EQ(FinderItemCommands::WorkspaceFileKind(objects), 12);
    EXPECT_EQ(FinderItemCommands::WorkspaceFileKind(gerber), FinderItemCommands::kNoFileKind);

    // The refused archive goes first, so the empty list proves the refusal and the check after the
    // second call needs no clearing in between.
    FinderItemCommands::AddToWorkplace(&mainWindow, gerber);
    EXPECT_TRUE(mainWindow.calls.isEmpty());
    FinderItemCommands::AddToWorkplace(&mainWindow, objects);
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("kind 12 %1 0").arg(objects)});
    EXPECT_EQ(Messages().Count(), 0);
}

// The test writes none of these files, so the answers have to come from the text of the path
// alone.
TEST_F(FinderItemCommandsTest, MenuTextAndMenuAndDragKindsFollowTheExtension)
{
    EXPECT_EQ(FinderItemCommands::AddActionText("C:/a/Print.PNG"), QStringLiteral("Add as Graphic"));
    EXPECT_EQ(FinderItemCommands::AddActionText("C:/a/shirt.obj"), QStringLiteral("Add To Workspace"));

    EXPECT_TRUE(FinderItemCommands::FileHasMenu("C:/a/shirt.obj"));
    EXPECT_TRUE(FinderItemCommands::FileHasMenu("C:/a/print.png"));
    EXPECT_TRUE(FinderItemCommands::FileHasMenu("C:/a/mesh.stl"));
    EXPECT_FALSE(FinderItemCommands::FileHasMenu("C:/a/notes.txt"));
    // A folder name with a dot is not the file's extension.
    EXPECT_FALSE(FinderItemCommands::FileHasMenu("C:/a.obj/notes"));

    EXPECT_TRUE(FinderItemCommands::FileStartsDrag("C:/a/avatar.avt"));
    EXPECT_TRUE(FinderItemCommands::FileStartsDrag("C:/a/print.tga"));
    EXPECT_FALSE(FinderItemCommands::FileStartsDrag("C:/a/notes.txt"));
}

// The file name is cut off, the slashes are turned and the closing separator stays. CopyPath must
// put the same text on the application's clipboard that CopyPathText returns.
TEST_F(FinderItemCommandsTest, CopyThePathPutsTheFolderWithBackslashesOnTheClipboard)
{
    EXPECT_EQ(FinderItemCommands::CopyPathText("C:/Assets/Shirt.zprj"), QStringLiteral("C:\\Assets\\"));
    FinderItemCommands::CopyPath("C:/Assets/Shirt.zprj");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("C:\\Assets\\"));
}

// For ".." the target drops both the dots and the folder before them, so C:/Assets/B/.. gives
// C:/Assets. When only the root is left, Activate has to answer with a message and open nothing.
// An item with another name gets its path back unchanged.
TEST_F(FinderItemCommandsTest, TheParentEntryGoesUpOneFolderAndStopsAtTheRoot)
{
    EXPECT_EQ(FinderItemCommands::FolderTarget("..", "C:/Assets/B/.."), QStringLiteral("C:/Assets"));
    EXPECT_EQ(FinderItemCommands::FolderTarget("..", "C:/Assets/.."), QStringLiteral("C:\\"));
    EXPECT_EQ(FinderItemCommands::FolderTarget("..", "/Assets/.."), QStringLiteral("/"));
    EXPECT_EQ(FinderItemCommands::FolderTarget("Shirts", "C:/Assets/Shirts"), QStringLiteral("C:/Assets/Shirts"));

    // The test creates neither folder, so the root message must not depend on the path being
    // there, although other missing paths are ignored silently.
    for (const QString& path : {QStringLiteral("C:/Assets/.."), QStringLiteral("/Assets/..")}) {
        // Empties the log, so the count of 1 belongs to this path alone.
        Messages().Reset();
        FinderItemCommands::Activate(EntryOf("..", path), &finder, &mainWindow);
        // Fatal, because the checks below read the last message and need one to be there.
        ASSERT_EQ(Messages().Count(), 1) << path.toStdString();
        EXPECT_EQ(Messages().Last().text, QStringLiteral("Cannot move to the root folder."));
        EXPECT_EQ(Messages().Last().type, 0);
    }
    EXPECT_TRUE(finder.opened.empty());
}

TEST_F(FinderItemCommandsTest, DoubleClickOpensFoldersThroughTheBrowserWithTheItemsOwnEntry)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("Assets/Shirts"));
    const QString shirts = Path("Assets/Shirts");
    const QString parent = shirts + "/..";
    FinderItemCommands::Activate(EntryOf("Shirts", shirts), &finder, &mainWindow);
    FinderItemCommands::Activate(EntryOf("..", parent), &finder, &mainWindow);
    // Fatal, because indexing would read past the end if an entry were missing.
    ASSERT_EQ(finder.opened.size(), 2u);
    EXPECT_EQ(finder.opened[0], (FavoriteEntry{"Shirts", 1, shirts}));
    // The browser resolves "..": the entry keeps its path.
    EXPECT_EQ(finder.opened[1], (FavoriteEntry{"..", 1, parent}));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(mainWindow.calls.isEmpty());

    // Entries of other types, empty paths and paths that are gone do
    // nothing.
    LibraryFileEntry online = EntryOf("Shirts", shirts);
    online.type = 2;
    FinderItemCommands::Activate(online, &finder, &mainWindow);
    FinderItemCommands::Activate(EntryOf("Shirts", QString()), &finder, &mainWindow);
    // The extension is one that opens when the file is there, so the missing file is the only
    // reason for the silence.
    FinderItemCommands::Activate(EntryOf("gone.avt", Path("gone.avt")), &finder, &mainWindow);
    // Still the 2 entries from above: the recorders were not cleared, so any reaction to the three
    // calls would show in these counts.
    EXPECT_EQ(finder.opened.size(), 2u);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(mainWindow.calls.isEmpty());
}

// A double click reaches the main window as an open call, where adding the same file gives a kind
// call. An image and an unknown extension are each refused with a message of their own, and
// neither the main window nor the browser hears of them.
TEST_F(FinderItemCommandsTest, DoubleClickOpensKnownFilesAndTellsWhyOthersAreNot)
{
    const QString avatar = Write("Female.avt");
    FinderItemCommands::Activate(EntryOf("Female.avt", avatar), &finder, &mainWindow);
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("open %1 0 0").arg(avatar)});
    EXPECT_EQ(Messages().Count(), 0);

    mainWindow.calls.clear();
    // The log is not cleared between the two calls, so their texts can be compared together and in
    // order.
    FinderItemCommands::Activate(EntryOf("photo.JPEG", Write("photo.JPEG")), &finder, &mainWindow);
    FinderItemCommands::Activate(EntryOf("notes.txt", Write("notes.txt")), &finder, &mainWindow);
    EXPECT_EQ(Messages().Texts(),
              (QStringList{"Please apply the image directly onto a Pattern.", "File type not supported."}));
    EXPECT_TRUE(mainWindow.calls.isEmpty());
    EXPECT_TRUE(finder.opened.empty());
}

// The path travels as the html of the mime data, for a folder as well as for a file. For the file
// the test also reads it back with the function that the drop side uses, so both ends must agree
// on the format.
TEST_F(FinderItemCommandsTest, TheDragCarriesTheFullPathThatTheViewsTakeFromADrop)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("Shirts"));
    const QString avatar = Write("Female.avt");
    for (const QString& path : {Path("Shirts"), avatar}) {
        // MakeDragData returns a bare pointer that is this test's to delete, as no drag takes it
        // over.
        std::unique_ptr<QMimeData> data(FinderItemCommands::MakeDragData(path));
        EXPECT_EQ(data->html(), path);
        EXPECT_TRUE(IsFileDrop(data.get()));
    }
    // The views open a dropped file from its address.
    std::unique_ptr<QMimeData> data(FinderItemCommands::MakeDragData(avatar));
    EXPECT_EQ(GetDroppedFilePath(data.get()), avatar);
}

} // namespace
