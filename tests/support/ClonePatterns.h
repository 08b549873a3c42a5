#pragma once

// Patterns the tests of linked copies start from: a trapezoid that is not
// its own mirror image, its mirror image, and exactly some patterns
// selected.
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace QuilvanixTest {

// A trapezoid from x to x + 100 added to the editor, or its mirror image
// (the slanted side on the left) with the points in the same order.
inline Quilvane::Pattern* AddTrapezoid(Quilvane::PatternEditor& editor, float x, bool mirrored)
{
    std::vector<Quilvane::vec2> points = {Quilvane::vec2(0, 0), Quilvane::vec2(100, 0), Quilvane::vec2(80, 50),
                                          Quilvane::vec2(0, 50)};
    for (Quilvane::vec2& point : points)
        point = Quilvane::vec2(x + (mirrored ? 100.0f - point.x : point.x), point.y);
    auto* pattern = new Quilvane::Pattern(points);
    editor.AddPattern(pattern, false, nullptr);
    return pattern;
}

// Exactly these patterns selected.
inline void SelectOnly(const std::vector<Quilvane::Pattern*>& patterns)
{
    Quilvane::Library::GetInstance()->ClearSelection();
    for (Quilvane::Pattern* pattern : patterns)
        pattern->Select();
}

} // namespace QuilvanixTest
