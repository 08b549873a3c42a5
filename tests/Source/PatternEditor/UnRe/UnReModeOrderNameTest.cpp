// The records of a mode switch, a pattern reorder and a rename.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReChangeMode.h"
#include "Source/PatternEditor/UnRe/UnReChangeOrder.h"
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// A main frame that switches the play mode by name, as the window does, and
// records the scene tree rebuilds.
class ModeFrame : public RecordingMainFrame {
public:
    // Logs the request and also changes the real play mode in the Library singleton, so a test can
    // check both the call and its effect.
    void ChangeModeByName(const QString& name, bool /*flag*/) override
    {
        calls << "mode " + name;
        Library::GetInstance()->SetPlayMode(static_cast<PlayMode>(PlayModeOfName(name)));
    }
    // The name is read at the time of the call, so the log shows whether a rename came before the
    // refresh. A null element is logged as "null".
    void RefreshSceneTree(Element* element) override
    {
        calls << QStringLiteral("RefreshSceneTree %1").arg(element ? element->GetName() : QStringLiteral("null"));
    }
};

// A pattern editor made with the main frame; the records reach its main
// frame and its pattern list.
struct FakeEditor {
    // The reference member patterns is bound to the editor's own list, so it has to stay declared
    // after editor, which is initialised first.
    explicit FakeEditor(MainFrameBase* frame) { editor.SetMainFrame(frame); }
    Editor2D* Get() { return &editor; }
    PatternEditor editor;
    PatternList& patterns = editor.GetPatterns();
};

std::vector<SelectedElement> SelectionOf(Element& element)
{
    return {SelectedElement(&element)};
}

} // namespace

TEST(UnReChangeMode, UndoAndRedoAlternateBetweenTheTwoModes)
{
    Library* library = Library::GetInstance();
    ModeFrame frame;
    FakeEditor editor(&frame);
    Element before;
    Element after;
    // Switched from simulation to sketch.
    library->SetPlayMode(PlayModeSketch);
    // The record is given the mode to go back to, while the library already holds the new one.
    // That is why SetPlayMode comes first.
    UnReChangeMode record(editor.Get(), PlayModeSimulation, SelectionOf(before), SelectionOf(after));
    after.Select();

    record.Undo(editor.Get());
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    // Undo exchanges the stored mode with the current one: the record held simulation and now
    // holds sketch, which is what redo needs.
    EXPECT_EQ(record.GetMode(), PlayModeSketch);
    // The selection is added to, not cleared first.
    EXPECT_TRUE(before.IsSelected());
    EXPECT_TRUE(after.IsSelected());
    record.Redo(editor.Get());
    EXPECT_EQ(library->GetPlayMode(), PlayModeSketch);
    // The filter drops other logged calls, leaving one mode switch for the undo and one for the
    // redo.
    EXPECT_EQ(frame.calls.filter("mode "), (QStringList{"mode simulation", "mode sketch"}));
    // The selection lives in the Library singleton while the elements are locals, so it is emptied
    // before they go out of scope.
    library->ClearSelection();
}

TEST(UnReChangeMode, AModeWithoutANameSwitchesNothingButRestoresTheSelection)
{
    Library* library = Library::GetInstance();
    ModeFrame frame;
    FakeEditor editor(&frame);
    Element before;
    library->SetPlayMode(PlayModeSketch);
    // This mode has no name to pass to ChangeModeByName, so the undo must skip the switch and
    // still go on to the selection.
    UnReChangeMode record(editor.Get(), PlayModePhysicalPropertyEmulator, SelectionOf(before), {});
    record.Undo(editor.Get());
    EXPECT_EQ(library->GetPlayMode(), PlayModeSketch);
    EXPECT_TRUE(frame.calls.filter("mode ").isEmpty());
    EXPECT_TRUE(before.IsSelected());
    library->ClearSelection();
}

TEST(UnReChangeOrder, UndoRestoresTheOrderAndTheHierarchyAndRecreatesTheCloth)
{
    ModeFrame frame;
    FakeEditor editor(&frame);
    Transformer root;
    Shape2D first;
    Shape2D second;
    root.AddChild(&first);
    root.AddChild(&second);
    editor.patterns.push_back(&first);
    editor.patterns.push_back(&second);
    // A deposit holds the hierarchy as it is when made, so one is taken on each side of the move.
    // The pattern order is copied before it too.
    auto before = std::make_unique<HierarchyDeposit>(&root);
    const PatternList orderBefore = editor.patterns;
    // The command puts the second pattern first.
    root.AddChild(&first);
    // The hierarchy and the pattern list each keep an order of their own, so the command changes
    // both: first, second becomes second, first.
    std::swap(editor.patterns[0], editor.patterns[1]);
    auto after = std::make_unique<HierarchyDeposit>(&root);

    UnReChangeOrder record(editor.Get(), std::move(before), std::move(after), orderBefore);
    // Making the record already refreshes the tree once. With one more for the undo and one for
    // the redo, the count ends at three.
    EXPECT_EQ(frame.Count("RefreshSceneTree null"), 1);
    record.Undo(editor.Get());
    EXPECT_EQ(root.GetChildren()[0], &first);
    EXPECT_EQ(editor.patterns[0], &first);
    // The record swaps its list with the editor's, so after undo it holds the order with second in
    // front, ready for redo.
    EXPECT_EQ(record.GetPatterns()[0], &second);
    EXPECT_EQ(record.GetUpdateLevel(), 5);
    EXPECT_EQ(record.PostUpdate(), 5);
    // The level has to arrive at the pattern itself as well, not just in the values the record
    // returns.
    EXPECT_GE(first.GetUpdateLevel(), 5);
    record.Redo(editor.Get());
    EXPECT_EQ(root.GetChildren()[0], &second);
    EXPECT_EQ(editor.patterns[0], &second);
    EXPECT_EQ(frame.Count("RefreshSceneTree null"), 3);
}

TEST(UnReEditNameInObjectBrowser, UndoGivesTheOldNameBackAndRefreshesOnlyItsList)
{
    ModeFrame frame;
    FakeEditor editor(&frame);
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName("Denim");
    // The record is made after the rename and takes the old name before the new one. The single
    // rebuild counted below comes from the undo.
    UnReEditNameInObjectBrowser fabricRecord(editor.Get(), fabric, "Cotton", "Denim");
    fabricRecord.Undo(editor.Get());
    EXPECT_EQ(fabric->GetFabricName(), "Cotton");
    EXPECT_EQ(frame.Count("RebuildFabricList"), 1);

    TopStitchStyleProperty style("Twin");
    UnReEditNameInObjectBrowser styleRecord(editor.Get(), &style, "Single", "Twin");
    styleRecord.Undo(editor.Get());
    EXPECT_EQ(style.GetName(), "Single");
    styleRecord.Redo(editor.Get());
    EXPECT_EQ(style.GetName(), "Twin");
    // One rebuild for the undo and one for the redo. The counts below show that a style rename
    // leaves the other lists alone.
    EXPECT_EQ(frame.Count("RebuildTopStitchStyleList"), 2);
    EXPECT_EQ(frame.Count("RebuildPuckeringStyleList"), 0);
    EXPECT_EQ(frame.Count("RebuildFabricList"), 1);

    // Any other element: the scene tree shows it; a deleted one is passed over.
    auto element = std::make_unique<Element>();
    element->SetName("Sleeve");
    UnReEditNameInObjectBrowser elementRecord(editor.Get(), element.get(), "Arm", "Sleeve");
    elementRecord.Undo(editor.Get());
    // The log says Arm, not Sleeve, so the name is put back before the tree is refreshed.
    EXPECT_EQ(frame.Count("RefreshSceneTree Arm"), 1);
    element.reset();
    elementRecord.Redo(editor.Get());
    // Still the one entry from the undo: with its element gone, redo must neither write a name nor
    // refresh the tree.
    EXPECT_EQ(frame.calls.filter("RefreshSceneTree").size(), 1);
}
