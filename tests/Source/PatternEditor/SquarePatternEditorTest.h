// A pattern editor over the 2D view (1 px = 1 mm) with one 100 x 100 mm
// pattern at the origin, its child and in its pattern list.
#pragma once

#include <memory>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

namespace QuilvanixTest {

class SquarePatternEditorTest : public PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        frame.Set2DWindowHost(&window);
        editor = std::make_unique<Quilvane::PatternEditor>();
        pattern = std::make_unique<Quilvane::Pattern>(Rect(0, 0, 100, 100));
        editor->GetPatterns().push_back(pattern.get());
        editor->AddChild(pattern.get());
        pattern->RefreshBounds(true, false);
    }
    void TearDown() override
    {
        pattern.reset();
        editor.reset();
    }

    RecordingMainFrame frame;
    Fake2DWindow window;
    std::unique_ptr<Quilvane::PatternEditor> editor;
    std::unique_ptr<Quilvane::Pattern> pattern;
};

} // namespace QuilvanixTest
