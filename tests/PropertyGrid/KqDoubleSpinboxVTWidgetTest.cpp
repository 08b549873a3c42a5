// The per-segment real spin box row: mixed only between shapes, a commit
// over every selected segment, and the commit on Return.
#include <gtest/gtest.h>

#include <vector>

#include "support/widgets/SegmentedPatterns.h"

using namespace Quilvane;
using QuilvanixTest::EditedPattern;
using QuilvanixTest::SegmentEditorsTest;
using QuilvanixTest::SegmentedPattern;

// Two shapes count as equal when their lists match segment by segment. A single shape is not mixed
// even when its own segments differ, and the box then shows the first segment's value.
TEST_F(SegmentEditorsTest, LengthIsMixedOnlyWhenTwoShapesListsDiffer)
{
    auto box = MakeLength();
    first.segments[0].length = 40.0f;
    first.segments[1].length = 60.0f;
    box->SetElements({&first});
    EXPECT_FALSE(box->IsMixed()) << "one shape whose segments differ";
    EXPECT_DOUBLE_EQ(box->doubleSpinBox->value(), 40.0);

    second.Select({0, 1});
    struct Case {
        float secondFirst;
        float secondSecond;
        bool mixed;
    };
    // The last case holds the same two numbers as the first shape in the other order and is still
    // mixed, so the order of the segments counts.
    for (const Case& c : {Case{40.0f, 60.0f, false}, Case{40.0f, 61.0f, true}, Case{60.0f, 40.0f, true}}) {
        second.segments[0].length = c.secondFirst;
        second.segments[1].length = c.secondSecond;
        box->SetElements({&first, &second});
        EXPECT_EQ(box->IsMixed(), c.mixed) << c.secondFirst << " " << c.secondSecond;
    }

    box->doubleSpinBox->setValue(75.0);
    EXPECT_EQ(first.GetLength(), (std::vector<float>{75.0f, 75.0f}));
    EXPECT_EQ(second.GetLength(), (std::vector<float>{75.0f, 75.0f}));
    // The twin was not handed to the box, yet it takes the committed value too, within the same
    // record.
    EXPECT_EQ(twin.GetLength(), (std::vector<float>{75.0f, 75.0f}));
    ASSERT_EQ(Records(), 1u);
    editor.Undo();
    // Undo brings back a value per segment; the second shape returns to 60 and 40, as the last
    // case left it.
    EXPECT_EQ(first.GetLength(), (std::vector<float>{40.0f, 60.0f}));
    EXPECT_EQ(second.GetLength(), (std::vector<float>{60.0f, 40.0f}));
}

TEST_F(SegmentEditorsTest, ReturnCommitsOnlyWhenAShapeStartsWithAnotherValue)
{
    auto box = MakeLength();
    box->SetElements({&first});
    box->CommitIfDifferent();
    EXPECT_EQ(Records(), 0u) << "one shape";

    second.segments[0].length = 100.0f;
    box->SetElements({&first, &second});
    box->CommitIfDifferent();
    EXPECT_EQ(Records(), 0u) << "both start with the shown value";

    // The length changes without a new SetElements, so the commit has to read the shapes when it
    // is called. The second shape now starts with 30 instead of the shown 100, and that makes it
    // write.
    second.segments[0].length = 30.0f;
    box->CommitIfDifferent();
    EXPECT_EQ(Records(), 1u);
    EXPECT_FLOAT_EQ(second.segments[0].length, 100.0f);
}
