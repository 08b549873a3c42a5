// Lines and line lists in the older documents' stream: the text form, the
// binary form across the versions that changed it, and streams that are cut
// short or damaged, which must leave the line or list as it was.

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/Common/LittleEndian.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/StoredSideRadius.h"
#include "support/layouts/LineStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using Bytes = ByteLayout;

// Serves two roles in the expectations: the stiffness of a line that stores none or has its rubber
// band off, and the floor to which older versions raise a stored value such as 5.
constexpr float kDefaultK = 10000000.0f;
// Appended after an impossible count so that the stream still has four bytes to offer, which makes
// the count itself the thing that has to be rejected.
constexpr uint32_t kSentinel = 0x5EA1ED00u;

using XY = std::pair<float, float>;
// Pairs have operator== and can be printed by the test framework, so a failed position check shows
// both coordinates.
XY Xy(const vec2& v)
{
    return {v.x, v.y};
}
std::vector<XY> Xy(const std::vector<vec2>& list)
{
    std::vector<XY> out;
    for (const vec2& v : list)
        out.push_back(Xy(v));
    return out;
}

// Four outline points and a pin counter.
struct LegacyLineFixture : public ::testing::Test {
    PointList points{true};
    unsigned int pinCounter = 5;

    // The points lie at x = 0, 10, 20 and 30, so valid indices run from 0 to 3 and an end index of
    // 4 is the smallest one past the outline. Their indices are refreshed once all four are in the
    // list.
    LegacyLineFixture()
    {
        for (int i = 0; i < 4; ++i)
            points.push_back(new Point(vec2(static_cast<float>(10 * i), 0.0f), false));
        points.UpdatePointIndices();
    }

    // Reads bytes as one line; the stream must end exactly where the line does.
    std::unique_ptr<Line> Read(const std::vector<uint8_t>& bytes, unsigned int version)
    {
        StreamFile stream(bytes);
        auto line = std::make_unique<Line>();
        EXPECT_TRUE(line->LoadFromLegacyStream(stream.get(), version, points, 42, pinCounter));
        EXPECT_EQ(stream.Position(), static_cast<int64_t>(bytes.size()));
        return line;
    }

    // The end-of-stream check in Read applies here as well, so white space after the last number
    // has to be consumed along with the record.
    std::unique_ptr<Line> ReadText(const std::string& text, unsigned int version)
    {
        Bytes w;
        w.Raw(text);
        return Read(w.bytes, version);
    }

    // A refused stream leaves a fresh line and the counter as they were.
    void ExpectRefused(const std::vector<uint8_t>& bytes, unsigned int version, size_t length = std::string::npos)
    {
        StreamFile stream(bytes, length);
        Line line;
        const unsigned int counter = pinCounter;
        EXPECT_FALSE(line.LoadFromLegacyStream(stream.get(), version, points, 42, pinCounter));
        EXPECT_EQ(line.GetStartPoint(), nullptr);
        EXPECT_EQ(line.GetType(), 0);
        EXPECT_TRUE(line.GetControlPoints().empty());
        EXPECT_TRUE(line.GetPins().empty());
        EXPECT_TRUE(line.GetMeshPointIndices().empty());
        EXPECT_EQ(pinCounter, counter);
    }
};

} // namespace

TEST_F(LegacyLineFixture, TextStraightLineTakesDefaults)
{
    // Old writers ended records with "\r\n" too.
    for (const std::string text : {"LINE 0 1 0 ", "STRAIGHT\r\n2 3\r\n0\r\n"}) {
        const auto line = ReadText(text, 30);
        // Tells the two records apart by their first letter: LINE joins points 0 and 1, STRAIGHT
        // joins points 2 and 3.
        const bool first = text[0] == 'L';
        EXPECT_EQ(line->GetType(), 0);
        EXPECT_EQ(line->GetStartPoint(), points[first ? 0 : 2]);
        EXPECT_EQ(line->GetEndPoint(), points[first ? 1 : 3]);
        EXPECT_TRUE(line->GetMeshPointIndices().empty());
        EXPECT_TRUE(line->GetSpringIndices().empty());
        EXPECT_FALSE(line->IsRubberBand());
        EXPECT_EQ(line->GetRubberBandK(), kDefaultK);
        EXPECT_EQ(line->GetRubberBandRatio(), 0.8f);
        EXPECT_FALSE(line->HasSideGeometry());
    }
}

TEST_F(LegacyLineFixture, TextCurvesAndTheirControlPoints)
{
    // The cubic keywords put the number of control points before the two ends: two controls, start
    // 0, end 3, then (1, 2) and (3, 4), and a mesh count of 0. The text has no per-size positions,
    // so each control's size list holds just its own position.
    auto bezier = ReadText("CUBIC_BEZIER 2 0 3 1.0 2.0 3.0 4.0 0", 20);
    EXPECT_EQ(bezier->GetType(), 3);
    EXPECT_EQ(bezier->GetEndPoint(), points[3]);
    ASSERT_EQ(bezier->GetControlPoints().size(), 2u);
    EXPECT_EQ(Xy(bezier->GetControlPoints()[1]->GetPosition2D()), XY(3, 4));
    EXPECT_EQ(bezier->GetControlPoints()[1]->GetKind(), 2);
    EXPECT_EQ(bezier->GetControlPoints()[1]->GetListIndex(), 1u);
    EXPECT_EQ(Xy(bezier->GetControlPoints()[1]->GetSizePositions()), std::vector<XY>{XY(3, 4)});

    // From version 35 springs and the rubber band follow the mesh points; an
    // old stiffness below the floor is raised to it.
    auto curve = ReadText("CUBIC_CURVE 1 1 2 5 6 2 7 8 2 9 10 1 5 0.7\n", 40);
    EXPECT_EQ(curve->GetType(), 2);
    EXPECT_EQ(curve->GetControlPoints()[0]->GetKind(), 2);
    EXPECT_EQ(curve->GetMeshPointIndices(), (std::vector<uint32_t>{7, 8}));
    // The text form stores no edge flags, so every mesh point it lists counts as an edge.
    EXPECT_EQ(curve->GetMeshEdgeFlags(), (std::vector<bool>{true, true}));
    EXPECT_EQ(curve->GetSpringIndices(), (std::vector<uint32_t>{9, 10}));
    EXPECT_TRUE(curve->IsRubberBand());
    EXPECT_EQ(curve->GetRubberBandK(), kDefaultK);
    EXPECT_EQ(curve->GetRubberBandRatio(), 0.7f);

    // A quadratic curve has exactly one control point and therefore no control count: ends 0 and
    // 2, then (-1.5, 25). The five zeros are the mesh count, the spring count, the rubber band
    // switch, its stiffness and its ratio.
    auto quadratic = ReadText("QUADRATIC_CURVE 0 2 -1.5 2.5e1 0 0 0 0 0 ", 49);
    EXPECT_EQ(quadratic->GetType(), 1);
    ASSERT_EQ(quadratic->GetControlPoints().size(), 1u);
    EXPECT_EQ(Xy(quadratic->GetControlPoints()[0]->GetPosition2D()), XY(-1.5f, 25.0f));
    EXPECT_EQ(quadratic->GetControlPoints()[0]->GetKind(), 1);
}

TEST_F(LegacyLineFixture, DamagedTextIsRefused)
{
    struct Case {
        const char* text;
        unsigned int version;
    };
    const Case cases[] = {
        {"ARC 0 1 0 ", 30}, // no such keyword: no ends
        {"STRAIGHTSTRAIGHTX 0 1 0 ", 30}, // a keyword longer than 15 characters
        {"LINE 0 4 0 ", 30}, // end index past the outline
        {"LINE -1 1 0 ", 30}, // negative index
        {"LINE 0 1 -2 ", 30}, // negative count
        {"LINE 0 1 99999 1 ", 30}, // more mesh points than the stream holds
        {"CURVE 0 1 nan 1 0 ", 30}, // not a number
        {"CUBIC_CURVE 2 0 1 1 1 2 ", 30}, // the second control point is cut off
        {"LINE 0 1 0 ", 40}, // springs and rubber band missing
        {"LINE 0 1 0 0 1 1e39 0.8 ", 40}, // a stiffness beyond float
        {"", 30},
    };
    for (const Case& c : cases) {
        // Puts the text into the failure message, since all cases share the assertions inside
        // ExpectRefused.
        SCOPED_TRACE(c.text);
        Bytes w;
        w.Raw(c.text);
        ExpectRefused(w.bytes, c.version);
    }
}

TEST_F(LegacyLineFixture, BinaryRoundTripOfEveryType)
{
    struct Case {
        int32_t rawType;
        int expectedType;
        int kind;
        std::vector<LineControlFields> controls;
    };
    // Each row gives the stored type, the type and control point kind expected after loading, and
    // the controls with their per-size positions. A stored type of 9 loads as type 4, just as 4
    // itself does.
    const std::vector<Case> cases = {
        {0, 0, 0, {}},
        {1, 1, 1, {{vec2(5, 5), {}}}},
        {2, 2, 2, {{vec2(3, 1), {}}, {vec2(6, 2), {vec2(6, 2), vec2(7, 3)}}}},
        {3, 3, 2, {{vec2(3, 1), {vec2(9, 9)}}, {vec2(6, 2), {}}}},
        {4, 4, 4, {{vec2(4, 4), {vec2(1, 1)}}}},
        {9, 4, 4, {{vec2(4, 4), {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rawType);
        // The values differ from those a line gets when a field is not stored, so a skipped field
        // cannot pass unnoticed. Stiffness 12345678 lies above the floor and is exact in a float,
        // and radius 60 is neither the 80 nor the 100 that older versions yield.
        LineFields f;
        f.type = c.rawType;
        f.start = 1;
        f.end = 3;
        f.controls = c.controls;
        f.mesh = {{4, true}, {5, false}};
        f.springs = {3};
        f.rubberBand = true;
        f.k = 12345678.0f;
        f.ratio = 0.6f;
        f.mirrored = true;
        f.patternGID = 77;
        f.notches = {0.25f, 0.5f};
        f.tapeIndex = 2;
        f.tapeVertices = 30;
        f.radius = 60;
        f.doubleSide = 1;
        f.sideGeometry = false;
        Bytes w;
        WriteBinaryLine(w, 259, f);
        const auto line = Read(w.bytes, 259);
        EXPECT_EQ(line->GetType(), c.expectedType);
        // The 7 is the GID that LineFields carries by default. The pattern GID and the mirrored
        // flag, set above, arrive as the other two members of the origin.
        EXPECT_EQ(line->GetOrigin().iLineIndex, 7);
        EXPECT_EQ(line->GetOrigin().iShapeIndex, 77);
        EXPECT_TRUE(line->GetOrigin().bFirstFlag);
        EXPECT_EQ(line->GetStartPoint(), points[1]);
        EXPECT_EQ(line->GetEndPoint(), points[3]);
        ASSERT_EQ(line->GetControlPoints().size(), c.controls.size());
        for (size_t i = 0; i < c.controls.size(); ++i) {
            const Point* point = line->GetControlPoints()[i];
            EXPECT_EQ(Xy(point->GetPosition2D()), Xy(c.controls[i].position));
            EXPECT_EQ(point->GetKind(), c.kind);
            // No sizes: its own position; one size on a curve: its own
            // position as well; otherwise the stored ones.
            std::vector<vec2> sizes = c.controls[i].sizes;
            // For the first control of type 3, position (3, 1) with the single size (9, 9) comes
            // back as (3, 1). Type 4 with position (4, 4) and the single size (1, 1) keeps (1, 1).
            // Two sizes, as in the second control of type 2, are kept as stored.
            if (sizes.empty() || (sizes.size() == 1 && (c.kind == 2 || c.kind == 1)))
                sizes = {c.controls[i].position};
            EXPECT_EQ(Xy(point->GetSizePositions()), Xy(sizes));
        }
        EXPECT_EQ(line->GetMeshPointIndices(), (std::vector<uint32_t>{4, 5}));
        EXPECT_EQ(line->GetMeshEdgeFlags(), (std::vector<bool>{true, false}));
        EXPECT_EQ(line->GetSpringIndices(), std::vector<uint32_t>{3});
        EXPECT_TRUE(line->IsRubberBand());
        EXPECT_EQ(line->GetRubberBandK(), 12345678.0f);
        EXPECT_EQ(line->GetRubberBandRatio(), 0.6f);
        ASSERT_EQ(line->GetNotches().size(), 2u);
        EXPECT_EQ(line->GetNotches()[1]->GetLineParameter(), 0.5f);
        EXPECT_FALSE(line->IsSeamTaping());
        EXPECT_EQ(line->GetAvatarTapeIndex(), 2);
        EXPECT_EQ(line->GetAvatarTapeVertexCount(), 30u);
        EXPECT_EQ(StoredSideRadius(*line), 60);
        EXPECT_EQ(line->GetDoubleSide(), 1);
        EXPECT_FALSE(line->HasSideGeometry());
        // The taping width came after this version.
        EXPECT_EQ(line->GetSeamTapingWidth(), 10.0f);
    }
}

TEST_F(LegacyLineFixture, VersionBoundariesOfTheBinaryForm)
{
    // One set of fields is written at each version, and the expectations say which of them
    // survive. The first edge flag is false, the stiffness is below the floor and the radius is
    // 30, so a value filled in by the reader looks different from a stored one.
    LineFields f;
    f.mesh = {{1, false}, {2, true}};
    f.rubberBand = true;
    f.k = 5.0f;
    f.doubleSide = 2;
    f.radius = 30;
    f.mirrored = true;
    f.patternGID = 9;
    struct Case {
        unsigned int version;
        uint32_t gid;
        bool firstEdge;
        float k;
        int radius;
        bool sideGeometry;
        int patternGID;
    };
    // Neighbouring versions such as 63 and 64, or 71 and 72, bracket a change of layout. A wrong
    // boundary also shifts every later byte, which Read notices through the final stream position.
    const Case cases[] = {
        {50, 0, true, kDefaultK, 100, false, 0}, // no GID, no edge flags, no origin
        {63, 0, true, kDefaultK, 100, false, 0},   {64, 7, true, kDefaultK, 100, false, 0},
        {71, 7, true, kDefaultK, 100, false, 0}, // every mesh point an edge
        {72, 7, false, kDefaultK, 100, false, 0}, // one flag byte per mesh point
        {85, 7, false, kDefaultK, 100, false, 9}, // origin with 4 ignored bytes
        {100, 7, false, kDefaultK, 100, false, 9}, // stiffness 5 raised
        {212, 7, false, 5.0f, 100, false, 9}, // stiffness kept
        {226, 7, false, 5.0f, 100, false, 9},      {255, 7, false, 5.0f, 80, false, 9}, // 4 ignored bytes, radius 80
        {257, 7, false, 5.0f, 30, true, 9}, // radius read, side geometry on
        {258, 7, false, 5.0f, 30, true, 9}, // side geometry read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes w;
        WriteBinaryLine(w, c.version, f);
        const auto line = Read(w.bytes, c.version);
        EXPECT_EQ(line->GetOrigin().iLineIndex, static_cast<int>(c.gid));
        EXPECT_EQ(line->GetMeshEdgeFlags(), (std::vector<bool>{c.firstEdge, true}));
        EXPECT_EQ(line->GetRubberBandK(), c.k);
        EXPECT_EQ(StoredSideRadius(*line), c.radius);
        // The double side value has its own boundary at 253, which lies between the rows for 226
        // and 255; before it the line reports 0.
        EXPECT_EQ(line->GetDoubleSide(), c.version >= 253 ? 2 : 0);
        EXPECT_EQ(line->HasSideGeometry(), c.sideGeometry);
        EXPECT_EQ(line->GetOrigin().iShapeIndex, c.patternGID);
        // The pattern GID and the mirrored flag enter the stream together, so a nonzero GID in the
        // table also says that the flag was read.
        EXPECT_EQ(line->GetOrigin().bFirstFlag, c.patternGID != 0);
        EXPECT_EQ(line->GetSeamTapingWidth(), 10.0f);
    }

    // Rubber band off: the stiffness becomes the default whatever was stored.
    f.rubberBand = false;
    Bytes w;
    WriteBinaryLine(w, 230, f);
    EXPECT_EQ(Read(w.bytes, 230)->GetRubberBandK(), kDefaultK);
}

TEST_F(LegacyLineFixture, PinsTakeOrKeepTheirGroupNumbers)
{
    // Each pin lists its position along the line, its local point index and its group number. The
    // groups 20 and 3 are out of order on purpose of the second block: the counter has to pass the
    // larger one, not the last one.
    LineFields f;
    f.pins = {{0.25f, 11, 20}, {0.75f, 12, 3}};
    {
        Bytes w;
        // At version 150 the groups come from the running counter: starting at 5, the pins get 5
        // and 6 and the counter ends at 7. The 20 and 3 in the fields have no effect.
        WriteBinaryLine(w, 150, f);
        pinCounter = 5;
        const auto line = Read(w.bytes, 150);
        ASSERT_EQ(line->GetPins().size(), 2u);
        EXPECT_EQ(line->GetPins()[0]->GetGroupIndex(), 5u);
        EXPECT_EQ(line->GetPins()[1]->GetGroupIndex(), 6u);
        EXPECT_EQ(line->GetPins()[1]->GetAlpha(), 0.75f);
        EXPECT_EQ(line->GetPins()[1]->GetLocalPointIndex(), 12u);
        EXPECT_EQ(line->GetPins()[0]->GetPatternID(), 42u);
        EXPECT_EQ(pinCounter, 7u);
    }
    {
        Bytes w;
        // At version 230 the pins keep groups 20 and 3, and the counter moves to 21, one above the
        // highest, so that later pins numbered from it do not collide with these.
        WriteBinaryLine(w, 230, f);
        // The block above left the counter at 7; starting again from 5 keeps the two cases
        // independent.
        pinCounter = 5;
        const auto line = Read(w.bytes, 230);
        ASSERT_EQ(line->GetPins().size(), 2u);
        EXPECT_EQ(line->GetPins()[0]->GetGroupIndex(), 20u);
        EXPECT_EQ(line->GetPins()[1]->GetGroupIndex(), 3u);
        EXPECT_EQ(pinCounter, 21u);
    }
}

TEST_F(LegacyLineFixture, TapingFabricBlocks)
{
    LineFields f;
    f.taping = true;
    f.width = 6.0f;
    // The fabric block is written in the form of each version, and Read checks that it is consumed
    // to its last byte. The width of 6 comes through in all three, unlike in versions before 260,
    // where the line reports 10.
    for (unsigned int version : {260u, 261u, 266u}) {
        SCOPED_TRACE(version);
        Bytes w;
        WriteBinaryLine(w, version, f);
        const auto line = Read(w.bytes, version);
        EXPECT_TRUE(line->IsSeamTaping());
        ASSERT_TRUE(line->GetTapingFabric());
        EXPECT_EQ(line->GetTapingFabric()->GetPhysicalProperty().qsPhysicalPropertyName, "Tape physical");
        EXPECT_EQ(line->GetSeamTapingWidth(), 6.0f);
    }
    // Without taping the block is read past and dropped.
    f.taping = false;
    for (unsigned int version : {260u, 261u}) {
        Bytes w;
        WriteBinaryLine(w, version, f);
        // The stream position check inside Read is what shows that the unwanted block was passed
        // over in full and not left for the next record.
        EXPECT_FALSE(Read(w.bytes, version)->GetTapingFabric());
    }
}

TEST_F(LegacyLineFixture, CutOffOrDamagedBinaryIsRefused)
{
    // Every variable part has at least one entry, so the cuts below fall inside controls, sizes,
    // mesh points, springs, pins, notches and the taping fabric as well as between them.
    LineFields f;
    f.type = 2;
    f.controls = {{vec2(1, 1), {vec2(1, 1), vec2(2, 2)}}};
    f.mesh = {{1, true}};
    f.springs = {1};
    f.pins = {{0.5f, 1, 1}};
    f.notches = {0.5f};
    f.taping = true;
    Bytes w;
    WriteBinaryLine(w, 261, f);
    // Tries each proper prefix, starting with an empty stream. The full length is excluded because
    // that is the complete record.
    for (size_t length = 0; length < w.bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectRefused(w.bytes, 261, length);
    }

    // Counts the stream cannot hold, an index past the outline, NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Bytes hugeMesh;
    // In order: type 0, GID 7, start 0, end 1 and the mesh count. A straight line has no control
    // count, so the ends follow the GID directly.
    hugeMesh.I32(0).U32(7).U32(0).U32(1).U32(0xFFFFFFFFu).U32(kSentinel);
    ExpectRefused(hugeMesh.bytes, 100);
    Bytes hugeControls;
    // At eight bytes for a position, 0x40000000 control points need 0x200000000 bytes, which is 0
    // when cut to 32 bits. A size check done in 32-bit arithmetic would therefore let this count
    // through.
    hugeControls.I32(2).U32(7).U32(0x40000000u).U32(0).U32(1).U32(kSentinel);
    ExpectRefused(hugeControls.bytes, 100);
    Bytes hugeSizes;
    // The same trap one level deeper: 0x20000000 size positions of eight bytes each make
    // 0x100000000, again 0 in 32 bits.
    hugeSizes.I32(2).U32(7).U32(1).U32(0).U32(1).Vec2(vec2(0, 0)).U32(0x20000000u).U32(kSentinel);
    ExpectRefused(hugeSizes.bytes, 100);
    Bytes badIndex;
    // The end index 4 is the one bad value; the empty mesh and spring lists, the rubber band and
    // the origin that follow are well formed, so the refusal cannot be blamed on a short stream.
    badIndex.I32(0).U32(7).U32(0).U32(4).U32(0).U32(0).Bool(false).F32(1).F32(1).U32(0).Bool(false).U32(0).U32(0).U32(
        kSentinel);
    ExpectRefused(badIndex.bytes, 100);
    LineFields odd;
    odd.ratio = nan;
    Bytes nanRatio;
    WriteBinaryLine(nanRatio, 100, odd);
    ExpectRefused(nanRatio.bytes, 100);
    // Starts from fresh fields, since the NaN ratio left in place would cause the refusal by
    // itself and hide whether the infinite notch is checked.
    odd = LineFields();
    odd.notches = {std::numeric_limits<float>::infinity()};
    Bytes infNotch;
    WriteBinaryLine(infNotch, 230, odd);
    ExpectRefused(infNotch.bytes, 230);
}

TEST_F(LegacyLineFixture, ListReadsAllOrNothing)
{
    // The same list is used for all the reads below: the binary lines are replaced by the text
    // lines, and those must then survive every damaged stream.
    LineList list(true);
    {
        const Bytes w = TwoLineBinaryList(150);
        StreamFile stream(w.bytes);
        pinCounter = 1;
        ASSERT_TRUE(list.ReadStream(stream.get(), 150, points, 42, pinCounter));
        // The buffer holds four bytes beyond the list, and the reader has to stop in front of them
        // so that whatever follows in a document can be read next.
        EXPECT_EQ(stream.Position(), static_cast<int64_t>(w.bytes.size() - 4));
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[1]->GetStartPoint(), points[1]);
        EXPECT_EQ(list.GetPointList(), &points);
        EXPECT_EQ(pinCounter, 2u);
    }
    {
        Bytes w;
        w.Raw("LineCount: 2\nLINE 0 1 0 \nCUBIC_CURVE 1 1 2 5 5 0 \n\nX");
        StreamFile stream(w.bytes);
        ASSERT_TRUE(list.ReadStream(stream.get(), 30, points, 42, pinCounter));
        // White space after the last line, including the blank line, is consumed, but the first
        // character of the next item stays in the stream.
        EXPECT_EQ(std::fgetc(stream.get()), 'X');
        // The list already held two lines, so a size of 2 and not 4 shows that a successful read
        // replaces the contents.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[1]->GetType(), 2);
    }

    // A damaged second line, a count beyond the stream, or a missing count
    // leave the list as it was.
    const Line* kept = list[0];
    // The first line is good and the second ends at index 9 of a four-point outline, so the
    // failure comes after one line has already been read.
    Bytes secondBad;
    LineFields good;
    LineFields bad;
    bad.end = 9;
    secondBad.U32(2);
    WriteBinaryLine(secondBad, 150, good);
    WriteBinaryLine(secondBad, 150, bad);
    Bytes tooMany;
    tooMany.U32(1000);
    WriteBinaryLine(tooMany, 150, good);
    Bytes text;
    // The second line stops before its mesh count, the text counterpart of a failure partway
    // through the list.
    text.Raw("LineCount: 2\nLINE 0 1 0\nLINE 0 1 ");
    Bytes noCount;
    noCount.Raw("Lines: 1\nLINE 0 1 0\n");
    struct Case {
        const Bytes* bytes;
        unsigned int version;
    };
    // The counter is taken again in each round, so every stream is checked against the state just
    // before it. The table holds pointers to the buffers declared above, which outlive the loop.
    for (const Case& c : {Case{&secondBad, 150}, Case{&tooMany, 150}, Case{&text, 30}, Case{&noCount, 30}}) {
        StreamFile stream(c.bytes->bytes);
        const unsigned int counter = pinCounter;
        EXPECT_FALSE(list.ReadStream(stream.get(), c.version, points, 42, pinCounter));
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], kept);
        EXPECT_EQ(pinCounter, counter);
    }
}
