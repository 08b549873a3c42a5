// One line of each type: sampled, measured, split by a probe and sent
// through its record and back.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Simulation/Base/KqVariantMap.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

struct TypeCase {
    const char* name;
    int type;
    vec2 start;
    vec2 end;
    std::vector<vec2> controls;
    size_t samples; // 0: none (straight); SIZE_MAX: not fixed here
    float length; // under the identity
    float lengthTolerance;
    vec2 probeFrom; // a straight probe across the line
    vec2 probeTo;
    float split; // the line parameter where the probe crosses
};

class LineTypeTable : public ::testing::TestWithParam<TypeCase> {};

} // namespace

TEST_P(LineTypeTable, SamplesMeasuresSplitsAndRoundTrips)
{
    const TypeCase& c = GetParam();
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(c.start.x, c.start.y), set.AddPoint(c.end.x, c.end.y), c.type, c.controls);
    ASSERT_EQ(line->GetType(), c.type);
    if (c.samples != SIZE_MAX)
        EXPECT_EQ(line->GetCurvePoints().size(), c.samples);
    if (c.type != 0) {
        EXPECT_VEC2_NEAR(line->EvaluateAt(0.0f), c.start.x, c.start.y, 1e-3f);
        EXPECT_VEC2_NEAR(line->EvaluateAt(1.0f), c.end.x, c.end.y, 1e-3f);
    }
    EXPECT_NEAR(line->GetLength(IdentityMatrix()), c.length, c.lengthTolerance);

    Line* probe = set.AddLine(set.AddPoint(c.probeFrom.x, c.probeFrom.y), set.AddPoint(c.probeTo.x, c.probeTo.y));
    LineParameterSet split;
    line->IntersectWithLine(probe, IdentityMatrix(), IdentityMatrix(), split);
    ASSERT_EQ(split.size(), 1u);
    EXPECT_NEAR(*split.begin(), c.split, 1e-3f);

    set.points.UpdatePointIndices();
    KqVariantMap record;
    line->SaveToRecord(record);
    // Through the byte form, as a document stores it.
    KqVariantMap parsed;
    ASSERT_TRUE(KqVariantFromMap(record).toMap(parsed));
    Line back;
    unsigned int counter = 1;
    ASSERT_TRUE(back.LoadFromRecord(parsed, 300, set.points, 1, counter));
    back.SampleCurve();
    back.UpdateCumulativeLengths(IdentityMatrix());
    EXPECT_EQ(back.GetType(), c.type);
    EXPECT_EQ(back.GetStartPoint(), line->GetStartPoint());
    EXPECT_EQ(back.GetEndPoint(), line->GetEndPoint());
    const std::vector<vec2> before = SamplePositions(*line);
    const std::vector<vec2> after = SamplePositions(back);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_VEC2_NEAR(after[i], before[i].x, before[i].y, 0.0f);
    EXPECT_EQ(back.GetLength(IdentityMatrix()), line->GetLength(IdentityMatrix()));
}

INSTANTIATE_TEST_SUITE_P(
    Types, LineTypeTable,
    ::testing::Values(
        TypeCase{"straight", 0, vec2(0, 0), vec2(30, 40), {}, 0, 50.0f, 1e-5f, vec2(0, 20), vec2(40, 20), 0.5f},
        // y = x − x²/100: arc length 50·(√2 + asinh 1).
        TypeCase{"quadratic",
                 1,
                 vec2(0, 0),
                 vec2(100, 0),
                 {vec2(50, 50)},
                 30,
                 114.779f,
                 0.05f,
                 vec2(50, -10),
                 vec2(50, 40),
                 0.5f},
        // Longer than the polygon through its points (114.03), not by much.
        TypeCase{"curve through points",
                 2,
                 vec2(0, 0),
                 vec2(100, 0),
                 {vec2(25, 20), vec2(75, 20)},
                 SIZE_MAX,
                 116.0f,
                 2.0f,
                 vec2(50, -10),
                 vec2(50, 40),
                 0.5f},
        // The exact arc length is 128.79; 29 chords fall short by a little.
        TypeCase{"cubic Bezier",
                 3,
                 vec2(0, 0),
                 vec2(100, 0),
                 {vec2(0, 40), vec2(100, 40)},
                 30,
                 128.79f,
                 0.2f,
                 vec2(50, -10),
                 vec2(50, 40),
                 0.5f},
        // Radius 10, half a turn: 15 samples of 2 mm of arc, then the end.
        TypeCase{"arc", 4, vec2(0, 0), vec2(20, 0), {vec2(10, 10)}, 16, 31.4f, 0.1f, vec2(10, -5), vec2(10, 20), 0.5f}),
    [](const ::testing::TestParamInfo<TypeCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });
