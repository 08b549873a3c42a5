// The two sides of a zipper: the lines its tapes run along and the teeth
// patterns made for them.
#include "Source/Cloth/Trim/Zipper.h"

#include <cmath>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/ZipperTapes";

size_t SideIndex(int side)
{
    kqAssert(side >= 0 && side < Zipper::kSideCount, kSource, __LINE__);
    return side == 1 ? 1u : 0u;
}

} // namespace

ParametricLineGroup& Zipper::GetTapeLine(int side)
{
    return tapeLines[SideIndex(side)];
}

const ParametricLineGroup& Zipper::GetTapeLine(int side) const
{
    return tapeLines[SideIndex(side)];
}

Pattern* Zipper::GetTeethPattern(int side) const
{
    return dynamic_cast<Pattern*>(teethPatterns[SideIndex(side)].Get());
}

void Zipper::SetTeethPattern(int side, Pattern* pattern)
{
    Pattern* old = GetTeethPattern(side);
    teethPatterns[SideIndex(side)].Set(pattern);
    // The pattern let go of is freed once nothing else holds it.
    if (old != nullptr && old != pattern)
        Library::GetInstance()->PurgePatternsAndMaterials();
}

bool Zipper::IsValid() const
{
    const float difference = std::fabs(GetTapeLine(0).GetTotalLength() - GetTapeLine(1).GetTotalLength());
    if (!(difference <= kMaxTapeLengthDifference))
        return false;
    for (const ParametricLineGroup& tape : tapeLines)
        for (const ThickParametricLine* line : tape)
            if (!Binding::IsLineOnGarment(line))
                return false;
    return true;
}

} // namespace Quilvane
