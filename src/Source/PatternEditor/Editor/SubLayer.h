#pragma once

#include <cstdio>

namespace Quilvane {

class Pattern;
class PatternList;

// A sub pattern laid as a layer on a main pattern; a value, not an element.
class SubLayer {
public:
    SubLayer() = default;
    SubLayer(Pattern* mainPattern, Pattern* subPattern, bool direction)
        : mainPattern(mainPattern)
        , subPattern(subPattern)
        , bDirection(direction)
    {
    }
    // The older garment stream's form (ReadStream); the version is not used.
    SubLayer(FILE* file, int version, const PatternList& patterns, unsigned int baseIndex);
    SubLayer(const SubLayer&) = default;
    SubLayer& operator=(const SubLayer&) = default;
    virtual ~SubLayer() = default;

    Pattern* GetMainPattern() const { return mainPattern; }
    Pattern* GetSubPattern() const { return subPattern; }
    bool GetDirection() const { return bDirection; }
    void SetDirection(bool value) { bDirection = value; }

    // The main and sub pattern's self indices (u32 each, counted from
    // baseIndex in the list) and the direction (one byte). False when the
    // stream ends early; an index that names no pattern leaves that pattern
    // null (with a log line).
    bool ReadStream(FILE* file, const PatternList& patterns, unsigned int baseIndex);
    // Both patterns are set.
    bool IsComplete() const { return mainPattern && subPattern; }

    bool operator==(const SubLayer& other) const
    {
        return mainPattern == other.mainPattern && subPattern == other.subPattern && bSelected == other.bSelected &&
               bDirection == other.bDirection && bLineHovered == other.bLineHovered &&
               bCenterHovered == other.bCenterHovered;
    }

private:
    Pattern* mainPattern = nullptr;
    Pattern* subPattern = nullptr;
    bool bSelected = false;
    bool bDirection = true;
    bool bLineHovered = false;
    bool bCenterHovered = false;
};

} // namespace Quilvane
