/*
 * Tests whether patterns fit in the UV guide box, and keeps the texture seam fill as a width and
 * an applied flag that change together.
 */
#include "Source/PatternEditor/Editor/PatternEditor.h"

#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

bool PatternEditor::PatternsInsideUVGuide(const std::vector<Pattern*>& patterns) const
{
    const vec2& guideMin = uvGuideBox.GetMin();
    const vec2& guideMax = uvGuideBox.GetMax();
    for (const Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        const BoundingRectangle& bounds = pattern->GetBounds();
        // Bounds that touch the guide's edge still count as inside.
        if (bounds.GetMin().x < guideMin.x || bounds.GetMin().y < guideMin.y || bounds.GetMax().x > guideMax.x ||
            bounds.GetMax().y > guideMax.y)
            return false;
    }
    return true;
}

void PatternEditor::ApplyTextureSeamFill(float millimetres)
{
    // A negative width becomes 0, yet the fill still counts as applied.
    textureSeamFill = millimetres > 0.0f ? millimetres : 0.0f;
    textureSeamFillApplied = true;
}

void PatternEditor::RemoveTextureSeamFill()
{
    textureSeamFillApplied = false;
    textureSeamFill = 0.0f;
}

} // namespace Quilvane
