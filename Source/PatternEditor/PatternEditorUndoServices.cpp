#include <cmath>
#include <limits>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

// The pick distance of the 2D view.
constexpr float kPickTolerancePixels = 6.0f;

struct WorldBounds {
    vec2 minimum{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    vec2 maximum{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
};

WorldBounds BoundsOf(const std::vector<Shape2D*>& shapes)
{
    WorldBounds bounds;
    for (const Shape2D* shape : shapes) {
        if (shape)
            shape->ExtendWorldBounds(bounds.minimum, bounds.maximum);
    }
    return bounds;
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void PatternEditor::Refresh3DView()
{
    if (MainFrameBase* frame = GetMainFrame())
        frame->Repaint3DWidget();
}

void PatternEditor::ResetSelectionPivot(const std::vector<Shape2D*>& before, const std::vector<Shape2D*>& after)
{
    const WorldBounds oldBounds = BoundsOf(before);
    const WorldBounds newBounds = BoundsOf(after);
    // Nothing to fit the box around.
    if (newBounds.minimum.x > newBounds.maximum.x)
        return;
    const float tolerance = PixelsToMillimetres(kPickTolerancePixels);
    if (Distance(oldBounds.minimum, newBounds.minimum) <= tolerance &&
        Distance(oldBounds.maximum, newBounds.maximum) <= tolerance)
        return;
    selectionBox.Reset();
    selectionBox.SetCorners(newBounds.minimum, newBounds.maximum);
    const vec2 centre = selectionBox.GetCenter();
    SetSelectionBoxReference(centre);
    SetSelectionBoxPivot(centre);
}

} // namespace Quilvane
