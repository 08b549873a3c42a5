// The started program's save commands never make unsaved work look saved:
// a save that did not reach the user's file leaves the document modified and
// says why, and "Overwrite" on close saves the project that was opened.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <sys/mount.h>

#include "InitializeApplication.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// QV_TEST_DATA_DIR has to be a string literal macro, because it is joined with the rest of the
// path at compile time.
const QString kGarmentFixture = QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi");
// Compared as a whole text, so any rewording of the prompt in the program has to be repeated here.
const QString kNotSaved = QStringLiteral("File not saved. Do you want to save?");
// Boxes are answered by number through QueueAnswer, so these values must agree with the numbers
// the prompt's caller acts on.
constexpr int kOverwrite = 3;
constexpr int kCancel = 2;

// Hidden and system entries are included so that a leftover temporary with a dot name is found
// too. A folder that does not exist also gives an empty list, so a caller has to check for that
// itself.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The program as its entry starts it, with the test answering the boxes and
// the file dialogs.
class StartedProgram {
public:
    // Members are initialised in the order they are declared, so the data folder is in place
    // before the start-up object is made, and it goes away after it.
    StartedProgram()
        : data(QuilvanixTest::ShippedDataFolder())
        , initializer(new InitializeApplication(nullptr, nullptr, nullptr))
    {
        initializer->CreateMainFrame();
        // Set only after CreateMainFrame, since the start-up installs its own dialog boxes and
        // would replace a presenter set earlier.
        SetMessagePresenter(&Messages());
        window = initializer->GetMainWindow();
        // The hooks read the answer lists when a dialog is asked for, not now, so a test can fill
        // them at any time before it triggers the command. The chosen filter is the first line of
        // the newline-separated list.
        window->GetSaveDispatcher()->askSaveFileName = [this](const QString&, const QString& filters,
                                                              QString* selected) {
            *selected = filters.section(QLatin1Char('\n'), 0, 0);
            // With no answer left the dialog returns an empty name, which is what QFileDialog
            // gives when the user cancels.
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        };
        window->askOpenFileName = [this](const QString&, const QString&, QString*) {
            return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        };
    }
    ~StartedProgram()
    {
        // A close that was accepted hands the start-up object to the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // If the posted deletion has already run, the QPointer is null and this delete does
        // nothing; otherwise the object is deleted here. Holding a raw pointer instead would
        // delete it twice after an accepted close.
        delete initializer.data();
    }
    // The hooks capture this object's address, and the destructor deletes the initializer, so a
    // copy would share both.
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    PatternEditor& Editor() { return *Library::GetInstance()->GetPatternEditor(); }
    size_t PatternCount() { return Editor().GetPatterns().size(); }
    // An edit on the undo stack, as every tool makes one.
    void Edit()
    {
        // The entry changes no pattern; adding it to the undo stack is enough to make the document
        // count as modified, which the first test asserts.
        Editor().AddUndo(std::make_unique<UnReFunction>(&Editor(), UnReKindGeneral, QStringLiteral("Move")));
    }
    bool OpenGarment()
    {
        // A load that reports success but brings in no pattern counts as a failure, so later
        // checks never run on an empty document.
        return window->LoadGarmentPackage(kGarmentFixture, false, true, false, vec3(0.0f, 0.0f, 0.0f)) &&
               PatternCount() > 0;
    }
    bool Close()
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack. A close event starts out accepted, so false means that the window refused it. An
        // answer to the prompt must be queued before this call.
        QCloseEvent closing;
        QCoreApplication::sendEvent(window, &closing);
        return closing.isAccepted();
    }

    QuilvanixTest::DataFolder data;
    QPointer<InitializeApplication> initializer;
    Quilvanix* window = nullptr;
    // Answers are taken from the front, one for each dialog. What is left over tells a test how
    // often the dialog appeared.
    QStringList saveAnswers;
    QStringList openAnswers;
};

// A tmpfs at a folder of the test's, when this run may mount one.
class SmallDisk {
public:
    SmallDisk(const QString& folder, const char* options) : folder(QFile::encodeName(folder))
    {
        // The mount point has to exist before mount is called. The parameter hides the member of
        // the same name, hence this->folder for the encoded bytes. A refused mount only leaves the
        // flag false, and the folder stays an ordinary one.
        QDir().mkpath(folder);
        mounted = ::mount("tmpfs", this->folder.constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount(this->folder.constData());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted = false;

private:
    QByteArray folder;
};

} // namespace

// Each case starts a program of its own, so no undo state, hook or message carries over from the
// one before.
TEST(SaveSafety, AProjectSaveThatFailsLeavesTheDocumentModifiedAndSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Declared after the temporary folder so that it is unmounted first; the folder could not be
    // removed with a file system still mounted inside it.
    SmallDisk disk(folder.filePath(QStringLiteral("disk")), "size=4k");
    struct Case {
        const char* name;
        QString path;
        // The path the message must name: the folder when that is what is missing, the file itself
        // when the disk is full.
        QString where;
        int reason;
        bool skipAccessCheck; // the folder check passes, as when the disk fills up meanwhile
    };
    const Case cases[] = {
        {"a folder that does not exist", folder.filePath(QStringLiteral("missing/look.Zprj")),
         folder.filePath(QStringLiteral("missing")), ENOENT, true},
        {"a full disk", folder.filePath(QStringLiteral("disk/look.Zprj")),
         folder.filePath(QStringLiteral("disk/look.Zprj")), ENOSPC, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the mount the path lies in an ordinary folder with room to spare, so the save
        // would succeed and the case would fail for the wrong reason.
        if (c.reason == ENOSPC && !disk.mounted) {
            std::printf("no tmpfs can be mounted here: the full disk is left out\n");
            continue;
        }
        StartedProgram program;
        ASSERT_TRUE(program.OpenGarment());
        program.Edit();
        ASSERT_TRUE(program.window->IsDocumentModified());
        // Letting the folder check pass takes the save on to the writing itself, where ENOENT has
        // to surface. The next test covers the same missing folder with the check left in place.
        if (c.skipAccessCheck)
            program.window->GetSaveDispatcher()->canWrite = [](const QString&) { return true; };
        Messages().Reset();
        program.saveAnswers << c.path;

        program.window->actionSave_Project->trigger();

        EXPECT_TRUE(program.window->IsDocumentModified()) << "a failed save made the document look saved";
        const QStringList failures = Messages().Texts().filter(QStringLiteral("Failed to save ZPRJ file"));
        ASSERT_EQ(failures.size(), 1) << Messages().Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(failures[0].contains(c.where)) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains(QString::fromLocal8Bit(std::strerror(c.reason)))) << failures[0].toStdString();
        // Nothing of the failed save is left: no package, no thumbnail, no
        // temporary.
        if (QFileInfo(c.path).dir().exists())
            EXPECT_EQ(Entries(QFileInfo(c.path).absolutePath()), QStringList());
        // The document's project record must not take over a path that was never written, or a
        // later save could take it for the project's file.
        const FileRecord* project = Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
        EXPECT_NE(project->path, c.path);

        // Replacing the document asks first; cancelled, the work stays.
        Messages().Reset();
        // Queued before the trigger, because the prompt is answered while the command runs.
        Messages().QueueAnswer(kCancel);
        program.window->action_NewFile->trigger();
        EXPECT_EQ(Messages().Texts().value(0), kNotSaved);
        EXPECT_GT(program.PatternCount(), 0u);
    }
}

TEST(SaveSafety, AFolderThatDoesNotExistIsSaidSoAndTheDialogComesAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StartedProgram program;
    ASSERT_TRUE(program.OpenGarment());
    program.Edit();
    const QString missing = folder.filePath(QStringLiteral("missing/look.Zprj"));
    const QString chosen = folder.filePath(QStringLiteral("look.Zprj"));
    // The first dialog gets the missing folder and the second the usable one, so an empty list
    // afterwards proves that exactly these two answers were used.
    program.saveAnswers << missing << chosen;
    Messages().Reset();

    program.window->actionSave_Project->trigger();

    const QStringList texts = Messages().Texts();
    // Fatal, since texts[0] is read below.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.filter(QStringLiteral("No write permission")).isEmpty())
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("does not exist"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << texts[0].toStdString();
    EXPECT_TRUE(program.saveAnswers.isEmpty()) << "the dialog came again";
    EXPECT_TRUE(QFileInfo(chosen).isFile());
    EXPECT_FALSE(program.window->IsDocumentModified());
}

// The project is saved, the document emptied and the file opened again, so the close acts on an
// opened project rather than on one just saved under a new name.
TEST(SaveSafety, OverwriteOnCloseSavesTheOpenedProjectFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("look.Zprj"));
    StartedProgram program;
    ASSERT_TRUE(program.OpenGarment());
    program.saveAnswers << path;
    program.window->actionSave_Project->trigger();
    ASSERT_TRUE(QFileInfo(path).isFile());

    Messages().Reset();
    program.window->action_NewFile->trigger();
    program.openAnswers << path;
    program.window->actionOpen_Project->trigger();
    ASSERT_GT(program.PatternCount(), 0u);
    // The save left nothing unsaved, so neither New nor Open may have asked anything.
    ASSERT_EQ(Messages().Texts(), QStringList());
    // The opened project's garment lives in the program's work folder.
    const FileRecord* garment = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
    // The garment's record and the project's file are therefore different paths. An overwrite that
    // followed the garment's record would write into the work folder and leave the project file's
    // time untouched.
    ASSERT_TRUE(garment->path.startsWith(GetTempRootFolder())) << garment->path.toStdString();

    program.Edit();
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        // setFileTime needs an open file, and the block closes it again before the program writes
        // to the same path. A time far in the past makes the later comparison independent of the
        // clock's resolution, with no need to wait.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    Messages().QueueAnswer(kOverwrite);

    EXPECT_TRUE(program.Close());

    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Texts().value(0), kNotSaved);
    EXPECT_GT(QFileInfo(path).lastModified(), old) << "the project file was not saved";
    // A newer time alone could come from any write, so the header and type show that a project was
    // written and not, say, a garment package.
    KqFile saved(path, KQFILE_USING_FILEPATH);
    EXPECT_TRUE(saved.IsHeaderValid());
    EXPECT_EQ(saved.GetType(), KqFileTypeProject);
}
