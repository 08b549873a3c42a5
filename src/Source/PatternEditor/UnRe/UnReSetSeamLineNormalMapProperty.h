#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class SeamLinePairGroup;
class SeamLineNormalMapProperty;

// A change of the seam normal maps (intensity, thickness) of seam groups:
// the record keeps a whole copy of each group's normal map from before the
// change and one from after it, and undo and redo hand the next copies back
// to the groups, so that a thickness edit restores the intensity with it.
// Groups and the patterns under their sides are named by ID; one deleted
// meanwhile is skipped.
class UnReSetSeamLineNormalMapProperty : public UnReFunctionCloth {
public:
    using Copies = std::vector<std::unique_ptr<SeamLineNormalMapProperty>>;

    // groups: at least one; before: one copy per group, in order, taken
    // before the change (a missing copy leaves its group out of the steps).
    // The copies after the change are taken here from the groups.
    UnReSetSeamLineNormalMapProperty(Editor2D* editor, const QString& text,
                                     const std::vector<SeamLinePairGroup*>& groups, Copies before, int updateLevel);
    ~UnReSetSeamLineNormalMapProperty() override;

    int GetUpdateLevel() const override { return updateLevel; }
    // Raises the kept patterns to the update level; returns it.
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    // The groups that still exist, in the recorded order.
    std::vector<SeamLinePairGroup*> GetGroups() const;
    // What the next undo or redo writes, one entry per recorded group.
    const Copies& GetNextCopies() const { return nextCopies; }
    const Copies& GetHeldCopies() const { return heldCopies; }

protected:
    void UndoChange(Editor2D* /*editor*/) override { Exchange(); }
    void RedoChange(Editor2D* /*editor*/) override { Exchange(); }

private:
    void Exchange();

    std::vector<uint32_t> groupIds;
    std::vector<uint32_t> patternIds;
    Copies nextCopies;
    Copies heldCopies;
    int updateLevel;
};

// Every group lays its seam lines' bands again for its normal map.
void RefreshSeamLinePairGroups(const std::vector<SeamLinePairGroup*>& groups);

} // namespace Quilvane
