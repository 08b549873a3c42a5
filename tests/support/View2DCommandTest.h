#pragma once

#include <memory>

#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

namespace QuilvanixTest {

// A 2D window over a pattern editor that keeps the Library's undo stack,
// with the Library's main frame set; the tests add the patterns they need.
class View2DCommandTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.KeepLibraryUndoStack();
        Quilvane::Library::GetInstance()->SetMainFrame(&garment.frame);
        view = std::make_unique<Quilvane::QtView2D>(&mainWindow);
        view->SetPatternEditor(&editor());
        view->SetMainFrame(&garment.frame);
        // The editor switches modes only with a 2D view.
        garment.frame.Set2DWindowHost(view.get());
        garment.frame.Set2DView(view.get());
    }

    void TearDown() override
    {
        for (Quilvane::Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        Quilvane::Library::GetInstance()->SetUndoStackHolder(nullptr);
        Quilvane::Library::GetInstance()->SetMainFrame(nullptr);
        garment.frame.Set2DWindowHost(nullptr);
        garment.frame.Set2DView(nullptr);
        view.reset();
    }

    Quilvane::PatternEditor& editor() { return garment.editor; }
    // A square edge pattern from x to x + 100, added to the editor.
    Quilvane::Pattern* AddPattern(float x)
    {
        Quilvane::Pattern* pattern = MakeEdgePattern({x, x + 100.0f}).release();
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    QWidget mainWindow;
    LibraryPatternEditor garment;
    std::unique_ptr<Quilvane::QtView2D> view;
};

} // namespace QuilvanixTest
