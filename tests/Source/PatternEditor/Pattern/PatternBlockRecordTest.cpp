/*
 * Checks that a pattern block survives being written to a map and read back, in a document form
 * and a component form, and that the readers of its kind and summary cope with partial maps. The
 * fixture makes one block that holds the second of two patterns; the tests write it and read the
 * map into a new block with the same editor. Held patterns are stored by self index, so the
 * editor's patterns have to be numbered before anything is written. Outlines are compared in world
 * coordinates, since loading re-centres the points and leaves the offset to the matrix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfoVersions.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "support/FreshPatternEditorTest.h"

using namespace Quilvane;

namespace {

using Pair = std::pair<float, float>;
// Pairs compare exactly and the test library prints their values when a check fails.
Pair P(const vec2& v)
{
    return {v.x, v.y};
}
std::vector<Pair> Ps(const std::vector<vec2>& points)
{
    std::vector<Pair> out;
    for (const vec2& v : points)
        out.push_back(P(v));
    return out;
}
// Copies the nine elements, so two matrices can be compared exactly, element by element.
std::vector<float> M(const mat3& m)
{
    return std::vector<float>(m.m, m.m + 9);
}

// A square of side 100 centred on (250, 50), well away from the origin, so that re-centring
// visibly changes the local points.
const std::vector<vec2> kBlockOutline = {vec2(200, 0), vec2(300, 0), vec2(300, 100), vec2(200, 100)};

// Applies the shape's world matrix to each local point, so two shapes whose local points differ
// still match when they lie in the same place.
std::vector<vec2> WorldOutlineOf(const Shape2D& shape)
{
    const mat3 world = shape.GetWorldMatrix();
    std::vector<vec2> points;
    for (const Point* point : shape.GetPointList()) {
        const vec2 p = LineDetail::Map2D(world, point->GetPosition2D());
        points.push_back(vec2(p.x, p.y));
    }
    return points;
}

void ExpectNear(const std::vector<vec2>& actual, const std::vector<vec2>& expected)
{
    // The sizes have to match before the loop indexes both vectors. A mismatch ends only this
    // helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
    }
}

// Takes variants instead of integers so that a test can store a value of the wrong kind. The dual
// type is left out, and tests that need one add it themselves.
KqVariantMap KindMap(const KqVariant& blockType, const KqVariant& pairType)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "enBlockType", blockType);
    KqVariantMapInsert(map, "enBlockPairType", pairType);
    return map;
}

} // namespace

class PatternBlockRecordTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    void SetUp() override
    {
        FreshPatternEditorTest::SetUp();
        first = AddPattern();
        second = AddPattern();
        // Gives first the index 0 and second the index 1, which the test with hand-written indices
        // relies on.
        editor->GetPatterns().RenumberSelfIndex();
        block = std::make_unique<PatternBlock>(Shape2D(kBlockOutline, nullptr, true, false, false));
        block->SetBlockType(PatternBlockTypeSleeves);
        block->SetPairType(PatternBlockPairLeft);
        block->SetDualType(PatternBlockSingle);
        block->SetBlockName("Left sleeve");
        // The block holds the pattern with index 1, so a reader that fell back on index 0 would be
        // noticed.
        block->AddLinkedPattern(second, false);
    }

    std::unique_ptr<PatternBlock> ReadDocument(const KqVariantMap& map)
    {
        auto read = std::make_unique<PatternBlock>();
        // The options carry no file path, so the block's name can only come from the map.
        read->Read(map, DXFImportOption(), kGarmentRecordVersion, editor.get(), 0, PatternRecordOptions());
        return read;
    }

    std::unique_ptr<PatternBlock> ReadComponent(const KqVariantMap& map, const QString& path,
                                                std::vector<PatternBlockConnectionSnapshot>& snapshots)
    {
        DXFImportOption options;
        options.filePath = path;
        auto read = std::make_unique<PatternBlock>();
        // A snapshot points at the block it was read for, so it may be used only while the
        // returned block is alive.
        read->ReadComponent(map, options, kGarmentRecordVersion, editor.get(), 0, PatternRecordOptions(), snapshots);
        return read;
    }

    Pattern* first = nullptr;
    Pattern* second = nullptr;
    std::unique_ptr<PatternBlock> block;
};

TEST_F(PatternBlockRecordTest, TheDocumentFormCarriesKindNameOutlineAndHeldPatterns)
{
    KqVariantMap map;
    block->Write(map, true);
    EXPECT_TRUE(KqVariantMapContains(map, "mapPBShape"));
    EXPECT_TRUE(KqVariantMapContains(map, "arrPatternBlock"));
    EXPECT_TRUE(KqVariantMapContains(map, "mapPBtoP"));

    auto read = ReadDocument(map);
    EXPECT_EQ(read->GetType(), PatternBlock::kElementType);
    EXPECT_EQ(read->GetBlockType(), PatternBlockTypeSleeves);
    EXPECT_EQ(read->GetPairType(), PatternBlockPairLeft);
    EXPECT_EQ(read->GetDualType(), PatternBlockSingle);
    EXPECT_EQ(read->GetBlockName(), "Left sleeve");
    ASSERT_EQ(read->GetLinkedPatterns().size(), 1u);
    // The stored index is looked up in the same editor, so the very same pattern object is
    // expected, not a copy.
    EXPECT_EQ(read->GetLinkedPatterns()[0], second);
    // The outline keeps its place and is re-centred on its own box.
    ExpectNear(WorldOutlineOf(*read), kBlockOutline);
    // The outline's box runs from 200 to 300 in x with its centre at 250, so the first point
    // becomes 200 - 250 = -50.
    EXPECT_NEAR(read->GetPointList()[0]->GetPosition2D().x, -50.0f, 1e-3f);
    // The original shape is the outline as loaded.
    ASSERT_EQ(read->GetOriginalPoints().size(), 4u);
    // The original points are taken after re-centring, so they equal the new local points exactly
    // and need no tolerance.
    EXPECT_EQ(P(read->GetOriginalPoints()[0]), P(read->GetPointList()[0]->GetPosition2D()));
    EXPECT_EQ(M(read->GetOriginalMatrix()), M(read->GetLocalMatrix()));
    // A square needs at least two triangles, so reading must also have built the mesh.
    EXPECT_GE(read->uiTriangleCount, 2u);
}

TEST_F(PatternBlockRecordTest, WithoutTheLinkFlagTheDocumentFormHoldsNoPatterns)
{
    KqVariantMap map;
    block->Write(map, false);
    EXPECT_FALSE(KqVariantMapContains(map, "arrPatternBlock"));
    EXPECT_FALSE(KqVariantMapContains(map, "mapPBtoP"));
    auto read = ReadDocument(map);
    // With both pattern keys absent, reading still succeeds and simply holds nothing.
    EXPECT_TRUE(read->HasNoLinkedPatterns());
    EXPECT_TRUE(read->GetPatternConnections().empty());
    EXPECT_EQ(read->GetBlockName(), "Left sleeve");
}

TEST_F(PatternBlockRecordTest, TheDocumentFormStoresTheOutlineAsItIsAtSaving)
{
    // The saved original shape has its second point at (300, 0). The move on the next line makes
    // the current outline differ from it, and the record must hold the current one, (350, 0).
    block->SaveOriginalShape(true);
    block->GetPointList()[1]->MoveTo(vec2(350, 0));
    KqVariantMap map;
    block->Write(map, false);
    std::vector<vec2> stored;
    ASSERT_TRUE(KqVariantMapGetArrayOf(map, "arrOriginalShape", stored));
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(P(stored[1]), Pair(350, 0));
}

TEST_F(PatternBlockRecordTest, TheComponentFormIsNamedAfterItsFile)
{
    KqVariantMap map;
    block->WriteComponent(map);
    // The component map holds no name, so the reader takes it from the file name without folder
    // and ending: "any/folder/Sleeves_Left.blo" gives "Sleeves_Left".
    EXPECT_FALSE(KqVariantMapContains(map, "qsBlockName"));
    EXPECT_TRUE(KqVariantMapContains(map, "arrPatternSelfIndex"));
    EXPECT_TRUE(KqVariantMapContains(map, "mapPB2P"));

    std::vector<PatternBlockConnectionSnapshot> snapshots;
    auto read = ReadComponent(map, "any/folder/Sleeves_Left.blo", snapshots);
    EXPECT_EQ(read->GetBlockName(), "Sleeves_Left");
    EXPECT_EQ(read->GetBlockType(), PatternBlockTypeSleeves);
    EXPECT_EQ(read->GetPairType(), PatternBlockPairLeft);
    ASSERT_EQ(read->GetLinkedPatterns().size(), 1u);
    EXPECT_EQ(read->GetLinkedPatterns()[0], second);
    ExpectNear(WorldOutlineOf(*read), kBlockOutline);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].block, read.get());

    auto unnamed = ReadComponent(map, "", snapshots);
    // Without a path there is nothing to name the block after, and the name stays empty.
    EXPECT_EQ(unnamed->GetBlockName(), "");
}

TEST_F(PatternBlockRecordTest, RepeatedSelfIndicesHoldAPatternOnceAndStrayOnesNone)
{
    KqVariantMap map = KindMap(KqVariantFromInt(1), KqVariantFromInt(0));
    // Index 1 gives second and 0 gives first; the later 1 and 0 are repeats, and 99 matches no
    // pattern. Two patterns remain, in the order in which their indices first appear.
    const std::vector<unsigned int> indices = {1, 0, 1, 99, 0};
    KqVariantMapInsert(map, "arrPatternSelfIndex", KqVariantFromArrayOf(indices));
    std::vector<PatternBlockConnectionSnapshot> snapshots;
    auto read = ReadComponent(map, "Body.blo", snapshots);
    ASSERT_EQ(read->GetLinkedPatterns().size(), 2u);
    EXPECT_EQ(read->GetLinkedPatterns()[0], second);
    EXPECT_EQ(read->GetLinkedPatterns()[1], first);
    // The map has no connection entry, so no snapshot is added.
    EXPECT_TRUE(snapshots.empty());

    // An existing block taking the component over holds them the same way.
    block->ClearLinkedPatterns();
    block->ReadComponentShape(map, kGarmentRecordVersion, editor.get(), "x/Body.blo", 0, snapshots);
    EXPECT_EQ(block->GetLinkedPatterns().size(), 2u);
    EXPECT_EQ(block->GetBlockName(), "Body");
    // The kind comes from the component too: SetUp made this a sleeve block, and the stored type 1
    // turns it into a body block.
    EXPECT_EQ(block->GetBlockType(), PatternBlockTypeBody);
}

TEST(PatternBlockInfoRecordTest, AMissingDualTypeFollowsThePosition)
{
    struct Case {
        int pairType;
        int dualType;
    };
    // Position 0 gives dual type 0, while positions 2 and 4 both give 1.
    for (const Case c : {Case{2, 1}, Case{0, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.pairType);
        PatternBlockInfo info;
        EXPECT_TRUE(ReadPatternBlockInfo(KindMap(KqVariantFromInt(2), KqVariantFromInt(c.pairType)), info));
        EXPECT_EQ(info.blockType, 2);
        EXPECT_EQ(info.pairType, c.pairType);
        EXPECT_EQ(info.dualType, c.dualType);
    }
    // A stored dual type is taken as it is; a wrong kind counts as absent.
    PatternBlockInfo info;
    KqVariantMap stored = KindMap(KqVariantFromInt(3), KqVariantFromInt(2));
    // Position 2 would lead to 1 if the dual type were missing, so reading 0 shows that the stored
    // value wins.
    KqVariantMapInsert(stored, "enBlockDualType", KqVariantFromInt(0));
    EXPECT_TRUE(ReadPatternBlockInfo(stored, info));
    EXPECT_EQ(info.dualType, 0);
    KqVariantMap wrong = KindMap(KqVariantFromInt(3), KqVariantFromInt(2));
    // The text is ignored, and the dual type follows from position 2 again, which gives 1.
    KqVariantMapInsert(wrong, "enBlockDualType", KqVariantFromString("Dual"));
    EXPECT_TRUE(ReadPatternBlockInfo(wrong, info));
    EXPECT_EQ(info.dualType, 1);
}

TEST(PatternBlockInfoRecordTest, AKindWithoutTypeOrPositionIsNotRead)
{
    PatternBlockInfo info;
    KqVariantMap noPosition;
    KqVariantMapInsert(noPosition, "enBlockType", KqVariantFromInt(5));
    EXPECT_FALSE(ReadPatternBlockInfo(KqVariantMap(), info));
    EXPECT_EQ(info.blockType, -1);
    // The position is valid here, but a block type of the wrong kind stops the reading before it
    // is taken, so both fields keep -1.
    EXPECT_FALSE(ReadPatternBlockInfo(KindMap(KqVariantFromString("Body"), KqVariantFromInt(0)), info));
    EXPECT_EQ(info.blockType, -1);
    EXPECT_EQ(info.pairType, -1);
    // A block type alone is not enough: without a position the reading fails, and no dual type is
    // derived either.
    EXPECT_FALSE(ReadPatternBlockInfo(noPosition, info));
    EXPECT_EQ(info.pairType, -1);
    EXPECT_EQ(info.dualType, -1);

    KqVariantMap written;
    PatternBlockInfo kind;
    kind.blockType = 4;
    kind.pairType = 3;
    // The dual type is 0 beside a position other than 0, so the round trip checks that Write
    // stores it.
    kind.dualType = 0;
    kind.Write(written);
    PatternBlockInfo back;
    EXPECT_TRUE(ReadPatternBlockInfo(written, back));
    EXPECT_EQ(back.blockType, 4);
    EXPECT_EQ(back.pairType, 3);
    EXPECT_EQ(back.dualType, 0);
}

TEST(PatternBlockInfoRecordTest, ASummaryWithoutATransformHoldsThePointsAsStored)
{
    auto point = [](const vec2& position) {
        KqVariantMap map;
        KqVariantMapInsert(map, "v2Position", KqVariantFromVec2(position));
        return KqVariantFromMap(map);
    };
    // This entry has no position. It still counts as a point and is read as (0, 0), so the summary
    // keeps three points and their order.
    KqVariantMap notAPosition;
    KqVariantMapInsert(notAPosition, "iKind", KqVariantFromInt(1));
    const KqVariantArray points = {point(vec2(1, 2)), point(vec2(3, 4)), KqVariantFromMap(notAPosition)};
    // The points sit three levels down, at mapPBShape, mapShape2D and listPoint. No matrix is
    // stored on the way, so they come out unmoved.
    KqVariantMap shape2D;
    KqVariantMapInsert(shape2D, "listPoint", KqVariantFromList(points));
    KqVariantMap shape;
    KqVariantMapInsert(shape, "mapShape2D", KqVariantFromMap(shape2D));
    KqVariantMap map = KindMap(KqVariantFromInt(1), KqVariantFromInt(0));
    KqVariantMapInsert(map, "mapPBShape", KqVariantFromMap(shape));

    PatternBlockSummary summary;
    ReadPatternBlockSummary(map, summary);
    EXPECT_EQ(summary.info.blockType, 1);
    EXPECT_EQ(summary.pointCount, 3);
    ASSERT_EQ(summary.points.size(), 3u);
    EXPECT_EQ(P(summary.points[0]), Pair(1, 2));
    EXPECT_EQ(P(summary.points[1]), Pair(3, 4));
    EXPECT_EQ(P(summary.points[2]), Pair(0, 0));
}
