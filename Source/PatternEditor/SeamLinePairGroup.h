#pragma once

#include <vector>

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLineStitch.h"

namespace Quilvane {

// A seam between two sides made of several lines; here only its 1:1 pairs
// and its active and draped states, as the garment welding reads them. The
// group owns its pairs.
class SeamLinePairGroup : public Element {
public:
    SeamLinePairGroup() = default;
    SeamLinePairGroup(const SeamLinePairGroup&) = delete;
    SeamLinePairGroup& operator=(const SeamLinePairGroup&) = delete;
    ~SeamLinePairGroup() override
    {
        for (SeamLinePair* pair : listSeamLinePair)
            delete pair;
    }

    bool IsActive() const { return bActive; }
    void SetActive(bool value) { bActive = value; }
    bool IsDraped() const { return bDraped; }
    void SetDraped(bool value) { bDraped = value; }

    // The bending scale across the seam; the group passes it on to its pairs.
    float GetBKScale() const { return fBKScale; }
    void SetBKScale(float value)
    {
        fBKScale = value;
        for (SeamLinePair* pair : listSeamLinePair)
            pair->SetBKScale(value);
    }

    const std::vector<SeamLinePair*>& GetSeamLinePairs() const { return listSeamLinePair; }
    // Takes ownership; null is ignored.
    void AddSeamLinePair(SeamLinePair* pair)
    {
        if (pair)
            listSeamLinePair.push_back(pair);
    }

private:
    std::vector<SeamLinePair*> listSeamLinePair;
    bool bActive = true;
    bool bDraped = false;
    float fBKScale = 1.0f;

    // Stitches and side lines
public:
    // The topstitch pairs and the puckering pairs on the seam (owned).
    SeamLineStitchPairList& GetStitchPairs() { return stitchPairs; }
    SeamLineStitchPairList& GetPuckeringPairs() { return puckeringPairs; }
    // The thick lines of side 0 or 1 of the seam (owned); another side is a
    // programming error and gives side 0.
    ThickParametricLineList& GetSideLines(int side);
    // Both pair lists and every side line take the materials of the current
    // colourway.
    void RefreshColorway();

private:
    SeamLineStitchPairList stitchPairs{true};
    SeamLineStitchPairList puckeringPairs{true};
    ThickParametricLineList sideLines0{true};
    ThickParametricLineList sideLines1{true};
};

} // namespace Quilvane
