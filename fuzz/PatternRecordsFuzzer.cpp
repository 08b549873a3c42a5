// Reads the records of points, point lists, physical and dynamics properties,
// grading sizes, anchors, chalk points and resolution sets the way a garment
// load does, and their older stream forms. The first byte picks the kind; the
// rest is either the record's value-map byte form, or a script of damage
// applied to a valid record of that kind (keys removed or given another kind,
// NaN and infinite floats, indices out of range, lists of the wrong kind or
// length); for the stream kinds it is the stream itself, read with a version
// taken from the input. Nothing may crash, hang or trip an assertion, and
// what a reader accepted is written and read back.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

bool Finite(const vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A pattern of two triangles over a 10 × 10 square.
class FuzzPattern : public Shape2D, public IPatternPiece {
public:
    // The reader code sees each instance both as a Shape2D and, through GetPatternShape, as the
    // shape behind the IPatternPiece interface. The two are one object, so they share one
    // lifetime.
    FuzzPattern() { SetType(15); }
    Shape2D* GetPatternShape() override { return this; }
    unsigned int GetSelfIndex() const override { return selfIndex; }
    void SetSelfIndex(unsigned int index) override { selfIndex = index; }
    int GetTriangleCount() const override { return 2; }
    int GetMesh2DTriangleCount() const override { return 2; }
    // Refuses any triangle other than 0 and 1 and then leaves v as it was, so an index taken from
    // a damaged record cannot read past kTriangles.
    bool GetTriangleVertices(int triangle, int (&v)[3]) const override
    {
        if (triangle < 0 || triangle > 1)
            return false;
        for (int i = 0; i < 3; ++i)
            v[i] = kTriangles[triangle][i];
        return true;
    }
    int GetMesh2DVertexCount() const override { return 4; }
    // Indexes kCorners directly, so the vertex must be 0 to 3, the range that GetMesh2DVertexCount
    // announces.
    vec2 GetMesh2DPosition(int vertex) const override { return kCorners[vertex]; }
    int GetMesh3DVertexCount() const override { return 4; }
    vec3 GetMesh3DPosition(int vertex) const override { return vec3(kCorners[vertex].x, kCorners[vertex].y, 0); }
    // Finds the triangle under p and its corner weights. The incoming value of triangle is not
    // used as a hint. Outside the square triangle becomes -1 and abc keeps its old value, so a
    // caller must test triangle before using the weights.
    void LocateWithHint(const vec2& p, int& triangle, vec3& abc) const override
    {
        // The finite test is needed as well as the range tests: each comparison with NaN is false,
        // so a NaN coordinate would pass all four of them. Points on the border count as inside.
        if (!Finite(p) || p.x < 0 || p.y < 0 || p.x > 10 || p.y > 10) {
            triangle = -1;
            return;
        }
        // The diagonal from (0, 0) to (10, 10) splits the square, and points on it go to triangle
        // 0.
        triangle = p.x >= p.y ? 0 : 1;
        // The weights follow the corner order of kTriangles and add up to 1. For p = (6, 2)
        // triangle 0 gives (0.4, 0.4, 0.2), and 0.4 × (10, 0) + 0.2 × (10, 10) is (6, 2) again.
        // For p = (2, 6) triangle 1 gives (0.4, 0.2, 0.4).
        abc = triangle == 0 ? vec3(1 - p.x / 10, (p.x - p.y) / 10, p.y / 10)
                            : vec3(1 - p.y / 10, p.x / 10, (p.y - p.x) / 10);
    }
    bool IsRenderMeshFlagged() const override { return true; }
    PatternDynamicsProperties& GetDynamicsProperties() override { return dynamics; }
    float GetEdgeLength() const override { return 10.0f; }
    void SetEdgeLength(float) override {}
    QString GetGradingTableName() const override { return QString(); }

private:
    // Both triangles run counter-clockwise and share the edge between corners 0 and 2.
    // LocateWithHint has this corner order built into its formulas, so the two must change
    // together.
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    static constexpr vec2 kCorners[4] = {vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)};
    unsigned int selfIndex = 0;
    PatternDynamicsProperties dynamics;
};

// Three patterns for the records to refer to. The list holds plain pointers into owned, which
// keeps the patterns alive; as list is declared after owned, it is destroyed first and never
// outlives what it points to.
struct Garment {
    std::vector<std::unique_ptr<FuzzPattern>> owned;
    PatternList list;
    Garment()
    {
        for (int i = 0; i < 3; ++i) {
            // Each pattern has its own allocation, so its address stays the same when the vector
            // grows and the pointer put into the list stays valid.
            owned.push_back(std::make_unique<FuzzPattern>());
            list.push_back(owned.back().get());
        }
        // Until this call each pattern still has the selfIndex 0 it was built with, so it comes
        // after the last pattern is in the list.
        list.RenumberSelfIndex();
    }
};

// The order matters: the kinds below KindRecordCount are read from value maps, those from it on
// from streams. KindRecordCount is 9 and is also the value of the first stream kind, KindCount is
// 15. Adding or moving a kind changes which kind a given first byte picks, so stored inputs then
// exercise something else.
enum Kind {
    KindPoint,
    KindPointList,
    KindPhysical,
    KindDynamics,
    KindGrading,
    KindAnchor,
    KindSolidAnchor,
    KindChalkPoint,
    KindResolution,
    KindRecordCount,
    // Stream kinds: the input after the version byte is the stream.
    KindPointListStream = KindRecordCount,
    KindPresetStream,
    KindDynamicsStream,
    KindSolidStream,
    KindChalkStream,
    KindAnchorStream,
    KindCount
};

KqVariant Vec2Array(std::initializer_list<vec2> values)
{
    KqVariantArray a;
    for (const vec2& v : values)
        a.push_back(KqVariantFromVec2(v));
    return KqVariantFromArray(a);
}

// Lets Point write its own record, so the keys are those of the real writer. The point gets two
// size positions, p and p + (1, 2); for p = (3, 4) these are (3, 4) and (4, 6).
KqVariantMap PointRecord(const vec2& p)
{
    KqVariantMap map;
    Point point(p, false, 0, {p, p + vec2(1, 2)});
    point.Save(map);
    return map;
}

// Builds the undamaged record that ApplyScript starts from. Where a class can save itself its own
// Save is used, and keys are added by hand for contents the object was not given. KindResolution
// has no case of its own and is served by default, so a new record kind without a case would get a
// resolution set.
KqVariantMap ValidRecord(int kind, Garment& garment)
{
    KqVariantMap map;
    switch (kind) {
    case KindPoint: return PointRecord(vec2(3, 4));
    case KindPointList: {
        KqVariantArray points{KqVariantFromMap(PointRecord(vec2(1, 1))), KqVariantFromMap(PointRecord(vec2(2, 5)))};
        // ReadRecord takes the points out again under this same key, so the two must agree.
        KqVariantMapInsert(map, "listPoint", KqVariantFromList(points));
        return map;
    }
    case KindPhysical: {
        PatternPhysicalProperty property;
        property.listNonlinearSuK = {NonlinearStiffness(1.0f, 1.0f), NonlinearStiffness(1.5f, 2.0f)};
        property.listNonlinearBvK.resize(2);
        // Only the weft lengths are filled; the series is left without matching forces, so the
        // reader meets lists of unequal length even before any damage.
        property.mapRawData.fWeftLengthList = {1, 2, 3};
        property.Save(map);
        return map;
    }
    case KindDynamics: {
        PatternDynamicsProperties dynamics;
        dynamics.Save(map);
        // Two entries, as many as the resolutions 0 and 1 that ReadRecord loads with, and the
        // second one is negative.
        KqVariantMapInsert(map, "arrAdditionalCollisionThicknessArray",
                           KqVariantFromArray({KqVariantFromFloat(2.0f), KqVariantFromFloat(-1.0f)}));
        return map;
    }
    case KindGrading: {
        KqGradingRuleData data;
        data.SetDefaultSize(QStringLiteral("M"));
        data.SetGradingList({QStringLiteral("S"), QStringLiteral("M")});
        data.Save(map);
        // The lists put in by hand disagree on purpose in length: two size names, S and L, against
        // one visibility flag and one colour. The default size M is not among these names either.
        KqVariantArray names;
        AppendValueArrayString(names, QStringLiteral("S"));
        AppendValueArrayString(names, QStringLiteral("L"));
        KqVariantMapInsert(map, "KqGradingItem_GradingList", KqVariantFromList(names));
        KqVariantMapInsert(map, "KqGradingItem_VisibleList", KqVariantFromArray({KqVariantFromBool(false)}));
        KqVariantMapInsert(map, "KqGradingItem_ColorList", KqVariantFromArray({KqVariantFromVec4(vec4(1, 0, 0, 1))}));
        return map;
    }
    case KindAnchor: {
        // The weights add up to 1, and the point sits on the second pattern, so its record refers
        // to something other than the first entry of the list.
        ParametricPoint point(garment.owned[1].get(), 0, vec3(0.2f, 0.3f, 0.5f));
        point.Save(map);
        return map;
    }
    case KindSolidAnchor: {
        SolidParametricPoint point(1, 2, 3, 0.5f);
        point.Save(map);
        return map;
    }
    case KindChalkPoint: {
        ParametricChalkPoint point(garment.owned[0].get(), vec2(2, 1), 0, vec3(0.5f, 0.3f, 0.2f), false, 0);
        point.Save(map);
        return map;
    }
    default: {
        ResGarmentData set(QStringLiteral("Custom_1"));
        // All three patterns get an entry, but only the first has an edge length of its own and
        // only the third a collision thickness, so entries with and without such values occur in
        // one record.
        for (auto& pattern : garment.owned)
            set.AddEntry(pattern->GetID());
        set.SetPatternEdgeLength(garment.owned[0]->GetID(), 5.0f);
        set.SetPatternCollisionThickness(garment.owned[2]->GetID(), 3.0f);
        set.Save(map, garment.list);
        KqVariantMap avatar;
        KqVariantMapInsert(avatar, "uiAvatarIndex", KqVariantFromUInt(0));
        KqVariantMapInsert(avatar, "fSkinOffset", KqVariantFromFloat(1.0f));
        KqVariantMapInsert(map, "listAvatarProperty", KqVariantFromList({KqVariantFromMap(avatar)}));
        return map;
    }
    }
}

// Maps a script byte to a float that readers tend to mishandle. 3.0e38 is still finite but
// overflows to infinity as soon as it is doubled. The default branch takes the bytes whose
// remainder is 5, so 5 gives -95 and 251 gives 151.
float OddFloat(uint8_t arg)
{
    switch (arg % 6) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return 3.0e38f;
    case 4: return -1.0f;
    default: return static_cast<float>(arg) - 100.0f;
    }
}

// Bytes below 128 give 0 to 5, which for a garment of three patterns is partly valid and partly
// just past the end. The others count down from the largest value: 128 gives 0xFFFFFFFF and 255
// gives 0xFFFFFF80, which read as signed numbers are -1 and -128.
unsigned int OddIndex(uint8_t arg)
{
    return arg < 128 ? arg % 6u : 0xFFFFFFFFu - (arg - 128u);
}

// Removes the key first, so that one entry with the new kind remains whatever an insert does with
// a key that is already there.
void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// Damage to one key of the record (or of a map nested in one of its lists).
void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    // Each step takes two bytes, an operation and an argument; a single byte left at the end is
    // ignored.
    for (size_t i = 0; i + 1 < size; i += 2) {
        // The names are copied afresh for each step, as the step before may have removed a key.
        // The copy also keeps the reference key valid while Replace takes that entry out of the
        // map.
        std::vector<std::string> keys;
        for (const auto& entry : map.GetEntries())
            keys.push_back(entry.first);
        // An empty map leaves nothing to damage, and the remainder by keys.size() below would
        // divide by zero.
        if (keys.empty())
            return;
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        // The argument picks the key and also shapes the new value. With ten keys the bytes 2 and
        // 7 replace key 7 by OddFloat(7), which is infinity, since 7 % 6 is 1.
        const std::string& key = keys[arg % keys.size()];
        switch (op % 9) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromByteArray("x", 1)); break;
        case 2: Replace(map, key, KqVariantFromFloat(OddFloat(arg))); break;
        case 3: Replace(map, key, KqVariantFromUInt(OddIndex(arg))); break;
        case 4:
            Replace(map, key, KqVariantFromList({KqVariantFromFloat(1.0f), KqVariantFromFloat(OddFloat(arg))}));
            break;
        // Three positions where PointRecord writes two. The first and last each carry an odd
        // float, taken from arg and from half of it, so the two can differ: 2 gives minus infinity
        // and plus infinity.
        case 5: Replace(map, key, Vec2Array({vec2(OddFloat(arg), 1), vec2(2, 2), vec2(3, OddFloat(arg / 2))})); break;
        // The cast makes the upper half of the byte range negative, so 200 becomes -56.
        case 6: Replace(map, key, KqVariantFromInt(static_cast<int8_t>(arg))); break;
        case 7: Replace(map, key, KqVariantFromVec3(vec3(OddFloat(arg), 0.5f, -0.5f))); break;
        default: {
            // The first map of a list gets the same treatment, one level down.
            KqVariantArray elements;
            // If the chosen key holds no list, or an empty one, the step changes nothing.
            if (!KqVariantMapGetList(map, key, elements) || elements.empty())
                break;
            KqVariantMap element;
            if (!elements[0].toMap(element))
                break;
            // One nested step whose operation is arg / 9. For arg 72 that is 8, which asks to go
            // down yet again with the same two bytes. The recursion still ends, because each call
            // works on a map one level deeper and stops where no list of maps is left.
            const uint8_t nested[2] = {static_cast<uint8_t>(arg / 9), arg};
            ApplyScript(element, nested, 2);
            // Both element and elements are copies, so the damaged map has to be packed back into
            // the list, and the list into the map, for the step to have an effect.
            elements[0] = KqVariantFromMap(element);
            Replace(map, key, KqVariantFromList(elements));
            break;
        }
        }
    }
}

// What must hold for a point after any input: it has at least one size, and its current position
// and all size positions are finite.
void CheckPoint(const Point& point)
{
    Check(point.GetSizeCount() >= 1);
    Check(Finite(point.GetPosition2D()));
    for (const vec2& s : point.GetSizePositions())
        Check(Finite(s));
}

// Loads the record into a fresh object of its kind, calls the methods that depend on the loaded
// state, then saves. Most kinds are loaded again from that and compared by counts only, since a
// reader may correct values it does not accept. KindResolution is handled by default.
void ReadRecord(int kind, const KqVariantMap& record, Garment& garment)
{
    switch (kind) {
    case KindPoint: {
        // Starts from a finite position, because CheckPoint asks for finite coordinates even when
        // the record supplies none.
        Point point(vec2(1, 1), false);
        point.Load(record, 300, nullptr);
        CheckPoint(point);
        // The valid record has two sizes, so 7 is past its end. The call comes before Save, so the
        // point is also written in the state this leaves behind.
        point.SelectSize(7);
        KqVariantMap saved;
        point.Save(saved);
        Point again;
        again.Load(saved, 300, nullptr);
        Check(again.GetSizeCount() == point.GetSizeCount());
        break;
    }
    case KindPointList: {
        KqVariantArray elements;
        // The result is not looked at: a record whose list is gone or of another kind goes through
        // the same calls.
        KqVariantMapGetList(record, "listPoint", elements);
        PointList points(true);
        points.Load(elements, 300, nullptr);
        // Goes over the same elements a second time, with whatever number of points Load has kept.
        points.LoadPositions(elements);
        // Includes the first and the last point, where one of the neighbours does not exist within
        // the list.
        for (size_t i = 0; i < points.size(); ++i) {
            points.GetNextGradedPoint(points[i]);
            points.GetPreviousPoint(points[i]);
        }
        points.SelectSizeForAll(2);
        KqVariantArray saved;
        points.Save(saved);
        Check(saved.size() == points.size());
        break;
    }
    case KindPhysical: {
        PatternPhysicalProperty property;
        property.Load(record);
        Check(std::isfinite(property.fSuK) && std::isfinite(property.fDensity));
        // The stiffness ratios may stay level from one entry to the next but must not fall: 1, 2,
        // 2 passes and 2, 1 does not. An empty list or a single entry has nothing to compare.
        for (size_t i = 1; i < property.listNonlinearSuK.size(); ++i)
            Check(!(property.listNonlinearSuK[i].fStiffnessRatio < property.listNonlinearSuK[i - 1].fStiffnessRatio));
        KqVariantMap saved;
        property.Save(saved);
        PatternPhysicalProperty again;
        again.Load(saved);
        Check(again.listNonlinearHK.size() == property.listNonlinearHK.size());
        Check(again.mapRawData.fBiasForceList.size() == property.mapRawData.fBiasForceList.size());
        break;
    }
    case KindDynamics: {
        PatternDynamicsProperties dynamics;
        // One object takes all four loads in turn, so each starts from what the one before left
        // behind, and the check after the loops sees the state after the last.
        for (int resolution : {0, 1})
            for (bool garmentPattern : {true, false})
                dynamics.Load(garment.owned[0]->GetID(), record, resolution, garmentPattern);
        Check(std::isfinite(dynamics.fAdditionalCollisionThickness));
        break;
    }
    case KindGrading: {
        KqGradingRuleData data;
        data.Load(record);
        // Asks for a colour for each size, also where the record holds fewer colours than names,
        // as the valid one does.
        for (int i = 0; i < data.GetSizeCount(); ++i)
            data.GetColorAt(i);
        // Hands the list the reader accepted back to the setter, which must cope with the length
        // it has.
        data.SetVisibleList(data.GetVisibleList());
        KqVariantMap saved;
        data.Save(saved);
        KqGradingRuleData again;
        again.Load(saved);
        Check(again.GetSizeCount() == data.GetSizeCount());
        break;
    }
    case KindAnchor: {
        // The first pass looks the pattern up during Load, the second puts that off to
        // ResolveDeferredPattern. The calls after it run in both passes, also when no pattern was
        // found; only Save is kept for a point that has one.
        for (bool defer : {false, true}) {
            ParametricPoint point;
            point.Load(record, 300, garment.list, 1, defer, true);
            if (defer)
                point.ResolveDeferredPattern(garment.list);
            point.Relocate();
            point.GetPosition3D();
            point.GetNormal3D();
            point.IsUsable();
            if (point.GetPattern()) {
                KqVariantMap saved;
                point.Save(saved);
            }
        }
        break;
    }
    case KindSolidAnchor: {
        SolidParametricPoint point;
        point.Load(record, 300, true);
        point.GetPosition3D({}, {});
        KqVariantMap saved;
        point.Save(saved);
        break;
    }
    case KindChalkPoint: {
        // The valid record was made on the first pattern, but here it is loaded for the third, so
        // the position and attachment must hold up on a pattern the record was not written for.
        ParametricChalkPoint point(record, 300, garment.owned[2].get());
        CheckPoint(point);
        point.IsOnMesh();
        Check(Finite(point.GetPosition3D()));
        // Runs after the position check and before Save, so what is written is the point as the
        // update leaves it.
        point.UpdateMeshAttachment(garment.owned[2]->GetWorldMatrix());
        KqVariantMap saved;
        point.Save(saved);
        break;
    }
    default: {
        ResGarmentData set;
        set.Load(record, garment.list);
        set.GetDescription();
        KqVariantMap saved;
        set.Save(saved, garment.list);
        ResGarmentData again;
        again.Load(saved, garment.list, {});
        // Loading what was saved may drop entries but must not invent any.
        Check(again.GetPatternEntries().size() <= set.GetPatternEntries().size());
        break;
    }
    }
}

void ReadStream(int kind, const uint8_t* data, size_t size, Garment& garment)
{
    // The version byte has to exist, and size - 1 would wrap to a huge length for an empty input.
    if (size == 0)
        return;
    // The version: 0 to 127 as they are, 128 to 255 as 200 to 327, which
    // holds every boundary of the readers.
    const int version = data[0] < 128 ? data[0] : 200 + (data[0] - 128);
    // The stream reads straight from the input buffer without a copy. The const_cast is harmless
    // because the mode is read-only. With only a version byte the length is zero, which some C
    // libraries refuse; the null test then ends the input.
    FILE* file = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
    if (file == nullptr)
        return;
    switch (kind) {
    case KindPointListStream: {
        PointList points(true);
        points.ReadStream(file, version, nullptr);
        for (const Point* p : points)
            Check(p->GetSizeCount() >= 1);
        break;
    }
    case KindPresetStream: {
        PatternPhysicalProperty property;
        // The two lowest bits of the version byte also serve as options here, as they do for other
        // kinds below, so the options are tied to the version. Byte 3, for instance, passes a name
        // and true.
        property.ReadLegacyStream(file, (data[0] & 1) ? QStringLiteral("Name.PSP") : QString(), (data[0] & 2) != 0);
        break;
    }
    case KindDynamicsStream: {
        PatternDynamicsProperties dynamics;
        PatternPhysicalProperty fabric;
        dynamics.ReadLegacyStream(file, version, &fabric);
        // The reader is given the fabric by pointer and can write to it, so the fabric is checked
        // too, not just the dynamics object.
        Check(std::isfinite(fabric.fBuK));
        break;
    }
    case KindSolidStream: {
        SolidParametricPoint point;
        point.ReadStream(file, version, (data[0] & 1) != 0);
        break;
    }
    case KindChalkStream: {
        // The constructor itself does the reading, so the point must be usable at once, however
        // short the stream was.
        ParametricChalkPoint point(file, version, garment.list, data[0] % 4);
        CheckPoint(point);
        point.GetPosition3D();
        break;
    }
    default: {
        ParametricPoint point;
        point.ReadStream(file, version, garment.list, data[0] % 4, (data[0] & 4) != 0, true);
        point.Relocate();
        point.GetPosition3D();
        break;
    }
    }
    // All cases leave the switch with break and arrive here; a return inside one would leak the
    // stream on every such input.
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quilvane::RegisterDocumentElementKinds();
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    // For example, first byte 20 gives 20 % 15 = 5, an anchor record, and 24 gives 9, a point list
    // stream.
    const int kind = data[0] % KindCount;
    // Built anew for each input, so changes a reader makes to a pattern cannot carry over and a
    // failing input can be replayed alone.
    Garment garment;
    if (kind >= KindRecordCount) {
        ReadStream(kind, data + 1, size - 1, garment);
        return 0;
    }
    KqVariantMap record;
    // Bytes that form a value map are used as the record itself; otherwise the same bytes serve as
    // the damage script. The assignment discards anything a failed parse left in record. An input
    // of one byte tests the valid record without damage.
    if (size < 2 || !KqVariantMapFromBytes(record, data + 1, size - 1)) {
        record = ValidRecord(kind, garment);
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }
    ReadRecord(kind, record, garment);
    return 0;
}
