#pragma once

// Where a block thumbnail lies in its preview: pure arithmetic, so that it
// can be worked out (and checked) without an OpenGL context.

#include "Source/PatternEditor/Pattern/PatternBlock.h"

namespace Quilvane {

struct BlockThumbnailLayout {
    // Written only where the layout sets them; the caller's values stay
    // otherwise.
    int x = 0;
    int drawWidth = 0;
    // The background's viewport; none for a dual block of an unknown side.
    bool hasBackground = false;
    int backgroundX = 0;
    int backgroundWidth = 0;
};

// A dual left or back block is pictured in the right half of a w-wide
// preview and a dual right or front block in the left half; narrow kinds
// (narrow: IsNarrowBlockType) take half the width, centred. summary: a
// saved block of an unknown side gets no width at all.
inline void LayOutBlockThumbnail(const PatternBlockInfo& info, bool narrow, int width, bool summary,
                                 BlockThumbnailLayout& layout)
{
    const int half = width / 2;
    const int rest = width % 2;
    layout.hasBackground = true;
    layout.backgroundX = 0;
    layout.backgroundWidth = width;
    if (info.dualType == PatternBlockSingle || info.pairType == PatternBlockPairCenter) {
        if (narrow) {
            layout.drawWidth = half;
            layout.x = width / 4;
        } else {
            layout.drawWidth = width;
        }
        return;
    }
    switch (info.pairType) {
    case PatternBlockPairLeft:
    case PatternBlockPairBack:
        layout.drawWidth = half;
        layout.x = half + rest;
        layout.backgroundX = half + rest;
        layout.backgroundWidth = half;
        return;
    case PatternBlockPairRight:
    case PatternBlockPairFront:
        layout.drawWidth = half + rest;
        layout.backgroundWidth = half + rest;
        return;
    default:
        layout.hasBackground = false;
        if (summary)
            layout.drawWidth = 0;
        return;
    }
}

} // namespace Quilvane
