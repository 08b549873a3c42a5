// What the pattern editor answers for the undo records: the 3D view redraws.
#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

class RepaintCounter : public RecordingMainFrame {
public:
    void Repaint3DWidget() override { ++repaints; }
    int repaints = 0;
};

} // namespace

TEST(PatternEditorUndoServices, The3DViewRedrawsThroughTheEditorsMainFrame)
{
    PatternEditor editor;
    editor.Refresh3DView();
    RepaintCounter frame;
    editor.SetMainFrame(&frame);
    editor.Refresh3DView();
    EXPECT_EQ(frame.repaints, 1);
}
