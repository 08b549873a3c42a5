/*
 * Serialises value maps for tests and swaps single fields in them, reporting a failed
 * serialisation to GoogleTest.
 */
#include "support/ValueMapBytes.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

QByteArray MapBytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(map, bytes)) {
        ADD_FAILURE() << "The value map writer refused the record";
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

KqVariantMap Replaced(KqVariantMap map, const char* key, const KqVariant& value)
{
    // Removing the key first keeps the result independent of how the insert treats a key that is
    // already present.
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
    return map;
}

} // namespace QuilvanixTest
