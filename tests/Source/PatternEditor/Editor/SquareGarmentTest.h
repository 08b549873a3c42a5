#pragma once

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace QuilvanixTest {

// The document's pattern editor with a garment of 100 mm squares, emptied
// after each test.
class SquareGarmentTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    Quilvane::PatternEditor& editor() { return garment.editor; }

    // A 100 mm square with its lower left corner x along, added to the
    // garment.
    Quilvane::Pattern* AddSquare(float x = 0.0f)
    {
        Quilvane::Pattern* pattern = MakeSquarePattern(100.0f).release();
        if (x != 0.0f)
            pattern->TranslateByWorldOffset(Quilvane::vec2(x, 0));
        pattern->RefreshBounds(true, false);
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    LibraryPatternEditor garment;
};

} // namespace QuilvanixTest
