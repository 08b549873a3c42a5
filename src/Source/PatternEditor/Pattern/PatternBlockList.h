#pragma once

#include <vector>

#include <QString>

#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

class PatternBlock;
class Shape2D;

// The patterns and seam groups of the garment's modular pattern blocks,
// with the blocks' name. Neither list owns its items.
class PatternBlockList {
public:
    PatternBlockList() = default;
    PatternBlockList(const PatternBlockList&) = default;
    PatternBlockList& operator=(const PatternBlockList&) = default;
    virtual ~PatternBlockList() = default;

    PatternList& GetPatterns() { return listPattern; }
    const PatternList& GetPatterns() const { return listPattern; }
    SeamLinePairGroupList& GetSeamLinePairGroups() { return listSeamLinePairGroup; }
    const SeamLinePairGroupList& GetSeamLinePairGroups() const { return listSeamLinePairGroup; }
    // The garment's pattern blocks (not owned), in the order they were made.
    std::vector<PatternBlock*>& GetBlocks() { return listPatternBlock; }
    const std::vector<PatternBlock*>& GetBlocks() const { return listPatternBlock; }
    // The first block whose linked patterns hold the pattern; null when none.
    PatternBlock* FindBlockOfPattern(const Shape2D* pattern) const;
    QString GetName() const { return qsName; }
    void SetName(const QString& name) { qsName = name; }

    // Empties the lists (deleting nothing) and the name.
    void Clear()
    {
        listPattern.Reset();
        listSeamLinePairGroup.Base::clear();
        listPatternBlock.clear();
        qsName.clear();
    }

private:
    PatternList listPattern;
    SeamLinePairGroupList listSeamLinePairGroup;
    std::vector<PatternBlock*> listPatternBlock;
    QString qsName;
};

} // namespace Quilvane
