/*
 * Tests the strips that carry a zipper's teeth: the rectangle and mesh settings they start with,
 * where their 2D points land in 3D along a tape, what a record restores, and the undo step that
 * flips their normals. Each fixture first puts a fabric into the library, and TapeFixture adds a
 * meshed panel with a tape along its bottom edge. The expected 3D points are worked out from the
 * frame that GetTapeFrameAtRatio gives on that tape, so the panel must be meshed before a strip is
 * placed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/TapeFrame.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReFlipNormalZipperTeethPattern.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VectorExpect.h"

using namespace Quilvane;
using QuilvanixTest::ExpectNear;

namespace {

// Flattens the outline to x, y pairs in list order, so that one comparison checks the corners and
// their winding together.
std::vector<float> OutlineOf(Pattern& pattern)
{
    std::vector<float> out;
    for (const Point* point : pattern.GetPointList()) {
        out.push_back(point->GetPosition2D().x);
        out.push_back(point->GetPosition2D().y);
    }
    return out;
}

class ZipperTeethPatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fabric = std::make_shared<Fabric>();
        Library::GetInstance()->AddFabric(fabric, false, false);
    }
};

// A 300 × 100 panel meshed flat at z = 0; the tape runs along its bottom
// edge (outline line 0, from (0, 0) to (300, 0)).
class TapeFixture : public ZipperTeethPatternTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the fabric is in the library before the panel is
        // made.
        ZipperTeethPatternTest::SetUp();
        panel = std::make_unique<Pattern>(std::vector<vec2>{vec2(0, 0), vec2(300, 0), vec2(300, 100), vec2(0, 100)});
        panel->SetEdgeLength(20.0f);
        // The tape's frame can be read only from a meshed panel; without this step
        // GetTapeFrameAtRatio returns false.
        ASSERT_TRUE(panel->Remesh(false, false));
        Line* bottom = panel->GetLineList()[0];
        tapeLine.Initialize(panel.get(), bottom, bottom, 0.0f, 1.0f, true);
        tape.AddLine(&tapeLine);
    }

    // Declaration order matters: the tape is given the address of tapeLine, which lies on the
    // panel, and members are destroyed in reverse order, so the tape goes first and the panel
    // last.
    std::unique_ptr<Pattern> panel;
    ThickParametricLine tapeLine;
    ParametricLineGroup tape{false};
};

} // namespace

TEST_F(ZipperTeethPatternTest, ANewStripIsATriangleMeshedTeethRectangleNamedAfterItsID)
{
    ZipperTeethPattern strip(300.0f, 5.0f);
    // The 300 × 5 rectangle is centred on the origin, giving x = ±150 and y = ±2.5, and runs
    // clockwise from its lower left corner.
    EXPECT_EQ(OutlineOf(strip), (std::vector<float>{-150, -2.5f, -150, 2.5f, 150, 2.5f, 150, -2.5f}));
    EXPECT_EQ(strip.GetWidth(), 300.0f);
    EXPECT_EQ(strip.GetHeight(), 5.0f);
    EXPECT_EQ(strip.GetEdgeLength(), 20.0f);
    EXPECT_FALSE(strip.IsNormalFlipped());
    EXPECT_EQ(strip.GetName(), QStringLiteral("ZipperPattern_%1").arg(strip.GetID()));
    EXPECT_EQ(strip.GetType(), Pattern::kElementType);
    EXPECT_TRUE(strip.IsTrimKind());
    EXPECT_EQ(strip.GetPatternSubclassCode(), 4);
    EXPECT_TRUE(strip.IsZipperTeeth());
    for (const Line* line : strip.GetLineList())
        EXPECT_FALSE(line->HasSideGeometry());

    // Wishes for quads or another mesh type are ignored, so a strip stays meshed with triangles.
    strip.SetQuadMesh(true);
    EXPECT_FALSE(strip.GetQuadMeshWish());
    strip.SetMeshType(1);
    EXPECT_EQ(strip.GetMeshType(), 0);

    // The toggle returns the new state, not the previous one.
    EXPECT_TRUE(strip.ToggleNormalFlipped());
    EXPECT_TRUE(strip.IsNormalFlipped());
    EXPECT_FALSE(strip.ToggleNormalFlipped());
    EXPECT_FALSE(strip.IsNormalFlipped());

    // A strip made without sizes has no outline until a record is loaded, but already has its edge
    // length.
    ZipperTeethPattern read;
    EXPECT_TRUE(read.IsZipperTeeth());
    EXPECT_EQ(read.GetEdgeLength(), 20.0f);
    EXPECT_TRUE(read.GetPointList().empty());
}

TEST_F(TapeFixture, StripPointsStandOutOfTheTapeByTheirHeight)
{
    vec3 position;
    vec3 normal;
    vec3 tangent;
    ASSERT_TRUE(GetTapeFrameAtRatio(tape, 0.5f, position, normal, tangent));
    // The panel hangs at its arrangement: its bottom edge at y = lift.
    const float lift = position.y;
    ExpectNear(position, vec3(150, lift, 0), 1e-3f);
    ExpectNear(normal, vec3(0, -1, 0), 1e-4f); // across the edge, away from the panel
    ExpectNear(tangent, vec3(1, 0, 0), 1e-4f);

    ZipperTeethPattern strip(300.0f, 5.0f);
    ASSERT_TRUE(strip.Remesh(false, false));
    vec3 auxiliary(7, 7, 7);
    // The middle of the lower edge, the point above it, and a point past
    // the right end (clamped to the tape's end).
    auto at = [&](float x, float y) { return strip.Evaluate3DPosition(nullptr, tape, vec2(x, y), false, &auxiliary); };
    // The ratio along the tape is (x + 150) / 300 and the lift is y + 2.5, taken along the normal
    // (0, −1, 0). So x = 0 gives 0.5 and lands at 150, y = 2.5 gives a lift of 5 downwards, and x
    // = 400 gives a ratio above 1 that is held at 1, landing at 300.
    ExpectNear(at(0, -2.5f), vec3(150, lift, 0), 1e-3f);
    ExpectNear(at(0, 2.5f), vec3(150, lift - 5, 0), 1e-3f);
    ExpectNear(at(400, -2.5f), vec3(300, lift, 0), 1e-3f);
    ExpectNear(at(-150, 0), vec3(0, lift - 2.5f, 0), 1e-3f);
    ExpectNear(auxiliary, vec3(7, 7, 7), 0.0f); // left alone

    // The zipper's width setting (10 mm) lifts the upper edge twice as far.
    strip.SetHeight(10.0f);
    // The point is still given in the coordinates of the strip as built, where y = 2.5 is the
    // upper edge; its lift of 5 is scaled by 10 / 5 to 10.
    ExpectNear(at(0, 2.5f), vec3(150, lift - 10, 0), 1e-3f);
}

TEST_F(TapeFixture, AStripWithoutLengthOrATapeOffTheMeshFallsBack)
{
    ZipperTeethPattern flat(300.0f, 5.0f);
    ASSERT_TRUE(flat.Remesh(false, false));
    KqVariantMap map;
    // A strip without length is obtained by saving a normal one and putting 0 in place of its
    // width.
    flat.SaveRecord(map, false);
    KqVariantMapRemove(map, "fWidth");
    KqVariantMapInsert(map, "fWidth", KqVariantFromFloat(0.0f));
    ZipperTeethPattern zero;
    zero.LoadRecord(map, 0, PatternRecordOptions());
    ASSERT_TRUE(zero.Remesh(false, false));
    vec3 auxiliary(7, 7, 7);
    ExpectNear(zero.Evaluate3DPosition(nullptr, tape, vec2(10, 2.5f), false, &auxiliary), vec3(0, 0, 0), 0.0f);
    // This fallback writes zeros to the auxiliary vector, unlike a normal evaluation, which leaves
    // it alone.
    ExpectNear(auxiliary, vec3(0, 0, 0), 0.0f);

    // A tape on a panel without mesh: the origin, lifted along y.
    Pattern bare(std::vector<vec2>{vec2(0, 0), vec2(300, 0), vec2(300, 100), vec2(0, 100)});
    ThickParametricLine line;
    line.Initialize(&bare, bare.GetLineList()[0], bare.GetLineList()[0], 0.0f, 1.0f, true);
    ParametricLineGroup offMesh(false);
    offMesh.AddLine(&line);
    vec3 p;
    vec3 n;
    vec3 t;
    EXPECT_FALSE(GetTapeFrameAtRatio(offMesh, 0.5f, p, n, t));
    // The lift is again 2.5 + 2.5 = 5, but without a frame it goes along +y instead of along the
    // tape's normal. A null auxiliary pointer is accepted here.
    ExpectNear(flat.Evaluate3DPosition(nullptr, offMesh, vec2(0, 2.5f), false, nullptr), vec3(0, 5, 0), 1e-4f);
}

TEST_F(ZipperTeethPatternTest, TheFlipFlagRoundTripsAndAQuadStripReadsBackWithTriangles)
{
    ZipperTeethPattern strip(120.0f, 5.0f);
    strip.ToggleNormalFlipped();
    KqVariantMap map;
    strip.SaveRecord(map, false);
    // Starts as false so that a true value can come only from the record.
    bool stored = false;
    ASSERT_TRUE(KqVariantMapGetBool(map, "bNormalFlipped", stored));
    EXPECT_TRUE(stored);
    float width = 0.0f;
    EXPECT_TRUE(KqVariantMapGetFloat(map, "fWidth", width));

    ZipperTeethPattern read;
    read.LoadRecord(map, 0, PatternRecordOptions());
    EXPECT_TRUE(read.IsNormalFlipped());
    EXPECT_EQ(read.GetWidth(), 120.0f);

    // A record without this key must read back as not flipped.
    KqVariantMapRemove(map, "bNormalFlipped");
    ZipperTeethPattern unflipped;
    // The field is set directly because SetQuadMesh ignores the wish; LoadRecord has to clear it
    // itself.
    unflipped.bQuadMesh = true; // as a reader of another pattern's record may leave it
    unflipped.LoadRecord(map, 0, PatternRecordOptions());
    EXPECT_FALSE(unflipped.IsNormalFlipped());
    EXPECT_FALSE(unflipped.GetQuadMeshWish());
    EXPECT_FALSE(unflipped.IsQuadMesh());
}

TEST_F(ZipperTeethPatternTest, AFlipUndoesAndRedoesForEveryStripItHolds)
{
    // Held by pointer so that it can be destroyed in mid-test while the undo step still lists it.
    auto first = std::make_unique<ZipperTeethPattern>(100.0f, 5.0f);
    ZipperTeethPattern second(100.0f, 5.0f);
    // Only the first strip starts flipped, so the checks show that each strip's own flag is
    // inverted, and not that one common value is set for both.
    first->ToggleNormalFlipped();
    UnReFlipNormalZipperTeethPattern flip(nullptr, {first.get(), &second});
    EXPECT_EQ(flip.GetStripCount(), 2u);
    flip.Undo(nullptr);
    EXPECT_FALSE(first->IsNormalFlipped());
    EXPECT_TRUE(second.IsNormalFlipped());
    flip.Redo(nullptr);
    EXPECT_TRUE(first->IsNormalFlipped());
    EXPECT_FALSE(second.IsNormalFlipped());
    // The step must pass over a strip that no longer exists and still flip the remaining one.
    first.reset();
    flip.Undo(nullptr);
    EXPECT_TRUE(second.IsNormalFlipped());
}

// The strips' winding keeps their fronts outward: a flip and its undo mesh
// them anew.
TEST_F(ZipperTeethPatternTest, AFlipMeshesItsStripsAnew)
{
    ZipperTeethPattern strip(100.0f, 5.0f);
    strip.ToggleNormalFlipped();
    UnReFlipNormalZipperTeethPattern flip(nullptr, {&strip});
    EXPECT_EQ(flip.GetUpdateLevel(), 5);
    // The level is reset to 0 so that the raised value below can come only from PostUpdate.
    strip.SetUpdateLevel(0);
    EXPECT_EQ(flip.PostUpdate(), 5);
    EXPECT_GE(strip.GetUpdateLevel(), 5);
}
