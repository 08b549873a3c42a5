// The save, export and share commands of the window: the quick save from
// the form's action, the choice between saving over the project and asking,
// the garment commands that need patterns, the stored filter list of the
// generic save, and the commands this version cannot carry out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QSettings>
#include <QTemporaryDir>

#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/KqFile.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DocumentRecordingWindow.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Compared with whole message lists, so a change of wording in the window has to be made here too.
const QString kNotAvailable = QStringLiteral("This command is not available in this version.");
const QString kNoPatterns = QStringLiteral("Failed to save. No patterns.");

// The record lives in the one Library and so outlasts a window. Tests that change it have to put
// it into a known state, with the text NULL for a project without a file.
FileRecord& ProjectRecord()
{
    return *Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
}

PatternEditor& EditorOf(Quilvanix& window)
{
    return *window.Get2DView()->GetPatternEditor();
}

// Puts an entry on the undo stack so that the document counts as modified. The quick save does
// nothing for an unmodified one.
void AddEdit(PatternEditor& editor)
{
    editor.AddUndo(std::make_unique<UnReFunction>(&editor, UnReKindGeneral, QStringLiteral("Edit")));
}

// Judges the file by its header, not its extension; -1 stands for anything that is not a valid
// container, such as overwritten text.
int ContainerType(const QString& path)
{
    KqFile file(path, KQFILE_USING_FILEPATH);
    return file.IsHeaderValid() ? file.GetType() : -1;
}

// A window that records the saves its commands ask for instead of making
// them.

// A real window whose save dialog answers from the test.
class SaveCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SaveDispatcher* dispatcher = window.GetSaveDispatcher();
        // Each call adds an entry to filterLists, so its size is the number of dialogs opened. The
        // filter comes from chosenFilter if the test set one, otherwise from the caller's
        // preselection, and failing both from the first line of the list.
        dispatcher->askSaveFileName = [this](const QString&, const QString& filters, QString* selected) {
            filterLists << filters;
            if (!chosenFilter.isEmpty())
                *selected = chosenFilter;
            else if (selected->isEmpty())
                *selected = filters.section(QLatin1Char('\n'), 0, 0);
            // Running out of answers acts as a cancelled dialog.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        dispatcher->canWrite = [](const QString&) { return true; };
        // Clears whatever path the library's record holds, so that the first save has to ask for a
        // name.
        ProjectRecord().SetFromPath(QStringLiteral("NULL"));
        Messages().Reset();
    }

    QString PathOf(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QStringList answers;
    QStringList filterLists;
    QString chosenFilter;
    bool queries = (QuilvanixTest::InstallPatternEditorQueries(), true);
    Quilvanix window;
    // Needs the window, so it is declared after it and destroyed before it.
    QuilvanixTest::WindowAvatars avatars{window};
};

} // namespace

TEST_F(SaveCommands, CtrlSAsksForAPathOnceAndThenSavesOverTheSameFile)
{
    ASSERT_EQ(window.actionSaveProject_Over->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Nothing to save: nothing is asked.
    window.actionSaveProject_Over->trigger();
    EXPECT_TRUE(filterLists.isEmpty());

    AddEdit(EditorOf(window));
    // The answer has no extension; the save is expected to add .Zprj, giving look.Zprj as file,
    // record and title.
    answers << PathOf(QStringLiteral("look"));
    window.actionSaveProject_Over->trigger();
    const QString path = PathOf(QStringLiteral("look.Zprj"));
    ASSERT_EQ(filterLists.size(), 1);
    EXPECT_EQ(ContainerType(path), KqFileTypeProject);
    EXPECT_EQ(ProjectRecord().path, path);
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("look.Zprj"));

    // Spoil the file: the second save must write it again, without a dialog.
    {
        // The inner scope closes the file before the second save writes to it. Opening it for
        // writing also drops the valid package, so a save that did nothing would leave
        // ContainerType at -1.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    // An unmodified document is not saved, so a new edit makes sure the second trigger has work to
    // do.
    AddEdit(EditorOf(window));
    window.actionSaveProject_Over->trigger();
    // Still one dialog in total, so the path came from the record. The answer queue is empty by
    // now, and a second dialog would have cancelled the save.
    EXPECT_EQ(filterLists.size(), 1);
    EXPECT_EQ(ContainerType(path), KqFileTypeProject);
    EXPECT_EQ(ProjectRecord().path, path);
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST(QuickSave, SavesOverOnlyAWritableUnchangedProjectPackageOfTheUsers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString sample = folder.filePath(QStringLiteral("sample.Zprj"));
    const QString other = folder.filePath(QStringLiteral("sample.vadi"));
    const QString shipped = folder.filePath(QStringLiteral("data/Project/Untitled_Tz.ZPrj"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data/Project"))));
    // With this folder in place, the file below data/Project counts as the shipped project.
    QuilvanixTest::DataFolder data(folder.filePath(QStringLiteral("data")));
    // The files need to exist but not to be real packages: the first case expects a save over
    // sample.Zprj although it holds just a word, so the choice does not depend on the contents.
    for (const QString& path : {sample, other, shipped}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("package");
    }
    struct Case {
        const char* name;
        QString path;
        bool changed;
        bool isDefault;
        bool writable;
        bool modified;
        // 1 saves over the recorded path and 0 goes through the dialog.
        int expectedOption; // -1: no save at all
    };
    // The first row meets every condition for saving over the file. Each later row breaks exactly
    // one of them, so a wrong result points to the check concerned; a new condition should get a
    // row of the same form.
    const Case cases[] = {
        {"saved project", sample, false, false, true, true, 1},
        {"never saved", QStringLiteral("NULL"), false, false, true, true, 0},
        {"the default project", sample, false, true, true, true, 0},
        // No default project set: the start opened the shipped one.
        {"the shipped project", shipped, false, false, true, true, 0},
        {"a garment opened into it", sample, true, false, true, true, 0},
        {"read-only folder", sample, false, false, false, true, 0},
        {"not a project package", other, false, false, true, true, 0},
        {"missing file", folder.filePath(QStringLiteral("gone.Zprj")), false, false, true, true, 0},
        {"unmodified", sample, false, false, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuilvanixTest::DocumentRecordingWindow window;
        window.modified = c.modified;
        window.GetSaveDispatcher()->canWrite = [&c](const QString&) { return c.writable; };
        ProjectRecord().SetFromPath(c.path);
        // Assigned after SetFromPath, so the row's value stands whatever that call does to the
        // flag.
        ProjectRecord().changed = c.changed;
        // Rows that are not the default write an empty path, which also wipes the value left by
        // the row before.
        QSettings().setValue(QStringLiteral("Path/projectFilePath"), c.isDefault ? sample : QString());
        window.OnFileSaveProjectover();
        if (c.expectedOption < 0) {
            EXPECT_TRUE(window.saves.empty());
            continue;
        }
        ASSERT_EQ(window.saves.size(), 1u);
        EXPECT_EQ(window.saves[0].kind, FileType::Project);
        EXPECT_EQ(window.saves[0].option, c.expectedOption);
    }
    // Settings and record outlive this test, so both are put back for the tests that follow.
    QSettings().remove(QStringLiteral("Path/projectFilePath"));
    ProjectRecord().SetFromPath(QStringLiteral("NULL"));
}

TEST(GarmentCommands, NeedPatternsOrPatternBlocks)
{
    using Slot = void (Quilvanix::*)();
    const struct {
        const char* name;
        Slot slot;
        int kind;
    } cases[] = {
        {"save garment", &Quilvanix::OnFileSaveCloth, FileType::Vadi},
        {"garment with metadata", &Quilvanix::OnFileSaveClothWithMetaData, FileType::GarmentWithMetaData},
        {"export DXF", &Quilvanix::OnExportDxf, FileType::Dxf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuilvanixTest::DocumentRecordingWindow window;
        Messages().Reset();
        (window.*c.slot)();
        EXPECT_TRUE(window.saves.empty());
        EXPECT_EQ(Messages().Texts(), QStringList{kNoPatterns});

        // Blocks alone make a garment. A block is a pattern: it takes the
        // document's current fabric.
        if (Library::GetInstance()->GetCurrentFabric() == nullptr)
            Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        PatternBlock block;
        // A reference to the editor's own list, so the push below changes the document itself. The
        // garment has no ordinary patterns at this point.
        std::vector<PatternBlock*>& blocks = EditorOf(window).GetPatternBlocks().GetBlocks();
        blocks.push_back(&block);
        Messages().Reset();
        (window.*c.slot)();
        // The list holds a raw pointer to a local block, which is destroyed before the window. It
        // is emptied ahead of the assertion, because a failed ASSERT returns from the test at
        // once.
        blocks.clear();
        ASSERT_EQ(window.saves.size(), 1u);
        EXPECT_EQ(window.saves[0].kind, c.kind);
        EXPECT_EQ(window.saves[0].option, 0);
        EXPECT_EQ(Messages().Count(), 0);
    }
}

TEST_F(SaveCommands, TheGenericSaveWritesTheKindOfThePickedFilterAndNothingForAFilterOfNoKind)
{
    const QString source = PathOf(QStringLiteral("opened.vadi"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi"), source));
    window.OpenGarmentByPath(source, false);
    ASSERT_FALSE(EditorOf(window).GetPatterns().empty());
    Messages().Reset();

    // Overrides the first filter of the list, so the kind has to come from the picked line: coat
    // becomes coat.pac instead of coat.vadi.
    chosenFilter = QStringLiteral("Pac file (*.pac)");
    answers << PathOf(QStringLiteral("coat"));
    window.OnFileSave();
    ASSERT_EQ(filterLists.size(), 1);
    const QStringList lines = filterLists[0].split(QLatin1Char('\n'));
    // Ten lines with no empty one among them, so the stored list has no stray separator that could
    // be picked as a filter.
    EXPECT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.value(0), QStringLiteral("Vadi File (*.vadi)"));
    EXPECT_FALSE(lines.contains(QString()));
    EXPECT_EQ(ContainerType(PathOf(QStringLiteral("coat.pac"))), KqFileTypeVadi);
    EXPECT_EQ(Messages().Texts(), QStringList());

    // The project filter stands for no kind in the generic save. The three checks below cover the
    // bare name, the extension of the first filter and the project's own.
    chosenFilter = QStringLiteral("Project file (*.Zprj)");
    answers << PathOf(QStringLiteral("plan"));
    window.OnFileSave();
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("plan"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("plan.vadi"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("plan.Zprj"))));
}

TEST_F(SaveCommands, CommandsWithoutTheirDialogsOrPlatformSaySoAndAskForNoFile)
{
    using Slot = void (Quilvanix::*)();
    // A row lists its messages completely and in order. For garment data without an avatar there
    // are two: the warning does not stop the command, which goes on to say that it is not
    // available.
    const struct {
        const char* name;
        Slot slot;
        bool withGarment;
        QStringList messages;
    } cases[] = {
        {"share avatar", &Quilvanix::OnShareAvatar, true, {kNotAvailable}},
        {"share garment", &Quilvanix::OnShareGarment, true, {kNotAvailable}},
        {"share project", &Quilvanix::OnShareProject, true, {kNotAvailable}},
        {"modular structure", &Quilvanix::OnSaveModularStructure, true, {kNotAvailable}},
        {"garment data, no garment",
         &Quilvanix::OnGarmentExportToJson,
         false,
         {QStringLiteral("Failed to export : There is no garment.")}},
        {"garment data, no avatar",
         &Quilvanix::OnGarmentExportToJson,
         true,
         {QStringLiteral("Warning : There is no avatar."), kNotAvailable}},
        {"avatar data, no avatar", &Quilvanix::OnAvtExportToJson, true, {QStringLiteral("There is no avatar.")}},
        {"turntable settings from no dialog", &Quilvanix::OnFinishedExportTurntableSettings, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PatternEditor& editor = EditorOf(window);
        // All rows share one window, so the garment of the previous row must go first; otherwise
        // the row without a garment would find one. Where a square is added, release() hands it
        // over to the editor.
        editor.ClearGarment();
        if (c.withGarment)
            editor.AddPattern(QuilvanixTest::MakeSquarePattern(100.0f).release(), false, nullptr);
        Messages().Reset();
        (window.*c.slot)();
        EXPECT_EQ(Messages().Texts(), c.messages);
        // The list is not cleared between rows, so a dialog opened by one command also fails the
        // rows after it.
        EXPECT_TRUE(filterLists.isEmpty());
    }
    EditorOf(window).ClearGarment();
}
