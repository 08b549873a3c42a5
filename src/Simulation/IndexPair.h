#pragma once

#include <compare>
#include <cstdint>

namespace Quilvane {

// The address of a cloth vertex or triangle of a garment: (pattern index,
// local vertex or triangle index in that pattern); (−1, −1) names none.
// Pairs order lexicographically, by pattern first.
class IndexPair {
public:
    constexpr IndexPair() = default;
    constexpr IndexPair(int32_t patternIndex, int32_t localIndex) : first(patternIndex), second(localIndex) {}

    // Sets both members and yields the pair.
    constexpr IndexPair& Set(int32_t patternIndex, int32_t localIndex)
    {
        first = patternIndex;
        second = localIndex;
        return *this;
    }
    constexpr void SetInvalid() { first = second = -1; }
    constexpr bool IsValid() const { return first >= 0 && second >= 0; }

    // Members compare in declaration order: the pattern, then the local index.
    friend constexpr auto operator<=>(const IndexPair&, const IndexPair&) = default;
    friend constexpr bool operator==(const IndexPair&, const IndexPair&) = default;

    int32_t first = -1;
    int32_t second = -1;
};

} // namespace Quilvane
