// What the main window's constructor establishes before the start-up shows
// it, and how the start-up controller puts it in its frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QSettings>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "FormActionHelpers.h"
#include "InitializeApplication.h"
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"
#include "QuilvanixPendingImportRequest.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "TitleFrame.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;

namespace {

// The names come back in the order of the list below, and a null action is skipped. A second
// checked language would make the list longer, so comparing the result with a one-element list
// proves both which language is checked and that no other one is.
QStringList CheckedLanguages(const Quilvanix& window)
{
    QStringList checked;
    for (QAction* action :
         {window.actionKorean, window.actionArabic, window.actionChinese, window.actionJapanese, window.actionFrench,
          window.actionRussian, window.actionTurkish, window.actionEnglish, window.actionSpanish, window.actionItalian,
          window.actionPortuguese_Brazil, window.actionTaiwan}) {
        if (action != nullptr && action->isChecked())
            checked << action->objectName();
    }
    return checked;
}

// Reads through a fresh default QSettings. A key that was not written gives an empty string, so a
// non-empty result also proves that the key exists.
QString PathValue(const QString& key)
{
    return QSettings().value(QStringLiteral("Path/") + key).toString();
}

} // namespace

// The line goes in as the fourth constructor argument. The window must keep it unchanged whatever
// it holds, and must record it among the view option lines when one of the option names occurs
// somewhere in it.
TEST(QuilvanixConstruction, OnlyACommandLineHoldingAViewOptionReachesTheParserOnceWhole)
{
    struct Case {
        const char* line;
        bool parsed;
    };
    // Each argument in these lines ends with '^', the first one being the program's path. The
    // second column says whether the parser is to be reached.
    const Case cases[] = {
        {"", false},
        {"/bin/q^", false},
        {"/bin/q^-o^coat.zpac^", false},
        {"/bin/q^-Anti_Aliasing^", true},
        // A substring counts: the option need not be a word of its own.
        {"/bin/q^my-Use_Shader.zprj^", true},
        // Two options: the first hit stops the test, one parse.
        {"/bin/q^-View_Shadow^-Anti_Aliasing^", true},
        // The names are compared with case.
        {"/bin/q^-anti_aliasing^-VIEW_SHADOW^", false},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        Quilvanix window(nullptr, nullptr, nullptr, line);
        EXPECT_EQ(window.GetCommandLine(), line);
        // The recorded entry is the whole line, not the option that matched. Because whole lists
        // are compared, a second parse fails too: the line with -View_Shadow and -Anti_Aliasing
        // must give a list of one, not two.
        const QStringList expected = c.parsed ? QStringList{line} : QStringList();
        EXPECT_EQ(window.GetViewOptionCommandLines(), expected) << c.line;
    }
}

// Each row saves at most one language, builds a window and reads the check marks back. With
// nothing saved, or with a state other than 2, English is the fallback.
TEST(QuilvanixConstruction, TheSavedLanguageIsTheOnlyCheckedLanguage)
{
    struct Case {
        const char* savedKey; // null: nothing saved
        int state;
        const char* checked;
    };
    // The columns are the action name saved under the check group, the number stored there and the
    // action expected to be checked. The row with actionKorean and state 1 must end with English,
    // as if nothing had been saved.
    const Case cases[] = {
        {nullptr, 0, "actionEnglish"},
        {"actionEnglish", 2, "actionEnglish"},
        {"actionTaiwan", 2, "actionTaiwan"},
        {"actionPortuguese_Brazil", 2, "actionPortuguese_Brazil"},
        // Only the state 2 is a check mark.
        {"actionKorean", 1, "actionEnglish"},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends this settings object before the window is built and reads the
            // same group.
            QSettings settings;
            // Removing the group's own name removes the keys below it as well. Without this the
            // mark of the row before would survive: after the actionTaiwan row, the
            // actionPortuguese_Brazil row would start with two saved languages.
            settings.remove(QStringLiteral("preference/menu_Setting/menuLanguage/check"));
            if (c.savedKey != nullptr)
                settings.setValue(
                    QStringLiteral("preference/menu_Setting/menuLanguage/check/") + QLatin1String(c.savedKey), c.state);
        }
        Quilvanix window;
        EXPECT_EQ(CheckedLanguages(window), QStringList{QString::fromLatin1(c.checked)})
            << (c.savedKey != nullptr ? c.savedKey : "nothing saved");
    }
    // The reader names the language it found.
    EXPECT_EQ(QSettings().value(QStringLiteral("preference/menu_Setting/menuLanguage/check/type")).toString(),
              QStringLiteral("English"));
}

// The four starting states of a key are covered: missing, present but empty, holding a folder that
// does not exist, and, for the topstitch folder, named after the version. The first two are filled
// with defaults, the third is left alone.
TEST(QuilvanixConstruction, DefaultFoldersFillOnlyMissingOrEmptyKeys)
{
    // The second and third numbers, 4 and 1, are the ones that return in the topstitch key
    // "mstpFilePath 4.1" below.
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix 7 Velmora"), 1);
    QTemporaryDir gone;
    ASSERT_TRUE(gone.isValid());
    // The temporary folder exists but this subfolder is not created, so the path is well formed
    // and leads nowhere.
    const QString vanished = gone.filePath(QStringLiteral("Garments"));
    {
        QSettings settings;
        // The key now exists with an empty value. A default written only after a test for the
        // key's existence would pass it by, so the project path expected below shows that the
        // value is looked at too.
        settings.setValue(QStringLiteral("Path/projectFilePath"), QString());
        settings.setValue(QStringLiteral("Path/garmentFilePath"), vanished);
    }
    Quilvanix window;
    const QString assets = GetAssetsFolderPath();
    EXPECT_EQ(PathValue(QStringLiteral("projectFilePath")), assets + QStringLiteral("Project/Untitled_Tz.ZPrj"));
    // The user's choice stays even when its folder no longer exists.
    EXPECT_EQ(PathValue(QStringLiteral("garmentFilePath")), vanished);
    EXPECT_EQ(PathValue(QStringLiteral("avatarFilePath")), assets + QStringLiteral("Avatar/Avatar"));
    EXPECT_EQ(PathValue(QStringLiteral("hangerFilePath")), assets + QStringLiteral("Avatar/Hanger"));
    // The topstitch key names the version's major and minor numbers.
    EXPECT_TRUE(
        PathValue(QStringLiteral("mstpFilePath 4.1")).endsWith(QStringLiteral("Preset/Sewing/Multi_Stitch/Tz")));
    // With a version record the bare name must stay unused. It is checked here because the second
    // half of the test expects exactly that key to appear.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Path/mstpFilePath")));
    // The palette folder is stored with a closing slash, unlike the avatar and hanger folders
    // above. Code that appends a file name must treat the two kinds differently.
    EXPECT_TRUE(PathValue(QStringLiteral("CustomPaletteFolderPath")).endsWith(QLatin1Char('/')));
    EXPECT_FALSE(PathValue(QStringLiteral("autosaveFilePath")).isEmpty());
    EXPECT_FALSE(PathValue(QStringLiteral("GarmentInfoFilePath")).isEmpty());

    // Without a version record the key is the bare name.
    ProgramVersion::DestroyInstance();
    // The function is static, so the defaults can be written again without building another
    // window. The keys filled earlier are no longer empty; the bare topstitch key is the one this
    // run has to add.
    Quilvanix::WriteDefaultFolders();
    EXPECT_TRUE(PathValue(QStringLiteral("mstpFilePath")).endsWith(QStringLiteral("Preset/Sewing/Multi_Stitch/Tz")));
}

// Two windows are built in turn. The first finds no reset on record, empties the group and sets
// Reset_Count to 1; the second finds the count and leaves foreign keys alone. The last part calls
// RecordDefaultShortcuts directly on three added actions.
TEST(QuilvanixConstruction, TheDefaultShortcutRecordFollowsTheActionsOnceReset)
{
    const QString group = QStringLiteral("preference/defalut_ShortcutKey/");
    {
        // Never reset: whatever the group holds goes, once.
        QSettings settings;
        settings.setValue(group + QStringLiteral("actionFromAnOlderRun"), QStringLiteral("Ctrl+K"));
    }
    {
        Quilvanix window;
        QSettings settings;
        EXPECT_FALSE(settings.contains(group + QStringLiteral("actionFromAnOlderRun")));
        // The count outlives the window in the settings. It is what makes the next construction
        // take the other path.
        EXPECT_EQ(settings.value(QStringLiteral("preference/Reset_Count")).toInt(), 1);
    }
    {
        // The same foreign key is planted again, so that its survival this time can be set against
        // its removal in the first block.
        QSettings settings;
        settings.setValue(group + QStringLiteral("actionFromAnOlderRun"), QStringLiteral("Ctrl+K"));
        // A form action without a shortcut whose name the record holds.
        settings.setValue(group + QStringLiteral("actionEnglish"), QStringLiteral("Ctrl+E"));
    }
    Quilvanix window;
    ASSERT_NE(window.actionEnglish, nullptr);
    // A precondition for the check below: if the form gave this action a shortcut, its key would
    // rightly be in the record.
    ASSERT_TRUE(window.actionEnglish->shortcut().isEmpty());
    {
        QSettings settings;
        // Reset already done: only the actions' own keys change.
        EXPECT_TRUE(settings.contains(group + QStringLiteral("actionFromAnOlderRun")));
        // A named action without a shortcut loses its old entry, so a stale Ctrl+E does not pass
        // for the default.
        EXPECT_FALSE(settings.contains(group + QStringLiteral("actionEnglish")));
    }

    // The three added actions differ in one respect each: one is complete, one is disabled and one
    // has no object name. They are children of the window, which also deletes them.
    auto* withShortcut = new QAction(&window);
    withShortcut->setObjectName(QStringLiteral("actionRecordedShortcut"));
    withShortcut->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F12")));
    auto* disabled = new QAction(&window);
    disabled->setObjectName(QStringLiteral("actionDisabledShortcut"));
    disabled->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F11")));
    disabled->setEnabled(false);
    auto* nameless = new QAction(&window);
    nameless->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F10")));
    QSettings before;
    before.beginGroup(QStringLiteral("preference/defalut_ShortcutKey"));
    // Taken after the actions were added but before the recording, so the difference in size
    // counts what the recording alone adds. Inside the group the keys are listed without the
    // group's prefix.
    const QStringList keysBefore = before.allKeys();
    window.RecordDefaultShortcuts();
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/defalut_ShortcutKey"));
    // The shortcut is stored under the action's object name as text, which is why an action
    // without a name has no key to go under.
    EXPECT_EQ(settings.value(QStringLiteral("actionRecordedShortcut")).toString(), QStringLiteral("Ctrl+Shift+F12"));
    EXPECT_FALSE(settings.contains(QStringLiteral("actionDisabledShortcut")));
    // The nameless action added no key of its own.
    EXPECT_EQ(settings.allKeys().size(), keysBefore.size() + 1);
}

// These are the values other code may rely on as soon as the constructor returns, before a
// start-up controller has touched the window.
TEST(QuilvanixConstruction, StateAfterConstruction)
{
    Quilvanix window;
    // The library is one shared object, so the switches read here are the ones the constructor
    // left in it, not values held by the window.
    Library* library = Library::GetInstance();
    struct Switch {
        int number;
        bool on;
    };
    // Both directions are pinned: 74, 109, 119 and 121 must be off, while 73, 0 and 120 must be
    // on. The number is printed on failure, since the loop shares one expectation.
    for (const Switch s : {Switch{74, false}, Switch{109, false}, Switch{73, true}, Switch{0, true}, Switch{119, false},
                           Switch{120, true}, Switch{121, false}})
        EXPECT_EQ(library->IsPlugInEnabled(s.number), s.on) << s.number;

    QSplashScreen* splash = window.GetSplashScreen();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(500, 300));
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    // The splash screen is a top-level window of its own and yet a child of the main window. The
    // parent link means that the main window deletes it.
    EXPECT_TRUE(splash->isWindow());
    EXPECT_EQ(splash->parent(), &window);

    EXPECT_FALSE(window.GetExternalFlag());
    EXPECT_TRUE(window.IsActionStateRefreshEnabled());
    EXPECT_TRUE(window.IsContextMenuEnabled());
    EXPECT_TRUE(window.GetCaptureOption(0));
    EXPECT_TRUE(window.GetCaptureOption(1));
    EXPECT_EQ(window.GetMaxRecentFiles(), 8);
    const Quilvanix::PendingImportRequest& pending = window.GetPendingImportRequest();
    ASSERT_NE(pending.timer, nullptr);
    EXPECT_EQ(pending.timer->parent(), &window);
    EXPECT_FALSE(pending.timer->isActive());
    // At rest both kinds hold 80, not 0, so a test for zero would not recognise an empty request.
    EXPECT_EQ(pending.kind, 80);
    EXPECT_EQ(pending.secondKind, 80);
    EXPECT_FALSE(pending.add || pending.update || pending.secondFlag);
    // A bare window does not tick: the start-up controller starts it.
    EXPECT_FALSE(window.IsSimulationTimerRunning());

    // Menu icons show only for the two simulation-quality actions.
    ASSERT_NE(window.actionNormal_Simulation, nullptr);
    // The two actions with icons are checked against action_SimStop, which stands for those whose
    // icon stays out of the menus.
    EXPECT_TRUE(window.actionNormal_Simulation->isIconVisibleInMenu());
    EXPECT_TRUE(window.actionComplete_Simulation->isIconVisibleInMenu());
    ASSERT_NE(window.action_SimStop, nullptr);
    EXPECT_FALSE(window.action_SimStop->isIconVisibleInMenu());

    // The focus frame of the views' placeholders takes the theme's accent.
    auto* placeholder = new QWidget(&window);
    // The style is applied by object name, so a plain widget with this name is enough. Only the
    // start of the sheet is compared, which leaves the colour to the theme.
    placeholder->setObjectName(QStringLiteral("dummyWidget3d"));
    window.ApplyFocusFrameStyle();
    EXPECT_TRUE(placeholder->styleSheet().startsWith(QStringLiteral(":focus {border: 2px solid ")));
}

// qt_metacast returns an untyped pointer that the caller casts straight to the interface. With
// several base classes each base can lie at its own offset, so every expected value is first cast
// to that base and only then to void*. Comparing with the plain window address would be wrong for
// a base that does not come first.
TEST(QuilvanixConstruction, TheWindowAnswersForEachInterfaceByName)
{
    Quilvanix window;
    EXPECT_EQ(window.qt_metacast("MainFrameBase"), static_cast<void*>(static_cast<MainFrameBase*>(&window)));
    EXPECT_EQ(window.qt_metacast("Ui::QuilvanixClass"), static_cast<void*>(static_cast<Ui::QuilvanixClass*>(&window)));
    EXPECT_EQ(window.qt_metacast("QuilvanixInterface"), static_cast<void*>(static_cast<QuilvanixInterface*>(&window)));
    EXPECT_EQ(window.qt_metacast("KqResizingWidgetInterface"),
              static_cast<void*>(static_cast<KqResizingWidgetInterface*>(&window)));
    EXPECT_EQ(window.qt_metacast("QMainWindow"), static_cast<void*>(&window));
}

// The operations are called through the interface, as callers that do not know the window's class
// would do. Missing menus, missing files and a file that cannot be read must all leave the window
// usable.
TEST(QuilvanixConstruction, InterfaceOperationsToleratePathsAndMenusThatAreMissing)
{
    Quilvanix window;
    QuilvanixInterface& face = window;
    QAction sentinel(QStringLiteral("kept"));
    // The loop holds the addresses of the window's members, not copies of the pointers.
    // DeleteFormMenu is therefore handed the member itself, and comparing addresses tells the 2D
    // case from the 3D one.
    for (QMenu** menu : {&window.menu_Display_2DToolbars, &window.menu_Display_3DToolbars}) {
        const bool is2D = menu == &window.menu_Display_2DToolbars;
        // The list does not start empty, so replacing and appending can be told apart. With a menu
        // the sentinel must be gone, because the list equals the menu's actions; without one it
        // must be the sole entry left.
        QList<QAction*> actions{&sentinel};
        if (*menu != nullptr) {
            (*menu)->addAction(QStringLiteral("Tool bar"));
            is2D ? face.Get2DToolBarMenuActions(actions) : face.Get3DToolBarMenuActions(actions);
            EXPECT_EQ(actions, (*menu)->actions());
        }
        DeleteFormMenu(*menu);
        actions = {&sentinel};
        is2D ? face.Get2DToolBarMenuActions(actions) : face.Get3DToolBarMenuActions(actions);
        EXPECT_EQ(actions, QList<QAction*>{&sentinel}) << "the list stays as it was";
    }

    face.SetExternalFlag(true);
    EXPECT_TRUE(window.GetExternalFlag());
    face.SetExternalFlag(false);
    EXPECT_FALSE(window.GetExternalFlag());

    // A path that is no file opens nothing and says nothing.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    face.OpenFileFromPath(folder.filePath(QStringLiteral("missing.zprj")), false, false);
    // The folder does exist, so this call shows that existence alone does not get a path to a
    // loader.
    face.OpenFileFromPath(folder.path(), false, false);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
    // A file reaches the loader of its kind, whose reader refuses a project
    // that is no package.
    const QString file = folder.filePath(QStringLiteral("coat.zprj"));
    QuilvanixTest::WriteTestFile(file, "zprj");
    face.OpenFileFromPath(file, false, false);
    // Exactly one message in total: the two calls above added none and the unreadable project adds
    // one.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_TRUE(QuilvanixTest::Messages().Last().text.startsWith(QStringLiteral("Failed to read the Project file")))
        << QuilvanixTest::Messages().Last().text.toStdString();
    // No expectation follows these three calls; it is enough that they return on a window without
    // a document.
    face.RefreshViewPanels(1, 2);
    face.SyncToolBarActions();
    face.ChangeModeByName(QStringLiteral("simulation"), 1);
}

// The widgets are nested four deep, and the links between controller, frame, window and library
// must agree with one another once CreateMainFrame returns.
TEST(InitializeApplication, CreateMainFramePutsTheWindowInTheTitleFrame)
{
    InitializeApplication initializer(nullptr, nullptr, nullptr);
    initializer.CreateMainFrame(false);
    Quilvanix* window = initializer.GetMainWindow();
    TitleFrame* frame = initializer.GetTitleFrame();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(frame, nullptr);
    // Title frame, its content area, the content frame, the window.
    QFrame* content = initializer.GetContentFrame();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(window->parentWidget(), content);
    EXPECT_EQ(content->parentWidget(), frame->GetContentFrame());
    // window() climbs to the top-level ancestor. The result shows that the main window is embedded
    // as an ordinary child, although a QMainWindow is usually a top-level window itself.
    EXPECT_EQ(window->window(), frame);
    for (QWidget* holder : {static_cast<QWidget*>(content), static_cast<QWidget*>(frame->GetContentFrame())}) {
        ASSERT_NE(holder->layout(), nullptr);
        EXPECT_EQ(holder->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    }
    // indexOf gives -1 for a widget the layout does not manage, so 0 proves both that the window
    // is in the layout and that it comes first.
    EXPECT_EQ(content->layout()->indexOf(window), 0);
    EXPECT_EQ(frame->GetContentFrame()->layout()->indexOf(content), 0);
    EXPECT_EQ(frame->GetMainWindow(), window);
    EXPECT_EQ(window->GetTitleFrame(), frame);
    EXPECT_EQ(window->GetStartUp(), &initializer);
    EXPECT_EQ(window->GetCommandLine(), initializer.GetJoinedCommandLine());
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), window);
    EXPECT_EQ(InitializeApplication::GetProcessMainWindow(), window);
    EXPECT_FALSE(window->GetExternalFlag());
    // Kept hidden on request.
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(window->isHidden());
    // The 3D window ticks from now on.
    EXPECT_TRUE(window->IsSimulationTimerRunning());
}

// With the second argument false the constructor does the whole start itself: the window exists on
// the next line, without an event loop having run.
TEST(InitializeApplication, TheStartWithoutTimerBuildsTheWindowAtOnce)
{
    auto* application = static_cast<QApplication*>(QCoreApplication::instance());
    InitializeApplication initializer(application, false);
    // The application object outlives this test, so a style sheet left on it would stay in force
    // for the tests that run afterwards.
    application->setStyleSheet(QString());
    EXPECT_FALSE(initializer.GetInitializeTimer()->isActive());
    ASSERT_NE(initializer.GetMainWindow(), nullptr);
    EXPECT_EQ(initializer.GetMainWindow()->window(), initializer.GetTitleFrame());
    EXPECT_TRUE(initializer.GetTitleFrame()->isHidden());
    EXPECT_EQ(Library::GetInstance()->GetScreenScale(), 1.0);
    // The version record is read back as four numbers joined by dots.
    EXPECT_EQ(ProgramVersion::GetInstance()->GetFullVersionString(), QStringLiteral("4.1.99.32511"));
}

// The menu actions must mirror their tool bars without emitting toggled, since that signal would
// run the command behind the action and turn a mere refresh into a change.
TEST(QuilvanixConstruction, ToolBarActionsTakeTheirToolBarsVisibilityWithoutRunningTheirCommands)
{
    Quilvanix window;
    QAction* simulation = window.action_ToolBarSimulation;
    KqToolBar* toolBar = window.GetToolBar(QStringLiteral("Simulation ToolBar"));
    ASSERT_NE(simulation, nullptr);
    ASSERT_NE(toolBar, nullptr);
    int toggles = 0;
    QObject::connect(simulation, &QAction::toggled, [&toggles] { ++toggles; });

    simulation->setChecked(true);
    // Checking the action above may itself have emitted toggled, so the count starts again here
    // and covers the two synchronisations alone.
    toggles = 0;
    toolBar->hide();
    window.SyncToolBarActions();
    EXPECT_FALSE(simulation->isChecked());
    // Shown within the window, even while the window itself is not.
    toolBar->show();
    window.SyncToolBarActions();
    EXPECT_TRUE(simulation->isChecked());
    // The check mark went from true to false and back to true, two real changes, and still no
    // signal was counted.
    EXPECT_EQ(toggles, 0);
    // The table of action and tool bar pairs has a fixed length, so a pair added to or taken from
    // it must be matched here.
    EXPECT_EQ(Quilvanix::GetToolBarTogglePairs().size(), 36);
}

namespace {

// Answers every box by asking for the same file again, as a second start's
// request arriving while the first open shows a question would.
class ReenteringPresenter : public MessagePresenter {
public:
    // The count goes up before the nested request is made. If that request did show a box, the
    // inner call would see 2, skip the branch and return, so a failure ends in a wrong count and
    // not in endless recursion.
    int Show(const MessageRequest&) override
    {
        ++shown;
        if (shown == 1)
            face->OpenFileFromPath(path, false, false);
        return 0;
    }
    // Must be set, together with the path, before the presenter is installed, because the first
    // box uses it without a test for null.
    QuilvanixInterface* face = nullptr;
    QString path;
    int shown = 0;
};

} // namespace

// The first open shows a message, and while it is still showing the presenter asks for the same
// file. That inner request has to be dropped, and the block has to be lifted when the outer open
// ends, even though that open failed.
TEST(QuilvanixConstruction, AFileOpenedWhileAnotherOpensIsRefused)
{
    Quilvanix window;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ReenteringPresenter presenter;
    presenter.face = &window;
    presenter.path = folder.filePath(QStringLiteral("coat.zprj"));
    QuilvanixTest::WriteTestFile(presenter.path, "zprj");
    // The presenter is a local object, so the earlier one is kept and put back at the end;
    // otherwise the program would go on using a destroyed object.
    MessagePresenter* previous = SetMessagePresenter(&presenter);
    window.OpenFileFromPath(presenter.path, false, false);
    EXPECT_EQ(presenter.shown, 1) << "the request made during the open ran nothing";
    // Once the open is over the next request runs again.
    window.OpenFileFromPath(presenter.path, false, false);
    // One box for each outer request. A block left standing after the failed first open would keep
    // the count at 1.
    EXPECT_EQ(presenter.shown, 2);
    SetMessagePresenter(previous);
}
