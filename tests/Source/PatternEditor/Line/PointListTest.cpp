/*
 * Exercises PointList on small hand-built lists: neighbour and nearest lookup, selection, size
 * positions, copying and mirroring, and its variant, stream and XML forms. Most cases build an
 * owning list with MakeList, call one list-wide operation and then inspect single points by
 * pointer or coordinate. The stream cases fill a temporary file, rewind it and read it back with a
 * version number that selects the text or the binary form. Steps inside a case build on each
 * other, so the expected numbers depend on their order.
 */
#include <cstdio>
#include <map>
#include <memory>

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/Line/ImportedLineRecord.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/PatternFixtures.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Temporary file that the C library removes once it is closed. The destructor checks for null
// because tmpfile can fail. Do not copy it: both copies would close the same handle.
struct TempStream {
    FILE* file = std::tmpfile();
    ~TempStream()
    {
        if (file)
            std::fclose(file);
    }
};

// An owning list of points at the given positions.
PointList MakeList(std::initializer_list<vec2> positions)
{
    // The true argument makes the list the owner, so tests never delete these points themselves.
    PointList list(true);
    for (const vec2& p : positions)
        list.push_back(new Point(p, false));
    return list;
}

} // namespace

TEST(PointListNeighbours, WrapAroundAndGradedSearch)
{
    PointList list = MakeList({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The list is treated as a closed ring: index 3 is followed by index 0.
    EXPECT_EQ(list.GetNextPoint(list[3]), list[0]);
    EXPECT_EQ(list.GetPreviousPoint(list[0]), list[3]);
    EXPECT_EQ(list.GetNextPoint(list[1]), list[2]);
    // The stranger has the same coordinates as list[0] but is not found, so membership goes by
    // pointer and not by position.
    Point stranger(vec2(0, 0), false);
    EXPECT_EQ(list.GetNextPoint(&stranger), nullptr);
    EXPECT_EQ(list.GetPreviousPoint(nullptr), nullptr);

    // A second size entry makes list[0] the only graded point.
    list[0]->AppendSizePosition();
    EXPECT_EQ(list.GetNextGradedPoint(list[3]), list[0]);
    // Unlike the step out of index 3, a search that starts at index 1 does not come round to the
    // graded point at index 0.
    EXPECT_EQ(list.GetNextGradedPoint(list[1]), nullptr);
    // The starting point is not an answer to its own search, even though it is graded.
    EXPECT_EQ(list.GetPreviousGradedPoint(list[0]), nullptr);
    EXPECT_EQ(list.GetPreviousGradedPoint(list[3]), list[0]);

    PointList single = MakeList({{5, 5}});
    EXPECT_EQ(single.GetNextPoint(single[0]), single[0]);
    EXPECT_EQ(single.GetPreviousPoint(single[0]), single[0]);

    // Both points lie at distance 1 from the origin, and the earlier one wins the tie.
    PointList tie = MakeList({{-1, 0}, {1, 0}});
    EXPECT_EQ(tie.FindNearest(vec2(0, 0)), tie[0]);
    EXPECT_EQ(PointList().FindNearest(vec2(0, 0)), nullptr);
}

TEST(PointListSelection, SelectCollectAndTwins)
{
    PointList empty;
    // An empty list counts as not all selected, so callers need no separate size check.
    EXPECT_FALSE(empty.AllSelected());

    PointList list = MakeList({{0, 0}, {1, 0}, {2, 0}});
    // SelectAll marks only one point of a partnered pair. list[2] stays unselected, which leaves
    // two selected points out of three and makes AllSelected false.
    list[0]->SetPartner(list[2]);
    list.SelectAll();
    EXPECT_TRUE(list[0]->IsSelected());
    EXPECT_FALSE(list[2]->IsSelected());
    EXPECT_FALSE(list.AllSelected());
    PointList selected = list.GetSelectedPoints();
    EXPECT_FALSE(selected.OwnsItems());
    EXPECT_EQ(selected.size(), 2u);

    PointList collected(true);
    collected.CollectSelected(list);
    // Collecting turns even a list built as owner into a non-owning one. Otherwise both lists
    // would delete the same points.
    EXPECT_FALSE(collected.OwnsItems());
    EXPECT_EQ(collected.size(), 2u);
    list.DeselectAll();
    EXPECT_FALSE(list.AnySelected());
}

TEST(PointListSelection, ControlAndEndPointsOfLines)
{
    PointList corners = MakeList({{0, 0}, {10, 0}, {10, 10}});
    Line bezier(corners[0], corners[1], {vec2(3, 2), vec2(7, 2)}, 3, false, ElementOrigin(), ElementOrigin());
    Line straight(corners[1], corners[2], false, ElementOrigin());
    ASSERT_EQ(bezier.GetControlPoints().size(), 2u);
    // The qualified call runs Element's own Select and bypasses virtual dispatch.
    bezier.Element::Select();
    bezier.GetControlPoints()[0]->Select();
    LineList lines;
    lines.push_back(&bezier);
    lines.push_back(&straight);

    PointList control;
    control.CollectSelectedControlPoints(lines);
    // The first control point is listed twice, once for its own selection and once because its
    // line is selected. Duplicates are kept, so the result is longer than the set of distinct
    // points.
    ASSERT_EQ(control.size(), 3u);
    EXPECT_EQ(control[0], bezier.GetControlPoints()[0]);
    EXPECT_EQ(control[1], bezier.GetControlPoints()[0]);
    EXPECT_EQ(control[2], bezier.GetControlPoints()[1]);

    corners[2]->Select();
    PointList ends;
    ends.CollectSelectedEndPoints(lines);
    // The selected bezier brings corners 0 and 1. The straight line is not selected and
    // contributes corner 2 only because that point is.
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_TRUE(ends.Contains(corners[0]) && ends.Contains(corners[1]) && ends.Contains(corners[2]));
}

TEST(PointListSizes, FanOutOverEveryPoint)
{
    PointList list = MakeList({{0, 0}, {1, 1}});
    list.ResetSizePositions(3);
    EXPECT_TRUE(list.AnyHasSizeIndex(2));
    EXPECT_FALSE(list.AnyHasSizeIndex(3));
    // Writing through the reference moves the current position only. The three entries stay at (1,
    // 1), and the insertion below puts the new (5, 5) in front of them.
    list[1]->GetPosition2D() = vec2(5, 5);
    list.InsertSizePositionForAll(0);
    EXPECT_EQ(list[1]->GetSizePositions()[0].x, 5.0f);
    list.RemoveSizePositionForAll(3);
    // Index 9 is out of range and ignored, so only the removal at index 3 takes the count from 4
    // to 3.
    list.RemoveSizePositionForAll(9);
    EXPECT_EQ(list[0]->GetSizeCount(), 3u);
    list.AppendSizePositionForAll();
    list.SelectSizeForAll(1);
    EXPECT_EQ(list[1]->GetPosition2D().x, 1.0f);
    EXPECT_TRUE(list.AnyGradedPoint());

    std::vector<std::pair<Point*, vec2>> entries;
    // Now list[0] has three entries and list[1] four, so only list[1] can supply index 3.
    list[0]->RemoveSizePosition(3);
    list.CollectSizePositions(3, entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, list[1]);
    std::map<Point*, std::vector<vec2>> table;
    list.StoreSizePositions(table);
    EXPECT_EQ(table[list[1]].size(), 4u);

    mat3 frame = Mat3Identity();
    list.ApplySizeOffsetsScaledForAll({{0, 1.0f, 0.0f}}, {2.0f, 3.0f}, frame);
    // Each point has its own scale, in list order: 5 + 1 * 3 = 8 for list[1].
    EXPECT_EQ(list[1]->GetSizePositions()[0].x, 8.0f);
    {
        QuilvanixTest::ExpectAssertions guard;
        // One scale for two points raises a single assertion and changes no position, so the 8
        // below still holds.
        list.ApplySizeOffsetsScaledForAll({{0, 1.0f, 0.0f}}, {2.0f}, frame);
        EXPECT_EQ(guard.Count(), 1);
    }
    EXPECT_EQ(list[1]->GetSizePositions()[0].x, 8.0f);
}

TEST(PointListCopy, MirrorsAndCopiesChalkPoints)
{
    Shape2D shape;
    PointList list(true);
    Point source(vec2(10, 0), false, 0, {vec2(10, 0), vec2(12, 3)});
    source.SetHandleShared(true);
    // Here the axis direction comes before the point on the axis. Mirroring across the vertical
    // axis through the origin negates x: (12, 3) becomes (-12, 3).
    Point* mirrored = list.AppendMirrored(&shape, &source, vec2(0, 1), vec2(0, 0), 3, false);
    EXPECT_FLOAT_EQ(mirrored->GetPosition2D().x, -10.0f);
    EXPECT_FLOAT_EQ(mirrored->GetSizePositions()[1].x, -12.0f);
    EXPECT_FLOAT_EQ(mirrored->GetSizePositions()[1].y, 3.0f);
    EXPECT_EQ(mirrored->GetKind(), 3);
    EXPECT_TRUE(mirrored->IsHandleShared());

    auto pattern = QuilvanixTest::MakeRectanglePattern(10, 10);
    auto other = QuilvanixTest::MakeRectanglePattern(10, 10);
    list.push_back(new ParametricChalkPoint(pattern.get(), vec2(1, 1), 0, vec3(1, 0, 0), false, 0));
    PointList copy(true);
    // Copying keeps the dynamic type of each point and attaches the chalk point to the given
    // pattern. With null, as further down, it keeps its previous owner.
    copy.CopyFrom(list, other.get());
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(dynamic_cast<ParametricChalkPoint*>(copy[0]), nullptr);
    auto* chalk = dynamic_cast<ParametricChalkPoint*>(copy[1]);
    ASSERT_NE(chalk, nullptr);
    EXPECT_EQ(chalk->GetMeshOwner(), static_cast<Element*>(other.get()));
    PointList kept(true);
    kept.CopyFrom(list, nullptr);
    EXPECT_EQ(kept[1]->GetMeshOwner(), static_cast<Element*>(pattern.get()));

    PointList imported(true);
    imported.AppendFromRecords({{vec2(1, 2), {}}, {vec2(3, 4), {vec2(3, 4), vec2(5, 6)}}});
    ASSERT_EQ(imported.size(), 2u);
    // A record without size positions still yields one entry.
    EXPECT_EQ(imported[0]->GetSizeCount(), 1u);
    EXPECT_EQ(imported[1]->GetSizeCount(), 2u);
}

TEST(PointListRecord, RoundTripAndElementsThatAreNotMaps)
{
    PointList source = MakeList({{1, 2}, {3, 4}});
    KqVariantArray saved;
    source.Save(saved);
    PointList read(true);
    read.Load(saved, 0, nullptr);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->GetPosition2D().y, 4.0f);

    KqVariantMap moved;
    KqVariantMapInsert(moved, "v2Position", KqVariantFromVec2(vec2(9, 9)));
    // Elements match points by index. The middle one is not a map, so read[1] keeps x = 3, and the
    // third has no point to go to.
    read.LoadPositions({KqVariantFromMap(moved), KqVariantFromFloat(1), KqVariantFromMap(moved)});
    EXPECT_EQ(read[0]->GetPosition2D().x, 9.0f);
    EXPECT_EQ(read[1]->GetPosition2D().x, 3.0f);

    PointList odd(true);
    odd.Load({KqVariantFromFloat(1.0f)}, 0, nullptr);
    // Load, in contrast, still creates a point for an element that is not a map, leaving it at the
    // default position.
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0]->GetPosition2D().x, 0.0f);
}

TEST(PointListRecord, StreamsOfBothForms)
{
    TempStream text;
    std::fputs("PointCount: 2\n1 2 3.5 4 \n", text.file);
    // The marker shows that reading consumes the line end and stops exactly there, so whatever
    // follows in the stream stays readable.
    std::fputs("X", text.file);
    std::rewind(text.file);
    PointList fromText(true);
    EXPECT_TRUE(fromText.ReadStream(text.file, 49, nullptr));
    ASSERT_EQ(fromText.size(), 2u);
    EXPECT_EQ(fromText[1]->GetPosition2D().x, 3.5f);
    EXPECT_EQ(std::fgetc(text.file), 'X');

    TempStream binary;
    WriteStreamUInt32(binary.file, 2);
    Point(vec2(1, 1), false).WriteStream(binary.file);
    Point(vec2(2, 2), false).WriteStream(binary.file);
    std::rewind(binary.file);
    PointList fromBinary(true);
    EXPECT_TRUE(fromBinary.ReadStream(binary.file, 91, nullptr));
    EXPECT_EQ(fromBinary.size(), 2u);

    TempStream damaged;
    // The count promises over two billion points, but no bytes follow. The read must fail and
    // leave the list empty.
    WriteStreamUInt32(damaged.file, 0x7FFFFFFFu);
    std::rewind(damaged.file);
    PointList refused(true);
    EXPECT_FALSE(refused.ReadStream(damaged.file, 91, nullptr));
    EXPECT_TRUE(refused.empty());
}

TEST(PointListXml, EachPointInOrder)
{
    QString text;
    QXmlStreamWriter writer(&text);
    PointList list = MakeList({{1, 0}, {2, 0}});
    list.WriteXml(writer);
    // The trailing space matches the opening tag with its attributes, and nested GradingPoint tags
    // are not counted.
    EXPECT_EQ(text.count(QStringLiteral("<Point ")), 2);
    EXPECT_LT(text.indexOf(QStringLiteral("X=\"1\"")), text.indexOf(QStringLiteral("X=\"2\"")));
}
