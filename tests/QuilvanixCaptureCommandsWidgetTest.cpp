// The main window's capture guard, menu capture run, new garment and pattern
// block helpers.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include "Dialog/DialogVideoCapture.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DocumentRecordingWindow.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

} // namespace

// Calls the window's capture, new document and pattern block commands and checks the messages,
// file record paths, menu timer and title they leave. Messages and the Library are shared by a
// whole test, so the table tests set both again for each row before the command runs. Where a
// document may be replaced, a DocumentRecordingWindow is used, and its modified flag decides
// whether the save question comes first.
TEST(QuilvanixCaptureCommands, TheVideoCaptureIsRefusedOutsideItsModes)
{
    // A null message means that the command is allowed and the panel must open.
    struct Case {
        const char* sender;
        PlayMode mode;
        const char* message;
    };
    // An action without a name is refused with the same text as the turntable one.
    const Case cases[] = {
        {"actionAnimation_Video_Capture", PlayModeSimulation, "Video Capture is only available in Animation Modes."},
        {"actionTurntable_Video_Capture", PlayModeSketch,
         "Video Capture is only available in Simulation and Animation Modes."},
        {"", PlayModeColorway, "Video Capture is only available in Simulation and Animation Modes."},
        // Past the mode check the panel opens in the sender's capture mode.
        {"actionTurntable_Video_Capture", PlayModeSimulation, nullptr},
        {"actionAnimation_Video_Capture", PlayModeAnimation, nullptr},
    };
    Quilvanix window;
    ASSERT_NE(window.GetVideoCaptureDialog(), nullptr);
    for (const Case& c : cases) {
        QAction action;
        // The slot tells the two commands apart by the sender's object name: in PlayModeSimulation
        // the animation action is refused, but the turntable action opens the panel.
        action.setObjectName(QLatin1String(c.sender));
        QObject::connect(&action, SIGNAL(triggered()), &window, SLOT(OnExecVideoCaptureDialog()));
        Library::GetInstance()->SetPlayMode(c.mode);
        Messages().Reset();
        action.trigger();
        DialogVideoCapture* panel = window.GetVideoCaptureDialog();
        if (c.message != nullptr) {
            EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(c.message)}) << c.sender << " " << c.mode;
            EXPECT_FALSE(panel->isVisible()) << c.sender;
            continue;
        }
        EXPECT_TRUE(Messages().Texts().isEmpty()) << c.sender;
        EXPECT_TRUE(panel->isVisible()) << c.sender;
        // The play mode is enough to tell the expected capture mode, because the rows that get
        // here pair simulation with turntable and animation with animation.
        EXPECT_EQ(panel->GetCaptureMode(),
                  c.mode == PlayModeAnimation ? DialogVideoCapture::AnimationMode : DialogVideoCapture::TurntableMode);
        // Without this the animation row would find the panel still visible from the turntable row
        // and prove nothing.
        panel->close();
    }
}

// The folder is split at its backslashes and the parts count from zero: in a to j, part 5 is f, 8
// is i and 9 is j. The backslash at the end adds an empty part, so seven letters make eight parts
// and eight make nine, and part 9 does not exist in either.
TEST(QuilvanixCaptureCommands, TheComparisonToolGetsPartsFiveEightAndNineOnlyFromTenParts)
{
    EXPECT_EQ(Quilvanix::MenuCaptureComparisonArguments(QStringLiteral("a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\"), "ref"),
              (QStringList{"f", "i", "j", "UI-Test", "ref"}));
    // Eight and nine parts would read past the end.
    for (const char* folder : {"a\\b\\c\\d\\e\\f\\g\\", "a\\b\\c\\d\\e\\f\\g\\h\\", "", "C:\\out\\"})
        EXPECT_TRUE(Quilvanix::MenuCaptureComparisonArguments(QString::fromUtf8(folder), "ref").isEmpty()) << folder;
}

TEST(QuilvanixCaptureCommands, ThreeMenusTakeThreeTicksAndAShortFolderClosesTheWindowOnTheFourth)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Quilvanix window;
    // Shown first, so that the last check sees the window close and not one that was never open.
    window.show();
    QMenuBar* bar = window.findChild<QMenuBar*>(QStringLiteral("myMenuBar"));
    ASSERT_NE(bar, nullptr);
    // Submenus go with their menus.
    qDeleteAll(bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    // The object name becomes the picture's file name, as in menuTwo.png, and the order of adding
    // is the order of capture.
    for (const char* name : {"menuOne", "menuTwo", "menuThree"})
        bar->addMenu(QString::fromLatin1(name))->setObjectName(QLatin1String(name));
    window.StartMenuCaptureRun(folder.path() + QStringLiteral("/"), QStringLiteral("ref"));
    ASSERT_EQ(window.GetMenuCaptureList().size(), 3);

    // The slot is called by hand, so the test does not wait for the timer. Each tick opens the
    // menu at the current index and then moves the index on: after tick 1 the index is 1 and menu
    // 0 is open.
    for (int tick = 1; tick <= 3; ++tick) {
        window.OnCaptureTimerOut();
        EXPECT_EQ(window.GetMenuCaptureIndex(), tick);
        EXPECT_TRUE(window.GetMenuCaptureList().at(tick - 1)->isVisible()) << tick;
        EXPECT_TRUE(window.GetMenuCaptureTimer()->isActive());
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("menuTwo.png"))));
    // The index has reached the list's size of 3, so this tick closes the last menu and stops the
    // timer. The temporary folder has too few parts for the comparison tool, so no process starts
    // and the window closes directly.
    window.OnCaptureTimerOut();
    EXPECT_FALSE(window.GetMenuCaptureList().last()->isVisible());
    EXPECT_FALSE(window.GetMenuCaptureTimer()->isActive());
    EXPECT_EQ(window.GetComparisonProcess(), nullptr);
    EXPECT_FALSE(window.isVisible());
}

TEST(QuilvanixCaptureCommands, NewAsksFirstAndCancelLeavesTheDocument)
{
    // The new document loads the default project from this folder; the avatar counted at the end
    // comes from it.
    QuilvanixTest::DataFolder data(QuilvanixTest::ShippedDataFolder());
    QuilvanixTest::InstallPatternEditorQueries();
    QuilvanixTest::DocumentRecordingWindow window;
    window.modified = false;
    QuilvanixTest::WindowAvatars installed(window);
    window.modified = true;
    Library* library = Library::GetInstance();
    library->GetFileRecord(Library::kGarmentFileRecord)->SetFromPath(QStringLiteral("/tmp/coat.vadi"));

    // Answer 2 is Cancel: the path stays and no avatar is loaded. Answer 1, further down, is No,
    // which goes on without saving.
    Messages().QueueAnswer(2);
    window.OnNewGarmentFile();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("File not saved. Do you want to save?")});
    EXPECT_EQ(library->GetFileRecord(Library::kGarmentFileRecord)->path, QStringLiteral("/tmp/coat.vadi"));
    EXPECT_EQ(installed.Count(), 0);

    // Drops the first question, so that the count of 1 below belongs to the second run alone.
    Messages().Reset();
    Messages().QueueAnswer(1);
    window.OnNewGarmentFile();
    EXPECT_EQ(Messages().Count(), 1);
    // A record without a file holds the text NULL here, not an empty string.
    EXPECT_EQ(library->GetFileRecord(Library::kGarmentFileRecord)->path, QStringLiteral("NULL"));
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, QStringLiteral("NULL"));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("Untitled"));
    // The default project's avatar, as at the start.
    EXPECT_EQ(installed.Count(), 1);
}

TEST(QuilvanixCaptureCommands, TheBlockHelpersRefuseWithoutAPatternBlock)
{
    QuilvanixTest::InstallPatternEditorQueries();
    QuilvanixTest::DocumentRecordingWindow window;
    window.modified = false;
    // Each helper returns false with a message of its own before anything is opened or saved, so
    // both recorded lists stay empty.
    EXPECT_FALSE(window.OpenPatternBlockFile());
    EXPECT_FALSE(window.SavePatternBlockFile());
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Failed to load. No pattern blocks."),
                                               QStringLiteral("Failed to save. No Modular data.")}));
    EXPECT_TRUE(window.opened.empty());
    EXPECT_TRUE(window.saves.empty());
}

TEST(QuilvanixCaptureCommands, TheHiddenModularFunctionsTurnOn)
{
    Quilvanix window;
    // The flag is kept in the Library and not in the window, so the test first makes sure that it
    // is off.
    ASSERT_FALSE(Library::GetInstance()->AreModularHiddenFunctionsOn());
    window.OnActiveModularHiddenFunctions();
    EXPECT_TRUE(Library::GetInstance()->AreModularHiddenFunctionsOn());
}

TEST(QuilvanixCaptureCommands, CtrlNFromTheWindowStartsAnUntitledDocument)
{
    QuilvanixTest::InstallPatternEditorQueries();
    QuilvanixTest::DocumentRecordingWindow window;
    window.modified = false;
    // The action gets its connection here; without it the trigger below would reach no slot.
    window.ConnectActions();
    ASSERT_NE(window.action_NewFile, nullptr);
    EXPECT_EQ(window.action_NewFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord)->SetFromPath(QStringLiteral("/tmp/coat.vadi"));

    // The document is unmodified, so no save question comes and no answer has to be queued.
    window.action_NewFile->trigger();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord)->path, QStringLiteral("NULL"));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("Untitled"));
}

// The ending is compared without regard to case. The four characters include the dot for .AMX but
// not for pacx, so /tmp/amx, which ends in /amx, does not match.
TEST(QuilvanixCaptureCommands, APatternXmlGoesByItsLastFourCharacters)
{
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"/tmp/BLOCK.AMX", "AMX files are not supported yet: \"/tmp/BLOCK.AMX\" was not read."},
        {"/tmp/dress.pacx", "PACX files are not supported yet: \"/tmp/dress.pacx\" was not read."},
        {"/tmp/dress.PACX", "PACX files are not supported yet: \"/tmp/dress.PACX\" was not read."},
        // Any other ending only starts a new garment.
        {"/tmp/notes.xml", nullptr},
        {"/tmp/amx", nullptr},
    };
    QuilvanixTest::InstallPatternEditorQueries();
    QuilvanixTest::DocumentRecordingWindow window;
    window.modified = false;
    for (const Case& c : cases) {
        // The import before left NULL in the record. Without a fresh path the check below would
        // pass even if the import did nothing.
        Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord)->SetFromPath(QStringLiteral("/tmp/a.vadi"));
        Messages().Reset();
        // A new garment is started for the refused formats too: each row ends with NULL as the
        // path, with or without a message.
        window.ImportPatternXml(QString::fromUtf8(c.path));
        EXPECT_EQ(Messages().Texts(), c.message != nullptr ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.path;
        EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord)->path, QStringLiteral("NULL"))
            << c.path;
    }
}
