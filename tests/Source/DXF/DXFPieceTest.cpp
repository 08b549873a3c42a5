// A piece in all its sizes: the base size, whether the sizes correspond,
// the per-size positions, the thinning in every size, and the table's
// grading of a one-block piece.
#include <gtest/gtest.h>

#include "Source/DXF/DXFPiece.h"
#include "Source/DXF/GradingRuleTable.h"

using namespace Quilvane;

namespace {

// With kinds left empty each point gets kind 0. Otherwise kinds needs an entry for each position,
// because both lists are read with the same index.
DXFPolyline Outline(const std::vector<vec2>& positions, const std::vector<int>& kinds = {})
{
    std::vector<DXFPoint> points;
    for (size_t i = 0; i < positions.size(); ++i)
        points.emplace_back(positions[i], kinds.empty() ? 0 : kinds[i], false);
    return DXFPolyline(points, true, 1, 0);
}

// A square of the side with a close pair of corners at (side, 0) that the
// thinning merges.
DXFBlock SizeBlock(const QString& size, float side, bool extraVertex = false)
{
    DXFBlock block;
    block.sizeName = size;
    // The second and third corners lie about 0.22 apart (0.2 across, 0.1 up). They are the pair
    // that takes the count from five to four once a block is thinned.
    std::vector<vec2> corners{{0, 0}, {side, 0}, {side + 0.2f, 0.1f}, {side, side}, {0, side}};
    // The extra corner goes in at index 3, before (side, side). For side 12 it is (13, 6), and the
    // outline then has six corners.
    if (extraVertex)
        corners.insert(corners.begin() + 3, vec2(side + 1.0f, side / 2));
    block.boundary = Outline(corners);
    // The inner line and the drill hole scale with the side, so their positions differ from size
    // to size and grading has something to record.
    block.internalLines.push_back(
        DXFPolyline({DXFPoint(vec2(1, 1), 0, false), DXFPoint(vec2(side / 2, side / 2), 0, false)}, false, 8, 0));
    block.drillHoles.GetPoints().emplace_back(vec2(side / 4, side / 4), 0, false);
    return block;
}

// Blocks are pushed without asking AcceptsBlock. Their order here is the size index that the tests
// use later.
DXFPiece Piece(const std::vector<DXFBlock>& blocks)
{
    DXFPiece piece("FRONT");
    for (const DXFBlock& block : blocks)
        piece.GetBlocks().push_back(block);
    return piece;
}

} // namespace

TEST(DXFPieceTest, AcceptsABlockOfANewOrEmptySizeOnly)
{
    DXFPiece piece = Piece({SizeBlock("S", 10)});
    // A lower-case s counts as the size S that is already there, so case does not make a new size.
    EXPECT_FALSE(piece.AcceptsBlock(SizeBlock("s", 10)));
    EXPECT_TRUE(piece.AcceptsBlock(SizeBlock("M", 10)));
    EXPECT_TRUE(piece.AcceptsBlock(SizeBlock("", 10)));
}

TEST(DXFPieceTest, OneBlockOrAnUnknownSampleSize)
{
    DXFPiece single = Piece({SizeBlock("M", 10)});
    // With a single block there are no other sizes to compare, so the call leaves the table name
    // unset even though "T" is passed.
    single.FindBaseSize("M", "T");
    EXPECT_EQ(single.GetBaseSizeIndex(), 0);
    EXPECT_TRUE(single.GetBlocks()[0].gradeRuleTableName.isEmpty()) << "nothing changes";
    single.Finish();
    EXPECT_EQ(single.GetBlocks()[0].boundary.GetPoints().size(), 4u) << "Finish works on block 0";
    EXPECT_TRUE(single.GetBlocks()[0].boundary.IsValid());

    DXFPiece unknown = Piece({SizeBlock("S", 10), SizeBlock("M", 12)});
    // XL matches neither block. The base falls back to block 0, and the sizes are still graded:
    // two positions per vertex, for S and M.
    unknown.FindBaseSize("XL", "T");
    EXPECT_EQ(unknown.GetBaseSizeIndex(), 0);
    EXPECT_EQ(unknown.GetBlocks()[0].boundary.GetPoints()[1].GetGradePositions().size(), 2u);

    DXFPiece unnamed = Piece({SizeBlock("S", 10), SizeBlock("M", 12)});
    // An empty sample size is treated differently from an unknown one: no positions are collected,
    // and the boundaries count as inconsistent although both have five corners.
    unnamed.FindBaseSize("", "T");
    EXPECT_TRUE(unnamed.GetBlocks()[0].boundary.GetPoints()[1].GetGradePositions().empty())
        << "no sample size: no base, no grading";
    EXPECT_FALSE(unnamed.AreBoundariesConsistent());
    unnamed.Finish();
    EXPECT_EQ(unnamed.GetBlocks()[0].boundary.GetPoints().size(), 4u);
    EXPECT_EQ(unnamed.GetBlocks()[1].boundary.GetPoints().size(), 5u) << "only the base is thinned";
}

TEST(DXFPieceTest, CorrespondingSizesAreGradedAndThinnedAlike)
{
    DXFPiece piece = Piece({SizeBlock("S", 10), SizeBlock("M", 12), SizeBlock("L", 14)});
    // The lower-case m finds M, at index 1.
    piece.FindBaseSize("m", "T");
    ASSERT_EQ(piece.GetBaseSizeIndex(), 1);
    EXPECT_TRUE(piece.AreBoundariesConsistent());
    EXPECT_TRUE(piece.AreInternalLinesConsistent());
    piece.Finish();
    for (const DXFBlock& block : piece.GetBlocks()) {
        EXPECT_EQ(block.boundary.GetPoints().size(), 4u) << block.sizeName.toStdString();
        EXPECT_TRUE(block.boundary.IsValid());
        EXPECT_EQ(block.gradeRuleTableName, "T");
    }
    const DXFBlock& base = piece.GetBlocks()[1];
    // Thinning has removed one of the close pair, so index 2 is now the (side, side) corner, with
    // x 10 in S and 14 in L.
    const std::vector<vec2>& corner = base.boundary.GetPoints()[2].GetGradePositions();
    ASSERT_EQ(corner.size(), 3u);
    EXPECT_FLOAT_EQ(corner[0].x, 10.0f);
    EXPECT_FLOAT_EQ(corner[2].x, 14.0f);
    ASSERT_EQ(base.internalLines[0].GetPoints()[1].GetGradePositions().size(), 3u);
    ASSERT_EQ(base.drillHoles.GetPoints()[0].GetGradePositions().size(), 3u);
    // The drill hole lies at a quarter of the side: 14 / 4 = 3.5 for L.
    EXPECT_FLOAT_EQ(base.drillHoles.GetPoints()[0].GetGradePositions()[2].x, 3.5f);
}

TEST(DXFPieceTest, AMiddleSizeOfAnotherCountLeavesTheOthersAlone)
{
    DXFPiece piece = Piece({SizeBlock("S", 10), SizeBlock("M", 12, true), SizeBlock("L", 14)});
    piece.FindBaseSize("S", "T");
    // M has six corners against five in S and L. One mismatch makes the whole piece inconsistent,
    // yet the base vertex still holds two entries, its own and that of L.
    EXPECT_FALSE(piece.AreBoundariesConsistent());
    // The base still gets the entries of the sizes that correspond.
    EXPECT_EQ(piece.GetBlocks()[0].boundary.GetPoints()[0].GetGradePositions().size(), 2u);
    piece.Finish();
    EXPECT_EQ(piece.GetBlocks()[0].boundary.GetPoints().size(), 4u);
    EXPECT_EQ(piece.GetBlocks()[1].boundary.GetPoints().size(), 6u);
    // L matches the base but keeps its five points, since the sizes are thinned together or not at
    // all.
    EXPECT_EQ(piece.GetBlocks()[2].boundary.GetPoints().size(), 5u);
}

TEST(DXFPieceTest, InternalLinesThatDifferBetweenSizesAreThinnedInTheBaseOnly)
{
    DXFBlock small = SizeBlock("S", 10);
    DXFBlock medium = SizeBlock("M", 12);
    // M now has two internal lines against one in S, while both boundaries keep five corners. The
    // two checks must therefore give different answers.
    medium.internalLines.push_back(medium.internalLines[0]);
    DXFPiece piece = Piece({small, medium});
    piece.FindBaseSize("S", "T");
    EXPECT_TRUE(piece.AreBoundariesConsistent());
    EXPECT_FALSE(piece.AreInternalLinesConsistent());
    piece.Finish();
    EXPECT_EQ(piece.GetBlocks()[1].internalLines.size(), 2u);
    EXPECT_EQ(piece.GetBlocks()[1].boundary.GetPoints().size(), 4u) << "the boundaries still correspond";
}

TEST(DXFPieceTest, TheTableGradesOnlyAOneBlockPiece)
{
    // The last argument is the index of the table's sample size, here M. Rule 1 has no entry for
    // M.
    GradingRuleTable table(QString("T"), {"S", "M", "L"}, 1);
    table.SetGradeRule(1, {{"S", vec2(-1, 0)}, {"L", vec2(1, 0)}});

    DXFPiece two = Piece({SizeBlock("S", 10), SizeBlock("M", 12)});
    EXPECT_FALSE(two.UseGradingTable(&table, "T"));
    EXPECT_FALSE(two.IsGradedByTable());
    EXPECT_TRUE(two.GetBlocks()[0].gradeRuleTableName.isEmpty());

    DXFPiece one = Piece({SizeBlock("", 10)});
    // The marker lies on the corner (0, 0), so rule 1 grades that vertex directly.
    one.GetBlocks()[0].gradeRulePoints = {{1, vec2(0, 0)}};
    EXPECT_FALSE(one.UseGradingTable(nullptr, "T"));
    // Finish runs before the table is applied, so the grading works on the thinned outline.
    one.Finish();
    EXPECT_TRUE(one.UseGradingTable(&table, "T"));
    EXPECT_TRUE(one.IsGradedByTable());
    // Index 1 counts in the table's size list, not in the blocks: the piece has only block 0.
    EXPECT_EQ(one.GetBaseSizeIndex(), 1);
    EXPECT_EQ(one.GetBlocks()[0].gradeRuleTableName, "T");
    // Only one corner has a marker, yet each vertex ends up with three positions, as the others
    // are filled in from it.
    for (const DXFPoint& point : one.GetBlocks()[0].boundary.GetPoints())
        EXPECT_EQ(point.GetGradePositions().size(), 3u);
}
