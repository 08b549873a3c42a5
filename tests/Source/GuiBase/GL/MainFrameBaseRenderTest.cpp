/*
 * Checks what a frame's ResetAllTools does to the library's current sketch editor, using an editor
 * whose answers the test sets. Each case puts the library in state 3 and in a play mode, sets the
 * placing flag and the pending value, and then compares the resulting state and the number of
 * cancel calls.
 */
#include <gtest/gtest.h>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"

using namespace Quilvane;

namespace {

class RecordingSketch : public SketchEditor {
public:
    bool IsPlacingCopyMode() const override { return placing; }
    // Zero means that nothing is pending: state is still written, but the result is false.
    bool GetPendingState(short& state) const override
    {
        state = pending;
        return pending != 0;
    }
    void CancelOperation() override { ++cancels; }

    bool placing = false;
    short pending = 0;
    int cancels = 0;
};

class BareFrame : public MainFrameBase {};

} // namespace

TEST(MainFrameBaseRender, ResettingAllToolsEndsTheSketchOperationInTheSketchMode)
{
    Library* library = Library::GetInstance();
    auto* sketch = new RecordingSketch;
    library->AddSketchEditor(sketch);
    library->SetCurrentSketchEditor(sketch);
    ASSERT_EQ(library->GetCurrentSketchEditor(), sketch);
    BareFrame frame;
    struct Case {
        PlayMode mode;
        bool placing;
        short pending;
        short state;
        int cancels;
    };
    // A stroke being placed ends with state 27; a waiting state is applied;
    // otherwise the operation is cancelled. Other modes leave the board.
    for (const Case& c : {Case{PlayModeSketch, true, 5, 27, 0}, Case{PlayModeSketch, false, 5, 5, 0},
                          Case{PlayModeSketch, false, 0, 3, 1}, Case{PlayModeSimulation, true, 5, 3, 0}}) {
        // State 3 differs from 27 and 5, so finding it afterwards shows that no state was applied.
        library->SetSketchEditorState(3);
        library->SetPlayMode(c.mode);
        sketch->placing = c.placing;
        sketch->pending = c.pending;
        sketch->cancels = 0;
        frame.ResetAllTools();
        EXPECT_EQ(library->GetSketchEditorState(), c.state) << c.placing << " " << c.pending;
        EXPECT_EQ(sketch->cancels, c.cancels) << c.placing << " " << c.pending;
    }
    library->SetPlayMode(PlayModeSimulation);
}
