/*
 * Implements a tack as a list of point pairs, each joining a first and a second end. Pairs arrive
 * through AddPair, whether from a tool, a keyed record or the older binary stream, and both
 * loaders let the base class read first because it supplies the thread length given to the new
 * pairs. Picking, labels and the centre, normal and radius are then worked out from the current
 * positions of the ends.
 */
#include "Source/PatternEditor/Sewing/Tack.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Basting";

} // namespace

Tack::Tack(const ParametricPoint& first, const ParametricPoint& second, float length)
{
    AddPair(first, second, length);
}

// The flag and length exist just to satisfy Load's reference parameters and are dropped
// afterwards. During construction the call resolves to Tack's own Load, even for an object of a
// derived class.
Tack::Tack(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset)
{
    bool found = false;
    float length = 0.0f;
    Load(map, version, patterns, offset, found, length);
}

void Tack::CopyFrom(const Tack& source)
{
    CopyPairsFrom(source);
}

void Tack::AddPair(const ParametricPoint& first, const ParametricPoint& second, float length)
{
    listParametricPointPair.emplace_back(first, second, length);
}

void Tack::SetEnd(int end, IPatternPiece* pattern, int triangle, const vec3& barycentric)
{
    kqAssert(pattern != nullptr, kSource, __LINE__);
    // Repeats the null test after the assertion so that execution continuing past it does not use
    // a null pattern. An empty tack or an end other than 0 or 1 is ignored without clearing the
    // simulation.
    if (!pattern || listParametricPointPair.empty() || (end != 0 && end != 1))
        return;
    ParametricPointPair& pair = listParametricPointPair.front();
    (end == 0 ? pair.mapParamPoint0 : pair.mapParamPoint1).SetFromMesh(pattern, triangle, barycentric);
    ClearSimulationAfterTackEdit();
}

void Tack::Reanchor()
{
    for (ParametricPointPair& pair : listParametricPointPair) {
        pair.mapParamPoint0.Relocate();
        pair.mapParamPoint1.Relocate();
    }
}

void Tack::Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset, bool& found,
                float& threadLength)
{
    Basting::Load(map, version, patterns, offset, found, threadLength);
    KqVariantArray points;
    if (KqVariantMapGetList(map, "listParametricPoint", points) && points.size() > 1) {
        // Points are taken two at a time and an odd last one is ignored: five points give pairs
        // (0, 1) and (2, 3).
        for (size_t k = 0; k + 1 < points.size(); k += 2) {
            ParametricPoint ends[2];
            for (size_t side = 0; side < 2; ++side) {
                KqVariantMap point;
                // An entry that is not a map leaves its end default-constructed, and the pair is
                // still added, so later points keep their partners.
                if (points[k + side].toMap(point))
                    ends[side].Load(point, version, patterns, offset, false, true);
            }
            AddPair(ends[0], ends[1], threadLength);
        }
    }
    LoadPairRecords(map, version, patterns, offset);
}

// A failed read returns false at once, but pairs read before it stay in the list, so the caller
// must not take the tack as empty after a failure.
bool Tack::LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int offset, bool& found,
                      float& threadLength)
{
    if (!Basting::LoadLegacy(file, version, patterns, offset, found, threadLength))
        return false;
    uint32_t count = 0;
    if (!ReadLegacyPairCount(file, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        ParametricPoint first;
        ParametricPoint second;
        if (!ReadLegacyTackPoint(file, version, patterns, offset, first) ||
            !ReadLegacyTackPoint(file, version, patterns, offset, second))
            return false;
        AddPair(first, second, threadLength);
    }
    return true;
}

bool Tack::WriteLegacy(FILE* file) const
{
    bool ok = WriteLegacyHeader(file);
    // Once a write fails, the short-circuit skips everything after it. The first end goes before
    // the second, the order in which LoadLegacy reads them.
    for (const ParametricPointPair& pair : listParametricPointPair)
        ok = ok && pair.mapParamPoint0.WriteStream(file) && pair.mapParamPoint1.WriteStream(file);
    return ok;
}

bool Tack::IsOnCurvedPattern() const
{
    for (const ParametricPointPair& pair : listParametricPointPair) {
        if (pair.mapParamPoint0.IsOnCurvedPattern() || pair.mapParamPoint1.IsOnCurvedPattern())
            return true;
    }
    return false;
}

// Both lists get an entry for every pair, with invalid ends flagged rather than left out, so a
// position in either list equals the pair's index.
void Tack::PickEnd(const Camera* camera, const vec2& windowPoint)
{
    std::vector<PickableEnd> first;
    std::vector<PickableEnd> second;
    for (const ParametricPointPair& pair : listParametricPointPair) {
        first.push_back({pair.mapParamPoint0.GetPosition3D(), pair.mapParamPoint0.IsValid()});
        second.push_back({pair.mapParamPoint1.GetPosition3D(), pair.mapParamPoint1.IsValid()});
    }
    PickNearestEnd(camera, windowPoint, first, second);
}

std::vector<TextLabel2D> Tack::GetLengthLabels2D() const
{
    std::vector<TextLabel2D> labels;
    if (!IsSelected())
        return labels;
    const Library* library = Library::GetInstance();
    for (const ParametricPointPair& pair : listParametricPointPair) {
        if (!pair.mapParamPoint0.IsValid() || !pair.mapParamPoint1.IsValid())
            continue;
        const vec2 a = pair.mapParamPoint0.GetPosition2D();
        const vec2 b = pair.mapParamPoint1.GetPosition2D();
        // Ends at (0, 0) and (30, 40) give a distance of 50, labelled at (15, 20) after conversion
        // to the display unit.
        const float d = std::hypot(b.x - a.x, b.y - a.y);
        labels.push_back({QStringLiteral("%1").arg(library->ToDisplayUnit(d), 0, 'f', library->GetUnitDecimals()),
                          vec2(0.5f * (a.x + b.x), 0.5f * (a.y + b.y))});
    }
    return labels;
}

// Averages the midpoints of the pairs, giving each pair equal weight. Without pairs it returns the
// origin, which also avoids dividing by zero.
vec3 Tack::GetCenter() const
{
    if (listParametricPointPair.empty())
        return vec3(0.0f, 0.0f, 0.0f);
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (const ParametricPointPair& pair : listParametricPointPair)
        sum += (pair.mapParamPoint0.GetPosition3D() + pair.mapParamPoint1.GetPosition3D()) * 0.5f;
    return sum * (1.0f / static_cast<float>(listParametricPointPair.size()));
}

// Taken from the first end of the first pair alone; other pairs have no influence. An empty tack
// gives the z axis.
vec3 Tack::GetNormal() const
{
    if (listParametricPointPair.empty())
        return vec3(0.0f, 0.0f, 1.0f);
    return listParametricPointPair.front().mapParamPoint0.GetNormal3D();
}

// Half the mean distance between the ends: pairs 10 and 30 apart give 40 * 0.5 / 2 = 10. An empty
// tack gives 100 instead of dividing by zero.
float Tack::GetRadius() const
{
    if (listParametricPointPair.empty())
        return 100.0f;
    float sum = 0.0f;
    for (const ParametricPointPair& pair : listParametricPointPair)
        sum += Vec3Length(pair.mapParamPoint0.GetPosition3D() - pair.mapParamPoint1.GetPosition3D());
    return sum * 0.5f / static_cast<float>(listParametricPointPair.size());
}

} // namespace Quilvane
