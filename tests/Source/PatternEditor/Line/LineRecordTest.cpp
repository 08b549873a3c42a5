// The line record: keys, defaults, reader and writer differences, and the
// checks that refuse a damaged record.

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Notch.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Six outline points in a row.
struct RecordFixture : public ::testing::Test {
    LineSet set;
    // Passed to each load by reference, so a test can set it beforehand and read what the pins
    // made of it.
    unsigned int pinCounter = 1;

    RecordFixture()
    {
        // The points are (0, 0), (10, 1), (20, 0) and so on, which makes 5 the last valid index
        // and 6 the first invalid one.
        for (int i = 0; i < 6; ++i)
            set.AddPoint(static_cast<float>(i * 10), static_cast<float>(i % 2));
    }

    // The smallest record that loads: a type and two indices into the fixture's points. Tests add
    // keys to it, and whatever they leave out must come from the defaults.
    KqVariantMap Straight(unsigned int start, unsigned int end)
    {
        KqVariantMap map;
        KqVariantMapInsert(map, "iLineType", KqVariantFromInt(0));
        KqVariantMapInsert(map, "uiStartPointIndex", KqVariantFromUInt(start));
        KqVariantMapInsert(map, "uiEndPointIndex", KqVariantFromUInt(end));
        return map;
    }

    // The announced count is separate from the number of positions, so a test can make the two
    // disagree. The ends are fixed at points 0 and 5.
    KqVariantMap Curve(int type, unsigned int count, const std::vector<vec2>& positions)
    {
        KqVariantMap map;
        KqVariantMapInsert(map, "iLineType", KqVariantFromInt(type));
        KqVariantMapInsert(map, "uiStartPointIndex", KqVariantFromUInt(0));
        KqVariantMapInsert(map, "uiEndPointIndex", KqVariantFromUInt(5));
        KqVariantMapInsert(map, "uiCtrlPointCnt", KqVariantFromUInt(count));
        KqVariantArray points;
        for (const vec2& p : positions) {
            KqVariantMap point;
            KqVariantMapInsert(point, "v2Position", KqVariantFromVec2(p));
            // Set on every point, so that a line type which does not take the flag over can be
            // told apart.
            KqVariantMapInsert(point, "bHandleBinded", KqVariantFromBool(true));
            points.push_back(KqVariantFromMap(point));
        }
        KqVariantMapInsert(map, "listPoint", KqVariantFromList(points));
        return map;
    }

    // Indices in the record are looked up in the fixture's points. The 77 is the pattern ID that
    // pins carry after loading.
    bool Load(Line& line, const KqVariantMap& map) { return line.LoadFromRecord(map, 300, set.points, 77, pinCounter); }
};

} // namespace

TEST_F(RecordFixture, StraightRecordNamesItsEndsByIndex)
{
    Line line;
    ASSERT_TRUE(Load(line, Straight(3, 4)));
    EXPECT_EQ(line.GetType(), 0);
    // Pointer equality: the line refers to the very points handed in and makes no copies, so
    // moving a shared point moves every line that ends there.
    EXPECT_EQ(line.GetStartPoint(), set.points[3]);
    EXPECT_EQ(line.GetEndPoint(), set.points[4]);
    EXPECT_TRUE(line.GetControlPoints().empty());
    // Absent keys keep the defaults.
    EXPECT_TRUE(line.HasSideGeometry());
    EXPECT_EQ(line.GetSideRadiusPercent(), 100);
    EXPECT_EQ(line.GetSeamTapingWidth(), 10.0f);
    EXPECT_EQ(line.GetRubberBandRatio(), 0.8f);
    EXPECT_EQ(line.GetAvatarTapeIndex(), -1);
}

TEST_F(RecordFixture, ControlPointCountDecides)
{
    Line none;
    // Two points are listed but none announced. The count wins, the list is ignored, and the
    // record is still good.
    ASSERT_TRUE(Load(none, Curve(2, 0, {vec2(5, 5), vec2(7, 7)})));
    EXPECT_EQ(none.GetType(), 2);
    EXPECT_TRUE(none.GetControlPoints().empty());

    Line bezier;
    ASSERT_TRUE(Load(bezier, Curve(3, 2, {vec2(5, 5), vec2(7, 7)})));
    ASSERT_EQ(bezier.GetControlPoints().size(), 2u);
    EXPECT_TRUE(bezier.GetControlPoints()[1]->IsHandleBinded());
    // A control point takes its kind from the line type, here 3, and its list index from its
    // position in the list.
    EXPECT_EQ(bezier.GetControlPoints()[1]->GetKind(), 3);
    EXPECT_EQ(bezier.GetControlPoints()[1]->GetListIndex(), 1u);
    EXPECT_TRUE(bezier.GetCurvePoints().empty()); // the owner resamples

    Line arc;
    ASSERT_TRUE(Load(arc, Curve(4, 1, {vec2(25, 20)})));
    // The record says true for this point as well, but a line of type 4 does not take the flag
    // over.
    EXPECT_FALSE(arc.GetControlPoints()[0]->IsHandleBinded());
    EXPECT_EQ(arc.GetControlPoints()[0]->GetKind(), 4);
}

TEST_F(RecordFixture, RubberBandStiffnessComesBackOnlyWithTheBand)
{
    for (bool band : {false, true}) {
        KqVariantMap map = Straight(0, 1);
        KqVariantMapInsert(map, "bRubberBand", KqVariantFromBool(band));
        KqVariantMapInsert(map, "fRubberBandK", KqVariantFromFloat(5.0f));
        Line line;
        ASSERT_TRUE(Load(line, map));
        // The stored 5 is read only when the band is on. Without it the line keeps the default of
        // 10000000, even though the key is present.
        EXPECT_EQ(line.GetRubberBandK(), band ? 5.0f : 10000000.0f);
    }
}

TEST_F(RecordFixture, TapingFabricIsReadIntoTheLinesOwnFabric)
{
    Fabric source;
    source.SetFabricName(QStringLiteral("Tape"));
    KqVariantMap fabricMap;
    // The fabric writes its own map, so the test depends on no key names inside it.
    source.Save(fabricMap);
    for (bool taping : {true, false}) {
        KqVariantMap map = Straight(0, 1);
        KqVariantMapInsert(map, "bSeamTaping", KqVariantFromBool(taping));
        KqVariantMapInsert(map, "mapSeamTapingFabric", KqVariantFromMap(fabricMap));
        Line line;
        ASSERT_TRUE(Load(line, map));
        EXPECT_EQ(line.IsSeamTaping(), taping);
        if (taping) {
            ASSERT_TRUE(line.GetTapingFabric());
            EXPECT_EQ(line.GetTapingFabric()->GetFabricName(), QStringLiteral("Tape"));
        } else {
            // With taping off the fabric map in the record is passed over and the line holds no
            // fabric at all.
            EXPECT_FALSE(line.GetTapingFabric());
        }
    }
}

TEST_F(RecordFixture, OldNotchParametersComeFirst)
{
    KqVariantMap map = Straight(0, 1);
    // The older form is a bare array of parameters, the newer a list of maps with one per notch. A
    // record may hold both, and then the notches of both are kept.
    KqVariantMapInsert(map, "arrNotchAlpha", KqVariantFromArray({KqVariantFromFloat(0.25f)}));
    KqVariantMap notchMap;
    KqVariantMapInsert(notchMap, "fAlpha", KqVariantFromFloat(0.75f));
    KqVariantMapInsert(map, "listNotch", KqVariantFromList({KqVariantFromMap(notchMap)}));
    Line line;
    ASSERT_TRUE(Load(line, map));
    ASSERT_EQ(line.GetNotches().size(), 2u);
    // The order is that of reading, not of value: the array's entry stands first because the array
    // is read before the list.
    EXPECT_EQ(line.GetNotches()[0]->GetLineParameter(), 0.25f);
    EXPECT_EQ(line.GetNotches()[1]->GetLineParameter(), 0.75f);
    EXPECT_EQ(line.GetNotchStore().size(), 2u);
}

TEST_F(RecordFixture, WriterAlwaysWritesItsKeys)
{
    Line* line = set.AddLine(set.points[0], set.points[5], 2, {vec2(20, 20), vec2(30, 25)});
    // Gives one control point two size positions, so that the load further down shows they survive
    // being written and read.
    line->GetControlPoints()[1]->SetSizePositions({vec2(30, 25), vec2(31, 26)});
    line->AddNotch(0.5f, NotchInfo());
    // The notch is created without a place and then given 0.2. Had it kept NaN the writer would
    // leave it out, and the count of two at the end would fail.
    line->AddNotch(kNaN, NotchInfo())->SetLineParameter(0.2f);
    KqVariantMap map;
    line->SaveToRecord(map);
    for (const char* key :
         {"iLineType",        "uiLineGID",        "uiStartPointIndex",       "uiEndPointIndex",    "uiCtrlPointCnt",
          "listPoint",        "listMeshPoint",    "arrSpringIndex",          "bRubberBand",        "fRubberBandK",
          "fRubberBandRatio", "listPin",          "bMirroredLine",           "uiPatternGID",       "listNotch",
          "bSeamTaping",      "iAvatarTapeIndex", "uiAvatarTapeVertexCount", "iSideRadiusPercent", "iDoubleSide",
          "bSideGeometry",    "fSeamTapingWidth", "mapSeamTapingFabric",     "measure2D"})
        EXPECT_TRUE(KqVariantMapContains(map, key)) << key;
    // These two keys are known to the reader only. Older records may carry them, but writing them
    // again would add the same notches twice on the next load.
    EXPECT_FALSE(KqVariantMapContains(map, "arrNotchAlpha"));
    EXPECT_FALSE(KqVariantMapContains(map, "v2HeadCtrlPointPos"));

    Line back;
    // Reading back works because the written end indices are resolved against the same points the
    // line was built on.
    ASSERT_TRUE(Load(back, map));
    ASSERT_EQ(back.GetControlPoints().size(), 2u);
    EXPECT_EQ(back.GetControlPoints()[1]->GetSizePositions().size(), 2u);
    EXPECT_EQ(back.GetNotches().size(), 2u);
}

TEST_F(RecordFixture, NotchWithoutAPlaceIsNotWritten)
{
    Line* line = set.AddLine(set.points[0], set.points[1]);
    line->AddNotch(0.5f, NotchInfo());
    Notch* lost = line->AddNotch(0.3f, NotchInfo());
    // A notch whose place could not be found carries NaN.
    KqVariantMap broken;
    KqVariantMapInsert(broken, "fAlpha", KqVariantFromFloat(kNaN));
    // Loading into the existing notch replaces its 0.3 with NaN. The line still owns two notches,
    // and only the one at 0.5 reaches the record.
    lost->Load(broken);
    KqVariantMap map;
    line->SaveToRecord(map);
    KqVariantArray notches;
    ASSERT_TRUE(KqVariantMapGetList(map, "listNotch", notches));
    EXPECT_EQ(notches.size(), 1u);
}

TEST_F(RecordFixture, DamagedRecordsAreRefused)
{
    struct Case {
        const char* name;
        KqVariantMap map;
    };
    std::vector<Case> cases;
    cases.push_back({"start index beyond the points", Straight(6, 1)});
    // Large enough to turn negative in a signed 32-bit integer, so the bounds check has to be made
    // on the unsigned value.
    cases.push_back({"end index beyond the points", Straight(0, 4000000000u)});
    KqVariantMap noEnds;
    KqVariantMapInsert(noEnds, "iLineType", KqVariantFromInt(0));
    cases.push_back({"no end indices", noEnds});
    KqVariantMap wrongKind;
    // The value 1.0 would be a valid index, but a float is not converted: the kind has to match as
    // well.
    KqVariantMapInsert(wrongKind, "uiStartPointIndex", KqVariantFromFloat(1.0f));
    KqVariantMapInsert(wrongKind, "uiEndPointIndex", KqVariantFromUInt(2));
    cases.push_back({"index of the wrong kind", wrongKind});
    // Three are announced and two listed. The opposite case, more listed than announced, is
    // accepted.
    cases.push_back({"more control points announced than listed", Curve(2, 3, {vec2(1, 1), vec2(2, 2)})});
    // The list key is present but empty, so the one announced point cannot be read.
    cases.push_back({"count without a list", Curve(4, 1, {})});
    cases.push_back({"unknown line type", Curve(7, 0, {})});
    cases.push_back({"NaN control point", Curve(2, 1, {vec2(kNaN, 1)})});
    KqVariantMap head = Straight(0, 1);
    // Straight has already written type 0, so that entry is taken out before type 1 goes in.
    KqVariantMapRemove(head, "iLineType");
    KqVariantMapInsert(head, "iLineType", KqVariantFromInt(1));
    KqVariantMapInsert(head, "v2HeadCtrlPointPos", KqVariantFromVec2(vec2(std::numeric_limits<float>::infinity(), 0)));
    cases.push_back({"infinite head control point", head});

    for (const Case& c : cases) {
        Line line;
        EXPECT_FALSE(Load(line, c.map)) << c.name;
        // A refused record leaves the line as new. In the case of the bad end index the start
        // index 0 is valid, yet the start point stays null, so no half-read line can be mistaken
        // for a loaded one.
        EXPECT_EQ(line.GetStartPoint(), nullptr) << c.name;
        EXPECT_EQ(line.GetType(), 0) << c.name;
        EXPECT_TRUE(line.GetControlPoints().empty()) << c.name;
    }
}

TEST_F(RecordFixture, OddValuesAreReadSafely)
{
    KqVariantMap map = Straight(0, 1);
    KqVariantMapInsert(map, "bRubberBand", KqVariantFromBool(true));
    // The band is on, so this key is read; it is the NaN that makes the line keep its default
    // stiffness. The infinite width falls back to 10 in the same way.
    KqVariantMapInsert(map, "fRubberBandK", KqVariantFromFloat(kNaN));
    KqVariantMapInsert(map, "fSeamTapingWidth", KqVariantFromFloat(std::numeric_limits<float>::infinity()));
    // Taken as a number, 0 would switch side geometry off. Being read as absent leaves the
    // default, which is on.
    KqVariantMapInsert(map, "bSideGeometry", KqVariantFromInt(0)); // wrong kind: read as absent
    KqVariantMap withIndex;
    // This entry has no bMeshEdgeList and the next one does. Each must still yield a flag, or the
    // two lists would differ in length.
    KqVariantMapInsert(withIndex, "uiMeshPointIndex", KqVariantFromUInt(4));
    KqVariantMap withFlag;
    KqVariantMapInsert(withFlag, "uiMeshPointIndex", KqVariantFromUInt(5));
    KqVariantMapInsert(withFlag, "bMeshEdgeList", KqVariantFromBool(true));
    KqVariantMapInsert(map, "listMeshPoint",
                       KqVariantFromList({KqVariantFromMap(withIndex), KqVariantFromMap(withFlag)}));
    KqVariantMapInsert(map, "listPin", KqVariantFromList({KqVariantFromInt(3)})); // not a map: skipped
    Line line;
    ASSERT_TRUE(Load(line, map));
    EXPECT_EQ(line.GetRubberBandK(), 10000000.0f);
    EXPECT_EQ(line.GetSeamTapingWidth(), 10.0f);
    EXPECT_TRUE(line.HasSideGeometry());
    EXPECT_TRUE(line.GetPins().empty());
    // One edge flag per mesh point, so that the record can be written again.
    ASSERT_EQ(line.GetMeshPointIndices().size(), 2u);
    EXPECT_EQ(line.GetMeshEdgeFlags().size(), 2u);
    KqVariantMap again;
    line.SaveToRecord(again);
    EXPECT_TRUE(KqVariantMapContains(again, "listMeshPoint"));
}

TEST_F(RecordFixture, PinsTakeTheDocumentsGroupCounter)
{
    KqVariantMap pin;
    KqVariantMapInsert(pin, "fAlpha", KqVariantFromFloat(0.3f));
    // Both pins carry group 12, so they stay in one group after loading.
    KqVariantMapInsert(pin, "uiGroupIndex", KqVariantFromUInt(12));
    KqVariantMap map = Straight(0, 1);
    KqVariantMapInsert(map, "listPin", KqVariantFromList({KqVariantFromMap(pin), KqVariantFromMap(pin)}));
    pinCounter = 5;
    Line line;
    ASSERT_TRUE(Load(line, map));
    ASSERT_EQ(line.GetPins().size(), 2u);
    EXPECT_EQ(line.GetPins()[0]->GetPatternID(), 77u);
    EXPECT_EQ(line.GetPins()[1]->GetGroupIndex(), 12u);
    // The counter moves from 5 to 13, one past the highest group read, so a group numbered from it
    // later cannot collide with 12.
    EXPECT_EQ(pinCounter, 13u);
}

TEST_F(RecordFixture, LineListLoadLeavesOutRefusedRecords)
{
    LineList list(true);
    // Of the four entries the second ends at point 9, which does not exist, and the third is not a
    // map. The first and last are good.
    const KqVariantArray records{KqVariantFromMap(Straight(0, 1)), KqVariantFromMap(Straight(1, 9)),
                                 KqVariantFromInt(3), KqVariantFromMap(Straight(1, 2))};
    // False means that something was left out, not that nothing was loaded: the caller still has
    // the two good lines.
    EXPECT_FALSE(list.Load(records, 300, set.points, 1, pinCounter));
    ASSERT_EQ(list.size(), 2u);
    // The last record moves up to index 1, so positions in the list need not match positions in
    // the record.
    EXPECT_EQ(list[1]->GetStartPoint(), set.points[1]);
    // The lines kept run from point 0 to 1 to 2 and do not return to the start.
    EXPECT_FALSE(list.IsClosed());

    KqVariantArray saved;
    list.Save(saved);
    LineList again(true);
    // Only the kept lines were saved, so the second load has nothing to refuse and returns true.
    EXPECT_TRUE(again.Load(saved, 300, set.points, 1, pinCounter));
    EXPECT_EQ(again.size(), 2u);
}
