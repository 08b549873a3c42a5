// The per-segment check box row: mixed by segment, one step over the
// selected segments and the twin, a record that names its segments, and a
// selection without selected segments.
#include <gtest/gtest.h>

#include <vector>

#include <QWidget>

#include "KqWidget/KqPropertyItem.h"
#include "support/widgets/SegmentedPatterns.h"

using namespace Quilvane;
using QuilvanixTest::EditedPattern;
using QuilvanixTest::SegmentEditorsTest;
using QuilvanixTest::SegmentedPattern;

// Only one element is selected here, so the mixed state has to come from comparing its selected
// segments 0 and 1, which hold false and true. The box then shows the value of segment 0.
TEST_F(SegmentEditorsTest, ACheckIsOneStepOverTheSelectedSegmentsAndTheTwin)
{
    first.segments[1].elastic = true;
    auto box = MakeElastic(false);
    box->SetElements({&first});
    EXPECT_TRUE(box->IsMixed());
    EXPECT_FALSE(box->checkBox->isChecked()) << "the first selected segment in outline order";
    EXPECT_TRUE(box->IsItemEnabled());

    // The box goes from off to on, so the click writes true to both selected segments, although
    // segment 1 already held it.
    box->checkBox->click();
    EXPECT_TRUE(first.segments[0].elastic);
    EXPECT_TRUE(first.segments[1].elastic);
    EXPECT_FALSE(first.segments[2].elastic) << "not selected";
    EXPECT_TRUE(twin.segments[0].elastic && twin.segments[1].elastic);
    ASSERT_EQ(Records(), 1u);

    // Undo must put back each segment's own earlier value: segment 0 returns to false while
    // segment 1 stays true. Writing the inverse of the click to both would fail here.
    editor.Undo();
    EXPECT_FALSE(first.segments[0].elastic);
    EXPECT_TRUE(first.segments[1].elastic);
    EXPECT_FALSE(twin.segments[0].elastic);
    editor.Redo();
    EXPECT_TRUE(first.segments[0].elastic);
}

TEST_F(SegmentEditorsTest, UndoAfterTheSelectionChangedRestoresTheSegmentsEdited)
{
    auto box = MakeElastic(true);
    box->SetElements({&first});
    box->checkBox->click();
    ASSERT_TRUE(first.segments[0].elastic && first.segments[1].elastic);

    // Segments 0 and 1 were edited, and now only segment 2 is selected. An undo that followed the
    // current selection would leave 0 and 1 true, and a redo would set 2.
    first.Select({2});
    editor.Undo();
    EXPECT_FALSE(first.segments[0].elastic);
    EXPECT_FALSE(first.segments[1].elastic);
    EXPECT_FALSE(first.segments[2].elastic) << "selected at undo time but never edited";
    editor.Redo();
    EXPECT_TRUE(first.segments[0].elastic && first.segments[1].elastic);
    EXPECT_FALSE(first.segments[2].elastic);
}

TEST_F(SegmentEditorsTest, ASelectionWithoutSelectedSegmentsHidesTheRowAndSkipsOtherElements)
{
    first.segments[0].elastic = true;
    QWidget host;
    auto* box = MakeElastic(false).release();
    auto* row = new KqPropertyItem(box);
    // As a child of host, the row is deleted along with it.
    row->setParent(&host);
    row->AddContentWidget(box);
    box->SetElements({&first});
    ASSERT_TRUE(box->checkBox->isChecked());
    EXPECT_FALSE(row->isHidden());

    EditedPattern plain;
    second.Select({});
    // Neither element offers a segment value: plain has no segments to edit and second has none
    // selected.
    box->SetElements({&plain, &second});
    EXPECT_TRUE(row->isHidden());
    EXPECT_TRUE(box->checkBox->isChecked()) << "the widgets keep what they showed";
    EXPECT_FALSE(box->IsMixed());
    EXPECT_EQ(Records(), 0u);
}
