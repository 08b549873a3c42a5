/*
 * Checks how a trim strip builds its rectangle, keeps its width and height through records and
 * legacy streams, and is laid along a group of lines. The sizes come first: they fix the outline
 * corners, which lie half a width and half a height from the origin. Placement needs more: a 2D
 * mesh with 3D positions on the strip, a host pattern whose lines form the group, and a controller
 * to receive the sewn-vertex request. Two small subclasses make that path visible, one by counting
 * the requests and the other by turning its inputs into the positions it returns.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/Point.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VectorExpect.h"

using namespace Quilvane;

namespace {

// The outline points as x, y pairs.
std::vector<float> OutlineOf(TrimPattern& pattern)
{
    std::vector<float> out;
    // Keeps the list's own order, so a changed starting corner or winding fails the comparison
    // just as a moved point does.
    for (const Point* point : pattern.GetPointList()) {
        out.push_back(point->GetPosition2D().x);
        out.push_back(point->GetPosition2D().y);
    }
    return out;
}

// Counts the sewn-vertex builds a placement asks for.
class CountingCloth : public Controller {
public:
    void BuildSewnVertexLinks(bool coincidentOnly) override
    {
        ++builds;
        lastCoincidentOnly = coincidentOnly;
    }
    int builds = 0;
    // Starts as true so that a false seen after placement can only have come from a call.
    bool lastCoincidentOnly = true;
};

// A strip that reports the direction flag and line parameter of each point.
class RecordingStrip : public TrimPattern {
public:
    using TrimPattern::TrimPattern;
    vec3 Evaluate3DPosition(Controller*, const ParametricLineGroup&, const vec2& point, bool direction, vec3*) override
    {
        // The line parameter goes into x and the direction flag into y, so the inputs of the
        // evaluation can be read back from the strip's positions afterwards.
        return vec3(GetLineParameter(point), direction ? 1.0f : 0.0f, 0.0f);
    }
};

void GiveStripMesh(TrimPattern& strip)
{
    // Assigning through the base reference replaces the Mesh2D part and leaves the strip's own
    // width and height as they were. The vertices span the same 40 × 10 rectangle that the tests
    // give the strip.
    static_cast<Mesh2D&>(strip) = Mesh2D({vec2(-20, -5), vec2(20, -5), vec2(20, 5), vec2(-20, 5)}, {0, 1, 2, 0, 2, 3});
    // These positions differ from each other and from zero, so a vertex that placement skipped
    // cannot pass for one laid at the origin.
    strip.SetPositions({vec3(1, 1, 1), vec3(2, 2, 2), vec3(3, 3, 3), vec3(4, 4, 4)});
}

// Patterns take the Library's first fabric.
class TrimPatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fabric = std::make_shared<Fabric>();
        Library::GetInstance()->AddFabric(fabric, false, false);
    }
};

// Two lines on a 100 × 100 host square: the bottom edge forwards, then the
// right edge backwards, of equal length.
class LineGroupFixture : public TrimPatternTest {
protected:
    void SetUp() override
    {
        // Has to come first: the host pattern made next takes the fabric that this adds.
        TrimPatternTest::SetUp();
        host = std::make_unique<Pattern>(std::vector<vec2>{vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)});
        LineList& lines = host->GetLineList();
        // A forward line runs from 0 to 1 with the flag true; the backward one below runs from 1
        // to 0 with the flag false.
        first.Initialize(host.get(), lines[0], lines[0], 0.0f, 1.0f, true);
        second.Initialize(host.get(), lines[1], lines[1], 1.0f, 0.0f, false);
        group.AddLine(&first);
        group.AddLine(&second);
    }

    // Members are destroyed in reverse order, so the group goes before the two lines whose
    // addresses it was given, and the lines go before the host they were set up on.
    std::unique_ptr<Pattern> host;
    ThickParametricLine first;
    ThickParametricLine second;
    ParametricLineGroup group{false};
    CountingCloth cloth;
};

} // namespace

TEST_F(TrimPatternTest, ADefaultStripIsAnEmptyPlainPattern)
{
    TrimPattern strip;
    EXPECT_EQ(strip.GetWidth(), 0.0f);
    EXPECT_EQ(strip.GetHeight(), 0.0f);
    EXPECT_EQ(strip.GetType(), Pattern::kElementType);
    EXPECT_FALSE(strip.IsTrimKind());
    EXPECT_EQ(strip.GetPatternSubclassCode(), 0);
    EXPECT_TRUE(strip.GetPointList().empty());
}

TEST_F(TrimPatternTest, TheRectangleFormBuildsCornersOnlyForFlagZero)
{
    const int zero = 0;
    TrimPattern strip(40.0f, 10.0f, &zero);
    // Half of 40 and half of 10 give ±20 and ±5, starting at the lower left corner and going up
    // first.
    EXPECT_EQ(OutlineOf(strip), (std::vector<float>{-20, -5, -20, 5, 20, 5, 20, -5}));
    EXPECT_EQ(strip.GetWidth(), 40.0f);
    EXPECT_EQ(strip.GetHeight(), 10.0f);

    const int piping = 2;
    // With flag 2 the sizes are stored but no outline is made.
    TrimPattern bare(40.0f, 10.0f, &piping);
    EXPECT_TRUE(bare.GetPointList().empty());
    EXPECT_EQ(bare.GetWidth(), 40.0f);
}

TEST_F(TrimPatternTest, SetWidthMovesTheEndsAndIgnoresZero)
{
    const int zero = 0;
    TrimPattern strip(40.0f, 10.0f, &zero);
    // A zero width leaves both the stored width and the corners untouched.
    strip.SetWidth(0.0f);
    EXPECT_EQ(strip.GetWidth(), 40.0f);
    EXPECT_EQ(OutlineOf(strip)[0], -20.0f);

    // The ends go to ±50, half of 100, while the y values stay at ±5.
    strip.SetWidth(100.0f);
    EXPECT_EQ(OutlineOf(strip), (std::vector<float>{-50, -5, -50, 5, 50, 5, 50, -5}));
    EXPECT_EQ(strip.GetHeight(), 10.0f);
}

TEST_F(TrimPatternTest, RecordCarriesTheSizesAndToleratesTheirAbsence)
{
    const int zero = 0;
    TrimPattern source(40.0f, 10.0f, &zero);
    KqVariantMap map;
    source.SaveRecord(map, false);
    float stored = 0.0f;
    ASSERT_TRUE(KqVariantMapGetFloat(map, "fWidth", stored));
    EXPECT_EQ(stored, 40.0f);
    EXPECT_TRUE(KqVariantMapContains(map, "mapFabricShape2D"));

    // Starts without points, so the four found after loading come from the load itself.
    TrimPattern read;
    read.LoadRecord(map, 0, {});
    EXPECT_EQ(read.GetWidth(), 40.0f);
    EXPECT_EQ(read.GetHeight(), 10.0f);
    EXPECT_EQ(read.GetPointList().size(), 4u);

    // Without the keys the sizes stay as they were; a size that is not a
    // number is refused the same way.
    KqVariantMapRemove(map, "fWidth");
    KqVariantMapRemove(map, "fHeight");
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(std::nanf("")));
    // Sizes of 7 and 3 differ from the 40 and 10 saved above, so values taken from the source
    // strip would show.
    TrimPattern kept(7.0f, 3.0f, &zero);
    kept.LoadRecord(map, 0, {});
    EXPECT_EQ(kept.GetWidth(), 7.0f);
    EXPECT_EQ(kept.GetHeight(), 3.0f);
    EXPECT_EQ(kept.GetPointList().size(), 4u);
}

TEST_F(TrimPatternTest, LegacyStreamStartsWithWidthAndHeight)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Each size is an IEEE float with its low byte first: 0x42200000 is 1.25 × 2^5 = 40, and
    // 0x41200000 is 1.25 × 2^3 = 10.
    const unsigned char bytes[8] = {0x00, 0x00, 0x20, 0x42, 0x00, 0x00, 0x20, 0x41}; // 40.0f, 10.0f
    std::fwrite(bytes, 1, sizeof bytes, file);
    // Going from writing to reading on one FILE needs a reposition in between, and the sizes are
    // at the very start.
    std::rewind(file);
    TrimPattern strip;
    strip.ReadLegacyStream(file, 200, PatternRecordOptions{});
    EXPECT_EQ(strip.GetWidth(), 40.0f);
    EXPECT_EQ(strip.GetHeight(), 10.0f);
    std::fclose(file);

    // A stream that ends inside the sizes is refused and changes nothing.
    FILE* shortFile = std::tmpfile();
    // Six bytes hold the whole width but only half of the height. The width must still be 0
    // afterwards, so it may not be stored before both sizes are read.
    std::fwrite(bytes, 1, 6, shortFile);
    std::rewind(shortFile);
    TrimPattern untouched;
    EXPECT_FALSE(untouched.ReadLegacyStream(shortFile, 200, PatternRecordOptions{}));
    EXPECT_EQ(untouched.GetWidth(), 0.0f);
    std::fclose(shortFile);
}

TEST_F(LineGroupFixture, PlacementWithoutA2DMeshDoesNothingAtAll)
{
    const int zero = 0;
    TrimPattern strip(40.0f, 10.0f, &zero);
    // The strip has an outline but no mesh, so placement must return before it asks the controller
    // for links.
    strip.PlaceMeshAlongLineGroup(&cloth, group);
    EXPECT_EQ(cloth.builds, 0);
}

TEST_F(LineGroupFixture, ABareStripIsLaidAtTheOrigin)
{
    const int zero = 0;
    TrimPattern strip(40.0f, 10.0f, &zero);
    GiveStripMesh(strip);
    strip.PlaceMeshAlongLineGroup(&cloth, group);
    EXPECT_EQ(cloth.builds, 1);
    EXPECT_FALSE(cloth.lastCoincidentOnly);
    for (int v = 0; v < 4; ++v)
        QuilvanixTest::ExpectNear(strip.GetPositions()[v], vec3(0, 0, 0), 0.0f);
}

TEST_F(LineGroupFixture, EndsTakeParameterZeroAndOneAndTheirLinesDirection)
{
    const int zero = 0;
    RecordingStrip strip(40.0f, 10.0f, &zero);
    GiveStripMesh(strip);
    // Vertex 0 at x = -20 is the left end and vertex 1 at x = 20 the right end.
    strip.PlaceMeshAlongLineGroup(&cloth, group);
    // Left end: parameter 0 on the first (forward) line; right end: 1 on
    // the second (backward) line.
    QuilvanixTest::ExpectNear(strip.GetPositions()[0], vec3(0, 1, 0), 0.0f);
    QuilvanixTest::ExpectNear(strip.GetPositions()[1], vec3(1, 0, 0), 0.0f);
}

TEST_F(LineGroupFixture, GroupRatiosAndLineLookup)
{
    // The ratios are running totals of length: two equal lines end at 0.5 and 1.0.
    EXPECT_EQ(group.GetRatios(), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(group.GetTotalLength(), first.GetLength(false) + second.GetLength(false));
    EXPECT_EQ(group.FindLineAt(0.0f), 0);
    EXPECT_EQ(group.FindLineAt(0.4f), 0);
    EXPECT_EQ(group.FindLineAt(0.6f), 1);
    EXPECT_EQ(group.FindLineAt(2.0f), 0);
}
