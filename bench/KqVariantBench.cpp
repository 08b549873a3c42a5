// Packing and parsing of value maps, each beside a plain copy of the same
// bytes into a fresh buffer: every save and load goes through the byte form,
// so it should run at about the speed of that copy.
//
// - a 53 MB map: 100,000 mixed entries (in 400 nested maps of 250) and a
//   50 MB float buffer; packed and parsed at its top level;
// - an array of 1.25 million floats (kind 21), element by element through a
//   KqVariantArray and as one block;
// - a list of many small nested maps (a saved collection of objects), at two
//   sizes a factor of 10 apart: the rates must stay about the same.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"

using namespace Quilvane;

namespace {

// RecordMap numbers its values record * kEntriesPerRecord + i, so with these two counts the
// indices run from 0 to 99,999 without a gap or a repeat.
constexpr int kRecordMaps = 400;
constexpr int kEntriesPerRecord = 250;
// The shift gives 52,428,800 bytes, which LargeMap divides by sizeof(float) to get 13,107,200
// floats.
constexpr size_t kFloatBufferBytes = size_t(50) << 20;
constexpr int kArrayFloats = 1250000;

// One entry of each common kind in turn, with keys of the usual shape.
KqVariant MixedValue(int index)
{
    // The kind follows the running index, not the key. As 250 is not a multiple of 8, the kinds
    // shift from record to record: "value0" is an int in record 0 (index 0), but a vec3 in record
    // 1 (index 250, remainder 2).
    switch (index % 8) {
    case 0: return KqVariantFromInt(index);
    case 1: return KqVariantFromFloat(float(index) * 0.25f);
    case 2: return KqVariantFromVec3(vec3(1.0f, 2.0f, float(index)));
    case 3: return KqVariantFromBool(index % 3 == 0);
    case 4: return KqVariantFromUInt(unsigned(index) * 7u);
    case 5: return KqVariantFromDouble(double(index) / 3.0);
    case 6: return KqVariantFromVec2(vec2(float(index), -1.0f));
    default: {
        const std::string name = "element " + std::to_string(index);
        // The length is passed explicitly and leaves out the terminating zero: "element 7" gives 9
        // bytes.
        return KqVariantFromByteArray(name.data(), name.size());
    }
    }
}

// Every record uses the same keys, "value0" to "value249", and only the values differ: record 399
// holds those for indices 99,750 to 99,999.
KqVariantMap RecordMap(int record)
{
    KqVariantMap map;
    for (int i = 0; i < kEntriesPerRecord; ++i)
        KqVariantMapInsert(map, "value" + std::to_string(i), MixedValue(record * kEntriesPerRecord + i));
    return map;
}

// Built on the first call and then shared read-only. Benchmarks must call this before their timed
// loop, or the first iteration would also pay for building the whole map.
const KqVariantMap& LargeMap()
{
    static const KqVariantMap map = [] {
        KqVariantArray records;
        for (int i = 0; i < kRecordMaps; ++i)
            KqVariantArrayAppendIfSet(records, KqVariantFromMap(RecordMap(i)));
        std::vector<float> floats(kFloatBufferBytes / sizeof(float));
        // All indices here stay below 2^24, so float(i) and its half are exact and no two elements
        // are equal.
        for (size_t i = 0; i < floats.size(); ++i)
            floats[i] = float(i) * 0.5f;
        KqVariantMap large;
        KqVariantMapInsert(large, "listRecord", KqVariantFromList(records));
        // The size is in bytes, not in elements; the buffer goes in as one opaque entry beside the
        // list of records.
        KqVariantMapInsert(
            large, "baFloat",
            KqVariantFromByteArray(reinterpret_cast<const char*>(floats.data()), floats.size() * sizeof(float)));
        KqVariantMapInsert(large, "iVersion", KqVariantFromInt(1));
        return large;
    }();
    return map;
}

// The packed form of LargeMap, also made once. It is the input of the copy and the parse, and its
// size is the byte count for both packing benchmarks, so all four rates refer to the same number
// of bytes.
const std::vector<uint8_t>& LargeMapBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> packed;
        KqVariantMapToByteVector(LargeMap(), packed);
        return packed;
    }();
    return bytes;
}

// The copy the others are measured against: a fresh buffer, filled once.
void CopyIntoFreshBuffer(benchmark::State& state, const uint8_t* data, size_t size)
{
    for (auto _ : state) {
        // new uint8_t[size] leaves the bytes uninitialised, so memcpy is the only pass over them.
        // A vector or make_unique would zero the buffer first and make the baseline slower.
        // Allocating and freeing are part of the measured time.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
        std::memcpy(copy.get(), data, size);
        // Handing out the pointer and then clobbering memory makes the compiler assume that the
        // copied bytes are read; without the pair it could drop the copy.
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_LargeMapCopy(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = LargeMapBytes();
    CopyIntoFreshBuffer(state, bytes.data(), bytes.size());
}

void BM_LargeMapToByteVector(benchmark::State& state)
{
    const KqVariantMap& map = LargeMap();
    // Asking for the size here also builds the packed bytes if no earlier benchmark did, which
    // keeps that work out of the loop.
    const int64_t size = int64_t(LargeMapBytes().size());
    for (auto _ : state) {
        // A new vector for each iteration, so that its growth and release are timed, as they are
        // for the fresh buffer of the copy.
        std::vector<uint8_t> bytes;
        if (!KqVariantMapToByteVector(map, bytes))
            state.SkipWithError("packing failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

void BM_LargeMapToValue(benchmark::State& state)
{
    const KqVariantMap& map = LargeMap();
    const int64_t size = int64_t(LargeMapBytes().size());
    for (auto _ : state) {
        // Packs into a KqVariant instead of a byte vector. The rate still counts the size of
        // LargeMapBytes, not packed.Size().
        const KqVariant packed = KqVariantFromMap(map);
        benchmark::DoNotOptimize(packed.Data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

void BM_LargeMapParse(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = LargeMapBytes();
    for (auto _ : state) {
        // Declared inside the loop, so each parse starts from an empty map and destroying the
        // parsed entries is timed too.
        KqVariantMap map;
        if (!KqVariantMapFromBytes(map, bytes.data(), bytes.size()))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&map);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// 1.25 million floats take 5,000,000 bytes before any packing.
std::vector<float> ArrayFloats()
{
    std::vector<float> floats(kArrayFloats);
    for (size_t i = 0; i < floats.size(); ++i)
        floats[i] = float(i) * 0.5f;
    return floats;
}

// Wraps each float in a KqVariant of its own. The benchmarks call this before their loops, so the
// wrapping itself is not timed.
KqVariantArray FloatElements(const std::vector<float>& floats)
{
    KqVariantArray elements;
    elements.reserve(floats.size());
    for (float value : floats)
        elements.push_back(KqVariantFromFloat(value));
    return elements;
}

void BM_FloatArrayCopy(benchmark::State& state)
{
    // The baseline copies the packed array rather than the bare floats, so its size includes
    // whatever the packed form adds to them.
    const KqVariant packed = KqVariantFromArray(FloatElements(ArrayFloats()));
    CopyIntoFreshBuffer(state, packed.Data(), size_t(packed.Size()));
}

void BM_FloatArrayPackElementwise(benchmark::State& state)
{
    const KqVariantArray elements = FloatElements(ArrayFloats());
    // Summed from the size of each packed result, so the total already covers all iterations and
    // is not multiplied by their number below.
    uint64_t bytes = 0;
    for (auto _ : state) {
        const KqVariant packed = KqVariantFromArray(elements);
        bytes += packed.Size();
        benchmark::DoNotOptimize(packed.Data());
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_FloatArrayParseElementwise(benchmark::State& state)
{
    const KqVariant packed = KqVariantFromArray(FloatElements(ArrayFloats()));
    for (auto _ : state) {
        // Parsing has two steps here, both timed: toArray splits the bytes into one KqVariant per
        // float, then toFloat reads each of them into a plain vector.
        KqVariantArray elements;
        if (!packed.toArray(elements))
            state.SkipWithError("parse failed");
        std::vector<float> floats(elements.size());
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i].toFloat(floats[i]);
        benchmark::DoNotOptimize(floats.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packed.Size()));
}

void BM_FloatArrayPackBlock(benchmark::State& state)
{
    const std::vector<float> floats = ArrayFloats();
    uint64_t bytes = 0;
    for (auto _ : state) {
        // Takes the float vector directly, without a KqVariantArray in between, unlike the
        // elementwise benchmark over the same values.
        const KqVariant packed = KqVariantFromArrayOf(floats);
        bytes += packed.Size();
        benchmark::DoNotOptimize(packed.Data());
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_FloatArrayParseBlock(benchmark::State& state)
{
    const KqVariant packed = KqVariantFromArrayOf(ArrayFloats());
    for (auto _ : state) {
        // Passed in empty, so making room for the floats belongs to the measured parse.
        std::vector<float> floats;
        if (!KqVariantToArrayOf(packed, floats))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(floats.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packed.Size()));
}

// A small object of four entries. The name grows with the index, from 9 bytes for "element 0" to
// 12 for "element 9999", so larger lists have slightly larger elements; rates per byte allow for
// that.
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

// Works from the inside out: each ElementMap becomes a value, the values become a list, and the
// list becomes the single entry of an outer map that is packed last.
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

void BM_PackNestedMapList(benchmark::State& state)
{
    uint64_t bytes = 0;
    for (auto _ : state) {
        // The timed work includes building the element maps and their name strings, not only
        // turning them into bytes.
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
        // The order matters: the list is looked up only if the outer map was parsed.
        if (!KqVariantMapFromBytes(map, packed.Data(), size_t(packed.Size())) ||
            !KqVariantMapGetList(map, "listElement", elements))
            state.SkipWithError("parse failed");
        int64_t sum = 0;
        // Each nested map is parsed in turn and one field is read from it, so the time covers the
        // elements and not just the outer levels. For 1,000 elements the indices add up to
        // 499,500.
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

// Benchmarks run in the order of registration, so this one normally builds the shared map and
// bytes, ahead of its loop. With a filter, the first selected benchmark that needs them does so.
BENCHMARK(BM_LargeMapCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeMapToByteVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeMapToValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeMapParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatArrayCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatArrayPackElementwise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatArrayParseElementwise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatArrayPackBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatArrayParseBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackNestedMapList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNestedMapList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
