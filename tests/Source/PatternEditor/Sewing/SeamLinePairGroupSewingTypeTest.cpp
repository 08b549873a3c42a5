// The values the sewing page shows and sets on a seam group: the sewing line
// type, the fold strength and angle as whole numbers, and the sub-layer
// direction and face entries.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <QIcon>

#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Both patterns have their joint at 40 of 100 mm, so the merged ratios coincide at 0.4 and the
// group yields exactly two pairs, 40 and 60 mm long.
class SeamGroupPageValues : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        a = MakeEdgePattern({0, 40, 100});
        b = MakeEdgePattern({0, 40, 100});
        group.reset(SewLines(*a, 2, *b, 2));
        // A fatal failure in SetUp keeps the test body from running, so the tests may index pairs
        // 0 and 1 without checking again.
        ASSERT_EQ(group->GetSeamLinePairs().size(), 2u);
    }

    std::unique_ptr<Pattern> a, b;
    std::unique_ptr<SeamLinePairGroup> group;
};

} // namespace

TEST_F(SeamGroupPageValues, SewingLineTypeIsTheOffsetFlagOfTheGroupOrOfAnyPair)
{
    EXPECT_EQ(group->GetSewingLineType(), 1) << "sewn between two patterns";
    EXPECT_EQ(group->GetSewingLineTypeNames(), (QStringList{QString(), QString()}));
    EXPECT_EQ(group->GetSewingLineTypeIcons().size(), 2);

    group->SetSewingLineType(0);
    EXPECT_TRUE(group->bOffsetOnBoundary);
    EXPECT_EQ(group->GetSewingLineType(), 0);
    for (const SeamLinePair* pair : group->GetSeamLinePairs())
        EXPECT_TRUE(pair->bOffsetOnBoundary);

    // Any entry but 0 is ordinary sewing, and every pair takes it.
    group->SetSewingLineType(3);
    EXPECT_FALSE(group->bOffsetOnBoundary);
    EXPECT_EQ(group->GetSewingLineType(), 1);
    for (const SeamLinePair* pair : group->GetSeamLinePairs())
        EXPECT_FALSE(pair->bOffsetOnBoundary);

    // One offset pair is enough, with the group's own flag clear.
    group->GetSeamLinePairs()[1]->bOffsetOnBoundary = true;
    EXPECT_FALSE(group->bOffsetOnBoundary);
    EXPECT_EQ(group->GetSewingLineType(), 0);
}

TEST_F(SeamGroupPageValues, FoldStrengthAndAngleRoundTripEveryWholeValue)
{
    // The getter truncates, so a product that fell just short of a whole number would show one
    // less; running through all 101 values guards against that.
    for (int strength = 0; strength <= 100; ++strength) {
        group->SetFoldStrength(strength);
        EXPECT_EQ(group->GetBKScale(), static_cast<float>(strength) / 5.0f);
        EXPECT_EQ(group->GetFoldStrength(), strength);
        EXPECT_EQ(group->GetSeamLinePairs()[0]->GetBKScale(), group->GetBKScale());
    }
    // Shown truncated: 2.5 × 5 is 12.5.
    group->fBKScale = 2.5f;
    EXPECT_EQ(group->GetFoldStrength(), 12);
    // Writing through the setter replaces the fractional scale: 13 / 5 = 2.6.
    group->SetFoldStrength(13);
    EXPECT_EQ(group->GetBKScale(), 2.6f);

    // The way back goes through an inverse sine, which is most sensitive near 0 and 360: one
    // degree is stored as sin(-89.5°), about -0.99996, hardly different from the -1 of zero
    // degrees.
    for (int angle = 0; angle <= 360; ++angle) {
        group->SetFoldAngle(angle);
        EXPECT_EQ(group->GetFoldAngle(), angle);
    }
    const struct {
        float sine;
        int angle;
    } shown[] = {{0.0f, 180}, {-1.0f, 0}, {1.0f, 360}};
    for (const auto& c : shown) {
        // The field is written directly so that the getter is tested apart from SetFoldAngle.
        group->fRestSineAngle = c.sine;
        EXPECT_EQ(group->GetFoldAngle(), c.angle) << c.sine;
    }
    group->SetFoldAngle(90);
    EXPECT_NEAR(group->GetRestSineAngle(), -0.7071068f, 1e-7f);
}

TEST_F(SeamGroupPageValues, ReverseDirectionAndFaceEntriesReachThePairs)
{
    // The reverse direction is the negation of bSubLayerDirection and not a flag of its own, so
    // setting either one changes what the other reports.
    group->SetSubLayerDirection(false);
    EXPECT_TRUE(group->IsReverseDirection());
    group->SetReverseDirection(false);
    EXPECT_TRUE(group->bSubLayerDirection);
    EXPECT_FALSE(group->IsReverseDirection());
    group->SetReverseDirection(true);
    EXPECT_FALSE(group->bSubLayerDirection);
    for (const SeamLinePair* pair : group->GetSeamLinePairs())
        EXPECT_FALSE(pair->bSubLayerDirection);

    // The order of the names fixes the meaning of the index: 0 is Back and clears the flag, 1 is
    // Front and sets it.
    EXPECT_EQ(group->GetSubLayerFaceNames(), (QStringList{QStringLiteral("Back"), QStringLiteral("Front")}));
    group->SetSubLayerFaceIndex(1);
    EXPECT_EQ(group->GetSubLayerFaceIndex(), 1);
    EXPECT_TRUE(group->GetSeamLinePairs()[0]->bSubLayerFace);
    group->SetSubLayerFaceIndex(0);
    EXPECT_EQ(group->GetSubLayerFaceIndex(), 0);
    EXPECT_FALSE(group->bSubLayerFace);
}
