#pragma once

// What a garment read into the pattern editor keeps from its start to its
// end, whichever form (value map or older stream) it reads: the state before
// (for the "Add Garment" record and for taking a refused read back) and what
// the read brought.

#include <memory>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"

namespace Quilvane {

class ButtonArbiter;
class PrintTexture;
class PuckeringProperty;
class TopStitchStyleProperty;

struct GarmentReadState {
    GarmentReadState(const ClothItems& editor, bool adding)
        : add(adding)
        , snapshot(editor)
        , patternBase(static_cast<unsigned int>(editor.GetPatterns().size()))
        , groupBase(static_cast<unsigned int>(editor.GetSeamLinePairGroups().size()))
    {
    }

    const bool add;
    // The editor's lists before the read; no references are held.
    const ClothItems snapshot;
    // The counts before the read: the positions the file stores count from
    // them.
    const unsigned int patternBase;
    const unsigned int groupBase;
    std::vector<SelectedElement> selectionBefore;
    FabricLibrary fabricsBefore;
    std::unique_ptr<HierarchyDeposit> hierarchyBefore;

    FabricLibrary newFabrics;
    // The fabric index that the file's fabric 0 names.
    int fabricBase = 0;
    std::vector<TopStitchStyleProperty*> newTopStitchStyles;
    std::vector<PuckeringProperty*> newPuckeringStyles;
    // The button heads and holes in the order the file brought them; the
    // arbiters name them by these positions.
    std::vector<Pattern*> loadedHeads;
    std::vector<PrintTexture*> loadedHoles;
    std::vector<ButtonArbiter*> readArbiters;
    int colorwayIndex = 0;
    bool symmetryProblem = false;

    // The parts of the undo record of an added read that every source fills
    // alike: the selection and hierarchy before and after, the exchanged and
    // added items and the fabrics before. The selection and hierarchy before
    // move into them.
    UnReChangePatternAndRelatedToPattern::Parts TakeRecordParts(const QString& text, const ClothItems& newItems,
                                                                std::unique_ptr<HierarchyDeposit> hierarchyAfter);
};

} // namespace Quilvane
