/*
 * Maps an object's schema text to its kind, builds the identity matrix and the time samplings, and
 * answers two questions about a sampling: when a sample was taken, and which sample lies nearest
 * to a time. GetNearestIndex searches by calling GetSampleTime, so one search serves uniform,
 * cyclic and acyclic samplings alike. Nothing here changes a sampling once it is built.
 */
#include "SceneExchange/AbcObjects.h"

#include <cmath>

namespace Quilvane {

AbcObjectKind AbcSchemaKind(const QString& schema)
{
    static const std::pair<const char*, AbcObjectKind> kKinds[] = {
        {kAbcPolyMeshSchema, AbcObjectKind::PolyMesh},  {kAbcXformSchema, AbcObjectKind::Xform},
        {"AbcGeom_Camera_v1", AbcObjectKind::Camera},   {"AbcGeom_SubD_v1", AbcObjectKind::SubD},
        {"AbcGeom_Points_v1", AbcObjectKind::Points},   {"AbcGeom_Curve_v2", AbcObjectKind::Curves},
        {"AbcGeom_NuPatch_v2", AbcObjectKind::NuPatch}, {"AbcMaterial_Material_v1", AbcObjectKind::Material},
    };
    for (const auto& [text, kind] : kKinds)
        if (schema == QLatin1String(text))
            return kind;
    return AbcObjectKind::Plain;
}

AbcMatrix44d AbcMatrix44d::Identity()
{
    AbcMatrix44d identity{};
    // i * 5 walks the diagonal: elements 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i)
        identity.m[i * 5] = 1.0;
    return identity;
}

AbcTimeSampling AbcTimeSampling::Uniform(double timePerCycle, double start)
{
    AbcTimeSampling sampling;
    sampling.timePerCycle = timePerCycle;
    sampling.times = {start};
    return sampling;
}

AbcTimeSampling AbcTimeSampling::Acyclic(std::vector<double> times)
{
    AbcTimeSampling sampling;
    // timePerCycle keeps its default of 1, which GetSampleTime does not read for this kind.
    sampling.kind = Kind::Acyclic;
    sampling.times = std::move(times);
    return sampling;
}

bool AbcTimeSampling::IsDefault() const
{
    return *this == AbcTimeSampling();
}

double AbcTimeSampling::GetSampleTime(size_t index) const
{
    if (times.empty())
        return 0.0;
    switch (kind) {
    case Kind::Uniform: return times.front() + static_cast<double>(index) * timePerCycle;
    case Kind::Cyclic: {
        const size_t perCycle = times.size();
        // With times {0, 0.25} and 1 s per cycle, index 5 is entry 1 of cycle 2: 0.25 + 2 * 1 =
        // 2.25.
        return times[index % perCycle] + static_cast<double>(index / perCycle) * timePerCycle;
    }
    case Kind::Acyclic: return index < times.size() ? times[index] : times.back();
    }
    return 0.0;
}

size_t AbcTimeSampling::GetNearestIndex(double time, size_t count) const
{
    if (count == 0 || std::isnan(time))
        return 0;
    // Sample times ascend, so the first sample at or after the time and the
    // one before it are the only candidates.
    size_t low = 0;
    size_t high = count;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (GetSampleTime(middle) < time)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count)
        return count - 1;
    if (low == 0)
        return 0;
    const double after = GetSampleTime(low) - time;
    const double before = time - GetSampleTime(low - 1);
    // For samples at 0, 1, 2 and 3 s and a time of 1.5 the search stops at low = 2; both distances
    // are 0.5, so the tie gives 1.
    return before <= after ? low - 1 : low;
}

} // namespace Quilvane
