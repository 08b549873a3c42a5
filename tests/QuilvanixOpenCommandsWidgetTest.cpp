// The window's open, import and merge commands and the other ways a file
// comes in: the kinds the commands open, the save question before a
// project, the recent-file menu, a path (command line, drop) with its busy
// guard, the question before a script from outside runs, and the refresh
// from a garment's source file through the converter.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "QuilvanixPendingImportRequest.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Drives a window subclass that records or scripts the points where the real window would need a
// user, then checks what commands, menu entries, paths, drops and a timer ask of it. A test sets
// the modified flag or queues an answer first, triggers the entry point, and afterwards reads the
// recorded opens or refreshes, the message log and the recent-file menu. The library instance, the
// message log and the stored settings are shared state outside the window, so the order of
// resetting, queuing and calling matters. The refresh tests add a shell script as converter, whose
// output travels back into the window's recordings.
struct OpenRequest {
    int kind;
    bool add;
    bool update;
    // Compares kind, add and update together, so one EXPECT_EQ covers a whole request or a whole
    // vector of them.
    bool operator==(const OpenRequest&) const = default;
};

// A window that records the dialog opens it is asked for, says whether its
// document is modified, and records the refreshes from converted files.
class CommandWindow : public Quilvanix {
public:
    // Delivered by hand: the application passes drops on only while a drag
    // runs.
    using Quilvanix::dragEnterEvent;
    using Quilvanix::dropEvent;
    // Takes the place of the step that would show a dialog, so a command returns at once and the
    // test can compare what it asked for.
    void OpenFileByKind(int kind, bool add, bool update) override
    {
        opens.push_back({kind, add, update});
        // Has to be read during the call: the number is back at 0 once the command has returned,
        // so a check afterwards could not see it.
        actionsDuringOpen.push_back(Library::GetInstance()->GetCurrentAction());
    }
    // The hook runs before the flag is returned, which lets a test act in the middle of a save
    // check. A hook that starts another open can bring control back here, so it must guard itself
    // against recursion.
    bool IsDocumentModified() const override
    {
        if (onModifiedQuery)
            onModifiedQuery();
        return modified;
    }
    bool RefreshPatternsFromFile(const QString& converted, const QString& source) override
    {
        QFile file(converted);
        // The content is read now rather than after the command, so the check does not depend on
        // the converted file still existing later. A file that cannot be opened is recorded with a
        // null string and still counts as a refresh.
        refreshes.push_back({source, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString()});
        return true;
    }
    // Goes straight to the loader, past both OpenFileByKind and OpenFilePath, so neither a
    // recorded open nor the path guard is involved.
    bool LoadPath(int kind, const QString& path)
    {
        QString folder;
        return LoadFileByKind(kind, false, nullptr, folder, QString(), path, false, true, true);
    }

    std::vector<OpenRequest> opens;
    std::vector<int> actionsDuringOpen;
    std::vector<std::pair<QString, QString>> refreshes;
    bool modified = false;
    std::function<void()> onModifiedQuery;
};

// The file is closed when the local object goes out of scope, so its bytes are on disk once this
// returns. A failed ASSERT leaves only this helper; the calling test carries on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads the object names, which hold the paths, in menu order: newest first, the reverse of what
// StoreRecent takes.
QStringList RecentMenuNames(const Quilvanix& window)
{
    QStringList names;
    for (const QAction* action : window.menuRecent->actions())
        names << action->objectName();
    return names;
}

// Key 0 is the oldest entry. The group is removed first, so a longer list stored earlier leaves no
// extra keys behind. For {older, gone} it writes older under 0 and gone under 1, and the menu then
// shows gone on top.
void StoreRecent(const QStringList& oldestFirst)
{
    QSettings settings;
    settings.remove(QStringLiteral("Path/Recent"));
    for (int key = 0; key < oldestFirst.size(); ++key)
        settings.setValue(QStringLiteral("Path/Recent/%1").arg(key), oldestFirst[key]);
}

// Type and opening words must both match, so that the message that follows a run, which names the
// script too, is not taken for the question.
bool IsScriptQuestion(const MessageRequest& request)
{
    return request.type == 3 && request.text.startsWith(QLatin1String("Run the Python script"));
}

} // namespace

TEST(QuilvanixOpenCommands, EachCommandOpensItsKindWithItsAddAndUpdateFlags)
{
    struct Case {
        const char* slot;
        int kind; // -2: the command opens nothing
        bool add;
        bool update;
    };
    // Variants of a command share its kind and differ in one flag: OnFileLoadCloth and
    // OnFileMergeCloth are both kind 0, the second with add, and OnUpdateGerber is
    // OnImportGerber's 43 with update.
    const Case cases[] = {
        {"OnFileAddAvatar", 4, true, false},
        {"OnFileAddProject", 29, true, false},
        {"OnFileLoadAccessories", 62, false, false},
        {"OnFileLoadAnimation", 8, false, false},
        {"OnFileLoadAvatar", 4, false, false},
        {"OnFileLoadCloth", 0, false, false},
        {"OnFileLoadEnvironment", 5, false, false},
        {"OnFileLoadMorphTarget", 6, false, false},
        {"OnFileLoadMotion", 2, false, false},
        {"OnFileLoadPose", 3, false, false},
        {"OnFileLoadTCO", 37, false, false},
        {"OnFileLoadTrim", 79, false, false},
        {"OnFileMergeCloth", 0, true, false},
        {"OnFileOpenCameraProjection", 41, false, false},
        {"OnFileOpenCameraTransformation", 42, false, false},
        {"OnImportAddCollada", 7, true, false},
        {"OnImportAddOBJ", 12, true, false},
        {"OnImportAlembic", 66, false, false},
        {"OnImportCollada", 7, false, false},
        {"OnImportFBX", 57, false, false},
        {"OnImportGerber", 43, false, false},
        {"OnImportLectra", 44, false, false},
        {"OnImportLightWaveMDDCache", 28, true, false},
        {"OnImportMayaCache", 24, true, false},
        {"OnImportMayaCacheMcx", 25, true, false},
        {"OnImportMayaMaxMDDCache", 27, true, false},
        {"OnImportOBJ", 12, false, false},
        {"OnImportOptitex", 45, false, false},
        {"OnImportPointCache", 26, true, false},
        {"OnLoadConfiguration", 75, false, false},
        {"OnUpdateGerber", 43, false, true},
        {"OnUpdateLectra", 44, false, true},
        {"OnUpdateOptitex", 45, false, true},
        {"OnLoadBackgroundTexture", 20, false, false},
        {"OnOBJToGarment", 13, true, false},
        {"OnFileLoad", 46, false, false},
        {"OnImport", 46, false, false},
        // Called directly (no sending action), the Sansar commands import.
        {"OnImportSansar", 76, false, false},
        {"OnImportSansarSim", 77, false, false},
        {"OnFileLoadPACX", -2, false, false},
        {"OnImportAdobe", -2, false, false},
        {"OnImportDXF", 15, false, false},
        {"OnImportMYU", -2, false, false},
        {"OnMergeAdobe", -2, false, false},
        {"OnMergeDXF", 15, true, false},
        {"OnPacxFileMergeCloth", -2, false, false},
    };
    CommandWindow window;
    for (const Case& c : cases) {
        // Emptied for each row, so the size check below counts only this command's opens and a
        // second open would fail it.
        window.opens.clear();
        // Invoked by name: each must be a slot the form's actions can reach.
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Qt::DirectConnection)) << c.slot;
        if (c.kind == -2) {
            EXPECT_TRUE(window.opens.empty()) << c.slot;
            continue;
        }
        ASSERT_EQ(window.opens.size(), 1u) << c.slot;
        EXPECT_EQ(window.opens[0], (OpenRequest{c.kind, c.add, c.update})) << c.slot;
    }
    EXPECT_TRUE(Messages().Entries().empty());
    // The generic import list offers the caches last; the load list starts
    // with the garment.
    EXPECT_TRUE(window.GetFileFilterList().startsWith(QLatin1String("DXF File (*.dxf *.aam *.aama);;")));
    // The list is what the table run left behind, so the row order matters: OnImport comes after
    // OnFileLoad, and with OnFileLoad as the last row the load list would be found here.
    EXPECT_TRUE(window.GetFileFilterList().endsWith(QLatin1String("MDD Cache File (*.mdd);;")));
    window.OnFileLoad();
    EXPECT_TRUE(window.GetFileFilterList().startsWith(QLatin1String("Garment File (*.pac *.vadi *.png);;Project")));
    EXPECT_EQ(Library::GetInstance()->GetCurrentAction(), 0);
}

TEST(QuilvanixOpenCommands, TheSansarCommandsAddOnlyFromTheirAddActionsAndTheBackgroundCommandNamesItsAction)
{
    CommandWindow window;
    struct Case {
        const char* actionName;
        const char* slot;
        OpenRequest expected;
    };
    // The last row sends the plain Sansar add action to the Sim slot and expects no add, so a slot
    // has to recognise its own add action and not just a name with "Add" in it.
    const Case cases[] = {
        {"action_Import_Add_Sansar", SLOT(OnImportSansar()), {76, true, false}},
        {"action_Import_Sansar", SLOT(OnImportSansar()), {76, false, false}},
        {"action_Import_Add_Sansar_Sim", SLOT(OnImportSansarSim()), {77, true, false}},
        {"action_Import_Add_Sansar", SLOT(OnImportSansarSim()), {77, false, false}},
    };
    for (const Case& c : cases) {
        QAction action;
        action.setObjectName(QLatin1String(c.actionName));
        // The string form of connect is needed because the slot comes from the table. Triggering
        // through a real action gives the slot a sender, which the direct calls in the test above
        // lack.
        QObject::connect(&action, SIGNAL(triggered()), &window, c.slot);
        window.opens.clear();
        action.trigger();
        ASSERT_EQ(window.opens.size(), 1u) << c.actionName;
        EXPECT_EQ(window.opens[0], c.expected) << c.actionName;
    }

    // The command's action number is current while the open runs, and
    // forgotten afterwards.
    for (const char* slot : {SLOT(OnLoadBackgroundTexture()), SLOT(OnOBJToGarment())}) {
        QAction action;
        // The number only has to differ from the resting value 0, so that "current during the
        // open" and "forgotten afterwards" can be told apart.
        action.setProperty("actionNumber", 417);
        QObject::connect(&action, SIGNAL(triggered()), &window, slot);
        window.actionsDuringOpen.clear();
        action.trigger();
        // Comparing the whole vector also proves that the slot opened exactly once.
        EXPECT_EQ(window.actionsDuringOpen, std::vector<int>{417}) << slot;
        EXPECT_EQ(Library::GetInstance()->GetCurrentAction(), 0) << slot;
    }
}

TEST(QuilvanixOpenCommands, OpeningAProjectAsksToSaveAModifiedDocumentAndCancelOpensNothing)
{
    CommandWindow window;
    ASSERT_NE(window.Get2DView(), nullptr);
    ASSERT_NE(window.Get2DView()->GetPatternEditor(), nullptr);
    window.modified = true;
    // Queued before the call because the question is asked and answered inside it. For the save
    // question 2 is cancel and 1 is "No".
    Messages().QueueAnswer(2);
    window.OnFileOpenProject();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("File not saved. Do you want to save?"));
    EXPECT_TRUE(window.opens.empty());

    // "No": not saved, and the project dialog opens.
    Messages().Reset();
    Messages().QueueAnswer(1);
    window.OnFileOpenProject();
    // Same kind as OnFileAddProject, but without add: this command replaces the document, which is
    // why it asks about saving.
    EXPECT_EQ(window.opens, (std::vector<OpenRequest>{{29, false, false}}));
}

TEST(QuilvanixOpenCommands, TheRecentMenuListsNewestFirstAndReopensItsEntriesWithoutADialog)
{
    QTemporaryDir folder;
    const QString gone = folder.filePath(QStringLiteral("gone.zprj"));
    const QString older = folder.filePath(QStringLiteral("older.zprj"));
    // Must be stored before the window is built, since the menu is expected to be filled straight
    // after construction.
    StoreRecent({older, gone});
    CommandWindow window;
    ASSERT_NE(window.menuRecent, nullptr);
    EXPECT_EQ(RecentMenuNames(window), (QStringList{gone, older}));
    EXPECT_EQ(window.menuRecent->actions().first()->text(), gone);

    // A file deleted since is refused as such; nothing is opened or listed
    // anew.
    window.menuRecent->actions().first()->trigger();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Failed to load. Invalid file path.")});
    EXPECT_TRUE(window.opens.empty());
    EXPECT_EQ(RecentMenuNames(window), (QStringList{gone, older}));

    // A listed path moves to the top once; a new one joins at the top.
    window.AddRecentFile(older);
    EXPECT_EQ(RecentMenuNames(window), (QStringList{older, gone}));
    const QString added = folder.filePath(QStringLiteral("added.obj"));
    // This file is never created: listing a path does not check that it exists. Opening does, as
    // the refused entry above shows.
    window.AddRecentFile(added);
    EXPECT_EQ(RecentMenuNames(window), (QStringList{added, older, gone}));
    // The stored list runs oldest first, the opposite of the menu just checked.
    EXPECT_EQ(Quilvanix::GetRecentFiles(), (QStringList{gone, older, added}));

    // The ninth of nine distinct files pushes the oldest out.
    for (int i = 0; i < 6; ++i)
        window.AddRecentFile(folder.filePath(QStringLiteral("more%1.obj").arg(i)));
    // Three listed files and six new ones make nine, and eight stay: more5 down to more0, then
    // added and older.
    EXPECT_EQ(window.menuRecent->actions().size(), 8);
    EXPECT_FALSE(RecentMenuNames(window).contains(gone));
    EXPECT_EQ(RecentMenuNames(window).first(), folder.filePath(QStringLiteral("more5.obj")));
}

TEST(QuilvanixOpenCommands, AFileTheLoaderReadsJoinsTheRecentMenu)
{
    QuilvanixTest::InstallPatternEditorQueries();
    CommandWindow window;
    // Declared after the window it is built on, so it is destroyed before it.
    QuilvanixTest::WindowAvatars avatars(window);
    const QString project = QuilvanixTest::ShippedProject();
    ASSERT_TRUE(QFileInfo(project).isFile());
    // With no dialog and no OpenFilePath involved, the menu entry checked below must come from the
    // loading itself.
    ASSERT_TRUE(window.LoadPath(FileType::Project, project));
    ASSERT_FALSE(window.menuRecent->actions().isEmpty());
    EXPECT_EQ(window.menuRecent->actions().first()->objectName(), project);
}

TEST(QuilvanixOpenCommands, APathIsOpenedOneAtATimeAndACancelledSaveQuestionLeavesEverythingAsItWas)
{
    QuilvanixTest::InstallPatternEditorQueries();
    CommandWindow window;
    QuilvanixTest::WindowAvatars avatars(window);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("dropped.zprj"));
    ASSERT_TRUE(QFile::copy(QuilvanixTest::ShippedProject(), project));

    // Asked to save, the user cancels: a second path-based open meanwhile
    // is refused, and the guard is down again afterwards.
    window.modified = true;
    // Starts as true, so the false expected later proves that the nested call really ran and was
    // turned down.
    bool nestedResult = true;
    bool busyDuring = false;
    bool nested = false;
    // Runs while OpenFilePath is asking whether the document is modified. At that moment the guard
    // must already be up, so the nested OpenFilePath returns false without asking anything; a
    // single answer is queued and a single question expected.
    window.onModifiedQuery = [&] {
        // Without this check a nested open that got as far as the save question would call the
        // hook again without end.
        if (nested)
            return;
        nested = true;
        busyDuring = window.IsFileOpenInProgress();
        nestedResult = window.OpenFilePath(project);
    };
    Messages().QueueAnswer(2);
    EXPECT_FALSE(window.OpenFilePath(project));
    EXPECT_TRUE(busyDuring);
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(window.IsFileOpenInProgress());
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("File not saved. Do you want to save?")});
    // Relies on the settings holding no recent files when the window was built, because the menu
    // is filled from them.
    EXPECT_TRUE(window.menuRecent->actions().isEmpty());
    // The hook refers to locals of this test and has done its work; the opens below run without
    // it.
    window.onModifiedQuery = nullptr;

    // A missing path opens nothing and says nothing.
    Messages().Reset();
    // The document still counts as modified, yet no question is expected: a missing path is turned
    // down before the save question.
    EXPECT_FALSE(window.OpenFilePath(folder.filePath(QStringLiteral("missing.zprj"))));
    EXPECT_TRUE(Messages().Entries().empty());

    // A kind switched off in this version is refused as such.
    const QString fbx = folder.filePath(QStringLiteral("scene.fbx"));
    // One byte is enough, as the refusal does not depend on valid content. It also comes without a
    // save question, although the modified flag is still set.
    WriteFile(fbx, "x");
    Library::GetInstance()->InitPlugIns(0);
    Library::GetInstance()->SetPlugInEnabled(48, false);
    EXPECT_FALSE(window.OpenFilePath(fbx));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("This file format is not supported in this version.")});
    EXPECT_FALSE(window.IsFileOpenInProgress());
}

TEST(QuilvanixOpenCommands, TheObjectBrowsersHandOverAsksBeforeReplacingAndIgnoresAMissingPreset)
{
    QuilvanixTest::InstallPatternEditorQueries();
    CommandWindow window;
    QuilvanixTest::WindowAvatars avatars(window);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("browsed.zprj"));
    ASSERT_TRUE(QFile::copy(QuilvanixTest::ShippedProject(), project));

    window.modified = true;
    Messages().QueueAnswer(2);
    window.OpenAssetFile(project, false);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("File not saved. Do you want to save?")});
    EXPECT_TRUE(window.menuRecent->actions().isEmpty());
    EXPECT_FALSE(window.IsFileOpenInProgress());

    // A preset that is gone adds nothing and says nothing.
    Messages().Reset();
    // The modified flag is still set here, so the silence also shows that a missing preset is
    // dropped before the save question.
    window.OpenAssetFile(folder.filePath(QStringLiteral("gone.sst")), false);
    EXPECT_TRUE(Messages().Entries().empty());
    EXPECT_FALSE(window.IsFileOpenInProgress());

    // Not asked to save, the project opens and is listed.
    window.modified = false;
    // Comes last because the earlier step needs an empty menu to show that cancelling listed
    // nothing.
    window.OpenAssetFile(project, false);
    ASSERT_FALSE(window.menuRecent->actions().isEmpty());
    EXPECT_EQ(window.menuRecent->actions().first()->objectName(), project);
}

TEST(QuilvanixOpenCommands, AScriptFromOutsideRunsOnlyAfterTheUserSaysYes)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("downloaded.py"));
    WriteFile(script, "print('hello')\n");
    CommandWindow window;

    // The drop event keeps only a pointer to the data, so the data must outlive the call to
    // dropEvent.
    auto byDrop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(script)});
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        window.dropEvent(&drop);
    };
    auto byPath = [&] { window.OpenFilePath(script); };
    auto byCommandLine = [&] { window.LoadPath(FileType::PythonScript, script); };
    auto byRecentList = [&] {
        // The list is stored anew for each use and then reloaded by hand, because the window
        // already exists and filled its menu when it was built.
        StoreRecent({script});
        window.LoadRecentFiles();
        window.menuRecent->actions().first()->trigger();
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"drop", byDrop}, {"path", byPath}, {"command line", byCommandLine}, {"recent list", byRecentList}};
    for (const auto& [name, open] : ways) {
        // "No": the question is all that happens.
        Messages().Reset();
        // For the script question 1 is "No" and 0 is "Yes". The document is unmodified, so no save
        // question joins the count.
        Messages().QueueAnswer(1);
        open();
        ASSERT_EQ(Messages().Count(), 1) << name;
        EXPECT_TRUE(IsScriptQuestion(Messages().Last())) << name;
        EXPECT_TRUE(Messages().Last().text.contains(QLatin1String("downloaded.py"))) << name;

        // "Yes": the script goes on to be run.
        Messages().Reset();
        Messages().QueueAnswer(0);
        open();
        // The question comes first, then one further message naming the script. That second
        // message is the sign that the run was attempted, since "No" leaves only the question.
        ASSERT_EQ(Messages().Count(), 2) << name;
        EXPECT_TRUE(IsScriptQuestion(Messages().Entries()[0].request)) << name;
        EXPECT_TRUE(Messages().Last().text.contains(QLatin1String("downloaded.py"))) << name;
        EXPECT_FALSE(window.IsFileOpenInProgress()) << name;
    }

    // Started by the user (the Script menu, a batch option): no question.
    Messages().Reset();
    // With true as second argument the question is skipped, so the single message left is the one
    // that the run itself produces.
    window.RunPythonScriptFile(script, true);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_FALSE(IsScriptQuestion(Messages().Last()));

    // Nobody to ask is no consent.
    Messages().Reset();
    Library::GetInstance()->SetMessageBoxesEnabled(false);
    EXPECT_FALSE(window.RunPythonScriptFile(script, false));
    Library::GetInstance()->SetMessageBoxesEnabled(true);
    // Message boxes are enabled again before this, so the second refusal rests on the absent
    // presenter alone. The previous presenter is kept and put back, or later messages would not
    // reach the log.
    MessagePresenter* previous = SetMessagePresenter(nullptr);
    EXPECT_FALSE(window.RunPythonScriptFile(script, false));
    SetMessagePresenter(previous);
    EXPECT_TRUE(Messages().Entries().empty());
}

TEST(QuilvanixOpenCommands, ADropTakesLocalFilesOnly)
{
    CommandWindow window;
    QMimeData html;
    // The data holds markup and no URL list; a file link inside the text must not count as a
    // dropped file.
    html.setHtml(QStringLiteral("<a href=\"file:///etc/passwd\">x</a>"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &html, Qt::LeftButton, Qt::NoModifier);
    window.dragEnterEvent(&enter);
    EXPECT_FALSE(enter.isAccepted());

    QMimeData remote;
    // The name ends like a project file, so the refusal has to come from the URL not being local.
    remote.setUrls({QUrl(QStringLiteral("https://example.org/coat.zprj"))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    window.dropEvent(&drop);
    EXPECT_FALSE(drop.isAccepted());

    QTemporaryDir folder;
    QMimeData local;
    // A folder is a local URL too, so being local is not enough: the path must name a file.
    local.setUrls({QUrl::fromLocalFile(folder.path())});
    QDropEvent folderDrop(QPointF(5, 5), Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
    window.dropEvent(&folderDrop);
    EXPECT_FALSE(folderDrop.isAccepted());
    EXPECT_TRUE(Messages().Entries().empty());
}

TEST(QuilvanixOpenCommands, ThePendingImportRunsOnceAndLetsGoOfItsTimer)
{
    CommandWindow window;
    QTimer* timer = window.GetPendingImportRequest().timer;
    ASSERT_NE(timer, nullptr);
    QObject::connect(timer, &QTimer::timeout, &window, &Quilvanix::OnImportTimeout);
    // A repeating timer fires again and again; the import runs once.
    timer->start(0);
    // Several rounds give the zero-interval timer the chance to fire more than once, which the
    // exact comparison below would show as extra opens.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    timer->stop();
    EXPECT_EQ(window.opens, (std::vector<OpenRequest>{{80, false, false}}));
}

// ---- Refresh from the source file ----

namespace {

// Fixture for one refresh round trip: UseSource gives the editor a pattern whose origin names a
// source file, UseConverter installs a script, and OnRefreshFile runs it and hands the result to
// RefreshPatternsFromFile, which records it.
class QuilvanixOpenCommandsRefresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::InstallPatternEditorQueries();
        // Built here and not as a plain member, so that the pattern editor queries are installed
        // before the window exists.
        owned = std::make_unique<CommandWindow>();
        editor = window().Get2DViewWidget()->GetScene()->GetPatternEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(folder.isValid());
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    }
    void TearDown() override
    {
        // The editor's list holds raw pointers while the fixture owns the pattern, and members are
        // destroyed in reverse order, the pattern before the window. The null check covers a SetUp
        // that stopped early, after which TearDown still runs.
        if (editor != nullptr)
            editor->GetPatterns().clear();
    }
    void UseSource(const QString& source)
    {
        // Replacing the pattern destroys the previous one, so a test that calls this twice must
        // clear the editor's list in between.
        pattern = std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        // Only the path is recorded; the tests never create the source file itself.
        pattern->SetElementOrigin(ElementOrigin(source, 0, 0, false, true));
        editor->GetPatterns().push_back(pattern.get());
    }
    // A converter: the shell script's body, with $out the output folder
    // and $in the source.
    void UseConverter(const QString& body)
    {
        const QString path = folder.filePath(QStringLiteral("convert.sh"));
        // The arguments are saved one per line before the body runs, so they are on record even
        // when the body fails or is stopped. The second is the source and the fourth the output
        // folder, after "-i" and "-o".
        const QByteArray script = "#!/bin/sh\nin=\"$2\"\nout=\"$4\"\nprintf '%s\\n' \"$@\" > \"" +
                                  QFile::encodeName(folder.filePath(QStringLiteral("arguments.txt"))) + "\"\n" +
                                  body.toUtf8() + "\n";
        WriteFile(path, script);
        // A freshly written file is not executable, and without this bit the script could not be
        // started as a program.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        window().SetConverterProgram(path);
    }
    CommandWindow& window() { return *owned; }
    QStringList Arguments() const
    {
        QFile file(folder.filePath(QStringLiteral("arguments.txt")));
        // No file means that the converter never started, which the tests read as an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<CommandWindow> owned;
    PatternEditor* editor = nullptr;
    QTemporaryDir folder;
    std::unique_ptr<Pattern> pattern;
};

} // namespace

TEST_F(QuilvanixOpenCommandsRefresh, TheConvertedFileIsReadOnlyWhenTheConverterFinishedWellAndWroteIt)
{
    // The space shows that the path is passed whole; split at the space it would give more than
    // four arguments. The output keeps the base name: "my coat.mdl" becomes "my coat.pacx".
    const QString source = folder.filePath(QStringLiteral("my coat.mdl"));
    UseSource(source);
    struct Case {
        const char* name;
        const char* body;
        int timeout;
        bool refreshed;
        const char* message; // part of the failure message
    };
    // A written file alone is not enough (exit code 3), nor is exit code 0 alone. The third case
    // follows two that wrote the same file name, so leftovers must not count. The last allows 300
    // ms against a 30 s sleep; exec puts the sleep in the shell's place, so stopping the process
    // leaves no child behind.
    const Case cases[] = {
        {"writes and succeeds", "printf fresh > \"$out/my coat.pacx\"\nexit 0", 20000, true, nullptr},
        {"writes, then fails", "printf half > \"$out/my coat.pacx\"\nexit 3", 20000, false, "exit code 3"},
        {"succeeds without output", "exit 0", 20000, false, "wrote no pattern file"},
        {"never finishes", "printf early > \"$out/my coat.pacx\"\nexec sleep 30", 300, false, "did not finish in time"},
    };
    for (const Case& c : cases) {
        UseConverter(QString::fromLatin1(c.body));
        window().SetConverterTimeout(c.timeout);
        window().refreshes.clear();
        Messages().Reset();
        window().OnRefreshFile();
        if (c.refreshed) {
            ASSERT_EQ(window().refreshes.size(), 1u) << c.name;
            // The refresh is given the original source path besides the converted file, and the
            // recorded content proves that the file was still readable during the call.
            EXPECT_EQ(window().refreshes[0].first, source) << c.name;
            EXPECT_EQ(window().refreshes[0].second, QStringLiteral("fresh")) << c.name;
            EXPECT_TRUE(Messages().Entries().empty()) << c.name;
        } else {
            EXPECT_TRUE(window().refreshes.empty()) << c.name;
            ASSERT_EQ(Messages().Count(), 1) << c.name;
            EXPECT_TRUE(Messages().Last().text.startsWith(QLatin1String("Failed to refresh"))) << c.name;
            EXPECT_TRUE(Messages().Last().text.contains(QLatin1String(c.message))) << c.name;
        }
        // Each path is one argument, the output folder without its last
        // separator.
        const QStringList arguments = Arguments();
        ASSERT_EQ(arguments.size(), 4) << c.name;
        EXPECT_EQ(arguments[0], QStringLiteral("-i"));
        EXPECT_EQ(arguments[1], source);
        EXPECT_EQ(arguments[2], QStringLiteral("-o"));
        EXPECT_FALSE(arguments[3].endsWith(QLatin1Char('/'))) << c.name;
    }
}

TEST_F(QuilvanixOpenCommandsRefresh, WithoutASourceOrAConverterNothingHappensAndADxfSourceSkipsTheConverter)
{
    // No source.
    UseConverter(QStringLiteral("exit 0"));
    window().OnRefreshFile();
    EXPECT_TRUE(Arguments().isEmpty());
    EXPECT_TRUE(Messages().Entries().empty());

    // No converter program.
    UseSource(folder.filePath(QStringLiteral("coat.mdl")));
    // A program that does not exist is passed over silently, unlike a converter that starts and
    // then fails, which is reported.
    window().SetConverterProgram(folder.filePath(QStringLiteral("missing-converter")));
    window().OnRefreshFile();
    EXPECT_TRUE(Messages().Entries().empty());
    EXPECT_TRUE(window().refreshes.empty());

    // A DXF source is the pattern editor's own to refresh.
    editor->GetPatterns().clear();
    // Capital letters in the extension show that the DXF check ignores case.
    UseSource(folder.filePath(QStringLiteral("coat.DXF")));
    // A working converter is installed again, so its not being run can only be due to the source
    // and not to the missing program above.
    UseConverter(QStringLiteral("exit 0"));
    // Removes any earlier record, so an empty list below means that this refresh did not start the
    // converter.
    QFile::remove(folder.filePath(QStringLiteral("arguments.txt")));
    window().OnRefreshFile();
    EXPECT_TRUE(Arguments().isEmpty());
    EXPECT_TRUE(window().refreshes.empty());
}
