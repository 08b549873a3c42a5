/*
 * Pairs two patterns with a direction flag and compares such pairs by pointer identity and flags.
 * The patterns are not owned, so copies share them and they must outlive each use.
 */
#pragma once

namespace Quilvane {

class Pattern;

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
    SubLayer(const SubLayer&) = default;
    SubLayer& operator=(const SubLayer&) = default;
    virtual ~SubLayer() = default;

    Pattern* GetMainPattern() const { return mainPattern; }
    Pattern* GetSubPattern() const { return subPattern; }
    bool GetDirection() const { return bDirection; }
    void SetDirection(bool value) { bDirection = value; }

    // The selected and hovered flags count too, so two layers over the same patterns differ while
    // just one is selected; exchanging two different patterns between main and sub also makes them
    // unequal.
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
