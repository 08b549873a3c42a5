/*
 * Checks how a parametric line finds the shape that carries it once outlines have been divided
 * into segments. A fraction of the line becomes an outline parameter, that parameter selects a
 * segment of the line's own shape, and the segment leads to the shape whose line lists it among
 * its associations. The last test is separate and empties the virtual seam data of an outline. The
 * tests share one source square and one line, built afresh for each of them.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

Line* LineOf(Shape2D& shape, size_t i)
{
    return shape.GetLineList()[i];
}

// A 100 × 100 source pattern with a parametric line over its first two
// outline lines (outline parameters 0 to 0.5); its middle is the corner
// (100, 0).
class ParametricLineTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        source = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        line.Initialize(source.get(), LineOf(*source, 0), LineOf(*source, 1), 0.0f, 1.0f, true);
    }

    ParametricLine line;
    std::unique_ptr<Pattern> source;
};

} // namespace

TEST_F(ParametricLineTargetTest, FindSegmentOfLineTakesTheFirstSegmentOfItsShapeHoldingTheFraction)
{
    Pattern other(Rect(0, 0, 100, 100));
    SegmentList pieces;
    // This segment would hold each parameter asked for below, but it belongs to another shape and
    // must be passed over. It still counts as index 0, so the matches start at 1.
    pieces.push_back(new Segment(0.0f, 0.9f, nullptr, true, &other, &other));
    pieces.push_back(new Segment(0.0f, 0.2f, nullptr, true, source.get(), source.get()));
    pieces.push_back(new Segment(0.2f, 0.6f, nullptr, true, source.get(), source.get()));
    pieces.push_back(new Segment(0.6f, 1.0f, nullptr, true, source.get(), source.get()));

    EXPECT_EQ(pieces.FindSegmentOfLine(line, 0.25f), 1); // u = 0.125
    EXPECT_EQ(pieces.FindSegmentOfLine(line, 0.8f), 2); // u = 0.4
    EXPECT_EQ(pieces.FindSegmentOfLine(line, -3.0f), 1); // clamped to u = 0
    EXPECT_EQ(pieces.FindSegmentOfLine(line, 0.4f), 1); // u = 0.2: the first that holds it

    // A line that was never placed has no shape to match against, which gives -1, the same answer
    // as a list without segments of its shape.
    ParametricLine unplaced;
    EXPECT_EQ(pieces.FindSegmentOfLine(unplaced, 0.5f), -1);
    SegmentList elsewhere;
    elsewhere.push_back(new Segment(0.0f, 1.0f, nullptr, true, &other, &other));
    EXPECT_EQ(elsewhere.FindSegmentOfLine(line, 0.5f), -1);
}

TEST_F(ParametricLineTargetTest, FindTargetShapeByCarrierOrPlace)
{
    // B carries piece A on its outline; C holds the line's middle (100, 0)
    // and carries piece B on its second internal shape.
    Pattern outlineCarrier(Rect(300, 0, 400, 100));
    // Reaches from 50 to 150 in x and from -50 to 50 in y, so the middle (100, 0) lies inside.
    Pattern placeHolder(Rect(50, -50, 150, 50));
    AddInner(placeHolder, Rect(60, -40, 70, -30));
    // The inner shape itself does not contain (100, 0). It is accepted because the pattern around
    // it does.
    Shape2D* innerCarrier = AddInner(placeHolder, Rect(80, -40, 90, -30));
    Pattern away(Rect(500, 0, 600, 100));
    Shape2D* awayInner = AddInner(away, Rect(510, 10, 520, 20));

    Segment onOutline(0.0f, 0.5f, nullptr, true, source.get(), source.get());
    Segment onInner(0.0f, 0.5f, nullptr, true, source.get(), source.get());
    Segment innerAway(0.0f, 0.5f, nullptr, true, source.get(), source.get());
    Segment nowhere(0.0f, 0.5f, nullptr, true, source.get(), source.get());
    // Listing a segment among a line's associations is what makes that line's shape a carrier of
    // the piece. The outline carrier needs no more than this: it starts at x = 300, far from the
    // line's middle.
    LineOf(outlineCarrier, 2)->GetAssociations().push_back(&onOutline);
    LineOf(*innerCarrier, 0)->GetAssociations().push_back(&onInner);
    LineOf(*awayInner, 0)->GetAssociations().push_back(&innerAway);

    PatternList patterns;
    patterns.push_back(&away);
    patterns.push_back(&outlineCarrier);
    patterns.push_back(&placeHolder);
    const SegmentList noPieces;

    // One call of FindTargetShape: the piece and remap flag going in, then the return value and
    // the shape expected back.
    struct Case {
        const char* name;
        const Segment* piece;
        bool remap;
        bool result;
        Shape2D* shape;
    };
    const std::vector<Case> cases = {
        {"no remap keeps the own shape", &onOutline, false, true, source.get()},
        {"outline carrier", &onOutline, true, true, &outlineCarrier},
        {"internal carrier holding the middle", &onInner, true, true, innerCarrier},
        {"internal carrier away from the middle", &innerAway, true, false, nullptr},
        {"carried nowhere", &nowhere, true, false, nullptr},
        {"no piece", nullptr, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a real shape, so a null afterwards shows that a failed search clears the
        // output and does not just leave it alone.
        Shape2D* shape = &away;
        // The piece is used as given here, so the empty segment list plays no part.
        EXPECT_EQ(line.FindTargetShape(patterns, noPieces, c.piece, 0.0f, 1.0f, c.remap, false, shape), c.result);
        EXPECT_EQ(shape, c.shape);
    }
}

// With lookUpPiece the given piece is replaced by the segment that holds the
// line at the start of the range.
TEST_F(ParametricLineTargetTest, FindTargetShapeLooksThePieceUp)
{
    Pattern first(Rect(300, 0, 400, 100));
    Pattern second(Rect(500, 0, 600, 100));
    SegmentList pieces;
    pieces.push_back(new Segment(0.0f, 0.2f, nullptr, true, source.get(), source.get()));
    pieces.push_back(new Segment(0.2f, 0.6f, nullptr, true, source.get(), source.get()));
    LineOf(first, 0)->GetAssociations().push_back(pieces[0]);
    LineOf(second, 0)->GetAssociations().push_back(pieces[1]);
    PatternList patterns;
    patterns.push_back(&first);
    patterns.push_back(&second);

    Shape2D* shape = nullptr;
    // The range starts at fraction 0.6, which is u = 0.3. That lies in the second segment (0.2 to
    // 0.6), so pieces[1] replaces the pieces[0] passed in and its carrier is found.
    EXPECT_TRUE(line.FindTargetShape(patterns, pieces, pieces[0], 0.6f, 1.0f, true, true, shape));
    EXPECT_EQ(shape, &second);
    // The other way round: 0.1 is u = 0.05, in the first segment, although pieces[1] is passed.
    EXPECT_TRUE(line.FindTargetShape(patterns, pieces, pieces[1], 0.1f, 0.3f, true, true, shape));
    EXPECT_EQ(shape, &first);
    // No segment of the line's shape holds it: no piece, no target.
    const SegmentList others;
    EXPECT_FALSE(line.FindTargetShape(patterns, others, pieces[0], 0.1f, 0.3f, true, true, shape));
    EXPECT_EQ(shape, nullptr);
}

TEST_F(ParametricLineTargetTest, ClearVirtualSeamLinksEmptiesEveryLine)
{
    LineList& outline = source->GetLineList();
    for (Line* l : outline) {
        l->GetVirtualSeamParameters() = {0.25f, 0.5f};
        // A null pair is enough, since the check is whether the lists end up empty.
        l->GetVirtualSeamPointPairs().push_back(nullptr);
    }
    outline.ClearVirtualSeamLinks();
    for (Line* l : outline) {
        EXPECT_TRUE(l->GetVirtualSeamParameters().empty());
        EXPECT_TRUE(l->GetVirtualSeamPointPairs().empty());
    }
}
