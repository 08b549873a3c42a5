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
