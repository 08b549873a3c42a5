// The preview polyline of the 2D tools.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"

using namespace Quilvane;

namespace {

// One row holds the state given to the ghost and the preview it must build from it. There may be
// fewer types than points, as the last row shows.
struct PreviewCase {
    const char* name;
    std::vector<vec2> points;
    std::vector<int32_t> types;
    vec2 pointer;
    bool showLength;
    std::vector<vec2> wantPoints;
    std::vector<int32_t> wantTypes;
};

} // namespace

TEST(PatternWindowGhostBase, ThePreviewAddsThePointerAsTheDrawingWould)
{
    const vec2 a(0.0f, 0.0f), b(10.0f, 0.0f), p(10.0f, 5.0f), near(10.3f, 0.0f);
    // Type 3 marks a curve handle and 0 a corner. After a single trailing handle, {0, 3}, the
    // pointer goes in twice, as the second handle and as the closing corner; after two, {3, 3}, it
    // goes in once, as a corner. That row's pointer is only 0.3 from b and is still added, while
    // after a corner the same distance drops it.
    const PreviewCase cases[] = {
        {"a segment to the pointer", {a, b}, {0, 0}, p, false, {a, b, p}, {0, 0, 0}},
        {"the pointer on the last point", {a}, {0}, vec2(0.3f, 0.0f), false, {a}, {0}},
        {"a pointer half a millimetre away still sits on it", {a, b}, {0, 0}, vec2(10.5f, 0.0f), false, {a, b}, {0, 0}},
        {"the segment length hides the pointer", {a, b}, {0, 0}, p, true, {a, b}, {0, 0}},
        {"a curve's second handle", {a, b}, {0, 3}, p, false, {a, b, p, p}, {0, 3, 3, 0}},
        {"after a handle the pointer ends the curve", {a, b}, {3, 3}, near, false, {a, b, near}, {3, 3, 0}},
        {"a missing type counts as a corner", {a, b}, {0}, p, false, {a, b, p}, {0, 0, 0}},
    };
    for (const PreviewCase& c : cases) {
        PatternWindowGhostBase ghost;
        ghost.SetPoints(c.points);
        ghost.SetPointTypes(c.types);
        ghost.SetCurrentPoint(c.pointer);
        ghost.SetShowSegmentLength(c.showLength);
        std::vector<vec2> points;
        std::vector<int32_t> types;
        ghost.BuildPreview(points, types);
        // The sizes must agree before the loop indexes wantPoints, so a mismatch ends the test
        // here.
        ASSERT_EQ(points.size(), c.wantPoints.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].x, c.wantPoints[i].x) << c.name << " " << i;
            EXPECT_FLOAT_EQ(points[i].y, c.wantPoints[i].y) << c.name << " " << i;
        }
        EXPECT_EQ(types, c.wantTypes) << c.name;
        // The placed points are left as they were.
        EXPECT_EQ(ghost.GetPoints().size(), c.points.size()) << c.name;
    }
}

TEST(PatternWindowGhostBase, SettingPastTheEndIsReportedAndWritesNothing)
{
    int reports = 0;
    SetAssertHandler([&reports](const char*, int, const QString&) {
        ++reports;
        return true;
    });
    PatternWindowGhostBase ghost;
    ghost.AddPoint(vec2(1.0f, 2.0f));
    ghost.AddPointType(0);
    // One point is held, so index 1 is the first past the end. Each setter reports once, which
    // makes two, and neither list grows.
    ghost.SetPoint(1, vec2(5.0f, 5.0f));
    ghost.SetPointType(1, 3);
    EXPECT_EQ(reports, 2);
    ASSERT_EQ(ghost.GetPoints().size(), 1u);
    ASSERT_EQ(ghost.GetPointTypes().size(), 1u);
    // Index 0 exists, so both writes take effect and the count stays at two.
    ghost.SetPoint(0, vec2(5.0f, 6.0f));
    ghost.SetPointType(0, 3);
    EXPECT_EQ(reports, 2);
    EXPECT_FLOAT_EQ(ghost.GetPoints()[0].y, 6.0f);
    EXPECT_EQ(ghost.GetPointTypes()[0], 3);
    // Clearing keeps the pointer.
    ghost.SetCurrentPoint(vec2(9.0f, 9.0f));
    // One call empties the points and their types together.
    ghost.ClearPoints();
    EXPECT_TRUE(ghost.GetPoints().empty());
    EXPECT_TRUE(ghost.GetPointTypes().empty());
    EXPECT_FLOAT_EQ(ghost.GetCurrentPoint().x, 9.0f);
}
