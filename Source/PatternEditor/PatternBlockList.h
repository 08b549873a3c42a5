#pragma once

#include <QString>

#include "Source/PatternEditor/PatternList.h"
#include "Source/PatternEditor/SeamLinePairGroupList.h"

namespace Quilvane {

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
    QString GetName() const { return qsName; }
    void SetName(const QString& name) { qsName = name; }

    // Empties both lists (deleting nothing) and the name.
    void Clear()
    {
        listPattern.Reset();
        listSeamLinePairGroup.Base::clear();
        qsName.clear();
    }

private:
    PatternList listPattern;
    SeamLinePairGroupList listSeamLinePairGroup;
    QString qsName;
};

} // namespace Quilvane
