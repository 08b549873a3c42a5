// The points of a circle: how many by radius, where, and which are corners.
#include <gtest/gtest.h>

#include <cmath>

#include "Source/Common/CirclePoints.h"

using namespace Quilvane;

TEST(CirclePointsTest, CountPositionsAndKindsFollowTheRadius)
{
    struct Case {
        float radius;
        size_t count;
    };
    for (const Case& c : {Case{4.99f, 12u}, Case{5.0f, 16u}, Case{9.9f, 16u}, Case{10.0f, 20u}}) {
        std::vector<vec2> positions{vec2(-1, -1)};
        std::vector<int32_t> kinds{7};
        MakeCirclePoints(vec2(10, 20), c.radius, positions, kinds);
        ASSERT_EQ(positions.size(), c.count + 1) << "appended, radius " << c.radius;
        ASSERT_EQ(kinds.size(), c.count + 1);
        // Point 0 stands a quarter turn round, straight above the centre.
        EXPECT_NEAR(positions[1].x, 10.0f, 1e-4f);
        EXPECT_NEAR(positions[1].y, 20.0f + c.radius, 1e-4f);
        int corners = 0;
        for (size_t i = 1; i < positions.size(); ++i) {
            EXPECT_NEAR(std::hypot(positions[i].x - 10.0f, positions[i].y - 20.0f), c.radius, 1e-4f);
            corners += kinds[i] == 0 ? 1 : 0;
            EXPECT_TRUE(kinds[i] == 0 || kinds[i] == 2);
        }
        EXPECT_EQ(corners, 4) << "one corner per quarter turn";
        EXPECT_EQ(kinds[1], 0);
    }
}
