// Reads a shape record the way a document load does, then uses the shape the
// way the editor does. The input is either a value map's byte form (the
// record itself), or, when the bytes do not parse as a map, a script of
// damage applied to a valid record (of a plain shape, a hole with curves and
// thick lines, or a chalk shape): keys removed or given the wrong kind, line
// and thick-line indices out of range, NaN and infinite numbers, singular
// matrices, bending-wing indices that overflow with the offset, lists that
// lose or repeat entries. Nothing may crash, hang or trip an assertion; a
// record the shape refuses leaves it unchanged, and one it accepts is written
// and read back.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

mat3 Matrix(float m0, float m1, float m3, float m4, float m6, float m7)
{
    mat3 m{};
    m[0] = m0;
    m[1] = m1;
    m[3] = m3;
    m[4] = m4;
    m[6] = m6;
    m[7] = m7;
    m[8] = 1.0f;
    return m;
}

// A pattern as the shapes see it.
class FuzzPattern : public Shape2D {
public:
    FuzzPattern() { ResetState(false, 15); }
    bool IsPattern() const override { return true; }
    Shape2D* GetOwnerPattern() const override { return const_cast<FuzzPattern*>(this); }
};

// Kind 0: a plain square; 1: a hole with a Bezier side, thick lines and a
// partial fabric; 2: a chalk shape.
KqVariantMap ValidRecord(int kind, FuzzPattern* pattern)
{
    Shape2D shape;
    if (kind == 2)
        shape.ResetState(false, 31);
    if (kind == 1) {
        const std::vector<vec2> positions{vec2(0, 0),  vec2(10, 20),  vec2(40, 20),
                                          vec2(50, 0), vec2(50, -30), vec2(0, -30)};
        shape.BuildFromPoints(positions, {0, 3, 3, 0, 0, 0}, pattern, true, true, false);
        LineList& lines = shape.GetLineList();
        shape.GetDecorStitches().push_back(new ThickParametricLine(&shape, lines[0], lines[1], 0.25f, 0.5f, 3));
        shape.GetOuterSeamAllowanceLines().push_back(new ThickParametricLine(&shape, lines[2], lines[2], 0, 1, 13));
        shape.GetInstructionLines().push_back(new ThickParametricLine(&shape, lines[3], lines[3], 0.1f, 0.9f, 14));
        shape.SyncOwningCopies();
        shape.SetPartialFabric(std::make_shared<Fabric>());
        shape.GetBendingWingIndices() = {3, 7, 11};
        shape.SetLocalMatrix(Matrix(0, 1, -1, 0, 5, 6));
    } else {
        shape.BuildPolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)}, pattern, true, false, false);
    }
    KqVariantMap record;
    shape.SaveShape2DRecord(record);
    return record;
}

const char* const kKeys[] = {"bHole",
                             "bRenderFolded",
                             "fInnerBKScale",
                             "fInnerRestSineAngle",
                             "bShowStyleLine",
                             "arrBWIndex",
                             "mapTransformer2D",
                             "listPoint",
                             "listLine",
                             "listDecorStitch",
                             "listOuterPuckering",
                             "fSketchThickness",
                             "mapSketchColor",
                             "v4SketchColor",
                             "enSketchLineType",
                             "bCommentPointingShape",
                             "uiCommentIndex",
                             "bPartialPropertyExist",
                             "mapPartialFabric",
                             "measure2D",
                             "listOuterSeamAllowanceLine",
                             "listInstructionLine"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);
const char* const kThickKeys[] = {"listDecorStitch", "listOuterSeamAllowanceLine", "listInstructionLine"};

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

unsigned int OddIndex(uint8_t arg)
{
    return arg < 128 ? arg % 10u : 0xFFFFFFFFu - (arg - 128u);
}

void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// Edits one map entry of a list; op picks drop, repeat or a key rewrite.
template <typename Edit>
void EditList(KqVariantMap& map, const char* listKey, uint8_t arg, Edit edit)
{
    KqVariantArray entries;
    if (!KqVariantMapGetList(map, listKey, entries) || entries.empty())
        return;
    const size_t at = arg % entries.size();
    if (arg % 5 == 0) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (arg % 5 == 1) {
        entries.push_back(entries[at]);
    } else {
        KqVariantMap entry;
        if (!entries[at].toMap(entry))
            return;
        edit(entry, arg);
        entries[at] = KqVariantFromMap(entry);
    }
    Replace(map, listKey, KqVariantFromList(entries));
}

void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        const std::string key = kKeys[arg % kKeyCount];
        switch (op % 11) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromByteArray("x", 1)); break;
        case 2:
            EditList(map, "listLine", arg, [](KqVariantMap& line, uint8_t a) {
                Replace(line, a % 2 ? "uiStartPointIndex" : "uiEndPointIndex", KqVariantFromUInt(OddIndex(a / 2)));
            });
            break;
        case 3:
            EditList(map, "listPoint", arg, [](KqVariantMap& point, uint8_t a) {
                if (a % 2)
                    Replace(point, "v2Position", KqVariantFromVec2(vec2(OddFloat(a / 2), 1.0f)));
                else
                    Replace(point, "arrSizeSpecificPosition",
                            KqVariantFromArray({KqVariantFromVec2(vec2(0, OddFloat(a / 2)))}));
            });
            break;
        case 4: {
            KqVariantMap transform;
            const float v = OddFloat(arg);
            const mat3 m = arg % 3 == 0 ? Matrix(1, 2, 2, 4, 0, 0) : Matrix(1, 0, 0, arg % 3 == 1 ? 0.0f : 1.0f, v, 0);
            KqVariantMapInsert(transform, "m3Matrix", KqVariantFromMat3(m));
            Replace(map, "mapTransformer2D", KqVariantFromMap(transform));
            break;
        }
        case 5:
            Replace(map, "arrBWIndex", KqVariantFromArray({KqVariantFromUInt(OddIndex(arg)), KqVariantFromUInt(arg)}));
            break;
        case 6:
            EditList(map, kThickKeys[arg % 3], arg, [](KqVariantMap& thick, uint8_t a) {
                KqVariantMap span;
                KqVariantMapInsert(span, "uiStartIndex", KqVariantFromUInt(OddIndex(a)));
                KqVariantMapInsert(span, "uiEndIndex", KqVariantFromUInt(a % 4));
                KqVariantMapInsert(span, "fRatioStart", KqVariantFromFloat(a % 3 ? 0.5f : OddFloat(a)));
                Replace(thick, "mapParamLine", KqVariantFromMap(span));
            });
            break;
        case 7: {
            const char* floats[] = {"fInnerBKScale", "fInnerRestSineAngle", "fSketchThickness"};
            Replace(map, floats[arg % 3], KqVariantFromFloat(OddFloat(arg / 3)));
            break;
        }
        case 8:
            Replace(map, "bPartialPropertyExist", KqVariantFromBool(arg % 2));
            Replace(map, "mapPartialFabric", arg % 3 ? KqVariantFromInt(arg) : KqVariantFromMap(KqVariantMap()));
            break;
        case 9:
            Replace(map, "bCommentPointingShape", KqVariantFromBool(true));
            Replace(map, "uiCommentIndex", KqVariantFromUInt(OddIndex(arg)));
            Replace(map, "v4SketchColor", KqVariantFromVec4(vec4(OddFloat(arg), 0, 0, 1)));
            break;
        default: EditList(map, "listPoint", arg, [](KqVariantMap&, uint8_t) {}); break;
        }
    }
}

// What the editor asks of a shape after loading it.
void Exercise(Shape2D& shape, FuzzPattern& pattern, int version)
{
    shape.RefreshBounds(true, false);
    const BoundingRectangle box = shape.GetBounds();
    for (const vec2& p : {vec2(5, 5), vec2(-100, 0), vec2(25, -10), vec2(0, 0)}) {
        shape.IsPointInside(p);
        shape.DistanceToOutline(p);
        shape.IsPointStrictlyOutside(p);
    }
    shape.IsOutlineOrientedLocal();
    shape.IsOutlineOrientedWorld();
    shape.HasFoldBackBetweenLines();
    shape.OutlineTouchesItself();
    Shape2D probe;
    probe.BuildPolygon({vec2(-5, -5), vec2(5, -5), vec2(5, 5)}, nullptr, true, false, false);
    shape.ContainsShape(&probe, probe.GetWorldMatrix());
    shape.IsDisjointFrom(&probe);
    shape.OverlapsOrTouchesShape(&probe, probe.GetWorldMatrix());
    shape.OutlineCrossesShape(&probe);
    probe.ContainsShape(&shape, shape.GetWorldMatrix());
    shape.DeletionLeavesTooFewPoints();
    shape.ReconcileSeamAllowanceCorners();
    shape.Select();
    shape.IsWhollySelected(true);
    shape.Deselect();
    shape.RebuildGeometryWithTwins(true, true);
    (void)box;

    // What was accepted is written and read back.
    KqVariantMap saved;
    shape.SaveShape2DRecord(saved);
    Shape2D again;
    if (shape.GetType() == 31)
        again.ResetState(false, 31);
    Check(again.LoadShape2DRecord(saved, version, &pattern, QString(), 0));
    Check(again.GetPointList().size() == shape.GetPointList().size());
    Check(again.GetLineList().size() == shape.GetLineList().size());
}

// The valid records, made once per process.
const KqVariantMap& CachedValidRecord(int kind)
{
    static const std::array<KqVariantMap, 3> records = [] {
        FuzzPattern owner;
        return std::array<KqVariantMap, 3>{ValidRecord(0, &owner), ValidRecord(1, &owner), ValidRecord(2, &owner)};
    }();
    return records[static_cast<size_t>(kind)];
}

void RunInput(const uint8_t* data, size_t size)
{
    FuzzPattern pattern;
    const int kind = size > 0 ? data[0] % 3 : 0;
    KqVariantMap record;
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        record = CachedValidRecord(kind);
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }

    // The target holds an outline of its own: a refused record keeps it.
    Shape2D shape;
    if (kind == 2)
        shape.ResetState(false, 31);
    shape.BuildPolygon({vec2(100, 100), vec2(120, 100), vec2(120, 130)}, nullptr, true, false, false);
    const size_t pointsBefore = shape.GetPointList().size();
    const Point* firstBefore = shape.GetPointList()[0];
    const uint32_t offset = size > 2 && data[1] == 0xFF ? 0xFFFFFFF0u : 0u;
    if (shape.LoadShape2DRecord(record, 300, &pattern, QString(), offset)) {
        Exercise(shape, pattern, 300);
    } else {
        Check(shape.GetPointList().size() == pointsBefore);
        Check(shape.GetPointList()[0] == firstBefore);
        Check(shape.GetOwnerPattern() == nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    RunInput(data, size);
    // Partial fabrics leave their materials unreferenced in the Library
    // until a purge, as the program's released patterns do.
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
    return 0;
}
