#pragma once

// Places screen tests of the started program click at: a pattern's centre,
// where a world point shows in the 3D view, and the sides of a rectangle
// drawn in the 2D view.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <QPoint>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View3DWidget.h"

namespace QuilvanixTest {

// The mean of the pattern's cloth vertices.
inline Quilvane::vec3 CentreOf(const Quilvane::Pattern& pattern)
{
    Quilvane::vec3 sum(0.0f, 0.0f, 0.0f);
    const uint32_t count = pattern.GetVertexCount();
    for (uint32_t v = 0; v < count; ++v)
        sum = sum + pattern.GetPositions()[v];
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

// Where a world point shows in the 3D view's widget (logical pixels).
inline QPoint OnScreen(Quilvane::Quilvanix& window, const Quilvane::vec3& world)
{
    const Quilvane::Camera* camera = window.Get3DView()->GetCurrentCamera();
    const Quilvane::vec2 pixel = camera->ProjectToWindow(world);
    const double ratio = window.Get3DViewWidget()->devicePixelRatioF();
    return QPoint(static_cast<int>(std::lround(pixel.x / ratio)), static_cast<int>(std::lround(pixel.y / ratio)));
}

// The outline line of a rectangle along its left (or right) side.
inline size_t SideEdge(const std::vector<Quilvane::vec2>& corners, bool right)
{
    size_t best = 0;
    float bestX = right ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    for (size_t k = 0; k < corners.size(); ++k) {
        const Quilvane::vec2& a = corners[k];
        const Quilvane::vec2& b = corners[(k + 1) % corners.size()];
        if (std::fabs(a.x - b.x) > 1.0f)
            continue;
        if (right ? a.x > bestX : a.x < bestX) {
            bestX = a.x;
            best = k;
        }
    }
    return best;
}

// A point on the outline line near its upper end: a seam runs from the end
// nearer the click, so that top meets top.
inline Quilvane::vec2 NearTop(const std::vector<Quilvane::vec2>& corners, size_t k)
{
    const Quilvane::vec2 a = corners[k];
    const Quilvane::vec2 b = corners[(k + 1) % corners.size()];
    return a.y > b.y ? a + 0.3f * (b - a) : b + 0.3f * (a - b);
}

} // namespace QuilvanixTest
