/*
 * Checks a single Point together with the Measure2D flags it carries and the DisplayState2D styles
 * used to draw it. Points are built directly, changed through one operation and compared with
 * hand-computed coordinates. The main theme is how the current position and the per-size entries
 * relate: some calls change both, some only one, and bad indices or input fall back to defined
 * values. Links between points, the variant, stream and XML forms, and drawing are covered as
 * well.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include <QImage>
#include <QPainter>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

using namespace Quilvane;

namespace {

// Temporary file shared by writing and reading through one file position, so Rewind must come
// between the two. The destructor tolerates a failed tmpfile.
struct TempStream {
    FILE* file = std::tmpfile();
    ~TempStream()
    {
        if (file)
            std::fclose(file);
    }
    void Rewind() { std::rewind(file); }
    void WriteText(const char* text) { std::fputs(text, file); }
};

// Compares with the small rounding tolerance of EXPECT_FLOAT_EQ. A failure is reported at these
// lines and not at the caller, and the test carries on.
void ExpectVec2(const vec2& actual, float x, float y)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
}

// Packs the vectors in the form that the arrSizeSpecificPosition key holds.
KqVariant Vec2Array(std::initializer_list<vec2> values)
{
    KqVariantArray array;
    for (const vec2& v : values)
        array.push_back(KqVariantFromVec2(v));
    return KqVariantFromArray(array);
}

} // namespace

TEST(PointRecord, LoadKeepsTheOneSizeEntryEqualToThePosition)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "v2Position", KqVariantFromVec2(vec2(10, 20)));
    // The single stored entry (5, 5) contradicts the position (10, 20). With just one entry the
    // position wins, so the two cannot disagree after loading.
    KqVariantMapInsert(map, "arrSizeSpecificPosition", Vec2Array({vec2(5, 5)}));
    Point point;
    point.Load(map, 0, nullptr);
    ASSERT_EQ(point.GetSizeCount(), 1u);
    ExpectVec2(point.GetSizePositions()[0], 10, 20);

    KqVariantMap positionOnly;
    KqVariantMapInsert(positionOnly, "v2Position", KqVariantFromVec2(vec2(3, 4)));
    Point other;
    other.Load(positionOnly, 0, nullptr);
    // A missing array gives the same result: one entry taken from the position.
    ASSERT_EQ(other.GetSizeCount(), 1u);
    ExpectVec2(other.GetSizePositions()[0], 3, 4);
}

TEST(PointRecord, SaveAndLoadRoundTripAndResetTheState)
{
    // None of the three entries equals the position, so a load that derived them from it would be
    // noticed.
    Point source(vec2(1.5f, -2.0f), false, 0, {vec2(1, 1), vec2(2, 2), vec2(3, 3)});
    source.SetHandleShared(true);
    source.GetMeasure().SetDirectionShown(5, true);
    KqVariantMap map;
    source.Save(map);
    // No name was set, and an unset name gets no key in the map.
    EXPECT_FALSE(KqVariantMapContains(map, "qsName"));
    EXPECT_EQ(map.Size(), 4u);

    // The target starts with a different kind, selection and binding, so every state that Load
    // must reset would show if it survived.
    Point target(vec2(9, 9), true, 3);
    target.SetHandleBinded(true);
    target.SetSelecting();
    target.Load(map, 300, nullptr);
    ExpectVec2(target.GetPosition2D(), 1.5f, -2.0f);
    ASSERT_EQ(target.GetSizeCount(), 3u);
    ExpectVec2(target.GetSizePositions()[2], 3, 3);
    EXPECT_TRUE(target.IsHandleShared());
    EXPECT_FALSE(target.IsHandleBinded());
    EXPECT_FALSE(target.IsSelected());
    EXPECT_FALSE(target.IsSelecting());
    EXPECT_EQ(target.GetKind(), 0);
    EXPECT_TRUE(target.GetMeasure().IsDirectionShown(5));
}

TEST(PointRecord, NonFiniteNumbersAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KqVariantMap map;
    KqVariantMapInsert(map, "v2Position", KqVariantFromVec2(vec2(nan, 1)));
    KqVariantMapInsert(map, "arrSizeSpecificPosition", Vec2Array({vec2(1, 1), vec2(INFINITY, 0)}));
    Point point(vec2(7, 8), false);
    point.Load(map, 0, nullptr);
    // One NaN component rejects the whole vector: y = 1 is not taken over either, and the earlier
    // position stays.
    ExpectVec2(point.GetPosition2D(), 7, 8);
    // The infinite entry keeps its slot and is filled with the current position. Dropping it would
    // shift the indices of later sizes.
    ASSERT_EQ(point.GetSizeCount(), 2u);
    ExpectVec2(point.GetSizePositions()[1], 7, 8);
}

TEST(PointSizes, SelectionAndLookupClampOrKeepThePosition)
{
    Point three(vec2(0, 0), false, 0, {vec2(1, 1), vec2(2, 2), vec2(3, 3)});
    // An index past the end is clamped to the last entry, here 7 to 2, both when selecting and
    // when looking up.
    three.SelectSize(7);
    ExpectVec2(three.GetPosition2D(), 3, 3);
    ExpectVec2(three.GetPositionForSize(9), 3, 3);
    ExpectVec2(three.GetPositionForSize(1), 2, 2);

    Point one(vec2(4, 4), false);
    one.SelectSize(7);
    ExpectVec2(one.GetPosition2D(), 4, 4);
    // With one entry the position for a size is the current position, even
    // after the point moved without its size positions.
    one.GetPosition2D() = vec2(6, 6);
    ExpectVec2(one.GetPositionForSize(0), 6, 6);

    Point none;
    none.SelectSize(2);
    ExpectVec2(none.GetPositionForSize(2), 0, 0);

    // The sentinel proves that a failed lookup leaves the output argument untouched.
    vec2 out(-1, -1);
    EXPECT_FALSE(three.GetSizePosition(3, out));
    ExpectVec2(out, -1, -1);
    // Removing at an index past the end does nothing.
    three.RemoveSizePosition(5);
    EXPECT_EQ(three.GetSizeCount(), 3u);
    // An index equal to the count is still valid and appends. The larger index 9 below is ignored.
    three.InsertSizePosition(3);
    EXPECT_EQ(three.GetSizeCount(), 4u);
    three.InsertSizePosition(9);
    EXPECT_EQ(three.GetSizeCount(), 4u);
}

TEST(PointSizes, MirrorOffsetsAndTransform)
{
    Point point(vec2(0, 0), false, 0, {vec2(2, 1), vec2(3, 5)});
    // The first argument is a point on the axis, the second its direction, which need not have
    // unit length. Across the vertical axis (2, 1) becomes (-2, 1).
    ExpectVec2(point.GetMirroredSizePosition(vec2(0, 0), vec2(0, 2), 0), -2, 1);
    // A direction shorter than 1e-5 stands for the x axis.
    ExpectVec2(point.GetMirroredSizePosition(vec2(0, 0), vec2(0, 0), 1), 3, -5);
    // There are only entries 0 and 1, so index 2 yields the zero vector.
    ExpectVec2(point.GetMirroredSizePosition(vec2(0, 0), vec2(1, 0), 2), 0, 0);

    mat3 frame{};
    frame[0] = 0;
    frame[1] = 1; // first column (0, 1)
    frame[3] = -1;
    frame[4] = 0; // second column (-1, 0)
    frame[8] = 1;
    // The frame turns the offset (2, 1) into 2 * (0, 1) + 1 * (-1, 0) = (-1, 2), and (3, 5)
    // becomes (2, 7). The offset for index 7 has no entry and is skipped.
    point.ApplySizeOffsets({{1, 2.0f, 1.0f}, {7, 9.0f, 9.0f}}, frame);
    ExpectVec2(point.GetSizePositions()[1], 2, 7);
    // The scale applies to the offset only: (1, 0) * 3 turns into (0, 3), which moves (2, 1) to
    // (2, 4).
    point.ApplySizeOffsetsScaled({{0, 1.0f, 0.0f}}, 3.0f, frame);
    ExpectVec2(point.GetSizePositions()[0], 2, 4);

    mat3 shift{};
    shift[0] = shift[4] = shift[8] = 1;
    // Element 6 is the x translation, as the matrix is stored by columns. Transform moves the
    // position and the size entries alike.
    shift[6] = 10;
    point.Transform(shift);
    ExpectVec2(point.GetPosition2D(), 10, 0);
    ExpectVec2(point.GetSizePositions()[0], 12, 4);
}

TEST(PointLinks, LinkedOperationsReachTheSymmetricRing)
{
    Point point(vec2(1, 1), false);
    Point twin(vec2(1, 1), false, 0, {vec2(1, 1), vec2(2, 1)});
    Point copy(vec2(1, 1), false);
    // The point now has two kinds of relation: a partner, and a ring of linked points. The calls
    // below treat them differently.
    point.SetPartner(&twin);
    point.LinkWith(&copy);

    // The move from (1, 1) to (3, 4) is a shift by (2, 3). The twin's entries receive the same
    // shift, so (2, 1) becomes (4, 4) and the grading keeps its shape.
    Point::MoveLinked(&point, vec2(3, 4), true);
    ExpectVec2(twin.GetPosition2D(), 3, 4);
    ExpectVec2(twin.GetSizePositions()[0], 3, 4);
    ExpectVec2(twin.GetSizePositions()[1], 4, 4);
    ExpectVec2(copy.GetPosition2D(), 3, 4);

    // With false the partner stays behind at (3, 4), while the linked copy still follows.
    Point::TranslateLinked(&point, vec2(1, 0), false);
    ExpectVec2(point.GetPosition2D(), 4, 4);
    ExpectVec2(copy.GetPosition2D(), 4, 4);
    ExpectVec2(twin.GetPosition2D(), 3, 4);

    // The point itself has two entries: index 2 changes nothing anywhere.
    Point two(vec2(0, 0), false, 0, {vec2(0, 0), vec2(1, 1)});
    Point wide(vec2(0, 0), false, 0, {vec2(0, 0), vec2(1, 1), vec2(2, 2)});
    two.SetPartner(&wide);
    Point::SetSizePositionLinked(&two, 2, vec2(9, 9));
    ExpectVec2(wide.GetSizePositions()[2], 2, 2);
    // Index 1 exists in the point itself, so the value reaches the partner too.
    Point::SetSizePositionLinked(&two, 1, vec2(9, 9));
    ExpectVec2(wide.GetSizePositions()[1], 9, 9);

    Point::SetHandleBindedLinked(&point, true);
    EXPECT_TRUE(twin.IsHandleBinded());
    EXPECT_TRUE(copy.IsHandleBinded());
}

TEST(PointLinks, DestroyingATwinLeavesNoDanglingLink)
{
    Point point(vec2(0, 0), false);
    {
        Point twin(vec2(0, 0), false);
        Point copy(vec2(0, 0), false);
        point.SetPartner(&twin);
        point.LinkWith(&copy);
    }
    EXPECT_EQ(point.GetPartner(), nullptr);
    EXPECT_FALSE(point.IsLinked());
}

TEST(PointCopy, CopiesValuesButNotLinksOrMeasure)
{
    Point twin(vec2(0, 0), false);
    Point source(vec2(1, 2), true, 3, {vec2(1, 2), vec2(5, 5)});
    source.SetPartner(&twin);
    source.SetHandleBinded(true);
    source.GetSegmentIndices() = {4, 5};
    source.GetMeasure().SetDirectionShown(0, true);
    Point copy(source);
    // A copy is a new element with its own ID. Partner and measure flags stay with the source,
    // while kind, selection, binding and segment indices are carried over.
    EXPECT_NE(copy.GetID(), source.GetID());
    EXPECT_EQ(copy.GetPartner(), nullptr);
    EXPECT_EQ(copy.GetKind(), 3);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_TRUE(copy.IsHandleBinded());
    EXPECT_EQ(copy.GetSegmentIndices().size(), 2u);
    EXPECT_FALSE(copy.GetMeasure().IsDirectionShown(0));
    // The second argument replaces the kind of the source.
    Point kind(source, 2);
    EXPECT_EQ(kind.GetKind(), 2);
}

TEST(PointStream, TheVersionDecidesWhichFieldsArePresent)
{
    TempStream text;
    text.WriteText("1.5 -2.25 ");
    text.Rewind();
    Point a;
    // Version 49 reads the numbers as text and has no size entries, so the one entry comes from
    // the position.
    EXPECT_TRUE(a.ReadStream(text.file, 49, nullptr));
    ExpectVec2(a.GetPosition2D(), 1.5f, -2.25f);
    EXPECT_EQ(a.GetSizeCount(), 1u);

    Point source(vec2(3, 4), false, 0, {vec2(1, 1), vec2(2, 2)});
    TempStream binary;
    ASSERT_TRUE(source.WriteStream(binary.file));
    // 8 bytes for the position, 4 for the count and 16 for two entries of 8 bytes each.
    EXPECT_EQ(std::ftell(binary.file), 8 + 4 + 16);
    binary.Rewind();
    Point b;
    EXPECT_TRUE(b.ReadStream(binary.file, 91, nullptr));
    ExpectVec2(b.GetPosition2D(), 3, 4);
    ASSERT_EQ(b.GetSizeCount(), 2u);
    ExpectVec2(b.GetSizePositions()[1], 2, 2);

    binary.Rewind();
    Point c;
    // Version 90 reads the same bytes but stops after the position, at offset 8. The count and
    // entries are left unread for the caller.
    EXPECT_TRUE(c.ReadStream(binary.file, 90, nullptr));
    EXPECT_EQ(std::ftell(binary.file), 8);
    EXPECT_EQ(c.GetSizeCount(), 1u);
}

TEST(PointStream, ACountBeyondTheStreamIsRefused)
{
    TempStream stream;
    WriteStreamVec2(stream.file, vec2(1, 1));
    // The count claims 2^30 entries of 8 bytes, yet only one follows. That byte size is 2^33,
    // which would wrap to 0 in 32 bits, so a check on a 32-bit product would let it pass.
    WriteStreamUInt32(stream.file, 0x40000000u);
    WriteStreamVec2(stream.file, vec2(2, 2));
    stream.Rewind();
    Point point;
    EXPECT_FALSE(point.ReadStream(stream.file, 91, nullptr));
    // The position was read before the bad count and is kept, with a single size entry beside it.
    ExpectVec2(point.GetPosition2D(), 1, 1);
    EXPECT_EQ(point.GetSizeCount(), 1u);

    TempStream empty;
    Point untouched(vec2(5, 5), false);
    // If even the position cannot be read, the point keeps its old values.
    EXPECT_FALSE(untouched.ReadStream(empty.file, 91, nullptr));
    ExpectVec2(untouched.GetPosition2D(), 5, 5);
}

TEST(PointXml, WritesPointAndGradingPoints)
{
    QString text;
    QXmlStreamWriter writer(&text);
    Point point(vec2(1.5f, 2.0f), false);
    point.WriteXml(writer);
    // Whole numbers appear without a decimal part, and a point with one size still writes a
    // grading element for index 0.
    EXPECT_EQ(text, QStringLiteral("<Point X=\"1.5\" Y=\"2\"><GradingPoint GradingSizeIndex=\"0\" X=\"1.5\" Y=\"2\"/>"
                                   "</Point>"));
}

TEST(PointDrawing, StyleFollowsTheFirstMatchingState)
{
    DisplayStatePointLine style;
    for (int i = 0; i < 4; ++i) {
        // Distinct sizes 1 to 4 reveal which style slot was picked: size n comes from slot n - 1.
        style.fSize[i] = static_cast<float>(i + 1);
        style.v3Color[i] = vec3(static_cast<float>(i) / 10.0f, 0, 0);
    }
    const vec3 symmetric(0, 0, 1);
    Point point(vec2(0, 0), false);
    Point twin(vec2(0, 0), false);
    point.SetPartner(&twin);
    float size = 0;
    vec3 color(0, 0, 0);
    point.GetDrawStyle(style, symmetric, size, color);
    EXPECT_EQ(size, 1.0f);
    twin.Select();
    point.GetDrawStyle(style, symmetric, size, color);
    // A selected partner gives this point slot 1 too, but in the symmetric colour instead of the
    // slot's own.
    EXPECT_EQ(size, 2.0f);
    EXPECT_EQ(color.z, 1.0f);
    point.Select();
    point.GetDrawStyle(style, symmetric, size, color);
    // Its own selection takes precedence over the partner's: the slot is the same, but the colour
    // is now 0.1 from the style.
    EXPECT_EQ(size, 2.0f);
    EXPECT_FLOAT_EQ(color.x, 0.1f);
    point.SetSelecting();
    point.GetDrawStyle(style, symmetric, size, color);
    // Selected and selecting together use slot 3.
    EXPECT_EQ(size, 4.0f);
    // Deselect leaves the selecting state in place, so slot 2 applies.
    point.Deselect();
    point.GetDrawStyle(style, symmetric, size, color);
    EXPECT_EQ(size, 3.0f);
}

TEST(PointDrawing, PaintGivesSelectingPointsAWhiteCentre)
{
    auto paint = [](bool selecting) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        Point point(vec2(10, 10), true);
        if (selecting)
            point.SetSelecting();
        point.Paint(&painter, vec3(255, 0, 0));
        // Painting must be finished before the image is read.
        painter.end();
        return image.pixelColor(10, 10);
    };
    EXPECT_EQ(paint(false), QColor(255, 0, 0));
    EXPECT_EQ(paint(true), QColor(255, 255, 255));
}

TEST(DisplayState, ACopyIsIndependent)
{
    DisplayState2D state;
    state.iFlags = DisplayState2D::DrawControlPointsFlag;
    state.points.v3Color[DisplayStatePointLine::Selected] = vec3(1, 0, 0);
    DisplayState2D copy(state);
    copy.points.v3Color[DisplayStatePointLine::Selected] = vec3(0, 1, 0);
    copy.lines.fSize[0] = 7;
    // The literal pins the numeric value of the flag, and the copy must carry it over.
    EXPECT_EQ(copy.iFlags, 8);
    EXPECT_EQ(state.points.v3Color[DisplayStatePointLine::Selected].x, 1.0f);
    EXPECT_EQ(state.lines.fSize[0], 1.0f);
}

TEST(Measure2DRecord, CodesFlagsAndRecord)
{
    Measure2D measure;
    // Valid direction codes run from 0 to 7. Values outside are ignored when set and read as
    // false.
    measure.SetDirectionShown(8, true);
    measure.SetDirectionShown(-1, true);
    EXPECT_FALSE(measure.IsDirectionShown(8));
    EXPECT_FALSE(measure.IsDirectionShown(-1));
    measure.SetDirectionShown(5, true);
    // Code 5 and out measure 1 address the same flag, since the out measures follow the first four
    // codes. Out index 4 is therefore out of range.
    EXPECT_TRUE(measure.IsOutMeasureShown(1));
    measure.SetOutMeasureShown(4, true);
    EXPECT_FALSE(measure.IsOutMeasureShown(4));

    KqVariantMap saved;
    measure.Save(saved);
    // Flags that are off are saved too, so all eight keys are present.
    EXPECT_EQ(saved.Size(), 8u);
    bool left = false;
    EXPECT_TRUE(KqVariantMapGetBool(saved, "ShowOutMeasureLeft", left));
    EXPECT_TRUE(left);

    // One key is now missing and another holds a float instead of a bool. Both flags are switched
    // on in the target beforehand, so the checks show that Load keeps the current value in either
    // case.
    KqVariantMapRemove(saved, "ShowOutMeasureLeft");
    KqVariantMapRemove(saved, "ShowCenterMeasureUP");
    KqVariantMapInsert(saved, "ShowCenterMeasureUP", KqVariantFromFloat(1.0f));
    Measure2D target;
    target.SetDirectionShown(5, true);
    target.SetDirectionShown(0, true);
    target.Load(saved);
    EXPECT_TRUE(target.IsDirectionShown(5));
    EXPECT_TRUE(target.IsDirectionShown(0));
    target.Clear();
    for (int code = 0; code < 8; ++code)
        EXPECT_FALSE(target.IsDirectionShown(code));
}
