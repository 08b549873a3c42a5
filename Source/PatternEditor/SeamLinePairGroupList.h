#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Source/Ingredient/ElementVector.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

class KqVariantMap;
class PatternList;
class TopStitchStyleProperty;

// The seam groups of a garment; garment containers create it non-owning.
class SeamLinePairGroupList : public ElementVector<SeamLinePairGroup*> {
public:
    explicit SeamLinePairGroupList(bool ownsItems = false) : ElementVector<SeamLinePairGroup*>(ownsItems) {}

    // --- Saved forms (SeamLinePairGroupListRecord.cpp). ---
    // "listSeamLinePairGroup" (one map per group) and "arrSelfIndex" (each
    // group's twin by its position in this list, -1 without one here).
    void Save(KqVariantMap& map);
    void SaveBlockForm(KqVariantMap& map);
    // Adds the groups read to the list and links the saved twins: each
    // saved position names the group that entry created, so skipped
    // entries and split groups move nothing. symmetryError is set when a
    // twin cannot be linked; links made so far stay.
    void Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset, uint32_t groupOffset,
              int32_t springOffset, const QString& folder, bool append, bool& symmetryError);
    // The stream form from version 276: a u32 count, the groups, a signed
    // twin position per group. False when the stream ends early.
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset, uint32_t groupOffset,
                    int32_t springOffset, const QString& folder, bool append, uint32_t pairOffset,
                    std::vector<TopStitchStyleProperty*>& newStyles, bool& symmetryError);

    // --- Least forms of the list operations the readers call
    // (SeamLinePairGroupStandIn.cpp). ---
    void Append(SeamLinePairGroup* group);
    void AddGroup(SeamLinePairGroup* group, std::vector<SeamLinePairGroup*>& added, bool withTwin);
    void RepairColors();
    void UpdateAllPairs(bool drawSeamLinks);

private:
    // Links the twins a list record names (entries of created that are null
    // were not read or were split).
    void LinkSavedTwins(const std::vector<int32_t>& twins, const std::vector<SeamLinePairGroup*>& created,
                        bool& symmetryError);
};

} // namespace Quilvane
