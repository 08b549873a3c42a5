// The start's offer to recover what an instance that no longer runs
// autosaved, and the close that leaves nothing to recover.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "AutosaveTimer.h"
#include "InitializeApplication.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DocumentRecordingWindow.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::WindowAvatars;

namespace {

const QString kQuestion = QStringLiteral("Autosave file exists. Do you want to recover the Autosave file?");
const QString kGarmentFixture = QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi");

// A process id that no process can have: above the kernel's largest.
QString DeadProcessFolderName()
{
    QFile maxFile(QStringLiteral("/proc/sys/kernel/pid_max"));
    qint64 pidMax = 4194304;
    if (maxFile.open(QIODevice::ReadOnly))
        pidMax = maxFile.readAll().trimmed().toLongLong();
    return QString::number(pidMax + 1);
}

// Entries in the desktop's trash, where a declined autosave goes.
int TrashedCount()
{
    const QDir trash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/Trash/files"));
    return static_cast<int>(trash.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

bool HasPatterns()
{
    const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    return garment != nullptr && !garment->GetPatterns().empty();
}

// The autosave a crashed instance left: its process folder with one file,
// gone again after the test.
class LeftAutosave {
public:
    LeftAutosave(const QString& fileName, const QString& source)
        : folder(GetAutosaveFolder() + DeadProcessFolderName())
        , path(folder + QLatin1Char('/') + fileName)
    {
        QDir().mkpath(folder);
        if (source.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("not a package");
        } else {
            QFile::copy(source, path);
        }
    }
    ~LeftAutosave() { QDir(folder).removeRecursively(); }
    LeftAutosave(const LeftAutosave&) = delete;
    LeftAutosave& operator=(const LeftAutosave&) = delete;

    const QString folder;
    const QString path;
};

// Answers the question and notes whether the simulation timer ran while it
// was up.
class TimerWatchingPresenter : public MessagePresenter {
public:
    explicit TimerWatchingPresenter(Quilvanix& window, int answer) : window(window), answer(answer) {}
    int Show(const MessageRequest& request) override
    {
        texts << request.text;
        timerRanDuringQuestion = window.IsSimulationTimerRunning();
        return request.text == kQuestion ? answer : 0;
    }

    Quilvanix& window;
    int answer;
    QStringList texts;
    bool timerRanDuringQuestion = true;
};

} // namespace

TEST(QuilvanixAutosaveRecovery, TheAnswerDecidesWhatLoadsAndWhetherTheAutosaveStays)
{
    struct Case {
        const char* name;
        const char* fileName;
        QString source; // empty: a file no reader takes
        int answer; // 0 Yes, 1 No
        bool patterns;
        int avatars;
        bool kept;
    };
    const Case cases[] = {
        {"garment, yes", "autosave.vadi", kGarmentFixture, 0, true, 0, false},
        {"project, yes", "autosave.ZPrj", QuilvanixTest::ShippedProject(), 0, false, 1, false},
        {"garment, no", "autosave.vadi", kGarmentFixture, 1, false, 0, false},
        {"project, no", "autosave.ZPrj", QuilvanixTest::ShippedProject(), 1, false, 0, false},
        {"broken garment, yes", "autosave.vadi", QString(), 0, false, 0, true},
        {"broken project, yes", "autosave.ZPrj", QString(), 0, false, 0, true},
    };
    for (const Case& c : cases) {
        QuilvanixTest::InstallPatternEditorQueries();
        Quilvanix window;
        WindowAvatars installed(window);
        Library* library = Library::GetInstance();
        FileRecord* garment = library->GetFileRecord(Library::kGarmentFileRecord);
        FileRecord* project = library->GetFileRecord(Library::kProjectFileRecord);
        garment->SetFromPath(QStringLiteral("/home/u/coat.vadi"));
        project->SetFromPath(QStringLiteral("/home/u/coat.zprj"));
        QSettings settings;
        settings.setValue(QStringLiteral("Path/CurrentPacFilePath"), QStringLiteral("/home/u/garments"));
        settings.setValue(QStringLiteral("Path/CurrentProjectFilePath"), QStringLiteral("/home/u/projects"));
        LeftAutosave autosave(QString::fromUtf8(c.fileName), c.source);
        ASSERT_TRUE(QFileInfo(autosave.path).isFile()) << c.name;
        Messages().Reset();
        Messages().QueueAnswer(c.answer);

        const int trashedBefore = TrashedCount();

        window.RecoverAutosave();

        EXPECT_EQ(TrashedCount() - trashedBefore, c.answer == 1 ? 1 : 0) << c.name;
        ASSERT_GE(Messages().Count(), 1) << c.name;
        EXPECT_EQ(Messages().Entries().front().request.text, kQuestion) << c.name;
        EXPECT_EQ(Messages().Entries().front().request.type, 3) << c.name;
        EXPECT_EQ(HasPatterns(), c.patterns) << c.name;
        EXPECT_EQ(installed.Count(), c.avatars) << c.name;
        EXPECT_EQ(QFileInfo(autosave.path).isFile(), c.kept) << c.name;
        EXPECT_EQ(QFileInfo::exists(autosave.folder), c.kept) << c.name;
        if (c.answer == 0) {
            // Yes leaves a document without a file, loaded or not.
            EXPECT_EQ(garment->path, QString()) << c.name;
            EXPECT_EQ(project->path, QString()) << c.name;
            EXPECT_EQ(settings.value(QStringLiteral("Path/CurrentPacFilePath")).toString(), QString()) << c.name;
            EXPECT_EQ(settings.value(QStringLiteral("Path/CurrentProjectFilePath")).toString(), QString()) << c.name;
        } else {
            EXPECT_EQ(garment->path, QStringLiteral("/home/u/coat.vadi")) << c.name;
            EXPECT_EQ(project->path, QStringLiteral("/home/u/coat.zprj")) << c.name;
            EXPECT_EQ(settings.value(QStringLiteral("Path/CurrentPacFilePath")).toString(),
                      QStringLiteral("/home/u/garments"))
                << c.name;
        }
        // Recovered work lives nowhere else once its autosave is gone: the
        // close must offer to save it.
        EXPECT_EQ(window.IsDocumentModified(), c.answer == 0 && !c.kept) << c.name;
    }
}

TEST(QuilvanixAutosaveRecovery, OnlyTheNewestAutosaveIsOfferedAndTheOthersWait)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    WindowAvatars installed(window);
    LeftAutosave newest(QStringLiteral("autosave.vadi"), kGarmentFixture);
    const QString olderFolder =
        GetAutosaveFolder() + QString::number(DeadProcessFolderName().toLongLong() + 1) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(olderFolder));
    ASSERT_TRUE(QFile::copy(kGarmentFixture, olderFolder + QStringLiteral("autosave.vadi")));
    {
        QFile older(olderFolder + QStringLiteral("autosave.vadi"));
        ASSERT_TRUE(older.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            older.setFileTime(QFileInfo(newest.path).lastModified().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    Messages().QueueAnswer(1);

    window.RecoverAutosave();

    EXPECT_EQ(Messages().Texts(), QStringList{kQuestion});
    EXPECT_FALSE(QFileInfo::exists(newest.folder));
    EXPECT_TRUE(QFileInfo::exists(olderFolder + QStringLiteral("autosave.vadi")));
    QDir(olderFolder).removeRecursively();
}

TEST(QuilvanixAutosaveRecovery, TheStartAsksWithTheSimulationTimerStoppedAndRestartsIt)
{
    QuilvanixTest::DataFolder data(QuilvanixTest::ShippedDataFolder());
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window(nullptr, nullptr, nullptr, QStringLiteral("/bin/q^"));
    WindowAvatars installed(window);
    ASSERT_NE(window.Get3DView(), nullptr);
    window.Get3DView()->CreateTimer();
    if (!window.IsSimulationTimerRunning())
        GTEST_SKIP() << "this window has no ticking 3D view";
    LeftAutosave autosave(QStringLiteral("autosave.vadi"), kGarmentFixture);
    TimerWatchingPresenter presenter(window, 1);
    MessagePresenter* previous = SetMessagePresenter(&presenter);

    window.OpenStartDocument();

    SetMessagePresenter(previous);
    EXPECT_EQ(presenter.texts, QStringList{kQuestion});
    EXPECT_FALSE(presenter.timerRanDuringQuestion);
    EXPECT_TRUE(window.IsSimulationTimerRunning());
    EXPECT_FALSE(QFileInfo::exists(autosave.folder));
    EXPECT_FALSE(HasPatterns());
}

TEST(QuilvanixAutosaveRecovery, WithNothingLeftBehindTheStartAsksNothing)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    // The own folder of this process is not an earlier instance's.
    const QString own = GetAutosaveProcessFolder();
    ASSERT_FALSE(own.isEmpty());
    QFile::copy(kGarmentFixture, own + QStringLiteral("autosave.vadi"));
    // Nor is a folder of the user's that lies in the autosave folder.
    const QString userFolder = GetAutosaveFolder() + QStringLiteral("my designs/");
    ASSERT_TRUE(QDir().mkpath(userFolder));
    QFile::copy(kGarmentFixture, userFolder + QStringLiteral("autosave.vadi"));

    window.RecoverAutosave();

    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(HasPatterns());
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("autosave.vadi"))) << "this run's own autosave stays";
    EXPECT_TRUE(QFileInfo::exists(userFolder + QStringLiteral("autosave.vadi")));
    QDir(userFolder).removeRecursively();
    RemoveAutosaveProcessFolder();
}

TEST(QuilvanixAutosaveRecovery, ClosingForGoodRemovesThisInstancesAutosaveButACancelledCloseKeepsIt)
{
    QuilvanixTest::DocumentRecordingWindow window;
    window.modified = true;
    const QString own = GetAutosaveProcessFolder();
    ASSERT_FALSE(own.isEmpty());
    ASSERT_TRUE(QFile::copy(kGarmentFixture, own + QStringLiteral("autosave.vadi")));

    Messages().QueueAnswer(2); // Cancel
    window.QuitAfterSaveQuestion();
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("autosave.vadi")));

    Messages().QueueAnswer(1); // No
    window.QuitAfterSaveQuestion();
    EXPECT_FALSE(QFileInfo::exists(own));

    // Closing the window, with nothing to save.
    window.modified = false;
    ASSERT_FALSE(GetAutosaveProcessFolder().isEmpty());
    QCloseEvent closing;
    QCoreApplication::sendEvent(&window, &closing);
    EXPECT_TRUE(closing.isAccepted());
    EXPECT_FALSE(QFileInfo::exists(own));
}

// What an edit autosaves, as a project or as a garment, the next start
// recovers; the user's document stays modified and keeps its own file.
TEST(QuilvanixAutosaveRecovery, WhatTheWindowAutosavesTheNextStartRecovers)
{
    struct Case {
        const char* name;
        int fileType;
        const char* fileName;
    };
    const Case cases[] = {
        {"project", 0, "autosave.ZPrj"},
        {"garment", 1, "autosave.vadi"},
    };
    Library* library = Library::GetInstance();
    for (const Case& c : cases) {
        Messages().Reset();
        QuilvanixTest::InstallPatternEditorQueries();
        const QString left = GetAutosaveFolder() + DeadProcessFolderName();
        {
            Quilvanix window;
            WindowAvatars installed(window);
            window.OpenGarmentByPath(kGarmentFixture, false);
            ASSERT_TRUE(HasPatterns()) << c.name;
            // An edit the user has not saved.
            PatternEditor* editor = library->GetPatternEditor();
            ASSERT_NE(editor, nullptr) << c.name;
            editor->SetSynchronizedPosition(editor->GetCurrentStackPosition() - 1);
            ASSERT_TRUE(window.IsDocumentModified()) << c.name;
            FileRecord* project = library->GetFileRecord(Library::kProjectFileRecord);
            project->SetFromPath(QStringLiteral("/home/u/coat.zprj"));
            QSettings settings;
            settings.setValue(QStringLiteral("Path/CurrentProjectFilePath"), QStringLiteral("/home/u/projects"));
            library->SetAutoSaveEnabled(true);
            library->SetAutoSaveInterval(0.5);
            library->SetAutoSaveFileType(c.fileType);
            library->SetLastAutoSaveTime(Library::TickCountMilliseconds() - 31000.0);

            ASSERT_TRUE(library->AutosaveIfDue()) << c.name;

            const QString own = GetAutosaveProcessFolder();
            EXPECT_TRUE(QFileInfo(own + QString::fromUtf8(c.fileName)).isFile()) << c.name;
            EXPECT_TRUE(window.IsDocumentModified()) << c.name;
            EXPECT_EQ(project->path, QStringLiteral("/home/u/coat.zprj")) << c.name;
            EXPECT_EQ(settings.value(QStringLiteral("Path/CurrentProjectFilePath")).toString(),
                      QStringLiteral("/home/u/projects"))
                << c.name;
            const auto* view = dynamic_cast<const QtView2D*>(window.Get2DView());
            ASSERT_NE(view, nullptr) << c.name;
            EXPECT_TRUE(view->IsAutoSavedNoticeShown()) << c.name;
            EXPECT_EQ(Messages().Texts(), QStringList()) << c.name;
            // The instance ends without closing: its folder stays behind,
            // and its lock ends with it.
            QDir(left).removeRecursively();
            ASSERT_TRUE(QDir().rename(own, left)) << c.name;
            RemoveAutosaveProcessFolder();
        }
        library->SetAutoSaveFileType(0);
        QuilvanixTest::InstallPatternEditorQueries();
        Quilvanix next;
        WindowAvatars installed(next);
        ASSERT_FALSE(HasPatterns()) << c.name;
        Messages().Reset();
        Messages().QueueAnswer(0);

        next.RecoverAutosave();

        EXPECT_EQ(Messages().Texts(), QStringList{kQuestion}) << c.name;
        EXPECT_TRUE(HasPatterns()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(left)) << c.name;
        QDir(left).removeRecursively();
    }
}

namespace {

// The started program, as far as a window without OpenGL goes: the real
// start-up builds the window from the stored preferences, and the start
// document opens as the 3D window's first tick opens it.
class StartedProgram {
public:
    StartedProgram() : start(static_cast<QApplication*>(QCoreApplication::instance()), false)
    {
        qApp->setStyleSheet(QString());
        SetMessagePresenter(&Messages());
        Window().OpenStartDocument();
    }
    // The start-up's avatar manager outlives a run in this process, which
    // a real process never does: its avatars go while the window is there.
    ~StartedProgram()
    {
        if (Avatar* avatars = Avatar::GetInstalled())
            avatars->Clear();
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    Quilvanix& Window() { return *start.GetMainWindow(); }

private:
    InitializeApplication start;
};

// An edit of the user's, recorded as the editor records every edit.
void Edit(Quilvanix& window)
{
    PatternEditor* editor = window.Get2DView()->GetPatternEditor();
    editor->AddUndo(std::make_unique<UnReFunction>(editor, UnReKindGeneral, QStringLiteral("Edit")));
}

QStringList AutosaveFiles()
{
    QStringList files;
    const QDir parent(GetAutosaveFolder());
    for (const QString& name : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& file : QDir(parent.filePath(name)).entryList({QStringLiteral("autosave.*")}, QDir::Files))
            files << name + QLatin1Char('/') + file;
    }
    return files;
}

// Lets the event loop run, as an idle program does, until done or time is up.
bool IdleUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return done();
}

// What a run that was killed leaves of its autosave folder: the files, its
// lock file among them, and nobody holding the lock.
void LeaveAsAKilledRunWould(const QString& folder)
{
    QTemporaryDir keep;
    ASSERT_TRUE(keep.isValid());
    const QStringList names = QDir(folder).entryList(QDir::Files);
    ASSERT_TRUE(names.contains(QStringLiteral("instance.lock")));
    for (const QString& name : names)
        ASSERT_TRUE(QFile::copy(folder + name, keep.filePath(name)));
    RemoveAutosaveProcessFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : names)
        ASSERT_TRUE(QFile::copy(keep.filePath(name), folder + name));
}

} // namespace

// An edit that comes too soon after an autosave is saved on the interval all
// the same, with no edit after it; an unmodified document is never saved.
TEST(QuilvanixAutosaveTimer, TheStartedProgramAutosavesTheLastEditOnceTheIntervalHasPassed)
{
    QSettings().setValue(QStringLiteral("preference/AutoSave/AutoSaveTimeInterval"), 0.5);
    const QuilvanixTest::DataFolder data(QuilvanixTest::ShippedDataFolder());
    StartedProgram program;
    Quilvanix& window = program.Window();
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetAutoSaveInterval(), 0.5);
    ASSERT_NE(window.GetAutosaveTimer(), nullptr);
    EXPECT_TRUE(window.GetAutosaveTimer()->IsActive());
    window.OpenGarmentByPath(kGarmentFixture, false);
    ASSERT_TRUE(HasPatterns());
    ASSERT_FALSE(window.IsDocumentModified());
    const auto written = [] { return !AutosaveFiles().isEmpty(); };

    library->SetLastAutoSaveTime(Library::TickCountMilliseconds() - 60000.0);
    EXPECT_FALSE(IdleUntil(written, 2 * AutosaveTimer::kCheckIntervalMs)) << "nothing to save";

    library->SetLastAutoSaveTime(Library::TickCountMilliseconds() - 13000.0);
    Edit(window);
    ASSERT_TRUE(window.IsDocumentModified());
    EXPECT_EQ(AutosaveFiles(), QStringList()) << "13 s of 30: not due at the edit";
    // Idle from here on; the interval's end is moved near, so that the test
    // does not wait the 17 s.
    library->SetLastAutoSaveTime(Library::TickCountMilliseconds() - 28500.0);

    ASSERT_TRUE(IdleUntil(written, 4 * AutosaveTimer::kCheckIntervalMs));
    EXPECT_EQ(AutosaveFiles(),
              QStringList{QString::number(QCoreApplication::applicationPid()) + QStringLiteral("/autosave.ZPrj")});
    EXPECT_TRUE(window.IsDocumentModified());
    // Without OpenGL here the project's thumbnail cannot be drawn; the save
    // itself must not fail.
    EXPECT_FALSE(Messages().Texts().join(QLatin1Char('\n')).contains(QStringLiteral("ZPRJ")));
    const QString own = GetAutosaveProcessFolder();

    // A close removes it, and the timer writes no new one behind it.
    Messages().QueueAnswer(1); // No, do not save
    window.QuitAfterSaveQuestion();
    EXPECT_FALSE(window.GetAutosaveTimer()->IsActive());
    library->SetLastAutoSaveTime(Library::TickCountMilliseconds() - 60000.0);
    EXPECT_FALSE(IdleUntil(written, 2 * AutosaveTimer::kCheckIntervalMs));
    EXPECT_FALSE(QFileInfo::exists(own));
}

// A killed run's autosave, and the next run has the same process id (as
// process 1 of a container): the start asks once; Yes opens the work in the
// start document's place, No puts it in the trash, and the start after asks
// nothing.
TEST(QuilvanixAutosaveTimer, AKilledRunsAutosaveIsOfferedOnceToTheNextRunOfTheSameId)
{
    const QuilvanixTest::DataFolder data(QuilvanixTest::ShippedDataFolder());
    for (const int answer : {0, 1}) {
        const std::string name = answer == 0 ? "Yes" : "No";
        QString left;
        {
            StartedProgram killed;
            Quilvanix& window = killed.Window();
            window.OpenGarmentByPath(kGarmentFixture, false);
            Edit(window);
            Library::GetInstance()->SetLastAutoSaveTime(Library::TickCountMilliseconds() - 600000.0);
            ASSERT_TRUE(window.GetAutosaveTimer()->CheckNow()) << name;
            left = GetAutosaveProcessFolder();
            EXPECT_EQ(left,
                      GetAutosaveFolder() + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/'))
                << name;
        }
        LeaveAsAKilledRunWould(left);
        const int trashedBefore = TrashedCount();
        Messages().Reset();
        Messages().QueueAnswer(answer);
        {
            StartedProgram next;

            EXPECT_EQ(Messages().Texts(), QStringList{kQuestion}) << name;
            EXPECT_EQ(HasPatterns(), answer == 0) << name;
            EXPECT_EQ(next.Window().IsDocumentModified(), answer == 0) << name;
            EXPECT_FALSE(QFileInfo::exists(left)) << name;
            EXPECT_EQ(TrashedCount() - trashedBefore, answer == 1 ? 1 : 0) << name;
        }
        Messages().Reset();
        {
            StartedProgram after;
            EXPECT_EQ(Messages().Texts(), QStringList()) << name;
        }
        RemoveAutosaveProcessFolder();
    }
}
