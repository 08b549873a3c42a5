#include "SceneExchange/AbcObjects.h"

namespace Quilvane {

AbcObjectKind AbcSchemaKind(const QString& /*schema*/)
{
    return AbcObjectKind::Plain;
}

AbcMatrix44d AbcMatrix44d::Identity()
{
    AbcMatrix44d identity{};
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
    sampling.kind = Kind::Acyclic;
    sampling.times = std::move(times);
    return sampling;
}

bool AbcTimeSampling::IsDefault() const
{
    return *this == AbcTimeSampling();
}

double AbcTimeSampling::GetSampleTime(size_t /*index*/) const
{
    return 0.0;
}

size_t AbcTimeSampling::GetNearestIndex(double /*time*/, size_t /*count*/) const
{
    return 0;
}

} // namespace Quilvane
