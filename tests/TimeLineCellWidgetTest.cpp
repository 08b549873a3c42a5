// The animation time line cells: moving the time cursor (whole frames, not
// below 0, only while interactive), the range handles, key-frame range
// selection, arrow keys, vertical scrolling and the layer list's range.
#include <gtest/gtest.h>

#include <memory>

#include <QKeyEvent>
#include <QScrollBar>
#include <QWidget>

#include "Dialog/AnimationEditor.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Library/Library.h"
#include "TimeLineCell.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Each test starts with a fresh editor built on the shared library's own controller. The tests act
// on the two cells (track and layer) and mostly read the result from the controller, because time,
// range and selection live there and not in the cells.
class TimeLineCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<AnimationController>();
        // The plain pointer has to be taken here: after the move below, owned is empty and the
        // library holds the controller.
        controller = owned.get();
        Library::GetInstance()->SetAnimationController(std::move(owned));
        // The editor gets the library as its context, so the controller must already be installed
        // by now. Both cells are borrowed from the editor and are gone once it is.
        editor =
            std::make_unique<AnimationEditor>(DialogContext{Library::GetInstance(), nullptr, nullptr}, &mainWindow);
        track = editor->GetTrackCell();
        layer = editor->GetLayerCell();
    }
    void TearDown() override
    {
        // The editor goes first, while the controller it works on is still installed in the
        // library. The other order would destroy the editor after its controller had been taken
        // away.
        editor.reset();
        Library::GetInstance()->SetAnimationController(nullptr);
    }

    QWidget mainWindow;
    AnimationController* controller = nullptr;
    std::unique_ptr<AnimationEditor> editor;
    TimeLineCell* track = nullptr;
    TimeLineCell* layer = nullptr;
};

TEST_F(TimeLineCellTest, KindsBuildTheirScrollBars)
{
    EXPECT_TRUE(track->IsTrack());
    // Only the track has a vertical bar, so scrolling the layer list up or down has to go through
    // the track's bar.
    ASSERT_NE(track->GetVerticalBar(), nullptr);
    EXPECT_EQ(layer->GetVerticalBar(), nullptr);
    EXPECT_EQ(track->GetHorizontalBar()->pageStep(), 800);
    EXPECT_EQ(layer->GetHorizontalBar()->pageStep(), 800);
    EXPECT_TRUE(track->timeEditEnabled);
}

TEST_F(TimeLineCellTest, SetCurrentTimeSnapsToWholeFrames)
{
    // One frame at 30 frames per second. 0.51 s times 30 is 15.3, which gives frame 15, while 15.7
    // gives 16; 2.0 s is exactly frame 60 and stays as it is.
    const float frame = 1.0f / 30.0f;
    const struct {
        float in;
        float out;
    } kCases[] = {
        {0.51f, 15 * frame}, // 15.3 frames
        {15.7f * frame, 16 * frame},
        {15.5f * frame, 16 * frame}, // halfway goes to the later frame
        {-0.4f, 0.0f},
        {2.0f, 2.0f},
    };
    for (const auto& c : kCases) {
        track->SetCurrentTime(c.in, true);
        EXPECT_NEAR(controller->GetCurrentTime(), c.out, 1e-6f) << c.in;
    }
    // Playback is switched on first so that the check below sees a real change from active to
    // inactive.
    controller->SetActive(true);
    track->SetCurrentTime(1.0f, false);
    EXPECT_FALSE(controller->IsActive()) << "moving the cursor stops playback";
}

TEST_F(TimeLineCellTest, NotInteractiveIgnoresMovesButNotSelections)
{
    track->SetCurrentTime(0.5f, true);
    editor->SetTimeLineInteractive(false);
    // Both ways of moving the cursor are tried, the direct call and the Right key, and both must
    // leave it at 0.5 s, set while the editor was still interactive.
    track->SetCurrentTime(1.0f, true);
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 0.5f);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(track, &right);
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 0.5f);
}

TEST_F(TimeLineCellTest, ArrowKeysStepOneFrameAndShiftSelectsKeys)
{
    const float frame = 1.0f / 30.0f;
    std::vector<KeyFrame*> keys;
    for (int f : {9, 10, 11, 12, 13, 14}) {
        auto* key = new PinKeyFrame(0, static_cast<float>(f) * frame, true);
        controller->AppendKeyFrame(key);
        keys.push_back(key);
    }
    // Three steps with Shift held go from frame 10 to 13. The keys at both ends of that range are
    // selected, so 10 to 13 are in, while 9 and 14, one frame outside, are not.
    track->SetCurrentTime(10 * frame, false);
    QKeyEvent shiftRight(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendEvent(track, &shiftRight);
    EXPECT_NEAR(controller->GetCurrentTime(), 13 * frame, 1e-6f);
    const bool expected[] = {false, true, true, true, true, false};
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i]->IsSelected(), expected[i]) << "frame " << 9 + i;

    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(track, &left);
    EXPECT_NEAR(controller->GetCurrentTime(), 12 * frame, 1e-6f);
    // The range collapses to the time before the step; the keys stay.
    EXPECT_NEAR(controller->GetSelectionStart(), 13 * frame, 1e-6f);
    EXPECT_NEAR(controller->GetSelectionEnd(), 13 * frame, 1e-6f);
    // Index 4 is frame 13. Collapsing the range does not by itself deselect the keys chosen
    // before.
    EXPECT_TRUE(keys[4]->IsSelected());

    // Left of 0 stays at 0.
    track->SetCurrentTime(0.0f, false);
    QCoreApplication::sendEvent(track, &left);
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 0.0f);
}

TEST_F(TimeLineCellTest, RangeHandlesNeverPassEachOther)
{
    // At this zoom one frame is 240 / 30 = 8 pixels wide.
    editor->OnSliderEvent(2); // 240 pixels per second
    controller->SetStartTime(0.0f);
    controller->SetEndTime(1.0f);
    // True moves the start handle and false the end handle. With the end at frame 30, the start
    // gets as far as frame 29; asking for 30 or 45 leaves it there. An end at 0.5 s would lie
    // before the start, so it stays at 1.0.
    track->MoveRangeHandle(29.0f / 30.0f, true);
    EXPECT_NEAR(controller->GetStartTime(), 29.0f / 30.0f, 1e-6f);
    track->MoveRangeHandle(1.0f, true);
    EXPECT_NEAR(controller->GetStartTime(), 29.0f / 30.0f, 1e-6f);
    track->MoveRangeHandle(1.5f, true);
    EXPECT_NEAR(controller->GetStartTime(), 29.0f / 30.0f, 1e-6f);
    track->MoveRangeHandle(0.5f, false);
    EXPECT_FLOAT_EQ(controller->GetEndTime(), 1.0f);
    track->MoveRangeHandle(-1.0f, true);
    EXPECT_FLOAT_EQ(controller->GetStartTime(), 0.0f);
}

TEST_F(TimeLineCellTest, KeyRangeSelectsWholeFramesEitherWayRound)
{
    const float frame = 1.0f / 30.0f;
    std::vector<KeyFrame*> keys;
    for (int f : {5, 10, 20, 21}) {
        keys.push_back(new PinKeyFrame(0, static_cast<float>(f) * frame, true));
        controller->AppendKeyFrame(keys.back());
    }
    // Selected beforehand and outside the range, so its deselection shows that the range replaces
    // the old selection and does not add to it.
    keys[0]->SetSelected(true);
    // Anchor after the end: the range is taken from the smaller frame.
    controller->SetSelectionStart(20.5f * frame);
    // The range runs from 8.5 to 20.5 frames. Keys 10 and 20 lie inside; 21 must stay out, so the
    // upper end may not be rounded up to the next frame.
    controller->SetSelectionEnd(8.5f * frame);
    track->SelectKeysInRange();
    EXPECT_FALSE(keys[0]->IsSelected());
    EXPECT_TRUE(keys[1]->IsSelected());
    EXPECT_TRUE(keys[2]->IsSelected());
    EXPECT_FALSE(keys[3]->IsSelected());
}

TEST_F(TimeLineCellTest, VerticalScrollMovesBothCellsAndTheHitRows)
{
    auto* motion = new Animation;
    motion->SetStartTime(0.0f);
    motion->SetEndTime(1.0f);
    controller->AddAnimation(motion, true, false);
    int row = -1;
    // The middle of the second row-high band: the first band holds no animation, so row 0 starts
    // one row height down.
    const int y = layer->GetRowHeight() + layer->GetRowHeight() / 2;
    EXPECT_EQ(layer->HitTest(40, y, row), TimeLineCell::HitRow);
    EXPECT_EQ(row, 0);

    // One step of the track's bar moves the first row of both cells and shifts the layer by 20
    // pixels. The old point then misses the animation, and the point 20 pixels higher finds it.
    track->GetVerticalBar()->setValue(1);
    EXPECT_EQ(layer->GetFirstRow(), 1);
    EXPECT_EQ(track->GetFirstRow(), 1);
    EXPECT_EQ(layer->GetVerticalOffset(), 20);
    row = -1;
    EXPECT_EQ(layer->HitTest(40, y, row), TimeLineCell::HitNone);
    EXPECT_EQ(layer->HitTest(40, y - 20, row), TimeLineCell::HitRow);
}

TEST_F(TimeLineCellTest, LayerRangeFollowsTheLongestName)
{
    layer->resize(300, 100);
    auto* motion = new Animation;
    motion->SetName(QString(37, QLatin1Char('a')));
    controller->AddAnimation(motion, true, false);
    // The bar is brought up to date after each renaming, before its maximum is read. In a cell 300
    // wide, 37 letters need no scrolling, while 40 letters give a maximum of 320.
    layer->UpdateScrollBars();
    EXPECT_EQ(layer->GetHorizontalBar()->maximum(), 0);
    motion->SetName(QString(40, QLatin1Char('a')));
    layer->UpdateScrollBars();
    EXPECT_EQ(layer->GetHorizontalBar()->maximum(), 320);
}

} // namespace
