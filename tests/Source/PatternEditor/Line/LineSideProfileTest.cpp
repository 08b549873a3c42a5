#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::LineSet;
using QuilvanixTest::Rect;

// Across positions of the ring steps: quarter arcs joined by straight parts,
// running from 0 to the width; linear without a radius or with two steps.
TEST(LineSideProfile, OffsetTable)
{
    struct Case {
        float w;
        int i;
        int n;
        int doubleSide;
        int percent;
        float expected;
    };
    const float halfCircle3of12 = 5.0f - 5.0f * std::cos(3.0f * 3.1415927f / 12.0f);
    const Case cases[] = {
        // Two rounded sides: r = 1.5, half width 6, l = 2.
        {12, 0, 12, 1, 50, 0.0f},
        {12, 2, 12, 1, 50, 1.5f},
        {12, 3, 12, 1, 50, 3.0f},
        {12, 4, 12, 1, 50, 4.5f},
        {12, 6, 12, 1, 50, 6.0f},
        {12, 9, 12, 1, 50, 9.0f},
        {12, 12, 12, 1, 50, 12.0f},
        // One rounded side: r = 2.5, l = 2.
        {10, 2, 6, 0, 50, 2.5f},
        {10, 3, 6, 0, 50, 5.0f},
        {10, 6, 6, 0, 50, 10.0f},
        // A full radius is a half circle.
        {10, 3, 12, 0, 100, halfCircle3of12},
        {10, 6, 12, 0, 100, 5.0f},
        {10, 12, 12, 0, 100, 10.0f},
        // No radius, two steps, or a negative radius from a document: linear.
        {12, 5, 12, 1, 0, 5.0f},
        {12, 1, 2, 1, 50, 6.0f},
        {10, 3, 6, 0, -40, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "w " << c.w << " i " << c.i << " n " << c.n << " double " << c.doubleSide
                                        << " percent " << c.percent);
        EXPECT_NEAR(Line::GetSideProfileOffset(c.w, c.i, c.n, c.doubleSide, c.percent), c.expected, 1e-5f);
    }

    // Every rounded profile rises from 0 to the width without going back.
    for (int doubleSide : {0, 1}) {
        for (int percent : {25, 50, 100}) {
            float last = -1.0f;
            for (int i = 0; i <= 24; ++i) {
                const float x = Line::GetSideProfileOffset(8.0f, i, 24, doubleSide, percent);
                EXPECT_GE(x, last - 1e-5f) << doubleSide << " " << percent << " " << i;
                last = x;
            }
            EXPECT_NEAR(last, 8.0f, 1e-5f);
        }
    }
}

// Each mesh point of a line fills one column of n + 1 ring steps, stride
// apart; the radius is the distance from the tape's centre axis.
TEST(LineSideProfile, AppendFillsOneColumnPerMeshPoint)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    line->GetMeshPointIndices() = {4, 5, 6};
    line->SetSideGeometry(true, 50, 0);

    const int n = 6;
    const uint32_t stride = 5;
    std::vector<float> radii(stride * (n + 1), -1.0f);
    Line::SideRimSetting setting;
    setting.stride = stride;
    setting.width = 10.0f;
    uint32_t column = 1;
    line->AppendSideProfile(radii, setting, n, column);
    EXPECT_EQ(column, 4u);

    // r = 2.5 on a half width of 5: the edges lie 5 from the axis, the
    // straight middle r below it.
    for (uint32_t col = 1; col < 4; ++col) {
        SCOPED_TRACE(col);
        EXPECT_NEAR(radii[col], 5.0f, 1e-4f);
        EXPECT_NEAR(radii[col + 3 * stride], 2.5f, 1e-4f);
        EXPECT_NEAR(radii[col + 6 * stride], 5.0f, 1e-4f);
        for (int j = 0; j <= n; ++j) {
            const float across = Line::GetSideProfileOffset(10.0f, j, n, 0, 50);
            EXPECT_FLOAT_EQ(radii[col + j * stride], Line::GetSideProfileRadius(across, 5.0f, 0, 50));
        }
    }
    // Columns not handed to the line stay as they were.
    for (int j = 0; j <= n; ++j) {
        EXPECT_EQ(radii[j * stride], -1.0f);
        EXPECT_EQ(radii[4 + j * stride], -1.0f);
    }

    // Side geometry off: no radius, whatever the percent holds; the profile
    // is the flat distance from the axis.
    line->SetSideGeometry(false, 50, 0);
    column = 0;
    line->AppendSideProfile(radii, setting, n, column);
    EXPECT_NEAR(radii[0], 5.0f, 1e-5f);
    EXPECT_NEAR(radii[3 * stride], 0.0f, 1e-5f);
    EXPECT_NEAR(radii[1 * stride], 5.0f - 10.0f / 6.0f, 1e-5f);

    // A line without mesh points adds nothing.
    line->ClearMeshPoints();
    column = 2;
    line->AppendSideProfile(radii, setting, n, column);
    EXPECT_EQ(column, 2u);
}

// The shape walks its outline lines in order: every mesh point of every
// line gets its column.
TEST(LineSideProfile, ShapeAppendsTheProfileOfEveryOutlineLine)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(Rect(0, 0, 200, 100));
    pattern.SetEdgeLength(25.0f);
    ASSERT_TRUE(pattern.Remesh(false, false));
    uint32_t total = 0;
    for (Line* line : pattern.GetLineList())
        total += static_cast<uint32_t>(line->GetMeshPointIndices().size());
    ASSERT_GT(total, 8u);

    const int n = 12;
    std::vector<float> radii(total * (n + 1), -1.0f);
    uint32_t column = 0;
    pattern.AppendSideProfiles(radii, total, 8.0f, n, column);
    EXPECT_EQ(column, total);
    // Default side geometry: one fully rounded side, a half circle of
    // radius 4 about the axis.
    for (float r : radii)
        EXPECT_NEAR(r, 4.0f, 1e-3f);

    // A shape without lines appends nothing.
    Shape2D empty;
    column = 3;
    empty.AppendSideProfiles(radii, total, 8.0f, n, column);
    EXPECT_EQ(column, 3u);
}
