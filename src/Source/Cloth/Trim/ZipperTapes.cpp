// The two sides of a zipper: the lines its tapes run along and the teeth
// strips made for them.
#include "Source/Cloth/Trim/Zipper.h"

#include <cmath>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/ZipperTapes";

size_t SideIndex(int side)
{
    kqAssert(side >= 0 && side < Zipper::kSideCount, kSource, __LINE__);
    return side == 1 ? 1u : 0u;
}

} // namespace

ParametricLineGroupElement& Zipper::GetTapeLine(int side)
{
    return tapeLines[SideIndex(side)];
}

const ParametricLineGroupElement& Zipper::GetTapeLine(int side) const
{
    return tapeLines[SideIndex(side)];
}

Pattern* Zipper::GetTeethPattern(int side) const
{
    return dynamic_cast<Pattern*>(teethPatterns[SideIndex(side)].Get());
}

ZipperTeethPattern* Zipper::GetTeeth(int side) const
{
    return dynamic_cast<ZipperTeethPattern*>(teethPatterns[SideIndex(side)].Get());
}

void Zipper::SetTeethPattern(int side, Pattern* pattern)
{
    Pattern* old = GetTeethPattern(side);
    teethPatterns[SideIndex(side)].Set(pattern);
    // The pattern let go of is freed once nothing else holds it.
    if (old != nullptr && old != pattern)
        Library::GetInstance()->PurgePatternsAndMaterials();
}

int Zipper::FindTeethSide(const Pattern* pattern) const
{
    if (pattern == nullptr)
        return -1;
    for (int side = 0; side < kSideCount; ++side)
        if (GetTeethPattern(side) == pattern)
            return side;
    return -1;
}

ParametricLineGroupElement* Zipper::GetTapeLineOfTeeth(const Pattern* teeth)
{
    const int side = FindTeethSide(teeth);
    return side < 0 ? nullptr : &tapeLines[static_cast<size_t>(side)];
}

bool Zipper::IsIntact() const
{
    const float difference = std::fabs(GetTapeLine(0).GetTotalLength() - GetTapeLine(1).GetTotalLength());
    if (!(difference <= kMaxTapeLengthDifference))
        return false;
    for (const ParametricLineGroupElement& tape : tapeLines) {
        for (const ThickParametricLine* line : tape)
            if (!Binding::IsLineOnGarment(line))
                return false;
        for (const SeamLinePairGroup* group : tape.GetSeamGroups()) {
            if (group == nullptr)
                continue;
            for (int side = 0; side < 2; ++side)
                for (const ThickParametricLine* line : group->GetSide(side))
                    if (!Binding::IsLineOnGarment(line))
                        return false;
        }
    }
    return true;
}

bool Zipper::AreTapesUsable() const
{
    return tapeLines[0].IsUsable() && tapeLines[1].IsUsable();
}

void Zipper::SetTapesArranged(bool flag)
{
    for (ParametricLineGroupElement& tape : tapeLines)
        tape.SetUsable(flag);
}

} // namespace Quilvane
