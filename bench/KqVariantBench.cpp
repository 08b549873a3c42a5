// Packing and parsing of value maps: one large float array, and a list of
// many small nested maps (the shape of a saved collection of objects). Both
// directions must stay linear in the size of the byte form.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Simulation/KqVariant.h"
#include "Simulation/KqVariantMap.h"

using namespace Quilvane;

namespace {

KqVariantArray FloatElements(int count)
{
    KqVariantArray elements;
    elements.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        elements.push_back(KqVariantFromFloat(float(i) * 0.5f));
    return elements;
}

KqVariantMap ElementMap(int index)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "iIndex", KqVariantFromInt(index));
    KqVariantMapInsert(map, "fWeight", KqVariantFromFloat(float(index) * 0.25f));
    KqVariantMapInsert(map, "v3Position", KqVariantFromVec3(vec3(1.0f, 2.0f, float(index))));
    const std::string name = "element " + std::to_string(index);
    KqVariantMapInsert(map, "qsName", KqVariantFromByteArray(name.data(), name.size()));
    return map;
}

KqVariant PackFloatArrayMap(const KqVariantArray& elements)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "arrWeight", KqVariantFromArray(elements));
    return KqVariantFromMap(map);
}

KqVariant PackNestedMapList(int count)
{
    KqVariantArray elements;
    elements.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        KqVariantArrayAppendIfSet(elements, KqVariantFromMap(ElementMap(i)));
    KqVariantMap map;
    KqVariantMapInsert(map, "listElement", KqVariantFromList(elements));
    return KqVariantFromMap(map);
}

void BM_PackFloatArray(benchmark::State& state)
{
    const KqVariantArray elements = FloatElements(int(state.range(0)));
    uint64_t bytes = 0;
    for (auto _ : state) {
        const KqVariant packed = PackFloatArrayMap(elements);
        bytes += packed.Size();
        benchmark::DoNotOptimize(packed.Data());
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_ParseFloatArray(benchmark::State& state)
{
    const KqVariant packed = PackFloatArrayMap(FloatElements(int(state.range(0))));
    for (auto _ : state) {
        KqVariantMap map;
        KqVariantArray elements;
        if (!KqVariantMapFromBytes(map, packed.Data(), size_t(packed.Size()))
            || !KqVariantMapGetArray(map, "arrWeight", elements))
            state.SkipWithError("parse failed");
        float sum = 0;
        for (const KqVariant& element : elements) {
            float value = 0;
            element.toFloat(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packed.Size()));
}

void BM_PackNestedMapList(benchmark::State& state)
{
    uint64_t bytes = 0;
    for (auto _ : state) {
        const KqVariant packed = PackNestedMapList(int(state.range(0)));
        bytes += packed.Size();
        benchmark::DoNotOptimize(packed.Data());
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_ParseNestedMapList(benchmark::State& state)
{
    const KqVariant packed = PackNestedMapList(int(state.range(0)));
    for (auto _ : state) {
        KqVariantMap map;
        KqVariantArray elements;
        if (!KqVariantMapFromBytes(map, packed.Data(), size_t(packed.Size()))
            || !KqVariantMapGetList(map, "listElement", elements))
            state.SkipWithError("parse failed");
        int64_t sum = 0;
        for (const KqVariant& element : elements) {
            KqVariantMap elementMap;
            int index = 0;
            element.toMap(elementMap);
            KqVariantMapGetInt(elementMap, "iIndex", index);
            sum += index;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packed.Size()));
}

} // namespace

// Two sizes each, a factor of 10 apart: the rates must stay about the same.
BENCHMARK(BM_PackFloatArray)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFloatArray)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackNestedMapList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNestedMapList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
