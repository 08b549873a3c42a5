// Inverting the selection in the default pattern mode: whole patterns, inner
// shapes of partly selected patterns, trims, and the one "Select" step.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// Checks that InvertSelection swaps selected and unselected items as one undo step, and that it
// leaves everything alone when nothing is selected or the window is in mode 9. The tests fill an
// editor with squares, inner shapes and trims, which here are patterns that answer true to
// IsPipingPattern, and compare the selection before and after. The fixture owns these objects,
// while the editor and the patterns' inner shape lists get raw pointers to them.
struct PipingStrip : Pattern {
    bool IsPipingPattern() const override { return true; }
};

class InvertSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        garment.frame.Set2DWindowHost(&window);
        window.SetMode(21);
    }

    void TearDown() override
    {
        // Empties the lists while their objects still exist. Members are destroyed from last to
        // first, so the patterns go before the inner shapes and the editor goes last; it would
        // otherwise be left with pointers to dead patterns.
        for (auto& pattern : owned)
            pattern->listInnerShape.clear();
        garment.editor.GetPatterns().clear();
    }

    Pattern* Add(std::unique_ptr<Pattern> pattern)
    {
        owned.push_back(std::move(pattern));
        garment.editor.GetPatterns().push_back(owned.back().get());
        // The pointer stays valid when owned grows, since only the smart pointers move and not the
        // patterns.
        return owned.back().get();
    }

    Pattern* AddTrim()
    {
        // The square's outline on a trim strip.
        std::unique_ptr<Pattern> square = MakeSquarePattern(50.0f);
        auto strip = std::make_unique<PipingStrip>();
        for (Point* point : square->GetPointList())
            strip->AppendOutlinePoint(new Point(point->GetPosition2D(), false));
        const size_t n = strip->GetPointList().size();
        for (size_t i = 0; i < n; ++i)
            strip->AppendOutlineLine(
                new Line(strip->GetPointList()[i], strip->GetPointList()[(i + 1) % n], false, ElementOrigin()));
        strip->GetPointList().UpdatePointIndices();
        return Add(std::move(strip));
    }

    Shape2D* AddInner(Pattern* pattern)
    {
        inners.push_back(std::make_unique<Shape2D>(
            std::vector<vec2>{vec2(10, 10), vec2(20, 10), vec2(20, 20), vec2(10, 20)}, pattern, true, false, false));
        pattern->listInnerShape.push_back(inners.back().get());
        return inners.back().get();
    }

    size_t Steps() { return garment.editor.GetUndoRecordCount(); }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Shape2D>> inners;
    std::vector<std::unique_ptr<Pattern>> owned;
};

TEST_F(InvertSelectionTest, PatternsFlipWholeOrShapeByShapeAndTrimsEndUnselected)
{
    Pattern* selected = Add(MakeSquarePattern(100.0f));
    Pattern* unselected = Add(MakeSquarePattern(100.0f));
    Pattern* partly = Add(MakeSquarePattern(100.0f));
    Shape2D* innerOn = AddInner(partly);
    Shape2D* innerOff = AddInner(partly);
    Pattern* trimOn = AddTrim();
    Pattern* trimOff = AddTrim();
    Library::GetInstance()->ClearSelection();
    selected->Select();
    innerOn->Select();
    trimOn->Select();
    ASSERT_TRUE(trimOn->IsSelected());
    const size_t steps = Steps();

    // In partly only one inner shape is selected, so its two inner shapes swap while the pattern
    // itself stays unselected. A plain flip would have selected trimOff, which must not happen.
    EXPECT_EQ(garment.editor.InvertSelection(), 0);
    EXPECT_FALSE(selected->IsSelected());
    EXPECT_TRUE(unselected->IsSelected());
    EXPECT_FALSE(partly->IsSelected());
    EXPECT_FALSE(innerOn->IsSelected());
    EXPECT_TRUE(innerOff->IsSelected());
    EXPECT_FALSE(trimOn->IsSelected());
    EXPECT_FALSE(trimOff->IsSelected());
    ASSERT_EQ(Steps(), steps + 1);
    // Records count from 0, so the old count is the index of the new step.
    EXPECT_EQ(garment.editor.GetUndoRecord(steps)->GetText(), QStringLiteral("Select"));

    garment.editor.Undo();
    EXPECT_TRUE(selected->IsSelected());
    EXPECT_FALSE(unselected->IsSelected());
    EXPECT_TRUE(innerOn->IsSelected());
    EXPECT_FALSE(innerOff->IsSelected());
    EXPECT_TRUE(trimOn->IsSelected());
}

TEST_F(InvertSelectionTest, NothingHappensWithoutASelectionOrOutsideTheDefaultMode)
{
    Pattern* pattern = Add(MakeSquarePattern(100.0f));
    Library::GetInstance()->ClearSelection();
    EXPECT_EQ(garment.editor.InvertSelection(), 0);
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(Steps(), 0u);

    pattern->Select();
    window.SetMode(9);
    EXPECT_EQ(garment.editor.InvertSelection(), 9);
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_EQ(Steps(), 0u);
}

} // namespace
