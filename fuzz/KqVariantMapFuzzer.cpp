// Parses arbitrary bytes as a value map and walks everything that parses:
// every value through its typed reader, nested maps, lists and arrays
// recursively, the text dump, the statistics and repacking. Repacking what
// was parsed must succeed and parse back to the same contents; arrays of a
// fixed-size kind read as one block must match their elements.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantDump.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// The walk recurses once per nested container, so this bounds its stack use. A value at depth 64
// is still read; one at depth 65 is skipped.
constexpr int kMaxDepth = 64;

// Opened on the first call and shared by all later runs in the process, so many inputs do not use
// up file handles.
FILE* NullStream()
{
    static FILE* stream = std::fopen("/dev/null", "w");
    return stream;
}

// Declared ahead because WalkMap and WalkSequence call WalkValue, which calls them back for nested
// containers.
void WalkValue(const KqVariant& value, int depth);

// Entries are checked and walked first, then the map is packed and unpacked. Nested maps come back
// here through WalkValue, so the round trip is made at each level walked, not just for the
// outermost map.
void WalkMap(const KqVariantMap& map, int depth)
{
    for (const auto& [key, value] : map.GetEntries()) {
        Check(!key.empty() && key.size() <= KqVariantMap::MaxKeyLength && KqVariantIsSet(value));
        // Addresses are compared, not contents: looking up the key must lead to this very entry,
        // so an entry hidden behind an equal key would fail here.
        Check(&KqVariantMapFind(map, key) == &value);
        WalkValue(value, depth + 1);
    }
    const KqVariant packed = KqVariantFromMap(map);
    Check(KqVariantIsSet(packed));
    KqVariantMap back;
    Check(packed.toMap(back));
    Check(back == map);
}

// The block reader must read what the element readers read, bit for bit,
// and its packer must give back the element-wise bytes.
template <typename T>
void CheckBlock(const KqVariant& value, const KqVariantArray& elements, bool (KqVariant::*read)(T&) const)
{
    std::vector<T> each;
    bool allRead = true;
    for (const KqVariant& element : elements) {
        T out{};
        allRead = allRead && (element.*read)(out);
        each.push_back(out);
    }
    std::vector<T> block;
    // The block reader must succeed exactly when all the element readers do; one refused element
    // makes the whole block fail.
    Check(KqVariantToArrayOf(value, block) == allRead);
    if (!allRead)
        return;
    // memcmp compares bits, so a NaN matches itself and 0.0 differs from -0.0; with == both would
    // come out the other way.
    Check(block.size() == each.size() && std::memcmp(block.data(), each.data(), block.size() * sizeof(T)) == 0);
    const KqVariant packed = KqVariantFromArrayOf(block);
    const KqVariant elementWise = KqVariantFromArray(elements);
    // The packed forms are compared only where the first element's stored size equals sizeof(T).
    Check(elements.front().Size() != sizeof(T) || packed == elementWise);
}

// The first element's kind picks the reader for the whole array, so elements must not be empty.
// Kinds without a case, such as bool and the strings, get no block comparison.
void CheckBlockArray(const KqVariant& value, const KqVariantArray& elements)
{
    switch (elements.front().Kind()) {
    case KQVARIANT_CHAR: CheckBlock<char>(value, elements, &KqVariant::toChar); break;
    case KQVARIANT_UCHAR: CheckBlock<unsigned char>(value, elements, &KqVariant::toUChar); break;
    case KQVARIANT_INT: CheckBlock<int>(value, elements, &KqVariant::toInt); break;
    case KQVARIANT_UINT: CheckBlock<unsigned int>(value, elements, &KqVariant::toUInt); break;
    case KQVARIANT_FLOAT: CheckBlock<float>(value, elements, &KqVariant::toFloat); break;
    case KQVARIANT_DOUBLE: CheckBlock<double>(value, elements, &KqVariant::toDouble); break;
    case KQVARIANT_VEC2: CheckBlock<vec2>(value, elements, &KqVariant::toVec2); break;
    case KQVARIANT_VEC3: CheckBlock<vec3>(value, elements, &KqVariant::toVec3); break;
    case KQVARIANT_VEC4: CheckBlock<vec4>(value, elements, &KqVariant::toVec4); break;
    case KQVARIANT_MAT3: CheckBlock<mat3>(value, elements, &KqVariant::toMat3); break;
    case KQVARIANT_MAT4: CheckBlock<mat4>(value, elements, &KqVariant::toMat4); break;
    default: break;
    }
}

// Lists and arrays share this path; isList chooses the reader and the packer. A container whose
// contents do not unpack is skipped without failing the run.
void WalkSequence(const KqVariant& value, bool isList, int depth)
{
    KqVariantArray elements;
    if (!(isList ? value.toList(elements) : value.toArray(elements)))
        return;
    for (const KqVariant& element : elements)
        WalkValue(element, depth + 1);
    // Stops before CheckBlockArray, which reads elements.front(), and before repacking, so an
    // empty container is not required to round trip.
    if (elements.empty())
        return;
    if (!isList)
        CheckBlockArray(value, elements);
    const KqVariant packed = isList ? KqVariantFromList(elements) : KqVariantFromArray(elements);
    Check(KqVariantIsSet(packed));
    KqVariantArray back;
    Check(isList ? packed.toList(back) : packed.toArray(back));
    Check(back == elements);
}

// The results of the scalar readers are dropped, so a value they refuse does not fail the run;
// only byte arrays and containers are checked further.
void WalkValue(const KqVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return;
    switch (value.Kind()) {
    case KQVARIANT_BOOL: {
        bool out = false;
        value.toBool(out);
        break;
    }
    case KQVARIANT_CHAR: {
        char out = 0;
        value.toChar(out);
        break;
    }
    case KQVARIANT_UCHAR: {
        unsigned char out = 0;
        value.toUChar(out);
        break;
    }
    case KQVARIANT_INT: {
        int out = 0;
        value.toInt(out);
        enum class Any { Zero };
        Any any = Any::Zero;
        value.toEnum(any);
        break;
    }
    case KQVARIANT_UINT: {
        unsigned int out = 0;
        value.toUInt(out);
        break;
    }
    case KQVARIANT_FLOAT: {
        float out = 0;
        value.toFloat(out);
        break;
    }
    case KQVARIANT_DOUBLE: {
        double out = 0;
        value.toDouble(out);
        break;
    }
    case KQVARIANT_STRING: {
        std::string out;
        value.toString(out);
        break;
    }
    case KQVARIANT_WSTRING: {
        std::u16string out;
        value.toWString(out);
        break;
    }
    case KQVARIANT_VEC2: {
        vec2 out(0, 0);
        value.toVec2(out);
        break;
    }
    case KQVARIANT_VEC3: {
        vec3 out(0, 0, 0);
        value.toVec3(out);
        break;
    }
    case KQVARIANT_VEC4: {
        vec4 out(0, 0, 0, 0);
        value.toVec4(out);
        break;
    }
    case KQVARIANT_MAT3: {
        mat3 out{};
        value.toMat3(out);
        break;
    }
    case KQVARIANT_MAT4: {
        mat4 out{};
        value.toMat4(out);
        break;
    }
    case KQVARIANT_BYTEARRAY: {
        std::vector<char> chars;
        std::vector<unsigned char> bytes;
        // Both vector readers must refuse an empty array and accept any other, whereas
        // KqVariantToBytes below must succeed even for zero bytes.
        Check(value.toByteArray(chars) == (value.Size() > 0));
        Check(value.toUCharArray(bytes) == (value.Size() > 0));
        // The buffer has exactly the value's size, so a copy even one byte too long would run past
        // its end.
        std::vector<unsigned char> buffer(size_t(value.Size()));
        Check(KqVariantToBytes(value, buffer.data(), buffer.size()));
        Check(buffer == bytes || value.Size() == 0);
        QString text;
        KqVariantToQString(value, text);
        break;
    }
    case KQVARIANT_LIST: WalkSequence(value, true, depth); break;
    case KQVARIANT_ARRAY: WalkSequence(value, false, depth); break;
    case KQVARIANT_MAP: {
        KqVariantMap map;
        if (value.toMap(map))
            WalkMap(map, depth);
        break;
    }
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KqVariantMap map;
    if (!KqVariantMapFromBytes(map, data, size))
        return 0;
    WalkMap(map, 0);

    const KqVariant packed = KqVariantFromMap(map);
    // Repacking must not grow the data: a map parsed from 100 bytes may pack to 100 or fewer,
    // never to 101.
    Check(KqVariantIsSet(packed) && packed.Size() <= size);
    KqVariantMapDumpText(map, NullStream(), 0);
    KqVariantStats stats;
    KqVariantCollectStats(packed, stats);
    // Every counted byte is a distinct byte of the packed form.
    Check(stats.TotalBytes() <= packed.Size());
    return 0;
}
