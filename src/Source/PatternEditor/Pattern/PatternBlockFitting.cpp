#include "Source/PatternEditor/Pattern/PatternBlock.h"

#include <algorithm>

namespace Quilvane {

void ComputeCornerAngles(const std::vector<vec2>& points, std::vector<float>& angles) {}

bool AnglesMatch(const std::vector<float>& first, const std::vector<float>& second)
{
    return false;
}

Pattern* FindPatternOfItems(const std::vector<Shape2D*>& items)
{
    return nullptr;
}

void GetPatternsOfSides(const std::vector<std::vector<Shape2D*>>& sides, Pattern*& first, Pattern*& second) {}

PatternBlock* FindBlockOfItems(const std::vector<Shape2D*>& items)
{
    return nullptr;
}

void GetBlocksOfSides(const std::vector<std::vector<Shape2D*>>& sides, PatternBlock*& first, PatternBlock*& second) {}

PatternBlock* FindBlockOfLines(const std::vector<ThickParametricLine*>& lines)
{
    return nullptr;
}

bool CollectSewnPartnerLines(const SeamLinePairGroupList& groups, const ThickParametricLine& line,
                             std::vector<ThickParametricLine*>& out)
{
    return false;
}

void PatternBlock::GetLinkedPatternsBox(vec2& maxCorner, vec2& minCorner, float margin) const {}

void PatternBlock::GetCenterAndHalfSize(vec2& centre, vec2& halfSize) const {}

void PatternBlock::ComputeFitScale(vec2& scale) const {}

bool PatternBlock::ShapeContainsLinkedPatterns(const Shape2D& shape) const
{
    return false;
}

void PatternBlock::ScaleAbout(const vec2& scale, const vec2& centre) {}

void PatternBlock::CenterPatternsAndFit() {}

void PatternBlock::FitBorderToLinkedPatterns() {}

bool PatternBlock::HoldsPattern(const Shape2D* pattern) const
{
    return pattern != nullptr &&
           std::find(linkedPatterns.begin(), linkedPatterns.end(), pattern) != linkedPatterns.end();
}

bool PatternBlock::HoldsPatternWithFabric(const std::shared_ptr<Fabric>& fabric) const
{
    return false;
}

bool PatternBlock::HoldsButtonOfStyle(const ButtonHeadStyle* style) const
{
    return false;
}

bool PatternBlock::HoldsButtonHoleOfStyle(const ButtonHoleStyle* style) const
{
    return false;
}

bool PatternBlock::HoldsBothPatternsOf(const ButtonArbiter* arbiter) const
{
    return false;
}

bool PatternBlock::HoldsOwnerOfAny(const std::vector<Shape2D*>& shapes) const
{
    return false;
}

bool PatternBlock::UsesStitchStyle(const TopStitchStyleProperty* style) const
{
    return false;
}

bool PatternBlock::IsOtherKind(const PatternBlockInfo& filter) const
{
    return false;
}

bool PatternBlock::MatchesTemplate(const std::vector<PatternBlockSummary>& summaries) const
{
    return false;
}

bool PatternBlock::HasSameOutline(const Shape2D& shape) const
{
    return false;
}

void PatternBlock::CollectInternalSeamGroups(SeamLinePairGroupList& out) const {}

void PatternBlock::RemoveBrokenConnections(std::vector<PatternBlockConnectionSnapshot>& snapshots) {}

} // namespace Quilvane
