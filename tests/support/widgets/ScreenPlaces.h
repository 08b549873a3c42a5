#pragma once

// Places screen tests of the started program click at: a pattern's centre,
// where a world point shows in the 3D view, the avatar's arrangement points,
// and two rectangles drawn in the 2D view with their sides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <QPoint>
#include <QString>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/widgets/View2DMouse.h"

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

// Where the avatar's arrangement point of the name stands; the failure names
// what is missing.
inline ::testing::AssertionResult ArrangementPosition(const QString& name, Quilvane::vec3& at)
{
    const Quilvane::Arrangement* point = FindArrangement(name);
    if (point == nullptr)
        return ::testing::AssertionFailure() << "no arrangement point " << qPrintable(name);
    if (!Quilvane::AvatarWindowPickingBase::FindArrangementPosition(*point, at))
        return ::testing::AssertionFailure() << "the arrangement point " << qPrintable(name) << " stands nowhere";
    return ::testing::AssertionSuccess();
}

// A rectangle drawn in the 2D view: its pattern, its corners and its outline
// lines along its left and right sides.
struct DrawnRectangle {
    Quilvane::Pattern* pattern = nullptr;
    std::vector<Quilvane::vec2> corners;
    size_t left = 0;
    size_t right = 0;
};

// Two rectangles of 400 × 300 mm dragged corner to corner in the 2D view's
// rectangle mode, 150 mm either side of x = 0: a on the left, b on the
// right.
inline void DragTwoRectangles(Quilvane::PatternEditor& editor, const ViewMap& map, Mouse& mouse, DrawnRectangle& a,
                              DrawnRectangle& b)
{
    const float width = 400.0f;
    const float height = 300.0f;
    const float gap = 150.0f;
    mouse.Drag(map.ToPixel(Quilvane::vec2(-width - gap, height)), map.ToPixel(Quilvane::vec2(-gap, 0.0f)));
    mouse.Drag(map.ToPixel(Quilvane::vec2(gap, height)), map.ToPixel(Quilvane::vec2(gap + width, 0.0f)));
    ASSERT_EQ(editor.GetPatterns().size(), 2u) << "two rectangles drawn";
    for (size_t k = 0; k < 2; ++k) {
        DrawnRectangle& drawn = k == 0 ? a : b;
        drawn.pattern = dynamic_cast<Quilvane::Pattern*>(editor.GetPatterns()[k]);
        ASSERT_NE(drawn.pattern, nullptr);
        ASSERT_GT(drawn.pattern->GetVertexCount(), 0u);
        drawn.corners = Corners(*drawn.pattern);
        ASSERT_EQ(drawn.corners.size(), 4u);
        drawn.left = SideEdge(drawn.corners, false);
        drawn.right = SideEdge(drawn.corners, true);
    }
}

} // namespace QuilvanixTest
