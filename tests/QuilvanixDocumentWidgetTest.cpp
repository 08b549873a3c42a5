// The main window's document steps: what the start opens, the garment that
// is not opened over itself, the new document and the save question.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "FileType.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DocumentRecordingWindow.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::DataFolder;
using QuilvanixTest::Messages;
using QuilvanixTest::ShippedDataFolder;
using QuilvanixTest::WindowAvatars;

namespace {

// The tests compare the whole list of message texts for equality, so this must match the window's
// message character for character.
const QString kDefaultProjectMessage = QStringLiteral(
    "A default Project (ZPRJ) file has not been specified. Please designate a default Project file in User Settings.");

// Asks the editor items that the Library singleton holds at the moment of the call. A null garment
// and a garment with no patterns both give false, so a caller cannot tell them apart.
bool HasPatterns()
{
    const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    return garment != nullptr && !garment->GetPatterns().empty();
}

// A window whose document says whether it is modified and whose saves
// succeed or fail as the test says.

} // namespace

TEST(QuilvanixDocument, OnlyAWordEndingInAProjectOrGarmentPackageKeepsTheDefaultProjectFromLoading)
{
    // One row is a joined command line, with '^' after each word, and the answer expected for it.
    struct Case {
        const char* line;
        bool useDefault;
    };
    const Case cases[] = {
        {"", true},
        {"/bin/q", true},
        // The program path alone, as the start joins it.
        {"/bin/q^", true},
        {"/bin/q^/home/u/coat.ZPRJ^", false},
        {"/bin/q^-o^dress.Vadi^", false},
        {"/bin/q^notes.txt^-batch^", true},
        // The suffix is the last four characters, with or without a dot.
        {"/bin/q^myzprj^", false},
        {"/bin/q^coat.zprj.bak^", true},
        // The first word is examined too (an association passes the file).
        {"/home/u/coat.zprj^", false},
    };
    // The suffix test ignores case, as the ZPRJ and Vadi rows show. "myzprj" has the last four
    // characters "zprj" and so gives false, while "coat.zprj.bak" ends in ".bak" and leaves the
    // default in use. The line is streamed so that a failure names its row.
    for (const Case& c : cases)
        EXPECT_EQ(Quilvanix::StartArgumentsUseDefault(QString::fromUtf8(c.line)), c.useDefault) << c.line;
}

TEST(QuilvanixDocument, AFreshStartOpensTheShippedDefaultProject)
{
    // Declared ahead of the window so that it is in place while the constructor runs and is
    // destroyed after the window, since locals go in reverse order.
    DataFolder data(ShippedDataFolder());
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window(nullptr, nullptr, nullptr, QStringLiteral("/bin/q^"));
    WindowAvatars installed(window);
    // The constructor names the user's assets copy, which a fresh
    // installation does not have.
    ASSERT_FALSE(QFile::exists(QSettings().value(QStringLiteral("Path/projectFilePath")).toString()));

    window.OpenStartDocument();

    EXPECT_EQ(Messages().Texts(), QStringList());
    // A filled slot 0 with an empty slot 1 shows that the start loaded one avatar. The default
    // project brings no garment, which is why no patterns are expected.
    EXPECT_NE(installed.avatars.GetAvatarRootAt(0), nullptr);
    EXPECT_EQ(installed.avatars.GetAvatarRootAt(1), nullptr);
    EXPECT_FALSE(HasPatterns());
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("Untitled_Tz.ZPrj"));
    EXPECT_TRUE(window.IsActionStateRefreshEnabled());
    // The scene's root is a document object: it hangs under the document
    // root, once.
    Transformer3D* root = window.Get3DSceneGraph()->GetSimulationRoot();
    EXPECT_EQ(root->GetParent(), &Library::GetInstance()->GetDocumentRoot());
}

TEST(QuilvanixDocument, ACommandLineNamingAProjectKeepsTheDefaultProjectClosedWithoutAMessage)
{
    DataFolder data(ShippedDataFolder());
    Quilvanix window(nullptr, nullptr, nullptr, QStringLiteral("/bin/q^/home/u/coat.ZPRJ^"));
    WindowAvatars installed(window);

    // The named project is not opened by this call either: slot 0 stays null, so the step just
    // leaves the default alone and stays silent.
    window.OpenStartDocument();

    EXPECT_EQ(Messages().Texts(), QStringList());
    EXPECT_EQ(installed.avatars.GetAvatarRootAt(0), nullptr);
    // The dock names the default project that exists, loaded or not.
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("Untitled_Tz.ZPrj"));
}

TEST(QuilvanixDocument, WithoutADefaultProjectTheStartSaysSoOnceAndShowsAnUntitledScene)
{
    QTemporaryDir emptyData;
    ASSERT_TRUE(emptyData.isValid());
    // There are two ways to have no default project: a setting that names nothing, and one that
    // names a file that does not exist. Both must end in the same message and title.
    for (const QString& setting : {QString(), emptyData.filePath(QStringLiteral("gone.zprj"))}) {
        DataFolder data(emptyData.path());
        Quilvanix window(nullptr, nullptr, nullptr, QStringLiteral("/bin/q^"));
        WindowAvatars installed(window);
        // Set after the window is built, because the constructor writes a project path of its own
        // and would replace an earlier value.
        QSettings().setValue(QStringLiteral("Path/projectFilePath"), setting);
        // Drops what earlier steps reported, so that the list compared below holds the messages of
        // this start alone.
        Messages().Reset();

        window.OpenStartDocument();

        EXPECT_EQ(Messages().Texts(), QStringList{kDefaultProjectMessage}) << setting.toStdString();
        EXPECT_EQ(installed.avatars.GetAvatarRootAt(0), nullptr);
        // The title has no extension here, unlike the "Untitled_Tz.ZPrj" shown when a default
        // project exists.
        EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("Untitled_Tz"));
        EXPECT_TRUE(window.IsActionStateRefreshEnabled());
    }
}

TEST(QuilvanixDocument, WithoutTheDataFolderTheStartNamesWhereItLookedInsteadOfAskingForAProject)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    // The parent folder is new and nothing creates this child, so the path is certain not to
    // exist.
    const QString missing = parent.filePath(QStringLiteral("data"));
    DataFolder data(missing);
    Quilvanix window(nullptr, nullptr, nullptr, QStringLiteral("/bin/q^"));
    WindowAvatars installed(window);
    Messages().Reset();

    window.OpenStartDocument();

    const QStringList texts = Messages().Texts();
    // Must be an assertion that stops the test, because first() on an empty list is invalid.
    ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("The program's data folder was not found.")));
    // The newline on both sides requires the path to stand on a line of its own, so a longer path
    // that merely begins with it would not match.
    EXPECT_TRUE(texts.first().contains(QStringLiteral("\n") + missing + QStringLiteral("\n")));
    EXPECT_EQ(installed.avatars.GetAvatarRootAt(0), nullptr);
    EXPECT_TRUE(window.IsActionStateRefreshEnabled());
}

// All three files are copies of one package, so the name alone can decide which of them is read.
TEST(QuilvanixDocument, TheGarmentThatIsOpenIsNotReadAgainFromAnotherFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a")) && QDir(folder.path()).mkpath(QStringLiteral("b")));
    const QString package = QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi");
    const QString open = folder.filePath(QStringLiteral("a/coat.vadi"));
    const QString sameName = folder.filePath(QStringLiteral("b/coat.vadi"));
    const QString otherName = folder.filePath(QStringLiteral("b/dress.vadi"));
    for (const QString& path : {open, sameName, otherName})
        ASSERT_TRUE(QFile::copy(package, path));
    // The window's editor is the document's, as the start-up makes it.
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    FileRecord* garment = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
    // This marks the garment as open without reading it. The editor therefore still has no
    // patterns, and any that appear after the next two calls would prove that a file was read.
    garment->SetFromPath(open);

    // a/coat.vadi and b/coat.vadi share a file name, and that is enough for the second to count as
    // already open. The null path on the next call must be ignored in the same way.
    window.OpenGarmentByPath(sameName, false);
    window.OpenGarmentByPath(QString(), false);
    EXPECT_FALSE(HasPatterns());
    EXPECT_EQ(garment->path, open);

    // The same package under another name is read.
    window.OpenGarmentByPath(otherName, false);
    EXPECT_EQ(Messages().Texts(), QStringList());
    EXPECT_TRUE(HasPatterns());
    EXPECT_EQ(garment->path, otherName);
}

TEST(QuilvanixDocument, ANewDocumentHasNoFilesAndIsTitledUntitled)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    library->GetFileRecord(Library::kGarmentFileRecord)->SetFromPath(QStringLiteral("/tmp/coat.vadi"));
    library->GetFileRecord(Library::kProjectFileRecord)->SetFromPath(QStringLiteral("/tmp/coat.zprj"));
    // Two placeholder entries, so that finding the list empty afterwards proves that the reset
    // cleared it.
    window.GetClothFileInfoList().resize(2);

    window.ResetToNewDocument();

    // A record without a file holds the text "NULL", not an empty string, so code that tests for a
    // missing file has to compare with that word.
    EXPECT_EQ(library->GetFileRecord(Library::kGarmentFileRecord)->path, QStringLiteral("NULL"));
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, QStringLiteral("NULL"));
    EXPECT_TRUE(window.GetClothFileInfoList().empty());
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("Untitled"));
}

TEST(QuilvanixDocument, AnUnmodifiedDocumentNeedsNoQuestionAndNoSave)
{
    QuilvanixTest::DocumentRecordingWindow window;
    window.modified = false;
    // 3 is also the answer after a successful overwrite, so a caller goes on in the same way
    // whether the document was just written or had nothing to save.
    EXPECT_EQ(window.AskToSaveDocument(), 3);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(window.saves.empty());
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
}

// Close and quit go on only when the user declined the save or the save
// was written: a cancelled or failed save answers cancel.
TEST(QuilvanixDocument, OnlyASaveThatWasWrittenLetsTheCallerGoOn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The inner scope closes the file, so its content is on disk before the cases name it as the
    // saved garment.
    const QString garmentPath = folder.filePath(QStringLiteral("coat.vadi"));
    {
        QFile file(garmentPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("saved before");
    }
    // Each row pairs a state and a user's reply with the outcome. For "saved, overwrite fails",
    // the record names a file, the reply is 3 and the save fails, so the result is 2, the cancel
    // answer. Had the save worked, the reply 3 would have come back unchanged.
    struct Case {
        const char* name;
        bool garmentSaved;
        int answer;
        bool saveSucceeds;
        int expected;
        // The box depends on the record: type 7 when the garment has a file that can be
        // overwritten, type 8 when it has none.
        int boxType;
        int savedKind; // -1: nothing saved
        // 1 goes with an overwrite, which saves a garment package, and 0 with a save as, which
        // saves a project.
        int option;
    };
    const Case cases[] = {
        {"never saved, save as", false, 4, true, 4, 8, FileType::Project, 0},
        {"never saved, save as fails", false, 4, false, 2, 8, FileType::Project, 0},
        {"never saved, no", false, 1, true, 1, 8, -1, 0},
        {"never saved, cancel", false, 2, true, 2, 8, -1, 0},
        {"saved, overwrite", true, 3, true, 3, 7, FileType::Vadi, 1},
        {"saved, overwrite fails", true, 3, false, 2, 7, FileType::Vadi, 1},
        {"saved, save as cancelled", true, 4, false, 2, 7, FileType::Project, 0},
        // A box closed another way is a cancel, never a go-ahead.
        {"saved, closed", true, 0, true, 2, 7, -1, 0},
    };
    for (const Case& c : cases) {
        // A new window for each row starts with an empty list of saves, so one row cannot count
        // the save of another.
        QuilvanixTest::DocumentRecordingWindow window;
        window.saveSucceeds = c.saveSucceeds;
        // The record belongs to the Library singleton and outlives the window, so each row has to
        // set it, also back to "NULL".
        Library::GetInstance()
            ->GetFileRecord(Library::kGarmentFileRecord)
            ->SetFromPath(c.garmentSaved ? garmentPath : QStringLiteral("NULL"));
        Messages().Reset();
        // The reply has to be waiting before the call, because the question is asked and answered
        // inside AskToSaveDocument.
        Messages().QueueAnswer(c.answer);

        EXPECT_EQ(window.AskToSaveDocument(), c.expected) << c.name;
        ASSERT_EQ(Messages().Count(), 1) << c.name;
        EXPECT_EQ(Messages().Last().text, QStringLiteral("File not saved. Do you want to save?"));
        EXPECT_EQ(Messages().Last().type, c.boxType) << c.name;
        // The entry keeps the state from the time the box was shown: view interaction is off while
        // the question is open. The last check of the loop requires it to be on again, whatever
        // the reply and whether or not the save worked.
        EXPECT_FALSE(Messages().Entries().back().viewInteractionEnabled) << c.name;
        if (c.savedKind < 0) {
            EXPECT_TRUE(window.saves.empty()) << c.name;
        } else {
            ASSERT_EQ(window.saves.size(), 1u) << c.name;
            EXPECT_EQ(window.saves[0].kind, c.savedKind) << c.name;
            EXPECT_EQ(window.saves[0].option, c.option) << c.name;
        }
        EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled()) << c.name;
    }
}

TEST(QuilvanixDocument, AProjectOpensByPathAndAMissingOrBrokenOneLoadsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("gone.zprj"));
    // This file exists but cannot be read as a package, so it gets past the check for a missing
    // file and fails later, in the reading.
    const QString broken = folder.filePath(QStringLiteral("broken.zprj"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project package");
    }
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    WindowAvatars installed(window);
    FileRecord* project = Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
    project->SetFromPath(QStringLiteral("NULL"));
    bool addMode = false;

    EXPECT_FALSE(window.OpenProjectFile(missing, 0, addMode, true, true));
    // Compared before the broken file is tried, while the list can hold just the message about the
    // missing one.
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("Failed to read the ZPrj file, %1 file is not exist.").arg(missing)});
    EXPECT_FALSE(window.OpenProjectFile(broken, 0, addMode, true, true));
    // Checked after both failures: neither may leave an avatar behind or put its own path in the
    // project record.
    EXPECT_EQ(installed.avatars.GetAvatarRootAt(0), nullptr);
    EXPECT_EQ(project->path, QStringLiteral("NULL"));

    const QString shipped = QuilvanixTest::ShippedProject();
    // The same window is used again on purpose, to show that two failed opens do not keep a good
    // project from loading.
    EXPECT_TRUE(window.OpenProjectFile(shipped, 0, addMode, true, true));
    // The unpacked copy of the package goes once the project is read.
    QDirIterator left(GetProcessDataFolder(false), {QStringLiteral("*.ZPrj")}, QDir::Files,
                      QDirIterator::Subdirectories);
    // next() runs only when the check fails, and then names the file left behind. The iterator's
    // name filter ignores case by default, so a copy ending in .zprj would be found as well.
    EXPECT_FALSE(left.hasNext()) << qPrintable(left.next());
    EXPECT_NE(installed.avatars.GetAvatarRootAt(0), nullptr);
    // The record names the package that was asked for, not the unpacked copy it was read from.
    EXPECT_EQ(project->path, shipped);
}

TEST(QuilvanixDocument, AClothFileThatIsRefusedKeepsTheGarmentsHistoryAndRecord)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString cloth = folder.filePath(QStringLiteral("coat.pac"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/stream-v1001.pac"), cloth));
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    FileRecord* garment = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
    garment->SetFromPath(QStringLiteral("NULL"));
    // Two placeholder entries stand for the history. A refused load must come back before it
    // clears them, so the size has to be 2 again below.
    window.GetClothFileInfoList().resize(2);

    EXPECT_FALSE(window.LoadClothFile(cloth, 0));
    EXPECT_EQ(window.GetClothFileInfoList().size(), 2u);
    EXPECT_EQ(garment->path, QStringLiteral("NULL"));
}
