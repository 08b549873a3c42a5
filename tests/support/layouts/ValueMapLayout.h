#pragma once

// The value map's byte form laid out entry by entry: the count, the key
// lengths, the kinds, the payload sizes, then each key with its payload. For
// maps the writer never makes (repeated keys, foreign kinds, sizes that do
// not add up).

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>

namespace QuilvanixTest {

struct ValueMapEntry {
    std::string key;
    uint8_t kind = 0;
    QByteArray payload;
    // Written in place of the payload's size when set.
    int64_t claimedSize = -1;
};

QByteArray ValueMapBytes(const std::vector<ValueMapEntry>& entries);

} // namespace QuilvanixTest

namespace QuilvanixTest {

// A list value's payload: the count, the elements' kind, each element's size,
// then the elements. A claimed count above the elements given makes a list
// whose header promises more than its bytes hold.
QByteArray ListPayload(uint8_t kind, const std::vector<QByteArray>& elements, int64_t claimedCount = -1);

} // namespace QuilvanixTest
