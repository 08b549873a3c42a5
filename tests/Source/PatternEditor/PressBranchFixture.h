// A pattern editor the Library knows, over the fake 2D view (1 px = 1 mm),
// for driving the press branches of the drawing and sewing modes directly.
#pragma once

#include <memory>
#include <vector>

#include <QtCore/qnamespace.h>

#include <gtest/gtest.h>

#include "LibraryPatternEditor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

namespace QuilvanixTest {

// Joins a garment editor and a fake 2D view, so that a test can press into a drawing or sewing
// mode and read the outcome from Steps and Ghost.
class PressBranchTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.frame.Set2DWindowHost(&window);
        // The held keys live in the Library singleton, so they are cleared before and after each
        // test; a Shift held in one would otherwise reach the next.
        Hold(0);
        Messages().Reset();
    }

    void TearDown() override
    {
        Hold(0);
        for (Quilvane::Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The qualified name calls the ClothItems version itself, even if the editor overrides it.
        editor().ClothItems::ReleaseAll();
    }

    // A square of the garment, added without a step: line 0 the bottom, 1
    // the right side, 2 the top, 3 the left side.
    Quilvane::Pattern* AddSquare(float x, float y, float side)
    {
        auto* pattern = new Quilvane::Pattern(
            std::vector<Quilvane::vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    // Both ends lie on outline line k, so from and to are parameters of that one line: 0 and 1
    // cover it whole. k must be below the number of lines.
    static Quilvane::ThickParametricLine* PartOfLine(Quilvane::Shape2D& pattern, size_t k, float from, float to)
    {
        auto* line = new Quilvane::ThickParametricLine();
        Quilvane::Line* outline = pattern.GetLineList()[k];
        line->Initialize(&pattern, outline, outline, from, to, true);
        return line;
    }

    static void ExpectPoints(const std::vector<Quilvane::vec2>& actual, const std::vector<Quilvane::vec2>& expected)
    {
        // A failed ASSERT leaves this helper only: the loop can't read past the shorter vector,
        // but the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
            EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
        }
    }

    static void Hold(int keys) { Quilvane::Library::GetInstance()->SetHeldKeyBits(keys); }
    void Shift() { Hold(Qt::ShiftModifier); }

    size_t Steps() const { return static_cast<size_t>(garment.editor.GetUndoRecordCount()); }
    std::vector<Quilvane::vec2>& Ghost() { return window.GetDummyTool()->GetGhostPoints(); }

    Quilvane::PatternEditor& editor() { return garment.editor; }

    // Declared before garment, so it is destroyed after the garment whose frame was given its
    // address.
    Fake2DWindow window;
    LibraryPatternEditor garment;
};

} // namespace QuilvanixTest
