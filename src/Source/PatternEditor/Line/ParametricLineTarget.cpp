// Which shape receives a piece of a parametric line when the shapes it lies
// on are cut or rebuilt.

#include <vector>

#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using LineDetail::Clamp01;

// Without remap the answer is the line's own shape. Otherwise the patterns are asked for the piece
// first, then for the point halfway between from and to: 0.2 and 0.6 give 0.4. False means that
// neither found a place, and shape is then null.
bool ParametricLine::FindTargetShape(const PatternList& patterns, const SegmentList& pieces, const Segment* piece,
                                     float from, float to, bool remap, bool lookUpPiece, Shape2D*& shape) const
{
    if (!remap) {
        shape = pShape;
        return true;
    }
    shape = nullptr;
    if (lookUpPiece) {
        const int index = pieces.FindSegmentOfLine(*this, from);
        piece = index >= 0 ? pieces[static_cast<size_t>(index)] : nullptr;
    }
    int patternIndex = patterns.FindPatternOfParametricLine(piece);
    int innerIndex = -1;
    if (patternIndex < 0) {
        const vec2 middle = GetPositionAtFraction(Clamp01((from + to) * 0.5f));
        if (!patterns.LocateParametricLine(piece, middle, patternIndex, innerIndex))
            return false;
    }
    // An index outside the list falls back on the line's own shape and still counts as success.
    if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= patterns.size()) {
        shape = pShape;
        return true;
    }
    Shape2D* pattern = patterns[static_cast<size_t>(patternIndex)];
    shape = pattern;
    // Only the search by position can set innerIndex. One past the collected inner shapes leaves
    // the pattern itself as the target.
    if (innerIndex >= 0 && pattern) {
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        if (static_cast<size_t>(innerIndex) < inner.size())
            shape = inner[static_cast<size_t>(innerIndex)];
    }
    return true;
}

} // namespace Quilvane
