#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

namespace Quilvane {

PatternBlock* PatternBlockManager::FindBlockOfPattern(const Shape2D* pattern) const
{
    for (PatternBlock* block : blocks) {
        if (block && block->HoldsPattern(pattern))
            return block;
    }
    return nullptr;
}

PatternBlock* PatternBlockManager::FindBlockForPattern(Shape2D* shape, bool allowOverlap) const
{
    return nullptr;
}

PatternBlock*
PatternBlockManager::FindCommonBlockOfTrim(const std::vector<const ParametricLineGroup*>& lineGroups) const
{
    return nullptr;
}

QStringList PatternBlockManager::GetBlockNames() const
{
    return {};
}

QString PatternBlockManager::GetCurrentZmdrPath()
{
    return {};
}

QString PatternBlockManager::GetCurrentZmdrFolder()
{
    return {};
}

void PatternBlockManager::GetSelectedBlocks(PatternBlockList& out) const {}

void PatternBlockManager::GetSelectedBlocks(ElementVector<Element*>& out) const {}

bool PatternBlockManager::IsButtonArbiterInSelectedBlock(const ButtonArbiter* arbiter) const
{
    return false;
}

bool PatternBlockManager::IsAnyBlockGroupSelected() const
{
    return false;
}

void PatternBlockManager::CollectGroupsTouchingBlocks(const PatternBlockList& ofBlocks,
                                                      SeamLinePairGroupList& out) const
{
}

void PatternBlockManager::CollectPatternGroupsOnBlocks(SeamLinePairGroupList& out) const {}

bool PatternBlockManager::IsGroupOnBlockGroupLine(const SeamLinePairGroup* group, const PatternBlock* block) const
{
    return false;
}

bool PatternBlockManager::GroupDuplicatesBlockGroup(const SeamLinePairGroup* group, const PatternBlock* block) const
{
    return false;
}

void PatternBlockManager::AddTransformRecordsOfSelectedBlocks(int kind, std::vector<ShapePointLine>& records) {}

bool PatternBlockManager::PickBlockSeamGroup(const vec2& point, float tolerance, Camera* camera)
{
    return false;
}

PatternBlock* FindFirstBlockOfGroups(const SeamLinePairGroupList& groups)
{
    return nullptr;
}

bool CollectPatternLinesOfBlockLines(const std::vector<ThickParametricLine*>& lines,
                                     std::vector<ThickParametricLine*>& out)
{
    return false;
}

bool IsPatternBlockShape(const Shape2D* shape)
{
    return false;
}

void CollectBlockMaterials(const PatternBlockList& list, std::vector<Material*>& images) {}

void RebuildSeamLinePairsOfGroupLists(const std::vector<SeamLinePairGroupList*>& lists) {}

} // namespace Quilvane
