/*
 * Checks how cluster weights are gathered per control point and turned into joint weights for a
 * skin. Weights go in through Add, which reports whether it took them, and come out either for the
 * whole table or for a single record found by its point. The cases cover scaling by the total,
 * refused input, unknown joints and a total of zero.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Source/Fbx/Influences.h"

using namespace Quilvane;

namespace {

// Two clusters weighting control point 1 by 0.2 and 0.6.
InfluenceTable TwoClusterTable()
{
    InfluenceTable table(3);
    EXPECT_TRUE(table.Add(1, 0, 0.2));
    EXPECT_TRUE(table.Add(1, 1, 0.6));
    return table;
}

TEST(InfluencesTest, NormalizeDividesByTheTotalAndOtherModesKeepTheWeights)
{
    const InfluenceTable table = TwoClusterTable();
    const std::vector<JointWeight> normalized = table.ToJointWeights(true);
    ASSERT_EQ(normalized.size(), 3u);
    ASSERT_EQ(normalized[1].uiInfluenceCount, 2u);
    // The total is 0.2 + 0.6 = 0.8, so the weights become 0.2 / 0.8 = 0.25 and 0.6 / 0.8 = 0.75.
    EXPECT_FLOAT_EQ(normalized[1].arrWeight[0], 0.25f);
    EXPECT_FLOAT_EQ(normalized[1].arrWeight[1], 0.75f);
    EXPECT_EQ(normalized[1].arrJointIndex, (std::vector<uint32_t>{0, 1}));

    const std::vector<JointWeight> asRead = table.ToJointWeights(false);
    EXPECT_FLOAT_EQ(asRead[1].arrWeight[0], 0.2f);
    EXPECT_FLOAT_EQ(asRead[1].arrWeight[1], 0.6f);
    // Points no cluster weights carry no influence.
    EXPECT_EQ(asRead[0].uiInfluenceCount, 0u);
    EXPECT_EQ(asRead[2].uiInfluenceCount, 0u);
}

TEST(InfluencesTest, SkipsNoiseWeightsAndIndicesOutsideTheControlPoints)
{
    struct Case {
        int64_t point;
        double weight;
        bool accepted;
    };
    // The noise limit lies between 0.000009 and 0.00002 and applies to the magnitude, so the small
    // negative weight is refused too. With three points the valid indices are 0 to 2.
    const Case cases[] = {
        {0, 0.000009, false}, {0, -0.000009, false}, {0, 0.00002, true},       {-1, 0.5, false},
        {3, 0.5, false},      {2, 0.5, true},        {2, std::nan(""), false},
    };
    InfluenceTable table(3);
    for (const Case& c : cases)
        EXPECT_EQ(table.Add(c.point, 0, c.weight), c.accepted) << c.point << " " << c.weight;
    ASSERT_NE(table.Find(0), nullptr);
    // Three weights were offered for point 0 and one was taken, so the refused ones must not show
    // in the count or the total.
    EXPECT_EQ(table.Find(0)->influenceCount, 1u);
    EXPECT_FLOAT_EQ(table.Find(0)->totalWeight, 0.00002f);
    EXPECT_EQ(table.Find(1), nullptr);
}

TEST(InfluencesTest, UnknownJointStaysInTheRecordButNotInTheSkin)
{
    InfluenceTable table(1);
    table.Add(0, -1, 0.5);
    table.Add(0, 2, 0.5);
    const Influences* record = table.Find(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->jointIndices, (std::vector<int32_t>{-1, 2}));
    const JointWeight weight = record->ToJointWeight(true);
    ASSERT_EQ(weight.uiInfluenceCount, 1u);
    EXPECT_EQ(weight.arrJointIndex[0], 2u);
    // The total still includes the weight of joint -1: 0.5 / (0.5 + 0.5) = 0.5. Leaving it out of
    // the total would give 1.0.
    EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.5f);
}

TEST(InfluencesTest, ZeroTotalIsNotDividedBy)
{
    InfluenceTable table(1);
    table.Add(0, 0, 0.5);
    // The weights cancel to a total of 0.5 - 0.5 = 0, and both must come out unscaled even though
    // normalizing is asked for.
    table.Add(0, 1, -0.5);
    const JointWeight weight = table.ToJointWeights(true)[0];
    ASSERT_EQ(weight.uiInfluenceCount, 2u);
    EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.5f);
    EXPECT_FLOAT_EQ(weight.arrWeight[1], -0.5f);
}

} // namespace
