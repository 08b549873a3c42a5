// The first pattern editor: its place in the document, its undo stack and
// the nudge step of an arrow-key release.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Services.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/Fake2DWindow.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;
using QuilvanixTest::ViewWithTool;
using QuilvanixTest::WorldOffset;

namespace {

// A record of the 2D side that logs its steps and leaves the selection box
// to the stack.
class LoggingRecord : public UnReFunctionCloth {
public:
    // The base is initialised before the members, so it reads name before the last initialiser
    // moves it away. The log is held by reference and must be alive whenever the record is undone
    // or redone.
    LoggingRecord(Editor2D* editor, std::vector<std::string>& log, std::string name)
        : UnReFunctionCloth(editor, QString::fromStdString(name))
        , log(log)
        , name(std::move(name))
    {
    }

protected:
    void UndoChange(Editor2D*) override { log.push_back("undo " + name); }
    void RedoChange(Editor2D*) override { log.push_back("redo " + name); }

private:
    std::vector<std::string>& log;
    std::string name;
};

// The editor with its press flags reachable.
class PressingEditor : public PatternEditor {
public:
    // The setters stand in for mouse and popup events, so that a test can hold the editor in the
    // middle of a press.
    void SetToolButtonDown(bool on) { toolButtonDown = on; }
    void SetPanning(bool on) { panning = on; }
    void SetPopupPending(bool on) { popupPending = on; }
};

} // namespace

TEST(PatternEditor, JoinsTheDocumentAndHoldsItsUndoStackWhileItLives)
{
    ViewWithTool view(21);
    InstallPatternEditorServices();
    Library* library = Library::GetInstance();
    {
        // The inner block ends the editor's life before the last two checks: its destructor must
        // take it out of the library, or the library would keep a dangling pointer.
        PatternEditor editor;
        EXPECT_EQ(editor.GetMainFrame(), &view.frame);
        EXPECT_EQ(library->GetPatternEditor(), &editor);
        // The cast matters because a base class part may lie at another address than the whole
        // object, so the library has to hand out the converted pointer.
        EXPECT_EQ(library->GetPatternEditorItems(), static_cast<ClothItems*>(&editor));
        EXPECT_EQ(library->GetPatternEditorMode(), 21);
        EXPECT_EQ(library->GetUndoStackHolder(), &editor);
        EXPECT_TRUE(editor.GetSnapClickToShape());
    }
    EXPECT_EQ(library->GetPatternEditor(), nullptr);
    EXPECT_EQ(library->GetUndoStackHolder(), nullptr);
}

TEST(PatternEditor, TheStartUpInstallsItsDocumentQueries)
{
    for (const char* name :
         {"SetPatternEditorCast", "SetPatternEditorItemsQuery", "SetPatternEditorModeQuery", "SetPatternEditorUpdate",
          "SetPatternEditorSceneReset", "SetShape2DServices", "SetSeamLinePairGroupEditorHooks"}) {
        bool found = false;
        // The names are compared as text, since equal literals need not share one address. A name
        // missing from the table fails through found, and a wrong installer fails inside the loop.
        for (const ServiceEntry& entry : GetServices()) {
            if (std::string(entry.name) == name) {
                found = true;
                EXPECT_EQ(entry.installer, ServiceInstaller::StartUp) << name;
                EXPECT_EQ(entry.install, &InstallPatternEditorServices) << name;
            }
        }
        EXPECT_TRUE(found) << name;
    }
}

TEST(PatternEditor, TheInstalledServicesReachTheDocumentsEditor)
{
    struct RepaintCountingFrame : RecordingMainFrame {
        void Repaint3DWidget() override { ++repaints; }
        int repaints = 0;
    } frame;
    Fake2DWindow window;
    frame.Set2DWindowHost(&window);
    // A hook that the sewing commands installed stays.
    SeamLinePairGroupEditorHooks earlier;
    // This hook is set before the installation and checked after it, to show that the editor's
    // services fill in their own hooks without replacing the whole set.
    earlier.forgetSewingGroup = [](PatternEditor*, SeamLinePairGroup*) {};
    SetSeamLinePairGroupEditorHooks(earlier);
    // The services are installed before an editor exists, so they have to look the editor up at
    // each call and cope with finding none.
    InstallPatternEditorServices();
    // Without an editor the shapes get the answers of none.
    EXPECT_EQ(GetShape2DServices()->GetSelectionBox(), nullptr);

    PatternEditor editor;
    EXPECT_EQ(GetShape2DServices()->GetEditMode(), 21);
    // The mode changes from 21 to 9 without another installation, which shows that it is read from
    // the window at each call and not stored.
    window.SetMode(9);
    EXPECT_EQ(GetShape2DServices()->GetEditMode(), 9);
    EXPECT_EQ(GetShape2DServices()->GetSelectionBox(), &editor.GetSelectionBox());
    // The editor's synchronisation answers it: nothing to rebuild.
    EXPECT_TRUE(Library::GetInstance()->MarkCurrentPatternModified(1, 0, false));
    const SeamLinePairGroupEditorHooks& hooks = GetSeamLinePairGroupEditorHooks();
    EXPECT_TRUE(hooks.forgetSewingGroup);
    // This has to be an assertion because the lines below call both hooks.
    ASSERT_TRUE(hooks.getEditor2D && hooks.refresh3DView);
    EXPECT_EQ(hooks.getEditor2D(&editor), static_cast<Editor2D*>(&editor));
    hooks.refresh3DView(&editor);
    EXPECT_EQ(frame.repaints, 1);
}

TEST(PatternEditor, APushIsOneStepUnderTheRecordsTextAndDropsTheRedoRecords)
{
    RecordingMainFrame frame;
    std::vector<std::string> log;
    PatternEditor editor;
    editor.AddUndo(std::make_unique<LoggingRecord>(&editor, log, "a"));
    editor.AddUndo(new LoggingRecord(&editor, log, "b"));
    // The cast picks the overload for plain pointers, as a bare nullptr would fit the unique_ptr
    // one too. A null record adds no step, so the count stays at 2.
    editor.AddUndo(static_cast<UnReFunction*>(nullptr));
    ASSERT_EQ(editor.GetUndoRecordCount(), 2u);
    EXPECT_EQ(editor.GetUndoPosition(), 2u);
    // A pushed record does not stand on the stack by itself: it is wrapped in a group of one that
    // takes over its text.
    const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor.GetUndoRecord(1));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetText(), QStringLiteral("b"));
    EXPECT_EQ(step->Count(), 1);
    EXPECT_EQ(editor.GetUndoRecord(2), nullptr);

    // Undoing b moves the position from 2 to 1, which leaves b as a redo record. Pushing c then
    // removes b before adding c, so the count is 2 again and index 1 holds c.
    editor.Undo();
    frame.calls.clear();
    editor.AddUndo(new LoggingRecord(&editor, log, "c"));
    ASSERT_EQ(editor.GetUndoRecordCount(), 2u);
    EXPECT_EQ(editor.GetUndoRecord(1)->GetText(), QStringLiteral("c"));
    // The order is part of the check: the dropped item goes first, then the new one is added, then
    // the old and the new current items are updated, and the panel is refreshed last.
    EXPECT_EQ(frame.calls, (QStringList{QStringLiteral("RemoveHistoryItem 1"), QStringLiteral("AddHistoryItem"),
                                        QStringLiteral("UpdateHistoryItem 0"), QStringLiteral("UpdateHistoryItem 1"),
                                        QStringLiteral("RefreshHistoryPanel")}));
    // Neither pushing nor dropping a record runs it. The only entry comes from the explicit undo.
    EXPECT_EQ(log, (std::vector<std::string>{"undo b"}));
}

TEST(PatternEditor, UndoAndRedoWaitForThePressAndStopAtTheEnds)
{
    RecordingMainFrame frame;
    std::vector<std::string> log;
    PressingEditor editor;
    editor.PushUndo(new LoggingRecord(&editor, log, "a"));
    using Setter = void (PressingEditor::*)(bool);
    // Each flag is raised alone, so each must block the undo without help from the other two.
    for (Setter setter :
         {&PressingEditor::SetToolButtonDown, &PressingEditor::SetPanning, &PressingEditor::SetPopupPending}) {
        (editor.*setter)(true);
        editor.Undo();
        (editor.*setter)(false);
    }
    EXPECT_TRUE(log.empty());
    // Nothing has been undone yet, so this redo has no record to run and must leave the log empty.
    editor.Redo();
    frame.calls.clear();
    editor.Undo();
    editor.Undo();
    // This position is the index of the last applied step, so -1 means that all are undone.
    // GetUndoPosition counts from the other side and gives 2 after two pushes.
    EXPECT_EQ(editor.GetCurrentStackPosition(), -1);
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(editor.GetCurrentStackPosition(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"undo a", "redo a"}));
    // Two calls per step that ran, for the position left and the position reached: 0 and -1 for
    // the undo, -1 and 0 for the redo. The undo and redo past the ends add none.
    EXPECT_EQ(frame.calls,
              (QStringList{QStringLiteral("UpdateHistoryItem 0"), QStringLiteral("UpdateHistoryItem -1"),
                           QStringLiteral("UpdateHistoryItem -1"), QStringLiteral("UpdateHistoryItem 0")}));
}

TEST(PatternEditor, UndoOfARecordOfThe2DSideBringsTheBoxPointBack)
{
    PatternEditor editor;
    std::vector<std::string> log;
    editor.SetSelectionBoxReference(vec2(1, 2));
    // The record must be made before the box moves: undo brings back the point it had here, (1,
    // 2), and redo the later one, (5, 6). The pivot follows the reference both times.
    auto* record = new LoggingRecord(&editor, log, "move");
    editor.SetSelectionBoxReference(vec2(5, 6));
    editor.PushUndo(record);
    editor.Undo();
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxReference().x, 1.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxPivot().y, 2.0f);
    editor.Redo();
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxReference().x, 5.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxPivot().y, 6.0f);
}

TEST(PatternEditor, AnArrowReleaseRecordsTheNudgeAsOneTranslateStep)
{
    ViewWithTool view(21);
    auto pattern = MakeSquarePattern(100);
    PatternEditor editor;
    editor.GetPatterns().push_back(pattern.get());
    editor.AddChild(pattern.get());
    pattern->Select();
    editor.SetArrowKeyMovement(10.0);

    // The press moves the pattern by 10, and the release turns the finished move into one undo
    // step. The second release finds no nudge under way and must not add an empty step.
    editor.KeyPress(Qt::Key_Right, 0, nullptr);
    editor.KeyRelease(Qt::Key_Right);
    // The auto-repeat of a held key sends releases of its own.
    editor.KeyRelease(Qt::Key_Right);
    EXPECT_FALSE(editor.IsNudging());
    ASSERT_EQ(editor.GetUndoRecordCount(), 1u);
    EXPECT_EQ(editor.GetUndoRecord(0)->GetText(), QStringLiteral("Translate"));
    EXPECT_FLOAT_EQ(WorldOffset(*pattern).x, 10.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxReference().x, 10.0f);

    // The next press starts from the pattern's new centre.
    editor.KeyPress(Qt::Key_Right, 0, nullptr);
    // The square is 100 wide, so its centre began at 50 and lies at 60 after the first nudge.
    EXPECT_FLOAT_EQ(editor.GetNudgeOrigin().x, 60.0f);
    editor.KeyRelease(Qt::Key_Right);
    ASSERT_EQ(editor.GetUndoRecordCount(), 2u);
    EXPECT_FLOAT_EQ(WorldOffset(*pattern).x, 20.0f);

    // Each press and release is a step of its own and is not merged with the one before: two undos
    // go from 20 to 0, and one redo returns to 10.
    editor.Undo();
    editor.Undo();
    EXPECT_FLOAT_EQ(WorldOffset(*pattern).x, 0.0f);
    editor.Redo();
    EXPECT_FLOAT_EQ(WorldOffset(*pattern).x, 10.0f);
    // The pattern belongs to the unique_ptr above, so the list is emptied without deleting it.
    editor.GetPatterns().Clear(false);
}
