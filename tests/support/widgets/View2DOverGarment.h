#pragma once

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

namespace QuilvanixTest {

// A 2D window over the program's garment, as the main frame hosts it: one
// pixel a millimetre (800 by 600 pixels, 400 mm wide), no key held and no
// message shown yet.
class View2DOverGarment : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.frame.Set2DWindowHost(&view);
        garment.frame.Set2DView(&view);
        view.SetPatternEditor(&editor());
        view.SetMainFrame(&garment.frame);
        view.GetPatternCamera()->SetViewportSize(0, 0, 800, 600);
        view.GetPatternCamera()->SetOrthoWidth(400.0f);
        Quilvane::Library::GetInstance()->SetHeldKeyBits(0);
        Messages().Reset();
    }

    Quilvane::PatternEditor& editor() { return garment.editor; }

    // Declared before the garment, so that it is destroyed after it.
    Quilvane::QtView2D view{nullptr};
    LibraryPatternEditor garment;
};

} // namespace QuilvanixTest
