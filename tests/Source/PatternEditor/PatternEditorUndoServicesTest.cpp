// What the pattern editor answers for the undo records: the selection box
// follows a selection whose shapes lie elsewhere, and the 3D view redraws.
#include <gtest/gtest.h>

#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Shape2D.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class RepaintCounter : public RecordingMainFrame {
public:
    void Repaint3DWidget() override { ++repaints; }
    int repaints = 0;
};

} // namespace

TEST(PatternEditorUndoServices, TheBoxMovesToANewSelectionOnlyBeyondThePickTolerance)
{
    // One pixel is one millimetre: the tolerance is 6 mm.
    RecordingMainFrame frame;
    Fake2DWindow window;
    frame.Set2DWindowHost(&window);
    PatternEditor editor;
    const auto old = MakePolygon(Square(0, 0, 10));
    const auto near = MakePolygon(Square(3, -3, 10));
    const auto far = MakePolygon(Square(100, 50, 20));
    const vec2 placed(2.0f, 3.0f);
    editor.SetSelectionBoxReference(placed);
    editor.SetSelectionBoxPivot(placed);

    editor.ResetSelectionPivot({old.get()}, {near.get()});
    EXPECT_EQ(editor.GetSelectionBoxReference().x, placed.x);
    EXPECT_EQ(editor.GetSelectionBoxReference().y, placed.y);
    // Nothing to fit around.
    editor.ResetSelectionPivot({old.get()}, {});
    EXPECT_EQ(editor.GetSelectionBoxReference().x, placed.x);

    editor.ResetSelectionPivot({old.get()}, {far.get()});
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMin().x, 100.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMax().y, 70.0f);
    for (const vec2& point : {editor.GetSelectionBoxReference(), editor.GetSelectionBoxPivot()}) {
        EXPECT_FLOAT_EQ(point.x, 110.0f);
        EXPECT_FLOAT_EQ(point.y, 60.0f);
    }
}

TEST(PatternEditorUndoServices, The3DViewRedrawsThroughTheEditorsMainFrame)
{
    PatternEditor editor;
    editor.Refresh3DView();
    RepaintCounter frame;
    editor.SetMainFrame(&frame);
    editor.Refresh3DView();
    EXPECT_EQ(frame.repaints, 1);
}
