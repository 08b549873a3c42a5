#pragma once

#include <vector>

#include "Source/Ingredient/ElementVector.h"
#include "Source/PatternEditor/ThickParametricLine.h"

namespace Quilvane {

// A topstitch or puckering laid along one side line of a seam: a thick line
// on that line's shape (element type code 54 until its type is set).
class SeamLineStitch : public ThickParametricLine {
public:
    static constexpr int kElementType = 54;

    SeamLineStitch();
};

// One topstitch or puckering placed on a seam: the stitches it lays on the
// lines of the seam's two sides. The pair owns its stitches.
class SeamLineStitchPair : public ThickParametricLine {
public:
    static constexpr int kTopstitchPairType = 55;

    SeamLineStitchPair();
    ~SeamLineStitchPair() override;

    // Side 0 or 1; another side is a programming error and gives side 0.
    const std::vector<SeamLineStitch*>& GetStitches(int side) const;
    // Takes the stitch as the last of the side; null is ignored.
    void AddStitch(int side, SeamLineStitch* stitch);
    void DeleteStitches();

    // Every stitch of side 0, then of side 1, takes the materials of the
    // current colourway.
    void RefreshColorway();

private:
    std::vector<SeamLineStitch*>& Side(int side);

    std::vector<SeamLineStitch*> listSeamLineStitch0;
    std::vector<SeamLineStitch*> listSeamLineStitch1;
};

// The topstitch or puckering pairs of a seam; the seam's lists own them.
class SeamLineStitchPairList : public ElementVector<SeamLineStitchPair*> {
public:
    explicit SeamLineStitchPairList(bool ownsItems = true) : ElementVector<SeamLineStitchPair*>(ownsItems) {}

    // Every pair refreshes its stitches for the current colourway.
    void RefreshColorway();
};

} // namespace Quilvane
