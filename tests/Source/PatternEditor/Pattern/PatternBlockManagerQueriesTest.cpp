// The modular design's lookups: which block a pattern or a trim belongs
// to, the block names and the design's file name.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// The corners start at (x, y) and go along the width first. A negative width is allowed and
// extends the shape to the left of x.
std::vector<vec2> RectAt(float x, float y, float width, float height)
{
    return {vec2(x, y), vec2(x + width, y), vec2(x + width, y + height), vec2(x, y + height)};
}

// The block is a 100 by 100 square standing on y 0. The pattern only supplies the outline and is
// gone when the block is returned.
std::unique_ptr<PatternBlock> BlockAt(float x, const QString& name = QString())
{
    const Pattern outline(RectAt(x, 0.0f, 100.0f, 100.0f));
    auto block = std::make_unique<PatternBlock>(outline);
    block->SetBlockName(name);
    return block;
}

// Two 100 mm blocks, left at x 0 and right at x 200.
class PatternBlockManagerQueriesTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        QuilvanixTest::PatternMeshTest::SetUp();
        left = BlockAt(0.0f);
        right = BlockAt(200.0f);
    }

    // The fixture owns both blocks, and the designs in the tests are only given plain pointers to
    // them.
    std::unique_ptr<PatternBlock> left;
    std::unique_ptr<PatternBlock> right;
};

TEST_F(PatternBlockManagerQueriesTest, APatternBelongsToTheBlockThatContainsItOrElseTheFirstItCrosses)
{
    // Covers x 220 to 250, well inside the right block, which spans 200 to 300. Containment is
    // decided with or without overlap allowed.
    Pattern inRight(RectAt(220.0f, 20.0f, 30.0f, 30.0f));
    // Its first point lies between the blocks; it crosses both.
    Pattern bridging(RectAt(150.0f, 40.0f, -100.0f, 20.0f));
    // A strip from x 50 to 250 that starts between the blocks.
    Pattern overBoth(std::vector<vec2>{vec2(150.0f, 40.0f), vec2(250.0f, 40.0f), vec2(250.0f, 60.0f),
                                       vec2(50.0f, 60.0f), vec2(50.0f, 40.0f)});
    Pattern outside(RectAt(500.0f, 500.0f, 10.0f, 10.0f));

    struct Case {
        const char* name;
        std::vector<PatternBlock*> order;
        Shape2D* shape;
        bool allowOverlap;
        PatternBlock* expected;
    };
    // The bridging rectangle has a width of -100 and covers x 50 to 150, so it reaches into the
    // left block and stops short of the right one at 200. The strip covers 50 to 250 and crosses
    // both, so the block listed first wins. Without overlap allowed, crossing is not enough and
    // the result is null.
    const std::vector<Case> cases = {
        {"contained, overlap allowed", {left.get(), right.get()}, &inRight, true, right.get()},
        {"contained, no overlap", {left.get(), right.get()}, &inRight, false, right.get()},
        {"crossing one block", {left.get(), right.get()}, &bridging, true, left.get()},
        {"crossing both, list order", {right.get(), left.get()}, &overBoth, true, right.get()},
        {"crossing both, first listed", {left.get(), right.get()}, &overBoth, true, left.get()},
        {"crossing both, no overlap", {left.get(), right.get()}, &overBoth, false, nullptr},
        {"outside every block", {left.get(), right.get()}, &outside, true, nullptr},
        {"a block itself", {left.get(), right.get()}, right.get(), true, nullptr},
        {"no shape", {left.get(), right.get()}, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own design, because the order of the blocks is part of what is
        // tested.
        PatternBlockManager design;
        for (PatternBlock* block : c.order)
            design.GetBlocks().push_back(block);
        EXPECT_EQ(design.FindBlockForPattern(c.shape, c.allowOverlap), c.expected);
    }
}

TEST_F(PatternBlockManagerQueriesTest, ATrimOverPatternsOfTwoBlocksHasNoCommonBlock)
{
    Pattern front(RectAt(10.0f, 10.0f, 20.0f, 20.0f));
    Pattern side(RectAt(40.0f, 10.0f, 20.0f, 20.0f));
    Pattern sleeve(RectAt(210.0f, 10.0f, 20.0f, 20.0f));
    Pattern loose(RectAt(600.0f, 10.0f, 20.0f, 20.0f));
    // Here a pattern's block is told by these lists, so they have to be filled by hand; lying
    // inside a block's outline does not link a pattern to it.
    left->GetLinkedPatterns().push_back(&front);
    left->GetLinkedPatterns().push_back(&side);
    right->GetLinkedPatterns().push_back(&sleeve);
    PatternBlockManager design;
    design.GetBlocks().push_back(left.get());
    design.GetBlocks().push_back(right.get());

    // Only the shape is set on each line, as the lookup needs to know which patterns a trim lies
    // on and not where. The line group is built with true and takes over the lines made here.
    const auto trimOver = [](const std::vector<Pattern*>& patterns) {
        auto group = std::make_unique<ParametricLineGroup>(true);
        for (Pattern* pattern : patterns) {
            auto* line = new ThickParametricLine();
            line->SetShape(pattern);
            group->push_back(line);
        }
        return group;
    };
    const auto overOneBlock = trimOver({&front, &side, &loose});
    const auto overTwoBlocks = trimOver({&front, &sleeve});
    const auto overNoBlock = trimOver({&loose});

    // The loose pattern belongs to no block and is passed over, so it does not spoil the common
    // block of the other two.
    EXPECT_EQ(design.FindCommonBlockOfTrim({overOneBlock.get()}), left.get());
    EXPECT_EQ(design.FindCommonBlockOfTrim({overTwoBlocks.get()}), nullptr);
    // Split over two line groups it still runs over two blocks.
    const auto sleeveOnly = trimOver({&sleeve});
    EXPECT_EQ(design.FindCommonBlockOfTrim({overOneBlock.get(), sleeveOnly.get()}), nullptr);
    EXPECT_EQ(design.FindCommonBlockOfTrim({overNoBlock.get()}), nullptr);
    // Without line groups there is no pattern to start from, and the result is null just as for a
    // trim over loose patterns only.
    EXPECT_EQ(design.FindCommonBlockOfTrim({}), nullptr);
}

TEST_F(PatternBlockManagerQueriesTest, BlockSewingIsFoundByTheBlocksItTouchesAndRepeatsAreRecognised)
{
    auto third = BlockAt(400.0f);
    std::unique_ptr<SeamLinePairGroup> leftToRight(QuilvanixTest::SewLines(*left, 1, *right, 1));
    std::unique_ptr<SeamLinePairGroup> rightToThird(QuilvanixTest::SewLines(*right, 1, *third, 1));
    PatternBlockManager design;
    for (PatternBlock* block : {left.get(), right.get(), third.get()})
        design.GetBlocks().push_back(block);
    design.GetBlockConnections().push_back(leftToRight.get());
    design.GetBlockConnections().push_back(rightToThird.get());

    const auto touching = [&design](std::vector<PatternBlock*> blocks) {
        PatternBlockList of(false);
        // Both lists are built with false because they only borrow the blocks and the connections.
        of.assign(blocks.begin(), blocks.end());
        SeamLinePairGroupList out(false);
        design.CollectGroupsTouchingBlocks(of, out);
        return std::vector<SeamLinePairGroup*>(out.begin(), out.end());
    };
    EXPECT_EQ(touching({left.get()}), std::vector<SeamLinePairGroup*>({leftToRight.get()}));
    // The result follows the order of the connections and not that of the blocks asked for. The
    // second connection touches both blocks and is still listed once.
    EXPECT_EQ(touching({third.get(), right.get()}),
              std::vector<SeamLinePairGroup*>({leftToRight.get(), rightToThird.get()}));
    EXPECT_TRUE(touching({}).empty());

    // The same stretch sewn again, either way round, repeats a connection;
    // one of its sides elsewhere does not.
    std::unique_ptr<SeamLinePairGroup> again(QuilvanixTest::SewLines(*left, 1, *right, 1));
    std::unique_ptr<SeamLinePairGroup> reversed(QuilvanixTest::SewLines(*right, 1, *left, 1));
    std::unique_ptr<SeamLinePairGroup> elsewhere(QuilvanixTest::SewLines(*left, 1, *third, 1));
    EXPECT_TRUE(design.GroupDuplicatesBlockGroup(again.get(), left.get()));
    EXPECT_TRUE(design.GroupDuplicatesBlockGroup(reversed.get(), right.get()));
    EXPECT_FALSE(design.GroupDuplicatesBlockGroup(elsewhere.get(), left.get()));

    EXPECT_FALSE(design.IsAnyBlockGroupSelected());
    rightToThird->Select();
    EXPECT_TRUE(design.IsAnyBlockGroupSelected());
}

// A repeat is told by the stretches of outline the sides sew, not by whole
// outline lines: the existing connection sews the right half of the left
// block's bottom to the right block's bottom.
TEST_F(PatternBlockManagerQueriesTest, ARepeatSewsAStretchThatAConnectionAlreadySews)
{
    // Describes a stretch that starts at a ratio on one outline line and ends at a ratio on
    // another. The forward flag says which way round the outline it goes, so the same two ends can
    // mean different stretches.
    const auto run = [](PatternBlock& block, size_t first, float from, size_t last, float to, bool forward) {
        auto* line = new ThickParametricLine();
        LineList& outline = block.GetLineList();
        line->Set(&block, outline[first], outline[last], from, to, forward, false);
        return line;
    };
    const auto sew = [&](ThickParametricLine* side0, ThickParametricLine* side1) {
        auto group = std::make_unique<SeamLinePairGroup>();
        group->AddSideLine(side0, 0, false);
        group->AddSideLine(side1, 1, false);
        return group;
    };
    // On the left block this covers the bottom edge from x 50 to 100; on the right block it covers
    // the whole bottom edge.
    std::unique_ptr<SeamLinePairGroup> existing =
        sew(run(*left, 0, 0.5f, 0, 1.0f, true), run(*right, 0, 0, 0, 1, true));
    PatternBlockManager design;
    design.GetBlocks().push_back(left.get());
    design.GetBlocks().push_back(right.get());
    design.GetBlockConnections().push_back(existing.get());

    struct Case {
        const char* name;
        ThickParametricLine* onLeft;
        bool repeats;
    };
    // Seen along the bottom edge, the cases cover x 0 to 40, 0 to 50, 40 to 60, 0 to 60, 70 to 100
    // and 0 to 20. Those that share a length with 50 to 100 repeat the connection; meeting it only
    // at x 50 does not. The last case runs forward over the top and the left side, which is why it
    // reaches the bottom edge from the left.
    const Case cases[] = {
        {"the left half", run(*left, 0, 0.0f, 0, 0.4f, true), false},
        {"a stretch that ends where it starts", run(*left, 0, 0.0f, 0, 0.5f, true), false},
        {"across the middle", run(*left, 0, 0.6f, 0, 0.4f, false), true},
        {"from the left side round the corner", run(*left, 3, 0.5f, 0, 0.6f, true), true},
        {"from the right side back round the corner", run(*left, 1, 0.5f, 0, 0.7f, false), true},
        {"round the corner short of the stretch", run(*left, 1, 0.5f, 0, 0.2f, true), false},
    };
    for (const Case& c : cases) {
        // The stretch on the right block always lies within the one already sewn there, so the
        // left side alone decides each case.
        const std::unique_ptr<SeamLinePairGroup> group = sew(c.onLeft, run(*right, 0, 0.9f, 0, 1.0f, true));
        EXPECT_EQ(design.GroupDuplicatesBlockGroup(group.get(), left.get()), c.repeats) << c.name;
    }
    // The design lets go of the blocks and the connection before it is destroyed, as they belong
    // to the fixture and to the pointer above.
    design.GetBlocks().clear();
    design.GetBlockConnections().clear();
}

TEST_F(PatternBlockManagerQueriesTest, ABlockSideOverAnExistingBlockConnectionIsOnItsLine)
{
    Pattern held(RectAt(20.0f, 20.0f, 40.0f, 40.0f));
    left->GetLinkedPatterns().push_back(&held);
    std::unique_ptr<SeamLinePairGroup> existing(QuilvanixTest::SewLines(*left, 1, held, 1));
    // The connection is stored with the block itself and not among the design's block connections,
    // so the query has to look in the block's own list.
    left->GetPatternConnections().push_back(existing.get());
    PatternBlockManager design;
    design.GetBlocks().push_back(left.get());

    std::unique_ptr<SeamLinePairGroup> sameLine(QuilvanixTest::SewLines(*left, 1, held, 1));
    // The block is on side 1 here, and it must be found on either side.
    std::unique_ptr<SeamLinePairGroup> blockSecond(QuilvanixTest::SewLines(held, 1, *left, 1));
    auto otherLine = std::make_unique<SeamLinePairGroup>();
    otherLine->AddSideLine(QuilvanixTest::WholeLine(*left, 2), 0, false);
    otherLine->AddSideLine(QuilvanixTest::WholeLine(held, 0), 1, false);
    // This lies on the held pattern's line that is already sewn, but neither side is on the block,
    // so there is no block line to compare.
    std::unique_ptr<SeamLinePairGroup> noBlock(QuilvanixTest::SewLines(held, 1, held, 1));

    EXPECT_TRUE(design.IsGroupOnBlockGroupLine(sameLine.get(), left.get()));
    EXPECT_TRUE(design.IsGroupOnBlockGroupLine(blockSecond.get(), left.get()));
    EXPECT_FALSE(design.IsGroupOnBlockGroupLine(otherLine.get(), left.get()));
    EXPECT_FALSE(design.IsGroupOnBlockGroupLine(noBlock.get(), left.get()));
}

class PatternBlockManagerNamesTest : public QuilvanixTest::PatternMeshTest {};

TEST_F(PatternBlockManagerNamesTest, BlockNamesAreUniqueSortedAndLeaveOutEmptyBlocks)
{
    Pattern held(RectAt(0.0f, 0.0f, 10.0f, 10.0f));
    auto sleeveLeft = BlockAt(0.0f, QStringLiteral("Sleeve"));
    auto body = BlockAt(200.0f, QStringLiteral("Body"));
    auto sleeveRight = BlockAt(400.0f, QStringLiteral("Sleeve"));
    auto collar = BlockAt(600.0f, QStringLiteral("Collar"));
    // One pattern is linked to three blocks merely to make them count as filled. The collar gets
    // none, which keeps its name out of the result.
    for (PatternBlock* block : {sleeveLeft.get(), body.get(), sleeveRight.get()})
        block->GetLinkedPatterns().push_back(&held);
    PatternBlockManager design;
    for (PatternBlock* block : {sleeveLeft.get(), collar.get(), body.get(), sleeveRight.get()})
        design.GetBlocks().push_back(block);

    // The list order is Sleeve, Collar, Body, Sleeve, so the expected result shows the sorting and
    // the merging of the two equal names as well.
    EXPECT_EQ(design.GetBlockNames(), QStringList({QStringLiteral("Body"), QStringLiteral("Sleeve")}));
    EXPECT_TRUE(PatternBlockManager().GetBlockNames().isEmpty());
}

TEST_F(PatternBlockManagerNamesTest, TheDesignNameDropsOnlyTheLastSuffixAndIsForgottenWithTheBlocks)
{
    // Only the part after the last dot of the file name is dropped, so shirt.v2.zmdr becomes
    // shirt.v2. The dot in the folder v1.5 must not be taken for the start of a suffix.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/designs/shirt.v2.zmdr", "shirt.v2"},
        {"/designs/shirt.zmdr", "shirt"},
        {"/designs/v1.5/shirt", "shirt"},
        {"shirt.zmdr", "shirt"},
        {"", ""},
    };
    auto block = BlockAt(0.0f);
    PatternBlockManager design;
    // The design needs at least one block here, because a design without blocks reports no name.
    design.GetBlocks().push_back(block.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        design.SetCurrentZmdrPathValue(QString::fromUtf8(c.path));
        EXPECT_EQ(design.GetCurrentZmdrPath(), QString::fromUtf8(c.name));
        EXPECT_EQ(design.GetCurrentZmdrPathValue(), QString::fromUtf8(c.path));
    }

    design.SetCurrentZmdrPathValue(QStringLiteral("/designs/shirt.zmdr"));
    // The list is emptied through the clear of its base class, and the getters must then answer
    // with an empty text although a path was set.
    design.GetBlocks().Base::clear();
    EXPECT_TRUE(design.GetCurrentZmdrPath().isEmpty());
    EXPECT_TRUE(design.GetCurrentZmdrPathValue().isEmpty());
    // The path is set again so that the folder getter is the first one asked while there are no
    // blocks. Otherwise the calls above could already have made the design forget it.
    design.SetCurrentZmdrPathValue(QStringLiteral("/designs/shirt.zmdr"));
    EXPECT_TRUE(design.GetCurrentZmdrFolder().isEmpty());
    EXPECT_TRUE(design.GetCurrentZmdrPathValue().isEmpty());
}

} // namespace
