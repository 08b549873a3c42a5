#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

namespace Quilvane {

void PatternBlockManager::Clear() {}

void PatternBlockManager::AddBlock(PatternBlock* block, PatternEditor* editor) {}

bool PatternBlockManager::HoldsButtonOfStyle(const ButtonHeadStyle* style) const
{
    return false;
}

bool PatternBlockManager::HoldsButtonHoleOfStyle(const ButtonHoleStyle* style) const
{
    return false;
}

bool PatternBlockManager::HoldsPatternWithFabric(const std::shared_ptr<Fabric>& fabric) const
{
    return false;
}

bool PatternBlockManager::UsesStitchStyle(const TopStitchStyleProperty* style) const
{
    return false;
}

bool PatternBlockManager::HoldsBlockOfPiping(const Piping* piping) const
{
    return false;
}

bool PatternBlockManager::HoldsPatternsOfSubLayer(const SubLayer& layer) const
{
    return false;
}

bool PatternBlockManager::HasNoLinkedPatterns() const
{
    return false;
}

void PatternBlockManager::CollectBlockPatterns(PatternList& out) const {}

void PatternBlockManager::CollectInternalSeamGroups(SeamLinePairGroupList& out) const {}

void PatternBlockManager::SelectAll() {}

void PatternBlockManager::DeselectBlocks() {}

void PatternBlockManager::ClearHighlight() {}

void PatternBlockManager::HighlightContainingBlocks(std::vector<Shape2D*> shapes) {}

void PatternBlockManager::RemoveFullySelectedBlocks() {}

void PatternBlockManager::RemovePatterns(const std::vector<Shape2D*>& patterns) {}

void PatternBlockManager::DropPattern(Shape2D* pattern) {}

void PatternBlockManager::RemoveBrokenConnections(std::vector<PatternBlockConnectionSnapshot>& snapshots) {}

void PatternBlockManager::GatherLibraries(const PatternBlockList& fromBlocks) {}

void PatternBlockManager::DeleteUnusedButtonStyles(UnReMultipleOperations* fn) {}

void PatternBlockManager::DeleteUnusedButtonHoleStyles(UnReMultipleOperations* fn) {}

void PatternBlockManager::DeleteUnusedFabrics(UnReMultipleOperations* fn) {}

void PatternBlockManager::DeleteUnusedTopStitchStyles(UnReMultipleOperations* fn) {}

void PatternBlockManager::DeleteUnusedLibraryItems(UnReMultipleOperations* fn) {}

} // namespace Quilvane
