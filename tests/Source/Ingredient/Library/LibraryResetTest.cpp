/*
 * Checks the order in which Library calls its helpers on a reset, how long it keeps a merged
 * graph, and what it writes into a bug report. Timelines, avatar, main frame and editor hooks are
 * fakes that append a line to one shared log, so comparing the log checks both the calls and their
 * order. For the graph, a fake cloth counts its builds and can be made stale by hand. The report
 * tests put fake records on a stack and compare the written file.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QFile>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"
#include "support/FakePatternEditor.h"
#include "support/IdleTimeline.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::FakePatternEditor;

namespace {

using Log = std::vector<std::string>;

// The name goes in front of each entry. Two timelines write into one log, and without it a call on
// the wrong one would look right.
class FakeTimeline : public QuilvanixTest::IdleTimeline {
public:
    FakeTimeline(Log& log, std::string name) : log(log), name(std::move(name)) {}

    void RemoveBodyAnimations() override { log.push_back(name + ".bodies"); }
    void RemoveCameraAnimations() override { log.push_back(name + ".cameras"); }
    void DeleteDetachableAnimations() override { log.push_back(name + ".detachable"); }

private:
    Log& log;
    std::string name;
};

class FakeAvatar : public AvatarManagerBase {
public:
    explicit FakeAvatar(Log& log) : log(log) {}

    bool IsShowArrangementPoint() const override { return showPoints; }
    void SetShowArrangementPoint(bool show) override
    {
        // The value is stored as well as logged, so a test can check the final state apart from
        // the call.
        showPoints = show;
        log.push_back(show ? "avatar.points(on)" : "avatar.points(off)");
    }
    void RefreshSkinning() override {}
    void SetShowArrangementVolume(bool show) override
    {
        log.push_back(show ? "avatar.volumes(on)" : "avatar.volumes(off)");
    }
    void ResetAvatars() override { log.push_back("avatar.reset"); }
    void SaveDisplayState() override { log.push_back("avatar.save"); }

    bool showPoints = true;

private:
    Log& log;
};

class FakeMainFrame : public MainFrameBase {
public:
    explicit FakeMainFrame(Log& log) : log(log) {}

    void ResetView3DScene() override { log.push_back("frame.scene"); }
    void ResetAfterSceneChange() override { log.push_back("frame.reset"); }
    void RefreshSceneTree(Element* element) override
    {
        // Only whether an element was passed is logged, not which one. A reset is expected to pass
        // none.
        log.push_back(element ? "frame.tree(element)" : "frame.tree(none)");
    }
    void Repaint3DWidget() override { log.push_back("frame.repaint"); }

private:
    Log& log;
};

// The editor hooks are plain functions and cannot carry a log of their own, so they reach the
// fixture's through this pointer. It is set only while a test runs; a hook called outside that
// time would dereference null.
Log* hookLog = nullptr;

void RecordSceneReset(PatternEditor*)
{
    hookLog->push_back("editor.reset");
}

void RecordClothSync(PatternEditor*)
{
    hookLog->push_back("editor.sync");
}

// A cloth whose graph goes stale on request and whose pieces are a map.
class FakeCloth : public Controller {
public:
    // The type is set on construction because AddController decides by it, at the moment of
    // adding, whether this becomes the cloth controller.
    FakeCloth() { SetType(8); }

    Pattern* GetClothPiece(const Pattern* pattern) const override
    {
        // A search and not the index operator, which would add an entry for an unknown pattern and
        // cannot be used in a const method. An unknown pattern gives null.
        const auto found = pieces.find(pattern);
        return found == pieces.end() ? nullptr : found->second;
    }
    std::unique_ptr<MergedGraph> BuildMergedGraph() const override
    {
        ++builds;
        return std::make_unique<MergedGraph>();
    }
    bool IsMergedGraphStale() const override { return stale; }
    void SetMergedGraphCurrent() override { stale = false; }

    std::map<const Pattern*, Pattern*> pieces;
    // Mutable because the const build method counts in it.
    mutable int builds = 0;
    // Starts out false, so a first build happens because there is no graph yet and not because the
    // cloth asks for one.
    bool stale = false;
};

class LibraryResetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        hookLog = &log;
    }
    // The avatar, frame and editor were locals of the test body and are already destroyed here.
    // The library's pointers to them are dropped without being used.
    void TearDown() override
    {
        library->GetDocumentChildren().clear();
        library->SetAvatar(nullptr);
        library->SetMainFrame(nullptr);
        hookLog = nullptr;
    }

    Library* library = nullptr;
    Log log;
};

} // namespace

TEST_F(LibraryResetTest, ResetWalksAnimationEditorPatternEditorAvatarAndFrameInOrder)
{
    library->SetAnimationController(std::make_unique<FakeTimeline>(log, "editor"));
    library->SetSceneAnimation(std::make_unique<FakeTimeline>(log, "scene"));
    FakeAvatar avatar(log);
    FakeMainFrame frame(log);
    FakePatternEditor editor;
    library->SetAvatar(&avatar);
    library->SetMainFrame(&frame);
    // The editor is found by walking the document's children and passing them to the installed
    // cast, so both the entry here and the cast are needed for the editor hook to run.
    library->GetDocumentChildren().push_back(&editor);
    SetPatternEditorCast(&CastFakePatternEditor);
    SetPatternEditorSceneReset(&RecordSceneReset);

    library->ResetAnimationsAndViews();

    // The scene animation keeps its animations: only the editor's go.
    const Log expected = {"editor.bodies",      "editor.cameras",      "editor.reset", "avatar.reset",
                          "avatar.points(off)", "avatar.volumes(off)", "frame.scene",  "frame.reset",
                          "frame.tree(none)",   "frame.repaint"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(avatar.showPoints);
}

// The hook is installed but there is no editor to pass to it, so it must not run. The missing
// timelines, avatar and frame are each skipped as well.
TEST_F(LibraryResetTest, ResetWithNothingInstalledDoesNothing)
{
    SetPatternEditorSceneReset(&RecordSceneReset);
    library->ResetAnimationsAndViews();
    EXPECT_TRUE(log.empty());
}

// The first call finds no controllers and does nothing. The editor's timeline is then installed
// before the scene's, yet the scene's is handled first, so the order is the library's own.
TEST_F(LibraryResetTest, DetachingRunsTheSceneAnimationBeforeTheEditor)
{
    library->DetachAnimationControllers();
    EXPECT_TRUE(log.empty());

    library->SetAnimationController(std::make_unique<FakeTimeline>(log, "editor"));
    library->SetSceneAnimation(std::make_unique<FakeTimeline>(log, "scene"));
    library->DetachAnimationControllers();
    EXPECT_EQ(log, (Log{"scene.detachable", "editor.detachable"}));
}

// The display state is saved exactly once, and clearing calls nothing else on the avatar.
TEST_F(LibraryResetTest, ClearingSavesTheAvatarDisplayStateOnce)
{
    FakeAvatar avatar(log);
    library->SetAvatar(&avatar);
    library->Clear();
    EXPECT_EQ(log, Log{"avatar.save"});
}

TEST_F(LibraryResetTest, ClothPieceComesFromTheClothController)
{
    // New patterns take the current fabric.
    library->CreateDefaultFabric();
    Pattern pattern;
    Pattern piece;
    Pattern other;
    // With no cloth controller there is no piece, and the answer is null.
    EXPECT_EQ(library->GetClothPieceOfPattern(&pattern), nullptr);

    auto* cloth = new FakeCloth;
    cloth->pieces[&pattern] = &piece;
    library->AddController(cloth);
    EXPECT_EQ(library->GetClothPieceOfPattern(&pattern), &piece);
    EXPECT_EQ(library->GetClothPieceOfPattern(&other), nullptr);
    EXPECT_EQ(library->GetClothPieceOfPattern(nullptr), nullptr);
}

TEST_F(LibraryResetTest, MergedGraphIsKeptUntilTheClothChanges)
{
    // Starts out true to show that the call writes the flag even when it returns nothing.
    bool rebuilt = true;
    EXPECT_EQ(library->GetMergedGraph(rebuilt, false), nullptr);
    EXPECT_FALSE(rebuilt);

    FakePatternEditor editor;
    library->GetDocumentChildren().push_back(&editor);
    SetPatternEditorCast(&CastFakePatternEditor);
    SetPatternEditorClothSync(&RecordClothSync);

    auto* cloth = new FakeCloth;
    library->AddController(cloth);
    // With no graph yet, the editor is synchronised before the build, so that the graph is built
    // from current cloth. Log and build counter both stand at one afterwards.
    MergedGraph* first = library->GetMergedGraph(rebuilt, true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(log, Log{"editor.sync"});

    // Unchanged cloth: the same graph, no synchronisation.
    EXPECT_EQ(library->GetMergedGraph(rebuilt, true), first);
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(cloth->builds, 1);
    EXPECT_EQ(log.size(), 1u);

    // A stale graph is rebuilt and the cloth told it is current again;
    // without synchronize the pattern editor is not asked.
    cloth->stale = true;
    // The old and new graph could share an address, so the flag and the build counter are checked
    // here, not the pointer.
    ASSERT_NE(library->GetMergedGraph(rebuilt, false), nullptr);
    EXPECT_TRUE(rebuilt);
    EXPECT_FALSE(cloth->stale);
    EXPECT_EQ(cloth->builds, 2);
    EXPECT_EQ(log.size(), 1u);

    // After the deletion the cloth still reports nothing stale, so the rebuild comes from the
    // missing graph alone.
    library->DeleteMergedGraph();
    library->GetMergedGraph(rebuilt, false);
    EXPECT_TRUE(rebuilt);
}

TEST_F(LibraryResetTest, AGraphOfAReplacedClothIsNeverReturned)
{
    auto* first = new FakeCloth;
    // The reference is held so that the test decides when the cloth goes: once it is given back,
    // the purge finds a count of zero and removes the controller.
    first->IncreaseReferCount();
    library->AddController(first);
    bool rebuilt = false;
    library->GetMergedGraph(rebuilt, false);
    ASSERT_TRUE(rebuilt);

    // The first cloth goes; the next one (possibly at the same address)
    // reports nothing stale.
    first->DecreaseReferCount();
    library->PurgeUnreferencedItems();
    // Without a cloth the graph of the old one must not be handed out either, even though it had
    // been built.
    EXPECT_EQ(library->GetMergedGraph(rebuilt, false), nullptr);
    auto* second = new FakeCloth;
    library->AddController(second);
    library->GetMergedGraph(rebuilt, false);
    EXPECT_TRUE(rebuilt);
    // The second cloth never says it is stale, so it gets its build only if the library dropped
    // the first graph along with its cloth.
    EXPECT_EQ(second->builds, 1);
}

// --- The undo stack in bug reports. ---

namespace {

// Prints a fixed text. Only the pointer is kept, so the text must outlive the record, as a string
// literal does.
class NamedRecord : public UnReFunction {
public:
    explicit NamedRecord(const char* line) : UnReFunction(nullptr, UnReKindGeneral, "step"), line(line) {}
    // fputs adds no line break, so the text has to bring its own.
    void Print(FILE* stream) const override { std::fputs(line, stream); }

private:
    const char* line;
};

class FakeStack : public UndoStackHolder {
public:
    void AddUndo(std::unique_ptr<UnReFunction> record) override { records.push_back(std::move(record)); }
    size_t GetUndoRecordCount() const override { return records.size(); }
    size_t GetUndoPosition() const override { return position; }
    // The index is not checked and must be below GetUndoRecordCount.
    const UnReFunction* GetUndoRecord(size_t index) const override { return records[index].get(); }

    std::vector<std::unique_ptr<UnReFunction>> records;
    // Set by hand: adding a record does not move it, so a test can choose a position that differs
    // from the count.
    size_t position = 0;
};

QByteArray ReadReport(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker text, so that it is not mistaken for an empty
    // report.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST_F(LibraryResetTest, BugReportListsTheUndoStackBeforeTheMessage)
{
    FakeStack stack;
    stack.AddUndo(std::make_unique<NamedRecord>("O class Quilvane::UnReAddFabric\n"));
    // A record may print several lines; the index in brackets is put before the first one only.
    stack.AddUndo(std::make_unique<NamedRecord>("O class Quilvane::UnReMoveFabric\n- Cloth\n"));
    // The position lies in the middle of the stack, yet both records must be listed: it is
    // reported and does not limit the list.
    stack.position = 1;
    library->SetUndoStackHolder(&stack);

    const QString path = library->WriteBugReport("Source/Ingredient/Instance", 42, "details");
    library->SetUndoStackHolder(nullptr);

    EXPECT_EQ(ReadReport(path), "kqAssert filePath = Source/Ingredient/Instance, line = 42\n"
                                "stack size: 2, curStackPos: 1\n"
                                "[0] O class Quilvane::UnReAddFabric\n"
                                "[1] O class Quilvane::UnReMoveFabric\n- Cloth\n"
                                "details");
}

// An empty stack still gets its line with two zeros, while without a stack that line is missing,
// so a reader can tell the two apart. Both files are read only after both calls, so the second
// report must not overwrite the first.
TEST_F(LibraryResetTest, BugReportOfAnEmptyOrMissingStack)
{
    FakeStack stack;
    library->SetUndoStackHolder(&stack);
    const QString withStack = library->WriteBugReport("Source/Ingredient/Instance", 1);
    library->SetUndoStackHolder(nullptr);
    const QString without = library->WriteBugReport("Source/Ingredient/Instance", 2);

    EXPECT_EQ(ReadReport(withStack), "kqAssert filePath = Source/Ingredient/Instance, line = 1\n"
                                     "stack size: 0, curStackPos: 0\n");
    EXPECT_EQ(ReadReport(without), "kqAssert filePath = Source/Ingredient/Instance, line = 2\n");
}

TEST_F(LibraryResetTest, RealRecordsPrintTheirClassNames)
{
    FakeStack stack;
    stack.AddUndo(std::make_unique<UnReFunctionCloth>(nullptr, "step"));
    library->SetUndoStackHolder(&stack);
    const QString path = library->WriteBugReport("Source/Ingredient/Instance", 3);
    library->SetUndoStackHolder(nullptr);
    const QByteArray report = ReadReport(path);
    // Only the end is compared, since the lines before it are covered by the tests above. The
    // record gives its class name with the namespace, then a line of its own.
    EXPECT_TRUE(report.endsWith("[0] O class Quilvane::UnReFunctionCloth\n- Cloth\n")) << report.constData();
}
