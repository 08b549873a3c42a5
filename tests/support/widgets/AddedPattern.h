#pragma once

// Patterns added to the started program's pattern editor as a new pattern
// of the user's is, once the window has taken them in.

#include <vector>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/widgets/StartedWindow.h"

namespace QuilvanixTest {

// The pattern of the outline, owned by the editor.
inline Quilvane::Pattern* AddPattern(Quilvane::PatternEditor& editor, const std::vector<Quilvane::vec2>& outline)
{
    auto* pattern = new Quilvane::Pattern(outline);
    Quilvane::PatternList added(false);
    added.push_back(pattern);
    editor.AddPatterns(added, false, nullptr);
    Settle();
    return pattern;
}

// A 400 × 400 mm square standing on the x axis, centred on x = 0.
inline Quilvane::Pattern* AddSquarePattern(Quilvane::PatternEditor& editor)
{
    return AddPattern(editor, {{-200, 0}, {200, 0}, {200, 400}, {-200, 400}});
}

// An open internal line from a to b, owned by the pattern.
inline Quilvane::Shape2D* AddInternalLine(Quilvane::Pattern& pattern, const Quilvane::vec2& a, const Quilvane::vec2& b)
{
    auto* line = new Quilvane::Shape2D(std::vector<Quilvane::vec2>{a, b}, &pattern, false, false, false);
    pattern.listInnerShape.push_back(line);
    pattern.listInnerShapeOwned.push_back(line);
    pattern.listInnerShapeOwned.SetOwnsItems(true);
    pattern.AddChild(line);
    return line;
}

} // namespace QuilvanixTest
