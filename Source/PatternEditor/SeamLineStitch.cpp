/*
 * Creates, hands out and frees the stitches that a pair lays on the two sides of a seam, and
 * passes a colourway refresh from the list through its pairs down to each stitch. Reading and
 * adding both go through Side, so they share its index check. A stitch belongs to the pair from
 * AddStitch until DeleteStitches, which the destructor also runs.
 */
#include "Source/PatternEditor/SeamLineStitch.h"

#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/SeamLineStitch";

} // namespace

SeamLineStitch::SeamLineStitch()
{
    SetType(kElementType);
}

SeamLineStitchPair::SeamLineStitchPair()
{
    SetType(kTopstitchPairType);
}

SeamLineStitchPair::~SeamLineStitchPair()
{
    DeleteStitches();
}

std::vector<SeamLineStitch*>& SeamLineStitchPair::Side(int side)
{
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    return side == 1 ? listSeamLineStitch1 : listSeamLineStitch0;
}

const std::vector<SeamLineStitch*>& SeamLineStitchPair::GetStitches(int side) const
{
    // Side only picks one of two members, so dropping const changes nothing, and the caller still
    // receives a const list.
    return const_cast<SeamLineStitchPair*>(this)->Side(side);
}

void SeamLineStitchPair::AddStitch(int side, SeamLineStitch* stitch)
{
    if (stitch != nullptr)
        Side(side).push_back(stitch);
}

void SeamLineStitchPair::DeleteStitches()
{
    for (std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        for (SeamLineStitch* stitch : *side)
            delete stitch;
        // Clearing drops the freed pointers, so the pair can be refilled or emptied again.
        side->clear();
    }
}

void SeamLineStitchPair::RefreshColorway()
{
    for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        for (SeamLineStitch* stitch : *side) {
            if (stitch != nullptr)
                stitch->RefreshColorway();
        }
    }
}

void SeamLineStitchPairList::RefreshColorway()
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->RefreshColorway();
    }
}

} // namespace Quilvane
