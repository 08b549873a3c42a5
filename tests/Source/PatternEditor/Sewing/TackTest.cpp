#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Pattern/PatternFixtures.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Sewing/TackRecords.h"
#include "support/TestEnvironment.h"
#include "support/VectorExpect.h"

using namespace Quilvane;
using QuilvanixTest::ExpectNear;
using QuilvanixTest::MakeRectanglePattern;
using QuilvanixTest::TestPattern;

namespace {

struct Garment {
    std::vector<std::unique_ptr<TestPattern>> patterns;
    PatternList list;
    explicit Garment(int count)
    {
        for (int i = 0; i < count; ++i) {
            patterns.push_back(MakeRectanglePattern(10, 10));
            list.push_back(patterns.back().get());
        }
        list.RenumberSelfIndex();
    }
    ParametricPoint Point(int pattern, int triangle, const vec3& abc) const
    {
        return ParametricPoint(patterns[static_cast<size_t>(pattern)].get(), triangle, abc);
    }
};

// Counts the simulation clears that tack edits ask for.
class CountingController : public Controller {
public:
    void ClearSimulation() override { ++clears; }
    int clears = 0;
};

struct InstalledController {
    CountingController controller;
    InstalledController() { Library::GetInstance()->SetClothController(&controller); }
    ~InstalledController() { Library::GetInstance()->SetClothController(nullptr); }
};

KqVariantMap PointRecord(unsigned int patternIndex, const vec2& local, int triangle, const vec3& abc)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "uiPatternSelfIndex", KqVariantFromUInt(patternIndex));
    KqVariantMapInsert(map, "v2LocalPosition", KqVariantFromVec2(local));
    KqVariantMapInsert(map, "iTriIndex", KqVariantFromInt(triangle));
    KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(abc));
    return map;
}

struct TempStream {
    FILE* file = std::tmpfile();
    ~TempStream() { std::fclose(file); }
};

} // namespace

TEST(Tack, WithoutPairsHasNeutralGeometryAndNoLength)
{
    Tack tack;
    TackOnAvatar onAvatar;
    EXPECT_EQ(tack.GetName(), QStringLiteral("Basting"));
    EXPECT_EQ(tack.GetSelectMode(), Basting::kBothEnds);
    for (const Basting* b : {static_cast<const Basting*>(&tack), static_cast<const Basting*>(&onAvatar)}) {
        ExpectNear(b->GetCenter(), vec3(0, 0, 0));
        ExpectNear(b->GetNormal(), vec3(0, 0, 1));
        EXPECT_FLOAT_EQ(b->GetRadius(), 100.0f);
        EXPECT_FLOAT_EQ(b->GetThreadLength(), 0.0f);
    }
}

// A selected tack's selection record keeps the selected end; restoring it
// selects that end again, and records of different ends differ.
TEST(Tack, SelectionRecordKeepsTheSelectedEnd)
{
    Tack tack;
    std::vector<SelectedElement> records;
    tack.CollectSelectionStates(records);
    EXPECT_TRUE(records.empty());
    for (const int32_t mode : {Basting::kFirstEnd, Basting::kSecondEnd, Basting::kBothEnds}) {
        tack.SetMode(mode);
        records.clear();
        tack.CollectSelectionStates(records);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].GetModes(), std::vector<int32_t>{mode});
        tack.Deselect();
        tack.SetMode(Basting::kBothEnds == mode ? Basting::kFirstEnd : Basting::kBothEnds);
        tack.Deselect();
        records[0].ApplyToElement();
        EXPECT_TRUE(tack.IsSelected());
        EXPECT_EQ(tack.GetSelectMode(), mode);
    }
    std::vector<SelectedElement> first;
    std::vector<SelectedElement> second;
    tack.SetMode(Basting::kFirstEnd);
    tack.CollectSelectionStates(first);
    tack.SetMode(Basting::kSecondEnd);
    tack.CollectSelectionStates(second);
    EXPECT_FALSE(SceneGraph::EqualSelections(first, second));
    EXPECT_TRUE(SceneGraph::EqualSelections(second, second));
    // A record without sub-items selects both ends.
    tack.Deselect();
    SelectedElement(&tack).ApplyToElement();
    EXPECT_EQ(tack.GetSelectMode(), Basting::kBothEnds);
}

TEST(Tack, GeometryFollowsTheEndsOnThe3DMesh)
{
    Garment garment(2);
    garment.patterns[1]->mesh3D = {{0, 0, 8}, {10, 0, 8}, {10, 10, 8}, {0, 10, 8}};
    // (0, 0, 0) on the first pattern and (0, 0, 8) on the second.
    Tack tack(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(1, 0, vec3(1, 0, 0)), 0.0f);
    tack.AddPair(garment.Point(0, 0, vec3(0, 1, 0)), garment.Point(1, 0, vec3(0, 1, 0)), 0.0f);
    const vec3 centre = tack.GetCenter();
    EXPECT_FLOAT_EQ(centre.x, 5.0f);
    EXPECT_FLOAT_EQ(centre.z, 4.0f);
    EXPECT_FLOAT_EQ(tack.GetRadius(), 4.0f);
    EXPECT_FLOAT_EQ(tack.GetNormal().z, 1.0f);
    // The avatar end needs the cloth controller's colliders.
    TackOnAvatar onAvatar(SolidParametricPoint(0, 0, vec3(1, 0, 0), 1, 3), garment.Point(0, 0, vec3(1, 0, 0)), 0);
    ExpectNear(onAvatar.GetCenter(), vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(onAvatar.GetRadius(), 100.0f);
}

TEST(Tack, EndSelectionNarrowsAndClears)
{
    Tack tack;
    tack.SetMode(7);
    EXPECT_TRUE(tack.IsSelected());
    EXPECT_EQ(tack.GetSelectMode(), 2);

    struct Case {
        int32_t mode;
        int32_t end;
        int32_t modeAfter;
        bool selectedAfter;
    };
    const Case cases[] = {{2, 0, 1, true}, {2, 1, 0, true},  {1, 1, 1, false},
                          {1, 0, 1, true}, {0, 0, 0, false}, {2, 5, 2, false}};
    for (const Case& c : cases) {
        tack.SetMode(c.mode);
        tack.DeselectEnd(c.end);
        EXPECT_EQ(tack.GetSelectMode(), c.modeAfter) << c.mode << " " << c.end;
        EXPECT_EQ(tack.IsSelected(), c.selectedAfter) << c.mode << " " << c.end;
    }
    // An unselected tack keeps its mode.
    tack.Deselect();
    tack.DeselectEnd(tack.GetSelectMode());
    EXPECT_FALSE(tack.IsSelected());
    // Selecting the element selects both ends again.
    tack.SetMode(0);
    tack.Select();
    EXPECT_EQ(tack.GetSelectMode(), 2);
}

TEST(Tack, ThreadLengthIsShownInTheDisplayUnitAndClearsTheSimulation)
{
    Garment garment(1);
    InstalledController installed;
    Library* library = Library::GetInstance();
    library->SetUnitCode(3); // centimetres
    Tack tack(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(0, 1, vec3(1, 0, 0)), 0.0f);
    tack.AddPair(garment.Point(0, 0, vec3(0, 1, 0)), garment.Point(0, 1, vec3(0, 1, 0)), 3.0f);
    tack.SetThreadLength(1.5f);
    for (const ParametricPointPair& pair : tack.GetPairs())
        EXPECT_FLOAT_EQ(pair.fLength, 15.0f);
    EXPECT_FLOAT_EQ(tack.GetThreadLength(), 1.5f);
    EXPECT_EQ(installed.controller.clears, 1);

    TackLinePair pair;
    pair.AddBasting(nullptr);
    auto* onAvatar = new TackOnAvatar(SolidParametricPoint(), garment.Point(0, 0, vec3(1, 0, 0)), 0.0f);
    pair.AddBasting(onAvatar);
    pair.SetThreadLength(2.0f);
    EXPECT_EQ(pair.GetBastingList().size(), 1u);
    EXPECT_FLOAT_EQ(onAvatar->GetPairs()[0].fLength, 20.0f);
    EXPECT_FLOAT_EQ(pair.GetThreadLength(), 2.0f);
    library->SetUnitCode(4);

    tack.SetEnd(1, garment.patterns[0].get(), 1, vec3(0, 0, 1));
    EXPECT_EQ(tack.GetPairs()[0].mapParamPoint1.GetTriangleIndex(), 1);
    EXPECT_FLOAT_EQ(tack.GetPairs()[0].mapParamPoint1.GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(tack.GetPairs()[0].mapParamPoint1.GetLocalPosition().y, 10.0f);
    EXPECT_EQ(installed.controller.clears, 3);
}

// Every pair's length in millimetres, read and put back pair by pair: what
// an undo of a thread-length edit needs.
TEST(Tack, PairLengthsAreReadAndWrittenPairByPairInMillimetres)
{
    InstalledController installed;
    Library::GetInstance()->SetUnitCode(3); // centimetres: the pair lengths stay millimetres
    Tack tack;
    tack.AddPair(ParametricPoint(), ParametricPoint(), 4.0f);
    tack.AddPair(ParametricPoint(), ParametricPoint(), 6.0f);
    TackOnAvatar onAvatar(SolidParametricPoint(), ParametricPoint(), 8.0f);
    Basting plain;
    EXPECT_EQ(tack.GetPairThreadLengths(), (std::vector<float>{4.0f, 6.0f}));
    EXPECT_EQ(onAvatar.GetPairThreadLengths(), (std::vector<float>{8.0f}));
    EXPECT_TRUE(plain.GetPairThreadLengths().empty());

    tack.SetPairThreadLengths({1.0f, 2.0f, 99.0f});
    EXPECT_EQ(tack.GetPairThreadLengths(), (std::vector<float>{1.0f, 2.0f})) << "a surplus entry is ignored";
    tack.SetPairThreadLengths({3.0f});
    EXPECT_EQ(tack.GetPairThreadLengths(), (std::vector<float>{3.0f, 2.0f})) << "a pair beyond the list keeps its own";
    onAvatar.SetPairThreadLengths({5.5f});
    EXPECT_FLOAT_EQ(onAvatar.GetThreadLength(), 0.55f);
    plain.SetPairThreadLengths({1.0f});
    EXPECT_EQ(installed.controller.clears, 3);
    Library::GetInstance()->SetUnitCode(4);
}

// A line tack's lengths run tack after tack; putting them back hands each
// tack its own stretch, past a tack without pairs.
TEST(TackLinePair, PairLengthsRunTackAfterTack)
{
    TackLinePair pair;
    auto* first = new Tack;
    first->AddPair(ParametricPoint(), ParametricPoint(), 1.0f);
    first->AddPair(ParametricPoint(), ParametricPoint(), 2.0f);
    auto* empty = new Tack;
    auto* last = new TackOnAvatar(SolidParametricPoint(), ParametricPoint(), 3.0f);
    pair.AddBasting(first);
    pair.AddBasting(empty);
    pair.AddBasting(last);
    EXPECT_EQ(pair.GetPairThreadLengths(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(pair.GetLine(1).GetPairThreadLengths(), (std::vector<float>{1.0f, 2.0f, 3.0f}));

    pair.GetLine(0).SetPairThreadLengths({4.0f, 5.0f, 6.0f});
    EXPECT_EQ(first->GetPairThreadLengths(), (std::vector<float>{4.0f, 5.0f}));
    EXPECT_EQ(last->GetPairThreadLengths(), std::vector<float>{6.0f});
    pair.SetPairThreadLengths({7.0f});
    EXPECT_EQ(pair.GetPairThreadLengths(), (std::vector<float>{7.0f, 5.0f, 6.0f})) << "a short list leaves the rest";
    EXPECT_TRUE(TackLine().GetPairThreadLengths().empty());
}

TEST(TackRecord, OldPointListComesBeforeThePairs)
{
    Garment garment(2);
    KqVariantArray points;
    for (int i = 0; i < 5; ++i)
        points.push_back(KqVariantFromMap(PointRecord(i % 2, vec2(1, 2), 0, vec3(0.2f, 0.3f, 0.5f))));
    KqVariantMap pairRecord;
    KqVariantMapInsert(pairRecord, "mapParamPoint0", KqVariantFromMap(PointRecord(1, vec2(0, 0), 1, vec3(1, 0, 0))));
    KqVariantMapInsert(pairRecord, "fLength", KqVariantFromFloat(4.0f));
    KqVariantMap map;
    KqVariantMapInsert(map, "fThreadLength", KqVariantFromFloat(7.0f));
    KqVariantMapInsert(map, "listParametricPoint", KqVariantFromList(points));
    KqVariantMapInsert(map, "listParametricPointPair", KqVariantFromList({KqVariantFromMap(pairRecord)}));

    const Tack tack(map, 0, garment.list, 0);
    ASSERT_EQ(tack.GetPairs().size(), 3u);
    EXPECT_FLOAT_EQ(tack.GetPairs()[0].fLength, 7.0f);
    EXPECT_FLOAT_EQ(tack.GetPairs()[1].fLength, 7.0f);
    EXPECT_EQ(tack.GetPairs()[0].mapParamPoint1.GetPattern(), garment.patterns[1].get());
    EXPECT_FLOAT_EQ(tack.GetPairs()[2].fLength, 4.0f);
    EXPECT_EQ(tack.GetPairs()[2].mapParamPoint0.GetTriangleIndex(), 1);
    // The missing second end stays reset.
    EXPECT_EQ(tack.GetPairs()[2].mapParamPoint1.GetPattern(), nullptr);
    EXPECT_EQ(tack.GetPairs()[2].mapParamPoint1.GetTriangleIndex(), -1);

    // A single old point gives no pair; a pattern index beyond the list
    // (after the offset) leaves the end without pattern.
    KqVariantMap single;
    KqVariantMapInsert(single, "listParametricPoint", KqVariantFromList({points[0]}));
    EXPECT_TRUE(Tack(single, 0, garment.list, 0).GetPairs().empty());
    const Tack shifted(map, 0, garment.list, 1);
    EXPECT_EQ(shifted.GetPairs()[0].mapParamPoint0.GetPattern(), garment.patterns[1].get());
    EXPECT_EQ(shifted.GetPairs()[0].mapParamPoint1.GetPattern(), nullptr);
}

TEST(TackRecord, BastingListRoundTripsBothKinds)
{
    Garment garment(2);
    Tack tack(garment.Point(0, 0, vec3(0.2f, 0.3f, 0.5f)), garment.Point(1, 1, vec3(0.5f, 0.5f, 0)), 12.0f);
    SolidParametricPoint taped(2, 5, 3, 0.25f);
    TackOnAvatar onAvatar(taped, garment.Point(1, 0, vec3(1, 0, 0)), 3.0f);
    onAvatar.AddPair(SolidParametricPoint(1, 7, vec3(0.1f, 0.2f, 0.7f), 40, 30), garment.Point(0, 1, vec3(0, 1, 0)),
                     5.0f);
    tack.SetMode(1);

    KqVariantArray list;
    SaveBastingList({&tack, nullptr, &onAvatar}, list);
    ASSERT_EQ(list.size(), 2u);
    KqVariantMap first;
    ASSERT_TRUE(list[0].toMap(first));
    // Only the kind and the pairs are written: no name, mode or length.
    EXPECT_EQ(first.GetEntries().size(), 2u);
    unsigned int type = 9;
    EXPECT_TRUE(KqVariantMapGetUInt(first, "uiType", type));
    EXPECT_EQ(type, 0u);

    const std::vector<std::unique_ptr<Basting>> loaded = LoadBastingList(list, 0, garment.list, 0);
    ASSERT_EQ(loaded.size(), 2u);
    const auto* tackBack = dynamic_cast<const Tack*>(loaded[0].get());
    const auto* avatarBack = dynamic_cast<const TackOnAvatar*>(loaded[1].get());
    ASSERT_TRUE(tackBack && avatarBack);
    ASSERT_EQ(tackBack->GetPairs().size(), 1u);
    const ParametricPointPair& p = tackBack->GetPairs()[0];
    EXPECT_EQ(p.mapParamPoint0.GetPattern(), garment.patterns[0].get());
    EXPECT_EQ(p.mapParamPoint1.GetPattern(), garment.patterns[1].get());
    EXPECT_EQ(p.mapParamPoint1.GetTriangleIndex(), 1);
    EXPECT_FLOAT_EQ(p.fLength, 12.0f);
    ASSERT_EQ(avatarBack->GetPairs().size(), 2u);
    const SolidParametricPoint& s0 = avatarBack->GetPairs()[0].mapSolidParamPoint;
    EXPECT_TRUE(s0.bAvatarTaped);
    EXPECT_EQ(s0.uiAvatarTapeIndex, 2u);
    EXPECT_EQ(s0.uiConstrainedLineSegIndex, 3u);
    const SolidParametricPoint& s1 = avatarBack->GetPairs()[1].mapSolidParamPoint;
    EXPECT_EQ(s1.uiColMeshIndex, 1u);
    EXPECT_EQ(s1.uiColMeshTriangleCount, 40u);
    EXPECT_FLOAT_EQ(avatarBack->GetPairs()[1].fLength, 5.0f);
    EXPECT_EQ(avatarBack->GetPairs()[1].mapClothParamPoint.GetPattern(), garment.patterns[0].get());

    // Entries that are not records are skipped; no kind reads as an avatar tack.
    KqVariantArray damaged{KqVariantFromInt(3), KqVariantFromMap(KqVariantMap())};
    const auto fromDamaged = LoadBastingList(damaged, 0, garment.list, 0);
    ASSERT_EQ(fromDamaged.size(), 1u);
    EXPECT_NE(dynamic_cast<TackOnAvatar*>(fromDamaged[0].get()), nullptr);
}

TEST(TackRecord, LegacyStreamsByVersion)
{
    Garment garment(2);
    Tack tack(garment.Point(0, 0, vec3(0.2f, 0.3f, 0.5f)), garment.Point(1, 1, vec3(0.5f, 0.5f, 0)), 6.0f);
    tack.AddPair(garment.Point(1, 0, vec3(1, 0, 0)), garment.Point(0, 1, vec3(0, 0, 1)), 6.0f);
    TackOnAvatar onAvatar(SolidParametricPoint(1, 7, vec3(0.1f, 0.2f, 0.7f), 40, 30),
                          garment.Point(1, 0, vec3(1, 0, 0)), 2.0f);

    {
        TempStream stream;
        ASSERT_TRUE(tack.WriteLegacy(stream.file) && onAvatar.WriteLegacy(stream.file));
        std::rewind(stream.file);
        Tack back;
        TackOnAvatar avatarBack;
        bool found = false;
        float length = 0;
        ASSERT_TRUE(back.LoadLegacy(stream.file, 247, garment.list, 0, found, length));
        EXPECT_TRUE(found);
        EXPECT_FLOAT_EQ(length, 6.0f);
        ASSERT_EQ(back.GetPairs().size(), 2u);
        EXPECT_EQ(back.GetPairs()[1].mapParamPoint0.GetPattern(), garment.patterns[1].get());
        EXPECT_FLOAT_EQ(back.GetPairs()[1].fLength, 6.0f);
        ASSERT_TRUE(avatarBack.LoadLegacy(stream.file, 247, garment.list, 0, found, length));
        ASSERT_EQ(avatarBack.GetPairs().size(), 1u);
        EXPECT_EQ(avatarBack.GetPairs()[0].mapSolidParamPoint.uiColMeshVertexCount, 30u);
        EXPECT_FLOAT_EQ(avatarBack.GetPairs()[0].fLength, 2.0f);
    }
    {
        // Version 246 has no thread length: the pairs get 0.
        TempStream stream;
        WriteStreamUInt32(stream.file, 1);
        tack.GetPairs()[0].mapParamPoint0.WriteStream(stream.file);
        tack.GetPairs()[0].mapParamPoint1.WriteStream(stream.file);
        std::rewind(stream.file);
        Tack back;
        bool found = false;
        float length = 9;
        ASSERT_TRUE(back.LoadLegacy(stream.file, 246, garment.list, 0, found, length));
        EXPECT_TRUE(found);
        ASSERT_EQ(back.GetPairs().size(), 1u);
        EXPECT_FLOAT_EQ(back.GetPairs()[0].fLength, 0.0f);
    }
    {
        // A count beyond the stream, and a stream cut inside a pair, are refused.
        TempStream huge;
        WriteStreamFloat(huge.file, 1.0f);
        WriteStreamUInt32(huge.file, 0xFFFFFFFFu);
        std::rewind(huge.file);
        Tack back;
        bool found = false;
        float length = 0;
        EXPECT_FALSE(back.LoadLegacy(huge.file, 247, garment.list, 0, found, length));
        EXPECT_TRUE(back.GetPairs().empty());
    }
}

TEST(TackLinePair, OwnsItsBastingsAndIsPlacedOnlyWithItsLines)
{
    auto pair = std::make_unique<TackLinePair>();
    EXPECT_TRUE(pair->IsValid());
    EXPECT_FALSE(pair->IsPlacementValid());
    EXPECT_FLOAT_EQ(pair->GetThreadLength(), 0.0f);
    EXPECT_EQ(pair->GetLine(0).GetOwnerPair(), pair.get());
    EXPECT_EQ(pair->GetOtherLine(&pair->GetLine(0)), &pair->GetLine(1));
    pair->AddBasting(new Tack());
    pair->AddBasting(new TackOnAvatar());
    EXPECT_EQ(pair->GetBastingList().size(), 2u);
    pair.reset(); // deletes both; the sanitizer build catches a leak or a double free
}

TEST(TackRecord, AnEndWithoutPatternIsLeftOutAndReadsBackReset)
{
    Garment garment(1);
    Tack tack(garment.Point(0, 1, vec3(0, 1, 0)), ParametricPoint(), 2.0f);
    KqVariantArray list;
    SaveBastingList({&tack}, list);
    const auto loaded = LoadBastingList(list, 0, garment.list, 0);
    ASSERT_EQ(loaded.size(), 1u);
    const auto& pair = dynamic_cast<const Tack&>(*loaded[0]).GetPairs().at(0);
    EXPECT_EQ(pair.mapParamPoint0.GetTriangleIndex(), 1);
    EXPECT_EQ(pair.mapParamPoint1.GetPattern(), nullptr);
    EXPECT_EQ(pair.mapParamPoint1.GetTriangleIndex(), -1);
    EXPECT_FLOAT_EQ(pair.fLength, 2.0f);
}

TEST(TackPick, TheNearestEndWithinSixPixelsIsSelected)
{
    Garment garment(2);
    garment.patterns[1]->mesh3D = {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}, {0, 10, 100}};
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    camera.LookAt(vec3(0, 0, 300), vec3(0, 0, 0), vec3(0, 1, 0));
    // First end at the origin, second end at (10, 0, 0): apart on screen.
    Tack apart(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(0, 0, vec3(0, 1, 0)), 0.0f);
    const vec2 first = camera.ProjectToWindow(vec3(0, 0, 0));
    const vec2 second = camera.ProjectToWindow(vec3(10, 0, 0));
    ASSERT_GT(std::fabs(second.x - first.x), 14.0f);
    struct Case {
        vec2 click;
        int32_t mode;
    };
    const Case cases[] = {{first + vec2(6, 0), 0}, {first + vec2(0, -6), 0},  {first + vec2(7, 0), 2},
                          {first + vec2(0, 7), 2}, {second + vec2(-6, 6), 1}, {second + vec2(-7, 0), 2}};
    for (const Case& c : cases) {
        apart.Deselect();
        apart.PickEnd(&camera, c.click);
        EXPECT_TRUE(apart.IsSelected());
        EXPECT_EQ(apart.GetSelectMode(), c.mode) << c.click.x - first.x << " " << c.click.y - first.y;
    }
    // Both ends under the click: the one nearer the camera; at the same
    // distance neither wins.
    Tack stacked(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(1, 0, vec3(1, 0, 0)), 0.0f);
    stacked.PickEnd(&camera, first);
    EXPECT_EQ(stacked.GetSelectMode(), 1);
    Tack same(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(0, 0, vec3(1, 0, 0)), 0.0f);
    same.PickEnd(&camera, first);
    EXPECT_EQ(same.GetSelectMode(), 2);
    // Without a camera the tack is only selected.
    same.SetMode(0);
    same.PickEnd(nullptr, first);
    EXPECT_TRUE(same.IsSelected());

    // An avatar end whose collider changed its counts cannot be hit.
    Mesh collider;
    collider.SetGeometry({{-5, -5, 200}, {5, -5, 200}, {0, 5, 200}}, {0, 1, 2});
    const std::vector<const Mesh*> meshes{&collider};
    TackOnAvatar onAvatar(SolidParametricPoint(0, 0, vec3(1, 0, 0), 1, 3), garment.Point(0, 0, vec3(1, 0, 0)), 0);
    const vec2 avatarEnd = camera.ProjectToWindow(vec3(-5, -5, 200));
    onAvatar.PickEnd(&camera, avatarEnd, meshes);
    EXPECT_EQ(onAvatar.GetSelectMode(), 0);
    onAvatar.GetPairs()[0].mapSolidParamPoint.uiColMeshVertexCount = 4;
    onAvatar.PickEnd(&camera, avatarEnd, meshes);
    EXPECT_EQ(onAvatar.GetSelectMode(), 2);
}

TEST(TackLabels, OneLengthLabelPerValidPairWhileSelected)
{
    Garment garment(1);
    Library* library = Library::GetInstance();
    library->SetUnitCode(3); // centimetres, two decimals
    // (0, 0) to (10, 10) and (10, 0) to (0, 10): 14.14 mm each; a third
    // pair with an end off the mesh gets no label.
    Tack tack(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(0, 0, vec3(0, 0, 1)), 0.0f);
    tack.AddPair(garment.Point(0, 0, vec3(0, 1, 0)), garment.Point(0, 1, vec3(0, 0, 1)), 0.0f);
    tack.AddPair(garment.Point(0, 0, vec3(0, 1, 0)), garment.Point(0, 5, vec3(0, 0, 1)), 0.0f);
    EXPECT_TRUE(tack.GetLengthLabels2D().empty());
    tack.Select();
    const std::vector<TextLabel2D> labels = tack.GetLengthLabels2D();
    library->SetUnitCode(4);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, QStringLiteral("1.41"));
    EXPECT_FLOAT_EQ(labels[0].position.x, 5.0f);
    EXPECT_FLOAT_EQ(labels[0].position.y, 5.0f);
    EXPECT_EQ(labels[1].text, QStringLiteral("1.41"));
}

TEST(TackOnAvatarEnds, EditingAnEndClearsTheSimulationAndANullPatternIsAProgrammingError)
{
    Garment garment(1);
    InstalledController installed;
    TackOnAvatar onAvatar(SolidParametricPoint(0, 4, 1, 0.5f), garment.Point(0, 0, vec3(1, 0, 0)), 0.0f);
    onAvatar.SetAvatarEnd(2, 5, vec3(0.2f, 0.3f, 0.5f), 10, 8);
    const SolidParametricPoint& solid = onAvatar.GetPairs()[0].mapSolidParamPoint;
    EXPECT_FALSE(solid.bAvatarTaped);
    EXPECT_EQ(solid.uiColMeshIndex, 2u);
    EXPECT_EQ(solid.uiTriIndex, 5u);
    EXPECT_EQ(solid.uiColMeshTriangleCount, 10u);
    EXPECT_EQ(solid.uiColMeshVertexCount, 8u);
    onAvatar.SetClothEnd(garment.patterns[0].get(), 1, vec3(0, 1, 0));
    EXPECT_EQ(onAvatar.GetPairs()[0].mapClothParamPoint.GetTriangleIndex(), 1);
    EXPECT_EQ(installed.controller.clears, 2);

    QuilvanixTest::ExpectAssertions assertions;
    onAvatar.SetClothEnd(nullptr, 0, vec3(1, 0, 0));
    Tack tack(garment.Point(0, 0, vec3(1, 0, 0)), garment.Point(0, 1, vec3(1, 0, 0)), 0.0f);
    tack.SetEnd(0, nullptr, 0, vec3(1, 0, 0));
    ASSERT_EQ(assertions.Count(), 2);
    EXPECT_EQ(assertions.Failures()[0].source, "Source/PatternEditor/Basting");
    // Nothing changed and nothing was cleared.
    EXPECT_EQ(onAvatar.GetPairs()[0].mapClothParamPoint.GetTriangleIndex(), 1);
    EXPECT_EQ(tack.GetPairs()[0].mapParamPoint0.GetPattern(), garment.patterns[0].get());
    EXPECT_EQ(installed.controller.clears, 2);
}
