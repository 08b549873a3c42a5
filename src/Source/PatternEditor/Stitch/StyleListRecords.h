#pragma once

#include <vector>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

class PatternBlock;

// The topstitch and puckering style lists of records that hold a part of
// the document: one record per listed style that the part's lines use. The
// Library's usage marks are recomputed for the part first, so a style only
// the rest of the document uses stays out.
class StyleListRecords {
public:
    // For the patterns of the blocks and the seams that join only them.
    static void SaveOfBlocks(const std::vector<PatternBlock*>& blocks, KqVariantArray& topStitchStyles,
                             KqVariantArray& puckeringStyles);
    // For the wholly selected patterns and the seams that join only
    // wholly selected shapes.
    static void SaveOfSelectedPatterns(KqVariantArray& topStitchStyles, KqVariantArray& puckeringStyles);
};

} // namespace Quilvane
