// Every recorded edit, undo and redo brings the cloth as far up to date as
// its change level asks, and an edit the cloth cannot follow goes again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/BusyGuard.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;

namespace {

// A record of the given change level that logs its steps and runs an
// optional action on undo.
class LevelRecord : public UnReFunctionCloth {
public:
    // The base class is initialised before the members, so the text is read from the name before
    // the name is moved into its own field. The log is kept by reference and must outlive the
    // record.
    LevelRecord(Editor2D* editor, int level, std::vector<std::string>& log, std::string name)
        : UnReFunctionCloth(editor, QString::fromStdString(name))
        , level(level)
        , log(log)
        , name(std::move(name))
    {
    }
    // The synchronisation reads this level to decide how much of the cloth to bring up to date.
    int GetUpdateLevel() const override { return level; }
    std::function<void()> onUndo;

protected:
    // The log entry comes before the action, so an undo is on record even if its action does more
    // work in the editor.
    void UndoChange(Editor2D*) override
    {
        log.push_back("undo " + name);
        if (onUndo)
            onUndo();
    }
    void RedoChange(Editor2D*) override { log.push_back("redo " + name); }

private:
    int level;
    std::vector<std::string>& log;
    std::string name;
};

// The progress display: its texts and percentages, and what runs while a
// text is shown (as pending events would).
struct Progress : ProgressManagerBase {
    // Counts open levels instead of holding a flag, so nesting shows, and a balanced run brings
    // the count back to 0.
    void BeginLevel(bool) override { ++levels; }
    void EndLevel(bool) override { --levels; }
    bool IsVisible() const override { return levels > 0; }
    // Text and percentage are joined into one entry, such as "Synchronization: Start 20", to be
    // compared with the constants below. The callback then runs inside the synchronisation that is
    // still in progress, which lets a test call back into the editor at that moment.
    void SetProgress(const QString& text, int percent) override
    {
        texts.push_back(text.toStdString() + " " + std::to_string(percent));
        if (duringProgress)
            duringProgress();
    }
    int SetProgressValue(int) override { return 0; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
    int levels = 0;
    std::vector<std::string> texts;
    std::function<void()> duringProgress;
};

class ClothSyncTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        // The Library keeps a plain pointer to this member, so TearDown has to take it out again
        // before the fixture is destroyed.
        Library::GetInstance()->SetProgressManager(&progress);
    }
    void TearDown() override
    {
        Library::GetInstance()->SetProgressManager(nullptr);
        // The patterns are detached while they still exist; the calls that follow clear the
        // garment's lists and with them the patterns.
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The garment's references; the editor's destructor runs its own release.
        editor().ClothItems::ReleaseAll();
        QuilvanixTest::WithFabric::TearDown();
    }

    // A square of the garment, added without a step; the Library deletes it
    // with the garment's lists.
    Pattern* AddSquare()
    {
        // The smart pointer gives up ownership here, and the list in made is for detaching only,
        // not for deleting.
        Pattern* pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        made.push_back(pattern);
        // No step is recorded for the pattern itself. The level 0 record pushed next leaves the
        // stack with one entry, so a test that counts from here starts above zero.
        editor().AddPattern(pattern, false, nullptr);
        // The adding step's own level stays out of what follows.
        editor().PushUndo(Record(0, "after adding"));
        return pattern;
    }

    PatternEditor& editor() { return garment.editor; }
    RecordingMainFrame& frame() { return garment.frame; }
    LevelRecord* Record(int level, const std::string& name) { return new LevelRecord(&editor(), level, log, name); }

    // An edit the cloth cannot follow: it pulls a corner onto its neighbour,
    // and that line is shorter than the outline allows. Its undo puts the
    // corner back.
    LevelRecord* PullCornerOntoNeighbour(Pattern& pattern)
    {
        // The edit is made before the record reaches the editor, as AddUndo expects of a change.
        // The action runs after this function has returned, so it captures the corner pointer and
        // the old position by value.
        Point* corner = pattern.GetPointList()[1];
        const vec2 original = corner->GetPosition2D();
        corner->GetPosition2D() = vec2(0.05f, 0.0f);
        // The level is raised on the pattern as well as in the record, so the pattern itself is
        // marked as needing a rebuild.
        pattern.SetUpdateLevel(5);
        LevelRecord* record = Record(5, "Pull");
        record->onUndo = [corner, original] { corner->GetPosition2D() = original; };
        return record;
    }

    Progress progress;
    std::vector<std::string> log;
    std::vector<Pattern*> made;
    // Declared last and so destroyed first: the records on the editor's stack refer to the log
    // above and must go before it.
    QuilvanixTest::LibraryPatternEditor garment;
};

const std::string kStart = "Synchronization: Start 20";
const std::string kRecreate = "Synchronization: Recreate Cloth 70";
const std::string kComplete = "Synchronization: Complete 90";

} // namespace

TEST_F(ClothSyncTest, TheLevelOfTheStepDecidesHowMuchIsRebuilt)
{
    struct Case {
        int level;
        std::vector<std::string> texts;
    };
    // Levels 0 and 2 show no progress, 3 and 4 show the start and the end, and level 5 adds the
    // recreation of the cloth between them.
    const Case cases[] = {
        {0, {}}, {2, {}}, {3, {kStart, kComplete}}, {4, {kStart, kComplete}}, {5, {kStart, kRecreate, kComplete}},
    };
    for (const Case& c : cases) {
        progress.texts.clear();
        // AddUndo pushes the record and synchronises at once, while PushUndo, used in other tests,
        // leaves the synchronising to the caller.
        editor().AddUndo(Record(c.level, "step"));
        EXPECT_EQ(progress.texts, c.texts) << "level " << c.level;
        EXPECT_EQ(progress.levels, 0) << "level " << c.level;
    }
    EXPECT_EQ(editor().GetUndoRecordCount(), 5u);
}

TEST_F(ClothSyncTest, TheForceFlagRecreatesAndTheWholeGarmentOpensAProgressLevelFromLevelThree)
{
    int opened = 0;
    // The count is back at 0 when the call returns, so its highest value has to be taken while a
    // text is being shown.
    progress.duringProgress = [&] { opened = std::max(opened, progress.levels); };
    // The first argument asks for the whole garment and the second forces recreation. With no
    // record on the stack, the force flag alone brings the recreation step, and no progress level
    // is opened.
    EXPECT_TRUE(editor().SynchronizeCloth(false, true));
    EXPECT_EQ(progress.texts, (std::vector<std::string>{kStart, kRecreate, kComplete}));
    EXPECT_EQ(opened, 0);

    progress.texts.clear();
    editor().PushUndo(Record(3, "layers"));
    EXPECT_TRUE(editor().SynchronizeCloth(true, false));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(progress.levels, 0);
    EXPECT_TRUE(editor().GetUndoRecord(0)->IsSynchronized());
}

// After levels 2 and 1 the pending level is still 2, because a lighter edit must not hide a
// heavier one that is still waiting. Synchronising a part keeps that level, and synchronising the
// whole garment sets it to 0.
TEST_F(ClothSyncTest, ThePendingLevelGrowsUntilAWholeGarmentSynchronisation)
{
    editor().PushUndo(Record(2, "a"));
    editor().SynchronizeCloth(false, false);
    editor().PushUndo(Record(1, "b"));
    editor().SynchronizeCloth(false, false);
    EXPECT_EQ(editor().GetPendingUpdateLevel(), 2);
    editor().SynchronizeCloth(true, false);
    EXPECT_EQ(editor().GetPendingUpdateLevel(), 0);
}

// A pattern at level 2 is brought back to 0 with a successful result, even though nothing is shown
// to the user.
TEST_F(ClothSyncTest, TheLightPathSetsTheLevelsBackWithoutProgress)
{
    Pattern* pattern = AddSquare();
    pattern->SetUpdateLevel(2);
    progress.texts.clear();
    EXPECT_TRUE(editor().SynchronizeCloth(false, false));
    EXPECT_EQ(pattern->GetUpdateLevel(), 0);
    EXPECT_TRUE(progress.texts.empty());
}

TEST_F(ClothSyncTest, AnEditTheClothCannotFollowLeavesNoStep)
{
    Pattern* pattern = AddSquare();
    const size_t before = editor().GetUndoRecordCount();
    const vec2 original = pattern->GetPointList()[1]->GetPosition2D();
    LevelRecord* record = PullCornerOntoNeighbour(*pattern);
    frame().calls.clear();
    // The step is pushed and then taken back: one history item is added, the synchronisation
    // fails, the undo restores the corner, and the item is removed. With one record before, the
    // failed one sits at index 1 and the position returns to 0.
    editor().AddUndo(record);

    EXPECT_EQ(editor().GetUndoRecordCount(), before);
    EXPECT_EQ(editor().GetCurrentStackPosition(), static_cast<int32_t>(before) - 1);
    EXPECT_EQ(log, (std::vector<std::string>{"undo Pull"}));
    EXPECT_FLOAT_EQ(pattern->GetPointList()[1]->GetPosition2D().x, original.x);
    EXPECT_EQ(frame().Count(QStringLiteral("AddHistoryItem")), 1);
    EXPECT_TRUE(frame().calls.contains(QStringLiteral("RemoveHistoryItem %1").arg(before)));
}

// An edit that reshapes the cloth, once followed, asks for the autosave; a
// lighter one does not, nor one the cloth could not follow. A due autosave
// that was asked for moves the clock, saved or not.
TEST_F(ClothSyncTest, OnlyEditsOfLevelFourOrMoreThatTheClothFollowedAskForTheAutosave)
{
    Pattern* pattern = AddSquare();
    Library* library = Library::GetInstance();
    const bool wasEnabled = library->IsAutoSaveEnabled();
    library->SetAutoSaveEnabled(true);
    library->SetAutoSaveInterval(0.5);
    // Sets the last autosave 60000 milliseconds back so that one is due, then reports whether the
    // edit moved that time. Exact comparison works because an untouched clock returns the very
    // value that was stored.
    const auto asksForTheAutosave = [&](LevelRecord* record) {
        const double due = Library::TickCountMilliseconds() - 60000.0;
        library->SetLastAutoSaveTime(due);
        editor().AddUndo(record);
        return library->GetLastAutoSaveTime() != due;
    };

    EXPECT_FALSE(asksForTheAutosave(Record(3, "layers")));
    EXPECT_TRUE(asksForTheAutosave(Record(4, "lines")));
    EXPECT_TRUE(asksForTheAutosave(Record(5, "shape")));
    // This record is of level 5, as heavy as the one before it, so it is the failed
    // synchronisation and not the level that holds the autosave back.
    EXPECT_FALSE(asksForTheAutosave(PullCornerOntoNeighbour(*pattern)));

    RemoveAutosaveProcessFolder();
    // The Library is shared by the tests, so its earlier setting is put back after any autosave
    // folder has been removed.
    library->SetAutoSaveEnabled(wasEnabled);
}

TEST_F(ClothSyncTest, NothingReachesTheEditorWhileTheSynchronisationLetsEventsRun)
{
    editor().PushUndo(Record(0, "earlier"));
    bool nested = true;
    bool busy = false;
    // Runs inside the synchronisation. Undo and Redo must have no effect, and a nested
    // synchronisation must return false. The flag starts true and turns false at the first
    // refusal, after which the short circuit skips further nested calls.
    progress.duringProgress = [&] {
        busy = busy || BusyGuard::IsBusy();
        editor().Undo();
        editor().Redo();
        nested = nested && editor().SynchronizeCloth(false, false);
    };
    editor().AddUndo(Record(4, "edit"));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(nested);
    EXPECT_TRUE(log.empty());
    // Position 1 is the new edit above "earlier": neither nested call moved the stack, and the
    // empty log shows that no record was undone.
    EXPECT_EQ(editor().GetCurrentStackPosition(), 1);
    EXPECT_FALSE(BusyGuard::IsBusy());

    // Once it is done, undo works again.
    progress.duringProgress = nullptr;
    // The callback is removed first because this undo synchronises too, at level 4, and would
    // otherwise run it again.
    editor().Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo edit"}));
}

TEST_F(ClothSyncTest, UndoAtTheBottomSynchronisesTheWholeGarment)
{
    editor().PushUndo(Record(0, "a"));
    editor().PushUndo(Record(0, "b"));
    // The first undo leaves a record beneath, so record 1 is not marked as synchronised. The
    // second reaches the bottom of the stack and synchronises the whole garment, which marks
    // record 0.
    editor().Undo();
    EXPECT_FALSE(editor().GetUndoRecord(1)->IsSynchronized());
    editor().Undo();
    EXPECT_TRUE(editor().GetUndoRecord(0)->IsSynchronized());
    // A redo synchronises with the record's own flag.
    editor().Redo();
    EXPECT_EQ(editor().GetPendingUpdateLevel(), 0);
}

TEST_F(ClothSyncTest, APushCutsTheRedoTailFromTheTopAndMarksTheHistory)
{
    for (const char* name : {"0", "1", "2", "3", "4"})
        editor().PushUndo(Record(0, name));
    // Two undos move the position from 4 to 2, leaving records 3 and 4 as the redo tail. The
    // recorded calls are then cleared so that only those of the push are compared.
    editor().Undo();
    editor().Undo();
    frame().calls.clear();
    editor().PushUndo(Record(0, "new"));
    EXPECT_EQ(editor().GetUndoRecordCount(), 4u);
    EXPECT_EQ(editor().GetCurrentStackPosition(), 3);
    EXPECT_EQ(editor().GetUndoRecord(3)->GetText(), QStringLiteral("new"));
    // The tail is removed from the top down, 4 before 3, so the remaining indices stay valid.
    // After the new item is added, the former current item 2 and the new item 3 are updated, and
    // the panel is refreshed once at the end.
    EXPECT_EQ(frame().calls,
              (QStringList{QStringLiteral("RemoveHistoryItem 4"), QStringLiteral("RemoveHistoryItem 3"),
                           QStringLiteral("AddHistoryItem"), QStringLiteral("UpdateHistoryItem 2"),
                           QStringLiteral("UpdateHistoryItem 3"), QStringLiteral("RefreshHistoryPanel")}));
    // Redo at the top does nothing.
    editor().Redo();
    EXPECT_EQ(editor().GetCurrentStackPosition(), 3);
}

TEST_F(ClothSyncTest, UndoAndDiscardTakesTheChangeBackOffTheStack)
{
    editor().PushUndo(Record(0, "kept"));
    // The discarded record is undone once and does not stay on the stack as a redo entry: the
    // count remains 1 and the position is back on "kept".
    editor().UndoAndDiscard(Record(5, "trial"));
    EXPECT_EQ(log, (std::vector<std::string>{"undo trial"}));
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_EQ(editor().GetCurrentStackPosition(), 0);
}

TEST_F(ClothSyncTest, TheInstalledClothSyncIsTheEditors)
{
    bool found = false;
    // The service list must name the installer and the stage at which it runs, and the function
    // pointer must be the very one called below.
    for (const ServiceEntry& entry : GetServices()) {
        if (std::string(entry.name) == "SetPatternEditorClothSync") {
            found = true;
            EXPECT_EQ(entry.installer, ServiceInstaller::StartUp);
            EXPECT_EQ(entry.install, &InstallPatternEditorServices);
        }
    }
    EXPECT_TRUE(found);
    // Called here directly, so the getter returns the editor's function without depending on the
    // program's start-up.
    InstallPatternEditorServices();
    PatternEditorClothSync sync = GetPatternEditorClothSync();
    ASSERT_NE(sync, nullptr);
    editor().PushUndo(Record(4, "edit"));
    progress.texts.clear();
    // Level 4 gives a start and a completion without recreation, which shows that the installed
    // function follows the level of the pushed record.
    sync(&editor());
    EXPECT_EQ(progress.texts, (std::vector<std::string>{kStart, kComplete}));
}

// A re-mesh moves the triangles under a glued trim: the synchronisation
// finds its glue point again on the new mesh, where the flat pattern still
// holds it.
TEST_F(ClothSyncTest, AGluedTrimFindsItsPointOnTheNewMesh)
{
    Pattern* pattern = AddSquare();
    // Forced so that the pattern has a mesh; without triangles there would be nothing to glue to.
    ASSERT_TRUE(editor().SynchronizeCloth(false, true));
    ASSERT_GT(pattern->GetPieceTriangleCount(), 0);
    // Offers the pattern as part of the simulated cloth. The list is created with false and does
    // not own its items, so the pattern is not deleted along with this local object.
    struct Cloth : Controller {
        const PatternList* GetSimulationPatternList() const override { return &patterns; }
        PatternList patterns{false};
    } cloth;
    cloth.patterns.push_back(pattern);
    Controller* before = Library::GetInstance()->GetClothController();
    Library::GetInstance()->SetClothController(&cloth);

    ObjLoader loader;
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 4 0 0\nv 0 4 0\nf 1 2 3\n"));
    auto owned = std::make_unique<TrimObject>(loader);
    TrimObject* trim = owned.get();
    // The garment lists the trim; the test keeps it.
    editor().GetKindItems<TrimObject>().push_back(trim);
    // Empties the garment's list on leaving the test, also when an ASSERT returns early. Declared
    // after owned, it is destroyed first, so the list never holds a deleted trim.
    struct Unlist {
        std::vector<TrimObject*>& trims;
        ~Unlist() { trims.clear(); }
    } unlist{editor().GetKindItems<TrimObject>()};
    Transformer3D* node = trim->GetTransformer3D();
    const int last = pattern->GetPieceTriangleCount() - 1;
    GlueData previous;
    // The three weights add up to 1 and all differ, so the point lies inside the triangle and
    // mixed-up corners would show.
    node->GlueTo(pattern, last, vec3(0.2f, 0.3f, 0.5f), previous);
    ASSERT_TRUE(node->IsGlued());
    // Copied before the new mesh is made. The flat position is what has to stay the same, while
    // the triangle index and the weights may change.
    const vec2 point = node->v2LocalPositionOnGluedPattern;
    const int triangles = pattern->GetPieceTriangleCount();

    // Half the edge length gives more triangles, so the old index would still be in range but
    // could name a triangle somewhere else. Checking the index alone would therefore prove
    // nothing.
    pattern->SetEdgeLength(pattern->GetEdgeLength() * 0.5f);
    pattern->SetUpdateLevel(5);
    ASSERT_TRUE(editor().SynchronizeCloth(false, true));
    ASSERT_GT(pattern->GetPieceTriangleCount(), triangles) << "a finer mesh";
    // The end of the synchronisation lets go of a cloth that the document
    // does not list; the glue was found while it stood.
    Library::GetInstance()->SetClothController(&cloth);
    ASSERT_TRUE(node->IsGlued());
    int corners[3] = {0, 0, 0};
    ASSERT_TRUE(pattern->GetTriangleVertices(node->iGluedPatternTriangleIndex, corners));
    const vec3 w = node->v3GluedPatternTriangleABC;
    // Rebuilds the flat position from the new glue as the sum of the three corners, each times its
    // weight. It should match the position noted before, within 0.01 for rounding.
    vec2 found(0.0f, 0.0f);
    for (int k = 0; k < 3; ++k) {
        const vec2 corner = pattern->GetMesh2DPosition(corners[k]);
        const float weight = k == 0 ? w.x : k == 1 ? w.y : w.z;
        found.x += corner.x * weight;
        found.y += corner.y * weight;
    }
    EXPECT_NEAR(found.x, point.x, 1e-2f);
    EXPECT_NEAR(found.y, point.y, 1e-2f);
    // The controller in the Library points to a local object, so the earlier one is put back
    // before that object goes.
    Library::GetInstance()->SetClothController(before);
}
