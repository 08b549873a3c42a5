#pragma once

// A 2D editor over the window-less 2D view (800 x 600 px, 1 px = 1 mm) with
// the regular-mouse view-control bindings: left clicks for the tool, middle
// button pans, right button opens the menu, Alt with left zooms.

#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/ViewControlCodes.h"

namespace QuilvanixTest {

// Records what the polygon drawing hands to the subclass.
class RecordingEditor2D : public Quilvane::Editor2D {
public:
    void FinishPolygon(Quilvane::Shape2D* /*shape*/, bool closed) override { finished.push_back(closed); }
    void SetControlHeld(bool on) { controlHeld = on; }
    const Quilvane::vec2& GetZoomAnchor() const { return zoomAnchor; }

    std::vector<bool> finished;
};

class Editor2DFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Set2DWindowHost(&window);
        UsePreset(Quilvane::ViewControlRegularMouse);
        Hold(0, kLeft);
    }

    static void UsePreset(int number)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        settings.remove(QStringLiteral("3D ViewControl"));
        ASSERT_TRUE(Quilvane::WriteViewControlPreset(settings, number));
    }

    static void Hold(int keys, int buttons)
    {
        Quilvane::Library::GetInstance()->SetHeldKeyBits(keys);
        Quilvane::Library::GetInstance()->SetHeldMouseButtons(buttons);
    }

    Quilvane::PatternWindowDummyAction& Tool() { return *window.GetDummyTool(); }
    std::vector<Quilvane::vec2>& Ghost() { return Tool().GetGhostPoints(); }
    std::vector<int32_t>& GhostTypes() { return Tool().GetGhostPointTypes(); }

    // A press at the point (screen and scene alike) as the subclasses
    // call the preamble; the point after snapping, or nothing when
    // consumed.
    bool Press(Quilvane::vec2& point)
    {
        int cursor = -1;
        return editor.PreprocessPress(point, point, cursor, false);
    }

    // A polygon click: the preamble, then the point added.
    void Click(Quilvane::vec2 point)
    {
        if (!Press(point))
            editor.AddPolygonPoint(point);
    }

    // The pointer moved to the point without a button.
    void Hover(const Quilvane::vec2& point) { Tool().SetCurrentPoint(point); }

    RecordingMainFrame frame;
    Fake2DWindow window;
    RecordingEditor2D editor;
};

} // namespace QuilvanixTest
