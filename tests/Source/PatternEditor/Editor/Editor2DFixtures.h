#pragma once

// A 2D view with a tool for the 2D editor tests, and a square pattern to
// move in it.

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"

namespace QuilvanixTest {

// The main frame hands the Library a 2D view whose tool is in the mode.
struct ViewWithTool {
    explicit ViewWithTool(int mode)
    {
        frame.Set2DWindowHost(&window);
        window.SetMode(mode);
    }
    RecordingMainFrame frame;
    Fake2DWindow window;
};

// A closed square pattern with its lower left corner at the origin (the
// Library gets the fabric it takes).
inline std::unique_ptr<Quilvane::Pattern> MakeSquarePattern(float side)
{
    using Quilvane::vec2;
    AddTestFabric();
    auto pattern = std::make_unique<Quilvane::Pattern>();
    const vec2 corners[] = {vec2(0, 0), vec2(side, 0), vec2(side, side), vec2(0, side)};
    Quilvane::Point* points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = pattern->AppendOutlinePoint(new Quilvane::Point(corners[i], false));
    for (int i = 0; i < 4; ++i)
        pattern->AppendOutlineLine(
            new Quilvane::Line(points[i], points[(i + 1) % 4], false, Quilvane::ElementOrigin()));
    pattern->GetPointList().UpdatePointIndices();
    pattern->RefreshLines();
    pattern->RefreshBounds(true, false);
    return pattern;
}

// A 100 mm square moved x along, kept in owned and put in the editor's
// patterns and its pick tree.
inline Quilvane::Pattern* AddSquareToEditor(Quilvane::PatternEditor& editor,
                                            std::vector<std::unique_ptr<Quilvane::Pattern>>& owned, float x)
{
    owned.push_back(MakeSquarePattern(100.0f));
    Quilvane::Pattern* pattern = owned.back().get();
    if (x != 0.0f)
        pattern->TranslateByWorldOffset(Quilvane::vec2(x, 0.0f));
    pattern->RefreshBounds(true, false);
    editor.GetPatterns().push_back(pattern);
    editor.AddChild(pattern);
    return pattern;
}

// The translation of the shape's world matrix.
inline Quilvane::vec2 WorldOffset(const Quilvane::Shape2D& shape)
{
    const Quilvane::mat3 m = shape.GetWorldMatrix();
    return Quilvane::vec2(m[6], m[7]);
}

} // namespace QuilvanixTest
