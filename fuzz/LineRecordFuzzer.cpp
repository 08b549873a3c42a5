// Reads a line record the way a document load does, then uses the line the
// way the shape and the editor tools do. The input is either a value map's
// byte form (the record itself), or, when the bytes do not parse as a map, a
// script of damage applied to a valid record of one of the five line types:
// keys removed or given the wrong kind, indices out of range, NaN and
// infinite floats, control-point counts and lists that disagree, mesh-point
// lists of unequal lengths. Nothing may crash, hang or trip an assertion;
// a record the line accepts must be written and read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/Notch.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// The braces zero all nine elements, then 0, 4 and 8 set the diagonal, which is the same in row or
// column order.
mat3 Identity()
{
    mat3 m{};
    m[0] = m[4] = m[8] = 1.0f;
    return m;
}

// Valid outline indices are 0 to 5. OddIndex is built around this count, so a change here shifts
// which of its results are out of range.
constexpr unsigned int kPointCount = 6;

// A valid record of the given type over the six outline points.
KqVariantMap ValidRecord(int type)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "iLineType", KqVariantFromInt(type));
    KqVariantMapInsert(map, "uiLineGID", KqVariantFromUInt(3));
    // Start 0 and end 3 are the outline points at (0, 0) and (30, 5) that the entry point creates;
    // the control points below lie between them in x.
    KqVariantMapInsert(map, "uiStartPointIndex", KqVariantFromUInt(0));
    KqVariantMapInsert(map, "uiEndPointIndex", KqVariantFromUInt(3));
    // The control data depends on the type: 0 has none, 1 a single head position, 2 and 3 three
    // listed points, and 4 one listed point.
    if (type == 1)
        KqVariantMapInsert(map, "v2HeadCtrlPointPos", KqVariantFromVec2(vec2(15, 20)));
    if (type >= 2) {
        const std::vector<vec2> controls =
            type == 4 ? std::vector<vec2>{vec2(15, 15)} : std::vector<vec2>{vec2(5, 10), vec2(15, 12), vec2(25, 10)};
        KqVariantArray points;
        for (const vec2& c : controls) {
            KqVariantMap point;
            KqVariantMapInsert(point, "v2Position", KqVariantFromVec2(c));
            KqVariantMapInsert(point, "bHandleBinded", KqVariantFromBool(true));
            KqVariantMapInsert(point, "arrPointSizeSpec",
                               KqVariantFromArray({KqVariantFromVec2(c), KqVariantFromVec2(c + vec2(1, 1))}));
            points.push_back(KqVariantFromMap(point));
        }
        // The count is stored apart from the list and agrees with it here. ApplyScript can change
        // either one alone to make them disagree.
        KqVariantMapInsert(map, "uiCtrlPointCnt", KqVariantFromUInt(static_cast<unsigned int>(controls.size())));
        KqVariantMapInsert(map, "listPoint", KqVariantFromList(points));
    }
    KqVariantArray mesh;
    for (unsigned int i = 0; i < 4; ++i) {
        KqVariantMap meshPoint;
        KqVariantMapInsert(meshPoint, "uiMeshPointIndex", KqVariantFromUInt(i));
        KqVariantMapInsert(meshPoint, "bMeshEdgeList", KqVariantFromBool(true));
        mesh.push_back(KqVariantFromMap(meshPoint));
    }
    KqVariantMapInsert(map, "listMeshPoint", KqVariantFromList(mesh));
    KqVariantMapInsert(map, "arrSpringIndex", KqVariantFromArray({KqVariantFromUInt(1), KqVariantFromUInt(2)}));
    KqVariantMapInsert(map, "bRubberBand", KqVariantFromBool(true));
    KqVariantMapInsert(map, "fRubberBandK", KqVariantFromFloat(5000.0f));
    KqVariantMapInsert(map, "fRubberBandRatio", KqVariantFromFloat(0.9f));
    KqVariantMap pin;
    KqVariantMapInsert(pin, "fAlpha", KqVariantFromFloat(0.5f));
    KqVariantMapInsert(pin, "uiGroupIndex", KqVariantFromUInt(4));
    KqVariantMapInsert(map, "listPin", KqVariantFromList({KqVariantFromMap(pin)}));
    KqVariantMap notch;
    KqVariantMapInsert(notch, "fAlpha", KqVariantFromFloat(0.4f));
    KqVariantMapInsert(map, "listNotch", KqVariantFromList({KqVariantFromMap(notch)}));
    KqVariantMapInsert(map, "bSeamTaping", KqVariantFromBool(true));
    KqVariantMapInsert(map, "iSideRadiusPercent", KqVariantFromInt(60));
    KqVariantMapInsert(map, "iDoubleSide", KqVariantFromInt(1));
    KqVariantMapInsert(map, "fSeamTapingWidth", KqVariantFromFloat(12.0f));
    return map;
}

// A script byte selects a key by position, so reordering or inserting keys changes what an
// existing input does. The list also holds keys that ValidRecord does not write, such as
// arrNotchAlpha and measure2D, so that a script can add them.
const char* const kKeys[] = {"iLineType",       "uiLineGID",          "uiStartPointIndex",
                             "uiEndPointIndex", "v2HeadCtrlPointPos", "uiCtrlPointCnt",
                             "listPoint",       "listMeshPoint",      "arrSpringIndex",
                             "bRubberBand",     "fRubberBandK",       "fRubberBandRatio",
                             "listPin",         "arrNotchAlpha",      "listNotch",
                             "bSeamTaping",     "iAvatarTapeIndex",   "iSideRadiusPercent",
                             "iDoubleSide",     "fSeamTapingWidth",   "mapSeamTapingFabric",
                             "measure2D"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

// Besides NaN and the infinities this gives 3.0e38, which is finite but overflows when doubled,
// and a denormal. The default case is reached for arg % 6 == 5 and gives plain values from -95
// (arg 5) to 151 (arg 251).
float OddFloat(uint8_t arg)
{
    switch (arg % 6) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return 3.0e38f;
    case 4: return -1.0e-40f;
    default: return static_cast<float>(arg) - 100.0f;
    }
}

// The lower half of the byte range gives 0 to 9, so both valid indices and ones just past the six
// points. The upper half counts down from the largest unsigned value: 128 gives 0xFFFFFFFF and 255
// gives 0xFFFFFF80.
unsigned int OddIndex(uint8_t arg)
{
    return arg < 128 ? arg % 10u : 0xFFFFFFFFu - (arg - 128u);
}

// The old entry is removed first, so the result does not depend on how an insert treats a key that
// is already present.
void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// Rewrites the first control-point map or mesh-point map of a list.
void EditListElement(KqVariantMap& map, const char* listKey, uint8_t arg, bool meshPoint)
{
    KqVariantArray elements;
    if (!KqVariantMapGetList(map, listKey, elements) || elements.empty())
        return;
    KqVariantMap element;
    // The same arg picks the element and the edit. With three control points, element 0 gets an
    // odd position, element 1 an odd size list and element 2 is erased; once the list has another
    // length the pairing changes.
    const size_t at = arg % elements.size();
    if (!elements[at].toMap(element))
        return;
    if (meshPoint) {
        KqVariantMapRemove(element, arg % 2 ? "bMeshEdgeList" : "uiMeshPointIndex");
    } else if (arg % 3 == 0) {
        // Dividing by 3 frees the float choice from the branch choice: here arg is a multiple of
        // 3, so arg % 6 could only be 0 or 3, while arg / 3 reaches all six cases.
        Replace(element, "v2Position", KqVariantFromVec2(vec2(OddFloat(arg / 3), 1.0f)));
    } else if (arg % 3 == 1) {
        // The array holds one float where a valid record has a vec2 for each size, so both the
        // kind and the length are wrong.
        Replace(element, "arrPointSizeSpec", KqVariantFromArray({KqVariantFromFloat(OddFloat(arg))}));
    } else {
        // uiCtrlPointCnt is left as it was, so the list becomes shorter than its count. The early
        // return is needed because at no longer names this element, and may be past the end.
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(at));
        Replace(map, listKey, KqVariantFromList(elements));
        return;
    }
    elements[at] = KqVariantFromMap(element);
    Replace(map, listKey, KqVariantFromList(elements));
}

// The script is a run of byte pairs, operation then argument; a lone last byte is ignored. Edits
// add up, each working on the record the earlier ones left. The pair 0, 6 removes listPoint, for
// example.
void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        const std::string key = kKeys[arg % kKeyCount];
        switch (op % 12) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromByteArray("x", 1)); break;
        case 2: Replace(map, "uiStartPointIndex", KqVariantFromUInt(OddIndex(arg))); break;
        case 3: Replace(map, "uiEndPointIndex", KqVariantFromUInt(OddIndex(arg))); break;
        case 4: Replace(map, "uiCtrlPointCnt", KqVariantFromUInt(arg < 200 ? arg % 8u : 0xFFFFFFFFu)); break;
        // The cast makes the type signed, so negative types occur too: 200 becomes -56.
        case 5: Replace(map, "iLineType", KqVariantFromInt(static_cast<int8_t>(arg))); break;
        case 6: {
            const char* floats[] = {"fRubberBandK", "fRubberBandRatio", "fSeamTapingWidth"};
            Replace(map, floats[arg % 3], KqVariantFromFloat(OddFloat(arg / 3)));
            break;
        }
        case 7: EditListElement(map, "listPoint", arg, false); break;
        case 8: EditListElement(map, "listMeshPoint", arg, true); break;
        case 9:
            Replace(map, "arrNotchAlpha",
                    KqVariantFromArray({KqVariantFromFloat(OddFloat(arg)), KqVariantFromFloat(0.5f)}));
            break;
        case 10: {
            // The first notch has the right kinds but an odd position and any type from 0 to 255;
            // the second stores fAlpha as an int. listPin then gets plain ints where maps are
            // expected.
            KqVariantMap notch;
            KqVariantMapInsert(notch, "fAlpha", KqVariantFromFloat(OddFloat(arg)));
            KqVariantMapInsert(notch, "uiNotchType", KqVariantFromUInt(arg));
            KqVariantMap other;
            KqVariantMapInsert(other, "fAlpha", KqVariantFromInt(arg));
            Replace(map, "listNotch", KqVariantFromList({KqVariantFromMap(notch), KqVariantFromMap(other)}));
            Replace(map, "listPin", KqVariantFromList({KqVariantFromInt(arg), KqVariantFromInt(2)}));
            break;
        }
        default:
            // The percentage runs from -1280 to 1270, far outside the 60 of a valid record.
            Replace(map, "iSideRadiusPercent", KqVariantFromInt(static_cast<int8_t>(arg) * 10));
            Replace(map, "v2HeadCtrlPointPos", KqVariantFromVec2(vec2(OddFloat(arg), 0)));
            break;
        }
    }
}

// What the shape and the tools ask of a line after loading it.
void Exercise(Line& line, const PointList& points)
{
    const mat3 identity = Identity();
    // Sampling comes first because the lengths computed next are checked against the number of
    // curve points.
    line.SampleCurve();
    line.UpdateCumulativeLengths(identity);
    Check(line.GetCumulativeLengths().size() == line.GetCurvePoints().size() || line.GetCurvePoints().empty());

    // The list only borrows the line, which is a local variable of the entry point and must not be
    // deleted here. It is emptied again before it goes out of scope.
    LineList list;
    list.push_back(&line);
    list.UpdateOutlineParameters(identity);
    list.UpdateLineIndices();
    // This also fails if either end is NaN, since the comparison is then false.
    Check(line.GetOutlineStart() <= line.GetOutlineEnd());
    list.clear();

    vec2 nearest(0, 0);
    float parameter = 0.0f;
    // The values cover both ends and the inside of 0 to 1, and lie beyond it on either side.
    for (float t : {-0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f}) {
        line.EvaluateAt(t);
        line.GetNormalAt(t);
        line.GetTangentAt(t);
        line.GetSegmentDirection(t, true);
        line.GetSampledPointAt(t);
        line.GetInterpolatedNormalAt(t);
    }
    line.ToOutlineParameter(0.3f);
    line.GetOutlineParameterNearest(vec2(7, 3));
    line.GetLength(identity);
    line.GetNearestPoint(vec2(12, 40), nearest, parameter);
    std::vector<vec2> pieces;
    line.GetSegmentsBetween(0.2f, 0.7f, pieces);
    // The range is reversed here, start after end, and pieces still holds what the first call left
    // in it.
    line.GetSegmentsBetween(0.9f, 0.1f, pieces);
    line.UpdateSampledSizePositions();
    line.UpdateControlPointSizePositions();
    std::vector<vec2> shapePoints;
    line.CollectShapePoints(shapePoints);
    if (line.GetType() != 0)
        line.GetCurveHandlePositions(shapePoints);
    if (line.GetType() == 2) {
        unsigned int span = 0;
        line.FindControlPointSpan(vec2(10, 10), span);
    }

    // The probe is a vertical segment at x = 5 from y = -20 to 40. It crosses an undamaged
    // straight line from (0, 0) to (30, 5) at about y = 0.83. Its end points are declared before
    // it, so they outlive it.
    Point a(vec2(5, -20), false);
    Point b(vec2(5, 40), false);
    Line probe(&a, &b, false, ElementOrigin());
    LineParameterSet split;
    line.IntersectWithLine(&probe, identity, identity, split);
    // The roles are swapped, so the line under test is met both as the caller and as the argument.
    // Both calls use the same split set, which is passed on again below.
    probe.IntersectWithLine(&line, identity, identity, split);
    line.IntersectsLine(&probe, identity, identity);
    line.TouchesLine(&probe, identity, identity);
    line.OverlapsLine(&probe, identity);
    vec2 hit(0, 0);
    line.RayCrossing(vec2(-10, 5), vec2(0, 5), hit);
    line.LineCrossing(vec2(-10, 5), vec2(0, 5), hit);
    bool touched = false;
    line.CountHorizontalCrossings(vec2(40, 5), touched);
    line.CountVerticalCrossings(vec2(10, 50), touched);
    vec2 low(0, 0), high(0, 0);
    line.GetBoundingBox(low, high, identity, vec2(0, 0), vec2(1, 1), false, false);
    line.IsNearlyStraight();
    line.IsParameterNearPoint(identity, 0.5f);
    // Quadratic in the sample count: only on lines of a drawable size.
    if (line.GetCurvePoints().size() < 400) {
        line.IsSelfIntersecting();
        int sharp = -1;
        line.FindSharpestSample(0.0f, 1.0f, sharp);
        line.AddSplitParametersNearPoint(1, 0.3f, 0.8f, split);
        line.AddSplitParametersNearPoint(1, 0.8f, 0.2f, split);
    }
    for (Notch* notch : line.GetNotches())
        notch->GetPosition2D();

    // ValidRecord numbers its mesh points 0 to 3, but these lists have three entries, so index 3
    // has no position here even in an undamaged record.
    const std::vector<vec3> mesh3{vec3(0, 0, 0), vec3(3, 4, 0), vec3(6, 8, 1)};
    const std::vector<vec2> mesh2{vec2(0, 0), vec2(3, 4), vec2(6, 8)};
    line.UpdateMeshPointRatios(mesh3, mesh2, identity);
    // Two of the distances lie within 0 to 6, the value passed as the second argument, and two
    // outside it. Each radius found is fed into the angle call.
    for (float across : {0.0f, 3.0f, 12.0f, -1.0f}) {
        const float radius =
            Line::GetSideProfileRadius(across, 6.0f, line.GetDoubleSide(), line.GetSideRadiusPercent());
        Line::GetSideProfileAngle(across, 6.0f, radius, line.GetDoubleSide(), line.GetSideRadiusPercent());
    }

    // What was accepted is written and read back.
    KqVariantMap saved;
    line.SaveToRecord(saved);
    // The copy is read with the same version and outline points but its own counter, leaving the
    // caller's untouched. Only success, type and control-point count are compared, not positions
    // or other values.
    Line again;
    unsigned int counter = 1;
    Check(again.LoadFromRecord(saved, 300, points, 1, counter));
    Check(again.GetType() == line.GetType());
    Check(again.GetControlPoints().size() == line.GetControlPoints().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    // The size is tested first, so data is not read for an empty input. A failed parse may have
    // left entries in record; the assignment below replaces them all.
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        // The first byte chooses the type, 7 giving type 2, and the script starts at the second.
        // An empty input uses an undamaged type 0 record.
        record = ValidRecord(size > 0 ? data[0] % 5 : 0);
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }

    // Declared before line, so the line is destroyed first, while the points it refers to still
    // exist.
    PointList points(true);
    for (unsigned int i = 0; i < kPointCount; ++i)
        points.push_back(new Point(vec2(static_cast<float>(i) * 10.0f, static_cast<float>(i % 2) * 5.0f), false));
    // Point 0 gets three size positions while the control points of a valid record have two, so
    // the line meets points with different numbers of sizes.
    points[0]->SetSizePositions({vec2(0, 0), vec2(1, 0), vec2(2, 0)});
    // Numbering comes after the last push_back so that it covers all six points before the record
    // refers to them by index.
    points.UpdatePointIndices();

    unsigned int counter = 1;
    Line line;
    // A refused record simply ends the run; the line is used only after a successful load.
    if (line.LoadFromRecord(record, 300, points, 1, counter))
        Exercise(line, points);
    return 0;
}
